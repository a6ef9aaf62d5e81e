// A hand-filled DisplayInfo with callbacks that record what the engine asks
// of its host, for tests of view arithmetic that need no store and no
// drawing target.  Events read like hostMessageLine(HM_HSCROLL_POS, 0, -8).
#ifndef PICTA_FAKE_HOST_H
#define PICTA_FAKE_HOST_H

#include <cstring>
#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/deproc.h"
#include "picta/host/host_view.h"

namespace picta::test {

// The host and its display point at each other: every callback gets a DisplayInfo, recovers the
// host from hostData and appends one line to events, so the order of the calls is the order of the
// lines.
class FakeHost : public HostView {
public:
    FakeHost()
    {
        // Must come before the assignments below, which it would otherwise wipe out; a callback
        // not set here stays null.
        std::memset(&display, 0, sizeof display);
        // Stored as a HostView pointer because of() casts back through the same type; a different
        // type on either side would break the round trip.
        display.hostData = static_cast<HostView*>(this);
        display.beginDraw = [](DisplayInfo* d) { of(d)->add("beginDraw()"); };
        display.endDraw = [](DisplayInfo* d) { of(d)->add("endDraw()"); };
        display.readOption = [](DisplayInfo* d, uint32_t id, uint32_t size, void*) {
            of(d)->add("readOption(" + std::to_string(id) + "," + std::to_string(size) + ")");
        };
        display.writeOption = [](DisplayInfo* d, uint32_t id, uint32_t, const void* source) {
            FakeHost* h = of(d);
            std::string line = "writeOption(";
            line += std::to_string(id);
            // Only this option has its payload decoded: four words at offsets 0, 4, 8 and 12. With
            // id N and words 1, 2, 3, 4 the line is "writeOption(N,1,2,3,4)"; any other id gives
            // just "writeOption(N)".
            if (id == OPT_SCALED_SIZE) {
                const WQBytes v = wqBytes(source, 16);
                for (int i = 0; i < 4; ++i) {
                    h->scaledSize[i] = wqGetU32(v, 4 * i);
                    line += ',';
                    line += std::to_string(h->scaledSize[i]);
                }
            }
            line += ')';
            h->add(std::move(line));
        };
        display.hostMessage = [](DisplayInfo* d, int32_t msg, uint32_t w, intptr_t l) {
            of(d)->add("hostMessage(" + std::to_string(msg) + "," + std::to_string(w) + "," + std::to_string(l) + ")");
        };
        // Answers with whatever the test last put in clientRect, so set that before the engine
        // asks; all zeros by default.
        display.getClientRect = [](DisplayInfo* d, int32_t r[4]) {
            std::memcpy(r, of(d)->clientRect, sizeof of(d)->clientRect);
            of(d)->add("getClientRect()");
        };
        // The two arguments are left out of the line, so a test sees that a repaint was asked for
        // but not with what values.
        display.requestRepaint = [](DisplayInfo* d, int32_t, int32_t) { of(d)->add("requestRepaint()"); };
        display.scrollContents = [](DisplayInfo* d, int32_t dx, int32_t dy, int32_t z) {
            of(d)->add("scrollContents(" + std::to_string(dx) + "," + std::to_string(dy) + "," + std::to_string(z) +
                       ")");
        };
        display.headerPending = 0;
    }
    // A copy's display would still carry the address of the first host in hostData and log its
    // events there.
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    void vScrollPos(int16_t position) override { add("vScrollPos(" + std::to_string(position) + ")"); }
    void vScrollRange(int16_t minimum, int16_t maximum) override
    {
        add("vScrollRange(" + std::to_string(minimum) + "," + std::to_string(maximum) + ")");
    }

    static FakeHost* of(DisplayInfo* d) { return static_cast<FakeHost*>(static_cast<HostView*>(d->hostData)); }
    void add(std::string line) { events.push_back(std::move(line)); }

    DisplayInfo display;
    int32_t clientRect[4] = {0, 0, 0, 0}; // left, top, bottom, right
    uint32_t scaledSize[4] = {0, 0, 0, 0};
    std::vector<std::string> events;
};

} // namespace picta::test

#endif
