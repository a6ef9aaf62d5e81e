/* The number formatter's text side: numbers to UTF-16 text in the number
 * formats of docs/number-format.md.
 *
 * Numbers are rounded in decimal, half away from zero, from the shortest
 * decimal form that reads back as the same double, so that 1.005 with two
 * decimals gives "1.01" as a person expects, not the "1.00" of its binary
 * value.
 */
#include <charconv>
#include <cmath>
#include <cstring>

#include "picta/host.h"

namespace {

enum { KIND_GENERAL = 0, KIND_FIXED = 1, KIND_PERCENT = 2, KIND_SCIENTIFIC = 3, KIND_CURRENCY = 4 };
enum {
    FORMAT_THOUSANDS = 0x100,
    FORMAT_PARENTHESES = 0x200,
    FORMAT_RED = 0x400,
    FORMAT_CHARSET = 0x800
};
constexpr uint32_t kRed = 0x00FF0000;
constexpr int kGeneralDigits = 10;

// Text built in a fixed buffer (the longest number, the largest double
// written out with separators and fifteen decimals, takes about 430).
struct Text {
    char s[512];
    int n = 0;
    void put(char c)
    {
        if (n < static_cast<int>(sizeof s))
            s[n++] = c;
    }
    void put(const char* t)
    {
        while (*t)
            put(*t++);
    }
};

// A non-negative number as decimal digits: 0.DIGITS times 10 to the point.
struct Decimal {
    char digits[32] = {'0'};
    int length = 1;
    int point = 1;
};

Decimal decimalOf(double a)
{
    Decimal d;
    if (a == 0.0)
        return d;
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific);
    d.length = 0;
    const char* p = text;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.length++] = *p;
    int exponent = 0;
    if (p < r.ptr)
        std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    d.point = exponent + 1;
    return d;
}

void makeZero(Decimal& d)
{
    d.digits[0] = '0';
    d.length = 1;
    d.point = 1;
}

// Rounds to keep digits after the point, half away from zero.
void roundAt(Decimal& d, int keep)
{
    const long n = static_cast<long>(d.point) + keep;
    if (n < 0) {
        makeZero(d);
        return;
    }
    if (n >= d.length)
        return;
    const bool up = d.digits[n] >= '5';
    d.length = static_cast<int>(n);
    if (up) {
        long i = n - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.length));
            d.digits[0] = '1';
            d.length += 1;
            d.point += 1;
        } else {
            d.digits[i] += 1;
        }
    }
    if (d.length == 0)
        makeZero(d);
}

bool isZero(const Decimal& d)
{
    for (int i = 0; i < d.length; ++i)
        if (d.digits[i] != '0')
            return false;
    return true;
}

char digitAt(const Decimal& d, long i)
{
    return i >= 0 && i < d.length ? d.digits[i] : '0';
}

// The rounded digits with decimals places.
void fixedText(Text& t, const Decimal& d, int decimals, bool thousands)
{
    const long whole = d.point > 0 ? d.point : 1;
    for (long i = 0; i < whole; ++i) {
        if (thousands && i > 0 && (whole - i) % 3 == 0)
            t.put(',');
        t.put(d.point > 0 ? digitAt(d, i) : '0');
    }
    if (decimals > 0) {
        t.put('.');
        for (int i = 0; i < decimals; ++i)
            t.put(digitAt(d, d.point + i));
    }
}

// d.ddd E+xx with decimals places in the mantissa; trims trailing zeros of
// the mantissa when trim is set (the general format).
void scientificText(Text& t, double a, int decimals, bool trim, bool* zero)
{
    Decimal d = decimalOf(a);
    if (a != 0.0)
        roundAt(d, decimals + 1 - d.point);
    *zero = isZero(d);
    const int exponent = *zero ? 0 : d.point - 1;
    int shown = decimals;
    if (trim)
        while (shown > 0 && digitAt(d, shown) == '0')
            --shown;
    t.put(digitAt(d, 0));
    if (shown > 0) {
        t.put('.');
        for (int i = 1; i <= shown; ++i)
            t.put(digitAt(d, i));
    }
    t.put(exponent < 0 ? "E-" : "E+");
    const int e = exponent < 0 ? -exponent : exponent;
    char digits[8];
    const auto r = std::to_chars(digits, digits + sizeof digits, e);
    if (r.ptr - digits < 2)
        t.put('0');
    for (const char* p = digits; p < r.ptr; ++p)
        t.put(*p);
}

// The general format: up to ten significant digits, in scientific form
// from 1e10 on and below 1e-9, so that no digit is ever made up.
void generalText(Text& t, double a, bool thousands, bool* zero)
{
    Decimal d = decimalOf(a);
    if (a != 0.0)
        roundAt(d, kGeneralDigits - d.point);
    *zero = isZero(d);
    if (*zero) {
        t.put('0');
        return;
    }
    if (d.point > 10 || d.point < -8) {
        scientificText(t, a, kGeneralDigits - 1, true, zero);
        return;
    }
    int decimals = d.length - d.point;
    while (decimals > 0 && digitAt(d, d.point + decimals - 1) == '0')
        --decimals;
    fixedText(t, d, decimals > 0 ? decimals : 0, thousands);
}

void fixedOf(Text& t, double a, int decimals, bool thousands, bool* zero)
{
    Decimal d = decimalOf(a);
    roundAt(d, decimals);
    *zero = isZero(d);
    fixedText(t, d, decimals, thousands);
}

} // namespace

int32_t FMTFormatNumber(DisplayInfo*, int32_t, uint16_t* buffer, int32_t capacity, int32_t numberFormat,
                        double value, int32_t, int32_t, int32_t, uint32_t* colour, uint32_t* charSet, int32_t,
                        int32_t, int32_t, int32_t)
{
    if (!buffer || capacity <= 0)
        return 0;
    const uint32_t f = numberFormat == -1 ? 0u : static_cast<uint32_t>(numberFormat);
    uint32_t kind = f & 0xF;
    if (kind > KIND_CURRENCY)
        kind = KIND_GENERAL;
    const int decimals = static_cast<int>((f >> 4) & 0xF);
    const bool thousands = (f & FORMAT_THOUSANDS) != 0;
    char16_t symbol = static_cast<char16_t>(f >> 16);
    if (symbol == 0)
        symbol = u'$';
    if ((f & FORMAT_CHARSET) && charSet)
        *charSet = (f >> 12) & 0xF;

    double v = value;
    if (kind == KIND_PERCENT)
        v *= 100.0;
    const bool negative = std::signbit(v) && !std::isnan(v);
    const double a = std::fabs(v);
    const int32_t room = capacity - 1;

    bool zero = false;
    Text digits;
    const char16_t* special = nullptr; /* "NaN" or the infinity sign */
    int32_t specialLength = 0;
    if (std::isnan(v)) {
        special = u"NaN";
        specialLength = 3;
    } else if (std::isinf(v)) {
        special = u"\u221E";
        specialLength = 1;
    } else {
        if (kind == KIND_SCIENTIFIC)
            scientificText(digits, a, decimals, false, &zero);
        else if (kind == KIND_GENERAL)
            generalText(digits, a, thousands, &zero);
        else
            fixedOf(digits, a, decimals, thousands, &zero);
    }
    const bool sign = negative && !zero;
    const bool parens = sign && (f & FORMAT_PARENTHESES);
    int32_t length = special ? specialLength : digits.n;
    const int32_t dress = (parens ? 2 : sign ? 1 : 0) + (kind == KIND_CURRENCY) + (kind == KIND_PERCENT);
    // A fixed form too long for the buffer says the same number in
    // scientific form.
    if (!special && length + dress > room && kind != KIND_SCIENTIFIC) {
        digits.n = 0;
        scientificText(digits, a, decimals, kind == KIND_GENERAL, &zero);
        length = digits.n;
    }
    if (sign && (f & FORMAT_RED) && colour)
        *colour = kRed;
    if (length + dress > room) {
        for (int32_t i = 0; i < room; ++i)
            buffer[i] = u'#';
        buffer[room] = 0;
        return room;
    }
    int32_t at = 0;
    if (parens)
        buffer[at++] = u'(';
    else if (sign)
        buffer[at++] = u'-';
    if (kind == KIND_CURRENCY)
        buffer[at++] = symbol;
    for (int32_t i = 0; i < length; ++i)
        buffer[at++] = special ? special[i] : static_cast<uint16_t>(static_cast<unsigned char>(digits.s[i]));
    if (kind == KIND_PERCENT)
        buffer[at++] = u'%';
    if (parens)
        buffer[at++] = u')';
    buffer[at] = 0;
    return at;
}
