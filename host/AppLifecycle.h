#pragma once

#include "engine/platform/Application.h"

namespace host {

// Calls the application's hooks at most once per change: a window reports focus loss and
// minimising separately, and the application must see one background and one foreground.
class AppLifecycle {
public:
    explicit AppLifecycle(eng::Application& app) : m_app(app) {}

    bool launch();            // the launch hook, once; later calls return the first answer
    void enterBackground();   // nothing when already in the background or not launched
    void enterForeground();   // nothing unless in the background
    bool isInBackground() const { return m_inBackground; }

private:
    eng::Application& m_app;
    bool m_launched = false;
    bool m_launchResult = false;
    bool m_inBackground = false;
};

}  // namespace host
