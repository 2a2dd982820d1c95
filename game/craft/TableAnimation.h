#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/craft/AreaPartAnimation.h"
#include "game/craft/SkeletonBuild.h"

#include <string>

namespace tc::game {

// A part built by one skeletal animation played once (a bench, a table, a stall).
// Prefab fields: {"m_Skeleton": "<path, '' = own object>", "m_BuildAnimation": "build"}.
class TableAnimation : public AreaPartAnimation {
public:
    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

protected:
    SkeletonBuild m_PoolAnimationState;

private:
    std::string m_SkeletonPath;
    std::string m_BuildAnimation = "build";
};

} // namespace tc::game
