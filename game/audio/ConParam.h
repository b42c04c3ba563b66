#pragma once

#include <string>

// The playback state of one sound key, kept by the audio controller.
struct ConParam {
    enum State : int {
        kStartNow = 0,         // start at once and leave alone
        kWaitingForDelay = 1,  // the tick starts it when the delay has run out
        kSoundingTimed = 2,    // sounding; the tick stops it when the duration has run out
        kStarted = 3,          // started (or stopped) and left alone
    };

    int audioId = -1;            // the last started instance; -1 until the key first sounds
    float duration = 0.0f;       // seconds left before the stop, while kSoundingTimed
    float delay = 0.0f;          // seconds left before the start, while kWaitingForDelay
    std::string effectName = "none";  // the chosen file's name stem: its key in the effect registry
    bool loop = true;
    int state = kStartNow;
    float volume = 1.0f;
};
