#pragma once

#include "engine/app/EngineContext.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/UIExtension.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TestEngine.h"

#include <functional>
#include <memory>

namespace tc::game::testing {

// The whole game started headless on a store the test keeps, so a second start (after a crash:
// the world is dropped without its quit listeners) sees what the first one saved.
class LevelTestWorld {
public:
    explicit LevelTestWorld(std::shared_ptr<MemoryPreferenceStore> store,
                            std::unique_ptr<HostActivity> host = {})
        : m_Store(std::move(store)) {
        m_Context = std::make_unique<EngineContext>(tc::TestEngineOptions(11));
        m_Context->SetPrefs(std::make_unique<SharedStore>(m_Store));
        if (host)
            m_Context->SetHost(std::move(host));
        m_Services = std::make_unique<GameServices>(*m_Context, GameServices::Options{.paintUI = false});
        m_Observer = std::make_unique<PlayStatsObserver>(m_Context->scene);
        GameBootstrap::Install(*m_Context);
        GameBootstrap::Launch(*m_Context);
    }
    ~LevelTestWorld() {
        m_Observer.reset();
        m_Services.reset();
        m_Context.reset();
    }

    EngineContext& Context() { return *m_Context; }
    GameManager& Game() { return *GameEntry::Game; }
    const PlayStats& Stats() const { return m_Observer->Stats(); }
    PlayerData& Player() { return *GameEntry::Game->GetPlayerData(); }

    // Ends the running level and waits, as a player does, until its finish form offers the
    // collect button; nullptr if it never does.
    GameFinishForm* EndLevelUntilCollectable() {
        GameEntry::Game->GameOver();
        GameFinishForm* finish = nullptr;
        RunUntil(
            [&] {
                finish = dynamic_cast<GameFinishForm*>(
                    UIExtension::GetUIForm(GameEntry::UI, UIFormId::GameFinishForm));
                return finish && finish->IsGetButtonShown();
            },
            600);
        return finish && finish->IsGetButtonShown() ? finish : nullptr;
    }

    // Runs frames until the condition holds or the frame budget runs out; true if it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            m_Context->input.BeginFrame();
            m_Context->RunFrame(1.0 / 60.0);
            if (GameEntry::Game && GameEntry::Game->GetPlayerData() && done())
                return true;
        }
        return false;
    }

private:
    // Forwards to the kept store; the world owns only this door to it.
    class SharedStore : public PreferenceStore {
    public:
        explicit SharedStore(std::shared_ptr<MemoryPreferenceStore> s) : m_S(std::move(s)) {}
        bool HasKey(std::string_view k) const override { return m_S->HasKey(k); }
        int GetInt(std::string_view k, int d) const override { return m_S->GetInt(k, d); }
        float GetFloat(std::string_view k, float d) const override { return m_S->GetFloat(k, d); }
        std::string GetString(std::string_view k, std::string_view d) const override {
            return m_S->GetString(k, d);
        }
        void SetInt(std::string_view k, int v) override { m_S->SetInt(k, v); }
        void SetFloat(std::string_view k, float v) override { m_S->SetFloat(k, v); }
        void SetString(std::string_view k, std::string_view v) override { m_S->SetString(k, v); }
        void DeleteKey(std::string_view k) override { m_S->DeleteKey(k); }
        std::vector<Entry> Dump() const override { return m_S->Dump(); }

    private:
        std::shared_ptr<MemoryPreferenceStore> m_S;
    };

    // Declared first, so the statics and tables are put back after everything else has gone.
    tc::testing::GameStatics m_Statics;
    std::shared_ptr<MemoryPreferenceStore> m_Store;
    std::unique_ptr<EngineContext> m_Context;
    std::unique_ptr<GameServices> m_Services;
    std::unique_ptr<PlayStatsObserver> m_Observer;
};

} // namespace tc::game::testing
