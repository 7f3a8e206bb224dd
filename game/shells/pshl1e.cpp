// Character 0x1e's shells in five kinds. Four are the hitting parts of its companion creature:
// each rides with the companion while the companion runs one routine (kind 0 its dive, 1 its
// swoop, 2 its pecking attack, 4 its second dive) and vanishes when it leaves it. Kinds 2 and 4
// pause the companion for 4 frames on each contact and re-arm two frames after a hit. Kind 3 is
// the fighter's own short-lived reflector in front of it, which turns reflectable shells back.
#include "game/shells/shell_template.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t kinds = 5;
constexpr const char* kind_table = "pshl1e_jmp_tbl__50";

// The companion's routines (+5) each kind lives in.
constexpr uint8_t routine_dive = 1, routine_swoop = 3, routine_peck = 5, routine_second_dive = 11;

constexpr uint8_t margin_v = 16, margin_h = 32;
constexpr uint8_t tell_pause = 4;  // companion frames held by a contact
constexpr uint8_t rearm_frames = 2;
constexpr int16_t all_hits = 255;

// The reflector: 80 units of scale ahead, 52 up, up for its set-up frame and 7 more.
constexpr float reflector_ahead = 80.0f, reflector_up = 52.0f;
constexpr int16_t reflector_frames = 8;
constexpr int8_t reflects_class_1 = -1;

WORK* parent_of(const HITCK_WORK* s) { return port_at<WORK>(s->wk.target); }
uint8_t& told(HITCK_WORK* s) { return s->wk.kind[2]; }  // +34
uint8_t& rearming(HITCK_WORK* s) { return s->wk.rtn[1]; }  // +6
bool hit_pending(const HITCK_WORK* s) { return s->wk.rtn[0] != 0; }  // +5
uint8_t variant(const HITCK_WORK* s) { return s->wk.kind[shell_kind2_byte]; }
uint32_t& owner_reflector(PLW* o) { return *reinterpret_cast<uint32_t*>(&o->char_work[980 - 960]); }

int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void at_parent(HITCK_WORK* s, const WORK* p) {
  s->wk.x = p->x;
  s->wk.y = p->y;
  s->wk.z = p->z;
}

void hit_check_off(HITCK_WORK* s) { s->wk.live = 2; }

void end_hidden(HITCK_WORK* s) {
  s->wk.shown = 0;
  hit_check_off(s);
  s->wk.phase++;
}

// The freeze a hit gave the shell: counted down, and nothing else happens that frame.
bool frozen(HITCK_WORK* s) {
  if (s->freeze == 0) return false;
  s->freeze--;
  return true;
}

void margins_and_blend(HITCK_WORK* s) {
  uint8_t* m = shell_margins(s);
  m[0] = m[1] = margin_v;
  m[2] = m[3] = margin_h;
  s->wk.trans_type = shell_blend & 0xFF;
  s->wk.trans_no = shell_blend >> 8;
}

// The display of the companion's kinds: the owner's scales, palette and facing, unit colour
// factors, the parent's position, shown, margins 16, 16, 32, 32, blend 260.
void companion_look(HITCK_WORK* s, const PLW* o, uint32_t flags) {
  s->wk.disp_flags = flags;
  s->wk.alpha = s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  shell_scales_of(s, &o->wk);
  s->wk.set_up = 1;
  s->wk.pal_base = o->wk.pal_base;
  s->wk.facing = o->wk.facing;
  at_parent(s, parent_of(s));
  s->hit_result = 0;
  s->wk.shown = 1;
  margins_and_blend(s);
}

struct companion_kind {
  int16_t hits;
  uint32_t list, anim;
  uint32_t flags;  // +40
};

void companion_int(HITCK_WORK* s, const companion_kind& k) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  shell_set_flags(s, 0);
  s->hit_count = s->hit_count_start = k.hits;
  pshl_tbl_set(s, k.list);
  shell_anim(s, k.anim);
  companion_look(s, o, k.flags);
}

// Kinds 2 and 4 tell the companion once per contact (a hit stop given, a freeze running or a
// clash just made) and hold it for 4 frames.
void tell_parent(HITCK_WORK* s) {
  if (told(s) != 0) return;
  if (s->hit_stop == 0 && s->freeze == 0 && s->hit_result != shell_clashed) return;
  parent_of(s)->count143 = tell_pause;
  told(s) = 1;
}

// The companion's place; its speed is added only while the companion is not held.
void ride(HITCK_WORK* s, bool with_y) {
  const WORK* p = parent_of(s);
  at_parent(s, p);
  if (p->count143 != 0) return;
  s->wk.x = add(s->wk.x, p->speed_x);
  if (with_y) s->wk.y = add(s->wk.y, p->speed_y);
}

// The first frame after a hit starts the two-frame count and clears the contact, so the next
// contact tells the companion again.
void start_rearm(HITCK_WORK* s) {
  s->wk.count143 = rearm_frames;
  rearming(s) = 1;
  s->hit_result = 0;
  s->hit_stop = 0;
  told(s) = 0;
}

// True on the frame the count runs out: armed again with the list's record for the hits left.
bool rearm_counted(HITCK_WORK* s, uint32_t list) {
  s->wk.count143--;
  if (s->wk.count143 != 0) return false;
  shell_to_flight(s);
  s->wk.live = 1;
  pshl_tbl_set(s, list);
  return true;
}

void vanish_counted(HITCK_WORK* s) {
  shell_count_down(shell_owner(s));
  s->wk.shown = 0;
  s->wk.phase++;
}

HITCK_WORK* create(PLW* owner, uint32_t parent, int32_t kind, int32_t var) {
  HITCK_WORK* s = shell_create_checked(owner, {port_slot_of(pshl1e_move), static_cast<uint8_t>(kind), false}, kinds,
                                       kind_table);
  if (s == nullptr) return nullptr;
  shell_count_up(owner);
  s->wk.kind[shell_kind2_byte] = static_cast<uint8_t>(var);
  s->wk.target = parent;
  s->wk.prio = -1;
  return s;
}

}  // namespace

extern "C" {

// A parent that is not a work of module memory names no owner: nothing is made.
uint32_t pshl1e_set(WORK* parent, int32_t kind, int32_t var) {
  uint32_t at = port_addr(parent);
  if (!port_in_module(at, sizeof(WORK))) {
    port_asm_hole("pshl1e_set: parent is not a work");
    return 0;
  }
  if (kind < 0 || static_cast<uint32_t>(kind) >= kinds) {
    shell_create_checked(port_at<PLW>(parent->owner), {0, static_cast<uint8_t>(kind), false}, kinds, kind_table);
    return 0;
  }
  HITCK_WORK* s = create(port_at<PLW>(parent->owner), at, kind, var);
  return s != nullptr ? port_addr(s) : 0;
}

int32_t pshl1e_set2(PLW* owner, int32_t kind, int32_t var) {
  if (kind < 0 || static_cast<uint32_t>(kind) >= kinds) {
    shell_create_checked(owner, {0, static_cast<uint8_t>(kind), false}, kinds, kind_table);
    return 0;
  }
  create(owner, port_addr(owner), kind, var);
  return 0;
}

void pshl1e_move(HITCK_WORK* s) { shell_kind_entry_or_give_back(s, pshl1e_jmp_tbl__50, kind_table); }

void type00_move_002AC650(HITCK_WORK* s) { shell_call(type00_jmp_tbl__58, shell_phase(s), "type00_jmp_tbl__58", s); }
void type01_move_002AC8A0(HITCK_WORK* s) { shell_call(type01_jmp_tbl__83, shell_phase(s), "type01_jmp_tbl__83", s); }
void type02_move_002ACAA0(HITCK_WORK* s) { shell_call(type02_jmp_tbl__109, shell_phase(s), "type02_jmp_tbl__109", s); }
void type03_move_002ACE30(HITCK_WORK* s) { shell_call(type03_jmp_tbl__154, shell_phase(s), "type03_jmp_tbl__154", s); }
void type04_move_002AD110(HITCK_WORK* s) { shell_call(type04_jmp_tbl__189, shell_phase(s), "type04_jmp_tbl__189", s); }

// ---- Kind 0: the dive, riding where the companion goes next ----

void type00_int_002AC670(HITCK_WORK* s) {
  companion_int(s, {all_hits, 0, s->strength, 0});
  type00_mov_002AC7A0(s);
}

// Spent by its first hit, it keeps riding harmless until the dive ends or reaches the floor.
void type00_mov_002AC7A0(HITCK_WORK* s) {
  if (frozen(s)) return;
  shell_char_move(s);
  const WORK* p = parent_of(s);
  at_parent(s, p);
  s->wk.x = add(s->wk.x, p->speed_x);
  s->wk.y = add(s->wk.y, p->speed_y);
  if (static_cast<int8_t>(p->phase) > 1 || p->rtn[0] != routine_dive) {
    end_hidden(s);
  } else if (shell_owner(s)->floor_y >= s->wk.y_int) {
    hit_check_off(s);
    s->wk.phase++;
  }
}

void type00_die_002AC890(HITCK_WORK* s) { vanish_counted(s); }

// ---- Kind 1: the swoop, no hit to spare ----

void type01_int_002AC8C0(HITCK_WORK* s) {
  companion_int(s, {0, 0, variant(s) == 0 ? 10u : 11u, 0});
  type01_mov_002ACA00(s);
}

void type01_mov_002ACA00(HITCK_WORK* s) {
  if (frozen(s)) return;
  const WORK* p = parent_of(s);
  if (p->rtn[0] == routine_swoop) {
    shell_char_move(s);
  } else {
    end_hidden(s);
  }
  at_parent(s, p);
}

void type01_die_002ACA90(HITCK_WORK* s) { vanish_counted(s); }

// ---- Kind 2: the pecking attack ----

void type02_int_002ACAC0(HITCK_WORK* s) {
  uint32_t k = s->strength;
  companion_int(s, {static_cast<int16_t>(k + 2), k + 3, k + 4, 0});
  s->wk.rtn[0] = 0;
  told(s) = 0;
  s->hit_stop = 0;
  type02_mov_002ACC00(s);
}

void type02_mov_002ACC00(HITCK_WORK* s) {
  tell_parent(s);
  if (frozen(s)) return;
  if (parent_of(s)->rtn[0] != routine_peck) {
    // A hit pending or a re-arm running is dropped: the vanish would take +5 for a burst it
    // never started and wait on the peck's own animation, which may loop for ever, holding the
    // record and its owner's count.
    s->hit_stop = 0;
    s->wk.rtn[0] = 0;
    rearming(s) = 0;
    end_hidden(s);
    return;
  }
  ride(s, false);
  if (!hit_pending(s)) {
    shell_char_move(s);
  } else if (rearming(s) == 0) {
    start_rearm(s);
    shell_char_move(s);
  } else {
    rearm_counted(s, s->strength + 3u);
  }
}

// With a contact left behind it bursts before it goes; otherwise it goes at once.
void type02_die_002ACD80(HITCK_WORK* s) {
  at_parent(s, parent_of(s));
  if (s->wk.rtn[0] != 0) {
    shell_char_move(s);
    if (shell_ended(s)) vanish_counted(s);
  } else if (s->hit_result != 0) {
    s->wk.rtn[0] = 1;
    shell_anim(s, s->strength + 7u);
  } else {
    vanish_counted(s);
  }
}

// ---- Kind 3: the reflector ----

void type03_pos_set_002AD060(HITCK_WORK* s, PLW* o) {
  int32_t ahead = ps2_float_to_int(ps2_float_mul(o->wk.scale_x, reflector_ahead));
  int32_t up = ps2_float_to_int(ps2_float_mul(o->wk.scale_y, reflector_up));
  s->wk.x_int = static_cast<int16_t>(s->wk.facing == 1 ? o->wk.x_int + ahead : o->wk.x_int - ahead);
  s->wk.y_int = static_cast<int16_t>(o->wk.y_int + up);
}

void type03_int_002ACE50(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.rtn[0] = 0;
  s->wk.phase++;
  owner_reflector(o) = port_addr(s);
  s->counter_flags[1] = 0;
  s->reflect_class = reflects_class_1;
  s->counter_flags[0] = 0;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = s->hit_count_start = 0;
  pshl_tbl_set(s, 0);
  shell_anim(s, variant(s) == 1 ? 15u : s->strength + 12u);
  s->wk.disp_flags = o->wk.disp_flags;
  s->wk.alpha = o->wk.alpha;
  for (int i = 0; i < 3; i++) s->wk.rgb[i] = o->wk.rgb[i];
  shell_scales_of(s, &o->wk);
  s->wk.set_up = 1;
  s->wk.pal_base = o->wk.pal_base;
  s->wk.facing = o->wk.facing;
  type03_pos_set_002AD060(s, o);
  s->hit_result = 0;
  s->wk.shown = 1;
  margins_and_blend(s);
  s->wk.timer0 = reflector_frames + 1;
  // Made during the owner's freeze, it keeps its timer and first frame until the freeze is over.
  if (o->hit_stop_still != 0) return;
  if (shell_owner_hit(o)) {
    s->wk.rtn[0] = 0;
    s->wk.shown = 0;
    s->wk.phase++;
    return;
  }
  s->wk.timer0 = reflector_frames;
  type03_pos_set_002AD060(s, o);
  shell_char_move(s);
}

void type03_mov_002ACFA0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (o->hit_stop_still != 0) return;
  bool ends = shell_owner_hit(o);
  if (!ends) {
    int16_t left = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(left - 1);
    ends = left == 1;
  }
  if (ends) {
    s->wk.rtn[0] = 0;
    s->wk.shown = 0;
    s->wk.phase++;
    return;
  }
  type03_pos_set_002AD060(s, o);
  shell_char_move(s);
}

// The owner's live shell is cleared only while it names the reflector; +980 always.
void type03_die_002AD020(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  if (o->registered_work == port_addr(s)) o->registered_work = 0;
  owner_reflector(o) = 0;
  shell_count_down(o);
}

// ---- Kind 4: the second dive ----

void type04_int_002AD130(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t k = s->strength;
  companion_int(s, {static_cast<int16_t>(k == 2 ? 6 : 2), k, 0, o->wk.disp_flags});
  told(s) = 0;
  s->hit_stop = 0;
  type04_mov_002AD270(s);
}

void type04_mov_002AD270(HITCK_WORK* s) {
  tell_parent(s);
  if (frozen(s)) return;
  const WORK* p = parent_of(s);
  if (static_cast<int8_t>(p->phase) > 1 || p->rtn[0] != routine_second_dive) {
    end_hidden(s);
    return;
  }
  ride(s, true);
  if (hit_pending(s)) {
    if (rearming(s) == 0) {
      start_rearm(s);
    } else {
      rearm_counted(s, s->strength);
    }
  }
  shell_char_move(s);
}

void type04_die(HITCK_WORK* s) { vanish_counted(s); }

void pshl1e_die(HITCK_WORK* s) { vanish_counted(s); }

void pshl1e_ers(HITCK_WORK* s) { shell_ers_hidden(s); }

}  // extern "C"
