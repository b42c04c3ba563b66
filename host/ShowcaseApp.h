#pragma once

#include "host/AppDelegate.h"

namespace host {

// The application zarvelle runs until the game has its own: it shows the engine showcase scene
// and follows the lifecycle the game will (drawing and sound stop in the background).
class ShowcaseApp : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
