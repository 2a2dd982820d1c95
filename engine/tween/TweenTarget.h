#pragma once

#include "engine/scene/Object.h"

#include <memory>

namespace tc {

// What a tween animates: an identity for Kill/Complete and, when linked, the life token of the
// object that owns it, so the tween dies with that object instead of writing into freed memory.
struct TweenTarget {
    const void* id = nullptr;
    std::weak_ptr<Object*> life;
    bool linked = false;

    TweenTarget() = default;
    // An identity alone; the caller keeps whatever the setter touches alive.
    explicit TweenTarget(const void* identity) : id(identity) {}
    // An identity tied to an object's life.
    TweenTarget(const void* identity, const Object& owner)
        : id(identity), life(owner.LifeToken()), linked(true) {}
    static TweenTarget Of(const Object& object) { return TweenTarget(&object, object); }

    bool Dead() const { return linked && life.expired(); }
};

} // namespace tc
