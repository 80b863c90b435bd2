// Bytes looked at eight at a time: the scans over long replies (is it all ASCII, where does a
// byte worth stopping at stand) skip what needs no look of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_blocks {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

inline uint64_t Load(const char* bytes) {
    uint64_t block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

inline bool HasZeroByte(uint64_t block) {
    return ((block - kOnes) & ~block & kHighBits) != 0;
}

// Whether any byte of the block is `byte`.
inline bool HasByte(uint64_t block, unsigned char byte) {
    return HasZeroByte(block ^ (kOnes * byte));
}

// Whether every byte is below 0x80: such bytes read as themselves in code page 936 and UTF-8.
inline bool IsAscii(const char* bytes, size_t length) {
    size_t i = 0;
    for (; length - i >= 8; i += 8) {
        if (Load(bytes + i) & kHighBits) return false;
    }
    for (; i < length; i++) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    }
    return true;
}

}  // namespace byte_blocks
