// The command lists of characters 0x1e-0x22 and the checks only they call: moves that need the
// companion of 0x1e and its follow-ups out of special 6, the repeated hit of 0x1f's special 4,
// the button holds of 0x20 and the air forms of 0x21.
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/command_lists_1e_2f.h"

using namespace command_row;
using namespace lists_1e_2f;

namespace {

// ---- 0x1e ----
// The follow-ups of special 6 once its move code opened them (+968).
int32_t special6_open(PLW* p) { return char_byte(p, 968) != 0 && in_special(p, 6) ? 1 : 0; }

// Vandok reads 421 and qelo 412 with the same punch buttons; each row steps its own record, so
// both can follow one lever movement. The list asks vandok first, which decides a frame on which
// both are complete.
const Row vandok = {.motion = cmd_421p_check, .record = 784, .gates = {gate::S}, .number = 10,
                    .strength = Strength::sp_punch};
const Row qelo = {.motion = cmd_412p_check, .record = 712, .gates = {gate::S}, .number = 1,
                  .strength = Strength::sp_punch};
// Reads the same 236p as eye further down. Dulb steps record 736 and is held by gate S, while eye
// steps 768 and is held by its window.
const Row dulb = {.motion = cmd_236p_check, .record = 736, .gates = {gate::S}, .number = 4,
                  .strength = Strength::sp_punch};
// This is the special 6 that special6_open looks for. The companion window must allow it, and
// companion_sent runs once it has started.
const Row tukamaru = {.motion = cmd_214k_check, .record = 752, .window = companion, .gates = {gate::S}, .number = 6,
                      .counter = Counter::clear, .strength = Strength::sp_kick, .after = companion_sent};
// No gates are listed, since this starts out of a running special: the window decides instead.
// Both of its halves are needed, special 6 in progress and +968 set by its move code. Eye follows
// the same scheme.
const Row sefol = {.motion = cmd_214p_check, .record = 760, .window = special6_open, .number = 7,
                   .strength = Strength::sp_punch};
const Row eye = {.motion = cmd_236p_check, .record = 768, .window = special6_open, .number = 8,
                 .strength = Strength::sp_punch};

// ---- 0x1f ----
const Row poltarven = {.motion = cmd_236p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
                       .strength = Strength::sp_punch};
// cmd_lisomer_ck_0022EAF0 reads this same record again once special 4 runs. Clearing it at the
// start keeps the motion that began the special from also counting toward a repeat.
void lisomer_clear(PLW* p) { pl_com_clr(record_at(p, 736)); }
const Row lisomer = {.motion = cmd_214p_check, .record = 736, .gates = {gate::S}, .number = 4,
                     .strength = Strength::sp_punch, .after = lisomer_clear};

// ---- 0x20 ----
constexpr Gate only_S[] = {gate::S, gate::end};

// A button hold starts on any level, takes level - 1 as its strength and clears only its record.
int32_t hold(PLW* p, Motion hold_check, uint16_t record, int16_t number) {
  // The hold check runs before the gates, so the count goes on while specials are refused.
  CMD_REC* r = record_at(p, record);
  int32_t level = hold_check(p, r);
  // Level 0 means no hold was released. Turning it away here also protects the strength below,
  // where 0 - 1 would be stored as 255.
  if (level == 0 || !gates_pass(p, only_S)) return 0;
  row_call::pl_special_set(p);
  p->special_no = static_cast<uint16_t>(number);
  p->attacking = 1;
  // Level 1 gives strength 0 and level 4 gives 3.
  p->strength = static_cast<uint8_t>(level - 1);
  p->wk.facing = p->opponent_side;
  // Other button holds keep counting in their own records, so starting one does not reset the
  // rest.
  pl_com_clr(r);
  return 1;
}

// Gdss and gdsu share the 43 charge and differ in the button, with separate records 720 and 728.
const Row gdss = {.motion = chg_43p_check, .record = 720, .gates = {gate::S}, .number = 2,
                  .strength = Strength::sp_punch};
const Row gdsu = {.motion = chg_43k_check, .record = 728, .gates = {gate::S}, .number = 3,
                  .strength = Strength::sp_kick};
const Row head = {.motion = chg_28p_check, .record = 736, .gates = {gate::S}, .number = 4,
                  .strength = Strength::sp_punch};

// ---- 0x21 ----
const Row sp_bevint = {.motion = cmd_236236k_check, .record = 744, .gates = {gate::super, gate::super_ok},
                       .start = Start::super, .number = 5, .strength = Strength::combo_kick};
// 214214k contains the 214k of mufar, and for that reason its check stands higher in the list of
// 0x21.
const Row pegsu = {.motion = cmd_214214k_check, .record = 760, .gates = {gate::super, gate::super_ok},
                   .start = Start::super, .number = 7, .strength = Strength::combo_kick};
const Row bevint = {.motion = cmd_623p_check, .record = 704, .gates = {gate::S}, .number = 0,
                    .strength = Strength::sp_punch};
const Row fanop = {.motion = cmd_236p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
                   .strength = Strength::sp_punch};
// Number 2 is the ground form under S and number 10 the air form under S2, both read from record
// 720. The turn toward the opponent is for the ground form.
const Row mufar = {.motion = cmd_214k_check, .record = 720, .gates = {gate::S}, .air_gates = {gate::S2}, .number = 2,
                   .air_number = 10, .faces = Faces::ground_only, .strength = Strength::sp_kick};
// The start trigger sits in the window field and no motion or record is given. It is written out
// in full instead of with provoke(n) because it has two forms: number 6 on the ground under S and
// 3 in the air under S2.
const Row provoke_21 = {.window = cmd_start_check, .gates = {gate::S}, .air_gates = {gate::S2}, .number = 6,
                        .air_number = 3, .counter = Counter::clear, .faces = Faces::ground_only};

// ---- 0x22 ----
const Row upper = {.motion = cmd_41236p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
                   .strength = Strength::sp_punch};
const Row slash = {.motion = cmd_16k_check, .record = 720, .gates = {gate::S}, .number = 2,
                   .strength = Strength::sp_kick};
const Row sulvrin = {.motion = cmd_214k_check, .record = 760, .gates = {gate::S}, .number = 7,
                     .strength = Strength::sp_kick};
// Its motion is a punch check without lever digits, and it stands below the lever specials, which
// therefore get a frame's input before it.
const Row dorsat = {.motion = rapid_p_check, .record = 752, .gates = {gate::S}, .number = 6,
                    .strength = Strength::sp_punch};

}  // namespace

extern "C" {

// Thin wrappers again: the behaviour sits in the rows, and the list below calls them by these
// names.
int32_t com_vandok(PLW* p) { return run(p, vandok); }
int32_t com_qelo(PLW* p) { return run(p, qelo); }
int32_t com_dulb(PLW* p) { return run(p, dulb); }
int32_t com_tukamaru(PLW* p) { return run(p, tukamaru); }
int32_t com_sefol(PLW* p) { return run(p, sefol); }
int32_t com_eye(PLW* p) { return run(p, eye); }
// The last argument is the character's own guard-cancel move number, so it has to match that
// character's move set.
int32_t cmd_gc1e_ck(PLW* p) { return entry::gc_attack_entry(p, 12); }

// Tukamaru is asked before sefol and eye, which can start only out of the special it begins. The
// guard cancel comes ahead of the provoke here, unlike in the other lists of this file, so it gets
// the frame first.
int32_t pl1e_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = com_qamp},
      {.check = com_wantoba},
      {.check = com_heal},
      {.check = com_tanuv},
      {.check = com_vandok},
      {.check = com_qelo},
      {.check = com_dulb},
      {.check = com_tukamaru},
      {.check = com_sefol},
      {.check = com_eye},
      {.check = cmd_gc1e_ck},
      {.check = com_provoke_0022B620},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_poltarven_ck_0022EA50(PLW* p) { return run(p, poltarven); }

// Pressed again during special 4 it asks the move code for another hit instead of a restart.
int32_t cmd_lisomer_ck_0022EAF0(PLW* p) {
  // Outside special 4 this is an ordinary row. Inside it the row is bypassed, gates included, so a
  // repeat depends on the motion alone.
  if (!in_special(p, 4)) return run(p, lisomer);
  CMD_REC* r = record_at(p, 736);
  // Set on each pass before the check, as the record may have been cleared since the last one.
  r->flag = 1;
  if (cmd_214p_check(p, r) != 1) return 0;
  // +960 asks for another hit and +961 counts the requests. The count is a byte, so 255 would go
  // to 0. Neither is reset here.
  char_byte(p, 960) = 1;
  char_byte(p, 961) = static_cast<uint8_t>(char_byte(p, 961) + 1);
  // The repeat's strength replaces that of the running move and is not put back. It is taken from
  // the record, so the clear has to follow; after that, the next repeat needs a complete new 214.
  row_call::pl_sp_punch(p, r);
  pl_com_clr(r);
  // Ends the list, so the press that asked for the repeat cannot also start an entry below.
  return 1;
}

int32_t cmd_gc1f_ck(PLW* p) { return entry::gc_attack_entry(p, 8); }

// 23623p ends in 623 and 2363214p ends in 214, so both supers stand above the 623p special and
// lisomer. Lisomer's own check handles the repeat, so it needs no second entry.
int32_t pl1f_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_2363214p_check, .record = 752, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 6, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_23623p_check, .record = 760, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_63214k_check, .record = 744, .gates = {gate::S}, .number = 5,
               .strength = Strength::sp_kick}},
      {.row = {.motion = cmd_623p_check, .record = 704, .gates = {gate::S}, .number = 0,
               .strength = Strength::sp_punch}},
      {.check = cmd_poltarven_ck_0022EA50},
      {.check = cmd_lisomer_ck_0022EAF0},
      {.row = provoke(2)},
      {.check = cmd_gc1f_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_gdss_ck(PLW* p) { return run(p, gdss); }
int32_t cmd_gdsu_ck(PLW* p) { return run(p, gdsu); }
int32_t cmd_head_ck(PLW* p) { return run(p, head); }
// Each of these hands hold its check, record and move number; hold does everything else. Their
// list order settles a frame on which two holds are released, and the first to start wins.
int32_t cmd_trnp_lmp(PLW* p) { return hold(p, schg_LMP_check, 744, 5); }
int32_t cmd_trnp_lhp(PLW* p) { return hold(p, schg_LHP_check, 776, 9); }
int32_t cmd_trnp_mhp(PLW* p) { return hold(p, schg_MHP_check, 784, 10); }
int32_t cmd_trnp_lmk(PLW* p) { return hold(p, schg_LMK_check, 792, 11); }
int32_t cmd_trnp_lhk(PLW* p) { return hold(p, schg_LHK_check, 808, 14); }
int32_t cmd_trnp_mhk(PLW* p) { return hold(p, schg_MHK_check, 816, 14); }
int32_t cmd_gc20_ck(PLW* p) { return entry::gc_attack_entry(p, 12); }

// 4646p ends in 46, so the super has to be asked before the 46p special or the shorter charge
// could take it.
int32_t pl20_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = com_ex_turn_ck},
      {.row = {.motion = chg_4646p_check, .record = 768, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 8, .strength = Strength::combo_punch}},
      {.row = {.motion = chg_46p_check, .record = 704, .gates = {gate::S}, .number = 0,
               .strength = Strength::sp_punch}},
      {.row = {.motion = chg_46k_check, .record = 712, .gates = {gate::S}, .number = 1,
               .strength = Strength::sp_kick}},
      {.check = cmd_gdss_ck},
      {.check = cmd_gdsu_ck},
      {.check = cmd_head_ck},
      {.check = cmd_trnp_lmp},
      {.check = cmd_trnp_lhp},
      {.check = cmd_trnp_mhp},
      {.check = cmd_trnp_lmk},
      {.check = cmd_trnp_lhk},
      {.check = cmd_trnp_mhk},
      {.row = provoke(6)},
      {.check = cmd_gc20_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_sp_bevint_ck_00233CA0(PLW* p) { return run(p, sp_bevint); }
int32_t cmd_pegsu_ck(PLW* p) { return run(p, pegsu); }
int32_t cmd_bevint_ck_00233E60(PLW* p) { return run(p, bevint); }
int32_t cmd_fanop_ck_00233EF0(PLW* p) { return run(p, fanop); }
int32_t cmd_mufar_ck_00233F90(PLW* p) { return run(p, mufar); }
int32_t cmd_provoke_ck_00234150(PLW* p) { return run(p, provoke_21); }
int32_t cmd_gc21_ck(PLW* p) { return entry::gc_attack_entry(p, 12); }

// 236236s stands above 236s, and 236236p above fanop's 236p, because the shorter motion is the
// tail of the longer one. Bevint's 623p is also asked before fanop.
int32_t pl21_special_ck(PLW* p) {
  static const Entry list[] = {
      // The start-button moves keep the strength of the move before and clear no record.
      {.row = {.motion = cmd_236236s_check, .record = 792, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 11, .strength_after = 0}},
      {.row = {.motion = cmd_236s_check, .record = 768, .gates = {gate::S}, .number = 8}},
      {.row = {.motion = cmd_214s_check, .record = 776, .gates = {gate::S}, .number = 9}},
      {.row = {.motion = cmd_236236p_check, .record = 736, .gates = {gate::super, gate::no_shell, gate::super_ok},
               .start = Start::super, .number = 4, .strength = Strength::combo_punch}},
      {.check = cmd_sp_bevint_ck_00233CA0},
      {.check = cmd_pegsu_ck},
      {.check = cmd_bevint_ck_00233E60},
      {.check = cmd_fanop_ck_00233EF0},
      {.check = cmd_mufar_ck_00233F90},
      {.check = cmd_provoke_ck_00234150},
      {.check = cmd_gc21_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_upper_ck_00236E20(PLW* p) { return run(p, upper); }
int32_t cmd_slash_ck(PLW* p) { return run(p, slash); }
int32_t cmd_sulvrin_ck(PLW* p) { return run(p, sulvrin); }
int32_t cmd_dorsat_ck(PLW* p) { return run(p, dorsat); }
int32_t cmd_gc22_ck(PLW* p) { return entry::gc_attack_entry(p, 9); }

// The 214214p super is gated by super3 and takes its strength from level3, where the two above it
// use super and combo_punch; gate and strength belong together when a super is moved or copied.
// The 236236p and 2363214p supers come first, and the plain specials follow them.
int32_t pl22_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_236236p_check, .record = 728, .gates = {gate::super, gate::no_shell, gate::super_ok},
               .start = Start::super, .number = 3, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_2363214p_check, .record = 736, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 4, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_214214p_check, .record = 768, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 8, .strength = Strength::level3}},
      {.row = {.motion = cmd_623k_check, .record = 704, .gates = {gate::S}, .number = 0,
               .strength = Strength::sp_kick}},
      {.check = cmd_upper_ck_00236E20},
      {.check = cmd_slash_ck},
      {.check = cmd_sulvrin_ck},
      {.check = cmd_dorsat_ck},
      {.row = provoke(5)},
      {.check = cmd_gc22_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"
