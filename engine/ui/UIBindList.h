#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace tc {

// The ordered list of bound elements on a layout's root: { "type": "UIBindList",
// "elements": ["Top/Gold/Amount", "Close", ...] } (paths from the root; "" is the root itself).
// Form classes read their controls by index.
class UIBindList : public Component {
public:
    int Count() const { return int(m_Paths.size()); }
    const std::vector<std::string>& Paths() const { return m_Paths; }
    // The bound object at an index; nullptr (logged) when the index or the path is wrong.
    SceneObject* Get(int index) const;
    // The component of a type on the bound object; nullptr (logged) when it has none.
    template <typename T> T* Get(int index) const {
        SceneObject* object = Get(index);
        if (!object)
            return nullptr;
        T* c = object->GetComponent<T>();
        if (!c)
            Log::Error("Bound element {} ('{}') of '{}' lacks the expected component.", index,
                       m_Paths[std::size_t(index)], GetObject().Name());
        return c;
    }

    void Load(const PrefabFields& fields) override;

private:
    std::vector<std::string> m_Paths;
};

} // namespace tc
