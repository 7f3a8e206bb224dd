// Stage 0x04: the vehicle's set-up, wait and course with its engine volume and pan, the figures
// that watch its passes, the first-round and later-round looks, and a stale bus_wp.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

bool called(const char* fmt, int32_t a, int32_t b = 0) {
  char text[48];
  snprintf(text, sizeof text, fmt, a, b);
  return calls_of(text) > 0;
}

// A course along x from 144 down by 20 a key, at depth z.
void course_tables(float z) {
  // The keys run from 144 down to -156, so x shows the progress along the course, while depth and
  // heading stay constant.
  for (int32_t k = 0; k < 16; k++) {
    st04_s001_pos_x[k] = 144.0f - 20.0f * k;
    st04_s001_pos_z[k] = z;
    st04_s001_ang_y[k] = 180.0f;
  }
  // Two places of three floats: wheel 1 starts at element 3, so its x is 4.0.
  for (int32_t i = 0; i < 6; i++) st04_s026_pos[i] = 1.0f + i;
  // Two angle records, 10, 20, 30 and 40, 50, 60. An angle y of 20 on wheel 1 shows that it reads
  // the first record.
  for (int32_t i = 0; i < 6; i++) st04_s026_ang[i] = 10.0f * (i + 1);
}

// Looks for the address in the chain without reading the work, which may have been erased by then.
bool linked(uint32_t address) {
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    if (a == address) return true;
  }
  return false;
}

int32_t kind_count(uint8_t kind) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) n += stage_work_of(work_at(a))->kind == kind;
  return n;
}

// Kind 2 works carry their number in index. The search is repeated on each use and gives nullptr
// once the figure has gone.
STAGE_WORK* figure(int32_t i) {
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    STAGE_WORK* w = stage_work_of(work_at(a));
    if (w->kind == 2 && w->index == i) return w;
  }
  return nullptr;
}

}  // namespace

TEST(st04, vehicle_sets_up_restarts_its_engine_and_waits) {
  recording r;
  course_tables(-100.0f);
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(4, objects, 1);
  STAGE_WORK* v = nth(0);
  frame();
  EXPECT_STREQ(calls, "pull(7,2);pull(7,2);");
  // -1 differs from round 0, so the second frame sees a new round and starts the engine there
  // instead of during set-up.
  EXPECT_EQ(v->round_seen, -1);
  EXPECT_EQ(v->draw_flags, 0x2005u);
  EXPECT_EQ(v->pos[0], 144.0f);
  EXPECT_EQ(v->pos[1], 2.5f);
  EXPECT_EQ(v->ang[1], 180.0f);
  // The vehicle publishes its address here for the works that watch it.
  EXPECT_EQ(bus_wp, port_addr(v));
  EXPECT_EQ(kind_count(5), 2);
  const STAGE_WORK* wheel1 = nth(1);  // made last, right after the vehicle
  EXPECT_EQ(wheel1->model_no, 27);
  EXPECT_EQ(wheel1->draw_flags, 0x3007u);
  EXPECT_EQ(wheel1->pos0[0], 4.0f);
  EXPECT_EQ(wheel1->ang[1], 20.0f);  // the first angle record for both
  EXPECT_EQ(nth(2)->model_no, 26);
  calls[0] = 0;
  frame();
  EXPECT_STREQ(calls, "sw_vo(8);st_vol(8,0);");
  EXPECT_EQ(v->round_seen, 0);
  EXPECT_EQ(v->counter, 239);
  for (int32_t n = 0; n < 238; n++) frame();
  EXPECT_EQ(v->counter, 1);
  // One request at the start, then one every 4 frames of the countdown, rising by 2: 59 steps end
  // at 118.
  EXPECT_EQ(calls_starting("st_vol("), 1 + 59);
  EXPECT_TRUE(called("st_vol(8,%d)", 2));
  EXPECT_TRUE(called("st_vol(8,%d)", 118));
  EXPECT_EQ(calls_starting("st_pan("), 7);
  const char* last = calls;
  // Checks the order as well as the count: the position of each pan text in the record must not
  // lie before that of the one found last.
  for (int32_t pan = 16; pan >= 10; pan--) {  // at 224, 192, ... 32, in that order
    char text[24];
    snprintf(text, sizeof text, "st_pan(8,%d)", pan);
    EXPECT_EQ(calls_of(text), 1);
    const char* at = strstr(calls, text);
    EXPECT_TRUE(at != nullptr && at >= last);
    if (at != nullptr) last = at;
  }
  // The 241st frame ends the wait, and the pan index 8 set here is the one the course begins with.
  frame();
  EXPECT_EQ(v->phase, 3);
  EXPECT_EQ(v->refresh, 8);
  // The wheels turn backwards with the countdown, then forwards with the course.
  EXPECT_EQ(wheel1->ang[0], 0.0f);
  frame();
  EXPECT_EQ(v->counter, 1);
  EXPECT_EQ(wheel1->ang[0], 4.0f);
  // param tells the watching works that the vehicle is under way; it falls back to 0 when the
  // course ends.
  EXPECT_EQ(v->param, 1);
}

TEST(st04, course_volumes_follow_the_depth_and_the_pan_drifts) {
  struct at {
    float z;
    int32_t volume;
  };
  // The volume is (z + 512) / 4, held to 0 .. 127: -100 gives 412 / 4 = 103 and -19 gives 123.25,
  // cut to 123. At -600 and 20,000 the limits apply.
  const at cases[] = {{-100.0f, 103}, {-512.0f, 0}, {-600.0f, 0}, {20000.0f, 127}, {-19.0f, 123}};
  for (const at& c : cases) {
    CASE("z", static_cast<int32_t>(c.z));
    recording r;
    course_tables(c.z);
    const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
    make_stage(4, objects, 1);
    STAGE_WORK* v = nth(0);
    // One frame of set-up and 240 of waiting.
    for (int32_t n = 0; n < 241; n++) frame();
    EXPECT_EQ(v->phase, 3);
    calls[0] = 0;
    int32_t pans_at_8 = 0;
    for (int32_t t = 1; t <= 1499; t++) {
      frame();
      // The path is spread over 1600 frames although the course stops at 1500, so the last part of
      // the table is not reached.
      if (t == 1000) EXPECT_EQ(v->pos[0], stg_tblmove_calc(port_data_addr_st04_s001_pos_x, 1600, 1000, 16));
      // From 352 on the pan falls by one every 16 frames: 7 at 352 and 0 at 352 + 7 x 16 = 464.
      if (t == 352) EXPECT_EQ(v->refresh, 7);
      if (t == 464) EXPECT_EQ(v->refresh, 0);
    }
    pans_at_8 = calls_of("st_pan(8,8)");
    EXPECT_EQ(pans_at_8, 21);  // 16 ... 336
    // Pan 0 is sent again on every sixteenth frame: 464 to 1488 makes 65 requests.
    EXPECT_EQ(calls_of("st_pan(8,0)"), (1488 - 464) / 16 + 1);
    char volume[32];
    snprintf(volume, sizeof volume, "st_vol(8,%d)", c.volume);
    // Every eighth frame sends the volume: 1499 / 8 = 187 requests.
    EXPECT_EQ(calls_of(volume), 1499 / 8);
    EXPECT_EQ(v->param, 1);
    calls[0] = 0;
    frame();  // 1,500: the course ends with a last volume and pan
    EXPECT_EQ(v->param, 0);
    EXPECT_EQ(v->phase, 1);
    EXPECT_EQ(v->timer, 0);
    char last[48];
    snprintf(last, sizeof last, "st_vol(8,%d);st_pan(8,0);", c.volume);
    EXPECT_STREQ(calls, last);
  }
}

TEST(st04, figures_watch_two_passes_and_kind09_shows_on_the_first) {
  recording r;
  course_tables(-100.0f);
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0},
                            {0x08, 0, 0, 0.0f, 0.0f, 0.0f, 0},
                            {0x09, 0, 3, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(4, objects, 3);
  STAGE_WORK* v = nth(0);
  // The address is taken while the creator is still linked, because it erases itself on the second
  // frame.
  const uint32_t creator = port_addr(nth(1));
  const STAGE_WORK* k9 = nth(2);
  frame();
  EXPECT_EQ(bus_wp, 0u);  // the creator clears it at its start
  frame();
  EXPECT_FALSE(linked(creator));
  EXPECT_EQ(kind_count(2), 4);
  for (int32_t i = 0; i < 4; i++) {
    const STAGE_WORK* f = figure(i);
    EXPECT_TRUE(f != nullptr);
    if (f == nullptr) return;
    EXPECT_EQ(f->model_no, 5 + i);
    EXPECT_EQ(f->draw_flags, 0x2021u);
    // The figures are made a frame after bus_wp was cleared, once the vehicle has written its
    // address there again, so they do find their owner.
    EXPECT_EQ(f->owner, port_addr(v));
  }
  // Phase 9 is none of the phases the course uses, so param and x keep the values the steps give
  // them.
  v->phase = 9;  // held still: the test drives it
  struct step {
    uint8_t driving;
    float x;
    uint8_t phases[4];
  };
  // The first pass counts once x has dropped to 0.77 and ends when driving stops. On the second,
  // figure 3 leaves at 25 (phase 6), while the others wait for -5 (phase 3).
  const step steps[] = {{1, 1.0f, {0, 0, 0, 0}}, {1, 0.77f, {1, 1, 1, 1}}, {1, -20.0f, {1, 1, 1, 1}},
                        {0, 144.0f, {2, 2, 2, 2}}, {1, 30.0f, {2, 2, 2, 2}}, {1, 25.0f, {2, 2, 2, 6}},
                        {1, -5.0f, {3, 3, 3, 6}}};
  for (int32_t s = 0; s < 7; s++) {
    CASE("step", s);
    v->param = steps[s].driving;
    v->pos[0] = steps[s].x;
    frame();
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(figure(i)->phase, steps[s].phases[i]);
    // Kind 9 appears on the first pass and stays, even when the vehicle stops driving.
    EXPECT_EQ(k9->shown, s >= 1 ? 1 : 0);
  }
  EXPECT_EQ(figure(3)->shown, 0);
  const STAGE_WORK* f = figure(1);
  EXPECT_EQ(f->draw_flags & 0x20u, 0x20u);
  float alpha = 1.0f;
  // Nine steps of 0.1 are compared one by one. The tenth frame sets alpha to exactly 0.0 and
  // changes the model, so no rounding is left over.
  for (int32_t n = 0; n < 9; n++) {
    frame();
    alpha = ps2_float_sub_aligned(alpha, 0.1f);
    EXPECT_EQ(f->alpha, alpha);
  }
  frame();
  EXPECT_EQ(f->phase, 4);
  EXPECT_EQ(f->alpha, 0.0f);
  EXPECT_EQ(f->model_no, 14);
  // The new picture fades in over ten frames; at full alpha the 0x20 flag is dropped again.
  for (int32_t n = 0; n < 10; n++) frame();
  EXPECT_EQ(f->phase, 5);
  EXPECT_EQ(f->alpha, 1.0f);
  EXPECT_EQ(f->draw_flags & 0x20u, 0u);
  EXPECT_EQ(figure(3)->shown, 0);
}

TEST(st04, a_later_round_changes_the_look_at_once) {
  recording r;
  course_tables(-100.0f);
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0}, {0x08, 0, 0, 0.0f, 0.0f, 0.0f, 0},
                            {0x03, 0, 2, 0.0f, 0.0f, 0.0f, 0}, {0x06, 0, 2, 0.0f, 0.0f, 0.0f, 0},
                            {0x07, 0, 3, 0.0f, 0.0f, 0.0f, 0}, {0x04, 0, 3, 0.0f, 0.0f, 0.0f, 0},
                            {0x04, 1, 3, 0.0f, 0.0f, 0.0f, 30}, {0x00, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(4, objects, 8);
  STAGE_WORK* v = nth(0);
  // More than the 241 frames before the course, so the round changes while the vehicle is driving.
  for (int32_t n = 0; n < 300; n++) frame();
  EXPECT_EQ(v->phase, 3);
  EXPECT_EQ(kind_count(2), 4);
  // Kinds 3 and 6 exist from the start but stay hidden through the first round.
  const uint8_t later[2] = {3, 6};
  for (uint8_t k : later) {
    for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
      if (stage_work_of(work_at(a))->kind == k) EXPECT_EQ(work_at(a)->shown, 0);
    }
  }
  // Remembered to show that the change of look does not restart the course: the timer must just
  // move on by one.
  const int32_t course = v->timer;
  calls[0] = 0;
  sys_work()->round_no = 1;
  frame();
  EXPECT_EQ(v->model_no, 12);
  EXPECT_EQ(v->timer, course + 1);  // it keeps its course
  // Equality with the start of the record means that the restart of the engine comes before any
  // other call of this frame.
  EXPECT_TRUE(strstr(calls, "sw_vo(8);st_vol(8,0);") == calls);
  // Four figures, the kind 7 work and the kind 4 work with parameter 0 are erased; the kind 4 work
  // with parameter 1 remains.
  EXPECT_EQ(calls_of("push"), 4 + 1 + 1);
  EXPECT_EQ(kind_count(2), 0);
  EXPECT_EQ(kind_count(7), 0);
  EXPECT_EQ(kind_count(4), 1);
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    const STAGE_WORK* w = stage_work_of(work_at(a));
    if (w->kind == 3 || w->kind == 6 || w->kind == 4 || w->kind == 0) {
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(w->draw_flags, 0x2000u);
    }
    // Two pictures of 16 frames each: 30 + 301 = 331, 331 % 32 = 11, and 11 / 16 = 0 leaves model
    // 3.
    if (w->kind == 4) EXPECT_EQ(w->model_no, 3 + ((30 + 301) % 32) / 16);
  }
}

TEST(st04, kind09_takes_bus_wp_only_while_it_names_a_vehicle) {
  struct named {
    bool erased;
    int32_t shown;
  };
  const named cases[] = {{false, 1}, {true, 0}};
  for (const named& c : cases) {
    CASE("erased", c.erased);
    recording r;
    const object objects[] = {{0x09, 0, 3, 0.0f, 0.0f, 0.0f, 0}};
    make_stage(4, objects, 1);
    // A bare work with just the fields that kind 9 reads from a vehicle: its kind, whether it
    // drives, and x.
    STAGE_WORK* old = stage_work_of(Pull_work(nullptr, work_list_stage, pull_end));
    old->kind = 1;
    old->param = 1;
    old->pos[0] = 0.0f;
    bus_wp = port_addr(old);
    // bus_wp keeps the address while the work goes back to the pool, so the pointer is stale when
    // the routine reads it.
    if (c.erased) Push_work(reinterpret_cast<WORK*>(old));
    st04_09_move(reinterpret_cast<WORK*>(nth(0)));
    EXPECT_EQ(nth(0)->shown, c.shown);
    // The work that was still linked is returned here, so both cases end with the same pool.
    if (!c.erased) Push_work(reinterpret_cast<WORK*>(old));
  }
}
