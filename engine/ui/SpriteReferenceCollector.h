#pragma once

#include "engine/ui/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tc {

class UIAtlas;
class FontLibrary;

// A list of sprites looked up by name, loaded from a sprite-collection asset:
//   { "sprites": [ { "name": "...", "size": [w, h], "border": [l, b, r, t], "shapes": [...] } ] }
// Each sprite is painted from its shapes (SpritePainter) into the atlas.
class SpriteReferenceCollector {
public:
    SpriteReferenceCollector() = default;
    SpriteReferenceCollector(std::string path, const nlohmann::json& asset, UIAtlas& atlas,
                             FontLibrary* fonts);

    const std::string& Path() const { return m_Path; }
    const std::vector<Sprite>& Sprites() const { return m_Sprites; }
    // The first sprite with that name; none (and the error in the log) when there is none.
    const Sprite* GetSpriteByName(std::string_view name) const;
    // As GetSpriteByName without the log line.
    const Sprite* FindSprite(std::string_view name) const;

private:
    std::string m_Path;
    std::vector<Sprite> m_Sprites;
};

} // namespace tc
