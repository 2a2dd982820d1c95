#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/EventBus.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/MergeBoard.h"
#include "game/economy/MergeState.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tc {
class Sprite;
class SpriteLibrary;
} // namespace tc

namespace tc::game {

class MergeSlot;
class PlayerData;
class PlayerRuntimeData;
struct DRFeller;

// What the board tells the form that shows it.
class MergeBoardView {
public:
    virtual ~MergeBoardView() = default;
    // A merge reached a level above the old maximum, which is already stored. The form logs it,
    // shows the level, opens slots (RefreshMergeSlotLockState(level, false)), refreshes the quick
    // buy and opens the new-level dialog.
    virtual void OnMaxUnlockSkinLevelChanged(int level) = 0;
    // After every successful merge, once both cells and the save are updated.
    virtual void OnCharactersMerged(MergeSlot& /*target*/) {}
    // The shop bought a character of that level into the cell: the form refreshes its
    // quick-buy price when it is the quick-buy level and plays its drop animation to the cell.
    virtual void OnShopCharacterSpawned(int /*level*/, MergeSlot& /*slot*/) {}
    // The viewer's render texture id, shown by the new-level dialog (0: none).
    virtual int CharacterRenderTextureId() const { return 0; }
};

// The merge board's rules and state (MergeBoard) and the quick-buy and parachute state. One
// instance per run, created by the game manager and ticked every frame with the scaled frame time.
// The form that shows the board attaches its 12 cells, which draw the board; every operation
// changes the board, saves it and redraws the cells it touched.
class CharacterMergeManager {
public:
    // How a bought character is paid for.
    enum class Payment { Diamond, Video, Free };

    // The sprite collection of the character icons; a level's icon is its row's sprite_name.
    static constexpr std::string_view SpriteCollection = "UI/Sprites/CharacterSprites";

    // Made with the level controller, before the player data exists; the board rules wait for
    // SetPlayerData (the controller calls it as soon as it has loaded the save).
    CharacterMergeManager(EventBus& events, const DefaultConfig* config);
    // A board over player data that already exists.
    CharacterMergeManager(PlayerData& playerData, PlayerRuntimeData& runtimeData, EventBus& events,
                          const DefaultConfig* config);
    ~CharacterMergeManager();
    CharacterMergeManager(const CharacterMergeManager&) = delete;
    CharacterMergeManager& operator=(const CharacterMergeManager&) = delete;

    // Takes the configuration and follows the diamond amount.
    void OnInit();
    void SetPlayerData(PlayerData& playerData, PlayerRuntimeData& runtimeData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);

    void ResetParachuteTimer();
    void StopParachuteTimer();
    bool IsParachuteTimerRunning() const { return m_EnableParachuteTimer; }
    float ParachuteTimer() const { return m_ParachuteTimer; }
    // 2.5 x the current quick-buy price, rounded up.
    BigInteger ParachuteReward() const;

    void CalculateCurrentQuickBuySkinIndex(int maxUnlockedSkinLevel);
    void CalculateCurrentQuickBuySkinPrice(int skinIndex);
    // Index from the stored maximum, then its price.
    void CalculateCurrentQuickBuyPrice();

    int CurrentQuickBuySkinIndex = 0;
    BigInteger CurrentQuickBuyPrice;
    bool IsQuickBuyAfford = false;
    bool IsParachuteAvailable = false;

    // Character levels (worker rows in display order) and their icons.
    int CharacterCount() const;
    const DRFeller* CharacterRow(int level) const;
    const Sprite* SkinSprite(int level) const;
    BigInteger GetCharacterPrice(int level);
    PlayerData& Player() { return *m_PlayerData; }

    // --- The board. Cells are indexed by their slot index; cellWidth and cellHeight place them.
    // Icons come from sprites (may be null: cells then show no picture).
    void AttachBoard(std::span<MergeSlot* const> cells, float cellWidth, float cellHeight,
                     MergeBoardView* view, SpriteLibrary* sprites);
    void DetachBoard();
    bool HasBoard() const { return !m_Cells.empty(); }
    std::span<MergeSlot* const> Cells() const { return m_Cells; }
    MergeBoardView* View() const { return m_View; }
    // The board's state: the cells on screen draw it.
    const MergeBoard& Board() const { return m_Board; }

    // The lowest-index open, empty cell (shown or not); nullptr when the board is full.
    MergeSlot* GetEmptySlot() const;
    bool GetEmptySlot(MergeSlot*& slot) const;
    // The first two cells, in board order, whose characters would merge: the same level below the
    // last, neither locked nor being dragged. Both null when there are none.
    std::pair<MergeSlot*, MergeSlot*> FindMergeablePair() const;
    // Puts a character of the level into the cell. A diamond purchase is paid here; every
    // purchase but the free one counts and raises the level's price. The price recorded is the
    // level's price before the purchase (the quick-buy price for the free one). False, changing
    // nothing, for a cell that is locked or taken, a level out of range or too few diamonds.
    bool BuyCharacter(MergeSlot& slot, int level, Payment payment, bool skipAnimation = false);
    // Moves the dragged character onto an open empty cell.
    bool MoveCharacter(MergeSlot& from, MergeSlot& to);
    // Same level: merges into newSkin (nothing for the last level). Different levels: swaps.
    // True only for a merge.
    bool TryToMerge(MergeSlot& oldSkin, MergeSlot& newSkin);
    // Empties the cell and pays back half of its price, rounded up; returns the refund.
    BigInteger DeleteCharacter(MergeSlot& slot);
    // Opens never-opened slots whose unlock level is reached; with isOpen (the form opening)
    // every other cell shows its stored character.
    void RefreshMergeSlotLockState(int maxUnlockedSkinLevel, bool isOpen);
    // A locked cell whose reward video was watched.
    void UnlockSlotByVideo(MergeSlot& slot);
    // Shows one more cell, up to all 12.
    void AddSlot();
    // Places the cells of a layout and hides the rest.
    void RefreshSlotLayout(std::span<const int> config);
    // The stored layout.
    void ApplyStoredSlotLayout();

private:
    void OnDiamondChanged(const BigInteger& diamonds);
    // Reads the board as saved.
    void LoadBoard();
    // Changes a cell of the board and saves it.
    void SetSlot(int index, int code, std::string price);
    MergeSlot* CellAt(int index) const;
    int SlotCode(int index) const;
    std::string SlotPrice(int index) const;
    int UnlockLevel(int index) const;

    PlayerData* m_PlayerData = nullptr;
    PlayerRuntimeData* m_RuntimeData = nullptr;
    EventBus& m_Events;
    const DefaultConfig* m_ConfigSource = nullptr;
    DefaultConfig m_DefaultConfig;
    Subscription m_DiamondSubscription;
    bool m_EnableParachuteTimer = false;
    float m_ParachuteTimer = 0.f;

    MergeBoard m_Board;
    std::vector<MergeSlot*> m_Cells;
    float m_CellWidth = 0.f;
    float m_CellHeight = 0.f;
    MergeBoardView* m_View = nullptr;
    SpriteLibrary* m_Sprites = nullptr;
};

} // namespace tc::game
