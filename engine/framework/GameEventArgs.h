#pragma once

#include "engine/framework/Reference.h"

#include <atomic>
#include <string_view>

namespace tc {

// Base of every event argument type on the event bus.
class GameEventArgs : public Reference {
public:
    virtual int Id() const = 0;
};

namespace detail {
int NextEventId(std::string_view typeName);
}

// The id of an event type, made once from the type's identity (its name hash), so each type
// has its own id. Ids are never saved.
template <typename T> int EventIdOf() {
    static const int id = detail::NextEventId(typeid(T).name());
    return id;
}

} // namespace tc
