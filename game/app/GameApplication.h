#pragma once

#include <cstdint>

#include "engine/platform/Application.h"
#include "game/app/GameNumber.h"
#include "game/app/SessionTimer.h"
#include "game/config/ConfigLanguageSetting.h"

// Visible size over design size on each axis, set once at launch; 1.0 before.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;

// The game as the engine drives it: the launch sequence (view, language, first scene, first-run
// bookkeeping, random seed, session timer, common sounds), and stopping and restarting drawing
// and sound around the background, where an absence of 30 s or more starts a new session.
class GameApplication : public eng::Application {
public:
    static constexpr float kDesignWidth = 1363.0f;  // not 1366
    static constexpr float kDesignHeight = 768.0f;
    static constexpr LanguageType kForcedLanguage = LanguageType::Chinese;
    static constexpr int64_t kNewSessionAbsenceMs = 30000;

    void initGLContextAttrs() override;  // RGBA8, depth 24, stencil 8
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // For developers: launch straight into this scene (through the loading screen) instead of the
    // splash; an unregistered number opens the test menu. kGameNone keeps the splash.
    void setStartScene(GameNumber number) { m_startScene = number; }

    // The folder placed in front of the search paths for a language ("zh-cn/"), "" for none.
    static const char* languageFolder(LanguageType language);

private:
    void setUpView();
    void setUpLanguage();
    void runFirstScene();

    int64_t backgroundTimeMs = 0;
    SessionTimer sessionTimer;
    GameNumber m_startScene = kGameNone;
};
