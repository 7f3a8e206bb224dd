// Indexes from damaged disc data or broken rule modules: a live effect whose byte points past
// its table is reported once as a hole naming the table and index and erased at its move,
// never shown; and a mutation run of random creator arguments and random effect and owner bytes.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// One row of the table below. hole is the text the report must carry and also labels the case;
// make creates the effect on a fresh owner, and spoil damages the new work before its single step.
struct fault {
  const char* hole;
  void (*make)(PLW*);
  void (*spoil)(WORK*);
};

void spark2(PLW* p) { ef_hit_comn(p, 0, 0, 2, 7); }
void spark3(PLW* p) { ef_hit_comn(p, 0, 0, 3, 8); }
void particle(PLW* p) { hit_efct_set(p, 0, 0); }
void mark(PLW* p) { ef_mark_comn(p, 0, 0, 0, 0); }
void star(PLW* p) { ef_piyo_set(p); }
// reaction_402[3] is set before the creator runs, in the same order the benchmark uses for its
// flames.
void flame(PLW* p) {
  p->reaction_402[3] = 1;
  ef_fire_set(p);
}

const fault faults[] = {
    {"set02_jmp__172[4]", spark2, [](WORK* w) { w->kind[3] = 4; }},
    {"set02_e149_scl[9]", spark2, [](WORK* w) { w->kind[0] = 9; }},
    {"set02_mot_tbl4[8]", spark3, [](WORK* w) {
       // This row sets the phase and a running timer1 as well as the kind byte. The byte written
       // is 7 while the hole expected names index 8, so the two numbers are not meant to match.
       w->phase = 1;
       w->timer1 = 5;
       w->kind[2] = 7;
     }},
    {"particle_data[3]", particle, [](WORK* w) { w->kind[0] = 3; }},
    {"ef_guard_move: kind[6]", mark, [](WORK* w) { w->kind[0] = 6; }},
    {"sdt_tbl[4]", star, [](WORK* w) { w->kind[3] = 4; }},
    {"piyo_pos_tbl[48]", star, [](WORK* w) { port_at<PLW>(w->owner)->wk.char_id = w->char_id = 48; }},
    {"dt_tbl_00387DC0[6]", flame, [](WORK* w) { w->speed_x = 6; }},
    {"ef_piyo_jmp_tbl__54[7]", star, [](WORK* w) { w->phase = 7; }},
};

}  // namespace

TEST(effect_faults, an_index_past_its_table_is_a_hole_and_the_work_is_erased_unshown) {
  for (const fault& f : faults) {
    CASE(f.hole, 0);
    PLW* p = fresh_effects();
    // Holes are cleared after the fixture has filled its tables, so the count of 1 below covers
    // just the creator and the one step.
    port_holes_reset();
    f.make(p);
    // List 4 is looked at only when list 3 is empty. This works because one effect is made per
    // case; a second live effect on list 3 would be spoiled in its place.
    WORK* w = newest(3) != nullptr ? newest(3) : newest(4);
    ASSERT_TRUE(w != nullptr);
    f.spoil(w);
    EXPECT_FALSE(step(w));
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(flow_test::hole_calls(f.hole), 1u);
  }
}

namespace {

// a runs from -8 to 31 and b from -300 to 299. The remainder keeps the sign of a, so a = -8 gives
// a % 6 = -2 and the creators also receive negative kinds.
void random_creator(PLW* p) {
  int32_t a = static_cast<int32_t>(rand32() % 40) - 8, b = static_cast<int32_t>(rand32() % 600) - 300;
  switch (rand32() % 9) {
    case 0:
      ef_hit_comn(p, b, a, a % 6, a);
      break;
    case 1:
      ef_mark_comn(p, b, a, a % 8, a);
      break;
    case 2:
      ef_just_dif_public(p, a, b, a % 4);
      break;
    case 3:
      ef_nagenuke_public(p, b, a, a % 3);
      break;
    case 4:
      ef_gcancel_set(p);
      break;
    case 5:
      ef_piyo_set(p);
      break;
    case 6:
      ef_fire_set(p);
      break;
    case 7:
      hit_efct_set(p, b, a);
      break;
    default:
      ef_blocking_set(p);
      break;
  }
}

void spoil_work(WORK* w) {
  switch (rand32() % 6) {
    case 0:
      w->phase = static_cast<uint8_t>(rand32());
      break;
    case 1:
      w->kind[rand32() % 4] = static_cast<uint8_t>(rand32());
      break;
    case 2:
      w->timer0 = static_cast<int16_t>(rand32());
      break;
    case 3:
      w->timer1 = static_cast<int16_t>(rand32());
      break;
    case 4:
      w->frame_timer = static_cast<uint8_t>(rand32());
      break;
    default:
      // Gives -1 to 7. The fixture fills six flame records, so -1, 6 and 7 miss them and 0 to 5
      // hit.
      w->speed_x = static_cast<int32_t>(rand32() % 9) - 1;
      break;
  }
}

void spoil_owner(PLW* p) {
  // Byte offsets into PLW. They are tied to the struct's layout: moving a field changes what is
  // damaged here without a compile error.
  static const uint32_t bytes[] = {1, 4, 5, 6, 164, 334, 390, 394, 405, 410, 420};
  uint8_t* b = reinterpret_cast<uint8_t*>(p);
  b[bytes[rand32() % (sizeof bytes / sizeof bytes[0])]] = static_cast<uint8_t>(rand32());
}

// Random 8-byte frames in the fixture's animation block and random curve keys.
void spoil_data() {
  uint8_t* base = object_test::image + sizeof(CHAR_DATA) + object_test::frames_at;
  // 512 bytes are 64 frames, so durations, flags, pictures and events can all be hit.
  base[rand32() % 512] = static_cast<uint8_t>(rand32());
  // The first 16 bytes are exactly the grow curve (0-7) and the fade curve (8-15), which
  // fresh_effects places first. Key times are damaged as well as values.
  curve_image[rand32() % 16] = static_cast<uint8_t>(rand32());
}

}  // namespace

TEST(effect_faults, a_mutation_run_never_traps_and_keeps_every_work_accounted) {
  constexpr int32_t frames = 2000;
  PLW* p = fresh_effects();
  PLW* o = &player_work[1];
  // A fixed seed makes the sequence of rand32 draws repeat from run to run.
  mutation_seed = 194;
  WORK* list[work_pool_size];
  int32_t bad = 0;
  for (int32_t f = 0; f < frames; f++) {
    for (int32_t i = 0; i < 3; i++) random_creator(rand32() & 1 ? p : o);
    for (uint32_t l = 3; l <= 4; l++) {
      int32_t n = flow_test::list_works(l, list, work_pool_size);
      for (int32_t i = 0; i < n; i++) {
        if (rand32() % 8 == 0) spoil_work(list[i]);
      }
    }
    if (rand32() % 4 == 0) spoil_owner(rand32() & 1 ? p : o);
    if (rand32() % 4 == 0) spoil_data();
    // Stand-in attached objects animate through ef_char_move on random frames.
    WORK* a = Pull_work(nullptr, 0, pull_top);
    // The pool may be full after the creators, in which case this part is skipped. The work gets
    // no move here, so it is pushed back before run_lists walks the lists.
    if (a != nullptr) {
      a->char_data = p->wk.char_data;
      ef_char_set(a, port_addr(object_test::image + sizeof(CHAR_DATA) + object_test::table_at), rand32() % 90);
      ef_char_move(a);
      Push_work(a);
    }
    object_test::run_lists();
    // Bad frames are counted and checked once at the end, so a single lost work does not print a
    // failure for each later frame.
    if (object_test::works_accounted() != static_cast<int32_t>(work_pool_size)) bad++;
    player_work[0].super_freeze = player_work[1].super_freeze = 0;
  }
  EXPECT_EQ(bad, 0);
  Work_init();
}
