#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace tc {
class Text;
}

namespace tc::game {

// The gold of each delivery, shown where it is made: a "+N" in the short display form rises from
// the truck and fades. It draws on a canvas under the HUD and the dialogs, follows its world point
// through the main camera and is gone after Seconds. A scene service while it lives.
class DeliveryGoldPopup : public Component {
public:
    static constexpr float Seconds = 1.1f;
    static constexpr float RisePixels = 110.f;
    static constexpr int SortingOrder = 5000; // the Main group's forms start at 10000

    void Show(const glm::vec3& worldPoint, std::int64_t amount);
    // Popups on screen now.
    std::size_t Count() const { return m_Items.size(); }
    // One frame of every popup (Update calls it with the frame time).
    void Step(float dt);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Item {
        Handle<SceneObject> object;
        Text* text = nullptr;
        glm::vec3 world{0.f};
        float age = 0.f;
    };
    Transform* Root();
    void Place(Item& item);

    Handle<SceneObject> m_Root;
    std::vector<Item> m_Items;
};

} // namespace tc::game
