/* The chart model: the in-memory description of one business chart of a
 * picture.
 *
 * The chart reader makes it at SO_BEGINCHART, fills it from the chart records
 * and the data values that follow their labels, completes it at SO_ENDCHART
 * and hands it to DrawChart; drawing reads it and keeps its own working
 * results in it (axis ranges, the projection, the rectangles of placed
 * elements, the drawing pass).  VectorInfo's owner pointer keeps it until the
 * end of the play (or the next chart-begin), when FreeChartInfo releases it.
 *
 * Blocks that a record copies whole from its payload (ChartFrame,
 * BorderRecord, Chart3DView, PieInfo, HighLowInfo, BarInfo, ScaleLabel,
 * GridlineRecord, the stored part of TitleRecord) are native structures here
 * with the stored fields in the stored order; the reader decodes them from
 * the big-endian payload field by field (chart/model/chart_decode.h).  Their
 * stored sizes are the *_BYTES constants below.
 *
 * Every allocation of the model is zero-filled; the fields not named in the
 * reader's defaults start as 0.  docs/charts.md describes every field, who
 * writes it, and the defaults this system chose where the stream says
 * nothing.
 */
#ifndef PICTA_CHART_MODEL_CHART_MODEL_H
#define PICTA_CHART_MODEL_CHART_MODEL_H

#include "engine/platform/platform.h"
#include "primitives/primitives.h"

/* ---- stored sizes of the copied blocks --------------------------------- */

enum {
    BORDER_RECORD_BYTES = 20,
    CHART_FRAME_BYTES = 116,
    CHART_NUMBER_BYTES = 16,
    SCALE_LABEL_BYTES = 156,
    GRIDLINE_RECORD_BYTES = 24,
    PIE_INFO_BYTES = 36,
    HIGH_LOW_INFO_BYTES = 40,
    BAR_INFO_BYTES = 32,
    CHART_3D_VIEW_BYTES = 112,
    TITLE_STORED_BYTES = 124, /* the part of a TitleRecord that SO_BEGINTITLE carries */
    PEN_RECORD_BYTES = 16,
    BRUSH_RECORD_BYTES = 12
};

enum { CHART_AXIS_COUNT = 6 };
enum { LABEL_TEXT_CAPACITY = 512, LABEL_TEXT_LIMIT = 256 };

/* The "none" item id and the extremes that an empty range starts from. */
#define CHART_NO_ITEM 0xFFFFFFFFu
#define CHART_RANGE_START 1.7e308

/* ---- code sets --------------------------------------------------------- */

/* ChartType */
enum {
    CHART_BAR0 = 0,
    CHART_BAR = 1,
    CHART_NONE2 = 2,
    CHART_NONE3 = 3,
    CHART_LINE = 4,
    CHART_AREA = 5,
    CHART_XY = 6,
    CHART_PIE = 7,
    CHART_MULTIPIE = 8,
    CHART_DOUGHNUT = 9,
    CHART_HIGHLOW = 10,
    CHART_COMBINATION = 11,
    CHART_RADAR = 12,
    CHART_SURFACE = 13,
    CHART_NONE14 = 14
};

/* SeriesType */
enum {
    SERIES_UNSET = 0,
    SERIES_BAR = 1,
    SERIES_LINE = 4,
    SERIES_AREA = 5,
    SERIES_XY = 6,
    SERIES_PIE = 0x100,
    SERIES_HIGHLOW_END = 0x104,
    SERIES_HIGHLOW_LINE = 0x105,
    SERIES_RIGHT_TICK = 0x106,
    SERIES_LEFT_TICK = 0x107,
    SERIES_EXCLUDED = 0x108,
    SERIES_GRID_MARK = -1
};

/* ChartFlags and SeriesFlags (one bit space) */
enum {
    CHARTF_3D = 0x1,
    CHARTF_STACKED = 0x2,
    SERIESF_ABSOLUTE_TOTALS = 0x4,
    CHARTF_HORIZONTAL = 0x8
};

/* AxisFlags */
enum {
    AXISF_LOG = 0x1,
    AXISF_PERCENT = 0x2,
    AXISF_MIN_GIVEN = 0x4,
    AXISF_MAX_GIVEN = 0x8,
    AXISF_MAJOR_MULT_GIVEN = 0x10,
    AXISF_MINOR_MULT_GIVEN = 0x20,
    AXISF_MAJOR_UNIT_GIVEN = 0x40,
    AXISF_MINOR_UNIT_GIVEN = 0x80,
    AXISF_LABEL_INTERVAL_GIVEN = 0x100,
    AXISF_WORD_GIVEN = 0x200,
    AXISF_REVERSED = 0x400
};

/* Axis indexes by role */
enum {
    AXIS_CATEGORY = 0,
    AXIS_CATEGORY2 = 1,
    AXIS_VALUE = 2,
    AXIS_VALUE2 = 3,
    AXIS_DEPTH = 4,
    AXIS_UNUSED = 5
};

/* AxisKind */
enum { AXISKIND_VALUE = 0, AXISKIND_CATEGORY = 1, AXISKIND_SERIES = 2, AXISKIND_NOSCALE = 3, AXISKIND_XVALUE = 4 };

/* AxisPlacement, LegendPosition (shared side codes) */
enum { SIDE_AUTO = 0, SIDE_LEFT = 2, SIDE_RIGHT = 4, SIDE_TOP = 8, SIDE_BOTTOM = 16, SIDE_HIDDEN = 128 };
enum { LEGEND_NONE = 128 };

/* PlacementFlags */
enum { PLACE_POSITION = 0x1, PLACE_SIZE = 0x2 };

/* TickMarkStyle */
enum { TICK_NONE = 0, TICK_INSIDE = 0x1, TICK_OUTSIDE = 0x2, TICK_CROSS = 0x3 };

/* Gridline bits */
enum { GRID_MAJOR = 0x1, GRID_MINOR = 0x2 };

/* TitleKind: 0 and 1 chart titles, 2..7 the title of axis kind-2, 8..10
 * free texts, 11 a text at its stored left and top. */
enum { TITLE_CHART = 0, TITLE_CHART2 = 1, TITLE_AXIS0 = 2, TITLE_FREE0 = 8, TITLE_AT_POINT = 11 };

/* DataLabelFlags */
enum { DLABEL_VALUE = 0x1, DLABEL_PERCENT = 0x2, DLABEL_CATEGORY = 0x4, DLABEL_CUSTOM = 0x8 };

/* LabelPlacement */
enum { LPLACE_LEFT = 2, LPLACE_RIGHT = 4, LPLACE_ABOVE = 8, LPLACE_BELOW = 16, LPLACE_MIDDLE = 32 };

/* PieInfo flags */
enum { PIEF_GIVEN = 0x1, PIEF_CLOCKWISE = 0x4 };

/* ScaleLabel option flags */
enum { SCALEF_DIVIDE = 0x1, SCALEF_KEEP_STYLE = 0x2 };

/* BorderRecord style flags */
enum { BORDERF_NONE = 0x1, BORDERF_WIDTH1 = 0x4 };

/* ---- copied blocks ----------------------------------------------------- */

/* One border side of a ChartFrame (20 bytes stored). */
struct BorderRecord {
    uint32_t width;    /* logical units */
    uint32_t colour;   /* colour word */
    uint32_t style;    /* 0x1 no line, 0x4 width 1, 0x20/0x80/0x100/0x200 dash styles */
    uint32_t reserved12;
    uint32_t reserved16;
};

/* A boxed chart element (116 bytes stored). */
struct ChartFrame {
    WQRect rect;            /* logical units */
    BorderRecord top;
    BorderRecord left;
    BorderRecord bottom;
    BorderRecord right;
    BrushRecord fill;
    uint32_t bkColour;
    uint32_t bkMode;
};

/* The display-unit label of an axis (156 bytes stored). */
struct ScaleLabel {
    ChartNumber exponent;   /* tick labels divided by 10 to it with SCALEF_DIVIDE */
    uint32_t shown;         /* 1: drawn */
    ChartFrame box;
    uint32_t placement;     /* PlacementFlags */
    uint32_t textSource;    /* 1: the text is the block's SO_LABEL item */
    uint32_t options;       /* SCALEF_ */
    uint32_t reserved148;
    int32_t labelStyle;
};

/* The payload of SO_AXISGRIDLINES (24 bytes stored). */
struct GridlineRecord {
    uint32_t axisIndex;
    uint32_t bits;          /* GRID_ */
    PenRecord pen;
};

/* Pie and doughnut options and geometry (36 bytes stored). */
struct PieInfo {
    int32_t centreX;
    int32_t centreY;
    int32_t radius;
    int32_t startAngle;     /* tenths of a degree */
    uint32_t flags;         /* PIEF_ */
    int32_t doughnutPercent;
    int32_t colourSeries;   /* series whose values colour the slices; < 0 none */
    int32_t explodeSeries;  /* series whose values move the slices out; < 0 none */
    int32_t pieCount;
};

/* High-low settings (40 bytes stored).  A first-series index of -1 is not
 * known yet; the renderer fills it with the first series of that type. */
struct HighLowInfo {
    PenRecord pen;
    uint32_t reserved16;
    int32_t firstEndSeries;       /* type 0x104 */
    int32_t firstLineSeries;      /* type 0x105 */
    int32_t firstLeftTickSeries;  /* type 0x107 */
    int32_t firstRightTickSeries; /* type 0x106 */
    uint32_t reserved36;
};

/* Bar settings (32 bytes stored). */
struct BarInfo {
    int32_t gap;            /* percent of a category width */
    int32_t overlap;        /* percent */
    uint32_t reserved[5];
    int32_t sideBySide;     /* side-by-side bar series; -1 counted by the renderer */
};

/* The 3D view (112 bytes stored). */
struct Chart3DView {
    uint32_t reserved0;
    int32_t perspective;    /* 0 oblique */
    int32_t elevation;      /* degrees */
    int32_t rotation;       /* degrees */
    int32_t viewerDistance;
    int32_t depthGap;       /* percent */
    uint32_t reserved24;
    PenRecord backWallPen;
    PenRecord floorPen;
    PenRecord sideWallPen;
    BrushRecord backWallBrush;
    BrushRecord floorBrush;
    BrushRecord sideWallBrush;
};

/* A chart or axis title or a free text (128 bytes; the first 124 come from
 * the SO_BEGINTITLE payload). */
struct TitleRecord {
    uint32_t kind;          /* TitleKind */
    ChartFrame box;
    uint32_t placement;     /* PlacementFlags */
    uint32_t text;          /* item of the block's SO_LABEL; CHART_NO_ITEM none */
};

/* ---- model records ----------------------------------------------------- */

struct LegendInfo {
    ChartFrame box;
    uint32_t placement;     /* PlacementFlags */
    uint32_t arrangement;   /* 1 or 2; filled by the legend when 0 */
    int32_t entryCount;     /* negative: the legend counts the entry texts */
    uint32_t position;      /* LegendPosition; LEGEND_NONE by default */
    uint32_t firstEntryText; /* item of the block's first SO_LABEL */
    int32_t columns;
    int32_t rows;
};

struct AxisInfo {
    uint32_t present;       /* 1 when an axis block was read */
    uint32_t flags;         /* AxisFlags */
    ChartNumber givenMinimum;
    ChartNumber givenMaximum;
    uint32_t majorMultiplier;
    uint32_t minorMultiplier;
    ChartNumber givenMajorUnit;
    ChartNumber givenMinorUnit;
    uint32_t labelInterval;
    PenRecord axisPen;
    PenRecord majorMarkPen;
    PenRecord minorMarkPen;
    uint32_t majorMarks;    /* TickMarkStyle */
    uint32_t minorMarks;
    uint32_t placement;     /* AxisPlacement */
    uint32_t gridlines;     /* GRID_ bits */
    PenRecord majorGridPen;
    PenRecord minorGridPen;
    ScaleLabel scaleLabel;
    uint32_t scaleLabelText; /* item of the scale-label block's SO_LABEL */
    uint32_t firstTickLabelText; /* item of the axis block's first SO_LABEL */
    uint32_t kind;          /* AxisKind */
    int32_t labelStyle;
    uint16_t labelStyleGiven;
    int32_t numberFormat;   /* TAG_NUMBERFORMAT value, -1 none */
    /* computed by scaling */
    double minimum;
    double maximum;
    double majorUnit;
    double majorCount;
    double minorUnit;
    double minorCount;
    /* Set at SO_ENDCHART: 1 when some series scaled by this axis (its value
     * axis is this index) read at least one value.  An axis without data
     * still holds the empty range of its series; scaling gives it a
     * default range instead. */
    uint32_t hasData;
};

struct SeriesInfo {
    int32_t type;           /* SeriesType */
    uint32_t flags;         /* SeriesFlags */
    double* values;         /* one per category; at chart end at least the category count long */
    int32_t valueCount;
    int32_t valueCapacity;
    uint32_t* labelStyles;  /* label style id of each data point in turn */
    int32_t labelStyleCount;
    int32_t labelStyleCapacity;
    int32_t labelStyle;     /* -1 none */
    int32_t numberFormat;   /* TAG_NUMBERFORMAT value, -1 none */
    MarkerStyle marker;     /* shape word 0: automatic */
    int32_t categoryAxis;
    int32_t valueAxis;
    uint32_t dataLabels;    /* DataLabelFlags */
    ChartFrame labelBox;    /* box of custom-text data labels */
    uint32_t labelPlacement; /* LabelPlacement */
    PenRecord pen;
    BrushRecord frontBrush;
    BrushRecord sideBrush;
    BrushRecord topBrush;
    uint32_t frontBkColour;
    uint32_t sideBkColour;
    uint32_t topBkColour;
    uint32_t frontBkMode;   /* 0 becomes 2 before drawing */
    uint32_t sideBkMode;
    uint32_t topBkMode;
    uint32_t dataItem;      /* item of SO_BEGINSERIESDATA; CHART_NO_ITEM none */
    uint32_t labelCursor;   /* next item of the custom label list; CHART_NO_ITEM none */
    double minimum;
    double maximum;
    double total;           /* written by drawing */
};

struct CategoryInfo {
    double* values;         /* category (x) values */
    int32_t valueCount;
    int32_t valueCapacity;
    uint32_t labelChainStart; /* item of SO_CATEGORYLABELS; CHART_NO_ITEM none */
    uint32_t labelCursor;
    double minimum;
    double maximum;
    double* totals;         /* record 0 only: per-category sum over the series */
};

/* The chart. */
struct ChartInfo {
    ChartFrame plotArea;
    uint32_t plotPlacement; /* PlacementFlags */
    int32_t chartType;      /* ChartType */
    uint32_t chartFlags;    /* ChartFlags */
    int32_t seriesCount;
    int32_t categoryCount;
    LegendInfo legend;
    AxisInfo axes[CHART_AXIS_COUNT];
    GridlineRecord gridlineRecord;
    TitleRecord* titles;
    int32_t titleCount;     /* finished titles; also the index of the one being read */
    int32_t titleCapacity;
    SeriesInfo* series;
    CategoryInfo* categories;
    int32_t currentSeries;
    int32_t seriesCapacity; /* 0: no data is drawn */
    int32_t currentCategory;
    int32_t categoryCapacity;
    PieInfo pie;
    HighLowInfo highLow;
    Chart3DView view3D;
    BarInfo bar;
    int32_t BarSlot;        /* the current series among side-by-side bars; -1 outside */
    int32_t stackedDepthTerm;
    uint32_t blockState;    /* code of the open block record, 0 outside */
    uint32_t currentAxis;
    uint16_t ShapePass;     /* 1 shapes pass, 0 labels pass */
    WQRect LegendEntryRect;
    WQRect OccupiedRect;
    uint16_t LabelTextBuffer[LABEL_TEXT_CAPACITY];
    MarkerStyle legendMarker;
    double projection[4][4];
    double projectionOffsetX;
    double projectionOffsetY;
    uint32_t cellCacheWord; /* the host's cell lookup keeps it; -1 at chart begin */
    /* SO_ENDCHART has completed and drawn this model (a second chart end
     * finds the totals made and does not make them again). */
    uint32_t completed;
    /* 1 between SO_BEGINSERIES and its SO_ENDSERIES, and between
     * SO_BEGINTITLE and its SO_ENDTITLE: an end record without its begin
     * changes no count. */
    uint16_t seriesOpen;
    uint16_t titleOpen;
    /* 1 while DrawChart draws this model: chart records that drawing
     * replays (the attribute chains of pie slices) change nothing, so that
     * no array is freed or moved under the drawing. */
    uint16_t drawing;
    /* The painter's order of the last grid a 3D walk sorted (kept by
     * chart/render/point_mapping_3d.cpp); released with the model. */
    struct PaintersOrder* paintersOrder;
};

/* Releases a chart model and every array it owns (the end of a play, a new
 * chart-begin). */
void FreeChartInfo(ChartInfo* chart);
/* Releases a series array and the arrays its series own. */
void FreeChartSeries(SeriesInfo* series, int32_t capacity);

/* Checked reads for drawing (chart_access.cpp).  Indexes that records
 * supply (the pie block's colour and explode series, a category) are
 * measured against what the model holds; 0 or null when it holds nothing
 * there.  Series s is held below the smaller of the series count and the
 * series capacity; value c below the series' value capacity. */
const SeriesInfo* ChartSeriesAt(const ChartInfo* chart, int32_t index);
int ChartSeriesValue(const SeriesInfo* series, int32_t index, double* value);
/* A value read as a colour word: the fraction dropped, saturated to 0 and
 * 0xFFFFFFFF, a NaN 0. */
uint32_t ChartColourFromValue(double value);
/* The colour of slice category from the colour series, and the percent it
 * is moved out by from the explode series (saturated). */
int ChartPieColour(const ChartInfo* chart, int32_t category, uint32_t* colour);
int ChartPieExplode(const ChartInfo* chart, int32_t category, int32_t* percent);

/* Plays one record of type 0x400 or above into the chart model; 1 for
 * every record. */
int32_t PlayChartRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                     uint32_t* next);

#endif
