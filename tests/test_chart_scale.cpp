// Axis scaling: the worked ranges, units and counts of value, stacked,
// percent, logarithmic, x-value, category and series axes, the given-number
// fallbacks, automatic placement, the crossing offset, and the ranges that
// data at the edges of the double range, or no data, give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_test.h"

using picta::test::ChartModel;
using picta::test::chartNumber;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Expected rows list the fields in this order: {0, 100, 20, 5, 10, 10} means 0 to 100 in five
// steps of 20 or ten of 10. Counts may be negative.
struct Scale {
    double minimum, maximum, majorUnit, majorCount, minorUnit, minorCount;
};

// Compares within four units in the last place, since units such as 0.1 have no exact binary form.
// A failed check does not stop the rest, so each differing field shows.
void expectScale(const AxisInfo& a, const Scale& s)
{
    EXPECT_DOUBLE_EQ(a.minimum, s.minimum);
    EXPECT_DOUBLE_EQ(a.maximum, s.maximum);
    EXPECT_DOUBLE_EQ(a.majorUnit, s.majorUnit);
    EXPECT_DOUBLE_EQ(a.majorCount, s.majorCount);
    EXPECT_DOUBLE_EQ(a.minorUnit, s.minorUnit);
    EXPECT_DOUBLE_EQ(a.minorCount, s.minorCount);
}

// The scale comes back through the model: GetAxisBounds writes it into m->axes[axis], where the
// tests read it. Flags, given numbers and series have to be set before the call.
void scale(ChartModel& m, int32_t axis)
{
    GetAxisBounds(nullptr, nullptr, nullptr, m.get(), axis);
}

} // namespace

TEST(NiceNumber, RoundsToOneTwoFiveOrTen)
{
    // With `up` at 0 a positive value goes down to a 1, 2 or 5 step of its decade, so 99 gives 50;
    // with `up` at 1, 21 goes up to 50. A negative value loses its sign and goes up even with `up`
    // at 0: -12.5 gives 20. Zero stays 0.
    struct Case {
        double x;
        uint16_t up;
        double want;
    } cases[] = {
        {21, 0, 20}, {21, 1, 50}, {-21, 0, 50}, {0.25, 0, 0.2}, {99, 0, 50}, {10, 0, 10},
        {0, 0, 0},   {0, 1, 0},   {-12.5, 0, 20}, {1, 1, 1},    {2.01, 1, 5}, {7e-5, 0, 5e-5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NiceNumber(c.x, c.up), c.want) << c.x << " up " << c.up;
}

TEST(WQMpow, TruncatesTheExponentAndRefusesWhatIsNotFinite)
{
    // The exponent is cut toward zero, not rounded: 2.9 counts as 2 and gives 100, and -0.5 counts
    // as 0 and gives 1. NaN and both infinities also give 1.
    struct Case {
        double base, exponent, want;
    } cases[] = {
        {10, 2.9, 100}, {10, -2, 0.01}, {10, -0.5, 1}, {10, 0, 1}, {2, 10, 1024},
        {10, kNaN, 1},  {10, kInf, 1},  {10, -kInf, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WQMpow(c.base, c.exponent), c.want) << c.exponent;
    // A huge exponent ends at once, at the end of the double range.
    EXPECT_TRUE(std::isinf(WQMpow(10, 2e9)));
    EXPECT_EQ(WQMpow(10, -2e9), 0.0);
}

TEST(AxisScale, ValueAxesOfTheWorkedExamples)
{
    {
        ChartModel m(CHART_BAR);
        m.standardAxes();
        m.series({3, 40, 87});
        scale(m, AXIS_VALUE);
        // With a unit of 20, the data up to 87 need 87 / 20 = 4.35 steps, which become 5, so the
        // maximum is 100. The minor unit is half the major one.
        expectScale(m->axes[AXIS_VALUE], {0, 100, 20, 5, 10, 10});
    }
    {
        ChartModel m(CHART_BAR, CHARTF_STACKED);
        m.standardAxes();
        m.series({3, 4});
        m.series({-2, 5});
        scale(m, AXIS_VALUE);
        // Net sums would be 3 - 2 = 1 and 4 + 5 = 9, and nothing would reach below 0. The minimum
        // of -2 shows that the negative value counts on its own side of zero. The 9 goes up to 10,
        // and 12 / 2 gives 6 steps.
        expectScale(m->axes[AXIS_VALUE], {-2, 10, 2, 6, 1, 12});
    }
    {
        // A stacked series among unstacked ones stacks alone.
        ChartModel m(CHART_BAR);
        m.standardAxes();
        m.series({3, 4}, SERIES_UNSET, CHARTF_STACKED);
        m.series({-2, 5}, SERIES_UNSET, CHARTF_STACKED);
        scale(m, AXIS_VALUE);
        expectScale(m->axes[AXIS_VALUE], {-2, 10, 2, 6, 1, 12});
    }
    {
        ChartModel m(CHART_BAR);
        m.standardAxes();
        m->axes[AXIS_VALUE].flags = AXISF_PERCENT;
        m.series({30, -5, 75});
        scale(m, AXIS_VALUE);
        // A single negative value makes the percent axis run from -1 to 1, however small it is.
        // The limits are fractions, so 1 is 100 percent.
        expectScale(m->axes[AXIS_VALUE], {-1, 1, 0.5, 4, 0.25, 8});
        // Scaling also changes the flags: both limits are now marked as given, though the caller
        // set neither mark.
        EXPECT_EQ(m->axes[AXIS_VALUE].flags, AXISF_PERCENT | AXISF_MIN_GIVEN | AXISF_MAX_GIVEN);
    }
    {
        ChartModel m(CHART_BAR);
        m.standardAxes();
        m->axes[AXIS_VALUE].flags = AXISF_PERCENT;
        m.series({30, 5, 75});
        scale(m, AXIS_VALUE);
        expectScale(m->axes[AXIS_VALUE], {0, 1, 0.2, 5, 0.1, 10});
    }
    {
        ChartModel m(CHART_LINE);
        m.standardAxes();
        m->axes[AXIS_VALUE].flags = AXISF_LOG;
        m.series({3, 50, 870});
        scale(m, AXIS_VALUE);
        // The limits are data values, but the units count decades: 3 goes down to 1 and 870 up to
        // 1000, which makes 3 decades, or 30 minor steps of 0.1 decade.
        expectScale(m->axes[AXIS_VALUE], {1, 1000, 1, 3, 0.1, 30});
    }
}

TEST(AxisScale, GivenNumbersAndTheirFallbacks)
{
    // A given unit is taken if it is above 0 and does not cut the span too finely: 100 / 0.1 =
    // 1000 steps pass, while 100 / 0.01 = 10000 fall back to the automatic unit. A given major
    // unit of 25 leaves the minor unit at 10.
    struct Case {
        const char* name;
        uint32_t flags;
        double givenMin, givenMax, givenMajor, givenMinor;
        Scale want;
    } cases[] = {
        {"major unit too fine", AXISF_MAJOR_UNIT_GIVEN, 0, 0, 0.001, 0, {0, 100, 20, 5, 10, 10}},
        {"major unit 0", AXISF_MAJOR_UNIT_GIVEN, 0, 0, 0, 0, {0, 100, 20, 5, 10, 10}},
        {"major unit negative", AXISF_MAJOR_UNIT_GIVEN, 0, 0, -5, 0, {0, 100, 20, 5, 10, 10}},
        {"major unit taken", AXISF_MAJOR_UNIT_GIVEN, 0, 0, 25, 0, {0, 100, 25, 4, 10, 10}},
        {"major count 1000 accepted", AXISF_MAJOR_UNIT_GIVEN, 0, 0, 0.1, 0, {0, 100, 0.1, 1000, 10, 10}},
        {"minor unit taken", AXISF_MINOR_UNIT_GIVEN, 0, 0, 0, 2.5, {0, 100, 20, 5, 2.5, 40}},
        {"minor unit too fine", AXISF_MINOR_UNIT_GIVEN, 0, 0, 0, 0.01, {0, 100, 20, 5, 10, 10}},
        {"given minimum above the data", AXISF_MIN_GIVEN, 100, 0, 0, 0, {100, 60, 20, -2, 10, -4}},
        {"given limits", AXISF_MIN_GIVEN | AXISF_MAX_GIVEN, -10, 30, 0, 0, {-10, 30, 10, 4, 5, 8}},
    };
    for (const Case& c : cases) {
        ChartModel m(CHART_BAR);
        m.standardAxes();
        AxisInfo& a = m->axes[AXIS_VALUE];
        a.flags = c.flags;
        a.givenMinimum = chartNumber(c.givenMin);
        a.givenMaximum = chartNumber(c.givenMax);
        a.givenMajorUnit = chartNumber(c.givenMajor);
        a.givenMinorUnit = chartNumber(c.givenMinor);
        // & binds tighter than &&, so this picks the row with a minimum but no maximum. Its data
        // end at 50, the maximum becomes 60, and the count (60 - 100) / 20 = -2 stays negative.
        if (c.flags & AXISF_MIN_GIVEN && !(c.flags & AXISF_MAX_GIVEN))
            m.series({10, 30, 50});
        else
            m.series({3, 40, 87});
        scale(m, AXIS_VALUE);
        SCOPED_TRACE(c.name);
        expectScale(a, c.want);
    }
}

TEST(AxisScale, LogarithmicGivenUnitsAreDecades)
{
    // 1 to 1000 with a given unit of 1: one major tick a decade, as drawn,
    // not 999 intervals of one data unit.
    ChartModel m(CHART_LINE);
    m.standardAxes();
    AxisInfo& a = m->axes[AXIS_VALUE];
    a.flags = AXISF_LOG | AXISF_MAJOR_UNIT_GIVEN | AXISF_MINOR_UNIT_GIVEN;
    a.givenMajorUnit = chartNumber(1);
    a.givenMinorUnit = chartNumber(0.5);
    m.series({1, 20, 1000});
    scale(m, AXIS_VALUE);
    expectScale(a, {1, 1000, 1, 3, 0.5, 6});

    // A unit that would need more than the accepted count falls back.
    a.flags = AXISF_LOG | AXISF_MAJOR_UNIT_GIVEN;
    a.givenMajorUnit = chartNumber(0.001);
    // 3 decades / 0.001 would be 3000 steps. The new flags also drop the mark for the minor unit,
    // so the 0.5 still stored in the axis is ignored and 0.1 applies again.
    scale(m, AXIS_VALUE);
    expectScale(a, {1, 1000, 1, 3, 0.1, 30});
}

TEST(AxisScale, LogarithmicEdgesStayDefined)
{
    {
        // A given minimum of 0 moves up to the maximum's decade.
        ChartModel m(CHART_LINE);
        m.standardAxes();
        AxisInfo& a = m->axes[AXIS_VALUE];
        a.flags = AXISF_LOG | AXISF_MIN_GIVEN;
        a.givenMinimum = chartNumber(0);
        m.series({5, 500});
        scale(m, AXIS_VALUE);
        // The 500 goes up to 1000, where the minimum lands too. Equal limits would leave no decade
        // to draw, so the maximum ends one decade higher.
        expectScale(a, {1000, 10000, 1, 1, 0.1, 10});
    }
    {
        // All values at or below 0: the limits fall back to 1, then 0.1.
        ChartModel m(CHART_LINE);
        m.standardAxes();
        AxisInfo& a = m->axes[AXIS_VALUE];
        a.flags = AXISF_LOG;
        m.series({-5, -500});
        scale(m, AXIS_VALUE);
        expectScale(a, {0.1, 1, 1, 1, 0.1, 10});
    }
    {
        // An x-value axis keeps a minimum of 0; its decades are those drawn.
        ChartModel m(CHART_XY);
        m.axis(AXIS_CATEGORY, AXISKIND_XVALUE, AXISF_LOG | AXISF_MIN_GIVEN);
        m.axis(AXIS_VALUE, AXISKIND_VALUE);
        m->axes[AXIS_CATEGORY].givenMinimum = chartNumber(0);
        m.xValues({2, 40, 900});
        m.series({1, 2, 3});
        scale(m, AXIS_CATEGORY);
        const AxisInfo& a = m->axes[AXIS_CATEGORY];
        // Zero has no logarithm, so the counts cannot come from this stored minimum. The 3 are the
        // decades from 1 to 1000, with the smallest x value, 2, lying in the first.
        EXPECT_EQ(a.minimum, 0.0);
        EXPECT_EQ(a.maximum, 1000.0);
        EXPECT_EQ(a.majorCount, 3.0);
        EXPECT_EQ(a.minorCount, 30.0);
    }
}

TEST(AxisScale, DataAtTheEdgesGiveFiniteScales)
{
    // `lowest` and `highest` bound the result and need not equal the data: 1.7e308 rounded up to
    // 2e308 would be infinite, so that row asks for 1e307 only. `flags` packs chart flags into the
    // upper 16 bits and axis flags into the lower 16; the loop splits them.
    struct Case {
        const char* name;
        uint32_t flags;
        std::vector<double> values;
        double lowest, highest; // the data the axis must span
    } cases[] = {
        {"all equal", 0, {5, 5, 5}, 5, 5},
        {"all negative", 0, {-87, -3, -40}, -87, -3},
        {"all missing", 0, {kNaN, kNaN}, 0, 1},
        {"1e-300 to 1e300", 0, {1e-300, 1e300}, 1e-300, 1e300},
        {"log 1e-300 to 1e300", AXISF_LOG, {1e-300, 1e300}, 1e-300, 1e300},
        {"the whole double range", 0, {-1.7e308, 1.7e308}, -1e307, 1e307},
        {"stacked past the double range", CHARTF_STACKED << 16, {1.7e308, 1.7e308}, 0, 1e307},
        {"equal and huge", 0, {1e300, 1e300}, 1e300, 1e300},
        {"tiny range", 0, {1e-310, 2e-310}, 1e-310, 2e-310},
    };
    for (const Case& c : cases) {
        const bool stacked = c.flags & (CHARTF_STACKED << 16);
        ChartModel m(CHART_BAR, stacked ? CHARTF_STACKED : 0);
        m.standardAxes();
        AxisInfo& a = m->axes[AXIS_VALUE];
        a.flags = c.flags & 0xFFFF;
        m.series(c.values);
        // Two copies stack to 3.4e308, past the largest double of about 1.8e308, so a plain sum
        // would be infinite.
        if (stacked)
            m.series(c.values);
        scale(m, AXIS_VALUE);
        SCOPED_TRACE(c.name);
        for (double v : {a.minimum, a.maximum, a.majorUnit, a.majorCount, a.minorUnit, a.minorCount})
            EXPECT_TRUE(std::isfinite(v)) << v;
        EXPECT_LE(a.minimum, c.lowest);
        EXPECT_GE(a.maximum, c.highest);
        // The comparison is strict because equal data such as {5, 5, 5} must still get a span; a
        // zero span cannot be divided into steps.
        EXPECT_LT(a.minimum, a.maximum);
        EXPECT_GT(a.majorUnit, 0.0);
    }
}

TEST(AxisScale, AnAxisWithoutDataSpansZeroToOne)
{
    ChartModel m(CHART_BAR);
    m.standardAxes();
    m.series({kNaN, kNaN, kNaN});
    scale(m, AXIS_VALUE);
    expectScale(m->axes[AXIS_VALUE], {0, 1, 0.2, 5, 0.1, 10});
}

TEST(AxisScale, AValueAxisNoSeriesUsesIsGone)
{
    ChartModel m(CHART_BAR);
    m.standardAxes();
    m.axis(AXIS_VALUE2, AXISKIND_VALUE);
    m.series({1, 2});
    scale(m, AXIS_VALUE2);
    // Scaling can remove an axis: it clears `present` and leaves the placement unresolved, so
    // `present` has to be read again after the call.
    EXPECT_EQ(m->axes[AXIS_VALUE2].present, 0u);
    EXPECT_EQ(m->axes[AXIS_VALUE2].placement, static_cast<uint32_t>(SIDE_AUTO));
    // The excluded high-low series does not count as a use.
    ChartModel h(CHART_HIGHLOW);
    h.standardAxes();
    h.series({1, 2}, SERIES_EXCLUDED);
    scale(h, AXIS_VALUE);
    EXPECT_EQ(h->axes[AXIS_VALUE].present, 0u);
}

TEST(AxisScale, CategoryAndSeriesAxesCountTheirData)
{
    // Points of a line chart sit on the ticks, so 12 categories run from 1 to 12 in 11 steps; bars
    // fill the gaps between ticks and need 12. Depth works alike: 3 rows of bars take 3 steps, 3
    // surface rows take 2, and stacked bars share one row. A single point or surface row has no
    // step, yet its limits stay one apart.
    struct Case {
        int32_t type;
        uint32_t flags;
        int32_t categories;
        int32_t series;
        int32_t axis;
        uint32_t kind;
        double minimum, maximum, majorCount, minorCount;
    } cases[] = {
        {CHART_LINE, 0, 12, 1, AXIS_CATEGORY, AXISKIND_CATEGORY, 1, 12, 11, 22},
        {CHART_BAR, 0, 12, 1, AXIS_CATEGORY, AXISKIND_CATEGORY, 0, 12, 12, 24},
        {CHART_LINE, 0, 1, 1, AXIS_CATEGORY, AXISKIND_CATEGORY, 1, 2, 0, 0},
        {CHART_BAR, 0, 3, 3, AXIS_DEPTH, AXISKIND_SERIES, 0, 3, 3, -1},
        {CHART_SURFACE, 0, 3, 3, AXIS_DEPTH, AXISKIND_SERIES, 0, 2, 2, -1},
        {CHART_BAR, CHARTF_STACKED, 3, 3, AXIS_DEPTH, AXISKIND_SERIES, 0, 1, 1, -1},
        {CHART_SURFACE, 0, 3, 1, AXIS_DEPTH, AXISKIND_SERIES, 0, 1, 0, -1},
    };
    for (const Case& c : cases) {
        ChartModel m(c.type, c.flags);
        m.axis(c.axis, c.kind);
        m->axes[c.axis].minorCount = -1; // a series axis leaves it
        m.categories(c.categories);
        for (int32_t s = 0; s < c.series; ++s)
            m.series({1});
        scale(m, c.axis);
        const AxisInfo& a = m->axes[c.axis];
        SCOPED_TRACE(testing::Message() << "type " << c.type << " axis " << c.axis);
        EXPECT_EQ(a.minimum, c.minimum);
        EXPECT_EQ(a.maximum, c.maximum);
        EXPECT_EQ(a.majorCount, c.majorCount);
        EXPECT_EQ(a.majorUnit, 1.0);
        EXPECT_EQ(a.minorUnit, 0.5);
        EXPECT_EQ(a.minorCount, c.minorCount);
    }
}

TEST(AxisScale, XValueAxesScaleTheCategoryValues)
{
    ChartModel m(CHART_XY);
    m.axis(AXIS_CATEGORY, AXISKIND_XVALUE);
    m.axis(AXIS_VALUE, AXISKIND_VALUE);
    m.xValues({3, 40, 87});
    m.series({1, 2, 3});
    scale(m, AXIS_CATEGORY);
    expectScale(m->axes[AXIS_CATEGORY], {0, 100, 20, 5, 10, 10});

    // Equal x values, and a maximum below the minimum, both get one unit.
    m.axis(AXIS_CATEGORY, AXISKIND_XVALUE, AXISF_MIN_GIVEN | AXISF_MAX_GIVEN);
    m->axes[AXIS_CATEGORY].givenMinimum = chartNumber(7);
    m->axes[AXIS_CATEGORY].givenMaximum = chartNumber(4);
    scale(m, AXIS_CATEGORY);
    EXPECT_EQ(m->axes[AXIS_CATEGORY].minimum, 7.0);
    // The given maximum of 4 lies below the minimum of 7, so the minimum wins and the maximum
    // becomes 7 + 1.
    EXPECT_EQ(m->axes[AXIS_CATEGORY].maximum, 8.0);

    // A percent x axis starts at 0 even over negative x values.
    m.axis(AXIS_CATEGORY, AXISKIND_XVALUE, AXISF_PERCENT);
    m.xValues({-3, 40, 87});
    scale(m, AXIS_CATEGORY);
    EXPECT_EQ(m->axes[AXIS_CATEGORY].minimum, 0.0);
    EXPECT_EQ(m->axes[AXIS_CATEGORY].maximum, 1.0);
}

TEST(AxisScale, DefaultsOfMultipliersAndLabelInterval)
{
    ChartModel m(CHART_BAR);
    m.standardAxes();
    m.series({1, 2});
    AxisInfo& a = m->axes[AXIS_VALUE];
    a.majorMultiplier = 7;
    a.minorMultiplier = 7;
    a.labelInterval = 7;
    scale(m, AXIS_VALUE);
    EXPECT_EQ(a.majorMultiplier, 1u);
    EXPECT_EQ(a.minorMultiplier, 1u);
    EXPECT_EQ(a.labelInterval, 1u);
    a.flags = AXISF_MAJOR_MULT_GIVEN | AXISF_MINOR_MULT_GIVEN | AXISF_LABEL_INTERVAL_GIVEN;
    a.majorMultiplier = 3;
    // With its flag set even a 0 is kept, not replaced by the default of 1.
    a.minorMultiplier = 0;
    a.labelInterval = 2;
    scale(m, AXIS_VALUE);
    EXPECT_EQ(a.majorMultiplier, 3u);
    EXPECT_EQ(a.minorMultiplier, 0u);
    EXPECT_EQ(a.labelInterval, 2u);
}

TEST(AxisScale, AutomaticPlacementByKindIndexAndDirection)
{
    // The index parity picks the side and the chart direction picks the pair: value axis 2 goes
    // left and 3 right, or bottom and top on a horizontal chart. Category and x-value axes use the
    // other pair. Both series axis rows expect the right side.
    struct Case {
        int32_t axis;
        uint32_t kind;
        bool horizontal;
        uint32_t want;
    } cases[] = {
        {2, AXISKIND_VALUE, false, SIDE_LEFT},     {3, AXISKIND_VALUE, false, SIDE_RIGHT},
        {2, AXISKIND_VALUE, true, SIDE_BOTTOM},    {3, AXISKIND_VALUE, true, SIDE_TOP},
        {0, AXISKIND_CATEGORY, false, SIDE_BOTTOM}, {1, AXISKIND_CATEGORY, false, SIDE_TOP},
        {0, AXISKIND_CATEGORY, true, SIDE_LEFT},   {1, AXISKIND_CATEGORY, true, SIDE_RIGHT},
        {4, AXISKIND_SERIES, false, SIDE_RIGHT},   {5, AXISKIND_SERIES, true, SIDE_RIGHT},
        {5, AXISKIND_NOSCALE, false, SIDE_TOP},    {0, AXISKIND_XVALUE, true, SIDE_LEFT},
    };
    for (const Case& c : cases) {
        ChartModel m(CHART_BAR, c.horizontal ? CHARTF_HORIZONTAL : 0);
        m.axis(c.axis, c.kind);
        // The series is put on the axis under test, because a value axis that no series uses is
        // marked absent and keeps SIDE_AUTO.
        m.series({1, 2}, SERIES_UNSET, 0, c.axis);
        m.xValues({1, 2});
        scale(m, c.axis);
        EXPECT_EQ(m->axes[c.axis].placement, c.want) << "axis " << c.axis << " kind " << c.kind;
    }
    // A stored placement stays.
    ChartModel m(CHART_BAR);
    m.standardAxes();
    m->axes[AXIS_VALUE].placement = SIDE_RIGHT;
    m.series({1, 2});
    scale(m, AXIS_VALUE);
    EXPECT_EQ(m->axes[AXIS_VALUE].placement, static_cast<uint32_t>(SIDE_RIGHT));
}

TEST(AxisScale, AbsentHiddenAndSeriesLessAxesAreLeftAlone)
{
    ChartModel m(CHART_BAR);
    m.standardAxes();
    m->axes[AXIS_VALUE].placement = SIDE_HIDDEN;
    // Scaling a visible axis would reset this unflagged multiplier to 1, so a surviving 9 shows
    // that the hidden axis was skipped.
    m->axes[AXIS_VALUE].majorMultiplier = 9;
    m.series({1, 2});
    scale(m, AXIS_VALUE);
    EXPECT_EQ(m->axes[AXIS_VALUE].majorMultiplier, 9u);
    EXPECT_EQ(m->axes[AXIS_VALUE].maximum, 0.0);

    ChartModel empty(CHART_BAR);
    empty.standardAxes();
    scale(empty, AXIS_CATEGORY);
    EXPECT_EQ(empty->axes[AXIS_CATEGORY].placement, static_cast<uint32_t>(SIDE_AUTO));
    GetAxisBounds(nullptr, nullptr, nullptr, empty.get(), 6);
    GetAxisBounds(nullptr, nullptr, nullptr, empty.get(), -1);
}

TEST(AdjustEndPoints, MovesTheCategoryAxisOntoTheZeroLine)
{
    // The offset is the distance of 0 from the minimum, scaled to the 400 units of the plot: 20 /
    // 100 * 400 = 80, upwards and so -80 in y. A reversed axis flips the sign. Without a 0
    // strictly inside the limits, or with a hidden axis, nothing moves.
    struct Case {
        double minimum, maximum;
        uint32_t placement;
        uint32_t flags;
        WQPoint want;
    } cases[] = {
        {-20, 80, SIDE_LEFT, 0, {0, -80}},
        {5, 80, SIDE_LEFT, 0, {0, 0}},
        {-80, -5, SIDE_LEFT, 0, {0, 0}},
        {-20, 80, SIDE_LEFT, AXISF_REVERSED, {0, 80}},
        {-20, 80, SIDE_RIGHT, 0, {0, -80}},
        {-50, 50, SIDE_BOTTOM, 0, {200, 0}},
        {-50, 50, SIDE_TOP, AXISF_REVERSED, {-200, 0}},
        {0, 0, SIDE_LEFT, 0, {0, 0}},
        {-20, 80, SIDE_HIDDEN, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        ChartModel m(CHART_BAR);
        m.plot(100, 100, 500, 500);
        m.standardAxes();
        AxisInfo& v = m->axes[AXIS_VALUE];
        // The limits are set by hand and no scaling runs first: AdjustEndPoints is asked about the
        // category axis but works from what the value axis already stores.
        v.minimum = c.minimum;
        v.maximum = c.maximum;
        v.placement = c.placement;
        v.flags = c.flags;
        const WQPoint p = AdjustEndPoints(m.get(), AXIS_CATEGORY);
        EXPECT_EQ(p.x, c.want.x) << c.minimum << " " << c.maximum << " placement " << c.placement;
        EXPECT_EQ(p.y, c.want.y) << c.minimum << " " << c.maximum << " placement " << c.placement;
        // Only category and x-value axes move.
        const WQPoint none = AdjustEndPoints(m.get(), AXIS_VALUE);
        EXPECT_EQ(none.x, 0);
        EXPECT_EQ(none.y, 0);
    }
}
