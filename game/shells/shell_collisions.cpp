// Shell collisions: shells of the two players clash or reflect each other, shells hit the other
// player, and the horizontal screen test shells and attached objects end themselves by. The
// checks see the positions of the previous frame's steps; what they decide is written into the
// shells, whose own steps react to it.
#include <stddef.h>

#include "game/flow/list_walk.h"
#include "game/flow/screen_scroll.h"
#include "game/player/hit_boxes.h"
#include "game/shells/shell_frame.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t reflector_voice_char = 0x19;
constexpr int32_t reflector_voice = 43;
constexpr int8_t reflect_ready = 1;
constexpr uint32_t frame_box_set = 8, frame_attack = 9;
constexpr uint8_t super_record = 2;  // hit record byte 19 of a super

HITCK_WORK* hitck_at(uint32_t a) { return port_at<HITCK_WORK>(a); }

// The shell's shell-against-shell box this frame: record (byte 0 of its box-set entry) of its
// box table, or 0 when it has none or the data lead outside module memory.
uint32_t vs_box(const HITCK_WORK* s) {
  if (!port_in_module(s->box_set, 1)) return 0;
  uint8_t n = *port_at<const uint8_t>(s->box_set);
  if (n == 0) return 0;
  return hit_record(s->vs_boxes, n, sizeof(HIT_BOX));
}

bool boxes_touch(HITCK_WORK* a, uint32_t box_a, HITCK_WORK* b, uint32_t box_b) {
  return hit_range_ck2(reinterpret_cast<PLW*>(a), reinterpret_cast<PLW*>(b), port_at<const HIT_BOX>(box_a),
                       port_at<const HIT_BOX>(box_b)) != 0;
}

bool pair_takes(const HITCK_WORK* a, const HITCK_WORK* b) {
  if (b->wk.shown == 0 || a->wk.player_no == b->wk.player_no) return false;
  if (a->no_clash != 0 && b->no_clash != 0) return false;
  return a->wk.live == 1 && b->wk.live == 1 && a->wk.phase == work_phase_move && b->wk.phase == work_phase_move;
}

// One shell spent by a clash: a pass-through shell only records it; an ordinary one pauses and
// loses a hit, and vanishes when none is left or its set-up asked to end at the next clash.
void consume(HITCK_WORK* x) {
  x->wk.live++;
  if (x->stays != 0) {
    x->hit_result = shell_clashed_through;
    x->no_more_hits = 1;
    return;
  }
  x->hit_result = shell_clashed;
  shell_to_reaction(x);
  x->hit_count--;
  if (x->hit_count < 0 || x->flag336 != 0) {
    x->flag336 = 0;
    shell_to_die(x);
    x->hit_count = -1;
  }
}

// R turns S round: S counts for R's owner from now on, flies back one and a half times as fast
// and can hit its former owner. Its owner (+24), hit record and +140 stay.
void reflect(HITCK_WORK* r, HITCK_WORK* s) {
  PLW* p = shell_owner(r);
  PLW* o = shell_opponent(p);
  p->recovery_593 = -1;
  shell_count_up(p);
  shell_count_down(o);
  p->registered_work = port_addr(s);
  if (o->registered_work == port_addr(s)) o->registered_work = 0;
  s->reflect_class = 0;
  s->wk.live = 1;
  shell_to_flight(s);
  s->wk.accel_x = -s->wk.accel_x;
  s->wk.speed_x = s->wk.speed_x * 15 / -10;
  s->wk.player_no = r->wk.player_no;
  s->reflected = 1;
  s->wk.facing = r->wk.facing;
  s->cc_timer = r->cc_timer;
  if (p->wk.char_id == reflector_voice_char) {
    VorqSnd_pl_vo_Req(p, reflector_voice);
  } else {
    pl_setoff_sd(r);
  }
  consume(r);
}

// The other side's player a shell aims at may be hit now.
bool target_open(const PLW* t, const HITCK_WORK* s) {
  if (t->wk.player_no == s->wk.player_no || t->wk.live != 1) return false;
  if (t->move_priority != 0 || t->round_flag != 0 || t->countdown_597 != 0 || t->countdown_321 != 0 ||
      t->evasion != 0 || t->dizzy_pending != 0) {
    return false;
  }
  return hit_frame_byte(&t->wk, frame_box_set) != 0 && hit_frame_byte(&s->wk, frame_attack) != 0;
}

}  // namespace

uint32_t shell_struck_by(HITCK_WORK* s, PLW* t, const char* hole) {
  uint8_t n = hit_frame_byte(&t->wk, frame_attack);
  if (n == 0) return 0;
  uint32_t attack = hit_record(t->box_tables[atck_box_table], n, sizeof(ATCK_BOX));
  uint32_t box = port_in_module(s->box_set, 1) ? hit_record(s->vs_boxes, *port_at<const uint8_t>(s->box_set),
                                                            sizeof(HIT_BOX))
                                               : 0;
  if (attack == 0 || box == 0) {
    port_asm_hole(hole);
    return 0;
  }
  return hit_range_ck(reinterpret_cast<PLW*>(s), t, port_at<const HIT_BOX>(box), port_at<const HIT_BOX>(attack)) != 0
             ? attack
             : 0;
}

extern "C" {

void pshl_pshl_check() {
  list_walk walk = hitck_chain_walk(&pshl_pshl_check);
  if (!walk.goes_on()) return;
  for (uint32_t at = Hitck_chain_top; at != 0; at = hitck_at(at)->wk.next) {
    HITCK_WORK* a = hitck_at(at);
    if (a->wk.shown == 0) continue;
    for (uint32_t bt = Hitck_chain_top; bt != 0; bt = hitck_at(bt)->wk.next) {
      HITCK_WORK* b = hitck_at(bt);
      if (b == a || !pair_takes(a, b)) continue;
      uint32_t box_a = vs_box(a), box_b = vs_box(b);
      if (box_a == 0 || box_b == 0 || !boxes_touch(a, box_a, b, box_b)) continue;
      pshl_vs_sub(a, b);
    }
  }
}

void pshl_vs_sub(HITCK_WORK* a, HITCK_WORK* b) {
  if (a->reflect_class < 0 && b->reflect_class == reflect_ready) {
    reflect(a, b);
  } else if (b->reflect_class < 0 && a->reflect_class == reflect_ready) {
    reflect(b, a);
  } else {
    consume(a);
    consume(b);
    pl_setoff_sd(a);
  }
}

void pshl_pl_check() {
  list_walk walk = hitck_chain_walk(&pshl_pl_check);
  if (!walk.goes_on()) return;
  for (uint32_t at = Hitck_chain_top; at != 0; at = hitck_at(at)->wk.next) {
    HITCK_WORK* s = hitck_at(at);
    if (s->wk.shown == 0 || s->wk.live != 1 || s->no_more_hits != 0 || s->wk.phase != work_phase_move) continue;
    PLW* t = &player_work[s->wk.player_no != 0 ? 0 : 1];
    if (!target_open(t, s)) continue;
    s->hit_bits = 0;
    pl_ck_sub(reinterpret_cast<PLW*>(s), t);
    if (s->hit_bits != 0) pshl_pl_hit(s, t);
  }
}

int32_t screen_lr_ck(WORK* w) {
  const SCROLL_WORK* c = reinterpret_cast<const SCROLL_WORK*>(scroll_work);
  int32_t cam = c->x.whole;
  const uint8_t* m = work_margins(w);
  int32_t x = w->x_int;
  if (x + m[2] < cam + c->left_limit) return 0;
  return cam + c->right_limit >= x - m[3] ? 1 : 0;
}

void pshl_damage(HITCK_WORK* s) { consume(s); }

int32_t pshl_hit_stop_ck(HITCK_WORK* s) {
  if (s->freeze == 0) return 0;
  s->freeze--;
  return 1;
}

int32_t pshl_vs_atck_ck(WORK* w) {
  uint8_t a = hit_frame_byte(w, frame_attack);
  if (a == 0) return 0;
  uint32_t table_at = port_addr(w) + offsetof(HITCK_WORK, atck_boxes);
  if (!port_in_module(table_at, 4)) return 0;
  uint32_t attack = hit_record(port_read32(table_at), a, sizeof(ATCK_BOX));
  if (attack == 0) return 0;
  list_walk walk = hitck_chain_walk(&pshl_vs_atck_ck);
  if (!walk.goes_on()) return 0;
  for (uint32_t at = Hitck_chain_top; at != 0; at = hitck_at(at)->wk.next) {
    HITCK_WORK* s = hitck_at(at);
    if (s->wk.shown == 0 || s->wk.live != 1 || s->wk.phase != work_phase_move) continue;
    uint32_t box = vs_box(s);
    if (box != 0 && hit_range_ck2(reinterpret_cast<PLW*>(w), reinterpret_cast<PLW*>(s),
                                  port_at<const HIT_BOX>(attack), port_at<const HIT_BOX>(box)) != 0) {
      return 1;
    }
  }
  return 0;
}

// The marks a hit by something other than a player leaves: the defender was hit by a shell, the
// shell's owner that its shell hit, a super's hit record marked apart (byte 19 = 2).
int32_t shl_slow_ck(WORK* attacker, PLW* defender) {
  if (attacker->list == work_list_player) return 0;
  defender->shell_hit = 1;
  uint32_t record = defender->zero_920;
  bool super = port_in_module(record, sizeof(ATCK_BOX)) && port_at<const ATCK_BOX>(record)->kind == super_record;
  if (port_in_module(attacker->owner, sizeof(PLW))) {
    port_at<PLW>(attacker->owner)->reaction_402[2] = super ? 2 : 1;  // +404
  }
  defender->reaction_402[2] = super ? 254 : 255;
  return 0;
}

}  // extern "C"
