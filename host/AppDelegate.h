#pragma once

namespace host {

// The application the host runs: told when launching has finished and each time the app goes
// to the background and comes back. All three run on the main thread.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;

    // Builds the first scene once the director, surface and file paths are ready; false stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;   // stop animation, pause all audio
    virtual void applicationWillEnterForeground() = 0;  // resume both
};

}  // namespace host
