#pragma once

#include "engine/framework/Procedure.h"

namespace tc::game {

// Base of the game's procedures; it adds nothing to the framework's.
class ProcedureBase : public Procedure {
public:
    bool UseNativeDialog() const override { return true; }
};

} // namespace tc::game
