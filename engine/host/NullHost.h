#pragma once

#include "engine/host/HostActivity.h"

namespace tc {

// No activity attached (the development path): nothing is called and no callback arrives.
class NullHost : public HostActivity {
public:
    bool Attached() const override { return false; }
    std::string Describe() const override { return "null"; }
    void Call(std::string_view, const std::vector<std::string>& = {}) override {}
    bool CallBool(std::string_view) override { return false; }
    int CallInt(std::string_view) override { return 0; }
    std::int64_t CallLong(std::string_view) override { return 0; }
    std::string CallString(std::string_view) override { return {}; }
};

} // namespace tc
