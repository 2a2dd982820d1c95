/*
 * Shows a rising, fading "+N" text for an amount at a world point. Show creates the text object
 * and an item for it, and Place works out position, scale and colour from the item's age alone.
 * Step ages the items, places the living ones and then removes those that have expired or lost
 * their object. The object handle must be checked before the item's raw text pointer is used.
 */
#include "game/feedback/DeliveryGoldPopup.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/numbers/NumberUtility.h"

#include <algorithm>

namespace tc::game {

namespace {
constexpr glm::vec4 kGold{1.f, 0.86f, 0.25f, 1.f};
constexpr glm::vec4 kOutline{0.42f, 0.24f, 0.05f, 1.f};
constexpr float kFadeFrom = 0.55f; // share of the life before it starts to fade
constexpr float kPopSeconds = 0.15f;
} // namespace

void DeliveryGoldPopup::Awake() {
    GetScene().SetService<DeliveryGoldPopup>(this);
}

void DeliveryGoldPopup::OnDestroy() {
    // Unregisters only itself, so another popup that has since taken over the service stays
    // registered.
    if (GetScene().Service<DeliveryGoldPopup>() == this)
        GetScene().SetService<DeliveryGoldPopup>(nullptr);
    if (m_Root.Alive())
        GetScene().Destroy(m_Root.Get());
}

Transform* DeliveryGoldPopup::Root() {
    if (!m_Root.Alive()) {
        SceneObject* root = GetScene().CreateObject("DeliveryGoldRoot");
        root->AddComponent<RectTransform>()->Stretch();
        root->AddComponent<Canvas>()->SetSortingOrder(SortingOrder);
        m_Root = Handle<SceneObject>(root);
    }
    return &m_Root->GetTransform();
}

void DeliveryGoldPopup::Show(const glm::vec3& worldPoint, std::int64_t amount) {
    if (amount <= 0)
        return;
    SceneObject* object = GetScene().CreateObject("DeliveryGold", Root());
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors sit at the canvas's (0, 0) corner, so the anchored position set in Place counts
    // from there.
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetSizeDelta({240.f, 64.f});
    auto* text = object->AddComponent<Text>();
    text->SetText("+" + NumberUtility::GetDisplayNumber(BigInteger(amount)));
    text->SetFontSize(46.f);
    text->SetStyle(FontStyle::Bold);
    text->SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    text->SetOutline(5.f, kOutline);
    text->SetColor(kGold);
    text->SetRaycastTarget(false);
    m_Items.push_back({Handle<SceneObject>(object), text, worldPoint, 0.f});
    // Placed at once, so it does not wait at a default position until the next Step.
    Place(m_Items.back());
}

void DeliveryGoldPopup::Place(Item& item) {
    Camera* camera = Camera::Main(GetScene());
    auto* rect = RectTransform::Of(*item.object);
    // Without a main camera the popup keeps its last look, but Step still ages and removes it.
    if (!camera || !rect)
        return;
    const float t = std::min(item.age / Seconds, 1.f);
    // Quick at first, then slowing: at half its life the rise is 0.75, or 82.5 of the 110 pixels.
    const float rise = 1.f - (1.f - t) * (1.f - t); // eases out
    glm::vec3 screen = camera->WorldToScreenPoint(item.world);
    // Screen pixels map onto the context's reference screen the canvas lays out in.
    glm::vec2 size = camera->TargetSize();
    glm::vec2 canvas = GetScene().Service<EngineContext>()->ReferenceScreen();
    // For example, x = 960 on a target 1920 wide becomes 540 on a reference 1080 wide. The lower
    // limit of 1 prevents division by zero for an empty target.
    glm::vec2 reference{screen.x * canvas.x / std::max(size.x, 1.f),
                        screen.y * canvas.y / std::max(size.y, 1.f)};
    rect->SetAnchoredPosition(reference + glm::vec2(0.f, RisePixels * rise));
    // Grows from 0.6 to 1.2 in the first 0.15 s, then settles to 1 over the next 0.1 s; at 0.2 s
    // it is 1.1.
    const float pop = item.age < kPopSeconds
                          ? 0.6f + 0.6f * item.age / kPopSeconds
                          : 1.f + 0.2f * std::max(0.f, 1.f - (item.age - kPopSeconds) / 0.1f);
    item.object->GetTransform().SetLocalScale(glm::vec3(std::min(pop, 1.2f)));
    // Opaque up to 55% of the life (0.605 s), then linear to zero: at t = 0.775 alpha is 0.5.
    const float alpha = t < kFadeFrom ? 1.f : 1.f - (t - kFadeFrom) / (1.f - kFadeFrom);
    item.text->SetColor({kGold.r, kGold.g, kGold.b, alpha});
    item.text->SetOutline(5.f, {kOutline.r, kOutline.g, kOutline.b, alpha});
}

void DeliveryGoldPopup::Step(float dt) {
    for (auto& item : m_Items) {
        item.age += dt;
        if (item.object.Alive() && item.age < Seconds)
            Place(item);
    }
    // The test also destroys the expired object. That works inside remove_if because it applies
    // the predicate exactly once per item.
    auto gone = [this](Item& item) {
        if (item.object.Alive() && item.age < Seconds)
            return false;
        if (item.object.Alive())
            GetScene().Destroy(item.object.Get());
        return true;
    };
    m_Items.erase(std::remove_if(m_Items.begin(), m_Items.end(), gone), m_Items.end());
}

void DeliveryGoldPopup::Update() {
    Step(GetScene().GetClock().DeltaTime());
}

} // namespace tc::game
