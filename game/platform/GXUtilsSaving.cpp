// Saving the last screenshot: to a file, to the temporary folder, to the host's photo album.
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "game/painting/GXGraphics.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

std::string extension(bool jpg) { return jpg ? ".jpg" : ".png"; }

std::string asFolder(const std::string& path) { return path.empty() || path.back() == '/' ? path : path + "/"; }

// Colours back to their straight values; the image is then marked straight, so that a second
// save of the same capture does not divide again.
void unpremultiply(eng::Image& image) {
    if (!image.hasPremultipliedAlpha()) return;
    GXGraphics::unblendAlpha(&image);
    image.setPremultipliedAlpha(false);
}

bool saveFileAs(const std::string& file, const std::string& path, bool jpg) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (jpg && GXUtils::endWith(file, ".png")) {
        eng::RefPtr<eng::Image> image(eng::Image::create());
        return image && image->initWithImageFile(file) && image->saveToFile(path, false);
    }
    const std::vector<uint8_t> bytes = files->getDataFromFile(file);
    if (bytes.empty()) {
        gxLog("saveLastScreenShot", "cannot read " + file);
        return false;
    }
    return files->writeDataToFileAtomically(bytes, path);
}

}  // namespace

bool GXUtils::saveLastScreenShot(const std::string& path, bool jpg, bool unpremultiply) {
    if (eng::Image* image = getLastScreenShotImage()) {
        if (unpremultiply) ::unpremultiply(*image);
        return image->saveToFile(path, !jpg);
    }
    if (!getLastScreenShotFile().empty()) return saveFileAs(getLastScreenShotFile(), path, jpg);
    gxLog("saveLastScreenShot", "no screenshot to save");
    return false;
}

std::string GXUtils::saveLastScreenShot(bool jpg, bool unpremultiply) {
    const std::string folder = asFolder(GXUtils::trim(getTemporaryFolderPath()));
    if (folder.empty()) {
        gxLog("saveLastScreenShot", "no temporary folder");
        return std::string();
    }
    const std::string path = folder + "screenshot" + extension(jpg);
    return saveLastScreenShot(path, jpg, unpremultiply) ? path : std::string();
}

std::string GXUtils::saveLastScreenShotToSystemAlbum(const char* album, bool jpg, bool unpremultiply) {
    const std::string name = album ? album : "";
    // The name is part of a folder request and of a file name: it must stay one plain name.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        gxLog("saveLastScreenShotToSystemAlbum", "refused album name " + name);
        return std::string();
    }
    const std::string folder = asFolder(GXUtils::trim(callaction_retstr(GXActionCode::kAlbumFolder, name)));
    if (folder.empty()) {
        gxLog("saveLastScreenShotToSystemAlbum", "the host gave no album folder");
        return std::string();
    }
    const std::string path = folder + name + getSystemYMDHMS() + extension(jpg);
    if (!saveLastScreenShot(path, jpg, unpremultiply)) return std::string();
    callaction_void(GXActionCode::kSavedToAlbum, path);
    callaction_void(GXActionCode::kAlbumSaveDone, "");
    return path;
}
