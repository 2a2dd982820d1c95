#pragma once

// The game's statics for a hand-made test world: the entry object's component references, the
// tables and the music serial. A world holds one GameStatics, sets what its forms and managers
// need through it, and everything is put back when the world dies, whatever the test did.
#include "engine/audio/SoundComponent.h"
#include "engine/framework/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIComponent.h"
#include "game/data/DataManager.h"
#include "game/data/TableSource.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/CollectEffectComponent.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/HintComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/workers/SkinComponent.h"

#include <type_traits>

namespace tc::testing {

class GameStatics {
public:
    GameStatics() { Restore(); }
    ~GameStatics() { Restore(); }
    GameStatics(const GameStatics&) = delete;
    GameStatics& operator=(const GameStatics&) = delete;

    // Loads the tables; false (and the test's own assertion) when they do not load.
    bool LoadTables(const Resources& resources, bool enableABTest = false) {
        return game::DataManager::LoadData(resources, enableABTest);
    }
    bool LoadTables(const game::TableSource& source, bool enableABTest = false) {
        return game::DataManager::LoadData(source, enableABTest);
    }

    // Adds one of the entry object's components to the object and points its static at it.
    template <typename T> T* Add(SceneObject& entry) {
        T* component = entry.AddComponent<T>();
        Set(component);
        return component;
    }
    // Points the static of this component type at an existing component.
    template <typename T> void Set(T* component) { StaticOf<T>() = component; }

    // Forgets every static and table (also done when the world dies).
    static void Restore() {
        game::GameEntry::Clear();
        game::DataManager::Reset();
        game::SoundExtension::Reset();
    }

private:
    template <typename T> static T*& StaticOf() {
        using game::GameEntry;
        if constexpr (std::is_same_v<T, UIComponent>)
            return GameEntry::UI;
        else if constexpr (std::is_same_v<T, SoundComponent>)
            return GameEntry::Sound;
        else if constexpr (std::is_same_v<T, game::SkinComponent>)
            return GameEntry::Skin;
        else if constexpr (std::is_same_v<T, game::EffectComponent>)
            return GameEntry::Effect;
        else if constexpr (std::is_same_v<T, game::HintComponent>)
            return GameEntry::Hint;
        else if constexpr (std::is_same_v<T, game::GuideComponent>)
            return GameEntry::Guide;
        else if constexpr (std::is_same_v<T, game::CollectEffectComponent>)
            return GameEntry::CollecEffect;
        else
            static_assert(!sizeof(T), "not one of the entry object's components");
    }
};

} // namespace tc::testing
