// The trace lines that GDI writes, exactly as readers of a trace expect them.
#include <cstdio>
#include <string>

#include "win16/gdi/fixture.h"
#include "win16/trace.h"

namespace win16::testing {
namespace {

// The base fixture is set up before the sink is installed and torn down after it is taken away, so
// only the calls of the test are traced.
class Tracing : public GdiFixture {
protected:
    Tracing() : sink(std::tmpfile()) { trace::setSink(sink); }
    ~Tracing() override
    {
        // Detached before the file is closed, so no trace line can go to a closed file.
        trace::setSink(nullptr);
        std::fclose(sink);
    }

    std::string written()
    {
        // Reading after writing on one stream needs a flush or a move, and the text is wanted from
        // its start.
        std::fflush(sink);
        std::rewind(sink);
        std::string text;
        char buffer[256];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, sink)) > 0) text.append(buffer, read);
        return text;
    }

    std::FILE* sink;
};

TEST_F(Tracing, WritesTheDrawingCallsInTheirFormats)
{
    const HPEN pen = CreatePen(PS_SOLID, 200, PALETTEINDEX(5));
    SelectObject(dc, pen);
    MoveTo(dc, 12, -3);
    LineTo(dc, -32768, 32767);
    PatBlt(dc, 0, 0, 640, 480, BLACKNESS);
    PatBlt(dc, 1, 2, -3, 4, PATCOPY);
    LOGPALETTE logical{0x300, 3, {}};
    const HPALETTE palette = CreatePalette(&logical);
    const PALETTEENTRY entries[2] = {{0x12, 0xAB, 0x00, PC_RESERVED}, {0xFF, 0x01, 0x7F, 0}};
    AnimatePalette(palette, 1, 2, entries);
    CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    // The entries come out as red, green, blue and flags in two hex digits each: {0x12, 0xAB,
    // 0x00, PC_RESERVED} becomes 12ab0001. SelectObject and CreatePalette write no line.
    EXPECT_EQ(written(),
              "CreatePen 0 200 0x01000005\n"
              "MoveTo 12 -3\n"
              "LineTo -32768 32767\n"
              "PatBlt 0 0 640 480 0x000042\n"
              "PatBlt 1 2 -3 4 0x00f021\n"
              "AnimatePalette 1 2 12ab0001 ff017f00\n"
              "CreatePen 5 0 0x00000000\n");
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(palette);
}

}  // namespace
}  // namespace win16::testing
