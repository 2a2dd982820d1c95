#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace tc {

class RectTransform;

// Arranges the active children of its element: a vertical list (top to bottom), a horizontal row
// (left to right) or a grid of equal cells (rows left to right, top to bottom), with padding and
// spacing, children aligned left, centre or right across the list. With fitContent the element's
// own length along the list (or the grid's height) grows to hold every child, which is what a
// scroll view's content wants. Runs in every layout pass; Rebuild() places the children at once.
class LayoutGroup : public Component {
public:
    enum class Kind { Vertical, Horizontal, Grid };

    Kind GetKind() const { return m_Kind; }
    void SetKind(Kind kind) { m_Kind = kind; }
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    // left, right, top, bottom
    glm::vec4 Padding() const { return m_Padding; }
    void SetPadding(glm::vec4 padding) { m_Padding = padding; }
    glm::vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(glm::vec2 size) { m_CellSize = size; }
    void SetColumns(int columns) { m_Columns = columns; }
    void SetFitContent(bool fit) { m_FitContent = fit; }
    // 0 = left (top for a horizontal row), 0.5 = centre, 1 = right (bottom).
    void SetCrossAlignment(float alignment) { m_CrossAlignment = alignment; }

    // Sizes the element (fitContent) before its rectangle is laid out.
    void FitBeforeLayout(RectTransform& self);
    // Places the children inside the element's laid-out rectangle.
    void ArrangeChildren(RectTransform& self);
    // Both, now (after adding children, before reading their positions).
    void Rebuild();

    void Load(const PrefabFields& fields) override;

private:
    int ColumnsFor(float width) const;

    Kind m_Kind = Kind::Vertical;
    float m_Spacing = 0.0f;
    glm::vec4 m_Padding{0.0f};
    glm::vec2 m_CellSize{100.0f, 100.0f};
    int m_Columns = 0; // grid: 0 = as many as fit the width
    bool m_FitContent = false;
    bool m_ControlCrossSize = false; // stretch children across the list
    float m_CrossAlignment = 0.5f;
};

} // namespace tc
