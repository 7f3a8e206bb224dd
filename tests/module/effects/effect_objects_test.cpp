// The 8-byte animation, its frame sounds and the move entry of an effect kind.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;
using object_test::frame8;

namespace {

// Bits of a frame's flags byte. A loop frame is followed by a record holding its target; a hold
// frame stands for good. Lower bits may be set beside them, as in hold | 0x05.
constexpr uint8_t loop = 0x80, hold = 0x40;

// Raw frames (and loop records) appended to the fixture's animation block as animation n.
struct raw {
  frame8 f;
  int32_t loop_to;  // for a frame with 0x80: index of the target frame in this list
};

// Offsets, counted from the end of CHAR_DATA, of the frames laid out by the latest put. The next
// put overwrites them, so a test reads them straight after its own call; 16 frames is the limit.
uint32_t at_of[16];

// Works in two passes because a loop may name a later frame, whose offset must be known before the
// record is written. A plain frame takes 8 bytes and a loop frame 16: a plain frame followed by a
// loop frame sit at first and first + 8, and the next free byte is first + 24.
void put(uint32_t n, const raw* frames, uint32_t count) {
  uint8_t* base = object_test::image + sizeof(CHAR_DATA);
  uint32_t first = object_test::image_used;
  uint32_t off = first;
  for (uint32_t i = 0; i < count; i++) {
    at_of[i] = off;
    off += (frames[i].f.flags & loop) ? 16 : 8;
  }
  for (uint32_t i = 0; i < count; i++) {
    memcpy(base + at_of[i], &frames[i].f, 8);
    if (frames[i].f.flags & loop) memcpy(base + at_of[i] + 8, &at_of[frames[i].loop_to], 4);
  }
  // The used mark moves past the new frames so that another put appends, and entry n of the table,
  // 4 bytes wide, receives the offset of the first frame.
  object_test::image_used = off;
  memcpy(base + object_test::table_at + 4 * n, &first, 4);
}

uint32_t table() { return port_addr(object_test::image + sizeof(CHAR_DATA) + object_test::table_at); }

// The pulled work is used without a null check, so fresh_effects must have run and left a free
// work.
WORK* animated(PLW* p) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  w->char_data = p->wk.char_data;
  w->owner = port_addr(p);
  return w;
}

int32_t sounds_now() { return flow_test::sound_count; }

}  // namespace

TEST(effect_animation, a_duration_0_frame_shows_256_game_frames) {
  PLW* p = fresh_effects();
  static const raw a[] = {{{0, 0, 0, 0, 1, -1}, 0}, {{1, hold, 0, 0, 2, -1}, 0}};
  put(10, a, 2);
  WORK* w = animated(p);
  ef_char_set(w, table(), 10);
  // 255 calls leave picture 1 in place and the 256th brings picture 2: a duration of 0 counts
  // through the full range of a byte.
  for (int32_t i = 0; i < 255; i++) EXPECT_EQ(ef_char_move(w), 0);
  EXPECT_EQ(w->ss_char, 1);
  ef_char_move(w);
  EXPECT_EQ(w->ss_char, 2);
}

TEST(effect_animation, a_hold_frame_answers_0x80_and_stands_without_repeating_its_event) {
  PLW* p = fresh_effects();
  flow_test::watch_sounds();
  static const raw a[] = {{{3, hold | 0x05, 7, 9, 4, 0x1005}, 0}};
  put(10, a, 1);
  WORK* w = animated(p);
  ef_char_set(w, table(), 10);
  EXPECT_EQ(w->frame_flags, hold | 0x05);  // raw until the first step
  EXPECT_EQ(w->frame_b2, 7);
  EXPECT_EQ(w->frame_b3, 9);
  // The event fires once, when ef_char_set enters the frame; the five steps that follow add no
  // sound.
  EXPECT_EQ(sounds_now(), 1);
  uint32_t frame = w->frame;
  for (int32_t i = 0; i < 5; i++) {
    EXPECT_EQ(ef_char_move(w), 0x80);
    EXPECT_EQ(w->frame_flags, 255);
    EXPECT_EQ(w->frame_timer, 3);
    EXPECT_EQ(w->frame, frame);
  }
  EXPECT_EQ(sounds_now(), 1);
  flow_test::unwatch_sounds();
}

TEST(effect_animation, a_loop_frame_answers_0x80_while_it_shows_then_enters_its_target) {
  PLW* p = fresh_effects();
  flow_test::watch_sounds();
  static const raw a[] = {{{1, 0, 0, 0, 1, 0x1001}, 0}, {{2, loop, 0, 0, 2, -1}, 0}};
  put(10, a, 2);
  WORK* w = animated(p);
  ef_char_set(w, table(), 10);
  EXPECT_EQ(ef_char_move(w), 0x80);  // enters the loop frame
  EXPECT_EQ(w->ss_char, 2);
  // The loop frame lasts 2 game frames, so it answers 0x80 twice: on the call that enters it and
  // on this one. The third call goes to the target and answers 0.
  EXPECT_EQ(ef_char_move(w), 0x80);
  EXPECT_EQ(sounds_now(), 1);
  EXPECT_EQ(ef_char_move(w), 0);  // back at the first frame, whose event fires again
  EXPECT_EQ(w->ss_char, 1);
  EXPECT_EQ(sounds_now(), 2);
  flow_test::unwatch_sounds();
}

TEST(effect_animation, a_loop_onto_a_hold_frame_gives_its_raw_flags_for_one_call) {
  PLW* p = fresh_effects();
  static const raw a[] = {{{1, hold, 0, 0, 1, -1}, 0}, {{1, loop, 0, 0, 2, -1}, 0}};
  put(10, a, 2);
  WORK* w = animated(p);
  // Enter at the loop frame (its start is animation 11).
  uint32_t second = at_of[1];
  // Byte 44 is entry 11 of the table (4 * 11). It is pointed at the second frame, so the animation
  // starts on the loop frame and reaches the hold frame by the jump.
  memcpy(object_test::image + sizeof(CHAR_DATA) + object_test::table_at + 44, &second, 4);
  ef_char_set(w, table(), 11);
  EXPECT_EQ(ef_char_move(w), 0);
  EXPECT_EQ(w->frame_flags, hold);
  EXPECT_EQ(w->ss_char, 1);
  EXPECT_EQ(ef_char_move(w), 0x80);
  EXPECT_EQ(w->frame_flags, 255);
}

TEST(effect_animation, tables_frames_and_loop_targets_outside_memory_change_nothing) {
  PLW* p = fresh_effects();
  port_holes_reset();
  WORK* w = animated(p);
  w->ss_char = 77;
  ef_char_set(w, 0xFFFFFFF0u, 3);
  EXPECT_EQ(w->ss_char, 77);
  EXPECT_EQ(w->frame, 0u);
  static const raw a[] = {{{1, loop, 0, 0, 1, -1}, 0}};
  put(10, a, 1);
  ef_char_set(w, table(), 10);
  // The four bytes read as the little-endian offset 0x7F000000, far outside the image. The jump is
  // refused: the frame and its timer of 1 stay, and the answer is still 0x80.
  memcpy(object_test::image + sizeof(CHAR_DATA) + at_of[0] + 8, "\x00\x00\x00\x7f", 4);
  uint32_t frame = w->frame;
  EXPECT_EQ(ef_char_move(w), 0x80);
  EXPECT_EQ(w->frame, frame);
  EXPECT_EQ(w->frame_timer, 1);
  EXPECT_TRUE(port_hole_count >= 2);
}

// 0x1005 asks for code 17 on either side, while 0x3005 gives 51 for side 0 and 68 for side 1. Top
// digits 0, 2 and 4 are silent, and so is 0x1005 with the option at 0. The low part, 5, arrives as
// the sound id.
TEST(effect_sounds, frame_events_request_by_their_top_bits_and_the_side) {
  struct row {
    int16_t event;
    uint8_t side, option;
    int32_t code;  // 0: nothing
  };
  static const row rows[] = {{0x1005, 0, 1, 17}, {0x1005, 1, 1, 17}, {0x3005, 0, 1, 51}, {0x3005, 1, 1, 68},
                             {0x0005, 0, 1, 0},  {0x2005, 0, 1, 0},  {0x4005, 1, 1, 0},  {0x1005, 0, 0, 0}};
  for (const row& r : rows) {
    CASE("event", r.event);
    PLW* p = fresh_effects();
    flow_test::watch_sounds();
    CS_Option_Work[12] = r.option;
    WORK* w = animated(p);
    w->side = r.side;
    // The work stands at its owner's x, and the expected pan is worked out from the same work
    // after the call.
    w->x_int = p->wk.x_int;
    wk_chr_tbl_sd(w, r.event);
    if (r.code == 0) {
      EXPECT_EQ(flow_test::sound_count, 0);
    } else {
      ASSERT_EQ(flow_test::sound_count, 1);
      EXPECT_EQ(flow_test::sounds[0].code, r.code);
      EXPECT_EQ(flow_test::sounds[0].id, 5);
      EXPECT_EQ(flow_test::sounds[0].pan, get_2d_pan(w) / 24);
      EXPECT_EQ(flow_test::sounds[0].bank, r.side);
    }
    flow_test::unwatch_sounds();
  }
}

