/*
 * Reads a model's JSON into plain node and primitive data, checking it on the way. Parse collects
 * the palette first and then descends from the root node, with colours resolved as the primitives
 * are read. The helpers report a fault by throwing, and Parse turns that into an empty result with
 * a message, so callers get either a complete asset or nothing.
 */
#include "engine/render/ModelAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <map>

namespace tc {

namespace {

using Palette = std::map<std::string, glm::vec4, std::less<>>;

// Thrown by the readers below and caught in Parse, which lets a fault deep in the node tree end
// the whole read without passing error codes up through the recursion.
struct ParseError {
    std::string message;
};

// An absent key gives the fallback, while a key that is present with the wrong type, null
// included, is an error. Callers pass the field's own default as the fallback, so the defaults
// stay defined in the structs.
glm::vec3 ReadVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback, std::string_view where) {
    auto it = node.find(key);
    if (it == node.end())
        return fallback;
    // One number fills the three axes: a scale of 2 reads as (2, 2, 2).
    if (it->is_number())
        return glm::vec3(it->get<float>());
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    throw ParseError{fmt::format("{}: '{}' must be a number or [x, y, z]", where, key)};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Accepts '#' followed by six or eight hex digits in either case. Returns nothing for other text
// instead of throwing, so that ReadColor can go on to try it as a palette name.
std::optional<glm::vec4> ParseHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    std::array<float, 4> c{0, 0, 0, 1};
    // Takes two digits per pass: three passes for 7 characters, four for 9. Without the fourth,
    // alpha keeps its initial 1. For example, "#ff8000" gives 255/255 = 1, 128/255 = about 0.502,
    // 0 and alpha 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        c[i] = float(hi * 16 + lo) / 255.f;
    }
    return glm::vec4(c[0], c[1], c[2], c[3]);
}

glm::vec4 ReadColor(const nlohmann::json& value, const Palette& palette, std::string_view where) {
    if (value.is_string()) {
        auto text = value.get<std::string>();
        // Hex is tried before the palette, so a palette entry whose name is itself a valid hex
        // colour can't be reached.
        if (auto hex = ParseHex(text))
            return *hex;
        if (auto it = palette.find(text); it != palette.end())
            return it->second;
        throw ParseError{
            fmt::format("{}: colour '{}' is neither #rrggbb[aa] nor a palette name", where, text)};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Starting from ones leaves alpha at 1 for a three-number array. Components are taken as
        // written, without clamping to 0..1.
        glm::vec4 c{1.f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                throw ParseError{fmt::format("{}: colour components must be numbers", where)};
            c[int(i)] = value[i].get<float>();
        }
        return c;
    }
    throw ParseError{fmt::format("{}: colour must be \"#rrggbb\", a palette name or [r, g, b(, a)]", where)};
}

ModelPrimitive ReadPrimitive(const nlohmann::json& p, const Palette& palette, const std::string& where) {
    if (!p.is_object())
        throw ParseError{where + ": a primitive must be an object"};
    ModelPrimitive out;
    auto shapeName = p.value("shape", std::string());
    auto shape = ModelAsset::ShapeFromName(shapeName);
    if (!shape)
        throw ParseError{fmt::format("{}: unknown shape '{}'", where, shapeName)};
    out.shape = *shape;
    out.position = ReadVec3(p, "position", out.position, where);
    out.rotation = ReadVec3(p, "rotation", out.rotation, where);
    out.scale = ReadVec3(p, "scale", out.scale, where);
    if (auto it = p.find("color"); it != p.end())
        out.color = ReadColor(*it, palette, where);
    // A missing count reads as 0 and passes the check, leaving the choice to the mesh builder. A
    // given count needs at least 3, since fewer sides enclose no area.
    out.segments = p.value("segments", 0);
    if (out.segments != 0 && (out.segments < 3 || out.segments > 64))
        throw ParseError{fmt::format("{}: segments must be 3..64", where)};
    out.height = p.value("height", out.height);
    // With radius 0.5 the two round caps take up a height of 1 together. At exactly 1 the capsule
    // is a sphere; below that its straight part would have negative length.
    if (out.shape == PrimitiveShape::Capsule && out.height < 1.f)
        throw ParseError{fmt::format("{}: a capsule's height must be at least its diameter (1)", where)};
    return out;
}

// Reads one node and, by recursion, its subtree. The parent path serves the error messages, and
// the depth grows by one per level.
ModelNode ReadNode(const nlohmann::json& n, const Palette& palette, const std::string& parentPath,
                   int depth) {
    if (!n.is_object())
        throw ParseError{parentPath + ": a node must be an object"};
    // The root has depth 0, so 33 levels are accepted. This bounds the recursion here and in later
    // code that walks the same tree.
    if (depth > 32)
        throw ParseError{parentPath + ": nodes nest too deep"};
    ModelNode out;
    out.name = n.value("name", std::string());
    // Names joined by '/' tell the author where a fault is, as in "Tree/Trunk". A name containing
    // '/' would make such paths ambiguous, hence the check that follows.
    std::string where = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    if (out.name.empty() || out.name.find('/') != std::string::npos)
        throw ParseError{where + ": every node needs a name without '/'"};
    out.position = ReadVec3(n, "position", out.position, where);
    out.rotation = ReadVec3(n, "rotation", out.rotation, where);
    out.scale = ReadVec3(n, "scale", out.scale, where);
    if (auto it = n.find("active"); it != n.end()) {
        if (!it->is_boolean())
            throw ParseError{where + ": 'active' must be true or false"};
        out.active = it->get<bool>();
    }
    if (auto it = n.find("primitives"); it != n.end()) {
        if (!it->is_array())
            throw ParseError{where + ": 'primitives' must be a list"};
        for (std::size_t i = 0; i < it->size(); ++i)
            out.primitives.push_back(
                ReadPrimitive((*it)[i], palette, fmt::format("{} primitive {}", where, i)));
    }
    if (auto it = n.find("children"); it != n.end()) {
        if (!it->is_array())
            throw ParseError{where + ": 'children' must be a list"};
        for (auto& child : *it) {
            out.children.push_back(ReadNode(child, palette, where, depth + 1));
            // Compares the new child with its earlier siblings; the k + 1 bound leaves out the
            // child itself. Nodes are addressed by path, so siblings need distinct names, while
            // nodes under different parents may share one.
            for (std::size_t k = 0; k + 1 < out.children.size(); ++k)
                if (out.children[k].name == out.children.back().name)
                    throw ParseError{
                        fmt::format("{}: two children are named '{}'", where, out.children.back().name)};
        }
    }
    return out;
}

} // namespace

// The match is exact and case-sensitive: "box" is found, "Box" is not.
std::optional<PrimitiveShape> ModelAsset::ShapeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 6> kShapes{{
        {"box", PrimitiveShape::Box},
        {"cylinder", PrimitiveShape::Cylinder},
        {"cone", PrimitiveShape::Cone},
        {"sphere", PrimitiveShape::Sphere},
        {"capsule", PrimitiveShape::Capsule},
        {"wedge", PrimitiveShape::Wedge},
    }};
    for (auto& [n, s] : kShapes)
        if (n == name)
            return s;
    return std::nullopt;
}

// The reverse of ShapeFromName; the names in both must stay in step. The "?" is reached for a
// value outside the enum.
const char* ModelAsset::ShapeName(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box:
        return "box";
    case PrimitiveShape::Cylinder:
        return "cylinder";
    case PrimitiveShape::Cone:
        return "cone";
    case PrimitiveShape::Sphere:
        return "sphere";
    case PrimitiveShape::Capsule:
        return "capsule";
    case PrimitiveShape::Wedge:
        return "wedge";
    }
    return "?";
}

// Stops at the first fault, so the message describes a single problem. The error pointer may be
// null if the caller doesn't need the text.
std::optional<ModelAsset> ModelAsset::Parse(const nlohmann::json& json, std::string path,
                                            std::string* error) {
    try {
        if (!json.is_object())
            throw ParseError{"a model must be a JSON object"};
        Palette palette;
        if (auto it = json.find("palette"); it != json.end()) {
            if (!it->is_object())
                throw ParseError{"'palette' must map names to colours"};
            // Entries are read against an empty palette, so one can't refer to another by name and
            // their order doesn't matter.
            for (auto& [name, value] : it->items())
                palette[name] = ReadColor(value, {}, "palette " + name);
        }
        ModelAsset asset;
        asset.m_Path = std::move(path);
        // Needs the finished palette: nodes store resolved colours, and the palette itself is
        // dropped when Parse returns.
        asset.m_Root = ReadNode(json, palette, "", 0);
        return asset;
    } catch (const ParseError& e) {
        if (error)
            *error = e.message;
    } catch (const nlohmann::json::exception& e) {
        if (error)
            *error = e.what();
    }
    return std::nullopt;
}

} // namespace tc
