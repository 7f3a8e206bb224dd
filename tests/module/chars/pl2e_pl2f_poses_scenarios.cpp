// Fighters 0x2e and 0x2f's win and lose poses and intros played frame by frame on the synthetic
// character "poses2e2f" (tests/module/player/characters/poses2e2f.json): every animation the
// generic one (marker 1 on its second frame, a hold frame last) unless a case points it at 0/1
// (markers 1-4, two frames apart), 0/2 (markers 1-3, each six frames long), 0/3 (marker 1 four
// frames long on frame value 5) or 0/4 (two marker-1 frames).
// Usage: character_poses_2e2f FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl2f_common.h"
#include "game/chars/pl2f_poses.h"
#include "game/player/round_end.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;
using namespace pl2f_pose_field;

namespace {

constexpr uint8_t routine_play = 0, routine_win = 4, routine_lose = 5, routine_intro = 7;
constexpr uint8_t mode_intro = 1;
// These are target numbers in animation group 0. A case points the number a pose asks for at one
// of them, so that the markers it needs come at known frames.
constexpr uint32_t burn_win_anim = 1, burn_lose_anim = 2, object_anim = 3, leap_anim = 4;

// ---- Recorders of the units' own callees ----

int32_t objects_refused;  // pls2f_set answers 0 this many times first
// The work rec_pls2f handed out last, or null while none has been made in the case.
WORK* last_object;
// The one object that rec_pshl2f hands out. set_up_poses clears it, so a case must write its bytes
// after the set-up and not before.
alignas(8) HITCK_WORK shell;

// Logs the side with the voice number, so that a cry of the burnt loser, cm_vo(1,80), can be told
// from one of the fighter on side 0, cm_vo(0,80).
void rec_cm_vo(PLW* who, int32_t id) {
  int32_t a[2] = {who->side_no, id};
  note("cm_vo", 2, a);
}
void rec_score_wait_set(PLW*) { note("score_wait_set"); }
// The call is noted before it is refused, so refused tries count too: with objects_refused at 2
// the log holds three calls, two answered 0 and one answered with a work. That work is a real one
// from the pool, since the caller's writes to it are checked later through last_object.
uint32_t rec_pls2f(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls2f_set", 2, a);
  if (objects_refused > 0) {
    objects_refused--;
    return 0;
  }
  last_object = Pull_work(nullptr, 0, pull_top);
  return port_addr(last_object);
}
uint32_t rec_pshl2f(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl2f_set", 2, a);
  return port_addr(&shell);
}
// Does nothing, so that a flame's move slot can be compared with a known function without the
// flame running.
void rec_fire_move(WORK*) {}

// Starts a case from known state: set_up first, then the recorders of this scenario, full pools
// and zeroed system fields. Fields that a case needs otherwise must be written after this call.
PLW* set_up_poses(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_vo);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  bind(pl2f_call::pls2f_set, rec_pls2f);
  bind(pl2f_pose_call::ef2f_fire_move, rec_fire_move);
  bind(pl2f_call::pshl2f_set, rec_pshl2f);
  // Works left by an earlier case would still hang in the lists, and the flame counts on list 3
  // would come out too high.
  refill_pools();
  objects_refused = 0;
  last_object = nullptr;
  memset(&shell, 0, sizeof shell);
  // The system work is shared by the cases, and several of them leave these fields set, so they go
  // back to zero here.
  SYSTEM_WORK* s = sys_work();
  s->slow_cycles = 0;
  s->intro_hold = 0;
  s->final_round = 0;
  s->game_mode = 0;
  s->match_format = 0;
  s->time_over = 0;
  s->here_flag = 0;
  return p;
}

void unbind_poses() {
  using port_test::unbind;
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(round_end_call::score_wait_set);
  unbind(pl2f_call::pls2f_set);
  unbind(pl2f_pose_call::ef2f_fire_move);
  unbind(pl2f_call::pshl2f_set);
  unbind_recorders();
}

// Animation 0/n pointed at 0/`to` for a case, and back.
struct pointed {
  uint32_t n;
  int32_t kept;
  // The old cell is read in the initialiser list, before the body's alias overwrites it. The
  // destructor can then put it back however the scope is left.
  pointed(uint32_t anim, uint32_t to) : n(anim), kept(*anim_cell(0, anim)) { alias(0, anim, 0, to); }
  ~pointed() { *anim_cell(0, n) = kept; }
};

// The tables a case writes, put back afterwards.
struct kept_tables {
  // Copies of the choice table, the object rows and the start positions. Declare a kept_tables
  // before the first write to them; a loop that declares one in its body gets the tables back
  // after each pass, also on a continue.
  uint8_t choice[16];
  int16_t rows[32];
  int32_t start[6];
  kept_tables() {
    memcpy(choice, pl2f_win_tbl__57, sizeof choice);
    memcpy(rows, pl2f_win30_tbl__86, sizeof rows);
    memcpy(start, pl_init_pos_tbl, sizeof start);
  }
  ~kept_tables() {
    memcpy(pl2f_win_tbl__57, choice, sizeof choice);
    memcpy(pl2f_win30_tbl__86, rows, sizeof rows);
    memcpy(pl_init_pos_tbl, start, sizeof start);
  }
};

// Frames until the step byte is `step`, at most `limit`; true once it is.
bool to_step(PLW* p, int32_t (*d)(PLW*), int32_t step, int32_t limit = 400) {
  // The step is tested before a frame is played, so a fighter already in the step plays none. The
  // limit ends the loop for a chain that never gets there, and the result is then false.
  for (int32_t n = 0; n < limit && mv_step(p) != step; n++) frame(p, d);
  return mv_step(p) == step;
}
// Frames played while `still` holds, at most `limit`.
template <typename F>
int32_t frames_while(PLW* p, int32_t (*d)(PLW*), F still, int32_t limit = 400) {
  // The condition is tested before each frame, so the count includes the frame that made it false.
  // If it never turns false the count equals the limit, which the callers' comparisons then catch.
  int32_t n = 0;
  while (still() && n < limit) {
    frame(p, d);
    n++;
  }
  return n;
}

// A won round of 0x2f with the win-pose selector +473 up to the pose's first step-3 frame, the
// slow motion run out after 5 frames.
PLW* win(uint8_t selector, const char* label) {
  trace_case = label;
  PLW* p = set_up_poses(0x2f, 1);
  // Selector s gives pose s - 1, so 2 plays pose 1 and 6 plays pose 5; 0 would draw the pose from
  // the choice table instead.
  p->win_random = selector;
  start(p, routine_win, 0);
  // While slow_cycles is nonzero the win routine waits in step 1. Five frames show that it stays
  // there, and clearing the field by hand lets it go on.
  sys_work()->slow_cycles = 30;
  for (int32_t n = 0; n < 5; n++) frame(p, pl2f_win);
  EXPECT_EQ(mv_step(p), 1);
  sys_work()->slow_cycles = 0;
  EXPECT_TRUE(to_step(p, pl2f_win, 3));
  return p;
}

// ---- 0x2e ----

void win_2e() {
  // Animation 47 and its 108 frames come only when the two compared values differ. Normally these
  // are the opponent's team member now and the one kept in the fighter's own work; with
  // match_format 1 they are rounds_won and rounds_to_win, and the members no longer matter, as the
  // last two rows show. A set final_round or a game_mode of 1 keeps animation 44 even though the
  // member changed.
  struct row {
    const char* label;
    uint8_t final_round, game_mode, match_format, rounds_won;
    int8_t rounds_to_win;
    uint8_t member_now, member_then;
    uint32_t anim;
    int32_t frames;  // before the first score wait
  } rows[] = {
      {"same member", 0, 0, 0, 0, 0, 2, 2, 44, 0},
      {"member changed", 0, 0, 0, 0, 0, 3, 2, 47, 108},
      {"changed, +276 set", 1, 0, 0, 0, 0, 3, 2, 44, 0},
      {"changed, survival", 0, 1, 0, 0, 0, 3, 2, 44, 0},
      {"rounds mode, team bytes equal", 0, 0, 1, 2, 2, 3, 2, 44, 0},
      {"rounds mode, team bytes differ", 0, 0, 1, 1, 2, 2, 2, 47, 108},
  };
  for (const row& r : rows) {
    CASE(r.label, r.anim);
    trace_case = r.label;
    PLW* p = set_up_poses(0x2e, 1);
    SYSTEM_WORK* s = sys_work();
    s->final_round = r.final_round;
    s->game_mode = r.game_mode;
    s->match_format = r.match_format;
    s->rounds_to_win = r.rounds_to_win;
    p->rounds_won = r.rounds_won;
    pl_opponent(p)->team_member = r.member_now;
    // The index is written as a record offset less 960, which makes it byte 7 of char_work.
    p->char_work[967 - 960] = r.member_then;
    // The fighter starts turned away from opponent_side, so that the facing of 1 expected after
    // the first frame can only come from the pose turning it.
    p->wk.facing = 0;
    p->opponent_side = 1;
    pl_char_set(p, 2, 5);  // the winning move's animation
    start(p, routine_win, 0);
    s->slow_cycles = 30;
    frame(p, pl2e_win);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->anim_group, 2);  // the winning move plays on through the slow motion
    for (int32_t n = 0; n < 4; n++) frame(p, pl2e_win);
    EXPECT_EQ(mv_step(p), 1);
    s->slow_cycles = 0;
    EXPECT_TRUE(to_step(p, pl2e_win, 3));
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->wk.timer0, r.frames);
    int32_t before = frames_while(p, pl2e_win, [] { return !frame_called("score_wait_wait"); });
    // The timer runs out first and the frame after it makes the call: 108 gives 109 frames, and 0
    // gives the call on the very first one.
    EXPECT_EQ(before, r.frames + 1);
    // One more frame shows that the wait is called again on the next frame, and not just once.
    frame(p, pl2e_win);
    EXPECT_TRUE(frame_called("score_wait_wait"));
  }
  CASE(nullptr, 0);
}

void intro_2e() {
  {
    CASE("0x2e intro skipped", 0);
    trace_case = "0x2e intro skipped";
    PLW* p = set_up_poses(0x2e, 1);
    // A winner equal to the fighter's own side skips the intro: the first frame already hands back
    // to normal play.
    sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    frame(p, pl2e_appear);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
  }
  // Both kinds of player are held by intro_hold, but in different steps: the human in step 1 on a
  // still frame, the CPU in step 3 with its animation running. The CPU then passes through step 4
  // before it joins the human's path at step 2.
  for (uint8_t cpu = 0; cpu < 2; cpu++) {
    CASE("0x2e intro, cpu", cpu);
    trace_case = cpu ? "0x2e cpu intro" : "0x2e intro";
    PLW* p = set_up_poses(0x2e, 1);
    p->cpu = cpu;
    p->intro_state = 1;
    sys_work()->intro_hold = 1;
    start(p, routine_intro, mode_intro);
    frame(p, pl2e_appear);
    EXPECT_EQ(p->anim_no, cpu ? 80u : 36u);
    uint32_t first = p->wk.frame;
    for (int32_t n = 0; n < 20; n++) frame(p, pl2e_appear);
    // A human's pose holds its first frame; the CPU's plays on.
    EXPECT_EQ(mv_step(p), cpu ? 3 : 1);
    EXPECT_EQ(p->wk.frame == first, cpu == 0);
    sys_work()->intro_hold = 0;
    frame(p, pl2e_appear);
    EXPECT_EQ(mv_step(p), cpu ? 4 : 2);
    if (cpu) {
      EXPECT_EQ(p->wk.timer0, 30);
      // Step 4 lasts as long as its timer, 30 frames, and the last of them changes to animation 81
      // and moves on to step 2.
      int32_t more = frames_while(p, pl2e_appear, [p] { return mv_step(p) == 4; });
      EXPECT_EQ(more, 30);
      EXPECT_EQ(p->anim_no, 81u);
      EXPECT_EQ(mv_step(p), 2);
    }
    EXPECT_TRUE(frames_while(p, pl2e_appear, [p] { return p->wk.rtn[0] == routine_intro; }) > 0);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(mv_step(p), 0);
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->anim_no, 0u);
  }
  CASE(nullptr, 0);
  // No step leads to step 5; it ends the intro as step 2 does.
  int32_t frames_of_step_2 = 0;
  // Step 2 has to come first, because its frame count is what step 5 is compared with.
  const uint8_t steps[] = {2, 5};
  for (uint8_t step : steps) {
    CASE("0x2e intro step", step);
    PLW* p = set_up_poses(0x2e, 1);
    p->intro_state = 1;
    // Entering in the middle skips the steps that would have set the animation, so the case sets
    // it itself on the next line.
    pl_routine_set(p, routine_intro, mode_intro, step);
    pl_char_set(p, 0, 36);
    int32_t n = frames_while(p, pl2e_appear, [p] { return p->wk.rtn[0] == routine_intro; });
    if (step == 2) frames_of_step_2 = n;
    EXPECT_TRUE(n > 1);
    EXPECT_EQ(n, frames_of_step_2);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->intro_state, 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x2f's win poses ----

void pose_choice() {
  // A selector of 0 takes the drawn byte less one as the pose, so 3 gives pose 2; otherwise the
  // selector less one is used and the drawn byte, 9 here, has no effect. Pose 1 becomes pose 5
  // when time_over or here_flag is set. The speech is 2 for a drawn pose and 1 for a selected one,
  // and pose 1 has none.
  struct row {
    const char* label;
    uint8_t selector;
    uint8_t time_over, here;
    uint8_t drawn;  // the choice table's byte at Rnd & 15 = 8
    uint8_t pose;
    int32_t speech;  // -1: none
  } rows[] = {
      {"drawn", 0, 0, 0, 3, 2, 2},
      {"drawn pose 1", 0, 0, 0, 2, 1, -1},
      {"drawn pose 1, time over", 0, 1, 0, 2, 5, 2},
      {"selector 2", 2, 0, 0, 9, 1, -1},
      {"selector 2, time over", 2, 1, 0, 9, 5, 1},
      {"selector 2, +50", 2, 0, 1, 9, 5, 1},
      {"selector 5 plays pose 4", 5, 0, 0, 9, 4, 1},
      {"selector 1", 1, 0, 0, 9, 0, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.pose);
    trace_case = r.label;
    kept_tables kept;
    // The other fifteen entries give pose 3, which no row expects, so a draw at the wrong index
    // fails the case.
    memset(pl2f_win_tbl__57, 4, 16);
    pl2f_win_tbl__57[8] = r.drawn;
    PLW* p = set_up_poses(0x2f, 1);
    p->win_random = r.selector;
    sys_work()->time_over = r.time_over;
    sys_work()->here_flag = r.here;
    // The random sequence starts again for each row, so that the draw falls on index 8, the entry
    // written above.
    RndInit();
    start(p, routine_win, 0);
    EXPECT_TRUE(to_step(p, pl2f_win, 3));
    EXPECT_EQ(p->wk.kind[1], r.pose);
    // The routine writes the pose back over the selector, so after this point win_random is the
    // pose itself and no longer one more than it.
    EXPECT_EQ(p->win_random, r.pose);
    EXPECT_EQ(p->anim_no, 44u + r.pose);
    EXPECT_EQ(p->wk.timer0, 102);
    EXPECT_EQ(sub_step::get(p), 0);
    char want[24];
    snprintf(want, sizeof want, "pl_speech(%d)", r.speech);
    EXPECT_EQ(calls_of("pl_speech(1)") + calls_of("pl_speech(2)"), r.speech < 0 ? 0 : 1);
    if (r.speech >= 0) EXPECT_EQ(calls_of(want), 1);
  }
  CASE(nullptr, 0);
}

// The score wait comes on the 102nd step-3 frame; a choice byte of 0 or past 6 makes a pose
// outside the table, which is one hole a frame and no pose step.
void pose_countdown_and_bad_choice() {
  {
    CASE("pose 5 countdown", 5);
    PLW* p = win(6, "pose 5 countdown");
    EXPECT_EQ(p->wk.kind[1], 5);
    int32_t n = frames_while(p, pl2f_win, [] { return calls_of("score_wait_set") == 0; });
    EXPECT_EQ(n, 102);
    // Fifty further frames check that running past the end of the countdown does not set the wait
    // again.
    for (int32_t i = 0; i < 50; i++) frame(p, pl2f_win);
    EXPECT_EQ(calls_of("score_wait_set"), 1);
  }
  // The pose is the drawn byte less one, held in a byte: 0 wraps to 255, and 7 gives 6, one past
  // the last pose, 5.
  struct row {
    uint8_t drawn;
    const char* hole;
  } rows[] = {{0, "pl2f_win3_jmp__77[255]"}, {7, "pl2f_win3_jmp__77[6]"}};
  for (const row& r : rows) {
    CASE(r.hole, r.drawn);
    trace_case = r.hole;
    kept_tables kept;
    // With the same byte in all sixteen entries the result does not depend on which one is drawn.
    memset(pl2f_win_tbl__57, r.drawn, 16);
    PLW* p = set_up_poses(0x2f, 1);
    start(p, routine_win, 0);
    EXPECT_TRUE(to_step(p, pl2f_win, 3));
    EXPECT_STREQ(frame(p, pl2f_win), r.hole);
    EXPECT_STREQ(frame(p, pl2f_win), r.hole);
    EXPECT_EQ(sub_step::get(p), 0);
    EXPECT_EQ(calls_of("pls2f_set(2,0)"), 0);
  }
  CASE(nullptr, 0);
}

// Poses 0 and 2-4 place their row's object at marker 1, retried while the pool is full.
void object_poses() {
  const uint8_t poses[] = {0, 2, 3, 4};
  for (uint8_t pose : poses) {
    CASE("object pose", pose);
    trace_case = "object pose";
    kept_tables kept;
    // The marker of this animation lasts four frames, so a refusal on the first of them leaves
    // frames in which to try again.
    pointed anim(44 + pose, object_anim);
    // Row 5 is used because the marked frame carries the value 5. Its first word is the x offset.
    // The second holds two bytes: the low one, 3, is the kind passed to pls2f_set, and the high
    // one, 9, ends up in the object's kind[2].
    pl2f_win30_tbl__86[2 * 5] = 100;
    pl2f_win30_tbl__86[2 * 5 + 1] = 0x0903;
    PLW* p = set_up_poses(0x2f, 1);
    set_camera_x(200 << 16);
    p->floor_y = 12;
    p->win_random = static_cast<uint8_t>(pose + 1);
    objects_refused = 1;
    start(p, routine_win, 0);
    EXPECT_TRUE(to_step(p, pl2f_win, 3));
    for (int32_t n = 0; n < 20; n++) frame(p, pl2f_win);
    // One refused call and one that succeeds. The marker is still on after that, so a third call
    // would mean the object is placed more than once.
    EXPECT_EQ(calls_of("pls2f_set(3,0)"), 2);
    EXPECT_TRUE(last_object != nullptr);
    if (last_object == nullptr) continue;
    EXPECT_EQ(last_object->y_int, 12 + 240);
    // The offset is taken from the camera less 192: 100 + 200 - 192 = 108.
    EXPECT_EQ(last_object->x_int, 100 + 200 - 192);
    EXPECT_EQ(last_object->kind[2], 9);
  }
  CASE(nullptr, 0);
}

// The fighter's frames in each sub-step of the burning bounce, and the first frame's heights.
struct bounce_seen {
  int32_t frames[7];
  int32_t first_y, second_y;
};

// Plays the whole burn and counts frames under the sub-step each began in. A height of -1 means
// that the rise has just been entered, so the next frame's y is the one to keep. The loop ends
// with the first frame that both starts and ends in sub-step 6, or after 400 frames. The burnt
// fighter is passed apart from the playing one, since a winner burns its opponent and a loser
// burns itself.
template <typename Step>
bounce_seen bounce(PLW* p, PLW* burnt, int32_t (*d)(PLW*), Step on_frame) {
  bounce_seen b = {};
  for (int32_t n = 0; n < 400; n++) {
    uint8_t s = sub_step::get(p);
    frame(p, d);
    on_frame();
    if (s < 7) b.frames[s]++;
    if (s == 2 && sub_step::get(p) == 3) b.first_y = -1;
    if (s == 3 && b.first_y == -1) b.first_y = burnt->wk.y;
    if (s == 4 && sub_step::get(p) == 5) b.second_y = -1;
    if (s == 5 && b.second_y == -1) b.second_y = burnt->wk.y;
    if (sub_step::get(p) == 6 && s == 6) break;
  }
  return b;
}

void expect_bounce(const bounce_seen& b, PLW* burnt) {
  EXPECT_EQ(b.first_y, 0x5C000);
  EXPECT_EQ(b.frames[3], 37);  // up at 5.75 under -0.328125 until below the floor
  EXPECT_EQ(b.frames[4], 4);   // lying
  EXPECT_EQ(b.second_y, 0x28000);
  EXPECT_EQ(b.frames[5], 19);  // up at 2.5 under -0.28125
  EXPECT_EQ(burnt->airborne, 0);
  EXPECT_EQ(burnt->wk.y_int, burnt->floor_y);
  EXPECT_EQ(burnt->anim_group, 1);
  EXPECT_EQ(burnt->anim_no, 22u);
  EXPECT_EQ(burnt->element_running, 1);
  // The four flames at the head of list 3, on the burnt fighter.
  int32_t flames = 0;
  // The list is linked by port addresses, and 0 ends it. Counting to the end also catches a fifth
  // work on it.
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    flames++;
    EXPECT_EQ(work_at(a)->owner, port_addr(burnt));
  }
  EXPECT_EQ(flames, 4);
}

// The winner plays pose 1 while its opponent burns, so the voices carry side 1, the loser's. The
// lambda samples values that are only right on one frame and would be lost by the end of the
// bounce.
void burning_win() {
  CASE("win pose 1", 1);
  pointed anim(45, burn_win_anim);
  PLW* p = win(2, "win pose 1");
  PLW* loser = pl_opponent(p);
  EXPECT_EQ(p->wk.kind[1], 1);
  uint8_t lit_at_marker_3 = 0;
  int16_t timer_at_marker_4 = 0;
  bounce_seen b = bounce(p, loser, pl2f_win, [&] {
    if (frame_called("cm_vo(1,80)")) lit_at_marker_3 = lit::get(p);
    // The sample is taken seven entries of 20 bytes past the first frame, and only once. The
    // countdown was loaded with 102 on entering step 3, so a reading of 114 shows that the pose
    // loads it anew.
    if (p->anim_no == 45 && p->wk.frame == first_frame(0, burn_win_anim) + 7 * 20 && timer_at_marker_4 == 0)
      timer_at_marker_4 = p->wk.timer0;
  });
  expect_bounce(b, loser);
  EXPECT_EQ(lit_at_marker_3, 1);
  EXPECT_EQ(timer_at_marker_4, 114);
  EXPECT_EQ(calls_of("pls2f_set(2,0)"), 1);
  EXPECT_EQ(calls_of("cm_vo(1,80)") + calls_of("cm_vo(1,50)") + calls_of("cm_vo(1,51)"), 3);
  // The log is one string, so the earlier match has the lower address: 80 must come before 50, and
  // 50 before 51.
  EXPECT_TRUE(strstr(chain_calls, "cm_vo(1,80);") < strstr(chain_calls, "cm_vo(1,50);"));
  EXPECT_TRUE(strstr(chain_calls, "cm_vo(1,50);") < strstr(chain_calls, "cm_vo(1,51);"));
  EXPECT_EQ(calls_of("land_pos_set"), 2);
}

// The loser is both the fighter played and the one that burns, so bounce gets it twice and the
// voices carry side 0. A round_result of 2 selects animation 43, and 1 selects 42.
void lose_pose() {
  const uint8_t results[] = {1, 2};
  for (uint8_t result : results) {
    CASE("lose pose, +384", result);
    trace_case = "lose pose";
    pointed a42(42, burn_lose_anim), a43(43, burn_lose_anim);
    PLW* p = set_up_poses(0x2f, 1);
    p->round_result = result;
    // The fighter starts with speed and acceleration, so that the zeros expected at the end show
    // the pose stopped it.
    p->wk.speed_x = 0x30000;
    p->wk.accel_x = -0x1000;
    objects_refused = 2;
    start(p, routine_lose, 0);
    EXPECT_TRUE(to_step(p, pl2f_lost, 3));
    EXPECT_EQ(p->anim_no, result == 2 ? 43u : 42u);
    EXPECT_EQ(p->wk.timer0, 120);
    int32_t step_3_frames = 0, wait_at = 0;
    bounce_seen b = bounce(p, p, pl2f_lost, [&] {
      step_3_frames++;
      if (wait_at == 0 && frame_called("score_wait_set")) wait_at = step_3_frames;
    });
    expect_bounce(b, p);
    EXPECT_EQ(calls_of("pls2f_set(7,0)"), 3);  // two refusals, then made
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(calls_of("cm_vo(0,80)") + calls_of("cm_vo(0,50)") + calls_of("cm_vo(0,51)"), 3);
    // If the bounce ends before the 120-frame countdown, the frames go on being counted from where
    // the lambda stopped, up to 200.
    while (wait_at == 0 && step_3_frames < 200) {
      frame(p, pl2f_lost);
      step_3_frames++;
      if (frame_called("score_wait_set")) wait_at = step_3_frames;
    }
    EXPECT_EQ(wait_at, 120);
  }
  CASE(nullptr, 0);
}

void fire_pull() {
  {
    CASE("four flames", 4);
    PLW* p = set_up_poses(0x2f, 1);
    p->wk.stack = 5;
    WORK* last = Fesmar_fire_pull(p);
    EXPECT_EQ(p->element_running, 1);
    // Each new flame goes to the head of the list, so walking it from the head meets index 3 first
    // and 0 last. At the end i must be -1 and the address 0: four flames and nothing behind them.
    int32_t i = 3;
    uint32_t a = Work_chain_top[3];
    EXPECT_TRUE(last != nullptr && port_addr(last) == a);
    for (; a != 0 && i >= 0; a = work_at(a)->next, i--) {
      const WORK* w = work_at(a);
      CASE("flame", i);
      EXPECT_EQ(w->kind[3], i);
      EXPECT_EQ(w->owner, port_addr(p));
      EXPECT_EQ(w->move, port_slot_of(&rec_fire_move));
      EXPECT_EQ(w->char_id, 0x2f);
      EXPECT_EQ(w->disp_flags, 1u);
      EXPECT_EQ(w->trans_type, 4);
      EXPECT_EQ(w->trans_no, 1);
      EXPECT_EQ(w->timer0, 0);
      EXPECT_EQ(w->timer1, 0);
      EXPECT_EQ(w->prio, -1);
      EXPECT_EQ(w->stack, 5);
    }
    EXPECT_EQ(i, -1);
    EXPECT_EQ(a, 0u);
  }
  {
    CASE("two free works", 2);
    PLW* p = set_up_poses(0x2f, 1);
    static WORK* taken[work_pool_size];
    int32_t n = 0;
    while (n < static_cast<int32_t>(work_pool_size) && (taken[n] = Pull_work(nullptr, 0, pull_end)) != nullptr) n++;
    EXPECT_TRUE(n > 2);
    // Two works go back to an empty pool, too few for four flames. The pull then answers null and
    // leaves element_running at 0, but the two flames it did make stay on list 3.
    Push_work(taken[0]);
    Push_work(taken[1]);
    EXPECT_TRUE(Fesmar_fire_pull(p) == nullptr);
    EXPECT_EQ(p->element_running, 0);
    EXPECT_EQ(Work_chain_ctr[3], 2u);
    refill_pools();
  }
  {
    CASE("the built flame entry", 0);
    PLW* p = set_up_poses(0x2f, 1);
    // set_up_poses has just bound the empty recorder, so it must be unbound here, after the
    // set-up, for the flame to get the real entry.
    port_test::unbind(pl2f_pose_call::ef2f_fire_move);
    WORK* made = Fesmar_fire_pull(p);
    ASSERT_TRUE(made != nullptr);
    EXPECT_EQ(made->move, port_slot_of(ef2f_fire_move));
    EXPECT_EQ(Work_chain_ctr[3], 4u);
    EXPECT_EQ(p->element_running, 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x2f's intros ----

void drop_intro() {
  {
    CASE("0x2f intro skipped", 0);
    PLW* p = set_up_poses(0x2f, 1);
    sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    frame(p, pl2f_appear);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
  }
  CASE("0x2f intro", 1);
  trace_case = "0x2f intro";
  PLW* p = set_up_poses(0x2f, 1);
  p->floor_y = 8;
  p->intro_state = 1;
  sys_work()->intro_hold = 1;
  start(p, routine_intro, mode_intro);
  frame(p, pl2f_appear);
  EXPECT_EQ(p->wk.y_int, 8 + 240);
  EXPECT_EQ(p->anim_no, 36u);
  EXPECT_EQ(p->scroll_hold, 1);
  uint32_t first = p->wk.frame;
  // The hold keeps the fighter 240 above its floor, on the same frame of its pose. Nothing falls
  // until intro_hold is cleared.
  for (int32_t n = 0; n < 10; n++) frame(p, pl2f_appear);
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(p->wk.frame, first);
  EXPECT_EQ(p->wk.y_int, 8 + 240);
  sys_work()->intro_hold = 0;
  frame(p, pl2f_appear);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.accel_y, -0x2000);
  frame(p, pl2f_appear);
  EXPECT_EQ(p->wk.y, (8 + 240) * 0x10000);  // the first fall frame adds the speed 0
  EXPECT_EQ(p->wk.speed_y, -0x2000);
  EXPECT_TRUE(to_step(p, pl2f_appear, 3));
  EXPECT_EQ(p->wk.y_int, 8);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->wk.speed_y, 0);
  EXPECT_EQ(p->wk.accel_y, 0);
  EXPECT_EQ(p->anim_no, 17u);
  EXPECT_EQ(calls_of("pl_land_sd"), 1);
  EXPECT_TRUE(frames_while(p, pl2f_appear, [p] { return p->wk.rtn[0] == routine_intro; }) > 0);
  EXPECT_EQ(p->wk.phase, 1);
  EXPECT_EQ(p->wk.rtn[0], routine_play);
  EXPECT_EQ(p->scroll_hold, 0);
  EXPECT_EQ(p->intro_state, 0);
  EXPECT_EQ(p->anim_no, 0u);
  CASE(nullptr, 0);
}

// This intro is chosen by the opponent's char_id, 0x2a. The fighter waits 356 to one side of its
// place, leaps back towards it, hangs for three frames and drops onto its start position. Both
// sides are played because the offset and the direction mirror each other.
void leap_intro() {
  for (uint8_t side = 0; side < 2; side++) {
    CASE("0x2f vs 0x2a, side", side);
    trace_case = "0x2f vs 0x2a";
    kept_tables kept;
    pointed anim(80, leap_anim);
    // The x of side 0 is at index 0 and that of side 1 at index 3, both in 16.16. Known values let
    // the landing be compared exactly.
    pl_init_pos_tbl[0] = -100 << 16;
    pl_init_pos_tbl[3] = 100 << 16;
    PLW* p = set_up_poses(0x2f, side ? 0 : 1);
    p->side_no = side;
    p->strength = 2;
    p->floor_y = 4;
    // A nonzero byte, so that the 0 expected later proves the intro cleared it in the object it
    // was given.
    shell.hit_data[2] = 9;
    int16_t x0 = p->wk.x_int;
    pl_opponent(p)->wk.char_id = 0x2a;
    sys_work()->intro_hold = 1;
    start(p, routine_intro, mode_intro);
    frame(p, pl2f_appear);
    EXPECT_EQ(p->wk.x_int, x0 + (side ? -356 : 356));
    EXPECT_EQ(p->wk.y_int, 4 + 64);
    EXPECT_EQ(p->anim_no, 80u);
    EXPECT_EQ(p->state_433, 1);
    EXPECT_EQ(p->scroll_hold, 1);
    EXPECT_EQ(p->wk.timer0, 48);
    for (int32_t n = 0; n < 10; n++) frame(p, pl2f_appear);
    EXPECT_EQ(p->wk.timer0, 48);
    sys_work()->intro_hold = 0;
    uint32_t first = p->wk.frame;
    int32_t waited = frames_while(p, pl2f_appear, [p] { return mv_step(p) == 1; });
    EXPECT_EQ(waited, 48);
    EXPECT_EQ(p->wk.frame, first);  // the pose held through the wait
    // As a signed 16.16 number this is about -8.9 a frame. A fighter with facing set leaps to the
    // left and the other to the right; the rise starts at 5.5 and loses 0.25 a frame.
    int32_t vx = static_cast<int32_t>(0xFFF7199Au);
    EXPECT_EQ(p->wk.speed_x, p->wk.facing ? vx : -vx);
    EXPECT_EQ(p->wk.speed_y, 0x58000);
    EXPECT_EQ(p->wk.accel_y, -0x4000);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(13)"), 1);
    int32_t cm[2] = {side, 60};
    char want[24];
    snprintf(want, sizeof want, "cm_vo(%d,%d)", cm[0], cm[1]);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_TRUE(to_step(p, pl2f_appear, 4));
    EXPECT_EQ(calls_of("pshl2f_set(0,6)"), 1);
    EXPECT_EQ(shell.hit_data[2], 0);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.speed_y, 0);
    int32_t y_hang = p->wk.y;
    EXPECT_EQ(frames_while(p, pl2f_appear, [p] { return mv_step(p) == 4; }), 3);
    // The height stays the same through the three hanging frames, although the acceleration of the
    // drop, -0.5, is already in place when they end.
    EXPECT_EQ(p->wk.y, y_hang);
    EXPECT_EQ(p->wk.accel_y, -0x8000);
    EXPECT_TRUE(to_step(p, pl2f_appear, 6));
    // The x must equal the table's value to the last fraction bit, which the leap's own rounded
    // speed would not ensure.
    EXPECT_EQ(p->wk.x, side ? 100 << 16 : -100 << 16);
    EXPECT_EQ(p->wk.y_int, 4);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, 18u);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_TRUE(frames_while(p, pl2f_appear, [p] { return p->wk.rtn[0] == routine_intro; }) > 0);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->state_433, 0);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(p->anim_no, 0u);
  }
  CASE(nullptr, 0);
}

}  // namespace

SCENARIO(character_poses_2e2f) {
  if (port_test::scenario_usage("usage: character_poses_2e2f FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  // The check above only records a failure and lets the code run on, so this return is what keeps
  // the arguments from being read when they are absent.
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "poses2e2f.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  win_2e();
  intro_2e();
  pose_choice();
  pose_countdown_and_bad_choice();
  object_poses();
  burning_win();
  lose_pose();
  fire_pull();
  drop_intro();
  leap_intro();
  // The recorders stay bound from case to case, since each set-up binds them again, and are taken
  // off once here after the last one. The pools are refilled as well, so that no work of these
  // cases is left in a list.
  unbind_poses();
  refill_pools();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character poses 0x2e and 0x2f");
}
