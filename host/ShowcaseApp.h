#pragma once

#include <string>

#include "engine/platform/Application.h"

namespace host {

// The engine's own showcase (zarvelle --showcase, and scripts that open a showcase page): it shows
// the showcase scene and follows the game's lifecycle (drawing and sound stop in the background).
class ShowcaseApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // True when a script opens a showcase page: a line whose command is "showcase".
    static bool isWantedBy(const std::string& scriptText);
};

}  // namespace host
