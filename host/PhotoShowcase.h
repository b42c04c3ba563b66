#pragma once

#include "game/scenes/base/PBase.h"

namespace eng {
class Scene;
}

namespace host {

// The photo stand-in: a scene on PBase with a girl on the stage and, in the top right corner, a
// camera and an information button, so that a scripted run can take a photo, see the photo
// dialog, save the photo to the album, mail it and open the information dialog. The back key
// closes the dialog that shows.
class PhotoShowcase : public PBase {
public:
    static constexpr const char* kLayoutFile = "showcase/photo/standin.json";
    static constexpr const char* kCameraPicture = "button/camera.png";
    static constexpr const char* kInformationPicture = "button/information.png";

    static eng::Scene* createScene();  // the page in a scene of its own, or null

    GameNumber getGameNumber() override { return kGameTestMenu; }
    bool init() override;

protected:
    PhotoShowcase() = default;
    void addButton(const char* picture, int tag, int place);
    friend class PBase;  // createScene<T>
};

}  // namespace host
