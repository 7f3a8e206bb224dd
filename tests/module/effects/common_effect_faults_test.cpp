// A mutation run of the creators, the common sets, dust and ground hits: random creator
// arguments, kinds, sub-kinds and move-table indexes, random bytes in their tables and in the
// owners' character id, facing and freeze flag, over 2,000 frames of the object lists.
#include "game/effects/effect_creators.h"

#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// One frame record for each player's owner. spoil_tables writes random bytes into them while
// followers read them.
alignas(4) CHAR_FRAME frames[2];
// The test sets this before the loop, because follower() copies it into each work it makes.
uint32_t follower_slot;

// A follower stand-in of list 0: plays what the owner's frame names.
void follower_step(WORK* w) {
  free_char_set(w);
  // A follower ends at random, on average after 64 frames, so works keep going back to the pool
  // for the creators to use again.
  if (rand32() % 64 == 0) Push_work(w);
}

void follower(PLW* p) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return;
  w->move = follower_slot;
  w->owner = port_addr(p);
  w->char_data = p->wk.char_data;
}

void random_creator(PLW* p) {
  // a runs from -4 to 19 and b from -150 to 149, so kinds and indexes fall off both ends of the
  // tables. As a set04 kind, for example, 10 is already past the step table.
  int32_t a = static_cast<int32_t>(rand32() % 24) - 4, b = static_cast<int32_t>(rand32() % 300) - 150;
  int32_t n = static_cast<int32_t>(rand32() % 12), c = static_cast<int32_t>(rand32() % 256);
  // Cases 0 to 12 call the game's creators, and the one value left, 13, makes a follower.
  switch (rand32() % 14) {
    case 0:
      ef_comn_set(p, b, a, a, n);
      break;
    case 1:
      ef_smoke_dash_set(p, a & 1);
      break;
    case 2:
      ef_jmp_set(p);
      break;
    case 3:
      ef_smoke_attack_set(p, n);
      break;
    case 4:
      ef_gr_hit_public(p, b, a, a);
      break;
    case 5:
      ef_explosion_set(&p->wk, b, a);
      break;
    case 6:
      efct_set_k(p, c, n % 4, a);
      break;
    case 7:
      efct_set_00280BF0(p, c, n % 4, a);
      break;
    case 8:
      free_set_002797D0(p, c, n);
      break;
    case 9:
      free_set_00277AF0(p, n);
      break;
    case 10:
      free_set_0028F3C0(p, n, c);
      break;
    case 11:
      efct_set(p);
      break;
    case 12:
      free_set_00284270(p, c, n % 6);
      break;
    default:
      follower(p);
      break;
  }
}

// A random byte of one of the tables these effects read.
void spoil_tables() {
  struct span {
    uint8_t* at;
    uint32_t size;
  };
  const span spans[] = {
      {reinterpret_cast<uint8_t*>(set04_scl_mot_x), sizeof set04_scl_mot_x},
      {reinterpret_cast<uint8_t*>(set04_alp_cnt), sizeof set04_alp_cnt},
      {reinterpret_cast<uint8_t*>(set04_time_tbl), sizeof set04_time_tbl},
      {reinterpret_cast<uint8_t*>(timer_tbl__124), sizeof timer_tbl__124},
      {reinterpret_cast<uint8_t*>(timer_tbl__163), sizeof timer_tbl__163},
      {reinterpret_cast<uint8_t*>(set04_e139_ang__150), sizeof set04_e139_ang__150},
      {reinterpret_cast<uint8_t*>(set09_char_tbl), sizeof set09_char_tbl},
      {reinterpret_cast<uint8_t*>(set09_anims), sizeof set09_anims},
      {reinterpret_cast<uint8_t*>(set09_time_tbl), sizeof set09_time_tbl},
      {reinterpret_cast<uint8_t*>(mot_data_tbl_00395FC0), sizeof mot_data_tbl_00395FC0},
      {reinterpret_cast<uint8_t*>(ef_gr_hit_tbl), sizeof ef_gr_hit_tbl},
      {reinterpret_cast<uint8_t*>(frames), sizeof frames},
  };
  // The table is picked first and the byte second, so a small table is hit as often as a large
  // one. The offset stays below the size, so the write never leaves the table.
  const span& s = spans[rand32() % (sizeof spans / sizeof spans[0])];
  s.at[rand32() % s.size] = static_cast<uint8_t>(rand32());
}

void spoil_owner(PLW* p) {
  // Byte offsets into PLW. The values stay within 0 to 3, so a spoiled flag often returns to 0.
  static const uint32_t bytes[] = {1, 164, 420};
  reinterpret_cast<uint8_t*>(p)[bytes[rand32() % 3]] = static_cast<uint8_t>(rand32() % 4);
}

void spoil_work(WORK* w) {
  // A work can thus get a kind, a time or a step that no creator would give it, in the middle of
  // its life.
  switch (rand32() % 4) {
    case 0:
      w->kind[rand32() % 4] = static_cast<uint8_t>(rand32());
      break;
    case 1:
      w->timer0 = static_cast<int16_t>(rand32());
      break;
    case 2:
      w->timer1 = static_cast<int16_t>(rand32());
      break;
    default:
      w->rtn[0] = static_cast<uint8_t>(rand32() % 4);
      break;
  }
}

}  // namespace

TEST(common_effect_faults, a_mutation_run_never_traps_and_keeps_every_work_accounted) {
  PLW* p = fresh_effects();
  PLW* o = &player_work[1];
  // A fixed seed repeats the same run, so a failure can be reproduced.
  mutation_seed = 196;
  follower_slot = port_slot_of(&follower_step);
  p->wk.frame = port_addr(&frames[0]);
  o->wk.frame = port_addr(&frames[1]);
  port_holes_reset();
  WORK* list[work_pool_size];
  int32_t bad = 0;
  for (int32_t f = 0; f < 2000; f++) {
    for (int32_t i = 0; i < 3; i++) random_creator(rand32() & 1 ? p : o);
    // The array has room for the whole pool, so the list always fits.
    int32_t n = flow_test::list_works(3, list, work_pool_size);
    for (int32_t i = 0; i < n; i++) {
      if (rand32() % 16 == 0) spoil_work(list[i]);
    }
    // All the spoiling comes before run_lists, so the moves meet the changed bytes in the same
    // frame.
    if (rand32() % 4 == 0) spoil_tables();
    if (rand32() % 8 == 0) spoil_owner(rand32() & 1 ? p : o);
    object_test::run_lists();
    // Lost works are counted here and checked once after the loop, so a single leak doesn't fill
    // the log with up to 2,000 failures.
    if (object_test::works_accounted() != static_cast<int32_t>(work_pool_size)) bad++;
  }
  EXPECT_EQ(bad, 0);
  // The index faults were reported, not read past their tables.
  EXPECT_TRUE(flow_test::hole_calls("free_mv_tbl__61[9]") > 0);
  EXPECT_TRUE(flow_test::hole_calls("ef_gr_hit_tbl[11]") > 0);
  EXPECT_TRUE(flow_test::hole_calls("set04_type_jmp__107[10]") > 0);
  // player_work is shared with other tests, so the random freeze flags are cleared and the pool is
  // set up anew.
  player_work[0].super_freeze = player_work[1].super_freeze = 0;
  Work_init();
}
