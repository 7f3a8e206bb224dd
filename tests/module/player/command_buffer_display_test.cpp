// Training mode's input history: how frames of pad input become entries, which players
// CmdBuffPut records, and the drawing cases the generator cannot reach (a bad side byte, a row
// without an arrow). The full drawing check is the generator's (command_buffer_display_cases.cpp).
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_buffer_display.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace {

PSW_REC pads[2];

PLW* fresh() {
  player_test::fresh_pair();
  memset(pads, 0, sizeof pads);
  for (int s = 0; s < 2; s++) player_work[s].csw = port_addr(&pads[s]);
  memset(cmd_buff, 0x77, port_data_size_cmd_buff);
  CmdBuffInit();
  memset(CS_Train_Work, 0, port_data_size_CS_Train_Work);
  return &player_work[0];
}

// One frame of a pad as the pad layer leaves it: previous word, current word, what went on.
void pad_frame(PSW_REC& pad, uint16_t sw) {
  pad.old = pad.sw;
  pad.sw = sw;
  pad.sw_new = static_cast<uint16_t>(sw & ~pad.old);
}

void frames(PLW* p, uint16_t sw, int32_t n) {
  PSW_REC& pad = *port_at<PSW_REC>(p->csw);
  for (int32_t i = 0; i < n; i++) {
    pad_frame(pad, sw);
    cmd_buff_set(p);
  }
}

struct entry {
  int16_t count;
  uint16_t input;
};

void expect_buffer(const entry* want, uint32_t n) {
  for (uint32_t i = 0; i < cmd_buff_entries; i++) {
    CASE("entry", i);
    EXPECT_EQ(cmd_buff[i].count, i < n ? want[i].count : 0);
    EXPECT_EQ(cmd_buff[i].input, i < n ? want[i].input : 0);
  }
  CASE(nullptr, 0);
}

SPRITE_REC sprites[16];
uint32_t textures[16];
uint32_t sprite_count;
void rec_sprite(uint32_t texture, const SPRITE_REC* r) {
  if (sprite_count < 16) {
    textures[sprite_count] = texture;
    sprites[sprite_count] = *r;
  }
  sprite_count++;
}

}  // namespace

TEST(command_buffer_display, held_inputs_grow_new_ones_push) {
  PLW* p = fresh();
  frames(p, 0x2, 1200);
  const entry held[] = {{999, 0x2}};
  expect_buffer(held, 1);

  // Down, down with light punch going on, down again: three entries, newest first.
  fresh();
  frames(p, 0x2, 3);
  frames(p, 0x102, 1);
  frames(p, 0x2, 2);
  const entry press[] = {{2, 0x2}, {1, 0x102}, {3, 0x2}};
  expect_buffer(press, 3);

  // Light and heavy kick from neutral: one entry; holding them adds nothing, nor does neutral.
  fresh();
  frames(p, 0, 2);
  frames(p, 0x50, 4);
  frames(p, 0, 3);
  const entry kicks[] = {{1, 0x50}};
  expect_buffer(kicks, 1);

  // The same direction tapped again from neutral is a new entry; a held button is not shown.
  fresh();
  frames(p, 0x8, 2);
  frames(p, 0, 1);
  frames(p, 0x8, 1);
  frames(p, 0x408, 1);
  frames(p, 0x409, 1);
  const entry taps[] = {{1, 0x9}, {1, 0x408}, {1, 0x8}, {2, 0x8}};
  expect_buffer(taps, 4);
}

TEST(command_buffer_display, eleventh_input_drops_the_oldest) {
  PLW* p = fresh();
  const uint16_t inputs[] = {0x100, 0x200, 0x400, 0x10, 0x20, 0x40, 0x8000, 0x110, 0x220, 0x440, 0x8100};
  for (uint16_t in : inputs) {
    frames(p, in, 1);
    frames(p, 0, 1);
  }
  for (uint32_t i = 0; i < cmd_buff_entries; i++) {
    CASE("entry", i);
    EXPECT_EQ(cmd_buff[i].input, inputs[10 - i]);
    EXPECT_EQ(cmd_buff[i].count, 1);
  }
  CASE(nullptr, 0);
}

TEST(command_buffer_display, put_records_the_selected_players_and_queues_the_drawing) {
  struct row {
    const char* label;
    uint8_t which, train17;
    entry want[2];
    uint32_t n;
    bool queued;
  };
  const row rows[] = {
      {"player 1", 1, 0, {{1, 0x100}}, 1, true},
      {"player 2", 2, 0, {{1, 0x20}}, 1, true},
      {"both, one buffer", 3, 0, {{1, 0x20}, {1, 0x100}}, 2, true},
      {"neither", 0, 0, {}, 0, true},
      {"training +17", 3, 1, {}, 0, false},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    CS_Train_Work[17] = r.train17;
    sys_work()->input_disp = r.which;
    pad_frame(pads[0], 0x100);
    pad_frame(pads[1], 0x20);
    SysTransReset();
    CmdBuffPut();
    for (uint32_t i = 0; i < cmd_buff_entries; i++) {
      EXPECT_EQ(cmd_buff[i].input, i < r.n ? r.want[i].input : 0);
      EXPECT_EQ(cmd_buff[i].count, i < r.n ? r.want[i].count : 0);
    }
    EXPECT_EQ(sys_trans_num, r.queued ? 1 : 0);
    if (r.queued) EXPECT_EQ(sys_trans_func[0], port_slot_of(&draw_cmdbuff));
  }
  CASE(nullptr, 0);
  SysTransReset();
  memset(CS_Train_Work, 0, port_data_size_CS_Train_Work);
}

TEST(command_buffer_display, buttons_without_arrow_and_a_bad_side) {
  PLW* p = fresh();
  port_test::bind(cmdbuff_call::calls.vorqSprPut, rec_sprite);
  cmd_buff[0] = {1, 0x50};
  sprite_count = 0;
  cmdbuffsubput(p);
  ASSERT_EQ(sprite_count, 2u);
  // Icons 4 and 6: row 1, columns 0 and 2, from x 16 to the right.
  const float want[2][4] = {{0.0f, 0.25f, 0.25f, 0.5f}, {0.5f, 0.25f, 0.75f, 0.5f}};
  for (uint32_t i = 0; i < 2; i++) {
    CASE("icon", i);
    EXPECT_EQ(textures[i], 2160u);
    EXPECT_EQ(sprites[i].corner[0].x, 16.0f + 32.0f * i);
    EXPECT_EQ(sprites[i].corner[1].x, 48.0f + 32.0f * i);
    EXPECT_EQ(sprites[i].corner[0].y, 96.0f);
    EXPECT_EQ(sprites[i].corner[0].u, want[i][0]);
    EXPECT_EQ(sprites[i].corner[0].v, want[i][1]);
    EXPECT_EQ(sprites[i].corner[1].u, want[i][2]);
    EXPECT_EQ(sprites[i].corner[1].v, want[i][3]);
  }
  CASE(nullptr, 0);

  // A side byte other than 0 or 1 has no place on the screen: nothing drawn, reported.
  const char* hole = "cmdbuffsubput: side other than 0 or 1";
  uint32_t before = flow_test::hole_calls(hole);
  sprite_count = 0;
  p->side_no = 2;
  cmdbuffsubput(p);
  p->side_no = 0xFF;
  cmdbuffsubput(p);
  EXPECT_EQ(sprite_count, 0u);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 2);
  port_test::unbind(cmdbuff_call::calls.vorqSprPut);
  CmdBuffInit();
}
