#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "game/platform/HostChannel.h"

namespace host {

// The game's host services as a desktop provides them, all real:
//   open URL, ratings, store and parents pages  logged; in a window also shown in a message box
//   mail (2), share (8)       an .eml file (headers, body, the picture as a base64 part) in OUT/outbox/
//   album (5)                 the folder OUT/album/NAME/, created; its path is the answer
//   temporary folder (40)     OUT/tmp/, created
//   yes/no (3), 3 buttons (27) scripted answers first; else a message box in a window; else the
//                             "no"/cancel answer with one log line
//   usage statistics (43)     one JSON object per line in OUT/usage.jsonl
//   device facts              type "Desktop" (33), version (18), uptime (80), network (64) and
//                             Wi-Fi (104) from the interfaces, store name "desktop" (78)
//   back (32)                 "0": nothing on the desktop takes the back key
//   quit (16)                 answered with code 16, which ends the director; only logged while
//                             quit requests are ignored (a long random tour plays on)
//   camera, album picker, recording, video   unavailable: answered with kResultUnavailable
//   notifications             unavailable: logged
// Answers go to GXUtils::cppcallback at once, inside the request; GXUtils hands them to the game
// on the next tick. Names built from the game's texts (album, attachment) are reduced to a plain
// file name, so no text can reach outside OUT.
//
// Installing it (host main):
//   auto channel = host::installDesktopHostChannel(outDir, windowed);  // current until destroyed
class DesktopHostChannel : public HostChannel {
public:
    static constexpr int kResultUnavailable = -1;   // result of answers to what a desktop lacks
    static constexpr int kResultYes = 1;            // yes/no answers: 1 "YES", 0 "NO"
    static constexpr int kResultNo = 0;
    static constexpr const char* kDesktopDeviceType = "Desktop";
    static constexpr const char* kDesktopVersion = "1.0";
    static constexpr const char* kDesktopStoreName = "desktop";

    DesktopHostChannel(const std::string& outDir, bool windowed);
    ~DesktopHostChannel() override;  // stops being the current channel
    DesktopHostChannel(const DesktopHostChannel&) = delete;
    DesktopHostChannel& operator=(const DesktopHostChannel&) = delete;

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    // The answer to the next dialog: "yes", "no", or a text (a button's label or number for
    // three-button dialogs). Used by the host's script command `answer`.
    void pushScriptedAnswer(const std::string& answer);
    size_t scriptedAnswersLeft() const { return m_scriptedAnswers.size(); }

    // While set, a quit request is logged ("quit: ignored: ...") and the game plays on.
    void setIgnoresQuit(bool ignores) { m_ignoresQuit = ignores; }

    // Called when the game says its home scene is shown (the host then drops its launch picture).
    void setOnHomeShown(std::function<void()> callback) { m_onHomeShown = std::move(callback); }

    const std::string& outDir() const { return m_outDir; }  // ends in "/"

    // A plain file name from any text: letters, digits, "-", "_", "." and UTF-8 kept, the rest
    // "_", no leading dot, at most 120 bytes; "unnamed" for nothing left.
    static std::string safeFileName(const std::string& text);

private:
    void answer(int result, const std::string& text, int code);
    void showInfo(const std::string& title, const std::string& message);
    void yesNoDialog(const std::string& text);
    void threeButtonDialog(const std::string& text);
    bool takeScriptedAnswer(std::string& answer);
    void writeMail(const std::string& kind, const std::string& to, const std::string& subject,
                   const std::string& body, const std::string& attachment, const std::string& extraHeader);
    void writeUsageEvent(const std::string& text);
    std::string folderUnderOut(const std::string& relative);  // created; ends in "/"
    std::string listAssetFolder(const std::string& text);

    std::string m_outDir;
    bool m_windowed;
    bool m_ignoresQuit = false;
    std::deque<std::string> m_scriptedAnswers;
    std::function<void()> m_onHomeShown;
    int m_mailCounter = 0;
};

// Creates the desktop channel and makes it the current one.
std::unique_ptr<DesktopHostChannel> installDesktopHostChannel(const std::string& outDir, bool windowed);

}  // namespace host
