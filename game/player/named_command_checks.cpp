// The named special, two-button and provoke checks that the command lists of characters 0x02-0x1e
// run as their rows: the list calls the check of the name, so the name and the list entry are one
// body. A special starts through pl_special_set and takes its strength from its record's buttons;
// a two-button special fires on the frame two of its buttons change (held over a parry) at
// strength 0; a provoke fires on the start button with light kick held.
#include "game/player/command_lists_1e_2f.h"
#include "game/player/per_move_checks.h"

using namespace command_row;
using namespace command_row::gate;

// Specials on a recognized command: recognizer and record, gate, +512, +431, strength.
// 0x02, 0x03
PER_MOVE_SPECIAL(com_wimal, .motion = cmd_41236p_check, .record = 720, .gates = {no_shell, S}, .number = 2,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(com_spin_k, .motion = chg_28k_check, .record = 704, .gates = {S}, .number = 0,
                 .strength = Strength::sp_kick)
PER_MOVE_SAME(com_ssk_ck, com_spin_k)
PER_MOVE_SPECIAL(com_snc_ck, .motion = chg_46p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                 .strength = Strength::sp_punch)
// 0x04
PER_MOVE_SPECIAL(com_plorv, .motion = round1_k_check, .record = 760, .gates = {S}, .number = 7,
                 .strength = Strength::sp_kick)
PER_MOVE_SPECIAL(com_falmo, .motion = round1_p_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_punch)
// 0x06
PER_MOVE_SPECIAL(com_o_wemtra, .motion = round1_p_check, .record = 744, .gates = {S}, .number = 5,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(com_f_fobasle, .motion = chg_46p_check, .record = 704, .gates = {S}, .number = 0,
                 .strength = Strength::sp_punch)
// 0x08
PER_MOVE_SPECIAL(com_morivanda, .motion = chg_28k_check, .record = 720, .gates = {S}, .number = 2,
                 .strength = Strength::sp_kick)
// 0x0b
PER_MOVE_SPECIAL(com_bevoint_ck, .motion = cmd_623p_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_punch)
// 0x13
PER_MOVE_SPECIAL(com_welbo_ck, .motion = cmd_623p_check, .record = 728, .gates = {S}, .number = 3,
                 .strength = Strength::sp_punch)
// 0x16
PER_MOVE_SPECIAL(com_nidelu, .motion = cmd_236p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                 .strength = Strength::sp_punch)
// 0x17: the bomb leaves the starter's counter flag.
PER_MOVE_SPECIAL(com_sp_bomb_ck, .motion = cmd_632146p_check, .record = 744, .gates = {S}, .number = 5,
                 .counter = Counter::kept, .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(com_sp_mopren_ck, .motion = cmd_623k_check, .record = 760, .gates = {S}, .number = 7,
                 .strength = Strength::sp_kick)
// 0x1b
PER_MOVE_SPECIAL(com_sp_core_ck, .motion = cmd_632146p_check, .record = 776, .gates = {S}, .number = 9,
                 .strength = Strength::sp_punch)
// 0x1c
PER_MOVE_SPECIAL(com_sp_hyaku_ck, .motion = cmd_63214k_check, .record = 728, .gates = {S}, .number = 3,
                 .strength = Strength::sp_kick)
// 0x1d: a super's motion started as a special, with no gauge test.
PER_MOVE_SPECIAL(com_sp_wstrike_ck, .motion = cmd_236236k_check, .record = 744, .gates = {no_shell, S}, .number = 5,
                 .strength = Strength::sp_kick)
PER_MOVE_SPECIAL(com_sp_tr_kick_ck, .motion = cmd_63214k_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_kick)
// 0x1e: only while its companion is out (+969).
PER_MOVE_SPECIAL(com_tanuv, .motion = cmd_63214p_check, .record = 728, .window = lists_1e_2f::companion,
                 .gates = {no_shell, S}, .number = 3, .strength = Strength::sp_punch)

// Two-button specials: two punches (window +661) or two kicks (+669) changed together; strength
// 0 and the records kept.
// 0x04
PER_MOVE_SPECIAL(com_rally, .window = cmd_PPP_check, .gates = {S}, .number = 3, .strength_after = 0)
PER_MOVE_SPECIAL(com_qrally, .window = cmd_KKK_check, .gates = {S}, .number = 4, .strength_after = 0)
// 0x08
PER_MOVE_SPECIAL(com_kilvopa, .window = cmd_PPP_check, .gates = {S}, .number = 11, .strength_after = 0)
PER_MOVE_SPECIAL(com_dosemar, .window = cmd_KKK_check, .gates = {S}, .number = 12, .strength_after = 0)

// Provokes: the start-button window (+701), S, the number and the counter flag; strength and
// records kept.
PER_MOVE_SPECIAL(com_provoke, .window = cmd_start_check, .gates = {S}, .number = 1, .counter = Counter::kept)  // 0x02
PER_MOVE_SPECIAL(com_prv_ck, .window = cmd_start_check, .gates = {S}, .number = 4, .counter = Counter::clear)  // 0x03
PER_MOVE_SPECIAL(com_provoke_001CE870, .window = cmd_start_check, .gates = {S}, .number = 0,
                 .counter = Counter::kept)  // 0x04
PER_MOVE_SPECIAL(com_cyouhatu, .window = cmd_start_check, .gates = {S}, .number = 2, .counter = Counter::kept)  // 0x06
PER_MOVE_SPECIAL(com_provoke_001DB8D0, .window = cmd_start_check, .gates = {S}, .number = 0,
                 .counter = Counter::clear)  // 0x08
PER_MOVE_SAME(com_provoke_0022B620, com_provoke_001DB8D0)  // 0x1e
PER_MOVE_SPECIAL(com_provoke_001E7480, .window = cmd_start_check, .gates = {S}, .number = 3,
                 .counter = Counter::set)  // 0x0b
PER_MOVE_SPECIAL(com_provoke_001F82A0, .window = cmd_start_check, .gates = {S}, .number = 6,
                 .counter = Counter::clear)  // 0x0f
PER_MOVE_SAME(com_provoke_ck, com_provoke_001F82A0)              // 0x13
PER_MOVE_SAME(com_provoke_0020EFE0, com_provoke_001F82A0)        // 0x16
PER_MOVE_SAME(com_sp_provoke_ck_00224820, com_provoke_001F82A0)  // 0x1c
PER_MOVE_SPECIAL(com_sp_provoke_ck, .window = cmd_start_check, .gates = {S}, .number = 1,
                 .counter = Counter::clear)  // 0x17
PER_MOVE_SPECIAL(com_sp_provoke_ck_00221690, .window = cmd_start_check, .gates = {S}, .number = 5,
                 .counter = Counter::clear)  // 0x1b
PER_MOVE_SPECIAL(com_sp_provoke_ck_00227FF0, .window = cmd_start_check, .gates = {S}, .number = 10,
                 .counter = Counter::clear)  // 0x1d
