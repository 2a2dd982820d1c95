#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

class Clock;

// Steps every running routine once per frame, in the order they were started. A routine is
// owned by a token: when the token dies (its component or object was destroyed) or the
// owner reports itself inactive, the routine is stopped and its frame destroyed.
class RoutineRunner {
public:
    using RoutineId = std::uint64_t;
    // Asked each frame; false stops the routine (an inactive owner).
    using ActiveCheck = bool (*)(const void* owner);

    explicit RoutineRunner(const Clock& clock) : m_Clock(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait and keeps it. Returns 0 if it ended at once.
    RoutineId Start(Routine routine, std::weak_ptr<const void> owner = {}, ActiveCheck active = nullptr);
    void Stop(RoutineId id);
    // Stops every routine of this owner.
    void StopAll(const void* owner);
    void StopEverything();

    // Resumes each routine whose wait has ended.
    void Update();

    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;
    const Clock& GetClock() const { return m_Clock; }

private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle handle;
        std::weak_ptr<const void> owner;
        const void* ownerKey = nullptr;
        bool hasOwner = false;
        ActiveCheck active = nullptr;
        bool stopped = false;
    };
    bool Step(Entry& entry);
    void RemoveStopped();
    bool WaitOver(const RoutineWait& wait) const;
    static void DestroyChain(Routine::Handle handle);

    const Clock& m_Clock;
    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Started;
    RoutineId m_NextId = 1;
    bool m_Updating = false;
};

} // namespace tc
