// The system start and the per-frame steps: the vertical blank's counters and display offset,
// the frames the scene sleeps through after the start, the system record the start leaves, the
// position files made absolute, and (on a disc) the start's work areas and loads.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/system_start.h"
#include "port/hal/texture_records.h"
#include "port/runtime/port_pool.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_pools;

namespace {

uint32_t scene_calls, screen_calls, trans_calls;
int32_t screen_value;
void count_scene() { scene_calls++; }
void count_screen(int32_t v) {
  screen_calls++;
  screen_value = v;
}
void count_trans() { trans_calls++; }

uint32_t u32_at(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}
void put32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }
void put16(uint8_t* p, int16_t v) { memcpy(p, &v, 2); }

}  // namespace

TEST(system_start, vertical_blank_counts_the_frame_and_truncates_the_offsets) {
  fresh_pools();
  System_Init();
  put32(SystemWork + 24, 41);
  CS_Adjust_X = 3.7f;
  CS_Adjust_Y = -2.9f;
  OverIntFlag = 5;
  acr_timer = 100;
  SystemSleep = 1;
  VBlankInIrq();
  int32_t x = 0, y = 0;
  port_display_offset(&x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -2);
  EXPECT_EQ(u32_at(SystemWork + 24), 42u);
  EXPECT_EQ(OverIntFlag, 6u);
  EXPECT_EQ(acr_timer, 16767u);
  EXPECT_EQ(SystemSleep, 0u);
  VBlankInIrq();
  EXPECT_EQ(SystemSleep, 0u);  // never below 0
  EXPECT_EQ(u32_at(SystemWork + 24), 43u);
  EXPECT_EQ(acr_timer, 33434u);
}

TEST(system_start, system_init_clears_the_first_256_bytes_only) {
  fresh_pools();
  memset(SystemWork, 0xAB, sizeof SystemWork);
  SystemSleep = 0;
  reload_flag = 7;
  System_Init();
  EXPECT_EQ(Sys, port_addr(SystemWork));
  uint16_t w48;
  memcpy(&w48, SystemWork + 48, 2);
  EXPECT_EQ(w48, 288);
  EXPECT_EQ(SystemWork[89], 1);
  EXPECT_EQ(SystemWork[0], 0);
  EXPECT_EQ(SystemWork[36], 0);
  EXPECT_EQ(SystemWork[255], 0);
  EXPECT_EQ(SystemWork[256], 0xAB);
  EXPECT_EQ(SystemWork[515], 0xAB);
  EXPECT_EQ(SystemSleep, 3u);
  EXPECT_EQ(Pal_timer, 6u);
  EXPECT_EQ(reload_flag, 0u);
}

// Frames as the loop runs them: the vertical blank, the scene step, then the draw list. The
// vertical blank counts the sleep down before the scene step looks at it, so a sleep of 3 holds
// the first two frames.
TEST(system_start, sleep_after_the_start_skips_the_scene_but_not_the_draw_list) {
  fresh_pools();
  System_Init();
  main_loop_jmp__50[0] = port_slot_of(&count_scene);
  screen_move_jmp__148[2] = port_slot_of(&count_screen);
  ScreenWork[0] = 1;
  ScreenWork[1] = 2;
  scene_calls = screen_calls = trans_calls = 0;
  screen_value = -1;
  const uint32_t scenes[] = {0, 0, 1, 2, 3};
  for (uint32_t frame = 0; frame < 5; frame++) {
    port_test::case_index = frame + 1;
    VBlankInIrq();
    Main_Loop();
    EXPECT_EQ(game_trans_num, 0u);  // reset by the scene step each frame
    GameTransSet(port_slot_of(&count_trans));
    GameTrans();
    EXPECT_EQ(scene_calls, scenes[frame]);
    EXPECT_EQ(screen_calls, scenes[frame]);
    EXPECT_EQ(trans_calls, frame + 1);
  }
  port_test::case_index = -1;
  EXPECT_EQ(screen_value, 0);

  // The skip flag holds one frame's scene step and reset, and is cleared.
  SystemWork[36] = 1;
  Main_Loop();
  EXPECT_EQ(scene_calls, 3u);
  EXPECT_EQ(game_trans_num, 1u);
  EXPECT_EQ(SystemWork[36], 0);
  Main_Loop();
  EXPECT_EQ(scene_calls, 4u);

  // An inactive screen effect runs nothing.
  ScreenWork[0] = 0;
  screen_move(0);
  EXPECT_EQ(screen_calls, 4u);
}

// The rule: b = u32 at h+8; h+8 becomes h+32; h+0 and h+4 gain h+32-b; records with a positive
// first i16 gain the list address at +8.
TEST(system_start, position_file_made_absolute) {
  static uint8_t area[1024];
  memset(area, 0, sizeof area);
  uint8_t* h = area + 64;
  uint8_t* list = area + 512;
  const uint32_t b = 0x00400000;
  put32(h + 0, b + 16);
  put32(h + 4, b + 48);
  put32(h + 8, b);
  const int16_t firsts[] = {3, 1, 0, 5};  // the record with 0 ends the list
  for (uint32_t i = 0; i < 4; i++) {
    put16(list + 16 * i, firsts[i]);
    put32(list + 16 * i + 8, 0x20 * i);
  }
  uint32_t ha = port_addr(h), la = port_addr(list);
  EXPECT_TRUE(port_pos_file_fault(ha, la, port_addr(area), sizeof area) == nullptr);
  poladrs_change(ha, la);
  EXPECT_EQ(u32_at(h + 8), ha + 32);
  EXPECT_EQ(u32_at(h + 0), b + 16 + (ha + 32 - b));
  EXPECT_EQ(u32_at(h + 4), b + 48 + (ha + 32 - b));
  EXPECT_EQ(u32_at(list + 8), la + 0u);
  EXPECT_EQ(u32_at(list + 24), la + 0x20u);
  EXPECT_EQ(u32_at(list + 40), 0x40u);
  EXPECT_EQ(u32_at(list + 56), 0x60u);
}

TEST(system_start, position_files_pointing_outside_the_area_are_refused) {
  static uint8_t area[1024];
  struct row {
    const char* label;
    uint32_t head, list;  // offsets in the area
    uint32_t w0, records_offset;
    bool terminated;
    const char* fault;
  };
  const uint32_t b = 0x00400000;
  const row rows[] = {
      {"good", 0, 512, b + 16, 0x40, true, nullptr},
      {"header past the end", 1000, 512, b + 16, 0x40, true, "header outside the keep area"},
      {"list past the end", 0, 1016, b + 16, 0x40, true, "record list outside the keep area"},
      {"offset below the area", 0, 512, b - 0x100, 0x40, true, "offset outside the keep area"},
      {"offset past the end", 0, 512, b + 1000, 0x40, true, "offset outside the keep area"},
      {"record past the end", 0, 512, b + 16, 600, true, "record points outside the keep area"},
      {"list never ends", 0, 512, b + 16, 0x40, false, "record list runs past the keep area"},
  };
  for (const row& r : rows) {
    port_test::case_label = r.label;
    memset(area, 0, sizeof area);
    uint8_t* h = area + r.head;
    put32(h + 0, r.w0);
    put32(h + 4, b);
    put32(h + 8, b);
    uint8_t* list = area + r.list;
    for (uint8_t* rec = list; rec + 16 <= area + sizeof area; rec += 16) {
      put16(rec, 1);
      put32(rec + 8, r.records_offset);
      if (r.terminated && rec >= list + 32) {
        put16(rec, 0);
        break;
      }
    }
    const char* fault = port_pos_file_fault(port_addr(h), port_addr(list), port_addr(area), sizeof area);
    if (r.fault == nullptr) {
      EXPECT_TRUE(fault == nullptr);
    } else {
      EXPECT_STREQ(fault ? fault : "(none)", r.fault);
    }
  }
  port_test::case_label = nullptr;
}

// The start on a disc: the work areas at the pool's low end in order, the font picture made a
// texture, and each position file absolute by the rule, computed here from the entry's bytes.
SCENARIO(system_start_load) {
  flInitialize();
  uint32_t low = port_mem_arena.low;
  CS_System_Init();
  const uint32_t areas[] = {RAM_KEEP_WORK_START, RAM_FREE_WORK_START, RAM_NEC_FONT_START, RAM_COM_EFCT_START};
  const uint32_t sizes[] = {ram_keep_work_size, ram_free_work_size, ram_nec_font_size, ram_com_efct_size};
  uint32_t at = low;
  bool in_order = true;
  for (uint32_t i = 0; i < 4; i++) {
    if (areas[i] != at) in_order = false;
    at += sizes[i];
  }
  printf("areas %s\n", in_order ? "in order at the low end" : "misplaced");
  printf("sleep %u sys %s\n", SystemSleep, Sys == port_addr(SystemWork) ? "SystemWork" : "elsewhere");

  struct pos {
    uint32_t head_entry, head, list_entry, list;
  };
  const pos files[] = {{242, keep_pos_head_a, 241, keep_pos_list_a},
                       {269, keep_pos_head_b, 270, keep_pos_list_b},
                       {247, keep_pos_head_c, 248, keep_pos_list_c}};
  // Room for whole entries: file A's record list carries its pictures after the records.
  static uint8_t before[3][2][0x8000];
  uint32_t k = RAM_KEEP_WORK_START;
  for (uint32_t f = 0; f < 3; f++) {
    LoadBin(files[f].head_entry, port_addr(before[f][0]));
    LoadBin(files[f].list_entry, port_addr(before[f][1]));
  }
  CS_InitLoad();
  printf("font texture %s\n", SysFont != 0 ? "made" : "missing");
  for (uint32_t f = 0; f < 3; f++) {
    uint32_t h = k + files[f].head, list = k + files[f].list;
    const uint8_t* head0 = before[f][0];
    const uint8_t* list0 = before[f][1];
    uint32_t shift = h + 32 - u32_at(head0 + 8);
    bool ok = u32_at(port_at<uint8_t>(h + 8)) == h + 32 && u32_at(port_at<uint8_t>(h)) == u32_at(head0) + shift &&
              u32_at(port_at<uint8_t>(h + 4)) == u32_at(head0 + 4) + shift;
    uint32_t records = 0;
    for (uint32_t r = 0; r < 2048 && static_cast<int16_t>(list0[r] | list0[r + 1] << 8) > 0; r += 16) {
      ok = ok && u32_at(port_at<uint8_t>(list + r + 8)) == u32_at(list0 + r + 8) + list;
      records++;
    }
    printf("position file %u: %u records, %s\n", files[f].head_entry, records, ok ? "absolute" : "wrong");
  }
}
