/* Test and host controls of the utility services. */
#ifndef PICTA_HOST_UTIL_UTIL_CONTROLS_H
#define PICTA_HOST_UTIL_UTIL_CONTROLS_H

#include <cstdint>

namespace picta::ut {

// Makes the n-th allocation from now (1 = the next) return null; 0 disarms.
void failAllocation(long n);
// Allocations asked for since failAllocation was last called with a
// positive n (arm it with a count larger than any run to only count).
long allocationsCounted();
// The code of the last UTBailOut call, 0 when none since the reset.
int32_t lastBailOut();
long bailOutCount();
void resetBailOut();

} // namespace picta::ut

#endif
