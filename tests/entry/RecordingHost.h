/*
 * Stands in for the platform activity in tests. Call and the typed queries each append a line to
 * one shared list, and the answers come from public fields or constants. Deliver goes the other
 * way and hands a callback to the base class's Send.
 */
#pragma once

#include "engine/host/HostActivity.h"

#include <string>
#include <vector>

namespace tc::testing {

// An attached host activity that records every call and answers from fields the test sets.
class RecordingHost : public HostActivity {
public:
    bool Attached() const override { return true; }
    std::string Describe() const override { return "recording-host"; }
    void Call(std::string_view method, const std::vector<std::string>& args = {}) override {
        // Arguments are joined to the name with bars: method "a" with "b" and "c" is recorded as
        // "a|b|c".
        std::string line(method);
        for (auto& a : args)
            line += "|" + a;
        calls.push_back(line);
    }
    bool CallBool(std::string_view method) override {
        calls.emplace_back(method);
        // Every name but the video one is answered from interstitialReady.
        return method == "internalIsVideoAdsReady" ? videoReady : interstitialReady;
    }
    int CallInt(std::string_view method) override {
        calls.emplace_back(method);
        return method == "internalGetABTestType" ? abTestType : 0;
    }
    std::int64_t CallLong(std::string_view method) override {
        calls.emplace_back(method);
        return 2048;
    }
    std::string CallString(std::string_view method) override {
        calls.emplace_back(method);
        return "Recording Phone";
    }
    // Delivers a callback as the activity would.
    void Deliver(std::string_view method, std::string_view argument = {}) { Send(method, argument); }
    // Matches by prefix, so a call counts whatever arguments follow its name.
    int Count(std::string_view method) const {
        int n = 0;
        for (auto& c : calls)
            if (c.rfind(std::string(method), 0) == 0)
                ++n;
        return n;
    }

    std::vector<std::string> calls;
    bool videoReady = false;
    bool interstitialReady = false;
    int abTestType = 1;
};

} // namespace tc::testing
