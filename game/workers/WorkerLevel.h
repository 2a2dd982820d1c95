#pragma once

#include "engine/scene/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace tc::game {

class BossTree;
class BoostLevel;
class Truck;

// What the workers and their crowd need from the level controller, which implements it.
class WorkerLevel {
public:
    virtual ~WorkerLevel() = default;

    // The level ends with a boss tree.
    virtual bool IsBossLevel() const = 0;
    // The boss of a boss level while it stands; nullptr otherwise.
    virtual tc::game::BossTree* BossTree() const { return nullptr; }
    // The level has ended (its game over ran).
    virtual bool IsLevelOver() const = 0;
    virtual glm::vec3 GetFellerInitSpawnPos() const = 0;
    virtual glm::vec3 GetFellerPurchaseSpawnPos() const = 0;
    // One slot per area; an empty handle where no truck has come yet.
    virtual const std::vector<Handle<Truck>>& Trucks() const = 0;
    // Pays a delivery of this many logs; returns the gold added.
    virtual std::int64_t AddGoldBaseOnWoodCount(int woodCount) = 0;
    // The last active worker has gone home / the last working one has stopped.
    virtual void GameOver() = 0;
    virtual void JobDone() = 0;
    // The camera follow holds still while the crowd is paused.
    virtual void SetCameraPause(bool pause) = 0;
    // The crew comes out: the main menu takes touches again.
    virtual void UnblockMainMenu() = 0;
    // The first crew of the run comes out: the double-coin button slides in.
    virtual void ShowDoubleCoinBoost() = 0;
    // What the crowd's boost manager drives (buttons, trucks, the crowd itself).
    virtual BoostLevel* GetBoostLevel() = 0;
};

} // namespace tc::game
