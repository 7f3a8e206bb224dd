// The named checks the command lists call: each binds one recognizer to one pattern table of
// the game data. Rule modules find them by name, so every one is a function of its own.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"

// Generates small forwarding functions that hand the caller's player and command record to a
// recognizer, together with the address of one fixed pattern table. The pattern argument is pasted
// onto port_data_addr_, so cmd_236p_check(p, r) becomes command_check(p, r,
// port_data_addr_cmd_236p_tbl), and a table name without such a symbol fails to compile. The
// recognizer's result is returned unchanged, which lets values other than 0 and 1 reach the
// caller. The wrappers hold no state of their own, so one check can serve several moves with
// different records: com_wimals runs cmd_236236p_check with record 744, com_ground with 768.
#define NAMED_CHECK(check, recognizer, pattern) \
  int32_t check(PLW* p, CMD_REC* r) { return recognizer(p, r, port_data_addr_##pattern); }

extern "C" {

// Motions; the two forms of the double half-circle share one pattern each.
NAMED_CHECK(cmd_1239p_check, command_check, cmd_1239p_tbl)
NAMED_CHECK(cmd_1632143p_check, command_check, cmd_1632143p_tbl)
NAMED_CHECK(cmd_16k_check, command_check, cmd_16k_tbl)
NAMED_CHECK(cmd_2141236k_check, command_check, cmd_2141236k_tbl)
NAMED_CHECK(cmd_2141236p_check, command_check, cmd_2141236p_tbl)
NAMED_CHECK(cmd_21416k_check, command_check, cmd_21416k_tbl)
NAMED_CHECK(cmd_21416p_check, command_check, cmd_21416p_tbl)
NAMED_CHECK(cmd_214214k_check, command_check, cmd_214214k_tbl)
NAMED_CHECK(cmd_214214p_check, command_check, cmd_214214p_tbl)
NAMED_CHECK(cmd_214k_check, command_check, cmd_214k_tbl)
NAMED_CHECK(cmd_214p_check, command_check, cmd_214p_tbl)
NAMED_CHECK(cmd_22k_check, command_check, cmd_22k_tbl)
NAMED_CHECK(cmd_22p_check, command_check, cmd_22p_tbl)
NAMED_CHECK(cmd_236236k_check, command_check, cmd_236236k_tbl)
NAMED_CHECK(cmd_236236p_check, command_check, cmd_236236p_tbl)
NAMED_CHECK(cmd_23623k_check, command_check, cmd_23623k_tbl)
NAMED_CHECK(cmd_23623p_check, command_check, cmd_23623p_tbl)
NAMED_CHECK(cmd_2363214k_check, command_check, cmd_2363214k_tbl)
NAMED_CHECK(cmd_2363214p_check, command_check, cmd_2363214p_tbl)
NAMED_CHECK(cmd_236k_check, command_check, cmd_236k_tbl)
NAMED_CHECK(cmd_236p_check, command_check, cmd_236p_tbl)
NAMED_CHECK(cmd_28k_check, command_check, cmd_28k_tbl)
NAMED_CHECK(cmd_41236k_check, command_check, cmd_41236k_tbl)
NAMED_CHECK(cmd_41236p_check, command_check, cmd_41236p_tbl)
NAMED_CHECK(cmd_412p_check, command_check, cmd_412p_tbl)
NAMED_CHECK(cmd_421k_check, command_check, cmd_421k_tbl)
NAMED_CHECK(cmd_421p_check, command_check, cmd_421p_tbl)
NAMED_CHECK(cmd_623k_check, command_check, cmd_623k_tbl)
NAMED_CHECK(cmd_623p_check, command_check, cmd_623p_tbl)
NAMED_CHECK(cmd_6321463214k_check, command_check, cmd_632163214k_tbl)
NAMED_CHECK(cmd_6321463214p_check, command_check, cmd_632163214p_tbl)
NAMED_CHECK(cmd_632146k_check, command_check, cmd_632146k_tbl)
NAMED_CHECK(cmd_632146p_check, command_check, cmd_632146p_tbl)
NAMED_CHECK(cmd_63214k_check, command_check, cmd_63214k_tbl)
NAMED_CHECK(cmd_63214p_check, command_check, cmd_63214p_tbl)
NAMED_CHECK(cmd_632163214k_check, command_check, cmd_632163214k_tbl)
NAMED_CHECK(cmd_632163214p_check, command_check, cmd_632163214p_tbl)
NAMED_CHECK(cmd_641236p_check, command_check, cmd_641236p_tbl)
NAMED_CHECK(cmd_646p_check, command_check, cmd_646p_tbl)

// Motions ending in the start button.
NAMED_CHECK(cmd_214s_check, command_st_check, cmd_214s_tbl)
NAMED_CHECK(cmd_236s_check, command_st_check, cmd_236s_tbl)
NAMED_CHECK(cmd_236236s_check, command_st_check, cmd_236236s_tbl)

// Charges.
NAMED_CHECK(chg_1318k_check, charge_check, chg_1318k_tbl)
NAMED_CHECK(chg_1318p_check, charge_check, chg_1318p_tbl)
NAMED_CHECK(chg_16k_check, charge_check, chg_16k_tbl)
NAMED_CHECK(chg_28k_check, charge_check, chg_28k_tbl)
NAMED_CHECK(chg_28p_check, charge_check, chg_28p_tbl)
NAMED_CHECK(chg_43k_check, charge_check, chg_43k_tbl)
NAMED_CHECK(chg_43p_check, charge_check, chg_43p_tbl)
NAMED_CHECK(chg_4646k_check, charge_check, chg_4646k_tbl)
NAMED_CHECK(chg_4646p_check, charge_check, chg_4646p_tbl)
NAMED_CHECK(chg_46k_check, charge_check, chg_46k_tbl)
NAMED_CHECK(chg_46p_check, charge_check, chg_46p_tbl)

// Button holds: their answer is the hold level, not 1.
NAMED_CHECK(schg_LMP_check, cmd_button_hold_drive, schg_LMP_tbl)
NAMED_CHECK(schg_LHP_check, cmd_button_hold_drive, schg_LHP_tbl)
NAMED_CHECK(schg_MHP_check, cmd_button_hold_drive, schg_MHP_tbl)
NAMED_CHECK(schg_LMK_check, cmd_button_hold_drive, schg_LMK_tbl)
NAMED_CHECK(schg_LHK_check, cmd_button_hold_drive, schg_LHK_tbl)
NAMED_CHECK(schg_MHK_check, cmd_button_hold_drive, schg_MHK_tbl)

// Full circles, rapid presses and the button sequence.
NAMED_CHECK(round1_p_check, round_check, round1_p_tbl)
NAMED_CHECK(round1_k_check, round_check, round1_k_tbl)
NAMED_CHECK(round2_p_check, round_check, round2_p_tbl)
NAMED_CHECK(round2_k_check, round_check, round2_k_tbl)
NAMED_CHECK(rapid_p_check, rapid_check, rapid_p_tbl)
NAMED_CHECK(rapid_k_check, rapid_check, rapid_k_tbl)
NAMED_CHECK(btn_aa6cd_check, button1_check, btn_aa6cd_tbl)

}  // extern "C"
