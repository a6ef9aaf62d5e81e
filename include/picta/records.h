/* The record table: every record type of the vector stream, its name and
 * the bytes its handler reads.
 *
 * One list serves every user: the record type names (SO_ constants), the
 * router's length check, the names tools print and the source language's
 * record statements.  To add a record type, add its row here; the columns
 * are
 *   name, type, minimum length, offset of a 32-bit element count or
 *   PICTA_NO_COUNT, bytes per counted element.
 * A record must hold at least its minimum length and, when it is counted, the
 * minimum plus count * element bytes (a negative count fails); the router
 * skips a record that does not before any handler reads a field.  Types whose
 * minimum is 0 read nothing (or measure themselves, as SO_POINTS does).
 * Chart records (0x400 and up) are measured by the chart reader against the
 * same rows. */
#ifndef PICTA_RECORDS_H
#define PICTA_RECORDS_H

#include <stdint.h>
#include <string.h>

/* Expands one macro list into two things, the SO_ constants and a constant array of rows, so that
   a name, its number and its lengths cannot drift apart. The three look-ups below walk that array
   from the front: by type to a row, by type to a name, and by name back to a type. They share no
   mutable state and need no set-up. The marker defined here is the largest 16-bit value, so it
   fits the row's offset field, and a four-byte count could not start there in a record of at most
   65535 bytes. */
#define PICTA_NO_COUNT 0xFFFF

/* In the three counted rows the count is the last four bytes of the minimum, so it can be read
   once the minimum has been checked. SO_TRANSFORM with a count of 3 needs 4 + 3 * 40 = 124 bytes;
   SO_BEGINPATH with 2 needs 24 + 2 * 40 = 104. A large 32-bit count times 40 does not fit in 32
   bits, so the sum needs a wider type. Every row but the last ends in a backslash: a row added at
   the end needs one on the row before it, and a // comment inside the list would swallow the rows
   after it. */
#define PICTA_RECORD_TABLE(X) \
    X(SO_SELECTFONT, 0x100, 84, PICTA_NO_COUNT, 0) \
    X(SO_SELECTPEN, 0x101, 16, PICTA_NO_COUNT, 0) \
    X(SO_SELECTBRUSH, 0x102, 12, PICTA_NO_COUNT, 0) \
    X(SO_POLYFILLMODE, 0x103, 4, PICTA_NO_COUNT, 0) \
    X(SO_MODEWORD, 0x104, 0, PICTA_NO_COUNT, 0) \
    X(SO_DRAWMODE, 0x105, 4, PICTA_NO_COUNT, 0) \
    X(SO_TEXTCOLOR, 0x106, 4, PICTA_NO_COUNT, 0) \
    X(SO_BKMODE, 0x107, 4, PICTA_NO_COUNT, 0) \
    X(SO_BKCOLOR, 0x108, 4, PICTA_NO_COUNT, 0) \
    X(SO_TRANSFORM, 0x109, 4, 0, 40) \
    X(SO_CLIPMODE, 0x10A, 4, PICTA_NO_COUNT, 0) \
    X(SO_CPRELATIVE, 0x10B, 4, PICTA_NO_COUNT, 0) \
    X(SO_STYLEWORDS, 0x10C, 12, PICTA_NO_COUNT, 0) \
    X(SO_STYLEWORD, 0x10D, 4, PICTA_NO_COUNT, 0) \
    X(SO_TILEINFO, 0x10F, 20, PICTA_NO_COUNT, 0) \
    X(SO_CLIPPATHTAG, 0x110, 8, PICTA_NO_COUNT, 0) \
    X(SO_PENCHANGES, 0x111, 4, PICTA_NO_COUNT, 0) \
    X(SO_SELECTPENEX, 0x112, 16, PICTA_NO_COUNT, 0) \
    X(SO_SELECTBRUSHEX, 0x113, 12, PICTA_NO_COUNT, 0) \
    X(SO_STARTLINEEND, 0x114, 24, PICTA_NO_COUNT, 0) \
    X(SO_ENDLINEEND, 0x115, 24, PICTA_NO_COUNT, 0) \
    X(SO_ARC, 0x300, 32, PICTA_NO_COUNT, 0) \
    X(SO_CHORD, 0x301, 32, PICTA_NO_COUNT, 0) \
    X(SO_TEXTINRECT, 0x302, 0, PICTA_NO_COUNT, 0) \
    X(SO_ELLIPSE, 0x303, 16, PICTA_NO_COUNT, 0) \
    X(SO_FLOODFILL, 0x304, 0, PICTA_NO_COUNT, 0) \
    X(SO_LINE, 0x305, 16, PICTA_NO_COUNT, 0) \
    X(SO_PIE, 0x306, 32, PICTA_NO_COUNT, 0) \
    X(SO_STARTPOLY, 0x307, 8, PICTA_NO_COUNT, 0) \
    X(SO_ENDPOLY, 0x308, 0, PICTA_NO_COUNT, 0) \
    X(SO_RECTANGLE, 0x309, 16, PICTA_NO_COUNT, 0) \
    X(SO_BEGINPATH, 0x30A, 24, 20, 40) \
    X(SO_ENDPATH, 0x30B, 0, PICTA_NO_COUNT, 0) \
    X(SO_CLOSESUBPATH, 0x30C, 0, PICTA_NO_COUNT, 0) \
    X(SO_CLOSEPATH, 0x30D, 4, PICTA_NO_COUNT, 0) \
    X(SO_BEGINGROUP, 0x30E, 24, 20, 40) \
    X(SO_ENDGROUP, 0x30F, 0, PICTA_NO_COUNT, 0) \
    X(SO_ROUNDRECT, 0x310, 24, PICTA_NO_COUNT, 0) \
    X(SO_SETPIXEL, 0x311, 12, PICTA_NO_COUNT, 0) \
    X(SO_TEXTATPOINT, 0x312, 12, PICTA_NO_COUNT, 0) \
    X(SO_POINTS, 0x313, 0, PICTA_NO_COUNT, 0) \
    X(SO_ARCANGLE, 0x314, 24, PICTA_NO_COUNT, 0) \
    X(SO_CHORDANGLE, 0x315, 24, PICTA_NO_COUNT, 0) \
    X(SO_PIEANGLE, 0x316, 24, PICTA_NO_COUNT, 0) \
    X(SO_CPMOVE, 0x317, 8, PICTA_NO_COUNT, 0) \
    X(SO_CPLINE, 0x318, 8, PICTA_NO_COUNT, 0) \
    X(SO_CPRECTANGLE, 0x319, 8, PICTA_NO_COUNT, 0) \
    X(SO_CPTEXTATPOINT, 0x31A, 4, PICTA_NO_COUNT, 0) \
    X(SO_CPELLIPSE, 0x31B, 8, PICTA_NO_COUNT, 0) \
    X(SO_CPARCTRIPLE, 0x31C, 16, PICTA_NO_COUNT, 0) \
    X(SO_CPARCANGLE, 0x31D, 12, PICTA_NO_COUNT, 0) \
    X(SO_CPPIEANGLE, 0x31E, 16, PICTA_NO_COUNT, 0) \
    X(SO_ARCCLOCKWISE, 0x31F, 32, PICTA_NO_COUNT, 0) \
    X(SO_ARCANGLECLOCKWISE, 0x320, 24, PICTA_NO_COUNT, 0) \
    X(SO_TEXTATARCANGLE, 0x321, 28, PICTA_NO_COUNT, 0) \
    X(SO_BEGININLINEPICTURE, 0x322, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDINLINEPICTURE, 0x323, 0, PICTA_NO_COUNT, 0) \
    X(SO_BEGINTEXTFRAME, 0x324, 16, PICTA_NO_COUNT, 0) \
    X(SO_ENDTEXTFRAME, 0x325, 0, PICTA_NO_COUNT, 0) \
    X(SO_ARCTRIPLE, 0x328, 24, PICTA_NO_COUNT, 0) \
    X(SO_PIETRIPLE, 0x329, 24, PICTA_NO_COUNT, 0) \
    X(SO_CHORDTRIPLE, 0x32A, 24, PICTA_NO_COUNT, 0) \
    X(SO_ELLIPSERADII, 0x32B, 24, PICTA_NO_COUNT, 0) \
    X(SO_ARCRADII, 0x32C, 40, PICTA_NO_COUNT, 0) \
    X(SO_PIERADII, 0x32D, 40, PICTA_NO_COUNT, 0) \
    X(SO_CHORDRADII, 0x32E, 40, PICTA_NO_COUNT, 0) \
    X(SO_MARKERATPOINT, 0x32F, 44, PICTA_NO_COUNT, 0) \
    X(SO_ENDSUBPATH, 0x332, 0, PICTA_NO_COUNT, 0) \
    X(SO_LABEL, 0x400, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDLABEL, 0x401, 0, PICTA_NO_COUNT, 0) \
    X(SO_BEGINCHART, 0x410, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDCHART, 0x411, 0, PICTA_NO_COUNT, 0) \
    X(SO_PLOTFRAME, 0x412, 116, PICTA_NO_COUNT, 0) \
    X(SO_PLOTFLAGS, 0x413, 4, PICTA_NO_COUNT, 0) \
    X(SO_CHARTTYPE, 0x414, 4, PICTA_NO_COUNT, 0) \
    X(SO_CHARTFLAGS, 0x415, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESCOUNT, 0x416, 4, PICTA_NO_COUNT, 0) \
    X(SO_CATEGORYCOUNT, 0x417, 4, PICTA_NO_COUNT, 0) \
    X(SO_CHARTWORD, 0x418, 4, PICTA_NO_COUNT, 0) \
    X(SO_BEGINLEGEND, 0x420, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDLEGEND, 0x421, 0, PICTA_NO_COUNT, 0) \
    X(SO_LEGENDFRAME, 0x422, 116, PICTA_NO_COUNT, 0) \
    X(SO_LEGENDFLAGS, 0x423, 4, PICTA_NO_COUNT, 0) \
    X(SO_LEGENDARRANGEMENT, 0x424, 4, PICTA_NO_COUNT, 0) \
    X(SO_LEGENDENTRYCOUNT, 0x425, 4, PICTA_NO_COUNT, 0) \
    X(SO_LEGENDPOSITION, 0x426, 4, PICTA_NO_COUNT, 0) \
    X(SO_BEGINAXIS, 0x430, 4, PICTA_NO_COUNT, 0) \
    X(SO_ENDAXIS, 0x431, 0, PICTA_NO_COUNT, 0) \
    X(SO_AXISFLAGS, 0x432, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISMIN, 0x433, 8, PICTA_NO_COUNT, 0) \
    X(SO_AXISMAX, 0x434, 8, PICTA_NO_COUNT, 0) \
    X(SO_AXISMAJORMULT, 0x435, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISMINORMULT, 0x436, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISMAJORUNIT, 0x437, 8, PICTA_NO_COUNT, 0) \
    X(SO_AXISMINORUNIT, 0x438, 8, PICTA_NO_COUNT, 0) \
    X(SO_AXISLABELINTERVAL, 0x439, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISWORD, 0x43A, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISPEN, 0x43B, 16, PICTA_NO_COUNT, 0) \
    X(SO_AXISPLACEMENT, 0x43D, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISMAJORMARKS, 0x43E, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISMINORMARKS, 0x43F, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISKIND, 0x440, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISMAJORPEN, 0x441, 16, PICTA_NO_COUNT, 0) \
    X(SO_AXISMINORPEN, 0x442, 16, PICTA_NO_COUNT, 0) \
    X(SO_AXISLABELSTYLE, 0x443, 4, PICTA_NO_COUNT, 0) \
    X(SO_AXISNUMBERFORMAT, 0x444, 4, PICTA_NO_COUNT, 0) \
    X(SO_BEGINSCALELABEL, 0x44E, 156, PICTA_NO_COUNT, 0) \
    X(SO_ENDSCALELABEL, 0x44F, 0, PICTA_NO_COUNT, 0) \
    X(SO_AXISGRIDLINES, 0x450, 24, PICTA_NO_COUNT, 0) \
    X(SO_BEGINTITLE, 0x460, 124, PICTA_NO_COUNT, 0) \
    X(SO_ENDTITLE, 0x461, 0, PICTA_NO_COUNT, 0) \
    X(SO_BEGINSERIES, 0x470, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDSERIES, 0x471, 0, PICTA_NO_COUNT, 0) \
    X(SO_SERIESTYPE, 0x472, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESFLAGS, 0x473, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESWORD, 0x474, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESMARKER, 0x475, 36, PICTA_NO_COUNT, 0) \
    X(SO_SERIESAXIS, 0x476, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESLABELFLAGS, 0x477, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESLABELFRAME, 0x478, 116, PICTA_NO_COUNT, 0) \
    X(SO_SERIESLABELWORD, 0x479, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESPEN, 0x47A, 16, PICTA_NO_COUNT, 0) \
    X(SO_SERIESBRUSH, 0x47B, 12, PICTA_NO_COUNT, 0) \
    X(SO_BEGINSERIESDATA, 0x47C, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDSERIESDATA, 0x47D, 0, PICTA_NO_COUNT, 0) \
    X(SO_SERIESLABELS, 0x47E, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDSERIESLABELS, 0x47F, 0, PICTA_NO_COUNT, 0) \
    X(SO_BEGINCATEGORIES, 0x481, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDCATEGORIES, 0x482, 0, PICTA_NO_COUNT, 0) \
    X(SO_BEGINCATEGORYVALUES, 0x483, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDCATEGORYVALUES, 0x484, 0, PICTA_NO_COUNT, 0) \
    X(SO_CATEGORYLABELS, 0x485, 0, PICTA_NO_COUNT, 0) \
    X(SO_ENDCATEGORYLABELS, 0x486, 0, PICTA_NO_COUNT, 0) \
    X(SO_SERIESSIDEBRUSH, 0x487, 12, PICTA_NO_COUNT, 0) \
    X(SO_SERIESTOPBRUSH, 0x488, 12, PICTA_NO_COUNT, 0) \
    X(SO_SERIESLABELPOSITION, 0x489, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESLABELSTYLE, 0x48A, 4, PICTA_NO_COUNT, 0) \
    X(SO_POINTLABELSTYLE, 0x48B, 4, PICTA_NO_COUNT, 0) \
    X(SO_SERIESNUMBERFORMAT, 0x48C, 4, PICTA_NO_COUNT, 0) \
    X(SO_PIEINFO, 0x490, 36, PICTA_NO_COUNT, 0) \
    X(SO_HIGHLOWINFO, 0x491, 40, PICTA_NO_COUNT, 0) \
    X(SO_3DVIEW, 0x492, 112, PICTA_NO_COUNT, 0) \
    X(SO_BARINFO, 0x493, 32, PICTA_NO_COUNT, 0)

/* Unscoped and unnamed, so the constants are plain global names that convert to integers and can
   serve as case labels. A name used by two rows stops the build here, but two names with the same
   number would compile. */
enum {
/* Only the first two columns are used, yet all five parameters must be declared because the list
   passes five arguments for each row. */
#define PICTA_RECORD_ENUM(name, type, minimum, countOffset, elementSize) name = type,
    /* The first row becomes SO_SELECTFONT = 0x100, and so on down the list; the comma left after
       the last one is allowed in an enum. */
    PICTA_RECORD_TABLE(PICTA_RECORD_ENUM)
#undef PICTA_RECORD_ENUM
};

/* One row of the table. */
struct RecordTableEntry {
    /* The order of the fields must match the order of the braces in PICTA_RECORD_ROW, since the
       rows are filled by position. */
    uint16_t type;
    /* For a counted type this includes the count itself but none of the elements; 0 lets a record
       of any length pass. */
    uint16_t minimum;
    /* Compare with the marker, not with zero: 0 is a real offset, the one SO_TRANSFORM uses. */
    uint16_t countOffset; /* PICTA_NO_COUNT: no counted part */
    /* 0 in the rows without a count. */
    uint16_t elementSize;
    /* Made from the name column by the # operator, so it is a string literal that lives as long as
       the program and is not freed. */
    const char* name;
};

/* Being inline, the array is one object shared by all sources that include the header, so row
   pointers obtained in different places compare equal. Its size follows from the list. Brace
   initialisation rejects a constant that does not fit in 16 bits, so an oversized type or length
   fails to compile instead of being cut. */
inline constexpr RecordTableEntry recordTable[] = {
#define PICTA_RECORD_ROW(name, type, minimum, countOffset, elementSize) {type, minimum, countOffset, elementSize, #name},
    PICTA_RECORD_TABLE(PICTA_RECORD_ROW)
#undef PICTA_RECORD_ROW
};

/* The row of a type, or null. */
inline const RecordTableEntry* WQMRecordEntry(unsigned type)
{
    /* The loop variable has to be a reference, because its address is returned and a copy would be
       gone by then. The order of rows does not matter unless two share a type, when the first
       wins. The argument is compared at full width: 0x10100 does not match 0x100. */
    for (const RecordTableEntry& r : recordTable)
        if (r.type == type)
            return &r;
    /* Reached for numbers in the gaps of the list too, such as 0x10E or 0x326, so callers must
       test the result before using it. */
    return nullptr;
}

/* The name of a type, or 0. */
inline const char* WQMRecordName(unsigned type)
{
    /* Goes through the row look-up, so a name and a row found for the same type always agree. */
    const RecordTableEntry* r = WQMRecordEntry(type);
    /* A type without a row gives a null pointer, not an empty string, so test it before printing. */
    return r ? r->name : nullptr;
}

/* The type of an SO_ name, or -1. */
inline int WQMRecordType(const char* name)
{
    /* The whole name must match, case and SO_ prefix included: "SO_ARC" finds 0x300 and not
       SO_ARCANGLE, while "ARC" finds nothing. The argument must be a zero-terminated string and
       not null, since strcmp reads it unchecked. */
    for (const RecordTableEntry& r : recordTable)
        if (strcmp(r.name, name) == 0)
            return r.type;
    /* Types are unsigned 16-bit values, so -1 cannot be mistaken for one. Passed on to
       WQMRecordEntry it turns into a huge unsigned number and gives null. */
    return -1;
}

#endif
