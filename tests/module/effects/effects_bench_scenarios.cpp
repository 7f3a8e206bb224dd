// Benchmark of the common battle effects: 300 works of sparks (routines 0-3), particles, guard
// and defence flashes, dizzy stars, flames, power-max, charge, rage and set09 pieces and sprite
// works animating through ef_char_move, with 20 afterimage pairs, both sides' resident pairs and
// both sides as fighter 0x0e with its eight bats each, whose kind the owners' frames change every
// 30 frames, over N fight frames of the object lists in the fight update's order; works that end
// (bats included) are made again at once. "effects_bench [frames]" prints microseconds a frame
// against the 16.68 ms frame.
#include "game/player/afterimage_ring.h"
#include "game/player/char_frame.h"
#include "tests/module/effects/bats_fixture.h"
#include "tests/module/effects/effect_bench.h"
#include "tests/module/objects/cell_runs.h"

using namespace effect_test;

namespace {

int32_t made;
uint32_t sprite_move;
int32_t frame_count;
constexpr int32_t kind_frames = 30;
constexpr uint8_t bat_kinds = 14;
alignas(4) CHAR_FRAME side_frames[2];

// Both sides' residents (0x17's and 0x1f's pairs, the owners' frames naming both numbers until the
// bats' formation row takes byte 18 over) and ten afterimage pairs a side that trail their owners
// for the whole run (kind 2, spacing 5).
void residents_and_afterimages(PLW* a, PLW* b) {
  for (uint32_t n = 3; n <= 9; n++) object_test::put_cell_run(n, 6);
  for (uint32_t k = 0; k < dt_records; k++) {
    const float alphas[2] = {0.35f, 0.6f};
    dt_tbl[3 * k] = 5;
    memcpy(&dt_tbl[3 * k + 1], alphas, 8);
  }
  PLW* both[2] = {a, b};
  for (int s = 0; s < 2; s++) {
    PLW* p = both[s];
    CHAR_FRAME& f = side_frames[s];
    reinterpret_cast<uint8_t*>(&f)[18] = static_cast<uint8_t>(3 + 6 * s);
    reinterpret_cast<uint8_t*>(&f)[19] = 4;
    p->wk.frame = port_addr(&f);
    p->wk.shown = 1;
    p->wk.rtn[0] = 0;
    p->wk.rtn[1] = 0x0a;  // escaping: kind 2 lives
    (s == 0 ? efct17_set : efct1f_set)(p);
    for (int i = 0; i < 10; i++) ef_zanzo_set(p, 2);
  }
}

// The bats each side lacks (kinds 1, 2, 3, 5, 6 and 9 release bats 4-7), made again.
void bats_up(PLW* p) {
  uint32_t live = 0;
  for (uint32_t at = Work_chain_top[0]; at != 0; at = work_at(at)->next) {
    const WORK* w = work_at(at);
    if (w->move == port_slot_of(pl0e_bat_main) && w->owner == port_addr(p)) live |= 1u << w->kind[0];
  }
  for (int32_t n = 0; n < 8; n++) {
    if ((live & (1u << n)) == 0) pl0e_bat_set(p, n);
  }
}

// A sprite work that loops animation 0 of the fixture's record.
void sprite_step(WORK* w) {
  if (ef_char_move(w) != 0 && w->frame_timer == 1) Push_work(w);
}

void sprite(PLW* p) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return;
  w->move = sprite_move;
  w->owner = port_addr(p);
  w->char_data = p->wk.char_data;
  ef_char_set(w, port_addr(object_test::image + sizeof(CHAR_DATA) + object_test::table_at), 0);
}

void top_up(PLW* a, PLW* b) {
  // Player 2 charges the gauge by hand for 64 frames in 128, so its glows loop, then end.
  static int32_t frame;
  b->wk.rtn[1] = (frame++ & 64) == 0 ? 11 : 0;
  uint8_t k = static_cast<uint8_t>(frame_count++ / kind_frames % bat_kinds);
  side_frames[0].voice23 = k;
  side_frames[1].voice23 = static_cast<uint8_t>((k + 7) % bat_kinds);
  side_frames[0].b15[3] = side_frames[1].b15[3] = static_cast<uint8_t>(k % 8);
  bats_up(a);
  bats_up(b);
  while (Work_free_ctr > 0) {
    switch (made++ % 13) {
      case 0:
        ef_hit_comn(a, 0, 40, made % 4, made % 4 == 2 ? 7 : made % 4 == 3 ? 8 + made % 9 : made % 6);
        break;
      case 1:
        hit_efct_set(b, 10, 50);
        break;
      case 2:
        ef_mark_comn(a, 0, 60, made % 6, made % 3);
        break;
      case 3:
        ef_just_dif_public(b, 0, 0, made % 3);
        break;
      case 4:
        ef_gcancel_set(a);
        break;
      case 5:
        if (Work_chain_ctr[4] < 8) ef_piyo_set(b);
        break;
      case 6:
        if (Work_chain_ctr[3] < 280) {
          a->element_running = 0;
          ef_fire_set(a);
        }
        break;
      case 7:
        ef_nagenuke_public(b, 20, 48, made % 2);
        break;
      case 8:
        ef_power_max_set(a, 0, 48);
        break;
      case 9:
        ef_tame_set(b);
        break;
      case 10:
        ef_pewto_set(a, 0, 64);
        break;
      case 11:
        ef_work_comn(b, 0, 40, made % 2, made % 16);
        break;
      default:
        sprite(made & 1 ? a : b);
        break;
    }
  }
}

}  // namespace

SCENARIO(effects_bench) {
  PLW* a = fresh_effects(0x0e);
  PLW* b = &player_work[1];
  bat_test::fill_tables();
  for (int s = 0; s < 2; s++) {
    memset(&side_frames[s], 0, sizeof side_frames[s]);
    player_work[s].wk.frame = port_addr(&side_frames[s]);
  }
  frame_count = 0;
  sprite_move = port_slot_of(&sprite_step);
  a->reaction_402[3] = 1;
  b->dizzy_pending = 1;
  made = 0;
  residents_and_afterimages(a, b);
  bench_effect_lists(bench_frames(), made, [a, b] { top_up(a, b); });
}
