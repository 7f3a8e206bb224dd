// Fighter 0x17's attached objects on hand-made owners: what each creator type makes, what the
// five move entries copy before their pause, the copies' lives in the special-move mode and the
// intro figure's walk, wait and voice cues on the opponent's side.
#include <stdlib.h>

#include "game/objects/pls17.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold;

// The copies' animations 17-19, 28 and 50-52: a 1-frame frame, a 1-frame frame, a hold. The
// figure's 48: marker 1 for one frame, marker 0 with voice cue byte 2 set for one frame, marker
// 1 for one, then a hold; its answer 49: two frames and a hold.
void put_copy_anims() {
  const uint32_t copies[] = {17, 18, 19, 28, 50, 51, 52};
  for (uint32_t n : copies) {
    int16_t c = static_cast<int16_t>(100 * n);
    const frame8 a[] = {{1, 0, 0, 0, c, -1}, {1, 0, 0, 0, static_cast<int16_t>(c + 1), -1},
                        {1, hold, 0, 0, static_cast<int16_t>(c + 2), -1}};
    put_anim(n, a, 3);
  }
  static const frame8 a48[] = {
      {1, 0, 0, 1, 4800, -1}, {1, 0, 1, 0, 4801, -1}, {1, 0, 0, 1, 4802, -1}, {1, hold, 0, 0, 4803, -1}};
  static const frame8 a49[] = {{1, 0, 0, 0, 4900, -1}, {1, 0, 0, 0, 4901, -1}, {1, hold, 0, 0, 4902, -1}};
  put_anim(48, a48, 4);
  put_anim(49, a49, 3);
}

struct voice_call {
  uint8_t side, char_id;
  int32_t id;
};
voice_call voices[8];
int32_t voice_count;

void rec_voice(WORK* w, int32_t id) {
  if (voice_count < 8) voices[voice_count] = {w->side, w->char_id, id};
  voice_count++;
}

// Both players, player 1 of character 0x17 in special move mode 7, the opponent of 0x12.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x17);
  put_copy_anims();
  pl_opponent(p)->wk.char_id = 0x12;
  pl_opponent(p)->side_no = 1;
  owner_in(p, 0, 7, 1, 0);
  port_test::bind(pls17_call::VorqSnd_wk_vo_Req, rec_voice);
  voice_count = 0;
  return p;
}

void done() {
  port_test::unbind(pls17_call::VorqSnd_wk_vo_Req);
  unbind_models();
}

void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

// The works of list 0 from its head.
WORK* list0(int32_t i) {
  WORK* w = newest();
  while (w != nullptr && i-- > 0) w = w->next ? work_at(w->next) : nullptr;
  return w;
}

}  // namespace

TEST(pls17, each_creator_type_makes_its_objects_and_types_past_5_make_none) {
  struct made {
    void (*move)(WORK*);
    uint8_t kind, side;
  };
  struct type_case {
    int32_t type;
    int32_t count;
    made first, second;  // first is the older: the newer stands at the head
  };
  const type_case types[] = {
      {0, 2, {pls17_move5, 17, 0}, {pls17_move3, 18, 1}},
      {1, 1, {pls17_move, 18, 1}, {}},
      {2, 1, {pls17_move5, 19, 0}, {}},
      {3, 1, {pls17_move2, 28, 1}, {}},
      {4, 1, {pls17_move, 52, 0}, {}},
      {5, 1, {pls17_move4, 48, 0}, {}},
  };
  for (const type_case& k : types) {
    CASE("type", k.type);
    PLW* p = fresh_owner();
    p->strength = 2;
    p->side_no = 1;
    pls17_set(p, k.type);
    ASSERT_EQ(Work_chain_ctr[0], k.count);
    WORK* w = list0(k.count - 1);
    EXPECT_EQ(w->move, port_slot_of(k.first.move));
    EXPECT_EQ(w->kind[0], k.first.kind);
    EXPECT_EQ(w->kind[1], k.first.side);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, 0x17);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->live, 1);
    if (k.count == 2) {
      WORK* v = list0(0);
      EXPECT_EQ(v->move, port_slot_of(k.second.move));
      EXPECT_EQ(v->kind[0], k.second.kind);
      EXPECT_EQ(v->kind[1], k.second.side);
    }
  }
  CASE(nullptr, 0);

  // Type 4's kind follows the strength; types 6 and 255 make nothing; type 0 with one free work
  // makes only its first object; a record that is not a player's is a hole.
  PLW* p = fresh_owner();
  p->strength = 0;
  pls17_set(p, 4);
  EXPECT_EQ(newest()->kind[0], 50);
  Work_init();
  pls17_set(p, 6);
  pls17_set(p, -1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  while (Work_free_ctr > 1) Pull_work(nullptr, 3, pull_end);
  pls17_set(p, 0);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->kind[0], 17);
  Work_init();
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  const char* hole = "pls17_set: owner is not a player record";
  uint32_t before = flow_test::hole_calls(hole);
  pls17_set(&stray, 1);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 1);
  EXPECT_EQ(Work_free_ctr, 300);
  done();
}

TEST(pls17, move_entries_copy_stack_priority_flags_scale_and_alpha_by_their_form) {
  struct entry_case {
    int32_t type;
    int32_t index;  // in list 0 from the head
    int8_t prio;
    uint32_t flags;
    uint32_t alpha;   // bits, owner's alpha 0.5
    uint32_t scale_y;  // bits, owner's y scale 2.0
  };
  const float half = 0.5f, two = 2.0f;
  const uint32_t shaded = ps2_float_bits(ps2_float_mul(half, 0.7f));
  const entry_case entries[] = {
      {1, 0, 41, 0x420, ps2_float_bits(half), ps2_float_bits(two)},         // pls17_move, side 1
      {3, 0, 41, 0x420, ps2_float_bits(half), ps2_float_bits(two)},         // pls17_move2
      {0, 0, 41, 0x420, shaded, ps2_float_bits(two)},                       // pls17_move3
      {5, 0, 30, 0x400, ps2_float_bits(half), ps2_float_bits(two)},         // pls17_move4, side 0
      {0, 1, 39, 0x420, shaded, ps2_float_bits(ps2_float_mul(two, 1.5f))},  // pls17_move5
  };
  for (const entry_case& k : entries) {
    CASE("type", k.type * 10 + k.index);
    PLW* p = fresh_owner();
    pls17_set(p, k.type);
    WORK* w = list0(k.index);
    frames(1);
    // Paused frames: the copies are made, nothing runs.
    pl_opponent(p)->super_freeze = 1;
    p->wk.stack = 5;
    p->wk.prio = 40;
    p->wk.disp_flags = 0x400;
    p->wk.alpha = half;
    p->wk.rgb[1] = 0.25f;
    p->wk.scale_y = two;
    p->wk.scale_z = 3.0f;
    uint32_t frame = w->frame;
    frames(2);
    EXPECT_EQ(w->stack, 5);
    EXPECT_EQ(w->prio, k.prio);
    EXPECT_EQ(w->disp_flags, k.flags);
    EXPECT_EQ(ps2_float_bits(w->alpha), k.alpha);
    EXPECT_EQ(ps2_float_bits(w->scale_y), k.scale_y);
    EXPECT_TRUE(w->scale_z == 3.0f && w->rgb[1] == 0.0f);
    EXPECT_EQ(w->frame, frame);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls17, copies_start_at_the_owner_and_live_while_their_animation_and_the_special_last) {
  PLW* p = fresh_owner();
  p->wk.x = 0x00280008;
  p->wk.y = 0x00300000;
  p->wk.z = 0x00070005;
  p->wk.facing = 1;
  p->wk.pal_base = 8;
  p->wk.disp_flags = 0x400;
  pls17_set(p, 1);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->x, 0x00280008);
  EXPECT_EQ(w->y, 0x00300000);
  EXPECT_EQ(w->z, 0x00030005);
  EXPECT_TRUE(w->alpha == 1.0f);
  EXPECT_EQ(w->disp_flags, 0x420u);
  EXPECT_EQ(w->ss_char, 1800);
  EXPECT_EQ(w->facing, 1);
  EXPECT_EQ(w->pal_base, 8);
  EXPECT_EQ(work_margins(w)[0], 16);
  EXPECT_EQ(work_margins(w)[3], 32);
  EXPECT_TRUE(w->trans_type == 4 && w->trans_no == 1);

  // A run frame follows the owner's x only, and leaves the alpha flag to the owner.
  p->wk.x_int = 12;
  p->wk.y_int = 90;
  frames(1);
  EXPECT_EQ(w->x_int, 12);
  EXPECT_EQ(w->y_int, 0x30);
  EXPECT_EQ(w->ss_char, 1801);
  EXPECT_EQ(w->disp_flags, 0x400u);
  frames(1);
  EXPECT_EQ(w->ss_char, 1802);
  EXPECT_EQ(w->shown, 1);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Made in a win pose (routine 4): the start runs, the first run frame hides it, the next
  // erases it. Type 0's shade starts at 0.7 rather than the owner's alpha.
  p = fresh_owner();
  owner_in(p, 4, 0, 0, 0);
  pls17_set(p, 1);
  w = newest();
  frames(1);
  EXPECT_EQ(w->shown, 1);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->ss_char, 1800);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  p = fresh_owner();
  p->wk.alpha = 0.5f;
  pls17_set(p, 0);
  frames(1);
  EXPECT_TRUE(list0(0)->alpha == 0.7f && list0(1)->alpha == 0.7f);
  done();
}

TEST(pls17, the_intro_figure_walks_on_marked_frames_and_speaks_with_the_opponents_voice) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    PLW* v = pl_opponent(p);
    owner_in(p, 7, 0, 0, 0);
    p->wk.facing = facing;
    p->side_no = 0;
    p->wk.disp_flags = 0x400;
    pls17_set(p, 5);
    WORK* w = newest();
    frames(1);
    int32_t d = facing ? 1 : -1;
    EXPECT_EQ(w->x_int, -60 + d * 59);
    EXPECT_EQ(w->speed_x, d * 0x64000);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->ss_char, 4800);
    int32_t x = w->x;

    // Step 0: 4801 (marker 0, voice cue), 4802 (marker 1), 4803 (held, end).
    frames(1);
    EXPECT_EQ(w->ss_char, 4801);
    EXPECT_EQ(w->x, x);
    ASSERT_EQ(voice_count, 1);
    EXPECT_EQ(voices[0].side, 1);
    EXPECT_EQ(voices[0].char_id, 0x12);
    EXPECT_EQ(voices[0].id, 44);
    EXPECT_EQ(w->side, 0);
    EXPECT_EQ(w->char_id, 0x17);
    EXPECT_EQ(w->frame_b2, 0);
    EXPECT_EQ(w->disp_flags, 0x400u);
    frames(1);
    EXPECT_EQ(w->x, x + d * 0x64000);
    frames(2);
    EXPECT_EQ(w->rtn[0], 1);

    // Step 1 waits for the opponent's marker, then answers with animation 49 and a voice.
    frames(3);
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(voice_count, 1);
    v->wk.frame_b3 = 3;
    frames(1);
    EXPECT_EQ(w->rtn[0], 2);
    EXPECT_EQ(w->ss_char, 4900);
    ASSERT_EQ(voice_count, 2);
    EXPECT_TRUE(voices[1].side == 1 && voices[1].char_id == 0x12 && voices[1].id == 44);
    EXPECT_TRUE(w->side == 0 && w->char_id == 0x17);

    // Step 2 plays it out; the figure then hides and is erased.
    frames(2);
    EXPECT_EQ(w->ss_char, 4902);
    EXPECT_EQ(w->shown, 1);
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls17, random_types_owner_states_and_markers_never_trap_or_lose_a_work) {
  fresh_owner();
  srand(1717);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.frame_b3 = static_cast<uint8_t>(rand() % 3 == 0);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.prio = static_cast<int8_t>(rand());
      q.strength = static_cast<uint8_t>(rand() % 3);
      q.super_freeze = static_cast<uint8_t>(rand() % 8 == 0);
      if (rand() % 60 == 0) q.wk.char_id = rand() % 3 == 0 ? 0x12 : 0x17;
      if (rand() % 2 == 0) pls17_set(&q, rand() % 4 == 0 ? rand() % 256 : rand() % 6);
    }
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  done();
  Work_init();
}
