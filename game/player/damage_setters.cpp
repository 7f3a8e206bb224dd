// The damage reaction setters: a landed hit's reaction kind (byte 13 of the attack record) turned
// into the victim's reaction number (+391), its knock-down flag and its push-back kind, through the
// three 50-entry tables for a victim on the ground, in the air or dizzy, and knocked out.
#include "data_symbols.h"
#include "game/player/damage_shared.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"

using namespace damage;

namespace {

// A victim whose record pointer is 0 or lies outside module memory reads as kind 0, so the setters
// still choose a reaction.
uint8_t reaction_kind(const PLW* w) {
  const ATCK_BOX* box = hit_box_of(w);
  return box != nullptr ? box->reaction : 0;
}

uint8_t attack_class(const PLW* w) {
  const ATCK_BOX* box = hit_box_of(w);
  return box != nullptr ? box->kind : 0;
}

void set_kind(PLW* w, uint8_t kind) { w->hit_kind = static_cast<int8_t>(kind); }

void to_floor(PLW* w) {
  w->wk.y_frac = 0;
  w->wk.y_int = w->floor_y;
}

// Head, body and crouch reactions of strength k, and the landing reaction.
void head(PLW* w, uint8_t k) {
  // Strengths 0 to 2 give kinds 3 to 5 standing and 9 to 11 crouching: head(w, 2) on a standing
  // victim sets 5. The kind is stored before dm_set_h_back runs.
  set_kind(w, static_cast<uint8_t>((w->crouching != 0 ? 9 : 3) + k));
  dm_set_h_back(w);
}
void body(PLW* w, uint8_t k) {
  // Standing kinds are 6 to 8. A crouching victim gets the same 9 to 11 as from head, so the two
  // differ only while it stands.
  set_kind(w, static_cast<uint8_t>((w->crouching != 0 ? 9 : 6) + k));
  dm_set_h_back(w);
}
void sit(PLW* w, uint8_t k) {
  set_kind(w, static_cast<uint8_t>(9 + k));
  dm_set_h_back(w);
}

void knocked_down(PLW* w, uint8_t kind) {
  w->state_466 = 1;
  set_kind(w, kind);
}

// Clears the airborne flag together with setting the height, so that the two agree when the
// reaction starts.
void on_the_floor(PLW* w, uint8_t kind) {
  w->state_466 = 1;
  w->airborne = 0;
  set_kind(w, kind);
  to_floor(w);
}

}  // namespace

extern "C" {

void dm_set_nml(PLW* w, uint32_t) {
  uint8_t k = reaction_kind(w);
  // Strengths above 2 count as 2, which keeps the kind inside its group of three: a record byte of
  // 7 on a standing victim ends as 5 or 8.
  uint8_t s = k <= 1 ? k : 2;
  // Compared as unsigned 16-bit values, so 0xFFFF is the largest and not -1; equal values take the
  // body branch.
  if (static_cast<uint16_t>(w->hit_choice[0]) < static_cast<uint16_t>(w->hit_choice[1])) {
    head(w, s);
  } else {
    body(w, s);
  }
}

void dm_set_head0(PLW* w, uint32_t) { head(w, 0); }
void dm_set_head1(PLW* w, uint32_t) { head(w, 1); }
void dm_set_head2(PLW* w, uint32_t) { head(w, 2); }
void dm_set_body0(PLW* w, uint32_t) { body(w, 0); }
void dm_set_body1(PLW* w, uint32_t) { body(w, 1); }
void dm_set_body2(PLW* w, uint32_t) { body(w, 2); }
void dm_set_sit0(PLW* w, uint32_t) { sit(w, 0); }
void dm_set_sit1(PLW* w, uint32_t) { sit(w, 1); }
void dm_set_sit2(PLW* w, uint32_t) { sit(w, 2); }

void dm_set_tobi(PLW* w, uint32_t) {
  // Inside a custom combo an earlier knock-down stays: the victim keeps falling.
  if (opponent_of(w)->cc_timer == 0) w->state_466 = 0;
  // One of these is enough for kind 13. Kind 12 is reached just with state_466 at 0, so that
  // branch has no need to clear it.
  if (w->dizzy_pending != 0 || attack_class(w) != 0 || w->vitality < 0 || w->state_466 != 0) {
    knocked_down(w, 13);
  } else {
    set_kind(w, 12);
  }
}

void dm_set_down(PLW* w, uint32_t) { knocked_down(w, 13); }
void dm_set_die(PLW* w, uint32_t) { knocked_down(w, 13); }
// The record byte is itself the kind here, with no strength offset or crouch choice. The kihon and
// ranbu setters do the same but leave state_466 as it was.
void dm_set_ashi(PLW* w, uint32_t) { knocked_down(w, reaction_kind(w)); }
void dm_set_dkihon(PLW* w, uint32_t) { knocked_down(w, reaction_kind(w)); }
void dm_set_vec(PLW* w, uint32_t) { knocked_down(w, reaction_kind(w)); }
void dm_set_kihon(PLW* w, uint32_t) { set_kind(w, reaction_kind(w)); }
void dm_set_ranbu(PLW* w, uint32_t) { set_kind(w, reaction_kind(w)); }

void dm_set_hbokki(PLW* w, uint32_t) {
  set_kind(w, 5);
  w->crouching = 0;
}
void dm_set_bbokki(PLW* w, uint32_t) {
  set_kind(w, 8);
  w->crouching = 0;
}

void dm_set_fdown(PLW* w, uint32_t) { knocked_down(w, 21); }
void dm_set_pdown(PLW* w, uint32_t) { knocked_down(w, 24); }
void dm_set_edown(PLW* w, uint32_t) { knocked_down(w, 27); }
void dm_set_poidown(PLW* w, uint32_t) { knocked_down(w, 42); }

void dm_set_guru(PLW* w, uint32_t) {
  pl_spin_sd(w);
  knocked_down(w, 26);
}

void dm_set_sleep(PLW* w, uint32_t) { on_the_floor(w, 30); }
void dm_set_ne(PLW* w, uint32_t) { on_the_floor(w, 32); }

void dm_set_kuzure(PLW* w, uint32_t) {
  w->round_flag = 1;
  set_kind(w, 33);
  w->pushback_kind = 0;
}

void dm_set_poison(PLW* w, uint32_t) {
  w->crouching = 0;
  w->step_331 = 1;
  w->air_reactions = 0;
  w->countdown_321 = 2;
  set_kind(w, reaction_kind(w));
}

void dm_set_land(PLW* w, uint32_t) {
  w->state_466 = 0;
  w->crouching = 0;
  w->airborne = 0;
  to_floor(w);
  set_kind(w, 8);
  dm_set_h_back(w);
}

void dm_set_trabe(PLW* w, uint32_t) {
  set_kind(w, 49);
  w->crouching = 0;
}

void pl_spin_sd(PLW* w) {
  if (CS_Option_Work[12] == 0) return;
  uint8_t c = w->wk.char_id;
  uint8_t cos = 0;
  // An id past the table reports a hole and keeps cos at 0, so the sound is still requested, as
  // number 57.
  if (c < port_data_size_Cos_Player_tbl) {
    cos = Cos_Player_tbl[c];
  } else {
    port_asm_hole("Cos_Player_tbl");
  }
  sdRequestN(17, cos != 0 ? 56 : 57, get_2d_pan(&w->wk) / 24, side_of(w));
}

}  // extern "C"
