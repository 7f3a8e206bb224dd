// Shared set-up of the command list and per-move check tests: a player of a chosen character in
// play, standing free, so that the real start tests pass; and a command record made to report as
// a recognizer does after its command completed.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/player/command_row.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/play_fixture.h"

namespace list_test {

inline PLW* list_player(uint8_t char_id) {
  PLW* p = play_test::fresh_play();
  p->wk.char_id = char_id;
  return p;
}

// A player in play whose gauge allows every super, facing away from the opponent so that a turn
// shows; the bytes a check writes hold marks.
inline PLW* marked_player(uint8_t char_id = 0) {
  PLW* p = list_player(char_id);
  p->groove_kind = 0;
  p->groove_gauge = 168;
  p->wk.facing = 0;
  p->special_no = 0x55;
  p->attacking = 0x77;
  p->strength = 0x66;
  return p;
}

// The record at `offset` reports on its next `frames` calls (a completed command reports on two),
// with `buttons` as the buttons of the completing frame.
inline void complete(PLW* p, uint16_t offset, int16_t buttons, uint8_t frames = 2) {
  CMD_REC* r = command_row::record_at(p, offset);
  r->report = static_cast<uint8_t>(frames + 1);
  r->result = buttons;
}

// Recorders for a row's gates, starters and strength routines: each logs its name (followed by a
// space) in `calls`; the gate named by `refuse` answers 0. The starters set +431 as the real ones do.
inline char calls[256];
inline const char* refuse = "";
inline void log(const char* name) {
  strncat(calls, name, sizeof calls - strlen(calls) - 2);
  strcat(calls, " ");
}
inline int32_t gate_answer(const char* name) {
  log(name);
  return strcmp(refuse, name) == 0 ? 0 : 1;
}

struct Recorders {
  Recorders() {
    using port_test::bind;
    calls[0] = 0;
    refuse = "";
    bind(row_call::pl_sp_ok_ck, +[](PLW*) { return gate_answer("S"); });
    bind(row_call::pl_sp_ok_ck2, +[](PLW*) { return gate_answer("S2"); });
    bind(row_call::super_ck, +[](PLW*) { return gate_answer("super"); });
    bind(row_call::super3_ck, +[](PLW*) { return gate_answer("super3"); });
    bind(row_call::super_ok_ck, +[](PLW*) { return gate_answer("super_ok"); });
    bind(row_call::super_ok_ck2, +[](PLW*) { return gate_answer("super_ok2"); });
    bind(row_call::pl_btn_ck, +[](PLW*) { return gate_answer("btn"); });
    bind(row_call::land_pos_ck2, +[](PLW*, int32_t margin) {
      return 1 - gate_answer(margin == -16 ? "land16" : "land24");  // 1 = too near the ground
    });
    bind(row_call::pl_special_set, +[](PLW* p) { log("special_set"); p->attacking = 1; });
    bind(row_call::pl_super_set, +[](PLW* p) { log("super_set"); p->attacking = 1; });
    bind(row_call::pl_sp_punch, +[](PLW*, CMD_REC*) { log("sp_punch"); });
    bind(row_call::pl_sp_kick, +[](PLW*, CMD_REC*) { log("sp_kick"); });
    bind(row_call::combo_punch, +[](PLW*, CMD_REC*) { log("combo_punch"); });
    bind(row_call::combo_kick, +[](PLW*, CMD_REC*) { log("combo_kick"); });
    bind(row_call::pl_com_all_clr, +[](PLW*) { log("all_clr"); });
  }
  ~Recorders() {
    using port_test::unbind;
    unbind(row_call::pl_sp_ok_ck);
    unbind(row_call::pl_sp_ok_ck2);
    unbind(row_call::super_ck);
    unbind(row_call::super3_ck);
    unbind(row_call::super_ok_ck);
    unbind(row_call::super_ok_ck2);
    unbind(row_call::pl_btn_ck);
    unbind(row_call::land_pos_ck2);
    unbind(row_call::pl_special_set);
    unbind(row_call::pl_super_set);
    unbind(row_call::pl_sp_punch);
    unbind(row_call::pl_sp_kick);
    unbind(row_call::combo_punch);
    unbind(row_call::combo_kick);
    unbind(row_call::pl_com_all_clr);
  }
};

}  // namespace list_test
