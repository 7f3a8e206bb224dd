// The lobby pieces' text helpers (see lobby_text.h).
#include "game/net/lobby_text.h"

#include <stdio.h>
#include <string.h>

#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"

// Copies texts that may lack an end into local buffers and closes them with a zero before drawing
// or formatting. net_format_values rebuilds each conversion it accepts from checked characters, so
// snprintf never gets the raw format; net_format_ints widens its integers and hands them on.
uint32_t net_text_copy(uint8_t* out, uint32_t address, uint32_t cap) {
  uint32_t n = net_text_length(address, cap);
  if (n != 0) memcpy(out, port_at<const uint8_t>(address), n);
  out[n] = 0;
  return n;
}

void net_draw_text(int32_t colour, uint32_t address, uint32_t cap, float x, float y, float depth) {
  uint8_t text[net_draw_most + 1];
  net_text_copy(text, address, cap < net_draw_most ? cap : net_draw_most);
  net_call::nfSetColor(colour);
  net_call::nfDisp(port_addr(text), x, y, depth);
}

void net_format_values(uint8_t* out, uint32_t room, uint32_t address, uint32_t cap, const int64_t* values,
                       uint32_t count) {
  uint8_t format[64];
  if (cap > sizeof format - 1) cap = sizeof format - 1;
  uint32_t length = net_text_copy(format, address, cap);
  uint32_t used = 0, n = 0;
  // The bound n + 1 < room keeps one byte for the closing zero, so room must be at least 1; output
  // that does not fit is cut.
  for (uint32_t i = 0; i < length && n + 1 < room;) {
    if (format[i] == '%' && i + 1 < length && format[i + 1] == '%') {
      out[n++] = '%';
      i += 2;
      continue;
    }
    uint32_t j = i + 1;
    // The longest result is the percent sign, two flags, two digits, three letters and the end: 9
    // bytes of the 12.
    char conversion[12] = {'%'};
    uint32_t s = 1;
    if (format[i] == '%') {
      while (j < length && s < 3 && (format[j] == '-' || format[j] == '0' || format[j] == ' ')) conversion[s++] = format[j++];
      // A leading 0 was already taken as a flag: "%05d" gives flag 0 and width 5, so 42 prints as
      // 00042.
      for (uint32_t digits = 0; j < length && digits < 2 && format[j] >= '0' && format[j] <= '9'; digits++) {
        conversion[s++] = format[j++];
      }
    }
    // The conversion's letters: d, u, lu or llu.
    uint32_t letters = 0;
    bool is_signed = false;
    if (format[i] == '%' && j < length) {
      if (format[j] == 'd' || format[j] == 'u') {
        letters = 1;
        is_signed = format[j] == 'd';
      } else if (j + 1 < length && format[j] == 'l' && format[j + 1] == 'u') {
        letters = 2;
      } else if (j + 2 < length && format[j] == 'l' && format[j + 1] == 'l' && format[j + 2] == 'u') {
        letters = 3;
      }
    }
    if (letters != 0 && used < count) {
      char number[40];
      if (is_signed) {
        conversion[s++] = 'd';
        snprintf(number, sizeof number, conversion, static_cast<int32_t>(values[used++]));
      } else {
        // The value is passed as 64 bits, so "%u" and "%lu" must widen to "llu" too; -1 prints as
        // 18446744073709551615.
        conversion[s++] = 'l';
        conversion[s++] = 'l';
        conversion[s++] = 'u';
        snprintf(number, sizeof number, conversion, static_cast<unsigned long long>(values[used++]));
      }
      for (const char* c = number; *c != 0 && n + 1 < room; c++) out[n++] = static_cast<uint8_t>(*c);
      i = j + letters;
    } else {
      // Only one byte is copied; after a refused '%' the rest follows as plain text on later
      // passes.
      out[n++] = format[i++];
    }
  }
  out[n] = 0;
}

void net_format_ints(uint8_t* out, uint32_t room, uint32_t address, uint32_t cap, int32_t a, int32_t b,
                     uint32_t count) {
  const int64_t values[2] = {a, b};
  net_format_values(out, room, address, cap, values, count < 2 ? count : 2);
}
