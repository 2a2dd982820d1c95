#pragma once

#include <DetourTileCacheBuilder.h>

namespace tc {

// Run-length packing of tile-cache layers. Flat ground makes long runs of equal heights and
// areas, so this keeps graph files small without another dependency. Decompression checks
// every bound: graph files come from disk.
class NavRleCompressor : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

} // namespace tc
