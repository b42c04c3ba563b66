#pragma once

#include <string>

#include "game/config/ConfigDataTemplate.h"

// The sound table, compiled in: every sound of the game by key ("Common:button", "BGM:spa").
// A key names one or more files and how to play them; QNAudioControllerT plays the keys.
class SoundTemplate : public ConfigDataTemplate<SoundTemplate> {
public:
    std::string Key;
    std::string Files;     // one or more file paths joined by ":"
    std::string Mode;      // "Order", "NoRepetitionRandom", or anything else for plain random
    float Duration = 0.0f; // > 0: stopped this many seconds after it starts
    float Delay = 0.0f;    // > 0: starts this many seconds after the request
    bool Loop = false;
    std::string Exclusive; // keys joined by ","; the sound does not start while one is sounding
    float Volume = 1.0f;   // 0..1

    static void loadRecords();
};
