// Shared set-up of the game-configuration tests: a clean system record and player records, the
// records the set-up reads kept aside and put back afterwards, and recorders in the by-name
// slots (the screen adjust and the CPU difficulty's start).
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/menus/game_config.h"
#include "game/menus/option_record.h"
#include "tests/module/framework/named_binding.h"

namespace config_test {

// Inline variables, so every source file that includes this header shares the same counters. The
// constructor of scope sets them to zero.
inline int32_t adjust_calls;
inline int32_t nando_calls;
inline void rec_adjust() { adjust_calls++; }
inline void rec_nando() { nando_calls++; }

inline uint8_t* sys_bytes() { return SystemWork; }
inline uint16_t sys_u16(uint32_t offset) {
  uint16_t v;
  // Copied byte by byte because an offset into the record need not be aligned for the type. The
  // offset counts bytes, and the caller must keep offset + 2 within SystemWork.
  memcpy(&v, SystemWork + offset, 2);
  return v;
}
inline uint32_t sys_u32(uint32_t offset) {
  uint32_t v;
  memcpy(&v, SystemWork + offset, 4);
  return v;
}
inline uint8_t* plw_bytes(uint32_t side) { return reinterpret_cast<uint8_t*>(&player_work[side]); }
// The same kind of read from a player record, with the offset counted from the start of that
// side's record.
inline uint32_t plw_u32(uint32_t side, uint32_t offset) {
  uint32_t v;
  memcpy(&v, plw_bytes(side) + offset, 4);
  return v;
}

// The records a test changes, saved on entry and restored on exit.
struct scope {
  uint8_t option[sizeof CS_Option_Work], use[sizeof UsePlayer], col[sizeof ColPlayer];
  uint8_t groove[sizeof CS_Groove_Work], train[sizeof CS_Train_Work], train_def[sizeof train_def_tbl];
  uint8_t turbo[sizeof turbo_tbl__237], system[sizeof SystemWork], rule[sizeof NET_NETRULE_WORK];
  uint8_t select[sizeof SelectWork], psw[sizeof Psw];
  uint32_t sys, vsconf;
  uint8_t user;

  scope() {
    memcpy(option, CS_Option_Work, sizeof option);
    memcpy(use, UsePlayer, sizeof use);
    memcpy(col, ColPlayer, sizeof col);
    memcpy(groove, CS_Groove_Work, sizeof groove);
    memcpy(train, CS_Train_Work, sizeof train);
    memcpy(train_def, train_def_tbl, sizeof train_def);
    memcpy(turbo, turbo_tbl__237, sizeof turbo);
    memcpy(system, SystemWork, sizeof system);
    memcpy(rule, NET_NETRULE_WORK, sizeof rule);
    memcpy(select, SelectWork, sizeof select);
    memcpy(psw, Psw, sizeof psw);
    sys = Sys;
    vsconf = CS_net_vsconf;
    user = USER_PL_ID;
    // The system record is reached through the address in Sys, so it is pointed at SystemWork for
    // the whole test. The old address was saved just before.
    Sys = port_addr(SystemWork);
    // Clearing has to follow the copies above, or zeros would be restored. Just this record, the
    // players and the options are cleared; the other saved records keep their values, so a test
    // must set what it reads from them.
    memset(SystemWork, 0, sizeof SystemWork);
    memset(player_work, 0, sizeof player_work);
    memset(CS_Option_Work, 0, sizeof CS_Option_Work);
    adjust_calls = nando_calls = 0;
    port_test::bind(config_call::AdjustScreen, rec_adjust);
    port_test::bind(scene_call::nando_init, rec_nando);
  }
  ~scope() {
    // The recorders leave their slots first, so later code no longer reaches these counters.
    port_test::unbind(config_call::AdjustScreen);
    port_test::unbind(scene_call::nando_init);
    memcpy(CS_Option_Work, option, sizeof option);
    memcpy(UsePlayer, use, sizeof use);
    memcpy(ColPlayer, col, sizeof col);
    memcpy(CS_Groove_Work, groove, sizeof groove);
    memcpy(CS_Train_Work, train, sizeof train);
    memcpy(train_def_tbl, train_def, sizeof train_def);
    memcpy(turbo_tbl__237, turbo, sizeof turbo);
    memcpy(SystemWork, system, sizeof system);
    memcpy(NET_NETRULE_WORK, rule, sizeof rule);
    memcpy(SelectWork, select, sizeof select);
    memcpy(Psw, psw, sizeof psw);
    // Player records are not saved: they are zeroed here as on entry, and whatever they held
    // before the test is gone.
    memset(player_work, 0, sizeof player_work);
    Sys = sys;
    CS_net_vsconf = vsconf;
    USER_PL_ID = user;
  }
};

}  // namespace config_test
