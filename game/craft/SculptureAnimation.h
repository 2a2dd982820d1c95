#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/PrefabFields.h"
#include "game/craft/SkeletonBuild.h"

#include <string>

namespace tc::game {

// A small skeletal piece inside a decoration part (a mailbox, a statue), played by its part.
// Prefab fields: {"m_Skeleton": "<path, '' = own object>", "m_BuildAnimation": "build"}.
class SculptureAnimation : public Component {
public:
    void Load(const PrefabFields& fields) override;
    virtual void Init();
    virtual void Play();
    virtual void ResetToStart();
    virtual void ResetToEnd();

private:
    std::string m_SkeletonPath;
    std::string m_BuildAnimation = "build";
    SkeletonBuild m_SculptureAnimationState;
};

} // namespace tc::game
