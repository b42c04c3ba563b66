#include "engine/platform/GLDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <set>
#include <string>
#include <vector>

namespace eng {

namespace {

// Every shared library loaded now: the driver and all it loaded with it (its compiler, its
// thread-local data), none of which may be unmapped before the leak check has looked at them.
std::vector<std::string> loadedLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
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
    for (const std::string& path : loadedLibraries()) {
        if (pinned.count(path) == 0 && dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) pinned.insert(path);
    }
}

}  // namespace eng
