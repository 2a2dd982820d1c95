#pragma once

namespace tc::game {

struct DRFeller;

// A worker's attributes, copied from its character row.
class FellerData {
public:
    FellerData() = default;
    explicit FellerData(const DRFeller& row) { RefreshAttribute(row); }

    // Copies damage, speed, capacity and the worn character again; the carried count stays.
    void RefreshAttribute(const DRFeller& row);

    int WoodCapacity = 0;
    int WoodCount = 0;
    float Damage = 0.f;
    float Speed = 0.f;
    // The character row the worker wears.
    int SkinId = 0;
};

} // namespace tc::game
