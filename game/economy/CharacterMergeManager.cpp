#include "game/economy/CharacterMergeManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/economy/MergePrices.h"
#include "game/economy/MergeSlot.h"
#include "game/economy/SlotLayoutConfigs.h"
#include "game/platform/Platform.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerRuntimeData.h"

#include <fmt/format.h>

#include <limits>

namespace tc::game {

namespace {
constexpr int NotOpened = -2;
constexpr int EmptyCode = -1;
constexpr int ParachuteAvailableFlurryId = 30017;
} // namespace

CharacterMergeManager::CharacterMergeManager(PlayerData& playerData, PlayerRuntimeData& runtimeData,
                                             EventBus& events, const DefaultConfig* config)
    : CharacterMergeManager(events, config) {
    SetPlayerData(playerData, runtimeData);
}

CharacterMergeManager::CharacterMergeManager(EventBus& events, const DefaultConfig* config)
    : m_Events(events), m_ConfigSource(config) {}

void CharacterMergeManager::SetPlayerData(PlayerData& playerData, PlayerRuntimeData& runtimeData) {
    m_PlayerData = &playerData;
    m_RuntimeData = &runtimeData;
}

CharacterMergeManager::~CharacterMergeManager() = default;

void CharacterMergeManager::OnInit() {
    m_DefaultConfig = m_ConfigSource != nullptr ? *m_ConfigSource : DefaultConfig{};
    m_DiamondSubscription = m_Events.Subscribe<DiamondChangedEventArgs>(
        [this](const DiamondChangedEventArgs& e) { OnDiamondChanged(e.NewDiamondAmount); });
}

void CharacterMergeManager::OnDiamondChanged(const BigInteger& diamonds) {
    IsQuickBuyAfford = diamonds >= CurrentQuickBuyPrice;
}

void CharacterMergeManager::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    if (!m_EnableParachuteTimer)
        return;
    m_ParachuteTimer += elapseSeconds;
    if (m_ParachuteTimer > static_cast<float>(m_DefaultConfig.ParachuteRewardInterval)) {
        IsParachuteAvailable = true;
        m_EnableParachuteTimer = false;
        m_ParachuteTimer = 0.f;
        Platform::FlurryLogEventMap(ParachuteAvailableFlurryId);
    }
}

void CharacterMergeManager::ResetParachuteTimer() {
    m_ParachuteTimer = 0.f;
    IsParachuteAvailable = false;
    m_EnableParachuteTimer = true;
}

void CharacterMergeManager::StopParachuteTimer() {
    m_EnableParachuteTimer = false;
}

BigInteger CharacterMergeManager::ParachuteReward() const {
    return MergePrices::ParachuteReward(CurrentQuickBuyPrice);
}

void CharacterMergeManager::CalculateCurrentQuickBuySkinIndex(int maxUnlockedSkinLevel) {
    CurrentQuickBuySkinIndex = MergePrices::QuickBuySkinIndex(maxUnlockedSkinLevel);
}

void CharacterMergeManager::CalculateCurrentQuickBuySkinPrice(int skinIndex) {
    CurrentQuickBuyPrice = m_RuntimeData->GetCharacterPrice(skinIndex);
    IsQuickBuyAfford = m_PlayerData->Diamond() >= CurrentQuickBuyPrice;
}

void CharacterMergeManager::CalculateCurrentQuickBuyPrice() {
    CalculateCurrentQuickBuySkinIndex(m_PlayerData->MaxUnlockedSkinLevel());
    CalculateCurrentQuickBuySkinPrice(CurrentQuickBuySkinIndex);
}

int CharacterMergeManager::CharacterCount() const {
    return static_cast<int>(DataManager::DrFellers().size());
}

const DRFeller* CharacterMergeManager::CharacterRow(int level) const {
    const auto& rows = DataManager::DrFellers();
    if (level < 0 || static_cast<std::size_t>(level) >= rows.size())
        return nullptr;
    return rows[static_cast<std::size_t>(level)];
}

const Sprite* CharacterMergeManager::SkinSprite(int level) const {
    const DRFeller* row = CharacterRow(level);
    if (row == nullptr || m_Sprites == nullptr)
        return nullptr;
    return m_Sprites->Find(fmt::format("{}#{}", SpriteCollection, row->sprite_name));
}

BigInteger CharacterMergeManager::GetCharacterPrice(int level) {
    return m_RuntimeData->GetCharacterPrice(level);
}

// --- board

void CharacterMergeManager::AttachBoard(std::span<MergeSlot* const> cells, float cellWidth, float cellHeight,
                                        MergeBoardView* view, SpriteLibrary* sprites) {
    m_Cells.assign(cells.begin(), cells.end());
    m_CellWidth = cellWidth;
    m_CellHeight = cellHeight;
    m_View = view;
    m_Sprites = sprites;
}

void CharacterMergeManager::DetachBoard() {
    m_Cells.clear();
    m_View = nullptr;
}

int CharacterMergeManager::SlotCode(int index) const {
    const auto& ids = m_PlayerData->MergeSlotCharacterIDs;
    return index >= 0 && static_cast<std::size_t>(index) < ids.size() ? ids[static_cast<std::size_t>(index)]
                                                                      : NotOpened;
}

std::string CharacterMergeManager::SlotPrice(int index) const {
    const auto& prices = m_PlayerData->MergeSlotCharacterPrice;
    return index >= 0 && static_cast<std::size_t>(index) < prices.size()
               ? prices[static_cast<std::size_t>(index)]
               : std::string(MergePrices::NoPrice);
}

void CharacterMergeManager::SetSlot(int index, int code, std::string price) {
    m_PlayerData->SetMergeSlotInfo(index, code, std::move(price));
}

int CharacterMergeManager::UnlockLevel(int index) const {
    const auto* rows = DataManager::DRMergeSlotList();
    if (rows == nullptr || index < 0 || static_cast<std::size_t>(index) >= rows->size()) {
        // Without a row the slot never opens by level (a video still opens it).
        return std::numeric_limits<int>::max();
    }
    return (*rows)[static_cast<std::size_t>(index)].unlock_level;
}

MergeSlot* CharacterMergeManager::GetEmptySlot() const {
    for (MergeSlot* cell : m_Cells) {
        if (cell != nullptr && cell->IsEmpty() && !cell->IsLocked())
            return cell;
    }
    return nullptr;
}

bool CharacterMergeManager::GetEmptySlot(MergeSlot*& slot) const {
    slot = GetEmptySlot();
    return slot != nullptr;
}

std::pair<MergeSlot*, MergeSlot*> CharacterMergeManager::FindMergeablePair() const {
    auto mergeable = [this](const MergeSlot* cell) {
        return cell && !cell->IsEmpty() && !cell->IsLocked() && !cell->IsFreezed() &&
               cell->SkinIndex() + 1 < CharacterCount();
    };
    for (std::size_t a = 0; a < m_Cells.size(); ++a) {
        if (!mergeable(m_Cells[a]))
            continue;
        for (std::size_t b = a + 1; b < m_Cells.size(); ++b)
            if (mergeable(m_Cells[b]) && m_Cells[b]->SkinIndex() == m_Cells[a]->SkinIndex())
                return {m_Cells[a], m_Cells[b]};
    }
    return {nullptr, nullptr};
}

bool CharacterMergeManager::BuyCharacter(MergeSlot& slot, int level, Payment payment, bool skipAnimation) {
    if (!slot.IsEmpty() || slot.IsLocked() || CharacterRow(level) == nullptr)
        return false;
    // Price, slot and purchase count in one commit.
    auto batch = m_PlayerData->Batch();
    const BigInteger price =
        payment == Payment::Free ? CurrentQuickBuyPrice : m_RuntimeData->GetCharacterPrice(level);
    if (payment == Payment::Diamond) {
        if (!m_PlayerData->CanAffordDiamond(price))
            return false;
        m_PlayerData->AddDiamond(-price);
    }
    slot.SpawnFeller(SkinSprite(level), level, MergeState::Empty, skipAnimation);
    SetSlot(slot.SlotIndex(), level, price.ToString());
    if (payment != Payment::Free) {
        m_PlayerData->IncreaseCharacterBuyTimes(level, 1);
        m_RuntimeData->OnCharacterBuyTimesChangedListener(level);
    }
    return true;
}

bool CharacterMergeManager::MoveCharacter(MergeSlot& from, MergeSlot& to) {
    if (&from == &to || from.IsEmpty() || !to.IsEmpty() || to.IsLocked())
        return false;
    auto batch = m_PlayerData->Batch();
    to.SpawnFeller(from, MergeState::Swap);
    SetSlot(to.SlotIndex(), SlotCode(from.SlotIndex()), SlotPrice(from.SlotIndex()));
    from.RemoveFeller();
    SetSlot(from.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
    return true;
}

bool CharacterMergeManager::TryToMerge(MergeSlot& oldSkin, MergeSlot& newSkin) {
    if (&oldSkin == &newSkin || oldSkin.IsEmpty() || newSkin.IsEmpty())
        return false;
    auto batch = m_PlayerData->Batch();
    if (oldSkin.SkinIndex() == newSkin.SkinIndex()) {
        const int level = oldSkin.SkinIndex();
        if (level + 1 >= CharacterCount())
            return false;
        const int next = level + 1;
        if (next > m_PlayerData->MaxUnlockedSkinLevel()) {
            m_PlayerData->SetMaxUnlockedSkinLevel(next);
            if (m_View != nullptr)
                m_View->OnMaxUnlockSkinLevelChanged(next);
        }
        newSkin.SpawnFeller(SkinSprite(next), next, MergeState::Merge, false);
        oldSkin.RemoveFeller();
        SetSlot(newSkin.SlotIndex(), next, std::string(MergePrices::MergedPrice));
        SetSlot(oldSkin.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
        if (m_View != nullptr)
            m_View->OnCharactersMerged(newSkin);
        return true;
    }
    // Different levels trade places, stored codes and prices included.
    const Sprite* draggedSprite = oldSkin.SkinSprite();
    const int draggedLevel = oldSkin.SkinIndex();
    const int draggedCode = SlotCode(oldSkin.SlotIndex());
    const std::string draggedPrice = SlotPrice(oldSkin.SlotIndex());
    oldSkin.SpawnFeller(newSkin, MergeState::Swap);
    SetSlot(oldSkin.SlotIndex(), SlotCode(newSkin.SlotIndex()), SlotPrice(newSkin.SlotIndex()));
    newSkin.SpawnFeller(draggedSprite, draggedLevel, MergeState::Swap, false);
    SetSlot(newSkin.SlotIndex(), draggedCode, draggedPrice);
    return false;
}

BigInteger CharacterMergeManager::DeleteCharacter(MergeSlot& slot) {
    if (slot.IsEmpty())
        return BigInteger(0);
    auto batch = m_PlayerData->Batch();
    const std::string stored = SlotPrice(slot.SlotIndex());
    const BigInteger current = stored == MergePrices::MergedPrice
                                   ? m_RuntimeData->GetCharacterPrice(slot.SkinIndex())
                                   : BigInteger(0);
    const BigInteger refund = MergePrices::DeleteRefund(stored, current);
    slot.RemoveFeller();
    SetSlot(slot.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
    if (refund > BigInteger(0))
        m_PlayerData->AddDiamond(refund);
    return refund;
}

void CharacterMergeManager::RefreshMergeSlotLockState(int maxUnlockedSkinLevel, bool isOpen) {
    auto batch = m_PlayerData->Batch();
    for (MergeSlot* cell : m_Cells) {
        if (cell == nullptr)
            continue;
        const int index = cell->SlotIndex();
        const int code = SlotCode(index);
        if (code == NotOpened) {
            const bool reached = maxUnlockedSkinLevel >= UnlockLevel(index);
            cell->RefreshState(!reached);
            if (reached) {
                SetSlot(index, EmptyCode, std::string(MergePrices::NoPrice));
                if (!isOpen)
                    AddSlot();
            }
            continue;
        }
        if (!isOpen)
            continue;
        cell->RefreshState(false);
        if (code >= 0) {
            if (CharacterRow(code) == nullptr) {
                // A level the tables no longer have: keep the save, show the cell empty.
                Log::Warning("Merge slot {} holds unknown character level {}", index, code);
                cell->RemoveFeller();
                continue;
            }
            cell->SpawnFeller(SkinSprite(code), code, MergeState::Init, true);
        } else {
            cell->RemoveFeller();
        }
    }
}

void CharacterMergeManager::UnlockSlotByVideo(MergeSlot& slot) {
    if (!slot.IsLocked())
        return;
    auto batch = m_PlayerData->Batch();
    slot.RefreshState(false);
    SetSlot(slot.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
    AddSlot();
}

void CharacterMergeManager::AddSlot() {
    const int index = m_PlayerData->MergeSlotLayoutConfigIndex() + 1;
    if (index < SlotLayoutConfigs::Count) {
        m_PlayerData->SetMergeSlotLayoutConfigIndex(index);
        RefreshSlotLayout(SlotLayoutConfigs::Get(index));
    } else {
        m_PlayerData->SetMergeSlotLayoutConfigIndex(SlotLayoutConfigs::LastIndex);
    }
}

void CharacterMergeManager::ApplyStoredSlotLayout() {
    RefreshSlotLayout(SlotLayoutConfigs::Get(m_PlayerData->MergeSlotLayoutConfigIndex()));
}

void CharacterMergeManager::RefreshSlotLayout(std::span<const int> config) {
    const auto positions = SlotLayoutConfigs::CellPositions(config, m_CellWidth, m_CellHeight);
    for (std::size_t i = 0; i < m_Cells.size(); ++i) {
        MergeSlot* cell = m_Cells[i];
        if (cell == nullptr)
            continue;
        const bool shown = i < positions.size();
        cell->GetObject().SetActive(shown);
        if (shown)
            cell->GetTransform().SetLocalPosition(glm::vec3(positions[i], 0.f));
    }
}

} // namespace tc::game
