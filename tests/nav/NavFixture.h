/*
 * Turns level JSON into encoded graph bytes the way the tests need them: parse, read the level
 * input, bake, encode.
 */
#pragma once

#include "engine/nav/NavBaker.h"
#include "engine/nav/NavWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace tc::test {

inline nlohmann::json ReadFixtureJson(const std::string& file) {
    std::ifstream in(std::string(TC_TEST_DATA_DIR) + "/nav/" + file);
    return nlohmann::json::parse(in);
}

// The bytes the baker makes of a level JSON.
inline std::vector<std::uint8_t> BakeJson(const nlohmann::json& level, const NavBakeSettings& settings = {}) {
    std::string error;
    auto input = NavLevelInput::FromLevelJson(level, "fixture", &error);
    // An ASSERT would need a function returning void, so a failure is recorded here and empty
    // bytes go back, which makes the caller's Load fail too.
    EXPECT_TRUE(input) << error;
    if (!input)
        return {};
    auto graph = NavBaker::Bake(*input, settings, &error);
    EXPECT_TRUE(graph) << error;
    return graph ? NavGraphFormat::Encode(*graph) : std::vector<std::uint8_t>{};
}

inline std::vector<std::uint8_t> BakeFixture(const std::string& file) {
    return BakeJson(ReadFixtureJson(file));
}

} // namespace tc::test
