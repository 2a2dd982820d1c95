/*
 * Places child elements in a list, row or grid by writing their anchors, size and anchored
 * position. The order matters: FitBeforeLayout() sets the element's own length from its children,
 * the element is laid out, then ArrangeChildren() places the children in the resulting rectangle.
 * Both steps use the same child filter and column count, so a fitted height matches the rows
 * placed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tc {

namespace {
// Hierarchy order is the layout order. Only the child's own active flag counts, so children can be
// arranged while a parent is hidden.
std::vector<RectTransform*> ActiveChildren(SceneObject& object) {
    std::vector<RectTransform*> out;
    for (Transform* child : object.GetTransform().Children())
        if (child->Object().ActiveSelf() && !child->Object().PendingDestroy())
            if (auto* rt = RectTransform::Of(child->Object()))
                out.push_back(rt);
    return out;
}
} // namespace

void LayoutGroup::Load(const PrefabFields& fields) {
    std::string kind = UIJson::String(fields, "layout", "vertical");
    m_Kind = kind == "horizontal" ? Kind::Horizontal : kind == "grid" ? Kind::Grid : Kind::Vertical;
    m_Spacing = UIJson::Float(fields, "spacing", m_Spacing);
    if (const nlohmann::json* it = fields.Find("padding"); it && it->is_array() && it->size() == 4)
        m_Padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>()};
    m_CellSize = UIJson::Vec2(fields, "cellSize", m_CellSize);
    m_Columns = int(UIJson::Float(fields, "columns", float(m_Columns)));
    m_FitContent = UIJson::Bool(fields, "fitContent", m_FitContent);
    m_ControlCrossSize = UIJson::Bool(fields, "controlCrossSize", m_ControlCrossSize);
    m_CrossAlignment = UIJson::Float(fields, "crossAlignment", m_CrossAlignment);
}

int LayoutGroup::ColumnsFor(float width) const {
    if (m_Columns > 0)
        return m_Columns;
    float inner = width - m_Padding.x - m_Padding.y;
    // n cells need n * cell + (n - 1) * spacing, hence the spacing added on both sides of the
    // division. An inner width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The
    // minimum of one keeps the divisions by the column count valid.
    return std::max(1, int(std::floor((inner + m_Spacing) / (m_CellSize.x + m_Spacing))));
}

void LayoutGroup::FitBeforeLayout(RectTransform& self) {
    if (!m_FitContent)
        return;
    auto children = ActiveChildren(GetObject());
    float along = 0.0f;
    int axis = m_Kind == Kind::Horizontal ? 0 : 1;
    if (m_Kind == Kind::Grid) {
        int columns = ColumnsFor(self.Rect().width);
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        int rows = (int(children.size()) + columns - 1) / columns;
        along = rows > 0 ? float(rows) * m_CellSize.y + float(rows - 1) * m_Spacing : 0.0f;
    } else {
        for (auto* c : children)
            along += c->Rect().Size()[axis];
        if (!children.empty())
            along += m_Spacing * float(children.size() - 1);
    }
    along += axis == 0 ? m_Padding.x + m_Padding.y : m_Padding.z + m_Padding.w;
    // A size that is already right is not written again.
    if (std::abs(self.Rect().Size()[axis] - along) > 1e-4f)
        self.SetSizeWithCurrentAnchors(axis, along);
}

void LayoutGroup::ArrangeChildren(RectTransform& self) {
    UIRect r = self.Rect();
    auto children = ActiveChildren(GetObject());
    // Children are anchored to the top-left corner and placed by their own pivot.
    auto place = [&](RectTransform* c, float left, float top, glm::vec2 size) {
        // Anchored y is negative because it counts upwards from the parent's top edge. A 100x40
        // child with a centred pivot, placed at left 10 and top 20, gets (60, -40).
        glm::vec2 pivot = c->Pivot();
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta(size);
        c->SetAnchoredPosition({left + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)});
    };
    float innerW = r.width - m_Padding.x - m_Padding.y;
    float innerH = r.height - m_Padding.z - m_Padding.w;
    if (m_Kind == Kind::Grid) {
        int columns = ColumnsFor(r.width);
        // A grid with fewer children than columns is aligned by the cells in use; a short last row
        // still starts at x0.
        int used = std::min(columns, int(children.size()));
        float rowWidth = float(used) * m_CellSize.x + float(std::max(0, used - 1)) * m_Spacing;
        float x0 = m_Padding.x + (innerW - rowWidth) * m_CrossAlignment;
        for (std::size_t i = 0; i < children.size(); ++i) {
            int col = int(i) % columns, row = int(i) / columns;
            place(children[i], x0 + float(col) * (m_CellSize.x + m_Spacing),
                  m_Padding.z + float(row) * (m_CellSize.y + m_Spacing), m_CellSize);
        }
        return;
    }
    float cursor = m_Kind == Kind::Vertical ? m_Padding.z : m_Padding.x;
    for (RectTransform* c : children) {
        // Read before place() changes the anchors, since the size of a stretched child depends on
        // them.
        glm::vec2 size = c->Rect().Size();
        if (m_Kind == Kind::Vertical) {
            if (m_ControlCrossSize)
                size.x = innerW;
            place(c, m_Padding.x + (innerW - size.x) * m_CrossAlignment, cursor, size);
            cursor += size.y + m_Spacing;
        } else {
            if (m_ControlCrossSize)
                size.y = innerH;
            place(c, cursor, m_Padding.z + (innerH - size.y) * m_CrossAlignment, size);
            cursor += size.x + m_Spacing;
        }
    }
}

void LayoutGroup::Rebuild() {
    RectTransform* self = RectTransform::Of(GetObject());
    if (!self)
        return;
    FitBeforeLayout(*self);
    self->UpdateLayout();
    ArrangeChildren(*self);
    // New child sizes shift what is anchored inside them, so their subtrees are laid out last.
    for (RectTransform* c : ActiveChildren(GetObject()))
        c->UpdateLayoutRecursive();
}

} // namespace tc
