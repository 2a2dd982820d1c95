#pragma once

#include "engine/scene/Component.h"

#include <any>

namespace tc::game {

// The behaviour on the root of a guide form asset ("Guide/{0}"). The guide component calls
// OnOpen once the instance sits under its root, and OnClose when the guide is hidden.
class GuideFormBase : public Component {
public:
    virtual void OnOpen(const std::any& /*userData*/) {}
    virtual void OnClose(const std::any& /*userData*/) {}
};

} // namespace tc::game
