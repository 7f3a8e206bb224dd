// Character 0x20's rider: a hit object that goes with its owner through a special move in mode 8,
// standing on the first frame of its animation, armed only on the owner's frames that carry byte
// 18. It is drawn from stack 5, is not counted among the owner's live shells, restores its hits
// after every hit and ends when the owner leaves the mode.
#include <stdint.h>

#include "game/player/char_frame.h"
#include "game/shells/shell_template.h"
#include "port/records/module_range.h"

namespace {

constexpr uint8_t rider_stack = 5;
constexpr uint8_t ride_mode = 8;
constexpr int16_t endless_hits = 255;
constexpr uint32_t arm_byte = 18;  // of the owner's current CHAR_FRAME

// Byte 18 of the owner's current frame; a frame outside module memory reads as unarmed.
uint8_t owner_arm_byte(const PLW* o) {
  uint32_t at = o->wk.frame + arm_byte;
  return port_in_module(at, 1) ? *port_at<uint8_t>(at) : 0;
}

void endless(HITCK_WORK* s) {
  s->hit_count = s->hit_count_start = endless_hits;
  pshl_tbl_set2(s, 0);
}

}  // namespace

extern "C" {

HITCK_WORK* pshl20_00_set(PLW* p, int32_t kind) {
  HITCK_WORK* s = shell_create(p, {port_slot_of(pshl20_000_move), static_cast<uint8_t>(kind), true});
  if (s != nullptr) s->wk.stack = rider_stack;
  return s;
}

void pshl20_000_move(HITCK_WORK* s) { shell_phase_entry(s, pshl20_000_jmp_tbl__44, "pshl20_000_jmp_tbl__44"); }

void pshl20_000_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  s->reflect_class = 0;
  s->counter_flags[0] = s->counter_flags[1] = 0;
  shell_at_owner(s, o);
  endless(s);
  shell_anim(s, 0);
  shell_show(s, o, shell_extent);
}

// The freeze counter is not looked at: the rider goes on through a parry.
void pshl20_000_mov(HITCK_WORK* s) { shell_call(pshl20_00_mov_jp__57, s->wk.rtn[0], "pshl20_00_mov_jp__57", s); }

void move_free_002AD670(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  if (o->wk.rtn[1] != ride_mode) {
    s->wk.phase++;
    return;
  }
  s->wk.x_int = o->wk.x_int;
  s->wk.y_int = o->wk.y_int;
  s->wk.live = owner_arm_byte(o) != 0 ? 1 : 2;
  shell_anim(s, 0);
}

// After a hit: armed again whatever the owner's frame, for the next collision pass.
void move_damg_002AD700(HITCK_WORK* s) {
  s->hit_count = endless_hits;
  s->wk.live = 1;
  s->wk.rtn[0] = 0;
  pshl_tbl_set2(s, 0);
}

// No vanish animation and no count to give back: hidden, the live shell released.
void pshl20_000_die(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.shown = 0;
  if (s->reflected != 0) {
    PLW* p = shell_opponent(o);
    if (p->registered_work == port_addr(s)) p->registered_work = 0;
  } else {
    o->registered_work = 0;
  }
}

void pshl20_000_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
