// A mutation run of the gauge effects, the set09 creator and the kind objects' routines: random
// creator arguments, random owner bytes (+1, routine bytes, +172, the gauge, the CPU level, the
// special number, the frame code and frame byte 16) and random bytes of the power-max pieces'
// table, over 2,000 frames of the object lists.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

alignas(4) uint8_t frame_bytes[20];
uint32_t object_slot;

// A kind object stand-in of list 0 that runs the routines on itself.
void object_step(WORK* w) {
  switch (rand32() % 5) {
    case 0:
      ty01_ofst_sub(w);
      break;
    case 1:
      type03_mv00(w);
      break;
    case 2:
      type05_pos_set(w);
      break;
    case 3:
      type05_rate_set(w);
      break;
    default:
      type02_target_set(w, port_at<PLW>(w->owner), static_cast<int32_t>(rand32() % 140) - 20);
      break;
  }
  if (rand32() % 32 == 0) Push_work(w);
}

void random_creator(PLW* p) {
  int32_t a = static_cast<int32_t>(rand32() % 300) - 150, b = static_cast<int32_t>(rand32() % 300) - 150;
  int32_t k = static_cast<int32_t>(rand32() % 4) - 1, s = static_cast<int32_t>(rand32() % 20) - 4;
  switch (rand32() % 7) {
    case 0:
      ef_power_max_set(p, a, b);
      break;
    case 1:
      ef_tame_set(p);
      break;
    case 2:
      ef_pewto_set(p, a, b);
      break;
    case 3:
      ef_mark_comn_002C5330(p, a, b, k, s);
      break;
    case 4:
      ef_work_comn(p, a, b, k, s);
      break;
    case 5:
      hansya_set(p);
      break;
    default: {
      WORK* w = Pull_work(nullptr, 0, pull_top);
      if (w == nullptr) break;
      w->move = object_slot;
      w->owner = port_addr(p);
      w->char_data = p->wk.char_data;
      w->facing = static_cast<uint8_t>(rand32() & 1);
      break;
    }
  }
}

void spoil_owner(PLW* p) {
  static const uint32_t bytes[] = {1, 4, 5, 6, 172, 173, 177, 179, 482, 483, 477, 512, 513};
  uint8_t* b = reinterpret_cast<uint8_t*>(p);
  b[bytes[rand32() % (sizeof bytes / sizeof bytes[0])]] = static_cast<uint8_t>(rand32());
}

}  // namespace

TEST(gauge_routine_faults, a_mutation_run_never_traps_and_keeps_every_work_accounted) {
  constexpr int32_t frames = 2000;
  PLW* p = fresh_effects();
  PLW* o = &player_work[1];
  object_slot = port_slot_of(&object_step);
  mutation_seed = 214;
  p->wk.frame = o->wk.frame = port_addr(frame_bytes);
  int32_t bad = 0;
  for (int32_t f = 0; f < frames; f++) {
    for (int32_t i = 0; i < 3; i++) random_creator(rand32() & 1 ? p : o);
    if (rand32() % 3 == 0) spoil_owner(rand32() & 1 ? p : o);
    if (rand32() % 4 == 0) pms_tbl[rand32() % 9] = static_cast<uint8_t>(rand32());
    if (rand32() % 4 == 0) frame_bytes[16] = static_cast<uint8_t>(rand32());
    // Now and then the owners charge, so the glow runs its loop.
    if (rand32() % 8 == 0) {
      PLW* q = rand32() & 1 ? p : o;
      q->wk.phase = 1;
      q->wk.rtn[0] = 0;
      q->wk.rtn[1] = 11;
    }
    object_test::run_lists();
    if (object_test::works_accounted() != static_cast<int32_t>(work_pool_size)) bad++;
  }
  EXPECT_EQ(bad, 0);
  Work_init();
}
