#pragma once

#include "engine/ui/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class UIAtlas;
class FontLibrary;

// A list of sprites looked up by name, loaded from a sprite-collection asset:
//   { "sprites": [ { "name": "...", "size": [w, h], "border": [l, b, r, t], "shapes": [...] } ] }
// Every sprite gets its place in the atlas at load, in the asset's order; its shapes are painted
// (SpritePainter) into that place when a graphic first takes it.
class SpriteReferenceCollector {
public:
    SpriteReferenceCollector();
    SpriteReferenceCollector(std::string path, const nlohmann::json& asset, UIAtlas& atlas,
                             FontLibrary* fonts);
    ~SpriteReferenceCollector();
    // Sprites point back at their collection.
    SpriteReferenceCollector(const SpriteReferenceCollector&) = delete;
    SpriteReferenceCollector& operator=(const SpriteReferenceCollector&) = delete;

    const std::string& Path() const { return m_Path; }
    const std::vector<Sprite>& Sprites() const { return m_Sprites; }
    // The first sprite with that name; none (and the error in the log) when there is none.
    const Sprite* GetSpriteByName(std::string_view name) const;
    // As GetSpriteByName without the log line.
    const Sprite* FindSprite(std::string_view name) const;
    // Paints one of the sprites into its place unless done (Sprite::Paint).
    void Paint(const Sprite& sprite) const;
    // Whether its pixels are in the atlas (a headless atlas paints none).
    bool Painted(const Sprite& sprite) const;

private:
    // What painting a sprite needs, kept until it is painted.
    struct Pending;

    std::string m_Path;
    std::vector<Sprite> m_Sprites;
    std::unique_ptr<std::vector<Pending>> m_Pending; // by sprite index; none when headless
    UIAtlas* m_Atlas = nullptr;
    FontLibrary* m_Fonts = nullptr;
};

} // namespace tc
