#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Texture2D;
}  // namespace eng

class GXUtilsTimer;

// Answer of the host to a callback request: the result (or pressed button) and a text.
using GXActionCallback = std::function<void(int result, const std::string& text)>;
// A delayed task or fade completion; gets the frame time of the tick that runs it.
using GXDelayCallback = std::function<void(float dt)>;
// Owned 2D points, the game's point lists.
using GXPointList = std::vector<std::unique_ptr<eng::Vec2>>;
// One list of actions per path of a Bézier path file.
using GXActionLists = std::vector<std::vector<eng::RefPtr<eng::FiniteTimeAction>>>;

// The game's platform services, all static and for the engine thread: the host bridge, time
// and random numbers, throttles and delayed tasks, files and folders, strings in the game's
// text formats, geometry and node searches, particles and Bézier paths, sound effects and music.
// Requests reach the host through HostChannel::current(); without one they do nothing.
class GXUtils {
public:
    GXUtils() = delete;

    // ======== host bridge: requests ==========================================================
    static void callaction_void(int code, const std::string& text);
    // Installs `callback` as the one waiting for an answer (the previous one is dropped
    // unanswered, and so is an answer not yet delivered), then sends the request; the answer
    // arrives on a later tick.
    static void callaction_void_callback(int code, int value, const std::string& text, GXActionCallback callback);
    static std::string callaction_retstr(int code, const std::string& text);  // "" without a host

    static void openURL(const std::string& url);
    // Null parts are sent empty, keeping their "|" so the host splits at fixed places.
    static void sendEMail(const char* to, const char* subject, const char* body, const char* attachment);
    // Yes/no dialog; the callback gets the button and the answer text (yes begins with "Y").
    static void showMessageYesNo(const char* message, int id, GXActionCallback callback);
    static void showMessageYesNo(const char* title, const char* message, int id, GXActionCallback callback);
    // Plain message; clears the waiting callback. A null title sends the message alone.
    static void showMessage(const char* message);
    static void showMessage(const char* title, const char* message);
    // Three-button dialog: title|message|button1[|button2][|button3].
    static void showMessage3Button(const char* message, int id, GXActionCallback callback);
    static void showMessage3Button(const char* title, const char* message, const char* button1, const char* button2,
                                   const char* button3, int id, GXActionCallback callback);
    static void sharePhoto(const std::string& file, const std::string& text, const std::string& appId);
    static void facebookUploadPhoto(const std::string& file, const std::string& text, const std::string& appId);
    // Ratings: a,b,url,flag with code 22 (on start-up) or 23 (prompt now).
    static void checkRatingOnStartup(const char* a, const char* b, const std::string& url, bool flag);
    static void promptForRating(const char* a, const char* b, const std::string& url, bool flag);
    static void callRating(int code, const char* a, const char* b, const std::string& url, bool flag);
    static void showAwardDialog(const std::string& a, const std::string& b);
    static void showForParentDialog(const std::string& appId, const std::string& page);
    static void showVerificationDialog(int n);
    static void setRateClickCallbackEnabled(bool enabled);

    // Usage statistics: the event followed by "," and each argument.
    static void umengEvent(const std::string& event, const std::vector<std::string>& args);
    static void umengEvent0(const std::string& event);
    static void umengEvent1(const std::string& event, const std::string& value);

    // Camera and album pictures: file|b1|b2|b3|b4|b5|extra.
    static void showARCamera(int value, const std::string& file, bool b1, bool b2, bool b3, bool b4,
                             GXActionCallback callback, bool b5, const std::string& extra);
    static void selectPhotoFromDeviceAlbum(int value, GXActionCallback callback, bool flag);
    static void selectPhotoFromDeviceCamera(int value, GXActionCallback callback, bool flag);

    // Microphone recording and playback of the last recording.
    static void talkingStartRecord(float a, float b, float c, bool flag, float d, int value, GXActionCallback callback);
    static void talkingStopRecord();
    static void talkingStartPlayLast(float x, int value, GXActionCallback callback);
    static void talkingStopPlaying(bool flag);

    // Local notifications.
    static void clearAllLocalNotifications();
    static void addLocalNotification(const std::string& message, float seconds, bool flag, const std::string& extra);

    // Video over the game; the rectangles are in design points and sent in device pixels.
    static void playVideo(const std::string& file, GXActionCallback callback, const std::string& extra,
                          const eng::Rect& rect1, const eng::Rect& rect2);

    // ======== host bridge: queries and device facts ==========================================
    static bool backPressed();                 // the host answered "1…"
    static bool isNetworkAvailable();          // answer "Y"
    static bool isWifiNetworkAvailable();      // answer "Y"
    static std::string getPlatformStoreName(); // asked once, then cached
    static int getSystemUptime();              // seconds; 0 for an empty answer
    static std::string getTemporaryFolderPath();
    static std::string getDeviceType();        // asked once, then cached
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    static bool isIosLowPerformanceDeviceIPad2();
    static bool isIosLowPerformanceDeviceIPad2Mini1();
    static int getDeviceOSVersion() { return 0; }
    static std::string getDeviceOSFullname() { return ""; }
    static std::string getCompassBIStyleDeviceType() { return ""; }
    static std::string getDeviceOrientation() { return "0"; }
    static std::string getStatusBarOrientation() { return "0"; }
    static bool isIosRetina() { return true; }
    static float getIOSDisplayScaleTimes() { return 1.0f; }

    // ======== host bridge: answers ===========================================================
    // The host's answer (the native entry point lands here, on the engine thread). Result 15
    // purges unused textures; code 56 dispatches the custom event "name,value"; code 16 ends the
    // director; any other answer is stored and handed to the waiting callback on the next tick.
    // A null text reads as "".
    static void cppcallback(int result, const char* text, int code);
    // The host's query into the game; there is nothing to tell, so always "".
    static std::string javaActionRetString(int code);
    static void clearActionCallback();
    static int getLastActionCallbackType();
    static bool hasPendingCallback();          // a callback waits for an answer

    // ======== start-up and lifecycle =========================================================
    static void start();                       // first-run bookkeeping; later calls do nothing
    static bool isFirstRunAfterInstall();      // true during the whole first run
    static void onAppResume(bool newSession) { (void)newSession; }
    // Forgets every class-wide state (pending answer, caches, registry, music, throttles) and
    // the shared timer's tasks. The host calls it at exit; tests call it between cases.
    static void shutdown();

    // ======== time and random numbers ========================================================
    static int64_t millisecond();              // wall-clock milliseconds, following the engine clock
    static std::string getSystemYMDHMS();      // local time "%Y%m%d%H%M%S"
    static std::string getSystemYMD();         // local time "%Y%m%d"
    static void randomize();                   // seeds the generator with the time in seconds
    static int randomInt(int n);               // 0..n-1; 0 when n is 0

    // True at most once per `interval` ms for each key (a key's first call is always true).
    static bool canClick(const std::string& key, int64_t interval);
    // Runs callback once after `seconds` on the shared timer; returns the task's key.
    static std::string delayExecute(float seconds, GXDelayCallback callback);

    // ======== scenes =========================================================================
    static void showScene(eng::Scene* scene, float seconds);  // fade of `seconds` unless 0
    static void showScene(eng::Scene* transition);            // a ready transition scene

    // ======== files and folders ==============================================================
    static bool fileExists(const std::string& path);
    // The writable folder plus `sub` ("a/b" -> ".../a/b/"), creating missing levels (0755).
    static std::string getWritableFolderPath(const std::string& sub);
    static std::string getCachesFolderPath(const std::string& sub);
    static bool deleteFile(const std::string& path);
    static bool copyFile(const std::string& from, const std::string& to);
    static std::string getFilePath(const std::string& path);   // up to and with the last "/"
    static std::string getFileName(const std::string& path);   // after the last "/"
    static int getFileNameNo(const std::string& path);         // "a/012.png" -> 12; -1 without "/" or "."
    // prefix + n zero-padded to `digits` + suffix (".png" when null); suffix at most 15 chars.
    static std::string createFileName(const std::string& prefix, int n, int digits, const char* suffix = nullptr);
    static std::string createFileNameSuffix(const std::string& prefix, int a, int b, int digits);  // p01-02.png
    static std::vector<std::string> createFileList(const std::string& prefix, int count, int first, int digits);
    static void deleteFileList(std::vector<std::string>& list);
    // Appends folder + "/" + name for each file with the extension: read from disk for a folder
    // under "/data/data/", asked from the host otherwise (an asset folder).
    static void getFolderFiles(const std::string& folder, std::vector<std::string>& out, const std::string& extension);

    // ======== strings ========================================================================
    static bool equals(const std::string& a, const std::string& b) { return a == b; }
    static bool startWith(const std::string& text, const std::string& prefix);
    static std::string trim(const std::string& text);  // without leading and trailing blanks
    static bool endWith(const std::string& text, const std::string& suffix);
    static bool replace(std::string& text, const std::string& what, const std::string& with);  // first one
    static std::string replace(const std::string& text, const std::string& what, const std::string& with, bool* found);
    static std::string replaceAll(const std::string& text, const std::string& what, const std::string& with);
    static std::string stringAddInt(const std::string& text, int n, int digits);  // ("P", 13, 3) -> "P013"
    // Texture variants: the name without the last `suffix` before the extension ("a_s2.png"
    // less "_s" -> "a.png"), and with `suffix` + `extra` put before the extension (after removing
    // it). Names without '.', or whose suffix lies in a folder part, stay as they are.
    static std::string removeFileSuffix(const std::string& file, const std::string& suffix);
    static std::string addFileSuffix(const std::string& file, const std::string& suffix, const std::string& extra);
    // Pieces between runs of any of the delimiter characters; no empty last piece.
    static void split(const std::string& text, const std::string& delimiters, std::vector<std::string>& out);
    static void parseIntString(const std::string& text, std::vector<int>& out);  // "1,2,3"
    // "{x,y}" -> x, y; left unchanged without a comma.
    static void parsePositionCString(const char* text, float& x, float& y);
    static void parsePositionString(const std::string& text, float& x, float& y);
    static eng::Vec2 parsePositionString(const std::string& text);
    static eng::Color3B parseColorString(const std::string& text);  // "r|g|b"; black if malformed

    // ======== geometry =======================================================================
    static float radianToDegree(float r) { return r * 57.29578f; }
    static float degreeToRadian(float d) { return d * 0.017453292f; }
    static float twoPointRadian(const eng::Vec2& a, const eng::Vec2& b);
    static float twoPointRadianNormal(const eng::Vec2& a, const eng::Vec2& b);  // b -> a in [0, 2π)
    static float twoPointDegreeNormal(const eng::Vec2& a, const eng::Vec2& b);
    static float subDegree(float a, float b);          // unsigned angle between two directions
    static eng::Rect zoomRect(const eng::Rect& rect, float factor);  // about its centre
    static eng::Rect calculateAABBInWorld(const eng::Node* node);
    static eng::Rect combineAABBInWorld(const eng::Rect& rect, const eng::Node* node);
    static eng::Rect combineAABBInWorld(const std::vector<const eng::Node*>& nodes);
    static eng::Vec2 getNodeToWorldScale(const eng::Node* node);
    static float getNodeToWorldRotation(const eng::Node* node);
    static eng::Vec2 getNodeToWorldRotationXY(const eng::Node* node);
    static bool isVisibleInParent(const eng::Node* node);
    static eng::Node* findChildByTag(const eng::Node* node, int tag);
    static eng::Node* findChildByNameStartWith(const eng::Node* node, const std::string& prefix);
    static void setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor);   // without moving it
    static void setNodeAnchorPoint2(eng::Node* node, const eng::Vec2& anchor);  // through world space
    // Design points to device pixels; alignment 1 drops the viewport origin, 2 adds it twice.
    static int design2RuntimeX(float x, int alignment);
    static int design2RuntimeY(float y, int alignment);
    static float design2RuntimeW(float w);
    static float design2RuntimeH(float h);
    static float runtime2DesignW(float w);
    static float runtime2DesignH(float h);
    static std::unique_ptr<GXPointList> cloneCcpArray(const GXPointList& list);
    static void clearCcpArray(GXPointList& list);
    static void releaseCcpArray(std::unique_ptr<GXPointList>& list);

    // ======== particles and paths ============================================================
    // Starts a particle file on parent at z (named after the file), at the centre of the
    // parent's content when atCentre, else at position.
    static eng::ParticleSystemQuad* playParticle(const std::string& file, eng::Node* parent, int z, bool autoRemove,
                                                 bool atCentre, const eng::Vec2& position, float scale = 1.0f,
                                                 float rotation = 0.0f);
    // One action list per curve of a path file: a placement, then one Bézier move of `duration`
    // seconds per further point; closed paths end back at point 0. Empty when unreadable.
    static GXActionLists readBezierActionPlist(const std::string& file, float duration, bool closed);

    // ======== screen capture and the last screenshot =========================================
    static constexpr const char* kScreenshotTextureKey = "_K_GX_SC";  // its texture in the cache
    // Draws `node` alone into a picture of `rect` (in the node's parent space; the visible area
    // when its width is 0), at device pixels when atFrameSize; the node is put back exactly. The
    // picture becomes the last capture; its texture, or null (an empty, off-screen or too large
    // rectangle, no renderer) with the last capture kept.
    static eng::Texture2D* captureScreen(eng::Node* node, const eng::Rect& rect, bool atFrameSize);
    static eng::Texture2D* captureScreen(eng::Node* node, bool atFrameSize);
    static eng::Texture2D* captureScreenFromRender(eng::RenderTexture* render);  // its picture
    static eng::Texture2D* captureScreenFromFile(const std::string& file);        // that file
    static eng::Texture2D* getLastScreenShotTexture();  // null without a last capture
    static eng::Image* getLastScreenShotImage();        // null when none or when it is a file
    static const std::string& getLastScreenShotFile();  // "" unless it is a file
    static void releaseLastScreenShot();

    // ======== saving the last screenshot (files are written atomically) ======================
    // To `path` (its extension picks the format), without alpha when jpg, its alpha first
    // un-premultiplied when asked (once). False without a capture or when writing fails.
    static bool saveLastScreenShot(const std::string& path, bool jpg, bool unpremultiply);
    // To the temporary folder as "screenshot.jpg" or "screenshot.png"; the path, or "".
    static std::string saveLastScreenShot(bool jpg, bool unpremultiply);
    // Into the host's album folder as album + local time + extension, and tells the host; the
    // path, or "" (no folder, an album name with "/" or "..", or the save failed).
    static std::string saveLastScreenShotToSystemAlbum(const char* album, bool jpg, bool unpremultiply);

    // ======== sound effects ==================================================================
    static void addEffect(const std::string& key, const std::string& file);  // preloads; warns if missing
    static void addEffect(const std::string& file);                          // key = file name stem
    static void addEffectOnce(const std::string& file);
    static std::string getEffectKeyByFileName(const std::string& file);      // "sound/a/b.mp3" -> "b"
    static int getEffectIndexByKey(const std::string& key);                  // -1 when unknown
    static std::string getEffectFileNameByKey(const std::string& key);       // "" when unknown
    // Muted effects still play, silently, so durations and states stay true. -1 when unknown.
    static int playEffect(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1.0f);
    static void stopEffect(int audioId);
    static void pauseEffect(int audioId);
    static void resumeEffect(int audioId);
    static void stopAllEffect();               // every sound but the music
    static void pauseAllEffect();
    static void resumeAllEffect();
    static bool isEffectPlaying(int audioId);  // initialising or playing
    static bool isEffectPaused(int audioId);
    static bool isEffectPlayingOrPaused(int audioId);  // the engine still knows the id
    static void releaseEffect(const std::string& file);
    static void releaseEffectByKey(const std::string& key);
    // Unloads and unregisters every registered effect whose file is not in `files`.
    static void clearAllEffectExcept(const std::vector<std::string>& files);
    static void clearEffect() { clearAllEffectExcept({}); }
    static void clearAllEffect() { clearAllEffectExcept({}); }

    // ======== background music ===============================================================
    // Loops `file` as the background track; the track already playing goes on uninterrupted.
    static int playBackgroundMusic(const std::string& file, float volume = 1.0f);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static int getBackgroundMusicId();
    static const std::string& getBackgroundMusicFile();
    static bool isBackgroundMusicPlaying();    // started and not stopped
    static bool isBackgroundMusicChanged();    // a new file started since the last call

    // ======== mute switches (preferences "isBGMusicMute" and "isEffectMute") =================
    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    static void pauseSound3x();                // every sound, when the app goes to the background
    static void resumeSound();
    static void setVolume0ToMute(bool enabled);
    static bool isVolume0ToMute();

    // ======== volume fades ===================================================================
    // Fades the sound's volume to `target` over `duration` seconds after `delay`; returns the
    // task's key. At the end it stops the sound when stopAtEnd, then calls callback.
    static std::string setEffectVolumeFadeTo(int audioId, float duration, float target, float delay, bool stopAtEnd,
                                             GXDelayCallback callback);
    static std::string stopEffectFadeOut(int audioId, float duration, float delay, GXDelayCallback callback);
    static void breakEffectVolumeFade(const std::string& key);  // the callback is not called

private:
    friend class GXUtilsTimer;

    static void onTimer(float dt);  // delivers the stored answer; run by the shared timer

    static void resetBridgeState();
    static void resetSoundState();
    static void resetTimeState();
    static void resetDeviceState();
};
