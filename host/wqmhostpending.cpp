/* Host calls whose real bodies have not landed yet.
 *
 * Each answers the neutral result (a store error, 0, null, nothing drawn) so
 * that the engine, the harness and the programs link and run while the host
 * is built.  A module that implements one of these deletes it from here in
 * the same change, as with engine/wqmpending.cpp; the file goes when it is
 * empty.
 */
#include "wqmdisplay.h"
#include "wqmhostview.h"

/* ==== chunk store ==== */

int CHGetItem(CHFILE /*file*/, int /*cls*/, uint32_t /*id*/, void* /*out*/, uint32_t* /*next*/) { return CH_ERR_NOITEM; }

int CHNextItemId(CHFILE /*file*/, int /*cls*/, uint32_t /*id*/, uint32_t* /*next*/) { return CH_ERR_NOITEM; }

int CHGetItemId(CHFILE /*file*/, int /*cls*/, uint32_t /*which*/, uint32_t* /*id*/) { return CH_ERR_NOITEM; }

int CHGetItemCount(CHFILE /*file*/, int /*cls*/, uint32_t* /*count*/) { return CH_ERR_NOITEM; }

int CHLockItemRange(CHFILE /*file*/, int /*cls*/, uint32_t /*position*/, uint32_t /*length*/, const uint8_t** /*out*/) { return CH_ERR_NOITEM; }

int CHUnlockItemRange(CHFILE /*file*/, int /*cls*/, uint32_t /*position*/, uint32_t /*length*/) { return CH_ERR_NOITEM; }

int CHGetSectionInfo(CHFILE /*file*/, uint32_t /*section*/, uint32_t /*info*/[4]) { return CH_ERR_NOITEM; }

int CHReadAhead(CHFILE /*file*/) { return CH_ERR_NOITEM; }
