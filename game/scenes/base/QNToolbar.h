#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "game/framework/nodes/GXLayer.h"

namespace eng {
class EventListenerKeyboard;
}

class GXButton;

// A row of buttons that also turns the hardware back and menu keys into clicks. The back key
// presses the button tagged 3103, else 3105, else 3104 (and calls the back-key callback); the
// menu key asks the host for its menu. Both keys are taken at most once per 800 ms, counted for
// all toolbars together, and only while the toolbar and all its ancestors are visible. Without
// buttons, createBackKey() makes the bare back-key handler that scenes and dialogs add.
class QNToolbar : public GXLayer {
public:
    using ClickCallback = std::function<void(eng::Node*, GXTouchEvent*)>;
    using BackKeyCallback = std::function<void()>;

    static constexpr int kTagMusic = 3102;
    static constexpr int kTagClose = 3103;       // the close button of dialogs
    static constexpr int kTagBackTarget = 3104;  // any further button the back key presses
    static constexpr int kTagHome = 3105;        // the home button of the mini-games
    static constexpr int64_t kKeyDebounceMs = 800;
    static constexpr const char* kDefaultMusicOn = "button/music_def_on.png";
    static constexpr const char* kDefaultMusicOff = "button/music_def_off.png";

    static QNToolbar* create(ClickCallback onClick);          // autoreleased, or null
    static QNToolbar* createBackKey(BackKeyCallback onBack);  // works once added to the scene

    // A button on `picture` at (x, y) with the tag, scale, pressed-look suffixes, swallowing
    // touches at `touchPriority`; its clicks go to onMenuButtonClick. Null when the picture is missing.
    GXButton* addButton(const std::string& picture, float x, float y, int tag, float scale, const char* selectedSuffix1,
                        const std::string& selectedSuffix2, int zOrder, int touchPriority);
    GXButton* getButtonByTag(int tag) const;  // a child button, or null

    // The music button's pictures; empty names show the default ones.
    void setMusicButtonFile(const std::string& onPicture, const std::string& offPicture);
    void musicButtonStatus();       // shows the picture of the present mute state
    void resetMusicButtonStatus() { musicButtonStatus(); }

    static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }  // off during a scene change
    static bool isBackKeyEnabled() { return s_backKeyEnabled; }
    // Presses the back-key button even when it or one of its ancestors is hidden.
    void setInvisibleBackKey(bool invisible) { m_invisibleBackKey = invisible; }
    void setOnBackKey(BackKeyCallback callback) { m_onBackKey = std::move(callback); }

    // Music button (3102): music and effects muted or unmuted together. Then the click callback.
    virtual void onMenuButtonClick(eng::Node* node, GXTouchEvent* event);
    virtual bool init(ClickCallback onClick);

    void onEnter() override;  // listens to the keys; refreshes the music button
    void cleanup() override;

    // The last accepted press of each key, milliseconds on the game's clock (all toolbars).
    static int64_t s_keyBackClickedTime;
    static int64_t s_keyMenuClickedTime;
    static void resetKeyTimes();  // tests: both keys free again

protected:
    QNToolbar() = default;

private:
    void onKeyReleased(eng::EventKeyboard::KeyCode key);
    void onBackKey();
    void onMenuKey();
    GXButton* backKeyButton() const;

    static bool s_backKeyEnabled;

    std::string m_musicOnPicture;
    std::string m_musicOffPicture;
    ClickCallback m_onClick;
    BackKeyCallback m_onBackKey;
    bool m_invisibleBackKey = false;
    eng::RefPtr<eng::EventListenerKeyboard> m_keyListener;
};
