// The fight body: the step machine by Sys+4, and the fight step body_main with its pause and
// replay input, frame counters, the game-speed double pass and the round end.
#include "game/flow/game_body.h"

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"

namespace {

constexpr uint8_t mode_survival = 1;
constexpr uint8_t mode_network = 5;
constexpr uint8_t mode_replay = 7;
constexpr uint8_t replay_keys_in_fight = 0x10;  // ReplayWork +8: the fight decodes the keys
constexpr uint32_t round_frames_max = 0xFFFFFFF0u;

void queue_draw() { GameTransSet(port_slot_of(&draw_game)); }

// The round was decided in this pass: the wait step follows, with its timers and the result.
void round_end(SYSTEM_WORK* s) {
  s->end_sound = 0;
  s->ko = 1;
  s->flag46 = 1;
  s->screen_step = 300;
  s->wait_long = 1800;
  s->sub_step[2] = 0;
  s->sub_step[0] = 0;
  s->sub_step[1] = 0;
  s->body_step++;
  scene_call::game_round_next();
  scene_call::dm09_result_set(static_cast<int8_t>(s->result));
  if (s->match_won != 3) {
    // The winner's record is the opponent of the other side; team indices are signed bytes.
    PLW* side = port_at<PLW>((s->match_won & 1) ? player_work[0].opponent : player_work[1].opponent);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(side);
    int8_t order = static_cast<int8_t>(b[offsetof(PLW, team_order) + static_cast<int8_t>(side->team_member)]);
    s->winner_char = b[offsetof(PLW, team_char) + order];
  }
}

}  // namespace

void fight_frame_tail(bool round_end_presentation) {
  scene_call::game_sort_sub();
  if (round_end_presentation) scene_call::rimtaso_pull();
  queue_draw();
}

void vitality_fill_step(PLW* player, int16_t target) {
  if (player->vitality_restore == 0) return;
  if (player->vitality == target) {
    player->vitality_restore = 0;
    return;
  }
  player->vitality = static_cast<int16_t>(player->vitality + 100);
  int16_t left = static_cast<int16_t>(player->vitality_restore - 100);
  player->vitality_restore = left > 0 ? left : 0;
  if (player->vitality > target) {
    player->vitality = target;
    player->vitality_restore = 0;
  }
}

extern "C" {

void game_body() { scene_dispatch(game_body_jmp__259, sys_work()->body_step, "game_body_jmp__259"); }

void body_main() {
  SYSTEM_WORK* s = sys_work();
  // A side has just joined: the fight stands still under the challenger scene.
  if (s->join_hold != 0) {
    queue_draw();
    return;
  }
  if (s->round_over == 0) scene_call::CS_PauseCheck();
  if (CS_Pause_Work[0] != 0) {
    scene_call::CS_PauseMove();
    // A closed pause or a reset from its menu leaves the scene to what the menu chose.
    if (CS_Pause_Work[0] == 0 || SystemSleep != 0) return;
    if (s->game_mode != mode_survival) {
      queue_draw();
      return;
    }
    scene_call::suv_disp_timer();
    if (CS_Pause_Work[0] != 0 || s->body_step == 0) {
      queue_draw();
      return;
    }
  }
  if (s->game_mode == mode_replay && (ReplayWork[8] & replay_keys_in_fight) != 0) scene_call::Replay_play_main();
  if (s->game_mode == mode_network) {
    match_IO_read();
    queue_draw();
    return;
  }

  s->fight_frame++;
  s->round_frames = s->round_frames >= round_frames_max ? round_frames_max : s->round_frames + 1;
  turbo_check();

  for (;;) {
    scene_call::training_check();
    scene_call::game_round_end_ck();
    if (s->round_over != 0) round_end(s);
    scene_call::nando_move();
    scene_call::game_move_sub();
    if (s->extra_due == 0 || s->round_over != 0) break;
    s->step_now = 1;
    s->extra_due = 0;
  }
  fight_frame_tail(true);
}

}  // extern "C"
