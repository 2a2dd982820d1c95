/*
 * Records what the game calls and answers from the public fields or from constants. A shown video
 * either calls back inside Call itself or becomes a countdown in m_Pending, which Advance runs
 * down and turns into callbacks.
 */
#include "engine/host/ScriptedHost.h"

namespace tc {

void ScriptedHost::Call(std::string_view method, const std::vector<std::string>& args) {
    calls.push_back({std::string(method), args});
    if (method == "internalShowVideoAds" && autoWatchVideos)
        Send("VideoAdsClosedCallBack", "rewarded_video");
    else if (method == "internalShowVideoAds" && watchSeconds >= 0)
        m_Pending.push_back(watchSeconds);
}

void ScriptedHost::Advance(double seconds) {
    for (double& left : m_Pending)
        left -= seconds;
    // The callbacks may show the next video, which queues behind these.
    std::size_t due = 0;
    // Stops at the first countdown still above zero, so callbacks keep the order of showing: with
    // 2 and 5 seconds pending, Advance(3) leaves -1 and 2 and delivers one.
    while (due < m_Pending.size() && m_Pending[due] <= 0)
        ++due;
    if (due == 0)
        return;
    // Taken off before the callbacks go out, so a receiver that reads PendingVideos no longer
    // counts these.
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(due));
    for (std::size_t i = 0; i < due; ++i)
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
