#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace tc {

namespace {
// Ids only have to be distinct; the counter holds no other state.
std::atomic<int> s_NextRenderTextureId{1};
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : m_Id(s_NextRenderTextureId.fetch_add(1)), m_Width(std::max(1, width)), m_Height(std::max(1, height)),
      m_DepthBits(depthBits) {}

} // namespace tc
