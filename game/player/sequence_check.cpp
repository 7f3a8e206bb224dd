// The two sequence recognizers: pattern elements in order, each within 12 calls of the previous
// one. The first follows whole inputs (a change to anything but the element resets it, unless
// the element accepts any of its bits); the second follows presses and passes over the frames
// that do not press exactly the element. Both report on the one frame after completion.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_input.h"
#include "game/player/command_record.h"

namespace {

constexpr uint16_t element_bits = 0x077F;
constexpr uint8_t element_window = 12;

uint16_t element_at(uint32_t pattern, const CMD_REC* r) { return cmd_pattern_word(pattern, r->pos); }

bool whole_input_is(const PLW* p, uint16_t e) {
  return ((e ^ p->lever_opponent[lever_current]) & element_bits) == 0;
}

// The first element: a press of its bits, and for the whole-input form the input equal to it.
int32_t first_element(PLW* p, CMD_REC* r, uint32_t pattern, bool whole) {
  r->pos = 0;
  uint16_t e = element_at(pattern, r);
  bool match = (e & p->lever_opponent[lever_pressed] & element_bits) != 0 &&
               (!whole || (e & cmd_any_bit) != 0 || whole_input_is(p, e));
  if (!match) {
    r->state = 0;
    r->flag = 0;
    return 0;
  }
  r->state = 1;
  return btn_ck_ok_ck(r, e);
}

}  // namespace

extern "C" {

void btn_check_next(CMD_REC* r) {
  r->timer = element_window;
  r->flag = 0;
  r->pos++;
}

// The completing step arms the report and answers 0: the driver answers 1 on the next frame.
int32_t btn_ck_ok_ck(CMD_REC* r, uint32_t element) {
  if ((element & cmd_last) != 0) {
    r->report = cmd_report_frames;
  } else {
    btn_check_next(r);
  }
  return 0;
}

int32_t btn_check_ok(CMD_REC* r) {
  r->report = cmd_report_frames;
  return 1;
}

int32_t button0_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) { return first_element(p, r, pattern, true); }

int32_t button0_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (cmd_window_out(r)) return 0;
  uint16_t c = p->lever_opponent[lever_changed] & element_bits;
  uint16_t e = element_at(pattern, r);
  if (c != 0 && (e & c) != 0 && ((e & cmd_any_bit) != 0 || whole_input_is(p, e))) return btn_ck_ok_ck(r, e);
  // A change to anything but the element breaks the sequence, unless any of its bits will do.
  if (c != 0 && (e & cmd_any_bit) == 0) r->state = 0;
  r->flag = 0;
  return 0;
}

int32_t button1_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) { return first_element(p, r, pattern, false); }

int32_t button1_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) {
  if (cmd_window_out(r)) return 0;
  uint16_t e = element_at(pattern, r);
  // Only a frame pressing exactly the element's bits counts; any other frame is passed over.
  if (((p->lever_opponent[lever_pressed] ^ e) & element_bits) == 0) return btn_ck_ok_ck(r, e);
  return 0;
}

}  // extern "C"
