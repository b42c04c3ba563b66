#include "engine/platform/GLDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>
#include <vector>

namespace eng {

namespace {

bool isDriverLibrary(const std::string& path) {
    for (const char* part : {"_dri.so", "libgallium", "libEGL_mesa", "libGLX_mesa"}) {
        if (path.find(part) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> loadedDriverLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && isDriverLibrary(info->dlpi_name)) {
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &paths);
    return paths;
}

}  // namespace

void pinGLDriverLibraries() {
    // One more reference per library, never given back; each library is pinned once.
    static std::set<std::string> pinned;
    for (const std::string& path : loadedDriverLibraries()) {
        if (pinned.count(path) == 0 && dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) pinned.insert(path);
    }
}

}  // namespace eng
