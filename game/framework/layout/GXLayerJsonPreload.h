#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "game/framework/layout/PreloadInfo.h"
#include "game/framework/layout/PreloadJsonResourceInfo.h"

namespace eng {
class Texture2D;
}

// Warms the caches for layouts while the loading screen shows: every picture a layout (and the
// layouts nested in it) shows goes into the engine's texture cache, every skeleton it uses into
// the skeleton-data cache.
//
// A task: requested (start notification) -> its files parsed on one of two workers -> its
// pictures loaded through the texture cache's background loads on the main thread -> with
// skeletons, a second pass on a worker puts them into the skeleton-data cache -> callback and
// complete notification on the main thread. Nested layouts found by a task become tasks of their
// own, requested before the finding task's pictures load; a layout found nested in itself
// (directly or through others) is not requested again. Tasks leave the result queue one at a time.
//
// Threads: the workers start with the instance and run for the life of the process (joined at
// exit); they touch only the two queues (each under its own mutex), the wake-up condition
// variable, file reading and parsing, and the skeleton-data cache. Everything else (requests,
// texture loads, the scheduler, notifications, callbacks) is main thread only.
class GXLayerJsonPreload : public eng::Ref {
public:
    static constexpr const char* kStartNotification = "AsyncPreloadStartNotification";
    static constexpr const char* kCompleteNotification = "AsyncPreloadCompleteNotification";
    static constexpr int kWorkerCount = 2;

    static GXLayerJsonPreload* getInstance();  // made on first use (main thread), never destroyed

    // The requests are main thread only. A scene's asyncLoadSceneResource() calls
    //     GXLayerJsonPreload::getInstance()->asyncPreload("game/json/p001_01.json", nullptr, nullptr);
    // for each layout it will build; the loading screen counts the notifications.
    //
    // Preloads a layout (a name as GXLayerJson::create takes it) and, as tasks of their own with
    // their own notifications, the layouts nested in it. The start notification goes out inside
    // this call; later, on the main thread, callback(file, userData) (when given) and then the
    // complete notification, both with `userData` (not owned). A layout that cannot be read still
    // completes (with a log line).
    void asyncPreload(const std::string& file, void* userData, PreloadInfo::Callback callback);
    // Preloads one skeleton: its atlas pages into the texture cache, then its data into the
    // skeleton-data cache; completes like a layout, once the data is cached (or has failed).
    void asyncPreloadSpine(const std::string& skeletonFile, const std::string& atlasFile, void* userData,
                           PreloadInfo::Callback callback);
    // Tasks requested and not yet finished: more than 0 right after a request, and 0 only once
    // every task's pictures are in the texture cache and its complete notification is sent.
    int getTaskCount() const { return m_unfinishedTasks; }

    // Adds to `info` the page pictures of the atlas (the pages registered as named textures need
    // no loading). False, with one log line, when the atlas cannot be read or names a page that is
    // neither a picture next to it nor a registered texture: the skeleton cache would refuse it.
    // Any thread.
    static bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo* info);

private:
    GXLayerJsonPreload();

    void request(std::unique_ptr<PreloadInfo> request);       // start notification, then queued
    void asyncPreload(std::unique_ptr<PreloadInfo> request);  // queued, no notification
    void parseJsonThreadRun();
    std::unique_ptr<PreloadInfo> takeRequest();  // waits; null when the process is stopping
    static void parseJson(PreloadJsonResourceInfo* info);
    static void parseSpineJson(PreloadJsonResourceInfo* info);
    static bool addAtlasPage(const std::string& folder, const std::string& page, const std::string& atlasFile,
                             PreloadJsonResourceInfo* info);
    static void addSkeletonsToCache(PreloadJsonResourceInfo* info);
    void onCheckPreloadTimer(float dt);
    void requestNestedLayouts(PreloadJsonResourceInfo* info);
    void startTextureStage(std::unique_ptr<PreloadJsonResourceInfo> info);
    void onAsyncLoadImageCallback(eng::Texture2D* texture);
    void onAsyncLoadImageFailCallback();
    void onAsyncLoadImageAllCompleted(float dt);
    void doCallback(std::unique_ptr<PreloadJsonResourceInfo> info);
    static void stopWorkersAtExit();

    // ---- shared with the workers ----
    std::mutex m_requestMutex;
    std::deque<std::unique_ptr<PreloadInfo>> m_requests;
    std::mutex m_wakeMutex;  // guards the two below
    std::condition_variable m_wake;
    int m_wakeups = 0;       // one per request: a worker waits only while there is none
    bool m_stopping = false;
    std::mutex m_resultMutex;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> m_results;
    std::thread m_workers[kWorkerCount];

    // ---- main thread ----
    int m_taskCount = 0;        // queued and not yet taken from the result queue: the check runs meanwhile
    int m_unfinishedTasks = 0;  // requested (start notification) and not yet completed
    bool m_busy = false;  // a texture stage is running
    size_t m_loadedImages = 0;
    std::unique_ptr<PreloadJsonResourceInfo> m_current;

    static GXLayerJsonPreload* s_instance;
};
