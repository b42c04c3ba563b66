/*
 * Maps a skeleton's json name to its loaded data and hands out plain pointers kept alive by the
 * map's own reference. addSkeletonData looks the name up, loads without the lock and then locks
 * again to insert, so two threads may load the same file but only one result is kept. The
 * asynchronous variant hands the work to the layout preloader. The remove methods give up the
 * map's reference, which destroys data that nobody else retains.
 */
#include "game/effects/GXSkeletonDataCache.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"

namespace {

constexpr const char* kTag = "GXUtils";

}  // namespace

GXSkeletonDataCache* GXSkeletonDataCache::s_instance = nullptr;
std::mutex GXSkeletonDataCache::s_instanceMutex;

GXSkeletonDataCache* GXSkeletonDataCache::getInstance() {
    // Loader threads may be the first to ask.
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) s_instance = new GXSkeletonDataCache();
    return s_instance;
}

void GXSkeletonDataCache::destroyInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_instance;
    // Back to null, so that a later getInstance() makes a fresh cache instead of returning the
    // deleted one.
    s_instance = nullptr;
}

GXSkeletonDataCache::~GXSkeletonDataCache() {
    removeUnusedSkeletonData();
    removeAllSkeletonData();
}

GXSkeletonData* GXSkeletonDataCache::addSkeletonData(const std::string& json, const std::string& atlasFile) {
    // The lookup takes and frees m_mutex itself. That mutex is not recursive, so it must not be
    // held here. The json name alone is the key: on a hit, atlasFile is ignored.
    if (GXSkeletonData* cached = getSkeletonData(json)) return cached;
    std::unique_ptr<eng::skel::Atlas> atlas = eng::skel::Atlas::createFromFile(atlasFile);
    if (!atlas) {
        eng::logFormat(eng::LogPriority::Debug, kTag, "create spine atlas failed: %s, %s", json.c_str(), atlasFile.c_str());
        return nullptr;
    }
    auto loader = std::make_unique<eng::skel::AttachmentLoader>(*atlas);
    eng::skel::SkeletonJson reader(*loader);
    std::unique_ptr<eng::skel::SkeletonData> data = reader.readSkeletonDataFile(json);
    // An error text alone does not fail the load; only missing data does, below.
    if (!reader.getError().empty()) {
        eng::logFormat(eng::LogPriority::Debug, kTag, "create spine read skeleton data file error: %s, %s, %s",
                       reader.getError().c_str(), json.c_str(), atlasFile.c_str());
    }
    if (!data) {
        eng::logFormat(eng::LogPriority::Debug, kTag, "create spine data failed: %s, %s", json.c_str(), atlasFile.c_str());
        return nullptr;
    }
    // Moving the unique_ptrs leaves the objects at their addresses, so the loader's reference to
    // the atlas stays good. The new object's first reference becomes the map's.
    auto* loaded = new GXSkeletonData(std::move(data), std::move(atlas), std::move(loader));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have loaded the same file meanwhile: its entry stays (callers may
    // already hold it) and this copy goes.
    auto inserted = m_entries.emplace(json, loaded);
    // emplace does not overwrite, so the losing copy is released and the caller gets the entry
    // already in the map.
    if (!inserted.second) loaded->release();
    return inserted.first->second;
}

void GXSkeletonDataCache::addSkeletonDataAsync(const std::string& json, const std::string& atlas, void* userData,
                                               LoadedCallback callback) {
    // The lambda runs after this call has returned, so it copies the atlas name and the callback.
    GXLayerJsonPreload::getInstance()->asyncPreloadSpine(
        json, atlas, userData, [atlas, callback](const std::string& file, void* data) {
            if (callback) callback(file, atlas, data);
        });
}

GXSkeletonData* GXSkeletonDataCache::getSkeletonData(const std::string& json) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(json);
    // The pointer is not retained for the caller, and removing the entry may destroy the data
    // behind it.
    return it == m_entries.end() ? nullptr : it->second;
}

void GXSkeletonDataCache::removeSkeletonData(const std::string& json) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(json);
    if (it == m_entries.end()) return;
    it->second->release();
    m_entries.erase(it);
}

void GXSkeletonDataCache::removeUnusedSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A count of 1 is the map's own reference, so no node uses the data.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GXSkeletonDataCache::removeAllSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The map holds plain pointers and would not release them itself, so this comes before the
    // clear.
    for (auto& entry : m_entries) entry.second->release();
    m_entries.clear();
}

size_t GXSkeletonDataCache::getSkeletonDataCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}
