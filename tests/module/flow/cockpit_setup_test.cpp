// The cockpit's set-ups (which works each makes, in which list and order, with which fields),
// the gauge parts, the gauge routines frame by frame, the two cockpit layers, the silent
// groove-point credit and the hit-stop set-up.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/draw_calls.h"
#include "tests/module/hal/raster_fixture.h"

using namespace hud_test;
using flow_test::hole_calls;
using flow_test::list_walk;

namespace {

using step = void (*)(WORK*);

// Turns the addresses of a list into work pointers, first to last, and returns how many there are.
// out must have room for the whole list, as the function does not know its size.
int32_t walk(uint32_t list, WORK** out) {
  uint32_t a[300];
  int32_t n = list_walk(list, a, 300);
  for (int32_t i = 0; i < n; i++) out[i] = work_at(a[i]);
  return n;
}

// The list's works have exactly these steps, in order.
void expect_steps(uint32_t list, const step* want, int32_t n) {
  WORK* w[300];
  int32_t got = walk(list, w);
  EXPECT_EQ(got, n);
  // Stops at the shorter of the two lengths, so a wrong count is reported above without reading
  // entries that were never filled.
  for (int32_t i = 0; i < n && i < got; i++) {
    // Keeps the caller's label but replaces its number with the position in the list. Callers that
    // go on checking have to set their own case again.
    CASE(port_test::case_label, i);
    EXPECT_EQ(w[i]->move, port_slot_of(want[i]));
  }
}

// Used where the expected value comes from divisions or repeated steps, for which exact equality
// would be too strict.
bool near(float a, float b) { return fabsf(a - b) < 1e-6f; }

struct gp_call {
  PLW* p;
  int32_t points, type;
};
gp_call last_gp;
int32_t gp_calls;
// Keeps the last credit and counts all of them, so one call with the right values can be told from
// several.
void rec_gp(PLW* p, int32_t points, int32_t type) {
  last_gp = {p, points, type};
  gp_calls++;
}

}  // namespace

// Pit00_set makes the frame pieces in list 5. Pit01_set makes six gauge pieces and the member
// marks for one player there, and a single head for the gauge in list 6.
TEST(cockpit_setup, frame_pieces_and_player_gauges) {
  for (uint8_t versus = 0; versus < 2; versus++) {
    CASE(versus ? "versus: five frame pieces" : "six frame pieces", versus);
    fresh();
    sys_work()->versus = versus;
    Pit00_set();
    WORK* w[16];
    int32_t n = walk(5, w);
    EXPECT_EQ(n, versus ? 5 : 6);
    for (int32_t i = 0; i < n; i++) {
      EXPECT_EQ(w[i]->move, port_slot_of(&pit00_mv));
      EXPECT_EQ(w[i]->kind[0], i);
      EXPECT_EQ(w[i]->disp_flags, 1u);
    }
  }

  struct row {
    const char* what;
    uint8_t format, side;
    int8_t team, member;
    // Format 1 gives one pair whatever the team. Otherwise there is a pair for each member left,
    // count minus member: 3 - 1 = 2 and 2 - 2 = 0. A member beyond the team, 1 - 3, must give none
    // instead of a negative count.
    int32_t pairs;
  };
  const row rows[] = {
      {"rounds: one pair of member marks", 1, 0, 3, 0, 1}, {"team of 3 at member 1", 0, 1, 3, 1, 2},
      {"last member: no marks", 2, 0, 2, 2, 0},         {"past the team: no marks", 0, 0, 1, 3, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    // Three different values, so the 2.5 expected in scale_y can have come from entry 1 and no
    // other.
    vec0[0] = 1.5f;
    vec0[1] = 2.5f;
    vec0[2] = 3.5f;
    sys_work()->match_format = r.format;
    PLW* p = &player_work[r.side];
    p->team_count = static_cast<uint8_t>(r.team);
    p->team_member = static_cast<uint8_t>(r.member);
    p->wk.char_id = 0x21;
    p->groove_kind = 4;
    Pit01_set(p);
    WORK* w[32];
    int32_t n = walk(5, w);
    ASSERT_EQ(n, 6 + 2 * r.pairs);
    for (int32_t k = 0; k < 6; k++) {
      EXPECT_EQ(w[k]->move, port_slot_of(&pit01_mv00));
      // The first four pieces are parts 0 to 3. The last two are both part 4 and are told apart by
      // kind[1], 0 and 1.
      EXPECT_EQ(w[k]->kind[3], k < 4 ? k : 4);
      EXPECT_EQ(w[k]->kind[1], k == 5 ? 1 : 0);
      EXPECT_EQ(w[k]->kind[0], r.side);
      EXPECT_EQ(w[k]->target, port_addr(p));
      EXPECT_EQ(w[k]->owner, port_addr(p));
      EXPECT_EQ(w[k]->disp_flags, 0x401u);
      EXPECT_EQ(w[k]->scale_y, 2.5f);
    }
    for (int32_t k = 0; k < 2 * r.pairs; k++) {
      WORK* m = w[6 + k];
      EXPECT_EQ(m->move, port_slot_of(&pit01_mv01));
      EXPECT_EQ(m->kind[3], k & 1);
      EXPECT_EQ(m->shown, 1);
      // Each side has six frames, two for each pair: on side 1 the second mark of the second pair
      // is 50 + 6 + 2 + 1 = 59.
      EXPECT_EQ(m->frame_no, 50 + 6 * r.side + 2 * (k / 2) + (k & 1));
      EXPECT_EQ(m->model, hud::cockpit_model());
    }
    WORK* g[4];
    ASSERT_EQ(walk(6, g), 1);
    EXPECT_EQ(g[0]->move, port_slot_of(&pit01_mv02));
    EXPECT_EQ(g[0]->target, port_addr(p));
    EXPECT_EQ(g[0]->kind[0], r.side);
    EXPECT_EQ(g[0]->kind[1], r.side);
    EXPECT_EQ(g[0]->char_id, 0x21);
    // The groove kind travels in rtn[2], from where gauge_pull hands it on to the parts.
    EXPECT_EQ(g[0]->rtn[2], 4);
  }
}

TEST(cockpit_setup, timer_score_counters_and_marks) {
  // The score's twelve digits all run this step; the short name keeps the expected lists readable.
  step sub = &pit02_mv02_sub;
  struct row {
    const char* what;
    int8_t timer_type;
    uint8_t mode, versus, format, sides;
    int8_t rounds;
    // The whole of list 5 in order. Two rounds to win put four round marks here, two for each
    // player; the win counters are a base and three digits for each player, eight works in all.
    step want[40];
    int32_t n;
  };
  const row rows[] = {
      {"arcade, two rounds to win",
       0, 0, 0, 1, 2, 2,
       {&pit02_mv01, &pit02_mv00, &pit02_mv00, &pit02_mv00, &pit02_mv02, sub, sub, sub, sub, sub, sub, sub,
        sub, sub, sub, sub, sub, &pit02_mv06, &pit02_mv05, &pit02_mv07, &pit02_mv07, &pit02_mv07, &pit02_mv07,
        &pit02_mv08, &pit02_mv08},
       25},
      {"no time limit, versus: one timer and the win counters",
       3, 0, 1, 0, 3, 2,
       {&pit02_mv01, &pit02_mv00, &pit02_mv03, &pit02_mv04, &pit02_mv04, &pit02_mv04, &pit02_mv04, &pit02_mv04,
        &pit02_mv04, &pit02_mv04, &pit02_mv04, &pit02_mv08, &pit02_mv08},
       13},
      {"survival: score, win counters, no round marks",
       3, 1, 0, 1, 1, 1,
       {&pit02_mv01, &pit02_mv00, &pit02_mv02, sub, sub, sub, sub, sub, sub, sub, sub, sub, sub, sub, sub,
        &pit02_mv06, &pit02_mv05, &pit02_mv04, &pit02_mv04, &pit02_mv04, &pit02_mv04, &pit02_mv04, &pit02_mv04,
        &pit02_mv04, &pit02_mv04, &pit02_mv08, &pit02_mv08},
       27},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    // Each table starts at its own hundred or ten, so a position shows which table and which x, y,
    // z triple it was read from.
    for (uint32_t k = 0; k < 12; k++) pit02_pos_tbl[k] = 10.0f + k;
    for (uint32_t k = 0; k < 36; k++) gp_score_pos[k] = 100.0f + k;
    for (uint32_t k = 0; k < 24; k++) win_pos_tbl[k] = 200.0f + k;
    SYSTEM_WORK* s = sys_work();
    s->timer_type = r.timer_type;
    s->game_mode = r.mode;
    s->versus = r.versus;
    s->match_format = r.format;
    s->sides_in = r.sides;
    s->rounds_to_win = r.rounds;
    s->config_choice = 1;
    // Both requests are set beforehand, so the zeros checked after Pit02_set show that it clears
    // them.
    efct_req_flag = 1;
    efct_req_type = 2;
    Pit02_set();
    EXPECT_EQ(efct_req_flag, 0);
    EXPECT_EQ(efct_req_type, 0);
    expect_steps(5, r.want, r.n);
    // expect_steps has changed the case number to a list position, so the row is named again.
    CASE(r.what, i);

    WORK* w[40];
    int32_t n = walk(5, w);
    // The checks below index from positions in the list and would read wrong or unset pointers if
    // the count were off.
    if (n != r.n) continue;
    EXPECT_EQ(w[0]->disp_flags, 1u);
    // Without a time limit there is one timer work, with no display flags and no position.
    // Otherwise there are three, placed from triples 0 to 2 at x 10, 13 and 16.
    if (r.timer_type == 3) {
      EXPECT_EQ(w[1]->disp_flags, 0u);
      EXPECT_EQ(w[1]->pos[0], 0.0f);
    } else {
      for (uint32_t k = 0; k < 3; k++) {
        EXPECT_EQ(w[1 + k]->kind[3], k);
        EXPECT_EQ(w[1 + k]->pos[0], 10.0f + 3 * k);
        EXPECT_EQ(w[1 + k]->pos[2], 12.0f + 3 * k);
      }
    }
    for (int32_t k = 0; k < n; k++) {
      if (w[k]->move == port_slot_of(&pit02_mv02)) {
        // The score belongs to player 1 if bit 0 of sides_in is set and to player 2 otherwise: a
        // value of 2 gives player 2, a value of 1 player 1.
        PLW* p = (r.sides & 1) ? p1() : p2();
        EXPECT_EQ(w[k]->target, port_addr(p));
        for (uint32_t d = 0; d < 12; d++) {
          // The digits follow their score work directly, which puts the next two works at k + 13
          // and k + 14.
          WORK* digit = w[k + 1 + d];
          EXPECT_EQ(digit->kind[3], d);
          EXPECT_EQ(digit->owner, port_addr(w[k]));
          EXPECT_EQ(digit->target, port_addr(p));
          EXPECT_EQ(digit->shown, 1);
          EXPECT_EQ(digit->pos[1], 101.0f + 3 * d);
        }
        EXPECT_EQ(w[k + 13]->side, p->side_no);
        EXPECT_EQ(w[k + 14]->target, port_addr(p));
      }
      if (w[k]->move == port_slot_of(&pit02_mv04)) {
        // Base then three digits per player; the digits sit at entries 2d + p, y fixed at 60.8.
        int32_t p = w[k]->owner == port_addr(p2()) ? 1 : 0;
        uint32_t d = w[k]->kind[0];
        // Example: digit 1 of player 2 is entry 2 * 1 + 1 = 3, so x is 200 + 9 = 209. The bases
        // use entries 0 and 1 and take their y from the table as well.
        uint32_t entry = d == 0 ? static_cast<uint32_t>(p) : 2 * d + static_cast<uint32_t>(p);
        EXPECT_EQ(w[k]->pos[0], 200.0f + 3 * entry);
        EXPECT_EQ(w[k]->pos[1], d == 0 ? 201.0f + 3 * entry : 60.8f);
      }
      if (w[k]->move == port_slot_of(&pit02_mv07)) {
        EXPECT_EQ(w[k]->kind[0], w[k]->kind[1] & 1);
        EXPECT_TRUE(w[k]->kind[1] < 2);
      }
    }
    // The list ends with one work for each player, player 1 first.
    EXPECT_EQ(w[n - 2]->target, port_addr(p1()));
    EXPECT_EQ(w[n - 1]->side, 1);
  }
}

// gauge_pull reads a list of four-byte parts, makes a work for each in the parent's list and
// passes the parent's player, kind[1], char_id and groove kind on to them.
TEST(cockpit_setup, gauge_parts_from_the_part_list) {
  fresh();
  vec0[0] = vec0[1] = vec0[2] = 0.75f;
  // {program, value, flags}: a bad program is reported and left out, the rest are made.
  static uint8_t parts[12] = {0, 7, 0x01, 0x40, 12, 1, 0, 0, 11, 2, 0x11, 0x00};
  // The size counts parts, not bytes. List 1 gets size 0, and pulling it must leave the parent
  // alone in list 6.
  pull_size_tbl[3] = 3;
  pull_tbl_tbl[3] = port_addr(parts);
  pull_size_tbl[1] = 0;
  WORK* parent = piece(&pit01_mv02, 6, p2(), 1);
  parent->kind[1] = 1;
  parent->char_id = 9;
  parent->rtn[2] = 3;
  uint32_t bad_before = hole_calls("work_prog_adrs");
  gauge_pull(parent, 1);
  EXPECT_EQ(Work_chain_ctr[6], 1);
  gauge_pull(parent, 3);
  // Program 12 is outside the table, so it is reported once and skipped; the part after it is
  // still made.
  EXPECT_EQ(hole_calls("work_prog_adrs"), bad_before + 1);
  WORK* w[8];
  ASSERT_EQ(walk(6, w), 3);
  const uint32_t progs[2] = {0, 11};
  const uint8_t values[2] = {7, 2};
  // The flags are stored low byte first: 0x01, 0x40 reads as 0x4001.
  const uint32_t flags[2] = {0x4001, 0x11};
  for (uint32_t k = 0; k < 2; k++) {
    CASE("part", k);
    WORK* part = w[1 + k];
    EXPECT_EQ(part->move, work_prog_adrs[progs[k]]);
    EXPECT_EQ(part->kind[0], values[k]);
    EXPECT_EQ(part->kind[1], 1);
    EXPECT_EQ(part->char_id, 9);
    EXPECT_EQ(part->rtn[2], 3);
    EXPECT_EQ(part->target, port_addr(p2()));
    EXPECT_EQ(part->disp_flags, flags[k]);
    EXPECT_EQ(part->scale_x, 0.75f);
  }
  // Rules out that the comparison with work_prog_adrs passed because both sides were 0.
  EXPECT_NE(w[1]->move, 0u);

  // A list address from the disc that leaves module memory makes no pieces and is reported.
  pull_size_tbl[3] = 200;
  // 200 parts take 800 bytes, but this address has just 256 left before the end of the 32-bit
  // range. The whole list is refused, so the parent and the two earlier parts remain.
  pull_tbl_tbl[3] = 0xFFFFFF00u;
  uint32_t list_before = hole_calls("pull_tbl_tbl");
  gauge_pull(parent, 3);
  EXPECT_EQ(hole_calls("pull_tbl_tbl"), list_before + 1);
  EXPECT_EQ(walk(6, w), 3);
}

// The bar is emptied by scrolling its texture by half the missing share, 0.5 * (1 - vitality /
// max), so 250 of 1000 gives 0.375. The second scroll value shifts by a step for each quarter, and
// the upper mark of each step belongs to it.
TEST(cockpit_setup, vitality_bar_shift_and_pulse) {
  struct row {
    const char* what;
    int16_t vit;
    float fill, shift;
  };
  const row rows[] = {
      {"empty", 0, 0.5f, -0.015f},   {"a quarter", 250, 0.375f, -0.015f}, {"a half", 500, 0.25f, -0.01f},
      {"three quarters", 750, 0.125f, -0.005f}, {"above three quarters", 751, 0.1245f, 0.0f},
      {"full", 1000, 0.0f, 0.0f},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    PLW* p = p1();
    p->vitality = r.vit;
    p->vitality_max = 1000;
    // The groove kind is the one that can pulse, so the threshold is put below any vitality used
    // here to keep the bar in phase 1.
    p->vitality_threshold = -1;
    p->groove_kind = 3;
    WORK* w = piece(&pit01_mv00, 5, p, 0, 0);
    // The first call sets the piece up and leaves the shift at 0; the shift for the quarter
    // appears with the second call.
    pit01_00(w, p);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->disp_flags, 0x4000u);
    EXPECT_EQ(w->frame_no, 0);
    EXPECT_TRUE(near(w->tex_scroll[0], r.fill));
    EXPECT_EQ(w->tex_scroll[1], 0.0f);
    pit01_00(w, p);
    EXPECT_EQ(w->phase, 1);
    EXPECT_TRUE(near(w->tex_scroll[1], r.shift));
  }

  // Groove kind 3 at its threshold pulses; any other kind stays in phase 1.
  for (uint8_t kind = 2; kind <= 3; kind++) {
    // 300 of 1000 stands exactly on the threshold, which counts as reached: both kinds switch to
    // frame 4, but just kind 3 goes on to phase 2.
    CASE(kind == 3 ? "groove 3 pulses" : "groove 2 does not", kind);
    fresh();
    PLW* p = p2();
    p->vitality = 300;
    p->vitality_max = 1000;
    p->vitality_threshold = 300;
    p->groove_kind = kind;
    WORK* w = piece(&pit01_mv00, 5, p, 1, 0);
    pit01_00(w, p);
    EXPECT_EQ(w->frame_no, 4);
    // The shift moves by 0.003 a frame between -0.012 and 0.006 and repeats after 12 frames, so
    // entries 12 and 13 equal entries 0 and 1.
    const float want[14] = {0.003f, 0.0f,    -0.003f, -0.006f, -0.009f, -0.012f, -0.009f,
                            -0.006f, -0.003f, 0.0f,    0.003f,  0.006f,  0.003f,  0.0f};
    for (uint32_t f = 0; f < 14; f++) {
      pit01_00(w, p);
      if (kind == 3) {
        EXPECT_EQ(w->phase, 2);
        EXPECT_TRUE(near(w->tex_scroll[1], want[f]));
      } else {
        EXPECT_EQ(w->phase, 1);
        EXPECT_TRUE(near(w->tex_scroll[1], -0.01f));
      }
    }
    p->vitality = 301;  // above the threshold: back to the plain shift
    pit01_00(w, p);
    EXPECT_EQ(w->phase, 1);
    EXPECT_TRUE(near(w->tex_scroll[1], -0.01f));
  }
}

TEST(cockpit_setup, trail_guard_lamp_and_blink) {
  CASE("the trail drops 50 a frame and then takes the vitality", -1);
  fresh();
  PLW* p = p1();
  p->vitality_max = 1000;
  p->vitality_round = 1000;
  p->vitality = 680;
  WORK* t = piece(&pit01_mv00, 5, p, 0, 1);
  // The trail keeps dropping by 50 until it has passed the vitality, 650 against 680, and is set
  // to the vitality on the next frame.
  const int16_t trail[8] = {950, 900, 850, 800, 750, 700, 650, 680};
  int16_t before = 1000;
  for (int16_t v : trail) {
    pit01_01(t, p);
    EXPECT_EQ(p->vitality_round, v);
    // The bar is drawn from the value before this frame's drop, so the first frame still shows it
    // full.
    EXPECT_TRUE(near(t->tex_scroll[0], 0.5f * (1.0f - before / 1000.0f)));
    before = v;
  }
  EXPECT_EQ(t->frame_no, 1);

  struct guard_row {
    const char* what;
    int8_t value, size;
    float fill;
  };
  // The fill follows the same half-share rule as vitality: 20 of 40 gives 0.25. A negative value
  // is taken as 0, otherwise -3 would scroll past the empty position of 0.5.
  const guard_row guards[] = {{"crushed (-3) counts as empty", -3, 40, 0.5f}, {"half", 20, 40, 0.25f}, {"full", 40, 40, 0.0f}};
  int i = 0;
  for (const guard_row& r : guards) {
    CASE(r.what, i++);
    fresh();
    p1()->guard_value = r.value;
    p1()->guard_size = r.size;
    WORK* g = piece(&pit01_mv00, 5, p1(), 1, 2);
    pit01_02(g, p1());
    EXPECT_EQ(g->frame_no, 14);
    EXPECT_TRUE(near(g->tex_scroll[0], r.fill));
  }

  struct lamp_row {
    const char* what;
    int8_t value;
    uint8_t lamp;
    bool shown;
    float red;
  };
  // 16 is the highest guard value that shows the lamp. A hidden lamp keeps its red of 1.0; a shown
  // one takes its colour from vec0, or from vec1 when bit 4 of the lamp counter is set.
  const lamp_row lamps[] = {{"above 16 hidden", 17, 4, false, 1.0f}, {"16 shown, plain", 16, 0, true, 0.25f},
                            {"low, lamp bit", 3, 4, true, 0.5f}};
  for (const lamp_row& r : lamps) {
    CASE(r.what, i++);
    fresh();
    vec0[0] = 0.25f;
    vec1[0] = 0.5f;
    p2()->guard_value = r.value;
    sys_work()->lamp = r.lamp;
    WORK* l = piece(&pit01_mv00, 5, p2(), 1, 3);
    pit01_03(l, p2());
    EXPECT_EQ(l->frame_no, 15);
    EXPECT_EQ(l->shown, r.shown ? 1 : 0);
    EXPECT_EQ(l->rgb[0], r.red);
  }

  CASE("a blink lasts four frames per colour", -1);
  fresh();
  frame_mdl__142[3] = 77;
  WORK* b = piece(&pit01_mv00, 5, p2(), 1, 4);
  b->kind[1] = 1;
  pit01_04(b);
  EXPECT_EQ(b->frame_no, 77);
  EXPECT_EQ(b->shown, 1);
  // Four calls in all leave the piece in phase 1, so it does not start to blink by itself; the
  // test then sets phase 2 to start it.
  for (int f = 0; f < 3; f++) pit01_04(b);
  EXPECT_EQ(b->phase, 1);  // waits until started
  b->phase = 2;
  float g_seen[12];
  for (float& g : g_seen) {
    pit01_04(b);
    g = b->rgb[1];
  }
  // Green stays low for four frames, high for four and low again, so a full blink takes eight
  // frames.
  const float g_want[12] = {0.1875f, 0.1875f, 0.1875f, 0.1875f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1875f, 0.1875f, 0.1875f, 0.1875f};
  for (uint32_t f = 0; f < 12; f++) EXPECT_EQ(g_seen[f], g_want[f]);
}

TEST(cockpit_setup, layers_credit_and_hit_stop) {
  // Lives for the whole test, because the layer functions draw into the open frame.
  hal_test::frame_scope frame(640, 448);
  struct layer_row {
    const char* what;
    uint8_t hide, finish;
    int16_t hold;
    bool drawn;
  };
  // Finish kind 4 alone does not hide the cockpit; it takes the hold counter as well. hide_hud
  // works without either.
  const layer_row layers[] = {{"drawn", 0, 0, 0, true},
                              {"finish 4 without a hold", 0, 4, 0, true},
                              {"hidden cockpit", 1, 0, 0, false},
                              {"finish 4 in the hold", 0, 4, 3, false}};
  int i = 0;
  for (const layer_row& r : layers) {
    for (uint32_t front = 0; front < 2; front++) {
      CASE(r.what, i++);
      draw_calls::scope rec;
      fresh();
      sys_work()->hide_hud = r.hide;
      sys_work()->finish_kind = r.finish;
      sys_work()->ko_hold = r.hold;
      if (front) {
        draw_cockpit_front();
      } else {
        draw_cockpit_back();
      }
      // A drawn layer makes two calls in a fixed order, first the gauge grid with the depth
      // cleared and then the model. A hidden layer must make none, not even the clear.
      ASSERT_EQ(draw_calls::count, r.drawn ? 2u : 0u);
      if (!r.drawn) continue;
      EXPECT_EQ(draw_calls::calls[0].what, draw_calls::c_gauge_grid);
      EXPECT_TRUE(draw_calls::calls[0].depth_cleared);
      EXPECT_EQ(draw_calls::calls[1].what, draw_calls::c_model);
      EXPECT_EQ(draw_calls::calls[1].a, front ? 6 : 5);
    }
  }

  CASE("the silent credit passes its type on", -1);
  fresh();
  gp_calls = 0;
  bind(hud::svc.pl_gp_calc, &rec_gp);
  // Both the negative points and the type have to arrive unchanged, through a single call.
  judge_mark_add(p2(), -50, 2);
  EXPECT_EQ(gp_calls, 1);
  EXPECT_EQ(last_gp.p, p2());
  EXPECT_EQ(last_gp.points, -50);
  EXPECT_EQ(last_gp.type, 2);
  unbind(hud::svc.pl_gp_calc);

  struct stop_row {
    const char* what;
    int8_t level, hit_kind;
    uint8_t crush;
    int16_t cc;
    uint8_t a, b;
  };
  // A hit takes the first two bytes of the level's row and a guarded one, with hit_kind -1, the
  // last two. A crush raises 11 and 12 to 16. Halving treats the byte as signed and rounds towards
  // 0: 201 is -55, half is -27, stored as 229.
  const stop_row stops[] = {
      {"a hit", 1, 3, 0, 0, 11, 12},          {"a guarded hit", 1, -1, 0, 0, 13, 14},
      {"guard crush raises to 16", 1, 3, 1, 0, 16, 16}, {"custom combo halves", 2, 3, 0, 5, 10, 3},
      {"halving is signed", 3, 3, 0, 1, 229, 1},      {"negative level, even in a crush", -1, 3, 1, 0, 0, 0},
      {"level past the table", 36, 3, 1, 0, 0, 0},
  };
  for (const stop_row& r : stops) {
    CASE(r.what, i++);
    fresh();
    // The other rows get a value that no case expects, so reading a wrong row or past the table
    // does not look like a 0.
    memset(hs_timer_tbl, 0x55, port_data_size_hs_timer_tbl);
    const uint8_t rows4[4][4] = {{1, 2, 3, 4}, {11, 12, 13, 14}, {20, 7, 0, 0}, {201, 3, 0, 0}};
    memcpy(hs_timer_tbl, rows4, sizeof rows4);
    uint8_t hit[32] = {};
    // The level is byte 16 of the hit record. Stored as a byte, -1 must be read back as negative
    // and not as row 255.
    hit[16] = static_cast<uint8_t>(r.level);
    PLW* a = p1();
    PLW* b = p2();
    b->zero_920 = port_addr(hit);
    b->hit_kind = r.hit_kind;
    b->crush_417 = r.crush;
    a->cc_timer = r.cc;
    // Starting from 99 makes the expected 0 of the refused levels a value that was really written.
    a->hit_stop = b->hit_stop = 99;
    hs_timer_set(a, b);
    EXPECT_EQ(a->hit_stop, r.a);
    EXPECT_EQ(b->hit_stop, r.b);
  }
}
