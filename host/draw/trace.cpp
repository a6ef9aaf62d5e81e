/* The trace of DU calls: one readable line a call. */
#include <cstdarg>
#include <cstdio>

#include "host/draw/draw_internal.h"

namespace picta::du {

namespace {

// Each thread has its own current trace, null until set. setCurrentTrace stores a bare pointer and
// takes no ownership, so it has to be reset before that Trace is destroyed.
thread_local Trace* gCurrent = nullptr;

} // namespace

std::vector<std::string> Trace::matching(std::string_view prefix) const
{
    std::vector<std::string> out;
    for (const std::string& line : lines_)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    return out;
}

std::string Trace::text() const
{
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += '\n';
    }
    return out;
}

void Trace::clear()
{
    // Only the lines go: names and counters stay, so a handle keeps its name across a clear and
    // new numbers go on from the old ones.
    lines_.clear();
}

std::string Trace::name(const void* handle, const char* kind)
{
    if (!handle)
        return "0";
    auto it = names_.find(handle);
    if (it != names_.end() && it->second.compare(0, strlen(kind), kind) == 0)
        return it->second;
    // A handle whose memory was reused for another kind gets a fresh name.
    std::string n = std::string(kind) + "#" + std::to_string(++counters_[kind]);
    names_[handle] = n;
    return n;
}

Trace* currentTrace()
{
    return gCurrent;
}

void setCurrentTrace(Trace* trace)
{
    gCurrent = trace;
}

std::string strf(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return std::string();
    // The returned length leaves out the terminator: 511 characters still fit the buffer, 512 take
    // the second pass.
    if (static_cast<size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first vsnprintf has used up the argument list, so it must be started again before the
    // second pass.
    va_start(args, format);
    vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string fmtColour(uint32_t colour)
{
    return strf("0x%08X", colour);
}

std::string fmtPoints(const WQPoint* points, int32_t n)
{
    std::string out;
    for (int32_t i = 0; points && i < n; i++)
        out += strf(i ? ",(%d,%d)" : "(%d,%d)", points[i].x, points[i].y);
    return out;
}

std::string fmtPolygons(const WQPoint* points, const int32_t* counts, int32_t polygons)
{
    std::string out;
    // Index of the polygon's first point in the shared array: with counts 3 and 4 the second
    // polygon starts at point 3.
    int64_t base = 0;
    for (int32_t i = 0; i < polygons; i++) {
        out += std::string(i ? "," : "") + "[" + fmtPoints(points + base, counts[i]) + "]";
        base += counts[i];
    }
    return out;
}

std::string fmtHandle(Trace* trace, const void* handle, const char* kind)
{
    if (!handle)
        return "0";
    // Stock objects show their fixed id and use up no number of the trace.
    for (int32_t id : {DU_STOCK_NULL_PEN, DU_STOCK_PEN, DU_STOCK_BRUSH})
        if (handle == stockObject(id))
            return "stock" + std::to_string(id);
    return trace ? trace->name(handle, kind) : std::string(kind);
}

std::string fmtObject(Trace* trace, HOBJ object)
{
    const char* kind = "obj";
    // The type is read only once the object is known to be live; otherwise the kind stays "obj".
    if (liveObject(object))
        kind = object->brush.objectType == DU_OBJ_PEN ? "pen" : object->brush.objectType == DU_OBJ_BRUSH ? "brush" : "font";
    return fmtHandle(trace, object, kind);
}

void traceCall(HDC hdc, const std::string& line)
{
    // The current trace stands in only when the context is not live; a live context without a
    // trace logs nothing.
    Trace* t = liveContext(hdc) ? traceOf(hdc) : currentTrace();
    if (t)
        t->add(line);
}

} // namespace picta::du
