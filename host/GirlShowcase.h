#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Label;
}

class GXSkeletonAnimation;

namespace host {

// The girl showcase page: the home screen's title comes in and breathes; the first girl stands
// in the middle breathing and blinking and plays "happy" when tapped; the other three stand
// beside her, one talking. Reached with the script command "showcase girl".
class GirlShowcase : public eng::Scene {
public:
    static GirlShowcase* create();

    GXSkeletonAnimation* getGirl() const { return m_girl; }
    int getHappyCount() const { return m_happyCount; }

protected:
    GirlShowcase() = default;
    bool init() override;

private:
    void addBackground();
    bool addTitle();
    bool addGirls();
    void blinkNow();
    void cheer();
    void setStatus(const std::string& text);

    GXSkeletonAnimation* m_girl = nullptr;  // children of the scene, not owned
    eng::Label* m_status = nullptr;
    int m_happyCount = 0;
};

}  // namespace host
