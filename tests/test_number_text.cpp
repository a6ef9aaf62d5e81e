// The host's number services for charts: numbers to text in the number
// formats, value items, and cell references into a document's cell table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fixture.h"
#include "picta/display.h"
#include "picta/host.h"

namespace {

// The buffer is eight words longer than the capacity passed on and is filled with 0xBEEF, so a
// zero found at the end of the text was written by the call. The returned length leaves out that
// terminator and must agree with UTwstrlen, which means no zero lies inside the text.
std::u16string format(int32_t numberFormat, double value, uint32_t* colour = nullptr, uint32_t* charSet = nullptr,
                      int32_t capacity = 256)
{
    std::vector<uint16_t> buffer(static_cast<size_t>(capacity > 0 ? capacity : 1) + 8, 0xBEEF);
    const int32_t n = FMTFormatNumber(nullptr, 0, buffer.data(), capacity, numberFormat, value, 0, 0, 0, colour,
                                      charSet, 0, 0, 0, 0);
    std::u16string text(buffer.begin(), buffer.begin() + n);
    EXPECT_EQ(buffer[static_cast<size_t>(n)], 0) << "terminated";
    EXPECT_EQ(static_cast<size_t>(n), UTwstrlen(buffer.data()));
    return text;
}

std::string narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The kind sits in the low four bits and the number of decimals in the four above, so fixed(2) is
// 0x21 and fixed(15) is 0xF1.
constexpr int32_t fixed(int decimals) { return 1 | decimals << 4; }
// These flags begin just above the decimals, so they combine with any count from 0 to 15.
constexpr int32_t THOUSANDS = 0x100, PARENS = 0x200, RED = 0x400;

// Format -1 is the general one and keeps ten significant digits: 12345678901 has eleven and turns
// scientific, and 9999999999.6 rounds up to 1E+10. Fixed formats round the decimal form of the
// number. The double nearest 1.005 lies slightly below it, so rounding the binary value would give
// 1.00 and not the expected 1.01. Kind 2 is percent, 3 scientific and 4 currency.
TEST(FormatNumber, FormatsFromTheTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int32_t format;
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {-1, 0.0, "0"},
        {-1, -0.0, "0"},
        {-1, 42.0, "42"},
        {-1, -3.25, "-3.25"},
        {-1, 0.1, "0.1"},
        {-1, 1.0 / 3.0, "0.3333333333"},
        {-1, 1234567890.0, "1234567890"},
        {-1, 12345678901.0, "1.23456789E+10"},
        {-1, 9999999999.6, "1E+10"},
        {-1, 1e300, "1E+300"},
        {-1, 1.5e-12, "1.5E-12"},
        {-1, 5e-324, "5E-324"},
        {0 | THOUSANDS, 1234567.5, "1,234,567.5"},
        {fixed(2), 1.005, "1.01"},       // rounded in decimal, half away from zero
        {fixed(2), -1.005, "-1.01"},
        {fixed(2), 2.675, "2.68"},
        {fixed(2), 0.125, "0.13"},
        {fixed(0), 2.5, "3"},
        {fixed(0), 0.4, "0"},
        {fixed(3), 9.9995, "10.000"},     // the carry runs into a new digit
        {fixed(2), -0.001, "0.00"},       // no minus on a number rounded to zero
        {fixed(2), 0.0, "0.00"},
        {fixed(2) | THOUSANDS, -1234567.891, "-1,234,567.89"},
        {fixed(1) | THOUSANDS, 999.96, "1,000.0"},
        {fixed(2), 1e300, "1.00E+300"},   // too long written out: scientific
        {2 | 1 << 4, 0.256, "25.6%"},
        {2, -0.5, "-50%"},
        {3 | 2 << 4, 123456.0, "1.23E+05"},
        {3 | 2 << 4, -0.000123456, "-1.23E-04"},
        {3 | 2 << 4, 0.0, "0.00E+00"},
        {3, 9.6, "1E+01"},
        {4 | 2 << 4 | THOUSANDS, 1234.5, "$1,234.50"},
        {4 | 2 << 4 | THOUSANDS, -1234.5, "-$1,234.50"},
        {4 | 2 << 4 | PARENS, -7.0, "($7.00)"},
        {fixed(1) | PARENS, -7.0, "(7.0)"},
        {-1, std::nan(""), "NaN"},
        {fixed(2), inf, "?"},
        {fixed(2) | PARENS, -inf, "(?)"},
        {9, 12.5, "12.5"}, // an unknown kind is general
    };
    for (const Case& c : cases)
        EXPECT_EQ(narrow(format(c.format, c.value)), c.text) << "format 0x" << std::hex << c.format << " value " << c.value;
}

// These compare the 16-bit text directly, because narrowing would hide which character was
// written. A currency format carries its symbol in the upper 16 bits, and a plain dollar sign is
// used when they are zero.
TEST(FormatNumber, InfinityIsTheInfinitySignAndCurrencyTakesItsSymbol)
{
    EXPECT_EQ(format(-1, std::numeric_limits<double>::infinity()), u"\u221E");
    EXPECT_EQ(format(-1, -std::numeric_limits<double>::infinity()), u"-\u221E");
    EXPECT_EQ(format(4 | 0x20AC << 16, 3.0), u"\u20AC3");
}

TEST(FormatNumber, NegativesInRedSetTheColourAndAFormatMaySetTheCharacterSet)
{
    // Both words start with values the formatter would not choose here, so a word left alone can
    // be told from one that was written.
    uint32_t colour = 0x00123456;
    uint32_t charSet = 7;
    format(fixed(1) | RED, 5.0, &colour, &charSet);
    EXPECT_EQ(colour, 0x00123456u); // positives keep the colour
    EXPECT_EQ(charSet, 7u);
    format(fixed(1) | RED, -5.0, &colour, &charSet);
    EXPECT_EQ(colour, 0x00FF0000u);
    // Bit 0x800 says that the format names a character set, and the set's number stands from bit
    // 12 up, here 2.
    format(fixed(1) | 0x800 | 2 << 12, 5.0, &colour, &charSet);
    EXPECT_EQ(charSet, 2u);
    format(fixed(1) | RED, -5.0); // no words given: nothing is written through them
}

TEST(FormatNumber, TextNeverPassesTheBuffer)
{
    // 12345.68 needs eight characters and a terminator. Only five fit in six words, so the field
    // is filled with number signs and never shows a cut-off number that could be misread.
    EXPECT_EQ(narrow(format(fixed(2), 12345.678, nullptr, nullptr, 6)), "#####");
    // An exact fit: four characters and the terminator fill all five words.
    EXPECT_EQ(narrow(format(fixed(2), 1.5, nullptr, nullptr, 5)), "1.50");
    EXPECT_EQ(format(fixed(2), 1.5, nullptr, nullptr, 1), u"");
    uint16_t untouched = 0xBEEF;
    // Called directly because the helper expects a terminator, and with a capacity of 0 there is
    // no room for one. The call must return 0 and leave the word alone.
    EXPECT_EQ(FMTFormatNumber(nullptr, 0, &untouched, 0, -1, 1.0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(untouched, 0xBEEF);
    // The largest double in the widest fixed form still fits the chart's 256.
    EXPECT_LE(format(fixed(15) | THOUSANDS, -std::numeric_limits<double>::max()).size(), 255u);
}

TEST(Strings, LengthAndWideningCopy)
{
    uint16_t text[8] = {};
    UTwsstrcpy(text, "SCALE");
    EXPECT_EQ(UTwstrlen(text), 5u);
    EXPECT_EQ(text[0], u'S');
    EXPECT_EQ(text[5], 0);
    // Where char is signed, 0xE9 is negative and a plain widening would store 0xFFE9.
    UTwsstrcpy(text, "\xE9");
    EXPECT_EQ(text[0], 0xE9); // 8-bit characters widen unsigned
    EXPECT_EQ(UTwstrlen(nullptr), 0u);
}

TEST(Memory, AZeroByteRequestGetsARealBlock)
{
    // The standard lets malloc(0) return null, which a caller would take for a failed allocation.
    void* block = UTGlobalAllocFunction(0);
    EXPECT_NE(block, nullptr);
    std::free(block);
}

// Items are numbered from 0 in the order of the source, so ref01 is 0, dv is 6 and tbl is 9;
// inserting one shifts the ids used in the tests. The table has 2 rows of 3 cells stored row by
// row: row 1, column 0 is cell 1 * 3 + 0 = 3, which holds -4. The last cell is a NaN and counts as
// empty. A table reference of 0xFFFFFFFF means the first table in the document.
class CellDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = picta::test::chunkFromSource(R"(
            ref01: item 115 0 1 @tbl
            refFirst: item 115 1 0 0xFFFFFFFF
            refEmpty: item 115 1 2 @tbl
            refRow: item 115 2 0 @tbl
            refColumn: item 115 0 3 @tbl
            refNotTable: item 115 0 0 @dv
            dv: item 224 @n 3 0
            dvBadFormat: item 224 @n 9 0
            dvNoNumber: item 224 0x00117777 3 0
            tbl: item 116 @cells.pos 2 3
            short: item 116 @cells.pos 100 100
            cells: data f64:1.5 f64:2.5 f64:3.5 f64:-4 f64:8 hex:7FF8000000000000
            n: value f64:6.25
        )");
        ASSERT_NE(file_, nullptr);
        display_.chunkFile = file_->handle();
    }

    // The value, or "none" when nothing is written.
    std::string cell(uint32_t id, uint32_t* cache)
    {
        // An unlikely starting value, which must still be there when the call reports that it read
        // nothing.
        double v = -99.0;
        uint32_t row = 0, column = 0;
        uint8_t scratch[88] = {};
        const int32_t r = GetCellRefContent(&display_, id, 0, 0, &row, &column, scratch, cache, &v);
        if (!r) {
            EXPECT_EQ(v, -99.0);
            return "none";
        }
        return std::to_string(v);
    }

    // Owns the document. The display only holds its handle, so this has to live as long as the
    // display is used.
    std::unique_ptr<picta::ChunkFile> file_;
    DisplayInfo display_{};
};

TEST_F(CellDocument, CellReferencesReadTheirCellOrNothing)
{
    // All ones means that no table has been looked up yet.
    uint32_t cache = 0xFFFFFFFF;
    EXPECT_EQ(cell(0, &cache), std::to_string(2.5));
    EXPECT_EQ(cell(1, &cache), std::to_string(-4.0)); // the document's first table
    EXPECT_EQ(cache, 9u);                               // found once, kept for the chart
    EXPECT_EQ(cell(2, &cache), "none");                 // an empty cell
    EXPECT_EQ(cell(3, &cache), "none");                 // past the last row
    // Column 3 of row 0 would work out as cell 3, a real number from the next row, so the column
    // needs a check of its own.
    EXPECT_EQ(cell(4, &cache), "none");                 // past the last column
    EXPECT_EQ(cell(5, &cache), "none");                 // names an item that is no table
    EXPECT_EQ(cell(6, &cache), "none");                 // not a cell reference
    EXPECT_EQ(cell(99, &cache), "none");                // no such item
    EXPECT_EQ(cell(1, nullptr), std::to_string(-4.0));  // without a cache word
}

// The table claims 100 by 100 cells over data holding a single double. Row 99, column 99 passes
// the row and column checks, but its cell would start at byte (99 * 100 + 99) * 8 = 79992, so the
// length of the data has to be checked too.
TEST_F(CellDocument, ATableLargerThanItsCellsReadsNothingPastThem)
{
    auto file = picta::test::chunkFromSource(R"(
        item 115 99 99 @short
        short: item 116 @cells.pos 100 100
        cells: data f64:1.5
    )");
    ASSERT_NE(file, nullptr);
    display_.chunkFile = file->handle();
    // A new cache word goes with the new document, since an item id found in one means nothing in
    // another.
    uint32_t cache = 0xFFFFFFFF;
    EXPECT_EQ(cell(0, &cache), "none");
}

TEST_F(CellDocument, ValueItemsReadTheirStoredNumber)
{
    double v = -1.0;
    EXPECT_EQ(FMTDataVal(display_.chunkFile, 6, &v), 1);
    EXPECT_EQ(v, 6.25);
    // Set once for the three failing calls that follow. The last check then shows that none of
    // them wrote a number.
    v = -1.0;
    EXPECT_EQ(FMTDataVal(display_.chunkFile, 7, &v), 0); // a format the formatter does not know
    EXPECT_EQ(FMTDataVal(display_.chunkFile, 8, &v), 0); // no such stored number
    EXPECT_EQ(FMTDataVal(display_.chunkFile, 0, &v), 0); // not a value item
    EXPECT_EQ(v, -1.0);
}

} // namespace
