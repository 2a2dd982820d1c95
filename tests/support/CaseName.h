#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tc::testing {

// A case's label as a test name GoogleTest accepts: words joined in CamelCase, everything but
// letters and digits dropped ("rate over a one-shot's duration" -> "RateOverAOneShotsDuration").
inline std::string CaseName(std::string_view label) {
    std::string name;
    bool wordStart = true;
    for (char ch : label) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
            wordStart = false;
        } else if (ch != '\'') {
            wordStart = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

// Name generator for INSTANTIATE_TEST_SUITE_P over cases that carry a `name` label.
struct NameOfCase {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

} // namespace tc::testing
