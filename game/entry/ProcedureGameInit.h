#pragma once

#include "game/entry/ProcedureBase.h"

namespace tc {
class EngineContext;
}

namespace tc::game {

// Loads the tables and the player data, settles an unpaid finished level and initialises the
// theme and craft managers; one frame long, or, when the save was set aside and a backup opens,
// until the player has said whether to restore it: the player data is loaded after the answer.
class ProcedureGameInit : public ProcedureBase {
public:
    explicit ProcedureGameInit(EngineContext& context) : m_Context(context) {}

    void OnEnter(ProcedureManager& owner) override;
    void OnUpdate(ProcedureManager& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    bool OfferBackup();
    void Answered(bool restore);
    void LoadGame();

    EngineContext& m_Context;
    bool m_AwaitingAnswer = false;
};

} // namespace tc::game
