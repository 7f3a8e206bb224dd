// Round flow: the round fields reset and the timer loaded before each round, the round-call
// works, the judgement when a round is decided (winner by vitality in per cent), the win
// counters and team members, the match and run decisions, and the KO presentation's hold.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/flow_named.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "port/plugins/rule_hook_call.h"

namespace {

constexpr int32_t round_common_records = 7;
constexpr uint32_t round_common_size = 36;

// Any pointer other than the second player's gives 0, so pass only entries of player_work.
int32_t side_of(const PLW* p) { return p == &player_work[1] ? 1 : 0; }

// Vitality in per cent of the maximum, -1 once knocked out; a maximum of 0 judges as 0 %.
int32_t percentage(const PLW* p) {
  if (p->vitality < 0) return -1;
  if (p->vitality_max == 0) return 0;
  // The division drops the fraction: 101 of 200 and 100 of 200 both give 50 and judge as equal. A
  // standing player with 1 of 200 gives 0, which still beats the -1 of a knock-out.
  return p->vitality * 100 / p->vitality_max;
}

// Copies the bytes because a field in a packed table need not be aligned for its type.
template <typename T>
T get(const uint8_t* p) {
  T v;
  memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

extern "C" {

void round_work_init() {
  SYSTEM_WORK* s = sys_work();
  s->finish_kind = 0;
  s->ko_hold = 0;
  s->first_hit = 0;
  s->flag317 = 0;
  s->time_over = 0;
  s->time_over2 = 0;
  s->round_over = 0;
  s->round_frames = 0;
  s->frozen = 0;
  s->slow_cycles = 0;
  s->slow_frames = 0;
  s->slow_len = 0;
  round_timer_set();
  round_timer_type_set();
  // Must come after round_timer_set, which would otherwise load the full count again.
  if (s->timer_type <= 1) s->timer_frames = 0;  // the first count drops on the first frame
  turbo_init();
  for (int32_t i = 1; i >= 0; i--) {
    player_work[i].round_result = 0;
    player_work[i].wk.shown = 0;
  }
}

void round_timer_set() { sys_work()->timer_frames = round_timer_tbl[sys_work()->timer_speed]; }

void round_timer_type_set() { sys_work()->round_timer = round_timer_type_tbl[sys_work()->timer_type]; }

// Gives the digit below the whole count. With 60 frames per count, 60 frames left give 599 / 60 =
// 9, 30 give 4 and 1 gives 0. At 0 frames the -1 truncates to 0, so the digit never goes negative.
int32_t round_timer_calc() {
  SYSTEM_WORK* s = sys_work();
  int32_t t = round_timer_tbl[s->timer_speed];
  if (t == 0) return 0;  // the game data hold no 0; the digit shows 0 rather than divide by it
  return ((s->timer_frames * 10 - 1) / t) % 10;
}

void round_common_set(WORK* owner) {
  uint32_t move = port_slot_of(&dm09_00_move_0016C440);
  for (int32_t i = 0; i < round_common_records; i++) {
    const uint8_t* r = dm09_round_common_tbl00 + round_common_size * i;
    WORK* w = Pull_work(nullptr, 6, pull_top);
    // Stops at the first record without a free work; the works already made stay.
    if (w == nullptr) return;
    w->shown = 0;
    w->move = move;
    w->kind[0] = r[4];
    uint32_t model = get<uint32_t>(r);
    w->speed_x = static_cast<int32_t>(model);
    // The same value is kept twice: all 32 bits in speed_x and the low 16 bits here.
    w->frame_no = static_cast<int16_t>(model);
    w->timer0 = get<int16_t>(r + 6);
    w->timer1 = get<int16_t>(r + 8);
    memcpy(w->pos, r + 12, 12);
    memcpy(reinterpret_cast<uint8_t*>(w) + 112, r + 24, 12);
    w->kind[3] = static_cast<uint8_t>(i);
    w->disp_flags = 1;
    w->model = port_addr(&model_work[3]);
    w->kind[2] = 0;
    reinterpret_cast<uint8_t*>(w)[143] = 120;  // frames before the call vanishes
    w->owner = port_addr(owner);
  }
}

void round_etc_set(WORK* owner, uint32_t b) {
  uint8_t v = static_cast<uint8_t>(b);
  round_etc_set_sub(owner, v + 10);
  // round_no counts from 0, so a call with 0 in the first round makes piece 10 and piece 1.
  if (v == 0) round_etc_set_sub(owner, sys_work()->round_no + 1);
}

void round_win_cnt_up(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  if (s->match_format != 1) return;
  int32_t n = static_cast<int8_t>(p->rounds_won) + 1;
  // Wins stop one above the number needed, so further calls cannot run the byte over.
  if (n > s->rounds_to_win + 1) n = s->rounds_to_win + 1;
  p->rounds_won = static_cast<uint8_t>(n);
}

// Takes the loser first. In format 1 it compares the winner's count for equality, so
// round_win_cnt_up has to run before it.
void stage_clr_check(PLW* loser, PLW* winner) {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode == 1) {
    s->match_won |= winner->side_bit;
    s->sides_in &= static_cast<uint8_t>(~loser->side_bit);
    return;
  }
  if (s->match_format == 1) {
    if (static_cast<int8_t>(winner->rounds_won) != s->rounds_to_win) return;
    s->match_won |= winner->side_bit;
    s->sides_in &= static_cast<uint8_t>(~loser->side_bit);
    // Wins equal to the rounds played means none was lost or drawn: two wins when round_no is 1,
    // for example.
    if (static_cast<int8_t>(winner->rounds_won) == s->round_no + 1) {
      s->straight_win = 1;
      s->straight_wins++;
    }
    return;
  }
  // Equality means the last member has fallen. A team of three moves from member 0 to 1 to 2, and
  // the loss of member 2 falls through to the match win below.
  if (loser->team_count != loser->team_member + 1) {
    loser->team_member++;
    uint32_t m = loser->team_order[loser->team_member & 3];
    // An order slot that names no member (0xFF) leaves the member fields as they are.
    if (m < 4) {
      loser->sel_char = loser->team_char[m];
      loser->sel_colour = loser->team_colour[m];
      loser->side_vitality_level = loser->team_extra[m];
    }
    return;
  }
  s->match_won |= winner->side_bit;
  s->sides_in &= static_cast<uint8_t>(~loser->side_bit);
  // The winner's first member is still fighting, so one character beat the whole team.
  if (winner->team_member == 0) {
    s->straight_win = 1;
    s->straight_wins++;
  }
}

// Judges the round once. The result is 0 for a win before time, 1 for a double knock-out, 2 for
// equal percentages and 3 for a win on time. The order matters: stage_clr_check changes match_won
// and sides_in, and the win counters and load requests after it depend on both.
void game_round_next() {
  SYSTEM_WORK* s = sys_work();
  PLW* p1 = &player_work[0];
  PLW* p2 = &player_work[1];
  int32_t a = percentage(p1);
  int32_t b = percentage(p2);
  uint8_t result;
  bool draw = false;
  // Tested before equality, because two knock-outs both give -1 and would otherwise be judged as
  // result 2.
  if (p1->vitality < 0 && p2->vitality < 0) {
    result = 1;
    draw = true;
  } else if (a == b) {
    result = 2;
    draw = true;
  } else {
    PLW* w = a > b ? p1 : p2;
    PLW* l = a > b ? p2 : p1;
    w->round_result = 1;
    l->round_result = 2;
    s->winner = static_cast<int8_t>(side_of(w));
    result = s->time_over ? 3 : 0;
  }
  if (draw) {
    p1->round_result = 255;
    p2->round_result = 255;
    s->winner = -1;
  }
  s->result = result;
  // Cleared before the checks below, which set it again for a straight win.
  s->straight_win = 0;

  // A draw counts for both sides.
  if (s->winner != 0) {
    round_win_cnt_up(p2);
    stage_clr_check(p1, p2);
  }
  if (s->winner != 1) {
    round_win_cnt_up(p1);
    stage_clr_check(p2, p1);
  }

  // Exactly one side must remain. With both bits or neither set there is no one to credit, so no
  // counter moves.
  PLW* left = s->sides_in == 1 ? p1 : s->sides_in == 2 ? p2 : nullptr;
  if (left != nullptr) {
    if (s->game_mode == 1) {
      if (left->survival_wins < 999) left->survival_wins++;
    } else if ((s->game_mode == 0 && s->versus) || (s->game_mode == 2 && s->count355 <= 98) ||
               s->game_mode == 5) {
      if (left->wins < 99) left->wins++;
    }
  }

  if (!draw) match_call::round_end_nando();

  if (s->match_won == 0) {
    PLW* p = s->winner != 0 ? p1 : p2;
    load_req_player(p, p->sel_char, 1);
  } else if (s->load_flag) {
    if (s->game_mode == 0 || s->game_mode == 5) {
      load_req(8);
      load_req(22);
      LoadBinReq(7, RAM_KEEP_WORK_START);
    } else if (s->game_mode == 1) {
      load_req(49);
    }
  }
}

// The super-KO presentation behind rule hook 11.
void dm09_spko_set() {
  // A set hook replaces the built-in presentation entirely; the two never run together.
  if (port_rule_hook_set(11)) {
    port_rule_hook_run(11);
    return;
  }
  dm09_spko_set_vanilla();
}

// Needs the winner from game_round_next, and a drawn round shows nothing. The hold blocks a second
// start while it runs, but finish_kind is not cleared here, so a call after the hold has run out
// would start the presentation again.
void rimtaso_pull() {
  SYSTEM_WORK* s = sys_work();
  uint8_t k = s->finish_kind;
  if (s->round_over == 0 || k == 0 || s->winner == -1 || s->ko_hold > 0) return;
  s->ko_hold = 110;
  switch (k) {
    case 1:
      dm09_spko_set();
      VorqSnd_cm_sd_Req(106, 8);
      sdStrVolumeSetN(0);
      break;
    case 2:
      dm09_rimtaso_set();
      VorqSnd_cm_sd_Req(105, 8);
      VorqSnd_cm_sd_Req(104, 8);
      break;
    case 3:
      sdStrVolumeSetN(0);
      VorqSnd_cm_sd_Req(104, 8);
      dm09_rimtaso_set2();
      break;
    case 4:
    // Kinds 4 and 5 make no effect here, only sounds, yet keep the full hold of 110.
    case 5:
      VorqSnd_cm_sd_Req(108, 8);
      VorqSnd_cm_sd_Req(157, 8);
      sdStrVolumeSetN(0);
      break;
    default:
      // Takes the hold back for a kind that has no presentation, so nobody waits on it.
      s->ko_hold = 0;
      break;
  }
}

// Returns the frames left. From 110 the 110th call returns 0, and the music fade starts on that
// call alone, since the hold is no longer 1 afterwards. The works of chain 8 keep moving even with
// no hold.
int32_t rimtaso_move() {
  SYSTEM_WORK* s = sys_work();
  if (s->ko_hold > 0) {
    int16_t was = s->ko_hold;
    s->ko_hold = static_cast<int16_t>(was - 1);
    if (was == 1) VorqSnd_BGM_fade_in(120);
  }
  Work_move(8);
  GameTransSet(port_slot_of(&::draw_here));
  return s->ko_hold;
}

// True when the opponent has reached routine 6, step 1, in phase 1. Once time is over it is true
// for both sides.
int32_t pl_win_ck(PLW* p) {
  const PLW* o = port_at<PLW>(p->opponent);
  if (o->wk.phase == 1 && o->wk.rtn[0] == 6 && o->wk.rtn[1] == 1) return 1;
  return sys_work()->time_over != 0 ? 1 : 0;
}

int32_t next_score_ck() {
  PLW* p1 = &player_work[0];
  PLW* p2 = &player_work[1];
  if (!pl_win_ck(p1) && !pl_win_ck(p2)) return 0;
  auto win_or_lose = [](const PLW* p) { return p->wk.phase == 1 && (p->wk.rtn[0] == 4 || p->wk.rtn[0] == 5); };
  if (win_or_lose(p1) || win_or_lose(p2)) return 1;
  // With no side in routine 4 or 5, the round can still go on when both are in 6, where neither
  // would enter a win or lose routine.
  return p1->wk.rtn[0] == 6 && p2->wk.rtn[0] == 6 ? 1 : 0;
}

void next_demo_ck() {
  SYSTEM_WORK* s = sys_work();
  if (s->match_won == 0) return;
  if (s->game_mode == 1) {
    if (s->stage_no >= 47 && s->match_format == 0 && s->sides_in != 0) s->past_limit = 1;
    return;
  }
  BossBattleCheck();
  if (s->boss_kind != 0 || s->cpu_challenger != 0) return;
  if (s->versus != 0 || s->sides_in == 0 || s->stage_no <= 3) return;
  s->past_limit = 1;
  s->boss_beaten = 0;
  s->demo_winner = s->winner;
  // Keeps a draw's -1 from being used as an index into player_work.
  if (s->winner != 0 && s->winner != 1) return;
  const PLW* w = &player_work[s->winner];
  const PLW* l = &player_work[1 - s->winner];
  if ((w->side_flags & 2) == 0) return;
  // Only the first team slot of the beaten side counts, and only if bit 1 of the winner's
  // side_flags is set: 0x19 there gives 2, and a character not listed leaves the 0 from above.
  switch (l->team_char[0]) {
    case 0x0d: s->boss_beaten = 1; break;
    case 0x19: s->boss_beaten = 2; break;
    case 0x2d: s->boss_beaten = 3; break;
    case 0x2e: s->boss_beaten = 4; break;
    default: break;
  }
}

int32_t win_player_ck() { return sys_work()->winner; }

void win_move(PLW* p) { score_wait_wait(p); }

// The score step of a hit: the game keeps no score here.
int32_t score_set(PLW*) { return 0; }

}  // extern "C"
