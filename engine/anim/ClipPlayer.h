#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/ClipCursor.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tc {

class AnimationClip;
class ClipBinding;

// Plays single clips on the object's hierarchy: the default clip or one by name, looping as the
// clip says; a clip that does not loop stops on its last pose. Clips can also be sampled at any
// time without playing. Events go to listeners and the object's AnimationEventReceiver components.
// Prefab fields: {"clips": ["<asset path>", ...], "defaultClip": "<clip name>",
// "playAutomatically": true, "speed": 1}; the first clip is the default when none is named.
class ClipPlayer : public Component {
public:
    using Listener = std::function<void(const AnimationEvent&)>;
    static constexpr int kExecutionOrder = 1000;

    ClipPlayer();
    ~ClipPlayer() override;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Load(const PrefabFields& fields) override;

    // Adds a clip under its name (replacing one of the same name); the first becomes the default.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const AnimationClip* DefaultClip() const;
    void SetDefaultClip(std::string_view name);
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

    // Plays from the start; false (and logged) when the clip does not exist.
    bool Play();
    bool Play(std::string_view name);
    // Stops playing; the pose stays as it is.
    void Stop();
    bool IsPlaying() const { return m_Playing != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Poses the hierarchy as the clip at the time, without playing it (stops what plays).
    void Sample(std::string_view name, float time);
    // Seconds into the playing clip.
    float Time() const { return m_Cursor.time; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    // Advances by dt seconds; Update calls it with the frame time.
    void Step(float dt);

    int AddEventListener(Listener listener);
    void RemoveEventListener(int id);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    ClipBinding& Binding(const AnimationClip& clip);
    const AnimationClip* Find(std::string_view name) const;
    void Deliver(const AnimationEvent& event);

    std::vector<std::shared_ptr<const AnimationClip>> m_Clips;
    std::vector<std::string> m_ClipPaths;
    std::string m_DefaultName;
    bool m_PlayAutomatically = true;
    float m_Speed = 1;
    const AnimationClip* m_Playing = nullptr;
    ClipCursor m_Cursor;
    unsigned m_Serial = 0;
    std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBinding>> m_Bindings;
    std::map<int, Listener> m_Listeners;
    int m_NextListener = 1;
};

} // namespace tc
