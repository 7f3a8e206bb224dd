// Fighter 0x08's mask, nails and win-pose effect on hand-made owners: the events that count down and
// then knock an item off one time in four, the nails' box sets, an empty pool at a removal, the
// thrown item's flight and landing, the pick-up's conditions, the pictures the frame lookup picks,
// the freeze and the hidden state, and a mutation run.
#include <string.h>

#include "game/effects/mask_nails.h"
#include "game/player/char_frame.h"
#include "tests/module/effects/effect_fixture.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using effect_test::rnd_seed;

namespace {

constexpr int32_t one = 0x10000;
constexpr int16_t dropped_cell = 500, nails_cell = 600, mask_cell = 700;
constexpr uint32_t t0 = 0x1000, t1 = 0x2000;  // the first box-table offsets of the two sets
constexpr uint32_t lookup_at = 0x400;

alignas(16) uint8_t box_image[0x400 + 2 * 1024];
alignas(4) CHAR_FRAME owner_frame;

uint8_t* anim_base() { return image + sizeof(CHAR_DATA); }

// A single held frame of cell `cell` appended to the fixture's animation block: its offset.
uint32_t put_hold(int16_t cell) {
  uint32_t at = image_used;
  frame8 f{1, flag_hold, 0, 0, cell, -1};
  memcpy(anim_base() + at, &f, 8);
  image_used += 8;
  return at;
}

// A table of n animations of held cells first + k: its offset.
uint32_t put_holds(int16_t first, uint32_t n) {
  uint32_t offs[4];
  for (uint32_t k = 0; k < n; k++) offs[k] = put_hold(static_cast<int16_t>(first + k));
  uint32_t at = image_used;
  memcpy(anim_base() + at, offs, 4 * n);
  image_used += 4 * n;
  return at;
}

void put_word(uint8_t* block, uint32_t at, uint32_t v) { memcpy(block + at, &v, 4); }

// The box set at B + at: entries at + 16 k.
void put_set(uint32_t at, uint32_t entries) {
  for (uint32_t k = 0; k < 5; k++) put_word(box_image, at + 4 * k, entries + 16 * k);
}

uint32_t box_base() { return port_addr(box_image); }

// The fighter's five box addresses are those of the set whose entries start at `entries`.
bool boxes_are(const PLW* p, uint32_t entries) {
  for (uint32_t k = 0; k < 5; k++) {
    if (p->box_tables[k] != box_base() + entries + 16 * k) return false;
  }
  return true;
}

// Player 1 of character 0x08 at x 40 (y 50, floor 10) with scales 1.5, in play and shown, on the
// item tables: dropped animations 0-3 cells 500-503, nails 600-603, mask 700-703; the lookup gives
// for byte 18 = 0 nails byte 19 and mask 3 - byte 19, for byte 18 = 1 nails 3 and mask 0. Its
// boxes are the normal set T1.
PLW* fresh_fighter() {
  PLW* p = effect_test::fresh_effects(0x08);
  uint32_t dropped = put_holds(dropped_cell, 4);
  uint32_t nails = put_holds(nails_cell, 4), mask = put_holds(mask_cell, 4);
  uint32_t worn = image_used;
  put_word(anim_base(), worn, nails);
  put_word(anim_base(), worn + 4, mask);
  image_used += 8;
  put_word(anim_base(), 8, dropped);
  put_word(anim_base(), 16, worn);  // effect animation 0, which nothing of 0x08 plays, gives way
  memset(box_image, 0, sizeof box_image);
  reinterpret_cast<CHAR_DATA*>(image)->boxes = box_base();
  put_word(box_image, 8, 0x40);
  put_set(0x40, t1);
  put_word(box_image, 32, 0x60);
  put_word(box_image, 0x60, 0x80);
  put_word(box_image, 0x64, lookup_at);
  put_set(0x80, t0);
  for (uint16_t b19 = 0; b19 < 4; b19++) {
    uint16_t e[2] = {b19, static_cast<uint16_t>(3 - b19)};
    memcpy(box_image + lookup_at + 4 * b19, e, 4);
    uint16_t f[2] = {3, 0};
    memcpy(box_image + lookup_at + 1024 + 4 * b19, f, 4);
  }
  for (PLW& q : player_work) {
    q.wk.frame = port_addr(&owner_frame);
    for (uint32_t k = 0; k < 5; k++) q.box_tables[k] = box_base() + t1 + 16 * k;
  }
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.x_int = 40;
  p->wk.y_int = 50;
  p->floor_y = 10;
  p->wk.scale_x = p->wk.scale_y = 1.5f;
  p->wk.shown = 1;
  p->wk.prio = 5;
  p->wk.stack = 3;
  return p;
}

void run(WORK* w) { port_slot_call<void(WORK*)>(w->move, "mask test move", w); }

// ---- Voices ----

int32_t voices[8], voice_count;
void rec_voice(PLW*, int32_t id) {
  if (voice_count < 8) voices[voice_count] = id;
  voice_count++;
}
void rec_common_voice(PLW*, int32_t id) { rec_voice(nullptr, 1000 + id); }

struct voice_watch {
  voice_watch() {
    voice_count = 0;
    port_test::bind(mask_call::VorqSnd_pl_vo_Req, rec_voice);
    port_test::bind(mask_call::VorqSnd_cm_vo_Req, rec_common_voice);
  }
  ~voice_watch() {
    port_test::unbind(mask_call::VorqSnd_pl_vo_Req);
    port_test::unbind(mask_call::VorqSnd_cm_vo_Req);
  }
};

bool voices_are(const int32_t* ids, int32_t n) {
  if (voice_count != n) return false;
  for (int32_t i = 0; i < n; i++) {
    if (voices[i] != ids[i]) return false;
  }
  return true;
}

// The next Rnd draw, the generator left where it was.
uint32_t next_rnd() {
  rnd_seed s;
  uint32_t r = Rnd();
  s.back();
  return r;
}

struct item_row {
  const char* what;
  void (*worn_move)(WORK*);
  void (*dropped_move)(WORK*);
  uint32_t worn, event;
  uint8_t countdown;
  int32_t voices[2], voice_n;
};

const item_row items[] = {
    {"mask", efct08_mask_move, mask_move, item_mask_worn, item_mask_event, 16, {2, 0}, 1},
    {"nails", efct08_nail_move, nail_move, item_nails_worn, item_nail_event, 8, {2, 45}, 2},
};

uint8_t countdown(const WORK* w) { return w->kind[work_kind34_byte]; }

// A dropped mask or nails object of the fighter, not yet run.
WORK* dropped(PLW* p, bool nails) {
  if (nails) {
    nail_set(p);
  } else {
    mask_set(p);
  }
  return newest();
}

}  // namespace

// ---- Worn items and their removal ----

TEST(mask_nails, events_count_down_without_a_draw_then_each_drops_the_item_one_time_in_four) {
  int i = 0;
  for (int pass = 0; pass < 2; pass++) {
    bool empty_pool = pass == 1;
    for (const item_row& r : items) {
      CASE(r.what, i++);
      PLW* p = fresh_fighter();
      // The game's own sequence: a state an earlier test left may cycle with no 0 in its low bits.
      RndInit();
      voice_watch vw;
      pl08_init(p);
      ASSERT_EQ(Work_chain_ctr[0], 2);
      EXPECT_EQ(p->variant, 1);
      EXPECT_EQ(p->char_work[item_nails_worn] + p->char_work[item_mask_worn], 2);
      WORK* w = object_of(r.worn_move);
      ASSERT_TRUE(w != nullptr);
      run(w);
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(countdown(w), r.countdown);
      // The counted events draw nothing.
      for (uint8_t n = 1; n <= r.countdown; n++) {
        rnd_seed before;
        p->char_work[r.event] = 1;
        run(w);
        EXPECT_EQ(p->char_work[r.event], 0);
        EXPECT_EQ(countdown(w), r.countdown - n);
        EXPECT_EQ(Krnd0 * 256 + Krnd1, before.a * 256 + before.b);
      }
      // Then one draw per event until r & 3 is 0.
      int32_t events = 0;
      while (events < 200 && (next_rnd() & 3) != 0) {
        p->char_work[r.event] = 1;
        run(w);
        events++;
        EXPECT_EQ(voice_count, 0);
        EXPECT_EQ(countdown(w), 0);
      }
      ASSERT_TRUE(events < 200);
      if (empty_pool) leave_free(0);
      p->char_work[r.event] = 1;
      run(w);
      EXPECT_TRUE(voices_are(r.voices, r.voice_n));
      EXPECT_EQ(countdown(w), r.countdown);
      // The item is worn and drawn until the dropped object's int; with no work free it stays.
      EXPECT_EQ(p->char_work[r.worn], 1);
      EXPECT_EQ(w->shown, 1);
      WORK* d = object_of(r.dropped_move);
      EXPECT_EQ(d != nullptr, !empty_pool);
      bool nails = r.worn == item_nails_worn;
      if (nails) {
        EXPECT_EQ(p->variant, empty_pool ? 1 : 0);
        EXPECT_TRUE(boxes_are(p, empty_pool ? t1 : t0));
      }
      if (d == nullptr) continue;
      run(d);
      run(w);
      EXPECT_EQ(p->char_work[r.worn], 0);
      EXPECT_EQ(p->variant, nails ? 0 : 1);
      EXPECT_EQ(w->shown, 0);
      EXPECT_EQ(d->shown, 1);
    }
  }
}

TEST(mask_nails, an_event_raised_while_the_item_is_off_waits_for_the_pick_up) {
  PLW* p = fresh_fighter();
  WORK* w = efct08_mask_set(p);
  ASSERT_TRUE(w != nullptr);
  run(w);
  p->char_work[item_mask_worn] = 0;
  p->char_work[item_mask_event] = 1;
  for (int f = 0; f < 3; f++) run(w);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(p->char_work[item_mask_event], 1);
  EXPECT_EQ(countdown(w), 16);
  p->char_work[item_mask_worn] = 1;
  run(w);
  EXPECT_EQ(p->char_work[item_mask_event], 0);
  EXPECT_EQ(countdown(w), 15);
  EXPECT_EQ(w->shown, 1);
}

// ---- Pictures ----

TEST(mask_nails, the_frame_lookup_picks_each_items_picture_and_a_bad_lookup_starts_nothing) {
  PLW* p = fresh_fighter();
  WORK* m = efct08_mask_set(p);
  WORK* n = efct08_nail_set(p);
  p->shake_offset = -1;
  struct row {
    uint8_t b18, b19;
    int16_t nails, mask;
  } rows[] = {{0, 0, 600, 703}, {0, 2, 602, 701}, {1, 1, 603, 700}};
  int i = 0;
  for (const row& r : rows) {
    CASE("bytes 18/19", i++);
    owner_frame.b15[3] = r.b18;
    owner_frame.b15[4] = r.b19;
    run(m);
    run(n);
    EXPECT_EQ(n->ss_char, r.nails);
    EXPECT_EQ(m->ss_char, r.mask);
  }
  // Both drawn shifted by the fighter's shake, at its facing; the mask one priority behind it,
  // the nails two; the angle taken from the fighter.
  EXPECT_EQ(m->x_int, 39);
  EXPECT_EQ(n->x_int, 39);
  EXPECT_EQ(m->prio, 4);
  EXPECT_EQ(n->prio, 3);
  p->wk.roll = 0x1234;
  run(m);
  EXPECT_EQ(m->roll, 0x1234);
  // A lookup leaving module memory: one hole, the picture stays.
  put_word(box_image, 0x64, 0xFFFF0000u);
  owner_frame.b15[4] = 3;
  for (int f = 0; f < 3; f++) run(m);
  EXPECT_EQ(m->ss_char, 700);
  EXPECT_EQ(holes_named("worn item frame lookup"), 1);
}

// ---- Dropped items ----

TEST(mask_nails, the_dropped_item_flies_toward_the_middle_rises_and_lands_where_it_goes_below_the_floor) {
  struct row {
    const char* what;
    int16_t x;
    uint8_t facing;
    int32_t speed_x;
  } rows[] = {{"x 40", 40, 0, -one}, {"x 40 facing", 40, 1, -one}, {"x -40", -40, 1, one}, {"x 0", 0, 0, one}};
  int i = 0;
  for (int pass = 0; pass < 2; pass++) {
    bool nails = pass == 1;
    for (const row& r : rows) {
      CASE(r.what, i++);
      PLW* p = fresh_fighter();
      p->wk.x_int = r.x;
      p->wk.facing = r.facing;
      p->wk.phase = 2;  // no pick-up once it lies
      WORK* d = dropped(p, nails);
      run(d);
      // Placed 10 × 1.5 toward smaller x and 85 × 1.5 (truncated) above, then one step of flight.
      EXPECT_EQ(d->x, (r.x - 15) * one + r.speed_x);
      EXPECT_EQ(d->y, (50 + 127 + 4) * one);
      EXPECT_EQ(d->speed_y, 4 * one - one / 8);
      EXPECT_EQ(d->ss_char, dropped_cell + (nails ? 2 : 0));
      EXPECT_EQ(d->facing, r.facing);
      EXPECT_EQ(d->trans_no, 5);
      EXPECT_EQ(d->prio, nails ? 3 : 4);
      int32_t frames = 1;
      while (frames < 200 && d->rtn[0] == 0) {
        run(d);
        frames++;
      }
      // 177 + 4n - n(n-1)/16 first falls below 10 at n = 94.
      EXPECT_EQ(frames, 94);
      EXPECT_EQ(d->y, 10 * one);
      EXPECT_EQ(d->ss_char, dropped_cell + (nails ? 3 : 1));
      EXPECT_EQ(d->x_int, r.x - 15 + 94 * (r.speed_x / one));
    }
  }
}

TEST(mask_nails, a_lying_item_is_picked_up_within_23_pixels_by_a_fighter_standing_in_play) {
  struct row {
    const char* what;
    int16_t dx;
    uint8_t phase, routine, mode;
    int8_t air;
    uint8_t crouch;
    bool picks;
  } rows[] = {
      {"dx 23", 23, 1, 0, 0, 0, 0, true},         {"dx -23 in mode 2", -23, 1, 0, 2, 0, 0, true},
      {"dx 24", 24, 1, 0, 0, 0, 0, false},        {"mode 1", 0, 1, 0, 1, 0, 0, false},
      {"routine 1", 0, 1, 1, 0, 0, 0, false},     {"not in play", 0, 2, 0, 0, 0, 0, false},
      {"in the air", 0, 1, 0, 0, -1, 0, false},   {"crouching", 0, 1, 0, 0, 0, 1, false},
  };
  int i = 0;
  for (const item_row& item : items) {
    bool nails = item.worn == item_nails_worn;
    for (const row& r : rows) {
      PLW* p = fresh_fighter();
      WORK* d = dropped(p, nails);
      CASE(r.what, i++);
      voice_watch vw;
      run(d);
      d->rtn[0] = 1;  // lying
      d->x_int = static_cast<int16_t>(p->wk.x_int + r.dx);
      for (uint32_t k = 0; k < 5; k++) p->box_tables[k] = box_base() + t0 + 16 * k;
      owner_in(p, r.routine, r.mode, 0, 0);
      p->wk.phase = r.phase;
      p->airborne = r.air;
      p->crouching = r.crouch;
      run(d);
      EXPECT_EQ(work_linked(d), !r.picks);
      uint32_t worn = item.worn;
      EXPECT_EQ(p->char_work[worn], r.picks ? 1 : 0);
      const int32_t nail_voices[] = {15, 45}, mask_voices[] = {1055};
      if (r.picks) {
        EXPECT_TRUE(nails ? voices_are(nail_voices, 2) : voices_are(mask_voices, 1));
      } else {
        EXPECT_EQ(voice_count, 0);
      }
      if (nails) {
        EXPECT_EQ(p->variant, r.picks ? 1 : 0);
        EXPECT_TRUE(boxes_are(p, r.picks ? t1 : t0));
      }
    }
  }
}

TEST(mask_nails, the_freeze_holds_the_dropped_items_and_the_win_pose_effect_but_not_the_worn_ones) {
  PLW* p = fresh_fighter();
  put_cell_run(3, 8);
  owner_frame.marker = 3;
  WORK* m = efct08_mask_set(p);
  efct08_set(p);
  WORK* e = newest();
  mask_set(p);
  WORK* d = newest();
  run_lists();
  EXPECT_EQ(e->ss_char, 300);
  EXPECT_EQ(e->shown, 1);
  int32_t dx = d->x, dy = d->y;
  player_work[1].super_freeze = 1;
  p->wk.x_int = 60;
  owner_frame.b15[4] = 1;
  p->wk.roll = 0x100;
  run_frames(3);
  EXPECT_EQ(m->x_int, 60);
  EXPECT_EQ(m->ss_char, 702);
  EXPECT_EQ(m->roll, 0x100);
  EXPECT_EQ(d->x, dx);
  EXPECT_EQ(d->y, dy);
  EXPECT_EQ(e->ss_char, 300);
  EXPECT_EQ(e->x_int, 40);
  player_work[1].super_freeze = 0;
  run_lists();
  EXPECT_EQ(e->ss_char, 301);
  EXPECT_EQ(e->x_int, 60);
  EXPECT_NE(d->y, dy);
  // While the fighter's +394 is 5 the dropped item is not drawn; the fighter's hit-stop holds the
  // win-pose effect's animation; a marker of 0 hides it.
  p->element_running = 5;
  p->hit_stop_still = 1;
  run_lists();
  EXPECT_EQ(d->shown, 0);
  EXPECT_EQ(e->ss_char, 301);
  p->element_running = 0;
  p->hit_stop_still = 0;
  run_lists();
  EXPECT_EQ(d->shown, 1);
  EXPECT_EQ(e->ss_char, 302);
  owner_frame.marker = 0;
  run_lists();
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->kind[work_kind34_byte], 0);
  // A fighter of another character takes every object away.
  p->wk.char_id = 0x01;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
}

// ---- Bad input ----

TEST(mask_nails, random_fighter_states_and_frames_trap_nothing_keep_300_works_and_only_t0_or_t1_boxes) {
  PLW* p = fresh_fighter();
  effect_test::lcg numbers{0x0213u};
  auto next = [&numbers] { return numbers.next(); };
  pl08_init(p);
  Krnd0 = 17;
  Krnd1 = 91;
  bool bad_boxes = false, bad_works = false;
  uint8_t* frame = reinterpret_cast<uint8_t*>(&owner_frame);
  for (int32_t f = 0; f < 2000 && !bad_boxes && !bad_works; f++) {
    frame[next() % 20] = static_cast<uint8_t>(next());
    if (next() % 4 != 0) frame[18] = static_cast<uint8_t>(next() % 2);
    if (next() % 4 != 0) frame[19] = static_cast<uint8_t>(next() % 4);
    p->hit_stop_still = next() % 4 == 0 ? 1 : 0;
    p->airborne = next() % 3 == 0 ? -1 : 0;
    p->element_running = static_cast<uint8_t>(next() % 8);
    player_work[next() % 2].super_freeze = next() % 8 == 0 ? 1 : 0;
    p->crouching = next() % 3 == 0 ? 1 : 0;
    p->shake_offset = static_cast<int16_t>(static_cast<int32_t>(next() % 3) - 1);
    p->floor_y = static_cast<int16_t>(next() % 40);
    p->wk.x_int = static_cast<int16_t>(static_cast<int32_t>(next() % 120) - 60);
    owner_in(p, static_cast<uint8_t>(next() % 2), static_cast<uint8_t>(next() % 3), 0, 0);
    p->char_work[item_nail_event] = 1;
    p->char_work[item_mask_event] = 1;
    if (next() % 64 == 0) efct08_set(p);
    // Now and then the pool runs dry: works held on list 8, which no list run moves.
    if (next() % 200 == 0) {
      for (int32_t keep = static_cast<int32_t>(next() % 3); Work_free_ctr > keep;) Pull_work(nullptr, 8, pull_top);
    }
    if (next() % 300 == 0) Work_chain_init(8);
    run_lists();
    bad_works = works_accounted() != static_cast<int32_t>(work_pool_size);
    bad_boxes = !boxes_are(p, t0) && !boxes_are(p, t1);
  }
  EXPECT_FALSE(bad_works);
  EXPECT_FALSE(bad_boxes);
  for (PLW& q : player_work) q.super_freeze = 0;
  unbind_models();
}
