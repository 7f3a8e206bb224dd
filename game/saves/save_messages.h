// The boot load's and the autosave's message windows: a message's lines centred on the screen
// from the game's tables, inserts drawn on a line's row, and the bordered window behind them.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct save_message {
  int32_t count;    // lines
  int32_t y0;       // top line's row
  uint32_t list;    // the lines' text addresses
};

// Draws message n of `table` (its line counts in `counts`) in font colour 0; the layout for the
// inserts. A message outside the table has no lines.
save_message save_message_lines(const uint32_t* table, const int8_t* counts, size_t entries, int32_t n);
// The row and left edge of line k of the message; false when the message has no such line.
bool save_message_line_at(const save_message& m, int32_t line, float& x, float& y);
// Prints one integer (integer == true) or one character into a format of the game data and draws
// it dx pixels right of line k's left edge; a format that does not take exactly that one value is
// a hole under `name` and draws nothing.
void save_message_insert(const save_message& m, int32_t line, int32_t dx, const uint8_t* format, size_t size,
                         const char* name, bool integer, int32_t value);
// True when the format ends inside its `size` bytes and takes exactly `values` values, all
// integers (integer == true) or all characters; a format of the game data is checked so before
// it is printed.
bool save_format_takes(const uint8_t* format, size_t size, int32_t values, bool integer);
// Draws a text of the game data dx pixels right of line k's left edge.
void save_message_word(const save_message& m, int32_t line, int32_t dx, uint32_t text);
// An opaque black rectangle at depth 11.92 inside a 2-pixel white frame at 11.93.
void save_window(float x0, float y0, float x1, float y1);
