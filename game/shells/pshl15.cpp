// Character 0x15's hit object, laid over the fighter during its stance special. It keeps the
// first frame of shell animation 0 for its whole life, takes the fighter's position on each of
// its four free steps, and re-arms with 255 hits after every hit in a step of its own, so each
// hit adds one step to its life. It lives only while the fighter stays in the special-move mode
// and is never counted among the fighter's live shells.
#include "game/shells/shell_template.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int16_t free_steps = 4;
constexpr int16_t unlimited_hits = 255;
constexpr uint8_t mode_special = 7;
constexpr uint32_t modes = 4;  // +5: 0 free, 1-3 a hit pending

void end_hidden(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.live = 2;
  s->wk.phase++;
}

}  // namespace

extern "C" {

int32_t pshl15_set(PLW* p) {
  HITCK_WORK* s = shell_create(p, {port_slot_of(pshl15_move), 0, false});
  if (s == nullptr) return 0;
  s->wk.kind[shell_kind2_byte] = 0;
  return static_cast<int32_t>(port_addr(s));
}

// A kind byte changed past the one-cell table is named once and the record given back at once
// (it counts in no book of its owner's), so that no record stands in the pool doing nothing.
void pshl15_move(HITCK_WORK* s) {
  if (!shell_owner_test(s)) return;
  port_table_call<void(HITCK_WORK*)>(&pshl15_move_jmp_tbl__44, 1, shell_kind(s), "pshl15_move_jmp_tbl__44", s);
  if (shell_kind_u8(s) != 0) shell_ers(s);
}

void type00_move_002DAAB0(HITCK_WORK* s) {
  shell_call(type00_move_jmp_tbl__52_0039B930, shell_phase(s), "type00_move_jmp_tbl__52_0039B930", s);
}

void type00_int_002DAAD0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = s->hit_count_start = 0;
  pshl_tbl_set(s, 0);
  shell_set_flags(s, 0);
  s->hit_count = unlimited_hits;
  shell_anim(s, 0);
  s->wk.set_up = 1;
  s->wk.pal_base = o->wk.pal_base;
  s->wk.facing = o->wk.facing;
  s->wk.disp_flags = 0;
  s->wk.alpha = s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  shell_scales_of(s, &o->wk);
  uint8_t* m = shell_margins(s);
  m[0] = m[1] = m[2] = m[3] = 0;
  s->wk.shown = 1;
  s->wk.trans_type = shell_blend & 0xFF;
  s->wk.trans_no = shell_blend >> 8;
  s->wk.timer0 = free_steps;
  type00_mov_002DABD0(s);
}

// A mode byte past the table is named once and ends the object as its last free step would.
void type00_mov_002DABD0(HITCK_WORK* s) {
  uint8_t mode = s->wk.rtn[0];
  shell_call(type00_mov_jp__62_0039B940, mode, "type00_mov_jp__62_0039B940", s);
  if (mode >= modes) end_hidden(s);
}

void move_free_002DABF0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.timer0 = static_cast<int16_t>(s->wk.timer0 - 1);
  if (s->wk.timer0 <= 0 || !shell_owner_in_mode(o, mode_special)) end_hidden(s);
  shell_at_owner(s, o);
}

// Re-armed where the last free step left it; the step count is not spent.
void move_damg_002DAC90(HITCK_WORK* s) {
  s->hit_count = unlimited_hits;
  s->wk.live = 1;
  s->wk.rtn[0] = 0;
}

// Neither the owner's live shell nor its count is touched: the creator never counted it.
void pshl15_die(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.phase++;
}

void pshl15_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
