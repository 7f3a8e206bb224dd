// Which players and buttons each skip test asks, what a granted cut-scene skip does to the fade
// and the sound, the notice lines and the small demo utilities.
#include <stdint.h>
#include <string.h>

#include "game/graphics/screen_work.h"
#include "game/sound/sound.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"

using side_test::line_count;
using side_test::lines;

namespace {

// Checks when a demo may be skipped and what a skip sets off, then the notice lines and small demo
// helpers. fresh_pads links each player record to a side pad and a physical pad held here; a test
// presses buttons by writing sw_new and then calls the skip tests directly. CheckDemoCut grants a
// skip once, records that in demo_cut_taken and refuses more until the flag is cleared. The pads
// and the screen work live on between cases, so each skip case starts from fresh_pads.
PSW_REC side_pad[2], physical_pad[2];

// Both players linked to their pads, nothing pressed.
SYSTEM_WORK* fresh_pads() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  memset(side_pad, 0, sizeof side_pad);
  memset(physical_pad, 0, sizeof physical_pad);
  // Clears any fade still running, since CheckDemoCut refuses a skip while the fade counter is not
  // 0.
  memset(ScreenWork, 0, sizeof ScreenWork);
  for (uint32_t i = 0; i < 2; i++) {
    player_work[i].csw = port_addr(&side_pad[i]);
    player_work[i].psw = port_addr(&physical_pad[i]);
  }
  return s;
}

}  // namespace

TEST(demo_skip, players_and_buttons_each_test_asks) {
  struct row {
    const char* what;
    // Bit 0 stands for player 1 and bit 1 for player 2, so 3 is both. With nobody in play, joined
    // 2 sends Clear_demo_cut to player 2's physical pad.
    uint8_t in_play, joined, replay;
    uint16_t side[2], physical[2];
    int32_t start, game, replay_cut, clear, check;
  };
  const row rows[] = {
      {"player 2 kicks", 3, 0, 0, {0, 0x10}, {0, 0}, 0, 1, 0, 1, 0},
      {"player 1 starts", 3, 0, 0, {0x8000, 0}, {0, 0}, 1, 1, 0, 1, 1},
      {"a player not in play", 1, 0, 0, {0, 0x8000}, {0, 0}, 0, 0, 0, 0, 0},
      {"a lever is no button", 3, 0, 0, {0x000F, 0x1080}, {0, 0}, 0, 0, 0, 0, 0},
      {"replay players' punch", 0, 0, 2, {0, 0x400}, {0, 0}, 0, 0, 1, 0, 0},
      {"nobody in play: the physical pads", 0, 2, 0, {0, 0}, {0, 0x200}, 0, 0, 0, 1, 0},
      {"nobody in play: a side pad does not count", 0, 2, 0, {0, 0x200}, {0, 0}, 0, 0, 0, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_pads();
    s->sides_in = r.in_play;
    s->joined = r.joined;
    s->input_disp = r.replay;
    for (uint32_t k = 0; k < 2; k++) {
      side_pad[k].sw_new = r.side[k];
      side_pad[k].sw = 0xFFFF;  // held buttons never count
      physical_pad[k].sw_new = r.physical[k];
    }
    EXPECT_EQ(Start_demo_cut(), r.start);
    EXPECT_EQ(Game_demo_cut(), r.game);
    EXPECT_EQ(Replay_demo_cut(), r.replay_cut);
    EXPECT_EQ(Clear_demo_cut(), r.clear);
    // demo_cut_sub takes its own button mask: the 0x1080 that the other tests ignore counts when
    // the caller asks for it, yet player 2 must still be in play.
    EXPECT_EQ(demo_cut_sub(0x1080) != 0, (r.side[1] & 0x1080) != 0 && (r.in_play & 2) != 0);
    EXPECT_EQ(CheckDemoCut(0), r.check);
    EXPECT_EQ(s->demo_cut_taken, r.check);
  }
  // A player record not linked to a pad yet presses nothing.
  SYSTEM_WORK* s = fresh_pads();
  s->sides_in = 3;
  player_work[0].csw = 0;
  player_work[1].csw = 0xFFFFFFF0u;
  EXPECT_EQ(Game_demo_cut(), 0);
}

TEST(demo_skip, a_granted_cut_fades_and_silences_once) {
  struct row {
    const char* what;
    int32_t mode;
    uint8_t run_complete;
    int8_t route;
    // Run complete wins over the route: route 3 gives white. Otherwise routes 1 and -1 give
    // 0xFF0000 and route 2 gives 0x101010. Mode 0 starts no fade, so its colour is not checked.
    uint32_t colour;
  };
  const row rows[] = {
      {"mode 0", 0, 0, 0, 0},
      {"run complete", 1, 1, 3, 0xFFFFFFFFu},
      {"early route", 1, 0, 1, 0xFFFF0000u},
      {"a route below 0", 1, 0, -1, 0xFFFF0000u},
      {"late route, music faded", 2, 0, 2, 0xFF101010u},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_pads();
    s->sides_in = 1;
    s->past_limit = r.run_complete;
    s->boss_no = static_cast<uint8_t>(r.route);
    s->boss_voice = 1;
    // A fade of the stream shows as a non-zero step, which mode 2 alone starts; modes 1 and 2 both
    // clear the sound slot marked 0xAB.
    port_sd_stream_fd = {100, 100.0f, 0.0f};
    tmsnd_slots[0].active = 0xAB;
    side_pad[0].sw_new = 0x8000;
    EXPECT_EQ(CheckDemoCut(r.mode), 1);
    EXPECT_EQ(s->demo_cut_taken, 1);
    SCREEN_WORK* w = screen_work();
    if (r.mode == 0) {
      EXPECT_EQ(w->counter, 0u);
      EXPECT_EQ(tmsnd_slots[0].active, 0xABu);
    } else {
      EXPECT_EQ(w->counter, 20u);
      EXPECT_EQ(w->mode, 1u);
      EXPECT_EQ(w->colour | 0xFF000000u, r.colour);
      EXPECT_EQ(tmsnd_slots[0].active, 0u);
    }
    EXPECT_EQ(port_sd_stream_fd.step != 0.0f, r.mode == 2);
    EXPECT_EQ(s->boss_voice, r.mode == 2 ? 0 : 1);
    // Held or pressed again: the skip is not granted twice until a scene clears the flag.
    w->counter = 0;
    EXPECT_EQ(CheckDemoCut(r.mode), 0);
    s->demo_cut_taken = 0;
    EXPECT_EQ(CheckDemoCut(r.mode), 1);
  }
  // A press during a fade is refused and not kept.
  SYSTEM_WORK* s = fresh_pads();
  s->sides_in = 1;
  side_pad[0].sw_new = 0x8000;
  screen_work()->counter = 3;
  EXPECT_EQ(CheckDemoCut(1), 0);
  EXPECT_EQ(s->demo_cut_taken, 0);
  screen_work()->counter = 0;
  // With the button let go and the fade over, a skip now would mean that the earlier press had
  // been kept.
  side_pad[0].sw_new = 0;
  EXPECT_EQ(CheckDemoCut(1), 0);
}

TEST(demo_skip, notice_lines_by_variant) {
  SYSTEM_WORK* s = flow_test::fresh_game();
  memset(copyright_line_top, 0, 56);
  memset(copyright_line_three, 0, 56);
  memset(copyright_line_two, 0, 56);
  strcpy(reinterpret_cast<char*>(copyright_line_top), "top");
  strcpy(reinterpret_cast<char*>(copyright_line_three), "three %s");  // printed as text
  strcpy(reinterpret_cast<char*>(copyright_line_two), "two");
  memset(copyright_line_last, 'L', 56);  // no terminator: cut at the line's 56 bytes
  side_call::GTrPrint.fn = &side_test::record_print;
  struct row {
    uint8_t variant;
    int32_t count, x;
    int32_t y[3];
    const char* text[3];
  };
  const row rows[] = {{1, 3, 8, {384, 400, 416}, {"top", "three %s", nullptr}},
                      {0, 2, 24, {400, 416, 0}, {"two", nullptr, nullptr}},
                      {2, 2, 24, {400, 416, 0}, {"two", nullptr, nullptr}}};
  for (const row& r : rows) {
    CASE("variant", r.variant);
    s->blocking_kind = r.variant;
    line_count = 0;
    copyright_disp();
    ASSERT_EQ(line_count, r.count);
    for (int32_t k = 0; k < r.count; k++) {
      EXPECT_EQ(lines[k].x, r.x);
      EXPECT_EQ(lines[k].y, r.y[k]);
      EXPECT_EQ(lines[k].colour, 9);
      if (r.text[k]) EXPECT_STREQ(lines[k].text, r.text[k]);
    }
    EXPECT_EQ(strlen(lines[r.count - 1].text), 56u);
  }
  side_call::GTrPrint.fn = side_call::GTrPrint.real;
}

TEST(demo_skip, face_numbers_sprite_object_and_scroll_spans) {
  struct row {
    int32_t character, a, b, face;
  };
  // The two values after the character choose the face: 0x12 gives 101 for (1, 1), 66 for (0, 1),
  // 50 for (1, -1) and itself for (0, 0). Character 5 stays 5 for (1, -1) and (1, 0) but gives
  // 0x35 for (1, 2).
  const row rows[] = {
      {0x12, 1, 1, 101}, {0x12, 0, 1, 66}, {0x12, 1, -1, 50}, {0x08, 1, -1, 48}, {0x2f, 1, 0, 106},
      {0x12, 0, 0, 0x12}, {0x12, 0, -5, 0x12}, {0x05, 1, -1, 0x05}, {0x05, 1, 2, 0x35}, {0x05, 1, 0, 0x05},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("face", i++);
    EXPECT_EQ(demo_face_lr_check(r.character, r.a, r.b), r.face);
  }

  flow_test::fresh_game();
  Pull_work(nullptr, 5, pull_top);
  EXPECT_EQ(demo_spr_work_pull(77), 0);
  WORK* w[3];
  ASSERT_EQ(flow_test::list_works(5, w, 3), 2);
  WORK* sprite = w[1];  // at the tail
  EXPECT_EQ(sprite->shown, 1);
  EXPECT_EQ(sprite->frame_no, 77);
  EXPECT_EQ(sprite->disp_flags, 0x8000u);
  EXPECT_EQ(sprite->pos[0], 0.0f);
  EXPECT_EQ(sprite->pos[2], 9.0f);
  EXPECT_EQ(sprite->move, port_function_slot("demo_spr_work_move"));
  // The pull returns 0 with an empty pool too, so the result does not tell whether a sprite was
  // made.
  present_test::leave_free(0);
  EXPECT_EQ(demo_spr_work_pull(1), 0);

  // The 0x5A fill shows how far the clear reaches: bytes 0 to 15 become 0 and byte 16 keeps its
  // value, while four 16-bit spans are written from byte 52.
  memset(scroll_work, 0x5A, sizeof scroll_work);
  ScrollInit();
  for (uint32_t k = 0; k < 16; k++) EXPECT_EQ(scroll_work[k], 0);
  EXPECT_EQ(scroll_work[16], 0x5A);
  int16_t spans[4];
  memcpy(spans, scroll_work + 52, sizeof spans);
  EXPECT_EQ(spans[0], -192);
  EXPECT_EQ(spans[1], 192);
  EXPECT_EQ(spans[2], 32);
  EXPECT_EQ(spans[3], 0);
  EXPECT_EQ(demo_credit_disp(), 0);
}
