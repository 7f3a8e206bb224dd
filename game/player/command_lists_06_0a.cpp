// The command lists of characters 0x06-0x0a and the checks only these lists call.
#include <string.h>

#include "game/player/command_lists_00_0f.h"

using namespace lists00;

namespace {

// ---- 0x06 ----
constexpr Row s_hyaku_06 = special(chg_28k_check, 712, 1, Strength::sp_kick);
// Here and in the other special rows of this file, the special number fits the record offset as
// (record - 704) / 8: this row keeps its motion progress at 728 and starts special (728 - 704) / 8
// = 3. Two rows given the same offset would step the same progress, so a new row needs an offset
// that its list does not use yet.
constexpr Row s_harite_06 = special(rapid_p_check, 728, 3, Strength::sp_punch);

// ---- 0x07 ----
// The kicks that changed on the frame the super started, for the move code.
void record_kicks(PLW* p) {
  // The mask keeps the kick bits alone, so a punch that changes on the same frame does not reach
  // the stored value.
  int16_t bits = static_cast<int16_t>(changed_buttons(p) & cmd_kicks);
  // The field is 16 bits wide but lives in a byte array, so the copy fills +970 and +971 without
  // reading the bytes through a wider pointer.
  memcpy(kick_bits(p), &bits, sizeof bits);
}
// Two kicks together: 9 while the lever holds back, else 8.
void back_version(PLW* p) {
  // This has to run after the row has stored its number 8, or the 9 would be overwritten. With the
  // lever not held back nothing is written and 8 stands.
  if ((p->input_copy & cmd_back) != 0) p->special_no = 9;
}
constexpr Row vroll_07 = special(chg_28k_check, 728, 3, Strength::sp_kick);
// The same lever charge serves bsroll_07 with a kick. Each has its own record, 704 here and 712
// there, so both can build up during one charge and the button decides.
constexpr Row roll_07 = special(chg_46p_check, 704, 0, Strength::sp_punch);
constexpr Row bsroll_07 = special(chg_46k_check, 712, 1, Strength::sp_kick);
constexpr Row wurtop_07 = special(rapid_p_check, 744, 5, Strength::sp_punch);

// ---- 0x08 ----
constexpr Row gobru_08 = special(chg_28p_check, 736, 4, Strength::sp_punch);
constexpr Row rolling_08 = special(chg_46p_check, 712, 1, Strength::sp_punch);
constexpr Row bodrine_08 = special(chg_16k_check, 744, 5, Strength::sp_kick);

// ---- 0x09 ----
constexpr Row upper_09 = special(cmd_623p_check, 704, 0, Strength::sp_punch);
constexpr Row knee_09 = special(cmd_623k_check, 728, 3, Strength::sp_kick);
// The shell gate stands before S, so a completed motion starts nothing while one of the player's
// shells is alive. gshot_09 is held back in the same way.
constexpr Row shot_09 = shell_special(cmd_236p_check, 712, 1, Strength::sp_punch);
constexpr Row gshot_09 = shell_special(cmd_236k_check, 720, 2, Strength::sp_kick);

// ---- 0x0a: the warps (a motion, then the button pair) ----
void warp_writes(PLW* p) {
  // Zero for punch and kick warps alike, so this byte does not tell which pair was pressed; the
  // special number does, 4 for 623 with punches and 13 for 623 with kicks.
  p->attack_kind = 0;
  // The side is taken once, at the start, so an opponent who crosses over later does not change
  // the stored value by doing so.
  teleport_side(p) = p->opponent_side;
}
// The caller has to keep the pair and the strength routine in step: cmd_PP_check goes with
// sp_punch, cmd_KK_check with sp_kick. Whatever that routine finds, strength_after leaves 0, so a
// warp has no light, medium or heavy form.
constexpr Row warp(Motion m, uint16_t record, Window pair, int16_t number, Strength s) {
  return {.motion = m, .record = record, .window = pair, .gates = {gate::S}, .number = number,
          .counter = Counter::clear, .strength = s, .strength_after = 0, .after = warp_writes};
}
constexpr Row warp_cr_0a = warp(cmd_623p_check, 736, cmd_PP_check, 4, Strength::sp_punch);
constexpr Row warp_rr_0a = warp(cmd_623k_check, 808, cmd_KK_check, 13, Strength::sp_kick);
// The same motion as warp_cr_0a, but with one punch and on a record of its own, 776 instead of
// 736.
constexpr Row psy_hand_0a = special(cmd_623p_check, 776, 9, Strength::sp_punch);
constexpr Row devil_0a = special(chg_28p_check, 760, 7, Strength::sp_punch);
constexpr Row press_0a = special(chg_28k_check, 768, 8, Strength::sp_kick);
constexpr Row crush_0a = special(chg_46p_check, 744, 5, Strength::sp_punch);
constexpr Row wnee_0a = special(chg_46k_check, 704, 0, Strength::sp_kick);

}  // namespace

extern "C" {

int32_t com_s_hyaku(PLW* p) { return run(p, s_hyaku_06); }
int32_t com_s_harite(PLW* p) { return run(p, s_harite_06); }

int32_t cmd_vroll_ck(PLW* p) { return run(p, vroll_07); }
int32_t cmd_roll_ck(PLW* p) { return run(p, roll_07); }
int32_t cmd_bsroll_ck(PLW* p) { return run(p, bsroll_07); }
int32_t cmd_wurtop_ck(PLW* p) { return run(p, wurtop_07); }

int32_t com_gobru(PLW* p) { return run(p, gobru_08); }
int32_t com_rolling(PLW* p) { return run(p, rolling_08); }
int32_t com_bodrine(PLW* p) { return run(p, bodrine_08); }

int32_t cmd_upper_ck(PLW* p) { return run(p, upper_09); }
int32_t cmd_knee_ck(PLW* p) { return run(p, knee_09); }
int32_t cmd_shot_ck(PLW* p) { return run(p, shot_09); }
int32_t cmd_gshot_ck(PLW* p) { return run(p, gshot_09); }

int32_t cmd_warp_CR_ck(PLW* p) { return run(p, warp_cr_0a); }
int32_t cmd_warp_RR_ck(PLW* p) { return run(p, warp_rr_0a); }
int32_t cmd_psy_hand(PLW* p) { return run(p, psy_hand_0a); }
int32_t cmd_devil(PLW* p) { return run(p, devil_0a); }
int32_t cmd_press(PLW* p) { return run(p, press_0a); }
int32_t cmd_crush(PLW* p) { return run(p, crush_0a); }
int32_t cmd_wnee(PLW* p) { return run(p, wnee_0a); }

int32_t pl06_special_ck(PLW* p) {
  // The table is built once and shared by all calls. It holds no progress; that stays in the
  // records of the player passed in.
  static const Entry list[] = {
      {.check = com_o_tervin},
      {.check = com_f_wemtra},
      {.check = com_o_wemtra},
      {.check = com_f_fobasle},
      {.check = com_s_hyaku},
      {.check = com_s_harite},
      {.check = com_cyouhatu},
      {.check = cmd_gc06_ck},
  };
  // An entry that returns 1 ends the pass, so the order of the table is the priority among moves
  // completed on the same frame. The result is dropped and the caller gets 0 either way.
  run_list(p, list);
  return 0;
}

int32_t pl07_special_ck(PLW* p) {
  // The 4646 supers stand before the 46 specials because their motion ends in the shorter one. The
  // three-kick row needs no record, having a window but no motion, and stands before the kick
  // specials so that a single kick among the three does not win first.
  static const Entry list[] = {
      {.row = super_row(chg_4646p_check, 752, U, 6, Strength::combo_punch)},
      {.row = {.motion = chg_4646k_check, .record = 736, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 4, .strength = Strength::combo_kick, .after = record_kicks}},
      {.row = super_row(chg_1318p_check, 760, U, 7, Strength::combo_punch)},
      {.row = {.window = cmd_KKK_check, .gates = {gate::S}, .number = 8, .counter = Counter::clear,
               .strength_after = 0, .after = back_version}},
      {.check = cmd_vroll_ck},
      {.check = cmd_roll_ck},
      {.check = cmd_bsroll_ck},
      {.check = cmd_wurtop_ck},
      {.row = provoke(2, Counter::kept)},
      {.check = cmd_gc07_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl08_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = com_lv3red},
      {.check = com_r_frupa},
      {.check = com_s_bodrine},
      {.check = com_morivanda},
      {.check = com_gobru},
      {.check = com_rolling},
      {.check = com_bodrine},
      {.check = com_provoke_001DB8D0},
      {.check = com_kilvopa},
      {.check = com_dosemar},
      {.check = cmd_gc08_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl09_special_ck(PLW* p) {
  // 236236 contains both 623 and 236, so the supers have to be asked before the upper, knee and
  // shot checks. The two punch supers wait for the player's shells to be gone; the two kick supers
  // do not.
  static const Entry list[] = {
      {.row = shell_super(cmd_236236p_check, 760, gate::super, 7, Strength::combo_punch)},
      {.row = super_row(cmd_236236k_check, 744, U, 5, Strength::combo_kick)},
      {.row = shell_super(cmd_214214p_check, 768, gate::super, 8, Strength::combo_punch)},
      {.row = super_row(cmd_214214k_check, 752, U, 6, Strength::combo_kick)},
      {.check = cmd_upper_ck},
      {.check = cmd_knee_ck},
      {.check = cmd_shot_ck},
      {.check = cmd_gshot_ck},
      {.row = provoke(4, Counter::clear)},
      {.check = cmd_gc09_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl0a_special_ck(PLW* p) {
  // Each 623 warp comes before the one-button move that can share its motion: with two punches
  // cmd_warp_CR_ck is asked first, and with only one its window fails and cmd_psy_hand can take
  // the input. The 4646 supers precede crush and wnee for the same reason as any longer motion.
  static const Entry list[] = {
      {.row = super_row(chg_4646p_check, 816, U3, 14, Strength::level3)},
      {.row = super_row(chg_4646k_check, 752, U, 6, Strength::combo_kick)},
      {.row = warp(cmd_421k_check, 712, cmd_KK_check, 1, Strength::sp_kick)},
      {.row = warp(cmd_421p_check, 728, cmd_PP_check, 3, Strength::sp_punch)},
      {.check = cmd_warp_CR_ck},
      {.check = cmd_warp_RR_ck},
      {.check = cmd_psy_hand},
      {.check = cmd_devil},
      {.check = cmd_press},
      {.check = cmd_crush},
      {.check = cmd_wnee},
      {.row = provoke(2, Counter::kept)},
      {.check = cmd_gc0a_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"
