/*
 * Both overloads write one debug line under a shared tag; a null op prints as empty text, and
 * count follows the message.
 */
#include "game/platform/GXLog.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "GXUtils";

}  // namespace

void gxLog(const char* op, const std::string& message) {
    eng::logFormat(eng::LogPriority::Debug, kTag, "%s: %s", op ? op : "", message.c_str());
}

void gxLog(const char* op, const std::string& message, int count) {
    eng::logFormat(eng::LogPriority::Debug, kTag, "%s: %s %d", op ? op : "", message.c_str(), count);
}
