/*
 * Builds a chunk document in memory and opens it for the player. The adding methods append an item
 * to the document, storing its data first where it has any, because the item carries the id or
 * position that storing returns. The first call that needs the chunk file builds it from the
 * document, and later calls use that same file. Adding therefore comes first, then opening and
 * publishing.
 */
#include "play_doc.h"

#include <vector>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"

namespace picta::test {

// Defined here and not in the header, which is why the constructor and destructor are also in this
// file: unique_ptr needs the complete type to delete it.
struct PlayDoc::Impl {
    ChunkDocument doc;
    std::unique_ptr<CHFileRec> file;
};

namespace {

std::vector<uint8_t> bigEndian(std::initializer_list<uint32_t> words, size_t size)
{
    // The size is a minimum: two words with size 12 give 12 bytes, the last four zero, while two
    // words with size 4 still give 8.
    std::vector<uint8_t> out(size > words.size() * 4 ? size : words.size() * 4, 0);
    size_t i = 0;
    for (uint32_t w : words) {
        wqPutU32(&out[i], w);
        i += 4;
    }
    return out;
}

} // namespace

PlayDoc::PlayDoc() : impl_(std::make_unique<Impl>()) {}
PlayDoc::~PlayDoc() = default;

PlayDoc& PlayDoc::header(int32_t width, int32_t height, uint32_t flags, uint32_t pageColour, BrushRecord pageBrush)
{
    item(ITEM_SECTION, 0, 0, 0);
    // Bytes that are not written below, the first 12 among them, stay zero.
    std::vector<uint8_t> h(CH_HEADER_SIZE, 0);
    wqPutU32(&h[12], static_cast<uint32_t>(width));
    wqPutU32(&h[16], static_cast<uint32_t>(height));
    wqPutU32(&h[20], 72);
    wqPutU32(&h[24], 72);
    wqPutU32(&h[28], flags);
    wqPutU32(&h[32], pageColour);
    wqPutU32(&h[36], pageBrush.style);
    wqPutU32(&h[40], pageBrush.colour);
    wqPutU32(&h[44], pageBrush.data);
    const uint32_t id = impl_->doc.addEntries(CLASS_HEADER, h);
    return item(ITEM_HEADER, id, 0, 0);
}

PlayDoc& PlayDoc::rec(uint16_t type, std::initializer_list<uint32_t> words)
{
    impl_->doc.addRecord(type, bigEndian(words, 0));
    return *this;
}

PlayDoc& PlayDoc::recWithLength(uint16_t type, std::initializer_list<uint32_t> words, uint32_t lengthWord)
{
    // A length word below the words' own size does not cut the data: three words with length 8
    // store 12 bytes, and the item says 8.
    const uint32_t position = impl_->doc.addBytes(CLASS_RECORD, bigEndian(words, lengthWord));
    impl_->doc.addItem({type, position, lengthWord, 0});
    return *this;
}

PlayDoc& PlayDoc::ctl(uint32_t code)
{
    return item(ITEM_CONTROL, code, 0, 0);
}

PlayDoc& PlayDoc::begin(uint32_t kind)
{
    return item(ITEM_BEGINBLOCK, kind, 0, 0);
}

PlayDoc& PlayDoc::end()
{
    return item(ITEM_ENDBLOCK, 0, 0, 0);
}

PlayDoc& PlayDoc::item(uint32_t type, uint32_t a, uint32_t b, uint32_t c)
{
    impl_->doc.addItem({type, a, b, c});
    return *this;
}

uint32_t PlayDoc::pattern(const uint16_t rows[8])
{
    // Header: reserved, width 8, height 8, bytes a row 2, one plane, one bit.
    std::vector<uint8_t> bytes = bigEndian({0, 8, 8, 2, 1, 1}, 24 + 16);
    for (int i = 0; i < 8; ++i)
        wqPutU16(&bytes[24 + 2 * i], rows[i]);
    const uint32_t position = impl_->doc.addBytes(CLASS_DATA, bytes);
    return impl_->doc.addItem({99, 0, position, static_cast<uint32_t>(bytes.size())});
}

uint32_t PlayDoc::items() const
{
    return impl_->doc.itemCount();
}

CHFILE PlayDoc::file()
{
    // Built once, so the handle stays the same from call to call.
    if (!impl_->file)
        impl_->file = std::make_unique<CHFileRec>(impl_->doc);
    return impl_->file->handle();
}

size_t PlayDoc::outstandingLocks() const
{
    // Asking does not build the file; before it exists the count is 0.
    return impl_->file ? impl_->file->outstandingLocks() : 0;
}

void PlayDoc::publish(uint32_t items)
{
    // Called for its side effect: the file must exist before its published count can be set.
    file();
    impl_->file->setPublishedItems(items);
}

void PlayDoc::publishAll()
{
    file();
    impl_->file->publishAll();
}

} // namespace picta::test
