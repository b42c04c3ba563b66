/*
 * Loads the pictures and skeletons of layouts ahead of their use, with workers for parsing and the
 * main thread for everything else. A request waits in m_requests until a worker turns it into a
 * resource info in m_results; a per-frame check takes one result, requests its nested layouts and
 * loads its images. If it has skeletons, the same info goes through a worker a second time to fill
 * the skeleton cache, and then ends in the callback. Mutexes guard the two queues and the wake-up
 * state, while the counters, m_busy and m_current are used on the main thread only.
 */
#include "game/framework/layout/GXLayerJsonPreload.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/NamedTextures.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

GXLayerJsonPreload* GXLayerJsonPreload::s_instance = nullptr;

namespace {

// Both names identify scheduled calls of this object; scheduling, testing and cancelling must use
// the same one.
constexpr const char* kCheckKey = "onCheckPreloadTimer";
constexpr const char* kAllCompletedKey = "onAsyncLoadImageAllCompleted";

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

void notify(const char* name, void* userData) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}

}  // namespace

// ---- the instance and its workers ----

GXLayerJsonPreload* GXLayerJsonPreload::getInstance() {
    if (!s_instance) {
        // Made here, on the main thread, before a worker uses them; made before the exit hook is
        // registered, they are destroyed only after it has joined the workers.
        eng::FileUtils::getInstance();
        eng::skel::NamedTextures::contains("");
        s_instance = new (std::nothrow) GXLayerJsonPreload();
        // Registered only once the instance exists, which is why the hook uses s_instance without
        // a null check.
        if (s_instance) std::atexit(stopWorkersAtExit);
    }
    return s_instance;
}

// The threads start in the body, when all members are constructed, because a worker locks the
// mutexes at once.
GXLayerJsonPreload::GXLayerJsonPreload() {
    for (std::thread& worker : m_workers) worker = std::thread(&GXLayerJsonPreload::parseJsonThreadRun, this);
}

void GXLayerJsonPreload::stopWorkersAtExit() {
    GXLayerJsonPreload* preload = s_instance;
    {
        std::lock_guard<std::mutex> lock(preload->m_wakeMutex);
        // Set under the mutex that the waiting workers use. Otherwise a worker could test the
        // flag, miss the notification and then sleep forever, and the join would hang.
        preload->m_stopping = true;
    }
    preload->m_wake.notify_all();
    for (std::thread& worker : preload->m_workers) {
        // Waits for a worker to finish the job it is on; the flag is looked at only between jobs.
        if (worker.joinable()) worker.join();
    }
}

// Runs until takeRequest returns null. A request that already carries a resource info is on its
// second pass, so its file is not parsed again.
void GXLayerJsonPreload::parseJsonThreadRun() {
    while (std::unique_ptr<PreloadInfo> request = takeRequest()) {
        std::unique_ptr<PreloadJsonResourceInfo> info;
        if (request->resourceInfo) {  // the second pass
            info = std::move(request->resourceInfo);
            addSkeletonsToCache(info.get());
            // Marks the info so that the main thread goes straight to the callback instead of
            // loading the images again.
            info->setDone();
        } else {
            info.reset(new (std::nothrow) PreloadJsonResourceInfo(std::move(request)));
            if (!info) continue;
            if (info->getRequest().isSkeleton()) {
                parseSpineJson(info.get());
            } else {
                parseJson(info.get());
            }
        }
        // Taken only after the parsing, so the main thread never waits for a whole file.
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_results.push_back(std::move(info));
    }
}

std::unique_ptr<PreloadInfo> GXLayerJsonPreload::takeRequest() {
    while (true) {
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            if (m_stopping) return nullptr;  // what is still queued is dropped with the process
        }
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            if (!m_requests.empty()) {
                std::unique_ptr<PreloadInfo> request = std::move(m_requests.front());
                m_requests.pop_front();
                return request;
            }
        }
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        // m_wakeups remembers notifications sent while no worker was waiting. If a request arrives
        // after the queue looked empty, the count is 1, the wait returns at once and the next
        // round finds the request. A worker that took a request without sleeping leaves a count
        // behind, which costs one extra round.
        m_wake.wait(lock, [this] { return m_stopping || m_wakeups > 0; });
        if (m_wakeups > 0) --m_wakeups;
    }
}

// ---- requests (main thread) ----

void GXLayerJsonPreload::asyncPreload(const std::string& file, void* userData, PreloadInfo::Callback callback) {
    request(std::unique_ptr<PreloadInfo>(new (std::nothrow) PreloadInfo(file, "", userData, std::move(callback))));
}

void GXLayerJsonPreload::asyncPreloadSpine(const std::string& skeletonFile, const std::string& atlasFile,
                                           void* userData, PreloadInfo::Callback callback) {
    request(std::unique_ptr<PreloadInfo>(
        new (std::nothrow) PreloadInfo(skeletonFile, atlasFile, userData, std::move(callback))));
}

// Counts and announces a new task. The second pass of a task calls asyncPreload directly, so it is
// neither counted nor announced twice.
void GXLayerJsonPreload::request(std::unique_ptr<PreloadInfo> request) {
    if (!request) return;  // out of memory: no task, so no notification either
    ++m_unfinishedTasks;
    notify(kStartNotification, request->userData);
    asyncPreload(std::move(request));
}

// The request is queued before the wake-up is counted, so a woken worker can find it.
void GXLayerJsonPreload::asyncPreload(std::unique_ptr<PreloadInfo> request) {
    if (!request) return;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requests.push_back(std::move(request));
    }
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        ++m_wakeups;
    }
    m_wake.notify_one();
    // Counts passes through the workers, not tasks: a layout with skeletons adds 1 here twice but
    // only 1 to m_unfinishedTasks.
    ++m_taskCount;
    if (!scheduler()->isScheduled(kCheckKey, this)) {
        scheduler()->schedule([this](float dt) { onCheckPreloadTimer(dt); }, this, 0.0f, false, kCheckKey);
    }
}

// ---- parsing (workers) ----

void GXLayerJsonPreload::parseJson(PreloadJsonResourceInfo* info) {
    bool olderFormat = false;
    // Also reports which format the file has, and so which parser understands its tree. A failed
    // read leaves the info empty, but it still travels on and the task completes.
    std::unique_ptr<eng::JsonDocument> document(GXLayerJson::readJsonFromFile(info->getFile(), olderFormat));
    if (!document) return;  // logged; nothing to do
    if (olderFormat) {
        GXLayerJson1x::parseJsonPreloadRoot(info, *document);
    } else {
        GXLayerJson2x::parseJsonPreloadRoot(info, *document);
    }
}

void GXLayerJsonPreload::parseSpineJson(PreloadJsonResourceInfo* info) {
    const PreloadInfo& request = info->getRequest();
    // An atlas that cannot be read, or that names a missing page, is refused by the skeleton
    // cache too: the task then only completes.
    if (parseAtlasFile(request.atlasFile, info)) info->addSkeleton(request.file, request.atlasFile);
}

bool GXLayerJsonPreload::parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo* info) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(atlasFile);  // logs when missing
    if (fullPath.empty()) return false;
    std::string text = files->getStringFromFile(fullPath);
    std::string folder = GXUtils::getFilePath(atlasFile);
    bool pagesFound = true;
    // A page picture is a non-empty line after an empty one; the first line never counts, nor
    // does text after the last line feed.
    bool previousEmpty = false;
    bool first = true;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        // Without this, the blank lines of a file with CRLF endings would not count as empty and
        // its pages would be missed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // For the lines "", "hero.png", "size: 64,64", "", "hero2.png", the two pictures are taken
        // as pages. addAtlasPage stands left of && so that pages after a missing one are still
        // checked and added.
        if (!line.empty() && previousEmpty && !first) pagesFound = addAtlasPage(folder, line, atlasFile, info) && pagesFound;
        previousEmpty = line.empty();
        first = false;
    }
    return pagesFound;
}

// A page is a picture file next to the atlas (preloaded) or a texture registered under its name
// (already in memory); anything else is logged and fails the atlas.
bool GXLayerJsonPreload::addAtlasPage(const std::string& folder, const std::string& page, const std::string& atlasFile,
                                      PreloadJsonResourceInfo* info) {
    // Tested first, because a registered texture needs no file on disk.
    if (eng::skel::NamedTextures::contains(page)) return true;
    if (!eng::FileUtils::isContainedRelativePath(page)) {
        gxLog("GXLayerJsonPreload::parseAtlasFile", "page outside the atlas folder: " + page + " of " + atlasFile);
        return false;
    }
    if (!eng::FileUtils::getInstance()->isFileExist(folder + page)) {
        gxLog("GXLayerJsonPreload::parseAtlasFile", "missing page " + folder + page + " of " + atlasFile);
        return false;
    }
    // The two parts are joined without a separator, so folder must bring its own or be empty.
    info->addImage(folder + page);
    return true;
}

// Runs in the second pass, when the texture stage is already through with the atlas pages.
void GXLayerJsonPreload::addSkeletonsToCache(PreloadJsonResourceInfo* info) {
    for (const auto& skeleton : info->getSkeletons()) {
        GXSkeletonDataCache::getInstance()->addSkeletonData(skeleton.first, skeleton.second);  // logs failures
    }
}

// ---- the per-frame check and the texture stage (main thread) ----

void GXLayerJsonPreload::onCheckPreloadTimer(float) {
    // One info at a time uses m_current and m_loadedImages, so further results wait in the queue
    // meanwhile.
    if (m_busy) return;
    std::unique_ptr<PreloadJsonResourceInfo> info;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (m_results.empty()) return;
        info = std::move(m_results.front());
        m_results.pop_front();
    }
    requestNestedLayouts(info.get());
    if (info->isDone()) {
        doCallback(std::move(info));
    } else {
        startTextureStage(std::move(info));
    }
    // Reaching 0 stops the check even while textures are loading. A second pass starts it again
    // through asyncPreload. Nested requests and those made in a callback were counted before this
    // line, so they keep it running.
    if (--m_taskCount == 0) scheduler()->unschedule(kCheckKey, this);
}

// Makes each nested layout a task of its own, without user data or callback; the finder does not
// wait for it.
void GXLayerJsonPreload::requestNestedLayouts(PreloadJsonResourceInfo* info) {
    const PreloadInfo& finder = info->getRequest();
    for (const std::string& nested : info->getNestedLayouts()) {
        if (finder.isInNestingChain(nested)) {
            gxLog("GXLayerJsonPreload::onCheckPreloadTimer", "layout nests itself, preloaded once: " + nested);
            continue;
        }
        std::unique_ptr<PreloadInfo> nestedRequest(new (std::nothrow) PreloadInfo(nested, "", nullptr, nullptr));
        if (!nestedRequest) continue;
        // The chain is copied and the finder appended: b.json found in a.json carries a.json, so
        // a.json named again inside b.json is skipped.
        nestedRequest->nestedIn = finder.nestedIn;
        nestedRequest->nestedIn.push_back(finder.file);
        request(std::move(nestedRequest));
    }
    // The same info returns here after a second pass, and would otherwise request its nested
    // layouts again.
    info->clearNestedLayouts();
}

void GXLayerJsonPreload::startTextureStage(std::unique_ptr<PreloadJsonResourceInfo> info) {
    // The state is complete before the first image is requested, because the callbacks read it.
    m_busy = true;
    m_loadedImages = 0;
    m_current = std::move(info);
    if (m_current->getImages().empty()) {
        // One call is enough without images: the count becomes 1, which is not below 0, so
        // completion is scheduled.
        onAsyncLoadImageCallback(nullptr);
        return;
    }
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (const std::string& image : m_current->getImages()) {
        cache->addImageAsync(
            image, [this](eng::Texture2D* texture) { onAsyncLoadImageCallback(texture); },
            [this] { onAsyncLoadImageFailCallback(); });
    }
}

// Only counts; the texture itself is not needed. Of three images, the first two calls return and
// the third goes on.
void GXLayerJsonPreload::onAsyncLoadImageCallback(eng::Texture2D*) {
    if (!m_current) return;
    ++m_loadedImages;
    if (m_loadedImages < m_current->getImages().size()) return;
    // Completion is put off to the scheduler, so m_current is not moved away while
    // startTextureStage still loops over its images.
    scheduler()->scheduleOnce([this](float dt) { onAsyncLoadImageAllCompleted(dt); }, this, 0.0f, kAllCompletedKey);
}

// A failed image counts as finished, otherwise the task would never end and m_busy would block all
// later ones.
void GXLayerJsonPreload::onAsyncLoadImageFailCallback() { onAsyncLoadImageCallback(nullptr); }

void GXLayerJsonPreload::onAsyncLoadImageAllCompleted(float) {
    std::unique_ptr<PreloadJsonResourceInfo> info = std::move(m_current);
    // Cleared before the callback, which may make new requests.
    m_busy = false;
    if (!info) return;
    if (info->getSkeletonCount() == 0) {
        doCallback(std::move(info));
        return;
    }
    // Only carries the info back to a worker. The caller's callback and user data stay in the
    // info's own request, where doCallback finds them.
    std::unique_ptr<PreloadInfo> secondPass(new (std::nothrow) PreloadInfo(info->getFile(), "", nullptr, nullptr));
    if (!secondPass) {
        doCallback(std::move(info));  // out of memory: the task ends without its skeletons
        return;
    }
    secondPass->resourceInfo = std::move(info);
    asyncPreload(std::move(secondPass));
}

// The callback runs while its task is still counted. The request belongs to info, which lives
// until the end of this function, so the reference stays valid for the notification.
void GXLayerJsonPreload::doCallback(std::unique_ptr<PreloadJsonResourceInfo> info) {
    PreloadInfo& request = info->getRequest();
    if (request.callback) request.callback(request.file, request.userData);
    --m_unfinishedTasks;  // before the notification, so that its listeners see the count without it
    notify(kCompleteNotification, request.userData);
}
