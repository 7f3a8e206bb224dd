// Shared set-up of the player tests: a fresh player 1 with its pad record for the input tests, two
// fresh player records facing each other with the synthetic characters of
// tools/make_synth_character.py loaded and moved to where they lie, the sound requests the players
// make, and the hole counts.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_frame.h"
#include "game/sound/sound.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"

namespace player_test {

// A fresh player 1: records and system record cleared, its pad record, facing and opponent side
// set, player 2 as its opponent.
inline PSW_REC pad;

inline PLW* fresh_player(uint8_t facing, uint8_t opponent_side) {
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  PLW* p = &player_work[0];
  p->wk.facing = facing;
  p->opponent_side = opponent_side;
  p->csw = port_addr(&pad);
  p->opponent = port_addr(&player_work[1]);
  pad.sw = 0;
  return p;
}

// Both players cleared, active and linked to each other; the system record cleared.
inline PLW* fresh_pair() {
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  for (int s = 0; s < 2; s++) {
    PLW& p = player_work[s];
    p.wk.live = 1;
    p.wk.list = work_list_player;
    p.side_no = static_cast<uint8_t>(s);
    p.opponent = port_addr(&player_work[s ^ 1]);
  }
  return &player_work[0];
}

// The image's fixed parts: the record, then the five 64-byte rate records.
constexpr uint32_t rate_records = 64;
constexpr uint32_t rate_record_size = 64;

using flow_test::hole_calls;

// Reads a generator image made for address 0 into `at` and moves its two block addresses there.
inline uint32_t load_character(const char* dir, const char* name, uint8_t* at, uint32_t cap) {
  uint32_t n = port_test::read_fixture(dir, name, at, cap);
  if (n < sizeof(CHAR_DATA)) return 0;
  CHAR_DATA* rec = reinterpret_cast<CHAR_DATA*>(at);
  rec->anim += port_addr(at);
  rec->boxes += port_addr(at);
  return n;
}

// Both players of character c on the image at `image`, the system record cleared, the handler
// tables filled as at boot and the character's rate tables pointing into the image.
inline PLW* fresh_players(uint32_t image, uint8_t c) {
  port_apply_fixups(port_fixup_list1);
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  for (int s = 0; s < 2; s++) {
    PLW& p = player_work[s];
    p.wk.char_id = c;
    p.wk.char_data = image;
    p.side_no = static_cast<uint8_t>(s);
    p.opponent = port_addr(&player_work[s ^ 1]);
  }
  if (c < 48) {
    uint32_t* tables[] = {jump_rate_tbl, walk_rate_tbl, dash_rate_tbl, escape_rate_tbl, run_rate_tbl};
    for (uint32_t i = 0; i < 5; i++) tables[i][c] = image + rate_records + rate_record_size * i;
  }
  return &player_work[0];
}

struct request {
  int32_t code, id, pan, bank;
};
constexpr int32_t request_capacity = 32;
inline request requests[request_capacity];
inline int32_t request_count;

inline void record_request(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  if (request_count < request_capacity) requests[request_count] = {code, id, pan, bank};
  request_count++;
}

// How many of the recorded requests had this code and id.
inline int32_t requests_of(int32_t code, int32_t id) {
  int32_t n = 0;
  for (int32_t i = 0; i < request_count && i < request_capacity; i++) {
    if (requests[i].code == code && requests[i].id == id) n++;
  }
  return n;
}

// Requests reach the hook and stop there; `sound` is the option record's effects switch.
inline void watch_sounds(bool sound) {
  request_count = 0;
  port_sd_request_hook = port_slot_of(&record_request);
  port_sd_request_suppress = 1;
  CS_Option_Work[12] = sound ? 1 : 0;
}

inline void unwatch_sounds() {
  port_sd_request_hook = 0;
  port_sd_request_suppress = 0;
  CS_Option_Work[12] = 0;
}

}  // namespace player_test
