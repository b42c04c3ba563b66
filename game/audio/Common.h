#pragma once

#include "game/audio/QNAudioControllerT.h"
#include "game/audio/SoundTemplate.h"

// The game's shared sound services.
namespace Common {

// The one audio controller; every scene plays its sounds by key through it:
//   Common::sound.play("Common:button");   Common::sound.playMusic("BGM:spa");
// Lives for the whole program.
extern QNAudioControllerT<SoundTemplate> sound;

// Preloads every key of the "Common" group (at launch and after each scene change's clear).
void loadCommonEffect();

}  // namespace Common
