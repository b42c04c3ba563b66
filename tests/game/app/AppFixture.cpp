/*
 * Sets up and takes down the surroundings for tests of the game application, and supplies a fake
 * scene and a recorder of host requests. Set-up points files and preferences at a scratch folder
 * before the base fixture starts, then fixes the screen size and clears class-wide state. Teardown
 * undoes this, since singletons and statics outlive a single test. The fake scene works through
 * static members because it is handed over as plain functions, with no object to hold its state.
 */
#include "tests/game/app/AppFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Node.h"
#include "game/app/Loading.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace app_test {

int VoidRequests::countOf(int code) const {
    int n = 0;
    for (const auto& request : requests) n += request.first == code ? 1 : 0;
    return n;
}

int FakeScene::builds = 0;
void* FakeScene::lastData = nullptr;
bool FakeScene::buildsNothing = false;
int FakeScene::preloadsToStart = 0;
eng::Node* FakeScene::lastBuilt = nullptr;

eng::Node* FakeScene::create(void* data) {
    ++builds;
    lastData = data;
    lastBuilt = buildsNothing ? nullptr : eng::Node::create();
    // Tests recognise the built scene by this name.
    if (lastBuilt) lastBuilt->setName("fake scene");
    return lastBuilt;
}

void FakeScene::asyncLoad() {
    // With no preloads wanted, the load stays silent and queues nothing.
    if (preloadsToStart <= 0) return;
    // One real request, so that the preloader reports a queued task; it completes by itself.
    GXLayerJsonPreload::getInstance()->asyncPreload(Loading::kLayoutFile, nullptr, nullptr);
    // These notifications are posted at once, inside the load call; the matching completions are
    // left to the test.
    for (int i = 0; i < preloadsToStart; ++i) AppTest::postPreloadStart();
}

void FakeScene::reset() {
    builds = 0;
    lastData = nullptr;
    buildsNothing = false;
    preloadsToStart = 0;
    lastBuilt = nullptr;
}

void AppTest::SetUp() {
    ASSERT_FALSE(m_dir.path().empty());
    eng::FileUtils::getInstance()->setWritablePath(m_dir.file("writable/"));
    eng::UserDefault::setFilePath(m_dir.file("UserDefault.xml"));
    // Drops an instance that may have been made with an earlier path, so later use starts from the
    // scratch file.
    eng::UserDefault::destroyInstance();
    GLTest::SetUp();
    m_director->setFrameSize(eng::Size(1363.0f, 768.0f));
    m_director->setDesignResolutionSize(1363.0f, 768.0f, eng::ResolutionPolicy::NoBorder);
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    // The channel is a member of the fixture and is registered by address, so TearDown must
    // unregister it before the fixture is gone.
    HostChannel::setCurrent(&m_channel);
    FakeScene::reset();
    Loading::s_isLoading = false;
    QNToolbar::setBackKeyEnabled(true);
    QNToolbar::resetKeyTimes();
}

void AppTest::TearDown() {
    HostChannel::setCurrent(nullptr);
    GXUtils::shutdown();
    eng::AudioEngine::end();
    GLTest::TearDown();
    ConfigLanguageSetting::release();
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setFilePath("");
    Loading::s_isLoading = false;
}

double AppTest::now() const { return m_clock->now(); }

// The condition is tested before the first frame, so a state already reached costs no time. A
// result of -1 means the limit passed; callers that ignore it must check the outcome themselves.
double AppTest::runUntil(const std::function<bool()>& done, double limitSeconds) {
    const double end = now() + limitSeconds;
    while (!done()) {
        if (now() > end) return -1.0;
        frame();
    }
    return now();
}

void AppTest::postPreloadStart() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Loading::kPreloadStartNotification);
}

void AppTest::postPreloadComplete() {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Loading::kPreloadCompleteNotification);
}

}  // namespace app_test
