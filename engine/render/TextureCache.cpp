/*
 * Keeps textures by key, normally the full path of their file, and loads files on demand. A second
 * map leads from requested names straight to textures, and failed names are remembered so they are
 * not tried again. Asynchronous loads pass a request to worker threads, which read and decode; the
 * result returns through the scheduler to finishAsync() on the main thread, where the GL upload
 * happens. The request queue and its mutex sit in a shared block that posted results also hold, so
 * they can check whether the cache still exists.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace eng {

TextureCache* TextureCache::s_instance = nullptr;

namespace {

// Releases an image on whichever thread drops the last copy of the callback holding it.
using SharedImage = std::shared_ptr<Image>;

SharedImage shareImage(Image* image) {
    // Takes over the caller's reference. The null check is needed because a shared_ptr built with
    // a deleter calls it even for a null pointer.
    return SharedImage(image, [](Image* i) {
        if (i) i->release();
    });
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!s_instance) s_instance = new TextureCache();
    return s_instance;
}

TextureCache* TextureCache::getInstanceIfExists() { return s_instance; }

void TextureCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

TextureCache::TextureCache() : m_shared(std::make_shared<Shared>()) {
    // The director frees unused textures, and forgets failed pictures, when asked to purge its caches.
    Director::getInstance()->addPurgeHandler(this, [this] {
        removeUnusedTextures();
        m_failures.clear();
    });
}

TextureCache::~TextureCache() {
    {
        // The stop flag is set under the mutex so that a worker between testing its condition and
        // going to sleep cannot miss the wake-up. The lock is released before joining, since
        // workers need it to see the flag.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->requests.clear();
    }
    m_shared->wake.notify_all();
    for (std::thread& worker : m_workers) {
        // A worker busy with a file finishes it and posts its result first. Threads that were
        // never started are not joinable.
        if (worker.joinable()) worker.join();
    }
    // Results already posted to the scheduler find the cache gone and do nothing.
    m_shared->alive = false;
    if (Director* director = Director::getInstanceIfExists()) director->removePurgeHandler(this);
}

// ---- loading ----

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (m_failures.failedBefore(filename)) return nullptr;
    if (Texture2D* known = findByName(filename)) return known;
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {  // FileUtils has logged the missing name
        m_failures.remember(filename);
        return nullptr;
    }
    // Different names can resolve to one path, and they then share a single texture.
    auto it = m_textures.find(path);
    Texture2D* texture = it != m_textures.end() ? it->second.get() : nullptr;
    if (!texture) {
        RefPtr<Image> image(Image::create());
        texture = image->initWithImageFile(path) ? addImage(image.get(), path) : nullptr;
    }
    if (!texture) {
        m_failures.remember(filename);
        return nullptr;
    }
    m_byName.emplace(filename, texture);
    return texture;
}

Texture2D* TextureCache::findByName(const std::string& filename) {
    const uint64_t generation = FileUtils::getResolutionGeneration();
    // After a resolution change the same name may resolve to another file, so the name shortcuts
    // are dropped. Textures stay under their paths and are found there again.
    if (generation != m_byNameGeneration) {
        forgetNames();
        m_byNameGeneration = generation;
        return nullptr;
    }
    auto it = m_byName.find(filename);
    return it == m_byName.end() ? nullptr : it->second;
}

void TextureCache::setKey(const std::string& key, Texture2D* texture) {
    RefPtr<Texture2D>& slot = m_textures[key];
    // Replacing a texture may free it, so no name may go on leading to it. A new key, or the same
    // texture again, leaves the names alone.
    if (slot && slot.get() != texture) forgetNames();
    slot = texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        engineLog("TextureCache", "cannot make a texture for '" + key + "'");
        return nullptr;
    }
    setKey(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& filename, SuccessCallback success, FailureCallback failure) {
    // Each request has its own id, so two requests for one file keep separate callbacks. The
    // callbacks stay in m_pending on the main thread and are not handed to a worker.
    uint64_t id = m_nextRequestId++;
    m_pending[id] = Pending{filename, std::move(success), std::move(failure)};
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (m_failures.failedBefore(filename)) {
        // An empty path with no image makes finishAsync() take the failure branch.
        postResult(scheduler, id, "", nullptr);
        return;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty() || m_textures.count(path)) {
        // Nothing to decode: answer on the next frame all the same.
        postResult(scheduler, id, path, nullptr);
        return;
    }
    // The workers start together at the first file that needs decoding and run until the
    // destructor, so testing the first one is enough.
    if (!m_workers[0].joinable()) {
        for (std::thread& worker : m_workers) worker = std::thread(&TextureCache::workerLoop, this);
    }
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // The premultiply setting and the scheduler are read here, on the calling thread, so a
        // later change of the setting does not affect queued requests.
        m_shared->requests.push_back(Request{path, Image::isPNGPremultipliedAlphaEnabled(), id, scheduler});
    }
    m_shared->wake.notify_one();
}

void TextureCache::postResult(Scheduler* scheduler, uint64_t id, const std::string& path, Image* image) {
    std::shared_ptr<Shared> shared = m_shared;
    SharedImage decoded = shareImage(image);
    // Holds the shared block by value: it can then be read after the cache is gone, and this is
    // used only when the alive flag is still set.
    scheduler->performFunctionInMainThread([this, shared, id, path, decoded] {
        if (shared->alive) finishAsync(id, path, decoded.get());
    });
}

// Runs on the worker: touches only the shared queue, files and the decoder.
void TextureCache::workerLoop() {
    Shared& shared = *m_shared;
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(shared.mutex);
            // The condition is tested before sleeping and after each wake-up, which covers
            // spurious wake-ups and requests queued while the worker was busy.
            shared.wake.wait(lock, [&] { return shared.stop || !shared.requests.empty(); });
            if (shared.stop) return;
            request = shared.requests.front();
            shared.requests.pop_front();
        }
        // Reading and decoding run without the lock, so the main thread can queue more requests
        // meanwhile.
        std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(request.path);
        Image* image = new Image();
        if (!image->initWithImageData(data.data(), data.size(), request.premultiply)) {
            image->release();
            image = nullptr;
        }
        postResult(request.scheduler, request.id, request.path, image);
    }
}

void TextureCache::finishAsync(uint64_t id, const std::string& path, Image* image) {
    auto pendingIt = m_pending.find(id);
    if (pendingIt == m_pending.end()) return;
    Pending pending = std::move(pendingIt->second);
    // The entry is removed before a callback runs, so the callback may start new loads, which
    // change m_pending. If two requests for one file were both decoded, the first result is
    // uploaded and the second finds that texture.
    m_pending.erase(pendingIt);
    Texture2D* texture = nullptr;
    if (!path.empty()) {
        auto it = m_textures.find(path);
        if (it != m_textures.end()) {
            texture = it->second.get();  // cached meanwhile (or before): no second upload
        } else if (image) {
            texture = addImage(image, path);
        }
    }
    if (texture) {
        if (pending.success) pending.success(texture);
        return;
    }
    m_failures.remember(pending.filename);
    if (pending.failure) pending.failure();
}

// ---- registry ----

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) {
        engineLog("TextureCache", "addTexture needs a texture and a key");
        return;
    }
    setKey(key, texture);
}

std::string TextureCache::resolveKey(const std::string& key) const {
    // An exact key wins, so a texture registered under a custom key is found even if a file has
    // the same name. An unresolvable name comes back unchanged and simply misses in the map.
    if (m_textures.count(key)) return key;
    FileUtils* files = FileUtils::getInstance();
    // Asking first keeps a lookup of a name that is no file from logging.
    if (!files->isFileExist(key)) return key;
    return files->fullPathForFilename(key);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(resolveKey(key));
    return it == m_textures.end() ? nullptr : it->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    // A linear search; a texture registered under several keys yields the first one met.
    for (const auto& entry : m_textures) {
        if (entry.second.get() == texture) return entry.first;
    }
    return "";
}

void TextureCache::removeTexture(Texture2D* texture) {
    forgetNames();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // The scan goes on after a match because one texture can sit under several keys. Only the
        // cache's references are dropped, so other holders keep the texture alive.
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    forgetNames();
    m_textures.erase(resolveKey(key));
}

void TextureCache::removeUnusedTextures() {
    forgetNames();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means that only this map entry holds the texture. One registered under two
        // keys counts at least 2 and stays.
        it = it->second->getReferenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    // Loads still under way are not cancelled; their textures enter the cache when they finish.
    forgetNames();
    m_textures.clear();
    m_failures.clear();
}

}  // namespace eng
