// Helpers for the tests of line ends, lines, markers and shape records: a
// display and play state over a traced drawing target with its pen and brush
// caches set up, line-end settings, stored records, and the points of a
// traced drawing call.
#ifndef PICTA_SHAPE_TEST_H
#define PICTA_SHAPE_TEST_H

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "primitives/primitives.h"
#include "picta/host/draw_target.h"

namespace picta::test {

// A play state without a view; axis signs +1; tracing on.
class ShapeRig {
public:
    explicit ShapeRig(int width = 64, int height = 64, bool image = false);
    ~ShapeRig();
    ShapeRig(const ShapeRig&) = delete;
    ShapeRig& operator=(const ShapeRig&) = delete;

    DisplayInfo& display() { return *display_; }
    VectorInfo& vi() { return display_->vectorInfo; }
    HDC hdc() { return target_->hdc(); }
    du::Target& target() { return *target_; }
    du::Trace& trace() { return target_->trace(); }

    void selectPen(int32_t width, uint32_t colour = 0, uint32_t style = 0);
    void selectBrush(uint32_t style, uint32_t colour, uint32_t data = 0);
    void setStart(const LineEndDescriptor& d) { vi().startLineEnd = d; }
    void setEnd(const LineEndDescriptor& d) { vi().endLineEnd = d; }
    // The traced calls that begin with prefix (e.g. "DUPolygon(").
    std::vector<std::string> calls(const std::string& prefix) const { return target_->trace().matching(prefix); }

private:
    std::unique_ptr<du::Target> target_;
    std::unique_ptr<DisplayInfo> display_;
};

// The stored bytes of one record (big-endian words) in a heap block of exactly
// their size, so that the sanitizer sees a read past them.
class StoredRecord {
public:
    StoredRecord(uint16_t type, std::initializer_list<uint32_t> words, size_t bytes = SIZE_MAX);
    const RecordHeader* header() const { return &header_; }
    WQBytes bytes() const { return wqRecordBytes(&header_); }
    uint16_t type() const { return header_.type; }

private:
    std::shared_ptr<uint8_t[]> data_;
    RecordHeader header_{};
};

// A line-end setting; ratios as numerator << 16 | denominator.
LineEndDescriptor lineEnd(uint32_t shape, uint32_t flags, uint32_t widthRatio = 0x10001, uint32_t lengthRatio = 0x10001);

// The integers of a traced call's arguments, in order (handle names skipped).
std::vector<long long> argsOf(const std::string& line);
// The arguments of a traced call read as pairs of integers.
std::vector<WQPoint> pointsOf(const std::string& line);

std::string str(const std::vector<WQPoint>& points);

} // namespace picta::test

#endif
