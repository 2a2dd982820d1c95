/*
 * Turns a short text of the form name:argument, given directly or through an environment variable,
 * into the set of failures a test wants acted out. FromEnvironment passes the variable's text to
 * Parse, which accepts one fault per text and hands back a result only when the whole text is
 * valid.
 */
#include "engine/prefs/StoreFaults.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cstdlib>

namespace tc {
namespace {

// The number must fill the text: "3x", an empty text, 0, negative numbers and values too big for
// an int are all refused. out may already be written when this returns false.
bool ParseCount(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out > 0;
}

} // namespace

bool StoreFaults::Parse(std::string_view text, StoreFaults& faults) {
    // Filled in place of the caller's faults, so a text that fails halfway leaves those untouched.
    StoreFaults parsed;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view name = text.substr(0, colon);
    const std::string_view arg = text.substr(colon + 1);
    if (name == "kill-after-commit") {
        if (!ParseCount(arg, parsed.killAfterCommit))
            return false;
    } else if (name == "throw-after-write") {
        if (!ParseCount(arg, parsed.throwAfterWrite))
            return false;
    } else if (name == "full-commits") {
        // "2-4" gives fullFirst 2 and fullLast 4; "3-3" is a range of one commit, and "4-2" is
        // refused.
        const auto dash = arg.find('-');
        if (dash == std::string_view::npos || !ParseCount(arg.substr(0, dash), parsed.fullFirst) ||
            !ParseCount(arg.substr(dash + 1), parsed.fullLast) || parsed.fullLast < parsed.fullFirst)
            return false;
    } else if (name == "open") {
        if (arg == "cantopen")
            parsed.open = Open::CantOpen;
        else if (arg == "full")
            parsed.open = Open::Full;
        else if (arg == "busy")
            parsed.open = Open::Busy;
        else
            return false;
    } else {
        return false;
    }
    faults = parsed;
    return true;
}

StoreFaults StoreFaults::FromEnvironment() {
    StoreFaults faults;
    const char* text = std::getenv("TIMBERCREW_TEST_STORE_FAULT");
    if (!text || !*text)
        return faults;
    if (!Parse(text, faults))
        Log::Warning("TIMBERCREW_TEST_STORE_FAULT={} is not a store fault; ignored", text);
    else
        Log::Warning("Test store fault armed: {}", text);
    return faults;
}

} // namespace tc
