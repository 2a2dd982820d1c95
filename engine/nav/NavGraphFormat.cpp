/*
 * Converts graph settings and compressed tiles to a flat byte file and back. Encode writes the
 * payload first, then puts a header with versions, size and checksum in front of it. Decode goes
 * the other way and stops at the first thing that does not fit: magic, versions, size and
 * checksum, then the fields, their ranges and the tiles. Both sides list the fields by hand in the
 * same order, so a change to one needs the same change in the other and a new kVersion.
 */
#include "engine/nav/NavGraphFormat.h"

#include "engine/core/Log.h"

#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace tc {

static_assert(std::endian::native == std::endian::little, "graph files are little-endian");

namespace {

// magic, format version, tile-cache data version, nav-mesh data version, payload size, checksum
constexpr std::size_t kHeaderSize = 4 + 4 + 4 + 4 + 4 + 8;
constexpr std::uint32_t kMaxTileBytes = 4u << 20;
// An upper limit for the file only; NavGraph::Build refuses grids above 16384 tiles.
constexpr int kMaxTiles = 1 << 16;

// FNV-1a over the bytes in order. Each byte is mixed in before the multiplication, so swapped
// bytes change the result as well as altered ones.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (auto b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

class Writer {
public:
    // Copies the value's raw bytes, so T must be a plain number; fields follow each other without
    // padding.
    template <typename T> void Put(T value) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(T));
    }
    void PutVec(const glm::vec3& v) {
        Put(v.x);
        Put(v.y);
        Put(v.z);
    }
    void PutBytes(std::span<const std::uint8_t> bytes) {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// m_Offset never passes the end, so the remaining size can be had by subtraction without wrapping.
// A failed Get or GetBytes leaves both the offset and the output as they were.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}
    template <typename T> bool Get(T& value) {
        if (m_Bytes.size() - m_Offset < sizeof(T))
            return false;
        std::memcpy(&value, m_Bytes.data() + m_Offset, sizeof(T));
        m_Offset += sizeof(T);
        return true;
    }
    bool GetVec(glm::vec3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    bool GetBytes(std::size_t count, std::vector<std::uint8_t>& out) {
        // Checked before anything is allocated, so a damaged count cannot ask for more memory than
        // the file has bytes. Comparing with the remainder also avoids an overflow in offset plus
        // count.
        if (m_Bytes.size() - m_Offset < count)
            return false;
        out.assign(m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Offset),
                   m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Offset + count));
        m_Offset += count;
        return true;
    }
    bool AtEnd() const { return m_Offset == m_Bytes.size(); }

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Offset = 0;
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Values the tile cache would trust blindly; a damaged file must not reach it.
bool Plausible(const NavGraphData& g) {
    // Strictly between 0 and 1000; infinities and NaN fail too. The climb height is tested apart
    // from this because 0 is a valid value for it.
    auto positive = [](float v) {
        return std::isfinite(v) && v > 0.f && v < 1000.f;
    };
    return Finite(g.origin) && Finite(g.boundsMax) && positive(g.cellSize) && positive(g.cellHeight) &&
           g.tileCells >= 4 && g.tileCells <= 255 && positive(g.agentRadius) && positive(g.agentHeight) &&
           std::isfinite(g.agentMaxClimb) && g.agentMaxClimb >= 0.f && positive(g.maxEdgeError) &&
           g.tilesX > 0 && g.tilesZ > 0 && g.maxLayersPerTile > 0 && g.maxLayersPerTile <= 32 &&
           static_cast<long long>(g.tilesX) * g.tilesZ * g.maxLayersPerTile <= kMaxTiles;
}

} // namespace

std::vector<std::uint8_t> NavGraphFormat::Encode(const NavGraphData& g) {
    Writer payload;
    payload.PutVec(g.origin);
    payload.PutVec(g.boundsMax);
    payload.Put(g.cellSize);
    payload.Put(g.cellHeight);
    payload.Put(static_cast<std::int32_t>(g.tileCells));
    payload.Put(g.agentRadius);
    payload.Put(g.agentHeight);
    payload.Put(g.agentMaxClimb);
    payload.Put(g.maxEdgeError);
    payload.Put(static_cast<std::int32_t>(g.tilesX));
    payload.Put(static_cast<std::int32_t>(g.tilesZ));
    payload.Put(static_cast<std::int32_t>(g.maxLayersPerTile));
    payload.Put(static_cast<std::uint32_t>(g.tiles.size()));
    for (auto& tile : g.tiles) {
        payload.Put(static_cast<std::uint32_t>(tile.size()));
        payload.PutBytes(tile);
    }

    Writer out;
    // Four bytes without a terminator, as Decode compares exactly four.
    out.PutBytes({reinterpret_cast<const std::uint8_t*>(kMagic), 4});
    out.Put(kVersion);
    out.Put(static_cast<std::uint32_t>(DT_TILECACHE_VERSION));
    out.Put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    out.Put(static_cast<std::uint32_t>(payload.Bytes().size()));
    out.Put(Checksum(payload.Bytes()));
    out.PutBytes(payload.Bytes());
    // Bytes returns a reference, so without the move the whole file would be copied.
    return std::move(out.Bytes());
}

std::optional<NavGraphData> NavGraphFormat::Decode(std::span<const std::uint8_t> bytes,
                                                   std::string_view name) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        Log::Error("Navigation graph '{}' is not a Timbercrew navigation graph; it was not loaded.", name);
        return std::nullopt;
    }
    // The size check above guarantees these 24 bytes (four 4-byte fields and the 8-byte checksum),
    // so the results of Get need no test.
    Reader header(bytes.subspan(4, kHeaderSize - 4));
    std::uint32_t version = 0, tileCacheVersion = 0, navMeshVersion = 0, payloadSize = 0;
    std::uint64_t checksum = 0;
    header.Get(version);
    header.Get(tileCacheVersion);
    header.Get(navMeshVersion);
    header.Get(payloadSize);
    header.Get(checksum);
    // Versions are compared before the checksum, so an intact but outdated file is reported as one
    // to rebake and not as damaged.
    if (version != kVersion) {
        Log::Error(
            "Navigation graph '{}' has format version {}, this build reads version {}: rebake the level "
            "assets.",
            name, version, kVersion);
        return std::nullopt;
    }
    if (tileCacheVersion != static_cast<std::uint32_t>(DT_TILECACHE_VERSION) ||
        navMeshVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
        Log::Error(
            "Navigation graph '{}' was baked for Detour data versions {}/{}, this build uses {}/{}: rebake "
            "the level assets.",
            name, tileCacheVersion, navMeshVersion, DT_TILECACHE_VERSION, DT_NAVMESH_VERSION);
        return std::nullopt;
    }
    auto payloadBytes = bytes.subspan(kHeaderSize);
    // The size must match exactly: a cut-off file and one with bytes appended both fail here
    // before the checksum is computed.
    if (payloadBytes.size() != payloadSize || Checksum(payloadBytes) != checksum) {
        Log::Error("Navigation graph '{}' is damaged (size or checksum mismatch); it was not loaded.", name);
        return std::nullopt;
    }

    Reader r(payloadBytes);
    NavGraphData g;
    std::int32_t tileCells = 0, tilesX = 0, tilesZ = 0, layers = 0;
    std::uint32_t tileCount = 0;
    // The chain stops at the first short read; later fields keep their defaults, and ok keeps them
    // from being used.
    bool ok = r.GetVec(g.origin) && r.GetVec(g.boundsMax) && r.Get(g.cellSize) && r.Get(g.cellHeight) &&
              r.Get(tileCells) && r.Get(g.agentRadius) && r.Get(g.agentHeight) && r.Get(g.agentMaxClimb) &&
              r.Get(g.maxEdgeError) && r.Get(tilesX) && r.Get(tilesZ) && r.Get(layers) && r.Get(tileCount);
    g.tileCells = tileCells;
    g.tilesX = tilesX;
    g.tilesZ = tilesZ;
    g.maxLayersPerTile = layers;
    // Fewer tiles than the grid has room for are accepted, more are not: 10 by 8 tiles with 2
    // layers allow up to 160.
    ok = ok && Plausible(g) && tileCount <= static_cast<std::uint32_t>(tilesX * tilesZ * layers);
    for (std::uint32_t i = 0; ok && i < tileCount; ++i) {
        std::uint32_t size = 0;
        std::vector<std::uint8_t> tile;
        // The lower limit lets Build copy a layer header out of each tile without checking its
        // length again.
        ok = r.Get(size) && size >= sizeof(dtTileCacheLayerHeader) && size <= kMaxTileBytes &&
             r.GetBytes(size, tile);
        if (ok)
            g.tiles.push_back(std::move(tile));
    }
    // Bytes left over mean that the payload does not have the layout read here, even if every
    // field looked valid.
    if (!ok || !r.AtEnd()) {
        Log::Error("Navigation graph '{}' has an invalid layout; it was not loaded.", name);
        return std::nullopt;
    }
    return g;
}

} // namespace tc
