/*
 * Defines the shared controller and preloads the "Common" records through it, key by key.
 */
#include "game/audio/Common.h"

namespace Common {

QNAudioControllerT<SoundTemplate> sound;

void loadCommonEffect() {
    for (SoundTemplate* record : SoundTemplate::Lis("Common")) sound.preloadOne(record->Key);
}

}  // namespace Common
