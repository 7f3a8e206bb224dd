// The boss demo's closing scenes dm24 and dm25, and the path forms of dm22 to dm25: the steps
// through the runners (music, fades, the skip's end), objects put in their lists, their timer
// steps by scene step, the frame step's colour record, the message styles and the effect kinds.
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/demos/scenes/boss_scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace boss_scene_test;

namespace {

CUT_FRAME track[2][4];

void frame(CUT_FRAME* f, int16_t d, int8_t pos, int8_t scl, int8_t col, uint8_t jump, uint8_t shown) {
  *f = {d, pos, scl, 0, col, jump, shown};
}

void entry(uint8_t* table, uint32_t k, int8_t model, uint8_t track_no, uint8_t routine, uint8_t byte3) {
  const uint8_t e[4] = {static_cast<uint8_t>(model), track_no, routine, byte3};
  memcpy(&table[4 * k], e, 4);
}

void message(uint8_t* table, uint32_t i, int16_t d, uint8_t number, int8_t style) {
  CUT_MESSAGE m = {d, number, style};
  memcpy(&table[4 * i], &m, 4);
}

// Track 0: a jump record at place 0 (scale 0, colour 0), one moving to place 1 (scale 1,
// colour 1), the end; track 1 a jump record at place 2 (colour 2), the end.
void fresh_screen_scenes() {
  fresh_boss_scene();
  memset(dm24_set_tbl, 0xFF, sizeof dm24_set_tbl);
  memset(dm25_set_tbl, 0xFF, sizeof dm25_set_tbl);
  for (uint32_t i = 0; i < 16; i++) dm24_tbl[i] = port_addr(track[i % 2]);
  for (uint32_t i = 0; i < 12; i++) dm25_tbl[i] = port_addr(track[i % 2]);
  for (uint32_t i = 0; i < 12; i++) {
    point(dm24_pos_tbl, i, 10.0f * i, 5.0f - i, 1.0f);
    point(dm25_pos_tbl, i, -4.0f * i, 2.0f * i, 3.0f);
  }
  for (uint32_t i = 0; i < 8; i++) point(dm24_scl_tbl, i, 1.0f + i, 1.0f, 2.0f + i);
  for (uint32_t i = 0; i < 3; i++) {
    colour(dm24_fad_tbl, i, 1.0f - 0.25f * i, 0.5f, 0.125f * i, 1.0f);
    colour(dm25_fad_tbl, i, 0.5f * i, 1.0f, 0.0f, 0.25f * i);
  }
  frame(&track[0][0], 2, 0, 0, 0, 1, 1);
  frame(&track[0][1], 4, 1, 1, 1, 0, 0);
  frame(&track[0][2], -1, 0, 0, 0, 0, 0);
  frame(&track[1][0], 5, 2, 0, 2, 1, 1);
  frame(&track[1][1], -1, 0, 0, 0, 0, 0);
  scene_step_byte() = 2;
}

}  // namespace

TEST(boss_scenes, the_path_forms_bit_for_bit) {
  // The console's results, worked out by hand: the difference divided first (rounded), then
  // multiplied and added (truncated, the smaller operand aligned first).
  struct row {
    float from, to;
    int32_t duration, elapsed;
    uint32_t bits;
  };
  const row rows[] = {
      {1.0f, 2.0f, 3, 1, 0x3FAAAAAAu}, {0.0f, 10.0f, 4, 1, 0x40200000u}, {5.0f, -5.0f, 3, 2, 0xBFD55554u},
      {3.7f, 100.0f, 7, 0, 0x406CCCCDu}, {-2.0f, 7.0f, 9, 4, 0x40000000u}, {0.1f, 0.7f, 6, 5, 0x3F199999u},
  };
  constexpr int32_t n = sizeof rows / sizeof rows[0];
  float (*const scalar[])(float, float, int32_t, int32_t) = {dm22_calc_point, dm23_calc_point, dm24_calc_point,
                                                             dm25_calc_point};
  struct vector_form {
    void (*fn)(float*, const float*, const float*, int32_t, int32_t);
    uint32_t count;
  };
  const vector_form vectors[] = {{dm22_calc_point3, 3}, {dm23_calc_point3, 3}, {dm24_calc_point3, 3},
                                 {dm25_calc_point3, 3}, {dm23_calc_fade, 4},   {dm24_calc_argb, 4}};
  for (int32_t r = 0; r < n; r++) {
    CASE("row", r);
    for (auto fn : scalar) EXPECT_EQ(ps2_float_bits(fn(rows[r].from, rows[r].to, rows[r].duration, rows[r].elapsed)), rows[r].bits);
  }
  int32_t f = 0;
  for (const vector_form& v : vectors) {
    for (int32_t r = 0; r < n; r++) {
      CASE("vector", 100 * f + r);
      float from[4], to[4], out[4] = {-1, -1, -1, -1};
      for (uint32_t k = 0; k < 4; k++) {
        from[k] = rows[r].from;
        to[k] = rows[r].to;
      }
      v.fn(out, from, to, rows[r].duration, rows[r].elapsed);
      for (uint32_t k = 0; k < v.count; k++) EXPECT_EQ(ps2_float_bits(out[k]), rows[r].bits);
      if (v.count == 3) EXPECT_EQ(out[3], -1.0f);  // three floats only
    }
    f++;
  }
  release_boss_scene();
}

TEST(dm24, every_entry_is_put_at_the_head_of_list_5) {
  fresh_screen_scenes();
  entry(dm24_set_tbl, 0, 3, 0, 1, 9);
  entry(dm24_set_tbl, 1, 4, 1, 6, 0);
  entry(dm24_set_tbl, 2, 5, 0, 0, 200);
  frame(&track[1][0], 7, 2, 3, 2, 1, 0);
  dm24_work_set();
  WORK* w[4];
  ASSERT_EQ(works(5, w, 4), 3);
  EXPECT_EQ(w[0]->speed_y, 2);  // the last entry first
  EXPECT_EQ(w[1]->speed_y, 1);
  EXPECT_EQ(w[2]->speed_y, 0);
  WORK* a = w[2];
  EXPECT_EQ(a->kind[0], 1);
  EXPECT_EQ(a->kind[3], 9);
  EXPECT_EQ(w[0]->kind[3], 200);
  EXPECT_EQ(a->disp_flags, 0x421u);
  EXPECT_EQ(a->frame_no, 3);
  EXPECT_EQ(a->model, port_data_addr_model_work + 64);
  EXPECT_EQ(a->move, port_function_slot("dm24_work_move"));
  EXPECT_EQ(a->timer0, 2);
  EXPECT_EQ(a->shown, 1);
  WORK* b = w[1];
  EXPECT_TRUE(memcmp(b->pos, &dm24_pos_tbl[6], 12) == 0);
  EXPECT_TRUE(memcmp(b->rate, &dm24_pos_tbl[6], 12) == 0);  // the routines' base position
  EXPECT_TRUE(memcmp(&b->alpha, &dm24_fad_tbl[8], 16) == 0);
  EXPECT_EQ(b->scale_x, 0.0f);  // no scale at creation
  EXPECT_EQ(b->timer0, 7);
  EXPECT_EQ(b->shown, 0);
  // dm24_work_ini starts over from the set entry the object keeps (+148).
  b->speed_x = 1;
  b->kind[0] = 0;
  memset(b->pos, 0, 12);
  dm24_work_ini(b);
  EXPECT_EQ(b->speed_x, 0);
  EXPECT_EQ(b->kind[0], 6);
  EXPECT_TRUE(memcmp(b->pos, &dm24_pos_tbl[6], 12) == 0);
  release_boss_scene();
}

TEST(dm25, byte_3_chooses_list_6) {
  fresh_screen_scenes();
  entry(dm25_set_tbl, 0, 1, 0, 0, 0);
  entry(dm25_set_tbl, 1, 2, 1, 3, 1);
  entry(dm25_set_tbl, 2, 3, 0, 2, 0x80);
  dm25_work_set();
  WORK* five[4];
  WORK* six[4];
  ASSERT_EQ(works(5, five, 4), 1);
  ASSERT_EQ(works(6, six, 4), 2);
  EXPECT_EQ(five[0]->kind[3], 0);
  EXPECT_EQ(six[0]->kind[3], 2);
  EXPECT_EQ(six[1]->kind[3], 1);
  EXPECT_EQ(six[1]->kind[0], 3);
  EXPECT_EQ(six[1]->move, port_function_slot("dm25_work_move"));
  EXPECT_TRUE(memcmp(six[1]->pos, &dm25_pos_tbl[6], 12) == 0);
  EXPECT_EQ(six[1]->rate[0], 0.0f);  // no base position
  EXPECT_TRUE(memcmp(&six[1]->alpha, &dm25_fad_tbl[8], 16) == 0);
  release_boss_scene();
}

TEST(dm24_dm25, the_timer_steps_by_scene_step) {
  struct row {
    bool dm24;
    uint8_t step;
    bool kept;
    bool counts;
  };
  const row rows[] = {{true, 0, false, false}, {true, 1, true, true},   {true, 2, true, true},
                      {true, 3, true, true},   {false, 0, false, false}, {false, 1, true, false},
                      {false, 2, true, true},  {false, 3, false, false}, {false, 4, true, true}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("step", i++);
    fresh_screen_scenes();
    uint8_t* set = r.dm24 ? dm24_set_tbl : dm25_set_tbl;
    entry(set, 0, 0, 0, 0, 0);
    if (r.dm24) {
      dm24_work_set();
    } else {
      dm25_work_set();
    }
    WORK* w[1];
    ASSERT_EQ(works(5, w, 1), 1);
    WORK* o = w[0];
    o->pos[0] = 77.0f;
    scene_step_byte() = r.step;
    void (*mov)(WORK*) = r.dm24 ? dm24_work_mov : dm25_work_mov;
    mov(o);
    EXPECT_EQ(works(5, w, 1), r.kept ? 1 : 0);
    if (!r.kept) {
      EXPECT_EQ(o->shown, 0);
      continue;
    }
    EXPECT_EQ(o->timer0, r.counts ? 1 : 2);
    // dm25 applies the record as it steps; dm24 leaves that to the object's routine.
    EXPECT_EQ(o->pos[0], (!r.dm24 && r.counts) ? 0.0f : 77.0f);
    // The track runs to its end and the object is erased at once.
    if (!r.counts) continue;
    mov(o);
    EXPECT_EQ(o->speed_x, 1);
    EXPECT_EQ(o->shown, 0);
    for (int32_t f = 0; f < 4; f++) mov(o);
    EXPECT_EQ(works(5, w, 1), 0);
  }
  release_boss_scene();
}

TEST(dm24_dm25, the_frame_step_keeps_a_colour_record_of_equal_index) {
  fresh_screen_scenes();
  entry(dm24_set_tbl, 0, 0, 0, 0, 0);
  entry(dm25_set_tbl, 0, 0, 0, 0, 0);
  dm24_work_set();
  dm25_work_set();
  WORK* w[2];
  ASSERT_EQ(works(5, w, 2), 2);
  // Both were made at the head of list 5: dm25's is first.
  WORK* d25 = w[0];
  WORK* d24 = w[1];
  d24->scale_x = 5.0f;
  d25->scale_x = 5.0f;
  dm24_work_calc(d24);  // record 0 is a jump: dm24 takes its scale, dm25 has none
  dm25_work_calc(d25);
  EXPECT_TRUE(memcmp(&d24->scale_x, &dm24_scl_tbl[0], 12) == 0);
  EXPECT_EQ(d25->scale_x, 5.0f);
  // Record 1, elapsed 1 of 4: every colour value moves.
  d24->speed_x = d25->speed_x = 1;
  d24->timer0 = d25->timer0 = 3;
  dm24_work_calc(d24);
  dm25_work_calc(d25);
  EXPECT_EQ(ps2_float_bits(d24->rgb[1]), ps2_float_bits(cut_path(0.0f, 0.125f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(d24->alpha), ps2_float_bits(cut_path(1.0f, 0.75f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(d25->rgb[2]), ps2_float_bits(cut_path(0.0f, 0.25f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(d24->scale_z), ps2_float_bits(cut_path(2.0f, 3.0f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(d25->pos[0]), ps2_float_bits(cut_path(0.0f, -4.0f, 4, 1)));
  // The same colour index as the record before: the whole colour record stays as it is.
  frame(&track[0][1], 4, 2, 1, 0, 0, 1);
  d24->alpha = d24->rgb[0] = d24->rgb[1] = d24->rgb[2] = 0.3f;
  dm24_work_calc(d24);
  EXPECT_EQ(d24->alpha, 0.3f);
  EXPECT_EQ(d24->rgb[2], 0.3f);
  EXPECT_EQ(ps2_float_bits(d24->pos[0]), ps2_float_bits(cut_path(0.0f, 20.0f, 4, 1)));
  release_boss_scene();
}

TEST(dm24_dm25, message_styles_and_numbers) {
  fresh_screen_scenes();
  memset(dm24_mes_tbl, 0, sizeof dm24_mes_tbl);
  message(dm24_mes_tbl, 0, 3, 0, 13);
  message(dm24_mes_tbl, 1, 2, 1, 0);
  message(dm24_mes_tbl, 2, 2, 2, -1);
  message(dm24_mes_tbl, 3, 1, 3, 4);
  message(dm24_mes_tbl, 4, -1, 4, 0);
  dm24_mes_init();
  EXPECT_EQ(scene_words()->w18, 0);
  EXPECT_EQ(scene_words()->w16, 3);
  const drawn_line want24[] = {{15, 2, 3}, {15, 2, 3}, {16, 4, 10}, {16, 4, 10}, {-1, 0, 0}, {-1, 0, 0}, {18, 4, 10},
                               {-1, 0, 0}};
  expect_lines(dm24_mes_move, want24, "dm24 frame");
  // dm25: always window 5 in colour 3; a script without its closing record ends at the table's
  // end.
  message(dm25_mes_tbl, 0, 2, 0, 0);
  message(dm25_mes_tbl, 1, 1, 1, -1);
  message(dm25_mes_tbl, 2, 1, 2, 13);
  message(dm25_mes_tbl, 3, 1, 200, 0);
  dm25_mes_init();
  uint32_t holes = flow_test::hole_calls("dm25_mes_tbl");
  const drawn_line want25[] = {{26, 5, 3}, {-1, 0, 0}, {28, 5, 3}, {226, 5, 3}, {-1, 0, 0}, {-1, 0, 0}};
  expect_lines(dm25_mes_move, want25, "dm25 frame");
  EXPECT_EQ(flow_test::hole_calls("dm25_mes_tbl"), holes + 1);
  release_boss_scene();
}

namespace {

void rec_voice(int32_t id, int32_t pan) { note("voice", id, pan); }
int32_t rec_voices(int32_t bank) {
  note("voices", bank);
  return 0;
}

struct closing {
  const char* name;
  int32_t (*run)(int32_t);
  uint8_t* set;
  uint8_t* times;
  uint8_t* messages;
  int32_t scene_set, fade_frames, voice_code, closing_voice;
};
const closing scenes[2] = {{"dm24", Dm24_set, dm24_set_tbl, dm24_time_tbl, dm24_mes_tbl, 27, 60, 2, 3},
                           {"dm25", Dm25_set, dm25_set_tbl, dm25_time_tbl, dm25_mes_tbl, 28, 20, 5, 6}};

void time_record(uint8_t* table, uint32_t i, int16_t d, uint8_t fade, int8_t voice) {
  const uint8_t r[4] = {static_cast<uint8_t>(d), static_cast<uint8_t>(d >> 8), fade, static_cast<uint8_t>(voice)};
  memcpy(&table[4 * i], r, 4);
}

// One object of `routine` on a track of 1, 1 and 250 frames at place 0 with scale record 2 and
// colour record 3 (what the glow pulses start from), the last two moving nothing.
WORK* effect_object(bool dm24, uint8_t routine, uint8_t parameter) {
  fresh_screen_scenes();
  for (int32_t k = 0; k < 3; k++) frame(&track[0][k], k == 2 ? 250 : 1, 0, 2, dm24 ? 3 : 0, k == 0, 1);
  frame(&track[0][3], -1, 0, 0, 0, 0, 0);
  entry(dm24 ? dm24_set_tbl : dm25_set_tbl, 0, 3, 0, routine, parameter);
  if (dm24) {
    dm24_work_set();
  } else {
    dm25_work_set();
  }
  return work_at(Work_chain_top[5]);
}

bool same_colour(const WORK* w, const float* c) { return same_bits(&w->alpha, c, 4); }

}  // namespace

TEST(dm24_dm25, the_steps_through_the_runners) {
  for (const closing& c : scenes) {
    CASE(c.name, -1);
    SYSTEM_WORK* s = fresh_boss_scene();
    scene_test::stand_in(ending_call::VorqSnd_sl_vo_Req, &rec_voice);
    scene_test::stand_in(ending_call::sdDemoVoiceLoadN, &rec_voices);
    memset(c.set, 0xFF, 16);
    memset(c.messages, 0xFF, 4);  // no message
    time_record(c.times, 0, 3, 0, 4);
    time_record(c.times, 1, 2, 1, -1);
    time_record(c.times, 2, -1, 0, -1);
    s->boss_voice = 0;
    scene_step_byte() = 0;
    int32_t frames = 0, done = 0;
    while (done == 0 && frames < 20) {
      frame_now = ++frames;
      done = c.run(0);
      if (frames == 1) {
        EXPECT_EQ(scene_step_byte(), 1);
        EXPECT_EQ(scene_words()->w20, 3);
        EXPECT_EQ(first("load")->a, c.scene_set);
        EXPECT_EQ(first("voices")->a, 1);
        EXPECT_EQ(s->rank_hold, 1);
      }
      if (frames == 2) {
        EXPECT_EQ(scene_step_byte(), 2);
        EXPECT_EQ(scene_words()->w12, 1);
        EXPECT_EQ(first("stream")->a, 32);
        const event* in = first("fade");
        ASSERT_TRUE(in != nullptr);
        EXPECT_EQ(static_cast<uint32_t>(in->a), 0xFFFF0000u);
        EXPECT_EQ(in->b, 20);
        EXPECT_EQ(in->c, 0);
        EXPECT_EQ(first("voice")->a, 4);
      }
    }
    // init, wait, 3 + 2 frames of time records, the exit
    EXPECT_EQ(frames, 1 + 1 + 5 + 1);
    int32_t at[2];
    ASSERT_EQ(frames_of("fade", at, 2), 2);
    const event* out = &events[0];
    for (int32_t i = 0; i < event_count; i++)
      if (strcmp(events[i].what, "fade") == 0) out = &events[i];
    EXPECT_EQ(static_cast<uint32_t>(out->a), 0xFF101010u);
    EXPECT_EQ(out->b, c.fade_frames);
    EXPECT_EQ(out->c, 1);
    EXPECT_EQ(at[1], 5);
    EXPECT_EQ(ending_code, c.voice_code);
    // The wait ran: the scene's music plays on into the fight.
    int32_t voice_frames[2];
    ASSERT_EQ(frames_of("voice", voice_frames, 2), 2);
    const event* closing_voice = nullptr;
    for (int32_t i = 0; i < event_count; i++)
      if (strcmp(events[i].what, "voice") == 0) closing_voice = &events[i];
    EXPECT_EQ(closing_voice->a, c.closing_voice);
    EXPECT_EQ(voice_frames[1], frames);
    EXPECT_EQ(s->boss_voice, 1);
    EXPECT_EQ(frames_of("stop"), 1);  // the wait's only
    scene_test::release(ending_call::VorqSnd_sl_vo_Req);
    scene_test::release(ending_call::sdDemoVoiceLoadN);
    release_boss_scene();
  }
}

TEST(dm24_dm25, a_skipped_prologue_ends_here) {
  for (const closing& c : scenes) {
    CASE(c.name, -1);
    // Entered after a skip: the skip is cleared and the scene ends in its first frame.
    SYSTEM_WORK* s = fresh_boss_scene();
    s->demo_cut_taken = 1;
    s->boss_voice = 1;
    scene_step_byte() = 0;
    EXPECT_EQ(c.run(0), 1);
    EXPECT_EQ(s->demo_cut_taken, 0);
    EXPECT_EQ(s->boss_voice, 1);
    EXPECT_EQ(event_count, 0);
    // An exit before the wait ran keeps nothing and stops the music.
    scene_words()->w12 = 0;
    scene_step_byte() = 3;
    s->demo_cut_taken = 1;
    EXPECT_EQ(c.run(0), 1);
    EXPECT_EQ(s->boss_voice, 0);
    EXPECT_EQ(s->demo_cut_taken, 0);
    EXPECT_EQ(frames_of("stop"), 1);
    release_boss_scene();
  }
}

TEST(dm24, the_glow_pulses_start_after_their_delay_and_kind_4_is_slower_at_first) {
  struct row {
    uint8_t routine, parameter;
    int32_t start;     // the frame of the first pulse step (entry 2 begins on frame 2)
    int32_t dims[2];   // pulse frames on which the glow reaches colour record 0
    int32_t cycles[2];  // pulse frames on which the scale is back at record 2
  };
  const row rows[] = {{3, 2, 62, {20, 80}, {60, 120}}, {3, 0, 2, {20, 80}, {60, 120}}, {4, 7, 32, {52, 146}, {120, 180}}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    WORK* w = effect_object(true, r.routine, r.parameter);
    for (uint32_t k = 0; k < 8; k++) {
      colour(dm24_fad_tbl, k, 0.125f * k, 1.0f - 0.125f * k, 0.5f, 0.25f);
      point(dm24_scl_tbl, k, 1.0f + k, 2.0f + k, 1.0f);
    }
    int32_t start = 0, dims = 0, cycles = 0;
    bool dim = false, base = true;
    for (int32_t f = 1; f <= 250; f++) {
      dm24_work_move(w);
      bool now_base = same_bits(&w->scale_x, &dm24_scl_tbl[6], 3);
      if (start == 0 && !now_base) start = f;
      int32_t p = start ? f - start + 1 : 0;
      if (!base && now_base && cycles < 2) EXPECT_EQ(p, r.cycles[cycles++]);
      base = now_base;
      bool now_dim = same_colour(w, &dm24_fad_tbl[0]);
      if (!dim && now_dim && dims < 2) EXPECT_EQ(p, r.dims[dims++]);
      dim = now_dim;
    }
    EXPECT_EQ(start, r.start);
    EXPECT_EQ(dims, 2);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(w->disp_flags, 0x451u);
  }
  release_boss_scene();
}

TEST(dm24, kind_6_shakes_for_29_frames_then_rests_at_its_start) {
  WORK* w = effect_object(true, 6, 0);
  const float start_y = w->pos[1];
  int32_t shaken = 0;
  for (int32_t f = 1; f <= 40; f++) {
    dm24_work_move(w);
    // Timer values 29 down to 1 from the first frame on; (timer / 2) odd lifts it by 0.2.
    int32_t t = 30 - f;
    bool up = f < 30 && (t / 2) % 2 == 1;
    EXPECT_EQ(w->pos[1], up ? ps2_float_add_aligned(start_y, 0.2f) : start_y);
    shaken += up;
  }
  EXPECT_EQ(shaken, 14);
  EXPECT_EQ(w->timer1, 0);
  release_boss_scene();
}

TEST(dm25, kind_2_animates_on_two_frames_of_four_and_kind_3_rocks) {
  WORK* w = effect_object(false, 2, 0);
  // Frame 1 (entry timer 1) steps; from frame 3 the timer runs 249, 248, ..: 249 and 248 step,
  // 247 and 246 do not.
  int32_t steps = 0;
  int16_t model = w->frame_no;
  for (int32_t f = 1; f <= 18; f++) {
    dm25_work_move(w);
    if (w->frame_no != model) steps++;
    model = w->frame_no;
  }
  EXPECT_EQ(steps, 9);
  EXPECT_EQ(w->model, port_data_addr_model_work + 64);
  EXPECT_TRUE(w->frame_no >= 0 && w->frame_no < 8);
  // Kind 3: 0 at counter 0, extreme at 90, back near 0 towards 180; the factors turn at the wrap.
  w = effect_object(false, 3, 0);
  dm25_work_move(w);  // the set-up frame
  EXPECT_EQ(w->disp_flags & 0x0Au, 0x0Au);
  float top = 0.0f;
  int32_t top_at = -1;
  for (int32_t f = 1; f <= 180; f++) {
    dm25_work_move(w);
    if (w->timer1 == 0) {
      EXPECT_EQ(w->angle[0], 0.0f);
      EXPECT_EQ(ps2_float_bits(w->angle[2]) & 0x7FFFFFFFu, 0u);
    }
    if (w->angle[0] > top) {
      top = w->angle[0];
      top_at = w->timer1;
    }
    EXPECT_EQ(w->angle[2], w->angle[0]);
  }
  EXPECT_EQ(top_at, 90);
  EXPECT_TRUE(top > 0.999f);
  EXPECT_EQ(w->timer1, 0);  // 180 frames: 179 wrapped to 0
  dm25_work_move(w);
  EXPECT_TRUE(w->angle[0] < 0.0f);  // the factors changed sign
  release_boss_scene();
}
