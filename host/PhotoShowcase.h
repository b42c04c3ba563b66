#pragma once

#include "game/scenes/base/PBase.h"

namespace eng {
class Scene;
}

namespace host {

// The photo stand-in: a scene on PBase with a girl on the stage and a camera button in the top
// right corner, so that a scripted run can take a photo, see the photo dialog, save the photo to
// the album and mail it. The back key closes the photo dialog while it shows.
class PhotoShowcase : public PBase {
public:
    static constexpr const char* kLayoutFile = "showcase/photo/standin.json";
    static constexpr const char* kCameraPicture = "button/camera.png";

    static eng::Scene* createScene();  // the page in a scene of its own, or null

    GameNumber getGameNumber() override { return kGameTestMenu; }
    bool init() override;

protected:
    PhotoShowcase() = default;
    friend class PBase;  // createScene<T>
};

}  // namespace host
