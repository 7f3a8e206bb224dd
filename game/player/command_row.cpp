// The row protocol shared by the command lists and the named per-move checks.
#include "game/player/command_row.h"

#include "data_symbols.h"

namespace row_call {
// Turns a row of data into a started move. run_list tries its entries in order; run steps the
// recognizer, tests the window, picks the ground or air gates, and calls begin only when all of
// these pass. begin then makes its writes in a fixed order, so a later one can override an earlier
// one. The start tests, starters and strength routines are reached through the pointers of
// row_call, and a direct call would bypass a replacement set there.
port_routine<int32_t(PLW*)> pl_sp_ok_ck{::pl_sp_ok_ck, ::pl_sp_ok_ck};
port_routine<int32_t(PLW*)> pl_sp_ok_ck2{::pl_sp_ok_ck2, ::pl_sp_ok_ck2};
port_routine<int32_t(PLW*)> super_ck{::super_ck, ::super_ck};
port_routine<int32_t(PLW*)> super3_ck{::super3_ck, ::super3_ck};
port_routine<int32_t(PLW*)> super_ok_ck{::super_ok_ck, ::super_ok_ck};
port_routine<int32_t(PLW*)> super_ok_ck2{::super_ok_ck2, ::super_ok_ck2};
port_routine<int32_t(PLW*)> pl_btn_ck{::pl_btn_ck, ::pl_btn_ck};
port_routine<int32_t(PLW*)> pl_btn_ck2{::pl_btn_ck2, ::pl_btn_ck2};
port_routine<int32_t(PLW*, int32_t)> land_pos_ck2{::land_pos_ck2, ::land_pos_ck2};
port_routine<void(PLW*)> pl_special_set{::pl_special_set, ::pl_special_set};
port_routine<void(PLW*)> pl_super_set{::pl_super_set, ::pl_super_set};
port_routine<void(PLW*, CMD_REC*)> pl_sp_punch{::pl_sp_punch, ::pl_sp_punch};
port_routine<void(PLW*, CMD_REC*)> pl_sp_kick{::pl_sp_kick, ::pl_sp_kick};
port_routine<void(PLW*, CMD_REC*)> combo_punch{::combo_punch, ::combo_punch};
port_routine<void(PLW*, CMD_REC*)> combo_kick{::combo_kick, ::combo_kick};
port_routine<void(PLW*)> pl_com_all_clr{::pl_com_all_clr, ::pl_com_all_clr};
}  // namespace row_call

namespace command_row {

namespace {

// Answers for a single mark. `own` passes when the row supplies no test function.
bool passes(PLW* p, Gate g, bool (*own)(PLW*)) {
  switch (g) {
    case gate::S: return row_call::pl_sp_ok_ck(p) != 0;
    case gate::S2: return row_call::pl_sp_ok_ck2(p) != 0;
    case gate::super: return row_call::super_ck(p) != 0;
    case gate::super3: return row_call::super3_ck(p) != 0;
    case gate::super_ok: return row_call::super_ok_ck(p) != 0;
    case gate::super_ok2: return row_call::super_ok_ck2(p) != 0;
    case gate::btn: return row_call::pl_btn_ck(p) != 0;
    case gate::btn2: return row_call::pl_btn_ck2(p) != 0;
    case gate::no_shell: return p->clear_470 == 0;
    case gate::ground: return p->airborne == 0;
    case gate::air: return p->airborne != 0;
    case gate::land16: return row_call::land_pos_ck2(p, -16) == 0;
    case gate::land24: return row_call::land_pos_ck2(p, -24) == 0;
    case gate::own: return own == nullptr || own(p);
    case gate::end: break;
  }
  return true;
}

void strength(PLW* p, Strength s, CMD_REC* r) {
  switch (s) {
    case Strength::sp_punch: row_call::pl_sp_punch(p, r); break;
    case Strength::sp_kick: row_call::pl_sp_kick(p, r); break;
    case Strength::combo_punch: row_call::combo_punch(p, r); break;
    case Strength::combo_kick: row_call::combo_kick(p, r); break;
    case Strength::level3:
      // The record r is ignored: the strength is fixed at 2, and the clearing takes in the row's
      // own record.
      p->strength = 2;
      row_call::pl_com_all_clr(p);
      break;
    case Strength::none: break;
  }
}

}  // namespace

bool gates_pass(PLW* p, const Gate* gates, bool (*own)(PLW*)) {
  // A row may fill all six places without an end mark. A shorter array, such as one passed in
  // directly, must carry the mark or the loop reads past it.
  for (size_t i = 0; i < max_gates && gates[i] != gate::end; i++) {
    if (!passes(p, gates[i], own)) return false;
  }
  return true;
}

void begin(PLW* p, const Row& row, bool air_form) {
  if (row.start == Start::super) {
    row_call::pl_super_set(p);
  } else {
    row_call::pl_special_set(p);
  }
  p->special_no = static_cast<uint16_t>(air_form && row.air_number != keep ? row.air_number : row.number);
  // Written after the starter, so that set and clear override the value it left.
  if (row.counter == Counter::set) p->attacking = 1;
  if (row.counter == Counter::clear) p->attacking = 0;
  // For a row without air gates, run passes air_form false even in the air, so airborne is read
  // instead. Otherwise a ground_only row of that kind would turn in mid-air.
  bool on_ground = row.air_gates[0] != gate::end ? !air_form : p->airborne == 0;
  if (row.faces == Faces::yes || (row.faces == Faces::ground_only && on_ground)) p->wk.facing = p->opponent_side;
  strength(p, row.strength, record_at(p, row.record));
  // Follows the strength routine so that the row's fixed value wins.
  if (row.strength_after != keep) p->strength = static_cast<uint8_t>(row.strength_after);
  if (row.after != nullptr) row.after(p);
}

int32_t run(PLW* p, const Row& row) {
  // Only an answer of exactly 1 counts. The record has been stepped by then, even if the window or
  // a gate goes on to refuse the move.
  if (row.motion != nullptr && row.motion(p, record_at(p, row.record)) != 1) return 0;
  if (row.window != nullptr && row.window(p) != 1) return 0;
  bool air_form = row.air_gates[0] != gate::end && p->airborne != 0;
  if (!gates_pass(p, air_form ? row.air_gates : row.gates, row.test)) return 0;
  begin(p, row, air_form);
  return 1;
}

int32_t run_list(PLW* p, const Entry* entries, size_t count) {
  for (size_t i = 0; i < count; i++) {
    int32_t started = entries[i].check != nullptr ? entries[i].check(p) : run(p, entries[i].row);
    if (started != 0) return started;
  }
  return 0;
}

}  // namespace command_row
