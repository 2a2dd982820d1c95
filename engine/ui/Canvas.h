#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace tc {

class UISystem;

// A screen-space overlay canvas. A root canvas (no canvas above it) spans the reference area and
// draws at its sorting order; a nested canvas draws with its parent unless it overrides sorting,
// in which case it draws at its own order among all canvases. Equal orders draw in hierarchy
// order.
class Canvas : public Component {
public:
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    // Whether no canvas sits above this one.
    bool IsRootCanvas() const;
    // Whether this canvas draws in its own slot of the draw order.
    bool IsSortingCanvas() const { return m_OverrideSorting || IsRootCanvas(); }

    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UISystem* m_System = nullptr;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    bool m_Registered = false;
};

} // namespace tc
