// The start demo's objects before each fight: their creation from the scene table, the flashes of
// a team-order confirmation, and the init and move routines of the 19 kinds. Most kinds follow
// their keyframe tracks on the demo clock and add their own mode tests, stage parts, team slots,
// scrolls, blinks, flip-books, fades, sounds and rings.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/demo_track.h"
#include "game/flow/sys.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select_items.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t scene_entries = 54;
constexpr uint32_t entry_size = 8;
// An entry is eight bytes, so the scene table must hold at least 432 of them for the loop in
// Dm03_set.
static_assert(sizeof dm03_00_tbl >= scene_entries * entry_size);

constexpr uint32_t rotations = 0x0E;
// This id and the next are given to objects the code pulls itself: rings behind the marker and
// flashes after a confirmation.
constexpr uint8_t ring_id = 0x0f;
constexpr uint8_t flash_id = 0x10;
constexpr uint32_t stage_count = 11;

// The move slot of every start-demo object: the demo scenes' dispatcher by id.
uint32_t dm03_move_slot() { return port_slot_of(&dm03_mv); }

// Which tracks a kind follows.
enum : uint32_t { t_pos = 1, t_ang = 2, t_scl = 4, t_alp = 8, t_uv = 16 };
constexpr uint8_t own_set = 255;  // the scale takes the key set in +33

// True in modes 1, 3 and 7 whatever the format, and in modes 0 and 2 only with match format 1. The
// inits that ask use it to drop part 5 of kind 0x00, all of kind 0x01 and the order parts of kind
// 0x02.
bool mode_test() {
  const SYSTEM_WORK* s = sys_work();
  uint8_t m = s->game_mode;
  if (m == 1 || m == 3 || m == 7) return true;
  return (m == 0 || m == 2) && s->match_format == 1;
}

// Until an object starts, count holds the clock value it waits for. Several kinds reuse count as
// their own counter afterwards, so this test belongs in the init only, ahead of any write to
// count.
bool waiting(const DM_WORK* w) { return demo_clock() < w->count; }

void begin(DM_WORK* w) {
  w->shown = 1;
  w->phase = 1;
}

// Runs the chosen setters in a fixed order and stops at the first that fails. After false the
// caller must leave the object alone, since it may already be back in the pool.
bool setters(DM_WORK* w, uint32_t which, uint8_t scl_set) {
  if ((which & t_pos) && !dm_pos(w, dm03_keys)) return false;
  if ((which & t_ang) && !dm_ang(w, dm03_keys)) return false;
  if (which & t_scl) {
    bool ok = scl_set == own_set ? dm_scl(w, dm03_keys) : dm_scl_with(w, dm03_keys, scl_set);
    if (!ok) return false;
  }
  if ((which & t_alp) && !dm_alp(w)) return false;
  if ((which & t_uv) && !dm_uv(w)) return false;
  return true;
}

// A move frame of a track object; false when the object was erased.
bool track_frame(DM_WORK* w, uint32_t which, uint8_t scl_set = own_set) {
  dm_seek(w);
  if (!setters(w, which, scl_set)) return false;
  // Shown is raised only once the setters have succeeded, and it is raised on every frame, so a
  // kind that wants to hide must clear it after this call.
  w->shown = 1;
  return !dm_end_check(w);
}

bool track_begin(DM_WORK* w, uint32_t which, uint8_t scl_set = own_set) {
  if (!dm_start(w)) return false;
  return setters(w, which, scl_set);
}

// Clearing comes before setting, so a bit named in both masks ends up set.
void flags_at_start(DM_WORK* w, uint32_t clear, uint32_t set) { w->draw_flags = (w->draw_flags & ~clear) | set; }

// Hands the object back to the pool; callers return at once and don't touch it again.
void erase(DM_WORK* w) { Push_work(work_of(w)); }

// Erased once the clock has passed `last`.
bool ended_after(DM_WORK* w, int16_t last) {
  // The limit itself is still alive: with last = 174 the object survives clock 174 and goes at
  // 175.
  if (demo_clock() <= last) return false;
  erase(w);
  return true;
}

// The stage is read as a signed byte, so 0xFF becomes -1. Check stage_in before using it as an
// index, because the tables are read without a further test.
int32_t stage_no() { return static_cast<int8_t>(stage_type); }
bool stage_in(uint32_t count) { return stage_no() >= 0 && static_cast<uint32_t>(stage_no()) < count; }

int32_t team_size(int32_t p) { return player_work[p & 1].team_count; }

void set3(float* out, const float* in) { memcpy(out, in, 12); }

DM_WORK* pull() { return dm_of(Pull_work(nullptr, demo_list, pull_end)); }

// The parts of kind 0x02 that a fight without a team order never shows.
bool order_part(const DM_WORK* w) { return w->part == 7 || w->part == 8 || w->part == 103 || w->part == 104; }

// Kind 0x00 (and 0x11): a track with position and angles.
void id00_move(DM_WORK* w, bool& alive) {
  // Part 5 has a fixed end that comes before its track is followed. The alive result lets kind
  // 0x11 skip its blink work on an object that has just been erased.
  if (w->part == 5 && demo_clock() > 175) {
    erase(w);
    alive = false;
    return;
  }
  alive = track_frame(w, t_pos | t_ang);
}

// Kind 0x01: the scroll moves V to 0.5 over 11 frames, then blinks four frames on, four off.
void id01_step(DM_WORK* w) {
  // With length 11 the scroll covers clocks 28 to 39: at 33 V is 0.5 * 5 / 11, about 0.227. From
  // 40 on, bit 2 of the clock drives the blink: 40 to 43 shown, 44 to 47 hidden, and so on until
  // the erase at 55.
  int16_t c = demo_clock();
  if (c > 54) {
    erase(w);
    return;
  }
  if (w->state == 0) {
    if (c >= 39) {
      w->uv[1] = 0.5f;
      w->state = 1;
    } else {
      w->count = static_cast<int16_t>(c - 28);
      w->uv[1] = ps2_float_mul(0.5f, ps2_float_div(static_cast<float>(w->count), static_cast<float>(w->length)));
    }
    return;
  }
  w->shown = (c & 4) == 0 ? 1 : 0;
}

// Kind 0x0a: nine frames of a braking scroll with sparks, then a fade over ten frames.
void id0a_step(DM_WORK* w) {
  // length starts at 10 and the scroll runs while it is 10 down to 2. The step shrinks by one unit
  // of 0.5 / 55 each time, so V moves back by 10 + 9 + ... + 2 = 54 units, about 0.491. The tenth
  // call only switches to the fade.
  if (w->state == 0) {
    int16_t d = w->length;
    w->length = static_cast<int16_t>(d - 1);
    if (d <= 1) {
      w->count = 10;
      w->state = 1;
      return;
    }
    sel_spark_set(work_of(w));
    w->uv[1] = ps2_float_sub_aligned(w->uv[1], w->step);
    w->step = ps2_float_add_aligned(w->step, w->step2);
    return;
  }
  // count goes down before use, so the grey level runs 0.9, 0.8 and on to 0.0, and the call after
  // that erases the object.
  w->count = static_cast<int16_t>(w->count - 1);
  if (w->count < 0) {
    erase(w);
    return;
  }
  float v = ps2_float_mul(static_cast<float>(w->count), 0.1f);
  w->colour[0] = w->colour[1] = w->colour[2] = v;
}

// Kind 0x0b: parts base + 1 ... base + 19 on successive frames, then the base part.
void id0b_step(DM_WORK* w) {
  if (ended_after(w, 174)) return;
  // Taken as an unsigned byte, so a code stored as a negative signed value still gives a base from
  // 128 to 255.
  uint8_t base = static_cast<uint8_t>(w->code);
  if (w->count < 20) {
    w->part = static_cast<int16_t>(base + w->count);
    w->count = static_cast<int16_t>(w->count + 1);
  } else {
    w->part = base;
  }
}

// Kind 0x0e: two rings appended behind the marker; a ring is not made when the pool is empty.
void rings(DM_WORK* marker) {
  // The delays are counted by the ring's own init, one per call: 0 starts it on its first call and
  // 12 on its thirteenth.
  const int16_t delays[2] = {0, 12};
  for (int16_t delay : delays) {
    DM_WORK* r = pull();
    if (r == nullptr) return;
    r->id = static_cast<int8_t>(ring_id);
    r->move = dm03_move_slot();
    r->draw_flags |= 0x411;
    r->owner = marker->owner;
    r->model_set = scene_model_set();
    r->part = static_cast<int16_t>(static_cast<uint8_t>(marker->code) + 1);
    r->code = static_cast<int8_t>(r->part);
    r->count = delay;
  }
}

// Records are four floats apart, though only the first three are used. The stage must have passed
// stage_in first.
const float* marker_pos() { return id0e_pos + 4 * stage_no(); }

}  // namespace

extern "C" {

// Stops at the first entry that fails; the objects made before it stay in the list.
void Dm03_set() {
  sel_call::sel_item00_set();
  for (uint32_t i = 0; i < scene_entries; i++) {
    if (!dm_entry_object(dm03_00_tbl + i * entry_size, dm03_move_slot(), dm03_time_tbl, sizeof dm03_time_tbl / 4,
                         "dm03_time_tbl"))
      return;
  }
}

// Makes two flashes for the confirming player's side. key_a tells them apart: 0 keeps a steady
// full colour, 1 pulses. For side 1 the parts are 100 and 102. They stay hidden until their init
// shows them.
void Dm03_set10(PLW* player) {
  uint8_t side = player->side_no;
  for (uint8_t k = 0; k < 2; k++) {
    DM_WORK* w = pull();
    if (w == nullptr) return;
    w->shown = 0;
    w->move = dm03_move_slot();
    w->model_set = scene_model_set();
    w->id = static_cast<int8_t>(flash_id);
    w->key_a = static_cast<int8_t>(k);
    w->key_b = side;
    w->draw_flags |= 0x401;
    w->colour[0] = w->colour[1] = w->colour[2] = 1.0f;
    w->part = static_cast<int16_t>((k == 0 ? 99 : 101) + side);
    w->code = static_cast<int8_t>(w->part);
  }
}

void dm03_id00_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  if (mode_test() && w->part == 5) {
    erase(w);
    return;
  }
  track_begin(w, t_pos | t_ang);
}

void dm03_id00_move(WORK* work) {
  bool alive;
  id00_move(dm_of(work), alive);
}

void dm03_id01_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x4000);
  if (mode_test()) {
    erase(w);
    return;
  }
  begin(w);
  w->state = 0;
  // The length must match the constants in id01_step: 28 + 11 is the clock 39 at which the scroll
  // ends. The first step is taken here, so V is already right on the first shown frame.
  w->length = 11;
  w->count = static_cast<int16_t>(demo_clock() - 28);
  id01_step(w);
}

void dm03_id01_move(WORK* work) { id01_step(dm_of(work)); }

void dm03_id02_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  if (mode_test() && order_part(w)) {
    erase(w);
    return;
  }
  begin(w);
  dm_tbl(w, dm03_keys, 0);
}

void dm03_id02_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  // Only the four order parts have an end here; the other parts of this kind stay when the clock
  // passes 175.
  if (order_part(w) && demo_clock() > 175) erase(w);
}

void dm03_id03_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x10);
  track_begin(w, t_pos | t_scl);
}

void dm03_id03_move(WORK* work) { track_frame(dm_of(work), t_pos | t_scl); }

void dm03_id04_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x30);
  w->alpha_set = 0;
  track_begin(w, t_pos | t_scl | t_alp);
}

void dm03_id04_move(WORK* work) { track_frame(dm_of(work), t_pos | t_scl | t_alp); }

void dm03_id05_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x20);
  // Kind 0x05 follows an alpha track only, so no position setter runs and this depth stays as
  // written.
  w->pos[2] = -15.001f;
  w->alpha_set = w->key_b;
  // Codes 78 and 79 pick one of two rows of eleven stage parts. Code 79 on stage 4 reads entry 1 *
  // 11 + 4 = 15.
  int32_t row = w->code - 78;
  if (row < 0 || row > 1 || !stage_in(stage_count)) {
    dm_refuse(w, "stage_mdl_tbl__327");
    return;
  }
  w->part = stage_mdl_tbl__327[row * 11 + stage_no()];
  track_begin(w, t_alp);
}

void dm03_id05_move(WORK* work) { track_frame(dm_of(work), t_alp); }

void dm03_id06_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x4030);
  w->alpha_set = 1;
  w->turn = 0;
  track_begin(w, t_pos | t_alp | t_uv);
}

// The scale track, with key set 11, joins only here; the init sets position, alpha and UV without
// it.
void dm03_id06_move(WORK* work) { track_frame(dm_of(work), t_pos | t_alp | t_uv | t_scl, 11); }

void dm03_id07_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x20);
  w->alpha_set = w->key_b;
  track_begin(w, t_pos | t_alp);
}

void dm03_id07_move(WORK* work) { track_frame(dm_of(work), t_pos | t_alp); }

void dm03_id08_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, 0, 0x10);
  if (w->key_a < 0 || w->key_a >= 6) {
    dm_refuse(w, "id08_pos_tbl__396");
    return;
  }
  // The position comes from the table once, for key_a 0 to 5. The track of this kind carries only
  // angles and scale, so nothing later in these routines writes it.
  set3(w->pos, id08_pos_tbl__396 + 3 * w->key_a);
  track_begin(w, t_ang | t_scl, 7);
}

void dm03_id08_move(WORK* work) { track_frame(dm_of(work), t_ang | t_scl, 7); }

void dm03_id09_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0);
  if (!stage_in(sizeof stage_mdl_no__416)) {
    dm_refuse(w, "stage_mdl_no__416");
    return;
  }
  begin(w);
  w->part = stage_mdl_no__416[stage_no()];
  // The same limit as in the move routine: an object whose start comes at clock 330 or later is
  // erased in the call that began it.
  if (demo_clock() >= 330) erase(w);
}

void dm03_id09_move(WORK* work) { ended_after(dm_of(work), 329); }

void dm03_id0a_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x4400);
  begin(w);
  w->colour[0] = w->colour[1] = w->colour[2] = 1.0f;
  w->length = 10;
  w->count = 10;
  // Ten steps of 10f, 9f ... 1f would add up to 0.5, which is where 55 comes from. The step starts
  // at 10f, about 0.0909, and step2 takes one f off each frame.
  float f = ps2_float_div(0.5f, 55.0f);  // n(n + 1) / 2 for n = 10
  w->step = ps2_float_mul(f, 10.0f);
  w->step2 = -f;
  id0a_step(w);
}

void dm03_id0a_move(WORK* work) { id0a_step(dm_of(work)); }

void dm03_id0b_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0);
  begin(w);
  // count starts at 1 because the base part is kept for the end: the flip-book shows base + 1
  // first. The sound is asked for here, past the wait, and not in the step that runs each frame.
  w->count = 1;
  VorqSnd_cm_sd_Req(81, 8);
  id0b_step(w);
}

void dm03_id0b_move(WORK* work) { id0b_step(dm_of(work)); }

void dm03_id0c_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, 0, 0x10);
  if (!track_begin(w, t_pos)) return;
  if (w->code > 70) {
    w->pos[2] = ps2_float_sub_aligned(w->pos[2], 0.001f);
  } else if (w->key_a >= 15 && w->key_a <= 20) {
    // key_a 15 to 17 are the three slots of the first team and 18 to 20 those of the second. A
    // team of one changes the part of slots 0 and 2, a team of two that of slot 1. For key_a 19, a
    // is 4, so team 1 and slot 1; with two members the part becomes 93.
    int32_t a = w->key_a - 15;
    int32_t n = team_size(a / 3), k = a % 3;
    if ((n == 1 && k != 1) || (n == 2 && k == 1)) w->part = static_cast<int16_t>(w->key_a + 74);
  }
  setters(w, t_ang | t_scl, 2);
}

// Written out instead of calling track_frame because the depth offset has to go between the
// position setter and the others, working on the position just set. Each failed setter ends the
// call, as the object must not be touched again.
void dm03_id0c_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  dm_seek(w);
  if (!setters(w, t_pos, own_set)) return;
  if (w->code > 70) w->pos[2] = ps2_float_sub_aligned(w->pos[2], 0.1f);
  if (!setters(w, t_ang | t_scl, 2)) return;
  w->shown = 1;
  dm_end_check(w);
}

void dm03_id0d_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0);
  w->phase = 1;
  w->count = 0;
  w->state = 0;
  w->shown = 0;
  w->model_set = scene_model_set();
  int32_t p = w->key_b, k = w->key_a;
  if (p > 1) {
    dm_refuse(w, "dm03_00_tbl");
    return;
  }
  w->part = static_cast<int16_t>(3 * p + k + 23);
  // The team size decides which slots appear: one member shows slot 0, two show slots 0 and 1,
  // three show all. Smaller teams take a place from a table, slot 0 for one member and slot 1 for
  // two. Slots that stay hidden still exist until the clock passes 175.
  int32_t n = team_size(p);
  const float* place = nullptr;
  if (k == 0) {
    w->shown = 1;
    if (n == 1) place = id11_pos0_tbl__521;
  } else if (k == 1) {
    if (n == 3) w->shown = 1;
    if (n == 2) {
      place = id11_pos1_tbl__522;
      w->shown = 1;
    }
  } else if (k == 2) {
    if (n == 3) w->shown = 1;
  } else {
    erase(w);
    return;
  }
  if (place != nullptr) {
    set3(w->pos, place);
    // The tables hold the first team's places; the second team uses them mirrored in x.
    if (p == 1) w->pos[0] = -w->pos[0];
  }
}

void dm03_id0d_move(WORK* work) { ended_after(dm_of(work), 175); }

void dm03_id0e_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  if (!stage_in(stage_count)) {
    dm_refuse(w, "id0e_pos");
    return;
  }
  w->phase = 1;
  w->state = 0;
  w->shown = 0;
  set3(w->pos, marker_pos());
  // With 0 here the first move call takes length to -1, so the marker shows at once, with its
  // voice and rings.
  w->length = 0;
}

// The marker blinks 25 frames shown, 25 hidden; each time it shows, a voice and two rings.
void dm03_id0e_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (ended_after(w, 479)) return;
  w->length = static_cast<int16_t>(w->length - 1);
  if (w->length >= 0) return;
  w->shown ^= 1;
  // The change comes when length drops below 0, so 24 gives 25 frames in each half of the blink.
  w->length = 24;
  if (w->shown == 0) return;
  VorqSnd_st_vo_Req(3);
  rings(w);
}

void dm03_id0f_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  // For a ring, count is a delay in calls and not a clock value, so waiting is not used here. Once
  // it runs out, the field is set again as the ring's lifetime.
  w->count = static_cast<int16_t>(w->count - 1);
  if (w->count >= 0) return;
  if (!stage_in(stage_count)) {
    dm_refuse(w, "id0e_pos");
    return;
  }
  begin(w);
  w->pos[0] = marker_pos()[0];
  w->pos[1] = marker_pos()[1];
  w->pos[2] = -13.0f;
  w->scale[0] = w->scale[1] = w->scale[2] = 0.0f;
  // Over 24 move calls the scale grows to 24 / 12 = 2.0 while the colour falls from 1.0 to 0. The
  // next call takes count below 0 and erases the ring, so count and both steps have to change
  // together.
  w->step2 = 1.0f / 12.0f;
  w->colour[0] = w->colour[1] = w->colour[2] = 1.0f;
  w->step = -1.0f / 24.0f;
  w->count = 24;
}

void dm03_id0f_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (ended_after(w, 479)) return;
  for (int32_t c = 0; c < 3; c++) {
    w->colour[c] = ps2_float_add_aligned(w->colour[c], w->step);
    w->scale[c] = ps2_float_add_aligned(w->scale[c], w->step2);
  }
  w->count = static_cast<int16_t>(w->count - 1);
  if (w->count < 0) erase(w);
}

void dm03_id10_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  w->count = 16;
  begin(w);
  set3(w->pos, pos_tbl__609);
  if (w->key_b != 0) w->pos[0] = -w->pos[0];
  w->count = 15;
  // The pulsing flash starts one step up, at 0.125, so it already has some colour on its first
  // frame. The other flash keeps the colour it was made with.
  if (w->key_a == 1) {
    w->colour[0] = w->colour[1] = w->colour[2] = 0.0f;
    w->step = 0.125f;
    float v = ps2_float_add(0.0f, w->step);
    w->colour[0] = w->colour[1] = w->colour[2] = v > 0.0f ? v : 0.0f;
  }
}

void dm03_id10_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  int16_t c = w->count;
  w->count = static_cast<int16_t>(c - 1);
  if (w->count < 0) {
    erase(w);
    return;
  }
  if (w->key_a != 1) return;
  // Six additions on counts 15 to 10 bring the colour to 0.875; from count 9 the step is negative
  // and the colour falls to 0 at count 3. The clamp below holds it there for the last two frames
  // instead of letting it go negative.
  if (c == 9) w->step = -w->step;
  float v = ps2_float_add(w->colour[0], w->step);
  w->colour[0] = w->colour[1] = w->colour[2] = v > 0.0f ? v : 0.0f;
}

// Kind 0x11: a kind 0x00 track that hides for 15 frames after a confirmation of its side. The
// bit is read only while shown, so a confirmation during the blink is not counted.
void dm03_id11_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  bool alive;
  id00_move(w, alive);
  if (!alive) return;
  if (w->state == 1) {
    // This has to come after id00_move, whose track frame sets shown to 1 on every call.
    w->shown = 0;
    uint8_t was = w->blink;
    w->blink = static_cast<uint8_t>(was - 1);
    // blink starts at 16 on the frame that sees the bit, which is still shown. Values 16 to 2 hide
    // the next 15 frames, and 1 shows the object again.
    if (was == 1) {
      w->state = 0;
      w->shown = 1;
    }
    return;
  }
  // Codes 15 to 30 map to bits 0 to 15 of the confirmation word, so code 16 tests bit 1. An object
  // with a code outside that range follows its track and never blinks.
  int32_t bit = w->code - 15;
  if (bit < 0 || bit > 15) return;
  if ((static_cast<uint16_t>(sys_work()->screen_sub2) >> bit) & 1) {
    w->blink = 16;
    w->state = 1;
  }
}

void dm03_id12_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return;
  flags_at_start(w, rotations, 0x4000);
  begin(w);
  // The same routine serves the init and every later frame, so a change to the timing table acts
  // on both.
  dm_blink_or_row(w, time_tbl__663, sizeof time_tbl__663, "time_tbl__663");
}

void dm03_id12_move(WORK* work) {
  dm_blink_or_row(dm_of(work), time_tbl__663, sizeof time_tbl__663, "time_tbl__663");
}

}  // extern "C"
