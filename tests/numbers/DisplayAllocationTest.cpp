/*
 * Proves that showing numbers costs no heap allocation once warmed up, by counting calls to both
 * operator new and GMP's allocator. Each check reads the shared counter before and after a loop
 * and expects no difference. GMP needs its own hooks because its default allocator does not go
 * through operator new.
 */
#include "game/numbers/NumberCounter.h"
#include "game/numbers/NumberUtility.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> s_Allocations{0};

// GMP's own functions, to which the counting ones forward. They must be fetched before the
// counting ones are installed, or the first GMP allocation would call a null pointer.
void* (*s_GmpAlloc)(size_t);
void* (*s_GmpRealloc)(void*, size_t, size_t);
void (*s_GmpFree)(void*, size_t);

void* CountingGmpAlloc(size_t n) {
    ++s_Allocations;
    return s_GmpAlloc(n);
}
void* CountingGmpRealloc(void* p, size_t oldSize, size_t newSize) {
    ++s_Allocations;
    return s_GmpRealloc(p, oldSize, newSize);
}

} // namespace

// Replaces the global operator new for the whole program, so library containers are counted as
// well. malloc(0) may return null, which would look like a failure, hence at least one byte.
void* operator new(std::size_t n) {
    ++s_Allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tc::game {
namespace {

TEST(DisplayAllocation, SteadyStateDisplayAndCountingAllocateNothing) {
    mp_get_memory_functions(&s_GmpAlloc, &s_GmpRealloc, &s_GmpFree);
    mp_set_memory_functions(CountingGmpAlloc, CountingGmpRealloc, s_GmpFree);

    std::vector<BigInteger> values;
    for (const char* text :
         {"0", "999", "-5000", "1500", "123456", "1234567", "2500000000000", "1000000000000000",
          "1234000000000000000000", "999999999999999999999", "10000000000000000000000000"})
        values.push_back(*BigInteger::Parse(text));
    std::string out;
    for (const auto& v : values) // warm-up: the unit table, the scratch numbers, out's buffer
        NumberUtility::GetDisplayNumber(v, out);

    long before = s_Allocations.load();
    for (int round = 0; round < 100; ++round)
        for (const auto& v : values)
            NumberUtility::GetDisplayNumber(v, out);
    EXPECT_EQ(s_Allocations.load() - before, 0);

    // Short texts come back in the string's own buffer.
    before = s_Allocations.load();
    for (const auto& v : values)
        EXPECT_FALSE(NumberUtility::GetDisplayNumber(v).empty());
    EXPECT_EQ(s_Allocations.load() - before, 0);

    NumberCounter counter;
    std::size_t shownLength = 0;
    counter.OnInit([&](std::string_view text) { shownLength += text.size(); });
    counter.CountNumber(*BigInteger::Parse("123456789012345678901"),
                        *BigInteger::Parse("876543210987654321099"), 10.f, nullptr, false);
    // The first frame runs before the measurement, so one-time allocations are not counted. The
    // 300 frames after it cover 5 of the 10 seconds, so the counter is still running throughout.
    counter.OnUpdate(1.f / 60, 0.f);
    before = s_Allocations.load();
    for (int frame = 0; frame < 300; ++frame)
        counter.OnUpdate(1.f / 60, 0.f);
    EXPECT_EQ(s_Allocations.load() - before, 0);
    EXPECT_GT(shownLength, 0u);

    // Numbers still alive can be freed after this, since their memory came from these same
    // functions.
    mp_set_memory_functions(s_GmpAlloc, s_GmpRealloc, s_GmpFree);
}

} // namespace
} // namespace tc::game
