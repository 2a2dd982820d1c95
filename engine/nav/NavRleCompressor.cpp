/*
 * Packs a byte buffer into repeat runs and literal stretches, and unpacks it again. The packer
 * walks the input once and leaves bytes that don't repeat enough pending until a run or the end of
 * the input flushes them; the unpacker follows the control bytes in order. Both write the output
 * size only on success, so a caller has to check the status before reading it.
 */
#include "engine/nav/NavRleCompressor.h"

#include <cstring>

namespace tc {

namespace {
// A control byte below 128 starts a literal run of (c + 1) bytes; from 128 up it repeats the next
// byte (c - 128 + kMinRepeat) times.
constexpr int kMaxLiteral = 128;
constexpr int kMinRepeat = 3;
constexpr int kMaxRepeat = 127 + kMinRepeat;
} // namespace

// Input without runs costs one control byte per 128 bytes: 300 bytes go out as literals of 128,
// 128 and 44, which makes 303, the same as 300 + 2 + 1. A run of three packs into two bytes, and
// the byte saved pays for the control byte of a literal before it.
int NavRleCompressor::maxCompressedSize(const int bufferSize) {
    return bufferSize + bufferSize / kMaxLiteral + 1;
}

dtStatus NavRleCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                    unsigned char* compressed, const int maxCompressedSize,
                                    int* compressedSize) {
    int out = 0;
    int literalStart = 0;
    auto flushLiterals = [&](int end) {
        while (literalStart < end) {
            int n = end - literalStart < kMaxLiteral ? end - literalStart : kMaxLiteral;
            if (out + 1 + n > maxCompressedSize)
                return false;
            compressed[out++] = static_cast<unsigned char>(n - 1);
            std::memcpy(compressed + out, buffer + literalStart, static_cast<std::size_t>(n));
            out += n;
            literalStart += n;
        }
        return true;
    };
    int i = 0;
    while (i < bufferSize) {
        int run = 1;
        while (i + run < bufferSize && run < kMaxRepeat && buffer[i + run] == buffer[i])
            ++run;
        // The bytes 7 7 7 7 9 become 129 7 0 9: a repeat of four, then a literal of one. The
        // pending literals go out first to keep the input order.
        if (run >= kMinRepeat) {
            if (!flushLiterals(i) || out + 2 > maxCompressedSize)
                return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            // The longest run, 130, gives 255, the largest value that fits the control byte.
            compressed[out++] = static_cast<unsigned char>(128 + run - kMinRepeat);
            compressed[out++] = buffer[i];
            i += run;
            literalStart = i;
        } else {
            // One or two equal bytes stay pending, since literalStart doesn't move.
            i += run;
        }
    }
    if (!flushLiterals(bufferSize))
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    *compressedSize = out;
    return DT_SUCCESS;
}

dtStatus NavRleCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    int in = 0;
    int out = 0;
    while (in < compressedSize) {
        int c = compressed[in++];
        if (c < 128) {
            int n = c + 1;
            if (in + n > compressedSize || out + n > maxBufferSize)
                return DT_FAILURE | DT_INVALID_PARAM;
            std::memcpy(buffer + out, compressed + in, static_cast<std::size_t>(n));
            in += n;
            out += n;
        } else {
            int n = c - 128 + kMinRepeat;
            if (in >= compressedSize || out + n > maxBufferSize)
                return DT_FAILURE | DT_INVALID_PARAM;
            std::memset(buffer + out, compressed[in++], static_cast<std::size_t>(n));
            out += n;
        }
    }
    *bufferSize = out;
    return DT_SUCCESS;
}

} // namespace tc
