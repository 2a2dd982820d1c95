#pragma once

#include "game/entry/ProcedureBase.h"

namespace tc {
class EngineContext;
}

namespace tc::game {

// The entrance procedure: device switches and the saved sound settings; one frame long.
class ProcedureLaunch : public ProcedureBase {
public:
    explicit ProcedureLaunch(EngineContext& context) : m_Context(context) {}

    void OnEnter(ProcedureManager& owner) override;
    void OnUpdate(ProcedureManager& owner, float elapseSeconds, float realElapseSeconds) override;
    // Applies the stored mute flags and volumes of the three sound groups.
    static void InitSoundSettings(EngineContext& context);

private:
    EngineContext& m_Context;
};

} // namespace tc::game
