// The named super-move checks and the follow-ups that act on a super already running. A super
// starts through pl_super_set; its level comes from the buttons and the groove, or is 2 for the
// level-3 rows.
#include <string.h>

#include "game/player/per_move_checks.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

using namespace command_row;
using namespace command_row::gate;

namespace {

// The move code of character 0x07 reads the kicks that completed the command.
void grdshape_kicks(PLW* p) {
  // The mask keeps just the kick bits, so punches or other bits that changed in the same frame
  // never reach the stored word. Several kicks may be set together, and the move code then finds
  // them all as bits, not as a strength number.
  int16_t kicks = static_cast<int16_t>(p->lever_face[lever_changed] & cmd_kicks);
  // Player bytes are named by their offset and char_work is indexed from offset 960, so 970
  // becomes index 10. The value is 16 bits wide and fills indexes 10 and 11; memcpy stores it
  // without treating the work area as an int16_t, which could break alignment or aliasing rules.
  memcpy(&p->char_work[970 - 960], &kicks, sizeof kicks);
}

// The air super's version by the kick that completed it.
void ranbu_air_kick(PLW* p) {
  // The buttons come from lever_opponent here, while the other button tests in these helpers read
  // lever_face. The row that uses this hook takes its level from Strength::level3, so the kick
  // chooses only the version in wk.kind[2] and has no effect on the level.
  uint16_t c = p->lever_opponent[lever_changed];
  // The tests go from the strongest bit down, so the heavier kick wins when two change in one
  // frame: 0x60 gives 2, 0x20 gives 1 and 0x10 gives 0. A word with neither 0x40 nor 0x20 also
  // ends as 0, so 0 alone does not prove that a light kick was used.
  p->wk.kind[2] = (c & 0x40) != 0 ? 2 : (c & 0x20) != 0 ? 1 : 0;
}

// The follow-up shot's strength, by the punch that completed it.
void shoot_punch(PLW* p) {
  // The row of cmd_sp_shoot_ck sets no strength, so this hook is where the punch is recorded. It
  // must see the changed buttons of the frame that completed the command, because nothing else in
  // the row keeps them.
  uint16_t c = p->lever_face[lever_changed];
  // The heavier punch wins again: 0x600 gives 2, 0x300 gives 1, and anything without these two
  // bits gives 0. The old content of wk.timer1 is overwritten. The field has no fixed meaning
  // across moves: here it carries a strength, while cmd_sp_fenri compares it with 9 as part of a
  // step's state.
  p->wk.timer1 = (c & 0x400) != 0 ? 2 : (c & 0x200) != 0 ? 1 : 0;
}

// This is the window test of the cmd_sp_snorbel_ck2 row, so it returns 1 or 0 as an int32_t,
// unlike the bool hooks given as .test. Only one bit is looked at: 0x500 passes just as 0x400
// does, so another punch changing in the same frame does not spoil the finish.
int32_t heavy_punch_changed(PLW* p) { return (p->lever_face[lever_changed] & 0x400) != 0 ? 1 : 0; }

// The own tests of two supers, between the halves of their gate: the signed parameter of the
// object the move registered last at most 1; light kick among this frame's changed buttons.
bool object_parameter_low(PLW* p) { return *port_at<int8_t>(p->registered_work + 34) <= 1; }
// Other kicks may change in the same frame without failing this test. The row that uses it has
// Strength::level3, so the light kick decides only whether the super may start and never lowers
// its level.
bool light_kick_changed(PLW* p) { return (p->lever_face[lever_changed] & cmd_lk) != 0; }

// Routine 0 running super `number`.
bool in_super(const PLW* p, uint16_t number) {
  // All four values must agree. The routine and mode bytes are tested with the number because
  // special_no by itself does not show that the super is still running: a player moved to routine
  // 5 fails here whatever special_no holds. The step byte wk.rtn[2] is left to the callers, since
  // each follow-up accepts different steps.
  return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == cmd_mode_super && p->special_no == number;
}

}  // namespace

// Supers: recognizer and record, gate, +512, +431, facing, level.
// 0x00, 0x21
PER_MOVE_SUPER(cmd_sp_fanop_ck, .motion = cmd_236236p_check, .record = 736, .gates = {super, no_shell, super_ok},
               .number = 4, .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_sp_fanop_ck_00233BF0, cmd_sp_fanop_ck)
PER_MOVE_SUPER(cmd_sp_mufar_ck, .motion = cmd_214214k_check, .record = 744, .gates = {super, super_ok}, .number = 5,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_sp_bevint_ck, .motion = cmd_23623k_check, .record = 784, .gates = {super3, super_ok}, .number = 10,
               .strength = Strength::level3)
// 0x01
PER_MOVE_SUPER(cmd_nidko_ck, .motion = cmd_23623p_check, .record = 744, .gates = {super, super_ok}, .number = 5,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_gadlef_ck, .motion = cmd_23623k_check, .record = 736, .gates = {super, super_ok}, .number = 4,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_wibre_ck, .motion = cmd_214214k_check, .record = 776, .gates = {super3, super_ok}, .number = 9,
               .strength = Strength::level3)
// 0x07
PER_MOVE_SUPER(cmd_rollsdr_ck, .motion = chg_4646p_check, .record = 752, .gates = {super, super_ok}, .number = 6,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_grdshape_ck, .motion = chg_4646k_check, .record = 736, .gates = {super, super_ok}, .number = 4,
               .strength = Strength::combo_kick, .after = grdshape_kicks)
PER_MOVE_SUPER(cmd_sh_of_a_ck, .motion = chg_1318p_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_punch)
// 0x09
PER_MOVE_SUPER(cmd_canon_ck, .motion = cmd_236236p_check, .record = 760, .gates = {super, no_shell, super_ok},
               .number = 7, .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_wube_ck, .motion = cmd_236236k_check, .record = 744, .gates = {super, super_ok}, .number = 5,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_gcanon_ck, .motion = cmd_214214p_check, .record = 768, .gates = {super, no_shell, super_ok},
               .number = 8, .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_raid_ck, .motion = cmd_214214k_check, .record = 752, .gates = {super, super_ok}, .number = 6,
               .strength = Strength::combo_kick)
// 0x0a
PER_MOVE_SUPER(cmd_night, .motion = chg_4646k_check, .record = 752, .gates = {super, super_ok}, .number = 6,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_zurno, .motion = chg_4646p_check, .record = 816, .gates = {super3, super_ok}, .number = 14,
               .strength = Strength::level3)
// 0x0c
PER_MOVE_SUPER(cmd_rsb_ck, .motion = cmd_214214k_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_sds_ck, .motion = cmd_23623k_check, .record = 752, .gates = {super, super_ok}, .number = 6,
               .strength = Strength::combo_kick)
// 0x0d, 0x1f, 0x2d
PER_MOVE_SUPER(cmd_dolvimar_ck, .motion = btn_aa6cd_check, .record = 792, .gates = {super3, btn}, .number = 11,
               .strength = Strength::level3)
PER_MOVE_SAME(cmd_dolvimar_ck_00259BE0, cmd_dolvimar_ck)
PER_MOVE_SUPER(cmd_sp_volep_ck, .motion = cmd_236236p_check, .record = 776, .gates = {super, no_shell, super_ok2},
               .number = 9, .faces = Faces::no, .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_sp_volep_ck_00259C80, cmd_sp_volep_ck)
PER_MOVE_SUPER(cmd_sp_fanop_ck_001EECB0, .motion = cmd_632163214p_check, .record = 744,
               .gates = {super, no_shell, super_ok}, .number = 5, .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_sp_fanop_ck_00259D30, cmd_sp_fanop_ck_001EECB0)
PER_MOVE_SUPER(cmd_nidko_ck_001EED60, .motion = cmd_23623p_check, .record = 760, .gates = {super, super_ok},
               .number = 7, .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_nidko_ck_0022E890, cmd_nidko_ck_001EED60)
// 0x0e
PER_MOVE_SUPER(cmd_esblade_ck, .motion = cmd_23623k_check, .record = 808, .gates = {super, super_ok}, .number = 13,
               .strength = Strength::combo_kick)
// 0x10, 0x29
PER_MOVE_SUPER(cmd_dafnel_ck, .motion = cmd_236236p_check, .record = 752, .gates = {no_shell, super, super_ok},
               .number = 6, .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_sp_rage_ck, cmd_dafnel_ck)
PER_MOVE_SUPER(cmd_gelvup_ck, .motion = cmd_2141236p_check, .record = 744, .gates = {no_shell, super, super_ok},
               .number = 5, .strength = Strength::combo_punch)
// 0x11, 0x1f, 0x27
PER_MOVE_SUPER(cmd_cudrane_ck, .motion = cmd_2363214p_check, .record = 752, .gates = {super, super_ok}, .number = 6,
               .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_cudrane_ck_0022E7F0, cmd_cudrane_ck)
PER_MOVE_SAME(cmd_sp_kindrel_ck, cmd_cudrane_ck)
PER_MOVE_SUPER(cmd_bemorithal_ck, .motion = cmd_2141236p_check, .record = 760, .gates = {super, no_shell, super_ok},
               .number = 7, .strength = Strength::combo_punch)
// 0x12
PER_MOVE_SUPER(cmd_kremo_ck, .motion = cmd_236236k_check, .record = 752, .gates = {no_shell, super, super_ok},
               .number = 6, .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_salvik_ck, .motion = cmd_21416p_check, .record = 744, .gates = {no_shell, super, super_ok},
               .number = 5, .strength = Strength::combo_punch)
// 0x14: the air super starts only high enough above the ground.
PER_MOVE_SUPER(cmd_tolvamirex_ck, .motion = cmd_214214p_check, .record = 776,
               .gates = {air, land16, super, super_ok2}, .number = 9, .faces = Faces::no,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_spvaltemu_ck, .motion = cmd_2141236k_check, .record = 744, .gates = {super, super_ok},
               .number = 5, .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_patselun_ck, .motion = cmd_236236p_check, .record = 728, .gates = {no_shell, super, super_ok},
               .number = 3, .strength = Strength::combo_punch)
// 0x15
PER_MOVE_SUPER(cmd_gulpi_ck, .motion = cmd_2363214k_check, .record = 768, .gates = {air, land24, super, super_ok2},
               .number = 8, .faces = Faces::no, .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_gusmor_ck, .motion = cmd_236236k_check, .record = 784, .gates = {super, super_ok}, .number = 10,
               .strength = Strength::combo_kick)
// 0x18
PER_MOVE_SUPER(cmd_crazy_ck, .motion = cmd_236236p_check, .record = 800, .gates = {super, super_ok}, .number = 12,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_death_dp_ck, .motion = round2_k_check, .record = 784, .gates = {super, super_ok}, .number = 10,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_f_breath_ck, .motion = cmd_632163214p_check, .record = 712, .gates = {no_shell, super, super_ok},
               .number = 1, .strength = Strength::combo_punch)
// 0x19, 0x2e
PER_MOVE_SUPER(cmd_tanvulet_ck, .motion = cmd_2363214p_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_tanvulet_ck_0025DE60, cmd_tanvulet_ck)
PER_MOVE_SUPER(cmd_cobrint_ck, .motion = cmd_236236k_check, .record = 776, .gates = {super, super_ok}, .number = 9,
               .strength = Strength::combo_kick)
// 0x1a
PER_MOVE_SUPER(cmd_nega_ck, .motion = cmd_632163214k_check, .record = 728, .gates = {super, super_ok}, .number = 3,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_falbinoc_ck, .motion = cmd_236236p_check, .record = 784, .gates = {super, super_ok}, .number = 10,
               .strength = Strength::combo_punch)
// 0x20
PER_MOVE_SUPER(cmd_nupra_ck, .motion = chg_4646p_check, .record = 768, .gates = {super, super_ok}, .number = 8,
               .strength = Strength::combo_punch)
// 0x21: the start-button super is always light and keeps every record.
PER_MOVE_SUPER(cmd_molfira_ck, .motion = cmd_236236s_check, .record = 792, .gates = {super, super_ok}, .number = 11,
               .strength_after = 0)
// 0x22
PER_MOVE_SUPER(cmd_sp_upper_ck, .motion = cmd_236236p_check, .record = 728, .gates = {super, no_shell, super_ok},
               .number = 3, .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_sp_ranbu_ck, .motion = cmd_2363214p_check, .record = 736, .gates = {super, super_ok}, .number = 4,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_sp_cyclone_ck, .motion = cmd_214214p_check, .record = 768, .gates = {super3, super_ok},
               .number = 8, .strength = Strength::level3)
// 0x23
PER_MOVE_SUPER(cmd_sp_ranbu_ck_002398C0, .motion = cmd_23623p_check, .record = 752, .gates = {super, super_ok},
               .number = 6, .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_sp_zamrel_ck, .motion = cmd_214214p_check, .record = 744, .gates = {super, super_ok}, .number = 5,
               .strength = Strength::combo_punch)
// 0x24, 0x29, 0x2c
PER_MOVE_SUPER(cmd_sp_ranbu_ck_0023C320, .motion = cmd_236236p_check, .record = 744, .gates = {super, super_ok},
               .number = 5, .strength = Strength::combo_punch)
PER_MOVE_SAME(cmd_sp_vosk_ck, cmd_sp_ranbu_ck_0023C320)
PER_MOVE_SUPER(cmd_sp_kick_ck, .motion = cmd_236236k_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_kick)
PER_MOVE_SAME(cmd_sp_shine_ck, cmd_sp_kick_ck)
// 0x25
PER_MOVE_SUPER(cmd_sp_three_ck, .motion = cmd_6321463214k_check, .record = 760, .gates = {super3, super_ok},
               .number = 7, .strength = Strength::level3)
PER_MOVE_SUPER(cmd_sp_upper_ck_00240E80, .motion = cmd_214214p_check, .record = 776,
               .gates = {super, no_shell, super_ok}, .number = 9, .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_sp_cross_ck, .motion = cmd_236236p_check, .record = 744, .gates = {super, no_shell, super_ok},
               .number = 5, .strength = Strength::combo_punch)
// 0x26; the follow-up shot of super 6 starts super 7 with no gauge or start test.
PER_MOVE_SUPER(cmd_sp_arrow_ck, .motion = cmd_236236k_check, .record = 768, .gates = {super, super_ok2}, .number = 8,
               .faces = Faces::no, .strength = Strength::combo_kick)
PER_MOVE_SUPER_ROW(cmd_sp_shoot_ck, .motion = cmd_214p_check, .record = 760, .number = 7, .counter = Counter::kept,
                   .after = shoot_punch)
// 0x27: the object's parameter is tested between the gauge and the start test.
PER_MOVE_SUPER(cmd_sp_bramo_ck, .motion = cmd_6321463214k_check, .record = 760, .gates = {super, own, super_ok},
               .number = 7, .strength = Strength::combo_kick, .test = object_parameter_low)
// 0x28
PER_MOVE_SUPER(cmd_sp_dolvex_ck, .motion = cmd_2363214p_check, .record = 744, .gates = {super, super_ok},
               .number = 5, .counter = Counter::clear, .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_sp_ate_ck, .motion = cmd_236236p_check, .record = 736, .gates = {no_shell, super, super_ok},
               .number = 4, .strength = Strength::combo_punch)
// 0x29: light kick changed is tested between the gauge and the start test; the follow-up's
// finish starts super 9 at level 2 with no gauge and keeps the records.
PER_MOVE_SUPER(cmd_sp_snorbel_ck, .motion = cmd_632146k_check, .record = 768, .gates = {super3, own, super_ok},
               .number = 8, .strength = Strength::level3, .test = light_kick_changed)
PER_MOVE_SUPER_ROW(cmd_sp_snorbel_ck2, .motion = cmd_214p_check, .record = 776, .window = heavy_punch_changed,
                   .number = 9, .strength_after = 2)
// 0x2a
PER_MOVE_SUPER(cmd_sp_fopsa_ck, .motion = cmd_641236p_check, .record = 752, .gates = {super3, super_ok},
               .number = 6, .strength = Strength::level3)
PER_MOVE_SUPER(cmd_sp_ranbu_ck_00250A40, .motion = cmd_632146k_check, .record = 760, .gates = {super3, super_ok},
               .number = 7, .strength = Strength::level3)
// 0x2b: level 2 without clearing the records.
PER_MOVE_SUPER(cmd_sp_mufar_ck_00253ED0, .motion = cmd_632146p_check, .record = 744, .gates = {super3, super_ok},
               .number = 5, .strength_after = 2)
PER_MOVE_SUPER(cmd_sp_fanop_ck_00253F60, .motion = cmd_23623p_check, .record = 736, .gates = {super, super_ok},
               .number = 4, .strength = Strength::combo_punch)
// 0x2c
PER_MOVE_SUPER(cmd_sp_juto_ck, .motion = cmd_236236k_check, .record = 768, .gates = {no_shell, super, super_ok},
               .number = 8, .strength = Strength::combo_kick)
PER_MOVE_SUPER(cmd_sp_you_ck, .motion = cmd_214214p_check, .record = 752, .gates = {super3, super_ok}, .number = 6,
               .strength = Strength::level3)
PER_MOVE_SUPER(cmd_sp_ranbu_ck_00256FB0, .motion = cmd_214214k_check, .record = 776,
               .gates = {no_shell, super3, super_ok2}, .number = 9, .faces = Faces::no, .strength = Strength::level3,
               .after = ranbu_air_kick)
// 0x2d
PER_MOVE_SUPER(cmd_dolmuta_ck, .motion = cmd_6321463214k_check, .record = 800, .gates = {super3, super_ok},
               .number = 12, .strength = Strength::level3)
// 0x2e
PER_MOVE_SUPER(cmd_dolvimar_ck_0025DBE0, .motion = btn_aa6cd_check, .record = 800, .gates = {super3, btn},
               .number = 12, .strength = Strength::level3)
PER_MOVE_SUPER(cmd_pelun_ck, .motion = cmd_6321463214p_check, .record = 808, .gates = {super3, super_ok},
               .number = 13, .strength_after = 2)
// 0x2f
PER_MOVE_SUPER(cmd_prisoner_ck, .motion = cmd_236236p_check, .record = 704, .gates = {super, super_ok}, .number = 0,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_sweeper_ck, .motion = cmd_214214p_check, .record = 712, .gates = {super, super_ok}, .number = 1,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(cmd_steel_ck, .motion = cmd_236236k_check, .record = 720, .gates = {no_shell, super, super_ok},
               .number = 2, .strength = Strength::combo_kick)

extern "C" {

// During super 8 the move code steps +963 through the table; each entry is a button word to press
// alone in the frame (+964 tells the move it was hit), and the zero entry takes the finishing
// command. The move code may step the index past the table: that reads no entry.
int32_t cmd_sp_snorbel_ck2(PLW* p) {
  // The running super is tested before char_work is read, because the meaning of those bytes
  // depends on the character and move; the hook for character 0x07, for instance, stores kick bits
  // in the same area. A zero frame_b2 closes the input, and a press made then is neither matched
  // nor marked.
  if (!in_super(p, 8) || p->wk.frame_b2 == 0) return 0;
  // The index is only read in this function and never advanced. Being an unsigned byte it runs
  // from 0 to 255, so it can be too large but not negative, and one upper bound is enough.
  uint8_t index = p->char_work[963 - 960];
  // The table size is in bytes and is divided by the entry size to get the number of entries. A
  // table of 12 bytes, for example, would hold 6 entries, so index 5 would be accepted and index 6
  // turned away. This must come before the table read below.
  if (index >= port_data_size_snorbel_sw_tbl / sizeof(uint16_t)) {
    port_asm_hole("snorbel_sw_tbl: sequence index past the table");
    return 0;
  }
  // The entry's value selects between two separate paths. A nonzero entry is handled completely by
  // the comparison below and never reaches the command recognizer; only a zero entry goes on to
  // the finishing row.
  uint16_t entry = snorbel_sw_tbl[index];
  if (entry != 0) {
    // This is an equality test on the whole pressed word, not a mask test. With an entry of 0x100,
    // a word of 0x300 fails because of the extra bit, and so does a frame with no press, since the
    // entry is nonzero. A wrong press changes nothing here, so the same entry can still be tried
    // on a later call.
    if (p->lever_face[lever_pressed] != entry) return 0;
    // Only the hit mark is written. The index stays where it is, so until the move code steps it,
    // a further call compares the press with the same entry.
    p->char_work[964 - 960] = 1;
    // The result 1 reports a matched press; no new super has started and the routine bytes are
    // unchanged.
    return 1;
  }
  // The row lists no gates, so the tests at the top of this function are what tie the finish to
  // super 8. The recognizer named in the row is reached only through this call, that is, only
  // while the sequence stands on a zero entry.
  return run(p, cmd_sp_snorbel_ck2_row);
}

// The state is tested here and the command is left to the row. Both parts are needed: the row
// names a motion and a super number but has no gate that asks whether super 6 is running.
int32_t cmd_sp_shoot_ck(PLW* p) {
  // Each test is an exact match, so step 3 with step_timer at 0 or 2 is refused just like another
  // step. Because the return comes before run, the row's recognizer is not called from here
  // outside this moment.
  if (!in_super(p, 6) || p->step_timer != 1 || p->wk.rtn[2] != 3) return 0;
  // A start through this row replaces super 6 with super 7, after which in_super(p, 6) fails and
  // the follow-up cannot repeat from the new super.
  return run(p, cmd_sp_shoot_ck_row);
}

// Heavy kick alone at step 5 of the running super 7 makes it jump to step 10; nothing starts.
int32_t cmd_sp_fenri(PLW* p) {
  // The recognizer is called with its record before any state is tested, so it also sees input
  // from frames in which super 7 is at another step or not running. Testing the state first would
  // hide that earlier input from it. Only the result 1 counts as a completed command.
  if (cmd_236k_check(p, record_at(p, 784)) != 1) return 0;
  // The step byte alone is not precise enough, so the inner step and both timers must match as
  // well: step 5, step_339 at 1, timer0 at 2 and timer1 at 9. If one of them differs, the
  // completed command has no effect on the move.
  bool at_step = in_super(p, 7) && p->wk.rtn[2] == 5 && p->step_339 == 1 && p->wk.timer0 == 2 && p->wk.timer1 == 9;
  // Masking with cmd_buttons first drops the bits that are not buttons, so they cannot spoil the
  // comparison. The equality then demands heavy kick by itself: 0x40 passes, while 0x60 fails
  // because a second kick changed in the same frame.
  if (!at_step || (p->lever_face[lever_changed] & cmd_buttons) != 0x40) return 0;
  // Only the step byte is rewritten; routine, mode and super number stay, so in_super(p, 7) still
  // holds. A second call then finds step 10 instead of 5 and refuses, so the jump cannot be taken
  // twice from the same step.
  p->wk.rtn[2] = 10;
  // As with a matched press in cmd_sp_snorbel_ck2, 1 means that the input was used, although no
  // super was started.
  return 1;
}

}  // extern "C"
