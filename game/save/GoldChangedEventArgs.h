#pragma once

#include "engine/core/BigInteger.h"
#include "engine/framework/GameEventArgs.h"
#include "engine/framework/ReferencePool.h"

#include <memory>

namespace tc::game {

// The gold amount after a change, fired by the gold setter of the player data with no sender.
class GoldChangedEventArgs : public GameEventArgs {
public:
    // One id per event type, made from the type's identity on first use; never saved.
    static int EventId() { return EventIdOf<GoldChangedEventArgs>(); }
    int Id() const override { return EventId(); }

    // An instance from the reference pool holding the value.
    static std::unique_ptr<GoldChangedEventArgs> Create(const BigInteger& value) {
        auto args = ReferencePool::Acquire<GoldChangedEventArgs>();
        args->NewGoldAmount = value;
        return args;
    }
    // The pool calls this when the instance comes back; the value is simply overwritten by the next Create.
    void Clear() override {}

    BigInteger NewGoldAmount;
};

} // namespace tc::game
