// The pen and brush caches: hits, misses and eviction in the drawing-layer
// trace, a failing create routine, a cache whose record array could not be
// had, and the current-object accessors of the primary and secondary sets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vector/player.h"
#include "picta/host/draw_target.h"
#include "fake_host.h"
#include "engine/view/view.h"
#include "host/util/util_controls.h"

using picta::test::FakeHost;
namespace du = picta::du;

namespace {

size_t countPrefix(const du::Trace& trace, const std::string& prefix)
{
    return trace.matching(prefix).size();
}

// A view whose output block is a traced null target.
struct CacheView {
    // The display points at the output of the target, so drawing calls made through it land in
    // this target's trace.
    CacheView() : target(du::Target::null(64, 64))
    {
        target->setTracing(true);
        d().outputInfo = target->output();
    }
    // The tables are cleared while the target still exists, since deleting their objects goes
    // through its device context. A table without an allocation was not set up by the test and is
    // passed over. The current trace is reset last, before the target that owns it is destroyed.
    ~CacheView()
    {
        VectorInfo& v = vi();
        for (ObjectTable* t : {&v.primary.penTable, &v.secondary.penTable})
            if (t->allocation)
                ClearTable(&d(), hdc(), t, DU_STOCK_PEN);
        for (ObjectTable* t : {&v.primary.brushTable, &v.secondary.brushTable})
            if (t->allocation)
                ClearTable(&d(), hdc(), t, DU_STOCK_BRUSH);
        du::setCurrentTrace(nullptr);
    }
    DisplayInfo& d() { return host.display; }
    HDC hdc() { return target->hdc(); }
    VectorInfo& vi() { return host.display.vectorInfo; }
    du::Trace& trace() { return target->trace(); }
    ObjectTable& pens() { return vi().primary.penTable; }
    ObjectTable& brushes() { return vi().primary.brushTable; }

    // Ten is the capacity that the eviction tests count on. A failed assertion here leaves this
    // helper but not the test that called it.
    void initPens() { ASSERT_EQ(InitTable(hdc(), &pens(), DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, 10), 1); }
    void select(const PenRecord& pen) { SelectObjectIndirect(&d(), hdc(), &pens(), &pen); }
    // Copies a record out of the table's raw bytes. Entry 0 is the most recently selected pen.
    PenRecord entry(int i)
    {
        PenRecord p;
        std::memcpy(&p, pens().records + i * sizeof(PenRecord), sizeof p);
        return p;
    }

    FakeHost host;
    std::unique_ptr<du::Target> target;
};

// Different numbers give different records, so each number is its own cache key: 3 has width 3 and
// colour 0x00030000.
PenRecord pen(int i)
{
    return PenRecord{0, i, i, static_cast<uint32_t>(0x010000 * i)};
}

bool samePen(const PenRecord& a, const PenRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Shared by both create routines below, so a test sets it to 0 before it counts.
int creates = 0;
HOBJ countingCreate(HDC hdc, const void* record, CHFILE file, VectorInfo* vi)
{
    ++creates;
    return CreatePenRtnNP(hdc, record, file, vi);
}

// Counts the attempt, then reports failure with null as a create routine does.
HOBJ failingCreate(HDC, const void*, CHFILE, VectorInfo*)
{
    ++creates;
    return nullptr;
}

} // namespace

TEST(Cache, HitBehindTheFrontReselectsWithoutCreating)
{
    CacheView v;
    v.initPens();
    // Drops the calls of the set-up, so that the counts below cover the three selections alone.
    v.trace().clear();
    const PenRecord a = pen(1), b = pen(2);
    v.select(a);
    v.select(b);
    // A hit further back moves the record to the front and selects its existing object again: the
    // order goes from 2, 1 to 1, 2.
    v.select(a);
    EXPECT_EQ(countPrefix(v.trace(), "DUCreatePen("), 2u);
    const std::vector<std::string> selects = v.trace().matching("DUSelectObject(");
    ASSERT_EQ(selects.size(), 3u);
    EXPECT_EQ(selects[0].rfind("DUSelectObject(pen#1)", 0), 0u) << selects[0];
    EXPECT_EQ(selects[1].rfind("DUSelectObject(pen#2)", 0), 0u) << selects[1];
    EXPECT_EQ(selects[2].rfind("DUSelectObject(pen#1)", 0), 0u) << selects[2];
    EXPECT_EQ(v.pens().used, 2);
    EXPECT_TRUE(samePen(v.entry(0), a));
    EXPECT_TRUE(samePen(v.entry(1), b));
    // The current pen is by definition the front entry, so reordering the table is what changes
    // it.
    EXPECT_EQ(WQMCurrentPenHandle(&v.d(), &v.vi()), v.pens().handles[0]);
}

TEST(Cache, HitOnTheFrontMakesNoHostCall)
{
    CacheView v;
    v.initPens();
    v.select(pen(1));
    const size_t before = v.trace().lines().size();
    // The record is already at the front and selected, so even the selection is skipped.
    v.select(pen(1));
    EXPECT_EQ(v.trace().lines().size(), before);
}

TEST(Cache, EleventhRecordEvictsTheLeastRecentlyUsed)
{
    CacheView v;
    v.initPens();
    // Fills the table to its capacity, leaving 10 at the front and 1 at the back.
    for (int i = 1; i <= 10; ++i)
        v.select(pen(i));
    v.select(pen(1)); // 1 is now the most recent; 2 the least
    v.trace().clear();
    v.select(pen(11));
    const std::vector<std::string> lines = v.trace().lines();
    ASSERT_EQ(lines.size(), 3u) << v.trace().text();
    // The old pen is deleted before the new one is created. Pen 2 goes because selecting 1 again
    // had moved it off the back, which leaves 2 there.
    EXPECT_EQ(lines[0], "DUDeleteObject(pen#2)");
    EXPECT_EQ(lines[1].rfind("DUCreatePen(", 0), 0u);
    EXPECT_EQ(lines[2].rfind("DUSelectObject(pen#11)", 0), 0u) << lines[2];
    EXPECT_EQ(v.pens().used, 10);
    // Before the eleventh pen the order was 1, 10, 9 down to 2; dropping 2 and putting 11 in front
    // gives this one.
    const int order[10] = {11, 1, 10, 9, 8, 7, 6, 5, 4, 3};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(samePen(v.entry(i), pen(order[i]))) << "entry " << i;
}

TEST(Cache, OneCreationPerDistinctRecord)
{
    CacheView v;
    creates = 0;
    ASSERT_EQ(InitTable(v.hdc(), &v.pens(), DU_STOCK_PEN, sizeof(PenRecord), countingCreate, 10), 1);
    // Twelve selections of four different records. They all fit in the table, so nothing is
    // evicted and created a second time.
    const int sequence[] = {1, 2, 3, 1, 2, 3, 3, 2, 1, 4, 4, 1};
    for (int i : sequence)
        v.select(pen(i));
    EXPECT_EQ(creates, 4);
    EXPECT_EQ(countPrefix(v.trace(), "DUCreatePen("), 4u);
}

TEST(Cache, FailedCreationSelectsNothingAndKeepsTheEntries)
{
    CacheView v;
    v.initPens();
    for (int i = 1; i <= 4; ++i)
        v.select(pen(i));
    // Swapping the routine in the live table makes the next miss fail while the four cached pens
    // stay as they are.
    v.pens().create = failingCreate;
    v.trace().clear();
    creates = 0;
    v.select(pen(9));
    EXPECT_EQ(creates, 1);
    // No selection is traced either, so the pen selected before remains in force.
    EXPECT_TRUE(v.trace().lines().empty()) << v.trace().text();
    EXPECT_EQ(v.pens().used, 4);
    // The order is still 4, 3, 2, 1; the failed record takes no place in it.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(samePen(v.entry(i), pen(4 - i)));
    v.pens().create = CreatePenRtnNP;
}

TEST(Cache, FailedCreationOfAFullCacheLeavesTheEvictedEntryOut)
{
    CacheView v;
    v.initPens();
    for (int i = 1; i <= 10; ++i)
        v.select(pen(i));
    v.pens().create = failingCreate;
    v.select(pen(11));
    // Room is made before the creation is tried, so pen 1 is already gone when it fails and nine
    // entries remain. Pen 10 is still at the front, and a later success fills the tenth place
    // again.
    EXPECT_EQ(v.pens().used, 9);
    EXPECT_TRUE(samePen(v.entry(0), pen(10)));
    v.pens().create = CreatePenRtnNP;
    v.select(pen(11));
    EXPECT_EQ(v.pens().used, 10);
}

TEST(Cache, ClearDeletesEveryCachedObjectWithTheStockObjectSelected)
{
    CacheView v;
    v.initPens();
    for (int i = 1; i <= 3; ++i)
        v.select(pen(i));
    v.trace().clear();
    EXPECT_EQ(ClearTable(&v.d(), v.hdc(), &v.pens(), DU_STOCK_PEN), 1);
    const std::vector<std::string> lines = v.trace().lines();
    ASSERT_EQ(lines.size(), 4u) << v.trace().text();
    // The stock pen is selected ahead of the deletions, so that no cached pen is still selected
    // when it is deleted. With three pens that makes four calls.
    EXPECT_EQ(lines[0].rfind("DUSelectStockObject(3)", 0), 0u);
    EXPECT_EQ(countPrefix(v.trace(), "DUDeleteObject(pen#"), 3u);
    EXPECT_EQ(v.pens().records, nullptr);
    EXPECT_EQ(v.pens().used, 0);
}

TEST(Cache, CacheWithoutRecordArraySelectsTheStockObject)
{
    CacheView v;
    picta::ut::failAllocation(1);
    // A failed allocation is reported as 0 and leaves the table without records, but the table can
    // still be passed to the select, accessor and clear functions.
    EXPECT_EQ(InitTable(v.hdc(), &v.pens(), DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, 10), 0);
    picta::ut::failAllocation(1);
    EXPECT_EQ(InitTable(v.hdc(), &v.brushes(), DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP, 10), 0);
    picta::ut::failAllocation(0);
    EXPECT_EQ(v.pens().records, nullptr);
    v.trace().clear();

    const BrushRecord red = {0, 0x00FF0000, 0};
    const PenRecord p3 = pen(3);
    // With nowhere to store a record, the wanted pen and brush are not created; the stock objects
    // are selected instead and the count of used entries stays 0.
    WQMSelectPenNP(v.hdc(), &v.d(), &v.vi(), &p3);
    WQMSelectBrushNP(v.hdc(), &v.d(), &v.vi(), &red);
    const std::vector<std::string> expected = {"DUSelectStockObject(3)", "DUSelectStockObject(4)"};
    ASSERT_EQ(v.trace().lines().size(), 2u) << v.trace().text();
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(v.trace().lines()[i].rfind(expected[i], 0), 0u) << v.trace().lines()[i];
    EXPECT_EQ(v.pens().used, 0);
    EXPECT_EQ(countPrefix(v.trace(), "DUCreate"), 0u);
    // The accessors read such a cache as empty.
    EXPECT_EQ(WQMCurrentPen(&v.d(), &v.vi()).width, 0);
    EXPECT_EQ(WQMCurrentBrushColor(&v.d(), &v.vi()), 0u);
    // Clearing such a table still reports success.
    EXPECT_EQ(ClearTable(&v.d(), v.hdc(), &v.pens(), DU_STOCK_PEN), 1);
    EXPECT_EQ(ClearTable(&v.d(), v.hdc(), &v.brushes(), DU_STOCK_BRUSH), 1);
}

TEST(Cache, AccessorsReadTheActiveSet)
{
    CacheView v;
    v.initPens();
    ASSERT_EQ(InitTable(v.hdc(), &v.brushes(), DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP, 10), 1);
    ASSERT_EQ(InitTable(v.hdc(), &v.vi().secondary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, 10), 1);
    ASSERT_EQ(InitTable(v.hdc(), &v.vi().secondary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP,
                        10),
              1);
    // Right after set-up everything reads as zero.
    EXPECT_EQ(WQMCurrentBrushColor(&v.d(), &v.vi()), 0u);
    // The table is set up but nothing has been selected, so there is no handle to give.
    EXPECT_EQ(WQMCurrentBrushHandle(&v.d(), &v.vi()), nullptr);

    // The third value is read both as the hatch and as the tag id, which is why both accessors
    // below expect 4.
    const BrushRecord hatch = {2, 0x000000FF, 4};
    WQMSelectBrushNP(v.hdc(), &v.d(), &v.vi(), &hatch);
    v.select(pen(7));
    EXPECT_EQ(WQMCurrentBrushStyle(&v.d(), &v.vi()), 2u);
    EXPECT_EQ(WQMCurrentBrushColor(&v.d(), &v.vi()), 0x000000FFu);
    EXPECT_EQ(WQMCurrentBrushHatch(&v.d(), &v.vi()), 4u);
    EXPECT_EQ(WQMCurrentBrushTagId(&v.d(), &v.vi()), 4u);
    EXPECT_EQ(WQMCurrentPen(&v.d(), &v.vi()).width, 7);
    EXPECT_NE(WQMCurrentBrushHandle(&v.d(), &v.vi()), nullptr);
    EXPECT_NE(WQMCurrentPenHandle(&v.d(), &v.vi()), nullptr);
    EXPECT_EQ(WQMCurrentPenTable(&v.d(), &v.vi()), &v.pens());
    EXPECT_EQ(WQMCurrentBrushTable(&v.d(), &v.vi()), &v.brushes());

    // Under the secondary-object flag the secondary set answers: nothing
    // was ever selected there.
    v.target->output()->secondaryObjects = 1;
    EXPECT_EQ(WQMCurrentBrushStyle(&v.d(), &v.vi()), 0u);
    EXPECT_EQ(WQMCurrentBrushColor(&v.d(), &v.vi()), 0u);
    EXPECT_EQ(WQMCurrentPenHandle(&v.d(), &v.vi()), nullptr);
    EXPECT_EQ(WQMCurrentBrushHandle(&v.d(), &v.vi()), nullptr);
    EXPECT_EQ(WQMCurrentPen(&v.d(), &v.vi()).width, 0);
    // The accessor returns the table itself, so the address shows which set answered.
    EXPECT_EQ(WQMCurrentPenTable(&v.d(), &v.vi()), &v.vi().secondary.penTable);

    // The marking functions write the flags of the active set only.
    WQMCurrentBrushIsGradient(&v.d(), &v.vi());
    EXPECT_EQ(WQMIsCurrentBrushGradient(&v.d(), &v.vi()), 1);
    EXPECT_EQ(WQMIsCurrentBrushPattern(&v.d(), &v.vi()), 0);
    // The gradient mark was set while the secondary set was active and must not show in the
    // primary one.
    EXPECT_EQ(v.vi().primary.brushIsGradient, 0);
    v.target->output()->secondaryObjects = 0;
    // Back on the primary set, marking a pattern must not bring in the gradient mark of the other
    // set.
    WQMCurrentBrushIsPattern(&v.d(), &v.vi());
    EXPECT_EQ(WQMIsCurrentBrushPattern(&v.d(), &v.vi()), 1);
    EXPECT_EQ(WQMIsCurrentBrushGradient(&v.d(), &v.vi()), 0);
    // Draft mode is neither pattern nor gradient: it takes back the pattern mark just set on the
    // primary set.
    WQMCurrentBrushIsDraftMode(&v.d(), &v.vi());
    EXPECT_EQ(WQMIsCurrentBrushPattern(&v.d(), &v.vi()), 0);
    EXPECT_EQ(WQMIsCurrentBrushGradient(&v.d(), &v.vi()), 0);
    // The mark of the inactive set outlasts the switch and the draft-mode call.
    EXPECT_EQ(v.vi().secondary.brushIsGradient, 1);
}
