/*
 * Keeps the element paths in list order and looks the object up in the hierarchy on each Get, so
 * no pointer to a bound object is held between calls.
 */
#include "engine/ui/UIBindList.h"

#include "engine/scene/PrefabFields.h"

#include <nlohmann/json.hpp>

namespace tc {

void UIBindList::Load(const PrefabFields& fields) {
    m_Paths.clear();
    // A non-string entry becomes "?" instead of being dropped, so the indices of later entries
    // don't shift.
    if (const nlohmann::json* it = fields.Find("elements"); it && it->is_array())
        for (const auto& p : *it)
            m_Paths.push_back(p.is_string() ? p.get<std::string>() : std::string("?"));
}

SceneObject* UIBindList::Get(int index) const {
    if (index < 0 || index >= Count()) {
        Log::Error("'{}' has no bound element {}.", GetObject().Name(), index);
        return nullptr;
    }
    const std::string& path = m_Paths[std::size_t(index)];
    if (path.empty())
        return &GetObject();
    Transform* t = GetObject().GetTransform().Find(path);
    if (!t) {
        Log::Error("Bound element {} ('{}') of '{}' is missing.", index, path, GetObject().Name());
        return nullptr;
    }
    return &t->Object();
}

} // namespace tc
