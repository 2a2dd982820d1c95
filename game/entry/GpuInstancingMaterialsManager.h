#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace tc {
class EngineContext;
}

namespace tc::game {

// Lists the materials whose GPU instancing must be switched off on devices that draw them
// wrongly; the asset "GpuInstancingMaterials" holds one.
class GpuInstancingMaterialsManager : public Component {
public:
    void Load(const PrefabFields& fields) override;
    // Switches instancing off on every listed material.
    void Excute();
    const std::vector<std::string>& Materials() const { return m_Materials; }

    // Loads the asset, instantiates it and runs Excute on it.
    static void Excute(EngineContext& context);

private:
    std::vector<std::string> m_Materials;
};

} // namespace tc::game
