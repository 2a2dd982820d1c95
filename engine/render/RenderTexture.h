#pragma once

#include <memory>

namespace tc {

// An off-screen colour target a camera draws into and the UI shows by id (a RawImage). Plain
// description: the GL renderer makes the GPU side when a camera first draws into it and frees
// it once the last owner lets go.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }

    // Unique among every render texture of the process; 0 is never used.
    int Id() const { return m_Id; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int DepthBits() const { return m_DepthBits; }
    bool LinearFilter() const { return m_LinearFilter; }
    void SetLinearFilter(bool linear) { m_LinearFilter = linear; }

private:
    int m_Id;
    int m_Width;
    int m_Height;
    int m_DepthBits;
    bool m_LinearFilter = true;
};

} // namespace tc
