// Texts of resource names: numbered file variants and the item part of a key.
#include "game/platform/GXLog.h"
#include "game/scenes/base/MUtils.h"

std::string MUtils::newImageFilePath(const std::string& path, const std::string& number) {
    return newFilePath(path, number, GXUtils::endWith(path, ".jpg") ? ".jpg" : ".png");
}

// The tail is cut by length, not by content: "hat01.png" with "02" and ".png" loses six characters
// and becomes "hat02.png". The old number must therefore be as long as the new one.
std::string MUtils::newFilePath(const std::string& path, const std::string& number, const std::string& ext) {
    const size_t replaced = number.size() + ext.size();
    if (path.size() < replaced) {
        gxLog("newFilePath", "too short for " + number + ext + ": " + path);
        return path;
    }
    return path.substr(0, path.size() - replaced) + number + ext;
}

// "a:b:c" gives "c", and a trailing colon gives an empty text.
std::string MUtils::getLastKey(const std::string& text) {
    const size_t colon = text.find_last_of(':');
    return colon == std::string::npos ? text : text.substr(colon + 1);
}
