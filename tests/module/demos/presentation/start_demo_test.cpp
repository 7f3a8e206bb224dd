// The start demo's objects: creation from the scene table, the mode tests, a skip of the clock,
// the team slots, the confirmation flashes and blink, the marker with its rings, and the kinds
// that read stage tables.
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/demo_track.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using flow_test::hole_calls;

// Indexed by the object's id. Entry 0 of each inner table is the routine used while phase is 0,
// entry 1 the one for any other phase.
const uint32_t* const routines[19] = {
    dm03_id00_jmp__173, dm03_id01_jmp, dm03_id02_jmp, dm03_id03_jmp, dm03_id04_jmp,
    dm03_id05_jmp,      dm03_id06_jmp, dm03_id07_jmp, dm03_id08_jmp, dm03_id09_jmp,
    dm03_id0a_jmp,      dm03_id0b_jmp, dm03_id0c_jmp, dm03_id0d_jmp, dm03_id0e_jmp,
    dm03_id0f_jmp,      dm03_id10_jmp, dm03_id11_jmp, dm03_id12_jmp__652};

int16_t times_a[4] = {100, 200, 300, 0};
float keys[8][3];

// One frame of list 5 as the demo's move entry runs it: each object's routine by id and phase.
void run_list() {
  for (uint32_t a = Work_chain_top[demo_list]; a != 0;) {
    DM_WORK* w = dm_of(work_at(a));
    // The id is signed, so both ends are tested; an object with an id outside 0 to 18 stays on the
    // list but nothing is called for it.
    if (w->id >= 0 && w->id < 19) port_slot_call<void(WORK*)>(routines[w->id][w->phase ? 1 : 0], "test", work_at(a));
    // The link is read after the routine has run, so an object that the last routine appends is
    // still reached in the same pass. The marker test needs this: its first ring must start in the
    // frame of its creation.
    a = w->next;
  }
}

// Returns the full number of objects even when it exceeds max, and writes at most max pointers.
// Callers compare the count first and then use the array; without arguments it only counts.
int32_t objects(DM_WORK** out = nullptr, int32_t max = 0) {
  WORK* all[300];
  int32_t n = flow_test::list_works(demo_list, all, 300);
  for (int32_t i = 0; i < n && i < max; i++) out[i] = dm_of(all[i]);
  return n;
}

int32_t count_id(int8_t id) {
  DM_WORK* all[300];
  int32_t n = objects(all, 300), c = 0;
  for (int32_t i = 0; i < n; i++) c += all[i]->id == id ? 1 : 0;
  return c;
}

// The pointer is compared and never followed, so the question can be asked about an object that
// has already been erased.
bool linked(DM_WORK* w) {
  DM_WORK* all[300];
  int32_t n = objects(all, 300);
  for (int32_t i = 0; i < n; i++)
    if (all[i] == w) return true;
  return false;
}

// Points every angle, position, alpha and time table entry at the same small arrays, so an object
// may name any list within the tables and find data there. Tests that need other times, stages or
// clocks must set them after this call, since it starts a fresh game and sets the stage to 4.
SYSTEM_WORK* setup() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  for (int32_t k = 0; k < 8; k++) {
    keys[k][0] = 10.0f * k;
    keys[k][1] = 1.0f;
    keys[k][2] = 50.0f;
  }
  for (uint32_t i = 0; i < 20; i++) dm03_ang_tbl[i] = port_addr(keys);
  for (uint32_t i = 0; i < 172; i++) dm03_pos_tbl[i] = port_addr(keys);
  for (uint32_t i = 0; i < 8; i++) dm03_alp_tbl[i] = port_addr(keys);
  for (uint32_t i = 0; i < 20; i++) dm03_time_tbl[i] = port_addr(times_a);
  stage_type = 4;
  return s;
}

// Builds an object directly, without the scene table. It is appended at the end, so objects run in
// the order they are made. The code field keeps just the low byte of part as a signed value, and
// start is also the first count.
DM_WORK* make(int8_t id, int16_t part, int8_t a = 0, uint8_t b = 0, int16_t start = 0) {
  DM_WORK* w = dm_of(Pull_work(nullptr, demo_list, pull_end));
  w->id = id;
  w->part = part;
  w->code = static_cast<int8_t>(part);
  w->key_a = a;
  w->key_b = b;
  w->count = w->start = start;
  w->times = port_addr(times_a);
  w->model_set = scene_model_set();
  w->draw_flags = 0x0F;
  return w;
}

// The select screens' backdrop the demo starts with goes to the same list; a recorder keeps the
// count to the scene table's own objects.
uint32_t backdrop_calls = 0;
// Stands in for the backdrop call and adds nothing to the list, so the objects counted afterwards
// come from the scene table alone.
uint32_t no_backdrop() {
  backdrop_calls++;
  return 0;
}

void put_entry(uint32_t i, int16_t part, uint8_t a, uint8_t b, int8_t list, uint8_t id, int16_t start) {
  present_test::put_scene_entry(dm03_00_tbl, i, part, a, b, list, id, start);
}

}  // namespace

TEST(start_demo, objects_from_the_scene_table) {
  setup();
  // Part, time list and start all follow from i, so each object can be traced to its entry: entry
  // 23 has part 323, list 3 and start 23.
  for (uint32_t i = 0; i < 54; i++) put_entry(i, static_cast<int16_t>(300 + i), 1, 2, static_cast<int8_t>(i % 20), 0x03, static_cast<int16_t>(i));
  // Entry 7 names list 25 of a table with 20. It must be recorded as one hole and skipped, while
  // the entries after it are still created, which leaves 53 of 54.
  put_entry(7, 5, 9, 255, 25, 0x00, 40);  // a time list past the table
  uint32_t before = hole_calls("dm03_time_tbl");
  port_test::bind(sel_call::sel_item00_set, no_backdrop);
  backdrop_calls = 0;
  Dm03_set();
  port_test::unbind(sel_call::sel_item00_set);
  EXPECT_EQ(backdrop_calls, 1u);
  EXPECT_EQ(hole_calls("dm03_time_tbl"), before + 1);
  DM_WORK* all[64];
  ASSERT_EQ(objects(all, 64), 53);
  for (int32_t i = 0; i < 53; i++) {
    // The skipped entry shifts the rest by one: object 6 is entry 6, but object 7 is entry 8.
    uint32_t e = static_cast<uint32_t>(i < 7 ? i : i + 1);
    CASE("entry", e);
    DM_WORK* w = all[i];
    EXPECT_EQ(w->part, static_cast<int16_t>(300 + e));
    // The part does not fit in eight bits, so part 300 gives code 44 (300 - 256).
    EXPECT_EQ(w->code, static_cast<int8_t>(300 + e));
    EXPECT_EQ(w->key_a, 1);
    EXPECT_EQ(w->key_b, 2);
    EXPECT_EQ(w->id, 3);
    EXPECT_EQ(w->count, static_cast<int16_t>(e));
    EXPECT_EQ(w->start, static_cast<int16_t>(e));
    EXPECT_EQ(w->times, dm03_time_tbl[e % 20]);
    EXPECT_EQ(w->segment, 0);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 0);
    EXPECT_EQ(w->draw_flags, 0x0Fu);
    EXPECT_EQ(w->model_set, scene_model_set());
    EXPECT_EQ(w->move, port_function_slot("dm03_mv"));
  }

  // An empty pool ends the creation at the first entry without a work.
  setup();
  // Entry 7 now names a list inside the table, so it no longer drops out as a hole and the pool
  // alone limits the creation.
  put_entry(7, 5, 9, 255, 1, 0x00, 40);
  while (Work_free_ctr > 10) Pull_work(nullptr, 0, pull_end);
  Dm03_set();
  EXPECT_EQ(objects(), 10);
}

TEST(start_demo, a_skip_starts_every_object_in_the_segment_of_173) {
  SYSTEM_WORK* s = setup();
  // The first segment ends at 120 and the second at 400, so a clock of 173 lies in the second. The
  // three starts lie before the first boundary, between it and the clock, and after the clock.
  int16_t times[3] = {120, 400, 0};
  DM_WORK* early = make(0x00, 10, 0, 0, 50);
  DM_WORK* late = make(0x00, 11, 0, 0, 150);
  DM_WORK* after = make(0x00, 12, 0, 0, 180);
  early->times = late->times = after->times = port_addr(times);
  s->seq_clock = 20;
  run_list();
  EXPECT_EQ(early->phase, 0);
  s->seq_clock = 173;
  run_list();
  EXPECT_EQ(early->phase, 1);
  EXPECT_EQ(early->segment, 1);
  // The count restarts at the segment's beginning: 173 - 120 = 53, although the object itself was
  // due at 50.
  EXPECT_EQ(early->count, 53);
  EXPECT_EQ(late->phase, 1);
  EXPECT_EQ(late->segment, 1);
  EXPECT_EQ(late->shown, 1);
  // A start of 180 has not been reached at 173, so the skip must leave this object waiting and
  // hidden.
  EXPECT_EQ(after->phase, 0);
  EXPECT_EQ(after->shown, 0);
}

TEST(start_demo, mode_test_erases_the_order_parts_at_their_start) {
  struct row {
    uint8_t mode, format;
    bool erased;
  };
  // The format matters as well as the mode: mode 2 erases with format 1 but not with format 2, and
  // mode 0 does so with format 1 but not with 0.
  const row rows[] = {{3, 0, true}, {7, 0, true}, {1, 0, true}, {0, 1, true}, {2, 1, true},
                      {0, 0, false}, {2, 2, false}, {5, 1, false}};
  for (const row& r : rows) {
    CASE("mode", r.mode * 10 + r.format);
    SYSTEM_WORK* s = setup();
    s->game_mode = r.mode;
    s->match_format = r.format;
    DM_WORK* w[] = {make(0x01, 30), make(0x00, 5), make(0x11, 5), make(0x02, 7), make(0x02, 8),
                    make(0x02, 103), make(0x02, 104)};
    // These share ids 0 and 2 with erased objects but have other part numbers, so an erase by id
    // alone would fail here. They must survive in every row.
    DM_WORK* kept[] = {make(0x00, 6), make(0x02, 9)};
    run_list();
    for (DM_WORK* o : w) EXPECT_EQ(linked(o), !r.erased);
    for (DM_WORK* o : kept) EXPECT_TRUE(linked(o));
  }
}

TEST(start_demo, team_slots_by_team_size) {
  id11_pos0_tbl__521[0] = 30.0f;
  id11_pos0_tbl__521[1] = 4.0f;
  id11_pos1_tbl__522[0] = 60.0f;
  struct row {
    uint8_t size;
    bool shown[3];
    float x1;  // slot of the table place: x for player 0
  };
  // The team size decides which slot takes its place from a table: slot 0 from the first for one
  // member, slot 1 from the second for two, and none for three.
  const row rows[] = {{1, {true, false, false}, 30.0f}, {2, {true, true, false}, 60.0f}, {3, {true, true, true}, 0.0f}};
  for (const row& r : rows) {
    CASE("team size", r.size);
    setup();
    player_work[0].team_count = r.size;
    player_work[1].team_count = r.size;
    DM_WORK* slot[2][3];
    for (uint8_t p = 0; p < 2; p++)
      for (uint8_t k = 0; k < 3; k++) slot[p][k] = make(0x0d, 0, static_cast<int8_t>(k), p);
    // A team has slots 0 to 2, so an object for slot 3 must be erased at its start.
    DM_WORK* bad = make(0x0d, 0, 3, 0);
    run_list();
    EXPECT_FALSE(linked(bad));
    for (int32_t p = 0; p < 2; p++)
      for (int32_t k = 0; k < 3; k++) {
        EXPECT_EQ(slot[p][k]->shown, r.shown[k] ? 1 : 0);
        // The part is set for hidden slots too. Side 0 has 23 to 25 and side 1 has 26 to 28.
        EXPECT_EQ(slot[p][k]->part, 3 * p + k + 23);
      }
    int32_t moved = r.size == 1 ? 0 : r.size == 2 ? 1 : -1;
    if (moved >= 0) {
      EXPECT_EQ(slot[0][moved]->pos[0], r.x1);
      // Side 1 uses the same table entry with x negated, 30 becoming -30.
      EXPECT_EQ(slot[1][moved]->pos[0], -r.x1);
    } else {
      EXPECT_EQ(slot[0][1]->pos[0], 0.0f);
    }
  }
  // Frames with A = 15..20 turn to part A + 74 where the slot is empty or the middle one.
  setup();
  player_work[0].team_count = 1;
  player_work[1].team_count = 2;
  DM_WORK* frames[6];
  for (int8_t a = 15; a <= 20; a++) frames[a - 15] = make(0x0c, 60, a, 0);
  run_list();
  // A = 15 gives 15 + 74 = 89, and 17 and 19 give 91 and 93; the other three keep the part 60 they
  // were made with.
  const int16_t parts[6] = {89, 60, 91, 60, 93, 60};
  for (int32_t i = 0; i < 6; i++) EXPECT_EQ(frames[i]->part, parts[i]);
}

TEST(start_demo, two_confirmations_make_two_flash_pairs_of_sixteen_frames) {
  SYSTEM_WORK* s = setup();
  pos_tbl__609[0] = 40.0f;
  s->seq_clock = 175;
  Dm03_set10(&player_work[1]);
  run_list();
  // The second confirmation comes after one pass of the list, so its pair runs one frame behind
  // the first for its whole life.
  Dm03_set10(&player_work[1]);
  DM_WORK* f[4];
  ASSERT_EQ(objects(f, 4), 4);
  EXPECT_EQ(f[0]->part, 100);
  EXPECT_EQ(f[1]->part, 102);
  // The table holds 40, and the flash of player 1 appears at the mirrored x.
  EXPECT_EQ(f[0]->pos[0], -40.0f);
  EXPECT_EQ(f[0]->draw_flags, 0x401u);
  EXPECT_EQ(f[1]->colour[0], 0.125f);
  float brightest = 0.0f;
  // Starts at 1 because the pass between the two confirmations was already the first pair's start
  // frame.
  int32_t frames = 1;
  while (linked(f[1])) {
    run_list();
    frames++;
    // The link is checked as well, so the colour left in an erased flash cannot count as the
    // brightest. The peak of 0.875 is seven times the 0.125 seen after the start frame.
    if (f[1]->colour[0] > brightest && linked(f[1])) brightest = f[1]->colour[0];
  }
  EXPECT_EQ(frames, 17);  // start frame and sixteen move frames, erased in the last
  EXPECT_EQ(brightest, 0.875f);
  EXPECT_FALSE(linked(f[0]));
  EXPECT_TRUE(linked(f[2]));  // the second pair lives one frame longer
  // One more pass is enough to erase the second pair and empty the list.
  run_list();
  EXPECT_EQ(objects(), 0);
}

TEST(start_demo, confirmation_blink_counts_only_while_shown) {
  SYSTEM_WORK* s = setup();
  DM_WORK* w = make(0x11, 16);
  s->seq_clock = 175;
  run_list();
  s->screen_sub2 = 2;  // side 1 confirms
  run_list();
  EXPECT_EQ(w->state, 1);
  // Counting begins after the frame that started the blink, so the 15 hidden frames do not include
  // that one.
  int32_t hidden = 0;
  for (int32_t f = 0; f < 20; f++) {
    // Set again before every pass. If it restarted the blink, the state would not return to 0
    // after the expected 15 hidden frames; the limit of 20 passes keeps the loop finite even then.
    s->screen_sub2 = 2;  // a second confirmation during the blink is not counted
    run_list();
    if (w->shown == 0) hidden++;
    if (w->state == 0) break;
  }
  EXPECT_EQ(hidden, 15);
  EXPECT_EQ(w->shown, 1);
}

TEST(start_demo, marker_blinks_with_voice_and_rings_until_479) {
  SYSTEM_WORK* s = setup();
  // Each entry equals its own index, so a position read from the table tells which entry was used.
  // With stage 4 the ring's x is 16, the first entry of the fifth group of four.
  for (uint32_t i = 0; i < 44; i++) id0e_pos[i] = static_cast<float>(i);
  DM_WORK* m = make(0x0e, 66, 0, 0, 240);
  m->owner = 1234;
  flow_test::watch_sounds();
  int32_t shows = 0, rings_max = 0;
  for (int16_t c = 240; c <= 481; c++) {
    s->seq_clock = c;
    int32_t before = flow_test::sound_count;
    run_list();
    // Counts frames in which a sound was requested, not the requests themselves.
    if (flow_test::sound_count > before) shows++;
    int32_t r = count_id(0x0f);
    if (r > rings_max) rings_max = r;
    if (c == 241) {
      EXPECT_EQ(m->shown, 1);
      DM_WORK* all[4];
      // One showing makes two rings, appended behind the marker. The second is not visible yet in
      // this frame.
      ASSERT_EQ(objects(all, 4), 3);
      EXPECT_EQ(all[1]->part, 67);
      EXPECT_EQ(all[1]->owner, 1234u);
      EXPECT_EQ(all[1]->shown, 1);  // the first ring starts in the frame of its creation
      EXPECT_EQ(all[1]->pos[0], 16.0f);
      EXPECT_EQ(all[1]->pos[2], -13.0f);
      EXPECT_EQ(all[2]->shown, 0);
    }
  }
  flow_test::unwatch_sounds();
  // The showings are 50 frames apart, so a sixth would fall at 491, after the marker's end.
  EXPECT_EQ(shows, 5);  // at 241, 291, 341, 391, 441
  // At most one pair exists at a time: the rings of one showing are gone before the next makes its
  // own.
  EXPECT_EQ(rings_max, 2);
  EXPECT_EQ(objects(), 0);
}

TEST(start_demo, stage_tables_outside_their_extents_erase_with_a_hole) {
  SYSTEM_WORK* s = setup();
  // The objects below have start 0, so at this clock a single pass starts them and makes the table
  // read.
  s->seq_clock = 100;
  struct row {
    const char* table;
    int8_t id;
    int16_t part;
    int8_t a;
    int32_t stage;
  };
  // The first four rows go wrong by part or stage, the last two by key_a with a valid stage. Stage
  // 11 for part 78 would land in the next row if only the flat index were checked, so the column
  // has to be tested by itself.
  const row rows[] = {{"stage_mdl_tbl__327", 0x05, 80, 0, 4},   {"stage_mdl_tbl__327", 0x05, 78, 0, 11},
                      {"stage_mdl_no__416", 0x09, 0, 0, 16},    {"id0e_pos", 0x0e, 0, 0, 11},
                      {"time_tbl__663", 0x12, 0, 64, 0},        {"id08_pos_tbl__396", 0x08, 0, 6, 0}};
  for (const row& r : rows) {
    CASE(r.table, r.stage);
    stage_type = static_cast<uint32_t>(r.stage);
    uint32_t before = hole_calls(r.table);
    DM_WORK* w = make(r.id, r.part, r.a);
    run_list();
    EXPECT_FALSE(linked(w));
    EXPECT_EQ(hole_calls(r.table), before + 1);
  }
  // Inside them: the stage part of row 1 and the part of the stage.
  stage_type = 3;
  // The table has 11 stages to a row, so part 79 at stage 3 reads entry 14 and takes 412 as its
  // new part.
  stage_mdl_tbl__327[11 + 3] = 412;
  stage_mdl_no__416[3] = 77;
  DM_WORK* part = make(0x05, 79, 0, 0);
  DM_WORK* picture = make(0x09, 0);
  run_list();
  EXPECT_EQ(part->part, 412);
  EXPECT_EQ(part->pos[2], -15.001f);
  EXPECT_EQ(picture->part, 77);
}
