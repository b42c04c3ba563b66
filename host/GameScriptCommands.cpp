/*
 * Lets a script change scenes, play sounds and music and set the mute switches through the game's
 * own code. addGameScriptCommands ties each command word to a handler and the arguments it
 * expects. A handler returns an empty string when the step succeeded and otherwise the message it
 * fails with. The sound handlers log what the audio engine reports after the call, not what was
 * asked for.
 */
#include "host/GameScriptCommands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "host/ScriptRunner.h"

namespace host {

namespace {

// "id 3 volume 0.00": what the engine actually plays, so a muted switch shows as volume 0.
std::string describe(int audioId) {
    char text[64];
    std::snprintf(text, sizeof text, "id %d volume %.2f", audioId, eng::AudioEngine::getInstance()->getVolume(audioId));
    return text;
}

std::string changeScene(const ScriptStep& step) {
    const std::string& name = step.text(0);
    const bool menu = name == "menu";
    // Lets only digits through to atoi: "12" becomes scene 12, while "-1" or "3a" is refused here.
    if (!menu && name.find_first_not_of("0123456789") != std::string::npos) return "scene wants N or menu, not " + name;
    const GameNumber number = menu ? kGameTestMenu : static_cast<GameNumber>(std::atoi(name.c_str()));
    // Asked before the change begins, so an unregistered scene gets a message of its own.
    if (!PLoader::getLoader(number)) return "no scene is registered as " + name;
    return Loading::gotoScene(number, nullptr) ? std::string() : "the change to scene " + name + " did not start";
}

std::string playSound(const ScriptStep& step) {
    const std::string& key = step.text(0);
    if (!Common::sound.hasSound(key)) return "unknown sound key " + key;
    // A negative id is only logged as "not started" and the step still succeeds; playMusic below
    // treats it as a failure.
    const int id = Common::sound.play(key);
    gxLog("sound", key + " " + (id < 0 ? std::string("not started") : describe(id)) +
                       (GXUtils::getIsEffectMute() ? " (effects muted)" : ""));
    return std::string();
}

std::string playMusic(const ScriptStep& step) {
    const std::string& key = step.text(0);
    if (!Common::sound.hasSound(key)) return "unknown sound key " + key;
    const int id = Common::sound.playMusic(key);
    gxLog("music", key + " " + GXUtils::getBackgroundMusicFile() + " " + describe(id) +
                       (GXUtils::getIsBGMusicMute() ? " (music muted)" : ""));
    return id < 0 ? "music " + key + " did not start" : std::string();
}

std::string setMute(const ScriptStep& step) {
    const bool music = step.text(0) == "music";
    const bool on = step.text(1) == "on";
    if (music) {
        GXUtils::setIsBGMusicMute(on);
    } else {
        GXUtils::setIsEffectMute(on);
    }
    std::string message = step.text(0) + " " + step.text(1);
    // Read after the switch was set, so the logged volume shows its effect on the music playing
    // now. A negative id leaves that part out.
    const int musicId = GXUtils::getBackgroundMusicId();
    if (music && musicId >= 0) message += ", music " + describe(musicId);
    gxLog("mute", message);
    return std::string();
}

}  // namespace

void addGameScriptCommands(ScriptRunner& runner) {
    // Handlers read their arguments by position, so the order of the specs must match step.text(0)
    // and step.text(1).
    const ScriptArgSpec key{ScriptArgKind::Word, "key", {}};
    runner.addCommand({"scene", {{ScriptArgKind::Word, "N|menu", {}}}}, changeScene);
    runner.addCommand({"sound", {key}}, playSound);
    runner.addCommand({"music", {key}}, playMusic);
    runner.addCommand({"mute",
                       {{ScriptArgKind::Word, "music|effects", {"music", "effects"}},
                        {ScriptArgKind::Word, "on|off", {"on", "off"}}}},
                      setMute);
}

}  // namespace host
