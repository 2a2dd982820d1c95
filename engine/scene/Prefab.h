#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace tc {

// An immutable object tree read from a prefab asset:
//   { "name": "Pine01", "layer": 0, "active": true, "position": [x,y,z], "rotation": [ex,ey,ez],
//     "scale": [x,y,z] or s, "tag": "", "components": [ { "type": "Name", ...fields } ],
//     "children": [ ...same shape... ] }
class Prefab {
public:
    Prefab(std::string path, nlohmann::json root) : m_Path(std::move(path)), m_Root(std::move(root)) {}

    const std::string& Path() const { return m_Path; }
    const nlohmann::json& Root() const { return m_Root; }
    std::string Name() const { return m_Root.value("name", std::string()); }

    // Parses prefab text; returns nullptr (and logs) when it is not a JSON object.
    static std::shared_ptr<const Prefab> Parse(const std::string& path, const std::string& text);

private:
    std::string m_Path;
    nlohmann::json m_Root;
};

} // namespace tc
