/*
 * Connects the game to its host activity. Calls go out by method name through Send or the
 * activity's typed calls; answers come back by name through Receive, which picks the matching
 * callback. The instance, the activity and the pending ad actions are static, so the static
 * functions work from anywhere, and without an attached host they do nothing or return fixed
 * defaults. Awake sets up this shared state, and OnDestroy of the registered instance clears it.
 * An ad request stores its action first, and the closing callback runs it.
 */
#include "game/platform/Platform.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/Constant.h"
#include "game/platform/FlurryEvent.h"

namespace tc::game {

Platform* Platform::s_Instance = nullptr;
Scene* Platform::s_Scene = nullptr;
HostActivity* Platform::s_CurrentActivity = nullptr;
Platform::Action Platform::s_OnInterstitialSuccessAction;
Platform::Action Platform::s_OnVideoSuccessAction;
// The event id of the latest video request, kept so that the closing callback can log the success
// under the same id.
FlurryId Platform::s_CachedVideoFlurryId = FlurryId::VideoWatched;

void Platform::Awake() {
    // A second instance destroys itself before it registers anything, so the first one keeps the
    // host and the listeners.
    if (s_Instance && s_Instance != this) {
        Log::Warning("There is already an instance created ({}). Destroying new one.",
                     s_Instance->GetObject().Name());
        GetScene().Destroy(&GetObject());
        return;
    }
    s_Instance = this;
    // Marks the instance that owns the shared state; OnDestroy of a rejected duplicate sees false
    // and leaves that state alone.
    m_Registered = true;
    GetObject().SetPersistent(true);
    Log::Info("Platform Awake========");

    auto* context = GetScene().Service<EngineContext>();
    HostActivity* host = context ? &context->Host() : nullptr;
    // No engine context or an unattached host both count as a development run, in which the
    // activity stays null and calls to the host are skipped.
    bool development = !host || !host->Attached();
    Log::Info("Platform Init, development build: {}", development ? "true" : "false");
    if (development) {
        s_CurrentActivity = nullptr;
    } else {
        s_CurrentActivity = host;
        Log::Info("Platform currentActivity: {}", host->Describe());
        // The receiver captures this, so OnDestroy has to replace it before the object is gone.
        host->SetReceiver(
            [this](std::string_view method, std::string_view argument) { Receive(method, argument); });
    }
    if (context) {
        m_FocusListener = context->OnFocus([this](bool focus) { OnFocus(focus); });
        m_QuitListener = context->OnQuit([this] { OnQuit(); });
    }
    Send("clearNotification", {}, {}, {});
}

void Platform::OnDestroy() {
    if (!m_Registered)
        return;
    m_FocusListener.Reset();
    m_QuitListener.Reset();
    // An empty receiver drops the captured pointer. This must happen before the activity pointer
    // is cleared below, or the host could no longer be reached.
    if (s_CurrentActivity)
        s_CurrentActivity->SetReceiver({});
    if (s_Instance == this)
        s_Instance = nullptr;
    s_CurrentActivity = nullptr;
    // Stored actions may hold references to objects of the game, so they are released along with
    // the bridge.
    s_OnInterstitialSuccessAction = {};
    s_OnVideoSuccessAction = {};
}

void Platform::Receive(std::string_view method, std::string_view argument) {
    if (method == "VideoAdsReadyCallBack")
        VideoAdsReadyCallBack(argument);
    else if (method == "VideoAdsClosedCallBack")
        VideoAdsClosedCallBack(argument);
    else if (method == "InterstitialAdClosedCallBack")
        InterstitialAdClosedCallBack();
    else
        Log::Warning("Platform got an unknown callback '{}'.", method);
}

void Platform::OnFocus(bool focus) {
    // Losing focus has the host set its notification alarm; coming back clears the notification
    // again.
    Send(focus ? "clearNotification" : "setNotificationAlarm", {}, {}, {});
}

void Platform::OnQuit() {
    // Sent first, while the activity is still set; OnDestroy clears that pointer, and Send would
    // then do nothing.
    Send("setNotificationAlarm", {}, {}, {});
    GetScene().Destroy(&GetObject());
    if (s_Instance == this)
        s_Instance = nullptr;
}

void Platform::Send(std::string_view method, std::string_view p1, std::string_view p2, std::string_view p3) {
    if (!s_CurrentActivity)
        return;
    std::vector<std::string> args;
    // The host gets either no arguments or all three: a single non-empty one brings the others
    // along as empty strings, so positions stay fixed.
    if (!p1.empty() || !p2.empty() || !p3.empty())
        args = {std::string(p1), std::string(p2), std::string(p3)};
    s_CurrentActivity->Call(method, args);
}

void Platform::AFADViewTrackEvent(std::string_view kind) {
    if (s_CurrentActivity)
        s_CurrentActivity->Call("AFADViewTrackEvent", {std::string(kind)});
}

void Platform::ShowAdsInterstitial(Action action) {
    FlurryLogEventMap(FlurryId::InterstitialRequested);
    AFADViewTrackEvent(Interstitial);
    Log::Info("Platform ShowInterstitial >_<");
    // Stored before the request goes out, so a callback that arrives during the call already finds
    // it. It replaces the action of any earlier request.
    s_OnInterstitialSuccessAction = std::move(action);
    Send("internalShowAdsInterstitial", {}, {}, {});
}

bool Platform::IsInterstitialAdsReady() {
    // Without a host this is false, so callers see no ad as ready.
    return s_CurrentActivity && s_CurrentActivity->CallBool("internalIsInterstitialAdsReady");
}

// Logs the request twice, once under the caller's id and once under the general VideoWatched id;
// the closing callback mirrors both. Without a host the action is stored but this call does not
// lead to it being run.
void Platform::ShowVideoAds(Action action, FlurryId flurryId) {
    s_CachedVideoFlurryId = flurryId;
    FlurryLogEventMap(flurryId);
    FlurryLogEventMap(FlurryId::VideoWatched);
    s_OnVideoSuccessAction = std::move(action);
    Send("internalShowVideoAds", {}, {}, {});
}

bool Platform::IsVideoAdsReady() {
    return s_CurrentActivity && s_CurrentActivity->CallBool("internalIsVideoAdsReady");
}

void Platform::ShowAdsBanner() {
    Send("internalShowAdsBanner", {}, {}, {});
}
void Platform::HideAdsBanner() {
    Send("internalHideAdsBanner", {}, {}, {});
}

void Platform::HideFakeLoading() {
    Log::Info("Platform HideFaceLoading >_<{}", s_CurrentActivity ? s_CurrentActivity->Describe() : "null");
    Send("internalHideFakeLoading", {}, {}, {});
}

void Platform::Rating() {
    // The bridge may not exist yet (or was torn down): make the persistent "Platform" object.
    if (!s_Instance && s_Scene) {
        SceneObject* object = s_Scene->CreateObject("Platform");
        object->SetPersistent(true);
        object->AddComponent<Platform>();
    }
    // Reached with no instance when there was no scene to create one in, or when creation did not
    // register one. Send below then has an effect only if an activity is still set.
    if (!s_Instance)
        Log::Warning("Platform Rating without a scene; the rating request is dropped.");
    Send("internalRating", {}, {}, {});
}

int Platform::GetABTestType() {
    // This and the device queries below return a fixed value when no host is attached, so callers
    // need no check of their own.
    return s_CurrentActivity ? s_CurrentActivity->CallInt("internalGetABTestType") : 1;
}

std::string Platform::GetPhoneModel() {
    return s_CurrentActivity ? s_CurrentActivity->CallString("getModel") : "";
}
std::int64_t Platform::GetPhoneMemory() {
    return s_CurrentActivity ? s_CurrentActivity->CallLong("getPhoneMemory") : 400;
}
int Platform::GetAPILevel() {
    return s_CurrentActivity ? s_CurrentActivity->CallInt("getAPILevel") : 20;
}

void Platform::VideoAdsReadyCallBack(std::string_view adsType) {
    Log::Info("Platform VideoAdsReadyCallBack {}", adsType);
}

void Platform::VideoAdsClosedCallBack(std::string_view) {
    // Uses the id saved by the latest ShowVideoAds; a newer request would have overwritten it.
    FlurryLogEventMapVideoAdsSuccess(s_CachedVideoFlurryId);
    FlurryLogEventMapVideoAdsSuccess(FlurryId::VideoWatched);
    AFADViewTrackEvent(RewardVideoSuccess);
    // This general hook runs before the request's own action, and on every closed video, even one
    // with no action stored.
    if (s_OnVideoWatched)
        s_OnVideoWatched();
    // The action stays until the next request replaces it.
    if (s_OnVideoSuccessAction) {
        // Runs a copy, because the action may request another video, which would replace the
        // stored function while it is still executing.
        Action action = s_OnVideoSuccessAction;
        action();
    }
}

void Platform::InterstitialAdClosedCallBack() {
    FlurryLogEventMap(FlurryId::InterstitialClosed);
    Log::Info("Platform InterstitialAdClosedCallBack");
    if (s_OnInterstitialSuccessAction) {
        // Copied for the same reason as the video action: it may ask for the next interstitial.
        // The stored one remains until it is replaced.
        Action action = s_OnInterstitialSuccessAction;
        action();
    }
}

void Platform::FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value) {
    Send("flurryLogEventMap", title, name, value);
}

void Platform::FlurryLogEventMap(FlurryId flurryId) {
    // An id without a table row sends nothing to the host.
    if (auto e = FlurryEvent::Find(static_cast<int>(flurryId)))
        FlurryLogEventMap(e->key, e->param, e->value);
}

void Platform::FlurryLogEventMap(FlurryId flurryId, std::string_view p2) {
    // Only the value is a pattern here; the parameter name goes out as the table has it.
    if (auto e = FlurryEvent::Find(static_cast<int>(flurryId)))
        FlurryLogEventMap(e->key, e->param, FlurryEvent::Fill(e->value, p2));
}

void Platform::FlurryLogEventMap(FlurryId flurryId, std::string_view p1, std::string_view p2) {
    // p1 fills the parameter name and p2 the value, each replacing "{0}" in its own pattern.
    if (auto e = FlurryEvent::Find(static_cast<int>(flurryId)))
        FlurryLogEventMap(e->key, FlurryEvent::Fill(e->param, p1), FlurryEvent::Fill(e->value, p2));
}

// Reports a success under the same event key as the request, with the row's parameter name set
// into the shared success pattern so that the two can be told apart.
void Platform::FlurryLogEventMapVideoAdsSuccess(FlurryId flurryId) {
    if (auto e = FlurryEvent::Find(static_cast<int>(flurryId)))
        FlurryLogEventMap(e->key, FlurryEvent::Fill(Constant::Flurry::VideoAdsSuccess, e->param), e->value);
}

} // namespace tc::game
