// The command lists of characters 0x0b-0x0f and the checks only these lists call: among them the
// teleports of 0x0d and 0x0f (a motion, then a button pair whose window waits out a parry) and
// the follow-ups of 0x0b and 0x0c, which start nothing and leave requests for the move code.
#include "game/player/command_lists_00_0f.h"

using namespace lists00;

namespace {

// The air kicks of 0x0b and 0x0c start high enough only: above 88 falling, 64 rising.
bool high_enough(PLW* p) { return above(p, 88, 64); }
// The row built here asks only for being airborne and for S2. The height limit is not part of it
// and has to be added with tested(), as kypa_0b and cns_0c do. The facing is left alone.
constexpr Row high_air_kick(Motion m, uint16_t record, int16_t number) {
  return {.motion = m, .record = record, .gates = {gate::air, gate::S2}, .number = number,
          .faces = Faces::no, .strength = Strength::sp_kick};
}

// ---- 0x0b ----
constexpr Row fanop2_0b = shell_special(cmd_236p_check, 784, 10, Strength::sp_punch);
constexpr Row otosi_0b = special(cmd_623k_check, 816, 14, Strength::sp_kick);
// The ground form of 214+K. jmufar_0b reads the same input on record 736 and is told apart by its
// gates, S here against air and S2 there, not by the motion.
constexpr Row mufar_0b = special(cmd_214k_check, 720, 2, Strength::sp_kick);
constexpr Row jmufar_0b = high_air_kick(cmd_214k_check, 736, 4);
// tested() puts the height check ahead of the air and S2 gates. At a height of 70 the kick starts
// while rising (over 64) but not while falling (not over 88); exactly 64 or 88 is still too low.
constexpr Row kypa_0b = tested(high_air_kick(cmd_236k_check, 800, 12), high_enough);
constexpr uint16_t mufar2_record = 792;

// ---- 0x0c ----
constexpr Row asn_0c = special(cmd_63214p_check, 712, 1, Strength::sp_punch);
constexpr Row cns_0c = tested(high_air_kick(cmd_214k_check, 744, 5), high_enough);
constexpr Row alw_0c = special(cmd_236k_check, 720, 2, Strength::sp_kick);
// No recognizer steps this record: cmd_cns2_ck raises its flag and clears it once a request is
// made.
constexpr uint16_t cns2_record = 776;

// ---- Teleports of 0x0d and 0x0f: +34 toward or away from the opponent, +505 the button kind ----
void toward_punch(PLW* p) {
  // The four functions below differ in two choices, the side and the button kind. They are
  // separate because a constant row can hold only a plain function pointer.
  teleport_side(p) = p->opponent_side;
  p->attack_kind = 0;
}
void toward_kick(PLW* p) {
  teleport_side(p) = p->opponent_side;
  p->attack_kind = 1;
}
void away_punch(PLW* p) {
  // The side is 0 or 1, so the xor gives the other one: 0 becomes 1 and 1 becomes 0.
  teleport_side(p) = p->opponent_side ^ 1;
  p->attack_kind = 0;
}
void away_kick(PLW* p) {
  teleport_side(p) = p->opponent_side ^ 1;
  p->attack_kind = 1;
}
// One special number serves all four teleports of a character, so the move code has to tell them
// apart by the side and kind bytes written in the after function. Each still needs its own record,
// because all four motions are followed in the same pass.
constexpr Row teleport(Motion m, uint16_t record, bool kick, bool away, int16_t number) {
  // The kick flag picks the window, the strength routine and the stored kind together, so they
  // cannot disagree. The strength ends at 0 for both kinds.
  return {.motion = m, .record = record, .window = kick ? cmd_KK_check : cmd_PP_check, .gates = {gate::S},
          .number = number, .counter = Counter::clear, .strength = kick ? Strength::sp_kick : Strength::sp_punch,
          .strength_after = 0,
          .after = away ? (kick ? away_kick : away_punch) : (kick ? toward_kick : toward_punch)};
}

// ---- 0x0d ----
constexpr Row melvat_f_0d = teleport(cmd_623p_check, 768, false, false, 8);
constexpr Row melvat_ff_0d = teleport(cmd_623k_check, 832, true, false, 8);
constexpr Row melvat_b_0d = teleport(cmd_421p_check, 824, false, true, 8);
constexpr Row melvat_bf_0d = teleport(cmd_421k_check, 840, true, true, 8);
// Shares 623 and punch with melvat_f_0d and differs by needing no pair, so its check has to come
// after the teleport in the list.
constexpr Row bevint_0d = special(cmd_623p_check, 704, 0, Strength::sp_punch);
constexpr Row wosten_0d = special(cmd_623k_check, 816, 14, Strength::sp_kick);
constexpr Row f_fanop_0d = shell_special(cmd_63214p_check, 784, 10, Strength::sp_punch);
// One motion, two specials: 1 on the ground through S and 4 in the air through S2. Both forms wait
// until no shell of the player is alive, and only the ground form turns.
constexpr Row fanop_0d = {.motion = cmd_236p_check, .record = 712, .gates = {gate::no_shell, gate::S},
                          .air_gates = {gate::no_shell, gate::S2}, .number = 1, .air_number = 4,
                          .faces = Faces::ground_only, .strength = Strength::sp_punch};
constexpr Row mufar_0d = kick_214(720);
constexpr Row barmok_0d = special(cmd_214p_check, 808, 13, Strength::sp_punch);

// ---- 0x0e: rows that start on the ground or in the air ----
constexpr uint8_t mode_air_turn = 16;
// On the ground the row faces the opponent after its start routine; in the air only in mode 16,
// and before it.
int32_t turn_in_mode16(PLW* p, const Row& row) {
  // The recognizer is asked before any gate, so the motion goes on being followed while the player
  // cannot act. The row's window is not looked at here, so only rows without one may be passed in.
  if (row.motion(p, record_at(p, row.record)) != 1) return 0;
  // Read once, so that the gate list, the turn and the form given to begin() all agree.
  bool air = p->airborne != 0;
  bool turns = p->wk.rtn[1] == mode_air_turn;
  if (!gates_pass(p, air ? row.air_gates : row.gates)) return 0;
  // Written only after the gates have passed, so a refused row leaves the facing as it was.
  if (air && turns) p->wk.facing = p->opponent_side;
  begin(p, row, air);
  return 1;
}
constexpr Row dark_0e = {.motion = btn_aa6cd_check, .record = 752, .gates = {gate::super3, gate::btn},
                         .air_gates = {gate::super3, gate::btn2}, .start = Start::super, .number = 6,
                         .faces = Faces::ground_only, .strength = Strength::level3};
// Special 0 on the ground, 9 in the air. The shell gate comes first in both forms, so a live shell
// stops the super before the gauge is asked.
constexpr Row esfist_0e = {.motion = cmd_23623p_check, .record = 704,
                           .gates = {gate::no_shell, gate::super, gate::super_ok},
                           .air_gates = {gate::no_shell, gate::super, gate::super_ok2}, .start = Start::super,
                           .number = 0, .air_number = 9, .faces = Faces::ground_only,
                           .strength = Strength::combo_punch};
constexpr Row val_0e = {.motion = cmd_63214k_check, .record = 760, .gates = {gate::super, gate::super_ok},
                        .air_gates = {gate::super, gate::super_ok2}, .start = Start::super, .number = 7,
                        .faces = Faces::ground_only, .strength = Strength::combo_kick};
constexpr Row vector_0e = special(cmd_63214p_check, 736, 4, Strength::sp_punch);
constexpr Row blade_0e = special(cmd_623p_check, 728, 3, Strength::sp_punch);
// The ground form is special 1 and the air form special 2, each with its own start gate behind the
// shell test.
constexpr Row fist_0e = {.motion = cmd_236p_check, .record = 712, .gates = {gate::no_shell, gate::S},
                         .air_gates = {gate::no_shell, gate::S2}, .number = 1, .air_number = 2,
                         .faces = Faces::ground_only, .strength = Strength::sp_punch};

// ---- 0x0f ----
constexpr Row melvat0_0f = teleport(cmd_623p_check, 800, false, false, 12);
constexpr Row melvat0_n_0f = teleport(cmd_623k_check, 832, true, false, 12);
constexpr Row melvat1_0f = teleport(cmd_421p_check, 840, false, true, 12);
constexpr Row melvat1_n_0f = teleport(cmd_421k_check, 848, true, true, 12);
constexpr Row bevint_0f = special(cmd_623p_check, 704, 0, Strength::sp_punch);
// The motion ends in 236, the whole motion of fanop_0f, so the list has to ask this row first.
constexpr Row fire_fanop_0f = shell_special(cmd_41236p_check, 776, 9, Strength::sp_punch);
constexpr Row fanop_0f = shell_special(cmd_236p_check, 712, 1, Strength::sp_punch);
// From a jump's first air state only.
bool first_air_state(PLW* p) { return p->airborne == 1; }
// The row needs no air gate: the test wants airborne to be exactly 1, which rules out the ground
// (0) and the later air states as well. It runs ahead of S2.
constexpr Row jp_mufar_0f = tested({.motion = cmd_63214k_check, .record = 824, .gates = {gate::S2}, .number = 15,
                                    .faces = Faces::no, .strength = Strength::sp_kick},
                                   first_air_state);
constexpr Row mufar_0f = kick_214(720);

}  // namespace

extern "C" {

int32_t com_fanop_ck2(PLW* p) { return run(p, fanop2_0b); }
int32_t com_otosi_ck(PLW* p) { return run(p, otosi_0b); }
int32_t com_mufar_ck(PLW* p) { return run(p, mufar_0b); }
int32_t com_jmufar_ck(PLW* p) { return run(p, jmufar_0b); }
int32_t com_kypa_ck(PLW* p) { return run(p, kypa_0b); }

// During special 2 a second 214+K in the air asks the move for a second kick of its strength.
void com_mufar_ck2(PLW* p) {
  // Outside special 2 the function returns before touching the record, so 792 does not step and
  // its flag is not raised.
  if (!in_special(p, 2)) return;
  CMD_REC* r = record_at(p, mufar2_record);
  r->flag = 1;
  // The recognizer comes before the airborne test, so the motion is followed on the ground too and
  // may be begun before the player leaves it. Completed on the ground it asks for nothing.
  if (cmd_214k_check(p, r) != 1 || p->airborne == 0) return;
  second_kick(p) = 1;
  // The strength comes from the kicks that changed on this very frame, the heaviest winning:
  // medium and heavy together, 0x60, give 2.
  second_kick_strength(p) = changed_kick_strength(p);
  // Clearing the record makes another request need a fresh motion.
  pl_com_clr(r);
}

int32_t cmd_asn_ck(PLW* p) { return run(p, asn_0c); }
int32_t cmd_cns_ck(PLW* p) { return run(p, cns_0c); }
int32_t cmd_alw_ck(PLW* p) { return run(p, alw_0c); }

// During the air special 3 a kick high enough asks the move for a kick of its strength.
void cmd_cns2_ck(PLW* p) {
  // Special 3 is the 1239+P row of the list below; on the ground or in another special nothing is
  // written.
  if (!in_special(p, 3) || p->airborne == 0) return;
  CMD_REC* r = record_at(p, cns2_record);
  r->flag = 1;
  // Any changed kick will do, no motion is needed. At a height of 60 it counts while falling (over
  // 56) but not while rising (not over 64), and a vertical speed of 0 is treated as rising.
  if ((changed_buttons(p) & cmd_kicks) == 0 || !above(p, 56, 64)) return;
  air_kick(p) = 1;
  air_kick_strength(p) = changed_kick_strength(p);
  pl_com_clr(r);
}

int32_t cmd_melvat_f_ck(PLW* p) { return run(p, melvat_f_0d); }
int32_t cmd_melvat_ff_ck(PLW* p) { return run(p, melvat_ff_0d); }
int32_t cmd_melvat_b_ck(PLW* p) { return run(p, melvat_b_0d); }
int32_t cmd_melvat_bf_ck(PLW* p) { return run(p, melvat_bf_0d); }
int32_t cmd_bevint_ck_001EF100(PLW* p) { return run(p, bevint_0d); }
int32_t cmd_wosten_ck(PLW* p) { return run(p, wosten_0d); }
int32_t cmd_f_fanop_ck(PLW* p) { return run(p, f_fanop_0d); }
int32_t cmd_fanop_ck_001EF2C0(PLW* p) { return run(p, fanop_0d); }
int32_t cmd_mufar_ck_001EF3B0(PLW* p) { return run(p, mufar_0d); }
int32_t cmd_barmok_ck(PLW* p) { return run(p, barmok_0d); }

int32_t cmd_dark_ck(PLW* p) { return turn_in_mode16(p, dark_0e); }
int32_t cmd_esfist_ck(PLW* p) { return turn_in_mode16(p, esfist_0e); }
int32_t cmd_val_ck(PLW* p) { return turn_in_mode16(p, val_0e); }
int32_t cmd_vector_ck(PLW* p) { return run(p, vector_0e); }
int32_t cmd_blade_ck(PLW* p) { return run(p, blade_0e); }
int32_t cmd_fist_ck(PLW* p) { return turn_in_mode16(p, fist_0e); }

int32_t com_melvat0(PLW* p) { return run(p, melvat0_0f); }
int32_t com_melvat0_n(PLW* p) { return run(p, melvat0_n_0f); }
int32_t com_melvat1(PLW* p) { return run(p, melvat1_0f); }
int32_t com_melvat1_n(PLW* p) { return run(p, melvat1_n_0f); }
int32_t com_bevint(PLW* p) { return run(p, bevint_0f); }
int32_t com_fire_fanop(PLW* p) { return run(p, fire_fanop_0f); }
int32_t com_fanop(PLW* p) { return run(p, fanop_0f); }
int32_t com_jp_mufar(PLW* p) { return run(p, jp_mufar_0f); }
int32_t com_mufar(PLW* p) { return run(p, mufar_0f); }

int32_t pl0b_special_ck(PLW* p) {
  // com_mufar_ck2 returns nothing, so a small wrapper gives the list a 0 and the later entries are
  // still asked on the frame of a request.
  static const Entry list[] = {
      {.check = com_sp_fanop_ck},
      {.check = com_sp_sulbrek_ck},
      {.check = com_sp_mufar_ck},
      {.check = com_bevoint_ck},
      {.check = com_fanop_ck2},
      {.check = com_otosi_ck},
      {.check = com_mufar_ck},
      {.check = [](PLW* q) {
         com_mufar_ck2(q);
         return 0;
       }},
      {.check = com_jmufar_ck},
      {.check = com_kypa_ck},
      {.check = com_provoke_001E7480},
      {.check = cmd_gc0b_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl0c_special_ck(PLW* p) {
  // The supers come first because 214214 ends in the 214 of cmd_cns_ck, and 23623 contains the 236
  // of cmd_alw_ck and ends in the 623 of the row for special 0.
  static const Entry list[] = {
      {.row = super_row(cmd_214214k_check, 760, U, 7, Strength::combo_kick)},
      {.row = super_row(cmd_23623k_check, 752, U, 6, Strength::combo_kick)},
      {.row = special(cmd_1239p_check, 728, 3, Strength::sp_punch)},
      {.row = special(cmd_623k_check, 704, 0, Strength::sp_kick)},
      {.check = cmd_asn_ck},
      {.check = cmd_cns_ck},
      {.check = [](PLW* q) {
         // The request is no start, so the wrapper returns 0 and lets the list go on.
         cmd_cns2_ck(q);
         return 0;
       }},
      {.check = cmd_alw_ck},
      {.row = provoke(4, Counter::kept)},
      {.check = cmd_gc0c_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl0d_special_ck(PLW* p) {
  // The teleports stand before cmd_bevint_ck_001EF100 and cmd_wosten_ck, which take the same 623
  // with a single button; the other way round, a pair would start the one-button move. The 236236
  // super has super_ok2 as its only start gate and keeps the facing.
  static const Entry list[] = {
      {.row = {.motion = btn_aa6cd_check, .record = 792, .gates = {gate::super3, gate::btn}, .start = Start::super,
               .number = 11, .strength = Strength::level3}},
      {.row = {.motion = cmd_236236p_check, .record = 776, .gates = {gate::super, gate::no_shell, gate::super_ok2},
               .start = Start::super, .number = 9, .faces = Faces::no, .strength = Strength::combo_punch}},
      {.row = shell_super(cmd_632163214p_check, 744, gate::super, 5, Strength::combo_punch)},
      {.row = super_row(cmd_23623p_check, 760, U, 7, Strength::combo_punch)},
      {.check = cmd_melvat_f_ck},
      {.check = cmd_melvat_ff_ck},
      {.check = cmd_melvat_b_ck},
      {.check = cmd_melvat_bf_ck},
      {.check = cmd_bevint_ck_001EF100},
      {.check = cmd_wosten_ck},
      {.check = cmd_f_fanop_ck},
      {.check = cmd_fanop_ck_001EF2C0},
      {.check = cmd_mufar_ck_001EF3B0},
      {.check = cmd_barmok_ck},
      {.row = provoke(12, Counter::clear)},
      {.check = cmd_gc0d_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl0e_special_ck(PLW* p) {
  // cmd_esfist_ck must precede cmd_blade_ck and cmd_fist_ck, since 23623 contains both 236 and
  // 623. The checks for dark, esfist, val and fist use turn_in_mode16; the remaining rows have a
  // ground form only.
  static const Entry list[] = {
      {.check = cmd_dark_ck},
      {.check = cmd_esfist_ck},
      {.row = super_row(cmd_23623k_check, 808, U, 13, Strength::combo_kick)},
      {.check = cmd_val_ck},
      {.check = cmd_vector_ck},
      {.check = cmd_blade_ck},
      {.check = cmd_fist_ck},
      {.row = provoke(10, Counter::clear)},
      {.check = cmd_gc0e_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl0f_special_ck(PLW* p) {
  // Longer or narrower moves come first: the teleports before com_bevint, 41236 before 236, and
  // com_jp_mufar before com_mufar, as 63214 ends in 214. Past the first air state the jump form
  // refuses, and the 214 form can still take the kick.
  static const Entry list[] = {
      {.check = com_pleasure},
      {.check = com_ex_fanop},
      {.check = com_sp_bevint},
      {.check = com_sp_fanop},
      {.check = com_melvat0},
      {.check = com_melvat0_n},
      {.check = com_melvat1},
      {.check = com_melvat1_n},
      {.check = com_bevint},
      {.check = com_fire_fanop},
      {.check = com_fanop},
      {.check = com_jp_mufar},
      {.check = com_mufar},
      {.check = com_provoke_001F82A0},
      {.check = cmd_gc0f_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"
