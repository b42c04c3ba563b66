#pragma once

#include <string>

// The one seam between the game and its host (the phone's app shell, or the desktop host).
// Every request is an action code plus one text; the three calls mirror the host's three static
// methods. Answers to callback requests come back later through GXUtils::cppcallback, which the
// host calls on the engine thread.
//
// One channel is current per process. With none, requests do nothing and queries return "".
class HostChannel {
public:
    virtual ~HostChannel() = default;

    // Fire and forget ("cpp_actionvoid").
    virtual void actionVoid(int code, const std::string& text) = 0;
    // A request the host answers later through GXUtils::cppcallback ("cpp_actionvoid_callback").
    virtual void actionVoidCallback(int code, int value, const std::string& text) = 0;
    // A synchronous query ("cpp_action_retstring"); "" when the host has no answer.
    virtual std::string actionRetString(int code, const std::string& text) = 0;

    // The channel requests go to; not owned. Null removes it.
    static void setCurrent(HostChannel* channel);
    static HostChannel* current();

private:
    static HostChannel* s_current;
};
