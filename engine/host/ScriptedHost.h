#pragma once

#include "engine/host/HostActivity.h"

#include <string>
#include <vector>

namespace tc {

// The host of headless runs: readiness is whatever the script or test set, every call is
// recorded, and callbacks arrive only when the script delivers them.
class ScriptedHost : public HostActivity {
public:
    bool Attached() const override { return true; }
    std::string Describe() const override { return "scripted-host"; }
    void Call(std::string_view method, const std::vector<std::string>& args = {}) override;
    bool CallBool(std::string_view method) override;
    int CallInt(std::string_view method) override;
    std::int64_t CallLong(std::string_view method) override;
    std::string CallString(std::string_view method) override;

    // Sends a callback to the game, as the activity would.
    void Deliver(std::string_view method, std::string_view argument = {}) { Send(method, argument); }
    // Number of recorded calls of a method.
    int Count(std::string_view method) const;

    struct Record {
        std::string method;
        std::vector<std::string> args;
    };
    std::vector<Record> calls;
    bool videoReady = false;
    bool interstitialReady = false;
    int abTestType = 1;
    // Deliver the video callback as soon as a video is shown.
    bool autoWatchVideos = false;
    // Deliver the video callback this many seconds after a video is shown (negative: never);
    // Advance counts the seconds.
    double watchSeconds = -1;
    void Advance(double seconds);
    // Videos shown whose callback is still to come.
    int PendingVideos() const { return static_cast<int>(m_Pending.size()); }

private:
    std::vector<double> m_Pending;
};

} // namespace tc
