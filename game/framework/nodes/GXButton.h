#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/framework/nodes/GXSpriteImageView.h"

namespace eng {
class Label;
}

// The game's button: an image view that plays a sound and an animation when clicked, can squash
// under the finger and spring back (click type 2), can run an idle animation that draws the eye
// (types 1 to 3) and can show a centred text title. Every animation scales from the scale saved
// when the button finished entering the scene. A new button keeps its content size.
class GXButton : public GXSpriteImageView {
public:
    // Click animation: 0 none, 1 bounce on click, 2 squash while held and spring back.
    using ClickAniType = int;
    // Idle animation: 0 none, 1 a bounce every 5 s, 2 breathing, 3 wobble.
    using NormalAniType = int;

    static constexpr int kTagClickBounce = 6387;
    static constexpr int kTagNormalAni = 6388;
    static constexpr int kTagJump = 6389;
    static constexpr int kTagSquash = 6390;
    static constexpr int kTagSpringBack = 6391;

    static GXButton* create();                           // no picture; autoreleased or null
    static GXButton* create(const std::string& file);    // premultiplied; null when missing

    // ---- class-wide defaults taken by every new button ----
    static void setDefaultClickAniType(ClickAniType type) { s_defaultClickAniType = type; }
    static void setDefaultNormalAniType(NormalAniType type) { s_defaultNormalAniType = type; }
    static void setDefaultClickSoundName(const std::string& name) { s_defaultClickSoundName = name; }

    // ---- GXBase events ----
    void doEventClick(eng::Node* node, GXTouchEvent* event) override;      // animation, sound, callback
    bool doEventTouchAble(eng::Node* node, GXTouchEvent* event) override;  // squashes a type-2 button
    bool doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) override; // type 2 never moves
    void doEventTouchEnded(eng::Node* node, GXTouchEvent* event) override; // type 2 springs back

    // ---- animation and sound settings ----
    virtual ClickAniType getClickAniType() const { return m_clickAniType; }
    virtual NormalAniType getNormalAniType() const { return m_normalAniType; }
    virtual const std::string& getClickSoundName() const { return m_clickSoundName; }
    virtual void setClickSoundName(const std::string& name) { m_clickSoundName = name; }  // "" plays nothing
    GXButton* setClickAniType(ClickAniType type);        // 2 on a running button makes it move able
    GXButton* setNormalAniType(NormalAniType type);      // restarts the idle animation when running
    bool isPressedSquash() const { return m_pressedSquash; }

    // ---- animations ----
    bool playClickAniScale();  // false (and nothing done) while a click bounce still runs
    void playNormalAni();      // the idle animation of the type, forever; type 0 starts nothing
    void playJumpAni();        // hops up and down three times every 3 s, forever

    // ---- title ----
    // The title's label is made when it first gets text (or by checkLabelControl); until then the
    // font, size and colour set are kept for it.
    void setTitle(const char* text);                     // null: empty; shown only when not empty
    void setTitle(const std::string& text) { setTitle(text.c_str()); }
    // Both create the title only when there is none yet.
    void setTitle(const std::string& text, const std::string& fontFile, float size, const eng::Color3B& color);
    void setTitleSystemFont(const std::string& text, const std::string& fontName, float size, const eng::Color3B& color);
    void setTitleFont(const std::string& fontFile);
    void setTitleColor(const eng::Color3B& color);
    void setTitleFontSize(float size);
    eng::Label* getTitleControl() const { return m_title; }  // null until made
    void checkLabelControl();  // makes the empty, hidden title in the kept look when there is none

    void onEnterTransitionDidFinish() override;  // saves the scale, starts the idle animation

protected:
    friend class GXSprite;  // its make() builds buttons
    GXButton() = default;
    bool init() override;

private:
    void squash();
    void runScaleSteps(int tag, float s, const float (*steps)[3], int count, bool thenIdle);
    void placeTitle(eng::Label* label);
    void rebuildTitle(const std::string& font, float size, bool fromFile);

    static constexpr const char* kDefaultTitleFont = "DejaVu Sans";
    static constexpr float kDefaultTitleSize = 24.0f;

    static ClickAniType s_defaultClickAniType;
    static NormalAniType s_defaultNormalAniType;
    static std::string s_defaultClickSoundName;

    eng::Label* m_title = nullptr;  // in the protected node, which owns it
    bool m_titleFromFontFile = false;
    std::string m_titleFont = kDefaultTitleFont;
    float m_titleFontSize = kDefaultTitleSize;
    eng::Color3B m_titleColor = eng::Color3B::WHITE;
    ClickAniType m_clickAniType = s_defaultClickAniType;
    NormalAniType m_normalAniType = s_defaultNormalAniType;
    std::string m_clickSoundName = s_defaultClickSoundName;
    bool m_pressedSquash = false;
};
