// The lobby pieces' text helpers (see lobby_text.h).
#include "game/net/lobby_text.h"

#include <stdio.h>
#include <string.h>

#include "game/net/screen_objects.h"

uint32_t net_text_copy(uint8_t* out, uint32_t address, uint32_t cap) {
  uint32_t n = net_text_length(address, cap);
  if (n != 0) memcpy(out, port_at<const uint8_t>(address), n);
  out[n] = 0;
  return n;
}

void net_format_ints(uint8_t* out, uint32_t room, uint32_t address, uint32_t cap, int32_t a, int32_t b,
                     uint32_t count) {
  uint8_t format[64];
  if (cap > sizeof format - 1) cap = sizeof format - 1;
  uint32_t length = net_text_copy(format, address, cap);
  const int32_t values[2] = {a, b};
  uint32_t used = 0, n = 0;
  for (uint32_t i = 0; i < length && n + 1 < room;) {
    if (format[i] == '%' && i + 1 < length && format[i + 1] == '%') {
      out[n++] = '%';
      i += 2;
      continue;
    }
    uint32_t j = i + 1;
    char conversion[8] = {'%'};
    uint32_t s = 1;
    if (format[i] == '%') {
      while (j < length && s < 3 && (format[j] == '-' || format[j] == '0' || format[j] == ' ')) conversion[s++] = format[j++];
      for (uint32_t digits = 0; j < length && digits < 2 && format[j] >= '0' && format[j] <= '9'; digits++) {
        conversion[s++] = format[j++];
      }
    }
    if (format[i] == '%' && j < length && format[j] == 'd' && used < count) {
      conversion[s++] = 'd';
      char number[40];
      snprintf(number, sizeof number, conversion, values[used++]);
      for (const char* c = number; *c != 0 && n + 1 < room; c++) out[n++] = static_cast<uint8_t>(*c);
      i = j + 1;
    } else {
      out[n++] = format[i++];
    }
  }
  out[n] = 0;
}
