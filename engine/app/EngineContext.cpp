/*
 * Wires the engine's services together, drives one frame at a time and delivers stage hooks and
 * application events. The constructor publishes the context and several of its services on the
 * scene, where components look them up. RunFrame alternates stage hooks with direct calls to the
 * scene, routines and event bus. Hooks and listeners draw ids from one counter, and the handle
 * returned for a registration removes it by that id.
 */
#include "engine/app/EngineContext.h"

#include "engine/app/FrameProfile.h"

#include "engine/audio/SilentSoundBackend.h"
#include "engine/host/NullHost.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <stdexcept>

namespace tc {

namespace {

glm::vec2 Checked(glm::vec2 reference) {
    // The negated test also rejects NaN, for which a plain "<= 0" comparison would be false.
    if (!(reference.x > 0.f && reference.y > 0.f))
        throw std::invalid_argument("the engine needs a positive reference screen");
    return reference;
}

} // namespace

// Members are built in declaration order, so the clock, random source and routines exist before
// the scene that receives them. The preference store, host and sound device start as stand-alone
// defaults, so their accessors can be dereferenced before any setter is called.
EngineContext::EngineContext(const EngineOptions& options)
    : random(options.seed), routines(clock), scene(clock, random, routines), scenes(scene),
      m_ReferenceScreen(Checked(options.referenceScreen)), m_Prefs(std::make_unique<MemoryPreferenceStore>()),
      m_Host(std::make_unique<NullHost>()), m_Sound(std::make_unique<SilentSoundBackend>()) {
    input.SetScreenSize(m_ReferenceScreen);
    resources.SetRoots(Resources::DefaultRoots());
    scene.SetService<EngineContext>(this);
    scene.SetService<FrameworkRegistry>(&framework);
    scene.SetService<EventBus>(&events);
    scene.SetService<Resources>(&resources);
    scene.SetService<Input>(&input);
}

EngineContext::~EngineContext() {
    // Components unsubscribe and unregister in OnDestroy, so the scene goes first, while every
    // service still exists; routines may point into objects, so they stop before that.
    routines.StopEverything();
    scene.DestroyAll();
}

ListenerHandle EngineContext::HandleOf(int id) {
    // The lambda holds only a weak pointer to m_Self, which dies with the context, so lock() fails
    // afterwards and Remove is not reached.
    return ListenerHandle([self = std::weak_ptr<EngineContext*>(m_Self), id] {
        if (auto context = self.lock())
            (*context)->Remove(id);
    });
}

void EngineContext::Remove(int id) {
    m_Hooks.erase(id);
    m_FocusListeners.erase(id);
    m_PauseListeners.erase(id);
    m_QuitListeners.erase(id);
}

ListenerHandle EngineContext::AddStageHook(FrameStage stage, std::function<void()> hook) {
    int id = m_NextId++;
    m_Hooks.emplace(id, std::make_pair(stage, std::move(hook)));
    return HandleOf(id);
}

void EngineContext::RunStage(FrameStage stage) {
    // The map is ordered by id and ids only grow, which gives hooks of one stage their order of
    // registration.
    for (auto& [id, hook] : m_Hooks)
        if (hook.first == stage)
            hook.second();
}

ListenerHandle EngineContext::AddAppListener(std::map<int, AppListener>& list, AppListener listener) {
    int id = m_NextId++;
    list.emplace(id, std::move(listener));
    return HandleOf(id);
}

ListenerHandle EngineContext::OnQuit(std::function<void()> listener) {
    int id = m_NextId++;
    m_QuitListeners.emplace(id, std::move(listener));
    return HandleOf(id);
}

void EngineContext::SetFocus(bool focus) {
    if (focused == focus)
        return;
    focused = focus;
    // Iterates over a copy, so a listener may add or drop registrations while it runs. One removed
    // during the loop still gets this call, and one added has to wait for the next change.
    auto listeners = m_FocusListeners;
    for (auto& [id, l] : listeners)
        l(focus);
}

void EngineContext::SetPaused(bool pause) {
    if (paused == pause)
        return;
    paused = pause;
    auto listeners = m_PauseListeners;
    for (auto& [id, l] : listeners)
        l(pause);
}

void EngineContext::Quit() {
    quitRequested = true;
    if (m_QuitSent)
        return;
    m_QuitSent = true;
    auto listeners = m_QuitListeners;
    for (auto& [id, l] : listeners)
        l();
}

void EngineContext::RunFrame(double unscaledDeltaTime) {
    // Read once, so the whole frame reports to the same profile even if frameProfile is changed
    // midway.
    FrameProfile* profile = frameProfile;
    auto mark = [profile](FramePhase phase) {
        if (profile)
            profile->Mark(phase);
    };
    if (profile)
        profile->BeginFrame();
    clock.BeginFrame(unscaledDeltaTime);
    scenes.CountFrame();
    RunStage(FrameStage::Input);
    mark(FramePhase::Input);
    // Capture has no mark of its own; its time counts towards FixedUpdate, the next phase marked.
    RunStage(FrameStage::Capture);
    RunStage(FrameStage::FixedUpdate);
    mark(FramePhase::FixedUpdate);
    scene.RunUpdate();
    mark(FramePhase::Update);
    routines.Update();
    mark(FramePhase::Routines);
    scene.RunLateUpdate();
    mark(FramePhase::LateUpdate);
    RunStage(FrameStage::Tweens);
    mark(FramePhase::Tweens);
    events.Update();
    mark(FramePhase::Events);
    RunStage(FrameStage::UI);
    mark(FramePhase::UI);
    if (!headless)
        RunStage(FrameStage::Render);
    // Marked in headless runs too, so that the phase gets its near-zero time and the next mark
    // starts from here.
    mark(FramePhase::Render);
    scene.FlushDestroyed();
    mark(FramePhase::Destroy);
    RunStage(FrameStage::EndOfFrame);
    mark(FramePhase::EndOfFrame);
    // Switching scenes this late means that no update, hook or render of this frame sees a
    // half-replaced scene.
    scenes.ProcessPending();
    mark(FramePhase::SceneChange);
    m_Host->Update(clock.UnscaledDeltaTime());
    m_Sound->Update(clock.UnscaledDeltaTime());
    if (profile) {
        profile->Mark(FramePhase::HostAndSound);
        profile->EndFrame(clock.FrameCount(), clock.TimePrecise());
    }
}

} // namespace tc
