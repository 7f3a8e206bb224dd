// Benchmark of the common battle effects: 300 works of sparks (routines 0-3), particles, guard
// and defence flashes, dizzy stars, flames, power-max, charge, rage and set09 pieces and sprite
// works animating through ef_char_move, over N fight frames of the object lists in the fight
// update's order; works that end are made again at once. "effects_bench [frames]" prints
// microseconds a frame against the 16.68 ms frame.
#include "tests/module/effects/effect_bench.h"

using namespace effect_test;

namespace {

int32_t made;
uint32_t sprite_move;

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
  PLW* a = fresh_effects();
  PLW* b = &player_work[1];
  sprite_move = port_slot_of(&sprite_step);
  a->reaction_402[3] = 1;
  b->dizzy_pending = 1;
  made = 0;
  bench_effect_lists(bench_frames(), made, [a, b] { top_up(a, b); });
}
