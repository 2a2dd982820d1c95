/*
 * Steps tweens and serves the handles that refer to them. Add puts a tween in a reusable slot and
 * returns a handle holding the slot's index and generation; Update counts down its delay, starts
 * it, advances its time and has the driver apply the eased value, until CompleteEntry finishes it.
 * Ending a tween clears its alive flag, and Sweep frees the slot later. A non-empty m_Updating
 * means an update is running: Kill and Complete then leave the sweep to its end, so callbacks can
 * end tweens without slots changing owner under the loop.
 */
#include "engine/tween/TweenManager.h"

#include "engine/app/EngineContext.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenDriver.h"

#include <algorithm>

namespace tc {

// Handles reach the manager through m_Self, a shared cell holding its address; the destructor
// nulls that cell, so handles that outlive the manager find nothing.
TweenManager::TweenManager(std::uint64_t seed)
    : m_Self(std::make_shared<TweenManager*>(this)), m_Random(seed) {}

TweenManager::~TweenManager() {
    if (m_Context) {
        // The hook's callback holds a raw pointer to this manager, so it must go before the
        // manager does.
        m_HookId.Reset();
        // Another manager may have been registered since; its registration must stay.
        if (m_Context->scene.Service<TweenManager>() == this)
            m_Context->scene.SetService<TweenManager>(nullptr);
    }
    *m_Self = nullptr;
}

std::unique_ptr<TweenManager> TweenManager::Install(EngineContext& context) {
    // Its own seed: the shakes must not shift the game's random sequence.
    auto manager = std::make_unique<TweenManager>();
    TweenManager* raw = manager.get();
    raw->m_Context = &context;
    context.scene.SetService<TweenManager>(raw);
    raw->m_HookId = context.AddStageHook(FrameStage::Tweens, [raw, &context] {
        raw->Update(context.clock.DeltaTime(), context.clock.UnscaledDeltaTime());
    });
    return manager;
}

// Null for a slot out of range, for one reused since the handle was made, and for a tween that has
// ended but is not yet swept.
TweenManager::Entry* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= m_Entries.size())
        return nullptr;
    Entry& e = m_Entries[index];
    return e.alive && e.generation == generation ? &e : nullptr;
}

const TweenManager::Entry* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(index, generation);
}

Tween TweenManager::Add(TweenTarget target, std::unique_ptr<TweenDriver> driver, float duration, Ease ease) {
    std::uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Entries.size());
        m_Entries.emplace_back();
    }
    Entry& e = m_Entries[index];
    // The generation must survive the reset. If slot 3 was swept at generation 0, its next tween
    // gets generation 1, and an old handle (3, 0) no longer matches.
    std::uint32_t generation = e.generation;
    e = Entry{};
    e.generation = generation;
    e.driver = std::move(driver);
    e.target = std::move(target);
    e.duration = std::max(0.f, duration);
    e.ease = ease;
    e.alive = true;
    m_Active.push_back(index);
    return Tween(m_Self, index, generation);
}

// A custom curve wins over both the named ease and reduced motion.
float TweenManager::Eased(const Entry& e, float t) const {
    if (e.curve)
        return e.curve->Evaluate(t);
    if (m_ReducedMotion) {
        switch (e.ease) {
        case Ease::InBack:
            return EaseValue(Ease::InQuad, t);
        case Ease::OutBack:
        case Ease::OutBounce:
            return EaseValue(Ease::OutQuad, t);
        default:
            break;
        }
    }
    return EaseValue(e.ease, t);
}

bool TweenManager::StartEntry(std::uint32_t index) {
    Entry& e = m_Entries[index];
    if (e.started)
        return true;
    // Set before the callback runs, so completing the tween from its own onStart does not start it
    // again.
    e.started = true;
    e.driver->Begin(m_Random);
    if (e.onStart) {
        std::uint32_t generation = e.generation;
        // Moved out first: a kill inside the callback can sweep the slot, which would destroy the
        // function while it runs.
        auto callback = std::move(e.onStart);
        callback();
        // The generation check also catches a slot that was swept and handed to a new tween during
        // the callback.
        return Find(index, generation) != nullptr;
    }
    return true;
}

void TweenManager::CompleteEntry(std::uint32_t index) {
    Entry& e = m_Entries[index];
    if (!e.alive)
        return;
    // The owner is gone, so neither the driver nor the callbacks may run.
    if (e.target.Dead()) {
        e.alive = false;
        m_NeedsSweep = true;
        return;
    }
    if (!StartEntry(index))
        return;
    Entry& s = m_Entries[index];
    // Cleared before onComplete, so a Kill or Complete issued there passes over this tween.
    s.alive = false;
    m_NeedsSweep = true;
    // The zero-based loop to end on: 3 loops end on 2, while an endless tween ends on the loop it
    // is in.
    int lastCycle = s.loops < 0 ? s.loop : std::max(0, s.loops - 1);
    s.driver->Finish(s.loopType == LoopType::Incremental ? lastCycle : 0);
    if (s.onComplete) {
        auto callback = std::move(s.onComplete);
        callback();
    }
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    // A snapshot: tweens added by callbacks wait for the next update.
    m_Updating.assign(m_Active.begin(), m_Active.end());
    for (std::uint32_t index : m_Updating) {
        Entry* e = &m_Entries[index];
        if (!e->alive)
            continue;
        if (e->target.Dead()) {
            e->alive = false;
            m_NeedsSweep = true;
            continue;
        }
        float dt = e->realTime ? unscaledDeltaTime : scaledDeltaTime;
        if (!e->started) {
            if (e->delay > 0.f) {
                e->delay -= dt;
                if (e->delay > 0.f)
                    continue;
                // The part of the step beyond the delay goes into the tween: with 0.010 s left and
                // a step of 0.016 s, it starts 0.006 s in.
                dt = -e->delay;
                e->delay = 0.f;
            }
            if (!StartEntry(index))
                continue;
            e = &m_Entries[index];
        }
        e->time += dt;
        bool finished = false;
        // A zero duration ends at once, even with endless loops; it would otherwise keep the loop
        // below spinning and divide by zero in Apply.
        if (e->duration <= 0.f) {
            finished = true;
        } else {
            // One long step can cross several loops. With duration 1, 3 loops and time 2.25, two
            // loops are taken off, leaving loop 2 at 0.25; with 2 loops the tween finishes
            // instead.
            while (e->time >= e->duration) {
                if (e->loops >= 0 && e->loop + 1 >= e->loops) {
                    finished = true;
                    break;
                }
                e->time -= e->duration;
                ++e->loop;
            }
        }
        if (finished) {
            if (e->loops >= 0)
                e->loop = std::max(0, e->loops - 1);
            CompleteEntry(index);
            continue;
        }
        int cycle = e->loopType == LoopType::Incremental ? e->loop : 0;
        e->driver->Apply(Eased(*e, e->time / e->duration), cycle);
    }
    m_Updating.clear();
    Sweep();
}

// Raising the generation cuts off old handles before the slot enters m_Free. Drivers and callbacks
// are released here, along with whatever they captured.
void TweenManager::Sweep() {
    if (!m_NeedsSweep)
        return;
    m_NeedsSweep = false;
    auto dead = [this](std::uint32_t index) {
        Entry& e = m_Entries[index];
        if (e.alive)
            return false;
        ++e.generation;
        e.driver.reset();
        e.onStart = nullptr;
        e.onComplete = nullptr;
        e.curve.reset();
        e.target = TweenTarget{};
        m_Free.push_back(index);
        return true;
    };
    // remove_if calls the predicate exactly once per element, which its side effects depend on,
    // and keeps the survivors in creation order.
    m_Active.erase(std::remove_if(m_Active.begin(), m_Active.end(), dead), m_Active.end());
}

int TweenManager::Complete(const void* target) {
    if (!target)
        return 0;
    // Collected first because completion callbacks may add tweens, which can reallocate m_Active
    // during a walk over it.
    std::vector<std::uint32_t> matches;
    for (std::uint32_t index : m_Active)
        if (m_Entries[index].alive && m_Entries[index].target.id == target)
            matches.push_back(index);
    int count = 0;
    for (std::uint32_t index : matches) {
        if (!m_Entries[index].alive)
            continue;
        CompleteEntry(index);
        ++count;
    }
    if (m_Updating.empty())
        Sweep();
    return count;
}

// Without complete, the animated value stays where the last step left it and onComplete does not
// run. A null target matches nothing, so tweens without an identity are out of reach here but not
// for KillAll.
int TweenManager::Kill(const void* target, bool complete) {
    if (complete)
        return Complete(target);
    if (!target)
        return 0;
    int count = 0;
    for (std::uint32_t index : m_Active) {
        Entry& e = m_Entries[index];
        if (e.alive && e.target.id == target) {
            e.alive = false;
            ++count;
        }
    }
    if (count > 0)
        m_NeedsSweep = true;
    if (m_Updating.empty())
        Sweep();
    return count;
}

void TweenManager::KillAll() {
    for (std::uint32_t index : m_Active)
        m_Entries[index].alive = false;
    m_NeedsSweep = true;
    if (m_Updating.empty())
        Sweep();
}

// Skips tweens whose owner has died even before an update notices. Unlike in Kill, null is
// compared like other ids and counts tweens without an identity.
int TweenManager::CountOf(const void* target) const {
    int count = 0;
    for (std::uint32_t index : m_Active) {
        const Entry& e = m_Entries[index];
        if (e.alive && e.target.id == target && !e.target.Dead())
            ++count;
    }
    return count;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (std::uint32_t index : m_Active)
        if (m_Entries[index].alive && !m_Entries[index].target.Dead())
            ++count;
    return count;
}

// Handle ------------------------------------------------------------------------------------------

TweenManager* Tween::Manager() const {
    auto self = m_Manager.lock();
    return self ? *self : nullptr;
}

// Looks the entry up afresh in each method. On a stale handle it is null, so setters do nothing
// and queries return false or zero.
#define TC_TWEEN_ENTRY(name)                                                                                 \
    TweenManager* manager = Manager();                                                                       \
    TweenManager::Entry* name = manager ? manager->Find(m_Index, m_Generation) : nullptr

Tween& Tween::SetEase(Ease ease) {
    TC_TWEEN_ENTRY(e);
    if (e) {
        e->ease = ease;
        // Eased prefers a curve, so a leftover one would hide the new ease.
        e->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const EaseCurve> curve) {
    TC_TWEEN_ENTRY(e);
    if (e) {
        // Must be chosen before the move empties the pointer; a null curve gives linear motion.
        e->ease = curve ? Ease::Curve : Ease::Linear;
        e->curve = std::move(curve);
    }
    return *this;
}

// Ignored once started, since Update reads the delay only before the start.
Tween& Tween::SetDelay(float seconds) {
    TC_TWEEN_ENTRY(e);
    if (e && !e->started)
        e->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TC_TWEEN_ENTRY(e);
    if (e) {
        // Any negative count means forever, and 0 becomes 1.
        e->loops = loops < 0 ? -1 : std::max(1, loops);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    TC_TWEEN_ENTRY(e);
    if (e)
        e->realTime = realTime;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    TC_TWEEN_ENTRY(e);
    if (e)
        e->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TC_TWEEN_ENTRY(e);
    if (e)
        e->onComplete = std::move(callback);
    return *this;
}

void Tween::Complete() {
    TC_TWEEN_ENTRY(e);
    if (!e)
        return;
    manager->CompleteEntry(m_Index);
    if (manager->m_Updating.empty())
        manager->Sweep();
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    TC_TWEEN_ENTRY(e);
    if (!e)
        return;
    e->alive = false;
    manager->m_NeedsSweep = true;
    if (manager->m_Updating.empty())
        manager->Sweep();
}

// True during the delay as well, where IsPlaying is still false.
bool Tween::IsActive() const {
    TC_TWEEN_ENTRY(e);
    return e && !e->target.Dead();
}

bool Tween::IsPlaying() const {
    TC_TWEEN_ENTRY(e);
    return e && e->started && !e->target.Dead();
}

// Leaves out the delay and finished loops: 5 s into a looping 2 s tween it gives 1, and
// CompletedLoops gives 2.
float Tween::Elapsed() const {
    TC_TWEEN_ENTRY(e);
    return e ? e->time : 0.f;
}

int Tween::CompletedLoops() const {
    TC_TWEEN_ENTRY(e);
    return e ? e->loop : 0;
}

#undef TC_TWEEN_ENTRY

} // namespace tc
