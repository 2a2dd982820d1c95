#pragma once

#include "engine/ui/SpriteReferenceCollector.h"
#include "engine/ui/UIAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tc {

class Resources;
class FontLibrary;

// Every sprite collection loaded so far, painted into one shared atlas. A layout names a sprite
// as "<collection path>#<sprite name>" ("UI/Sprites/Common#btn_green").
class SpriteLibrary {
public:
    // Sprites are painted into the given atlas.
    SpriteLibrary(const Resources* resources, FontLibrary* fonts, UIAtlas& atlas);

    // The collection at a resource path, loaded on first use; nullptr when the asset is missing
    // (Resources logs it).
    const SpriteReferenceCollector* Collection(std::string_view path);
    // A sprite by "collection#name"; none (logged) when either part is missing.
    const Sprite* Find(std::string_view reference);
    // Adds a collection built in code (tests, generated content).
    const SpriteReferenceCollector* Add(std::string path, const nlohmann::json& asset);
    const UIAtlas& Atlas() const { return m_Atlas; }

private:
    const Resources* m_Resources;
    FontLibrary* m_Fonts;
    UIAtlas& m_Atlas;
    std::map<std::string, std::unique_ptr<SpriteReferenceCollector>, std::less<>> m_Collections;
};

} // namespace tc
