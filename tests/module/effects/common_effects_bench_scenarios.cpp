// Benchmark of the common sets, dust, smoke, ground hits and followers: 300 works of set04 (the
// delayed and the angle kinds, under a freeze), set09 blasts, dash smoke, jump dust and
// puffs, attack smoke, ground and wall hits and follower effects, over N fight frames of the
// object lists; works that end are made again at once. "common_effects_bench [frames]" prints
// microseconds a frame against the 16.68 ms frame.
#include "tests/module/effects/effect_bench.h"

using namespace effect_test;

namespace {

int32_t made;
uint32_t follower_move;
alignas(4) CHAR_FRAME owner_frame;

// A follower work of list 0 playing what the owner's frame names; it lives 40 frames.
void follower_step(WORK* w) {
  free_char_set(w);
  if (++w->timer0 >= 40) Push_work(w);
}

void follower(PLW* p) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return;
  w->move = follower_move;
  w->owner = port_addr(p);
  w->char_data = p->wk.char_data;
}

void top_up(PLW* a, PLW* b) {
  while (Work_free_ctr > 0) {
    switch (made++ % 8) {
      case 0: {
        static const int32_t kinds[] = {0, 3, 4, 7, 8};
        ef_comn_set(a, 10, 0, kinds[made % 5], made % 9);
        break;
      }
      case 1:
        ef_explosion_set(&b->wk, 20, 40);
        break;
      case 2:
        ef_smoke_dash_set(a, made & 1);
        break;
      case 3:
        if (Work_free_ctr >= 2) ef_jmp_set(b);
        else ef_smoke_dash_set(b, 0);
        break;
      case 4:
        ef_smoke_attack_set(a, 12);
        break;
      case 5:
        ef_gr_hit_public(b, 30, 0, made % 11);
        break;
      default:
        follower(made & 1 ? a : b);
        break;
    }
  }
}

}  // namespace

SCENARIO(common_effects_bench) {
  PLW* a = fresh_effects();
  PLW* b = &player_work[1];
  follower_move = port_slot_of(&follower_step);
  reinterpret_cast<uint8_t*>(&owner_frame)[18] = 2;
  a->wk.frame = b->wk.frame = port_addr(&owner_frame);
  a->super_freeze = 1;  // set04 lives only under a freeze
  made = 0;
  bench_effect_lists(bench_frames(), made, [a, b] { top_up(a, b); });
  a->super_freeze = 0;
}
