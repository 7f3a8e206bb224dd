// Battle signs: the controller's events and its queue, a display's life from request to end with
// its crediting, restarts and cuts, the combo sign, and the part steps.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;
using flow_test::hole_calls;
using hud::field;

namespace {

// These accessors return references at raw byte offsets, so the tests use them both to set a work
// up and to check it.
uint8_t& kind_of(WORK* w) { return field<uint8_t>(w, 36); }
int32_t& value_of(WORK* w) { return field<int32_t>(w, 144); }
uint8_t& count_of(WORK* w) { return field<uint8_t>(w, 142); }

// Pending requests of a controller, oldest first.
int32_t pending(WORK* ctl, uint8_t* kinds, int32_t* values) {
  int32_t n = 0;
  // Byte 252 is the read index and byte 253 the write index. Equal indices mean an empty queue.
  // Both wrap at 16, so read 14 and write 1 yield slots 14, 15 and 0.
  for (uint8_t r = field<uint8_t>(ctl, 252); r != field<uint8_t>(ctl, 253); r = static_cast<uint8_t>((r + 1) % 16)) {
    kinds[n] = field<uint8_t>(ctl, 172 + r);
    // The sixteen kind bytes occupy 172 to 187, and the 4-byte values follow from 188.
    values[n] = field<int32_t>(ctl, 188 + 4 * r);
    n++;
  }
  return n;
}

// ---- Recorders with the effects the steps rely on ----
int32_t starts, ends, credits, marks, pos_calcs, mess_sets, gp_adds, pit_calls[6];
int32_t start_kind[8], start_value[8];
PLW* mark_player;
int32_t mark_points, mark_type;
WORK* credited_head;
PLW* credit_player;

WORK* next_of(WORK* w) { return work_at(w->next); }

// Takes the place of sign_type00_set. It makes the head and the eleven works linked after it live,
// and hands them the head's kind and value. It leaves the phase and byte 148 alone, so any change
// the tests see in those comes from sign_type00.
void rec_start(WORK* head) {
  // Only the first eight starts are recorded, while the counter keeps running.
  if (starts < 8) {
    start_kind[starts] = kind_of(head);
    start_value[starts] = value_of(head);
  }
  starts++;
  head->shown = head->live = 1;
  head->rtn[0] = 0;
  head->timer0 = 0;
  WORK* w = head;
  for (int n = 0; n < 11; n++) {
    w = next_of(w);
    w->live = 1;
    kind_of(w) = kind_of(head);
    value_of(w) = value_of(head);
  }
}
// Returns the head to phase 0 and step 0, ready for another request, and switches all twelve works
// off. The scale is left as it was.
void rec_end(WORK* head) {
  ends++;
  head->phase = head->rtn[0] = 0;
  head->live = head->shown = 0;
  WORK* w = head;
  for (int n = 0; n < 11; n++) {
    w = next_of(w);
    w->live = w->shown = 0;
  }
}
void rec_credit(WORK* head, PLW* x) {
  credits++;
  credited_head = head;
  credit_player = x;
  // Byte 148 marks the head as paid. sign_type00 looks at it before crediting a display that is
  // cut short, so this recorder must set it.
  field<uint8_t>(head, 148) = 1;
}
void rec_mark(PLW* p, int32_t points, int32_t type) {
  marks++;
  mark_player = p;
  mark_points = points;
  mark_type = type;
}
void rec_pos(WORK*) { pos_calcs++; }
void rec_pos_cw(WORK*, WORK*) {}
void rec_mess(WORK*, int32_t) { mess_sets++; }
void rec_num(WORK* w, int32_t) {
  // Known base scales, which part_steps expects to find multiplied by the head's scale.
  hud::set_scale(w, 0.25f, 0.18f, 1.0f);
  w->shown = 1;
}
void rec_add(WORK*) { gp_adds++; }
void rec_pit0(WORK*) { pit_calls[0]++; }
void rec_pit4(WORK*) { pit_calls[4]++; }
void rec_pit5(WORK*) { pit_calls[5]++; }

// Puts the recorders in place of the callees and zeroes the counters. The recorded arguments keep
// their old contents, so they mean something only once the matching counter has moved.
void bind_all() {
  hud::callees& c = hud::calls;
  bind(c.sign_type00_set, &rec_start);
  bind(c.sign_type00_end, &rec_end);
  bind(c.gp_point_set, &rec_credit);
  bind(c.judge_mark_add, &rec_mark);
  bind(c.sign_pos_calc, &rec_pos);
  bind(c.sign_pos_calc_cw, &rec_pos_cw);
  bind(c.sign_mess_set, &rec_mess);
  bind(c.sign_num_set, &rec_num);
  bind(c.add_gp_calc, &rec_add);
  bind(c.sign_pit00_mv, &rec_pit0);
  bind(c.sign_pit04_mv, &rec_pit4);
  bind(c.sign_pit05_mv, &rec_pit5);
  starts = ends = credits = marks = pos_calcs = mess_sets = gp_adds = 0;
  memset(pit_calls, 0, sizeof pit_calls);
}

// Must release the same twelve callees that bind_all binds. Each test here ends with it, so that
// the recorders do not stay bound for later tests.
void unbind_all() {
  hud::callees& c = hud::calls;
  unbind(c.sign_type00_set);
  unbind(c.sign_type00_end);
  unbind(c.gp_point_set);
  unbind(c.judge_mark_add);
  unbind(c.sign_pos_calc);
  unbind(c.sign_pos_calc_cw);
  unbind(c.sign_mess_set);
  unbind(c.sign_num_set);
  unbind(c.add_gp_calc);
  unbind(c.sign_pit00_mv);
  unbind(c.sign_pit04_mv);
  unbind(c.sign_pit05_mv);
}

// Player 2's controller: its signs are earned by player 1 (human) against player 2 (computer).
board fresh_board() {
  fresh();
  bind_all();
  // Each entry differs, so an expected value shows which entry was read: 119 can only be entry 19.
  for (int32_t k = 0; k < 44; k++) bonus_gp_pts[k] = 100 + k;
  bonus_gp[5] = 7777;
  // A limit of 5 keeps the hold short enough to count frames by hand.
  for (int32_t k = 0; k < 44; k++) sign_mes_time[k] = 5;
  p2()->cpu = 1;
  return make_board(p2());
}

}  // namespace

TEST(battle_signs, events_become_requests) {
  struct row {
    const char* what;
    void (*set)();
    int32_t n;
    uint8_t kinds[2];
    int32_t values[2];
    int32_t again;  // requests of a second frame with nothing changed
  };
  // Kind 21 expects 120, the entry of kind 20, not one of its own. Values such as -1000, 500, 5000
  // and 3000 do not come from the filled table.
  const row rows[] = {
      {"first unguarded hit taken by X", [] { sys_work()->first_hit = 2; }, 1, {0}, {100}},
      {"X's +594", [] { p2()->sign_594 = 1; }, 1, {1}, {101}},
      {"guard cancel with +421: only kind 19", [] { p1()->guard_cancel = p1()->reaction_end = 1; }, 1, {19}, {119}, 1},
      {"guard cancel in mode 19, +34 negative",
       [] {
         p1()->guard_cancel = 1;
         p1()->wk.rtn[1] = 19;
         // As a signed byte 0xFF is -1, which selects the penalty of -1000. The next row leaves
         // the byte at zero and gets 500.
         p1()->wk.kind[2] = 0xFF;
       },
       1, {19}, {-1000}},
      {"guard cancel in mode 19, +34 zero",
       [] {
         p1()->guard_cancel = 1;
         p1()->wk.rtn[1] = 19;
       },
       1, {19}, {500}},
      {"+421 of a human achiever", [] { p1()->reaction_end = 1; }, 1, {2}, {102}, 1},
      {"+421 of a computer achiever",
       [] {
         p1()->reaction_end = 1;
         p1()->cpu = 1;
       },
       0, {}, {}},
      {"blocking", [] { p1()->blocking = 1; }, 1, {20}, {120}},
      {"blocking with +47", [] {
         p1()->blocking = 1;
         sys_work()->blocking_kind = 1;
       },
       1, {21}, {120}},
      {"just defend", [] { p1()->blocking = -1; }, 1, {22}, {122}},
      {"recovery +385", [] { p1()->reaction_385 = 1; }, 1, {18}, {118}},
      {"+593 positive", [] { p1()->recovery_593 = 3; }, 1, {18}, {5000}},
      {"+593 negative", [] { p1()->recovery_593 = -3; }, 1, {18}, {3000}},
      {"+417 of both", [] { p1()->crush_417 = p2()->crush_417 = 1; }, 2, {23, 24}, {123, 124}, 2},
      {"finish 2 of a K-groove achiever",
       [] {
         p1()->sign_1339 = 2;
         p1()->groove_kind = 5;
       },
       1, {40}, {7777}},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    // Every row gets a new board, so no event or queued request carries over from the row before.
    board b = fresh_board();
    r.set();
    sign_control(b.ctl);
    uint8_t kinds[16];
    int32_t values[16];
    ASSERT_EQ(pending(b.ctl, kinds, values), r.n);
    for (int32_t k = 0; k < r.n; k++) {
      EXPECT_EQ(kinds[k], r.kinds[k]);
      EXPECT_EQ(values[k], r.values[k]);
    }
    // The event bytes are cleared, except +417 and +421, which ask again every frame.
    EXPECT_EQ(p1()->guard_cancel, 0);
    EXPECT_EQ(p1()->blocking, 0);
    EXPECT_EQ(p1()->reaction_385, 0);
    EXPECT_EQ(p1()->recovery_593, 0);
    EXPECT_EQ(p2()->sign_594, 0);
    // 255 means no finish is waiting. It is expected after every row, whether or not the row set a
    // finish.
    EXPECT_EQ(p1()->sign_1339, 255);
    sign_control(b.ctl);
    // Nothing takes requests here, so those of the first frame are still queued and are
    // subtracted. For +417 of both players, 4 - 2 = 2 new ones.
    EXPECT_EQ(pending(b.ctl, kinds, values) - r.n, r.again);
  }
  unbind_all();
}

TEST(battle_signs, blocking_of_a_computer_costs_the_human) {
  // Player 1's controller: player 2, a computer, blocks; player 1 loses 50 with a loss pulse.
  fresh();
  bind_all();
  p2()->cpu = 1;
  // On player 1's controller the achiever is player 2, the reverse of fresh_board.
  board b = make_board(p1());
  p2()->blocking = 1;
  sign_control(b.ctl);
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(mark_player, p1());
  EXPECT_EQ(mark_points, -50);
  EXPECT_EQ(mark_type, 2);
  // A just defend by the computer costs the human as well, so the count of marks reaches 2.
  p2()->blocking = -1;
  sign_control(b.ctl);
  EXPECT_EQ(marks, 2);
  // The sign still shows, and nothing is credited to the computer.
  frames(6, 40);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(start_kind[0], 20);
  EXPECT_EQ(credits, 0);
  // A human's blocking costs nobody anything.
  fresh();
  bind_all();
  b = make_board(p1());
  p2()->blocking = 1;
  sign_control(b.ctl);
  EXPECT_EQ(marks, 0);
  unbind_all();
}

TEST(battle_signs, finish_statistics) {
  struct row {
    const char* what;
    uint8_t f, gauge, cpu, versus, mode;
    int32_t kind, at, recover;  // at: the system byte counted, -1 none
  };
  // The sign kind is 37 plus the finish number: finish 5 asks for kind 42. Finish 2 with
  // groove_kind 3 is taken as finish 3, so it asks for 40 instead of 39.
  const row rows[] = {
      {"finish 1", 1, 0, 0, 0, 0, 38, -1, 1},
      {"finish 2, C groove", 2, 0, 0, 0, 0, 39, 330, 0},
      {"finish 2 of an S groove counts as 3", 2, 3, 0, 0, 1, 40, 330, 2},
      {"finish 5 in survival", 5, 0, 0, 0, 1, 42, 332, 3},
      {"a computer's finish counts for X", 4, 0, 1, 0, 0, 41, 378 + 1, 0},
      {"two humans count nothing", 3, 0, 0, 1, 0, 40, -1, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    board b = fresh_board();
    SYSTEM_WORK* s = sys_work();
    s->versus = r.versus;
    s->game_mode = r.mode;
    p1()->sign_1339 = r.f;
    p1()->groove_kind = r.gauge;
    p1()->cpu = r.cpu;
    sign_control(b.ctl);
    uint8_t kinds[16];
    int32_t values[16];
    ASSERT_EQ(pending(b.ctl, kinds, values), 1);
    EXPECT_EQ(kinds[0], r.kind);
    EXPECT_EQ(values[0], 7777);
    // The rows name counters by byte offset, so the system work is read as plain bytes.
    const int8_t* sys = reinterpret_cast<const int8_t*>(s);
    int32_t counted = 0;
    static const uint32_t counts[] = {330, 331, 332, 333, 378, 379, 380, 381};
    // Summing all eight counters shows that nothing besides the expected byte was counted.
    for (uint32_t a : counts) counted += sys[a];
    EXPECT_EQ(counted, r.at >= 0 ? 1 : 0);
    if (r.at >= 0) EXPECT_EQ(sys[r.at], 1);
    EXPECT_EQ(s->recover_level, r.recover);
  }
  // A K groove also counts at +380; every count stops at 99.
  board b = fresh_board();
  // Starting at the limit shows that one more finish does not take it to 100, while the separate
  // count at +380 still goes from 0 to 1.
  sys_work()->arcade330[0] = 99;
  p1()->sign_1339 = 2;
  p1()->groove_kind = 5;
  sign_control(b.ctl);
  EXPECT_EQ(sys_work()->arcade330[0], 99);
  EXPECT_EQ(sys_work()->arcade380[0], 1);
  unbind_all();
}

TEST(battle_signs, queue_of_sixteen_loses_a_full_round) {
  board b = fresh_board();
  p2()->crush_417 = 1;  // one request a frame
  uint8_t kinds[16];
  int32_t values[16];
  // Fifteen requests are the most the queue can show, since a full ring would have equal indices.
  for (int n = 0; n < 15; n++) sign_control(b.ctl);
  EXPECT_EQ(pending(b.ctl, kinds, values), 15);
  sign_control(b.ctl);  // the sixteenth meets the read index: the queue reads as empty
  EXPECT_EQ(pending(b.ctl, kinds, values), 0);
  // Stops further requests, so that the frame below could start a display only from what was
  // queued before.
  p2()->crush_417 = 0;
  frames(6, 1);
  EXPECT_EQ(starts, 0);
  unbind_all();
}

TEST(battle_signs, a_display_from_request_to_end) {
  struct row {
    const char* what;
    uint8_t achiever_cpu, versus;
    int32_t credits;
  };
  const row rows[] = {{"human against computer: credited once", 0, 0, 1},
                      {"computer achiever: nothing", 1, 0, 0},
                      {"two humans: nothing", 0, 1, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    board b = fresh_board();
    p1()->cpu = r.achiever_cpu;
    sys_work()->versus = r.versus;
    sys_work()->first_hit = 2;
    int32_t phase1_at = 0, credit_at = 0, end_at = 0, burst_at = 0;
    // Frames count from 1 because 0 in the variables above means that the event has not been seen
    // yet. Each variable keeps the first frame of its event.
    for (int f = 1; f <= 30; f++) {
      Work_move(6);
      if (phase1_at == 0 && b.head[0]->rtn[0] == 1) phase1_at = f;
      if (credit_at == 0 && credits > 0) credit_at = f;
      if (end_at == 0 && ends > 0) end_at = f;
      // The list holds 37 works while the board stands alone, so a higher count means the burst
      // has been added.
      if (burst_at == 0 && Work_chain_ctr[6] > 37) burst_at = f;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(start_kind[0], 0);
    EXPECT_EQ(start_value[0], 100);
    EXPECT_EQ(pos_calcs, 7);  // seven frames of entry
    EXPECT_EQ(phase1_at, 7);
    EXPECT_EQ(credits, r.credits);
    if (r.credits != 0) {
      // Seven frames of entry plus six of hold give frame 13.
      EXPECT_EQ(credit_at, 13);  // the hold's sixth frame passes sign_mes_time 5
      EXPECT_EQ(credited_head, b.head[0]);
      EXPECT_EQ(credit_player, p2());
    }
    EXPECT_EQ(burst_at, 18);
    // The display ends three frames after the burst appears, and at the same frame in all three
    // rows, paid or not.
    EXPECT_EQ(end_at, 21);
    // rec_end does not touch the scale, so this zero is not the recorder's doing.
    EXPECT_EQ(b.head[0]->scale_y, 0.0f);
    WORK* burst = work_at(Work_chain_top[6]);
    EXPECT_EQ(burst->move, port_slot_of(&sign_pit_mv));
    EXPECT_EQ(burst->kind[3], 4);
    EXPECT_EQ(burst->disp_flags, 0x19u);
    EXPECT_EQ(burst->scale_x, 0.0f);
    EXPECT_EQ(burst->scale_z, 1.0f);
    // The burst is created in frame 18 and first steps in frame 19, which leaves twelve steps up
    // to frame 30.
    EXPECT_EQ(pit_calls[4], 30 - 18);
    EXPECT_EQ(b.head[1]->live, 0);  // one request, one display
  }
  unbind_all();
}

TEST(battle_signs, restart_and_cut_short) {
  // A blocking while display 0 shows a blocking restarts it with the new value.
  board b = fresh_board();
  p1()->blocking = 1;
  frames(6, 3);
  EXPECT_EQ(starts, 1);
  // A value unlike the new one shows that the second start takes its 120 from the head's bytes at
  // 152 and not from the running sign.
  value_of(b.head[0]) = 55;
  p1()->blocking = 1;
  sign_control(b.ctl);
  uint8_t kinds[16];
  int32_t values[16];
  // The restart bypasses the queue: the controller sets the head to phase 3 and leaves the new
  // value at byte 152 for sign_type00 to pick up.
  EXPECT_EQ(pending(b.ctl, kinds, values), 0);
  EXPECT_EQ(b.head[0]->phase, 3);
  EXPECT_EQ(field<int32_t>(b.head[0], 152), 120);
  sign_type00(b.head[0], p2());
  EXPECT_EQ(credits, 1);  // the old value is credited first
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(start_value[1], 120);
  // The credit just made set this byte and rec_start does not clear it, so sign_type00 must, or
  // the restarted sign could not be paid in its turn.
  EXPECT_EQ(field<uint8_t>(b.head[0], 148), 0);

  // Cut short: the display ends, credits what it had not, and takes the next request at once.
  b = fresh_board();
  sys_work()->first_hit = 2;
  frames(6, 2);
  p1()->reaction_385 = 1;
  sign_control(b.ctl);
  // Phase 2 is the order to cut the display short. It is set by hand here, with the kind 18
  // request already waiting in the queue.
  b.head[0]->phase = 2;
  sign_type00(b.head[0], p2());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(credits, 1);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(start_kind[1], 18);
  // rec_end left the phase at 0 and rec_start does not change it, so the 1 is set by sign_type00
  // when it takes the request.
  EXPECT_EQ(b.head[0]->phase, 1);
  // A cut head that already paid does not pay twice.
  b.head[0]->phase = 2;
  // Set as though the credit had already been made, so the count must stay at the 1 from above.
  field<uint8_t>(b.head[0], 148) = 1;
  sign_type00(b.head[0], p2());
  EXPECT_EQ(credits, 1);
  unbind_all();
}

TEST(battle_signs, combo_sign_and_its_count_sign) {
  board b = fresh_board();
  // Four hits over four frames make a single request. Later hits only raise the count kept in the
  // controller's byte 142.
  for (uint8_t hits = 1; hits <= 4; hits++) {
    p2()->reaction_388 = hits;
    sign_control(b.ctl);
  }
  uint8_t kinds[16];
  int32_t values[16];
  ASSERT_EQ(pending(b.ctl, kinds, values), 1);
  EXPECT_EQ(kinds[0], 3);
  EXPECT_EQ(values[0], 0);
  // Byte 37 notes that this combo already has its sign, which keeps the following hits from asking
  // again. It clears when the hit count returns to zero, so the next combo can ask.
  EXPECT_EQ(field<uint8_t>(b.ctl, 37), 1);
  EXPECT_EQ(field<uint8_t>(b.ctl, 142), 4);
  p2()->reaction_388 = 0;  // the combo ends
  sign_control(b.ctl);
  EXPECT_EQ(field<uint8_t>(b.ctl, 37), 0);
  EXPECT_EQ(field<uint8_t>(b.ctl, 143), 0);

  // At its end a combo sign becomes the count sign: count + 2, or 13 from 11 hits.
  struct row {
    uint8_t count, kind;
  };
  const row rows[] = {{2, 4}, {10, 12}, {11, 13}, {40, 13}};
  int i = 0;
  for (const row& r : rows) {
    CASE("count", i++);
    b = fresh_board();
    WORK* h = b.head[0];
    h->live = 1;
    h->phase = 1;
    // Enters the ending step directly instead of running the frames that lead to it.
    h->rtn[0] = 3;
    kind_of(h) = 3;
    count_of(h) = r.count;
    sign_type00(h, p2());
    EXPECT_EQ(kind_of(h), r.kind);
    EXPECT_EQ(starts, 1);
    // The frame depends on the number of digits: 177 for a count below 10, 176 from 10 up.
    EXPECT_EQ(h->frame_no, r.count < 10 ? 177 : 176);
  }
  // Any other sign simply ends.
  b = fresh_board();
  b.head[0]->rtn[0] = 3;
  b.head[0]->phase = 1;
  kind_of(b.head[0]) = 20;
  sign_type00(b.head[0], p2());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(starts, 0);
  unbind_all();
}

TEST(battle_signs, part_steps) {
  board b = fresh_board();
  // Each entry holds its own index, so a part's x less the head's 10 tells which entry was used.
  // Count 5 gives entries 6 and 8 for parts 2 and 4, count 50 gives 3 and 5, and count 150 gives 0
  // and 2.
  for (uint32_t k = 0; k < 9; k++) num_pos_tbl__653[k] = static_cast<float>(k);
  for (uint32_t k = 0; k < 36; k++) sign_ofst_pos[k] = 0.5f;
  WORK* h = b.head[0];
  h->live = 1;
  kind_of(h) = 3;
  h->pos[0] = 10.0f;
  h->pos[1] = 20.0f;
  hud::set_scale(h, 2.0f, 2.0f, 1.0f);
  h->disp_flags = 0x10;
  // Parts follow the piece before them; an inactive part does nothing.
  WORK* p4 = b.part[0][4];
  sign_type02(p4, p2());
  EXPECT_EQ(p4->disp_flags, 0u);
  struct row {
    uint8_t count;
    float x2, x4;
  };
  const row rows[] = {{5, 16.0f, 18.0f}, {50, 13.0f, 15.0f}, {150, 10.0f, 12.0f}};
  int i = 0;
  for (const row& r : rows) {
    CASE("count", i++);
    count_of(h) = r.count;
    // count143 remembers the last count whose points were added. Clearing it makes every row's
    // count new.
    h->count143 = 0;
    gp_adds = 0;
    // The parts are stepped in ascending order because each one depends on the piece before it.
    for (uint32_t n = 2; n <= 4; n++) {
      b.part[0][n]->live = 1;
      // The piece before must be live too, or the part would switch itself off.
      b.part[0][n - 1]->live = 1;
      kind_of(b.part[0][n]) = 3;
      sign_type02(b.part[0][n], p2());
    }
    EXPECT_EQ(b.part[0][2]->pos[0], r.x2);
    EXPECT_EQ(p4->pos[0], r.x4);
    EXPECT_EQ(p4->pos[1], 20.5f);
    // The recorder's 0.25 and 0.18 times the head's scale of 2 give 0.5 and 0.36.
    EXPECT_EQ(p4->scale_x, 0.5f);
    EXPECT_EQ(p4->scale_y, 0.36f);
    // The head's flag 0x10 is carried over, with 0x400 added.
    EXPECT_EQ(p4->disp_flags, 0x410u);
    EXPECT_EQ(p4->rgb[1], 0.1875f);
    // The combo's points grow once per new count.
    EXPECT_EQ(gp_adds, 1);
    EXPECT_EQ(h->count143, r.count);
    sign_type02(p4, p2());
    EXPECT_EQ(gp_adds, 1);
  }
  // An inactive head switches its parts off one part a step.
  h->live = 0;
  sign_type01(b.part[0][1], p2());
  EXPECT_EQ(b.part[0][1]->live, 0);
  // Part 2 looks at part 1 only in its own step, so it stays live until that step runs.
  EXPECT_EQ(b.part[0][2]->live, 1);
  sign_type02(b.part[0][2], p2());
  EXPECT_EQ(b.part[0][2]->live, 0);

  // Points digits are renewed only when the sign pays: not for two humans.
  struct who {
    const char* what;
    uint8_t versus, cpu, kind;
    int32_t renewed;
  };
  const who whos[] = {{"human against computer", 0, 0, 0, 4},
                      {"two humans", 1, 0, 0, 0},
                      {"computer achiever", 0, 1, 0, 0},
                      {"count sign", 0, 0, 9, 0}};
  i = 0;
  for (const who& w : whos) {
    CASE(w.what, i++);
    b = fresh_board();
    sys_work()->versus = w.versus;
    p1()->cpu = w.cpu;
    // Part 5 is made live only as the piece before part 6. The loop below steps parts 6 to 9,
    // hence four renewals.
    for (uint32_t n = 5; n <= 9; n++) {
      b.part[0][n]->live = 1;
      kind_of(b.part[0][n]) = w.kind;
    }
    value_of(b.head[0]) = 1234;
    mess_sets = 0;
    for (uint32_t n = 6; n <= 9; n++) sign_type06(b.part[0][n], p2());
    EXPECT_EQ(mess_sets, w.renewed);
    // Only the head was given 1234, so part 9 must have received it through these steps.
    if (w.renewed != 0) EXPECT_EQ(value_of(b.part[0][9]), 1234);
  }
  // The second piece of a combo sign moves left to make room for its count.
  b = fresh_board();
  WORK* p1w = b.part[0][1];
  b.head[0]->live = p1w->live = 1;
  kind_of(p1w) = 3;
  count_of(b.head[0]) = 5;
  p1w->pos[0] = 1.0f;
  sign_type01(p1w, p2());
  // The subtraction uses the PS2 helper because an exact comparison would show any difference in
  // rounding.
  EXPECT_EQ(p1w->pos[0], ps2_float_sub_aligned(1.0f, 0.7f));
  unbind_all();
}

TEST(battle_signs, dispatch_by_part_and_effect_kind) {
  board b = fresh_board();
  WORK* w = b.part[0][5];
  w->kind[0] = 12;
  // The hole counter runs on across calls, so the test compares it before and after. Index 12 lies
  // just past the head and its eleven parts.
  uint32_t holes = hole_calls("sign_jmp_tbl__685");
  sign_mv(w);
  EXPECT_EQ(hole_calls("sign_jmp_tbl__685"), holes + 1);
  // Kinds 0, 4 and 5 have recorders. Kinds 1 and 9 are sent through as well, and must not land on
  // any of those three, so each count stays at 1.
  static const uint8_t effect_kinds[] = {0, 1, 4, 5, 9};
  for (uint8_t k : effect_kinds) {
    w->kind[3] = k;
    sign_pit_mv(w);
  }
  EXPECT_EQ(pit_calls[0], 1);
  EXPECT_EQ(pit_calls[4], 1);
  EXPECT_EQ(pit_calls[5], 1);
  unbind_all();
}
