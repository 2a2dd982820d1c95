#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

#include <functional>
#include <string>

namespace tc {

class RectTransform;

// A value between min and max shown by a fill rectangle (stretched from the start edge to the
// value) and an optional handle. Interactable sliders follow the pointer; the game's sliders are
// progress bars and are not interactable unless the layout says so.
class Slider : public Component, public UIPointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return m_Value; }
    // Clamps (and rounds for whole numbers), moves the fill, and tells the listener on a change.
    void SetValue(float value);
    // As SetValue without the listener.
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(m_Min + (m_Max - m_Min) * t); }
    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    void SetRange(float min, float max);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    std::function<void(float)> onValueChanged;

    unsigned HandledPointerEvents() const override { return m_Interactable ? Down | BeginDrag | Drag : 0u; }
    void OnPointerDown(PointerEventData& e) override { FollowPointer(e); }
    void OnDrag(PointerEventData& e) override { FollowPointer(e); }
    void Load(const PrefabFields& fields) override;

protected:
    void Awake() override;

private:
    void FollowPointer(const PointerEventData& e);
    void UpdateVisuals();
    float Clean(float value) const;

    std::string m_FillPath, m_HandlePath;
    RectTransform* m_Fill = nullptr;
    RectTransform* m_Handle = nullptr;
    float m_Min = 0.0f, m_Max = 1.0f, m_Value = 0.0f;
    bool m_WholeNumbers = false;
    bool m_Interactable = false;
    Direction m_Direction = Direction::LeftToRight;
};

} // namespace tc
