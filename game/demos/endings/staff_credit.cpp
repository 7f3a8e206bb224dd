// Step 1 of the staff roll with the system's credit block: on the step's first frame, when the run
// shows the credit, a heading and two lines in the script's own encoding are put in front of a
// copy of the disc's script, and the reader is pointed at them.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/staff_roll.h"
#include "port/runtime/staff_credit.h"

namespace {

constexpr char heading[] = "PC PORT STAFF";
constexpr char first_line[] = "PORT CODE";
constexpr char second_line[] = "& TESTING";
static_assert(sizeof heading - 1 == 13 && sizeof first_line - 1 == 9 && sizeof second_line - 1 == 9);

constexpr uint32_t searched = 2100;  // the script's end code must lie in its first 2,100 bytes
constexpr uint8_t end_of_line = 0xFE;
constexpr uint8_t end_of_script = 0xFF;

uint8_t letter_code(char c) {
  if (c == ' ') return 0x7F;
  if (c == '&') return 72;
  return static_cast<uint8_t>(c - 65);
}

// A centred line: its centring code, then its letters.
uint8_t* put_line(uint8_t* out, const char* text) {
  size_t n = strlen(text);
  *out++ = static_cast<uint8_t>(160 + n);
  for (size_t i = 0; i < n; i++) *out++ = letter_code(text[i]);
  return out;
}

void add_credit() {
  if (!port_staff_credit_wanted()) return;
  const uint8_t* end = static_cast<const uint8_t*>(memchr(staff_tbl, end_of_script, searched));
  if (!end || staff_tbl[0] != end_of_line) {
    fprintf(stderr, "[staff] staff_tbl does not look like the roll script; credit not added\n");
    return;
  }
  uint8_t* out = port_staff_script;
  *out++ = end_of_line;
  *out++ = 0x91;  // font size 1
  *out++ = 0x82;  // colour 2
  out = put_line(out, heading);
  *out++ = end_of_line;
  *out++ = end_of_line;
  *out++ = 0x90;  // font size 0
  out = put_line(out, first_line);
  *out++ = end_of_line;
  out = put_line(out, second_line);
  *out++ = end_of_line;
  *out++ = end_of_line;
  *out++ = end_of_line;
  int32_t block = static_cast<int32_t>(out - port_staff_script);
  size_t copied = static_cast<size_t>(end - staff_tbl) + 1;
  memcpy(out, staff_tbl, copied);
  port_staff_script_length = static_cast<uint32_t>(block + copied);
  staff_ptr = port_addr(port_staff_script);
  fprintf(stderr, "[staff] staff roll starts; credit added (%d + %zu bytes)\n", block, copied);
}

}  // namespace

uint32_t staff_script_end(uint32_t at) {
  uint32_t script = port_data_addr_staff_tbl;
  if (at >= script && at - script < sizeof staff_tbl) return script + sizeof staff_tbl;
  uint32_t copy = port_addr(port_staff_script);
  if (at >= copy && at - copy < port_staff_script_length) return copy + port_staff_script_length;
  return 0;
}

extern "C" void staff_roll01() {
  if (staff_ptr == port_data_addr_staff_tbl) add_credit();
  staff_roll01__matched();
}
