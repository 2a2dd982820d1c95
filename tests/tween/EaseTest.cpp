#include "engine/tween/Ease.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/EaseCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace tc {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float t;
    float expected; // the textbook formula at t
};

// Middle values worked out from each ease's formula.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.3f, 0.3f},
    {Ease::InQuad, "InQuad", 0.3f, 0.09f},
    {Ease::OutQuad, "OutQuad", 0.3f, 1.f - 0.7f * 0.7f},
    {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
    {Ease::InBack, "InBack", 0.5f, 0.125f * 2.70158f - 0.25f * 1.70158f},
    {Ease::OutBack, "OutBack", 0.5f, 1.f + 2.70158f * -0.125f + 1.70158f * 0.25f},
    {Ease::InCirc, "InCirc", 0.6f, 1.f - std::sqrt(1.f - 0.36f)},
    {Ease::OutCirc, "OutCirc", 0.4f, std::sqrt(1.f - 0.36f)},
    {Ease::OutBounce, "OutBounceFirstArc", 0.2f, 7.5625f * 0.04f},
    {Ease::OutBounce, "OutBounceLastArc", 0.98f,
     7.5625f * (0.98f - 2.625f / 2.75f) * (0.98f - 2.625f / 2.75f) + 0.984375f},
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, EndPointsAndMiddleFollowTheFormula) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.f), 0.f);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.f), 1.f);
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTest, testing::ValuesIn(kEaseCases),
                         [](const testing::TestParamInfo<EaseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EaseTest, BackEasesOvershootAndBounceStaysInRange) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.f);
    for (float t = 0.f; t <= 1.f; t += 0.01f) {
        float v = EaseValue(Ease::OutBounce, t);
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f + 1e-6f);
    }
}

TEST(EaseCurveTest, AuthoredKeysAreHitAndSlopesShapeTheMiddle) {
    auto curve =
        EaseCurve::FromJson(nlohmann::json::parse(R"({"keys":[[0,0,0,0],[0.5,1.2,0,0],[1,1,0,0]]})"));
    ASSERT_TRUE(curve);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 1.2f);
    EXPECT_FLOAT_EQ(curve->Evaluate(1.f), 1.f);
    // Flat slopes at both keys: the midpoint of a Hermite piece is the mean of its values.
    EXPECT_NEAR(curve->Evaluate(0.25f), 0.6f, 1e-6f);
    // Outside the keys the curve holds its ends.
    EXPECT_FLOAT_EQ(curve->Evaluate(2.f), 1.f);

    auto smooth = EaseCurve::FromJson(nlohmann::json::parse(R"({"keys":[[0,0],[1,1]]})"));
    ASSERT_TRUE(smooth);
    EXPECT_NEAR(smooth->Evaluate(0.3f), 0.3f, 1e-6f); // a straight line gets straight slopes
}

TEST(EaseCurveTest, MalformedCurvesAreRefused) {
    for (const char* text : {R"({})", R"({"keys":[]})", R"({"keys":[[0]]})", R"({"keys":[[0,"a"]]})",
                             R"({"keys":[[0,0],[1,1,0,0]]})"})
        EXPECT_EQ(EaseCurve::FromJson(nlohmann::json::parse(text)), nullptr) << text;
}

TEST(CatmullRomPathTest, PassesThroughEveryPointAtConstantSpeed) {
    std::vector<glm::vec3> points{{0, 0, 0}, {2, 1, 0}, {4, 0, 3}, {5, -2, 3}};
    CatmullRomPath path(points, 10);
    ASSERT_EQ(path.Samples().size(), 31u);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p = path.PointAtDistance(path.WaypointDistance(i));
        EXPECT_NEAR(glm::distance(p, points[static_cast<std::size_t>(i)]), 0.f, 1e-5f) << i;
    }
    // Equal steps of the fraction cover equal lengths of the polyline.
    float step = path.Length() / 50.f;
    for (int k = 0; k < 50; ++k) {
        float chord = glm::distance(path.PointAt(k / 50.f), path.PointAt((k + 1) / 50.f));
        EXPECT_LE(chord, step + 1e-4f);
        EXPECT_GT(chord, step * 0.8f);
    }
    // A curve, not the polyline through the points: the middle of the first section bulges.
    EXPECT_GT(path.Length(), glm::distance(points[0], points[1]) + glm::distance(points[1], points[2]) +
                                 glm::distance(points[2], points[3]));
}

} // namespace
} // namespace tc
