/*
 * Runs the merge board: buying, moving, merging, swapping and deleting characters, opening slots,
 * and the quick-buy price and parachute timer beside it. Each slot has a code and a price text
 * held in m_Board and in the player data, and SetSlot writes both, while the MergeSlot cells only
 * display them. SetPlayerData must come before any board or price work, and AttachBoard before
 * anything that needs cells. The changing operations open a batch first, so slots, diamonds and
 * counters are saved together.
 */
#include "game/economy/CharacterMergeManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/FlurryId.h"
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
constexpr int NotOpened = MergeBoard::NotOpened;
constexpr int EmptyCode = MergeBoard::Empty;
} // namespace

CharacterMergeManager::CharacterMergeManager(PlayerData& playerData, PlayerRuntimeData& runtimeData,
                                             EventBus& events, const DefaultConfig* config)
    : CharacterMergeManager(events, config) {
    SetPlayerData(playerData, runtimeData);
}

// Leaves the player data pointers unset until SetPlayerData. The config is only pointed to here
// and copied in OnInit, so it has to live until then.
CharacterMergeManager::CharacterMergeManager(EventBus& events, const DefaultConfig* config)
    : m_Events(events), m_ConfigSource(config) {}

void CharacterMergeManager::SetPlayerData(PlayerData& playerData, PlayerRuntimeData& runtimeData) {
    m_PlayerData = &playerData;
    m_RuntimeData = &runtimeData;
    LoadBoard();
}

CharacterMergeManager::~CharacterMergeManager() = default;

void CharacterMergeManager::OnInit() {
    m_DefaultConfig = m_ConfigSource != nullptr ? *m_ConfigSource : DefaultConfig{};
    // Made before the save is loaded, the board is read when the player data arrives.
    if (m_PlayerData != nullptr)
        LoadBoard();
    // The handler captures this, so the manager must outlive the subscription.
    m_DiamondSubscription = m_Events.Subscribe<DiamondChangedEventArgs>(
        [this](const DiamondChangedEventArgs& e) { OnDiamondChanged(e.NewDiamondAmount); });
}

void CharacterMergeManager::OnDiamondChanged(const BigInteger& diamonds) {
    // Compares with the last calculated price, so the flag follows changes in diamonds; a change
    // in price refreshes it in CalculateCurrentQuickBuySkinPrice.
    IsQuickBuyAfford = diamonds >= CurrentQuickBuyPrice;
}

void CharacterMergeManager::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    if (!m_EnableParachuteTimer)
        return;
    m_ParachuteTimer += elapseSeconds;
    // Fires once per reset: the flag goes up, the timer switches itself off, and only
    // ResetParachuteTimer starts it again. With an interval of 60 it fires on the first frame
    // whose sum is above 60, not at exactly 60.
    if (m_ParachuteTimer > static_cast<float>(m_DefaultConfig.ParachuteRewardInterval)) {
        IsParachuteAvailable = true;
        m_EnableParachuteTimer = false;
        m_ParachuteTimer = 0.f;
        Platform::FlurryLogEventMap(FlurryId::ParachuteAvailable);
    }
}

void CharacterMergeManager::ResetParachuteTimer() {
    m_ParachuteTimer = 0.f;
    IsParachuteAvailable = false;
    m_EnableParachuteTimer = true;
}

void CharacterMergeManager::StopParachuteTimer() {
    // Leaves the elapsed seconds and IsParachuteAvailable as they are, so a parachute already on
    // offer stays available.
    m_EnableParachuteTimer = false;
}

BigInteger CharacterMergeManager::ParachuteReward() const {
    // Derived from the stored quick-buy price, so that price has to be calculated before the
    // reward is asked for.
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
    // The index comes first because the price is looked up for it.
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
    // A character's level is its position in the table, so a valid level runs from 0 to the row
    // count less one.
    return rows[static_cast<std::size_t>(level)];
}

const Sprite* CharacterMergeManager::SkinSprite(int level) const {
    const DRFeller* row = CharacterRow(level);
    // Null for an unknown level, and also before a board has brought its sprite library.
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
    // The pointers are copied, so the caller's span may go away, but the cells themselves must
    // live until DetachBoard.
    m_Cells.assign(cells.begin(), cells.end());
    m_CellWidth = cellWidth;
    m_CellHeight = cellHeight;
    m_View = view;
    m_Sprites = sprites;
}

void CharacterMergeManager::DetachBoard() {
    // Only the cells and the view are dropped. The codes and prices in m_Board stay, but with no
    // cells GetEmptySlot returns null.
    m_Cells.clear();
    m_View = nullptr;
}

void CharacterMergeManager::LoadBoard() {
    m_Board =
        MergeBoard::FromSaved(m_PlayerData->MergeSlotCharacterIDs, m_PlayerData->MergeSlotCharacterPrice);
}

int CharacterMergeManager::SlotCode(int index) const {
    return m_Board.Cell(index).code;
}

std::string CharacterMergeManager::SlotPrice(int index) const {
    return m_Board.Has(index) ? m_Board.Cell(index).price : std::string(MergePrices::NoPrice);
}

void CharacterMergeManager::SetSlot(int index, int code, std::string price) {
    // The board takes its copy before the text is moved into the player data; in the other order
    // it would store a moved-from string.
    m_Board.Set(index, code, price);
    m_PlayerData->SetMergeSlotInfo(index, code, std::move(price));
}

MergeSlot* CharacterMergeManager::CellAt(int index) const {
    // Matched by slot index and not by position, since the list may contain null entries and its
    // order is not relied on.
    for (MergeSlot* cell : m_Cells)
        if (cell != nullptr && cell->SlotIndex() == index)
            return cell;
    return nullptr;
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
    // The board decides which slot is free and the cell list supplies the object, so null means
    // either no free slot or no cell attached for it.
    const auto index = m_Board.FirstFreeCell();
    return index ? CellAt(*index) : nullptr;
}

bool CharacterMergeManager::GetEmptySlot(MergeSlot*& slot) const {
    slot = GetEmptySlot();
    return slot != nullptr;
}

std::pair<MergeSlot*, MergeSlot*> CharacterMergeManager::FindMergeablePair() const {
    // A cell being dragged is not offered.
    auto mergeable = [this](const MergeSlot* cell) {
        // The last test leaves out the top level, which has nothing to merge into: with 10
        // characters, level 9 fails because 9 + 1 is not below 10.
        return cell && m_Board.HoldsCharacter(cell->SlotIndex()) && !m_Board.IsLocked(cell->SlotIndex()) &&
               !cell->IsFreezed() && SlotCode(cell->SlotIndex()) + 1 < CharacterCount();
    };
    // The first cell that has a partner wins, not the lowest level: for levels 2, 0, 0, 2 the
    // result is the first and the last cell. The inner loop starts after a, so a cell is never
    // paired with itself.
    for (std::size_t a = 0; a < m_Cells.size(); ++a) {
        if (!mergeable(m_Cells[a]))
            continue;
        for (std::size_t b = a + 1; b < m_Cells.size(); ++b)
            if (mergeable(m_Cells[b]) &&
                SlotCode(m_Cells[b]->SlotIndex()) == SlotCode(m_Cells[a]->SlotIndex()))
                return {m_Cells[a], m_Cells[b]};
    }
    return {nullptr, nullptr};
}

bool CharacterMergeManager::BuyCharacter(MergeSlot& slot, int level, Payment payment, bool skipAnimation) {
    // Tested before the batch is opened, so a refused purchase changes nothing.
    if (!m_Board.IsFree(slot.SlotIndex()) || CharacterRow(level) == nullptr)
        return false;
    // Price, slot and purchase count in one commit.
    auto batch = m_PlayerData->Batch();
    // Read before the purchase is counted below, so the amount paid and the amount recorded are
    // the same. A free character is recorded at the quick-buy price, although nothing is charged.
    const BigInteger price =
        payment == Payment::Free ? CurrentQuickBuyPrice : m_RuntimeData->GetCharacterPrice(level);
    if (payment == Payment::Diamond) {
        if (!m_PlayerData->CanAffordDiamond(price))
            return false;
        m_PlayerData->AddDiamond(-price);
    }
    slot.SpawnFeller(SkinSprite(level), level, MergeState::Empty, skipAnimation);
    SetSlot(slot.SlotIndex(), level, price.ToString());
    // A video purchase counts like a diamond one, and the runtime data is told about the new count
    // for that level; a free character leaves the count alone.
    if (payment != Payment::Free) {
        m_PlayerData->IncreaseCharacterBuyTimes(level, 1);
        m_RuntimeData->OnCharacterBuyTimesChangedListener(level);
    }
    return true;
}

bool CharacterMergeManager::MoveCharacter(MergeSlot& from, MergeSlot& to) {
    if (&from == &to || !m_Board.HoldsCharacter(from.SlotIndex()) || !m_Board.IsFree(to.SlotIndex()))
        return false;
    auto batch = m_PlayerData->Batch();
    // The target takes over from the source cell while that one is still filled. Its code and
    // price are copied for the same reason before the source is emptied.
    to.SpawnFeller(from, MergeState::Swap);
    SetSlot(to.SlotIndex(), SlotCode(from.SlotIndex()), SlotPrice(from.SlotIndex()));
    from.RemoveFeller();
    SetSlot(from.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
    return true;
}

// Drops the character of oldSkin onto newSkin. Equal levels merge into newSkin and give true;
// different levels trade places and give false, so false does not mean that nothing changed.
bool CharacterMergeManager::TryToMerge(MergeSlot& oldSkin, MergeSlot& newSkin) {
    const int oldIndex = oldSkin.SlotIndex();
    const int newIndex = newSkin.SlotIndex();
    if (&oldSkin == &newSkin || !m_Board.HoldsCharacter(oldIndex) || !m_Board.HoldsCharacter(newIndex))
        return false;
    auto batch = m_PlayerData->Batch();
    if (SlotCode(oldIndex) == SlotCode(newIndex)) {
        const int level = SlotCode(oldIndex);
        // Two characters of the top level neither merge nor swap.
        if (level + 1 >= CharacterCount())
            return false;
        const int next = level + 1;
        // Two of level 3 give level 4, which raises the maximum only if it was below 4. The view
        // hears of this while both slots still hold their old codes; OnCharactersMerged comes
        // after both are written.
        if (next > m_PlayerData->MaxUnlockedSkinLevel()) {
            m_PlayerData->SetMaxUnlockedSkinLevel(next);
            if (m_View != nullptr)
                m_View->OnMaxUnlockSkinLevelChanged(next);
        }
        newSkin.SpawnFeller(SkinSprite(next), next, MergeState::Merge, false);
        oldSkin.RemoveFeller();
        // A merged character has no purchase price of its own. The marker stored instead makes
        // DeleteCharacter look up the current price of its level.
        SetSlot(newSkin.SlotIndex(), next, std::string(MergePrices::MergedPrice));
        SetSlot(oldSkin.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
        if (m_View != nullptr)
            m_View->OnCharactersMerged(newSkin);
        return true;
    }
    // Different levels trade places, stored codes and prices included.
    const int draggedCode = SlotCode(oldIndex);
    // Copied up front because the write to oldIndex below replaces it. The target's price needs no
    // copy, as it is read before newIndex is written.
    const std::string draggedPrice = SlotPrice(oldIndex);
    const int targetCode = SlotCode(newIndex);
    oldSkin.SpawnFeller(SkinSprite(targetCode), targetCode, MergeState::Swap, false);
    SetSlot(oldIndex, targetCode, SlotPrice(newIndex));
    newSkin.SpawnFeller(SkinSprite(draggedCode), draggedCode, MergeState::Swap, false);
    SetSlot(newIndex, draggedCode, draggedPrice);
    return false;
}

BigInteger CharacterMergeManager::DeleteCharacter(MergeSlot& slot) {
    if (!m_Board.HoldsCharacter(slot.SlotIndex()))
        return BigInteger(0);
    auto batch = m_PlayerData->Batch();
    // Price and code are read before the slot is emptied, since both feed the refund.
    const std::string stored = SlotPrice(slot.SlotIndex());
    // The current price matters only for a merged character; otherwise the refund is worked out
    // from the stored text and 0 is passed.
    const BigInteger current = stored == MergePrices::MergedPrice
                                   ? m_RuntimeData->GetCharacterPrice(SlotCode(slot.SlotIndex()))
                                   : BigInteger(0);
    const BigInteger refund = MergePrices::DeleteRefund(stored, current);
    slot.RemoveFeller();
    SetSlot(slot.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
    // The balance is left untouched when there is nothing to give back.
    if (refund > BigInteger(0))
        m_PlayerData->AddDiamond(refund);
    return refund;
}

// With isOpen the saved board is loaded again and each attached cell is redrawn. Without it only
// slots not yet opened are looked at, so characters on the board are not spawned again when a new
// level is reached.
void CharacterMergeManager::RefreshMergeSlotLockState(int maxUnlockedSkinLevel, bool isOpen) {
    auto batch = m_PlayerData->Batch();
    // Each opening shows the board as saved.
    if (isOpen)
        LoadBoard();
    for (MergeSlot* cell : m_Cells) {
        if (cell == nullptr)
            continue;
        const int index = cell->SlotIndex();
        const int code = SlotCode(index);
        if (code == NotOpened) {
            // A slot with unlock level 8 stays locked at a maximum of 7 and opens at 8. Once its
            // code changes to empty, later calls no longer come through this branch.
            const bool reached = maxUnlockedSkinLevel >= UnlockLevel(index);
            m_Board.SetLocked(index, !reached);
            cell->RefreshState(!reached);
            if (reached) {
                SetSlot(index, EmptyCode, std::string(MergePrices::NoPrice));
                // The layout advances by one step for each slot reached outside an opening; during
                // an opening its index is left as it is.
                if (!isOpen)
                    AddSlot();
            }
            continue;
        }
        if (!isOpen)
            continue;
        m_Board.SetLocked(index, false);
        cell->RefreshState(false);
        // Codes from 0 up are character levels; the negative one left at this point means an empty
        // cell.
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
    // A slot that is already open is left alone, so a repeated call neither wipes its character
    // nor advances the layout again.
    if (!m_Board.IsLocked(slot.SlotIndex()))
        return;
    auto batch = m_PlayerData->Batch();
    m_Board.SetLocked(slot.SlotIndex(), false);
    slot.RefreshState(false);
    // The locked flag belongs to the board only; writing the empty code is what puts the opened
    // slot into the save.
    SetSlot(slot.SlotIndex(), EmptyCode, std::string(MergePrices::NoPrice));
    AddSlot();
}

void CharacterMergeManager::AddSlot() {
    // Moves one layout further: stored index 2 becomes 3 and is applied at once. Past the end the
    // index is held at the last layout and the cells stay where they are.
    const int index = m_PlayerData->MergeSlotLayoutConfigIndex() + 1;
    if (index < SlotLayoutConfigs::Count) {
        m_PlayerData->SetMergeSlotLayoutConfigIndex(index);
        RefreshSlotLayout(SlotLayoutConfigs::Get(index));
    } else {
        m_PlayerData->SetMergeSlotLayoutConfigIndex(SlotLayoutConfigs::LastIndex);
    }
}

void CharacterMergeManager::ApplyStoredSlotLayout() {
    // Shows the saved layout without changing its index. The cell size comes from AttachBoard, so
    // that has to be called first.
    RefreshSlotLayout(SlotLayoutConfigs::Get(m_PlayerData->MergeSlotLayoutConfigIndex()));
}

void CharacterMergeManager::RefreshSlotLayout(std::span<const int> config) {
    const auto positions = SlotLayoutConfigs::CellPositions(config, m_CellWidth, m_CellHeight);
    for (std::size_t i = 0; i < m_Cells.size(); ++i) {
        MergeSlot* cell = m_Cells[i];
        if (cell == nullptr)
            continue;
        // Positions are dealt out in list order: a layout with 5 positions and 12 cells shows
        // cells 0 to 4 and hides 5 to 11. A null entry still uses up its position, so the others
        // do not shift.
        const bool shown = i < positions.size();
        cell->GetObject().SetActive(shown);
        if (shown)
            cell->GetTransform().SetLocalPosition(glm::vec3(positions[i], 0.f));
    }
}

} // namespace tc::game
