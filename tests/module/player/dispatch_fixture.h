// Shared set-up of the dispatch tests: a player in the state a dispatcher is called in, and the
// one hole a call reaches, which names the handler (or the table and index) it chose.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"
#include "tests/module/player/player_fixture.h"

namespace dispatch_test {

// Player 1 of character c without character data, player 2 its opponent, the handler tables as
// boot fills them.
inline PLW* fresh(uint8_t c) { return player_test::fresh_players(0, c); }

// The hole the call reached: its name, nullptr when it reached none, "several holes" for more
// than one. The report is put back as it was afterwards: a sweep over every character's tables
// reaches more names than the report keeps.
template <typename F>
inline const char* hole_reached(F call) {
  static uint32_t calls[port_hole_capacity];
  int32_t count = port_hole_count;
  for (int32_t i = 0; i < count; i++) calls[i] = port_holes[i].calls;
  call();
  const char* reached = nullptr;
  int32_t found = 0;
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (i < count && port_holes[i].calls == calls[i]) continue;
    reached = port_holes[i].name;
    found++;
  }
  for (int32_t i = 0; i < count; i++) port_holes[i].calls = calls[i];
  port_hole_count = count;
  return found > 1 ? "several holes" : reached;
}

}  // namespace dispatch_test
