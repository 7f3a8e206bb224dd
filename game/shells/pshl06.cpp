// Character 0x06's shell: an object that rides on its owner through a special move and hits any
// number of times: after each hit or clash it is armed again in the same frame with its one hit
// record. It ends when the owner leaves the move or its frame loses the marker.
#include "game/shells/shell_template.h"

namespace {

constexpr uint8_t special_mode = 8;
constexpr int16_t endless_hits = 255;
constexpr uint32_t position_words = 12;  // +60..+71

void steps(HITCK_WORK* s) { shell_call(type00_mov_jp__62, s->wk.rtn[0], "type00_mov_jp__62", s); }

}  // namespace

extern "C" {

void pshl06_move(HITCK_WORK* s) { shell_kind_entry(s, pshl06_move_jmp_tbl__44, "pshl06_move_jmp_tbl__44"); }

void type00_int_0029E770(HITCK_WORK* s) {
  shell_held_int(s, {0, 0, 0, 0, 0});
  s->hit_count = endless_hits;
  steps(s);
}

void type00_mov_0029E860(HITCK_WORK* s) { steps(s); }

void move_free(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (shell_owner_in_mode(o, special_mode) && o->wk.frame_b3 != 0) {
    __builtin_memcpy(&s->wk.x, &o->wk.x, position_words);
    return;
  }
  s->wk.shown = 0;
  s->wk.live = 2;
  s->wk.phase = work_phase_die;
}

// The frame of a hit or clash: back in the checks at once, where it stood.
void move_damg(HITCK_WORK* s) {
  s->hit_count = endless_hits;
  s->wk.live = 1;
  s->wk.rtn[0] = 0;
}

void pshl06_die(HITCK_WORK* s) { shell_hide_to_erase(s); }

void pshl06_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
