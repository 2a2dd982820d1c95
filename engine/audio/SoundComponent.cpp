/*
 * Plays sounds in named groups and ties its own serial ids to backend handles. PlaySound checks
 * the group, makes room when it is full, starts the voice on the backend and records it in
 * m_Playing; Update later drops the voices that have ended, and until then they still count
 * towards their group's limit. The backend is told nothing of groups, so the level it gets is the
 * group volume times volumeInGroup, or 0 when muted, and a group change is sent again to each of
 * its voices.
 */
#include "engine/audio/SoundComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace tc {

// A repeated name is ignored and the first group keeps its agentCount.
void SoundComponent::AddGroup(std::string name, int agentCount) {
    if (FindGroup(name))
        return;
    m_Groups.push_back({std::move(name), agentCount});
}

// The pointer aims into m_Groups, so an AddGroup that grows the vector makes it dangle.
SoundComponent::Group* SoundComponent::FindGroup(std::string_view name) {
    for (auto& g : m_Groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

const SoundComponent::Group* SoundComponent::FindGroup(std::string_view name) const {
    for (auto& g : m_Groups)
        if (g.name == name)
            return &g;
    return nullptr;
}

bool SoundComponent::HasGroup(std::string_view name) const {
    return FindGroup(name) != nullptr;
}

std::vector<std::string> SoundComponent::GroupNames() const {
    std::vector<std::string> names;
    for (auto& g : m_Groups)
        names.push_back(g.name);
    return names;
}

bool SoundComponent::IsMuted(std::string_view group) const {
    auto* g = FindGroup(group);
    return g && g->muted;
}

float SoundComponent::GetVolume(std::string_view group) const {
    auto* g = FindGroup(group);
    return g ? g->volume : 0.f;
}

void SoundComponent::ApplyGroupVolume(const Group& group) {
    if (!m_Backend)
        return;
    // A group at 0.5 and a voice at 0.8 give 0.4.
    for (auto& [serial, p] : m_Playing)
        if (p.group == group.name)
            m_Backend->SetVolume(p.backendHandle, group.muted ? 0.f : group.volume * p.volumeInGroup);
}

bool SoundComponent::SetMuted(std::string_view group, bool muted) {
    auto* g = FindGroup(group);
    if (!g)
        return false;
    // Muting leaves the stored volume alone, so unmuting brings the old level back.
    g->muted = muted;
    ApplyGroupVolume(*g);
    return true;
}

bool SoundComponent::SetVolume(std::string_view group, float volume) {
    auto* g = FindGroup(group);
    if (!g)
        return false;
    g->volume = std::clamp(volume, 0.f, 1.f);
    ApplyGroupVolume(*g);
    return true;
}

SpatialMix SoundComponent::MixOf(const Playing& playing) const {
    SceneObject* source = playing.binding.Get();
    SceneObject* listener = m_Listener.Get();
    if (playing.spatialBlend <= 0.f || !source || !listener)
        return {};
    const Transform& ear = listener->GetTransform();
    return SpatialMix::Of(source->GetTransform().Position(), ear.Position(), ear.Right(),
                          playing.spatialBlend);
}

std::optional<int> SoundComponent::PlaySound(std::string_view assetPath, std::string_view group,
                                             const PlayParams& params, SceneObject* bindingObject) {
    auto* g = FindGroup(group);
    if (!g) {
        Log::Warning("Sound group '{}' is not exist.", group);
        return std::nullopt;
    }
    // A full group gives the voice of the lowest priority (highest number) to the newcomer.
    int inGroup = 0;
    int weakest = 0;
    // Starts below any non-negative priority, so the first such voice of the group is taken; >=
    // then prefers the newest among equals.
    int weakestPriority = -1;
    for (auto& [serial, p] : m_Playing)
        if (p.group == g->name) {
            ++inGroup;
            if (p.priority >= weakestPriority) {
                weakestPriority = p.priority;
                weakest = serial;
            }
        }
    if (inGroup >= g->agentCount) {
        // In a full group whose weakest is 128, a newcomer at 200 is refused, while one at 128 or
        // 50 replaces it. With an agentCount of 0 and no voices the -1 remains, and any
        // non-negative priority is refused.
        if (weakestPriority < params.priority)
            return std::nullopt;
        StopSound(weakest);
    }
    int serial = m_NextSerial++;
    int handle = -1;
    Playing playing{g->name,         std::string(assetPath), -1,           params.volumeInGroup,
                    params.priority, params.spatialBlend,    bindingObject};
    if (m_Backend) {
        SoundVoice voice;
        voice.assetPath = std::string(assetPath);
        voice.volume = g->muted ? 0.f : g->volume * params.volumeInGroup;
        voice.loop = params.loop;
        voice.fadeInSeconds = params.fadeInSeconds;
        voice.spatialBlend = params.spatialBlend;
        voice.priority = params.priority;
        voice.spatial = MixOf(playing);
        handle = m_Backend->Play(voice);
    }
    // A voice the backend could not start, or one without a backend, is still recorded with handle
    // -1 and gets a serial; the next Update drops it.
    playing.backendHandle = handle;
    m_Playing[serial] = std::move(playing);
    return serial;
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    auto it = m_Playing.find(serialId);
    if (it == m_Playing.end())
        return false;
    if (m_Backend && it->second.backendHandle >= 0)
        m_Backend->Stop(it->second.backendHandle, fadeOutSeconds);
    m_Playing.erase(it);
    return true;
}

bool SoundComponent::IsPlaying(int serialId) const {
    return m_Playing.count(serialId) > 0;
}

void SoundComponent::StopAllSounds() {
    // StopSound erases the entry, so each pass starts again from begin() instead of keeping an
    // iterator.
    while (!m_Playing.empty())
        StopSound(m_Playing.begin()->first);
}

std::optional<std::string> SoundComponent::AssetOf(int serialId) const {
    auto it = m_Playing.find(serialId);
    if (it == m_Playing.end())
        return std::nullopt;
    return it->second.asset;
}

// Ended voices go first, so SetSpatial below only reaches handles that were just found playing.
void SoundComponent::Update() {
    // Forget voices the backend has finished.
    for (auto it = m_Playing.begin(); it != m_Playing.end();) {
        bool done =
            !m_Backend || it->second.backendHandle < 0 || !m_Backend->IsPlaying(it->second.backendHandle);
        it = done ? m_Playing.erase(it) : std::next(it);
    }
    // Placed voices follow their source and the listener.
    if (m_Backend)
        for (auto& [serial, p] : m_Playing)
            if (p.spatialBlend > 0.f)
                m_Backend->SetSpatial(p.backendHandle, MixOf(p));
}

} // namespace tc
