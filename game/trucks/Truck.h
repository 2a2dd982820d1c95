#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tc {
class ClipPlayer;
class ParticleSystem;
class NavCut;
} // namespace tc

namespace tc::game {

class TruckLevel;

// The truck of one forest area: drives in to its stop, takes the logs workers bring to the
// loading places beside it onto its load bed, and drives off once the area is cleared and no
// worker is still heading for it. The craft scene uses the same model as a decoration.
class Truck : public Component {
public:
    // Spacing of log slots on the load bed, both ways.
    static constexpr float DistanceBetweenWood = 0.357f;

    void Load(const PrefabFields& fields) override;

    // Starts the first drive, from the entry point to the stop.
    void Initialize(const glm::vec3& targetPos, const glm::vec3& enterPos, TruckLevel* level);
    // Called once when the first drive ends; a later call replaces the earlier callback.
    void RegisterOnInitMoveEndLister(std::function<void()> callback) {
        m_OnInitMoveEndEvent = std::move(callback);
    }
    void TruckLeave() { m_CanLeaved = true; }
    // Keeps a drive that starts as soon as no worker is connected.
    void MoveToTarget(const glm::vec3& targetPos, bool enableNavmeshCut);

    // The next loading place on the side facing the worker.
    glm::vec3 GetLoadPosition(float fellerPosZ);
    glm::vec3 GetHomePos() const { return m_CachedHomePos; }
    bool CanLoadWood() const { return !m_IsMoving && !m_Leaved; }
    bool IsMoving() const { return m_IsMoving; }
    bool Leaved() const { return m_Leaved; }
    int CurrentConnectedFellerCount() const { return m_CurrentConnectedFellerCount; }
    void SetCurrentConnectedFellerCount(int count) { m_CurrentConnectedFellerCount = count; }

    // Puts logs onto the load bed with a jump each.
    void AddWood(SceneObject* log);
    void AddWoods(const std::vector<Handle<SceneObject>>& logs);
    void SetTruckDoubleCoinEffectState(bool isActive);

    // Craft scene.
    void FillWithClassicWoods();
    void FlyToTarget(const glm::vec3& target);
    void DestoryAllWood();
    void SetGraphicLayer(int layer);

    int WoodCountOnBed() const { return static_cast<int>(m_WoodList.size()); }
    int MaxTotalWoodCount() const { return m_MaxTotalWoodCount; }
    glm::vec3 GetNextWoodPosition() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind();
    void InternalMoveToPos(const glm::vec3& pos);
    float TruckSpeed() const;
    ParticleSystem* SpawnEffect(const std::string& name, Transform* parent);
    bool DoubleCoinBoosting() const;

    // Editor fields (paths below the truck's object).
    std::string m_HomeLocationPath = "HomeLocation";
    std::string m_WoodContainerPath = "WoodContainer";
    std::string m_WoodStartLocationPath = "WoodContainer/WoodStart";
    std::vector<std::string> m_WheelPaths;
    std::string m_AddWoodEffectParentPath = "AddWoodEffect";
    std::string m_GraphicPath = "Graphic";
    std::string m_TailGasLocationPath = "TailGas";
    int m_WoodCountPerLayer = 6;
    int m_MaxLayerCount = 4;
    glm::vec2 m_FrontOrigin{0.f, 1.5f};
    glm::vec2 m_BackOrigin{0.f, -1.5f};
    int m_ColumnCount = 4;
    int m_RowCount = 1;
    glm::vec2 m_CellSize{0.8f, 0.8f};
    glm::vec2 m_NavmeshCutSize{6.f, 3.f};

    Transform* m_HomeLocation = nullptr;
    Transform* m_WoodContainer = nullptr;
    Transform* m_WoodStartLocation = nullptr;
    std::vector<Transform*> m_Wheels;
    Transform* m_AddWoodEffectParent = nullptr;
    Transform* m_Graphic = nullptr;
    Transform* m_TailGasLocation = nullptr;
    ClipPlayer* m_Animation = nullptr;
    bool m_Bound = false;

    bool m_IsMoving = false;
    bool m_CanLeaved = false;
    bool m_Leaved = false;
    int m_CurrentWoodCount = 0;
    glm::vec3 m_Origin{0.f};
    glm::vec3 m_TargetPos{0.f};
    int m_CurrentConnectedFellerCount = 0;
    glm::vec3 m_CachedTargetPos{0.f};
    bool m_HasCachedPos = false;
    bool m_CachedNavmeshCutState = false;
    bool m_IsInitMove = false;
    std::function<void()> m_OnInitMoveEndEvent;
    TruckLevel* m_Level = nullptr;
    Handle<ParticleSystem> m_CachedDoubleCoinEffect;
    Handle<ParticleSystem> m_CachedAddWoodEffect;
    Handle<ParticleSystem> m_CachedAddWoodDoubleEffect;
    glm::vec3 m_CachedHomePos{0.f};
    std::vector<Handle<SceneObject>> m_WoodList;
    int m_MaxTotalWoodCount = 0;
    Handle<ParticleSystem> m_TailGas;
    Handle<SceneObject> m_NavmeshCutObj;
    int m_FontCurrentOccupiedLoadPointCount = 0;
    int m_BackCurrentOccupiedLoadPointCount = 0;
};

} // namespace tc::game
