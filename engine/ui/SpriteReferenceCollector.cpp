#include "engine/ui/SpriteReferenceCollector.h"

#include "engine/core/Log.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc {

SpriteReferenceCollector::SpriteReferenceCollector(std::string path, const nlohmann::json& asset,
                                                   UIAtlas& atlas, FontLibrary* fonts)
    : m_Path(std::move(path)) {
    auto list = asset.find("sprites");
    if (list == asset.end() || !list->is_array()) {
        Log::Error("Sprite collection '{}' has no sprite list.", m_Path);
        return;
    }
    for (const auto& entry : *list) {
        Sprite sprite;
        sprite.name = UIJson::String(entry, "name");
        glm::vec2 size = UIJson::Vec2(entry, "size", {64, 64});
        int w = std::clamp(int(size.x), 1, 2048), h = std::clamp(int(size.y), 1, 2048);
        sprite.size = {float(w), float(h)};
        if (auto b = entry.find("border"); b != entry.end() && b->is_array() && b->size() == 4)
            sprite.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                             (*b)[3].get<float>()};
        UIAtlas::Place place = atlas.Allocate(w, h);
        float pw = float(place.texture->width), ph = float(place.texture->height);
        sprite.texture = {UITextureKind::AtlasPage, place.page};
        sprite.uv = {place.x / pw, place.y / ph, (place.x + w) / pw, (place.y + h) / ph};
        if (atlas.PaintsPixels()) {
            SpritePainter painter(w, h, fonts);
            if (auto shapes = entry.find("shapes"); shapes != entry.end() && shapes->is_array())
                for (const auto& shape : *shapes)
                    if (!painter.Paint(shape))
                        Log::Warning("Sprite '{}' in '{}' has an unknown shape.", sprite.name, m_Path);
            atlas.Write(place, painter.ToRgba8().data());
        }
        m_Sprites.push_back(std::move(sprite));
    }
}

const Sprite* SpriteReferenceCollector::FindSprite(std::string_view name) const {
    for (const auto& s : m_Sprites)
        if (s.name == name)
            return &s;
    return nullptr;
}

const Sprite* SpriteReferenceCollector::GetSpriteByName(std::string_view name) const {
    const Sprite* s = FindSprite(name);
    if (!s)
        Log::Error("Can't find target sprite. name: {}", name);
    return s;
}

} // namespace tc
