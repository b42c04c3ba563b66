/*
 * Drives the application from launch through its trips to the background. Launch fixes the view
 * and the language search path first, since the first scene is laid out and loads its files by
 * them, and then starts the session, sounds and key listener. Going to the background stops
 * drawing and sound and notes the time; coming back restarts both and uses that time to choose
 * between a new and a continued session.
 */
#include "game/app/GameApplication.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/app/Loading.h"
#include "game/app/Splash.h"
#include "game/audio/Common.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/testmenu/TestMenu.h"

float TO_SCALE_WIDTH = 1.0f;
float TO_SCALE_HEIGHT = 1.0f;

namespace {

// Indexed by the numeric value of LanguageType, so the order must follow that enum. An empty entry
// adds no search path.
constexpr const char* kLanguageFolders[] = {
    "",       "zh-cn/", "fr-fr/", "it-it/", "de-de/", "es-es/", "nl-nl/",
    "ru-ru/", "ko-kr/", "ja-jp/", "hu-hu/", "pt-pt/", "ar-sa/",
};

}  // namespace

const char* GameApplication::languageFolder(LanguageType language) {
    const int index = static_cast<int>(language);
    constexpr int count = int(sizeof(kLanguageFolders) / sizeof(kLanguageFolders[0]));
    // Values outside the table count as having no folder.
    return index >= 0 && index < count ? kLanguageFolders[index] : "";
}

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    // The host has given the director its surface; the engine only draws in 2D.
    setUpView();
    // Must precede runFirstScene, so that the first scene's files are already looked up in the
    // language folder.
    setUpLanguage();
    eng::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
    runFirstScene();
    GXUtils::start();
    GXUtils::randomize();
    sessionTimer.sessionStart();
    Common::loadCommonEffect();
    TestMenu::addOpenKeyListener();
    gxLog("applicationDidFinishLaunching", "-- APP TARGET Google --");
    return true;
}

void GameApplication::setUpView() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NoBorder);
    const eng::Size visible = director->getVisibleSize();
    const eng::Size design = director->getWinSize();
    // NoBorder fills the surface and crops what sticks out, so a ratio falls below 1 on the
    // cropped axis: 1024 visible of 1363 gives about 0.75.
    TO_SCALE_WIDTH = visible.width / design.width;
    TO_SCALE_HEIGHT = visible.height / design.height;
}

void GameApplication::setUpLanguage() {
    ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
    setting->setCurLanguage(kForcedLanguage);
    const std::string folder = languageFolder(setting->getCurLanguage());
    if (!folder.empty()) eng::FileUtils::getInstance()->addSearchPath(folder, true);
}

void GameApplication::runFirstScene() {
    if (m_startScene == kGameNone) {
        eng::Director::getInstance()->replaceScene(Splash::createScene());  // runs it when none is running
        return;
    }
    // gotoScene returns null for an unregistered number, which leads to the test menu instead.
    if (!Loading::gotoScene(m_startScene, nullptr)) Loading::gotoScene(kGameTestMenu, nullptr);
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    GXUtils::pauseSound3x();
    // Read again on return to measure the absence.
    backgroundTimeMs = GXUtils::millisecond();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    GXUtils::resumeSound();
    const int64_t absence = GXUtils::millisecond() - backgroundTimeMs;
    // For whole milliseconds this means at least the limit: 30000 starts a new session, 29999
    // continues the old one.
    if (absence > kNewSessionAbsenceMs - 1) {
        sessionTimer.sessionResume();
        GXUtils::onAppResume(true);
    } else {
        gxLog("applicationWillEnterForeground", "session resume less than:", int(kNewSessionAbsenceMs));
        GXUtils::onAppResume(false);
    }
}
