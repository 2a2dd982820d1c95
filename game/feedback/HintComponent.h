#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>

namespace tc {
class Text;
}

namespace tc::game {

// The floating hint text ("AD IS NOT READY"): it rises from 200 to 500 units above the screen
// centre while it grows in and fades in and out. The text comes from the layout "UI/Hint" (a
// canvas over the forms with a Text child "Hint"), or the object set with SetHint. Prefab field:
// {"hintPrefab": "UI/Hint"}.
class HintComponent : public FrameworkComponent {
public:
    static constexpr float StartY = 200.f;
    static constexpr float EndY = 500.f;
    static constexpr float RiseSeconds = 1.5f;
    static constexpr float StartScale = 0.6f;
    static constexpr float GrowSeconds = 0.4f;
    static constexpr float FadeInSeconds = 0.2f;
    static constexpr float FadeOutSeconds = 0.5f;
    static constexpr float FadeOutDelay = 1.f;

    // Restarts the whole sequence with this text; a hint already running is cut short.
    void ShowHint(std::string_view content);
    // Cuts a running hint short, leaving it transparent: a dialog that opens over the control that
    // asked for it and offers nothing the hint is about would otherwise wear it across its face.
    void HideHint();

    // The floating text (created from the layout on first use); nullptr when it cannot be made.
    Text* Hint();
    void SetHint(Text* hint);

    void Load(const PrefabFields& fields) override;

private:
    Handle<SceneObject> m_HintObject;
    Text* m_Hint = nullptr;
    std::string m_HintPrefab = "UI/Hint";
};

} // namespace tc::game
