#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIGroupHelper.h"

namespace tc {
class Canvas;
}

namespace tc::game {

// Gives a UI group its canvas, drawn at 10000 × the group's depth.
class UGuiGroupHelper : public Component, public UIGroupHelper {
public:
    static constexpr int DepthFactor = 10000;

    void SetDepth(int depth) override;
    int GroupDepth() const { return m_Depth; }
    Canvas* CachedCanvas() const { return m_CachedCanvas; }

protected:
    void Awake() override;
    void Start() override;

private:
    int m_Depth = 0;
    Canvas* m_CachedCanvas = nullptr;
};

} // namespace tc::game
