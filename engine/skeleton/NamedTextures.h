#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng::skel {

// Textures registered under a name, so that an atlas written in memory can use one as a page.
// Process-wide. The map is guarded by a mutex because atlas parsing on loader threads asks
// whether a page name is registered; the textures themselves are used on the main thread only.
class NamedTextures {
public:
    static void add(const std::string& name, Texture2D* texture);  // retains; replaces
    static Texture2D* get(const std::string& name);                 // null when not registered
    static bool contains(const std::string& name);
    static void remove(const std::string& name);
    static void clear();

private:
    static std::mutex& mutex();
    static std::unordered_map<std::string, RefPtr<Texture2D>>& map();
};

}  // namespace eng::skel
