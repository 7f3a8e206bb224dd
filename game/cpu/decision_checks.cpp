// The CPU's small decisions outside its script: whether to guard now and how, whether the
// opponent can be thrown, when to attack in a jump or leap off the wall, whether a super is
// affordable and at which strength, when to break off into the avoid or the watch stance (and the
// loads of those stances' scripts), the walk re-aim, the distance and the chance test.
#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/cpu_read.h"
#include "game/player/hit_boxes.h"
#include "port/records/module_range.h"
#include "port/records/sys.h"

namespace cpu_call {
port_routine<int32_t(PLW*)> super3_ck{::super3_ck, ::super3_ck};
port_routine<int32_t(PLW*)> pl_jatck_set{::pl_jatck_set, ::pl_jatck_set};
port_routine<uint32_t(PLW*)> em_special_set{::em_special_set, ::em_special_set};
}  // namespace cpu_call

namespace cpu_moves {

bool free_to_act(const PLW* p) {
  if (p->wk.phase != 1 || p->wk.rtn[0] != 0) return false;
  uint8_t m = mode(p);
  return m == 0 || m == 1 || m == 2 || m == 4 || m == 6 || m >= 20;
}

int8_t avoid_class(const PLW* o) {
  // The whole four-byte entry must lie in module memory before byte 3 is read. The signed cast
  // makes 0xFF read as -1, which turns down both the guard and the avoid decision.
  uint32_t entry = o->frame_attr;
  return port_in_module(entry, 4) ? static_cast<int8_t>(port_at<uint8_t>(entry)[3]) : 0;
}

}  // namespace cpu_moves

using namespace cpu_moves;

namespace {

constexpr uint8_t guard_forbidden = 13;  // SYSTEM_WORK +302 + side: the CPU may not guard
constexpr uint32_t hitck_pool = 32;      // records of the hit-check pool
constexpr uint32_t frame_hurt_box = 8;
constexpr uint32_t frame_attack_box = 9;
constexpr uint8_t mode_guard = 6;
constexpr uint8_t guard_standing = 0, guard_crouching = 2;
constexpr uint32_t anim_guard_standing = 21, anim_guard_crouching = 24;
constexpr uint32_t anim_walk_toward = 2, anim_walk_away = 3;
constexpr uint8_t timing_wait = 2, timing_window = 3;
constexpr uint8_t special_bits = 0x18;  // high byte of the jump's attack word: a special in the air
constexpr int16_t jump_low = 32;        // no jump attack this close to the floor
constexpr uint32_t data_avoid_masks = 48;
constexpr uint8_t dizzy = 6;
constexpr uint8_t watch_reason_count = 4;

// A shell of the opponent's that is shown and live and carries an attack box now. The chain is
// walked for at most the pool's records, and stops at a record outside module memory, so a broken
// link cannot keep it going.
bool shell_attacks(const PLW* o) {
  // A shell that fails a condition is passed over and the walk goes on, so one spent shell does
  // not hide a live one behind it.
  uint32_t a = Hitck_chain_top;
  for (uint32_t n = 0; a != 0 && n < hitck_pool; n++) {
    if (!port_in_module(a, sizeof(HITCK_WORK))) return false;
    const HITCK_WORK* s = port_at<HITCK_WORK>(a);
    bool counts = s->wk.owner == port_addr(o) && s->wk.shown != 0 && s->wk.live == 1 && s->no_more_hits == 0 &&
                  s->wk.player_no == o->wk.player_no;
    if (counts && hit_frame_byte(&s->wk, frame_attack_box) != 0) return true;
    a = s->wk.next;
  }
  return false;
}

// Steps 6-8 of the guard decision: the opponent's super, or an attack to be guarded.
int32_t guard_against_attack(const PLW* o) {
  // The hint is tested first, so it calls for a guard even when the attack class is negative or
  // the opponent is not attacking.
  if (o->cpu_guard_hint != 0) return 1;
  if (avoid_class(o) < 0 || o->attacking == 0) return 0;
  return o->clear_437 == 0 ? 1 : 0;
}

int32_t walk_reaim(PLW* p, bool restart) {
  // Facing is refreshed before the speed is stored because it decides the sign below.
  p->wk.facing = p->opponent_side;
  if (restart) cpu_call::pl_char_set(p, 0, direction(p) != 0 ? anim_walk_away : anim_walk_toward);
  // Two 32-bit speeds lie side by side: offset 0 for direction 0, offset 4 for any other. An
  // unreadable entry gives speed 0.
  uint32_t at = p->rates[1] + (direction(p) == 0 ? 0u : 4u);
  uint32_t speed = port_in_module(at, 4) ? port_read32(at) : 0;
  // Only facing flips the sign here; direction merely picks the table word, whose own sign is
  // kept. The unsigned subtraction wraps instead of overflowing.
  p->wk.speed_x = static_cast<int32_t>(p->wk.facing != 0 ? 0u - speed : speed);
  return restart ? pl_mv021(p) : pl_mv023(p);
}

bool max_on(const PLW* p) { return p->max_timer != 0; }

// Stance switch: the stance loads its script and reads at once, unless the round is over.
void switch_stance(PLW* p, uint8_t stance) {
  const uint32_t zero = 0;
  __builtin_memcpy(&p->cpu_loaded, &zero, 4);  // +1168..+1171 in one store
  p->cpu_stance = stance;
  // When the round is over, the stance byte and the cleared loaded bytes are already stored, but
  // the timer is left alone and no table cell is called.
  if (sys_work()->ko != 0) return;
  // The timer carried into the new stance is held to 0-255: 300 becomes 255 and -4 becomes 0.
  if (p->cpu_timer > 255) p->cpu_timer = 255;
  if (p->cpu_timer < 0) p->cpu_timer = 0;
  p->cpu_stance = stance;
  cpu_read::call_cell(enemy_read_tbl__38, port_data_size_enemy_read_tbl__38, stance, "enemy_read_tbl__38", p);
}

// The loaded script becomes the stance's: depths cleared, its read position saved.
void stance_script(PLW* p, uint8_t stance, uint32_t script) {
  // Failed reads return 0, so after a stop `script` is not a usable address; leaving here keeps
  // the old depths and saved position.
  if (cpu_read::stopped()) return;
  cpu_read::load_script(p, script);
  p->cpu_switch_depth = 0;
  p->cpu_if_depth = 0;
  // The saved position skips the two-byte header word, so a later return to this stance resumes at
  // an instruction.
  p->cpu_saved_pos[stance] = script + 2;
}

bool watch_reason(PLW* p, uint8_t reason) {
  const PLW* o = opponent(p);
  int16_t d = p->distance;
  switch (reason) {
    case 0:
      return eye_dist_ck(p) != 0;
    case 1:
      if (p->reaction_end2 != 1) return false;
      // This store comes before the distance and hurt-box tests, so it remains even when the
      // reason is then refused. Calling this case is therefore not a pure test.
      p->reaction_end = 1;
      if (d > 63 || hit_frame_byte(&o->wk, frame_hurt_box) == 0) return false;
      p->step_countdown = 6;
      p->round_flag = 0;
      __builtin_memset(&p->air_reactions, 0, 2);  // s16 +387
      p->wk.facing = p->opponent_side;
      return true;
    case 2:
      return d <= 95 && eye_mekuri_ck(p) != 0;
    // em_eye_ck passes reasons 0 to 3 only, so this branch serves reason 3.
    default:
      return free_to_act(p) && o->wk.phase == 1 && o->wk.rtn[0] == 1 && o->damage_mode == dizzy;
  }
}

}  // namespace

extern "C" {

int32_t em_guard_ck(PLW* p) {
  if (p->crush_stun != 0 || p->cc_timer != 0) return 0;
  if (sys_work()->guard_action[cpu_read::side(p)] == guard_forbidden) return 0;
  const PLW* o = opponent(p);
  // In the air the shell test is skipped altogether: an airborne player guards only against an
  // airborne opponent, and only by the attack test. On the ground an attacking shell is enough by
  // itself.
  if (p->airborne != 0) {
    if (o->airborne == 0) return 0;
  } else if (shell_attacks(o)) {
    return 1;
  }
  return guard_against_attack(o);
}

// The narrower form of em_guard_ck: it leaves out the stun, timer, forbidden-action and shell
// tests, so it can say yes where em_guard_ck says no.
int32_t em_guard_sub(PLW* p) {
  const PLW* o = opponent(p);
  if (p->airborne != 0 && o->airborne == 0) return 0;
  return guard_against_attack(o);
}

void em_guard_set(PLW* p) {
  const PLW* o = opponent(p);
  // The guard is low only against a grounded opponent that crouches or has a nonzero air step; an
  // airborne one is met standing.
  bool standing = o->airborne != 0 || (o->air_step == 0 && o->crouching == 0);
  p->wk.rtn[2] = standing ? guard_standing : guard_crouching;
  p->wk.rtn[1] = mode_guard;
  // The two bytes land on phase and the first routine byte. With mode 6 stored above, free_to_act
  // still holds during this guard.
  const uint8_t playing[2] = {1, 0};
  __builtin_memcpy(&p->wk.phase, playing, 2);
  p->crouching = standing ? 0 : 1;
  cpu_call::pl_char_set(p, 0, standing ? anim_guard_standing : anim_guard_crouching);
}

int32_t em_catch_ck(PLW* p) {
  const PLW* o = opponent(p);
  if (o->wk.phase != 1) return 0;
  // Routine byte 0 needs a grounded opponent with a hurt box and no countdown; byte 1 needs the
  // dizzy damage mode; other values cannot be caught. opponent_open applies the same conditions
  // when a wait ends.
  if (o->wk.rtn[0] == 0)
    return o->countdown_321 == 0 && hit_frame_byte(&o->wk, frame_hurt_box) != 0 && o->airborne == 0 ? 1 : 0;
  return o->wk.rtn[0] == 1 && o->damage_mode == dizzy ? 1 : 0;
}

int32_t em_catch_ck2(PLW* p) { return opponent(p)->step_countdown != 0 ? 0 : em_catch_ck(p); }

int32_t em_jatck_ck(PLW* p) {
  const PLW* o = opponent(p);
  // +1200 is the jump flag while the CPU jumps.
  if (p->cpu_attack_bits != 0 && static_cast<int16_t>(p->floor_y + p->wk.y_int) < jump_low) return 0;
  // The low two bits choose the timing: 2 counts the timer down, 3 tests a reach and height
  // window, 0 and 1 compare the distance alone.
  uint8_t d = p->cpu_jump_control & 3;
  uint16_t window = p->cpu_jump_param;
  int32_t distance = p->distance;
  bool special = ((p->cpu_operand >> 8) & special_bits) != 0;  // +1179
  bool ready;
  if (d == timing_wait) {
    if (!special) {
      // The normal attack tests before counting, the special counts before testing. From a timer
      // of 3 the normal one is ready on the fourth call, the special on the third.
      ready = p->cpu_timer == 0;
      if (!ready) p->cpu_timer = static_cast<int16_t>(p->cpu_timer - 1);
    } else {
      p->cpu_timer = static_cast<int16_t>(p->cpu_timer - 1);
      ready = p->cpu_timer <= 0;
      if (ready) p->cpu_timer = 0;
    }
  } else if (d == timing_window) {
    // The word packs reach in the high byte and height in the low. 0x5014 gives reach 80 and
    // height 20: ready at distance 80 or less while the player's y minus the opponent's is between
    // -60 and 20.
    int32_t reach = window >> 8, height = window & 0xFF;
    int16_t h = static_cast<int16_t>(height + p->wk.y_int - o->wk.y_int);
    int32_t a = h < 0 ? -static_cast<int32_t>(h) : h;
    ready = reach >= distance && 2 * height >= a;
  } else {
    ready = distance <= window;
  }
  if (!ready) return 0;
  // A special that cannot be set reports 0, so the caller sees no attack; the normal attack
  // reports 1 whatever pl_jatck_set returns.
  if (special) return cpu_call::em_special_set(p) != 0 ? 1 : 0;
  cpu_call::pl_jatck_set(p);
  return 1;
}

int32_t em_delta_ck(PLW* p) {
  if ((p->cpu_jump_control & 0x80) == 0) return 0;
  uint32_t id = p->wk.char_id;
  if (id >= port_data_size_pl_delta_tbl || pl_delta_tbl[id] != 1) return 0;
  if (!(p->floor_y + 32 < p->wk.y_int) || direction(p) == 0) return 0;
  // The leap needs the player to be still moving into the limit it touches: leftward at 1,
  // rightward at 2. Zero speed fails both.
  return (p->edge_pushed == 1 && p->wk.speed_x < 0) || (p->edge_pushed == 2 && p->wk.speed_x > 0) ? 1 : 0;
}

int32_t em_mv20(PLW* p) { return walk_reaim(p, true); }
int32_t em_mv22(PLW* p) { return walk_reaim(p, false); }

void em_rate_sub(PLW* mover, PLW* target) {
  // The target moves by the mover's speed before acceleration is added. With speed 0x10000 and
  // acceleration -0x1000, y gains 0x10000 and the speed becomes 0xF000. Unsigned sums wrap on
  // overflow.
  target->wk.y = static_cast<int32_t>(static_cast<uint32_t>(target->wk.y) + static_cast<uint32_t>(mover->wk.speed_y));
  mover->wk.speed_y =
      static_cast<int32_t>(static_cast<uint32_t>(mover->wk.speed_y) + static_cast<uint32_t>(mover->wk.accel_y));
}

int32_t em_super_ck(PLW* p) {
  int16_t g = p->groove_gauge;
  uint8_t strength = p->strength;
  switch (p->groove_kind) {
    case 0:
      if (g <= 55) return 0;
      // The two steps cascade: strength 2 with a gauge of 120 drops to 1, while with 60 it drops
      // to 1 and then to 0. A lower request is never raised.
      if (strength == 2 && g < 168) strength = 1;
      if (strength == 1 && g < 112) strength = 0;
      break;
    case 1:
      if (g < 72) return 0;
      strength = 0;
      break;
    case 2:
      if (g != 192) return 0;
      strength = 2;
      break;
    case 3: {
      // Low vitality or a running max timer is enough for strength 0; both together give 2.
      bool low = p->vitality_threshold >= p->vitality;
      if (!low && !max_on(p)) return 0;
      strength = low && max_on(p) ? 2 : 0;
      break;
    }
    case 4:
      if (g < 72) return 0;
      strength = max_on(p) ? 2 : 0;
      break;
    case 5:
      if (!max_on(p)) return 0;
      strength = 2;
      break;
    default:
      return 0;
  }
  // Strength is written back only on success; each refusal above leaves the player's choice
  // untouched.
  p->strength = strength;
  return 1;
}

// Unlike em_super_ck this changes nothing. Groove 1 falls to the default, in line with em_super_ck
// giving it strength 0 only.
int32_t em_super3_ck(PLW* p) {
  int16_t g = p->groove_gauge;
  switch (p->groove_kind) {
    case 0:
      return g == 168 ? 1 : 0;
    case 2:
      return g == 192 ? 1 : 0;
    case 3:
      return p->vitality_threshold >= p->vitality && max_on(p) ? 1 : 0;
    case 4:
      return g >= 72 && max_on(p) ? 1 : 0;
    case 5:
      return max_on(p) ? 1 : 0;
    default:
      return 0;
  }
}

int32_t em_supercom_ck(PLW* p) {
  if (opponent(p)->vitality < 0) return 0;
  uint32_t next = p->cpu_read_pos;
  // The shared cursor is moved to the next instruction and its counters cleared, but cpu_read_pos
  // stays, so this only peeks at what the script does next.
  script_a0 = next;
  a0_rem = 0;
  a0_cnt2 = 0;
  a0_cnt = 0;
  // The high byte is the family: 0x0312 gives 3. An unreadable word counts as family 0 and is
  // refused.
  uint8_t family = port_in_module(next, 2) ? static_cast<uint8_t>(port_read16(next) >> 8) : 0;
  switch (family) {
    case 3:
      return 1;
    case 5:
      return cpu_call::super_ck(p) != 0 ? 1 : 0;
    case 4:
      return p->live_shells == 0 && p->registered_work == 0 ? 1 : 0;
    default:
      return 0;
  }
}

int32_t kakuritu_sub(PLW* p, uint32_t masks) {
  uint32_t draw = cpu_call::Rnd() & 31;
  uint32_t at = masks + 4u * level_row(p);
  uint32_t mask = port_in_module(at, 4) ? port_read32(at) : 0;
  // Each set bit is one chance in 32: a row of 0x000000FF passes for draws 0 to 7. An unreadable
  // row never passes.
  return (mask >> draw) & 1;
}

int32_t em_yoke_ck(PLW* p) {
  if (p->cpu_avoid_lock != 0) return 0;
  const PLW* o = opponent(p);
  if (o->live_shells == 0 && o->attacking == 0) return 0;
  // Both tests come before kakuritu_sub, so a random number is drawn only when avoiding is
  // possible at all.
  if (avoid_class(o) < 0 || !free_to_act(p)) return 0;
  uint32_t field = p->wk.char_data + data_avoid_masks;
  uint32_t masks = port_in_module(field, 4) ? port_read32(field) : 0;
  return kakuritu_sub(p, masks);
}

void em_yoke_set(PLW* p) { switch_stance(p, cpu_read::stance_avoid); }
void em_eye_set(PLW* p) { switch_stance(p, cpu_read::stance_watch); }

void yoke_checker(PLW*) {}

// The avoid script answers the opponent's attack class, by the player's choice row and a draw.
void yoke_reset(PLW* p) {
  using namespace cpu_read;
  p->cpu_avoid_lock = 0;
  uint32_t t = u32_at(p->wk.char_data + data_avoid_blocks);
  uint32_t entry = u32_at(p->opponent + offsetof(PLW, frame_attr));
  int32_t k = sbyte_at(entry + 3);
  // Block and script offsets both count from the table start `t`, not from the place they are
  // read. The attack class is the index, and em_yoke_ck has refused negative ones.
  uint32_t block = t + u32_at(t + 4u * static_cast<uint32_t>(k));
  // Stopping here keeps failed reads from using up a random draw; failures further down are caught
  // in stance_script.
  if (stopped()) return;
  // The player's row offset plus a draw of 0 to 31 picks a choice byte. A choice of 2 then reads
  // the script offset at block + 96 + 8.
  uint8_t n = byte_at(block + p->cpu_row + (cpu_call::Rnd() & 31));
  uint32_t script = t + u32_at(block + block_offsets + 4u * n);
  stance_script(p, stance_avoid, script);
}

void eye_reset(PLW* p) {
  using namespace cpu_read;
  p->cpu_avoid_lock = 0;
  uint32_t t = u32_at(p->wk.char_data + data_watch_scripts);
  // The index is the reason em_eye_ck stored, so each watch reason has its own script.
  uint32_t script = t + u32_at(t + 4u * p->cpu_watch_script);
  stance_script(p, stance_watch, script);
}

int32_t eye_dist_ck(PLW* p) {
  const PLW* o = opponent(p);
  return free_to_act(p) && p->distance <= 47 && o->attacking != 0 && o->wk.phase == 1 && o->wk.rtn[0] == 0 &&
                 hit_frame_byte(&o->wk, frame_hurt_box) != 0
             ? 1
             : 0;
}

int32_t eye_mekuri_ck(PLW* p) {
  const PLW* o = opponent(p);
  return free_to_act(p) && o->wk.phase == 1 && o->wk.rtn[0] == 1 && o->wk.rtn[1] == 1 && o->wk.rtn[2] == 1 &&
                 o->damage_mode == 2 && o->caught_or_out != 0
             ? 1
             : 0;
}

int32_t eye_routine_ck(PLW* p) { return free_to_act(p) ? 1 : 0; }

int32_t em_eye_ck(PLW* p) {
  uint8_t reasons = p->cpu_flags;
  if (reasons == 0 || p->cpu_stance == cpu_read::stance_watch) return 0;
  // Reasons are tried from bit 0 up and the first that holds wins: flags 0x0A try 1, then 3. The
  // order matters because trying reason 1 can write player fields.
  for (uint8_t r = 0; r < watch_reason_count; r++) {
    if ((reasons & (1u << r)) == 0) continue;
    if (watch_reason(p, r)) {
      p->cpu_watch_script = r;
      return 1;
    }
  }
  return 0;
}

void target_dist(PLW* p) {
  // A player that is not live keeps its last distance.
  if (p->wk.live == 0) return;
  const PLW* o = opponent(p);
  int16_t target = o->wk.x_int;
  uint32_t set = o->box_set;
  uint8_t a = port_in_module(set, 4) ? port_at<uint8_t>(set)[3] : 0;
  // Index 0 means no box, and the distance then runs to the opponent's x itself.
  if (a != 0) {
    uint32_t box = o->box_tables[3] + 8u * a;
    if (port_in_module(box, 8)) {
      int16_t c = static_cast<int16_t>(port_read16(box));
      uint16_t w = port_read16(box + 4);
      // The target shifts to one side of the opponent by w - c. With x 200, c 8 and w 40 it is 168
      // for side 1 and 232 otherwise.
      target = static_cast<int16_t>(p->opponent_side == 1 ? target + (c - w) : target + (w - c));
    }
  }
  int16_t d = static_cast<int16_t>(target - p->wk.x_int);
  // The result is cut back to 16 bits, so a difference of -32768 stays negative, the case
  // within_reach also allows for.
  p->distance = static_cast<int16_t>(d < 0 ? -d : d);
}

}  // extern "C"
