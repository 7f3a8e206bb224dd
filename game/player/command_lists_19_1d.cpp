// The command lists of characters 0x19-0x1d and the checks only they call: 0x19's air special
// read only in the air, the follow-ups of 0x1a, 0x1b and 0x1c that their running specials read.
#include "game/player/command_lists_10_1d.h"

using namespace lists_10_1d;

namespace {

using gate::S;
using gate::S2;
using gate::ground;
using gate::land24;
using gate::no_shell;
using gate::super;
using gate::super_ok;

// Reads the input of five characters against ordered lists, where the first check to answer
// nonzero ends the walk, so an entry's place is its priority. Plain moves are rows that run tests
// and starts. Follow-ups work differently: they are read only while a given special is running,
// step a record of their own, and leave a request in the character bytes for the move code instead
// of starting anything. Those wrapped in goes_on let the list continue, while com_sp_upesno_ck
// ends it on purpose.
CMD_REC* rec(PLW* p, uint16_t offset) { return record_at(p, offset); }

// ---- 0x19 ----
const Row pemsu = {.motion = cmd_41236k_check, .record = 720, .gates = {no_shell, S}, .number = 2,
                   .strength = Strength::sp_kick};
const Row hulmer = {.motion = cmd_63214p_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_punch};
// The row has no air gate; cmd_jdsmash_ck supplies that condition before it calls run. It reads
// the same 236p as nidel, but in record 752 instead of 704.
const Row jdsmash = {.motion = cmd_236p_check, .record = 752, .gates = {land24, no_shell, S2}, .number = 6,
                     .faces = Faces::no, .strength = Strength::sp_punch};
const Row nidel = {.motion = cmd_236p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                   .strength = Strength::sp_punch};

// ---- 0x1a ----
const Row wepsil = {.motion = cmd_623k_check, .record = 776, .gates = {ground, S}, .number = 9,
                    .strength = Strength::sp_kick};
// One motion with two forms that share record 704: number 0 under S on the ground and number 1
// under S2 in the air. The facing rule applies to the ground form.
const Row out = {.motion = cmd_214k_check, .record = 704, .gates = {S}, .air_gates = {S2}, .number = 0,
                 .air_number = 1, .faces = Faces::ground_only, .strength = Strength::sp_kick};
const Row dee = {.motion = cmd_41236k_check, .record = 768, .gates = {ground, S}, .number = 8,
                 .strength = Strength::sp_kick};
const Row sermop = {.motion = cmd_214p_check, .record = 736, .gates = {ground, S}, .number = 4,
                    .strength = Strength::sp_punch};

// The follow-up of a running special counts only when the special hit.
void on_hit(PLW* p, uint16_t special, Motion check, uint16_t record) {
  // Comes before the motion check, so the follow-up's record steps only during that special.
  if (!in_special(p, special)) return;
  // The motion is checked first and the hit second, so the record advances on frames where the
  // special has not hit. step_339 must be exactly 1; other contact values do not count here. Both
  // follow-ups of 0x1a share +965, which works because specials 4 and 5 cannot be running at once.
  if (check(p, rec(p, record)) == 1 && p->step_339 == 1) move_byte(p, 965) = 1;
}

// ---- 0x1b ----
const Row sobvel2 = {.motion = cmd_623p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                     .strength = Strength::sp_punch};
// Uses record 768 for its 623 with a kick, apart from the 623 with a punch that sobvel2 keeps in
// 712.
const Row pelgrot = {.motion = cmd_623k_check, .record = 768, .gates = {S}, .number = 8, .strength = Strength::sp_kick};
const Row koma = {.motion = cmd_63214k_check, .record = 752, .gates = {S}, .number = 6, .strength = Strength::sp_kick};
const Row sobvel1 = {.motion = cmd_236p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                     .strength = Strength::sp_punch};
const Row mondepa = {.motion = cmd_236k_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_kick};

// ---- 0x1c ----
// Special 4 starts without a follow-up asked for.
const Row pesno = {.motion = cmd_623p_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_punch,
                   .after = +[](PLW* p) { move_byte(p, 961) = 0; }};
// Number 2 here is special 2 of 0x1c; com_3dan_ck tests the same number, but for 0x1b, where it is
// mondepa.
const Row wobex = {.motion = cmd_214p_check, .record = 720, .gates = {S}, .number = 2, .strength = Strength::sp_punch};
const Row vupa = {.motion = cmd_236p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                  .strength = Strength::sp_punch};
const Row dasmo = {.motion = cmd_236k_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                   .strength = Strength::sp_kick};

// ---- 0x1d ----
const Row rose = {.motion = cmd_623k_check, .record = 752, .gates = {S}, .number = 6, .strength = Strength::sp_kick};
const Row trap = {.motion = cmd_421k_check, .record = 736, .gates = {S}, .number = 4, .strength = Strength::sp_kick};
const Row mousyuu = {.motion = cmd_214p_check, .record = 728, .gates = {S}, .number = 3, .strength = Strength::sp_punch};
const Row strike = {.motion = cmd_236k_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                    .strength = Strength::sp_kick};

}  // namespace

extern "C" {

// These wrappers hold no logic of their own: motion, gates and number are changed in the row.
int32_t cmd_pemsu_ck(PLW* p) { return run(p, pemsu); }
int32_t cmd_hulmer_ck(PLW* p) { return run(p, hulmer); }
// On the ground its record does not step, so ground input is not seen by it.
int32_t cmd_jdsmash_ck(PLW* p) { return p->airborne != 0 ? run(p, jdsmash) : 0; }
int32_t cmd_nidel_ck(PLW* p) { return run(p, nidel); }

int32_t cmd_wepsil_ck(PLW* p) { return run(p, wepsil); }
int32_t cmd_out_ck(PLW* p) { return run(p, out); }
int32_t cmd_dee_ck(PLW* p) { return run(p, dee); }
int32_t cmd_sermop_ck(PLW* p) { return run(p, sermop); }
// Special 5 is the 632146p row at the head part of list1a. Its follow-up steps record 800, which
// no row of that list uses.
void cmd_cmtrans_ck(PLW* p) { on_hit(p, 5, cmd_623p_check, 800); }
// Special 4 is sermop. Record 792 is separate from the 776 that cmd_wepsil_ck steps for the same
// 623k, so the follow-up and the standalone special do not disturb each other's progress.
void cmd_cmwepsil_ck(PLW* p) { on_hit(p, 4, cmd_623k_check, 792); }

int32_t com_sp_sobvel2_ck(PLW* p) { return run(p, sobvel2); }
int32_t com_sp_pelgrot_ck(PLW* p) { return run(p, pelgrot); }
int32_t com_sp_koma_ck(PLW* p) { return run(p, koma); }
int32_t com_sp_sobvel1_ck(PLW* p) { return run(p, sobvel1); }
int32_t com_sp_mondepa_ck(PLW* p) { return run(p, mondepa); }

// After any contact of special 2, 28 with a kick asks for the follow-up at the kick's strength;
// the running move keeps its own.
void com_3dan_ck(PLW* p) {
  if (!in_special(p, 2)) return;
  CMD_REC* r = rec(p, 800);
  // Any nonzero step_339 is enough here, where on_hit insists on 1. The motion check stands first,
  // so the record steps before contact as well.
  if (cmd_28k_check(p, r) != 1 || p->step_339 == 0) return;
  move_byte(p, 960) = 1;
  // pl_sp_kick leaves its result in p->strength. With special 2 running at strength 1 and a kick
  // read as 2, +961 becomes 2 and p->strength returns to 1.
  uint8_t kept = p->strength;
  row_call::pl_sp_kick(p, r);
  move_byte(p, 961) = p->strength;
  p->strength = kept;
}

// The heavy special 4, past its first steps and still in the air, takes 623 with heavy punch as a
// follow-up; it ends the list without a start.
int32_t com_sp_upesno_ck(PLW* p) {
  // The step is compared as a signed byte: 2 is the first value accepted, and one such as 0xFF
  // reads as -1 and is refused.
  if (!in_special(p, 4) || p->strength != 2 || static_cast<int8_t>(p->wk.rtn[2]) <= 1) return 0;
  // The motion is read before the button and height tests, so record 744 steps throughout the
  // allowed part of the move. Bit 0x400 has to be among the changed buttons, and a nonzero
  // land_pos_ck refuses the request.
  if (cmd_623p_check(p, rec(p, 744)) != 1 || (p->lever_face[lever_changed] & 0x400) == 0 || land_pos_ck(p) != 0) {
    return 0;
  }
  // pesno's after hook sets this byte back to 0 at each start, so a request left from an earlier
  // special 4 does not carry over.
  move_byte(p, 961) = 1;
  // Ending the list matters because com_sp_pesno_ck, the next entry, reads the same 623 with punch
  // in its own record.
  return 1;
}

// Kept below com_sp_upesno_ck in the list, so the follow-up has the first claim on a 623.
int32_t com_sp_pesno_ck(PLW* p) { return run(p, pesno); }
int32_t com_sp_wobex_ck(PLW* p) { return run(p, wobex); }
int32_t com_sp_vupa_ck(PLW* p) { return run(p, vupa); }
int32_t com_sp_dasmo_ck(PLW* p) { return run(p, dasmo); }

int32_t com_sp_rose_ck(PLW* p) { return run(p, rose); }
int32_t com_sp_trap_ck(PLW* p) { return run(p, trap); }
int32_t com_sp_mousyuu_ck(PLW* p) { return run(p, mousyuu); }
int32_t com_sp_strike_ck(PLW* p) { return run(p, strike); }

}  // extern "C"

namespace {

// 641236p ends in 236, so it must stay above cmd_nidel_ck. In the same way the 2363214p super ends
// in the 63214 of cmd_hulmer_ck, and cmd_jdsmash_ck gets an airborne 236p before nidel reads it.
const Entry list19[] = {
    // A special ahead of the supers; it starts with the move's jump byte clear.
    {.row = {.motion = cmd_641236p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
             .strength = Strength::sp_punch, .after = +[](PLW* p) { move_byte(p, 966) = 0; }}},
    {.row = {.motion = cmd_2363214p_check, .record = 760, .gates = {super, super_ok}, .start = Start::super,
             .number = 7, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_236236k_check, .record = 776, .gates = {super, super_ok}, .start = Start::super,
             .number = 9, .strength = Strength::combo_kick}},
    {.row = {.motion = cmd_623k_check, .record = 728, .gates = {S}, .number = 3, .strength = Strength::sp_kick}},
    {.check = cmd_pemsu_ck},
    {.check = cmd_hulmer_ck},
    {.check = cmd_jdsmash_ck},
    {.check = cmd_nidel_ck},
    {.row = provoke(10)},
    {.check = cmd_gc19_ck},
};

// 632163214k ends in 214, so the super comes before cmd_out_ck. cmd_cmwepsil_ck stands below the
// provoke row, so a provoke that ends the list also skips that follow-up for the frame.
const Entry list1a[] = {
    {.row = {.motion = cmd_236236p_check, .record = 784, .gates = {super, super_ok}, .start = Start::super,
             .number = 10, .strength = Strength::combo_punch}},
    {.row = {.motion = cmd_632163214k_check, .record = 728, .gates = {super, super_ok}, .start = Start::super,
             .number = 3, .strength = Strength::combo_kick}},
    {.row = {.motion = cmd_632146p_check, .record = 744, .gates = {ground, S}, .number = 5,
             .strength = Strength::sp_punch}},
    {.row = {.motion = cmd_41236p_check, .record = 752, .gates = {ground, S}, .number = 6,
             .strength = Strength::sp_punch}},
    {.check = cmd_wepsil_ck},
    {.check = cmd_out_ck},
    {.check = cmd_dee_ck},
    {.check = cmd_sermop_ck},
    {.check = goes_on<cmd_cmtrans_ck>},
    {.row = provoke(2)},
    {.check = goes_on<cmd_cmwepsil_ck>},
    {.check = cmd_gc1a_ck},
};

// com_3dan_ck only records a request, so it is wrapped to answer 0, and the provoke and
// guard-cancel entries after it are still asked.
const Entry list1b[] = {
    {.check = com_sp_u_drill_ck},
    {.check = com_sp_kromu_ck},
    {.check = com_sp_nurdap1_ck},
    {.check = com_sp_core_ck},
    {.check = com_sp_sobvel2_ck},
    {.check = com_sp_pelgrot_ck},
    {.check = com_sp_koma_ck},
    {.check = com_sp_sobvel1_ck},
    {.check = com_sp_mondepa_ck},
    {.check = goes_on<com_3dan_ck>},
    {.check = com_sp_provoke_ck_00221690},
    {.check = cmd_gc1b_ck},
};

// com_sp_upesno_ck, com_sp_pesno_ck and com_sp_vupa_ck must keep this order: the follow-up before
// the special with the same motion, and both 623 readings before the 236.
const Entry list1c[] = {
    {.check = com_sp_rupo_k_ck},
    {.check = com_sp_rupo_p_ck},
    {.check = com_sp_vaxo_ck_00224890},
    {.check = com_sp_hyaku_ck},
    {.check = com_sp_upesno_ck},
    {.check = com_sp_pesno_ck},
    {.check = com_sp_wobex_ck},
    {.check = com_sp_vupa_ck},
    {.check = com_sp_dasmo_ck},
    {.check = com_sp_provoke_ck_00224820},
    {.check = cmd_gc1c_ck},
};

// com_sp_rose_ck reads 623k above the 236k of com_sp_strike_ck. An input of 6236 contains both
// motions, and the higher entry gets it first.
const Entry list1d[] = {
    {.check = com_sp_flash_ck},
    {.check = com_sp_dance_ck},
    {.check = com_sp_wstrike_ck},
    {.check = com_sp_tr_kick_ck},
    {.check = com_sp_rose_ck},
    {.check = com_sp_trap_ck},
    {.check = com_sp_mousyuu_ck},
    {.check = com_sp_strike_ck},
    {.check = com_sp_provoke_ck_00227FF0},
    {.check = cmd_gc1d_ck},
};

}  // namespace

extern "C" {

// run_list's outcome is dropped and 0 returned in all five, so a caller cannot tell from the
// result whether a move began.
int32_t pl19_special_ck(PLW* p) {
  run_list(p, list19);
  return 0;
}
int32_t pl1a_special_ck(PLW* p) {
  run_list(p, list1a);
  return 0;
}
int32_t pl1b_special_ck(PLW* p) {
  run_list(p, list1b);
  return 0;
}
int32_t pl1c_special_ck(PLW* p) {
  run_list(p, list1c);
  return 0;
}
int32_t pl1d_special_ck(PLW* p) {
  run_list(p, list1d);
  return 0;
}

}  // extern "C"
