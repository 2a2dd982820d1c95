#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "engine/render/ModelLibrary.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Every shipped model loads without a complaint and has a plausible size.
TEST(ModelContentTest, EveryShippedModelBuilds) {
    Resources resources(Resources::DefaultRoots());
    ModelLibrary library(resources);
    auto names = resources.List("Models", ".json");
    ASSERT_FALSE(names.empty());
    LogCapture log;
    for (const std::string& path : names) {
        std::string name = path.substr(std::string("Models/").size());
        auto model = library.Load(name);
        ASSERT_TRUE(model) << name;
        EXPECT_GT(model->TriangleCount(), 0) << name;
        glm::vec3 size = model->GetBounds().Size();
        EXPECT_GT(size.y, 0.05f) << name;
        EXPECT_LT(glm::max(size.x, glm::max(size.y, size.z)), 40.f) << name;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Trees break by piece order: the trunk second to last, the stump last, every piece a mesh.
TEST(ModelContentTest, TreesListTheirPiecesTrunkSecondToLastStumpLast) {
    Resources resources(Resources::DefaultRoots());
    ModelLibrary library(resources);
    auto trees = resources.List("Models/Trees", ".json");
    ASSERT_FALSE(trees.empty());
    for (const std::string& path : trees) {
        auto model = library.Load(path.substr(std::string("Models/").size()));
        ASSERT_TRUE(model) << path;
        const ModelMeshNode* original = model->Find("Original");
        const ModelMeshNode* pieces = model->Find("Pieces");
        ASSERT_TRUE(original && pieces) << path;
        // The intact tree shows until the first hit switches to the pieces.
        EXPECT_TRUE(original->active) << path;
        EXPECT_FALSE(pieces->active) << path;
        ASSERT_GE(pieces->children.size(), 6u) << path; // 4 to 8 breakable pieces, trunk, stump
        ASSERT_LE(pieces->children.size(), 10u) << path;
        const auto& list = pieces->children;
        EXPECT_EQ(list[list.size() - 2].name, "Trunk") << path;
        EXPECT_EQ(list.back().name, "Stump") << path;
        for (const auto& piece : list)
            EXPECT_TRUE(piece.mesh) << path << " " << piece.name;
        // The pieces make up the same tree as the intact model.
        Bounds whole = original->subtreeBounds;
        Bounds parts = pieces->subtreeBounds;
        EXPECT_LT(glm::distance(whole.min, parts.min), 0.5f) << path;
        EXPECT_LT(glm::distance(whole.max, parts.max), 0.5f) << path;
    }
}

} // namespace
} // namespace tc
