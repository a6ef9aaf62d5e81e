/* The number formatter: stored numbers to doubles.
 *
 * A stored number is a 12-byte value union with a format word beside it.
 * The low byte of the format word says how the union is read (big-endian,
 * from its first byte); docs/number-format.md describes the forms.  A union
 * of any other type, or a double that is not finite, is not converted.
 */
#include <cmath>

#include "picta/bytes.h"
#include "picta/host.h"

int FMTDataValFromUnion(const FMTValueUnion* value, int32_t /*reserved*/, uint32_t format, double* result)
{
    if (!value || !result)
        return 0;
    const WQBytes v = wqBytes(value->bytes, sizeof value->bytes);
    switch (format & 0xFF) {
    case FMT_INT32:
        *result = wqGetI32(v, 0);
        return 1;
    case FMT_UINT32:
        *result = wqGetU32(v, 0);
        return 1;
    case FMT_DOUBLE: {
        double d = 0.0;
        wqF64(v, 0, &d);
        if (!std::isfinite(d))
            return 0;
        *result = d;
        return 1;
    }
    case FMT_INT16:
        *result = static_cast<int16_t>(wqGetU16(v, 0));
        return 1;
    case FMT_UINT16:
        *result = wqGetU16(v, 0);
        return 1;
    default:
        return 0;
    }
}
