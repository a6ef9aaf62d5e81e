// Small documents built item by item for the player's tests: records,
// control items and blocks in class 0 with their data in class 7, opened as
// a chunk file whose published prefix the test controls.
#ifndef PICTA_PLAY_DOC_H
#define PICTA_PLAY_DOC_H

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "picta/host.h"

namespace picta::test {

class PlayDoc {
public:
    PlayDoc();
    ~PlayDoc();
    PlayDoc(const PlayDoc&) = delete;
    PlayDoc& operator=(const PlayDoc&) = delete;

    // The section and header items a view reads at open: a picture of
    // width x height units at 72 units per inch.
    PlayDoc& header(int32_t width, int32_t height, uint32_t flags = 0, uint32_t pageColour = 0x00FFFFFF,
                    BrushRecord pageBrush = {0, 0, 0});
    // A record item whose data are the words, big-endian.
    PlayDoc& rec(uint16_t type, std::initializer_list<uint32_t> words);
    // The same with the item's length word given (its data padded to it).
    PlayDoc& recWithLength(uint16_t type, std::initializer_list<uint32_t> words, uint32_t lengthWord);
    PlayDoc& ctl(uint32_t code);
    PlayDoc& begin(uint32_t kind);
    PlayDoc& end();
    PlayDoc& item(uint32_t type, uint32_t a, uint32_t b, uint32_t c);
    // An 8-pixel-wide monochrome pattern of 8 rows in class 3 and the item
    // that names it (a type the play passes over); returns the item's id,
    // the third word of a pattern brush.
    uint32_t pattern(const uint16_t rows[8]);
    uint32_t items() const;

    // The chunk file of what was added so far (built on first use; add
    // nothing after).  Everything is published until publish() says less.
    CHFILE file();
    void publish(uint32_t items);
    void publishAll();
    // Locks on the chunk file's data not released yet.
    size_t outstandingLocks() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace picta::test

#endif
