// The ranking demo's steps in the attract cycle: set-up, the rows written one every 32 frames
// with a pause at the newest entries, a hold while the music fades, and the hand-back to the
// cycle, which turns to the next ranking type every second time.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/presentation/ranking.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/resource_lists.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;

constexpr int16_t row_period = 32;
constexpr int16_t scroll_at = 16;
constexpr int16_t first_row = 10;
constexpr int16_t last_countdown_row = -3;
constexpr int16_t mark_pause = 120;
constexpr int16_t hold_frames = 780;
constexpr int16_t set_up_hold = 180;
constexpr int16_t fade_before_end = 60;
constexpr uint8_t writing_rows = 0;
constexpr uint8_t mark_pause_step = 1;
constexpr uint8_t rows_done = 255;
constexpr uint32_t last_row = 10;
constexpr uint32_t row_group = 5;

// The highest row 1-10 of the table on show whose new-entry flag is set, 0 for none.
uint32_t newest_row(const RANK_ENTRY* t) {
  uint32_t m = 0;
  for (uint32_t r = 1; r <= last_row; r++)
    if (t[r].named != 0) m = r;
  return m;
}

void write_next_row(SYSTEM_WORK* s) {
  s->seq_clock = row_period;
  if (s->wait_long > 0) am::Set_rank_name(s->wait_long);
  s->wait_long--;
  RANK_ENTRY* t = rank_shown_block();
  uint32_t m = newest_row(t);
  uint32_t o = m - m % row_group;
  if (static_cast<int32_t>(o) == s->wait_long + 3) {
    s->screen_step = mark_pause;
    s->sub_step[0] = mark_pause_step;
    am::SetGroove(port_addr(&t[last_row]), static_cast<int32_t>(o));
    // The group's five rows, but none past the table's last one.
    for (uint32_t r = o; r < o + row_group && r <= last_row; r++) t[r].named = 0;
  }
  if (s->wait_long == last_countdown_row) s->sub_step[0] = rows_done;
}

}  // namespace

extern "C" {

void rank_demo00(int32_t) {
  SYSTEM_WORK* s = sys_work();
  am::LoadReqKill();
  if ((s->flag38 & 1) != 0) {
    am::play_demo_work_set();
    am::load_req(0);
    for (PLW& p : player_work) am::load_req_player(&p, p.sel_char, 0);
    if (s->flag85 == 1) {
      s->flag85 = 2;
      am::load_req(2);
      am::load_req(35);
    }
  } else {
    am::load_req(34);
  }
  Palette_Init();
  Texture_Init();
  Work_init_all();
  camera_init(0);
  mc::load_set(10);
  am::load_tex_dm05();
  s->root_step++;
  attract_clear_bytes_3_to_7();
  s->seq_clock = 0;
  s->screen_step = 0;
  s->wait_long = first_row;
  s->screen_sub = first_row;
  s->gameover_timer = set_up_hold;
  am::Dm08_set();
  for (uint32_t t = 0; t < rank_tables; t++) RankingWork[t * rank_block_bytes + last_row * sizeof(RANK_ENTRY) + 4] = 0;
  mc::VorqSnd_stream_play(25);
}

void rank_demo01(int32_t) {
  SYSTEM_WORK* s = sys_work();
  uint8_t sub = s->sub_step[0];
  if (sub == writing_rows) {
    int16_t before = s->seq_clock--;
    if (before == scroll_at) s->screen_sub--;
    if (before >= 2) return;
    write_next_row(s);
    return;
  }
  if (sub != mark_pause_step && sub != rows_done) return;
  if (--s->screen_step >= 0) return;
  if (sub == rows_done) {
    s->root_step++;
    s->gameover_timer = hold_frames;
  } else {
    s->sub_step[0] = writing_rows;
  }
  s->screen_step = 0;
}

void rank_demo02(int32_t) {
  SYSTEM_WORK* s = sys_work();
  if (s->gameover_timer-- == 1) s->root_step++;
  if (s->gameover_timer == fade_before_end) mc::sdStreamFadeOutN(30);
}

void rank_demo03(int32_t) {
  SYSTEM_WORK* s = sys_work();
  mc::sdStreamStopN();
  Work_init_all();
  s->main_step++;
  attract_clear_bytes_3_to_7();
  s->root_step = 0;
  uint8_t b = s->flag38;
  s->flag38 = static_cast<uint8_t>(b + 1);
  if ((b & 1) != 0) {
    s->flag90 = s->flag90 + 1 < 3 ? static_cast<uint8_t>(s->flag90 + 1) : 0;
    s->flag88 = rank_type_tbl__131[s->flag90];
  }
}

}  // extern "C"
