// The named super checks that the command lists of characters 0x02-0x20 run as their rows: the
// list calls the check of the name, so the name and the list entry are one body. A super starts
// through pl_super_set once the gauge (super_ck, or super3_ck for level 3) and the state allow it;
// its level comes from the record's buttons and the gauge, or is 3 with every record cleared.
#include "game/player/command_lists_1e_2f.h"
#include "game/player/per_move_checks.h"

using namespace command_row;
using namespace command_row::gate;

namespace {

// 0x0f's level-3 super on its long motion keeps the starter's +322 and only clears the records.
void records_cleared(PLW* p) { row_call::pl_com_all_clr(p); }

// 0x16's level-3 super wants light kick pressed or let go on the completing frame.
int32_t light_kick_changed(PLW* p) { return (p->lever_face[lever_changed] & 0x10) != 0 ? 1 : 0; }

// 0x1e's level-3 super leaves its move code a step number.
void heal_step(PLW* p) { lists_1e_2f::char_byte(p, 960) = 5; }

}  // namespace

// Supers: recognizer and record, gate, +512, strength (the gauge's level or level 3).
// 0x02
PER_MOVE_SUPER(com_damplin, .motion = cmd_236236k_check, .record = 728, .gates = {super, super_ok}, .number = 3,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_wimals, .motion = cmd_236236p_check, .record = 744, .gates = {no_shell, super, super_ok},
               .number = 5, .strength = Strength::combo_punch)
// 0x03
PER_MOVE_SUPER(com_sss_ck, .motion = chg_1318k_check, .record = 720, .gates = {super, super_ok}, .number = 2,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_cfb_ck, .motion = chg_4646k_check, .record = 728, .gates = {super, super_ok}, .number = 3,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_sp_dulpo_ck, .motion = chg_4646p_check, .record = 744, .gates = {no_shell, super3, super_ok},
               .number = 5, .strength = Strength::level3)
// 0x04
PER_MOVE_SUPER(com_f_plorv, .motion = round2_p_check, .record = 744, .gates = {super, super_ok}, .number = 5,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_aerial, .motion = cmd_23623k_check, .record = 768, .gates = {super, super_ok}, .number = 8,
               .strength = Strength::combo_kick)
// 0x05: the shell test between the gauge and the state.
PER_MOVE_SUPER(com_gorvalt, .motion = cmd_6321463214p_check, .record = 776, .gates = {super3, no_shell, super_ok},
               .number = 9, .strength = Strength::level3)
PER_MOVE_SUPER(com_ground, .motion = cmd_236236p_check, .record = 768, .gates = {super, no_shell, super_ok},
               .number = 8, .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_shandrip, .motion = cmd_236236k_check, .record = 784, .gates = {super, no_shell, super_ok},
               .number = 10, .strength = Strength::combo_kick)
// 0x06
PER_MOVE_SUPER(com_o_tervin, .motion = chg_4646p_check, .record = 736, .gates = {super, super_ok}, .number = 4,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_f_wemtra, .motion = round2_p_check, .record = 752, .gates = {super3, super_ok}, .number = 6,
               .strength = Strength::level3)
// 0x08: the level-3 super is looked at only while the mode byte +406 is set, so its charge does
// not build otherwise.
PER_MOVE_SUPER_ROW(com_lv3red, .motion = chg_4646p_check, .record = 776, .gates = {super3, super_ok}, .number = 9,
                   .strength = Strength::level3)
extern "C" int32_t com_lv3red(PLW* p) { return p->variant != 0 ? run(p, com_lv3red_row) : 0; }
PER_MOVE_SUPER(com_r_frupa, .motion = chg_1318k_check, .record = 752, .gates = {super, super_ok}, .number = 6,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_s_bodrine, .motion = chg_4646k_check, .record = 768, .gates = {super, super_ok}, .number = 8,
               .strength = Strength::combo_kick)
// 0x0b
PER_MOVE_SUPER(com_sp_fanop_ck, .motion = cmd_236236p_check, .record = 744, .gates = {super, no_shell, super_ok},
               .number = 5, .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_sp_sulbrek_ck, .motion = cmd_236236k_check, .record = 752, .gates = {super, super_ok},
               .number = 6, .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_sp_mufar_ck, .motion = cmd_214214k_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_kick)
PER_MOVE_SAME(com_sp_flash_ck, com_sp_mufar_ck)  // 0x1d
// 0x0f: the button sequence tests pl_btn_ck in place of the state test.
PER_MOVE_SUPER(com_pleasure, .motion = btn_aa6cd_check, .record = 760, .gates = {super3, btn}, .number = 7,
               .strength = Strength::level3)
PER_MOVE_SUPER(com_ex_fanop, .motion = cmd_632163214k_check, .record = 816, .gates = {super3, no_shell, super_ok},
               .number = 14, .after = records_cleared)
PER_MOVE_SUPER(com_sp_bevint, .motion = cmd_23623p_check, .record = 792, .gates = {super, super_ok}, .number = 11,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_sp_fanop, .motion = cmd_632163214p_check, .record = 736, .gates = {super, no_shell, super_ok},
               .number = 4, .strength = Strength::combo_punch)
// 0x13: a level-3 super on a motion other lists give level 1.
PER_MOVE_SUPER(com_sp_zovra_ck, .motion = cmd_2363214p_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_sp_pobrel_ck, .motion = cmd_236236p_check, .record = 768, .gates = {super3, super_ok},
               .number = 8, .strength = Strength::level3)
PER_MOVE_SUPER(com_sp_vaxo_ck, .motion = cmd_641236p_check, .record = 704, .gates = {no_shell, super, super_ok},
               .number = 0, .strength = Strength::combo_punch)
// 0x16
PER_MOVE_SUPER(com_plenquor, .motion = cmd_1632143p_check, .record = 728, .gates = {no_shell, super, super_ok},
               .number = 3, .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_dead, .motion = cmd_632146k_check, .record = 760, .window = light_kick_changed,
               .gates = {super3, super_ok}, .number = 7, .strength = Strength::level3)
// 0x17
PER_MOVE_SUPER(com_sp_elect_ck, .motion = cmd_632163214p_check, .record = 784, .gates = {super, super_ok},
               .number = 10, .strength = Strength::combo_punch)
PER_MOVE_SAME(com_sp_u_drill_ck, com_sp_elect_ck)  // 0x1b
PER_MOVE_SUPER(com_sp_hasvendric_ck, .motion = cmd_236236p_check, .record = 776, .gates = {super, super_ok},
               .number = 9, .strength = Strength::combo_punch)
// 0x1b
PER_MOVE_SUPER(com_sp_kromu_ck, .motion = cmd_236236k_check, .record = 760, .gates = {super, super_ok}, .number = 7,
               .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_sp_nurdap1_ck, .motion = cmd_236236p_check, .record = 728, .gates = {no_shell, super, super_ok},
               .number = 3, .strength = Strength::combo_punch)
// 0x1c
PER_MOVE_SUPER(com_sp_rupo_k_ck, .motion = cmd_2363214k_check, .record = 776, .gates = {super, super_ok},
               .number = 9, .strength = Strength::combo_kick)
PER_MOVE_SUPER(com_sp_rupo_p_ck, .motion = cmd_23623p_check, .record = 768, .gates = {super, super_ok}, .number = 8,
               .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_sp_vaxo_ck_00224890, .motion = cmd_641236p_check, .record = 760,
               .gates = {no_shell, super, super_ok}, .number = 7, .strength = Strength::combo_punch)
// 0x1d
PER_MOVE_SUPER(com_sp_dance_ck, .motion = cmd_2363214k_check, .record = 768, .gates = {super, super_ok}, .number = 8,
               .strength = Strength::combo_kick)
// 0x1e: the companion's moves only while it is out (+969), tested before the gauge.
PER_MOVE_SUPER(com_qamp, .motion = cmd_632163214p_check, .record = 776, .window = lists_1e_2f::companion,
               .gates = {super, super_ok}, .number = 9, .strength = Strength::combo_punch)
PER_MOVE_SUPER(com_wantoba, .motion = cmd_6321463214k_check, .record = 792, .window = lists_1e_2f::companion,
               .gates = {super, super_ok}, .number = 11, .strength = Strength::combo_kick,
               .after = lists_1e_2f::companion_sent)
PER_MOVE_SUPER(com_heal, .motion = cmd_236236k_check, .record = 720, .gates = {super3, super_ok}, .number = 2,
               .strength = Strength::level3, .after = heal_step)
// 0x20
PER_MOVE_SUPER(com_ex_turn_ck, .motion = chg_4646k_check, .record = 760, .gates = {super3, super_ok}, .number = 7,
               .strength = Strength::level3)
