/*
 * Keeps a shared table from names to retained textures, with every access to it made under one
 * lock.
 */
#include "engine/skeleton/NamedTextures.h"

namespace eng::skel {

std::mutex& NamedTextures::mutex() {
    // Created on first use, which C++ makes thread-safe and independent of the order in which
    // other statics start.
    static std::mutex s_mutex;
    return s_mutex;
}

std::unordered_map<std::string, RefPtr<Texture2D>>& NamedTextures::map() {
    static std::unordered_map<std::string, RefPtr<Texture2D>> s_map;
    return s_map;
}

void NamedTextures::add(const std::string& name, Texture2D* texture) {
    std::lock_guard<std::mutex> lock(mutex());
    map()[name] = texture;
}

Texture2D* NamedTextures::get(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex());
    auto it = map().find(name);
    // The lock covers the lookup only: the pointer is not retained for the caller, and remove(),
    // clear() or a replacing add() may release the texture.
    return it == map().end() ? nullptr : it->second.get();
}

// get() takes the lock, so taking it here too would deadlock.
bool NamedTextures::contains(const std::string& name) { return get(name) != nullptr; }

void NamedTextures::remove(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex());
    map().erase(name);
}

void NamedTextures::clear() {
    std::lock_guard<std::mutex> lock(mutex());
    map().clear();
}

}  // namespace eng::skel
