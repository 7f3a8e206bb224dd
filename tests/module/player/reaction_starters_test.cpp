// The reaction starters: every hit kind 0-49 reaches its starter with its damage mode, airborne
// byte, element and animation, and only the standing ones start their mode at once; the knocked-
// out and trade cases, the down animation by down kind, the sleep's lying flag, and the element
// effect's pieces.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/damage_fixture.h"

using namespace damage_test;

namespace {

constexpr int8_t air_kept = 5;
constexpr uint8_t element_kept = 7;
constexpr int32_t kind_anim = -1;

struct starter {
  const char* name;
  uint8_t mode;
  int8_t air;       // air_kept: not written
  uint8_t element;  // element_kept: not written
  int32_t anim;     // kind_anim: damage_tbl[kind]
  bool now;
  bool faces;
};

constexpr starter s_normal{"dm_normal", 0, air_kept, element_kept, kind_anim, true, true};
constexpr starter s_tobi{"dm_tobi", 3, -1, 0, kind_anim, false, true};
constexpr starter s_down0{"dm_down0", 4, -1, element_kept, 52, false, false};  // down kind 2
constexpr starter s_fall{"airborne", 4, -1, element_kept, kind_anim, false, false};
constexpr starter s_fire{"dm_fire", 0, air_kept, 1, kind_anim, true, true};
constexpr starter s_dfire{"dm_dfire", 4, -1, 1, kind_anim, false, false};
constexpr starter s_psy{"dm_psy", 0, air_kept, 2, kind_anim, true, true};
constexpr starter s_dpsy{"dm_dpsy", 4, -1, 2, kind_anim, false, false};
constexpr starter s_goro{"dm_goro", 5, -1, element_kept, kind_anim, false, false};
constexpr starter s_delec{"dm_delec", 4, -1, 3, kind_anim, false, false};
constexpr starter s_sleep{"dm_sleep", 7, 0, element_kept, kind_anim, false, false};
constexpr starter s_kuzure{"dm_kuzure", 8, air_kept, 0, 47, false, true};
constexpr starter s_elec{"dm_elec", 0, air_kept, 3, kind_anim, true, true};
constexpr starter s_poison{"dm_poison", 9, air_kept, 2, kind_anim, true, true};
constexpr starter s_ranbu{"dm_ranbu", 0, 0, 0, 3, false, false};  // head hit: +564 < +566
constexpr starter s_pois{"dm_pois", 0, air_kept, 4, kind_anim, true, true};
constexpr starter s_dpois{"dm_dpois", 4, -1, 4, kind_anim, false, false};
constexpr starter s_vec0{"dm_vec0", 4, -1, element_kept, 36, false, false};
constexpr starter s_vec1{"dm_vec1", 4, -1, element_kept, 37, false, false};
constexpr starter s_vec2{"dm_vec2", 4, -1, element_kept, 39, false, false};
constexpr starter s_vec3{"dm_vec3", 4, -1, element_kept, 41, false, false};
constexpr starter s_vec4{"dm_vec4", 4, -1, element_kept, 42, false, false};
constexpr starter s_land{"dm_land", 0, 0, element_kept, kind_anim, true, true};
constexpr starter s_trabe{"dm_trabe", 0, air_kept, element_kept, 3, true, true};

// The starter of each hit kind.
const starter* const by_kind[50] = {
    &s_normal, &s_normal, &s_normal, &s_normal, &s_normal, &s_normal, &s_normal, &s_normal, &s_normal, &s_normal,
    &s_normal, &s_normal, &s_tobi,   &s_down0,  &s_fall,   &s_fall,   &s_normal, &s_normal, &s_fall,   &s_fire,
    &s_fire,   &s_dfire,  &s_psy,    &s_psy,    &s_dpsy,   &s_goro,   &s_fall,   &s_delec,  &s_fall,   &s_fall,
    &s_sleep,  &s_fall,   &s_sleep,  &s_kuzure, &s_normal, &s_elec,   &s_elec,   &s_poison, &s_down0,  &s_ranbu,
    &s_pois,   &s_pois,   &s_dpois,  &s_vec0,   &s_vec1,   &s_vec2,   &s_vec3,   &s_vec4,   &s_land,   &s_trabe,
};

// A hit of kind k, facing away from the opponent, with the sentinels the starters may overwrite.
PLW* hit_of(int8_t k, uint8_t stop) {
  PLW* p = hit(k);
  p->wk.facing = 0;
  p->airborne = air_kept;
  p->reaction_402[3] = element_kept;
  p->damage_mode = 0xEE;
  p->down_kind = 2;
  p->hit_choice[0] = 5;
  p->hit_choice[1] = 9;
  p->hit_stop = stop;
  return p;
}

int32_t pieces() { return Work_chain_ctr[3]; }

}  // namespace

TEST(reaction_starters, every_hit_kind_reaches_its_starter) {
  damage_session held;
  for (int8_t k = 0; k < 50; k++) {
    const starter& s = *by_kind[k];
    CASE(s.name, k);
    // With hit-stop: the starter alone.
    PLW* p = hit_of(k, 1);
    pl_move1(p);
    EXPECT_EQ(p->damage_mode, s.mode);
    EXPECT_EQ(p->airborne, s.air);
    EXPECT_EQ(p->reaction_402[3], s.element);
    uint32_t anim = s.anim == kind_anim ? static_cast<uint32_t>(k + 1) : static_cast<uint32_t>(s.anim);
    EXPECT_TRUE(dm_started(p, anim));
    EXPECT_EQ(p->wk.facing, s.faces ? 1 : 0);
    EXPECT_EQ(p->air_reactions, s.air == -1 ? 1 : 0);
    bool element = s.element != element_kept && s.element != 0;
    EXPECT_EQ(p->element_running, element ? s.element : 0);
    EXPECT_EQ(pieces(), element ? 4 : 0);
    EXPECT_EQ(p->wk.rtn[1], dm_phase_init);
    EXPECT_EQ(p->hit_stop, &s == &s_kuzure ? 0 : 1);
    // Without hit-stop only the standing starters go on into their mode in the same frame.
    p = hit_of(k, 0);
    pl_move1(p);
    EXPECT_EQ(p->wk.rtn[1], s.now ? dm_phase_move : dm_phase_init);
  }
}

TEST(reaction_starters, knocked_out_trades_and_downs) {
  damage_session held;
  // A knock-away of a knocked-out player, and a trade of one, are the airborne down.
  struct row {
    const char* what;
    int8_t kind;
    bool trade;
    int16_t vitality;
    uint8_t mode;
    uint32_t anim;
    int8_t kind_after;
  } rows[] = {
      {"knock-away", 12, false, 10, 3, 13, 12},
      {"knock-away knocked out", 12, false, -1, 4, 52, 12},
      {"trade", 39, true, 10, 3, 14, 13},
      {"trade knocked out", 39, true, -1, 4, 52, 13},
      {"no trade: body hit", 39, false, -1, 0, 6, 39},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = hit_of(r.kind, 1);
    p->vitality = r.vitality;
    p->hit_choice[0] = 9;
    p->hit_choice[1] = 5;
    if (r.trade) pl_routine_set(p2(), 1, 1, 0);
    pl_move1(p);
    EXPECT_EQ(p->damage_mode, r.mode);
    EXPECT_TRUE(dm_started(p, r.anim));
    EXPECT_EQ(p->hit_kind, r.kind_after);
    EXPECT_EQ(p->state_466, r.trade ? 1 : 0);
    EXPECT_EQ(p->reaction_402[3], 0);
    EXPECT_EQ(p->airborne, r.mode == 0 ? 0 : -1);
    EXPECT_EQ(p->wk.facing, r.mode == 3 ? 1 : 0);
  }
  // The down animation by down kind: 16 and above take the hit kind's animation.
  const uint8_t downs[] = {0, 15, 16, 200};
  for (uint8_t d : downs) {
    CASE("down kind", d);
    PLW* p = hit_of(13, 1);
    p->down_kind = d;
    pl_move1(p);
    EXPECT_TRUE(dm_started(p, d < 16 ? 50u + d : 14u));
  }
  // The ground snap of the airborne starters.
  PLW* p = hit_of(14, 1);
  answer(play_call::land_pos_ck, 1);
  pl_move1(p);
  EXPECT_TRUE(calls.has("land_pos_set"));
  // The sleep marks a player with vitality as lying.
  const int16_t vitalities[] = {1, 0, -1};
  for (int16_t v : vitalities) {
    CASE("sleep at vitality", v);
    p = hit_of(30, 1);
    p->vitality = v;
    pl_move1(p);
    EXPECT_EQ(p->lying, v > 0 ? 1 : 0);
  }
  // The crumple: +320 set, hit-stop gone, so the mode starts in the next frame.
  p = hit_of(33, 3);
  p->hit_stop_still = 2;
  pl_move1(p);
  EXPECT_EQ(p->round_flag, 1);
  EXPECT_EQ(p->hit_stop_still, 0);
  pl_move1(p);
  EXPECT_EQ(p->wk.rtn[1], dm_phase_move);
}

TEST(reaction_starters, element_effect_pieces) {
  damage_session held;
  PLW* p = hit_of(19, 1);
  p->wk.stack = 3;
  pl_move1(p);
  ASSERT_EQ(pieces(), 4);
  int32_t index_seen = 0;
  uint32_t move = port_slot_of(play_test::effect_stays);
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const WORK* w = work_at(a);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, move);
    EXPECT_EQ(w->char_id, p->wk.char_id);
    EXPECT_EQ(w->disp_flags, 1u);
    EXPECT_EQ(w->kind[0], 0);
    EXPECT_EQ(w->speed_x, 1);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(w->prio, -1);
    EXPECT_EQ(w->stack, 3);
    index_seen |= 1 << w->kind[3];
  }
  EXPECT_EQ(index_seen, 0xF);
  // The same element again makes nothing; another one replaces the kind with four new pieces.
  pl_routine_set(p, 1, 0, 0);
  pl_move1(p);
  EXPECT_EQ(pieces(), 4);
  p->hit_kind = 22;
  pl_routine_set(p, 1, 0, 0);
  pl_move1(p);
  EXPECT_EQ(pieces(), 8);
  EXPECT_EQ(p->element_running, 2);
  // An empty pool: neutral colour factors, and the kind stays set though nothing runs.
  p = hit_of(40, 1);
  while (Pull_work(nullptr, 0, pull_end) != nullptr) {
  }
  p->wk.rgb[0] = p->wk.rgb[1] = p->wk.rgb[2] = 0.25f;
  pl_move1(p);
  EXPECT_EQ(p->wk.rgb[0], 1.0f);
  EXPECT_EQ(p->wk.rgb[1], 1.0f);
  EXPECT_EQ(p->wk.rgb[2], 1.0f);
  EXPECT_EQ(p->element_running, 4);
  EXPECT_EQ(pieces(), 0);
}
