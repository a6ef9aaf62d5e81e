// The checksum of a chunk file: zlib's CRC-32, folded with carry-less
// multiplication where the processor has it.  Every open of a file takes
// the checksum of all of it, and the table-driven CRC costs about four
// instructions a byte, as much as the rest of the open put together.
#include <algorithm>
#include <cstdint>

#include <zlib.h>

#include "picta/host/chunk_file.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PICTA_CRC_FOLDS 1
#endif

namespace picta {

namespace {

uint32_t tableCrc(uint32_t crc, const uint8_t* p, size_t n)
{
    // zlib takes 32-bit lengths.
    uLong c = crc;
    while (n > 0) {
        const uInt piece = static_cast<uInt>(std::min<size_t>(n, size_t(1) << 30));
        c = crc32(c, p, piece);
        p += piece;
        n -= piece;
    }
    return static_cast<uint32_t>(c);
}

#ifdef PICTA_CRC_FOLDS

/* The fold of "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ
 * Instruction" (Gopal, Ozturk et al., Intel, 2009) for the bit-reflected
 * polynomial 0x04C11DB7: four 128-bit lanes folded 512 bits at a time, then
 * into one lane, then to 64 and 32 bits, and a Barrett reduction.  The
 * constants are x^k mod P for the fold distances, and P and its quotient
 * for the reduction, bit-reflected. */
__attribute__((target("pclmul,sse4.1"))) inline __m128i foldLane(__m128i lane, __m128i next, __m128i k)
{
    const __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, next), low);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

/* n is at least 64 and a multiple of 16; crc is the register, not inverted
 * back as zlib's interface gives it. */
__attribute__((target("pclmul,sse4.1"))) uint32_t foldedCrc(uint32_t crc, const uint8_t* p, size_t n)
{
    alignas(16) static const uint64_t k512[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const uint64_t k128[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const uint64_t k64[] = {0x0163cd6124, 0};
    alignas(16) static const uint64_t barrett[] = {0x01db710641, 0x01f7011641};
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
    p += 64;
    n -= 64;
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k512));
    for (; n >= 64; p += 64, n -= 64) {
        x1 = foldLane(x1, load(p), k);
        x2 = foldLane(x2, load(p + 16), k);
        x3 = foldLane(x3, load(p + 32), k);
        x4 = foldLane(x4, load(p + 48), k);
    }
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(k128));
    x1 = foldLane(x1, x2, k);
    x1 = foldLane(x1, x3, k);
    x1 = foldLane(x1, x4, k);
    for (; n >= 16; p += 16, n -= 16)
        x1 = foldLane(x1, load(p), k);
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k64));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00), _mm_srli_si128(x1, 4));
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(barrett));
    __m128i q = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x10);
    q = _mm_clmulepi64_si128(_mm_and_si128(q, low32), k, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, q), 1));
}

bool canFold()
{
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif

} // namespace

uint32_t chunkCrc(uint32_t crc, const uint8_t* p, size_t n)
{
#ifdef PICTA_CRC_FOLDS
    if (n >= 64 && canFold()) {
        const size_t body = n & ~size_t(15);
        crc = ~foldedCrc(~crc, p, body);
        p += body;
        n -= body;
    }
#endif
    return tableCrc(crc, p, n);
}

} // namespace picta
