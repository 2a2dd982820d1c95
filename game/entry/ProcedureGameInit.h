#pragma once

#include "game/entry/ProcedureBase.h"

namespace tc {
class EngineContext;
}

namespace tc::game {

// Loads the tables and the player data, settles an unpaid finished level and initialises the
// theme and craft managers; one frame long.
class ProcedureGameInit : public ProcedureBase {
public:
    explicit ProcedureGameInit(EngineContext& context) : m_Context(context) {}

    void OnEnter(ProcedureManager& owner) override;
    void OnUpdate(ProcedureManager& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    EngineContext& m_Context;
};

} // namespace tc::game
