/*
 * Walks layout and sprite collection JSON and appends what is wrong to the caller's list, going on
 * after most faults so that one pass reports many. A layout goes from CheckLayout through
 * CheckLayoutJson into the recursive CheckNode, which tests components against the registry,
 * resolves their paths with FindPath and passes sprite references to CheckSpriteRef. Those
 * references are looked up through SpriteNames, which loads a collection on first use and keeps
 * its names for later checks by the same validator. CheckCollection loads its asset itself and
 * does not touch that cache.
 */
#include "engine/ui/UILayoutValidator.h"

#include "engine/framework/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tc {

namespace {
// The child reached from a node by a "a/b/c" path of object names, or nullptr.
const nlohmann::json* FindPath(const nlohmann::json& node, std::string_view path) {
    // Goes down one name per turn, so "a/b" finds child a and then b inside it. An empty path
    // gives the node itself. Among siblings with the same name the first is followed, with no
    // second try if the rest of the path fails below it.
    const nlohmann::json* current = &node;
    while (!path.empty()) {
        auto slash = path.find('/');
        // Without a slash the position is npos, and substr then takes the whole remainder as the
        // last name.
        std::string_view part = path.substr(0, slash);
        const nlohmann::json* next = nullptr;
        if (auto it = current->find("children"); it != current->end() && it->is_array())
            for (const auto& child : *it)
                if (child.is_object() && child.value("name", std::string()) == part) {
                    next = &child;
                    break;
                }
        if (!next)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return current;
}
} // namespace

const std::set<std::string>* UILayoutValidator::SpriteNames(std::string_view collection) {
    auto it = m_Collections.find(collection);
    if (it == m_Collections.end()) {
        // Two cases must stay apart: a collection that fails to load is cached as an empty
        // optional, while one that loads without a sprite list becomes an empty set. The first
        // makes HasCollection false, the second only HasSprite. Caching the failure also means the
        // load is not tried again for each reference.
        std::optional<std::set<std::string>> names;
        if (auto json = m_Resources.LoadJson(collection, true)) {
            names.emplace();
            if (auto list = json->find("sprites"); list != json->end() && list->is_array())
                for (const auto& s : *list)
                    names->insert(UIJson::String(s, "name"));
        }
        it = m_Collections.emplace(std::string(collection), std::move(names)).first;
    }
    // Map entries do not move when others are added, so the pointer stays good while the validator
    // lives.
    return it->second ? &*it->second : nullptr;
}

bool UILayoutValidator::HasCollection(std::string_view collection) {
    return SpriteNames(collection) != nullptr;
}

bool UILayoutValidator::HasSprite(std::string_view collection, std::string_view name) {
    const auto* names = SpriteNames(collection);
    return names && names->count(std::string(name)) > 0;
}

void UILayoutValidator::CheckSpriteRef(std::string_view asset, const std::string& where,
                                       const std::string& reference, std::vector<Problem>& problems) {
    auto hash = reference.find('#');
    if (hash == std::string::npos) {
        problems.push_back(
            {std::string(asset), where, fmt::format("sprite '{}' is not \"collection#name\"", reference)});
        return;
    }
    // Splits at the first '#': "UI/Common#star" gives collection "UI/Common" and name "star". A
    // missing collection is reported alone, without a second message about the sprite.
    std::string collection = reference.substr(0, hash), name = reference.substr(hash + 1);
    if (!HasCollection(collection))
        problems.push_back(
            {std::string(asset), where, fmt::format("sprite collection '{}' is missing", collection)});
    else if (!HasSprite(collection, name))
        problems.push_back(
            {std::string(asset), where, fmt::format("sprite '{}' is not in '{}'", name, collection)});
}

// Checks one object and then its children. The path serves only to say where a problem is; lookups
// start from the node itself.
void UILayoutValidator::CheckNode(std::string_view asset, const nlohmann::json& node, const std::string& path,
                                  std::vector<Problem>& problems) {
    auto problem = [&](std::string message) {
        problems.push_back({std::string(asset), path, std::move(message)});
    };
    if (!node.is_object()) {
        problem("an object node is not a JSON object");
        return;
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            problem("components is not a list");
        } else {
            for (const auto& c : *it) {
                std::string type = UIJson::String(c, "type");
                if (!m_Registry.Has(type))
                    problem(fmt::format("unknown component type '{}'", type));
                // The sprite field is checked on every component that has one, even of an unknown
                // type. An empty string passes as no sprite.
                if (auto sprite = c.find("sprite");
                    sprite != c.end() && sprite->is_string() && !sprite->get<std::string>().empty())
                    CheckSpriteRef(asset, path, sprite->get<std::string>(), problems);
                // An absent, non-string or empty field passes; only a path that is given has to
                // resolve, starting at the object that owns the component.
                auto checkPath = [&](const char* field) {
                    std::string target = UIJson::String(c, field);
                    if (!target.empty() && !FindPath(node, target))
                        problem(fmt::format("{} '{}' of {} is not below this object", field, target, type));
                };
                if (type == "ScrollRect") {
                    checkPath("content");
                    checkPath("viewport");
                }
                if (type == "Slider") {
                    checkPath("fill");
                    checkPath("handle");
                }
                if (type == "UIBindList")
                    if (auto elements = c.find("elements"); elements != c.end() && elements->is_array())
                        for (std::size_t i = 0; i < elements->size(); ++i) {
                            const auto& e = (*elements)[i];
                            // An empty string is accepted as an entry bound to nothing. Entries
                            // that are not strings are printed as raw JSON, because
                            // get<std::string>() would throw on them.
                            if (!e.is_string() ||
                                (!e.get<std::string>().empty() && !FindPath(node, e.get<std::string>())))
                                problem(fmt::format("bound element {} ('{}') is missing", i,
                                                    e.is_string() ? e.get<std::string>() : e.dump()));
                        }
                // Applies to any component with a clips list. Only the presence of the asset is
                // tested here, not its content.
                if (auto clips = c.find("clips"); clips != c.end() && clips->is_array())
                    for (const auto& clip : *clips)
                        if (!clip.is_string() || !m_Resources.Exists(clip.get<std::string>(), ".json"))
                            problem(fmt::format("clip '{}' is missing",
                                                clip.is_string() ? clip.get<std::string>() : clip.dump()));
            }
        }
    }
    // The path grows with each level, so child "Title" of root "Form" is reported as "Form/Title";
    // a child without a name shows as "?".
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it)
            CheckNode(asset, child, path + "/" + UIJson::String(child, "name", "?"), problems);
}

void UILayoutValidator::CheckLayoutJson(std::string_view path, const nlohmann::json& root,
                                        std::vector<Problem>& problems) {
    // The root's own name starts the path, so problems on the root object carry that name too.
    CheckNode(path, root, UIJson::String(root, "name", "?"), problems);
}

void UILayoutValidator::CheckLayout(std::string_view path, std::vector<Problem>& problems) {
    auto json = m_Resources.LoadJson(path, true);
    if (!json) {
        problems.push_back({std::string(path), "", "layout is missing or not JSON"});
        return;
    }
    CheckLayoutJson(path, *json, problems);
}

void UILayoutValidator::CheckCollection(std::string_view path, std::vector<Problem>& problems) {
    auto json = m_Resources.LoadJson(path, true);
    auto problem = [&](std::string where, std::string message) {
        problems.push_back({std::string(path), std::move(where), std::move(message)});
    };
    if (!json) {
        problem("", "sprite collection is missing or not JSON");
        return;
    }
    auto list = json->find("sprites");
    if (list == json->end() || !list->is_array()) {
        problem("", "no sprite list");
        return;
    }
    std::set<std::string> seen;
    for (const auto& s : *list) {
        std::string name = UIJson::String(s, "name");
        // Nameless sprites are not entered in the set, so each one is reported as nameless and
        // never as a duplicate.
        if (name.empty())
            problem("", "a sprite without a name");
        else if (!seen.insert(name).second)
            problem(name, "the name is used twice (lookups find the first)");
        // A missing or malformed size reads as (0, 0) and so fails the range test below, which
        // needs no separate message for it.
        glm::vec2 size = UIJson::Vec2(s, "size", {0, 0});
        // Both limits are allowed: 1 and 2048 pass, 0.5 and 2049 do not.
        if (size.x < 1 || size.y < 1 || size.x > 2048 || size.y > 2048)
            problem(name, "size must be 1..2048 on both sides");
        // Shapes are optional; a sprite without the list passes.
        if (auto shapes = s.find("shapes"); shapes != s.end() && shapes->is_array())
            for (const auto& shape : *shapes)
                if (!SpritePainter::IsKnownShape(shape))
                    problem(name, fmt::format("unknown shape '{}'", UIJson::String(shape, "shape")));
    }
}

} // namespace tc
