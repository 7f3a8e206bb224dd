// The command lists of characters 0x10-0x13 and the checks only they call: the follow-ups of
// 0x10's specials 3 and 11, 0x11's repeat of special 4, 0x13's air special with its height rule.
#include "game/player/command_lists_10_1d.h"

using namespace lists_10_1d;

namespace {

using gate::S;
using gate::S2;
using gate::no_shell;
using gate::super;
using gate::super3;
using gate::super_ok;

CMD_REC* rec(PLW* p, uint16_t offset) { return record_at(p, offset); }

// ---- 0x10 ----
const Row twenk = {.motion = cmd_623k_check, .record = 768, .gates = {S}, .number = 8, .strength = Strength::sp_kick};
const Row red = {.motion = cmd_421k_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_kick};
const Row kai = {.motion = cmd_236k_check, .record = 776, .gates = {S}, .number = 9, .strength = Strength::sp_kick};
// The heavy form of the move is a move of its own.
const Row wolpent = {.motion = cmd_236p_check, .record = 728, .gates = {S}, .number = 3,
                     .strength = Strength::sp_punch, .after = +[](PLW* p) {
                       // The hook reads the strength, so the row's strength routine has to have
                       // stored it by then. Light and medium (0 and 1) stay special 3, which
                       // cmd_senoglar_ck follows up; heavy becomes 11, which cmd_morvekant_ck
                       // follows up.
                       if (p->strength == 2) p->special_no = 11;
                     }};

// Neither follow-up asks again once the move code holds a request.
bool no_request(PLW* p) { return move_byte(p, 960) == 0 && move_byte(p, 961) == 0; }

// ---- 0x11 ----
const Row gabreth = {.motion = cmd_623p_check, .record = 704, .gates = {S}, .number = 0, .strength = Strength::sp_punch};
// Refused while one of the player's shells is alive, even with the motion complete.
const Row poltarven = {.motion = cmd_236p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                       .strength = Strength::sp_punch};
// The hook clears the motion that started the move. cmd_lisomer_ck reads the same record during
// special 4, and a motion left standing there could be taken for a repeat on the next pass.
const Row lisomer = {.motion = cmd_214p_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_punch,
                     .after = +[](PLW* p) { pl_com_clr(rec(p, 736)); }};

// ---- 0x12 ----
const Row worfi = {.motion = cmd_623k_check, .record = 760, .gates = {S}, .number = 7, .strength = Strength::sp_kick};
const Row quilvo = {.motion = cmd_214p_check, .record = 712, .gates = {S}, .number = 1, .strength = Strength::sp_punch};
const Row hobrux = {.motion = cmd_214k_check, .record = 728, .gates = {S}, .number = 3, .strength = Strength::sp_kick};

// ---- 0x13 ----
const Row fobrisk = {.motion = cmd_646p_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_punch};
const Row kyoku = {.motion = cmd_63214p_check, .record = 776, .gates = {S}, .number = 9, .strength = Strength::sp_punch};
const Row rupo = {.motion = chg_16k_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_kick};
const Row sobvel = {.motion = cmd_421p_check, .record = 744, .gates = {S}, .number = 5, .strength = Strength::sp_punch};
// One special number for ground and air, with S or S2 as the gate. com_vupa_ck2 works through this
// row by hand to fit a height test in before the gates.
const Row vupa = {.motion = cmd_236p_check, .record = 712, .gates = {S}, .air_gates = {S2}, .number = 1,
                  .faces = Faces::ground_only, .strength = Strength::sp_punch};

}  // namespace

extern "C" {

int32_t cmd_twenk_ck(PLW* p) { return run(p, twenk); }
int32_t cmd_red_ck(PLW* p) { return run(p, red); }
int32_t cmd_kai_ck(PLW* p) { return run(p, kai); }
int32_t cmd_wolpent_ck(PLW* p) { return run(p, wolpent); }

void cmd_morvekant_ck(PLW* p) {
  // A pending request stops the function before the recognizer, so record 824 rests until both
  // request bytes are zero again.
  if (!in_special(p, 11) || !no_request(p)) return;
  CMD_REC* r = rec(p, 824);
  r->flag = 1;
  if (cmd_63214p_check(p, r) != 1) return;
  // The record is not cleared afterwards; the byte set here is what keeps the next pass from
  // asking twice.
  move_byte(p, 960) = 1;
  row_call::pl_sp_punch(p, r);
}

// The 236 record is asked first; the 63214 record steps only when it did not report.
void cmd_senoglar_ck(PLW* p) {
  // Special 3 is the light or medium form of wolpent. Its follow-ups are shut out while either
  // request byte is set.
  if (!in_special(p, 3) || !no_request(p)) return;
  CMD_REC* r63214 = rec(p, 824);
  // This is also the record of wolpent, so the follow-up and the move that leads to it use the
  // same 236 progress.
  CMD_REC* r236 = rec(p, 728);
  r63214->flag = 1;
  r236->flag = 1;
  if (cmd_236p_check(p, r236) == 1) {
    // The value tells the move code which motion came: 1 for 236, 255 for 63214. Only one of them
    // is written in a pass.
    move_byte(p, 960) = 1;
    row_call::pl_sp_punch(p, r236);
  } else if (cmd_63214p_check(p, r63214) == 1) {
    move_byte(p, 960) = 255;
    row_call::pl_sp_punch(p, r63214);
  }
}

int32_t cmd_gabreth_ck(PLW* p) { return run(p, gabreth); }
int32_t cmd_poltarven_ck(PLW* p) { return run(p, poltarven); }

// In special 4 a further 214 with a punch is a repeat for the move code and ends the list
// without a start; elsewhere it starts special 4.
int32_t cmd_lisomer_ck(PLW* p) {
  CMD_REC* r = rec(p, 736);
  // The two uses of record 736 exclude each other, so the recognizer steps it once a pass, either
  // inside run() or below.
  if (!in_special(p, 4)) return run(p, lisomer);
  r->flag = 1;
  if (cmd_214p_check(p, r) != 1) return 0;
  // No gate is asked on this path, since the move is already running and only its request bytes
  // change.
  move_byte(p, 960) = 1;
  // The byte counts the repeats, so a third one takes it from 2 to 3. It is cut to 8 bits and
  // would go from 255 back to 0.
  move_byte(p, 961) = static_cast<uint8_t>(move_byte(p, 961) + 1);
  row_call::pl_sp_punch(p, r);
  // Without this the same finished motion could count again on the next pass.
  pl_com_clr(r);
  return 1;
}

int32_t cmd_worfi_ck(PLW* p) { return run(p, worfi); }
int32_t cmd_quilvo_ck(PLW* p) { return run(p, quilvo); }
int32_t cmd_hobrux_ck(PLW* p) { return run(p, hobrux); }

int32_t com_fobrisk_ck(PLW* p) { return run(p, fobrisk); }
int32_t com_kyoku_ck(PLW* p) { return run(p, kyoku); }
int32_t com_rupo_ck(PLW* p) { return run(p, rupo); }
int32_t com_sobvel_ck(PLW* p) { return run(p, sobvel); }

// Falling close above the ground is too late for the air form.
int32_t com_vupa_ck2(PLW* p) {
  // The recognizer is the first operand, so the motion is followed even while clear_470 blocks the
  // move.
  if (cmd_236p_check(p, rec(p, vupa.record)) != 1 || p->clear_470 != 0) return 0;
  bool air = p->airborne != 0;
  // The limit is included: falling at 32 is refused and at 33 goes on. Rising or at speed 0 the
  // test does not apply, so the air form can start right after takeoff.
  if (air && p->wk.speed_y < 0 && p->wk.y_int - p->floor_y <= 32) return 0;
  if (!gates_pass(p, air ? vupa.air_gates : vupa.gates)) return 0;
  // The form was read once above, so the gates asked and the start made are for the same one.
  begin(p, vupa, air);
  return 1;
}

}  // extern "C"

namespace {

// Supers lead because 2141236 and 236236 contain the 236 of cmd_wolpent_ck, and 236236 also
// contains 623. The two follow-ups return nothing and are wrapped by goes_on, so the entries after
// them are still asked.
const Entry list10[] = {
    {.row = {.motion = cmd_2141236p_check, .record = 744, .gates = {no_shell, super, super_ok}, .start = Start::super,
             .number = 5, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_236236p_check, .record = 752, .gates = {no_shell, super, super_ok}, .start = Start::super,
             .number = 6, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_63214k_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_kick}},
    {.row = {.motion = cmd_623p_check, .record = 712, .gates = {S}, .number = 1, .strength = Strength::sp_punch}},
    {.check = cmd_twenk_ck},
    {.check = cmd_red_ck},
    {.check = cmd_kai_ck},
    {.check = goes_on<cmd_morvekant_ck>},
    {.check = goes_on<cmd_senoglar_ck>},
    {.check = cmd_wolpent_ck},
    {.row = provoke(0)},
    {.check = cmd_gc10_ck},
};

// cmd_lisomer_ck has the short motion 214 and so stands behind 2363214 and 632146, which contain
// it; cmd_poltarven_ck likewise stands behind the supers that contain 236. During special 4 a
// repeat returns 1, so the provoke and the last check are not asked on that frame.
const Entry list11[] = {
    {.row = {.motion = cmd_2363214p_check, .record = 752, .gates = {super, super_ok}, .start = Start::super,
             .number = 6, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_2141236p_check, .record = 760, .gates = {super, no_shell, super_ok}, .start = Start::super,
             .number = 7, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_632146p_check, .record = 728, .gates = {S}, .number = 3, .counter = Counter::kept,
             .strength = Strength::sp_punch}},
    {.row = {.motion = cmd_63214k_check, .record = 744, .gates = {S}, .number = 5, .strength = Strength::sp_kick}},
    {.check = cmd_gabreth_ck},
    {.check = cmd_poltarven_ck},
    {.check = cmd_lisomer_ck},
    {.row = provoke(2)},
    {.check = cmd_gc11_ck},
};

// The supers stand before cmd_quilvo_ck and cmd_worfi_ck, as 21416 contains 214 and 236236
// contains 623. Both supers and the 236+P row wait for the player's shells to be gone; the checks
// for worfi, quilvo and hobrux do not.
const Entry list12[] = {
    {.row = {.motion = chg_28p_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_punch}},
    {.row = {.motion = cmd_21416p_check, .record = 744, .gates = {no_shell, super, super_ok}, .start = Start::super,
             .number = 5, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_236236k_check, .record = 752, .gates = {no_shell, super, super_ok}, .start = Start::super,
             .number = 6, .strength = Strength::combo_kick}},
    {.row = {.motion = cmd_236p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
             .strength = Strength::sp_punch}},
    {.check = cmd_worfi_ck},
    {.check = cmd_quilvo_ck},
    {.check = cmd_hobrux_ck},
    {.row = provoke(4)},
    {.check = cmd_gc12_ck},
};

// vupa is entered through com_vupa_ck2 and not as a row, because a plain row would lose the height
// test of its air form.
const Entry list13[] = {
    {.check = com_sp_zovra_ck},
    {.check = com_sp_pobrel_ck},
    {.check = com_sp_vaxo_ck},
    {.check = com_welbo_ck},
    {.check = com_fobrisk_ck},
    {.check = com_kyoku_ck},
    {.check = com_rupo_ck},
    {.check = com_sobvel_ck},
    {.check = com_vupa_ck2},
    {.check = com_provoke_ck},
    {.check = cmd_gc13_ck},
};

}  // namespace

extern "C" {

// This and the three functions below return 0 whatever the list did; a caller learns of a start
// from the player's state, not from the result.
int32_t pl10_special_ck(PLW* p) {
  run_list(p, list10);
  return 0;
}
int32_t pl11_special_ck(PLW* p) {
  run_list(p, list11);
  return 0;
}
int32_t pl12_special_ck(PLW* p) {
  run_list(p, list12);
  return 0;
}
int32_t pl13_special_ck(PLW* p) {
  run_list(p, list13);
  return 0;
}

}  // extern "C"
