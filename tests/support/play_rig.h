// A play without a view: a DisplayInfo filled by hand over a drawing target,
// for tests that call the play driver, the router and the primitives
// directly.  The display callbacks do nothing.
#ifndef PICTA_PLAY_RIG_H
#define PICTA_PLAY_RIG_H

#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "picta/bytes.h"
#include "picta/deproc.h"
#include "picta/host/draw_target.h"

namespace picta::test {

// The stored bytes of one record, big-endian, in a heap block of exactly
// their size (so that the sanitizer sees any read past them); copies share
// the block.
class Record {
public:
    Record() = default;
    // The first `bytes` bytes of the words only (a short record).
    Record(uint16_t type, std::initializer_list<uint32_t> words, size_t bytes = SIZE_MAX);
    // Words built by the test (long records, counted elements).
    Record(uint16_t type, const std::vector<uint32_t>& words, size_t bytes = SIZE_MAX);
    const RecordHeader* header() const { return &header_; }
    WQBytes bytes() const { return wqRecordBytes(&header_); }
    uint16_t type() const { return header_.type; }
    size_t size() const { return size_; }

private:
    std::shared_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
    RecordHeader header_{};
};

class PlayRig {
public:
    enum class Surface { Null, Image };
    PlayRig(int width = 64, int height = 64, Surface surface = Surface::Null);
    ~PlayRig();

    DisplayInfo& display() { return *display_; }
    VectorInfo& vi() { return display_->vectorInfo; }
    HDC hdc() { return target_->hdc(); }
    du::Target& target() { return *target_; }
    du::Trace& trace() { return target_->trace(); }
    OutputInfo* output() { return target_->output(); }

    // Plays a record through the router (no following item is asked for).
    void play(const Record& record);

private:
    std::unique_ptr<du::Target> target_;
    std::unique_ptr<DisplayInfo> display_;
};

} // namespace picta::test

#endif
