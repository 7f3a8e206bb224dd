// What command entry, the move start checks and the parry and just-defend code share: the groove
// abilities and windows they read by place in the player record, the per-side settings of the
// system record, and the writes every start check makes when it lets a move start.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"
#include "game/player/hit_boxes.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/module_address.h"

// Routines of other areas not built yet, called by name; the tests point them at recorders.
namespace entry_call {
extern port_routine<void(PLW*)> pl_special_set;
extern port_routine<int32_t(PLW*)> max_start_ok_ck;
extern port_routine<int32_t(PLW*)> pl_oricom_ok_ck_vanilla;
extern port_routine<void(PLW*, int32_t)> super_calc;
extern port_named<void(PLW*)> atemi_nando;
extern port_routine<void(PLW*)> ef_gcancel_set;
extern port_routine<void(PLW*)> pl_block_sd;
extern port_routine<void(PLW*, int32_t)> pl_guard_sd;
extern port_routine<void(PLW*)> pl_jdef_sd;
extern port_routine<void(PLW*, PLW*)> shock_set;
extern port_routine<void(PLW*, int32_t)> dm_rate_set;
extern port_routine<void(PLW*)> dm_set_h_back;
extern port_routine<void(PLW*)> ef_blocking_set;
extern port_routine<void(PLW*)> ef_just_dif_set;
}  // namespace entry_call

namespace entry {

// Routine-0 modes the start checks name.
enum : uint8_t {
  mode_jump = 3,
  mode_normal = 5,
  mode_special = 7,
  mode_super = 8,
  mode_custom_combo = 0x0F,
  mode_parry = 0x0D,
  mode_just_defend = 0x12,
  mode_roll = 0x13,
};

// Groove abilities (+490..+499) by their place.
inline uint8_t& parry_allowed(PLW* p) { return p->groove_props490[491 - 490]; }
inline uint8_t& jd_allowed(PLW* p) { return p->groove_props490[492 - 490]; }
inline uint8_t& special_from_attack(PLW* p) { return p->groove_props490[495 - 490]; }
inline uint8_t& super_from_special(PLW* p) { return p->groove_props490[496 - 490]; }
inline uint8_t& gc_attack_allowed(PLW* p) { return p->groove_props490[497 - 490]; }
inline uint8_t& gc_roll_allowed(PLW* p) { return p->groove_props490[498 - 490]; }
// +404: a shell of the player connected (2 for a shell of a super).
inline uint8_t& shell_contact(PLW* p) { return p->reaction_402[404 - 402]; }
inline uint8_t& auto_parry(PLW* p) { return p->countdown_586[0]; }
inline uint8_t& auto_jd(PLW* p) { return p->countdown_586[1]; }

// Parry windows +445..+447 and their lockouts +448..+450; just-defend windows +454..+456 and
// lockouts +457..+459.
inline uint8_t* parry_window(PLW* p) { return &p->countdown_445[0]; }
inline uint8_t* parry_lock(PLW* p) { return &p->countdown_445[3]; }
inline uint8_t* jd_window(PLW* p) { return &p->countdown_454[0]; }
inline uint8_t* jd_lock(PLW* p) { return &p->countdown_454[3]; }

inline PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
inline bool in_play(const PLW* p) { return p->wk.phase == 1 && p->wk.rtn[0] == 0; }
inline bool at(const PLW* p, uint8_t mode, uint8_t step) { return p->wk.rtn[1] == mode && p->wk.rtn[2] == step; }
inline bool jumps_forbidden(const PLW* p) { return p->jump_kind == 0xFF; }
inline bool both_free(const PLW* p) { return p->move_priority == 0 && opponent(p)->move_priority == 0; }

// Time over, round end and the third fight-wide byte (+50, the low byte of its word).
inline bool fight_stopped() {
  const SYSTEM_WORK* s = sys_work();
  return s->time_over != 0 || s->ko != 0 || static_cast<uint8_t>(s->join_hold) != 0;
}

// A side's byte of a per-side setting pair; a side byte other than 0 or 1 reads `none`, never the
// byte after the pair.
inline uint8_t side_setting(const PLW* p, const uint8_t (&pair)[2], uint8_t none) {
  return p->side_no <= 1 ? pair[p->side_no] : none;
}

// The s16 at +387 and the s16 at +421 sit at odd places: written a byte at a time, low first.
inline void clear_387(PLW* p) {
  p->air_reactions = 0;
  p->reaction_388 = 0;
}
inline void reaction_end_set(PLW* p) {
  p->reaction_end = 1;
  p->reaction_end2 = 0;
}
// The bytes every start check clears when it lets the move start.
inline void start_clears(PLW* p) {
  p->air_step = 0;
  p->round_flag = 0;
  p->crouching = 0;
}

// Byte 30 of the current attack box (frame byte 9 of the table at +368); 0 when unreadable.
inline uint8_t attack_box_cancel(const PLW* p) {
  uint32_t box = hit_record(p->box_tables[atck_box_table], hit_frame_byte(&p->wk, 9), sizeof(ATCK_BOX));
  // The table address comes from character data, so the record may sit at any byte.
  return box != 0 ? hit_read<uint8_t>(box + offsetof(ATCK_BOX, b30)) : 0;
}

// The guard-crush gauge after a guard cancel by the side's guard-gauge setting: 1 empties it,
// 0 lowers it by `cost` with a result not above 0 (as a signed byte) made 0, others leave it.
inline void guard_cancel_gauge(PLW* p, int32_t cost) {
  uint8_t s = side_setting(p, sys_work()->guard_hold, 0xFF);
  if (s == 1) {
    p->guard_value = 0;
  } else if (s == 0) {
    int8_t v = static_cast<int8_t>(p->guard_value - cost);
    p->guard_value = v <= 0 ? 0 : v;
  }
}

// A guard cancel marks its side in pl_action_flag; a side byte other than 0 or 1 marks nothing.
inline void action_flag_set(PLW* p) {
  if (p->side_no <= 1) {
    pl_action_flag[p->side_no] = 1;
  } else {
    port_asm_hole("pl_action_flag: side byte outside 0-1");
  }
}

// The guard-cancel attack entry of a character: the groove allows it, the guard-cancel input came
// and the guard stun may be left; then the character's move `number`, counter flag, medium
// strength, facing and the start. 1 when started.
int32_t gc_attack_entry(PLW* p, uint16_t number);

}  // namespace entry
