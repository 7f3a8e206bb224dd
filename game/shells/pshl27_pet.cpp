// Character 0x27's companion as it keeps its place: the kind entries (the owner test, the shown
// flag and combo timer taken from the owner, frozen while the owner's opponent is), the idle and
// run steps, and the checks the idle, walk and attack states share. Its place is measured as b,
// the owner's x (plus 128 for an owner facing toward smaller x) less the companion's x: b = 64
// is the home point behind the owner's back, 1..127 the home strip.
#include "game/shells/pshl27.h"
#include "game/shells/shell_template.h"
#include "game/sound/sound_requests.h"

using namespace pshl27;

namespace {

constexpr int16_t home = 64, strip_low = 1, strip_high = 127, facing_0_shift = 128;
constexpr int16_t settled_low = 49, settled_high = 79;  // the run stops within 15 of home
constexpr int16_t walk_margin = 32, idle_margin = 48;
constexpr int32_t walk_speed = 0x18000, run_speed = 4 * one;
constexpr uint8_t state_turn = 2, state_walk = 1;
constexpr uint8_t hidden_element = 5;  // the owner's +394 while it hides the companion
constexpr uint8_t opponent_0x15 = 0x15;
constexpr int32_t spark_dx = 0, spark_dy = 16;
constexpr int32_t clash_voice = 22;
constexpr uint8_t not_live = 2, live_hit = 1;  // +0: out of the collision tests, in them
constexpr uint8_t no_new_anim = 0xFF;
constexpr uint32_t hit_sound_byte = 15;  // of an attack record
constexpr uint32_t hosei_records = sizeof hosei_tbl__734 / sizeof hosei_tbl__734[0] / 2;

// b as the game counts it: 16-bit integer parts.
int16_t behind(const HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  int16_t ref = static_cast<int16_t>(o->wk.facing == 0 ? o->wk.x_int + facing_0_shift : o->wk.x_int);
  return static_cast<int16_t>(ref - s->wk.x_int);
}
int16_t from_home(const HITCK_WORK* s) { return static_cast<int16_t>(behind(s) - home); }

bool opponent_frozen(const PLW* o) { return shell_opponent(o)->super_freeze != 0; }

// The commands pet_iroiro_ck takes: the state and the animation each starts.
struct pose_row {
  uint8_t command, state, anim;
};
constexpr pose_row poses[] = {{1, 2, 4},    {2, 2, 5},    {7, 2, 6},    {10, 17, 41}, {11, 10, 42}, {12, 11, 43},
                              {13, 12, 39}, {14, 13, 44}, {15, 14, 45}, {16, 15, no_new_anim}, {17, 16, 47}};
constexpr uint8_t anim_vs_0x15 = 40;
constexpr uint8_t command_grab = 10, command_down = 12, command_angry = 2;

// The opponent's attack on the companion: its voice from the attack record's sound class for
// the owner; true on a touch.
bool struck(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t attack = shell_struck_by(s, shell_opponent(o), "pshl27 box");
  if (attack == 0) return false;
  uint8_t sound = port_at<const uint8_t>(attack)[hit_sound_byte];
  if (sound == 0xFF) return true;
  // A class past the table (damaged data) requests nothing rather than a voice of other data.
  if (sound >= sizeof pshl27_hit_sd_tbl__807) {
    shell_table_hole("pshl27_hit_sd_tbl__807", sound);
  } else {
    VorqSnd_cm_vo_Req(o, pshl27_hit_sd_tbl__807[sound]);
  }
  return true;
}

void knocked_back(HITCK_WORK* s) {
  to_state(s, state_knocked);
  ef_phit_set(reinterpret_cast<PLW*>(s), spark_dx, spark_dy);
}

}  // namespace

namespace pshl27 {

bool take_attack(HITCK_WORK* s, const PLW* o) {
  uint8_t c = command(o);
  switch (c) {
    case 5:
      s->hit_result = 0;
      s->hit_stop = 0;
      [[fallthrough]];
    case 3:
    case 4:
    case 6:
    case 9:
      to_state(s, c);
      s->strength = o->strength;
      return true;
    default:
      return false;
  }
}

}  // namespace pshl27

extern "C" {

void pshl27_00_move(HITCK_WORK* s) {
  if (!shell_owner_test(s)) return;
  const PLW* o = shell_owner(s);
  s->wk.shown = o->wk.shown;
  s->cc_timer = o->cc_timer;
  if (o->element_running == hidden_element) s->wk.shown = 0;
  if (!opponent_frozen(o)) shell_call(pshl27_00_jmp_tbl__51, shell_phase(s), "pshl27_00_jmp_tbl__51", s);
}

void pshl27_01_move(HITCK_WORK* s) {
  if (!shell_owner_test(s)) return;
  if (!opponent_frozen(shell_owner(s))) shell_call(pshl27_01_jmp_tbl__762, shell_phase(s), "pshl27_01_jmp_tbl__762", s);
}

void pshl27_char_set(HITCK_WORK* s, int32_t n) { shell_anim(s, static_cast<uint32_t>(n)); }

// ---- Idle ----

void pshl27_00_000(HITCK_WORK* s) {
  s->wk.shown = 1;
  s->wk.live = not_live;
  sub(s) = 1;
  pshl27_char_set(s, 0);
  pshl27_00_001(s);
}

void pshl27_00_001(HITCK_WORK* s) {
  if (take_attack(s, shell_owner(s))) return;
  if (pet_iroiro_ck(s) != 0 || pet_turn_ck(s) != 0 || pet_run_ck(s) != 0 || pet_walk_ck(s) != 0) return;
  shell_char_move(s);
}

// ---- Run home ----

void pshl27_00_070(HITCK_WORK* s) {
  s->wk.speed_x = run_speed;
  s->wk.facing = 1;
  if (from_home(s) < 0) {
    s->wk.speed_x = -run_speed;
    s->wk.facing = 0;
  }
  s->wk.timer0 = 0;
  s->wk.live = not_live;
  sub(s)++;
  pshl27_char_set(s, 7);
}

void pshl27_00_071(HITCK_WORK* s) {
  int16_t b = behind(s), d = from_home(s);
  if (b >= settled_low && b <= settled_high && state(s) != state_stand) {
    s->wk.facing = shell_owner(s)->wk.facing;
    s->wk.speed_x = 0;
    to_state(s, state_stand);
  } else if ((d < 0 && s->wk.speed_x > 0) || (d > 0 && s->wk.speed_x < 0)) {
    sub(s) = 0;  // run step 0 again turns it round
  }
  step_x(s);
  shell_char_move(s);
}

// ---- Checks ----

int32_t pet_iroiro_ck(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint8_t c = command(o);
  for (const pose_row& r : poses) {
    if (r.command != c) continue;
    if (c == command_down && o->vitality >= 0) return 0;
    uint8_t anim = r.anim;
    if (c == command_angry && shell_opponent(o)->wk.char_id == opponent_0x15) anim = anim_vs_0x15;
    if (c == command_grab) {
      s->hit_result = 0;
      s->no_more_hits = 0;
      s->wk.live = live_hit;
    }
    to_state(s, r.state);
    if (anim != no_new_anim) pshl27_char_set(s, anim);
    return 1;
  }
  return 0;
}

int32_t pet_turn_ck(HITCK_WORK* s) {
  uint8_t f = shell_owner(s)->wk.facing;
  if (s->wk.facing == f) return 0;
  to_state(s, state_turn);
  s->wk.facing = f;
  pshl27_char_set(s, 3);
  return 1;
}

int32_t pet_run_ck(HITCK_WORK* s) {
  int16_t b = behind(s);
  if (b >= strip_low && b <= strip_high) return 0;
  to_state(s, state_run_home);
  return 1;
}

// The margins give hysteresis: idle starts walking 48 from home, a walk stops within 32.
int32_t pet_walk_ck(HITCK_WORK* s) {
  int16_t d = from_home(s);
  int16_t m = state(s) != state_stand ? walk_margin : idle_margin;
  if (d > -m && d < m) {
    if (state(s) != state_stand) {
      s->wk.speed_x = 0;
      to_state(s, state_stand);
    }
    return 0;
  }
  bool toward_smaller = d < 0;
  if (state(s) == state_walk && (toward_smaller ? s->wk.speed_x <= 0 : s->wk.speed_x >= 0)) return 1;
  if (state(s) != state_walk) to_state(s, state_walk);
  s->wk.speed_x = toward_smaller ? -walk_speed : walk_speed;
  bool forward = toward_smaller == (s->wk.facing == 0);
  pshl27_char_set(s, forward ? 1 : 2);
  return 1;
}

int32_t pet_damage_ck(HITCK_WORK* s) {
  if (struck(s)) {
    s->hit_result = 0;
    knocked_back(s);
    return 1;
  }
  PLW* o = shell_owner(s);
  if (s->hit_result == shell_clashed_through) {
    s->hit_result = 0;
    s->wk.rtn[0] = 0;
    knocked_back(s);
    VorqSnd_cm_vo_Req(o, clash_voice);
    return 1;
  }
  if (shell_owner_hit(o)) {
    to_state(s, state_knocked);
    return 1;
  }
  return 0;
}

int32_t pshl27_hit_ck(HITCK_WORK* s) { return struck(s) ? 1 : 0; }

void pshl27_hosei(HITCK_WORK* s) {
  PLW* t = shell_opponent(shell_owner(s));
  uint32_t id = t->wk.char_id;
  if (id >= hosei_records) {
    shell_table_hole("hosei_tbl__734", id);  // an opponent without a place stays where it is
    return;
  }
  int16_t dx = hosei_tbl__734[2 * id], dy = hosei_tbl__734[2 * id + 1];
  t->wk.x_int = static_cast<int16_t>(s->wk.facing != 0 ? s->wk.x_int - dx : s->wk.x_int + dx);
  t->wk.y_int = static_cast<int16_t>(s->wk.y_int - dy);
}

}  // extern "C"
