// The command lists of characters 0x14-0x18 and the checks only they call: 0x15's super asked for
// during special 3, 0x16's button chain during super 7, 0x17's repeat asked for during special 4,
// 0x18's button follow-ups during special 7 and its three hold-and-release kicks.
#include <string.h>

#include "game/flow/work.h"
#include "game/player/command_lists_10_1d.h"
#include "port/runtime/absent_services.h"

using namespace lists_10_1d;

namespace {

using gate::S;
using gate::S2;
using gate::air;
using gate::land24;
using gate::no_shell;
using gate::super;
using gate::super3;
using gate::super_ok;
using gate::super_ok2;

// Decides which move, if any, the current input starts for five characters. Each pl1x_special_ck
// walks its list from the top with run_list; a check that answers 0 lets the next entry read the
// input, and 1 ends the walk, so list order is priority. In the rows here the record offset is 704
// + 8 * number, which gives each move its own motion progress. The hand-written checks cover
// motions that arrive while a move is running: they leave a request in the character bytes from
// +960 up, which mean different things for each character, and the move code picks it up.
CMD_REC* rec(PLW* p, uint16_t offset) { return record_at(p, offset); }

// ---- 0x14 ----
const Row tesvor = {.motion = cmd_214p_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_punch};
// cmd_jsorpit_ck takes the record and the gates from this row but calls cmd_214p_check by name, so
// changing the motion here alone does not change the input that is read.
const Row jsorpit = {.motion = cmd_214p_check, .record = 752, .gates = {S2}, .number = 6, .faces = Faces::no,
                     .strength = Strength::sp_punch};
// +966 takes the low lever bits of the record the strength routine has just cleared, so the move
// reads 0 there.
const Row sorpit = {.motion = chg_28p_check, .record = 768, .gates = {S}, .number = 8, .strength = Strength::sp_punch,
                    .after = +[](PLW* p) {
                      // The value is 16 bits wide, so the copy writes both +966 and +967; a
                      // one-byte store would leave an old value in +967. memcpy also avoids
                      // writing a 16-bit object through a byte reference.
                      int16_t bits = static_cast<int16_t>(rec(p, 768)->result & 0xF);
                      memcpy(&move_byte(p, 966), &bits, sizeof bits);
                    }};
// Shares the 28 charge with sorpit but steps record 760 instead of 768, so the punch and kick
// versions follow their progress separately.
const Row pomberd = {.motion = chg_28k_check, .record = 760, .gates = {S}, .number = 7, .strength = Strength::sp_kick};
const Row valtemu = {.motion = cmd_41236k_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_kick};

// ---- 0x15 ----
const Row gaspo = {.record = 760, .start = Start::super, .number = 7, .strength = Strength::combo_kick};
// The air gate keeps this off the ground, and it is gated by S2 where the ground specials of 0x15
// use S.
const Row hisyo = {.motion = cmd_236k_check, .record = 736, .gates = {air, land24, S2}, .number = 4,
                   .faces = Faces::no, .strength = Strength::sp_kick};
const Row pomwit = {.motion = chg_46k_check, .record = 800, .gates = {S}, .number = 12, .strength = Strength::sp_kick};
const Row rupo = {.motion = chg_28k_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_kick};
const Row pibolt = {.motion = chg_28p_check, .record = 752, .gates = {S}, .number = 6, .strength = Strength::sp_punch};
const Row zimu = {.motion = cmd_22k_check, .record = 728, .gates = {S}, .number = 3, .strength = Strength::sp_kick};
const Row provoke15 = provoke(5);

// ---- 0x16 ----
const Row dead_finish = {.record = 768, .start = Start::super, .number = 8, .strength = Strength::combo_punch};
const Row wibreu = {.motion = cmd_214p_check, .record = 720, .gates = {no_shell, S2}, .number = 2, .faces = Faces::no,
                    .strength = Strength::sp_punch};
const Row atemi = {.motion = cmd_63214p_check, .record = 712, .gates = {S}, .number = 1, .strength = Strength::sp_punch};
const Row ulvet = {.motion = cmd_63214k_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_kick};
// Taken from the table itself, so the bound test in com_dead_sw follows when stages are added or
// removed.
constexpr uint32_t dead_sw_stages = sizeof dead_sw_t / sizeof dead_sw_t[0];


// ---- 0x17 ----
const Row sabaki = {.motion = cmd_623p_check, .record = 728, .gates = {S}, .number = 3, .strength = Strength::sp_punch};
const Row lenmo = {.motion = cmd_41236k_check, .record = 720, .gates = {S}, .number = 2, .counter = Counter::kept,
                   .strength = Strength::sp_kick};
const Row suna = {.motion = cmd_214k_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_kick};
const Row kaesi = {.motion = cmd_236p_check, .record = 752, .gates = {no_shell, S}, .number = 6,
                   .strength = Strength::sp_punch};
// Motion and gates are left out because com_sp_snake_ck tests both itself before it calls begin.
const Row snake = {.record = 704, .number = 0, .strength = Strength::sp_punch};

// ---- 0x18 ----
const Row poison = {.motion = cmd_63214p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                    .strength = Strength::sp_punch};
const Row rally = {.motion = cmd_623p_check, .record = 744, .gates = {S}, .number = 5, .strength = Strength::sp_punch};
// Special 7 is the one combi_running looks for. Its two follow-ups step records 768 and 776, which
// no other entry of this character's list uses.
const Row combi = {.motion = cmd_421p_check, .record = 760, .gates = {S}, .number = 7, .strength = Strength::sp_punch};
const Row g_bomb = {.motion = chg_46p_check, .record = 728, .gates = {S}, .number = 3, .strength = Strength::sp_punch};
// Started through provoke_or_stop and not through run, because the list has to end on the trigger
// itself.
const Row provoke18 = provoke(2);

// One hold-and-release kick: the check that measures the hold, the record it counts in, and the
// special its release starts.
struct Hold {
  Motion check;
  uint16_t record;
  int16_t number;
};
// The longer the hold, the stronger the move; the heaviest pair wins a shared frame.
const Hold holds[] = {{schg_MHK_check, 808, 13}, {schg_LHK_check, 792, 11}, {schg_LMK_check, 736, 4}};

// Turns the level of a released hold into a move strength: 1 and 2 give 0, 3 and 4 give 1, 5 to 8
// give 2, 9 and 10 give 3. A level of 6, for example, gives strength 2. Level 0 means nothing was
// released, and the caller skips it before asking.
uint8_t hold_strength(int32_t level) {
  if (level == 3 || level == 4) return 1;
  if (level >= 5 && level <= 8) return 2;
  if (level == 9 || level == 10) return 3;
  return 0;
}

// Both follow-up checks return on this test before touching their records, so frames with frame_b3
// at 0 do not advance a follow-up motion.
bool combi_running(const PLW* p) { return in_special(p, 7) && p->wk.frame_b3 != 0; }

}  // namespace

extern "C" {

// The one-line checks give a file-local row a function name with C linkage; the list reaches the
// row through the same function.
int32_t cmd_tesvor_ck(PLW* p) { return run(p, tesvor); }

// An air special that needs 22 above the landing height, more than the shared marks give.
int32_t cmd_jsorpit_ck(PLW* p) {
  // The motion is read before any refusal, so the record keeps following the lever on the ground
  // too, and a 214 begun before the jump can still count.
  if (cmd_214p_check(p, rec(p, jsorpit.record)) != 1) return 0;
  // A nonzero answer from land_pos_ck2 means the player is still too low. The offset is negative
  // because it lies above the landing height.
  if (p->airborne == 0 || row_call::land_pos_ck2(p, -22) != 0 || !gates_pass(p, jsorpit.gates)) return 0;
  begin(p, jsorpit, false);
  return 1;
}

int32_t cmd_sorpit_ck(PLW* p) { return run(p, sorpit); }
int32_t cmd_pomberd_ck(PLW* p) { return run(p, pomberd); }
int32_t cmd_valtemu_ck(PLW* p) { return run(p, valtemu); }

// Refused during special 3 with the gauge there, the super is recorded once for the move code,
// which starts it itself; the running move keeps its strength.
int32_t cmd_gaspo_ck(PLW* p) {
  // Saved up front because combo_kick writes its result into p->strength, which at that point
  // still belongs to the running special.
  uint8_t kept = p->strength;
  CMD_REC* r = rec(p, gaspo.record);
  // The gauge is tested ahead of the start condition, so a request recorded further down also had
  // the gauge behind it.
  if (cmd_21416k_check(p, r) != 1 || row_call::super_ck(p) == 0) return 0;
  if (row_call::super_ok_ck(p) != 0) {
    begin(p, gaspo, false);
    return 1;
  }
  // +963 is the request flag. While it is set, a second completed motion is ignored and cannot
  // replace the strength already recorded.
  if (in_special(p, 3) && move_byte(p, 963) == 0) {
    move_byte(p, 963) = 1;
    row_call::combo_kick(p, r);
    // With a running strength of 2 and a super read as 0, +964 becomes 0 and the next line puts
    // p->strength back to 2.
    move_byte(p, 964) = p->strength;
    p->strength = kept;
  }
  // A recorded request also answers 0, so the entries below still read this input.
  return 0;
}

int32_t cmd_hisyo_ck(PLW* p) { return run(p, hisyo); }
int32_t cmd_pomwit_ck(PLW* p) { return run(p, pomwit); }
int32_t cmd_rupo_ck(PLW* p) { return run(p, rupo); }
int32_t cmd_pibolt_ck(PLW* p) { return run(p, pibolt); }
int32_t cmd_zimu_ck(PLW* p) { return run(p, zimu); }
int32_t cmd_provoke_ck_0020B570(PLW* p) { return run(p, provoke15); }

// During super 7, on frames that take input, each stage of the chain wants its exact button word;
// past the last stage 214 with heavy punch starts the finish without a gauge test. The move code
// advances the stage, so one past the table is answered as no input.
int32_t com_dead_sw(PLW* p) {
  // Outside the chain the function leaves before cmd_214p_check, so the finish record is not
  // stepped there.
  if (!in_move(p, 8, 7) || p->wk.frame_b2 == 0) return 0;
  uint8_t stage = move_byte(p, 961);
  // Has to come before the table is indexed, since the stage is a byte written elsewhere and
  // nothing else here limits it.
  if (stage >= dead_sw_stages) {
    port_asm_hole("dead_sw_t: chain stage past the table");
    return 0;
  }
  int16_t want = dead_sw_t[stage];
  if (want != 0) {
    // The whole word must match, so an extra button pressed on the same frame fails the stage. The
    // cast matters for words with the top bit set: 0x8000 would otherwise compare as -32768 and
    // never equal 32768.
    if (static_cast<uint16_t>(want) != p->lever_face[lever_pressed]) return 0;
    // Tells the move code that this stage was met. +961 is left alone, and the 1 returned keeps
    // the same press from reaching later entries.
    move_byte(p, 963) = 1;
    return 1;
  }
  // A table word of 0 marks the end of the chain. Bit 0x400 must be among the changed buttons, so
  // a 214 completed with another punch is refused.
  if (cmd_214p_check(p, rec(p, dead_finish.record)) != 1 || (p->lever_face[lever_changed] & 0x400) == 0) return 0;
  begin(p, dead_finish, false);
  return 1;
}

int32_t com_wibreu(PLW* p) { return run(p, wibreu); }
int32_t com_atemi(PLW* p) { return run(p, atemi); }
int32_t com_ulvet(PLW* p) { return run(p, ulvet); }

int32_t com_sp_sabaki_ck(PLW* p) { return run(p, sabaki); }
int32_t com_sp_lenmo_ck(PLW* p) { return run(p, lenmo); }
int32_t com_sp_suna_ck(PLW* p) { return run(p, suna); }
int32_t com_sp_kaesi_ck(PLW* p) { return run(p, kaesi); }

// Refused during special 4, the 214 is recorded with its strength for the move's repeat.
int32_t com_sp_snake_ck(PLW* p) {
  CMD_REC* r = rec(p, snake.record);
  if (cmd_214p_check(p, r) != 1) return 0;
  // If the special may start now it simply starts; the request below is for the refused case only.
  if (row_call::pl_sp_ok_ck(p) != 0) {
    begin(p, snake, false);
    return 1;
  }
  if (in_special(p, 4)) {
    // pl_sp_punch writes p->strength, so the value is moved to +963 and the running move's own
    // strength is put back. Unlike cmd_gaspo_ck there is no test of the flag, so a later 214
    // replaces the recorded strength.
    uint8_t kept = p->strength;
    row_call::pl_sp_punch(p, r);
    move_byte(p, 962) = 1;
    move_byte(p, 963) = p->strength;
    p->strength = kept;
  }
  return 0;
}

int32_t cmd_poison_ck(PLW* p) { return run(p, poison); }
int32_t cmd_rally_ck(PLW* p) { return run(p, rally); }
int32_t cmd_combi_ck(PLW* p) { return run(p, combi); }

// Returns nothing because the list wraps it in goes_on: both follow-ups get to read the same
// input, and neither ends the list.
void cmd_combi_ck1(PLW* p) {
  if (!combi_running(p)) return;
  CMD_REC* r = rec(p, 768);
  // Set before each reading, so the motion check sees 1 here whatever the record held before.
  r->flag = 1;
  if (cmd_214p_check(p, r) != 1) return;
  // +960 names the follow-up, 1 for the punch and 2 for the kick. The kick check runs second, so
  // if both complete on one pass the 2 stays.
  move_byte(p, 960) = 1;
  // The strength is read from the record and therefore has to come before the clear. It is not
  // restored afterwards: special 7 goes on with the follow-up's strength.
  row_call::pl_sp_punch(p, r);
  pl_com_clr(r);
}

void cmd_combi_ck2(PLW* p) {
  if (!combi_running(p)) return;
  CMD_REC* r = rec(p, 776);
  r->flag = 1;
  if (cmd_214k_check(p, r) != 1) return;
  move_byte(p, 960) = 2;
  row_call::pl_sp_kick(p, r);
  pl_com_clr(r);
}

int32_t cmd_g_bomb_ck(PLW* p) { return run(p, g_bomb); }

// Only the released hold's record is cleared: the other holds go on counting.
int32_t cmd_sdrop_k_ck(PLW* p) {
  // The array order is the priority. The first hold that starts returns at once, and the ones
  // behind it are not stepped on that pass.
  for (const Hold& h : holds) {
    CMD_REC* r = rec(p, h.record);
    int32_t level = h.check(p, r);
    // The hold check has already run by now, so its count goes on even while specials are refused;
    // a refusal moves on to the next hold.
    if (level == 0 || row_call::pl_sp_ok_ck(p) == 0) continue;
    row_call::pl_special_set(p);
    p->special_no = static_cast<uint16_t>(h.number);
    p->attacking = 1;
    p->wk.facing = p->opponent_side;
    // Strength comes from how long the buttons were held, not from which kick was used.
    p->strength = hold_strength(level);
    pl_com_clr(r);
    return 1;
  }
  return 0;
}

}  // extern "C"

namespace {

// A reported provoke trigger ends the list even when the start is refused.
int32_t provoke_or_stop(PLW* p) {
  // Because a trigger answers 1 either way, cmd_gc18_ck below it is not asked on that frame.
  if (cmd_start_check(p) != 1) return 0;
  if (gates_pass(p, provoke18.gates)) begin(p, provoke18, false);
  return 1;
}

// The 236236p super stands above the 236p special because its motion ends in a 236; in the other
// order the special could take the input first. The air super at the top fails its gate on the
// ground, and the list goes on.
const Entry list14[] = {
    {.row = {.motion = cmd_214214p_check, .record = 776, .gates = {air, gate::land16, super, super_ok2},
             .start = Start::super, .number = 9, .faces = Faces::no, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_2141236k_check, .record = 744, .gates = {super, super_ok}, .start = Start::super,
             .number = 5, .strength = Strength::combo_kick}},
    {.row = {.motion = cmd_236236p_check, .record = 728, .gates = {no_shell, super, super_ok}, .start = Start::super,
             .number = 3, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_236p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
             .strength = Strength::sp_punch}},
    {.check = cmd_tesvor_ck},
    {.check = cmd_jsorpit_ck},
    {.check = cmd_sorpit_ck},
    {.check = cmd_pomberd_ck},
    {.check = cmd_valtemu_ck},
    {.row = provoke(1)},
    {.check = cmd_gc14_ck},
};

// 2363214k is ahead of 214k, and 236236k is ahead of the 236k of cmd_hisyo_ck, since each longer
// motion ends in the shorter one.
const Entry list15[] = {
    {.row = {.motion = cmd_2363214k_check, .record = 768, .gates = {air, land24, super, super_ok2},
             .start = Start::super, .number = 8, .faces = Faces::no, .strength = Strength::combo_kick}},
    {.check = cmd_gaspo_ck},
    {.row = {.motion = cmd_236236k_check, .record = 784, .gates = {super, super_ok}, .start = Start::super,
             .number = 10, .strength = Strength::combo_kick}},
    {.row = {.motion = cmd_214k_check, .record = 712, .gates = {S}, .number = 1, .strength = Strength::sp_kick}},
    {.check = cmd_hisyo_ck},
    {.check = cmd_pomwit_ck},
    {.check = cmd_rupo_ck},
    {.check = cmd_pibolt_ck},
    {.check = cmd_zimu_ck},
    {.check = cmd_provoke_ck_0020B570},
    {.check = cmd_gc15_ck},
};

// com_dead_sw has to precede com_wibreu: both read 214 with punch, and in the last chain stage the
// finish must get it first.
const Entry list16[] = {
    {.check = com_plenquor},
    {.check = com_dead},
    {.check = com_dead_sw},
    {.check = com_nidelu},
    {.check = com_wibreu},
    {.check = com_atemi},
    {.check = com_ulvet},
    {.check = com_provoke_0020EFE0},
    {.check = cmd_gc16_ck},
};

// com_sp_sabaki_ck reads 623p ahead of the 236p in com_sp_kaesi_ck; the input 6236 contains both,
// and the earlier entry to start wins.
const Entry list17[] = {
    {.check = com_sp_elect_ck},
    {.check = com_sp_hasvendric_ck},
    {.check = com_sp_bomb_ck},
    {.check = com_sp_mopren_ck},
    {.check = com_sp_sabaki_ck},
    {.check = com_sp_lenmo_ck},
    {.check = com_sp_suna_ck},
    {.check = com_sp_kaesi_ck},
    {.check = com_sp_snake_ck},
    {.check = com_sp_provoke_ck},
    {.check = cmd_gc17_ck},
};

// 632163214p ends in 63214, so the super is placed above cmd_poison_ck. The two combi follow-ups
// are wrapped in goes_on and let the rest of the list run.
const Entry list18[] = {
    {.row = {.motion = round2_k_check, .record = 784, .gates = {super, super_ok}, .start = Start::super,
             .number = 10, .strength = Strength::combo_kick}},
    {.row = {.motion = cmd_632163214p_check, .record = 712, .gates = {no_shell, super, super_ok},
             .start = Start::super, .number = 1, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_236236p_check, .record = 800, .gates = {super, super_ok}, .start = Start::super,
             .number = 12, .strength = Strength::combo_punch}},
    {.row = {.motion = round1_k_check, .record = 752, .gates = {S}, .number = 6, .strength = Strength::sp_kick}},
    {.check = cmd_poison_ck},
    {.check = cmd_rally_ck},
    {.check = cmd_combi_ck},
    {.check = goes_on<cmd_combi_ck1>},
    {.check = goes_on<cmd_combi_ck2>},
    {.check = cmd_g_bomb_ck},
    {.check = cmd_sdrop_k_ck},
    {.check = provoke_or_stop},
    {.check = cmd_gc18_ck},
};

}  // namespace

extern "C" {

// The answer is 0 whether or not a move started; a start shows in the player's own fields, not in
// the return value. The other four work the same way.
int32_t pl14_special_ck(PLW* p) {
  run_list(p, list14);
  return 0;
}
int32_t pl15_special_ck(PLW* p) {
  run_list(p, list15);
  return 0;
}
int32_t pl16_special_ck(PLW* p) {
  run_list(p, list16);
  return 0;
}
int32_t pl17_special_ck(PLW* p) {
  run_list(p, list17);
  return 0;
}
int32_t pl18_special_ck(PLW* p) {
  run_list(p, list18);
  return 0;
}

}  // extern "C"
