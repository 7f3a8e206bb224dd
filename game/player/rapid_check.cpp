// The rapid press: the pattern's buttons pressed again and again, each press within a window of
// the previous one, until a count passes its threshold. A light button runs counter A, a heavy
// one counter B; a pattern with both runs both on every press.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"
#include "game/player/rapid_block.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint16_t light_buttons = 0x0110;
constexpr uint16_t heavy_buttons = 0x0440;

// Pattern words: the buttons, then window and threshold of counter A, then of counter B.
enum : uint32_t { word_buttons, word_window_a, word_threshold_a, word_window_b, word_threshold_b };

void fill(RAPID_BLOCK* b, const PLW* p, uint16_t buttons, uint16_t window, uint16_t threshold,
          uint8_t* window_at, uint8_t* count_at) {
  b->pressed = p->lever_face[lever_pressed];
  b->buttons = buttons;
  b->window = window;
  b->threshold = threshold;
  b->window_at = port_addr(window_at);
  b->count_at = port_addr(count_at);
}

int32_t complete(PLW* p, CMD_REC* r) {
  r->result = static_cast<int16_t>(p->lever_face[lever_changed]);
  r->report = cmd_report_frames;
  return 1;
}

}  // namespace

extern "C" {

int32_t rapid_check(PLW* p, CMD_REC* r, uint32_t pattern) {
  return cmd_drive(p, r, pattern, rapid_check_tbl__1081, sizeof rapid_check_tbl__1081 / sizeof(uint32_t),
                   "rapid_check_tbl__1081", cmd_rule_reset);
}

int32_t rapid_ck_init(PLW* p, CMD_REC* r, uint32_t pattern) {
  r->pos = 1;
  r->aux = 0;
  r->timer = 1;
  r->flag = 0;
  r->state = 1;
  return rapid_ck_move(p, r, pattern);
}

int32_t rapid_ck_move(PLW* p, CMD_REC* r, uint32_t pattern) {
  // The side byte picks the scratch blocks; any other value would write past them.
  if (p->side_no > 1) return port_asm_hole(port_hole_name_at("rapid_w", p->side_no));
  RAPID_W* w = &rapid_w[p->side_no];
  uint16_t m = cmd_pattern_word(pattern, word_buttons);
  if ((m & heavy_buttons) != 0) {
    fill(&w->block[0], p, m, cmd_pattern_word(pattern, word_window_b), cmd_pattern_word(pattern, word_threshold_b),
         &r->timer, &r->flag);
    if (rapid_ck_sub(&w->block[0]) != 0) return complete(p, r);
  }
  if ((m & light_buttons) != 0) {
    fill(&w->block[1], p, m, cmd_pattern_word(pattern, word_window_a), cmd_pattern_word(pattern, word_threshold_a),
         &r->pos, &r->aux);
    if (rapid_ck_sub(&w->block[1]) != 0) return complete(p, r);
  }
  return 0;
}

int32_t rapid_ck_sub(RAPID_BLOCK* b) {
  uint8_t* window = port_at<uint8_t>(b->window_at);
  uint8_t* count = port_at<uint8_t>(b->count_at);
  if ((b->pressed & b->buttons) != 0) {
    *window = static_cast<uint8_t>(b->window);
    *count = static_cast<uint8_t>(*count + 1);
    // The count is a signed byte: a threshold of 127 or more is never passed.
    if (static_cast<int8_t>(*count) > static_cast<int32_t>(b->threshold)) {
      *count = static_cast<uint8_t>(b->threshold);
      return 1;
    }
    return 0;
  }
  *window = static_cast<uint8_t>(*window - 1);
  if (*window == 0) {
    *window = static_cast<uint8_t>(b->window);
    *count = 0;
  }
  return 0;
}

}  // extern "C"
