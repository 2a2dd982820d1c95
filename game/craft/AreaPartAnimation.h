#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/PrefabFields.h"

namespace tc::game {

// The build animation of one part of a craft area, with its two still states: unbuilt (start)
// and built (end). The craft area calls Init once, then poses or plays the part.
// Prefab field: {"m_Duration": seconds}, the length of the build the craft screen waits for.
class AreaPartAnimation : public Component {
public:
    virtual void Init() {}
    // Plays the build from the unbuilt state.
    virtual void Play() = 0;
    // Shows the part unbuilt, frozen; pending timers and effects stop.
    virtual void ResetToStart() = 0;
    // Shows the part built; pending timers stop.
    virtual void ResetToEnd() = 0;

    float Duration() const { return m_Duration; }
    void Load(const PrefabFields& fields) override;

protected:
    // The scaled frame time, for the timers of the parts.
    float FrameTime() const;

private:
    float m_Duration = 1.f;
};

} // namespace tc::game
