// Fighter 0x0e's flock: up to eight bats on work list 0 whose behaviour the fighter's frames pick.
// Byte 12 of the owner's current frame names a kind 0-13; a bat that sees the byte change starts
// that kind from its init phase. Here: the creator, the move entry with its freeze test, and the
// kinds' dispatchers, which send bats 4-7 to die on the kinds that have no place for them.
#include "game/effects/bats.h"

#include "game/flow/sys.h"
#include "game/flow/system_work.h"
#include "game/player/play_steps.h"

namespace {

constexpr uint32_t kinds = 14;
constexpr int8_t stack_at_creation = 3;
constexpr uint8_t draw_mode = 4, blend = 5;
constexpr uint8_t wide = 1;

// Everything the entry copies from the owner before the freeze test: +40, the scale block and
// the colour block; the draw stack and priority are the draw step's.
constexpr obj_rules rules = {obj_owner_test::id,    true,  0, obj_scale_form::same, obj_colour_form::all, -1,
                             obj_prio_form::keep, obj_pause_rule::none};

// Kinds 1, 2, 3, 5, 6 and 9 have no place for bats 4-7: those die before their init or move.
void run_dying_above_3(WORK* w, const uint32_t (&phases)[4], const char* name) {
  if ((w->phase == work_phase_init || w->phase == work_phase_move) && bat_number(w) > 3) w->phase = work_phase_die;
  obj_dispatch(phases, obj_phase(w), name, w);
}

void run(WORK* w, const uint32_t (&phases)[4], const char* name) { obj_dispatch(phases, obj_phase(w), name, w); }

}  // namespace

extern "C" {

void pl0e_bat_set(PLW* p, int32_t n) {
  // The per-bat tables hold eight records; a larger number comes from a rule module.
  if (n < 0 || static_cast<uint32_t>(n) >= bat_count) {
    port_asm_hole(port_hole_name_at("pl0e_bat_set: bat number past bat_70_data", n));
    return;
  }
  obj_new made{obj_list, port_slot_of(pl0e_bat_main), stack_at_creation, static_cast<uint8_t>(n), 0};
  made.wide = wide;
  WORK* w = obj_create(p, "pl0e_bat_set: owner is not a player record", made);
  if (w == nullptr) return;
  w->kind[3] = p->side_no;  // +35
  w->phase = work_phase_init;
  w->shown = 0;
  w->trans_type = draw_mode;
  w->trans_no = blend;
  w->char_data = p->wk.char_data;
  w->set_up = 1;
  w->pal_base = p->wk.pal_base;
  BAT_FIELDS* b = bat_of(w);
  b->kind = 0;
  b->anim = obj_anim_table(&p->wk);
  b->layer = bat_layer_front;
}

// List 0 runs during the freeze too, so the entry holds the bat still itself while the opponent's
// freeze or the system's hold is on; a kind change seen then still resets the phase.
void pl0e_bat_main(WORK* w) {
  if (obj_enter(w, rules) == obj_released) return;
  const PLW* o = obj_owner(w);
  uint8_t k = obj_owner_effect(o, "pl0e_bat_main: owner frame outside module memory");
  BAT_FIELDS* b = bat_of(w);
  if (k != b->kind) {
    w->phase = work_phase_init;
    b->kind = k < kinds ? k : 0;
  }
  if (pl_opponent(o)->super_freeze != 0 || sys_work()->intro_hold != 0) return;
  obj_dispatch(bat_kind_tbl, b->kind, "bat_kind_tbl", w);
}

// Kind 0 hides the bat where it is.
void bat_000(WORK* w) {
  switch (w->phase) {
    case work_phase_init:
      w->shown = 0;
      w->phase = work_phase_move;
      return;
    case work_phase_move:
      bat_prio_set(w);
      return;
    case work_phase_die:
      w->shown = 0;
      w->phase = work_phase_erase;
      return;
    case work_phase_erase:
      Push_work(w);
      return;
    default:
      return;
  }
}

void bat_100(WORK* w) { run_dying_above_3(w, bat_100_jp__84, "bat_100_jp__84"); }
void bat_200(WORK* w) { run_dying_above_3(w, bat_200_jp__112, "bat_200_jp__112"); }
void bat_300(WORK* w) { run_dying_above_3(w, bat_300_jp__148, "bat_300_jp__148"); }
void bat_400(WORK* w) { run(w, bat_400_jp__163, "bat_400_jp__163"); }
void bat_500(WORK* w) { run_dying_above_3(w, bat_500_jp__185, "bat_500_jp__185"); }
void bat_700(WORK* w) { run(w, bat_700_jp__208, "bat_700_jp__208"); }
void bat_800(WORK* w) { run(w, bat_800_jp__223, "bat_800_jp__223"); }
void bat_900(WORK* w) { run_dying_above_3(w, bat_900_jp__284, "bat_900_jp__284"); }
void bat_a00(WORK* w) { run(w, bat_a00_jp__306, "bat_a00_jp__306"); }
void bat_b00(WORK* w) { run(w, PRIO_BAT_FR00_jp__323, "PRIO_BAT_FR00_jp__323"); }
void bat_c00(WORK* w) { run(w, bat_c00_jp__346, "bat_c00_jp__346"); }
void bat_d00(WORK* w) { run(w, bat_d00_jp__366, "bat_d00_jp__366"); }

// The common ends: hidden in one frame, released in the next.
void pl0e_bat_die(WORK* w) { obj_hide_to_die(w); }
void pl0e_bat_erase(WORK* w) { Push_work(w); }

}  // extern "C"
