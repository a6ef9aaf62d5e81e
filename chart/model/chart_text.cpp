/* The chart model as stable text.
 *
 * Only what the records and the reader put into the model is printed; the
 * working fields of drawing (pass, rectangles, label buffer, projection)
 * are left out, so that a golden file pins the reader and not the layout.
 * Arrays are printed to what they hold (counts), and a series' values to
 * its capacity, so that the padding at the chart end shows. */
#include <charconv>
#include <cstdio>
#include <string>

#include "chart/model/chart_model.h"
#include "picta/chart_text.h"

namespace {

// Builds the text of one chart from an appending buffer whose calls chain, as lines made of a
// leading word and name=value fields. The entry point goes through the model from the top: chart
// header, plot, legend, axes, titles, series, categories, then the pie, high-low, 3D, bar and
// gridline groups. The helpers for pens, brushes, frames, numbers and value lists add fields to
// the line in progress and leave ending it to their caller, while axis and series end their own
// lines. The order of the calls is the format, so moving one changes the text of every chart that
// prints it.
struct Out {
    std::string s;

    Out& raw(const char* t)
    {
        s += t;
        return *this;
    }
    // The 64-bit parameter takes signed and unsigned 32-bit fields without loss: a signed -1
    // prints as -1, an unsigned 0xFFFFFFFF as 4294967295.
    Out& num(int64_t v)
    {
        s += std::to_string(v);
        return *this;
    }
    Out& hex(uint32_t v)
    {
        // No padding is added, so 255 gives 0xFF and 0 gives 0x0. The longest result, 0xFFFFFFFF,
        // takes ten characters and a terminator, which fits.
        char b[16];
        std::snprintf(b, sizeof b, "0x%X", v);
        s += b;
        return *this;
    }
    Out& id(uint32_t v)
    {
        // The marker for an absent item prints as a word, so it can't be mistaken for a real
        // index.
        if (v == CHART_NO_ITEM)
            s += "none";
        else
            num(v);
        return *this;
    }
    Out& dbl(double v)
    {
        char b[64];
        // Without a precision this gives the shortest text that reads back as the same double,
        // whatever the locale: 0.1 stays 0.1 and 100000 becomes 1e+05. No double needs more than
        // 24 characters in this form, so the buffer can't run out and the error code isn't looked
        // at.
        const auto r = std::to_chars(b, b + sizeof b, v);
        // to_chars writes no terminator, so the length has to come from the returned end pointer.
        s.append(b, r.ptr);
        return *this;
    }
    Out& field(const char* name)
    {
        // The space comes before the name, so fields follow the line's leading word directly. A
        // continuation line starts with one more space of its own and so ends up indented by two.
        s += ' ';
        s += name;
        s += '=';
        return *this;
    }
    void end() { s += '\n'; }
};

void pen(Out& o, const char* name, const PenRecord& p)
{
    o.field(name).num(p.style).raw(",").num(p.width).raw(",").num(p.widthY).raw(",").hex(p.colour);
}

void brush(Out& o, const char* name, const BrushRecord& b)
{
    o.field(name).num(b.style).raw(",").hex(b.colour).raw(",").hex(b.data);
}

void frame(Out& o, const char* name, const ChartFrame& f)
{
    o.field(name).num(f.rect.left).raw(",").num(f.rect.top).raw(",").num(f.rect.right).raw(",").num(f.rect.bottom);
    // The sides go out as top, left, bottom, right, which is not the left, top, right, bottom
    // order of the rectangle before them. Each one reads width/colour/style.
    const BorderRecord* sides[4] = {&f.top, &f.left, &f.bottom, &f.right};
    for (const BorderRecord* b : sides)
        o.raw(" ").num(b->width).raw("/").hex(b->colour).raw("/").hex(b->style);
    o.raw(" fill=").num(f.fill.style).raw(",").hex(f.fill.colour).raw(",").hex(f.fill.data);
    o.raw(" bk=").hex(f.bkColour).raw(",").num(f.bkMode);
}

void number(Out& o, const char* name, const ChartNumber& n)
{
    o.field(name);
    // The stored bytes are printed in memory order, ahead of the format and the decoded value in
    // brackets. Two encodings that decode to the same double therefore still differ in the text.
    for (uint8_t b : n.value.bytes) {
        char t[4];
        std::snprintf(t, sizeof t, "%02X", b);
        o.s += t;
    }
    o.raw("/").hex(n.format).raw("(").dbl(GetNumberNP(&n)).raw(")");
}

void marker(Out& o, const MarkerStyle& m)
{
    o.field("marker").hex(m.shape).raw(",").num(m.size);
    pen(o, "markerPen", m.pen);
    brush(o, "markerBrush", m.brush);
}

// Prints the first shown entries, for example [1 2.5] for two. The length is not checked here, so
// the caller must not pass more than the array holds. A null array prints none, which keeps it
// apart from an existing array with nothing to show, printed as [].
void values(Out& o, const char* name, const double* v, int32_t shown)
{
    o.field(name);
    if (!v) {
        o.raw("none");
        return;
    }
    o.raw("[");
    for (int32_t i = 0; i < shown; ++i) {
        if (i)
            o.raw(" ");
        o.dbl(v[i]);
    }
    o.raw("]");
}

void axis(Out& o, int index, const AxisInfo& a)
{
    o.raw("axis ").num(index);
    o.field("present").num(a.present).field("flags").hex(a.flags).field("kind").num(a.kind);
    o.field("placement").num(a.placement).field("hasData").num(a.hasData);
    o.end();
    o.raw(" ");
    // These are the limits as given, not the minimum and maximum that the 3D bars are clipped to.
    number(o, "min", a.givenMinimum);
    number(o, "max", a.givenMaximum);
    number(o, "majorUnit", a.givenMajorUnit);
    number(o, "minorUnit", a.givenMinorUnit);
    o.end();
    o.raw(" ");
    o.field("mult").num(a.majorMultiplier).raw(",").num(a.minorMultiplier);
    o.field("interval").num(a.labelInterval);
    o.field("marks").num(a.majorMarks).raw(",").num(a.minorMarks);
    o.field("grid").num(a.gridlines);
    o.field("tickText").id(a.firstTickLabelText);
    // The suffix tells a style that was given from the same number standing there without having
    // been given.
    o.field("labelStyle").num(a.labelStyle).raw(a.labelStyleGiven ? "(given)" : "");
    o.field("numberFormat").num(a.numberFormat);
    o.end();
    o.raw(" ");
    pen(o, "pen", a.axisPen);
    pen(o, "majorPen", a.majorMarkPen);
    pen(o, "minorPen", a.minorMarkPen);
    pen(o, "majorGrid", a.majorGridPen);
    pen(o, "minorGrid", a.minorGridPen);
    o.end();
    const ScaleLabel& s = a.scaleLabel;
    o.raw(" scale");
    number(o, "exponent", s.exponent);
    o.field("shown").num(s.shown).field("placement").num(s.placement).field("source").num(s.textSource);
    o.field("options").num(s.options).field("style").num(s.labelStyle).field("text").id(a.scaleLabelText);
    frame(o, "box", s.box);
    o.end();
}

void series(Out& o, int index, const SeriesInfo& s)
{
    o.raw("series ").num(index);
    o.field("type").num(s.type).field("flags").hex(s.flags).field("axis").num(s.categoryAxis).raw(",").num(s.valueAxis);
    o.field("count").num(s.valueCount).field("capacity").num(s.valueCapacity);
    o.field("min").dbl(s.minimum).field("max").dbl(s.maximum);
    o.end();
    o.raw(" ");
    // The array must really hold valueCapacity entries, because all of them are read, also those
    // past valueCount.
    values(o, "values", s.values, s.valueCapacity);
    o.end();
    o.raw(" ");
    o.field("data").id(s.dataItem).field("labels").id(s.labelCursor);
    o.field("labelStyle").num(s.labelStyle).field("numberFormat").num(s.numberFormat);
    o.field("dataLabels").hex(s.dataLabels).field("labelPlacement").num(s.labelPlacement);
    o.field("pointStyles").raw("[");
    // The pointer is tested in the loop condition, so a series without point styles prints [] just
    // as one with a count of zero does.
    for (int32_t i = 0; s.labelStyles && i < s.labelStyleCount; ++i)
        o.raw(i ? " " : "").num(s.labelStyles[i]);
    o.raw("]");
    o.end();
    o.raw(" ");
    pen(o, "pen", s.pen);
    brush(o, "front", s.frontBrush);
    // Continues the brush field just written, giving front=style,colour,data/background/mode; the
    // side and top fills below do the same.
    o.raw("/").hex(s.frontBkColour).raw("/").num(s.frontBkMode);
    brush(o, "side", s.sideBrush);
    o.raw("/").hex(s.sideBkColour).raw("/").num(s.sideBkMode);
    brush(o, "top", s.topBrush);
    o.raw("/").hex(s.topBkColour).raw("/").num(s.topBkMode);
    o.end();
    o.raw(" ");
    marker(o, s.marker);
    frame(o, "labelBox", s.labelBox);
    o.end();
}

} // namespace

// Returns an empty string when there is no display or it has no chart. Any chart, even one without
// series, gives at least its fixed lines, so an empty result can only mean that there was nothing
// to print.
std::string WQMChartModelText(const DisplayInfo* display)
{
    if (!display || !display->vectorInfo.chartOwner)
        return {};
    const ChartInfo& c = *display->vectorInfo.chartOwner;
    Out o;
    o.raw("chart");
    o.field("type").num(c.chartType).field("flags").hex(c.chartFlags);
    // Count and capacity are printed as stored, before any limiting, so a count above its capacity
    // shows here although the loops below stop at the smaller one.
    o.field("series").num(c.seriesCount).raw("/").num(c.seriesCapacity);
    o.field("categories").num(c.categoryCount).raw("/").num(c.categoryCapacity);
    o.field("titles").num(c.titleCount).raw("/").num(c.titleCapacity);
    o.field("completed").num(c.completed);
    o.end();
    o.raw("plot");
    o.field("placement").num(c.plotPlacement);
    frame(o, "frame", c.plotArea);
    o.end();
    const LegendInfo& l = c.legend;
    o.raw("legend");
    o.field("position").num(l.position).field("placement").num(l.placement);
    o.field("arrangement").num(l.arrangement).field("entries").num(l.entryCount).field("text").id(l.firstEntryText);
    frame(o, "box", l.box);
    o.end();
    // An axis that is not present still prints if it has gridlines or data. The number printed is
    // the slot in the array, so skipped axes leave gaps in the numbering.
    for (int i = 0; i < CHART_AXIS_COUNT; ++i)
        if (c.axes[i].present || c.axes[i].gridlines || c.axes[i].hasData)
            axis(o, i, c.axes[i]);
    // Both bounds are needed: with a count of 3 and a capacity of 2, only two titles exist to be
    // read.
    for (int32_t t = 0; c.titles && t < c.titleCount && t < c.titleCapacity; ++t) {
        const TitleRecord& r = c.titles[t];
        o.raw("title ").num(t);
        o.field("kind").num(r.kind).field("placement").num(r.placement).field("text").id(r.text);
        frame(o, "box", r.box);
        o.end();
    }
    const int32_t shownSeries = c.seriesCount < c.seriesCapacity ? c.seriesCount : c.seriesCapacity;
    for (int32_t s = 0; c.series && s < shownSeries; ++s)
        series(o, s, c.series[s]);
    for (int32_t k = 0; c.categories && k < c.categoryCapacity; ++k) {
        const CategoryInfo& r = c.categories[k];
        // Entry 0 always prints, since it carries the totals, and so do the entries below
        // currentCategory. With currentCategory 3 and capacity 8, entries 3 to 7 print only if
        // they have values or a label chain.
        if (k > 0 && k >= c.currentCategory && !r.values && r.labelChainStart == CHART_NO_ITEM)
            continue; /* made by growth only */
        o.raw("category ").num(k);
        o.field("count").num(r.valueCount).field("capacity").num(r.valueCapacity);
        o.field("min").dbl(r.minimum).field("max").dbl(r.maximum);
        o.field("labels").id(r.labelChainStart);
        values(o, "values", r.values, r.valueCount);
        // The totals hang on entry 0 alone, with one for each category; the bar drawing picks its
        // total from this same array by category index.
        if (k == 0)
            values(o, "totals", r.totals, c.categoryCount > 0 ? c.categoryCount : 0);
        o.end();
    }
    // From here on the groups print whatever the chart type is, so a bar chart has a pie line too
    // and the set of closing lines stays the same.
    const PieInfo& p = c.pie;
    o.raw("pie");
    o.field("centre").num(p.centreX).raw(",").num(p.centreY).field("radius").num(p.radius);
    o.field("start").num(p.startAngle).field("flags").hex(p.flags).field("hole").num(p.doughnutPercent);
    o.field("colourSeries").num(p.colourSeries).field("explodeSeries").num(p.explodeSeries);
    o.field("pies").num(p.pieCount);
    o.end();
    const HighLowInfo& h = c.highLow;
    o.raw("highlow");
    pen(o, "pen", h.pen);
    o.field("first").num(h.firstEndSeries).raw(",").num(h.firstLineSeries).raw(",").num(h.firstLeftTickSeries);
    o.raw(",").num(h.firstRightTickSeries);
    o.end();
    const Chart3DView& v = c.view3D;
    o.raw("view3d");
    o.field("perspective").num(v.perspective).field("elevation").num(v.elevation).field("rotation").num(v.rotation);
    o.field("distance").num(v.viewerDistance).field("depthGap").num(v.depthGap);
    pen(o, "backPen", v.backWallPen);
    pen(o, "floorPen", v.floorPen);
    pen(o, "sidePen", v.sideWallPen);
    brush(o, "back", v.backWallBrush);
    brush(o, "floor", v.floorBrush);
    brush(o, "side", v.sideWallBrush);
    o.end();
    o.raw("bar");
    o.field("gap").num(c.bar.gap).field("overlap").num(c.bar.overlap).field("sideBySide").num(c.bar.sideBySide);
    o.end();
    const GridlineRecord& g = c.gridlineRecord;
    o.raw("gridlines");
    o.field("axis").num(g.axisIndex).field("bits").num(g.bits);
    pen(o, "pen", g.pen);
    o.end();
    return o.s;
}
