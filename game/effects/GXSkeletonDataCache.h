#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "game/effects/GXSkeletonData.h"

// Skeleton files loaded once and shared: skeleton file name -> retained GXSkeletonData. One per
// process, made on first use. The layout preloader's workers add to it while the main thread
// reads it, so every access to the map takes the mutex; loading itself runs outside the lock.
// Loading does not touch GL (atlas pages get their textures when first drawn), so it is safe on
// any thread; the remove operations and destroyInstance() belong to the main thread, when no
// preload is running.
class GXSkeletonDataCache {
public:
    using LoadedCallback = std::function<void(const std::string& json, const std::string& atlas, void* userData)>;

    static GXSkeletonDataCache* getInstance();
    static void destroyInstance();  // releases every entry (nodes keep theirs alive)

    GXSkeletonDataCache(const GXSkeletonDataCache&) = delete;
    GXSkeletonDataCache& operator=(const GXSkeletonDataCache&) = delete;

    // The cached data for `json`, else loaded from the two files and cached; null (with a log
    // line) when either cannot be read. Held by the cache: retain it to keep it.
    GXSkeletonData* addSkeletonData(const std::string& json, const std::string& atlas);
    // Loads through the layout preloader (a skeleton task: its atlas pages into the texture cache,
    // its data here, on the preloader's workers); callback(json, atlas, userData) then runs on the
    // main thread in a following frame (never inside this call), whether or not the load
    // succeeded: getSkeletonData(json) tells. Main thread only.
    void addSkeletonDataAsync(const std::string& json, const std::string& atlas, void* userData,
                              LoadedCallback callback);
    GXSkeletonData* getSkeletonData(const std::string& json);  // null when not cached
    void removeSkeletonData(const std::string& json);
    void removeUnusedSkeletonData();  // the entries no node holds any more
    void removeAllSkeletonData();
    size_t getSkeletonDataCount();

private:
    GXSkeletonDataCache() = default;
    ~GXSkeletonDataCache();

    std::mutex m_mutex;
    std::map<std::string, GXSkeletonData*> m_entries;  // each retained once by the cache

    static GXSkeletonDataCache* s_instance;
    static std::mutex s_instanceMutex;
};
