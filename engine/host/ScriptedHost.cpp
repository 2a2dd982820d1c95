#include "engine/host/ScriptedHost.h"

namespace tc {

void ScriptedHost::Call(std::string_view method, const std::vector<std::string>& args) {
    calls.push_back({std::string(method), args});
    if (method == "internalShowVideoAds" && autoWatchVideos)
        Send("VideoAdsClosedCallBack", "rewarded_video");
}

bool ScriptedHost::CallBool(std::string_view method) {
    calls.push_back({std::string(method), {}});
    if (method == "internalIsVideoAdsReady")
        return videoReady;
    if (method == "internalIsInterstitialAdsReady")
        return interstitialReady;
    return false;
}

int ScriptedHost::CallInt(std::string_view method) {
    calls.push_back({std::string(method), {}});
    return method == "internalGetABTestType" ? abTestType : 30;
}

std::int64_t ScriptedHost::CallLong(std::string_view method) {
    calls.push_back({std::string(method), {}});
    return 4096;
}

std::string ScriptedHost::CallString(std::string_view method) {
    calls.push_back({std::string(method), {}});
    return "Headless";
}

int ScriptedHost::Count(std::string_view method) const {
    int n = 0;
    for (auto& c : calls)
        if (c.method == method)
            ++n;
    return n;
}

} // namespace tc
