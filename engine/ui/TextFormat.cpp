/*
 * Logs the pattern and the reason when Format cannot fill it.
 */
#include "engine/ui/TextFormat.h"

#include "engine/core/Log.h"

namespace tc {

void TextFormat::ReportBadPattern(std::string_view pattern, const char* reason) {
    Log::Error("Bad text pattern '{}': {}", pattern, reason);
}

} // namespace tc
