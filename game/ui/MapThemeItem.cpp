/*
 * Shows one theme on the map as a button with an icon, a name, an income, a price and one of five
 * state looks. Load stores child paths from the prefab fields, Awake turns them into object and
 * component pointers, and Init needs those pointers to wire the click and fill in icon and name.
 * After that the owner pushes state, incomes, price and hint through the setters, as nothing here
 * reads the player's progress. A child that was not found leaves a null pointer, and the methods
 * skip that part of the entry.
 */
#include "game/ui/MapThemeItem.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/numbers/NumberUtility.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace tc::game {

namespace {
// The text getters return references, so their fallback has to outlive the call.
const std::string kEmpty;
} // namespace

// Puts a space before each capital except a leading one and upper-cases the rest: "deepSea" gives
// "DEEP SEA". A run of capitals is split too, so "TVShow" gives "T V SHOW".
std::string MapThemeItem::DisplayName(const std::string& directory) {
    std::string out;
    for (std::size_t i = 0; i < directory.size(); ++i) {
        const char c = directory[i];
        // The cast matters: isupper and toupper are undefined for a negative char.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)))
            out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Each path's present value is passed as its own default, so a prefab names only the children that
// differ.
void MapThemeItem::Load(const PrefabFields& fields) {
    Component::Load(fields);
    m_ButtonPath = fields.Value("button", m_ButtonPath);
    m_SelectedPath = fields.Value("selected", m_SelectedPath);
    m_UnlockedPath = fields.Value("unlocked", m_UnlockedPath);
    m_PricedPath = fields.Value("priced", m_PricedPath);
    m_LockedPath = fields.Value("locked", m_LockedPath);
    m_MysteryPath = fields.Value("mystery", m_MysteryPath);
    m_IncomeCoinIconPath = fields.Value("incomeCoinIcon", m_IncomeCoinIconPath);
    m_AverageIncomesPath = fields.Value("averageIncomes", m_AverageIncomesPath);
    m_UnlockPricePath = fields.Value("unlockPrice", m_UnlockPricePath);
    m_FreePath = fields.Value("free", m_FreePath);
    m_AnimatorPath = fields.Value("animator", m_AnimatorPath);
    m_PurchasableHintPath = fields.Value("purchasableHint", m_PurchasableHintPath);
    m_IconPath = fields.Value("icon", m_IconPath);
    m_NamePath = fields.Value("name", m_NamePath);
}

// An empty path means the entry's own object, for a component that sits on the root. A path that
// leads nowhere is logged and gives null.
SceneObject* MapThemeItem::Child(const std::string& path) const {
    if (path.empty())
        return &GetObject();
    Transform* found = GetObject().GetTransform().Find(path);
    if (!found)
        Log::Error("MapThemeItem '{}' has no child '{}'.", GetObject().Name(), path);
    return found ? &found->Object() : nullptr;
}

void MapThemeItem::Awake() {
    if (SceneObject* o = Child(m_ButtonPath))
        m_Button = o->GetComponent<Button>();
    m_Selected = Child(m_SelectedPath);
    m_Unlocked = Child(m_UnlockedPath);
    m_Priced = Child(m_PricedPath);
    m_Locked = Child(m_LockedPath);
    m_Mystery = Child(m_MysteryPath);
    m_IncomeCoinIcon = Child(m_IncomeCoinIconPath);
    if (SceneObject* o = Child(m_AverageIncomesPath))
        m_AverageIncomes = o->GetComponent<Text>();
    if (SceneObject* o = Child(m_UnlockPricePath))
        m_UnlockPrice = o->GetComponent<Text>();
    m_Free = Child(m_FreePath);
    if (SceneObject* o = Child(m_AnimatorPath))
        m_Animator = o->GetComponent<ClipPlayer>();
    if (SceneObject* o = Child(m_PurchasableHintPath))
        m_PurchasableHint = o->GetComponent<ClipPlayer>();
    if (SceneObject* o = Child(m_IconPath))
        m_Icon = o->GetComponent<Image>();
    if (SceneObject* o = Child(m_NamePath))
        m_Name = o->GetComponent<Text>();
}

// Call once, after Awake: each call adds another listener to the button. The listener and index
// are read at click time from the members.
void MapThemeItem::Init(int themeIndex, ClickListener onClick) {
    m_ThemeIndex = themeIndex;
    OnButtonClickListener = std::move(onClick);
    if (m_Button)
        m_Button->AddListener([this] {
            if (OnButtonClickListener)
                OnButtonClickListener(m_ThemeIndex);
        });
    const auto* themes = DataManager::DrThemeDataList();
    // Without a row for this index the click stays wired, and icon and name keep what the prefab
    // gave them.
    if (!themes || themeIndex < 0 || themeIndex >= static_cast<int>(themes->size()))
        return;
    const DRThemeData& row = (*themes)[static_cast<std::size_t>(themeIndex)];
    if (m_Icon)
        m_Icon->SetSprite("ThemeSprites#" + row.circle_sprite_name);
    if (m_Name)
        m_Name->SetText(DisplayName(row.theme_directory));
}

// None is ignored and keeps the last state and look. For Priced, m_Priced goes on, the other four
// looks go off, and icon and name show.
void MapThemeItem::SetState(ThemeState state) {
    if (state == ThemeState::None)
        return;
    m_State = state;
    const std::pair<SceneObject*, ThemeState> looks[] = {{m_Selected, ThemeState::Selected},
                                                         {m_Unlocked, ThemeState::Unlocked},
                                                         {m_Priced, ThemeState::Priced},
                                                         {m_Locked, ThemeState::Locked},
                                                         {m_Mystery, ThemeState::Mystery}};
    for (const auto& [look, shows] : looks)
        if (look)
            look->SetActive(shows == state);
    // The icon and name stay hidden under the cloud.
    if (m_Icon)
        m_Icon->GetObject().SetActive(state != ThemeState::Mystery);
    if (m_Name)
        m_Name->GetObject().SetActive(state != ThemeState::Mystery);
}

void MapThemeItem::SetIncomes(const BigInteger& incomes) {
    if (!m_AverageIncomes)
        return;
    // The text is set before the layout below, because PreferredWidth has to measure the new
    // string.
    m_AverageIncomes->SetText(NumberUtility::GetDisplayNumber(incomes) + "/s");
    RectTransform* text = RectTransform::Of(m_AverageIncomes->GetObject());
    RectTransform* icon = m_IncomeCoinIcon ? RectTransform::Of(*m_IncomeCoinIcon) : nullptr;
    if (!text || !icon)
        return;
    // Icon and text as one centred pair.
    const float iw = icon->Size().x + 10.f;
    const float tw = m_AverageIncomes->PreferredWidth() + 10.f;
    // With an icon 40 wide and text 90 wide, iw is 50, tw is 100 and left is -75. The icon lands
    // at -50 and the text at 25, so the pair spans -75 to 75.
    const float left = -(iw + tw) / 2.f;
    icon->SetAnchoredPosition({left + iw / 2.f, icon->AnchoredPosition().y});
    text->SetSizeWithCurrentAnchors(0, tw);
    text->SetAnchoredPosition({left + iw + tw / 2.f, text->AnchoredPosition().y});
}

// A price of 0 means free: the price label is hidden and the free sign takes its place.
void MapThemeItem::SetPrice(std::int64_t price) {
    if (m_UnlockPrice) {
        m_UnlockPrice->GetObject().SetActive(price != 0);
        m_UnlockPrice->SetText(NumberUtility::GetDisplayNumber(BigInteger(price)));
    }
    if (m_Free)
        m_Free->SetActive(price == 0);
}

void MapThemeItem::RefreshPurchasableHint(bool enabled) {
    if (!m_PurchasableHint)
        return;
    // Checking IsPlaying lets repeated refreshes leave a running hint alone instead of restarting
    // it.
    if (enabled && !m_PurchasableHint->IsPlaying())
        m_PurchasableHint->Play();
    else if (!enabled && m_PurchasableHint->IsPlaying()) {
        m_PurchasableHint->Stop();
        // Sampling time 0 leaves the hint resting in its first frame, not wherever the clip was
        // halted.
        if (const AnimationClip* clip = m_PurchasableHint->DefaultClip())
            m_PurchasableHint->Sample(clip->Name(), 0.f);
    }
}

bool MapThemeItem::IsPurchasableHintOn() const {
    return m_PurchasableHint && m_PurchasableHint->IsPlaying();
}

// The name is recorded even when there is no animator to play it.
void MapThemeItem::PlayClick(const char* name) {
    m_LastClick = name;
    if (m_Animator)
        m_Animator->Play(name);
}

const std::string& MapThemeItem::IncomeText() const {
    return m_AverageIncomes ? m_AverageIncomes->GetText() : kEmpty;
}

// For a free theme this still gives the formatted zero, since SetPrice writes the text even while
// hiding the label.
const std::string& MapThemeItem::PriceText() const {
    return m_UnlockPrice ? m_UnlockPrice->GetText() : kEmpty;
}

} // namespace tc::game
