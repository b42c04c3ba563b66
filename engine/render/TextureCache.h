#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/io/FileFailures.h"
#include "engine/render/Texture2D.h"

namespace eng {

class Image;
class Scheduler;

// Textures by key, loaded once. Files are keyed by their full path (FileUtils resolves the name);
// textures made in memory are registered under any name and found by that name. A picture asked
// for again by the same name is found by that name, without resolving it again, for as long as
// FileUtils resolves names the same way and the texture stays registered.
//
// Background loads: addImageAsync() hands the file to one of two worker threads, which read and
// decode files side by side (so answers may come in another order than asked); the decoded
// picture comes back to the main thread through the director's scheduler
// (performFunctionInMainThread, so at the start of a following frame), is uploaded there, and
// then the success or the failure callback runs on the main thread. Callbacks never run inside
// the call that asked for them, even when the texture is already cached. The workers touch no
// GL and no scene state; the request queue is guarded by one mutex.
//
// A picture that cannot be loaded (missing, or not decodable) is logged once and then refused
// without trying again, until its file changes or the director purges the caches.
//
// Everything else is main (GL) thread only. Destroy the cache before the director: the workers
// post to the director's scheduler.
class TextureCache {
public:
    using SuccessCallback = std::function<void(Texture2D* texture)>;
    using FailureCallback = std::function<void()>;

    static TextureCache* getInstance();
    static TextureCache* getInstanceIfExists();
    static void destroyInstance();   // waits for the workers, drops pending callbacks, frees every texture

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // ---- loading ----
    Texture2D* addImage(const std::string& filename);           // cached or loaded now; null + log on failure
    Texture2D* addImage(Image* image, const std::string& key);  // uploads the image, replacing the key's texture
    void addImageAsync(const std::string& filename, SuccessCallback success, FailureCallback failure = nullptr);
    size_t getPendingAsyncCount() const { return m_pending.size(); }  // asked for, callbacks not yet run

    // ---- registry ----
    void addTexture(Texture2D* texture, const std::string& key);    // retains; replaces the key's texture
    Texture2D* getTextureForKey(const std::string& key) const;      // by the key as given, or by file
    std::string getKeyForTexture(const Texture2D* texture) const;   // "" when not cached
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();                                    // those only the cache holds
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

private:
    struct Request {
        std::string path;
        bool premultiply;        // the switch as it was when the load was asked for
        uint64_t id;
        Scheduler* scheduler;    // where the result goes
    };
    struct Pending {
        std::string filename;    // as asked for
        SuccessCallback success;
        FailureCallback failure;
    };
    // State the workers share with the main thread; outlives the cache while callbacks are in flight.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Request> requests;
        bool stop = false;
        bool alive = true;       // main thread only: the cache still exists
    };

    TextureCache();
    ~TextureCache();

    std::string resolveKey(const std::string& key) const;
    Texture2D* findByName(const std::string& filename);  // a texture loaded under this name, or null
    void setKey(const std::string& key, Texture2D* texture);  // registers; a replaced key drops the names
    void forgetNames() { m_byName.clear(); }
    void workerLoop();
    // Queues the answer to request `id` on the main thread; image is null when nothing was decoded.
    void postResult(Scheduler* scheduler, uint64_t id, const std::string& path, Image* image);
    void finishAsync(uint64_t id, const std::string& path, Image* image);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_map<std::string, Texture2D*> m_byName;  // names asked for; each texture is in m_textures
    uint64_t m_byNameGeneration = 0;                        // FileUtils' resolutions m_byName was made with
    FileFailures m_failures;  // by the name asked for
    std::shared_ptr<Shared> m_shared;
    static constexpr int kWorkerCount = 2;
    std::thread m_workers[kWorkerCount];  // started by the first background load
    std::unordered_map<uint64_t, Pending> m_pending;
    uint64_t m_nextRequestId = 1;

    static TextureCache* s_instance;
};

}  // namespace eng
