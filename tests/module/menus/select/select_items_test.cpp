// The select screens' items: the backdrop's pulse and animation, the groove marks, cursors and
// markers, the spinning markers' ease, the countdown digits, the opening flash and its sparks,
// and the groove information panel.
#include <math.h>
#include <string.h>

#include "game/menus/select/item_rules.h"
#include "game/menus/select_items.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/select/select_fixture.h"

namespace {

using namespace select_test;

void put3(float* table, uint32_t row, float x, float y, float z) {
  table[3 * row] = x;
  table[3 * row + 1] = y;
  table[3 * row + 2] = z;
}

// Six-groove tables at x = 10 g, eight-groove ones at x = 20 g; marker heights 8 g and 16 g.
void groove_tables() {
  for (uint32_t g = 0; g < 8; g++) {
    float f = static_cast<float>(g);
    put3(sel_item02_pos0, g, 10 * f, 1, -20);
    put3(sel_item02_pos1, g, 20 * f, 1, -20);
    put3(sel_item02_pos2, g, 10 * f, 2, -20);
    put3(sel_item02_pos3, g, 20 * f, 2, -20);
    put3(sel_item02_col, g, 0.1f * f, 0.5f, 0.5f);
    d104_y_pos0[g] = 8 * f;
    d104_y_pos1[g] = 16 * f;
    sel_item03_ypos0[g] = 8 * f;
    sel_item03_ypos1[g] = 16 * f;
    put3(sel_item04_pos, g, f, 0, -10);
  }
  for (uint32_t k = 0; k < 4; k++) {
    float f = static_cast<float>(k);
    put3(sel_item03_pos0, k, 100 + f, 0, -50);
    put3(sel_item03_pos10, k, 10 * f, 0, -30);
    put3(sel_item03_pos11, k, 20 * f, 0, -30);
    put3(sel_item03_col, k, 0.8f, 0.4f, 0.2f);
  }
}

SYSTEM_WORK* fresh() {
  SYSTEM_WORK* s = fresh_select();
  groove_tables();
  s->challenger = 3;
  s->edit_grooves = 0;
  s->seq_clock = 1200;
  return s;
}

SEL_ITEM* made(void (*move)(WORK*), uint8_t kind, uint8_t player = 0, uint8_t sub_kind = 0, uint8_t base = 0) {
  SEL_ITEM* i = sel_item(Pull_work(nullptr, 5, pull_end));
  i->move = port_slot_of(move);
  i->model = menu_model_record();
  i->kind = kind;
  i->player = player;
  i->sub_kind = sub_kind;
  i->base_part = base;
  i->part = base;
  return i;
}

void run(SEL_ITEM* i, int32_t frames) {
  for (int32_t f = 0; f < frames; f++) {
    WORK* w = item_work(i);
    port_slot_call<void(WORK*)>(i->move, "item", w);
    sel_work()->frame_ctr++;
  }
}

bool near(float a, float b, float eps) { return fabsf(a - b) <= eps; }

}  // namespace

TEST(select_items, backdrop_pulses_between_0_8_and_1_and_animates_its_layers) {
  fresh();
  memset(sel_fade_tbl__144, 0, sizeof sel_fade_tbl__144);
  for (uint32_t k = 0; k < 15; k++) sel_fade_tbl__144[k] = static_cast<int8_t>(7 + k);
  const uint8_t first[3] = {0, 40, 50};
  memcpy(sel_item00_obj, first, 3);
  sel_item00_set();
  SEL_ITEM* layer[3];
  uint32_t a[8];
  ASSERT_EQ(flow_test::list_walk(5, a, 8), 3);
  for (int32_t k = 0; k < 3; k++) layer[k] = sel_item(work_at(a[k]));
  Work_move(5);
  for (SEL_ITEM* l : layer) {
    EXPECT_EQ(l->rgb[0], 1.0f);
    EXPECT_EQ(l->shown, 1);
    EXPECT_EQ(l->flags & 0x401u, 0x401u);
  }
  EXPECT_EQ(layer[0]->pos[2], -1000.0f);
  EXPECT_EQ(layer[2]->alpha, 0.5f);
  float lowest = 1.0f;
  for (int32_t f = 1; f <= 400; f++) {
    Work_move(5);
    for (SEL_ITEM* l : layer) {
      EXPECT_TRUE(l->rgb[0] >= 0.8f && l->rgb[0] <= 1.0f);
      EXPECT_EQ(l->rgb[2], l->rgb[0]);
    }
    if (layer[0]->rgb[0] < lowest) lowest = layer[0]->rgb[0];
    if (f == 1) EXPECT_EQ(layer[1]->part, 41);
    if (f == 3) EXPECT_EQ(layer[2]->part, 51);
    if (f == 7) EXPECT_EQ(layer[1]->part, 42);
  }
  EXPECT_TRUE(lowest < 0.85f);
  EXPECT_EQ(layer[1]->model, screen_model_record());
  // The frame counter wraps after 59: 7 x 60 frames bring layer 2 back to frame 0.
  fresh();
  SEL_ITEM* l = made(sel_item00, 2);
  run(l, 1 + 3);
  EXPECT_EQ(l->count, 1);
  run(l, 7 * 59);
  EXPECT_EQ(l->count, 0);
  EXPECT_EQ(l->part, 50);
}

TEST(select_items, groove_marks_use_the_six_or_eight_groove_tables) {
  for (uint8_t eight = 0; eight < 2; eight++) {
    CASE("edited grooves", eight);
    SYSTEM_WORK* s = fresh();
    s->edit_grooves = eight;
    // Records {part, kind, row, player}: marks 0-7, then cursor and marker of player 1 (and of
    // player 2 in the eight-groove set).
    for (uint32_t i = 0; i < 12; i++) {
      const uint8_t r[4] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i < 8 ? i : 8 + (i & 1)), 0,
                            static_cast<uint8_t>(i >= 10)};
      if (i < 10) memcpy(&sel_item02_data0[4 * i], r, 4);
      memcpy(&sel_item02_data1[4 * i], r, 4);
    }
    sel_item02_set();
    EXPECT_EQ(Work_chain_ctr[5], eight ? 12 : 10);
    player_work[0].team_groove = 3;
    sel_work()->frame_ctr = 124;
    Work_move(5);
    uint32_t a[16];
    int32_t n = flow_test::list_walk(5, a, 16);
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(sel_item(work_at(a[i]))->phase, 0);
    sel_work()->frame_ctr = 125;
    Work_move(5);
    float unit = eight ? 20.0f : 10.0f;
    for (int32_t i = 0; i < n; i++) {
      SEL_ITEM* it = sel_item(work_at(a[i]));
      EXPECT_EQ(it->phase, 1);
      if (it->kind < 8) EXPECT_EQ(it->pos[0], unit * it->kind);
      if (it->kind == 8 && it->player == 0) EXPECT_EQ(it->pos[0], unit * 3);
      if (it->kind == 9 && it->player == 0) EXPECT_EQ(it->pos[1], eight ? 48.0f : 24.0f);
    }
    // A mark is lit by a player taking part whose groove it is.
    Work_move(5);
    EXPECT_EQ(sel_item(work_at(a[3]))->rgb[0], 1.0f);
    EXPECT_EQ(sel_item(work_at(a[4]))->rgb[0], 0.55f);
  }
}

TEST(select_items, a_decided_cursor_blinks_seven_times_then_stays) {
  fresh();
  player_work[0].team_groove = 2;
  SEL_ITEM* c = made(sel_item02, 8);
  sel_work()->frame_ctr = 125;
  run(c, 1);
  EXPECT_EQ(c->flags & 0x421u, 0x421u);
  EXPECT_EQ(c->pos[0], 20.0f);
  // Breathing: the alpha falls by 0.05; a groove change moves the cursor and keeps the alpha.
  run(c, 3);
  float alpha = c->alpha;
  EXPECT_TRUE(near(alpha, 0.85f, 1e-5f));
  player_work[0].team_groove = 5;
  run(c, 1);
  EXPECT_EQ(c->alpha, alpha);
  EXPECT_EQ(c->pos[0], 50.0f);
  EXPECT_EQ(c->rgb[0], 0.5f);
  sel_work()->done_bits = 1;
  run(c, 1);
  EXPECT_EQ(c->sub, 1);
  EXPECT_EQ(c->flags & 0x20u, 0u);
  int32_t toggles = 0;
  uint8_t shown = c->shown;
  for (int32_t f = 1; f <= 31; f++) {
    run(c, 1);
    if (c->shown != shown) {
      toggles++;
      EXPECT_EQ(f % 4, 0);
    }
    shown = c->shown;
  }
  EXPECT_EQ(toggles, 7);
  EXPECT_EQ(c->sub, 1);
  run(c, 1);
  EXPECT_EQ(c->shown, 1);
  EXPECT_EQ(c->sub, 2);
  run(c, 12);
  EXPECT_EQ(c->shown, 1);

  // A player who does not take part gets no cursor; a groove past the tables none either.
  const struct {
    uint8_t sides, groove;
  } gone[] = {{2, 0}, {3, 8}};
  for (const auto& g : gone) {
    CASE("leaves", g.groove);
    SYSTEM_WORK* s = fresh();
    s->challenger = g.sides;
    player_work[0].team_groove = g.groove;
    SEL_ITEM* i = made(sel_item02, 8);
    sel_work()->frame_ctr = 125;
    run(i, 1);
    EXPECT_EQ(Work_chain_ctr[5], 0);
  }
}

TEST(select_items, spinning_markers_ease_onto_the_new_groove) {
  fresh();
  player_work[1].team_groove = 1;
  SEL_ITEM* m = made(sel_item03, 3);
  sel_work()->frame_ctr = 140;
  run(m, 1);
  EXPECT_EQ(m->pos[0], 103.0f);
  EXPECT_EQ(m->pos[1], 8.0f);
  EXPECT_EQ(m->flags & 0x417u, 0x417u);
  run(m, 10);
  EXPECT_EQ(m->sub, 1);
  EXPECT_EQ(m->pos[0], 30.0f);
  EXPECT_EQ(m->pos[2], -30.0f);
  // From height 8 to 56: 1/128, 1/64, ..., 1/2 of the way, then on the target.
  player_work[1].team_groove = 9;  // past the tables: nothing moves
  run(m, 1);
  EXPECT_EQ(m->pos[1], 8.0f);
  player_work[1].team_groove = 1;
  run(m, 1);
  player_work[1].team_groove = 7;
  float y = 8.0f;
  for (int32_t f = 0; f < 7; f++) {
    run(m, 1);
    y += 48.0f * static_cast<float>(4 << f) / 512.0f;
    EXPECT_EQ(m->pos[1], y);
  }
  run(m, 1);
  EXPECT_EQ(m->pos[1], 56.0f);
  // A second change during an ease starts again from the old groove's height.
  player_work[1].team_groove = 2;
  run(m, 2);
  player_work[1].team_groove = 4;
  run(m, 1);
  EXPECT_EQ(m->pos[1], 16.0f + 16.0f / 128.0f);
  // The spin: 4 degrees a frame, x at twice the angle; the ripple restores after 8 frames.
  int16_t angle = m->count;
  run(m, 1);
  EXPECT_EQ(m->count, angle + 4 > 360 ? 0 : angle + 4);
  EXPECT_EQ(m->rot[0], 2.0f * m->rot[1]);
}

TEST(select_items, countdown_digits) {
  const struct {
    int16_t t;
    int16_t tens, seconds, tenths;
    bool red;
  } rows[] = {{1200, 2, 0, 0, false}, {599, 0, 9, 9, true}, {0, 0, 0, 0, true}, {754, 1, 2, 5, false}};
  for (const auto& r : rows) {
    CASE("t", r.t);
    SYSTEM_WORK* s = fresh();
    s->seq_clock = 1200;
    SEL_ITEM* d[3];
    for (uint8_t k = 0; k < 3; k++) d[k] = made(sel_item04, static_cast<uint8_t>(3 - k), 0, k, 10);
    sel_work()->frame_ctr = 130;
    for (SEL_ITEM* i : d) run(i, 1);
    EXPECT_EQ(d[0]->part, 12);
    EXPECT_EQ(d[2]->pos[0], 2.0f);
    s->seq_clock = r.t;
    for (SEL_ITEM* i : d) run(i, 1);
    EXPECT_EQ(d[0]->part, 10 + r.tens);
    EXPECT_EQ(d[1]->part, 10 + r.seconds);
    EXPECT_EQ(d[2]->part, 10 + r.tenths);
    EXPECT_EQ((d[1]->flags & 0x400u) != 0, r.red);
    s->seq_clock = 1200;
    for (SEL_ITEM* i : d) run(i, 1);
    EXPECT_EQ((d[1]->flags & 0x400u) != 0, r.red);  // red stays
  }
  // A row past sel_item04_pos: the item leaves and the table is a hole.
  fresh();
  made(sel_item04, 0, 0, 8);
  uint32_t holes = flow_test::hole_calls("sel_item04_pos");
  sel_work()->frame_ctr = 130;
  Work_move(5);
  EXPECT_EQ(Work_chain_ctr[5], 0);
  EXPECT_EQ(flow_test::hole_calls("sel_item04_pos"), holes + 1);
}

TEST(select_items, the_flash_sweeps_and_throws_sparks) {
  fresh();
  for (uint32_t k = 0; k < 4; k++) {
    put3(dm02_001_pull_pos, k, 100.0f, static_cast<float>(k), -10);
    dm02_001_pull_spx[k] = static_cast<float>(k);
    dm02_001_pull_spy[k] = 2.0f;
  }
  SEL_ITEM* f = made(sel_item05, 2);
  sel_work()->frame_ctr = 1;
  run(f, 1);
  float a = 0.5f / 55.0f;
  EXPECT_TRUE(near(f->vec112[0], -a, 1e-9f));
  EXPECT_TRUE(near(f->speed[0], 10 * a, 1e-8f));
  EXPECT_EQ(f->flags & 0x4401u, 0x4401u);
  // Frame 2 and 3 sweep without sparks; frame 4 makes four.
  run(f, 2);
  EXPECT_EQ(Work_chain_ctr[5], 1);
  rnd_value = 13;
  float v = f->uv[1];
  run(f, 1);
  ASSERT_EQ(Work_chain_ctr[5], 5);
  uint32_t a5[8];
  flow_test::list_walk(5, a5, 8);
  for (int32_t k = 1; k < 5; k++) {
    SEL_ITEM* s = sel_item(work_at(a5[k]));
    EXPECT_EQ(s->part, 10);
    EXPECT_EQ(s->val144, 10);
    EXPECT_EQ(s->index, 16);
    EXPECT_EQ(s->shown, 0);
    EXPECT_EQ(s->model, screen_model_record());
    EXPECT_EQ(s->pos[0], ps2_float_mul(100.0f, v));
    EXPECT_EQ(s->speed[0], static_cast<float>(k - 1));
    EXPECT_EQ(s->vec112[1], -0.06f);
  }
  // Ten frames of sweep in all (v ends near -0.5), then twenty of fading, then it rests hidden.
  run(f, 6);
  EXPECT_TRUE(near(f->uv[1], -0.5f + a, 1e-4f));
  EXPECT_EQ(f->sub, 0);
  run(f, 1);
  EXPECT_EQ(f->sub, 1);
  EXPECT_EQ(f->speed[0], 0.05f);
  run(f, 19);
  EXPECT_TRUE(near(f->rgb[0], 1.0f - 19 * 0.05f, 1e-4f));
  run(f, 1);
  EXPECT_EQ(f->phase, 2);
  EXPECT_EQ(f->shown, 0);

  // The fade plate waits for frame 20, then 40 frames, then fades over ten.
  fresh();
  SEL_ITEM* p = made(sel_item05, 0);
  sel_work()->frame_ctr = 19;
  run(p, 1);
  EXPECT_EQ(p->phase, 0);
  run(p, 1);
  EXPECT_EQ(p->shown, 1);
  EXPECT_EQ(p->pos[2], -8.925f);
  run(p, 40);
  EXPECT_EQ(p->sub, 1);
  EXPECT_EQ(p->alpha, 1.0f);
  run(p, 9);
  EXPECT_TRUE(near(p->alpha, 0.1f, 1e-5f));
  run(p, 1);
  EXPECT_EQ(p->phase, 2);
}

TEST(groove_panel, icons_read_edited_grooves_and_animate_between_values) {
  SYSTEM_WORK* s = fresh();
  s->edit_grooves = 1;
  // Property 2 of grooves 0-5 lives in a row of the text area; edited groove 0 (groove 6) has
  // ability 8 at byte 18.
  uint32_t rows = port_game_data_end - 64;
  const uint8_t values[16] = {0, 0, 0, 0, 0, 3};
  memcpy(port_at<uint8_t>(rows), values, sizeof values);
  for (uint32_t k = 0; k < 10; k++) sel_mode_kind_tbl[k] = k == 2 ? rows : rows + 8;
  memset(CS_Groove_Work, 0, sizeof CS_Groove_Work);
  CS_Groove_Work[18] = 1;
  EXPECT_EQ(groove_property(5, 2), 3);
  EXPECT_EQ(groove_property(6, 2), 1);
  EXPECT_EQ(groove_property(7, 2), 0);
  uint32_t holes = flow_test::hole_calls("sel_mode_kind_tbl");
  EXPECT_EQ(groove_property(8, 2), 0);
  EXPECT_EQ(groove_property(0, 10), 0);
  EXPECT_EQ(flow_test::hole_calls("sel_mode_kind_tbl"), holes + 2);

  player_work[0].team_groove = 5;
  SEL_ITEM* icon = made(sel_item01, 3);
  icon->prop_no = 2;
  SEL_ITEM* empty = made(sel_item01, 3);
  empty->prop_no = 0;
  sel_work()->frame_ctr = 120;
  run(icon, 1);
  run(empty, 1);
  EXPECT_EQ(icon->shown, 1);
  EXPECT_EQ(empty->shown, 0);
  run(icon, 8);
  run(empty, 8);
  EXPECT_EQ(icon->sub, 1);
  EXPECT_EQ(icon->scale[1], 1.0f);
  // 5 to 6: from 3 to the edited record's 1 in eight frames.
  player_work[0].team_groove = 6;
  run(icon, 1);
  run(empty, 1);
  EXPECT_EQ(icon->vec112[1], 3.0f);
  EXPECT_EQ(icon->speed[1], 1.0f);
  EXPECT_EQ(icon->scale[1], 3.0f - 0.25f);
  EXPECT_EQ(icon->flags & 0x10u, 0x10u);
  EXPECT_EQ(empty->shown, 0);
  EXPECT_EQ(empty->count, 0);
  EXPECT_EQ(empty->flags & 0x10u, 0u);
  run(icon, 7);
  EXPECT_EQ(icon->scale[1], 1.0f);
  EXPECT_EQ(icon->shown, 1);
  EXPECT_EQ(icon->flags & 0x10u, 0u);
  // 6 back to 5: the old value from the record, the new one from the table.
  player_work[0].team_groove = 5;
  run(icon, 1);
  EXPECT_EQ(icon->vec112[1], 1.0f);
  EXPECT_EQ(icon->speed[1], 3.0f);
}

TEST(groove_panel, strips_slide_again_and_noise_follows_the_screen_counter) {
  fresh();
  for (uint32_t r = 0; r < 4; r++) {
    put3(sel_item01_pos0, r, 0, 0, -5);
    put3(sel_item01_pos1, r, 80, 16, -5);
    put3(sel_item01_rot, r, 0, r == 1 ? 30.0f : 0.0f, 0);
  }
  for (uint32_t g = 0; g < 8; g++) sel_item01_uv[g] = 0.125f * g;
  for (uint32_t k = 0; k < 8; k++) noise_uv_tbl[k] = 0.5f + k;
  memset(sel_item01_wtime, 0, sizeof sel_item01_wtime);
  sel_item01_wtime[2] = 3;

  // The name strip: ten frames in; a change mid-slide starts again at an eighth a frame.
  player_work[0].team_groove = 0;
  SEL_ITEM* name = made(sel_item01, 4, 1, 0, 20);
  sel_work()->frame_ctr = 130;
  run(name, 1);
  EXPECT_EQ(name->player, 0);
  EXPECT_EQ(name->speed[0], 8.0f);
  run(name, 4);
  EXPECT_EQ(name->pos[0], 32.0f);
  player_work[0].team_groove = 3;
  run(name, 1);
  EXPECT_EQ(name->uv[1], 0.375f);
  EXPECT_EQ(name->pos[0], 0.0f);
  EXPECT_EQ(name->speed[0], 10.0f);
  EXPECT_EQ(name->timer, 8);
  run(name, 8);
  EXPECT_EQ(name->pos[0], 80.0f);
  EXPECT_EQ(name->sub, 1);

  // The back piece: a fixed rotation with its flag, black, white when its player decides.
  SEL_ITEM* back = made(sel_item01, 0, 0, 1);
  sel_work()->frame_ctr = 70;
  run(back, 1);
  EXPECT_EQ(back->flags & 0xEu, 0x4u);
  EXPECT_EQ(back->rgb[0], 0.0f);
  run(back, 30);
  EXPECT_EQ(back->sub, 1);
  EXPECT_EQ(back->pos[1], 16.0f);
  sel_work()->done_bits = 1;
  run(back, 1);
  EXPECT_EQ(back->rgb[0], 1.0f);
  sel_work()->done_bits = 0;

  // The noise piece: an opening after its delay, bursts on a change with the counter's offset.
  SEL_ITEM* noise = made(sel_item01, 1, 0, 2, 40);
  noise->index = 2;
  noise->prop_no = 1;
  rnd_value = 0;
  sel_work()->frame_ctr = 70;
  run(noise, 1);
  EXPECT_EQ(noise->part, 93);
  EXPECT_EQ(noise->val148, 30);
  EXPECT_EQ(noise->count, 3);
  run(noise, 4);
  EXPECT_EQ(noise->scale[1], 0.25f);
  run(noise, 26);
  EXPECT_EQ(noise->sub, 98);
  EXPECT_EQ(noise->part, 40);  // the set-up's 18 frames of noise are over
  EXPECT_EQ(noise->flags & 0x4000u, 0u);
  player_work[0].team_groove = 4;
  uint16_t at = sel_work()->frame_ctr;
  run(noise, 1);
  EXPECT_EQ(noise->part, 93);
  EXPECT_EQ(noise->uv[0], noise_uv_tbl[2 * (at % 4)]);
  run(noise, 1);
  EXPECT_EQ(noise->uv[1], noise_uv_tbl[2 * ((at + 1) % 4) + 1]);
  // With +37 set no burst comes on the interval alone.
  run(noise, 200);
  EXPECT_EQ(noise->part, 40);
  EXPECT_EQ(noise->flags & 0x4000u, 0u);
}
