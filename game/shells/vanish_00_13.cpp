// The vanish steps of the shells of characters 0x00-0x13 (and of shell 0x16's kinds 0-2): die0
// gives the shell back to its owner's books and starts the vanish animation, die1 waits for its
// end. The objects that do more (0x03 turning into its second stage, 0x10 staying with its owner,
// 0x11 handing over to a follow-up and holding the opponent) are here too.
#include "game/shells/shell_frame.h"

namespace {

constexpr uint8_t hold_mode = 9, hold_kind = 37;
constexpr uint8_t hold_stack = 5;
constexpr uint32_t hold_anim = 5;
constexpr int32_t spent_voice = 2;

uint32_t kind_u8(const HITCK_WORK* s) { return shell_kind_u8(s); }

void start_die(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
}

void owner_scale(HITCK_WORK* s) { shell_scales_of(s, &shell_owner(s)->wk); }

// 0x0e's die0: drawn at the owner's scale again (+142 = 0), animation by the second timer.
void dark_die0(HITCK_WORK* s, uint32_t with_timer, uint32_t without, bool shrink) {
  start_die(s);
  s->wk.wide_flag = 0;
  shell_anim(s, s->wk.timer1 != 0 ? with_timer : without);
  owner_scale(s);
  if (shrink) shell_shrink(s);
}

void unlink_owner(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (o->wk.target == port_addr(s)) o->wk.target = 0;
}

// The end of 0x11's hold: the record goes, the owner may catch again and counts one shell less.
void end_hold(HITCK_WORK* s, PLW* o) {
  s->wk.rtn[0] = 0;
  s->wk.phase++;
  o->registered_work = 0;
  shell_count_down(o);
}

}  // namespace

extern "C" {

void pshl00_00_die0(HITCK_WORK* s) {
  uint32_t k = kind_u8(s);
  shell_die0(s, k == 0 ? 7 : k == 1 ? 8 : 9);
}
void pshl00_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl01_00_die0(HITCK_WORK* s) { shell_die0(s, 3); }
void pshl01_00_die1(HITCK_WORK* s) { shell_die1(s); }

// Kind 1 does not vanish: it flies on as kind 2 with no hits left, counted again.
void pshl03_00_die0(HITCK_WORK* s) {
  start_die(s);
  uint32_t k = kind_u8(s);
  if (k == 1) {
    PLW* o = shell_owner(s);
    s->wk.kind[shell_kind_byte] = 2;
    shell_to_flight(s);
    s->wk.live = 1;
    s->hit_count = 0;
    s->hit_count_start = 0;
    pshl_tbl_set2(s, 0);
    shell_anim(s, s->strength + 7u);
    o->registered_work = port_addr(s);
    shell_count_up(o);
  } else if (k == 0) {
    shell_anim(s, 6);
  }
}
void pshl03_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl09_00_die0(HITCK_WORK* s) { shell_die0(s, kind_u8(s) <= 1 ? 9 : 10); }
void pshl09_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl0b_00_die0(HITCK_WORK* s) {
  s->wk.live = 2;
  shell_die0(s, s->strength + 6u);
}
void pshl0b_00_die1(HITCK_WORK* s) { shell_die1(s); }
void pshl0b_01_die0(HITCK_WORK* s) {
  s->wk.live = 2;
  shell_die0(s, s->strength + (s->wk.timer1 != 0 ? 9u : 21u));
}
void pshl0b_01_die1(HITCK_WORK* s) { shell_die1(s); }
void pshl0b_04_die0(HITCK_WORK* s) {
  start_die(s);
  s->wk.live = 2;
}
void pshl0b_04_die1(HITCK_WORK* s) {
  if (shell_ended(s)) shell_owner_963(shell_owner(s)) = 1;
  shell_die1(s);
}

void pshl0d_00_die0(HITCK_WORK* s) {
  uint32_t k = kind_u8(s);
  uint32_t n = k == 1 ? 16 : k >= 2 && k <= 4 ? 17 : k >= 5 && k <= 7 ? 18 : k >= 8 && k <= 10 ? 19 : 15;
  shell_die0(s, n);
  if (k == 1) shell_shrink(s);
}
void pshl0d_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl0e_000_die0(HITCK_WORK* s) { dark_die0(s, 19, 9, true); }
void pshl0e_001_die0(HITCK_WORK* s) { dark_die0(s, 21, 10, true); }
void pshl0e_es_die0(HITCK_WORK* s) { dark_die0(s, 20, 14, false); }
void pshl0e_000_die1(HITCK_WORK* s) { shell_die1_hide(s); }
void pshl0e_001_die1(HITCK_WORK* s) { shell_die1_hide(s); }

void pshl0f_00_die0(HITCK_WORK* s) {
  static const uint8_t vanish[] = {7, 8, 9, 9, 9, 11};
  uint32_t k = kind_u8(s);
  shell_die0(s, k < sizeof vanish ? vanish[k] : 9);
}
void pshl0f_00_die1(HITCK_WORK* s) { shell_die1(s); }

// Kind 0 stays with its owner: no reflected books, no animation of its own, x kept at the owner's.
void pshl10_00_die0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->no_more_hits = 1;
  s->wk.rtn[0]++;
  o->registered_work = 0;
  shell_count_down(o);
  s->wk.x_int = o->wk.x_int;
  unlink_owner(s);
}
void pshl10_00_die1(HITCK_WORK* s) {
  shell_die1(s);
  s->wk.x_int = shell_owner(s)->wk.x_int;
}
void pshl10_01_die0(HITCK_WORK* s) {
  shell_die0(s, 3);
  unlink_owner(s);
}
void pshl10_01_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl11_00_die0(HITCK_WORK* s) { shell_die0(s, 7); }
void pshl11_00_die1(HITCK_WORK* s) { shell_die1(s); }

// Kind 1 hands over instead of vanishing: at strength 1-2 to the hit object (not counted, the
// owner's last shell kept), at strength 0 to kind 2, which keeps the owner's count.
void pshl11_01_die0(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.phase++;
  PLW* o = shell_owner(s);
  if (s->strength != 0) {
    HITCK_WORK* h = shell_follow_up(s, shell_entries::bemorithal_move, 0);
    if (h == nullptr) return;
    h->wk.char_id = o->wk.char_id;
    h->wk.wide_flag = 0;
    h->wk.kind[3] = s->wk.kind[3];
    h->wk.stack = shell_stack;
    return;
  }
  HITCK_WORK* k2 = shell_follow_up(s, shell_entries::pshl11_02_move, 0);
  o->registered_work = port_addr(k2);
  // Nothing made: the count this shell held goes back, or the owner could throw no more.
  if (k2 == nullptr) shell_count_down(o);
}
void pshl11_01_die1(HITCK_WORK* s) {
  shell_owner(s)->wk.shown = 0;
  s->wk.phase++;
  shell_detach(s);
}

// Kind 2 holds the opponent when its animation ends on an opponent caught by the right
// reaction; otherwise it goes and gives its count back.
void pshl11_02_die0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  PLW* p = shell_opponent(o);
  if (shell_ended(s)) {
    if (p->damage_mode == hold_mode && p->hit_kind == hold_kind && shell_owner_964(o) == 0) {
      shell_owner_964(o) = 1;
      if (s->strength <= 2) p->wk.timer1 = static_cast<int16_t>(s->strength + 3);
      s->wk.rtn[0]++;
      s->wk.stack = hold_stack;
      s->wk.x_int = p->wk.x_int;
      shell_anim(s, hold_anim);
      shell_char_move(s);
      return;
    }
    end_hold(s, o);
  }
  shell_char_move(s);
}
void pshl11_02_die1(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  PLW* p = shell_opponent(o);
  if (p->caught_or_out == 0 && p->hit_kind == hold_kind && p->step_331 != 0) {
    shell_char_move(s);
    s->wk.x_int = p->wk.x_int;
    return;
  }
  end_hold(s, o);
  shell_owner_964(o) = 0;
}

void pshl12_08_die0(HITCK_WORK* s) { shell_die0(s, 12); }
void pshl12_08_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl13_die0(HITCK_WORK* s) {
  bool first = kind_u8(s) == 0;
  shell_die0(s, first ? 12 : 13);
  if (!first) shell_shrink(s);
}
// Kind 2 spent by a clean hit makes the opponent say so once.
void pshl13_01_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  if (s->hit_result == 1 && s->hit_count < 0) {
    s->hit_result = 0;
    VorqSnd_cm_vo_Req(shell_opponent(shell_owner(s)), spent_voice);
  }
  shell_detach(s);
  shell_anim(s, 11);
}
void pshl13_die1(HITCK_WORK* s) { shell_die1(s); }

void type01_die0(HITCK_WORK* s) {
  bool first = kind_u8(s) == 0;
  shell_die0(s, first ? 14 : 13);
  if (first) shell_shrink(s);
}
void type01_die1(HITCK_WORK* s) { shell_die1(s); }

}  // extern "C"
