// The command lists of characters 0x2c-0x2f and the checks only they call: the teleports of 0x2d
// and 0x2e (a motion and a button pair), moves with an air and a ground form, and the kick pairs of
// 0x2f that share one window.
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/command_lists_1e_2f.h"

using namespace command_row;
using namespace lists_1e_2f;

namespace {

// Decides which special or super move the player's input starts this frame, for four characters.
// Each character's list function hands run_list an ordered table whose entries are rows written in
// place or small checks, most of which run one shared row. A row joins a motion on a command
// record, or a button window, to the gates and writes of a move, and the first entry that starts
// one ends the pass, so table order is priority. All state lives in the player record: the command
// records from offset 704 up, the move number, and the side or variant bytes that a row's `after`
// writes.
constexpr Gate only_S2[] = {gate::S2, gate::end};

// ---- 0x2c ----
const Row barmok = {.motion = cmd_63214k_check, .record = 736, .gates = {gate::S}, .number = 4,
                    .strength = Strength::sp_kick};
const Row olsarn = {.motion = cmd_623p_check, .record = 704, .gates = {gate::S}, .number = 0,
                    .strength = Strength::sp_punch};
const Row vikrel = {.motion = cmd_236p_check, .record = 712, .gates = {gate::S}, .number = 1,
                    .strength = Strength::sp_punch};
const Row darbin = {.motion = cmd_236k_check, .record = 720, .gates = {gate::S}, .number = 2,
                    .strength = Strength::sp_kick};
// Two punches changed with the motion select the variant; the move starts either way.
void helnop_variant(PLW* p) {
  // The flag is raised before the pair test and dropped when that answers anything but 1, so a
  // single punch leaves 0. pl_sp_punch comes last, when the flag already has its final value.
  p->wk.timer0 = 1;
  if (cmd_PP_check(p) != 1) p->wk.timer0 = 0;
  row_call::pl_sp_punch(p, record_at(p, 728));
}
// No strength routine is named, so begin does not call pl_sp_punch a second time. helnop_variant
// makes that call on record 728 itself, and the two offsets must change together.
const Row helnop = {.motion = cmd_214p_check, .record = 728, .gates = {gate::S}, .number = 3,
                    .after = helnop_variant};
// The air super's kick strength from the opponent-relative changed word: heavy 2, medium 1, else 0.
void air_kick_strength(PLW* p) {
  uint8_t w = static_cast<uint8_t>(p->lever_opponent[lever_changed]);
  // Heavy is tested first, so medium and heavy together, 0x60, give 2, while light alone, 0x10,
  // gives 0. The level-3 start has already cleared the command records here, so the strength comes
  // from the lever word and not from the row's record.
  p->wk.kind[2] = (w & 0x40) != 0 ? 2 : (w & 0x20) != 0 ? 1 : 0;
}

// ---- teleports of 0x2d and 0x2e: +34 the side to go to, +505 0 for punches, 1 for kicks ----
void toward_punch(PLW* p) {
  // begin has already turned the player toward opponent_side by now, as the teleport rows keep the
  // default facing rule. The destination is stored apart from the facing, in kind[2].
  p->wk.kind[2] = p->opponent_side;
  p->attack_kind = 0;
}
void toward_kick(PLW* p) {
  p->wk.kind[2] = p->opponent_side;
  p->attack_kind = 1;
}
void away_punch(PLW* p) {
  // The exclusive or swaps the sides: opponent_side 0 stores 1, and 1 stores 0.
  p->wk.kind[2] = p->opponent_side ^ 1;
  p->attack_kind = 0;
}
void away_kick(PLW* p) {
  p->wk.kind[2] = p->opponent_side ^ 1;
  p->attack_kind = 1;
}
// The motion must report and the pair window must then pass, so a motion finished with one button
// goes on to later entries. `kicks` picks the window and the strength routine but not attack_kind,
// which `side` writes, so true has to come with one of the kick functions. A strength_after of 0
// replaces any value the strength routine put in p->strength.
constexpr Row teleport(Motion motion, uint16_t record, int16_t number, bool kicks, void (*side)(PLW*)) {
  return Row{.motion = motion, .record = record, .window = kicks ? cmd_KK_check : cmd_PP_check, .gates = {gate::S},
             .number = number, .counter = Counter::clear, .strength = kicks ? Strength::sp_kick : Strength::sp_punch,
             .strength_after = 0, .after = side};
}
// The four teleports of 0x2d start the same move, number 8, and only kind[2] and attack_kind tell
// them apart. Each has its own record, since two recognizers stepping one record would disturb
// each other's progress.
const Row melvat_f_2d = teleport(cmd_623p_check, 768, 8, false, toward_punch);
const Row melvat_ff_2d = teleport(cmd_623k_check, 832, 8, true, toward_kick);
const Row melvat_b_2d = teleport(cmd_421p_check, 824, 8, false, away_punch);
const Row melvat_bf_2d = teleport(cmd_421k_check, 840, 8, true, away_kick);
// This set differs from that of 0x2d in the number, 14, and in the first record: 816 instead of
// 768, which excut uses for this character.
const Row melvat_f_2e = teleport(cmd_623p_check, 816, 14, false, toward_punch);
const Row melvat_ff_2e = teleport(cmd_623k_check, 832, 14, true, toward_kick);
const Row melvat_b_2e = teleport(cmd_421p_check, 824, 14, false, away_punch);
const Row melvat_bf_2e = teleport(cmd_421k_check, 840, 14, true, away_kick);

// ---- 0x2d ----
const Row bevint_2d = {.motion = cmd_623p_check, .record = 704, .gates = {gate::S}, .number = 0,
                       .strength = Strength::sp_punch};
// no_shell stands before S, so with a shell alive the row is refused without calling pl_sp_ok_ck.
const Row f_fanop = {.motion = cmd_63214p_check, .record = 784, .gates = {gate::no_shell, gate::S}, .number = 10,
                     .strength = Strength::sp_punch};
// In the air the second gate list applies and the number becomes 4 instead of 1. A live shell
// blocks both forms, and the air form keeps its current facing.
const Row fanop_2d = {.motion = cmd_236p_check, .record = 712, .gates = {gate::no_shell, gate::S},
                      .air_gates = {gate::no_shell, gate::S2}, .number = 1, .air_number = 4,
                      .faces = Faces::ground_only, .strength = Strength::sp_punch};
const Row mufar_2d = {.motion = cmd_214k_check, .record = 720, .gates = {gate::S}, .air_gates = {gate::S2},
                      .number = 2, .air_number = 3, .faces = Faces::ground_only, .strength = Strength::sp_kick};
// The motion alone is not enough: the three-button window must pass in the same call. With no
// strength routine named, p->strength stays as the starter left it.
const Row hovalti_u = {.motion = cmd_22p_check, .record = 808, .window = cmd_PPP_check, .gates = {gate::S},
                       .number = 13};
const Row hovalti_d = {.motion = cmd_22k_check, .record = 816, .window = cmd_KKK_check, .gates = {gate::S},
                       .number = 14};

// ---- 0x2e ----
const Row cobrint = {.motion = cmd_236236k_check, .record = 776, .gates = {gate::super, gate::super_ok},
                     .start = Start::super, .number = 9, .strength = Strength::combo_kick};
// Reads the same motion as melvat_ff_2e, on another record. The teleport is tried earlier and
// needs two kicks, so a single kick falls through to this row.
const Row jcut = {.motion = cmd_623k_check, .record = 728, .gates = {gate::S}, .number = 3,
                  .strength = Strength::sp_kick};
const Row pemsu = {.motion = cmd_41236k_check, .record = 720, .gates = {gate::no_shell, gate::S}, .number = 2,
                   .strength = Strength::sp_kick};
const Row hulmer = {.motion = cmd_63214p_check, .record = 736, .gates = {gate::S}, .number = 4,
                    .strength = Strength::sp_punch};
// The landing test comes first, so pl_sp_ok_ck2 is asked only when land_pos_ck2 has answered 0 and
// no shell is alive.
const Row jdsmash = {.motion = cmd_236p_check, .record = 752, .gates = {gate::land24, gate::no_shell, gate::S2},
                     .number = 6, .strength = Strength::sp_punch};
const Row nidel_2e = {.motion = cmd_236p_check, .record = 704, .gates = {gate::no_shell, gate::S}, .number = 0,
                      .strength = Strength::sp_punch};
const Row excut = {.motion = cmd_63214k_check, .record = 768, .gates = {gate::S}, .number = 8,
                   .strength = Strength::sp_kick};

// ---- 0x2f ----
const Row limurex = {.motion = cmd_236p_check, .record = 728, .gates = {gate::S}, .number = 3,
                     .strength = Strength::sp_punch};
const Row delta_air = {.motion = cmd_214p_check, .record = 760, .gates = {gate::S}, .number = 7,
                       .strength = Strength::sp_punch};
const Row delta_esc = {.motion = cmd_214k_check, .record = 752, .gates = {gate::S}, .number = 6,
                       .strength = Strength::sp_kick};
// +34: the direction of the jump, 255 with the lever back, else 1.
const Row far_jump = {.window = cmd_KKK_check, .gates = {gate::S}, .number = 11, .counter = Counter::clear,
                      .after = [](PLW* p) { p->wk.kind[2] = (p->lever_face[lever_current] & cmd_back) != 0 ? 255 : 1; }};
// The row has no window or gates because cmd_feint2_ck tests them itself and goes straight to
// begin. A neutral lever gives 255 here, but 1 in far_jump.
const Row feint2 = {.number = 12, .counter = Counter::clear,
                    .after = [](PLW* p) { p->wk.kind[2] = (p->lever_face[lever_current] & cmd_forward) != 0 ? 1 : 255; }};

}  // namespace

extern "C" {

// A check on a row with a motion steps its command record even when no move starts, so calling it
// twice in a frame would advance the recognizer twice.
int32_t cmd_barmok_ck_00257090(PLW* p) { return run(p, barmok); }
int32_t cmd_olsarn_ck(PLW* p) { return run(p, olsarn); }
int32_t cmd_vikrel_ck(PLW* p) { return run(p, vikrel); }
int32_t cmd_darbin_ck(PLW* p) { return run(p, darbin); }
int32_t cmd_helnop_ck(PLW* p) { return run(p, helnop); }
int32_t cmd_gc2c_ck(PLW* p) { return entry::gc_attack_entry(p, 10); }

// Supers stand before specials because the longer motions contain the shorter ones: 236236p ends
// in the 236p of cmd_vikrel_ck. When the super's gates refuse, the list goes on and the special
// can still start from the same press.
int32_t pl2c_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_236236p_check, .record = 744, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 5, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_236236k_check, .record = 768, .gates = {gate::no_shell, gate::super, gate::super_ok},
               .start = Start::super, .number = 8, .strength = Strength::combo_kick}},
      {.row = {.motion = cmd_214214p_check, .record = 752, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 6, .strength = Strength::level3}},
      {.row = {.motion = cmd_214214k_check, .record = 776, .gates = {gate::no_shell, gate::super3, gate::super_ok2},
               .start = Start::super, .number = 9, .faces = Faces::no, .strength = Strength::level3,
               .after = air_kick_strength}},
      {.check = cmd_barmok_ck_00257090},
      {.check = cmd_olsarn_ck},
      {.check = cmd_vikrel_ck},
      {.check = cmd_darbin_ck},
      {.check = cmd_helnop_ck},
      {.row = provoke(7)},
      {.check = cmd_gc2c_ck},
  };
  // The answer is dropped, so the caller gets 0 whether or not a move started.
  run_list(p, list);
  return 0;
}

int32_t cmd_nidko_ck_00259DE0(PLW* p) {
  // The longer 236236p is tried earlier in the list, on record 776. This motion keeps its own
  // progress in record 760 and asks super_ok where the longer one asks super_ok2.
  static const Row row = {.motion = cmd_23623p_check, .record = 760, .gates = {gate::super, gate::super_ok},
                          .start = Start::super, .number = 7, .strength = Strength::combo_punch};
  return run(p, row);
}
int32_t cmd_melvat_f_ck_00259E80(PLW* p) { return run(p, melvat_f_2d); }
int32_t cmd_melvat_ff_ck_00259F40(PLW* p) { return run(p, melvat_ff_2d); }
int32_t cmd_melvat_b_ck_0025A000(PLW* p) { return run(p, melvat_b_2d); }
int32_t cmd_melvat_bf_ck_0025A0C0(PLW* p) { return run(p, melvat_bf_2d); }
int32_t cmd_bevint_ck_0025A180(PLW* p) { return run(p, bevint_2d); }
int32_t cmd_f_fanop_ck_0025A210(PLW* p) { return run(p, f_fanop); }
int32_t cmd_fanop_ck_0025A2B0(PLW* p) { return run(p, fanop_2d); }
int32_t cmd_mufar_ck_0025A3A0(PLW* p) { return run(p, mufar_2d); }
int32_t cmd_hovalti_u_ck(PLW* p) { return run(p, hovalti_u); }
int32_t cmd_hovalti_d_ck(PLW* p) { return run(p, hovalti_d); }
int32_t cmd_gc2d_ck(PLW* p) { return entry::gc_attack_entry(p, 6); }

// The teleports precede bevint, which shares 623p with melvat_f: two punches start the teleport,
// while one punch fails its window and reaches bevint. In the reverse order bevint would take the
// pair too, as it has no window.
int32_t pl2d_special_ck(PLW* p) {
  // Outside the teleports, a row with a motion has its record at 704 + 8 * number, counting the
  // ground number where there are two: number 11 gives 792. A new motion needs a slot no other
  // entry uses.
  static const Entry list[] = {
      {.row = {.motion = btn_aa6cd_check, .record = 792, .gates = {gate::super3, gate::btn},
               .start = Start::super, .number = 11, .strength = Strength::level3}},
      {.row = {.motion = cmd_6321463214k_check, .record = 800, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 12, .strength = Strength::level3}},
      {.row = {.motion = cmd_236236p_check, .record = 776, .gates = {gate::super, gate::no_shell, gate::super_ok2},
               .start = Start::super, .number = 9, .faces = Faces::no, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_632163214p_check, .record = 744, .gates = {gate::super, gate::no_shell, gate::super_ok},
               .start = Start::super, .number = 5, .strength = Strength::combo_punch}},
      {.check = cmd_nidko_ck_00259DE0},
      {.check = cmd_melvat_f_ck_00259E80},
      {.check = cmd_melvat_ff_ck_00259F40},
      {.check = cmd_melvat_b_ck_0025A000},
      {.check = cmd_melvat_bf_ck_0025A0C0},
      {.check = cmd_bevint_ck_0025A180},
      {.check = cmd_f_fanop_ck_0025A210},
      {.check = cmd_fanop_ck_0025A2B0},
      {.check = cmd_mufar_ck_0025A3A0},
      {.check = cmd_hovalti_u_ck},
      {.check = cmd_hovalti_d_ck},
      {.row = provoke(18)},
      {.check = cmd_gc2d_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_cobrint_ck_0025DDC0(PLW* p) { return run(p, cobrint); }
int32_t cmd_melvat_f_ck_0025D860(PLW* p) { return run(p, melvat_f_2e); }
int32_t cmd_melvat_ff_ck_0025D920(PLW* p) { return run(p, melvat_ff_2e); }
int32_t cmd_melvat_b_ck_0025D9E0(PLW* p) { return run(p, melvat_b_2e); }
int32_t cmd_melvat_bf_ck_0025DAA0(PLW* p) { return run(p, melvat_bf_2e); }
int32_t cmd_jcut_ck_0025DF00(PLW* p) { return run(p, jcut); }
int32_t cmd_pemsu_ck_0025DF90(PLW* p) { return run(p, pemsu); }
int32_t cmd_hulmer_ck_0025E180(PLW* p) { return run(p, hulmer); }
// Its record steps only in the air.
int32_t cmd_jdsmash_ck_0025E0C0(PLW* p) { return p->airborne != 0 ? run(p, jdsmash) : 0; }
// Shares 236p with jdsmash, which the list tries first. On the ground jdsmash returns before its
// recognizer, so of the two only this row's record steps there.
int32_t cmd_nidel_ck_0025E210(PLW* p) { return run(p, nidel_2e); }
int32_t cmd_excut_ck(PLW* p) { return run(p, excut); }
int32_t cmd_gc2e_ck(PLW* p) { return entry::gc_attack_entry(p, 11); }

// Longer motions come ahead of those they end with: 6321463214p before hulmer's 63214p, and
// 641236p before nidel's 236p. excut stands after the provoke, so a provoke that starts keeps
// excut's record from stepping that frame.
int32_t pl2e_special_ck(PLW* p) {
  // char_byte 966 is zeroed only once the 641236p move has started, since `after` is the last step
  // of begin.
  static const Entry list[] = {
      {.row = {.motion = btn_aa6cd_check, .record = 800, .gates = {gate::super3, gate::btn},
               .start = Start::super, .number = 12, .strength = Strength::level3}},
      // Level 3 that keeps the records.
      {.row = {.motion = cmd_6321463214p_check, .record = 808, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 13, .strength_after = 2}},
      {.row = {.motion = cmd_641236p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
               .strength = Strength::sp_punch, .after = [](PLW* q) { char_byte(q, 966) = 0; }}},
      {.row = {.motion = cmd_2363214p_check, .record = 760, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::combo_punch}},
      {.check = cmd_cobrint_ck_0025DDC0},
      {.check = cmd_melvat_f_ck_0025D860},
      {.check = cmd_melvat_ff_ck_0025D920},
      {.check = cmd_melvat_b_ck_0025D9E0},
      {.check = cmd_melvat_bf_ck_0025DAA0},
      {.check = cmd_jcut_ck_0025DF00},
      {.check = cmd_pemsu_ck_0025DF90},
      {.check = cmd_hulmer_ck_0025E180},
      {.check = cmd_jdsmash_ck_0025E0C0},
      {.check = cmd_nidel_ck_0025E210},
      {.row = provoke(10)},
      {.check = cmd_excut_ck},
      {.check = cmd_gc2e_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_limurex_ck(PLW* p) { return run(p, limurex); }
int32_t cmd_delta_air_ck(PLW* p) { return run(p, delta_air); }
int32_t cmd_delta_esc_ck(PLW* p) { return run(p, delta_esc); }
// The row has no motion, so its record offset stays 0, the start of the player record itself.
// Naming a strength routine in it would hand over those bytes as a command record.
int32_t cmd_far_jump_ck(PLW* p) { return run(p, far_jump); }

// In the air, falling, and within 32 of the ground level (unsigned, as the game compares them).
int32_t cmd_feint2_ck(PLW* p) {
  // The kicks and the gate are asked before the height, so pl_sp_ok_ck2 is called even for a
  // player on the ground.
  if (cmd_KKK_check(p) != 1 || !gates_pass(p, only_S2)) return 0;
  // With floor_y 0 the limit is 32: a y_int of 20 passes and 40 fails. A y_int of -1 becomes 65535
  // and fails, so just below the floor does not count as near.
  bool near_ground = static_cast<uint16_t>(p->floor_y + 32) >= static_cast<uint16_t>(p->wk.y_int);
  if (p->airborne == 0 || p->wk.speed_y >= 0 || !near_ground) return 0;
  // Passing true changes nothing for this row: it has no air number, so 12 is used, and it faces
  // the opponent in either form.
  begin(p, feint2, true);
  return 1;
}

int32_t cmd_gc2f_ck(PLW* p) { return entry::gc_attack_entry(p, 10); }

// far_jump and feint2 both want three kicks. Where S passes, the jump wins; feint2 is reached only
// when it does not start.
int32_t pl2f_special_ck(PLW* p) {
  // The provoke asks for Counter::set, so attacking ends at 1, where the provokes of the other
  // three lists leave 0.
  static const Entry list[] = {
      {.row = {.motion = cmd_236236p_check, .record = 704, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 0, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_214214p_check, .record = 712, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 1, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_236236k_check, .record = 720, .gates = {gate::no_shell, gate::super, gate::super_ok},
               .start = Start::super, .number = 2, .strength = Strength::combo_kick}},
      {.row = {.motion = cmd_623k_check, .record = 736, .gates = {gate::no_shell, gate::S}, .number = 4,
               .strength = Strength::sp_kick}},
      {.check = cmd_limurex_ck},
      {.row = {.window = cmd_PPP_check, .gates = {gate::S}, .number = 5}},
      {.check = cmd_delta_air_ck},
      {.check = cmd_delta_esc_ck},
      {.check = cmd_far_jump_ck},
      {.check = cmd_feint2_ck},
      {.row = provoke(9, Counter::set)},
      {.check = cmd_gc2f_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"
