#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"

namespace eng {

class ActionManager;
class Clock;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

// How the design resolution maps onto the frame. NoBorder fills the frame with no bars and
// crops what does not fit, keeping the aspect ratio; ExactFit stretches; ShowAll letterboxes.
enum class ResolutionPolicy { NoBorder, ExactFit, ShowAll };

// The one director: runs scenes and the frame loop. Each mainLoop() is one frame: the scheduler
// (which runs actions), a pending scene change, drawing when a renderer is set, then the
// autorelease pool is drained. Time comes from the clock, so a ManualClock makes it exact.
class Director {
public:
    static Director* getInstance();          // creates the director on first use
    static Director* getInstanceIfExists();  // null before first use and after destroyInstance()
    static void destroyInstance();           // ends the running scene and frees everything (tests)
    // Whether the caller runs on the thread that made the director (the GL thread); true before
    // any director exists. Any thread.
    static bool isMainThread();

    // ---- time ----
    void setClock(std::unique_ptr<Clock> clock);   // a RealClock until set
    Clock* getClock() const { return m_clock.get(); }
    float getDeltaTime() const { return m_deltaTime; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }

    // ---- frame ----
    void mainLoop();                          // one frame; does nothing after end()
    void startAnimation();                    // resumes the frame loop; the next delta starts now
    void stopAnimation();                     // frames no longer update or draw
    bool isAnimating() const { return m_animating; }
    void end();                               // asks the host to stop; the scene is ended next frame
    bool isEnded() const { return m_ended; }
    void setNextFrameCallback(std::function<void()> callback);  // runs once after the next frame

    // ---- view ----
    void setFrameSize(const Size& pixels);    // size of the surface in pixels
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getWinSize() const { return m_designSize; }     // the design size in points
    Size getVisibleSize() const;              // the part of the design space that is on screen
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }                // pixels per design point
    float getScaleY() const { return m_scaleY; }
    Rect getViewportPixels() const;           // where the design space lands in the frame
    Mat4 getProjection() const;               // design points to clip space
    Vec2 convertToGL(const Vec2& framePixel) const;  // frame pixel (y down) to design point
    Vec2 convertToUI(const Vec2& designPoint) const; // design point to frame pixel (y down)

    // ---- scenes ----
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);          // takes effect in the next frame, after its update
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_runningScene.get(); }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // ---- services ----
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }  // not owned; null = no drawing
    Renderer* getRenderer() const { return m_renderer; }
    void drawScene();                         // draws the running scene, then the notification node
    // A node drawn over every scene (a host's launch picture); retained; null removes it.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_notificationNode.get(); }

    // Frees cached data that can be loaded again (unused textures, sprite frames); each cache
    // registers its purge here so the director needs no knowledge of them.
    void addPurgeHandler(void* owner, std::function<void()> handler);
    void removePurgeHandler(void* owner);
    void purgeCachedData();

private:
    Director();
    ~Director();
    void setNextScene();
    void updateDeltaTime();

    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Renderer* m_renderer = nullptr;

    double m_lastTime = 0.0;
    bool m_resetDelta = true;
    float m_deltaTime = 0.0f;
    double m_animationInterval = 1.0 / 60.0;
    uint64_t m_totalFrames = 0;
    bool m_animating = true;
    bool m_ended = false;
    bool m_purgeOnEnd = false;
    std::vector<std::function<void()>> m_nextFrameCallbacks;

    Size m_frameSize{1363.0f, 768.0f};
    Size m_designSize{1363.0f, 768.0f};
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;

    RefPtr<Node> m_notificationNode;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<RefPtr<Scene>> m_sceneStack;
    bool m_sendCleanupToScene = false;

    std::vector<std::pair<void*, std::function<void()>>> m_purgeHandlers;
};

}  // namespace eng
