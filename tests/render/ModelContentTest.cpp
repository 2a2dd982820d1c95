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
        // Ground strips are the largest; anything far bigger is a unit mistake.
        EXPECT_LT(glm::max(size.x, glm::max(size.y, size.z)), 400.f) << name;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Trees break by piece order: the intact "Original", and a "Container" of pieces with the trunk
// second to last and the stump last, every piece a mesh making up the same tree.
TEST(ModelContentTest, TreesListTheirPiecesTrunkSecondToLastStumpLast) {
    Resources resources(Resources::DefaultRoots());
    ModelLibrary library(resources);
    auto trees = resources.List("Models/Trees", ".json");
    ASSERT_FALSE(trees.empty());
    for (const std::string& path : trees) {
        auto model = library.Load(path.substr(std::string("Models/").size()));
        ASSERT_TRUE(model) << path;
        const ModelMeshNode* original = model->Find("Original");
        const ModelMeshNode* pieces = model->Find("Container");
        ASSERT_TRUE(original && pieces) << path;
        const auto& list = pieces->children;
        ASSERT_GE(list.size(), 2u) << path;
        EXPECT_EQ(list[list.size() - 2].name, "Trunk") << path;
        EXPECT_EQ(list.back().name, "Stump") << path;
        for (const auto& piece : list)
            EXPECT_TRUE(piece.mesh) << path << " " << piece.name;
        EXPECT_LT(glm::distance(original->subtreeBounds.min, pieces->subtreeBounds.min), 0.5f) << path;
        EXPECT_LT(glm::distance(original->subtreeBounds.max, pieces->subtreeBounds.max), 0.5f) << path;
    }
}

} // namespace
} // namespace tc
