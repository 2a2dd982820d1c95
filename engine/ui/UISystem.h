#pragma once

#include "engine/core/ListenerHandle.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace tc {

class Canvas;
class Graphic;
class Input;
class Resources;
class Scene;
class EventSystem;
class ComponentRegistry;

// Something the UI stage steps every frame with the unscaled frame time (scroll inertia, UI
// particles).
class UIUpdatable {
public:
    virtual ~UIUpdatable() = default;
    virtual void UIUpdate(float unscaledDeltaTime) = 0;

protected:
    // Starts and stops the stepping by the scene's UI (from OnEnable and OnDisable).
    void StartUIUpdates(const Scene& scene);
    void StopUIUpdates(const Scene& scene);

private:
    bool m_UIUpdating = false;
};

// One graphic in draw order with everything it inherits from above.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    UIAffine map; // local space -> reference pixels
    UIRect rect;  // local rectangle
    float alpha = 1.0f;
    UIClipRect clip;
    bool raycastable = false; // under a raycaster and no group that lets the pointer through
};

// The UI of one scene: its canvases, sprites, fonts and event system, the per-frame walk that
// orders every visible graphic, and the draw-list builder. Installed as a scene service so that
// canvases and graphics find it.
class UISystem {
public:
    struct Options {
        bool paintPixels = true; // false: headless, sizes without pixels
        // Set by InstallUI from the context's reference screen.
        glm::vec2 referenceResolution{0.f};
    };

    UISystem(const Resources* resources, Options options);
    ~UISystem();
    // Keeps the frame-stage hook that steps this system, removed with it.
    void KeepStageHook(ListenerHandle hook) { m_StageHook = std::move(hook); }
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Registers this system as the scene's UI service (withdrawn again when the system goes).
    void Install(Scene& scene);
    // Registers every UI component type for layouts and prefabs.
    static void RegisterComponents(ComponentRegistry& registry);

    glm::vec2 ReferenceResolution() const { return m_Options.referenceResolution; }
    bool PaintsPixels() const { return m_Options.paintPixels; }
    SpriteLibrary& Sprites() { return m_Sprites; }
    FontLibrary& Fonts() { return m_Fonts; }
    // The pages of every sprite and glyph.
    const UIAtlas& Atlas() const { return m_Atlas; }
    EventSystem& Events() { return *m_Events; }
    const Resources* GetResources() const { return m_Resources; }

    // The UI stage: pointer events from the input, then scroll inertia and particles.
    void Update(const Input& input, float unscaledDeltaTime);
    // Fills the draw list with every canvas in order.
    void BuildDrawList(UIDrawList& out);
    // Every visible graphic in draw order (bottom first), freshly laid out.
    const std::vector<UIDrawItem>& Collect();

    // The ring drawn over everything around the keyboard's focus (reference pixels), or none.
    void SetFocusRing(std::optional<UIRect> rect) { m_FocusRing = rect; }
    const std::optional<UIRect>& FocusRing() const { return m_FocusRing; }
    const KeyboardFocus& Keyboard() const { return m_Keyboard; }

    // Window pixels (origin bottom left) to reference pixels of the letterboxed reference area.
    glm::vec2 ScreenToReference(glm::vec2 screen, glm::vec2 screenSize) const;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void RegisterUpdatable(UIUpdatable* updatable);
    void UnregisterUpdatable(UIUpdatable* updatable);

    // The system of a scene, or nullptr.
    static UISystem* Of(const Scene& scene);

private:
    struct WalkState;
    void Walk(class Transform& t, WalkState state, int segment, const UIRect* parentRect);

    ListenerHandle m_StageHook;
    const Resources* m_Resources;
    Scene* m_Scene = nullptr;
    Options m_Options;
    UIAtlas m_Atlas;
    FontLibrary m_Fonts;
    SpriteLibrary m_Sprites;
    std::unique_ptr<EventSystem> m_Events;
    std::optional<UIRect> m_FocusRing;
    KeyboardFocus m_Keyboard;
    UIAtlas::Place m_White;
    std::vector<Canvas*> m_Canvases;
    std::vector<UIUpdatable*> m_Updatables;
    std::vector<UIDrawItem> m_Items;
    std::vector<UIDrawItem> m_Sorted;
    std::vector<int> m_SegmentOrders;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_SortKeys;
    std::vector<int> m_ItemSegments;
};

} // namespace tc
