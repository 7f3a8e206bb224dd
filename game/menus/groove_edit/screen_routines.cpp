// Two screen routines no screen calls, reached by name through the guest symbol table: the kind
// rewrite of a run of 16-bit words and the network news line's switch between its two messages.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"

extern "C" {

int32_t change_kind(uint32_t address, int32_t count, int32_t kind) {
  for (int32_t n = 0; n < count; n++) {
    uint32_t a = address + 2u * static_cast<uint32_t>(n);
    uint16_t v;
    memcpy(&v, port_at<const void>(a), 2);
    v = static_cast<uint16_t>((v & 0x0FFF) | (static_cast<uint32_t>(kind) << 12));
    memcpy(port_at<void>(a), &v, 2);
  }
  return 0;
}

int32_t change_cm_disp() {
  constexpr uint8_t restarted = 255;
  if (FONT_MOVE_END == 0) return 0;
  uint32_t c = PUB_CURRENT_NO;
  // The message numbers are 0 and 1; a bit past the byte is never set.
  bool other_waiting = (c ^ 1) < 8 && (PUB_DATA_OK >> (c ^ 1) & 1) != 0;
  if (FONT_MOVE_END != restarted && other_waiting) {
    PUB_CURRENT_NO = static_cast<uint8_t>(c ^ 1);
    if (c < 8) PUB_DATA_OK = static_cast<uint8_t>(PUB_DATA_OK ^ (1u << c));
    FONT_MOVE_END = restarted;
    disp_1line_set__as_i32_void(1);
    return 0;
  }
  FONT_MOVE_END = 0;
  return 0;
}

}  // extern "C"
