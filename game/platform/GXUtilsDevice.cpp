// Queries to the host and the device facts built on them; the device type and store name are
// asked once and cached.
#include <cstdlib>
#include <initializer_list>

#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"

namespace {

// Asks the host for device facts and turns its short text answers into strings and flags. One
// DeviceState, reached through device(), holds what is already known: an empty string or -2 marks
// a value still to be fetched. The performance flags are derived from the device type, so the
// first such query also fetches the type.
constexpr int kNotKnown = -2;

struct DeviceState {
    std::string deviceType;   // empty until answered
    std::string storeName;    // empty until answered
    int isIPhone5 = kNotKnown;
    int isLowPerformance = kNotKnown;
};

DeviceState& device() {
    static DeviceState s;
    return s;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Names must match in full, unlike startsWith: "iPad12" is not "iPad1".
bool deviceIsOneOf(std::initializer_list<const char*> names) {
    const std::string type = GXUtils::getDeviceType();
    for (const char* name : names) {
        if (type == name) return true;
    }
    return false;
}

// A flag computed once from the device type.
bool cachedFlag(int& flag, bool (*compute)()) {
    if (flag == kNotKnown) flag = compute() ? 1 : 0;
    return flag == 1;
}

}  // namespace

bool GXUtils::backPressed() { return startsWith(callaction_retstr(GXActionCode::kBackPressed, ""), "1"); }

// Any answer other than exactly "Y", an empty one included, counts as no network. The answer is
// not cached, because it can change between calls.
bool GXUtils::isNetworkAvailable() { return callaction_retstr(GXActionCode::kNetworkAvailable, "") == "Y"; }

bool GXUtils::isWifiNetworkAvailable() { return callaction_retstr(GXActionCode::kWifiAvailable, "") == "Y"; }

std::string GXUtils::getPlatformStoreName() {
    if (device().storeName.empty()) device().storeName = callaction_retstr(GXActionCode::kStoreName, "");
    return device().storeName;
}

// Text that does not start with a number gives 0; "123.9" gives 123.
int GXUtils::getSystemUptime() {
    const std::string answer = callaction_retstr(GXActionCode::kSystemUptime, "");
    return int(std::strtol(answer.c_str(), nullptr, 10));
}

std::string GXUtils::getTemporaryFolderPath() { return callaction_retstr(GXActionCode::kTemporaryFolder, ""); }

std::string GXUtils::getDeviceType() {
    if (device().deviceType.empty()) device().deviceType = callaction_retstr(GXActionCode::kDeviceType, "");
    return device().deviceType;
}

bool GXUtils::isIPhone5() {
    return cachedFlag(device().isIPhone5, [] { return getDeviceType() == "iPhone5"; });
}

// A prefix test, so "iPhone5" is a small screen too.
bool GXUtils::isSmallScreen() { return startsWith(getDeviceType(), "iPhone"); }

// "iPhone" must match exactly here while "Android" is a prefix, so "iPhone5" is not low
// performance.
bool GXUtils::isLowPerformanceDevice() {
    return cachedFlag(device().isLowPerformance, [] {
        const std::string type = getDeviceType();
        return type == "iPhone" || startsWith(type, "Android");
    });
}

bool GXUtils::isIosLowPerformanceDevice() { return deviceIsOneOf({"iPad1", "iPhone"}); }

bool GXUtils::isIosLowPerformanceDeviceIPad2() { return deviceIsOneOf({"iPhone", "iPad1", "iPad2"}); }

bool GXUtils::isIosLowPerformanceDeviceIPad2Mini1() { return deviceIsOneOf({"iPhone", "iPad1", "iPad2", "iPadMini1"}); }

// Back to empty strings and -2, so the next queries ask the host again.
void GXUtils::resetDeviceState() { device() = DeviceState(); }
