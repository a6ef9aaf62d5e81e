/* Pens, brushes, stock objects and client-side bitmaps. */
#include <cstdint>
#include <memory>
#include <vector>

#include "host/draw/draw_internal.h"

namespace picta::du {

namespace {

/* Pens and brushes live in blocks that are never handed back: a deleted
 * object's slot goes on a free list for the next one made, so that a cache
 * that deletes one object and makes another for every miss costs no
 * allocation, and a handle can be checked without reading freed memory. */
class ObjectPool {
public:
    /* A live object with every other field cleared: nothing of the slot's
     * last object (its bitmap above all) is left for the new one. */
    DUObject* make()
    {
        if (free_ == 0)
            grow();
        DUObject* o = freeSlots_[--free_];
        *o = DUObject{};
        o->live = true;
        return o;
    }

    void release(DUObject* o)
    {
        o->live = false;
        o->owner = nullptr;
        // Only a live slot is released, so the free ones never outnumber
        // the list, which has room for every slot.
        freeSlots_[free_++] = o;
    }

    /* Whether the handle is a slot of the pool holding a live object. */
    bool holds(const DUObject* o) const
    {
        const auto at = reinterpret_cast<uintptr_t>(o);
        for (const Block& b : blocks_) {
            const auto first = reinterpret_cast<uintptr_t>(b.slots.get());
            if (at >= first && at < first + b.size * sizeof(DUObject))
                return (at - first) % sizeof(DUObject) == 0 && o->live;
        }
        return false;
    }

    template <typename Visit>
    void forEachLive(Visit visit)
    {
        for (Block& b : blocks_)
            for (size_t i = 0; i < b.size; ++i)
                if (b.slots[i].live)
                    visit(&b.slots[i]);
    }

    size_t live() const { return freeSlots_.size() - free_; }

private:
    struct Block {
        std::unique_ptr<DUObject[]> slots;
        size_t size;
    };

    // Seldom called: kept out of make(), which every new object goes through.
    [[gnu::noinline]] void grow()
    {
        // Each block doubles the pool, so the blocks a check walks stay few.
        const size_t size = blocks_.empty() ? 64 : blocks_.back().size * 2;
        blocks_.push_back({std::make_unique<DUObject[]>(size), size});
        DUObject* slots = blocks_.back().slots.get();
        freeSlots_.resize(freeSlots_.size() + size);
        // The first slot of the block goes first, then the next.
        for (size_t i = size; i-- > 0;)
            freeSlots_[free_++] = &slots[i];
    }

    std::vector<Block> blocks_;
    /* The slots for the next objects made, last freed first, in the first
     * free_ entries: a stack as long as the pool, so that freeing never
     * allocates. */
    std::vector<DUObject*> freeSlots_;
    size_t free_ = 0;
};

/* Built before any code runs, so that no check of a handle pays for a
 * first-use guard, and never destroyed: objects still alive at exit stay
 * reachable, and a check made at exit finds the blocks it reads. */
union LastingPool {
    ObjectPool pool;
    constexpr LastingPool() : pool() {}
    ~LastingPool() {}
};
constinit LastingPool lasting;

ObjectPool& objects()
{
    return lasting.pool;
}

constexpr DUObject makeStock(uint32_t type, uint32_t style, uint32_t colour)
{
    DUObject o{};
    o.brush.objectType = type;
    o.stock = true;
    o.live = true;
    if (type == DU_OBJ_PEN) {
        o.pen = PenRecord{style, 1, 1, colour};
    } else {
        o.brush.style = static_cast<uint16_t>(style);
        o.brush.colour = colour;
    }
    return o;
}

/* Built before any code runs: every selection and liveness check compares
 * against them, and none should pay for a first-use guard. */
constinit DUObject nullPen = makeStock(DU_OBJ_PEN, 5, 0);
constinit DUObject blackPen = makeStock(DU_OBJ_PEN, 0, 0);
// Stock 4 is the white brush a fresh surface starts with.
constinit DUObject whiteBrush = makeStock(DU_OBJ_BRUSH, 0, 0x00FFFFFF);

struct Replace {
    HOBJ gone;
};

void replaceIn(DUContext* dc, void* data)
{
    HOBJ gone = static_cast<Replace*>(data)->gone;
    if (dc->pen == gone)
        holdObject(dc->pen, stockObject(DU_STOCK_PEN));
    if (dc->brush == gone)
        holdObject(dc->brush, stockObject(DU_STOCK_BRUSH));
}

/* Frees a live object made by DUCreatePen or DUCreateBrush.  A surface
 * that still has it selected goes back to the stock object of its kind
 * rather than keep a dangling handle; only an object some surface holds
 * needs the surfaces looked through. */
[[gnu::noinline]] void unselectEverywhere(HOBJ object)
{
    Replace r{object};
    forEachContext(replaceIn, &r);
}

void freeObject(HOBJ object)
{
    if (object->holders != 0) [[unlikely]]
        unselectEverywhere(object);
    if (object->brush.objectType == DU_OBJ_BRUSH && object->brush.bitmap) [[unlikely]]
        destroyBitmap(object->brush.bitmap);
    objects().release(object);
}

/* The slot of the surface that an object of this kind is selected into, or
 * null for a font or an unknown kind, which selection leaves alone. */
HOBJ* slotFor(DUContext* dc, HOBJ object)
{
    switch (object->brush.objectType) {
    case DU_OBJ_PEN:
        return &dc->pen;
    case DU_OBJ_BRUSH:
        return &dc->brush;
    default:
        return nullptr;
    }
}

/* Selects a live or stock object and returns the one it replaced, or null
 * when the surface has no slot for its kind. */
HOBJ selectInto(DUContext* dc, HOBJ object)
{
    HOBJ* slot = slotFor(dc, object);
    if (!slot)
        return nullptr;
    HOBJ old = *slot;
    holdObject(*slot, object);
    return old;
}

std::string penText(const PenRecord& p)
{
    return strf("%u,%d,%d,", p.style, p.width, p.widthY) + fmtColour(p.colour);
}

} // namespace

HOBJ stockObject(int32_t id)
{
    switch (id) {
    case DU_STOCK_NULL_PEN:
        return &nullPen;
    case DU_STOCK_PEN:
        return &blackPen;
    case DU_STOCK_BRUSH:
        return &whiteBrush;
    default:
        return nullptr;
    }
}

bool liveObject(HOBJ object)
{
    // Only compare the handle: a deleted one must not be read.
    if (!object)
        return false;
    return objects().holds(object) || object == &nullPen || object == &blackPen || object == &whiteBrush;
}

void releaseContextObjects(DUContext* dc)
{
    holdObject(dc->pen, stockObject(DU_STOCK_PEN));
    holdObject(dc->brush, stockObject(DU_STOCK_BRUSH));
}

void releaseTargetObjects(TargetImpl* target)
{
    std::vector<HOBJ> owned;
    objects().forEachLive([&](HOBJ o) {
        if (o->owner == target)
            owned.push_back(o);
    });
    for (HOBJ o : owned)
        freeObject(o);
}

size_t liveObjectCount()
{
    return objects().live();
}

void destroyBitmap(XpBitmap bitmap)
{
    delete bitmap;
}

bool bitmapBit(XpBitmap bitmap, unsigned x, unsigned y)
{
    if (!bitmap || x >= bitmap->width || y >= bitmap->height)
        return false;
    size_t rowBytes = (bitmap->width + 7) / 8;
    return (bitmap->bits[y * rowBytes + x / 8] >> (x % 8)) & 1;
}

} // namespace picta::du

using namespace picta::du;

HOBJ DUCreatePen(HDC hdc, const PenRecord* pen)
{
    if (!pen)
        return nullptr;
    const bool live = liveContext(hdc);
    DUObject* o = objects().make();
    o->brush.objectType = DU_OBJ_PEN;
    o->pen = *pen;
    o->owner = live ? hdc->target : nullptr;
    if (live)
        record(hdc, [&] { return "DUCreatePen(" + penText(*pen) + ")=" + fmtHandle(traceOf(hdc), o, "pen"); });
    return o;
}

HOBJ DUCreateBrush(HDC hdc, const BrushRecord* brush)
{
    if (!brush)
        return nullptr;
    const bool live = liveContext(hdc);
    DUObject* o = objects().make();
    o->brush.objectType = DU_OBJ_BRUSH;
    o->brush.colour = brush->colour;
    o->brush.style = static_cast<uint16_t>(brush->style > 0xFFFF ? 0xFFFF : brush->style);
    o->brush.hatch = brush->style == 2 ? brush->data : 0;
    o->owner = live ? hdc->target : nullptr;
    if (live)
        record(hdc, [=] { return strf("DUCreateBrush(%u,", brush->style) + fmtColour(brush->colour) + strf(",%u)=", brush->data) +
                        fmtHandle(traceOf(hdc), o, "brush"); });
    return o;
}

namespace {

/* A selection on a traced surface.  The object is named before the one it
 * replaces, as the line reads, which can matter when both are new to the
 * trace. */
[[gnu::noinline, gnu::cold]] HOBJ selectTraced(Trace* t, HDC hdc, HOBJ object)
{
    std::string line = "DUSelectObject(" + fmtObject(t, object) + ")";
    HOBJ old = liveObject(object) ? selectInto(hdc, object) : nullptr;
    t->add(line + "=" + fmtObject(t, old));
    return old;
}

/* Stock objects outlive every delete; deleted and foreign handles are
 * ignored. */
bool deletable(HOBJ object)
{
    return liveObject(object) && !object->stock;
}

/* A delete on a traced surface: the line names the object before it goes,
 * and the trace forgets the name with it. */
[[gnu::noinline, gnu::cold]] void deleteTraced(Trace* t, HOBJ object)
{
    t->add("DUDeleteObject(" + fmtObject(t, object) + ")");
    if (!deletable(object))
        return;
    t->forget(object);
    freeObject(object);
}

} // namespace

HOBJ DUSelectObject(HDC hdc, HOBJ object)
{
    if (!liveContext(hdc))
        return nullptr;
    if (Trace* t = traceOf(hdc)) [[unlikely]]
        return selectTraced(t, hdc, object);
    return liveObject(object) ? selectInto(hdc, object) : nullptr;
}

HOBJ DUSelectStockObject(HDC hdc, int32_t id)
{
    if (!liveContext(hdc))
        return nullptr;
    HOBJ stock = stockObject(id);
    HOBJ old = stock ? selectInto(hdc, stock) : nullptr;
    record(hdc, [&] { return strf("DUSelectStockObject(%d)=", id) + fmtObject(traceOf(hdc), old); });
    return old;
}

void DUDeleteObject(HDC hdc, HOBJ object)
{
    if (Trace* t = liveContext(hdc) ? traceOf(hdc) : nullptr) [[unlikely]]
        deleteTraced(t, object);
    else if (deletable(object))
        freeObject(object);
}

XpBitmap XpCreateBitmapFromData(Display*, Drawable, const char* data, unsigned width, unsigned height)
{
    // Rows are (width + 7) / 8 bytes; bitmaps past 32767 pixels a side are
    // refused, as X would refuse them.
    if (!data || width == 0 || height == 0 || width > 32767 || height > 32767)
        return nullptr;
    auto* b = new XpBitmapRec{};
    b->width = width;
    b->height = height;
    size_t rowBytes = (width + 7) / 8;
    b->bits.assign(reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + rowBytes * height);
    if (Trace* t = currentTrace())
        t->add(strf("XpCreateBitmapFromData(%u,%u)=", width, height) + fmtHandle(t, b, "bitmap"));
    return b;
}
