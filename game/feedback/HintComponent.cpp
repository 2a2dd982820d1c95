/*
 * Shows one reusable text that rises, grows and fades. Hint finds or creates the text, ShowHint
 * restarts its tweens from the start pose, and HideHint stops them. Movement and scale are
 * registered on the transform and the fades on the text, so both targets have to be stopped
 * whenever a sequence is cut short.
 */
#include "game/feedback/HintComponent.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void HintComponent::Load(const PrefabFields& fields) {
    FrameworkComponent::Load(fields);
    m_HintPrefab = fields.Value("hintPrefab", m_HintPrefab);
}

void HintComponent::SetHint(Text* hint) {
    m_Hint = hint;
    m_HintObject = Handle<SceneObject>(hint ? &hint->GetObject() : nullptr);
}

Text* HintComponent::Hint() {
    if (m_HintObject.Alive())
        return m_Hint;
    // The object is gone, so the old pointer is dropped before a new layout is loaded; a failed
    // load then leaves null behind.
    m_Hint = nullptr;
    const Resources* resources = GetScene().Service<Resources>();
    auto prefab = resources ? resources->LoadPrefab(m_HintPrefab) : nullptr;
    if (!prefab)
        return nullptr;
    SceneObject* root = GetScene().Instantiate(*prefab);
    Transform* text = root ? root->GetTransform().Find("Hint") : nullptr;
    Text* hint = text ? text->Object().GetComponent<Text>() : nullptr;
    if (!hint) {
        Log::Error("Hint layout '{}' has no Text named 'Hint'.", m_HintPrefab);
        return nullptr;
    }
    SetHint(hint);
    return m_Hint;
}

void HintComponent::ShowHint(std::string_view content) {
    Text* hint = Hint();
    if (!hint)
        return;
    SceneObject& object = hint->GetObject();
    object.SetActive(true);
    hint->SetText(std::string(content));

    Transform& t = object.GetTransform();
    auto* tweens = GetScene().Service<TweenManager>();
    if (tweens)
        tweens->Complete(&t);
    // Written after the old tweens are completed, so their last values cannot replace the start
    // pose.
    t.SetLocalPosition({0.f, StartY, 0.f});
    t.SetLocalScale(glm::vec3(StartScale));
    if (tweens) {
        tweens->MoveLocalY(t, EndY, RiseSeconds).SetEase(Ease::InQuad);
        tweens->Scale(t, 1.f, GrowSeconds).SetEase(Ease::InQuad);
    }

    if (tweens)
        tweens->Complete(hint);
    hint->SetAlpha(0.f);
    if (!tweens)
        return;
    TweenTarget target(hint, object);
    auto get = [hint] {
        return hint->Alpha();
    };
    auto set = [hint](const float& a) {
        hint->SetAlpha(a);
    };
    tweens->Fade(target, get, set, 1.f, FadeInSeconds);
    // Both fades start counting now: opaque at 0.2 s, fading from 1.0 s, gone at 1.5 s, just as
    // the rise ends.
    tweens->Fade(target, get, set, 0.f, FadeOutSeconds).SetDelay(FadeOutDelay);
}

void HintComponent::HideHint() {
    // Checks the handle instead of calling Hint, which would create the layout only to hide it.
    if (!m_HintObject.Alive())
        return;
    if (auto* tweens = GetScene().Service<TweenManager>()) {
        tweens->Kill(&m_HintObject->GetTransform());
        tweens->Kill(m_Hint);
    }
    m_Hint->SetAlpha(0.f);
}

} // namespace tc::game
