#pragma once

#include <cstdint>
#include <vector>

namespace tc {

// What the UI hands the renderer each frame: plain data, no GL.
//
// Coordinates are reference pixels of the UI's reference area (the context's reference screen unless the
// canvas says otherwise) with the origin at the bottom left; the renderer maps the reference area onto the
// window (uniform fit, letterboxed) and does nothing else to the positions.
//
// Draw commands are drawn in order with premultiplied-free ("straight") alpha blending:
// src * a + dst * (1 - a). Every command uses triangles (3 indices each).

// One UI vertex.
struct UIVertex {
    float x = 0.0f; // reference pixels, origin bottom left
    float y = 0.0f;
    float u = 0.0f; // texture coordinates, 0..1; v = 0 is the top row of the page
    float v = 0.0f;
    std::uint32_t rgba = 0xffffffffu; // r in the lowest byte: bytes in memory are r, g, b, a
};

// Where a command takes its texels from.
enum class UITextureKind : std::uint8_t {
    White,         // no texture: the vertex colour alone (sample as 1, 1, 1, 1)
    AtlasPage,     // a CPU page of UIDrawList::pages, by page id
    RenderTexture, // a render texture owned by the renderer, by its int id
};

struct UITextureRef {
    UITextureKind kind = UITextureKind::White;
    int id = 0; // page id for AtlasPage, render texture id for RenderTexture

    friend bool operator==(const UITextureRef&, const UITextureRef&) = default;
};

// Clip rectangle in reference pixels (origin bottom left). enabled == false draws unclipped.
struct UIClipRect {
    bool enabled = false;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const UIClipRect&, const UIClipRect&) = default;
};

// One draw call: indices [firstIndex, firstIndex + indexCount) of UIDrawList::indices.
struct UIDrawCommand {
    UITextureRef texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    UIClipRect clip;
    // Colour effects applied after texture * vertex colour, in this order:
    // grey-scale: rgb = mix(rgb, vec3(dot(rgb, (0.299, 0.587, 0.114))), greyScale)
    // negative:   rgb = mix(rgb, 1 - rgb, negative)
    float greyScale = 0.0f; // 0..1
    float negative = 0.0f;  // 0..1
};

// A CPU RGBA8 texture page (sprite atlas or glyph atlas). Rows run top to bottom, 4 bytes per
// texel (r, g, b, a). version changes whenever pixels change, so the renderer re-uploads only
// then. Pages of a headless UI may have an empty pixels vector: they are never drawn.
struct UITexturePage {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, or empty when headless
    std::uint64_t version = 0;
    bool linearFilter = true; // false for pages that want nearest sampling
    // Rows from the top that hold blocks; nothing below them is ever sampled, so the renderer
    // uploads only these. 0 stands for the whole page.
    int usedHeight = 0;
};

// The whole UI of one frame.
struct UIDrawList {
    // The reference area the coordinates are in (the UI system fills it in).
    float referenceWidth = 0.f;
    float referenceHeight = 0.f;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    // Every page a command may reference (pointers stay valid until the UI is destroyed).
    std::vector<const UITexturePage*> pages;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        pages.clear();
    }
};

// Packs a colour into UIVertex::rgba.
constexpr std::uint32_t PackRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
}

} // namespace tc
