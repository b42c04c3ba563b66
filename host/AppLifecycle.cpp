/*
 * Passes launch, background and foreground changes on to m_app, using flags to drop repeats;
 * background and foreground calls do nothing until launch() has been called.
 */
#include "host/AppLifecycle.h"

#include "engine/base/Log.h"

namespace host {

bool AppLifecycle::launch() {
    if (!m_launched) {
        // Set before the hook runs, so a nested call cannot run it twice.
        m_launched = true;
        m_launchResult = m_app.applicationDidFinishLaunching();
    }
    return m_launchResult;
}

void AppLifecycle::enterBackground() {
    if (!m_launched || m_inBackground) return;
    m_inBackground = true;
    eng::engineLog("lifecycle", "entering the background");
    m_app.applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!m_inBackground) return;
    m_inBackground = false;
    eng::engineLog("lifecycle", "back in the foreground");
    m_app.applicationWillEnterForeground();
}

}  // namespace host
