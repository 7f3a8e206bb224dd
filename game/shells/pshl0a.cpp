// Character 0x0a's rider: the hit object of one special move. It is no projectile: it sits on its
// owner, fractions and all, for as long as the owner's special shows frame marker 1, so that the
// move's hits go through the shell checks with animation 2's first frame. No speed, life, screen
// test or vanish animation: the owner's marker alone bounds it.
#include "game/shells/shell_template.h"

namespace {

constexpr uint8_t special_mode = 7;
constexpr uint8_t riding_marker = 1;
constexpr uint32_t rider_anim = 2;
constexpr uint32_t rider_list = 0;
constexpr uint8_t no_margin = 0;

// The owner in routine 0 mode 7 (its special move) on a frame marked 1.
bool riding(const PLW* o) { return shell_owner_in_mode(o, special_mode) && o->wk.frame_b3 == riding_marker; }

// On the owner while it rides; otherwise hidden, out of the checks and into its die phase.
void ride_or_end(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  if (riding(o)) {
    shell_at_owner(s, o);
    return;
  }
  s->wk.shown = 0;
  s->wk.live = 2;
  s->wk.phase = work_phase_die;
}

}  // namespace

extern "C" {

void pshl0a_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0a_move_jmp_tbl__44, "pshl0a_move_jmp_tbl__44"); }

void pshl0a_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = 0;
  s->hit_count_start = 0;
  pshl_tbl_set(s, rider_list);
  s->counter_flags[1] = 0;
  s->reflect_class = 0;
  s->counter_flags[0] = 0;
  shell_anim(s, rider_anim);
  shell_show(s, o, no_margin);
  ride_or_end(s);
}

// The animation is never stepped: the first frame's hit box stands for the whole ride.
void pshl0a_mov(HITCK_WORK* s) { ride_or_end(s); }

// The owner's link goes with the shell, so that nothing reads a released record through it.
void pshl0a_die(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.shown = 0;
  s->wk.phase = work_phase_erase;
  if (o->registered_work == port_addr(s)) o->registered_work = 0;
}

void pshl0a_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
