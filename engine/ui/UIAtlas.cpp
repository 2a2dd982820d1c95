/*
 * Packs pictures into texture pages on shelves, horizontal strips filled from left to right, and
 * copies their pixels in. Allocate hands out a Place and Write later fills it; space is not given
 * back. m_Pages and m_States share one index, and pages are held by pointer so that a Place stays
 * valid as more are added.
 */
#include "engine/ui/UIAtlas.h"

#include <atomic>
#include <cstring>

namespace tc {

// The counter is shared by all atlases, so page ids do not repeat between them.
int UIAtlas::NextPageId() {
    static std::atomic<int> s_NextId{1};
    return s_NextId++;
}

UIAtlas::UIAtlas(bool paintPixels, int pageSize) : m_Paint(paintPixels), m_PageSize(pageSize) {}

UITexturePage& UIAtlas::NewPage(int width, int height) {
    auto page = std::make_unique<UITexturePage>();
    page->id = NextPageId();
    page->width = width;
    page->height = height;
    if (m_Paint)
        page->pixels.assign(std::size_t(width) * height * 4, 0);
    page->version = 1;
    m_Pages.push_back(std::move(page));
    m_States.emplace_back();
    return *m_Pages.back();
}

UIAtlas::Place UIAtlas::Allocate(int width, int height) {
    const int pad = 1;
    int w = width + 2 * pad, h = height + 2 * pad;
    if (w > m_PageSize || h > m_PageSize) {
        UITexturePage& page = NewPage(w, h);
        // Marks the page as full. One exactly m_PageSize wide passes the width test below, but its
        // nextY leaves no room for a shelf.
        m_States.back().nextY = h;
        page.usedHeight = h;
        return {page.id, pad, pad, width, height, &page};
    }
    for (std::size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i]->width != m_PageSize)
            continue;
        PageState& state = m_States[i];
        // A height of 34 accepts shelves from 34 to 34 + 17 + 4 = 55, so small pictures do not use
        // up tall shelves.
        for (Shelf& shelf : state.shelves) {
            // Reuse a shelf that is tall enough but not wastefully so.
            if (shelf.height >= h && shelf.height <= h + h / 2 + 4 && shelf.x + w <= m_PageSize) {
                Place p{m_Pages[i]->id, shelf.x + pad, shelf.y + pad, width, height, m_Pages[i].get()};
                shelf.x += w;
                return p;
            }
        }
        if (state.nextY + h <= m_PageSize) {
            state.shelves.push_back({state.nextY, h, w});
            Place p{m_Pages[i]->id, pad, state.nextY + pad, width, height, m_Pages[i].get()};
            state.nextY += h;
            m_Pages[i]->usedHeight = state.nextY;
            return p;
        }
    }
    UITexturePage& page = NewPage(m_PageSize, m_PageSize);
    m_States.back().shelves.push_back({0, h, w});
    m_States.back().nextY = h;
    page.usedHeight = h;
    return {page.id, pad, pad, width, height, &page};
}

void UIAtlas::Write(const Place& place, const std::uint8_t* rgba) {
    if (!m_Paint || !place.texture || !rgba)
        return;
    UITexturePage& page = *place.texture;
    // Copied row by row because the page is usually wider than the picture; rgba must hold width *
    // height * 4 bytes.
    for (int row = 0; row < place.height; ++row)
        std::memcpy(&page.pixels[(std::size_t(place.y + row) * page.width + place.x) * 4],
                    rgba + std::size_t(row) * place.width * 4, std::size_t(place.width) * 4);
    ++page.version;
}

} // namespace tc
