#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/scene/Component.h"
#include "game/data/FlurryId.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tc {
class HostActivity;
class Scene;
} // namespace tc

namespace tc::game {

// The game's only door to the host activity: adverts, analytics, rating, notifications, the
// A/B group and the native splash. One persistent object named "Platform" holds it; the rest of
// the game uses the static operations. Without an attached activity every call takes the
// no-activity path.
class Platform : public Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view RewardVideoSuccess = "reward_video_success";
    static constexpr std::string_view Interstitial = "interstitial";

    static Platform* Instance() { return s_Instance; }
    // The scene Rating() creates the bridge object in when none exists.
    static void SetScene(Scene* scene) { s_Scene = scene; }

    static void ShowAdsInterstitial(Action action);
    static bool IsInterstitialAdsReady();
    static void ShowVideoAds(Action action, FlurryId flurryId);
    // Told of every watched reward video, before its reward (the statistics count them); an
    // empty action stops it.
    static void SetVideoWatchedListener(Action listener) { s_OnVideoWatched = std::move(listener); }
    static bool IsVideoAdsReady();
    static void ShowAdsBanner();
    static void HideAdsBanner();
    static void HideFakeLoading();
    static void Rating();
    static int GetABTestType();

    static void FlurryLogEventMap(FlurryId flurryId);
    static void FlurryLogEventMap(FlurryId flurryId, std::string_view p2);
    static void FlurryLogEventMap(FlurryId flurryId, std::string_view p1, std::string_view p2);
    static void FlurryLogEventMapVideoAdsSuccess(FlurryId flurryId);
    static void FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value);

    static std::string GetPhoneModel();
    static std::int64_t GetPhoneMemory();
    static int GetAPILevel();

    // Callbacks the activity sends by method name.
    void VideoAdsReadyCallBack(std::string_view adsType);
    void VideoAdsClosedCallBack(std::string_view adsType);
    void InterstitialAdClosedCallBack();

    // Whether an activity is attached (false on the development path).
    static bool HasActivity() { return s_CurrentActivity != nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFocus(bool focus);
    void OnQuit();
    void Receive(std::string_view method, std::string_view argument);
    static void AFADViewTrackEvent(std::string_view kind);
    static void Send(std::string_view method, std::string_view p1, std::string_view p2, std::string_view p3);

    static Platform* s_Instance;
    static Scene* s_Scene;
    static HostActivity* s_CurrentActivity;
    static Action s_OnInterstitialSuccessAction;
    static Action s_OnVideoSuccessAction;
    static inline Action s_OnVideoWatched;
    static FlurryId s_CachedVideoFlurryId;

    ListenerHandle m_FocusListener;
    ListenerHandle m_QuitListener;
    bool m_Registered = false;
};

} // namespace tc::game
