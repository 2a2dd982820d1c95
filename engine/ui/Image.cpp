/*
 * Turns a sprite or a plain colour into rectangles and triangle fans for the UI mesh. Load() only
 * stores the sprite reference; Awake() resolves it through the scene's UISystem and then, if
 * asked, takes over the sprite's size, in that order because SetNativeSize() does nothing without
 * a sprite. Populate() fits the rectangle to the sprite's aspect first, then takes the sliced or
 * filled path or draws it whole. UV rectangles hold left, top, right, bottom, while y grows
 * upwards in positions.
 */
#include "engine/ui/Image.h"

#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIMeshSink.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tc {

namespace {
constexpr float kTau = 6.28318530718f;

// Maps a point of r to its place in uv, so a partial shape shows the matching part of the picture.
// With uv (0, 0, 1, 1), a point a quarter of the way up gets v = 1 + (0 - 1) * 0.25 = 0.75. A side
// without length counts as 0, which avoids a division by zero.
glm::vec2 UvAt(const UIRect& r, glm::vec4 uv, glm::vec2 p) {
    float tx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    float ty = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    // v runs top to bottom.
    return {uv.x + (uv.z - uv.x) * tx, uv.w + (uv.y - uv.w) * ty};
}
} // namespace

void Image::Load(const PrefabFields& fields) {
    Graphic::Load(fields);
    m_PendingSprite = UIJson::String(fields, "sprite", m_PendingSprite);
    std::string type = UIJson::String(fields, "imageType", "simple");
    m_Type = type == "sliced" ? Type::Sliced : type == "filled" ? Type::Filled : Type::Simple;
    std::string method = UIJson::String(fields, "fillMethod", "horizontal");
    m_FillMethod = method == "vertical"    ? FillMethod::Vertical
                   : method == "radial360" ? FillMethod::Radial360
                                           : FillMethod::Horizontal;
    SetFillAmount(UIJson::Float(fields, "fillAmount", m_FillAmount));
    m_FillOrigin = int(UIJson::Float(fields, "fillOrigin", float(m_FillOrigin)));
    m_FillClockwise = UIJson::Bool(fields, "fillClockwise", m_FillClockwise);
    m_PreserveAspect = UIJson::Bool(fields, "preserveAspect", m_PreserveAspect);
    m_NativeSize = UIJson::Bool(fields, "nativeSize", m_NativeSize);
}

void Image::Awake() {
    Graphic::Awake();
    if (!m_PendingSprite.empty()) {
        SetSprite(m_PendingSprite);
        m_PendingSprite.clear();
    }
    if (m_NativeSize)
        SetNativeSize();
}

void Image::SetSprite(const Sprite* sprite) {
    m_Sprite = sprite;
    if (m_Sprite)
        m_Sprite->Paint();
}

void Image::SetSprite(std::string_view reference) {
    UISystem* ui = UISystem::Of(GetScene());
    SetSprite(ui ? ui->Sprites().Find(reference) : nullptr);
}

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!m_Sprite)
        return;
    RectTransform* rt = Rect();
    rt->SetSizeWithCurrentAnchors(0, m_Sprite->size.x);
    rt->SetSizeWithCurrentAnchors(1, m_Sprite->size.y);
}

void Image::Populate(UIMeshSink& sink, const UIRect& rectIn) {
    UITextureRef tex = m_Sprite ? m_Sprite->texture : UITextureRef{};
    glm::vec4 uv = m_Sprite ? m_Sprite->uv : glm::vec4(0, 0, 1, 1);
    UIRect rect = rectIn;
    if (m_PreserveAspect && m_Sprite && m_Sprite->size.x > 0 && m_Sprite->size.y > 0 && rect.height > 0) {
        float aspect = m_Sprite->size.x / m_Sprite->size.y;
        // Too wide for the sprite: a 200x100 sprite (aspect 2) in a 300x100 rectangle gets width
        // 200, and x moves by 50 to centre it.
        if (rect.width / rect.height > aspect) {
            float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    switch (m_Type) {
    case Type::Sliced:
        if (m_Sprite && m_Sprite->border != glm::vec4(0.0f)) {
            PopulateSliced(sink, rect, tex, uv);
            return;
        }
        break;
    case Type::Filled:
        PopulateFilled(sink, rect, tex, uv);
        return;
    case Type::Simple:
        break;
    }
    sink.AddRect(tex, rect, uv, Color());
}

void Image::PopulateSliced(UIMeshSink& sink, const UIRect& r, UITextureRef tex, glm::vec4 uv) {
    glm::vec4 b = m_Sprite->border; // left, bottom, right, top
    // Borders shrink together when the rectangle is smaller than both borders.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    // The outer columns get the border widths and the middle takes the rest. Borders of 20 + 20 in
    // a width of 30 give sx = 0.75, so each side is 15 wide and the middle has no width.
    float xs[4] = {r.x, r.x + b.x * sx, r.XMax() - b.z * sx, r.XMax()};
    float ys[4] = {r.y, r.y + b.y * sy, r.YMax() - b.w * sy, r.YMax()};
    glm::vec2 size = m_Sprite->size;
    // UV per sprite pixel. The UV cuts use the unscaled borders, so a shrunken corner still shows
    // its whole picture.
    float du = (uv.z - uv.x) / size.x, dv = (uv.w - uv.y) / size.y;
    float us[4] = {uv.x, uv.x + b.x * du, uv.z - b.z * du, uv.z};
    float vs[4] = {uv.w, uv.w - b.y * dv, uv.y + b.w * dv, uv.y}; // bottom to top
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
            sink.AddRect(tex, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                         {us[ix], vs[iy + 1], us[ix + 1], vs[iy]}, Color());
}

void Image::PopulateFilled(UIMeshSink& sink, const UIRect& r, UITextureRef tex, glm::vec4 uv) {
    float f = m_FillAmount;
    if (f <= 0.0f)
        return;
    if (m_FillMethod == FillMethod::Radial360) {
        PopulateRadial(sink, r, tex, uv);
        return;
    }
    UIRect part = r;
    if (m_FillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        if (m_FillOrigin == 1)
            part.x = r.XMax() - part.width;
    } else {
        part.height = r.height * f;
        if (m_FillOrigin == 1)
            part.y = r.YMax() - part.height;
    }
    // The picture is cropped, not squeezed: a bar 200 wide at x = 0, filled to 0.25 from the
    // right, spans 150 to 200 and takes u from 0.75 to 1. lo.y is the v of the bottom edge and
    // hi.y that of the top, hence the order below.
    glm::vec2 lo = UvAt(r, uv, part.Min()), hi = UvAt(r, uv, part.Max());
    sink.AddRect(tex, part, {lo.x, hi.y, hi.x, lo.y}, Color());
}

void Image::PopulateRadial(UIMeshSink& sink, const UIRect& r, UITextureRef tex, glm::vec4 uv) {
    glm::vec2 c = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0)
        return;
    if (m_FillAmount >= 1.0f) {
        sink.AddRect(tex, r, uv, Color());
        return;
    }
    static const float kOriginAngles[4] = {-kTau / 4, 0.0f, kTau / 4, kTau / 2};
    float a0 = kOriginAngles[std::clamp(m_FillOrigin, 0, 3)];
    float dir = m_FillClockwise ? -1.0f : 1.0f;
    float sweep = m_FillAmount * kTau;
    auto boundary = [&](float a) {
        // The ray from the centre ends at the side it meets first; 1e9 rules out a side it runs
        // parallel to.
        float cx = std::cos(a), cy = std::sin(a);
        float t = std::min(std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e9f,
                           std::abs(cy) > 1e-6f ? hh / std::abs(cy) : 1e9f);
        return c + glm::vec2(cx, cy) * t;
    };
    // Corners between the start and the end keep the outline straight.
    float corner = std::atan2(hh, hw);
    float corners[4] = {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner};
    std::vector<float> offsets = {0.0f};
    for (float k : corners) {
        // How far the sweep travels before it meets this corner. On a square filled a quarter
        // clockwise from the top, the corner at 45 degrees gives (45 - 90) * -1 = 45 and is kept,
        // while the one at 135 gives -45, wrapped to 315, beyond the 90 degree sweep.
        float o = std::fmod((k - a0) * dir, kTau);
        if (o < 0)
            o += kTau;
        if (o > 0 && o < sweep)
            offsets.push_back(o);
    }
    std::sort(offsets.begin(), offsets.end());
    // The kept corners lie before the sweep's end, so it goes in last and the list stays sorted.
    offsets.push_back(sweep);
    std::vector<glm::vec2> ring, ringUv;
    for (float o : offsets) {
        glm::vec2 p = boundary(a0 + dir * o);
        ring.push_back(p);
        ringUv.push_back(UvAt(r, uv, p));
    }
    sink.AddFan(tex, c, UvAt(r, uv, c), ring, ringUv, Color());
}

} // namespace tc
