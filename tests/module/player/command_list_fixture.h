// Shared set-up of the command list and per-move check tests: a player of a chosen character in
// play, standing free, so that the real start tests pass; and a command record made to report as
// a recognizer does after its command completed.
#pragma once
#include <stdint.h>

#include "game/player/command_row.h"
#include "tests/module/player/play_fixture.h"

namespace list_test {

inline PLW* list_player(uint8_t char_id) {
  PLW* p = play_test::fresh_play();
  p->wk.char_id = char_id;
  return p;
}

// The record at `offset` reports on its next `frames` calls (a completed command reports on two),
// with `buttons` as the buttons of the completing frame.
inline void complete(PLW* p, uint16_t offset, int16_t buttons, uint8_t frames = 2) {
  CMD_REC* r = command_row::record_at(p, offset);
  r->report = static_cast<uint8_t>(frames + 1);
  r->result = buttons;
}

}  // namespace list_test
