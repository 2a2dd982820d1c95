#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace tc {

// A sprite (or plain colour without one) drawn over the rectangle: simple, nine-sliced, or filled
// to a fraction (horizontal, vertical, radial 360) for bars and countdown rings.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const Sprite* GetSprite() const { return m_Sprite; }
    // The picture is painted when it is chosen, not on the frame it first shows.
    void SetSprite(const Sprite* sprite);
    // Looks the sprite up by "collection#name" (a missing one is logged and clears it).
    void SetSprite(std::string_view reference);
    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Populate(UIMeshSink& sink, const UIRect& rect) override;
    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    void PopulateSliced(UIMeshSink& sink, const UIRect& rect, UITextureRef tex, glm::vec4 uv);
    void PopulateFilled(UIMeshSink& sink, const UIRect& rect, UITextureRef tex, glm::vec4 uv);
    void PopulateRadial(UIMeshSink& sink, const UIRect& rect, UITextureRef tex, glm::vec4 uv);

    const Sprite* m_Sprite = nullptr;
    std::string m_PendingSprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    FillOrigin m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
    bool m_NativeSize = false;
};

} // namespace tc
