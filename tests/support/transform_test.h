// Helpers for the tests of records under a transform, paths and clipping:
// transform elements as records store them, pushed onto a stack of a play
// state, and the words of SO_TRANSFORM, group and path records.
#ifndef PICTA_TRANSFORM_TEST_H
#define PICTA_TRANSFORM_TEST_H

#include <cstdint>
#include <vector>

#include "primitives/primitives.h"

namespace picta::test {

// One transform element; ratios as numerator << 16 | denominator.
struct Element {
    uint32_t flags = 0;
    int32_t ox = 0, oy = 0, dx = 0, dy = 0;
    uint32_t m11 = 0, m22 = 0, m12 = 0, m21 = 0;
    int32_t angle = 0;
};

inline uint32_t ratio(int16_t num, int16_t den)
{
    return static_cast<uint32_t>(static_cast<uint16_t>(num)) << 16 | static_cast<uint16_t>(den);
}
inline Element translate(int32_t dx, int32_t dy)
{
    return {0xC, 0, 0, dx, dy, 0, 0, 0, 0, 0};
}
inline Element scale(int16_t sx, int16_t sy)
{
    return {0x30, 0, 0, 0, 0, ratio(sx, 1), ratio(sy, 1), 0, 0, 0};
}
inline Element rotate(int32_t tenths, int32_t ox = 0, int32_t oy = 0)
{
    return {0x2, ox, oy, 0, 0, 0, 0, 0, 0, tenths};
}
inline Element shear(int16_t num, int16_t den)
{
    return {0x40, 0, 0, 0, 0, 0, 0, ratio(num, den), 0, 0};
}

// The elements' words as a record stores them.
inline std::vector<uint32_t> elementWords(const std::vector<Element>& elements)
{
    std::vector<uint32_t> w;
    for (const Element& e : elements)
        for (uint32_t x : {e.flags, static_cast<uint32_t>(e.ox), static_cast<uint32_t>(e.oy),
                           static_cast<uint32_t>(e.dx), static_cast<uint32_t>(e.dy), e.m11, e.m22, e.m12, e.m21,
                           static_cast<uint32_t>(e.angle)})
            w.push_back(x);
    return w;
}

// Pushes the elements as one group onto the stack and brings the play
// state's transform flags up to date.
inline void pushElements(VectorInfo* vi, TransformStack* stack, const std::vector<Element>& elements)
{
    const std::vector<uint32_t> words = elementWords(elements);
    std::vector<uint8_t> bytes(4 * words.size());
    for (size_t i = 0; i < words.size(); ++i)
        wqPutU32(&bytes[4 * i], words[i]);
    PushTransform(vi, stack, static_cast<int32_t>(elements.size()), wqBytes(bytes.data(), bytes.size()));
    SetupTransform(vi);
}

} // namespace picta::test

#endif
