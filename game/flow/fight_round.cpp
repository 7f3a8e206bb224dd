// The first fight-body steps: the match load, the round set-up, the join release and the round
// call with the vitality fill up to the fight's start.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/game_body.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"

namespace {

namespace mc = match_call;



// Computer characters whose fights have no round call.
constexpr uint8_t char_no_call_a = 0x2D;
constexpr uint8_t char_no_call_b = 0x2E;

// Counted from the value before the decrement: a clock of 120 gives 120 passes of step 3. The last
// of these falls into step 4 and already uses one of its 30 frames, so the fight opens 29 frames
// later.
constexpr int16_t round_call_frames = 120;
constexpr int16_t fight_call_frames = 30;

void queue_draw() { GameTransSet(port_slot_of(&draw_game)); }

// Both must hold: the mode is replay, and the recording's flag byte asks for its keys to be
// decoded inside the fight.
bool replay_keys(const SYSTEM_WORK* s) {
  return s->game_mode == mode_replay && (ReplayWork[8] & replay_keys_in_fight) != 0;
}

// The fill target: the stored vitality in versus and replay, else the maximum.
void vitality_fill_both(const SYSTEM_WORK* s) {
  for (PLW& p : player_work) {
    // In survival the computer's side is skipped, so its vitality stays as it was set up.
    if (s->game_mode == mode_survival && p.cpu != 0) continue;
    bool stored = s->game_mode == mode_versus || s->game_mode == mode_replay;
    vitality_fill_step(&p, stored ? p.vitality_max_27 : p.vitality_max);
  }
}

bool either_char(uint8_t id) { return player_work[0].wk.char_id == id || player_work[1].wk.char_id == id; }

// Called as the first round opens and not again in later rounds, so the stream carries on through
// the match. The stage number is the stream number except for the cases below.
void stage_music() {
  switch (stage_type) {
    case 8:
      return;  // started with the round call
    case 9:
      // The first character is tested first, so a match between both plays stream 9. With neither
      // present, the low bit of the random value picks 10 for odd and 9 for even.
      if (either_char(char_no_call_a)) mc::VorqSnd_stream_play(9);
      else if (either_char(char_no_call_b)) mc::VorqSnd_stream_play(10);
      else mc::VorqSnd_stream_play((mc::Rnd_copy() & 1) ? 10 : 9);
      return;
    case 10:
      mc::VorqSnd_stream_play(11);
      return;
    default:
      mc::VorqSnd_stream_play(static_cast<int32_t>(stage_type));
      return;
  }
}

}  // namespace

// load_flag picks the loader for the number; the players in body_load are chosen by the same flag.
void match_load(int32_t number) {
  if (sys_work()->load_flag != 0) mc::load_set(number);
  else mc::load(number);
}

// Each side with an edited colour fights with its palette and name.
void edit_color_copy() {
  for (PLW& p : player_work) edit_player_set(&p);
}

// Sets the flag but never clears it; the stage start does that.
void final_round_check() {
  SYSTEM_WORK* s = sys_work();
  const PLW& p1 = player_work[0];
  const PLW& p2 = player_work[1];
  if (s->match_format == 1) {
    // True when both sides together are two wins short of twice the target. With two rounds to
    // win, a 1-1 score gives 4 == 1 + 1 + 2.
    if (s->rounds_to_win * 2 == p2.rounds_won + p1.rounds_won + 2) s->final_round = 1;
  } else if (p1.team_count == p1.team_member + 1 && p2.team_count == p2.team_member + 1) {
    // Outside that format both teams must be on their last member: with three members, team_member
    // is 2 on each side.
    s->final_round = 1;
  }
}

extern "C" {

void body_load() {
  // Returns without moving body_step, so the step is tried again each frame until the loader is
  // idle.
  if (load_w.busy != 0) return;
  SYSTEM_WORK* s = sys_work();
  s->ko = 1;
  s->flag46 = 1;
  s->body_step = 1;
  edit_color_copy();
  Palette_Init();
  Texture_Init();
  Work_init_all();
  camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_load(1);
  match_load(2);
  match_load(11);
  mc::fog_set_stage();
  mc::light_set_stage();
  match_load(0);
  if (s->game_mode == mode_training) mc::load(65);
  mc::mes_window_ini(1);
  MeltTnum = 16;
  for (int32_t side = 0; side < 2; side++) {
    PLW* p = &player_work[side];
    mc::Player_work_init(side);
    // Both counts must be zero before final_round_check reads them below; left over from the last
    // match they could mark the wrong round as final.
    p->rounds_won = 0;
    p->team_member = 0;
    // Survival keeps the carried groove from one fight to the next.
    if (s->game_mode != mode_survival) p->groove_carried = 0;
    if (s->load_flag != 0) mc::load_tex_player(p);
    else mc::load_player(p);
    mc::flMeltTransInitialize(port_addr(&pl_mt[p->side_no & 1]));
  }
  mc::sdPlVoiceLoadN();
  if (s->game_mode == mode_versus || s->game_mode == mode_network) mc::Replay_record();
  if (s->game_mode == mode_replay) mc::Replay_play_start();
  mc::screen_fade_set(0xFFFFFFFFu, 16, 5);
  // With the counts just cleared, this catches matches whose first round is already the last, such
  // as one round to win or teams of one.
  if (s->round_no == 0) final_round_check();
  mc::stage_set_init();
}

void body_init() {
  SYSTEM_WORK* s = sys_work();
  s->finished = 0;
  s->ko = 1;
  s->flag46 = 1;
  s->body_step = 2;
  edit_color_copy();
  mc::round_work_init();
  plt_init();
  scene_call::CS_PauseInit();
  round_timer_type_set();
  round_timer_set();
  // Must follow round_timer_set, so that the zero is what stays for timer types 0 and 1.
  if (s->timer_type <= 1) s->timer_frames = 0;
  for (uint32_t list = 0; list <= 8; list++) {
    if (list != 7) Work_chain_init(list);  // the stage objects stay
  }
  Hitck_init();
  mc::Player_work_init(0);
  mc::Player_work_init(1);
  WorkStackClear();
  for (PLW& p : player_work) {
    p.speech_no = 0;
    p.speech_timer = 180;
  }
  mc::mes_window_ini(1);
  camera_init(1);
  // Background entries for stages start at 8, so stage 3 uses entry 11. Entry 0 is the one set
  // during the load.
  uint32_t bg = stage_type + 8;
  bg_type = bg;
  // A stage past the end of the table gets colour 0 instead of a read outside it; bg_type still
  // holds the number.
  flSetRenderState(20, bg < sizeof bg_color_tbl / sizeof bg_color_tbl[0] ? bg_color_tbl[bg] : 0);
  mc::fog_set_stage();
  mc::light_set_stage();
  mc::ScrollInit();
  mc::Pit01_set(&player_work[0]);
  mc::Pit01_set(&player_work[1]);
  mc::Pit00_set();
  mc::Pit02_set();
  mc::PullSign();
  mc::round_nando();
}

void body_sync() {
  SYSTEM_WORK* s = sys_work();
  s->flag46 = 0;
  // body_round switches on this index, so it has to start from 0 each round.
  s->sub_step[0] = 0;
  s->recover_level = 0;
  s->fight_frame = 0;
  s->body_step = 3;
  if (s->game_mode == mode_network) mc::com_load_set(0);
  if (s->game_mode == mode_training) {
    s->flag317 = 1;
    mc::TrainingWorkSet();
  }
}

// Runs once a frame until sub-step 4 moves body_step on. The early returns for network play and
// for a joining side queue the draw themselves, as they skip the shared tail at the end.
void body_round() {
  SYSTEM_WORK* s = sys_work();
  if (replay_keys(s)) scene_call::Replay_play_main();
  if (s->game_mode == mode_network) {
    match_IO_read();
    mc::patch_version_disp();
    queue_draw();
    return;
  }
  mc::patch_version_disp();
  // While a side is joining, the sub-step and its clock stand still and the last state is drawn.
  if (s->join_hold != 0) {
    queue_draw();
    return;
  }
  switch (s->sub_step[0]) {
    case 0:
      s->sub_step[0] = 1;
      player_work[0].wk.shown = 1;
      player_work[1].wk.shown = 1;
      mc::sdRequestEnableN();
      if (stage_type == 8 && s->round_no == 0) mc::VorqSnd_stream_play(8);
      break;
    case 1:
      s->sub_step[0] = 2;
      break;
    case 2: {
      // Holds here until both sides' state is 0; the clock is not started before that.
      if (player_work[0].state_436 != 0 || player_work[1].state_436 != 0) break;  // intro poses
      s->seq_clock = round_call_frames;
      s->sub_step[0] = 3;
      bool no_call = false;
      for (const PLW& p : player_work) {
        if (p.cpu != 0 && (p.wk.char_id == char_no_call_a || p.wk.char_id == char_no_call_b)) no_call = true;
      }
      // Without a call, the first round outside survival sets the clock to 1, so the next pass
      // goes straight through step 3. Later rounds and survival still wait the full 120 frames,
      // just without the call.
      if (!no_call) mc::dm09_round_set();
      else if (s->round_no == 0 && s->game_mode != mode_survival) s->seq_clock = 1;
      break;
    }
    case 3: {
      vitality_fill_both(s);
      int16_t was = s->seq_clock;
      s->seq_clock = static_cast<int16_t>(was - 1);
      // Compares the old value, so a clock of 1 ends the wait in this same pass.
      if (was != 1) break;
      s->seq_clock = fight_call_frames;
      s->sub_step[0] = 4;
      mc::dm09_fight_set();
    }
      [[fallthrough]];
    case 4: {
      // On the frame that falls through from step 3 the fill runs twice, adding up to 200 to a
      // side instead of 100.
      vitality_fill_both(s);
      int16_t was = s->seq_clock;
      s->seq_clock = static_cast<int16_t>(was - 1);
      if (was != 1) break;
      // Clearing ko and moving to body step 4 happen together; the sub-step returns to 0 for the
      // steps that follow.
      s->ko = 0;
      s->sub_step[0] = 0;
      s->body_step = 4;
      if (s->round_no == 0) stage_music();
      break;
    }
    default:
      break;
  }
  // Reached by every sub-step, including the waiting ones, so the works keep moving during the
  // call.
  scene_call::training_check();
  scene_call::game_move_sub();
  fight_frame_tail(false);
}

}  // extern "C"
