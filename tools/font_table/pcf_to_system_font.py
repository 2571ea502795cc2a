#!/usr/bin/env python3
"""Writes the system font's tables from a proportional X11 PCF font.

Usage: pcf_to_system_font.py [FONT.pcf.gz]

Run by hand from anywhere; it rewrites, beside this script's repository root,
  src/win16/gdi/system_font_widths.cpp   each character's advance width
  src/win16/look/system_font_glyphs.cpp  each character's picture
The default font is Adobe's 14-pixel bold sans-serif of Debian's
xfonts-100dpi (helvB10.pcf.gz, its ISO 10646 version), which holds every
character of the Windows ANSI code page 1252.

Reads the PCF file (gzip-compressed or not) directly: its metrics, bitmaps,
encodings and accelerators tables. Each byte 0x20-0xFF is taken as code page
1252 and its Unicode character placed on the font's baseline in a cell 16
rows high, 13 of them above the baseline; one 16-bit word a row, bit 15 the
leftmost pixel. A glyph that rises above the cell (the accented capitals)
loses a repeated row of its body for each row too many, so the accent keeps
its shape and its gap (or, with no row to spare, the gap). A glyph that
starts left of its origin is moved right and its advance widened to hold it.
Each glyph then loses one blank column on its left, where it has one, and
keeps one on its right, so neighbours stand a column apart, about as tight
as the Windows 3.1 system font sets them. The codes the code page leaves
undefined, and 0x7F, get a box, which also stands for the control
characters.
"""
import gzip
import os
import struct
import sys

PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8

PCF_BYTE_MASK = 1 << 2  # most significant byte first
PCF_BIT_MASK = 1 << 3   # most significant bit first
PCF_COMPRESSED_METRICS = 0x100

CELL_WIDTH = 16
CELL_HEIGHT = 16
ASCENT = 13
FIRST, LAST = 0x20, 0xFF
BOX = 0x7F
DEFAULT_FONT = '/usr/share/fonts/X11/100dpi/helvB10.pcf.gz'


class Table:
    def __init__(self, data, offset):
        self.data = data
        self.format = struct.unpack_from('<i', data, offset)[0]
        self.at = offset + 4
        self.order = '>' if self.format & PCF_BYTE_MASK else '<'

    def read(self, kind):
        value = struct.unpack_from(self.order + kind, self.data, self.at)
        self.at += struct.calcsize(kind)
        return value[0]


def tables_of(data):
    if data[:4] != b'\x01fcp':
        sys.exit('not a PCF font')
    count = struct.unpack_from('<i', data, 4)[0]
    tables = {}
    for index in range(count):
        kind, _format, _size, offset = struct.unpack_from('<iiii', data, 8 + 16 * index)
        tables[kind] = offset
    return tables


def read_metrics(data, offset):
    table = Table(data, offset)
    metrics = []
    if table.format & PCF_COMPRESSED_METRICS:
        for _ in range(table.read('h')):
            left, right, width, ascent, descent = (table.read('B') - 0x80 for _ in range(5))
            metrics.append((left, right, width, ascent, descent))
    else:
        for _ in range(table.read('i')):
            left, right, width, ascent, descent = (table.read('h') for _ in range(5))
            table.read('H')
            metrics.append((left, right, width, ascent, descent))
    return metrics


def read_bitmaps(data, offset, metrics):
    table = Table(data, offset)
    count = table.read('i')
    offsets = [table.read('i') for _ in range(count)]
    table.at += 16  # the bitmap table's size for each of the four paddings
    start = table.at
    pad = 1 << (table.format & 3)
    msb_first = bool(table.format & PCF_BIT_MASK)
    if (table.format >> 4) & 3:
        sys.exit('scan units other than bytes are not supported')
    bitmaps = []
    for glyph, (left, right, _width, ascent, descent) in enumerate(metrics):
        row_bytes = ((right - left + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for row in range(ascent + descent):
            at = start + offsets[glyph] + row * row_bytes
            bits = []
            for column in range(right - left):
                byte = data[at + column // 8]
                shift = 7 - column % 8 if msb_first else column % 8
                bits.append((byte >> shift) & 1)
            rows.append(bits)
        bitmaps.append(rows)
    return bitmaps


def read_encodings(data, offset):
    table = Table(data, offset)
    min2, max2, min1, max1, _default = (table.read('h') for _ in range(5))
    glyphs = {}
    for byte1 in range(min1, max1 + 1):
        for byte2 in range(min2, max2 + 1):
            index = table.read('H')
            if index != 0xFFFF:
                glyphs[(byte1 << 8) | byte2] = index
    return glyphs


def read_ascent(data, offset):
    table = Table(data, offset)
    table.at += 8  # seven flags and a pad byte
    return table.read('i')


def unicode_of(code):
    """The character a byte stands for in code page 1252; None where undefined."""
    if code == BOX:
        return None
    try:
        return ord(bytes([code]).decode('cp1252'))
    except UnicodeDecodeError:
        return None


def box(ascent):
    """An empty frame from the capitals' height to the baseline."""
    width = 8
    rows = [0] * CELL_HEIGHT
    top, bottom = ascent - 11, ascent - 1
    for y in range(top, bottom + 1):
        rows[y] = (0x7E if y in (top, bottom) else 0x42) << 8
    return width, rows


def squeezed(rows, top):
    """Rows (lists of pixels, the first at cell row top) with rows taken out
    until the first is row 0: a row of the body (below the accent's gap) that
    repeats the next one, else the gap, else the top row."""
    rows = [list(row) for row in rows]
    while top < 0:
        inked = [any(row) for row in rows]
        first = inked.index(True) if True in inked else len(rows)
        gap = next((at for at in range(first, len(rows)) if not inked[at]), len(rows))
        body = gap if any(inked[gap:]) else first
        repeat = next((at for at in range(body, len(rows) - 1) if inked[at] and rows[at] == rows[at + 1]), None)
        del rows[repeat if repeat is not None else gap if body == gap else 0]
        top += 1
    return rows


def glyph(metrics, bitmap, ascent):
    left, right, width, glyph_ascent, _descent = metrics
    shift = max(0, -left)
    advance = max(width, right - left)
    top = ascent - glyph_ascent
    rows = [0] * CELL_HEIGHT
    for row, bits in enumerate(squeezed(bitmap, top)):
        y = max(top, 0) + row
        for column, bit in enumerate(bits):
            x = left + shift + column
            if not (0 <= x < CELL_WIDTH and 0 <= y < CELL_HEIGHT):
                if bit:
                    sys.exit(f'a glyph does not fit its cell at ({x}, {y})')
                continue
            if bit:
                rows[y] |= 0x8000 >> x
    return advance, rows


def spaced(advance, rows):
    """The glyph with one blank column less on its left, where it has one, and
    at least one on its right: each character carries the gap after it."""
    ink = 0
    for row in rows:
        ink |= row
    if not ink:
        return advance, rows
    if not ink & 0x8000:
        advance -= 1
        rows = [(row << 1) & 0xFFFF for row in rows]
        ink <<= 1
    last_inked = CELL_WIDTH - 1 - (ink & -ink).bit_length() + 1
    return max(advance, last_inked + 2), rows


def glyphs(path):
    raw = open(path, 'rb').read()
    data = gzip.decompress(raw) if raw[:2] == b'\x1f\x8b' else raw
    tables = tables_of(data)
    metrics = read_metrics(data, tables[PCF_METRICS])
    bitmaps = read_bitmaps(data, tables[PCF_BITMAPS], metrics)
    encodings = read_encodings(data, tables[PCF_BDF_ENCODINGS])
    ascent = read_ascent(data, tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS)))
    if ascent != ASCENT:
        sys.exit(f'the font\'s ascent is {ascent}; the cell wants {ASCENT} rows above the baseline')
    result = []
    for code in range(FIRST, LAST + 1):
        character = unicode_of(code)
        index = encodings.get(character) if character is not None else None
        if character is not None and index is None:
            sys.exit(f'the font lacks U+{character:04X} for 0x{code:02X}')
        result.append(spaced(*(box(ascent) if index is None else glyph(metrics[index], bitmaps[index], ascent))))
    return result


NOTICE = """\
// Generated by tools/font_table/pcf_to_system_font.py from the X11 font
// -Adobe-Helvetica-Bold-R-Normal--14-100-100-100-P-82-ISO10646-1
// (helvB10.pcf.gz, xfonts-100dpi); do not edit. Its notice, which goes with
// every copy:
//
//   Copyright 1984-1989, 1994 Adobe Systems Incorporated.
//   Copyright 1988, 1994 Digital Equipment Corporation.
//
//   Adobe is a trademark of Adobe Systems Incorporated which may be
//   registered in certain jurisdictions.
//   Permission to use these trademarks is hereby granted only in
//   association with the images described in this file.
//
//   Permission to use, copy, modify, distribute and sell this software
//   and its documentation for any purpose and without fee is hereby
//   granted, provided that the above copyright notices appear in all
//   copies and that both those copyright notices and this permission
//   notice appear in supporting documentation, and that the names of
//   Adobe Systems and Digital Equipment Corporation not be used in
//   advertising or publicity pertaining to distribution of the software
//   without specific, written prior permission.  Adobe Systems and
//   Digital Equipment Corporation make no representations about the
//   suitability of this software for any purpose.  It is provided "as
//   is" without express or implied warranty.
"""


def label(code):
    character = unicode_of(code)
    if character is None:
        return f'0x{code:02X}'
    shown = chr(character)
    if shown == '\\' or not shown.isprintable() or shown.isspace():
        return f'0x{code:02X} U+{character:04X}'
    return f'0x{code:02X} {shown}'


def widths_file(table):
    out = [NOTICE, '#include "gdi/system_font.h"\n\nnamespace win16 {\n\n',
           'const std::uint8_t system_font_widths[system_font_glyph_count] = {\n']
    for line in range(0, len(table), 16):
        row = ', '.join(f'{width:2}' for width, _rows in table[line:line + 16])
        out.append(f'    {row},  // 0x{FIRST + line:02X}\n')
    out.append('};\n\n}  // namespace win16\n')
    return ''.join(out)


def glyphs_file(table):
    out = [NOTICE, '#include "look/system_font_glyphs.h"\n\nnamespace win16::look {\n\n',
           'const std::uint16_t glyph_rows[system_font_glyph_count][system_font_height] = {\n']
    for code, (_width, rows) in zip(range(FIRST, LAST + 1), table):
        first = ', '.join(f'0x{row:04X}' for row in rows[:8])
        second = ', '.join(f'0x{row:04X}' for row in rows[8:])
        out.append(f'    {{{first},  // {label(code)}\n     {second}}},\n')
    out.append('};\n\n}  // namespace win16::look\n')
    return ''.join(out)


def main():
    table = glyphs(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    for path, text in (('src/win16/gdi/system_font_widths.cpp', widths_file(table)),
                       ('src/win16/look/system_font_glyphs.cpp', glyphs_file(table))):
        with open(os.path.join(root, path), 'w', encoding='utf-8') as out:
            out.write(text)


if __name__ == '__main__':
    main()
