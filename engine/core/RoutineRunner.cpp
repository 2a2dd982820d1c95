/*
 * Keeps started coroutines in a list and, on each Update, resumes those whose wait is over. Start
 * runs a routine to its first wait before storing it; Step later works on the innermost child of
 * the chain. While m_Updating is set, Start adds to m_Started, and Stop and StopAll only set a
 * flag, so that they neither move the list nor free a frame that is running. The end of Update
 * sweeps the flagged entries and then merges the new ones.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace tc {

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineRunner::RoutineId RoutineRunner::Start(Routine routine, std::weak_ptr<const void> owner,
                                              ActiveCheck active) {
    if (!routine.Valid())
        return 0;
    Entry entry;
    entry.id = m_NextId++;
    entry.handle = routine.Release();
    // An empty token counts as expired, so a routine started without an owner skips the owner and
    // active checks.
    entry.hasOwner = !owner.expired();
    entry.ownerKey = owner.lock().get();
    entry.owner = std::move(owner);
    entry.active = active;
    entry.handle.promise().runner = this;
    entry.handle.resume();
    if (entry.handle.promise().done) {
        DestroyChain(entry.handle);
        return 0;
    }
    RoutineId id = entry.id;
    // Growing m_Entries during an update could reallocate it while Step holds a reference to one
    // of its entries.
    if (m_Updating)
        m_Started.push_back(std::move(entry));
    else
        m_Entries.push_back(std::move(entry));
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto* list : {&m_Entries, &m_Started})
        for (auto& e : *list)
            if (e.id == id)
                e.stopped = true;
    // During Update the flag has to do: the caller may be the routine itself, and its frame can't
    // be destroyed while it runs.
    if (!m_Updating)
        RemoveStopped();
}

void RoutineRunner::StopAll(const void* owner) {
    for (auto* list : {&m_Entries, &m_Started})
        for (auto& e : *list)
            if (e.hasOwner && e.ownerKey == owner)
                e.stopped = true;
    if (!m_Updating)
        RemoveStopped();
}

void RoutineRunner::StopEverything() {
    for (auto* list : {&m_Entries, &m_Started}) {
        for (auto& e : *list)
            DestroyChain(e.handle);
        list->clear();
    }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    for (auto* list : {&m_Entries, &m_Started})
        for (auto& e : *list)
            if (e.id == id && !e.stopped)
                return true;
    return false;
}

std::size_t RoutineRunner::Count() const {
    return m_Entries.size() + m_Started.size();
}

bool RoutineRunner::WaitOver(const RoutineWait& wait) const {
    // A routine suspended in frame 10 goes on in frame 11 at the earliest, even after Seconds(0).
    if (m_Clock.FrameCount() <= wait.suspendFrame)
        return false;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::ScaledSeconds:
        // The tolerance absorbs rounding: a target of 1.0 is met at 0.9999999995.
        return m_Clock.TimePrecise() >= wait.target - 1e-9;
    case RoutineWait::Kind::RealSeconds:
        return m_Clock.RealtimePrecise() >= wait.target - 1e-9;
    case RoutineWait::Kind::Until:
        return !wait.predicate || wait.predicate();
    case RoutineWait::Kind::Child:
        return false;
    }
    return true;
}

// Resumes the innermost waiting routine of a chain; a finished child hands control back to its
// parent at once. Returns true while the chain goes on.
bool RoutineRunner::Step(Entry& entry) {
    Routine::Handle h = entry.handle;
    while (h.promise().child)
        h = h.promise().child;
    if (!WaitOver(h.promise().wait))
        return true;
    // Example: A awaits B and B awaits C. When C ends, B resumes in the same pass, and A follows
    // if B ends too.
    for (;;) {
        // Cleared before the resume, since the resumed code writes its next wait here.
        h.promise().wait = RoutineWait{};
        h.resume();
        if (!h.promise().done)
            return true;
        Routine::Handle parent = h.promise().parent;
        if (!parent)
            return false;
        // The awaiting Routine object in the parent's frame owns and destroys the child.
        parent.promise().child = {};
        h = parent;
    }
}

void RoutineRunner::Update() {
    m_Updating = true;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        Entry& e = m_Entries[i];
        if (e.stopped)
            continue;
        if (e.hasOwner) {
            auto owner = e.owner.lock();
            if (!owner || (e.active && !e.active(owner.get()))) {
                e.stopped = true;
                continue;
            }
        }
        if (!Step(m_Entries[i]))
            m_Entries[i].stopped = true;
    }
    m_Updating = false;
    RemoveStopped();
    for (auto& e : m_Started)
        m_Entries.push_back(std::move(e));
    m_Started.clear();
}

void RoutineRunner::RemoveStopped() {
    // Dropping an Entry does not free its coroutine frame, so the frame is destroyed here, once
    // per removed entry.
    auto it = std::remove_if(m_Entries.begin(), m_Entries.end(), [](Entry& e) {
        if (!e.stopped)
            return false;
        DestroyChain(e.handle);
        return true;
    });
    m_Entries.erase(it, m_Entries.end());
}

void RoutineRunner::DestroyChain(Routine::Handle handle) {
    // Destroying the outer frame destroys the Routine temporaries it holds, children included.
    if (handle)
        handle.destroy();
}

} // namespace tc
