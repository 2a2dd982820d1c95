#pragma once

#include "engine/ui/UIDrawList.h"

#include <memory>
#include <vector>

namespace tc {

// A growing set of RGBA8 pages with a shelf packer. Without pixels (headless) it still hands out
// places, so sizes and texture coordinates stay the same as in a window.
class UIAtlas {
public:
    struct Place {
        int page = -1; // page id
        int x = 0, y = 0, width = 0, height = 0;
        UITexturePage* texture = nullptr;
    };

    explicit UIAtlas(bool paintPixels, int pageSize = 1024);

    // Finds room for a width x height block (1 texel of padding around it). A block larger than
    // a page gets a page of its own.
    Place Allocate(int width, int height);
    // Copies RGBA8 rows (top first) into a placed block and bumps the page's version.
    void Write(const Place& place, const std::uint8_t* rgba);
    bool PaintsPixels() const { return m_Paint; }
    const std::vector<std::unique_ptr<UITexturePage>>& Pages() const { return m_Pages; }

    // Page ids are unique across every atlas of the process.
    static int NextPageId();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    UITexturePage& NewPage(int width, int height);

    std::vector<std::unique_ptr<UITexturePage>> m_Pages;
    std::vector<PageState> m_States;
    bool m_Paint;
    int m_PageSize;
};

} // namespace tc
