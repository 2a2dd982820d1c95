/*
 * Gives each sprite of a collection its atlas place and uv at construction, and paints the pixels
 * later. The constructor fills m_Sprites and m_Pending in step, so sprite.index selects the
 * matching entry in both. Sprite::Paint forwards to the owning collection, which runs the stored
 * shapes through a SpritePainter and writes the picture to the atlas once.
 */
#include "engine/ui/SpriteReferenceCollector.h"

#include "engine/core/Log.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc {

struct SpriteReferenceCollector::Pending {
    UIAtlas::Place place;
    nlohmann::json shapes;
    bool painted = false;
};

// Defined here, where Pending is complete, because the unique_ptr member needs the full type to
// destroy it.
SpriteReferenceCollector::SpriteReferenceCollector() = default;
SpriteReferenceCollector::~SpriteReferenceCollector() = default;

SpriteReferenceCollector::SpriteReferenceCollector(std::string path, const nlohmann::json& asset,
                                                   UIAtlas& atlas, FontLibrary* fonts)
    : m_Path(std::move(path)), m_Atlas(&atlas), m_Fonts(fonts) {
    auto list = asset.find("sprites");
    if (list == asset.end() || !list->is_array()) {
        Log::Error("Sprite collection '{}' has no sprite list.", m_Path);
        return;
    }
    // For an atlas without pixels m_Pending stays null, so Paint returns at once and Painted
    // answers false, while places and uvs are still assigned.
    if (atlas.PaintsPixels())
        m_Pending = std::make_unique<std::vector<Pending>>();
    for (const auto& entry : *list) {
        Sprite sprite;
        sprite.name = UIJson::String(entry, "name");
        glm::vec2 size = UIJson::Vec2(entry, "size", {64, 64});
        // Fractions are cut and the result is held to 1..2048: 0 becomes 1 and 5000 becomes 2048.
        int w = std::clamp(int(size.x), 1, 2048), h = std::clamp(int(size.y), 1, 2048);
        sprite.size = {float(w), float(h)};
        if (auto b = entry.find("border"); b != entry.end() && b->is_array() && b->size() == 4)
            sprite.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                             (*b)[3].get<float>()};
        UIAtlas::Place place = atlas.Allocate(w, h);
        float pw = float(place.texture->width), ph = float(place.texture->height);
        sprite.texture = {UITextureKind::AtlasPage, place.page};
        // The uv box leaves out the padding: a 64x64 sprite at (1, 1) on a 256x256 page spans
        // 1/256 to 65/256 on both axes.
        sprite.uv = {place.x / pw, place.y / ph, (place.x + w) / pw, (place.y + h) / ph};
        sprite.collection = this;
        sprite.index = int(m_Sprites.size());
        if (m_Pending) {
            auto shapes = entry.find("shapes");
            m_Pending->push_back(
                {place, shapes != entry.end() && shapes->is_array() ? *shapes : nlohmann::json()});
        }
        m_Sprites.push_back(std::move(sprite));
    }
}

void SpriteReferenceCollector::Paint(const Sprite& sprite) const {
    if (!m_Pending || sprite.collection != this || sprite.index < 0 ||
        std::size_t(sprite.index) >= m_Pending->size())
        return;
    Pending& pending = (*m_Pending)[std::size_t(sprite.index)];
    if (pending.painted)
        return;
    // Set before the shapes run, so an unknown shape is logged on the first call and not again on
    // later ones.
    pending.painted = true;
    SpritePainter painter(pending.place.width, pending.place.height, m_Fonts);
    for (const auto& shape : pending.shapes)
        if (!painter.Paint(shape))
            Log::Warning("Sprite '{}' in '{}' has an unknown shape.", sprite.name, m_Path);
    m_Atlas->Write(pending.place, painter.ToRgba8().data());
    pending.shapes = nlohmann::json(); // not needed again
}

bool SpriteReferenceCollector::Painted(const Sprite& sprite) const {
    return m_Pending && sprite.collection == this && sprite.index >= 0 &&
           std::size_t(sprite.index) < m_Pending->size() && (*m_Pending)[std::size_t(sprite.index)].painted;
}

void Sprite::Paint() const {
    if (collection)
        collection->Paint(*this);
}

// The pointer stays valid for the collection's lifetime, because m_Sprites is not changed after
// construction.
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
