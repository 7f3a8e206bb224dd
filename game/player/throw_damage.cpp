// While a throw plays: the victim placed by the thrower (or the thrower by the victim) from the
// thrower's catch positions, its caught pose, the throw's damage at the moments the throw's steps
// choose, and the release into a damage reaction or onto the floor. Catch positions and caught
// poses are character data from the disc: a record outside module memory moves nothing.
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/catch_position.h"
#include "game/player/char_cell.h"
#include "game/player/char_frame.h"
#include "game/player/damage_calls.h"
#include "game/player/damage_shared.h"
#include "game/player/down_steps.h"
#include "game/player/frame_load.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_boxes.h"
#include "game/player/play_steps.h"
#include "port/runtime/absent_services.h"

using damage_call::calls;

namespace {

constexpr uint8_t routine_hit = 1;
constexpr uint8_t reaction_crumple = 33;
constexpr uint8_t reaction_crumple_down = 34;
constexpr uint8_t reaction_lying = 32;
constexpr uint8_t damage_step_lying = 7;
constexpr int16_t lying_frames = 40;
constexpr uint32_t anim_lying = 27;
constexpr int32_t dm_voice_first = 2;  // damage voices 2 and 3
constexpr uint32_t catch_table_at = 16;  // in the catch-position block
constexpr uint32_t catch_frame_byte = 16;
// Byte offset of entry 1 in a list of 32-bit offsets, matching the anim_group of 1 that
// catch_char_set stores.
constexpr uint32_t pose_group_list_entry = 4;  // group 1 of the group list

// Reads one word of character data only if all four bytes lie in module memory. On false, out
// keeps its old value, so callers must test the result before using it.
bool read_u32(uint32_t at, uint32_t* out) {
  if (!port_in_module(at, 4)) return false;
  *out = hit_read<uint32_t>(at);
  return true;
}

// A zero move_priority means nobody is held: release_end clears it, so position corrections that
// run after a release change nothing.
bool holding(const PLW* t, PLW** v, CATCH_POS* r) {
  if (t->move_priority == 0) return false;
  *v = pl_opponent(t);
  return catch_position(t, *v, r);
}

// Catch offsets are stored for facing 0, so any other facing negates x: 30 becomes -30.
int16_t mirrored(const PLW* t, int16_t dx) { return static_cast<int16_t>(t->wk.facing != 0 ? -dx : dx); }

ATCK_BOX* throw_record(const PLW* t, int32_t index) {
  uint32_t at = hit_record(t->box_tables[atck_box_table], static_cast<uint32_t>(index), sizeof(ATCK_BOX));
  if (at == 0) port_asm_hole("catch_dm: throw record outside module memory");
  return at != 0 ? port_at<ATCK_BOX>(at) : nullptr;
}

// A throw hit counts for the combo, the judge points and the rumble only with a damage level.
bool counts(const ATCK_BOX* r) { return (r->level & 0x7F) != 0; }

// A negative shake means no camera shake and a hit_sound of -1 means no sound.
void shake_and_sound(PLW* v, const ATCK_BOX* r) {
  if (r->shake >= 0) down_call::cam_shake_set(r->shake);
  if (r->hit_sound != -1) calls.pl_hit_tbl_sd(v, r->hit_sound);
}

void hit_record_set(PLW* t, PLW* v, const ATCK_BOX* r) {
  v->zero_920 = port_addr(r);
  v->hit_by = port_addr(t);
}

void combo_count(PLW* t, PLW* v, const ATCK_BOX* r) {
  if (counts(r)) dm_cnt_calc(t, v);
}

// Without gauge_points only damage_point_set is skipped; the damage and the score still run.
void throw_damage(PLW* t, PLW* v, bool gauge_points) {
  if (gauge_points) damage_point_set(v);
  calc_main(t, v);
  score_set(t);
}

// Sets vitality to exactly -1, however far the damage went below zero. Zero itself is not a
// knockout, since callers test for less than 0.
void knocked_out(PLW* v) {
  v->state_466 = 1;
  v->vitality = -1;
  pl_die1_sd(v);
}

// A record whose level has its low seven bits clear, such as 0x80, leaves here with no points, no
// rumble and +402 untouched.
void judge_and_rumble(PLW* t, PLW* v, const ATCK_BOX* r, bool judge_points) {
  if (!counts(r)) return;
  if (judge_points) aftermath::calls.gp_at_checker(t, v, keep_pw);  // the victim's state when caught
  v->reaction_402[0] = 0;  // +402
  if (r->kind == damage::attack_super) {
    damage::rumble(calls.Vib_req, v, 5);
  } else if (r->kind == 1 || r->kind == 3) {
    damage::rumble(calls.Vib_req, v, 4);
  } else if (r->kind == 0) {
    damage::rumble(calls.Vib_req, v, 3);
  }
}

// The optional parts of throw_hit, in the order the catch_dm_calc variants list them; damage,
// shake and sound do not depend on these flags.
struct dm_parts {
  bool combo, gauge, judge;
};

// One hit while the victim stays held: neither routine nor move_priority changes here. A missing
// record returns 0 before anything is written.
int32_t throw_hit(PLW* t, int32_t index, dm_parts with) {
  ATCK_BOX* r = throw_record(t, index);
  if (r == nullptr) return 0;
  PLW* v = pl_opponent(t);
  v->ko_pause = 0;
  if (r->shake >= 0) down_call::cam_shake_set(r->shake);
  v->hit_kind = static_cast<int8_t>(r->reaction);
  if (r->hit_sound != -1) calls.pl_hit_tbl_sd(v, r->hit_sound);
  hit_record_set(t, v, r);
  if (with.combo) combo_count(t, v, r);
  throw_damage(t, v, with.gauge);
  if (v->vitality < 0) knocked_out(v);
  judge_and_rumble(t, v, r, with.judge);
  SYSTEM_WORK* s = sys_work();
  // 1 tells the calling throw step that the victim is out or the round is already stopped by time,
  // a KO or a join.
  return v->vitality < 0 || s->time_over != 0 || s->ko != 0 || s->join_hold != 0 ? 1 : 0;
}

// Stores the number of the player who was hit, plus one, so that 0 can mean no hit yet: player 0
// is stored as 1. Later hits leave it alone.
void first_hit_marker(const PLW* t, PLW* v) {
  SYSTEM_WORK* s = sys_work();
  if (s->first_hit != 0) return;
  s->first_hit = static_cast<uint8_t>(v->wk.player_no + 1);
  if (t->cpu != 0) v->arcade_state[0]++;  // +1347
}

// Runs before the super and kind 0 cases of the releases, which overwrite the state_531 and
// escape_block values set here.
void release_start(PLW* t, PLW* v, const ATCK_BOX* r) {
  t->draw_lock = 1;  // +460
  v->escape_block = 0;
  v->ko_pause = 0;
  v->state_531 = r->b23;
}

// Clearing move_priority on both sides ends the hold, after which holding() fails for this pair.
void release_end(PLW* t, PLW* v) {
  t->move_priority = 0;
  v->wk.roll = 0;
  v->move_priority = 0;
}

}  // namespace

bool catch_position(const PLW* t, const PLW* v, CATCH_POS* out) {
  uint8_t c = v->wk.char_id;
  if (c >= pl_char_count) {
    // The table holds one entry per character: past it lies other data.
    port_asm_hole("catch_hosei: victim character above 0x2f");
    return false;
  }
  // The offsets found in the block all count from the block's start, not from the table. Victim
  // character 5 uses the word at table + 20, which leads to its run of records; the thrower's
  // current frame byte then picks one. Each read needs the one before it, so the chain stops at
  // the first failure.
  uint32_t block, table, entry;
  if (!read_u32(t->wk.char_data + offsetof(CHAR_DATA, boxes), &block) || !read_u32(block + catch_table_at, &table) ||
      !read_u32(block + table + 4u * c, &entry)) {
    port_asm_hole("catch_hosei: catch positions outside module memory");
    return false;
  }
  uint32_t at = block + entry + sizeof(CATCH_POS) * hit_frame_byte(&t->wk, catch_frame_byte);
  if (!port_in_module(at, sizeof(CATCH_POS))) {
    port_asm_hole("catch_hosei: catch positions outside module memory");
    return false;
  }
  *out = hit_read<CATCH_POS>(at);
  return true;
}

// The victim's facing is relative to the thrower's. With sign_only just the top bit of the
// rotation reaches roll: rot 0x80 gives 0x8000, while 0x40 gives 0. Otherwise the whole value is
// used.
void catch_turn_and_pose(const PLW* t, PLW* v, const CATCH_POS& r, bool sign_only) {
  v->wk.facing = static_cast<uint8_t>(r.flip ^ t->wk.facing);
  uint16_t rot = static_cast<uint16_t>(r.rot << 8);
  v->wk.roll = sign_only ? (rot & 0x8000) : rot;
  v->throw_relation = r.relation != 0 ? 1 : 0;
  catch_char_set(v, r.pose);
}

extern "C" {

// The thrower stays put and the victim moves: thrower x 100 with offset 30 puts the victim at 130,
// or at 70 when the thrower's facing is nonzero.
void catch_hosei0(PLW* t) {
  PLW* v;
  CATCH_POS r;
  if (!holding(t, &v, &r)) return;
  v->wk.x_int = static_cast<int16_t>(t->wk.x_int + mirrored(t, r.x));
  v->wk.y_int = static_cast<int16_t>(t->wk.y_int + r.y);
  v->zero_896 = static_cast<int16_t>(r.rot << 8);
  catch_turn_and_pose(t, v, r, true);
}

// Inverse of catch_hosei0: the same offsets are subtracted from the victim's position, so the pair
// keeps the same spacing but the thrower is the one moved.
void catch_hosei1(PLW* t) {
  PLW* v;
  CATCH_POS r;
  if (!holding(t, &v, &r)) return;
  t->wk.x_int = static_cast<int16_t>(v->wk.x_int - mirrored(t, r.x));
  t->wk.y_int = static_cast<int16_t>(v->wk.y_int - r.y);
  v->zero_896 = static_cast<int16_t>(r.rot << 8);
  catch_turn_and_pose(t, v, r, true);
}

// Turns and poses the victim without moving either player. The full rotation goes into roll, and
// zero_896 is left as it was.
void catch_hosei4(PLW* t) {
  PLW* v;
  CATCH_POS r;
  if (!holding(t, &v, &r)) return;
  catch_turn_and_pose(t, v, r, false);
}

// The pose counts whole frames from the start of the first animation in group 1. The address is
// checked before the victim is touched, so a bad one keeps the previous pose.
void catch_char_set(PLW* v, int32_t pose) {
  uint32_t a, list, first;
  uint32_t at = 0;
  bool found = read_u32(v->wk.char_data + offsetof(CHAR_DATA, anim), &a) &&
               read_u32(v->anim_groups + pose_group_list_entry, &list) && read_u32(a + list, &first);
  if (found) at = a + first + sizeof(CHAR_FRAME) * static_cast<uint32_t>(pose);
  if (!found || !port_in_module(at, sizeof(CHAR_FRAME))) {
    port_asm_hole("catch_char_set: caught pose outside module memory");
    return;
  }
  CHAR_FRAME f = hit_read<CHAR_FRAME>(at);
  v->anim_no = static_cast<uint32_t>(pose);
  v->anim_group = 1;
  pl_frame_load(v, at, f);
  if (f.event != char_frame_no_event) pl_chr_tbl_sd(v, f.event);
}

int32_t catch_dm_calc(PLW* t, int32_t index) { return throw_hit(t, index, {true, true, true}); }

// Damage and score only: no combo count, gauge points, judge points or rumble.
int32_t catch_dm_calc2(PLW* t, int32_t index) { return throw_hit(t, index, {false, false, false}); }

int32_t catch_dm_calc3(PLW* t, int32_t index) { return throw_hit(t, index, {true, false, true}); }

// Release into the reaction named by the record. The hold is dropped last, once damage and judging
// are done.
void catch_out(PLW* t, int32_t index) {
  ATCK_BOX* r = throw_record(t, index);
  if (r == nullptr) return;
  PLW* v = pl_opponent(t);
  release_start(t, v, r);
  pl_routine_set(v, routine_hit, 0, 0);  // the reaction starts next frame
  shake_and_sound(v, r);
  hit_record_set(t, v, r);
  v->down_kind = r->knock_class;  // +395
  v->pushback_kind = r->knock;    // +392
  v->hit_kind = static_cast<int8_t>(r->reaction);
  v->lying_frames = static_cast<int8_t>(r->b28);  // +432
  // Clears bit 1 and keeps the left or right bit: 3 becomes 1 and 2 becomes 0.
  v->wk.facing &= static_cast<uint8_t>(~2u);
  v->zero_896 = 0;
  v->state_466 = 1;
  v->state_399 = 1;
  v->wk.roll = 0;
  first_hit_marker(t, v);
  combo_count(t, v, r);
  calls.shock_set(t, v);
  throw_damage(t, v, true);
  // Must follow throw_damage, which settles the vitality, and the hit_kind assignment, because a
  // knockout turns reaction 33 into 34.
  if (v->vitality < 0) {
    if (static_cast<uint8_t>(v->hit_kind) == reaction_crumple) v->hit_kind = reaction_crumple_down;
    knocked_out(v);
  } else if (v->ko_sequence == 0) {
    pl_all_stop(v);
    VorqSnd_pl_vo_Req(v, dm_voice_first + static_cast<int32_t>(Rnd() & 1));
  }
  if (r->kind == damage::attack_super) {
    v->state_531 = 1;
    v->escape_block = 1;
  } else if (r->kind == 0) {
    v->state_585 = 1;
    v->round_flag = 1;  // +320
  }
  judge_and_rumble(t, v, r, true);
  release_end(t, v);
}

// Release straight onto the floor: the victim skips the record's own reaction and starts in the
// lying step with a timer of 40.
void catch_out2(PLW* t, int32_t index) {
  ATCK_BOX* r = throw_record(t, index);
  if (r == nullptr) return;
  PLW* v = pl_opponent(t);
  v->hit_kind = 0;
  release_start(t, v, r);
  pl_routine_set(v, routine_hit, 1, 1);
  shake_and_sound(v, r);
  hit_record_set(t, v, r);
  v->state_399 = 1;
  v->damage_mode = damage_step_lying;
  v->hit_kind = static_cast<int8_t>(reaction_lying);
  v->wk.timer0 = lying_frames;
  v->state_466 = 1;
  v->airborne = 0;
  v->lying_frames = static_cast<int8_t>(r->b28);  // +432
  first_hit_marker(t, v);
  combo_count(t, v, r);
  throw_damage(t, v, true);
  if (v->vitality < 0) knocked_out(v);
  // Has to come after release_start, which clears escape_block and loads state_531 from the
  // record.
  if (r->kind == damage::attack_super) {
    v->state_531 = 1;
    v->escape_block = 1;
  }
  judge_and_rumble(t, v, r, true);
  release_end(t, v);
  v->push_direction = t->wk.facing;  // +389
  pl_char_set(v, 1, anim_lying);
}

}  // extern "C"
