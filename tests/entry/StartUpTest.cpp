/*
 * Boots the game inside the test process and steps it in frames of 1/60 s, from the launcher's
 * loading screen into the main scene. A test boots, advances the frames and then reads the scene,
 * the preferences, the captured log, the recording host or the GameEntry statics. The two loading
 * screens are linked by the LoadingPercent preference: the launcher stores the target it fills to,
 * and the main scene's bar starts there. The services are built on the context, so they are
 * created after it and released before it.
 */
#include "RecordingHost.h"
#include "engine/app/EngineContext.h"
#include "engine/audio/SoundComponent.h"
#include "engine/core/LogCapture.h"
#include "engine/framework/ReferencePool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBindList.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UISystem.h"
#include "game/entry/FakeLoading.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/entry/Loading.h"
#include "game/level/GameManager.h"
#include "game/platform/Platform.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace tc::game {
namespace {

struct StartUp : ::testing::Test {
    // Outlives the context: the entry object's statics and the tables go back when the test ends.
    tc::testing::GameStatics statics;
    std::unique_ptr<EngineContext> context;
    std::unique_ptr<GameServices> services;
    // Not owned: the context holds the host. It stays null unless Boot is asked to attach one, and
    // must not be used once that context is gone.
    testing::RecordingHost* host = nullptr;
    LogCapture log;

    void Boot(const std::string& device = "", bool attachHost = false) {
        // The services refer to the old context and have to go before it is replaced. The
        // assignment below builds the new context before it destroys the old one, so a test that
        // boots repeatedly resets the context itself first.
        services.reset();
        context = std::make_unique<EngineContext>(tc::TestEngineOptions(7));
        services = std::make_unique<GameServices>(*context, GameServices::Options{.paintUI = false});
        // The device name and the host are put in place before Install and Launch, so that the
        // start-up code can see them.
        context->deviceModel = device;
        if (attachHost) {
            auto h = std::make_unique<testing::RecordingHost>();
            // The raw pointer is taken before the move, which leaves h empty.
            host = h.get();
            context->SetHost(std::move(h));
        }
        GameBootstrap::Install(*context);
        GameBootstrap::Launch(*context);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            context->RunFrame(1.0 / 60.0);
    }
    // Null once the scene has no object of that name, as after the change to the main scene.
    Loading* FindLoading() {
        SceneObject* o = context->scene.Find("Loading");
        return o ? o->GetComponent<Loading>() : nullptr;
    }
    void TearDown() override {
        services.reset();
        context.reset();
    }
};

// Frames of 1/60 s until a fill of `seconds` has passed its end.
int FramesPast(float seconds) {
    // The extra frame makes the time run strictly past the end: 2.51 s is 150.6 frames, cut to
    // 150, plus one gives 151 frames or about 2.517 s.
    return static_cast<int>(std::floor(seconds * 60.f)) + 1;
}

TEST_F(StartUp, LauncherWaitsTenFramesThenFillsToItsTargetInItsDuration) {
    Boot("", true);
    Frames(10);
    Loading* loading = FindLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->SplashHidden());
    EXPECT_EQ(loading->Progress(), 0.f);
    EXPECT_EQ(log.Count("Unknown component type"), 0) << "the loading screen's layout builds";
    EXPECT_EQ(host->Count("internalHideFakeLoading"), 0);

    Frames(1); // the 11th frame hides the splash
    EXPECT_TRUE(loading->SplashHidden());
    EXPECT_EQ(host->Count("internalHideFakeLoading"), 1);
    // The default of -1 makes a key that was never written fail the lower bound.
    int target = context->Prefs().GetInt("LoadingPercent", -1);
    EXPECT_GE(target, 80);
    EXPECT_LE(target, 90);
    EXPECT_EQ(loading->RandomTarget(), target);

    const float duration = loading->LoadingDuration();
    EXPECT_GT(duration, 0.f);
    // Thirty frames per second of duration is half the fill, cut to whole frames. The expected
    // value therefore uses the frames really run: for 2.55 s and a target of 84, 76 frames give 84
    // * 1.267 / 2.55, about 41.7 percent. Progress itself runs from 0 to 1.
    const int half = static_cast<int>(duration * 30.f);
    Frames(half); // half the fill later the bar is about half way
    EXPECT_NEAR(loading->Progress() * 100.f, target * (half / 60.f) / duration, 2.f);
    Slider* bar = loading->GetObject().GetComponent<UIBindList>()->Get<Slider>(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Value(), loading->Progress()) << "the bar on screen shows it";
    EXPECT_EQ(context->scenes.ActiveScene(), "Launcher");
    // Runs what remains, so that the frames since the splash went add up to FramesPast(duration).
    Frames(FramesPast(duration) - half);
    EXPECT_EQ(context->scenes.ActiveScene(), "Main");
}

TEST_F(StartUp, ProceduresRunOneFrameEachOnTheFirstThreeFramesOfTheMainScene) {
    Boot();
    // Run until the main scene is built, then count its frames.
    int guard = 0;
    // The guard stops after 200 frames, so a start that never gets to the main scene fails on the
    // check below and does not hang.
    while (context->scenes.ActiveScene() != "Main" && guard++ < 200)
        Frames(1);
    ASSERT_EQ(context->scenes.ActiveScene(), "Main");
    Frames(3);
    // The filter keeps each procedure's entry line in log order. Comparing the whole list checks
    // the order and the frame numbers, and that no other procedure was entered.
    auto lines = log.Lines();
    std::vector<std::string> entered;
    for (auto& l : lines)
        if (l.text.find(" OnEnter, frame ") != std::string::npos)
            entered.push_back(l.text);
    EXPECT_EQ(entered, (std::vector<std::string>{"ProcedureLaunch OnEnter, frame 1",
                                                 "ProcedureGameInit OnEnter, frame 2",
                                                 "ProcedureGame OnEnter, frame 3"}));
    EXPECT_NE(GameEntry::Game, nullptr);
    EXPECT_NE(GameEntry::Sound, nullptr);
    EXPECT_NE(GameEntry::Event, nullptr);
    EXPECT_NE(GameEntry::FSM, nullptr);
}

TEST_F(StartUp, MainBarContinuesFromTheLauncherTargetAndRequestsTheBannerOnce) {
    Boot("", true);
    int guard = 0;
    while (context->scenes.ActiveScene() != "Main" && guard++ < 200)
        Frames(1);
    // Read before the main scene's first frame, so it is the value the launcher left behind.
    int target = context->Prefs().GetInt("LoadingPercent", -1);
    Frames(1); // the entry object starts the bar in the main scene's first frame
    SceneObject* object = context->scene.Find("FakeLoading");
    ASSERT_NE(object, nullptr);
    FakeLoading* fake = object->GetComponent<FakeLoading>();
    EXPECT_EQ(fake->StartProgress(), target);
    // The screen destroys itself later, and the handle can still be asked about it then. The plain
    // pointers to its components must not be used after that.
    Handle<SceneObject> handle(object);
    const float duration = fake->FakeLoadingDuration();
    EXPECT_GT(duration, 0.f);
    // Stops just short of the end, and the three frames below cross it. For 2.51 s that is 149
    // frames (2.48 s) without a banner, then 152 (2.53 s) with one.
    Frames(FramesPast(duration) - 2);
    EXPECT_TRUE(handle.Alive());
    EXPECT_EQ(host->Count("internalShowAdsBanner"), 0);
    Frames(3);
    EXPECT_EQ(host->Count("internalShowAdsBanner"), 1) << "at the end of the fill";
    ASSERT_TRUE(handle.Alive()) << "the screen fades out, not a one-frame cut";
    EXPECT_TRUE(fake->Fading());
    auto* group = object->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    float first = group->Alpha();
    // A tenth of a second into the fade the alpha must lie strictly between its first value and
    // zero.
    Frames(6);
    EXPECT_LT(group->Alpha(), first);
    EXPECT_GT(group->Alpha(), 0.f);
    // The fade is already running, so another full fade length surely passes its end.
    Frames(static_cast<int>(FakeLoading::kFadeOutSeconds * 60.f));
    EXPECT_FALSE(handle.Alive()) << "the screen destroys itself after its fade";
    // Two more seconds show that the request is not repeated.
    Frames(120);
    EXPECT_EQ(host->Count("internalShowAdsBanner"), 1);
}

// Both loading screens cover the whole screen: nothing the level opens under them (the HUD, its
// buttons, a returning player's merge and map buttons) draws over them while they show.
TEST_F(StartUp, LoadingScreensDrawOverEveryForm) {
    Boot();
    // Returns an AssertionResult, so a failure names the object that draws over the cover.
    auto topIsCover = [this](const char* cover) {
        SceneObject* root = context->scene.Find(cover);
        if (!root)
            return ::testing::AssertionFailure() << cover << " is not shown";
        // Relies on Collect giving the graphics in drawing order. The cover's items must form the
        // tail: form, cover, cover passes, while cover, form fails, because the form would be
        // painted on top.
        const auto& items = UISystem::Of(context->scene)->Collect();
        bool inCover = false;
        for (const auto& item : items) {
            bool mine = false;
            // Climbs through the parents, so a graphic at any depth below the cover's root counts
            // as part of it.
            for (Transform* t = &item.graphic->GetObject().GetTransform(); t; t = t->Parent())
                mine = mine || &t->Object() == root;
            if (inCover && !mine)
                return ::testing::AssertionFailure()
                       << item.graphic->GetObject().Name() << " draws over " << cover;
            inCover = inCover || mine;
        }
        return inCover ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << cover << " draws nothing";
    };
    // Marks the player as a returning one while the launcher is still up, before the main scene
    // reads its state.
    context->Prefs().SetInt("FirstLevelFinished", 1);
    Frames(20);
    EXPECT_TRUE(topIsCover("Loading"));
    int guard = 0;
    while (context->scenes.ActiveScene() != "Main" && guard++ < 200)
        Frames(1);
    Frames(10);
    ASSERT_NE(GameEntry::UI, nullptr);
    // Without an open form beneath it the cover would pass with nothing to cover.
    ASSERT_TRUE(GameEntry::UI->HasUIForm("UI/UIForms/MainMenuForm")) << "the HUD is open under the cover";
    EXPECT_TRUE(topIsCover("FakeLoading"));
}

TEST_F(StartUp, DeviceSwitchesMatchWholeNamesExactly) {
    struct Case {
        const char* model;
        bool lowEnd;
        int antiAliasing;
        bool instancingOff;
    };
    // The two device rules are separate: the first name is a low-end device, the second only loses
    // anti-aliasing and instancing. A change of case or an added suffix matches neither and keeps
    // the defaults, as the empty name does.
    const Case cases[] = {{"Galaxy Nexus", true, 0, false},
                          {"Nexus 10", false, 0, true},
                          {"galaxy nexus", false, 4, false},
                          {"Galaxy Nexus 2", false, 4, false},
                          {"", false, 4, false}};
    for (auto& c : cases) {
        Boot(c.model);
        int guard = 0;
        while (context->scenes.ActiveScene() != "Main" && guard++ < 200)
            Frames(1);
        // The entry object does its work in the main scene's first frame, so the statics are read
        // only after it.
        Frames(1);
        ASSERT_NE(GameEntry::Game, nullptr);
        EXPECT_EQ(GameEntry::Game->LowEndDevice(), c.lowEnd) << c.model;
        EXPECT_EQ(GameEntry::Game->DefaultFontMaterial().IsKeywordEnabled("UNDERLAY_ON"), c.lowEnd)
            << c.model;
        EXPECT_EQ(context->quality.antiAliasing, c.antiAliasing) << c.model;
        EXPECT_EQ(!context->quality.instancingDisabled.empty(), c.instancingOff) << c.model;
        EXPECT_FALSE(context->input.MultiTouchEnabled());
        EXPECT_TRUE(context->input.NeverSleep());
        services.reset();
        context.reset();
        // Puts the statics back, so the next case does not start with pointers into the context
        // just destroyed.
        statics.Restore();
    }
}

TEST_F(StartUp, SoundSettingsAreRestoredAndWrittenBack) {
    // Repeats Boot's steps by hand, because the preferences have to be written between creating
    // the context and launching the game.
    context = std::make_unique<EngineContext>(tc::TestEngineOptions(1));
    services = std::make_unique<GameServices>(*context, GameServices::Options{.paintUI = false});
    context->Prefs().SetInt("Sound.MusicMuted", 1);
    context->Prefs().SetFloat("Sound.SoundVolume", 0.5f);
    context->Prefs().SetInt("Sound.UISoundMuted", 2); // only exactly 1 reads as true
    GameBootstrap::Install(*context);
    GameBootstrap::Launch(*context);
    int guard = 0;
    while (context->scenes.ActiveScene() != "Main" && guard++ < 200)
        Frames(1);
    Frames(1);
    ASSERT_NE(GameEntry::Sound, nullptr);
    EXPECT_TRUE(GameEntry::Sound->IsMuted("Music"));
    EXPECT_FALSE(GameEntry::Sound->IsMuted("UISound"));
    // No music volume was stored, so 0.3 is the default; the sound volume is the stored 0.5.
    EXPECT_FLOAT_EQ(GameEntry::Sound->GetVolume("Music"), 0.3f);
    EXPECT_FLOAT_EQ(GameEntry::Sound->GetVolume("Sound"), 0.5f);
    // The 2 read as false and is written back as 0. The music volume below shows that a default is
    // stored too, since a missing key would give -1.
    EXPECT_EQ(context->Prefs().GetInt("Sound.UISoundMuted", -1), 0);
    EXPECT_FLOAT_EQ(context->Prefs().GetFloat("Sound.MusicVolume", -1.f), 0.3f);
}

} // namespace
} // namespace tc::game
