#pragma once

#include "engine/audio/SoundBackend.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class SceneObject;

// The framework's grouped sound: named groups with a mute flag and a volume, each playing
// voices on the backend. Every voice gets a serial id the caller can stop it by.
class SoundComponent : public FrameworkComponent {
public:
    struct PlayParams {
        int priority = 128;
        bool loop = false;
        float volumeInGroup = 1.f;
        float fadeInSeconds = 0.f;
        float spatialBlend = 0.f;
    };

    void SetBackend(SoundBackend* backend) { m_Backend = backend; }
    SoundBackend* Backend() const { return m_Backend; }
    // Where placed voices are heard from (the main camera); without one they play as 2D.
    void SetListener(SceneObject* listener) { m_Listener = listener; }

    void AddGroup(std::string name, int agentCount = 8);
    bool HasGroup(std::string_view name) const;
    std::vector<std::string> GroupNames() const;
    bool IsMuted(std::string_view group) const;
    float GetVolume(std::string_view group) const;
    // Both return false for an unknown group.
    bool SetMuted(std::string_view group, bool muted);
    bool SetVolume(std::string_view group, float volume);

    // Plays an asset in a group; returns its serial id, or nothing for an unknown group.
    std::optional<int> PlaySound(std::string_view assetPath, std::string_view group, const PlayParams& params,
                                 SceneObject* bindingObject = nullptr);
    bool StopSound(int serialId, float fadeOutSeconds = 0.f);
    bool IsPlaying(int serialId) const;
    void StopAllSounds();
    // Asset path of a playing serial (tests and the headless report read it).
    std::optional<std::string> AssetOf(int serialId) const;

protected:
    void Update() override;

private:
    struct Group {
        std::string name;
        int agentCount = 8;
        bool muted = false;
        float volume = 1.f;
    };
    struct Playing {
        std::string group;
        std::string asset;
        int backendHandle = -1;
        float volumeInGroup = 1.f;
        int priority = 128;
        float spatialBlend = 0.f;
        Handle<SceneObject> binding;
    };
    SpatialMix MixOf(const Playing& playing) const;
    Group* FindGroup(std::string_view name);
    const Group* FindGroup(std::string_view name) const;
    void ApplyGroupVolume(const Group& group);

    SoundBackend* m_Backend = nullptr;
    Handle<SceneObject> m_Listener;
    std::vector<Group> m_Groups;
    std::map<int, Playing> m_Playing;
    int m_NextSerial = 1;
};

} // namespace tc
