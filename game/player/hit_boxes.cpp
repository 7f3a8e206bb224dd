// Attack boxes against hurt boxes: the overlap test with its contact records, one attacker's
// test against a defender's three hurt boxes, and the small box operations kept by name.
#include "data_symbols.h"
#include "game/player/hit_boxes.h"

namespace {

constexpr uint8_t body_attacker_only = 255;  // frame byte 13: only an attacker with +349 hits it

PLW* opponent_of(const PLW* p) { return port_at<PLW>(p->opponent); }

// The attacker's current attack-box record (frame byte 9 of the table at +368), or 0.
uint32_t current_attack(const PLW* attacker) {
  return hit_record(attacker->box_tables[atck_box_table], hit_frame_byte(&attacker->wk, 9), sizeof(ATCK_BOX));
}

bool may_hit(const PLW* a, const PLW* d, const ATCK_BOX& box) {
  if (d->airborne != 0 && d->countdown_462 == 0 && box.juggle_limit < d->air_reactions && a->cc_timer == 0) {
    return false;
  }
  if (a->wk.live != 1 || a->step_332 != 0 || a->move_priority != 0) return false;
  if (d->wk.live != 1 || d->move_priority != 0 || d->round_flag != 0 || d->countdown_597 != 0 ||
      d->countdown_321 != 0 || d->evasion != 0 || d->dizzy_pending != 0) {
    return false;
  }
  if (hit_frame_byte(&d->wk, 8) == 0) return false;
  if (a->clear_349 == 0 && hit_frame_byte(&d->wk, 13) == body_attacker_only) return false;
  if (hit_frame_byte(&a->wk, 9) == 0) return false;
  // Only players remember the id; bit 7 of box[14] never matches the 7-bit memory.
  if (a->wk.list == work_list_player && d->hit_type == box.id) return false;
  return true;
}

}  // namespace

extern "C" {

int32_t hit_range_ck(PLW* attacker, PLW* defender, const HIT_BOX* attack, const HIT_BOX* hurt) {
  HIT_BOX a = hit_read<HIT_BOX>(port_addr(attack));
  HIT_BOX h = hit_read<HIT_BOX>(port_addr(hurt));
  int16_t* c = defender->contact_centre;
  c[1] = hit_centre_x(&defender->wk, h);
  c[0] = hit_centre_x(&attacker->wk, a);
  if (hit_abs16(c[0] - c[1]) > static_cast<uint16_t>(a.half_w + h.half_w)) return 0;
  c[3] = hit_centre_y(&defender->wk, h);
  c[2] = hit_centre_y(&attacker->wk, a);
  return hit_abs16(c[2] - c[3]) <= static_cast<uint16_t>(a.half_h + h.half_h) ? 1 : 0;
}

int32_t hit_range_ck2(PLW* a, PLW* b, const HIT_BOX* box_a, const HIT_BOX* box_b) {
  HIT_BOX ba = hit_read<HIT_BOX>(port_addr(box_a));
  HIT_BOX bb = hit_read<HIT_BOX>(port_addr(box_b));
  int16_t dx = static_cast<int16_t>(hit_abs16(hit_centre_x(&a->wk, ba) - hit_centre_x(&b->wk, bb)));
  int16_t dy = static_cast<int16_t>(hit_abs16(hit_centre_y(&a->wk, ba) - hit_centre_y(&b->wk, bb)));
  return dx <= static_cast<int16_t>(ba.half_w + bb.half_w) && dy <= static_cast<int16_t>(ba.half_h + bb.half_h) ? 1
                                                                                                              : 0;
}

// The attacker may be a shell (HITCK_WORK): every byte read here lies below +384 and means the
// same in both records.
void pl_ck_sub(PLW* attacker, PLW* defender) {
  attacker->hit_bits = 0;
  uint32_t at = current_attack(attacker);
  if (at == 0) return;
  ATCK_BOX box = hit_read<ATCK_BOX>(at);
  if (!may_hit(attacker, defender, box)) return;
  uint32_t set = hit_hurt_set(defender);
  if (set == 0) return;
  HURT_SET hs = hit_read<HURT_SET>(set);
  for (uint32_t k = 0; k < hurt_box_count; k++) {
    if (hs.hurt[k] == 0) continue;
    uint32_t hurt = hit_record(defender->box_tables[hurt_box_table + k], hs.hurt[k], sizeof(HIT_BOX));
    if (hurt == 0) continue;
    if (hit_range_ck(attacker, defender, port_at<HIT_BOX>(at), port_at<HIT_BOX>(hurt)) == 0) continue;
    attacker->hit_bits = static_cast<uint8_t>(attacker->hit_bits + (1u << k));
    const int16_t* c = defender->contact_centre;
    int16_t* rec = defender->contact_box[k];
    rec[0] = c[0];
    rec[1] = c[2];
    rec[2] = c[1];
    rec[3] = c[3];
    defender->hit_choice[k] = static_cast<int16_t>(hit_abs16(c[0] - c[1]) + hit_abs16(c[2] - c[3]));
  }
  if (attacker->hit_bits != 0) {
    defender->hit_by = port_addr(attacker);
    defender->zero_920 = at;
  }
}

void hit_type_clr(PLW* w) {
  if (w->wk.live != 0 && hit_frame_byte(&w->wk, 9) == 0) opponent_of(w)->hit_type = 0;
}

void hosei_x(WORK* w) {
  int8_t shift = static_cast<int8_t>(w->frame_b2);
  w->x_int = static_cast<int16_t>(w->facing != 0 ? w->x_int + shift : w->x_int - shift);
}

int32_t atck_dist_calc(PLW* other, PLW* attacker) {
  uint32_t at = current_attack(attacker);
  if (at == 0) return 0;
  HIT_BOX a = hit_read<HIT_BOX>(at);
  int32_t gap = other->wk.x_int - attacker->wk.x_int;
  return hit_abs16(attacker->wk.facing != 0 ? gap + a.x - a.half_w : gap - a.x + a.half_w);
}

}  // extern "C"
