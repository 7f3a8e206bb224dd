// The fight frame's drawing order: which layers a frame draws under the reversal, presentation
// and hidden-cockpit flags, where the depth buffer is cleared and the flash lands, the render
// states around the stacks, and the order and routing of the eight draw stacks.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/draw_calls.h"
#include "tests/module/hal/raster_fixture.h"

using namespace draw_calls;

namespace {

// The black clear and an empty depth buffer on the software path.
void clear_frame() {
  port_framebuffer_fill(0);
  port_zbuffer_clear();
}

// One expected entry of the recorded call list: the callee and its first argument, matched by
// position against the `calls` entry at the same index.
struct expect_call {
  callee what;
  int32_t a;
};

}  // namespace

// Each row sets the flag bytes, draws one frame and rebuilds the call list it should give. The
// list positions of the main layers are kept so that depth and render states can be checked at
// those calls afterwards.
TEST(fight_frame, layers_by_flags) {
  struct row {
    const char* label;
    uint32_t player;        // which player's flags are set (0 or 1)
    uint8_t flash, no_stage;  // PLW +420, +1341
    uint8_t finish;         // Sys +283
    uint8_t hold_high;      // Sys +285: the high byte of the s16 +284
    uint8_t hide;           // Sys +314
    uint8_t joined;         // Sys +50
    bool stage, flash_drawn, cockpit, names;
  } rows[] = {
      {"plain frame", 0, 0, 0, 0, 0, 0, 0, true, false, true, true},
      {"player 2 asks for the flash", 1, 1, 0, 0, 0, 0, 0, true, true, true, true},
      {"flash kept off by a joined side", 0, 1, 0, 0, 0, 0, 1, true, false, true, false},
      {"flash and no stage", 0, 1, 1, 0, 0, 0, 0, false, false, true, true},
      {"player 2: flash and no stage", 1, 1, 1, 0, 0, 0, 0, false, false, true, true},
      {"a finish looks at no flash", 0, 1, 1, 2, 0, 0, 0, true, false, true, true},
      {"cockpit hidden", 0, 0, 0, 0, 0, 1, 0, true, false, false, false},
      {"a hold hides the stage", 0, 0, 0, 0, 1, 0, 0, false, false, true, true},
      {"finish 4 with a hold hides all but the stacks", 0, 0, 0, 4, 1, 0, 0, false, false, false, false},
  };
  hal_test::frame_scope frame(640, 448);
  for (const row& r : rows) {
    CASE(r.label, -1);
    scope rec;
    fresh_fight();
    fixed_camera();
    // One frame scope serves all rows, so pixels and depth left by the row before must go before
    // this frame is drawn.
    clear_frame();
    player_work[r.player].cc_flash = r.flash;
    player_work[r.player].face_variant = static_cast<int8_t>(r.no_stage);
    SystemWork[283] = r.finish;
    SystemWork[285] = r.hold_high;
    SystemWork[314] = r.hide;
    SystemWork[50] = r.joined;
    draw_game__matched();

    // The fullest row, the plain frame, needs 14 entries: ambience 1, stage 2, cockpit 2, names 5,
    // dialogue 1, stacks 1, gauges 2.
    expect_call want[24];
    uint32_t n = 0;
    want[n++] = {c_ambience, 0};
    if (r.stage) want[n++] = {c_stage_grid, 0}, want[n++] = {c_model, 7};
    // Taken before the layer is added, so with the cockpit hidden it is the index of the next call
    // instead. The flash check below relies on that and needs no condition.
    uint32_t cockpit = n;
    if (r.cockpit) want[n++] = {c_gauge_grid, 0}, want[n++] = {c_model, 5};
    uint32_t names = n;
    if (r.names) {
      want[n++] = {c_gauge_grid, 0};
      for (int32_t i = 0; i < 2; i++) want[n++] = {c_no2code, 0}, want[n++] = {c_fontput, i == 0 ? 32 : 496};
    }
    uint32_t serifu = n;
    want[n++] = {c_serifu, 0};
    uint32_t stacks = n;
    want[n++] = {c_player_grid, 0};
    uint32_t gauges = n;
    if (r.cockpit) want[n++] = {c_gauge_grid, 0}, want[n++] = {c_model, 6};

    // The count must agree first, since the loop and the checks after it index `calls` by
    // positions in `want`.
    ASSERT_EQ(count, n);
    for (uint32_t i = 0; i < n; i++) {
      port_test::case_index = i;
      EXPECT_EQ(calls[i].what, want[i].what);
      // Only the order of the number conversions is checked; their argument is left out of the
      // comparison.
      if (want[i].what != c_no2code) EXPECT_EQ(calls[i].a, want[i].a);
    }
    port_test::case_index = -1;
    // The flash lands after the stage and before whatever comes next.
    EXPECT_EQ(calls[cockpit].drawn, r.flash_drawn);
    // With a stage drawn, the call before `cockpit` is its model 7, which must still come ahead of
    // the flash.
    if (r.stage) EXPECT_FALSE(calls[cockpit - 1].drawn);
    if (r.cockpit) EXPECT_TRUE(calls[cockpit].depth_cleared);
    if (r.cockpit) EXPECT_TRUE(calls[gauges].depth_cleared);
    if (r.names) EXPECT_EQ(calls[names].rs97, 0x10000u);
    EXPECT_EQ(calls[serifu].rs97, 0x10000u);
    EXPECT_TRUE(calls[stacks].depth_cleared);
    EXPECT_EQ(calls[stacks].rs103, 3u);
    if (r.cockpit) EXPECT_EQ(calls[gauges].rs97, 0u);
    if (r.cockpit) EXPECT_EQ(calls[gauges].rs103, 1u);
    EXPECT_EQ(rs97(), 0u);
    EXPECT_EQ(rs103(), 1u);
  }
}

TEST(fight_frame, dialogue_windows_start_in_the_normal_widescreen_pass) {
  scope rec;
  hal_test::frame_scope frame(640, 448);
  fresh_fight();
  // Starts from a value other than the expected 0, so the check passes only if drawing the frame
  // sets the pass.
  port_wide_probe.draw_pass = 2;
  draw_game__matched();
  EXPECT_EQ(port_wide_probe.draw_pass, 0);
}

TEST(fight_frame, stacks_from_7_down_first_to_last_by_list_byte) {
  hal_test::frame_scope frame(640, 448);
  scope rec;
  fresh_fight();
  static WORK works[8];
  const uint8_t lists[8] = {3, 4, 255, 0, 9, 5, 128, 2};
  const stack_transfer_kind kinds[8] = {stack_transfer_effect, stack_transfer_effect, stack_transfer_player,
                                        stack_transfer_other,  stack_transfer_other,  stack_transfer_other,
                                        stack_transfer_other,  stack_transfer_other};
  memset(works, 0, sizeof works);
  for (int32_t i = 0; i < 8; i++) works[i].list = lists[i];
  // Stack 7: works 0-2, stack 3: works 3-5, stack 0: works 6-7; stack 5's count is negative.
  const int32_t place[8] = {7, 7, 7, 3, 3, 3, 0, 0};
  for (int32_t i = 0; i < 8; i++) {
    int32_t s = place[i];
    // The counter is both the next free place and the stack's length, so works go in first to
    // last.
    Trans_stk_ptr[s][Trans_stk_ctr[s]++] = port_addr(&works[i]);
  }
  // A real work sits in place 0, so a negative count taken as a length would show up as a call
  // beyond the nine expected.
  Trans_stk_ctr[5] = -3;
  Trans_stk_ptr[5][0] = port_addr(&works[0]);
  memset(sys_obj_prio, 0, sizeof sys_obj_prio);
  // A marker that cannot pass for the expected 0: drawing must reset the field itself.
  sys_work()->drawn = 99;
  flSetRenderState(103, 1);
  draw_work_stack();
  ASSERT_EQ(count, 9u);
  EXPECT_EQ(calls[0].what, c_player_grid);
  EXPECT_TRUE(calls[0].depth_cleared);
  for (int32_t i = 0; i < 8; i++) {
    CASE("work", i);
    const call& c = calls[1 + i];
    EXPECT_EQ(c.what, c_transfer);
    EXPECT_EQ(c.a, static_cast<int32_t>(kinds[i]));
    EXPECT_EQ(static_cast<uint32_t>(c.b), port_addr(&works[i]));
    EXPECT_EQ(c.rs103, 3u);
  }
  EXPECT_EQ(rs103(), 1u);
  EXPECT_EQ(sys_work()->drawn, 0u);
  for (int32_t s = 0; s < 8; s++) {
    CASE("band", s);
    // The bands rise by 0.25 a stack, from -0.85 for stack 0 to 0.9 for stack 7. The table was
    // cleared above, so the values come from this draw.
    EXPECT_TRUE(fabsf(sys_obj_prio[s] - (-0.85f + 0.25f * s)) < 1e-6f);
  }
}
