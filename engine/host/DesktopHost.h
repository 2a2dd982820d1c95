#pragma once

#include "engine/host/HostActivity.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace tc {

// The host activity of the desktop game. Reward videos and interstitials are stood in for by a
// full-screen overlay with a countdown and a close button; analytics events are appended as JSON
// lines to "analytics.jsonl" in the profile; notifications, rating and banner calls are logged.
class DesktopHost : public HostActivity {
public:
    enum class OverlayKind { None, RewardVideo, Interstitial };
    struct Overlay {
        OverlayKind kind = OverlayKind::None;
        float remaining = 0.f; // seconds until the close button closes with a reward
        bool Visible() const { return kind != OverlayKind::None; }
    };

    static constexpr float kVideoSeconds = 3.f;
    static constexpr float kInterstitialSeconds = 2.f;
    static constexpr float kWarmUpSeconds = 2.f;

    explicit DesktopHost(std::filesystem::path profileDir, int abTestType = 1);

    // The A/B group a profile's host answers from its next start on ("ab-group" in the profile,
    // set by the developer tools); 1 when none is stored or the file holds no group.
    static int StoredABTestType(const std::filesystem::path& profileDir);
    // Stores 1 or 2 for the next start; false for another value or a file that can't be written.
    static bool StoreABTestType(const std::filesystem::path& profileDir, int abTestType);

    bool Attached() const override { return true; }
    std::string Describe() const override { return "desktop-host"; }
    void Call(std::string_view method, const std::vector<std::string>& args = {}) override;
    bool CallBool(std::string_view method) override;
    int CallInt(std::string_view method) override;
    std::int64_t CallLong(std::string_view method) override;
    std::string CallString(std::string_view method) override;
    void Update(float realDeltaTime) override;

    const Overlay& CurrentOverlay() const { return m_Overlay; }
    // The overlay's close button; does nothing when none shows. A video closed before its
    // countdown ends pays nothing; an interstitial also closes by itself when its time is up.
    void CloseOverlay();
    bool BannerVisible() const { return m_Banner; }
    const std::filesystem::path& AnalyticsFile() const { return m_AnalyticsPath; }

private:
    void WriteAnalytics(std::string_view kind, const std::vector<std::string>& fields);

    std::filesystem::path m_AnalyticsPath;
    std::ofstream m_Analytics;
    Overlay m_Overlay;
    float m_Clock = 0.f;
    float m_VideoReadyAt = kWarmUpSeconds;
    float m_InterstitialReadyAt = kWarmUpSeconds;
    int m_ABTestType = 1;
    bool m_Banner = false;
};

} // namespace tc
