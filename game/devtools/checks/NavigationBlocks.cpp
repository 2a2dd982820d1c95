/*
 * Tests each level's walkable ground and obstacles as flat rectangles in x and z. Check first
 * gathers the points that must be reachable and the zones that must stay free, then tests the
 * points against the ground and each obstacle's box against both points and zones. Zones are not
 * compared with the ground, so a lane may run beyond it without a finding.
 */
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"

#include <algorithm>
#include <cmath>

// The navigation block of every level asset: the ground covers every tree, spawn point and truck
// position, and no blocking footprint sits on a tree, a spawn point, a truck's lane or the strip
// between an area's truck and its trees.
namespace {

using namespace tc::game;

// Contains counts the border as inside, while Overlaps does not, so two boxes that merely touch
// are not in each other's way.
struct Rect {
    float minX, minZ, maxX, maxZ;
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    bool Overlaps(const Rect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

// The axis-aligned box around a rotated footprint.
Rect Bounds(const NavigationObstacle& o) {
    // Half extents of the turned box; the absolute values make the sign of the angle irrelevant. A
    // footprint of 4 by 2 turned by 90 degrees gives hx 1 and hz 2, and at 45 degrees both are
    // about 2.12. At slanted angles the box is larger than the footprint, so the check errs
    // towards reporting.
    float yaw = o.yawDegrees * 3.14159265f / 180.0f;
    float c = std::fabs(std::cos(yaw)), s = std::fabs(std::sin(yaw));
    float hx = c * o.size.x * 0.5f + s * o.size.y * 0.5f;
    float hz = s * o.size.x * 0.5f + c * o.size.y * 0.5f;
    return {o.center.x - hx, o.center.y - hz, o.center.x + hx, o.center.y + hz};
}

// Added on every side of an obstacle's box before points are tested against it.
constexpr float kPointClearance = 1.0f;
// Measured to each side of the truck's z, so a lane is 6 units deep.
constexpr float kLaneHalfWidth = 3.0f;
// Room left around the outermost trees of an area's work strip.
constexpr float kWorkMargin = 1.5f;

class NavigationBlocks : public ContentCheck {
public:
    std::string_view Name() const override { return "NavigationBlocks"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        const auto* rows = DataManager::DRLevelDataList();
        if (!rows)
            return;
        for (size_t g = 0; g < rows->size() && g < context.levels.size(); ++g)
            if (context.levels[g])
                Check(*context.levels[g], AssetUtility::GetLevelDataAsset((*rows)[g]), report);
    }

private:
    static void Check(const LevelData& level, const std::string& asset, ContentReport& report) {
        const auto& nav = level.navigation;
        Rect ground{nav.ground.x, nav.ground.y, nav.ground.z, nav.ground.w};
        // Written as a negated condition so that a NaN coordinate fails as well. Without a proper
        // rectangle each point would be reported as outside, so the check ends here.
        if (!(ground.minX < ground.maxX && ground.minZ < ground.maxZ)) {
            report.Add(asset, "", "navigation.ground", "is not a rectangle (minX, minZ, maxX, maxZ)");
            return;
        }
        // Points are held as x and z, the z sitting in the vector's y; the text names the point in
        // findings.
        std::vector<std::pair<glm::vec2, std::string>> points;
        for (size_t i = 0; i < level.normalTreeSpawnDatas.size(); ++i)
            points.push_back({level.normalTreeSpawnDatas[i].position, "tree " + std::to_string(i)});
        std::vector<Rect> keepClear;
        for (size_t a = 0; a < level.areas.size(); ++a) {
            const auto& area = level.areas[a];
            const std::string name = "area " + std::to_string(a);
            for (auto& [p, what] : {std::pair{area.fellerInitSpawnPos, "fellerInitSpawnPos"},
                                    std::pair{area.fellerPurchaseSpawnPos, "fellerPurchaseSpawnPos"},
                                    std::pair{area.truckTargetPos, "truckTargetPos"},
                                    std::pair{area.truckEnterPos, "truckEnterPos"},
                                    std::pair{area.truckLeavePos, "truckLeavePos"}})
                points.push_back({{p.x, p.z}, name + " " + what});
            // The truck's road, from its exit point to the entry point mirrored beyond it.
            float mirrorX = 2.0f * area.truckEnterPos.x - area.truckTargetPos.x;
            // With the target at x 5, the entry at 20 and the exit at -10, the mirrored point is
            // 35 and the lane runs from -10 to 35. Taking min and max over all four makes it work
            // for trucks coming from either side.
            float laneMin =
                std::min({area.truckLeavePos.x, area.truckTargetPos.x, area.truckEnterPos.x, mirrorX});
            float laneMax =
                std::max({area.truckLeavePos.x, area.truckTargetPos.x, area.truckEnterPos.x, mirrorX});
            keepClear.push_back({laneMin, area.truckTargetPos.z - kLaneHalfWidth, laneMax,
                                 area.truckTargetPos.z + kLaneHalfWidth});
        }
        // The strip between each area's truck and its trees, where the workers walk.
        auto areaOf = level.AreaIndexOfTrees();
        for (size_t a = 0; a < level.areas.size(); ++a) {
            // Starts inside out in x so that the first tree sets both sides, while minZ starts at
            // the truck so the strip reaches back to it. A truck at z 10 with trees at (2, 20) and
            // (6, 25) gives x 0.5 to 7.5 and z 10 to 26.5.
            Rect work{1e9f, level.areas[a].truckTargetPos.z, -1e9f, -1e9f};
            for (size_t i = 0; i < areaOf.size(); ++i)
                if (areaOf[i] == static_cast<int>(a)) {
                    const auto& p = level.normalTreeSpawnDatas[i].position;
                    work.minX = std::min(work.minX, p.x - kWorkMargin);
                    work.maxX = std::max(work.maxX, p.x + kWorkMargin);
                    work.maxZ = std::max(work.maxZ, p.y + kWorkMargin);
                    work.minZ = std::min(work.minZ, p.y - kWorkMargin);
                }
            // False for an area without trees, whose x range is still inside out; such a rectangle
            // must not enter the list.
            if (work.minX < work.maxX)
                keepClear.push_back(work);
        }
        if (level.bossLevel) {
            points.push_back({level.bossPos, "bossPos"});
            points.push_back(
                {{level.bossFellerInitSpawnPos.x, level.bossFellerInitSpawnPos.z}, "bossFellerInitSpawnPos"});
            points.push_back({{level.bossFellerPurchaseSpawnPos.x, level.bossFellerPurchaseSpawnPos.z},
                              "bossFellerPurchaseSpawnPos"});
        }
        for (auto& [p, what] : points)
            if (!ground.Contains(p.x, p.y))
                report.Add(asset, what, "navigation.ground", "position lies outside the walkable ground");
        for (size_t i = 0; i < nav.obstacles.size(); ++i) {
            Rect box = Bounds(nav.obstacles[i]);
            const std::string name = "obstacle " + std::to_string(i);
            for (auto& [p, what] : points) {
                // Growing the box keeps the clearance square at the corners, so a point diagonally
                // off a corner is caught slightly beyond one unit.
                Rect grown{box.minX - kPointClearance, box.minZ - kPointClearance, box.maxX + kPointClearance,
                           box.maxZ + kPointClearance};
                if (grown.Contains(p.x, p.y))
                    report.Add(asset, name, "navigation.obstacles", "blocks " + what);
            }
            for (auto& zone : keepClear)
                if (box.Overlaps(zone)) {
                    report.Add(asset, name, "navigation.obstacles",
                               "blocks a truck lane or an area's work strip");
                    // One zone finding per obstacle is enough, as the message does not say which
                    // zone was hit. Blocked points are each reported by name above.
                    break;
                }
        }
    }
};

} // namespace

TC_CONTENT_CHECK(NavigationBlocks, NavigationBlocks)
