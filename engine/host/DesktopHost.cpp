/*
 * Answers the game's host calls by method name on the desktop and simulates adverts with a timed
 * overlay. Call starts an overlay, Update advances the clock and the countdown, and CloseOverlay
 * ends it, sends the callback and sets when that kind of advert is ready again. CallBool reads the
 * same clock and overlay, so readiness moves only while Update is being called. Unknown methods
 * log a warning and return a neutral value.
 */
#include "engine/host/DesktopHost.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <unistd.h>

namespace tc {

DesktopHost::DesktopHost(std::filesystem::path profileDir, int abTestType)
    : m_AnalyticsPath(profileDir / "analytics.jsonl"), m_ABTestType(abTestType) {}

namespace {
// Shared by the reader and the writer below, so both use the same file.
constexpr const char* kABGroupFile = "ab-group";
} // namespace

int DesktopHost::StoredABTestType(const std::filesystem::path& profileDir) {
    std::ifstream in(profileDir / kABGroupFile);
    int type = 1;
    // A missing file, text that is not a number and a number out of range all fall back to 1: "2"
    // gives 2, while "7" and "abc" give 1.
    return in >> type && (type == 1 || type == 2) ? type : 1;
}

bool DesktopHost::StoreABTestType(const std::filesystem::path& profileDir, int abTestType) {
    if (abTestType != 1 && abTestType != 2)
        return false;
    std::ofstream out(profileDir / kABGroupFile, std::ios::trunc);
    out << abTestType << '\n';
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // state returned below.
    out.close();
    return static_cast<bool>(out);
}

void DesktopHost::WriteAnalytics(std::string_view kind, const std::vector<std::string>& fields) {
    // Opened on the first record, in append mode, so lines from earlier runs are kept. If opening
    // fails, this record is dropped and the next one tries again.
    if (!m_Analytics.is_open()) {
        m_Analytics.open(m_AnalyticsPath, std::ios::app);
        if (!m_Analytics) {
            Log::Warning("Can't open {} for analytics.", m_AnalyticsPath.string());
            return;
        }
    }
    nlohmann::json line;
    line["t"] = m_Clock;
    line["kind"] = kind;
    // An event needs all three fields; one with fewer falls through to the branch below, which
    // keeps just the first field as its value.
    if (kind == "event" && fields.size() >= 3) {
        line["event"] = fields[0];
        line["param"] = fields[1];
        line["value"] = fields[2];
    } else if (!fields.empty()) {
        line["value"] = fields[0];
    }
    m_Analytics << line.dump() << '\n';
    // Flushed line by line, so records already written do not wait in the stream's buffer if the
    // game ends abruptly.
    m_Analytics.flush();
}

void DesktopHost::Call(std::string_view method, const std::vector<std::string>& args) {
    if (method == "flurryLogEventMap") {
        WriteAnalytics("event", args);
    } else if (method == "AFADViewTrackEvent") {
        WriteAnalytics("track", args);
    } else if (method == "internalShowVideoAds") {
        // The call returns at once; the outcome is reported later, from CloseOverlay.
        m_Overlay = {OverlayKind::RewardVideo, kVideoSeconds};
        Log::Info("Desktop host: reward video started");
    } else if (method == "internalShowAdsInterstitial") {
        m_Overlay = {OverlayKind::Interstitial, kInterstitialSeconds};
        Log::Info("Desktop host: interstitial started");
    } else if (method == "internalShowAdsBanner") {
        m_Banner = true;
        Log::Info("Desktop host: banner shown");
    } else if (method == "internalHideAdsBanner") {
        m_Banner = false;
        Log::Info("Desktop host: banner hidden");
    } else if (method == "clearNotification") {
        Log::Info("Desktop host: notifications cleared");
    } else if (method == "setNotificationAlarm") {
        Log::Info("Desktop host: reminder notification scheduled");
    } else if (method == "internalRating") {
        Log::Info("Desktop host: rating requested");
    } else if (method == "internalHideFakeLoading") {
        Log::Info("Desktop host: splash hidden");
    } else {
        Log::Warning("Desktop host: unknown method '{}'", method);
    }
}

// Either kind of overlay blocks both adverts, but each has its own ready time. Both start at
// kWarmUpSeconds, so with no overlay they become ready when the clock reaches 2.
bool DesktopHost::CallBool(std::string_view method) {
    if (method == "internalIsVideoAdsReady")
        return !m_Overlay.Visible() && m_Clock >= m_VideoReadyAt;
    if (method == "internalIsInterstitialAdsReady")
        return !m_Overlay.Visible() && m_Clock >= m_InterstitialReadyAt;
    Log::Warning("Desktop host: unknown method '{}'", method);
    return false;
}

int DesktopHost::CallInt(std::string_view method) {
    if (method == "internalGetABTestType")
        return m_ABTestType;
    if (method == "getAPILevel")
        return 30;
    Log::Warning("Desktop host: unknown method '{}'", method);
    return 0;
}

std::int64_t DesktopHost::CallLong(std::string_view method) {
    if (method == "getPhoneMemory") {
        long pages = sysconf(_SC_PHYS_PAGES);
        long size = sysconf(_SC_PAGE_SIZE);
        // Widened to 64 bits before multiplying, then given in MiB: 4194304 pages of 4096 bytes
        // give 16384. sysconf returns -1 on failure, which ends up as 0 here.
        return pages > 0 && size > 0 ? static_cast<std::int64_t>(pages) * size / (1024 * 1024) : 0;
    }
    Log::Warning("Desktop host: unknown method '{}'", method);
    return 0;
}

std::string DesktopHost::CallString(std::string_view method) {
    if (method == "getModel")
        return "Desktop";
    Log::Warning("Desktop host: unknown method '{}'", method);
    return {};
}

void DesktopHost::Update(float realDeltaTime) {
    // The clock moves first, so an interstitial that closes in this same update counts its warm-up
    // from the new time.
    m_Clock += realDeltaTime;
    if (m_Overlay.Visible() && m_Overlay.remaining > 0.f)
        m_Overlay.remaining = std::max(0.f, m_Overlay.remaining - realDeltaTime);
    // An interstitial owes nothing, so it ends by itself: a player who never presses close still
    // gets the game back, and the next advert can become ready.
    if (m_Overlay.kind == OverlayKind::Interstitial && m_Overlay.remaining <= 0.f)
        CloseOverlay();
}

void DesktopHost::CloseOverlay() {
    Overlay closed = m_Overlay;
    // Reset before anything is sent, so a callback handler that starts another advert during Send
    // does not have its overlay wiped afterwards.
    m_Overlay = {};
    if (closed.kind == OverlayKind::RewardVideo) {
        // A video closed at clock 10 is ready again at 12, whether or not it was watched to the
        // end.
        m_VideoReadyAt = m_Clock + kWarmUpSeconds;
        // Only a finished countdown sends the callback; closing with 0.4 seconds left just logs.
        if (closed.remaining <= 0.f) {
            Log::Info("Desktop host: reward video watched");
            Send("VideoAdsClosedCallBack", "rewarded_video");
        } else {
            Log::Info("Desktop host: reward video closed early, no reward");
        }
    } else if (closed.kind == OverlayKind::Interstitial) {
        // Unlike the video, an interstitial sends its callback even when closed early, as no
        // reward depends on it.
        m_InterstitialReadyAt = m_Clock + kWarmUpSeconds;
        Log::Info("Desktop host: interstitial closed");
        Send("InterstitialAdClosedCallBack");
    }
}

} // namespace tc
