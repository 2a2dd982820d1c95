/*
 * Plays one clip at a time: Step moves the cursor, delivers the events it passes, then poses the
 * hierarchy through a binding kept per clip. Play and Stop raise m_Serial, which is how a Step in
 * progress notices that an event handler changed what plays.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace tc {

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::Load(const PrefabFields& fields) {
    m_ClipPaths.clear();
    // Entries that are not strings are skipped; a missing or non-array field leaves no paths.
    if (const nlohmann::json* clips = fields.Find("clips"); clips && clips->is_array())
        for (auto& c : *clips)
            if (c.is_string())
                m_ClipPaths.push_back(c.get<std::string>());
    m_DefaultName = fields.Value("defaultClip", std::string());
    m_PlayAutomatically = fields.Value("playAutomatically", true);
    m_Speed = fields.Value("speed", 1.f);
}

void ClipPlayer::Awake() {
    if (m_ClipPaths.empty())
        return;
    auto* library = GetScene().Service<AnimationLibrary>();
    if (!library) {
        Log::Error("Clip player on '{}': no animation library to load its clips.", GetObject().Name());
        return;
    }
    std::string defaultName = m_DefaultName;
    for (auto& path : m_ClipPaths)
        if (auto clip = library->Clip(path))
            AddClip(std::move(clip));
    if (!defaultName.empty())
        SetDefaultClip(defaultName);
    // The paths are used up here, so another Awake would not add the clips again.
    m_ClipPaths.clear();
}

// Starts the default clip from the beginning each time the component is enabled.
void ClipPlayer::OnEnable() {
    if (m_PlayAutomatically && DefaultClip())
        Play();
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip)
        return;
    for (auto& existing : m_Clips)
        if (existing->Name() == clip->Name()) {
            // The binding refers to the old clip and is keyed by its address, so it and the
            // playing pointer are dropped before the assignment below, which may free that clip.
            // Playback of a replaced clip ends and does not carry over to the new one.
            if (m_Playing == existing.get())
                m_Playing = nullptr;
            m_Bindings.erase(existing.get());
            existing = std::move(clip);
            return;
        }
    if (m_Clips.empty() && m_DefaultName.empty())
        m_DefaultName = clip->Name();
    m_Clips.push_back(std::move(clip));
}

const AnimationClip* ClipPlayer::Find(std::string_view name) const {
    for (auto& clip : m_Clips)
        if (clip->Name() == name)
            return clip.get();
    return nullptr;
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
    return Find(name);
}

// A default name that matches no clip falls back to the first one added.
const AnimationClip* ClipPlayer::DefaultClip() const {
    if (const AnimationClip* clip = Find(m_DefaultName))
        return clip;
    return m_Clips.empty() ? nullptr : m_Clips.front().get();
}

void ClipPlayer::SetDefaultClip(std::string_view name) {
    m_DefaultName = std::string(name);
}

bool ClipPlayer::Play() {
    const AnimationClip* clip = DefaultClip();
    if (!clip) {
        Log::Warning("Clip player on '{}' has no clip to play.", GetObject().Name());
        return false;
    }
    return Play(clip->Name());
}

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        Log::Warning("Clip player on '{}' has no clip '{}'.", GetObject().Name(), name);
        return false;
    }
    m_Playing = clip;
    // The reset also marks the cursor fresh, so events at time 0 fire. The pose changes only at
    // the next Step with a positive time.
    m_Cursor.Reset();
    ++m_Serial;
    return true;
}

void ClipPlayer::Stop() {
    m_Playing = nullptr;
    m_Cursor.Reset();
    ++m_Serial;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return m_Playing && m_Playing->Name() == name;
}

void ClipPlayer::Sample(std::string_view name, float time) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        Log::Warning("Clip player on '{}' has no clip '{}'.", GetObject().Name(), name);
        return;
    }
    // Stopping first keeps the next Step from overwriting the sampled pose. No events fire here.
    Stop();
    Binding(*clip).Sample(time);
}

ClipBinding& ClipPlayer::Binding(const AnimationClip& clip) {
    auto& slot = m_Bindings[&clip];
    if (!slot)
        slot = std::make_unique<ClipBinding>(clip, GetTransform());
    return *slot;
}

int ClipPlayer::AddEventListener(Listener listener) {
    int id = m_NextListener++;
    m_Listeners.emplace(id, std::move(listener));
    return id;
}

void ClipPlayer::RemoveEventListener(int id) {
    m_Listeners.erase(id);
}

void ClipPlayer::Deliver(const AnimationEvent& event) {
    // Iterates over a copy because a listener may add or remove listeners. One removed during
    // delivery is skipped by the lookup in the live map; one added waits for the next event.
    auto listeners = m_Listeners;
    for (auto& [id, listener] : listeners)
        if (m_Listeners.count(id))
            listener(event);
    for (auto& component : GetObject().Components())
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
            receiver->OnAnimationEvent(event);
}

void ClipPlayer::Update() {
    Step(GetScene().GetClock().DeltaTime());
}

void ClipPlayer::Step(float frameTime) {
    if (!m_Playing)
        return;
    float dt = frameTime * m_Speed;
    // Zero or negative speed neither moves the clip nor writes a pose, so other code can move the
    // objects meanwhile.
    if (dt <= 0.f)
        return;
    const AnimationClip* clip = m_Playing;
    const unsigned serial = m_Serial;
    bool ended = m_Cursor.Advance(clip, clip->Loop(), dt, [&](const AnimationEvent& e) {
        Deliver(e);
        // Comparing serials rather than clips also catches a handler that restarts the same clip.
        // The cursor then stops without firing later events.
        return serial == m_Serial;
    });
    // The cursor now belongs to whatever the handler started, so the old clip must not be posed
    // with its time.
    if (serial != m_Serial)
        return;
    // The last pose is written before playback ends: at 0.9 s of a 1 s clip that does not loop, a
    // step of 0.3 s is clamped to 1 s, sampled, then stopped.
    Binding(*clip).Sample(m_Cursor.time);
    if (ended)
        m_Playing = nullptr;
}

} // namespace tc
