/*
 * Builds chart models by hand, sets up a rig to draw them on, and reads the drawing back from its
 * trace. ChartModel grows the arrays of one ChartInfo with the C allocator and keeps counts,
 * capacities and value ranges in step, so that FreeChartInfo can release it all. ChartRig brackets
 * a PlayRig with the start and cleanup of vector play. The remaining helpers compile label text
 * and pick calls out of the trace.
 */
#include "chart_test.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fixture.h"
#include "picta/records.h"
#include "shape_test.h"
#include "vector/player.h"

namespace picta::test {

ChartNumber chartNumber(double d)
{
    ChartNumber n;
    std::memset(&n, 0, sizeof n);
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    // Stores the most significant byte first, whatever the machine's order: 1.0 is
    // 0x3FF0000000000000 and gives 3F F0 followed by six zero bytes.
    for (int i = 0; i < 8; ++i)
        n.value.bytes[i] = static_cast<uint8_t>(u >> (56 - 8 * i));
    n.format = 3;
    return n;
}

// The zeroed block leaves array pointers null and counts 0, which the realloc calls in title() and
// series() rely on. Only fields whose resting value is not zero are set here.
ChartModel::ChartModel(int32_t type, uint32_t flags)
    : chart_(static_cast<ChartInfo*>(std::calloc(1, sizeof(ChartInfo))))
{
    chart_->chartType = type;
    chart_->chartFlags = flags;
    chart_->legend.position = LEGEND_NONE;
    chart_->BarSlot = -1;
    chart_->cellCacheWord = 0xFFFFFFFFu;
    plot(100, 50, 500, 450);
}

ChartModel::~ChartModel() { FreeChartInfo(chart_); }

void boxless(ChartFrame& frame)
{
    for (BorderRecord* b : {&frame.top, &frame.left, &frame.bottom, &frame.right})
        b->style = BORDERF_NONE;
    frame.fill = {1, 0, 0};
}

void ChartModel::plot(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    chart_->plotArea.rect = {left, top, right, bottom};
    chart_->plotPlacement = PLACE_POSITION;
    boxless(chart_->plotArea);
}

// The returned reference holds only until the next title() call, since realloc may move the array.
TitleRecord& ChartModel::title(uint32_t kind, uint32_t text)
{
    const int32_t n = chart_->titleCount;
    chart_->titles = static_cast<TitleRecord*>(std::realloc(chart_->titles, sizeof(TitleRecord) * (n + 1)));
    // Memory added by realloc is not initialised, so the new record is cleared before its fields
    // are set.
    TitleRecord& t = chart_->titles[n];
    std::memset(&t, 0, sizeof t);
    t.kind = kind;
    t.text = text;
    boxless(t.box);
    chart_->titleCount = chart_->titleCapacity = n + 1;
    return t;
}

LegendInfo& ChartModel::legend(uint32_t position, uint32_t firstText, int32_t count)
{
    LegendInfo& L = chart_->legend;
    L.position = position;
    L.entryCount = count;
    L.firstEntryText = firstText;
    boxless(L.box);
    return L;
}

// Appends a series and may raise the category count. A NaN leaves 0.0 in its slot and stays out of
// the range: {3, NaN, 7} stores 3, 0, 7 with minimum 3, maximum 7 and valueCount 3. As with
// titles, the next call may move the array and end the reference.
SeriesInfo& ChartModel::series(std::vector<double> values, int32_t type, uint32_t flags, int32_t valueAxis)
{
    const int32_t n = chart_->seriesCount;
    chart_->series = static_cast<SeriesInfo*>(std::realloc(chart_->series, sizeof(SeriesInfo) * (n + 1)));
    SeriesInfo& s = chart_->series[n];
    std::memset(&s, 0, sizeof s);
    chart_->seriesCount = n + 1;
    chart_->seriesCapacity = n + 1;
    s.type = type;
    s.flags = flags;
    s.valueAxis = valueAxis;
    s.categoryAxis = AXIS_CATEGORY;
    s.labelStyle = -1;
    s.numberFormat = -1;
    s.dataItem = CHART_NO_ITEM;
    s.labelCursor = CHART_NO_ITEM;
    // The range starts inverted so that the first real value sets both ends.
    s.minimum = CHART_RANGE_START;
    s.maximum = -CHART_RANGE_START;
    const int32_t count = static_cast<int32_t>(values.size());
    // The count only grows here; a shorter series gets zeros up to the existing count.
    if (count > chart_->categoryCount)
        categories(count);
    s.valueCapacity = chart_->categoryCount;
    s.valueCount = count;
    s.values = static_cast<double*>(std::calloc(s.valueCapacity > 0 ? s.valueCapacity : 1, sizeof(double)));
    for (int32_t c = 0; c < count; ++c) {
        const double v = values[c];
        if (std::isnan(v))
            continue;
        s.values[c] = v;
        if (v < s.minimum)
            s.minimum = v;
        if (v > s.maximum)
            s.maximum = v;
    }
    // Earlier series are padded to a grown category count.
    for (int32_t i = 0; i < n; ++i) {
        SeriesInfo& e = chart_->series[i];
        // Only the capacity grows, not valueCount. If a five-value series follows a three-value
        // one, the earlier series gets 0.0 at indexes 3 and 4 and still counts three values.
        if (e.valueCapacity < chart_->categoryCount) {
            e.values = static_cast<double*>(std::realloc(e.values, sizeof(double) * chart_->categoryCount));
            for (int32_t c = e.valueCapacity; c < chart_->categoryCount; ++c)
                e.values[c] = 0.0;
            e.valueCapacity = chart_->categoryCount;
        }
    }
    return s;
}

// One CategoryInfo serves all categories and is made on the first call. Later calls change just
// the count, which may also go down.
void ChartModel::categories(int32_t count)
{
    if (!chart_->categories) {
        chart_->categories = static_cast<CategoryInfo*>(std::calloc(1, sizeof(CategoryInfo)));
        chart_->categoryCapacity = 1;
        chart_->categories[0].labelChainStart = CHART_NO_ITEM;
        chart_->categories[0].labelCursor = CHART_NO_ITEM;
        chart_->categories[0].minimum = CHART_RANGE_START;
        chart_->categories[0].maximum = -CHART_RANGE_START;
    }
    chart_->categoryCount = count;
}

void ChartModel::xValues(std::vector<double> values)
{
    categories(static_cast<int32_t>(values.size()));
    CategoryInfo& c = chart_->categories[0];
    std::free(c.values);
    // The extra element keeps the request above zero bytes for an empty list.
    c.values = static_cast<double*>(std::calloc(values.size() + 1, sizeof(double)));
    c.valueCapacity = static_cast<int32_t>(values.size());
    c.valueCount = c.valueCapacity;
    for (size_t i = 0; i < values.size(); ++i) {
        c.values[i] = values[i];
        if (values[i] < c.minimum)
            c.minimum = values[i];
        if (values[i] > c.maximum)
            c.maximum = values[i];
    }
}

// The index is not checked, so i must lie within the model's axes array. Calling again for the
// same axis resets the fields set here.
AxisInfo& ChartModel::axis(int32_t i, uint32_t kind, uint32_t flags)
{
    AxisInfo& a = chart_->axes[i];
    a.present = 1;
    a.kind = kind;
    a.flags = flags;
    a.numberFormat = -1;
    a.firstTickLabelText = CHART_NO_ITEM;
    a.scaleLabelText = CHART_NO_ITEM;
    a.axisPen = {0, 1, 0, 0};
    a.majorMarkPen = {0, 1, 0, 0};
    a.minorMarkPen = {0, 1, 0, 0};
    a.majorGridPen = {0, 1, 0, 0x808080};
    a.minorGridPen = {0, 1, 0, 0xC0C0C0};
    return a;
}

void ChartModel::standardAxes()
{
    axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    axis(AXIS_VALUE, AXISKIND_VALUE);
}

ChartRig::ChartRig(int width, int height, bool image)
    : rig_(width, height, image ? PlayRig::Surface::Image : PlayRig::Surface::Null)
{
    DUSetMapMode(rig_.hdc(), 1);
    InitVectorPlay(rig_.hdc(), nullptr, &rig_.display(), PLAY_WINDOW);
    rig_.target().setTracing(true);
    // Clears the trace last, so that it holds only what the test itself draws.
    rig_.trace().clear();
}

// Runs before the member rig_ is destroyed, so the cleanup still has a live device and display.
ChartRig::~ChartRig() { CleanupVectorPlay(rig_.hdc(), &rig_.display()); }

std::vector<std::string> ChartRig::drawing() const
{
    // The const_cast is needed because trace() is not const; the lines are only read. rfind with
    // position 0 tests for a prefix.
    std::vector<std::string> out;
    for (const std::string& line : const_cast<PlayRig&>(rig_).trace().lines())
        if (line.rfind("DUDrawLine(", 0) == 0 || line.rfind("DUPolygon(", 0) == 0 ||
            line.rfind("DURectangle(", 0) == 0)
            out.push_back(line);
    return out;
}

ChartTexts chartTextFile(const std::string& body)
{
    ChartTexts out;
    out.file = chunkFromSource("section\nheader 0 0 1000 1000\npalette\n" + body + "ctl 2\n");
    // The labels are looked up once the file is in place. If the source does not compile, file is
    // null and the list stays empty.
    out.labels = out.itemsOfType(SO_LABEL);
    return out;
}

std::vector<uint32_t> ChartTexts::itemsOfType(uint32_t type) const
{
    std::vector<uint32_t> ids;
    if (!file)
        return ids;
    uint32_t count = 0;
    CHGetItemCount(file->handle(), CLASS_ITEM, &count);
    // Walks store indexes, turning each into an id before reading the item; an item that fails
    // either call is left out.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0, next = 0;
        ChunkItemInfo info{};
        if (CHGetItemId(file->handle(), CLASS_ITEM, i, &id) == 0 &&
            CHGetItem(file->handle(), CLASS_ITEM, id, &info, &next) == 0 && info.type == type)
            ids.push_back(id);
    }
    return ids;
}

// Texts are placed between the quotes unchanged, with no escaping. {"A"} gives the three lines
// label, text "A" and endlabel.
std::string labelLines(const std::vector<std::string>& texts)
{
    std::string src;
    for (const std::string& t : texts)
        src += "label\ntext \"" + t + "\"\nendlabel\n";
    return src;
}

std::string lineCall(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return "DUDrawLine((" + std::to_string(x0) + "," + std::to_string(y0) + "),(" + std::to_string(x1) + "," +
           std::to_string(y1) + "))";
}

std::vector<std::vector<WQPoint>> tracedPolygons(ChartRig& rig)
{
    std::vector<std::vector<WQPoint>> out;
    for (const std::string& line : rig.trace().lines())
        if (line.rfind("DUPolygon(", 0) == 0)
            out.push_back(pointsOf(line));
    return out;
}

} // namespace picta::test
