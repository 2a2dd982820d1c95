/*
 * Moves a keyboard focus between buttons and presses the focused one. On a frame with a key press
 * or an existing focus, Update() gathers the buttons a tap would reach, looks the focused object
 * up among them, then moves or clicks and places the ring. The list is built afresh each time, so
 * a button that has been covered or disabled loses the focus at the next update.
 */
#include "engine/ui/KeyboardFocus.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tc {
namespace {

glm::vec2 Center(Button* b) {
    RectTransform* rect = RectTransform::Of(b->GetObject());
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

// The button among candidates nearest to from in direction dir (a unit vector): ahead of it,
// scored by distance with a penalty for straying sideways.
Button* Nearest(const std::vector<Button*>& candidates, Button* from, glm::vec2 dir) {
    const glm::vec2 origin = Center(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == from)
            continue;
        const glm::vec2 d = Center(b) - origin;
        const float ahead = glm::dot(d, dir);
        if (ahead <= 1.f)
            continue;
        // Sideways distance counts double. Going right, a button at offset (100, 10) scores 100 +
        // 2 * 10 = 120 and beats one at (60, 40) with 60 + 80 = 140. Equal scores keep the earlier
        // candidate.
        const float side = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = ahead + 2.f * side;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

} // namespace

std::vector<Button*> KeyboardFocus::Reachable(Scene& scene, UISystem& ui) {
    std::vector<Button*> all;
    for (SceneObject* root : scene.RootObjects())
        root->GetComponentsInChildren(all);
    std::vector<Button*> out;
    for (Button* b : all) {
        if (!b->IsInteractable())
            continue;
        RectTransform* rect = RectTransform::Of(b->GetObject());
        if (!rect)
            continue;
        // A tap at its centre must reach this button, not whatever covers it.
        auto hits = ui.Events().RaycastAll(rect->WorldRect().Center());
        // The top-most hit decides: the object that handles its click must be this very button, or
        // the tap would go elsewhere.
        SceneObject* owner = nullptr;
        if (hits.empty() || !EventSystem::FindHandler(hits.front().object, UIPointerHandler::Click, &owner) ||
            owner != &b->GetObject())
            continue;
        out.push_back(b);
    }
    std::sort(out.begin(), out.end(), [](Button* a, Button* b) {
        const glm::vec2 ca = Center(a), cb = Center(b);
        // Rows a few pixels apart are one row.
        if (std::abs(ca.y - cb.y) > 8.f)
            return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

void KeyboardFocus::Update(const Input& input, Scene& scene, UISystem& ui) {
    const bool tab = input.KeyPressed("Tab");
    const bool enter = input.KeyPressed("Return") || input.KeyPressed("Keypad Enter");
    const glm::vec2 arrows[] = {{-1.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
    const char* arrowKeys[] = {"Left", "Right", "Up", "Down"};
    int arrow = -1;
    // With several arrows pressed in one frame, the last in the list wins.
    for (int i = 0; i < 4; ++i)
        if (input.KeyPressed(arrowKeys[i]))
            arrow = i;
    SceneObject* focused = m_Focus.Get();
    // With no key and no focus there is nothing to do, which spares the raycast for each button.
    if (!tab && !enter && arrow < 0 && !focused) {
        ui.SetFocusRing(std::nullopt);
        return;
    }
    const std::vector<Button*> reachable = Reachable(scene, ui);
    auto current = std::find_if(reachable.begin(), reachable.end(),
                                [focused](Button* b) { return &b->GetObject() == focused; });
    Button* now = current == reachable.end() ? nullptr : *current;
    // Movement goes before Enter, so a frame with both only moves. Without a current button, Tab
    // and the arrows pick the first one; Tab wraps round at the end, and an arrow with nothing
    // ahead leaves the focus where it is.
    if (tab || arrow >= 0) {
        Button* next = nullptr;
        if (!now)
            next = reachable.empty() ? nullptr : reachable.front();
        else if (tab)
            next = current + 1 == reachable.end() ? reachable.front() : *(current + 1);
        else
            next = Nearest(reachable, now, arrows[arrow]);
        if (next)
            now = next;
    } else if (enter && now) {
        now->Click();
    }
    // A focus that is no longer reachable is dropped here, unless a key has just moved it to
    // another button.
    m_Focus = now ? Handle<SceneObject>(&now->GetObject()) : Handle<SceneObject>();
    if (now)
        if (RectTransform* rect = RectTransform::Of(now->GetObject())) {
            ui.SetFocusRing(rect->WorldRect());
            return;
        }
    ui.SetFocusRing(std::nullopt);
}

} // namespace tc
