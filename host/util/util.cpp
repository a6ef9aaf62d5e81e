/* Memory, bail-out and 16-bit string services of the host. */
#include <cstdlib>
#include <cstring>

#include "picta/host.h"
#include "host/util/util_controls.h"

namespace {

long failAt = 0;     // 0: never fail; N: the N-th allocation from now fails
long allocCount = 0;
int32_t lastBail = 0;
long bailCount = 0;

} // namespace

void* UTGlobalAllocFunction(size_t bytes)
{
    if (failAt > 0 && ++allocCount == failAt) {
        failAt = 0;
        return nullptr;
    }
    // Never null for a zero-byte request, so that 0 always means failure.
    return std::malloc(bytes ? bytes : 1);
}

void UTBailOut(int32_t code)
{
    lastBail = code;
    ++bailCount;
}

size_t UTwstrlen(const uint16_t* s)
{
    size_t n = 0;
    if (s)
        while (s[n])
            ++n;
    return n;
}

void UTwsstrcpy(uint16_t* destination, const char* source)
{
    size_t i = 0;
    do {
        destination[i] = static_cast<unsigned char>(source[i]);
    } while (source[i++]);
}

namespace picta::ut {

void failAllocation(long n)
{
    failAt = n;
    allocCount = 0;
}

long allocationsCounted()
{
    return allocCount;
}

int32_t lastBailOut()
{
    return lastBail;
}

long bailOutCount()
{
    return bailCount;
}

void resetBailOut()
{
    lastBail = 0;
    bailCount = 0;
}

} // namespace picta::ut
