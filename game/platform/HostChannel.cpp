/*
 * Holds the process-wide pointer to the current channel.
 */
#include "game/platform/HostChannel.h"

HostChannel* HostChannel::s_current = nullptr;

void HostChannel::setCurrent(HostChannel* channel) { s_current = channel; }

HostChannel* HostChannel::current() { return s_current; }
