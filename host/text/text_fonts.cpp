/* Fonts: face names, their character sets, fontconfig resolution and Pango
 * font descriptions. */
#include "host/text/text_fonts.h"

#include <pango/pangocairo.h>

#include <fontconfig/fontconfig.h>
#include <iconv.h>
#include <strings.h>

#include <cstdlib>
#include <map>

#include "picta/host/text.h"

namespace picta::du {

namespace {

/* The characters 0x80 to 0x9F of code page 1252 (0 where it has none). */
const uint16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/* Bytes of a code page through iconv; empty when it cannot convert them. */
std::string throughIconv(const std::string& bytes, unsigned codePage)
{
    const std::string from = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "";
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return "";
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

PangoContext* textContext()
{
    static PangoContext* context = [] {
        /* Fontconfig's configuration is read here, before the font map
         * exists.  Pango reads it on a thread of its own when it makes the
         * font map, and fontconfig lets two first readers each read the
         * whole configuration and throws one away: the faces resolved
         * below would otherwise read it a second time beside that thread. */
        FcInit();
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, o);
        cairo_font_options_destroy(o);
        pango_cairo_context_set_resolution(c, 72.0);
        return c;
    }();
    return context;
}

const char* defaultFamily()
{
    return "DejaVu Sans";
}

std::string faceName(const FontSpec& font)
{
    std::string bytes;
    for (uint16_t c : font.faceName) {
        if (c == 0)
            break;
        bytes += static_cast<char>(c & 0xFF);
    }
    const unsigned set = font.charSet >> 16;
    std::string out;
    if (set >= 0x1000 && set < 0x2000 && set - 0x1000 != 1252) {
        out = throughIconv(bytes, set - 0x1000);
        if (!out.empty() || bytes.empty())
            return out;
    }
    /* Code page 1252, the symbol set and anything iconv cannot read. */
    for (unsigned char b : bytes) {
        uint32_t c = b;
        if (b >= 0x80 && b < 0xA0 && set != 0x2000)
            c = cp1252High[b - 0x80] ? cp1252High[b - 0x80] : b;
        appendUtf8(out, c);
    }
    return out;
}

std::string resolvedFamily(const std::string& face)
{
    static std::map<std::string, std::string> known;
    if (face.empty())
        return defaultFamily();
    auto it = known.find(face);
    if (it != known.end())
        return it->second;
    std::string family = defaultFamily();
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* found = nullptr;
            /* Any of the matched font's family names (its localised ones
             * included) that is the face asked for means it is installed. */
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i)
                if (strcasecmp(reinterpret_cast<const char*>(found), face.c_str()) == 0) {
                    family = face;
                    break;
                }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    known.emplace(face, family);
    return family;
}

int32_t fontEm(const FontSpec& font)
{
    const int32_t h = font.height < 0 ? -int32_t{font.height} : font.height;
    return h == 0 ? 12 : h;
}

PangoFontDescription* fontDescription(const FontSpec& font, double emSize)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, resolvedFamily(faceName(font)).c_str());
    pango_font_description_set_absolute_size(d, emSize * PANGO_SCALE);
    pango_font_description_set_weight(d, (font.attributes & 0x4) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, (font.attributes & 0x2) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

} // namespace picta::du

/* ---- the font record ------------------------------------------------------------- */

namespace {

uint32_t charSetCode(int32_t value, uint32_t kept)
{
    switch (value) {
    case 0:
    case 1: return 0x14E40100u;
    case 2: return 0x20000100u;
    case 128: return 0x13A40000u;
    case 129: return 0x13B50000u;
    case 134: return 0x13A80000u;
    case 136: return 0x13B60000u;
    case 255: return 0x11B50100u;
    default: return kept;
    }
}

} // namespace

int DUFontFromRecord(WQBytes record, FontSpec* font)
{
    enum { FONT_RECORD_BYTES = 84, FACE_AT = 52, FACE_BYTES = 32 };
    if (!font || !wqHas(record, 0, FONT_RECORD_BYTES))
        return 0;
    /* Face bytes are widened with their sign, as stored faces have always
     * been read; faceName() takes them back by their low byte. */
    size_t n = 0;
    for (; n < FACE_BYTES; ++n) {
        const uint8_t b = record.data[FACE_AT + n];
        if (b == 0)
            break;
        font->faceName[n] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(b)));
    }
    if (n < FACE_BYTES)
        font->faceName[n] = 0;
    font->height = static_cast<int16_t>(wqGetU32(record, 0) & 0xFFFF);
    uint32_t bits = 0;
    if (wqGetI32(record, 20) != 0)
        bits |= 0x2;
    if (wqGetI32(record, 24) != 0)
        bits |= 0x1;
    if (wqGetI32(record, 28) != 0)
        bits |= 0x8;
    if (wqGetI32(record, 16) >= 700)
        bits |= 0x4;
    font->attributes = bits;
    font->pitchAndFamily = static_cast<uint16_t>(wqGetU32(record, 48) & 0xFFFF);
    font->charSet = charSetCode(wqGetI32(record, 32), font->charSet);
    return 1;
}
