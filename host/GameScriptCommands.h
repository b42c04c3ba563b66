#pragma once

namespace host {

class ScriptRunner;

// Adds the game's commands to a script runner:
//   scene N|menu                 changes to scene N (1-13) or the test menu through the loading
//                                screen, as F2 does; an unregistered scene fails the step
//   sound KEY                    plays a sound key through Common::sound
//   music KEY                    plays a "BGM:" key as the background music
//   mute music|effects on|off    sets one of the player's mute switches
// Each logs what it did ("D/GXUtils: sound: Common:button id 3 volume 1"), so a run's log
// shows the keys played and whether the switches were honoured. An unknown key fails the step.
void addGameScriptCommands(ScriptRunner& runner);

}  // namespace host
