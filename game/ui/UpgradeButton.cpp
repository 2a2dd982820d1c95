/*
 * Drives one upgrade button from data pushed in by its owner. Load reads child paths, Awake
 * resolves them to components, and Init then connects the click, so Init has to follow Awake to
 * find the button. A click does no more than hand the index to the owner's action, and the owner
 * picks which of the two click animations to play. Parts that were not found stay null and are
 * skipped.
 */
#include "game/ui/UpgradeButton.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/numbers/NumberUtility.h"

#include <nlohmann/json.hpp>

namespace tc::game {

namespace {
// LevelText and CostText return references, so the case without a text needs a string that
// outlives the call.
const std::string kEmpty;
}

void UpgradeButton::Load(const PrefabFields& fields) {
    Component::Load(fields);
    // The present value is passed as the fallback, so a field the prefab leaves out keeps what the
    // member held.
    m_ButtonPath = fields.Value("button", m_ButtonPath);
    m_ContentPath = fields.Value("content", m_ContentPath);
    m_LevelPath = fields.Value("levelText", m_LevelPath);
    m_CostPath = fields.Value("costText", m_CostPath);
    m_MarkerPath = fields.Value("marker", m_MarkerPath);
    if (const nlohmann::json* grey = fields.Find("greyScale"); grey && grey->is_array())
        m_GreyPaths = grey->get<std::vector<std::string>>();
}

// An empty path stands for this object itself, which lets the button or the content be the object
// that carries this component. A path that leads nowhere is logged and gives nullptr.
SceneObject* UpgradeButton::Child(const std::string& path) const {
    if (path.empty())
        return &GetObject();
    Transform* found = GetObject().GetTransform().Find(path);
    if (!found)
        Log::Error("UpgradeButton '{}' has no child '{}'.", GetObject().Name(), path);
    return found ? &found->Object() : nullptr;
}

void UpgradeButton::Awake() {
    if (SceneObject* o = Child(m_ButtonPath))
        m_Button = o->GetComponent<Button>();
    if (SceneObject* o = Child(m_ContentPath))
        m_Content = &o->GetTransform();
    // The optional parts test for an empty path first: Child would answer with this object, and an
    // unset "levelText" would then overwrite a Text on the button itself.
    if (!m_LevelPath.empty())
        if (SceneObject* o = Child(m_LevelPath))
            m_LevelText = o->GetComponent<Text>();
    if (!m_CostPath.empty())
        if (SceneObject* o = Child(m_CostPath))
            m_CostText = o->GetComponent<Text>();
    if (!m_MarkerPath.empty())
        m_Marker = Child(m_MarkerPath);
    // Paths without an object or a Graphic are dropped, so GreyScales can return fewer values than
    // there are paths.
    for (const std::string& path : m_GreyPaths)
        if (SceneObject* o = Child(path))
            if (auto* g = o->GetComponent<Graphic>())
                m_GreyScaleEffects.push_back(g);
    m_Animation = GetObject().GetComponent<ClipPlayer>();
}

void UpgradeButton::Init(ClickAction onButtonClickAction, int index) {
    m_OnButtonClickAction = std::move(onButtonClickAction);
    m_Index = index;
    if (m_Button) {
        // A repeated Init replaces the earlier listener; otherwise one click would run the action
        // twice. An id of 0 means none was added yet.
        if (m_ListenerId)
            m_Button->RemoveListener(m_ListenerId);
        m_ListenerId = m_Button->AddListener([this] { OnButtonClick(); });
    }
}

void UpgradeButton::OnButtonClick() {
    if (m_OnButtonClickAction)
        m_OnButtonClickAction(m_Index);
}

void UpgradeButton::RefreshButtonContent(const UpgradeItemData& data) {
    // Levels count from 0 but are shown from 1: level 0 reads "Lv.1".
    if (m_LevelText)
        m_LevelText->SetText(TextFormat::Format("Lv.{0}", data.level + 1));
    if (m_CostText)
        m_CostText->SetText(data.price == BigInteger(-1) ? std::string("MAX")
                                                         : NumberUtility::GetDisplayNumber(data.price));
}

void UpgradeButton::RefreshButtonState(const UpgradeItemData& data) {
    if (m_Marker)
        m_Marker->SetActive(data.isAffordable);
    for (Graphic* g : m_GreyScaleEffects)
        g->SetGreyScale(data.isAffordable ? 0.f : 1.f);
}

void UpgradeButton::AffordableClickAnimation() {
    if (!m_Content)
        return;
    auto* tweens = GetScene().Service<TweenManager>();
    if (!tweens)
        return;
    // Finishes a punch still running before the next one starts, so that quick purchases do not
    // have two tweens scaling the content at once.
    tweens->Complete(m_Content);
    tweens->PunchScale(*m_Content, glm::vec3(0.1f), 0.6f, 8, 1.f);
}

void UpgradeButton::UnAffordableClickAnimation() {
    if (m_Animation)
        m_Animation->Play(UnaffordableClip);
}

const std::string& UpgradeButton::LevelText() const {
    return m_LevelText ? m_LevelText->GetText() : kEmpty;
}

const std::string& UpgradeButton::CostText() const {
    return m_CostText ? m_CostText->GetText() : kEmpty;
}

bool UpgradeButton::IsMarkerShown() const {
    return m_Marker && m_Marker->ActiveSelf();
}

std::vector<float> UpgradeButton::GreyScales() const {
    std::vector<float> out;
    for (Graphic* g : m_GreyScaleEffects)
        out.push_back(g->GreyScale());
    return out;
}

} // namespace tc::game
