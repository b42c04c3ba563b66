#pragma once

#include "engine/base/Ref.h"

// Two seconds after a session starts (launch, or return after a long absence) asks the host
// whether the rating prompt is due. Only the target of its two one-shot scheduler callbacks.
class SessionTimer : public eng::Ref {
public:
    static constexpr float kDelaySeconds = 2.0f;
    static constexpr const char* kStartKey = "SessionTimer::onSessionStartTimer";
    static constexpr const char* kResumeKey = "SessionTimer::onSessionResumeTimer";

    ~SessionTimer() override;  // no callback outlives the timer

    void sessionStart();   // onSessionStartTimer once, 2 s from now
    void sessionResume();  // onSessionResumeTimer once, 2 s from now

    void onSessionStartTimer(float dt);
    void onSessionResumeTimer(float dt);

private:
    static void checkRating();
};
