// Font objects: CreateFont and CreateFontIndirect, the stock fonts, how a
// logical font becomes a request to the text engine, and the dialog base units.
#include <cstring>

#include "win16/gdi/text_glue.h"
#include "win16/gdi/text_services.h"

namespace win16 {
namespace gdi {
namespace {

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
// keeps its terminator.
LOGFONT logicalFont(std::int16_t height, std::int16_t weight, const char* face)
{
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

bool sameFace(const char (&name)[LF_FACESIZE], const char* face)
{
    // The name may fill its array with no terminator; the extra zero byte ends the copy in that
    // case too.
    char copy[LF_FACESIZE + 1] = {};
    std::memcpy(copy, name, LF_FACESIZE);
    return lstrcmpi(copy, face) == 0;
}

}  // namespace

// An unknown or empty face name gets the System font at the usual size and
// "Helv" at any other, since the font mapper weighed a size it could match
// above a name it could not.
text::FontRequest fontRequest(const LOGFONT& logical, const DeviceContext* dc)
{
    text::FontRequest request;
    if (sameFace(logical.lfFaceName, "System")) {
        request.family = text::Family::System;
    } else if (sameFace(logical.lfFaceName, "Helv") || sameFace(logical.lfFaceName, "MS Sans Serif")) {
        request.family = text::Family::Helv;
    } else {
        request.family = logical.lfHeight == 0 ? text::Family::System : text::Family::Helv;
    }
    // Without a DC there is no mapping to apply and the height goes through unscaled, as
    // dialogBaseUnits wants it.
    request.height = dc != nullptr ? deviceLength(*dc, logical.lfHeight, Axis::Vertical) : logical.lfHeight;
    // Weights fold into the two that the catalogue has: FW_SEMIBOLD and heavier are bold, and the
    // rest, a weight of 0 included, are regular.
    request.weight = logical.lfWeight >= FW_SEMIBOLD ? text::FaceWeight::Bold : text::FaceWeight::Regular;
    request.decoration.underline = logical.lfUnderline != 0 ? text::Underline::Whole : text::Underline::None;
    request.decoration.strikeOut = logical.lfStrikeOut != 0 ? text::StrikeOut::Whole : text::StrikeOut::None;
    return request;
}

// The DC's font is tried first, then the stock System font, then a freshly built description of
// it, so a stale handle still yields text. The request is made anew on each call because the
// height depends on the DC's current mapping.
text::RealisedFont selectedFont(GdiState& gdi, const DeviceContext& dc)
{
    const FontObject* font = find<FontObject>(dc.font);
    if (font == nullptr) font = find<FontObject>(gdi.stock[SYSTEM_FONT]);
    const LOGFONT logical = font != nullptr ? font->logical : stockFont(SYSTEM_FONT).logical;
    return gdi.text->realise(fontRequest(logical, &dc));
}

// Any number other than ANSI_VAR_FONT gets the bold System font.
FontObject stockFont(std::int16_t which)
{
    if (which == ANSI_VAR_FONT) return FontObject{logicalFont(0, FW_NORMAL, "Helv")};
    return FontObject{logicalFont(0, FW_BOLD, "System")};
}

void startText(GdiState& gdi, const std::filesystem::path& fontFolder)
{
    gdi.text = std::make_unique<text::TextEngine>(text::chooseFontSource(fontFolder));
}

}  // namespace gdi

namespace detail {

DialogBaseUnits dialogBaseUnits(HFONT handle)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return {};
    const gdi::FontObject* font = gdi::find<gdi::FontObject>(handle);
    const LOGFONT logical = font != nullptr ? font->logical : gdi::stockFont(SYSTEM_FONT).logical;
    gdi::text::CachedFont& cached = *gdi->text->realise(gdi::fontRequest(logical, nullptr)).font;
    return DialogBaseUnits{cached.letterWidth(), cached.height(), cached.lettersWidth()};
}

gdi::text::FontSourceKind fontSourceKind()
{
    const gdi::GdiState* gdi = gdi::state();
    return gdi != nullptr ? gdi->text->sourceKind() : gdi::text::FontSourceKind::Boxes;
}

}  // namespace detail

HFONT CreateFont(std::int16_t height, std::int16_t width, std::int16_t escapement, std::int16_t orientation,
                 std::int16_t weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName)
{
    // The initialisers are positional and must follow LOGFONT's field order. The empty braces zero
    // the face name, so it stays terminated after the bounded copy below and is empty when
    // faceName is null.
    LOGFONT font{height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                 outputPrecision, clipPrecision, quality, pitchAndFamily, {}};
    if (faceName != nullptr) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (font == nullptr) return 0;
    gdi::FontObject object{*font};
    // The caller's structure may hold an unterminated name, so the last byte is cleared in our
    // copy and the caller's is left as it was.
    object.logical.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi::addObject(object);
}

LONG GetDialogBaseUnits()
{
    // Handle 0 asks for the System font's units; the width goes in the low word and the height in
    // the high word.
    const detail::DialogBaseUnits units = detail::dialogBaseUnits(0);
    return MAKELONG(static_cast<WORD>(units.width), static_cast<WORD>(units.height));
}

}  // namespace win16
