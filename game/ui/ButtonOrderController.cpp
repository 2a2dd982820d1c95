/*
 * Keeps the shown buttons in a list whose index is also the index of their place, and animates
 * them to match. Showing appends to the list; hiding fills the gap with the last button and
 * schedules a relayout, which Update runs once the slide-out has had its time. Showing another
 * button in the meantime brings that relayout forward.
 */
#include "game/ui/ButtonOrderController.h"

#include "engine/scene/PrefabFields.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/TimedBoostButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

void ButtonOrderController::Load(const PrefabFields& fields) {
    Component::Load(fields);
    m_PlacePaths = fields.Value("places", m_PlacePaths);
}

void ButtonOrderController::Awake() {
    Resolve();
}

// Called from Awake and from ShowButton, so a button can be shown before Awake has run; the flag
// keeps the places from being added twice.
void ButtonOrderController::Resolve() {
    if (m_Resolved)
        return;
    m_Resolved = true;
    for (const std::string& path : m_PlacePaths) {
        // A place that isn't found is skipped, which shortens the column and moves the later
        // places up by one.
        if (Transform* place = GetObject().GetTransform().Find(path))
            m_ButtonLotions.push_back(place);
        else
            Log::Error("ButtonOrderController '{}' has no place '{}'.", GetObject().Name(), path);
    }
}

bool ButtonOrderController::IsShown(const TimedBoostButton& button) const {
    return std::find(m_ActiveButtons.begin(), m_ActiveButtons.end(), &button) != m_ActiveButtons.end();
}

void ButtonOrderController::ShowButton(TimedBoostButton& button) {
    Resolve();
    // The others must be sent to their new places first. If A of A, B, C was just hidden, C now
    // belongs to the first place but still stands at the third, which is where the new button
    // goes.
    if (m_RelayoutPending) {
        m_RelayoutPending = false;
        Relayout();
    }
    // With the column full the request is dropped, not queued; the caller has to ask again.
    if (IsShown(button) || m_ActiveButtons.size() >= m_ButtonLotions.size())
        return;
    const glm::vec3 place = m_ButtonLotions[m_ActiveButtons.size()]->LocalPosition();
    m_ActiveButtons.push_back(&button);
    Transform& t = button.GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    // This also stops a slide-out still under way, whose completion would switch the button off
    // again.
    if (tweens)
        tweens->Kill(&t);
    button.GetObject().SetActive(true);
    t.SetLocalPosition({place.x + kSlideDistance, place.y, t.LocalPosition().z});
    if (tweens)
        tweens->MoveLocalX(t, place.x, kSlideSeconds).SetEase(Ease::OutBack);
    else
        t.SetLocalPosition({place.x, place.y, t.LocalPosition().z});
}

void ButtonOrderController::HideButton(TimedBoostButton& button) {
    auto it = std::find(m_ActiveButtons.begin(), m_ActiveButtons.end(), &button);
    if (it == m_ActiveButtons.end())
        return;
    // Swapping with the last button moves just one of the others: A, B, C without A becomes C, B,
    // so B keeps its place.
    std::iter_swap(it, m_ActiveButtons.end() - 1);
    m_ActiveButtons.pop_back();
    Transform& t = button.GetTransform();
    SceneObject* object = &button.GetObject();
    if (auto* tweens = GetScene().Service<TweenManager>()) {
        tweens->Kill(&t);
        tweens->MoveLocalX(t, t.LocalPosition().x + kSlideDistance, kSlideSeconds)
            .SetEase(Ease::InBack)
            .OnComplete([object] { object->SetActive(false); });
    } else {
        object->SetActive(false);
    }
    m_RelayoutPending = true;
    // Restarted by each hide, so buttons hidden in quick succession share one relayout after the
    // last of them.
    m_RelayoutTimer = 0.f;
}

void ButtonOrderController::Update() {
    if (!m_RelayoutPending)
        return;
    m_RelayoutTimer += GetScene().GetClock().DeltaTime();
    // Waits out the slide-out, so the rest don't close up while the hidden button is still
    // leaving.
    if (m_RelayoutTimer > kSlideSeconds) {
        m_RelayoutPending = false;
        Relayout();
    }
}

void ButtonOrderController::Relayout() {
    auto* tweens = GetScene().Service<TweenManager>();
    for (std::size_t i = 0; i < m_ActiveButtons.size() && i < m_ButtonLotions.size(); ++i) {
        Transform& t = m_ActiveButtons[i]->GetTransform();
        const glm::vec3 place = m_ButtonLotions[i]->LocalPosition();
        // Only x and y come from the place; the button keeps its own z.
        const glm::vec3 to{place.x, place.y, t.LocalPosition().z};
        if (tweens) {
            tweens->Kill(&t);
            tweens->MoveLocal(t, to, kSlideSeconds);
        } else {
            t.SetLocalPosition(to);
        }
    }
}

} // namespace tc::game
