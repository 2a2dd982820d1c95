#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/GameEventArgs.h"
#include "engine/framework/ReferencePool.h"

#include <memory>

namespace tc::game {

// The diamond amount after a change, fired by the diamond setter of the player data with no sender.
class DiamondChangedEventArgs : public GameEventArgs {
public:
    // One id per event type, made from the type's identity on first use; never saved.
    static int EventId() { return EventIdOf<DiamondChangedEventArgs>(); }
    int Id() const override { return EventId(); }

    // An instance from the reference pool holding the value.
    static std::unique_ptr<DiamondChangedEventArgs> Create(const BigInteger& value) {
        auto args = ReferencePool::Acquire<DiamondChangedEventArgs>();
        args->NewDiamondAmount = value;
        return args;
    }
    // The pool calls this when the instance comes back; the value is simply overwritten by the next Create.
    void Clear() override {}

    BigInteger NewDiamondAmount;
};

} // namespace tc::game
