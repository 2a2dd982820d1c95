/*
 * Checks the two layers of the stored graph: the byte format with its header checks, and the
 * run-length compressor. Good bytes come either from a hand-filled NavGraphData or from a baked
 * fixture. The refusal test then spoils copies of the baked bytes one way at a time and feeds them
 * to a world that already holds a graph.
 */
#include "NavFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/nav/NavRleCompressor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tc {
namespace {

TEST(NavGraphFormat, RoundTripKeepsEveryField) {
    NavGraphData g;
    g.origin = {-3, -1, 2};
    g.boundsMax = {9, 3, 20};
    g.cellSize = 0.25f;
    g.tileCells = 32;
    g.agentRadius = 0.5f;
    g.tilesX = 2;
    g.tilesZ = 3;
    // One tile carries five bytes after its layer header and the other is a header alone, the
    // smallest size tried. Two tiles in a 2 x 3 grid also show that a grid need not be full.
    g.tiles = {std::vector<std::uint8_t>(sizeof(dtTileCacheLayerHeader) + 5, 7),
               std::vector<std::uint8_t>(sizeof(dtTileCacheLayerHeader), 9)};
    LogCapture log;
    auto back = NavGraphFormat::Decode(NavGraphFormat::Encode(g), "g");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->origin, g.origin);
    EXPECT_EQ(back->boundsMax, g.boundsMax);
    EXPECT_EQ(back->cellSize, g.cellSize);
    EXPECT_EQ(back->tileCells, g.tileCells);
    EXPECT_EQ(back->agentRadius, g.agentRadius);
    EXPECT_EQ(back->tilesX, g.tilesX);
    EXPECT_EQ(back->tilesZ, g.tilesZ);
    EXPECT_EQ(back->tiles, g.tiles);
}

TEST(NavGraphFormat, StaleForeignOrDamagedBytesAreRefusedAndTheCurrentGraphStays) {
    const auto good = test::BakeFixture("wall_field.json");
    ASSERT_GT(good.size(), 64u);
    // Overwrites four bytes in a fresh copy, so the cases do not add up. Offset 4 holds the format
    // version and offset 12 a Detour data version.
    auto patch = [&](std::size_t offset, std::uint32_t value) {
        auto bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* logged;
    };
    auto damaged = good;
    // Flipping bits in the middle keeps the length and the version fields intact, so the content
    // itself has to be checked to notice it.
    damaged[damaged.size() / 2] ^= 0x5a;
    const Case cases[] = {
        {"foreign", std::vector<std::uint8_t>{'P', 'K', 3, 4,  0,  0,  0,  0,  1,  2,  3,  4,  5,  6,
                                              7,   8,   9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         "is not a Timbercrew navigation graph"},
        {"older format", patch(4, NavGraphFormat::kVersion - 1),
         "has format version 0, this build reads version 1"},
        {"other Detour", patch(12, 6), "Detour data versions"},
        {"damaged", damaged, "is damaged"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 10), "is damaged"},
        {"empty", {}, "is not a Timbercrew navigation graph"},
    };
    // A good graph goes in first; otherwise the walkable check after each refused load would have
    // nothing to find.
    NavWorld world;
    ASSERT_TRUE(world.Load(good, "good"));
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        EXPECT_FALSE(world.Load(c.bytes, "PathfindingGraph/Stale")) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_TRUE(log.Contains("PathfindingGraph/Stale")) << c.what;
        EXPECT_TRUE(world.HasGraph()) << c.what;
        EXPECT_TRUE(world.IsWalkable({0, 0, 5})) << c.what;
    }
}

TEST(NavGraphFormat, RleRoundTripsAndRefusesOverruns) {
    std::vector<unsigned char> data;
    // This gives a run of 1000 equal bytes, then 2000 bytes in which neighbours always differ,
    // because 7919 is not a multiple of 251. With the 500 zeros added below, both runs and
    // literals are covered, and the input ends in a run.
    for (int i = 0; i < 3000; ++i)
        data.push_back(static_cast<unsigned char>(i < 1000 ? 63 : (i * 7919) % 251));
    data.insert(data.end(), 500, 0);
    NavRleCompressor rle;
    std::vector<unsigned char> packed(
        static_cast<std::size_t>(rle.maxCompressedSize(static_cast<int>(data.size()))));
    int packedSize = 0;
    ASSERT_TRUE(dtStatusSucceed(rle.compress(data.data(), static_cast<int>(data.size()), packed.data(),
                                             static_cast<int>(packed.size()), &packedSize)));
    EXPECT_LT(packedSize, static_cast<int>(data.size()));
    std::vector<unsigned char> out(data.size());
    int outSize = 0;
    ASSERT_TRUE(dtStatusSucceed(
        rle.decompress(packed.data(), packedSize, out.data(), static_cast<int>(out.size()), &outSize)));
    EXPECT_EQ(outSize, static_cast<int>(data.size()));
    EXPECT_EQ(out, data);

    // A buffer too small for the runs, and a literal run cut short, are both refused.
    EXPECT_TRUE(dtStatusFailed(rle.decompress(packed.data(), packedSize, out.data(), 100, &outSize)));
    const unsigned char cut[] = {10, 1, 2};
    EXPECT_TRUE(dtStatusFailed(rle.decompress(cut, 3, out.data(), static_cast<int>(out.size()), &outSize)));
}

} // namespace
} // namespace tc
