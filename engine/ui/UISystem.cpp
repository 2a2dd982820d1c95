/*
 * Turns the canvases of a scene into an ordered list of graphics, and that list into draw
 * commands. BuildDrawList calls Collect, which starts Walk at the active root canvases; Walk lays
 * out rectangles from parent to child and appends graphics with their inherited map, alpha and
 * clip, and Collect sorts them by canvas order. The working lists are members refilled by each
 * Collect, so the list it returns holds only until the next call. Update runs apart from this: it
 * passes on the input and steps the registered updatables.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshSink.h"

#include <algorithm>
#include <tuple>

namespace tc {

// What an element hands down to its subtree. Walk takes it by value, so a change made below one
// child does not reach that child's siblings.
struct UISystem::WalkState {
    UIAffine map;
    float alpha = 1.0f;
    bool blocks = true;
    bool raycaster = false;
    UIClipRect clip;
};

UISystem::UISystem(const Resources* resources, Options options)
    : m_Resources(resources), m_Options(options), m_Atlas(options.paintPixels, 1024), m_Fonts(m_Atlas),
      m_Sprites(resources, &m_Fonts, m_Atlas), m_Events(std::make_unique<EventSystem>(*this)) {
    // A white block on the first page stands in for untextured graphics.
    m_White = m_Atlas.Allocate(4, 4);
    std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    m_Atlas.Write(m_White, white.data());
}

// Withdraws the service only if it is still this system, so one installed later stays. The scene
// is read here and has to outlive a system installed in it.
UISystem::~UISystem() {
    // Components still in the scene find no UI afterwards instead of a dangling one.
    if (m_Scene && m_Scene->Service<UISystem>() == this)
        m_Scene->SetService<UISystem>(nullptr);
}

void UISystem::Install(Scene& scene) {
    m_Scene = &scene;
    scene.SetService<UISystem>(this);
}

UISystem* UISystem::Of(const Scene& scene) {
    return scene.Service<UISystem>();
}

// A canvas is held once; a root listed twice would be walked and drawn twice. Between roots of
// equal sorting order, the one registered first lies below.
void UISystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end())
        m_Canvases.push_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    std::erase(m_Canvases, canvas);
}

void UISystem::RegisterUpdatable(UIUpdatable* updatable) {
    if (std::find(m_Updatables.begin(), m_Updatables.end(), updatable) == m_Updatables.end())
        m_Updatables.push_back(updatable);
}

void UISystem::UnregisterUpdatable(UIUpdatable* updatable) {
    // The slot is emptied, not erased, because Update may be going through the list by index. If A
    // of A, B, C left during its own step, erasing would move B to index 0 and the loop would go
    // on with C.
    std::replace(m_Updatables.begin(), m_Updatables.end(), updatable, static_cast<UIUpdatable*>(nullptr));
}

void UIUpdatable::StartUIUpdates(const Scene& scene) {
    if (UISystem* ui = UISystem::Of(scene); ui && !m_UIUpdating) {
        ui->RegisterUpdatable(this);
        m_UIUpdating = true;
    }
}

void UIUpdatable::StopUIUpdates(const Scene& scene) {
    // The UI may already be gone at teardown; then there is nothing to leave.
    if (UISystem* ui = UISystem::Of(scene); ui && m_UIUpdating)
        ui->UnregisterUpdatable(this);
    // Cleared even when there is no UI, so that a later start can register again.
    m_UIUpdating = false;
}

glm::vec2 UISystem::ScreenToReference(glm::vec2 screen, glm::vec2 screenSize) const {
    glm::vec2 ref = m_Options.referenceResolution;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return screen;
    // The smaller ratio fits both sides; the rest is split into equal bars. With a 100 x 200
    // reference on a 300 x 400 screen the scale is 2 and the offset (50, 0), so (150, 200) becomes
    // (50, 100).
    float scale = std::min(screenSize.x / ref.x, screenSize.y / ref.y);
    glm::vec2 offset = (screenSize - ref * scale) * 0.5f;
    return (screen - offset) / scale;
}

void UISystem::Walk(Transform& t, WalkState state, int segment, const UIRect* parentRect) {
    SceneObject& object = t.Object();
    if (!object.ActiveSelf() || object.PendingDestroy())
        return;
    // Elements without a rectangle are skipped with their subtree: the UI lays out rectangles only.
    auto* rt = RectTransform::Of(object);
    if (!rt)
        return;
    bool root = !parentRect && rt->IsRoot();
    const UIParts& parts = rt->Parts();
    // The order matters: the group's fit call comes before this rectangle is computed, its arrange
    // call after, and both before the loop at the end lays out the children.
    LayoutGroup* layout = parts.layout && parts.layout->Enabled() ? parts.layout : nullptr;
    if (layout)
        layout->FitBeforeLayout(*rt);
    UIRect rect = rt->LayoutWithin(root ? nullptr : parentRect);
    if (layout)
        layout->ArrangeChildren(*rt);
    // A root ignores its own position and rotation. At scale 1 the translation puts its lower left
    // corner at the reference origin: with rect.x = -50, local x = -50 lands on 0.
    if (root)
        state.map = UIAffine::Translate(-rect.x, -rect.y) *
                    UIAffine::FromTransform({0, 0, 0}, glm::quat(1, 0, 0, 0), t.LocalScale());
    else
        state.map = state.map * UIAffine::FromTransform(t.LocalPosition(), t.LocalRotation(), t.LocalScale());

    if (CanvasGroup* group = parts.group; group && group->Enabled()) {
        // A group normally multiplies: 0.5 inside 0.5 gives 0.25. One that ignores its parents
        // starts over with its own alpha and blocking.
        if (group->IgnoreParentGroups()) {
            state.alpha = group->Alpha();
            state.blocks = group->BlocksRaycasts();
        } else {
            state.alpha *= group->Alpha();
            state.blocks = state.blocks && group->BlocksRaycasts();
        }
    }
    if (Canvas* canvas = parts.canvas; canvas && canvas->Enabled()) {
        if (parts.raycaster)
            state.raycaster = true;
        // A segment is a run of graphics sorted as one. A nested canvas that does not override
        // sorting stays in the segment of the canvas above it.
        if (segment < 0 || canvas->OverrideSorting()) {
            segment = int(m_SegmentOrders.size());
            m_SegmentOrders.push_back(canvas->SortingOrder());
        }
    }
    for (Graphic* g : parts.graphics) {
        if (!g->Enabled())
            continue;
        UIDrawItem item;
        item.graphic = g;
        item.map = state.map;
        item.rect = rect;
        item.alpha = state.alpha;
        item.clip = state.clip;
        item.raycastable = state.raycaster && state.blocks;
        m_Items.push_back(item);
        m_ItemSegments.push_back(segment);
    }
    // Set after the element's own graphics were added, so the mask clips only its children. A
    // rotated mask clips to its bounding box, and masks that do not overlap leave a clip of zero
    // size.
    if (parts.mask) {
        UIRect box = state.map.Bounds(rect);
        if (state.clip.enabled)
            box = UIRect::Intersect(box, {state.clip.x, state.clip.y, state.clip.width, state.clip.height});
        state.clip = {true, box.x, box.y, box.width, box.height};
    }
    for (Transform* child : t.Children())
        Walk(*child, state, segment, &rect);
}

const std::vector<UIDrawItem>& UISystem::Collect() {
    m_Items.clear();
    m_ItemSegments.clear();
    m_SegmentOrders.clear();
    for (Canvas* canvas : m_Canvases) {
        if (!canvas->IsRootCanvas() || !canvas->GetObject().ActiveInHierarchy())
            continue;
        auto* rt = RectTransform::Of(canvas->GetObject());
        if (rt)
            rt->SetRootSize(m_Options.referenceResolution);
        Walk(canvas->GetObject().GetTransform(), WalkState{}, -1, nullptr);
    }
    m_SortKeys.resize(m_Items.size());
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        int seg = m_ItemSegments[i];
        // Adding 2^31 makes the signed order non-negative, so unsigned keys compare the same way:
        // -1 becomes 2147483647 and 0 becomes 2147483648. The segment number below it separates
        // canvases of equal order, and the item index keeps tree order within a segment.
        std::uint64_t order = std::uint64_t(std::int64_t(m_SegmentOrders[seg]) + (std::int64_t(1) << 31));
        m_SortKeys[i] = {(order << 32) | std::uint32_t(seg), std::uint32_t(i)};
    }
    std::sort(m_SortKeys.begin(), m_SortKeys.end());
    m_Sorted.clear();
    for (auto& key : m_SortKeys)
        m_Sorted.push_back(m_Items[key.second]);
    return m_Sorted;
}

void UISystem::BuildDrawList(UIDrawList& out) {
    out.Clear();
    out.referenceWidth = m_Options.referenceResolution.x;
    out.referenceHeight = m_Options.referenceResolution.y;
    UIMeshSink sink(out);
    if (m_Options.paintPixels) {
        const UITexturePage& page = *m_White.texture;
        // Two pixels in is the middle of the 4 x 4 block, so filtering reads no neighbouring
        // sprite. A block at x = 10 on a page 100 wide gives 0.12.
        sink.SetWhiteTexel(
            {UITextureKind::AtlasPage, m_White.page},
            {(float(m_White.x) + 2.0f) / float(page.width), (float(m_White.y) + 2.0f) / float(page.height)});
    }
    for (const UIDrawItem& item : Collect()) {
        if (item.alpha <= 0.0f ||
            (item.clip.enabled && (item.clip.width <= 0.0f || item.clip.height <= 0.0f)))
            continue;
        sink.SetState(item.map, item.alpha, item.clip, item.graphic->GreyScale(), item.graphic->Negative());
        item.graphic->Populate(sink, item.rect);
    }
    if (m_FocusRing) {
        // A dark edge outside a bright one, so the ring reads on light and dark buttons alike.
        sink.SetState(UIAffine{}, 1.0f, UIClipRect{}, 0.0f, 0.0f);
        const UIRect& r = *m_FocusRing;
        // The dark band covers 10 to 5 pixels outside the rectangle and the bright one 6 to 1. The
        // bright one is drawn second and hides the dark one where they overlap.
        for (auto [grow, width, color] : {std::tuple{10.0f, 5.0f, glm::vec4(0.1f, 0.1f, 0.2f, 1.0f)},
                                          std::tuple{6.0f, 5.0f, glm::vec4(0.2f, 0.95f, 1.0f, 1.0f)}}) {
            const UIRect o{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
            const UIRect sides[] = {{o.x, o.y, o.width, width},
                                    {o.x, o.YMax() - width, o.width, width},
                                    {o.x, o.y, width, o.height},
                                    {o.XMax() - width, o.y, width, o.height}};
            for (const UIRect& side : sides)
                sink.AddRect(UITextureRef{}, side, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), color);
        }
    }
    // Runs after all commands are in place, and hands over each page that is used once, however
    // many commands refer to it.
    for (const auto& page : m_Atlas.Pages())
        for (const auto& cmd : out.commands)
            if (cmd.texture.kind == UITextureKind::AtlasPage && cmd.texture.id == page->id) {
                sink.UsePage(page.get());
                break;
            }
}

void UISystem::Update(const Input& input, float unscaledDeltaTime) {
    m_Events->Process(input);
    if (m_Scene)
        m_Keyboard.Update(input, *m_Scene, *this);
    // Updatables may unregister (or register others) while they step.
    for (std::size_t i = 0; i < m_Updatables.size(); ++i)
        if (m_Updatables[i])
            m_Updatables[i]->UIUpdate(unscaledDeltaTime);
    // The loop is done with its indices, so the emptied slots can go.
    std::erase(m_Updatables, nullptr);
}

} // namespace tc
