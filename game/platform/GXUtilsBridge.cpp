// The host bridge's core: sending through the current channel, the one waiting callback, and the
// host's answers, which reach that callback on the next scheduler tick.
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/platform/GXUtilsTimer.h"
#include "game/platform/HostChannel.h"

namespace {

struct BridgeState {
    GXActionCallback pendingCallback;
    int pendingCallbackType = 0;
    int pendingResult = 0;
    std::string pendingText;
};

BridgeState& bridge() {
    static BridgeState s;
    return s;
}

// Drops an answer that arrived but was not delivered yet, so it cannot reach a newer callback.
void dropUndeliveredAnswer() {
    if (GXUtilsTimer* timer = GXUtilsTimer::sharedIfExists()) timer->cancelAnswerDelivery();
    bridge().pendingText.clear();
}

// "name,value": a custom event named `name` carrying the text `value`; nothing without a name.
void dispatchNamedEvent(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0) {
        gxLog("cppcallback", "named event without a name: " + text);
        return;
    }
    eng::Value value(text.substr(comma + 1));
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(text.substr(0, comma), &value);
}

}  // namespace

// ---- requests ----

void GXUtils::callaction_void(int code, const std::string& text) {
    if (HostChannel* channel = HostChannel::current()) channel->actionVoid(code, text);
}

void GXUtils::callaction_void_callback(int code, int value, const std::string& text, GXActionCallback callback) {
    BridgeState& s = bridge();
    dropUndeliveredAnswer();
    s.pendingCallbackType = code;
    s.pendingCallback = std::move(callback);
    if (HostChannel* channel = HostChannel::current()) channel->actionVoidCallback(code, value, text);
}

std::string GXUtils::callaction_retstr(int code, const std::string& text) {
    HostChannel* channel = HostChannel::current();
    return channel ? channel->actionRetString(code, text) : std::string();
}

// ---- answers ----

void GXUtils::cppcallback(int result, const char* text, int code) {
    const std::string answer = text ? text : "";
    if (result == GXActionCode::kResultLowMemory) {
        if (eng::TextureCache* cache = eng::TextureCache::getInstanceIfExists()) cache->removeUnusedTextures();
        return;
    }
    if (code == GXActionCode::kNamedEvent) {
        dispatchNamedEvent(answer);
        return;
    }
    BridgeState& s = bridge();
    s.pendingResult = result;
    s.pendingText = answer;
    if (code == GXActionCode::kQuit) {
        s.pendingText.clear();
        eng::Director::getInstance()->end();
        return;
    }
    if (s.pendingCallback) GXUtilsTimer::shared()->scheduleAnswerDelivery();
}

void GXUtils::onTimer(float /*dt*/) {
    BridgeState& s = bridge();
    // Take the answer out first: the callback may send a new request that is answered at once.
    const std::string text = std::move(s.pendingText);
    s.pendingText.clear();
    if (!s.pendingCallback) return;
    // A copy, so the callback may replace or clear itself while it runs.
    GXActionCallback callback = s.pendingCallback;
    callback(s.pendingResult, text);
}

std::string GXUtils::javaActionRetString(int /*code*/) { return std::string(); }

void GXUtils::clearActionCallback() { bridge().pendingCallback = nullptr; }

int GXUtils::getLastActionCallbackType() { return bridge().pendingCallbackType; }

bool GXUtils::hasPendingCallback() { return static_cast<bool>(bridge().pendingCallback); }

void GXUtils::resetBridgeState() { bridge() = BridgeState(); }
