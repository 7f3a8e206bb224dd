// The fight-body steps after a decided round: the wait for the round-end presentation and the
// poses, the result boards with the survival recovery and the fade-out, and the way out: the
// next round or the scene that follows the match.
#include "data_symbols.h"
#include "game/flow/game_body.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_memory.h"

namespace {

namespace mc = match_call;

constexpr uint8_t match_drawn = 3;              // both sides hold a match win
constexpr uint8_t recovering = 0x10;            // PLW +1355: a survival winner being refilled
constexpr uint8_t beat_challenger = 0x20;       // PLW +1355
constexpr uint8_t met_challenger = 0x40;        // PLW +1355

constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t red = 0xFFFF0000u;
constexpr uint32_t black = 0xFF000000u;

void queue_draw() { GameTransSet(port_slot_of(&draw_game)); }

// The replay keys of this frame; false when the frame ends here (network: no match input).
bool match_input(SYSTEM_WORK* s, bool presentation_draw) {
  if (s->game_mode == mode_replay && (ReplayWork[8] & replay_keys_in_fight) != 0) scene_call::Replay_play_main();
  // On false body_wait and body_score return at once, so none of their own timers or steps advance
  // in that call.
  if (s->game_mode != mode_network) return true;
  match_IO_read();
  if (presentation_draw) GameTransSet(port_slot_of(&draw_here));
  queue_draw();
  return false;
}

void body_frame_end(SYSTEM_WORK* s) {
  s->clear329 = 0;
  scene_call::game_move_sub();
  fight_frame_tail(false);
}

// Counts a timer down by one and tells whether it was `mark` before.
bool count_down_from(int16_t& timer, int16_t mark) {
  // The value is compared before the decrement: a timer at 151 leaves here as 150 and answers true
  // for mark 151 in that one call.
  int16_t was = timer;
  timer = static_cast<int16_t>(was - 1);
  return was == mark;
}

// The winner gets back what recover_hp_calc_s grants, at most up to the maximum; the loser
// starts the next fight full and without a carried gauge.
void recovery_prepare(PLW* p, bool won) {
  p->groove_carried = p->groove_gauge;
  if (!won) {
    p->vitality_restore = 0;
    p->groove_carried = 0;
    p->side_flags &= static_cast<uint8_t>(~recovering);
    p->vitality_carried = p->vitality_max;
    return;
  }
  p->side_flags |= recovering;
  int32_t a = mc::recover_hp_calc_s(p);
  int32_t carried = p->vitality + a;
  // The grant is cut along with the total. With a maximum of 100, vitality 90 and a grant of 30,
  // carried becomes 100 and the restore 10, so vitality plus restore still equals what is carried.
  if (carried > p->vitality_max) {
    carried = p->vitality_max;
    a = p->vitality_max - p->vitality;
  }
  p->vitality_restore = static_cast<int16_t>(a);
  p->vitality_carried = static_cast<int16_t>(carried);
}

void fade_out(SYSTEM_WORK* s) {
  bool fade = true;
  // A match won with no side in and no winner set takes this path: arcade gets no fade at all, the
  // other modes the plain one. Survival is left to the choice below.
  if (s->sides_in == 0 && s->match_won != 0 && s->winner == -1 && s->game_mode != mode_survival) {
    if (s->game_mode != mode_arcade) mc::screen_fade_set(0, 32, 6);
    fade = false;
  }
  if (fade) {
    if (s->past_limit != 0) {
      uint32_t colour = s->boss_beaten == 4 ? red : s->boss_beaten == 3 ? black : white;
      mc::screen_fade_set(colour, 16, 1);
    } else if (s->boss_kind != 0) {
      mc::screen_fade_set(white, 16, 1);
    } else {
      mc::screen_fade_set(0, 32, 6);
    }
  }
  // The stream fades only when the match is decided; between rounds it is left running.
  if (s->match_won != 0) mc::sdStreamFadeOutN(32);
  mc::sdAllSeOffN();
}

// Keeps the refill going through the later steps of body_score, where the other modes make no such
// call. The answer is not needed there.
void survival_fill(const SYSTEM_WORK* s) {
  if (s->game_mode == mode_survival) mc::body_score_sub();
}

// The round winner W: side 0 when bit 0 of the match winners is set.
void set_match_winner(SYSTEM_WORK* s) { s->winner = (s->match_won & 1) ? 0 : 1; }

// Both sides keep their gauge here, unlike the survival loser in recovery_prepare, who loses it.
void carry_to_next_round(PLW* p, bool won) {
  p->groove_carried = p->groove_gauge;
  if (won) {
    p->vitality_carried = p->vitality;
    p->vitality_restore = static_cast<int16_t>(time_bonus());
  } else {
    p->vitality_carried = p->vitality_max;
    p->vitality_restore = 0;
  }
}

void next_round(SYSTEM_WORK* s) {
  s->body_step = 1;
  s->round_no++;
  final_round_check();
  for (int32_t side = 0; side < 2; side++) {
    if (s->game_mode == mode_survival) continue;
    // Gauge and vitality are saved before Player_work_init is called for the side. After a draw
    // the winner is -1 and matches neither side, so both start full with no bonus.
    carry_to_next_round(&player_work[side], s->winner == side);
    mc::Player_work_init(side);
  }
  flCompact();
  // The loser's data are reloaded; a draw reloads both sides.
  if (s->winner != 0) {
    mc::load_cpy_player(&player_work[0]);
    mc::load_tex_player(&player_work[0]);
    if (s->winner == -1) mc::load_player(&player_work[1]);
  } else {
    mc::load_cpy_player(&player_work[1]);
    mc::load_tex_player(&player_work[1]);
  }
  mc::sdPlVoiceLoadN();
  mc::round_end_nando();
  // Asks Reload_set for the cockpit faces through pit_face_reload.
  reload_flag = 8;
  mc::screen_fade_set(0, 32, 5);
}

// The tests run in order of precedence: past_limit first, then a draw or no_part, and only then an
// ordinary win, which may still be redirected by boss_kind at the end.
void match_over_default(SYSTEM_WORK* s) {
  if (s->past_limit != 0) {
    mc::ending_set();
    s->root_step = 4;
    s->scene_step = 0;
    s->body_step = 0;
    set_match_winner(s);
    return;
  }
  if (s->match_won == match_drawn || s->no_part != 0) {
    if (s->no_boss == 0) {
      s->root_step = 3;
      s->scene_step = 4;
    } else {
      s->root_step = 5;
      s->scene_step = 0;
    }
    s->straight_wins = 0;
    s->body_step = 0;
    return;
  }
  s->scene_step++;
  s->body_step = 0;
  set_match_winner(s);
  PLW* winner_side = &player_work[(s->match_won & 1) ? 0 : 1];
  if (s->cpu_challenger != 0) {
    if (s->versus == 0) {
      winner_side->side_flags |= beat_challenger;
      if (s->sides_in != 0) player_work[s->sides_in == 1 ? 0 : 1].side_flags |= met_challenger;
    }
  } else if (s->versus == 0) {
    // A won challenger match does not get here, so it leaves the stage count as it was.
    winner_side->stages_cleared++;
  }
  if (s->versus != 0 || player_work[s->winner].cpu != 0 || s->straight_win == 0) s->straight_wins = 0;
  // Cleared only after the branches above have used it to tell a challenger match from a stage.
  s->cpu_challenger = 0;
  mc::next_stage_set(&player_work[s->winner]);
  // The mask names the loser's side: winner 0 gives 2, winner 1 gives 1.
  if (s->sides_in != 0 && s->load_flag == 0) scene_call::load_player_face(1 << (1 - s->winner));
  // Replaces the step set by the increment above, so a pending boss battle goes to step 4 whatever
  // the step was.
  if (s->boss_kind != 0) {
    s->scene_step = 4;
    s->body_step = 0;
  }
}

// Versus, network and replay choose their own next step and return. Survival returns only on a
// draw or past the limit; the remaining cases go on to match_over_default.
void match_over(SYSTEM_WORK* s) {
  switch (s->game_mode) {
    case mode_survival:
      if (s->match_won == match_drawn || s->past_limit != 0) {
        s->scene_step++;
        s->body_step = 0;
        set_match_winner(s);
        return;
      }
      break;
    case mode_versus:
      s->scene_step = 5;
      s->body_step = 0;
      s->count355 = static_cast<int8_t>(s->count355 + 1 > 99 ? 99 : s->count355 + 1);
      if (s->match_won != match_drawn) set_match_winner(s);
      mc::Replay_record_stop();
      return;
    case mode_training:
      s->root_step = 0;
      s->scene_step = 0;
      s->body_step = 0;
      s->sub_step[2] = 0;
      s->sub_step[0] = 0;
      s->sub_step[1] = 0;
      s->sides_in = 0;
      s->challenger = 3;
      s->joined = 3;
      // Leaves the switch without returning, so match_over_default still makes its own changes to
      // root_step and scene_step on top of these zeros.
      break;
    case mode_network:
      ReBattle_Rule_Check();
      s->rebattle = 0;
      // A draw goes to step 6 only while no winner is set; a draw with a winner already held keeps
      // that winner and advances like a win.
      if (s->match_won == match_drawn && s->winner == -1) {
        s->scene_step = 6;
      } else {
        if (s->match_won != match_drawn) set_match_winner(s);
        s->scene_step++;
      }
      s->body_step = 0;
      mc::Replay_record_stop();
      return;
    case mode_replay:
      s->scene_step = 8;
      s->body_step = 0;
      if (s->match_won != match_drawn) set_match_winner(s);
      mc::Replay_stop();
      return;
    default:
      break;
  }
  match_over_default(s);
}

}  // namespace

int32_t time_bonus() {
  const SYSTEM_WORK* s = sys_work();
  if (s->timer_type == 3) return 1600;
  if (s->round_timer < 0) return 0;
  if (s->timer_type < 0 || s->timer_type >= static_cast<int32_t>(sizeof round_timer_type_tbl / sizeof round_timer_type_tbl[0])) return 0;
  // The start count comes from the game data: a count of -1 or less gives no bonus, never a
  // division by zero or a negative bonus.
  int32_t start = round_timer_type_tbl[s->timer_type] + 1;
  if (start <= 0) return 0;
  // Integer steps, so their order matters. With a start of 100 and 30 left, 31 * 300 / 100 is 93,
  // then 9, then 900. A full timer gives 3000, and the result is a multiple of 100.
  return (s->round_timer + 1) * 300 / start / 10 * 100;
}

extern "C" {

void body_wait() {
  SYSTEM_WORK* s = sys_work();
  if (!match_input(s, true)) return;
  if (mc::rimtaso_move() == 0) {
    if (s->frozen == 0) {
      if (s->screen_step > 0) s->screen_step--;
      if (s->wait_long > 0) s->wait_long--;
      // Waits until the slow motion is over; end_sound then keeps the sound from being played
      // again in later frames.
      if (s->slow_cycles == 0 && s->end_sound == 0) {
        s->end_sound = 1;
        if (s->finish_kind != 0) mc::Sound_Heart_SYSTEM(0, s->finish_kind == 1 ? 0x8B : 0x8A);
      }
    }
    if (mc::next_score_ck() != 0 || s->wait_long <= 0) {
      s->sub_step[0] = 0;
      s->screen_sub = 16;
      s->screen_sub2 = 1;
      s->body_step = 6;
      // body_score takes 16 off both counts in its first wait, leaving 300 or 160. Its next step
      // runs down to 151, so without a skip it lasts 150 frames after a won match and 10 after a
      // round.
      s->screen_step = s->match_won != 0 ? 316 : 176;
      mc::ClearBonusCalc(s->winner);
      mc::next_demo_ck();
      s->clear329 = 0;
    }
  }
  scene_call::game_move_sub();
  fight_frame_tail(false);
}

void body_score() {
  SYSTEM_WORK* s = sys_work();
  if (!match_input(s, false)) return;
  switch (s->sub_step[0]) {
    case 0:
      s->wait_long = 180;
      s->sub_step[0] = 1;
      mc::SignBoardSet(s->winner, 0);
      if (s->game_mode == mode_survival) {
        recovery_prepare(&player_work[0], s->winner == 0);
        recovery_prepare(&player_work[1], s->winner == 1);
      }
      break;
    case 1:
      s->screen_step--;
      s->screen_sub--;
      if (s->screen_sub <= 0) s->sub_step[0] = 2;
      break;
    case 2:
      // Survival refills here (and answers 0); the other modes answer a skip request.
      if (mc::body_score_sub() != 0) s->screen_step = 151;
      if (count_down_from(s->screen_step, 151)) {
        s->sub_step[0] = 3;
        mc::SignBoardSet(s->winner, 1);
      }
      break;
    case 3:
      if (s->screen_step == 140) s->sub_step[0] = 4;
      s->screen_step--;
      break;
    case 4:
      if (mc::body_score_sub() != 0) {
        // The same shortcut: 60 satisfies the test below at once. Without a skip the count arrives
        // here at 139 and the step lasts 80 frames.
        s->screen_step = 60;
        mc::SignBoardErase(s->winner);
      }
      if (s->screen_step == 60) s->sub_step[0] = 5;
      s->screen_step--;
      break;
    case 5:
      survival_fill(s);
      s->wait_long--;
      if (s->wait_long < 0 || s->finished == 3) {
        s->sub_step[0] = 6;
        if (s->game_mode == mode_network) mc::com_load_set(1);
      }
      break;
    case 6:
      survival_fill(s);
      s->screen_step--;
      if (s->screen_step < 0) {
        // Holds the last step for 42 frames that only draw, and refill in survival; the works no
        // longer move. The next frame hands over to body_exit.
        s->screen_step = 42;
        s->sub_step[0] = 7;
        fade_out(s);
      }
      break;
    case 7:
      survival_fill(s);
      s->screen_step--;
      if (s->screen_step >= 0) {
        queue_draw();
        return;
      }
      // Paused here and continued at the start of body_exit, so the frames spent waiting for a
      // load fall between the two.
      if (s->game_mode == mode_versus || s->game_mode == mode_network) mc::Replay_record_pause();
      if (s->game_mode == mode_replay) mc::Replay_play_pause();
      s->body_step = 7;
      return;
    default:
      break;
  }
  body_frame_end(s);
}

void body_exit() {
  // Must stay ahead of everything else: while a load is busy the step is retried with no state
  // changed, so the replay is continued and the round counted only once.
  if (load_w.busy != 0) return;
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode == mode_versus || s->game_mode == mode_network) mc::Replay_record_continue();
  if (s->game_mode == mode_replay) mc::Replay_play_continue();
  s->sub_step[2] = 0;
  s->finished = 0;
  s->screen_sub2 = 0;
  s->sub_step[0] = 0;
  s->sub_step[1] = 0;
  if (s->match_won == 0) next_round(s);
  else match_over(s);
}

}  // extern "C"
