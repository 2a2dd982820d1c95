#pragma once

#include "game/entry/ProcedureBase.h"

namespace tc {
class EngineContext;
}

namespace tc::game {

// The last procedure: starts the level; from here on the level controller runs the game.
class ProcedureGame : public ProcedureBase {
public:
    explicit ProcedureGame(EngineContext& context) : m_Context(context) {}
    void OnEnter(ProcedureManager& owner) override;

private:
    EngineContext& m_Context;
};

} // namespace tc::game
