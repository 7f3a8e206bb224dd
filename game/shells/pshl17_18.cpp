// The single-kind shells of characters 0x17 and 0x18. 0x17's is a thrown shot: placed by the
// aligned form at its kind's offset, it flies for at most 60 on-screen steps and vanishes with
// animation 3, hidden when it drops below its owner's floor. 0x18's rides on its owner for as
// long as its own animation lasts: kind 0 hits once, kind 1 strength + 3 times with a pause of
// nine steps after each hit, while the owner keeps its special move 1.
#include "game/shells/shell_template.h"

namespace {

constexpr int16_t throw_steps = 60;
constexpr uint32_t throw_vanish = 3;
constexpr uint8_t riding_multi = 1;
constexpr uint8_t riding_mode = 8;
constexpr uint16_t riding_special = 1;
constexpr uint8_t riding_pause = 8;  // +143 at the first pause step
constexpr uint16_t single_blend = 1284;  // +38/+39 = 4/5

const shell_table throw_speeds = shell_table_of(pshl17_00_spd_tbl, 2, "pshl17_00_spd_tbl");

// range17_tbl[kind]: {dx, dy} in units of the owner's scale; past the table (0, 0), one hole.
void throw_offset(uint32_t kind, int32_t& dx, int32_t& dy) { shell_pair_read(range17_tbl, kind, "range17_tbl", dx, dy); }

HITCK_WORK* counted(PLW* p, HITCK_WORK* s) {
  if (s != nullptr) shell_count_up(p);
  return s;
}

// The owner's +20 names the shell of its running move; cleared only while it names this one.
void release_owner_link(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (o->wk.target == port_addr(s)) o->wk.target = 0;
}

void hidden_to_die(HITCK_WORK* s) {
  s->wk.rtn[0] = 0;
  s->wk.shown = 0;
  s->wk.phase++;
}

}  // namespace

extern "C" {

HITCK_WORK* pshl17_00_set(PLW* p, int32_t kind) {
  return counted(p, shell_create(p, {port_slot_of(pshl17_00_move), static_cast<uint8_t>(kind), false}));
}

HITCK_WORK* pshl18_00_set(PLW* p, int32_t kind) {
  HITCK_WORK* s = counted(p, shell_create(p, {port_slot_of(pshl18_00_move), static_cast<uint8_t>(kind), false}));
  if (s != nullptr) p->wk.target = port_addr(s);
  return s;
}

void pshl17_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl17_00_jmp_tbl__44, "pshl17_00_jmp_tbl__44"); }
void pshl18_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl18_00_jmp_tbl__44, "pshl18_00_jmp_tbl__44"); }

// ---- 0x17 ----

void pshl17_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t kind = shell_kind_u8(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->reflect_class = 1;
  s->counter_flags[0] = s->counter_flags[1] = 1;
  pshl_tbl_set(s, 0);
  shell_anim(s, kind);
  int32_t speed[2];
  shell_table_read(throw_speeds, kind, speed);
  s->wk.speed_x = o->wk.facing == 0 ? -speed[0] : speed[0];
  s->wk.speed_y = speed[1];
  int32_t dx, dy;
  throw_offset(kind, dx, dy);
  // The facing turns the x offset only.
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, dx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = shell_offset_aligned(o->wk.y_int, dy, o->wk.scale_y, true);
  shell_int_tail(s, &o->wk);
  s->wk.timer0 = throw_steps;
  s->wk.facing = o->wk.facing;
}

// Only on-screen steps count; a drop below the floor hides it, and it vanishes in the same step.
void pshl17_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
  if (screen_lr_ck(&s->wk) != 0) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t > 0) {
      if (s->wk.y_int >= shell_owner(s)->floor_y) {
        shell_char_move(s);
        return;
      }
      s->wk.shown = 0;
    }
  }
  s->wk.phase++;
  shell_char_move(s);
}

void pshl17_00_die(HITCK_WORK* s) { shell_call(pshl17_00_die_tbl__72, s->wk.rtn[0], "pshl17_00_die_tbl__72", s); }
void pshl17_00_die0(HITCK_WORK* s) { shell_die0(s, throw_vanish); }
void pshl17_00_die1(HITCK_WORK* s) { shell_die1(s); }
void pshl17_00_ers(HITCK_WORK* s) { shell_ers(s); }

// ---- 0x18 ----

void pshl18_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  bool multi = shell_kind_u8(s) == riding_multi;
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->reflect_class = 0;
  s->counter_flags[0] = s->counter_flags[1] = 0;
  uint32_t list = 0;
  if (multi) {
    s->hit_count = s->hit_count_start = static_cast<int16_t>(s->strength + 2);
    list = s->strength + 1u;
  }
  pshl_tbl_set(s, list);
  shell_anim(s, shell_kind_u8(s) * 3u + s->strength);
  shell_at_owner(s, o);
  shell_int_tail(s, &o->wk);
  s->wk.facing = o->wk.facing;
  if (!multi) {
    s->wk.trans_type = single_blend & 0xFF;
    s->wk.trans_no = single_blend >> 8;
  }
}

// It rides on its owner; after a hit it neither follows nor animates until it re-arms, but the
// owner's hit, the end of the special (kind 1) or of its animation still end it at once.
void pshl18_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.rtn[0] = 0;
    s->wk.phase++;
  } else if ((shell_kind_u8(s) == riding_multi &&
              (o->wk.rtn[1] != riding_mode || o->special_no != riding_special)) ||
             shell_owner_hit(o) || shell_ended(s)) {
    hidden_to_die(s);
  } else if (shell_paused(s, s->strength + 1u, riding_pause)) {
    return;
  }
  shell_at_owner(s, o);
  shell_char_move(s);
}

// Kind 0 is hidden and erased on the next step; kind 1 plays its animation out.
void pshl18_00_die(HITCK_WORK* s) { shell_call(pshl18_00_die_tbl__88, s->wk.rtn[0], "pshl18_00_die_tbl__88", s); }
void pshl18_00_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
  if (shell_kind_u8(s) != 0) return;
  hidden_to_die(s);
  release_owner_link(s);
}
void pshl18_00_die1(HITCK_WORK* s) {
  if (shell_ended(s)) {
    s->wk.rtn[0] = 0;
    s->wk.phase++;
    release_owner_link(s);
  }
  shell_char_move(s);
}
void pshl18_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
