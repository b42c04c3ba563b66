/*
 * Drives the program frame by frame and holds the services that scenes and nodes share. mainLoop()
 * measures the time step, updates the scheduler, makes a requested scene change, draws, drains the
 * autorelease pool and then runs the one-time callbacks. Scene requests edit the scene stack and
 * record the scene to show; setNextScene() makes the change later, so a scene is not swapped out
 * in the middle of its own update. The view methods work from the frame size, the design size and
 * the two scales that setDesignResolutionSize() derives from them.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {

Director* s_director = nullptr;
std::atomic<std::thread::id> s_mainThread{};

// Actions update before any other per-frame callback, so callbacks see this frame's positions.
constexpr int kActionManagerPriority = Scheduler::kPrioritySystem;

}  // namespace

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

Director* Director::getInstanceIfExists() { return s_director; }

bool Director::isMainThread() {
    // A default-constructed id belongs to no thread, so it serves as the mark for "no director
    // made yet".
    const std::thread::id main = s_mainThread.load();
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void Director::destroyInstance() {
    if (!s_director) return;
    Director* director = s_director;
    if (director->m_runningScene) {
        director->m_runningScene->onExitTransitionDidStart();
        director->m_runningScene->onExit();
        director->m_runningScene->cleanup();
    }
    // The scenes go while s_director is still set, because node destructors look the director up
    // to remove their actions, schedules and listeners.
    director->m_runningScene.reset();
    director->m_nextScene.reset();
    director->m_sceneStack.clear();
    AutoreleasePool::current().clear();
    s_director = nullptr;
    delete director;
}

Director::Director()
    : m_clock(std::make_unique<RealClock>()),
      m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {
    // The lambda captures this, so the entry must not outlive the director; the destructor drops
    // it.
    m_scheduler->scheduleUpdate(m_actionManager.get(), kActionManagerPriority, false,
                                [this](float dt) { m_actionManager->update(dt); });
    m_lastTime = m_clock->now();
    s_mainThread.store(std::this_thread::get_id());
}

Director::~Director() {
    // Members are destroyed in reverse order, so the scheduler outlives the action manager that
    // its callback updates; the callbacks go first.
    m_scheduler->unscheduleAll();
}

// ---- time ----

void Director::setClock(std::unique_ptr<Clock> clock) {
    m_clock = std::move(clock);
    // Two clocks need not share a starting point, so the next delta must be measured on the new
    // clock alone.
    m_lastTime = m_clock->now();
}

void Director::updateDeltaTime() {
    double now = m_clock->now();
    // A clock that was set back gives a step of 0, not a negative one: going from 2.0 to 1.5
    // yields 0, and a following frame at 1.6 yields 0.1.
    m_deltaTime = static_cast<float>(std::max(0.0, now - m_lastTime));
    m_lastTime = now;
}

// ---- frame ----

void Director::mainLoop() {
    if (m_ended) {
        // The first frame after end() takes the scene down; the flag is cleared at once, so later
        // frames return here.
        if (!m_purgeOnEnd) return;
        m_purgeOnEnd = false;
        if (m_runningScene) {
            m_runningScene->onExitTransitionDidStart();
            m_runningScene->onExit();
            m_runningScene->cleanup();
        }
        m_runningScene.reset();
        m_nextScene.reset();
        m_sceneStack.clear();
        AutoreleasePool::current().clear();
        return;
    }
    if (m_animating) {
        updateDeltaTime();
        m_scheduler->update(m_deltaTime);
        // Coming after the scheduler, a change requested during this frame's update is already
        // drawn in this frame.
        if (m_nextScene) setNextScene();
        drawScene();
        ++m_totalFrames;
    }
    AutoreleasePool::current().clear();
    std::vector<std::function<void()>> callbacks;
    // Swapping the list out first means a callback may register another one, which then waits for
    // the next frame. This part runs while animation is stopped too.
    callbacks.swap(m_nextFrameCallbacks);
    for (auto& callback : callbacks) callback();
}

void Director::startAnimation() {
    // The paused time does not count: the next frame's delta starts now.
    m_lastTime = m_clock->now();
    m_animating = true;
}

void Director::stopAnimation() { m_animating = false; }

void Director::end() {
    if (m_ended) return;
    m_ended = true;
    m_purgeOnEnd = true;
}

void Director::setNextFrameCallback(std::function<void()> callback) {
    m_nextFrameCallbacks.push_back(std::move(callback));
}

// ---- view ----

void Director::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    // Only the scales depend on the frame, so the unchanged design size is passed again to
    // recompute them.
    setDesignResolutionSize(m_designSize.width, m_designSize.height, m_policy);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        engineLog("setDesignResolutionSize", "ignored a size that is not positive");
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    // A design of 800x600 in a frame of 1600x900 gives scales 2 and 1.5. NoBorder takes 2 for both
    // and crops the height, ShowAll takes 1.5 and leaves side bars, and ExactFit keeps the two
    // apart.
    m_scaleX = m_frameSize.width / width;
    m_scaleY = m_frameSize.height / height;
    if (policy == ResolutionPolicy::NoBorder) {
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    } else if (policy == ResolutionPolicy::ShowAll) {
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
    }
}

Size Director::getVisibleSize() const {
    if (m_policy != ResolutionPolicy::NoBorder) return m_designSize;
    // With the 800x600 design at scale 2 in a 1600x900 frame, 800x450 points stay visible.
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

Vec2 Director::getVisibleOrigin() const {
    if (m_policy != ResolutionPolicy::NoBorder) return Vec2::ZERO;
    Size visible = getVisibleSize();
    // The crop is split evenly: 600 points high with 450 visible puts the origin at y = 75.
    return Vec2((m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f);
}

Rect Director::getViewportPixels() const {
    float width = m_designSize.width * m_scaleX;
    float height = m_designSize.height * m_scaleY;
    // The offset is negative where the design overflows the frame: 1200 pixels in a height of 900
    // start at -150. ShowAll gives positive offsets instead, the width of a bar.
    return Rect((m_frameSize.width - width) * 0.5f, (m_frameSize.height - height) * 0.5f, width, height);
}

Mat4 Director::getProjection() const {
    return Mat4::orthographic(0.0f, m_designSize.width, 0.0f, m_designSize.height, -1024.0f, 1024.0f);
}

Vec2 Director::convertToGL(const Vec2& framePixel) const {
    Rect viewport = getViewportPixels();
    // Frame pixels count y downwards and the viewport counts it upwards, so y is flipped before
    // the offset is taken off. Pixel (0, 900) of the NoBorder example becomes (0, 75), the visible
    // origin.
    float flippedY = m_frameSize.height - framePixel.y;
    return Vec2((framePixel.x - viewport.getMinX()) / m_scaleX, (flippedY - viewport.getMinY()) / m_scaleY);
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    Rect viewport = getViewportPixels();
    float x = designPoint.x * m_scaleX + viewport.getMinX();
    float y = designPoint.y * m_scaleY + viewport.getMinY();
    return Vec2(x, m_frameSize.height - y);
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        engineLog("runWithScene", "scene is null");
        return;
    }
    if (m_runningScene) {
        engineLog("runWithScene", "a scene is already running; use replaceScene");
        return;
    }
    // The first scene also goes through the stack, so it enters in the next animated frame and not
    // inside this call.
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        engineLog("replaceScene", "scene is null");
        return;
    }
    if (!m_runningScene && !m_nextScene) {
        runWithScene(scene);
        return;
    }
    if (scene == m_nextScene.get()) return;
    m_sendCleanupToScene = true;
    if (m_sceneStack.empty()) {
        m_sceneStack.emplace_back(scene);
    } else {
        // Only the top entry is exchanged, so a later popScene() still returns to the scene
        // beneath it.
        m_sceneStack.back() = scene;
    }
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        engineLog("pushScene", "scene is null");
        return;
    }
    // The covered scene stays on the stack and will come back, so it must keep its actions and
    // schedules.
    m_sendCleanupToScene = false;
    m_sceneStack.emplace_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty()) return;
    // The popped scene stays alive through m_runningScene until setNextScene() has told it to
    // leave.
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_sceneStack.back();
}

void Director::setNextScene() {
    // Needs a pending scene. Taking it out of the member first lets a change requested by the
    // callbacks below wait for the next frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    bool enteringTransition = next->isTransition();
    // A transition enters and leaves its two scenes itself.
    if (m_runningScene && !enteringTransition) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        if (m_sendCleanupToScene) m_runningScene->cleanup();
    }
    m_runningScene = next;
    // A transition's own new scene is on stage already; a transition that replaces an unfinished
    // one is not.
    if (!m_runningScene->isRunning()) {
        m_runningScene->onEnter();
        m_runningScene->onEnterTransitionDidFinish();
    }
}

// ---- drawing ----

void Director::drawScene() {
    if (!m_renderer || !m_runningScene) return;
    m_renderer->beginFrame(getViewportPixels(), getProjection());
    m_runningScene->visit(m_renderer, Mat4::IDENTITY, 0);
    if (m_notificationNode) m_notificationNode->visit(m_renderer, Mat4::IDENTITY, 0);
    m_renderer->render();
    m_renderer->endFrame();
}

void Director::setNotificationNode(Node* node) { m_notificationNode = node; }

// ---- caches ----

void Director::addPurgeHandler(void* owner, std::function<void()> handler) {
    m_purgeHandlers.emplace_back(owner, std::move(handler));
}

void Director::removePurgeHandler(void* owner) {
    // Drops every entry of this owner and keeps the order of the rest; an unknown owner changes
    // nothing.
    m_purgeHandlers.erase(std::remove_if(m_purgeHandlers.begin(), m_purgeHandlers.end(),
                                         [owner](const auto& entry) { return entry.first == owner; }),
                          m_purgeHandlers.end());
}

void Director::purgeCachedData() {
    // Handlers must not add or remove purge handlers, since the loop walks the live list.
    for (auto& entry : m_purgeHandlers) entry.second();
}

}  // namespace eng
