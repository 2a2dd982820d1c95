/*
 * Ties the type names used in data to the UI component classes, all in one call that has to run
 * before anything creates these components by name.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBindList.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UISystem.h"

namespace tc {

void UISystem::RegisterComponents(ComponentRegistry& registry) {
    // Each string is the "type" value written in layouts, so changing one breaks the layouts that
    // use it, while a class can be renamed freely if its string stays.
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<RectMask>("RectMask");
    registry.Register<LayoutGroup>("LayoutGroup");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<EventTrigger>("EventTrigger");
    registry.Register<UIParticleSystem>("UIParticleSystem");
    registry.Register<UIBindList>("UIBindList");
    // UIForm isn't registered here: UIComponent adds it in code to instances that lack one. A
    // group helper type does need a registration, because AddUIGroup creates it by name.
    registry.Register<UIComponent>("UIComponent");
}

} // namespace tc
