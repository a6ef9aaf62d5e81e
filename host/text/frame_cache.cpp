/* The frame cache of the legend: laid-out frames kept by key for the span of
 * one legend, so that the entries measured once are displayed from it. */
#include <map>

#include "picta/display.h"
#include "picta/host.h"

namespace {

using Entries = std::map<int32_t, FrameObject>;

Entries* entriesOf(void* cache)
{
    return cache ? static_cast<Entries*>(static_cast<DUFrameCache*>(cache)->entries) : nullptr;
}

} // namespace

void DUInitFrameCache(int32_t capacity, DUFrameCache* cache)
{
    if (!cache)
        return;
    cache->entries = new Entries();
    cache->capacity = capacity;
    cache->count = 0;
}

void DUCacheFrame(FrameObject* frame, int32_t key, DUFrameCache* cache)
{
    if (!frame)
        return;
    Entries* entries = entriesOf(cache);
    if (!entries) {
        DUDestroyFrame(frame);
        return;
    }
    auto [it, added] = entries->try_emplace(key, *frame);
    if (!added) {
        DUDestroyFrame(&it->second);
        it->second = *frame;
    }
    cache->count = static_cast<int32_t>(entries->size());
}

void* UTCacheRetrieve(int32_t key, void* cache)
{
    Entries* entries = entriesOf(cache);
    if (!entries)
        return nullptr;
    auto it = entries->find(key);
    return it == entries->end() ? nullptr : &it->second;
}

void UTCacheEmpty(void* cache)
{
    Entries* entries = entriesOf(cache);
    if (!entries)
        return;
    for (auto& [key, frame] : *entries)
        DUDestroyFrame(&frame);
    delete entries;
    DUFrameCache* block = static_cast<DUFrameCache*>(cache);
    block->entries = nullptr;
    block->count = 0;
}
