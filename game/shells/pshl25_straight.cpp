// Character 0x25's shells without an arc: kind 1 stands ahead of its owner for the length of its
// animation and hits once; kind 2 flies straight from the owner (thrown from the air) and hits
// once; kind 5 stands ahead and hits several times with a pause between hits until its time runs
// out or its owner leaves the ground; kind 6 flies straight and hits several times. Kinds 2 and 6
// end hidden below the owner's floor.
#include "game/shells/pshl25.h"
#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t list_once = 0, list_multi = 1;  // hit-data lists
constexpr uint8_t pause5 = 8, pause6 = 2;           // +143 at a pause's first frame
constexpr int32_t stand5_ahead = 80;

const shell_table speeds2 = shell_table_of(pshl25_02_spd_tbl, 2, "pshl25_02_spd_tbl");
const shell_table speeds6 = shell_table_of(pshl25_06_spd_tbl, 2, "pshl25_06_spd_tbl");

// x word d.0, then its integer half d units of the owner's scale ahead of the owner; y the
// owner's; no speed.
void stand_ahead(HITCK_WORK* s, const PLW* o, int32_t d) {
  s->wk.x = d << 16;
  s->wk.x_int = shell25_ahead(o->wk.x_int, d, o, o->wk.facing != 0);
  s->wk.y_int = o->wk.y_int;
}

// At the owner (fractions and +68 too) with the strength's {x, y} speeds, x turned for facing 0.
void thrown(HITCK_WORK* s, const PLW* o, const shell_table& speeds) {
  int32_t v[2];
  shell_at_owner(s, o);
  shell_table_read(speeds, s->strength, v);
  s->wk.speed_x = o->wk.facing != 0 ? v[0] : -v[0];
  s->wk.speed_y = v[1];
}

// Kinds 2 and 6: the move, then below the owner's floor or off screen the vanish hidden; else the
// animation step, whose end starts the vanish shown.
void fly_straight(HITCK_WORK* s) {
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
  if (s->wk.y_int < shell_owner(s)->floor_y || screen_lr_ck(&s->wk) == 0) {
    s->wk.shown = 0;
    shell_end_flight(s);
    return;
  }
  shell_char_move(s);
  if (shell_ended(s)) shell_end_flight(s);
}

}  // namespace

extern "C" {

void pshl25_01_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell25_int_head(s, 0, 0, list_once);
  shell_anim(s, s->strength + 6u);
  stand_ahead(s, o, 64 + 16 * s->strength);
  shell25_int_look(s, false);
}

void pshl25_02_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell25_int_head(s, 0, 0, list_once);
  shell_anim(s, s->strength + 3u);
  thrown(s, o, speeds2);
  shell25_int_look(s, false);
}

void pshl25_05_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell25_int_head(s, 0, static_cast<int16_t>(2 * s->strength + 3), list_multi);
  shell_anim(s, s->strength + 9u);
  s->wk.timer0 = static_cast<int16_t>(20 * s->strength + 40);
  stand_ahead(s, o, stand5_ahead);
  shell25_int_look(s, false);
}

void pshl25_06_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell25_int_head(s, 0, static_cast<int16_t>(s->strength + 3), list_multi);
  shell_anim(s, s->strength + 16u);
  thrown(s, o, speeds6);
  shell25_int_look(s, false);
}

// Off screen it starts the vanish shown and still steps; its animation's end starts it once.
void pshl25_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  bool off = screen_lr_ck(&s->wk) == 0;
  if (off) shell_end_flight(s);
  shell_char_move(s);
  if (shell_ended(s) && !off) shell_end_flight(s);
}

void pshl25_02_mov(HITCK_WORK* s) {
  if (!shell_frozen(s)) fly_straight(s);
}

// A re-arming shell looks at nothing else: its time, the screen and the owner wait.
void pshl25_05_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, list_multi, pause5)) return;
  if (screen_lr_ck(&s->wk) == 0) {
    shell_end_flight(s);
    return;
  }
  shell_char_move(s);
  s->wk.timer0--;
  if (s->wk.timer0 <= 0 || shell_owner(s)->airborne != 0) shell_end_flight(s);
}

void pshl25_06_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, list_multi, pause6)) return;
  fly_straight(s);
}

}  // extern "C"
