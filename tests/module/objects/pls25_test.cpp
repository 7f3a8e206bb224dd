// Fighter 0x25's effects on hand-made owners: the creator's record, the one-shot kinds that
// follow the owner or stay put, and the contact effect that waits hidden for the attack to
// connect, shows on the opponent at the owner's floor with its voice, or goes unseen.
#include "game/objects/pls25.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

int32_t voices, last_voice;
WORK* voiced;
void rec_voice(WORK* w, int32_t v) {
  voices++;
  last_voice = v;
  voiced = w;
}

// Player 1 of 0x25 at x -10, y 30 on a floor at 5, facing +x, attacking; player 2 at 60, 50.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x25);
  put_cell_run(20, 4);
  put_cell_run(25, 4);
  p->wk.x_int = -10;
  p->wk.y_int = 30;
  p->floor_y = 5;
  p->wk.facing = 1;
  p->wk.alpha = 0.5f;
  p->airborne = 1;  // +343: the attack is active
  player_work[1].wk.y_int = 50;
  voices = 0;
  voiced = nullptr;
  port_test::bind(pls25_call::VorqSnd_wk_vo_Req, rec_voice);
  return p;
}

void done() {
  port_test::unbind(pls25_call::VorqSnd_wk_vo_Req);
  unbind_models();
}

}  // namespace

TEST(pls25, the_creator_stores_the_animation_and_the_owners_place_and_refuses_other_kinds) {
  PLW* p = fresh_owner();
  uint32_t made = pls25_set(p, 1, 20);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  WORK* w = newest();
  EXPECT_EQ(made, port_addr(w));
  EXPECT_EQ(w->move, port_slot_of(pls25_move));
  EXPECT_EQ(w->kind[0], 1);
  EXPECT_EQ(w->kind[1], 20);
  EXPECT_EQ(w->x_int, -10);
  EXPECT_EQ(w->y_int, 30);
  uint32_t before = hole_calls("pls25_set: kind past pls25_jmp_tbl__44");
  EXPECT_EQ(pls25_set(p, 3, 0), 0u);
  EXPECT_EQ(hole_calls("pls25_set: kind past pls25_jmp_tbl__44"), before + 1);
  leave_free(0);
  EXPECT_EQ(pls25_set(p, 0, 20), 0u);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  done();
}

TEST(pls25, kind_0_follows_the_owner_and_kind_1_stays_where_it_was_made_until_the_animation_ends) {
  for (int32_t kind = 0; kind < 2; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    pls25_set(p, kind, 20);
    WORK* w = newest();
    run_lists();
    EXPECT_EQ(w->ss_char, 2000);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->stack, 2);
    EXPECT_EQ(w->prio, 0);
    EXPECT_EQ(w->alpha, 0.5f);
    EXPECT_EQ(w->facing, 1);
    p->wk.x_int = 40;
    run_lists();
    EXPECT_EQ(w->x_int, kind == 0 ? 40 : -10);
    // The alpha is taken only by the start.
    p->wk.alpha = 1.0f;
    run_frames(2);
    EXPECT_EQ(w->alpha, 0.5f);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls25, the_contact_effect_shows_on_the_opponent_at_contact_with_voice_42_once) {
  const uint8_t contacts[] = {1, 0xFF, 0xFE};
  for (uint8_t c : contacts) {
    CASE("contact", c);
    PLW* p = fresh_owner();
    pls25_set(p, 2, 0);
    WORK* w = newest();
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->x_int, 60);
    EXPECT_EQ(w->y_int, 5);
    EXPECT_EQ(w->ss_char, 2500);
    run_frames(3);
    EXPECT_EQ(w->ss_char, 2500);  // not stepped while it waits
    EXPECT_EQ(voices, 0);
    player_work[1].wk.x_int = 75;
    p->attack_result = c;
    run_lists();
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x_int, 75);
    EXPECT_EQ(w->y_int, 5);
    EXPECT_EQ(voices, 1);
    EXPECT_EQ(last_voice, 42);
    EXPECT_TRUE(voiced == w);
    // It keeps the place of the contact and asks for the voice no more.
    player_work[1].wk.x_int = 99;
    p->airborne = 0;
    run_lists();
    EXPECT_EQ(w->x_int, 75);
    EXPECT_EQ(w->ss_char, 2501);
    run_frames(2);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(voices, 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls25, a_missed_attack_takes_it_away_unseen_and_the_freeze_and_damage_rules_hold) {
  PLW* p = fresh_owner();
  pls25_set(p, 2, 0);
  WORK* w = newest();
  run_lists();
  p->airborne = 0;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(voices, 0);

  // The opponent's freeze: no test until it clears.
  p->airborne = 1;
  pls25_set(p, 2, 0);
  w = newest();
  run_lists();
  player_work[1].super_freeze = 1;
  p->attack_result = 1;
  run_frames(3);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(voices, 0);
  player_work[1].super_freeze = 0;
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(voices, 1);

  // The owner's damage flag releases every one at once.
  pls25_set(p, 0, 20);
  pls25_set(p, 1, 20);
  run_lists();
  ASSERT_EQ(Work_chain_ctr[0], 3);
  p->reaction_402[0] = 1;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  done();
}
