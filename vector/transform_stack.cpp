/* Transform stacks.
 *
 * A stack holds groups one after the other: a 32-bit element count n, then
 * n normalised elements, 40n + 4 bytes a group.  Storage grows to exactly
 * the size needed and is kept over pops, so pictures whose groups nest to
 * the same depth again and again allocate once.
 *
 * A push that cannot be stored (no memory, past the 32767-byte limit, a
 * negative count, elements missing from the record) still counts as a level
 * so that its matching pop takes that level away and not the group below.
 * Such levels sit on top of the stored groups; while one is open every
 * further push is refused in the same way, which keeps them on top. */
#include <cstdlib>
#include <cstring>

#include "primitives/primitives.h"

namespace {

constexpr int64_t kElementBytes = 40;
constexpr int64_t kMaxStackBytes = 32767;

static_assert(sizeof(TransformElement) == kElementBytes, "a stack element keeps the stored size");

void normalise(const VectorInfo* vi, TransformElement* e)
{
    if (e->flags & 0x2) {
        const int32_t c = cosval(e->angle) * vi->axisSignX;
        const int32_t s = sinval(e->angle) * vi->axisSignY;
        e->m11Num = e->m22Num = static_cast<int16_t>(c);
        e->m12Num = static_cast<int16_t>(s);
        e->m21Num = static_cast<int16_t>(-s);
        e->m11Den = e->m22Den = e->m12Den = e->m21Den = 10000;
        e->flags |= 0xF0;
    }
    if (!(e->flags & 0x4))
        e->dx = 0;
    if (!(e->flags & 0x8))
        e->dy = 0;
    if (!(e->flags & 0x10))
        e->m11Num = 1, e->m11Den = 1;
    if (!(e->flags & 0x20))
        e->m22Num = 1, e->m22Den = 1;
    if (!(e->flags & 0x40))
        e->m12Num = 0, e->m12Den = 1;
    if (!(e->flags & 0x80))
        e->m21Num = 0, e->m21Den = 1;
}

/* A level that could not be stored: see the file's note. */
int32_t refuse(TransformStack* stack)
{
    if (stack->refused > stack->depth)
        stack->refused = stack->depth; /* the stack was emptied behind our back */
    if (stack->depth < INT16_MAX) {
        ++stack->depth;
        ++stack->refused;
    }
    return 0;
}

/* Makes room for one group of n elements; returns its offset or -1. */
int64_t reserveGroup(TransformStack* stack, int32_t n)
{
    if (stack->refused > stack->depth)
        stack->refused = stack->depth;
    if (n < 0 || stack->refused > 0)
        return -1;
    const int64_t size = kElementBytes * n + 4;
    const int64_t needed = stack->bytesUsed + size;
    if (needed > kMaxStackBytes)
        return -1;
    if (needed > stack->bytesAllocated) {
        void* storage = stack->storage ? std::realloc(stack->storage, static_cast<size_t>(needed))
                                       : UTGlobalAllocFunction(static_cast<size_t>(needed));
        if (!storage)
            return -1;
        stack->storage = static_cast<uint8_t*>(storage);
        stack->bytesAllocated = static_cast<int16_t>(needed);
    }
    const int64_t at = stack->bytesUsed;
    const uint32_t count = static_cast<uint32_t>(n);
    std::memcpy(stack->storage + at, &count, sizeof count);
    return at;
}

void commitGroup(const VectorInfo* vi, TransformStack* stack, int64_t at, int32_t n)
{
    uint8_t* first = stack->storage + at + 4;
    for (int32_t i = 0; i < n; ++i) {
        TransformElement e;
        std::memcpy(&e, first + kElementBytes * i, sizeof e);
        normalise(vi, &e);
        std::memcpy(first + kElementBytes * i, &e, sizeof e);
    }
    ++stack->depth;
    stack->bytesUsed = static_cast<int16_t>(stack->bytesUsed + kElementBytes * n + 4);
}

} // namespace

int wqTransformElement(WQBytes data, size_t off, TransformElement* out)
{
    if (!wqHas(data, off, kElementBytes))
        return 0;
    TransformElement e;
    e.flags = wqGetU32(data, off);
    e.originX = wqGetI32(data, off + 4);
    e.originY = wqGetI32(data, off + 8);
    e.dx = wqGetI32(data, off + 12);
    e.dy = wqGetI32(data, off + 16);
    int16_t* ratios[8] = {&e.m11Num, &e.m11Den, &e.m22Num, &e.m22Den, &e.m12Num, &e.m12Den, &e.m21Num, &e.m21Den};
    for (int i = 0; i < 8; ++i)
        wqI16(data, off + 20 + 2 * i, ratios[i]);
    e.angle = wqGetI32(data, off + 36);
    *out = e;
    return 1;
}

int32_t PushTransform(VectorInfo* vi, TransformStack* stack, int32_t n, WQBytes elements)
{
    if (n < 0 || !wqHas(elements, 0, static_cast<size_t>(kElementBytes * n)))
        return refuse(stack);
    const int64_t at = reserveGroup(stack, n);
    if (at < 0)
        return refuse(stack);
    for (int32_t i = 0; i < n; ++i) {
        TransformElement e;
        wqTransformElement(elements, static_cast<size_t>(kElementBytes * i), &e);
        std::memcpy(stack->storage + at + 4 + kElementBytes * i, &e, sizeof e);
    }
    commitGroup(vi, stack, at, n);
    return 1;
}

int32_t PushTransformElements(VectorInfo* vi, TransformStack* stack, int32_t n, const TransformElement* elements)
{
    const int64_t at = reserveGroup(stack, n);
    if (at < 0)
        return refuse(stack);
    if (n > 0)
        std::memcpy(stack->storage + at + 4, elements, static_cast<size_t>(kElementBytes * n));
    commitGroup(vi, stack, at, n);
    return 1;
}

int32_t PopTransform(TransformStack* stack)
{
    if (stack->depth <= 0) {
        stack->refused = 0;
        return 1;
    }
    if (stack->refused > stack->depth)
        stack->refused = stack->depth;
    if (stack->refused > 0) {
        --stack->refused;
        --stack->depth;
        return 1;
    }
    int64_t at = 0;
    int64_t top = -1;
    while (at + 4 <= stack->bytesUsed) {
        uint32_t n;
        std::memcpy(&n, stack->storage + at, sizeof n);
        top = at;
        at += kElementBytes * n + 4;
    }
    if (top < 0)
        return 1;
    stack->bytesUsed = static_cast<int16_t>(top);
    --stack->depth;
    return 1;
}

int32_t FreeTransform(TransformStack* stack)
{
    std::free(stack->storage);
    stack->storage = nullptr;
    stack->depth = 0;
    stack->bytesUsed = 0;
    stack->bytesAllocated = 0;
    stack->refused = 0;
    return 1;
}
