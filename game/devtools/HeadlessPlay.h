#pragma once

#include "engine/core/BigInteger.h"
#include "engine/core/ListenerHandle.h"

#include <glm/vec2.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tc {
class EngineContext;
}

namespace tc::game {

class GameManager;
class PlayStatsObserver;

// Headless play: a bot taps the screen as a player would — the level-finish form's collect
// button when it shows, the merge board's start button, the video tree dialog's "no thanks", and
// (with autobuy) the cheapest affordable upgrade button of the main menu; when videos are watched
// it takes every video offer it meets instead, the boost buttons among them — and the end-of-run
// report.
class HeadlessPlay {
public:
    // The kinds of video offer the bot takes, as the report counts them.
    enum class VideoOffer { LevelFinish, VideoTree, Shop, Board, DoubleCoin, DoubleSpeed, Squad, Count };

    // The bot stops play through the run's observer when it gets stuck.
    HeadlessPlay(EngineContext& context, PlayStatsObserver& observer, bool autobuy, bool takeVideos = false);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    int UpgradesBought() const { return m_Upgrades; }
    int Collects() const { return m_Collects; }
    int VideosTaken(VideoOffer kind) const { return m_Videos[static_cast<int>(kind)]; }
    // The report lines: levels, logs, gold, seconds per level, what the bot did (when one
    // played), speed.
    static std::string Report(EngineContext& context, const PlayStatsObserver& observer,
                              const HeadlessPlay* bot, double wallSeconds);

private:
    void Decide();
    bool DecideMergeBoard(class CharacterMergeForm& form);
    bool DecideVideoTree(class VideoTreeForm& form);
    // A boost button of the main menu that sells its boost for a video and has settled.
    bool DecideBoost();
    void DecideShop(class CharacterShopForm& shop);
    void TakeVideo(VideoOffer kind, glm::vec2 at);
    // Videos the scripted host has been asked to show so far.
    int VideosShown() const;
    // On the map: the first-purchase guide's theme, else an affordable new theme, else back.
    void DecideMap(class MapForm& form);
    // The map button of the main menu when a theme can be bought and the gold covers it.
    bool DecideOpenMap();
    // The craft screen: the tutorial's build button, every affordable task through the build
    // dialog, the area's reward, the close-area button, then back.
    bool DecideCraft();
    bool DecideOpenCraft();
    void Touch();
    void Tap(glm::vec2 at);
    void Drag(glm::vec2 from, glm::vec2 to);
    std::optional<glm::vec2> CheapestUpgradeTap(int& kind) const;
    GameManager* Game() const;

    EngineContext& m_Context;
    PlayStatsObserver& m_Observer;
    bool m_AutoBuy;
    bool m_TakeVideos;
    int m_Videos[static_cast<int>(VideoOffer::Count)] = {};
    int m_NoThanks = 0;
    int m_VideoWait = 0;
    std::optional<VideoOffer> m_PendingVideo;
    int m_VideosShownBefore = 0;
    // Video offers tried on this visit of the merge board.
    bool m_BoardSlotVideoTried = false;
    bool m_ShopVisited = false;
    bool m_ShopVideoTried = false;
    ListenerHandle m_DecideHook;
    ListenerHandle m_TouchHook;
    // One touch step per frame: down, moves, up.
    struct TouchStep {
        enum Kind { Down, Move, Up } kind;
        glm::vec2 at;
    };
    std::deque<TouchStep> m_Steps;
    int m_Cooldown = 0;
    int m_Upgrades = 0;
    int m_UpgradesByKind[3] = {0, 0, 0};
    int m_Collects = 0;
    int m_OfflineCollects = 0;
    int m_ThemesBought = 0;
    int m_MergeStarts = 0;
    int m_MergeTouchesThisVisit = 0;
    // The board and the diamonds when a touch last changed them.
    std::vector<int> m_LastBoard;
    BigInteger m_LastBoardDiamonds;
    int m_CharactersBought = 0;
    std::optional<BigInteger> m_LastBuyDiamonds;
    bool m_BuyingDone = false;
    int m_Merges = 0;
    int m_Trashed = 0;
    bool m_CraftBuildTried = false;
};

} // namespace tc::game
