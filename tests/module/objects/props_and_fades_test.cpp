// The props, sinking and fading objects of fighters 0x02, 0x05, 0x06, 0x08, 0x0a, 0x0d and 0x0f
// on hand-made owners: what the creators store and refuse, the flights, landings and signals,
// the fades under the console's float rules, the pictures beside the fighter and those held on
// the screen, with the animation service played by its model.
#include <stdlib.h>

#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/objects/pls02.h"
#include "game/player/effect_objects.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

// One call of run_lists is one frame, so the frame counts below are numbers of these calls. The
// first frame after a creator is the object's start frame.
void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

// A top of 0 means an empty list and gives nullptr. The tests take the top of the chain as the
// work made last, so call this right after the creator, before anything else joins the list.
WORK* newest_on(uint32_t list) { return Work_chain_top[list] ? work_at(Work_chain_top[list]) : nullptr; }

SCROLL_WORK* scroll() { return reinterpret_cast<SCROLL_WORK*>(scroll_work); }

// The camera at x 0 seeing [-200, 200], no shake.
void camera(int16_t x, int16_t shake) {
  // The limits are fixed at -200 and 200 whatever x is, so camera(100, -3) moves the camera's x
  // but not the edges. Clearing first drops whatever an earlier test left in the scroll bytes.
  memset(scroll_work, 0, sizeof scroll_work);
  scroll()->x.whole = x;
  scroll()->left_limit = -200;
  scroll()->right_limit = 200;
  scroll()->shake_y = shake;
}

// Subtracts with the port's own console arithmetic, the step given as raw float bits. Expected
// values built this way carry the same rounding as the object's, which is why the tests can
// compare them with == frame after frame.
float aligned_minus(float a, uint32_t step) {
  return ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(a), step));
}
// The bits of 1/30 as a single-precision float, passed as the step to aligned_minus.
constexpr uint32_t thirtieth = 0x3D088889;

// Strictly within 1e-5 on both sides. It serves fades whose repeated steps gather rounding error;
// a NaN fails both comparisons and so counts as not near.
bool near(float a, float b) { return a - b < 1e-5f && b - a < 1e-5f; }

// ---- Recorders of the prop's calls ----

int32_t sparks, punches, landings;
// Untyped because the spark call takes a PLW* while the prop passes its own work there; the test
// compares this pointer with a WORK*.
const void* spark_at;
int32_t spark_dx, spark_dy;
// Shared by the punch and landing recorders, so it holds the owner of the latest sound. The
// separate counters tell which of the two sounds it was.
const PLW* sound_owner;
void rec_spark(PLW* w, int32_t dx, int32_t dy) {
  sparks++;
  spark_at = w;
  spark_dx = dx;
  spark_dy = dy;
}
void rec_punch(PLW* p, int32_t) {
  punches++;
  sound_owner = p;
}
void rec_land(PLW* p) {
  landings++;
  sound_owner = p;
}
// Zeroes the counters but leaves the recorded pointers and offsets as they were, so check a
// counter before relying on those. Pair it with unbind_prop_calls, or later code will reach the
// recorders instead of the real calls.
void bind_prop_calls() {
  sparks = punches = landings = 0;
  port_test::bind(pls02_call::ef_phit_spe_set, rec_spark);
  port_test::bind(pls02_call::pl_punch1_sd, rec_punch);
  port_test::bind(play_call::pl_land_sd, rec_land);
}
void unbind_prop_calls() {
  port_test::unbind(pls02_call::ef_phit_spe_set);
  port_test::unbind(pls02_call::pl_punch1_sd);
  port_test::unbind(play_call::pl_land_sd);
}

// Stands in for the spark's move routine so that the sparks stay where their creator put them
// while the lists run.
void noop_move(WORK*) {}

}  // namespace

TEST(props_and_fades, creators_store_their_kind_list_and_move_entry) {
  struct made {
    const char* label;
    // Lambdas without captures convert to this plain pointer, which lets creators with different
    // parameters share one table.
    void (*make)(PLW*);
    uint32_t list;
    uint32_t move;
    uint8_t kind, sub;
  };
  // The kind stored is not always the argument: pls0d_set turns 0, 1 and 2 into kinds 2, 0 and 1,
  // while 3, 4 and 5 keep their number. The pls0f row and pls0d 4 are the two that go on list 2.
  const made rows[] = {
      {"pls02", [](PLW* p) { pls02_set(p, 0, 7); }, 0, port_slot_of(pls02_move), 0, 7},
      {"pls05", [](PLW* p) { pls05_set(p, 0, 3); }, 0, port_slot_of(pls05_move), 0, 3},
      {"pls06", [](PLW* p) { pls06_set(p, 0, 2); }, 0, port_slot_of(pls06_move), 0, 2},
      {"pls08 1", [](PLW* p) { pls08_set(p, 1, 9); }, 0, port_slot_of(pls08_move), 1, 9},
      {"pls0a 2", [](PLW* p) { pls0a_set(p, 2, 1); }, 0, port_slot_of(pls0a_move), 2, 1},
      {"pls0f", [](PLW* p) { pls0f_set(p, 0); }, 2, port_slot_of(pls0f_fr4_move), 0, 0},
      {"pls0d 0", [](PLW* p) { pls0d_set(p, 0); }, 0, port_slot_of(pls0d_move), 2, 0},
      {"pls0d 1", [](PLW* p) { pls0d_set(p, 1); }, 0, port_slot_of(pls0d_fr1_move), 0, 0},
      {"pls0d 2", [](PLW* p) { pls0d_set(p, 2); }, 0, port_slot_of(pls0d_fr2_move), 1, 0},
      {"pls0d 3", [](PLW* p) { pls0d_set(p, 3); }, 0, port_slot_of(pls0d_fr3_move), 3, 0},
      {"pls0d 4", [](PLW* p) { pls0d_set(p, 4); }, 2, port_slot_of(pls0d_fr4_move), 4, 0},
      {"pls0d 5", [](PLW* p) { pls0d_set(p, 5); }, 0, port_slot_of(pls0d_fr5_move), 5, 0},
  };
  for (const made& k : rows) {
    CASE(k.label, 0);
    PLW* p = fresh_owners(0x0d);
    // A side other than 0, so that a creator which left the field cleared would fail the check
    // below.
    p->side_no = 1;
    k.make(p);
    WORK* w = newest_on(k.list);
    ASSERT_TRUE(w != nullptr);
    // The pool holds 300 works, so 299 free means that exactly one was taken for this row.
    EXPECT_EQ(Work_free_ctr, 299);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, k.move);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->kind[0], k.kind);
    EXPECT_EQ(w->kind[1], k.sub);
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->phase, 0);
  }
  CASE(nullptr, 0);

  // The two creators that return their work: the work, or 0 from an empty pool.
  PLW* p = fresh_owners(0x06);
  WORK* w = pls06_set(p, 0, 0);
  EXPECT_TRUE(w != nullptr && w == newest());
  w = pls0a_set(p, 1, 0);
  EXPECT_TRUE(w != nullptr && w == newest());
  // Drains the pool onto list 3 until a pull fails, so the two creators below must report that
  // they got nothing.
  while (Pull_work(nullptr, 3, pull_end) != nullptr) {
  }
  EXPECT_TRUE(pls06_set(p, 0, 0) == nullptr);
  EXPECT_TRUE(pls0a_set(p, 2, 0) == nullptr);
  unbind_models();
}

TEST(props_and_fades, a_kind_past_its_table_creates_nothing_and_is_one_hole) {
  struct refused {
    const char* hole;  // nullptr: refused without a hole
    void (*make)(PLW*);
  };
  // Both ends are tried: -1 for pls05_set, and for the others a number past the last kind.
  // pls0f_set and pls0d_set refuse quietly, so their rows name no hole.
  const refused rows[] = {
      {"pls02_set: kind outside pls02_jmp_tbl__44", [](PLW* p) { pls02_set(p, 1, 0); }},
      {"pls05_set: kind outside pls05_jmp_tbl__44", [](PLW* p) { pls05_set(p, -1, 0); }},
      {"pls06_set: kind outside pls06_jmp_tbl__44", [](PLW* p) { EXPECT_TRUE(pls06_set(p, 1, 0) == nullptr); }},
      {"pls08_set: kind outside pls08_jmp_tbl__44", [](PLW* p) { pls08_set(p, 2, 0); }},
      {"pls0a_set: kind outside pls0a_jmp_tbl__44", [](PLW* p) { EXPECT_TRUE(pls0a_set(p, 3, 1) == nullptr); }},
      {nullptr, [](PLW* p) { pls0f_set(p, 1); }},
      {nullptr, [](PLW* p) { pls0d_set(p, 6); }},
      {nullptr, [](PLW* p) { pls0d_set(p, 0x106); }},
  };
  for (const refused& k : rows) {
    CASE(k.hole ? k.hole : "no hole", 0);
    PLW* p = fresh_owners(0x0a);
    // Hole counts add up over the whole run, so the check is on the difference this one call
    // makes, not on the total.
    uint32_t before = k.hole ? flow_test::hole_calls(k.hole) : 0;
    int32_t holes = port_hole_count;
    k.make(p);
    EXPECT_EQ(Work_free_ctr, 300);
    if (k.hole) {
      EXPECT_EQ(flow_test::hole_calls(k.hole), before + 1);
    } else {
      EXPECT_EQ(port_hole_count, holes);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(props_and_fades, pls02_flies_back_lands_below_the_floor_is_struck_and_leaves_the_screen) {
  // The start, by facing: 128 units ahead and 64 above, flying back.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owners(0x02);
    p->wk.facing = facing;
    p->wk.y_int = 10;
    p->wk.scale_y = 0.5f;
    pls02_set(p, 0, 0);
    WORK* w = newest();
    frames(1);
    // The owner is at x -60, so 128 ahead is 68 when facing 0 and -188 when facing 1. The start
    // frame sets the speed of 7 pixels but does not apply it yet.
    EXPECT_EQ(w->x_int, facing ? -188 : 68);
    // The height follows the owner's vertical scale: 10 + 64 * 0.5 = 42.
    EXPECT_EQ(w->y_int, 42);
    EXPECT_EQ(w->speed_x, facing ? 0x70000 : -0x70000);
    EXPECT_EQ(w->speed_y, 0x30000);
    EXPECT_EQ(w->accel_x, facing ? -0x1000 : 0x1000);
    EXPECT_EQ(w->accel_y, -0x5000);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->ss_char, 100);
  }
  CASE(nullptr, 0);

  PLW* p = fresh_owners(0x02);
  bind_prop_calls();
  camera(0, 0);
  p->floor_y = 20;
  pls02_set(p, 0, 0);
  WORK* w = newest();
  frames(1);
  // Level with the floor it flies on; one pixel below it, it lands where it is.
  w->y = 20 << 16;
  // With speed and acceleration cleared, the prop stays exactly on the floor line for a frame,
  // which shows that being equal to the floor does not count as landing.
  w->speed_y = 0;
  w->accel_y = 0;
  frames(1);
  EXPECT_EQ(w->rtn[0], 0);
  EXPECT_EQ(landings, 0);
  w->speed_y = -0x10000;
  frames(1);
  EXPECT_EQ(w->rtn[0], 1);
  // The prop keeps the height it had reached, 19, and is not lifted back to the floor at 20. The
  // tossed object of pls08 differs: it is set exactly on its floor.
  EXPECT_EQ(w->y_int, 19);
  EXPECT_EQ(w->ss_char, 110);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(sound_owner == p);

  // Both signals already there: one step a frame, the strike on the second.
  p->wk.timer1 = 1;
  p->char_work[1] = 1;
  frames(1);
  EXPECT_EQ(w->rtn[0], 2);
  EXPECT_EQ(sparks, 0);
  int16_t x = w->x_int;
  frames(1);
  EXPECT_EQ(w->rtn[0], 3);
  EXPECT_EQ(sparks, 1);
  EXPECT_TRUE(spark_at == w);
  EXPECT_TRUE(spark_dx == 0 && spark_dy == 48);
  EXPECT_EQ(punches, 1);
  EXPECT_TRUE(sound_owner == p);
  EXPECT_EQ(w->ss_char, 120);
  EXPECT_EQ(w->speed_x, 0x40000);
  EXPECT_TRUE(w->speed_y == 0 && w->accel_x == 0 && w->accel_y == 0);
  // The strike frame sets the new speed of 4 pixels but leaves x alone; the first move comes on
  // the frame after.
  EXPECT_EQ(w->x_int, x);
  frames(1);
  EXPECT_EQ(w->x_int, x + 4);

  // Off the screen (x - 32 past 200) it hides, and is released on the next frame.
  int32_t n = 0;
  // The bound of 100 makes a prop that never hides fail the checks below instead of hanging the
  // test. The other counting loops are bounded for the same reason.
  while (w->shown && n < 100) {
    frames(1);
    n++;
  }
  EXPECT_EQ(w->shown, 0);
  // At 4 pixels a frame, the second half proves that the frame before was still inside, so the
  // prop hides on the first frame past the edge, with x between 233 and 236.
  EXPECT_TRUE(w->x_int - 32 > 200 && w->x_int - 36 <= 200);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_prop_calls();

  // The real spark stands at the prop, on its owner's side.
  p = fresh_owners(0x02);
  p->side_no = 1;
  p->wk.facing = 1;
  port_test::bind(effect_call::move.set02_mv, noop_move);
  pls02_set(p, 0, 0);
  w = newest();
  frames(1);
  // Jumps straight to the step that waits for the strike, skipping flight and landing. From here
  // char_work[1] alone is enough to set it off.
  w->rtn[0] = 2;
  p->char_work[1] = 1;
  frames(1);
  EXPECT_EQ(Work_chain_ctr[3], 3);
  WORK* s = newest_on(3);
  for (int i = 0; i < 3 && s != nullptr; i++, s = work_at(s->next)) {
    EXPECT_EQ(s->side, 1);
    EXPECT_EQ(s->x_int, w->x_int);
    EXPECT_EQ(s->y_int, w->y_int + 48);
  }
  port_test::unbind(effect_call::move.set02_mv);
  unbind_models();
}

TEST(props_and_fades, pls05_sinks_and_fades_on_its_own_alpha_and_pls06_stands_behind) {
  PLW* p = fresh_owners(0x05);
  p->wk.disp_flags = 0x420;
  p->wk.alpha = 0.5f;
  p->wk.scale_x = 1.5f;
  p->wk.prio = 20;
  p->wk.y = 0x00100000;
  pls05_set(p, 0, 0);
  WORK* w = newest();
  frames(2);  // the start runs step 0 at once; the next frame ends the animation
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->ss_char, 101);
  // The object has its own alpha, starting at full strength although the owner's is 0.5.
  EXPECT_TRUE(w->alpha == 1.0f);
  EXPECT_EQ(w->trans_no, 1);
  EXPECT_EQ(work_margins(w)[2], 0);
  float a = 1.0f;
  bool ok = true;
  for (int32_t n = 1; n <= 31; n++) {
    frames(1);
    a = aligned_minus(a, thirtieth);
    // It sinks 0x2000, an eighth of a pixel, a frame. At n = 30 the alpha is within 1e-5 of zero
    // and the object still shows; it hides at n = 31, near -1/30. The owner's flag 0x400 does not
    // carry over.
    ok = ok && w->y == 0x00100000 - n * 0x2000 && w->alpha == a && near(a, 1.0f - n / 30.0f) &&
         w->disp_flags == 0x20 && w->ss_char == 101 && w->shown == (n < 31 ? 1 : 0);
  }
  EXPECT_TRUE(ok);
  EXPECT_TRUE(w->scale_x == 1.5f);
  EXPECT_EQ(w->prio, 19);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // pls06: the owner's flags and colour reach it; its z is 4 below the owner's.
  p = fresh_owners(0x06);
  p->wk.disp_flags = 0x420;
  p->wk.alpha = 0.5f;
  // A fraction is put in the low half to show that it survives: the whole part goes from 7 to 3
  // and 0x1234 stays.
  p->wk.z = 0x00070000 | 0x1234;
  pls06_set(p, 0, 0);
  w = newest();
  frames(1);
  EXPECT_EQ(w->z, 0x00030000 | 0x1234);
  EXPECT_EQ(w->disp_flags, 0x420u);
  EXPECT_TRUE(w->alpha == 0.5f);
  // Moving the owner after the start must not matter: z is taken once, and the check after the end
  // frame still finds 3 in the whole part.
  p->wk.z = 0;
  frames(1);
  EXPECT_EQ(w->shown, 1);
  frames(1);  // the animation's end frame
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->z, 0x00030000 | 0x1234);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(props_and_fades, pls08_kind_0_is_tossed_toward_the_opponent_lands_rests_and_fades) {
  struct toss_case {
    int16_t opponent_x;
    uint8_t facing;
    int32_t speed_x;
    int16_t x;
  };
  // The owner stands at -60: whole 32-pixel steps of the distance, truncated toward zero.
  const toss_case tosses[] = {{60, 0, 0x12000, -95},  {-29, 0, 0, -95},      {-124, 1, -0xC000, -25},
                              {-100, 1, -0x6000, -25}, {-92, 0, -0x6000, -95}, {-91, 0, 0, -95}};
  // The middle frame raises the marker that launches the toss and the last one holds, so the
  // object would move on to 502 if its animation were stepped in flight.
  static const frame8 held[] = {{1, 0, 0, 0, 500, -1}, {1, 0, 0, 1, 501, -1}, {1, flag_hold, 0, 0, 502, -1}};
  for (const toss_case& k : tosses) {
    CASE("opponent x", k.opponent_x);
    PLW* p = fresh_owners(0x08);
    put_anim(5, held, 3);
    pl_opponent(p)->wk.x_int = k.opponent_x;
    p->wk.facing = k.facing;
    p->wk.y_int = 4;
    pls08_set(p, 0, 0);
    WORK* w = newest();
    frames(1);
    EXPECT_EQ(w->stack, 0);
    EXPECT_EQ(w->rtn[0], 0);
    frames(1);  // the marker frame
    EXPECT_EQ(w->rtn[0], 1);
    // The launch clears the object's own marker once it has been used.
    EXPECT_EQ(w->frame_b3, 0);
    // Each whole step of 32 pixels is worth 0x6000. For an opponent at 60 the distance is 120,
    // which gives 3 steps and 0x12000; at -92 it is -32, one step back; at -91 it is -31, which
    // truncates to none.
    EXPECT_EQ(w->speed_x, k.speed_x);
    EXPECT_EQ(w->speed_y, 0x60000);
    EXPECT_EQ(w->accel_y, -0x3000);
    // The object starts 35 pixels behind the owner: -95 when facing 0, -25 when facing 1.
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, 131);
  }
  CASE(nullptr, 0);

  PLW* p = fresh_owners(0x08);
  put_anim(5, held, 3);
  p->floor_y = -8;
  // Values other than 0 on the owner, so that the zeros checked after the landing cannot be copies
  // of them.
  p->wk.stack = 5;
  p->wk.prio = 9;
  pls08_set(p, 0, 0);
  WORK* w = newest();
  frames(2);
  int32_t flight = 0;
  while (w->rtn[0] == 1 && flight < 200) {
    EXPECT_EQ(w->ss_char, 501);  // not stepped in the air
    frames(1);
    flight++;
  }
  EXPECT_EQ(w->rtn[0], 2);
  // The full fixed-point height is compared, so the landing must also leave no fraction below the
  // pixel.
  EXPECT_EQ(w->y, -8 * 65536);
  EXPECT_EQ(w->ss_char, 999);
  EXPECT_TRUE(w->stack == 0 && w->prio == 0);
  int32_t rest = 0;
  while (w->rtn[0] == 2 && rest < 200) {
    frames(1);
    rest++;
  }
  EXPECT_EQ(rest, 61);
  // The fade starts again from the owner's alpha on every frame.
  p->wk.alpha = 0.75f;
  p->wk.disp_flags = 0x400;
  // Computed once, outside the loop, because the drawn alpha does not build up: every frame shows
  // about 0.717, one step under 0.75. The length of the fade therefore cannot be read from the
  // alpha and is counted in frames.
  float drawn = aligned_minus(0.75f, thirtieth);
  int32_t fade = 0;
  bool same = true;
  while (w->shown && fade < 200) {
    frames(1);
    fade++;
    same = same && w->alpha == drawn && w->disp_flags == 0x420;
  }
  EXPECT_TRUE(same);
  EXPECT_EQ(fade, 31);
  // After hiding, this object stays on the list for one more frame and leaves on the second,
  // whereas pls02 and pls05 leave on the first.
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(props_and_fades, pls08_kind_1_sinks_from_high_above_until_the_owners_marker) {
  PLW* p = fresh_owners(0x08);
  p->wk.y_int = 10;
  p->wk.scale_y = 0.5f;
  pls08_set(p, 1, 0);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->y_int, 81);  // 72 above, one pixel sunk in the start
  frames(3);
  EXPECT_EQ(w->y_int, 78);
  EXPECT_EQ(w->rtn[0], 0);
  // The signal is read from the owner's marker, not the object's. The object still sinks one pixel
  // on the frame that sees it, 78 to 77.
  p->wk.frame_b3 = 1;
  frames(1);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->ss_char, 110);
  EXPECT_EQ(w->y_int, 77);
  // The marker is cleared again to show that the closing, once begun, runs on without it.
  p->wk.frame_b3 = 0;
  frames(2);  // the closing animation reaches its hold
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 1);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // A marker already set on the start closes at once.
  p = fresh_owners(0x08);
  p->wk.frame_b3 = 2;
  pls08_set(p, 1, 0);
  w = newest();
  frames(1);
  EXPECT_EQ(w->rtn[0], 1);
  unbind_models();
}

TEST(props_and_fades, pls0a_pair_slides_apart_and_fades_by_sixteenths) {
  PLW* p = fresh_owners(0x0a);
  p->wk.facing = 1;  // the pair's sides come from the sub-kind alone
  p->wk.prio = 10;
  p->wk.stack = 3;
  p->wk.disp_flags = 0x400;
  pls0a_set(p, 2, 0);
  WORK* a = newest();
  pls0a_set(p, 2, 1);
  WORK* b = newest();
  int32_t x0 = p->wk.x;
  frames(1);
  EXPECT_EQ(a->x - x0, 0x30000);
  EXPECT_EQ(b->x - x0, -0x30000);
  // The first sixteenth is already taken on the start frame. Sixteenths are exact in binary
  // floats, so == is fair here without the console's subtraction.
  EXPECT_TRUE(a->alpha == 0.9375f && b->alpha == 0.9375f);
  EXPECT_EQ(a->disp_flags, 0x20u);
  EXPECT_TRUE(a->prio == 11 && a->stack == 3);
  int32_t run = 1;
  bool symmetric = true;
  while (a->shown && run < 40) {
    frames(1);
    run++;
    symmetric = symmetric && a->x - x0 == x0 - b->x && a->shown == b->shown;
    // The formula is checked up to run 16, where it reaches 0; the picture hides one frame later.
    if (run <= 16) symmetric = symmetric && a->alpha == 1.0f - run / 16.0f;
  }
  EXPECT_TRUE(symmetric);
  EXPECT_EQ(run, 17);  // the start's run frame and 16 more, hidden on the last
  // Sixteen frames of movement, 3.0 down to 0.1875, then standing: 25.5 pixels each way.
  EXPECT_EQ(a->x - x0, 0x198000);
  // The speed drops by 0x3000 after each move, so it is 0 going into frame 17. That frame moves
  // nothing but still takes its step, leaving one step of the opposite sign.
  EXPECT_EQ(a->speed_x, -0x3000);
  EXPECT_EQ(b->speed_x, 0x3000);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
}

TEST(props_and_fades, pls0a_puff_drifts_by_facing_and_the_overlay_lives_on_byte_177) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owners(0x0a);
    p->wk.facing = facing;
    p->wk.y_int = 0;
    pls0a_set(p, 1, 0);
    WORK* w = newest();
    frames(1);
    int32_t dir = facing ? -1 : 1;
    // The 25 is the offset from the owner and the 3 is the first drift, already applied on the
    // start frame: -32 when facing 0, -88 when facing 1.
    EXPECT_EQ(w->x_int, -60 + dir * 25 + dir * 3);
    EXPECT_EQ(w->y_int, 92);
    EXPECT_EQ(w->speed_x, dir * 0x30000);
    EXPECT_EQ(w->accel_y, -0x2000);
    EXPECT_EQ(w->ss_char, 110);
    int32_t shown = 1;
    // One step is subtracted before the loop because the start frame fades too.
    float alpha = aligned_minus(1.0f, thirtieth);
    bool fading = w->alpha == alpha;
    while (w->shown && shown < 60) {
      frames(1);
      alpha = aligned_minus(alpha, thirtieth);
      fading = fading && w->alpha == alpha && w->ss_char == 110;
      if (w->shown) shown++;
    }
    EXPECT_TRUE(fading);
    EXPECT_EQ(shown, 30);  // hidden on the 31st frame counting the start
  }
  CASE(nullptr, 0);

  PLW* p = fresh_owners(0x0a);
  owner_in(p, 0, 7, 1, 0);
  // The overlay needs both conditions, the owner's mode 7 and this byte. Clearing the byte hides
  // it on the very next frame, and the last part shows that the byte alone does not keep it.
  p->wk.frame_b2 = 1;
  p->wk.prio = 10;
  p->wk.disp_flags = 0x400;
  pls0a_set(p, 0, 0);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->prio, 9);
  EXPECT_EQ(w->disp_flags, 0x400u);
  p->wk.x_int = 33;
  frames(1);
  EXPECT_EQ(w->x_int, 33);
  EXPECT_EQ(w->phase, 1);
  p->wk.frame_b2 = 0;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Out of mode 7, even with byte +177 set, it ends on its first frame.
  p = fresh_owners(0x0a);
  owner_in(p, 0, 8, 1, 0);
  p->wk.frame_b2 = 1;
  pls0a_set(p, 0, 0);
  w = newest();
  frames(1);
  EXPECT_EQ(w->shown, 0);
  unbind_models();
}

TEST(props_and_fades, pls0f_holds_at_the_camera_through_hit_stop_until_the_special_mode_ends) {
  PLW* p = fresh_owners(0x0f);
  p->wk.facing = 1;
  p->floor_y = -20;
  camera(100, -3);
  // 0 stands for the special mode being over and -1 for it still running. With 0 the picture lasts
  // a fixed 11 frames; with -1 it stays until the value changes.
  sys_work()->ko_hold = 0;
  pl_opponent(p)->super_freeze = 1;  // list 2 runs regardless
  p->super_freeze = 1;
  pls0f_set(p, 0);
  WORK* w = newest_on(2);
  int32_t shown = 0;
  bool placed = true;
  for (int32_t f = 0; f < 12; f++) {
    frames(1);
    if (w->shown) shown++;
    // The height is the floor plus 81 plus half the shake: -20 + 81 - 1 = 60. The owner's facing
    // of 1 is ignored.
    placed = placed && w->x_int == 100 && w->y_int == 60 && w->facing == 0 && w->stack == 7;
  }
  EXPECT_TRUE(placed);
  EXPECT_EQ(shown, 11);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[2], 1);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[2], 0);

  // Half the shake, toward zero; shown for as long as the special mode lasts.
  p = fresh_owners(0x0f);
  p->floor_y = 0;
  camera(-40, 0);
  sys_work()->ko_hold = -1;
  pls0f_set(p, 0);
  w = newest_on(2);
  const int16_t shakes[] = {-3, 3, -4, 0, 1};
  // Paired by index with the shakes. A shake of -3 gives 81 - 1 = 80; halving by an arithmetic
  // shift would round down to -2 and give 79.
  const int16_t ys[] = {80, 82, 79, 81, 81};
  for (int i = 0; i < 5; i++) {
    CASE("shake", shakes[i]);
    scroll()->shake_y = shakes[i];
    frames(1);
    EXPECT_EQ(w->y_int, ys[i]);
    EXPECT_EQ(w->x_int, -40);
  }
  CASE(nullptr, 0);
  // Well past the 11 frames of the first part, so no frame count is ending the picture while the
  // mode lasts.
  frames(20);
  EXPECT_EQ(w->shown, 1);
  sys_work()->ko_hold = 0;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  unbind_models();
}

TEST(props_and_fades, pls0d_side_pictures_fade_out_fade_in_or_stay_unmirrored) {
  // fr1: drawn at 1.0, then 0.9 ... 0.1 on nine frames, hidden on the tenth.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owners(0x0d);
    p->wk.facing = facing;
    p->wk.disp_flags = 0x400;
    pls0d_set(p, 1);
    WORK* w = newest();
    frames(1);
    EXPECT_TRUE(w->alpha == 1.0f && w->rgb[0] == 1.0f);
    EXPECT_EQ(w->disp_flags, 0x420u);
    // The picture stands 21 pixels behind the owner, on the side set by the facing, but is itself
    // not mirrored.
    EXPECT_EQ(w->x_int, facing ? -39 : -81);
    EXPECT_EQ(w->facing, 0);
    EXPECT_EQ(w->ss_char, 110);
    bool fading = true;
    for (int32_t n = 1; n <= 9; n++) {
      frames(1);
      fading = fading && w->shown == 1 && near(w->alpha, 1.0f - 0.1f * n) && w->ss_char == 110;
    }
    EXPECT_TRUE(fading);
    p->wk.x_int = 0;
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_TRUE(w->alpha <= 0.0f);
    EXPECT_EQ(w->x_int, facing ? 21 : -21);  // placed on the hiding frame too
    frames(2);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // While the owner's marker is set the alpha stands.
  PLW* p = fresh_owners(0x0d);
  p->wk.frame_b3 = 1;
  pls0d_set(p, 1);
  WORK* w = newest();
  frames(20);
  EXPECT_TRUE(w->alpha == 1.0f && w->shown == 1);
  p->wk.frame_b3 = 0;
  frames(1);
  EXPECT_TRUE(near(w->alpha, 0.9f));

  // fr2: from 0.0 up by 0.1 a frame, about 1.1 from the eleventh frame on.
  p = fresh_owners(0x0d);
  // The owner's alpha is set to 0.25 to show that the fade-in starts from its own 0.0.
  p->wk.alpha = 0.25f;
  p->wk.disp_flags = 0;
  pls0d_set(p, 2);
  w = newest();
  frames(1);
  EXPECT_TRUE(w->alpha == 0.0f && w->rgb[1] == 0.0f);
  EXPECT_EQ(w->disp_flags, 0x20u);
  bool rising = true;
  for (int32_t n = 1; n <= 10; n++) {
    frames(1);
    rising = rising && near(w->alpha, 0.1f * n);
  }
  EXPECT_TRUE(rising);
  // Ten steps of 0.1 stay just under 1.0 in the console's arithmetic, so an eleventh is taken and
  // the alpha settles near 1.1. Ordinary rounding would land slightly above 1.0 after ten, so this
  // check guards the float rules.
  EXPECT_TRUE(w->alpha < 1.0f);
  frames(1);
  float top = w->alpha;
  EXPECT_TRUE(near(top, 1.1f));
  frames(5);
  EXPECT_TRUE(w->alpha == top && w->shown == 1);

  // fr5: full strength from its start, then the owner's colour, never ending.
  p = fresh_owners(0x0d);
  p->wk.facing = 1;
  pls0d_set(p, 5);
  w = newest();
  frames(1);
  EXPECT_TRUE(w->alpha == 1.0f && w->rgb[2] == 1.0f);
  EXPECT_EQ(w->x_int, -39);
  // The first frame ignored the owner's colour; from the next one the picture takes the owner's
  // alpha and moves to the other side when the facing changes.
  p->wk.alpha = 0.5f;
  p->wk.facing = 0;
  frames(50);
  EXPECT_TRUE(w->alpha == 0.5f && w->shown == 1);
  EXPECT_EQ(w->x_int, -81);
  EXPECT_EQ(w->facing, 0);
  unbind_models();
}

TEST(props_and_fades, pls0d_base_shows_on_marked_frames_fr3_follows_and_fr4_holds_the_screen) {
  // The base object: only on owner frames whose byte 12 is set, resuming where it stood.
  static CHAR_FRAME owner_frame;
  PLW* p = fresh_owners(0x0d);
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(&owner_frame);
  p->wk.prio = 4;
  pls0d_set(p, 0);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->ss_char, 120);
  EXPECT_EQ(w->prio, 5);
  owner_frame.voice23 = 1;
  p->wk.x_int = 10;
  frames(1);
  EXPECT_TRUE(w->shown == 1 && w->x_int == 10 && w->ss_char == 121);
  owner_frame.voice23 = 0;
  p->wk.x_int = 30;
  // On unmarked frames the object is frozen as well as hidden: neither its position nor its
  // animation follows, so the next marked frame shows 122, not a later picture.
  frames(3);
  EXPECT_TRUE(w->shown == 0 && w->x_int == 10 && w->ss_char == 121);
  owner_frame.voice23 = 2;
  frames(1);
  EXPECT_TRUE(w->shown == 1 && w->x_int == 30 && w->ss_char == 122);
  frames(100);
  EXPECT_EQ(w->phase, 1);

  // fr3: the owner's facing kept at +34, mirrored from its first run, gone when the owner's
  // animation ends.
  p = fresh_owners(0x0d);
  p->wk.facing = 1;
  p->wk.frame_flags = 0;
  pls0d_set(p, 3);
  w = newest();
  frames(1);
  EXPECT_TRUE(w->kind[2] == 1 && w->facing == 0 && w->shown == 1);
  frames(1);
  EXPECT_EQ(w->facing, 1);
  // This flag on the owner's frame is the end of its animation, and the object hides on the same
  // frame.
  p->wk.frame_flags = 0x80;
  frames(1);
  EXPECT_TRUE(w->shown == 0 && w->phase == 2);
  frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // fr4: on list 2, at the camera and the floor + 88, the shake only after its start frame.
  p = fresh_owners(0x0d);
  p->floor_y = -20;
  camera(100, -5);
  sys_work()->ko_hold = -1;
  pls0d_set(p, 4);
  w = newest_on(2);
  frames(1);
  EXPECT_TRUE(w->x_int == 100 && w->y_int == 68 && w->stack == 7 && w->facing == 0);
  frames(1);
  // Half of -5, toward zero, is -2, so 68 becomes 66; the start frame left the shake out.
  EXPECT_EQ(w->y_int, 66);
  frames(30);
  EXPECT_EQ(w->shown, 1);
  sys_work()->ko_hold = 0;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  frames(2);
  EXPECT_EQ(Work_chain_ctr[2], 0);

  // With the special mode already over: the start and its 9 counted frames.
  p = fresh_owners(0x0d);
  pls0d_set(p, 4);
  w = newest_on(2);
  int32_t shown = 0;
  for (int32_t f = 0; f < 12; f++) {
    frames(1);
    if (w->shown) shown++;
  }
  EXPECT_EQ(shown, 10);
  unbind_models();
}

TEST(props_and_fades, random_kinds_signals_and_shakes_never_trap_or_lose_a_work) {
  static CHAR_FRAME owner_frame;
  PLW* p = fresh_owners(0x02);
  camera(0, 0);
  // A fixed seed repeats the same sequence with the same C library, so a failure can be run again.
  srand(176);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() & 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.frame_b3 = static_cast<uint8_t>(rand() % 4 == 0 ? rand() : 0);
      q.wk.frame_b2 = static_cast<uint8_t>(rand() % 3);
      q.wk.frame_flags = static_cast<uint8_t>(rand() % 8 == 0 ? 0x80 : 0);
      q.wk.timer1 = static_cast<int16_t>(rand() % 3 == 0);
      q.char_work[1] = static_cast<uint8_t>(rand() % 3);
      q.super_freeze = static_cast<uint8_t>(rand() % 6 == 0);
      q.wk.x_int = static_cast<int16_t>(rand() % 2000 - 1000);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      owner_frame.voice23 = static_cast<uint8_t>(rand() & 1);
      // One time in ten the owner's frame address is near the top of the 32-bit range, where no
      // frame lies, and the objects must get through it without trapping.
      q.wk.frame = rand() % 10 == 0 ? 0xFFFFFFF0u : port_addr(&owner_frame);
      if (rand() % 80 == 0) q.wk.char_id = static_cast<uint8_t>(rand() % 16);
      // Kinds run from -1 to 6 and so cross both ends of the creators' tables, mixing refusals
      // with real objects.
      int32_t a = rand() % 8 - 1, b = rand() % 4;
      // Half of the 14 outcomes create nothing, which gives objects time to end and return to the
      // pool.
      switch (rand() % 14) {
        case 0: pls02_set(&q, a, b); break;
        case 1: pls05_set(&q, a, b); break;
        case 2: pls06_set(&q, a, b); break;
        case 3: pls08_set(&q, a, b); break;
        case 4: pls0a_set(&q, a, b); break;
        case 5: pls0d_set(&q, a); break;
        case 6: pls0f_set(&q, a); break;
        default: break;
      }
    }
    sys_work()->ko_hold = static_cast<int16_t>(rand() % 4 == 0 ? -1 : 0);
    scroll()->shake_y = static_cast<int16_t>(rand() % 17 - 8);
    run_lists();
    // Checked after every frame but reported once at the end, so a work lost on any frame fails
    // the test without thousands of messages.
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  (void)p;
  sys_work()->ko_hold = 0;
  unbind_models();
  // The loop can stop with objects still on the lists, so the pool is set up afresh for whatever
  // runs next.
  Work_init();
}
