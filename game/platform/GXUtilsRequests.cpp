// The host requests of the game: each builds its text and sends it under its action code.
#include <cstdio>
#include <initializer_list>

#include "game/platform/GXActionCode.h"
#include "game/platform/GXCheckedInt.h"
#include "game/platform/GXUtils.h"

namespace {

// Packs each request into one text and hands it to the host, with an id and a callback where an
// answer is expected. Most texts separate their fields with '|'; ratings, usage events and
// recording use ','. The host knows fields by their place alone, so their order and number must
// stay as they are, and null texts normally keep an empty place. Fields are joined as given,
// without escaping.
std::string orEmpty(const char* text) { return text ? text : ""; }

const char* flagText(bool flag) { return flag ? "1" : "0"; }

// Joins the parts with `separator`; null parts stay as empty places.
std::string joinParts(std::initializer_list<const char*> parts, char separator) {
    std::string joined;
    // Testing joined for emptiness would not do: when the first part is null, its separator must
    // still be written, as in "|b".
    bool first = true;
    for (const char* part : parts) {
        if (!first) joined += separator;
        joined += orEmpty(part);
        first = false;
    }
    return joined;
}

std::string formatFloat(float value) {
    // The longest float in this format needs 48 bytes with its terminator, so the text always
    // fits. 1.5 becomes "1.500000".
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", double(value));
    return buffer;
}

// "x,y,w,h" of a design rectangle in device pixels.
std::string deviceRectText(const eng::Rect& rect) {
    char buffer[96];
    // Alignment 1 leaves the viewport origin out of the position. Width and height are only
    // scaled.
    std::snprintf(buffer, sizeof(buffer), "%d,%d,%d,%d", GXUtils::design2RuntimeX(rect.origin.x, 1),
                  GXUtils::design2RuntimeY(rect.origin.y, 1), gxCheckedInt("playVideo", GXUtils::design2RuntimeW(rect.size.width)),
                  gxCheckedInt("playVideo", GXUtils::design2RuntimeH(rect.size.height)));
    return buffer;
}

// "[title|]message": the title and its separator only when there is a title.
std::string titledMessage(const char* title, const char* message) {
    // Only a null title drops its field; an empty one still gives "|message".
    return title ? joinParts({title, message}, '|') : orEmpty(message);
}

}  // namespace

void GXUtils::openURL(const std::string& url) { callaction_void(GXActionCode::kOpenURL, url); }

void GXUtils::sendEMail(const char* to, const char* subject, const char* body, const char* attachment) {
    // There are four fields in every case: without an attachment the text ends in '|'.
    callaction_void(GXActionCode::kSendEMail, joinParts({to, subject, body, attachment}, '|'));
}

void GXUtils::showMessageYesNo(const char* message, int id, GXActionCallback callback) {
    showMessageYesNo(nullptr, message, id, std::move(callback));
}

void GXUtils::showMessageYesNo(const char* title, const char* message, int id, GXActionCallback callback) {
    callaction_void_callback(GXActionCode::kMessageYesNo, id, titledMessage(title, message), std::move(callback));
}

void GXUtils::showMessage(const char* message) { showMessage(nullptr, message); }

void GXUtils::showMessage(const char* title, const char* message) {
    // The id -1 and the null callback mark a message that reports nothing back to the game.
    callaction_void_callback(GXActionCode::kMessage, -1, titledMessage(title, message), nullptr);
}

void GXUtils::showMessage3Button(const char* message, int id, GXActionCallback callback) {
    // With title and buttons null the text becomes "|message|", because the first three fields are
    // always sent.
    showMessage3Button(nullptr, message, nullptr, nullptr, nullptr, id, std::move(callback));
}

void GXUtils::showMessage3Button(const char* title, const char* message, const char* button1, const char* button2,
                                 const char* button3, int id, GXActionCallback callback) {
    // Title, message and first button keep their places even when null, unlike in titledMessage.
    // The other buttons are added only when given: "T|M|A|B" has two. A third button needs a
    // second one to land in the fifth place.
    std::string text = joinParts({title, message, button1}, '|');
    if (button2) text += std::string("|") + button2;
    if (button3) text += std::string("|") + button3;
    callaction_void_callback(GXActionCode::kMessage3Button, id, text, std::move(callback));
}

void GXUtils::sharePhoto(const std::string& file, const std::string& text, const std::string& appId) {
    // The order in the text differs from the parameters: the application id goes first and the
    // free text last.
    callaction_void(GXActionCode::kSharePhoto, appId + "|" + file + "|" + text);
}

void GXUtils::facebookUploadPhoto(const std::string& file, const std::string& text, const std::string& appId) {
    sharePhoto(file, text, appId);
}

void GXUtils::checkRatingOnStartup(const char* a, const char* b, const std::string& url, bool flag) {
    callRating(GXActionCode::kRatingOnStartup, a, b, url, flag);
}

void GXUtils::promptForRating(const char* a, const char* b, const std::string& url, bool flag) {
    callRating(GXActionCode::kPromptForRating, a, b, url, flag);
}

void GXUtils::callRating(int code, const char* a, const char* b, const std::string& url, bool flag) {
    // The fields are joined with commas here, for example "a,b,url,1", and a null a or b leaves an
    // empty place.
    callaction_void(code, joinParts({a, b, url.c_str(), flagText(flag)}, ','));
}

void GXUtils::showAwardDialog(const std::string& a, const std::string& b) {
    callaction_void(GXActionCode::kAwardDialog, a + "|" + b);
}

void GXUtils::showForParentDialog(const std::string& appId, const std::string& page) {
    callaction_void(GXActionCode::kParentDialog, appId + "|" + page);
}

void GXUtils::showVerificationDialog(int n) { callaction_void(GXActionCode::kVerificationDialog, std::to_string(n)); }

void GXUtils::setRateClickCallbackEnabled(bool enabled) {
    callaction_void(GXActionCode::kRateClickCallback, flagText(enabled));
}

void GXUtils::umengEvent(const std::string& event, const std::vector<std::string>& args) {
    std::string text = event;
    // Each argument brings its own comma, so "level" with "3" and "win" gives "level,3,win", and
    // an event without arguments is just its name.
    for (const std::string& arg : args) text += "," + arg;
    callaction_void(GXActionCode::kUsageEvent, text);
}

void GXUtils::umengEvent0(const std::string& event) { umengEvent(event, {}); }

void GXUtils::umengEvent1(const std::string& event, const std::string& value) { umengEvent(event, {value}); }

void GXUtils::showARCamera(int value, const std::string& file, bool b1, bool b2, bool b3, bool b4,
                           GXActionCallback callback, bool b5, const std::string& extra) {
    // The value is not part of the text; it travels as the id of the callback. b5 follows b4
    // directly here, although the callback stands between them in the parameter list.
    const std::string text = joinParts({file.c_str(), flagText(b1), flagText(b2), flagText(b3), flagText(b4),
                                        flagText(b5), extra.c_str()},
                                       '|');
    callaction_void_callback(GXActionCode::kCamera, value, text, std::move(callback));
}

void GXUtils::selectPhotoFromDeviceAlbum(int value, GXActionCallback callback, bool flag) {
    // Opening the album is a camera request with no file and all switches off; the command sits in
    // the last field. With flag set, the text is "|0|0|0|0|0|OPEN_ALBUM,1".
    showARCamera(value, "", false, false, false, false, std::move(callback), false,
                 std::string("OPEN_ALBUM,") + flagText(flag));
}

void GXUtils::selectPhotoFromDeviceCamera(int value, GXActionCallback callback, bool flag) {
    // Differs from the album request only in the command word.
    showARCamera(value, "", false, false, false, false, std::move(callback), false,
                 std::string("OPEN_CAMERA,") + flagText(flag));
}

void GXUtils::talkingStartRecord(float a, float b, float c, bool flag, float d, int value, GXActionCallback callback) {
    char text[160];
    // The flag is the fourth field, before d: 1, 2, 3, true and 4 give
    // "1.000000,2.000000,3.000000,1,4.000000".
    std::snprintf(text, sizeof(text), "%f,%f,%f,%c,%f", double(a), double(b), double(c), flag ? '1' : '0', double(d));
    callaction_void_callback(GXActionCode::kStartRecord, value, text, std::move(callback));
}

void GXUtils::talkingStopRecord() { callaction_void(GXActionCode::kStopRecord, ""); }

void GXUtils::talkingStartPlayLast(float x, int value, GXActionCallback callback) {
    // Only x is in the text; the value is passed as the request id.
    callaction_void_callback(GXActionCode::kPlayLastRecord, value, formatFloat(x), std::move(callback));
}

void GXUtils::talkingStopPlaying(bool flag) { callaction_void(GXActionCode::kStopPlaying, flagText(flag)); }

void GXUtils::clearAllLocalNotifications() { callaction_void(GXActionCode::kClearNotifications, ""); }

void GXUtils::addLocalNotification(const std::string& message, float seconds, bool flag, const std::string& extra) {
    // "Hi", 60 seconds, a set flag and no extra give "Hi|60.000000|1|".
    callaction_void(GXActionCode::kAddNotification,
                    message + "|" + formatFloat(seconds) + "|" + flagText(flag) + "|" + extra);
}

void GXUtils::playVideo(const std::string& file, GXActionCallback callback, const std::string& extra,
                        const eng::Rect& rect1, const eng::Rect& rect2) {
    // Both rectangles arrive in design units and leave in device pixels, each as one field with
    // commas inside, so the text has four fields separated by '|'.
    const std::string text = file + "|" + extra + "|" + deviceRectText(rect1) + "|" + deviceRectText(rect2);
    callaction_void_callback(GXActionCode::kPlayVideo, 0, text, std::move(callback));
}
