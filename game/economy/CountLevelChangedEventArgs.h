#pragma once

#include "engine/framework/GameEventArgs.h"
#include "engine/framework/ReferencePool.h"

#include <memory>

namespace tc::game {

// The worker-count upgrade level, fired by the crowd manager at level start and after a count level-up.
class CountLevelChangedEventArgs : public GameEventArgs {
public:
    // One id per event type, made from the type's identity on first use; never saved.
    static int EventId() { return EventIdOf<CountLevelChangedEventArgs>(); }
    int Id() const override { return EventId(); }

    // An instance from the reference pool holding the value.
    static std::unique_ptr<CountLevelChangedEventArgs> Create(int value) {
        auto args = ReferencePool::Acquire<CountLevelChangedEventArgs>();
        args->NewCountLevel = value;
        return args;
    }
    // The pool calls this when the instance comes back; the value is simply overwritten by the next Create.
    void Clear() override {}

    int NewCountLevel = 0;
};

} // namespace tc::game
