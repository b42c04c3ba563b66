#include "game/platform/GXUtils.h"

namespace {

// Where the extension of the file's own name starts; npos when it has none.
size_t extensionDot(const std::string& file) {
    size_t dot = file.rfind('.');
    size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

}  // namespace

std::string GXUtils::removeFileSuffix(const std::string& file, const std::string& suffix) {
    if (suffix.empty()) return file;
    size_t at = file.rfind(suffix);
    size_t dot = extensionDot(file);
    if (at == std::string::npos || dot == std::string::npos) return file;
    // The suffix must belong to the file's own name, in front of its extension.
    if (file.find('/', at) != std::string::npos || dot < at) return file;
    return file.substr(0, at) + file.substr(dot);
}

std::string GXUtils::addFileSuffix(const std::string& file, const std::string& suffix,
                                   const std::string& extra) {
    std::string plain = removeFileSuffix(file, suffix);
    size_t dot = extensionDot(plain);
    if (dot == std::string::npos) return plain;
    return plain.substr(0, dot) + suffix + extra + plain.substr(dot);
}
