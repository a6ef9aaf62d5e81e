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
#include <string>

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

// A non-negative number as decimal digits: 0.DIGITS times 10 to the point.
struct Decimal {
    std::string digits;
    int point = 1;
};

Decimal decimalOf(double a)
{
    Decimal d;
    if (a == 0.0) {
        d.digits = "0";
        return d;
    }
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific);
    const std::string s(text, r.ptr);
    const size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    d.point = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

// Rounds to keep digits after the point, half away from zero.
void roundAt(Decimal& d, int keep)
{
    const long n = static_cast<long>(d.point) + keep;
    if (n < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    if (n >= static_cast<long>(d.digits.size()))
        return;
    const bool up = d.digits[static_cast<size_t>(n)] >= '5';
    d.digits.resize(static_cast<size_t>(n));
    if (up) {
        long i = n - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9')
            d.digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(0, "1");
            d.point += 1;
        } else {
            d.digits[static_cast<size_t>(i)] += 1;
        }
    }
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

bool isZero(const Decimal& d)
{
    return d.digits.find_first_not_of('0') == std::string::npos;
}

char digitAt(const Decimal& d, long i)
{
    return i >= 0 && i < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
}

std::string groupThousands(const std::string& whole)
{
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

// The rounded digits with decimals places.
std::string fixedText(const Decimal& d, int decimals, bool thousands)
{
    std::string whole;
    for (long i = 0; i < d.point; ++i)
        whole += digitAt(d, i);
    if (whole.empty())
        whole = "0";
    std::string text = thousands ? groupThousands(whole) : whole;
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += digitAt(d, d.point + i);
    }
    return text;
}

std::string exponentText(int exponent)
{
    std::string text = exponent < 0 ? "E-" : "E+";
    const int e = exponent < 0 ? -exponent : exponent;
    if (e < 10)
        text += '0';
    return text + std::to_string(e);
}

// d.ddd E+xx with decimals places in the mantissa; trims trailing zeros of
// the mantissa when trim is set (the general format).
std::string scientificText(double a, int decimals, bool trim, bool* zero)
{
    Decimal d = decimalOf(a);
    if (a != 0.0)
        roundAt(d, decimals + 1 - d.point);
    *zero = isZero(d);
    const int exponent = *zero ? 0 : d.point - 1;
    std::string mantissa(1, digitAt(d, 0));
    std::string fraction;
    for (int i = 1; i <= decimals; ++i)
        fraction += digitAt(d, i);
    if (trim)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    if (!fraction.empty())
        mantissa += '.' + fraction;
    return mantissa + exponentText(exponent);
}

// The general format: up to ten significant digits, in scientific form
// from 1e10 on and below 1e-9, so that no digit is ever made up.
std::string generalText(double a, bool thousands, bool* zero)
{
    Decimal d = decimalOf(a);
    if (a != 0.0)
        roundAt(d, kGeneralDigits - d.point);
    *zero = isZero(d);
    if (*zero)
        return "0";
    if (d.point > 10 || d.point < -8)
        return scientificText(a, kGeneralDigits - 1, true, zero);
    int decimals = static_cast<int>(d.digits.size()) - d.point;
    while (decimals > 0 && digitAt(d, d.point + decimals - 1) == '0')
        --decimals;
    return fixedText(d, decimals > 0 ? decimals : 0, thousands);
}

std::string fixedOf(double a, int decimals, bool thousands, bool* zero)
{
    Decimal d = decimalOf(a);
    roundAt(d, decimals);
    *zero = isZero(d);
    return fixedText(d, decimals, thousands);
}

std::u16string widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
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
    // The sign, symbol and suffix around the digits.
    auto dressed = [&](std::u16string digits) {
        if (kind == KIND_CURRENCY)
            digits.insert(digits.begin(), symbol);
        if (kind == KIND_PERCENT)
            digits += u'%';
        if (negative && !zero) {
            if (f & FORMAT_PARENTHESES)
                digits = u"(" + digits + u")";
            else
                digits.insert(digits.begin(), u'-');
        }
        return digits;
    };
    std::u16string body;
    if (std::isnan(v)) {
        body = dressed(u"NaN");
    } else if (std::isinf(v)) {
        body = dressed(u"\u221E");
    } else {
        std::string text;
        switch (kind) {
        case KIND_SCIENTIFIC:
            text = scientificText(a, decimals, false, &zero);
            break;
        case KIND_GENERAL:
            text = generalText(a, thousands, &zero);
            break;
        default:
            text = fixedOf(a, decimals, thousands, &zero);
            break;
        }
        body = dressed(widen(text));
        // A fixed form too long for the buffer says the same number in
        // scientific form.
        if (static_cast<int64_t>(body.size()) > room && kind != KIND_SCIENTIFIC)
            body = dressed(widen(scientificText(a, decimals, kind == KIND_GENERAL, &zero)));
    }
    if (negative && !zero && (f & FORMAT_RED) && colour)
        *colour = kRed;
    if (static_cast<int64_t>(body.size()) > room)
        body.assign(static_cast<size_t>(room), u'#');
    std::memcpy(buffer, body.data(), body.size() * sizeof(uint16_t));
    buffer[body.size()] = 0;
    return static_cast<int32_t>(body.size());
}
