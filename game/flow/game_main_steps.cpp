// The steps of the game scene around the fight: the stage start, the pre-fight presentation,
// and what follows a fight (win demo, boss presentation, result screens, the network wait and
// the rival presentation).
#include "data_symbols.h"
#include "game/flow/first_members.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"

namespace {

namespace mc = match_call;

// Sides are bits, 1 for the first player and 2 for the second, so 3 means both.
constexpr uint8_t both_sides = 3;
constexpr uint8_t rival_due = 1;  // Sys+346 bit 0

constexpr uint32_t opt_rounds_single = 64;  // CS_Option_Work: rounds to win minus one
constexpr uint32_t opt_rounds_versus = 65;
constexpr uint32_t opt_cpu_p1 = 66;  // CS_Option_Work: versus side played by the computer
constexpr uint32_t opt_cpu_p2 = 67;
constexpr uint32_t train_dummy = 2;  // CS_Train_Work: 3 keeps only the joined sides human

constexpr int32_t continue_score_cut = 50000;
constexpr int32_t score_floor = -999999;

// Step 1 counts up and leaves when the old value is 173, putting the clock at 175. A cut sets the
// clock to 173, so the first later frame without a cut ends the title.
constexpr int16_t title_last = 173;  // the title's last frame count
constexpr int16_t intro_end = 730;
constexpr int16_t intro_voices[3] = {240, 336, 650};

constexpr int32_t cut_scene_arg = 99;
constexpr uint8_t boss_done = 99;

void background_off() {
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
}

// Anything but 1 gives the second player, including both sides in, so callers rule that case out
// first.
PLW& human_side(const SYSTEM_WORK* s) { return player_work[s->sides_in == 1 ? 0 : 1]; }

// Setting 2 gives level 5; a setting past the table gives 0.
uint8_t speed_level(uint8_t setting) {
  static const uint8_t levels[5] = {0, 3, 5, 6, 7};
  return setting < 5 ? levels[setting] : 0;
}

int32_t demo_cut(const SYSTEM_WORK* s) {
  return s->game_mode == mode_replay ? mc::Replay_demo_cut() : mc::Game_demo_cut();
}

void queue_dm00() { GameTransSet(port_slot_of(&draw_dm00)); }

// Builds the presentation from nothing: old works are cleared before Dm03_set, and the counters
// are zeroed because the later steps count from them.
void start_demo_set_up(SYSTEM_WORK* s) {
  Palette_Init();
  Texture_Init();
  uint32_t colour = 0xFFFFFFFFu;
  int32_t kind = 5;
  // A pending boss with one side in changes the fade. The boss number is read as a signed byte, so
  // 0xFF counts as below 2.
  if (s->boss_kind != 0 && s->sides_in != both_sides) {
    colour = static_cast<int8_t>(s->boss_no) < 2 ? 0xFFFF0000u : 0xFF000000u;
    kind = 0;
  }
  mc::screen_fade_set(colour, 16, kind);
  Work_init_all();
  camera_init(0);
  background_off();
  mc::light_set(0);
  mc::fog_init(0);
  mc::sdStVoiceLoadN();
  match_load(6);
  mc::load_set(7);
  s->body_step = 1;
  mc::Dm03_set();
  s->flag46 = 0;
  s->sub_step[2] = 0;
  s->sub_step[0] = 0;
  s->sub_step[1] = 0;
  s->seq_clock = 0;
  s->screen_step = 0;
  s->wait_long = 0;
  s->screen_sub = 0;
  s->screen_sub2 = 0;
  mc::Sound_Heart_SYSTEM(0, 123);
  if (s->sides_in == both_sides || s->game_mode == mode_versus || s->game_mode == mode_network ||
      s->game_mode == mode_replay) {
    mc::VorqSnd_stream_play(17);
  } else if (s->boss_kind != 0) {
    if (s->boss_voice == 0) mc::VorqSnd_stream_play(31);
    // Cleared once used, so that the next presentation is an ordinary one. The fade above has to
    // read it first.
    s->boss_kind = 0;
  } else {
    // The human side's progress picks the stream: four stages cleared still gives 17, five gives
    // 31.
    mc::VorqSnd_stream_play(human_side(s).stages_cleared < 5 ? 17 : 31);
  }
  if (s->game_mode == mode_network) mc::com_load_set(0);
}

// One step of the presentation; false when the frame ends without the presentation's draw.
bool start_demo_step(SYSTEM_WORK* s) {
  // In network play steps 1 to 3 are not run here: the frame reads the match input and draws.
  // Loading, the fade and the exit take the normal path.
  if (s->game_mode == mode_network && s->body_step >= 1 && s->body_step <= 3) {
    match_IO_read();
    queue_dm00();
    return false;
  }
  switch (s->body_step) {
    case 0:
      if (load_w.busy != 0) return false;
      start_demo_set_up(s);
      break;
    case 1:
      if (demo_cut(s) != 0) {
        s->seq_clock = title_last;
      } else {
        int16_t was = s->seq_clock;
        s->seq_clock = static_cast<int16_t>(was + 1);
        if (was == title_last) {
          s->seq_clock = title_last + 2;
          s->body_step = 2;
        }
      }
      break;
    case 2:
      s->screen_sub2 = 0;
      if (s->sub_step[0] == 0) {
        mc::oder_sel_sub(&player_work[0]);
        mc::oder_sel_sub(&player_work[1]);
        // Each side's order choice ends in a bit of sub_step[1]; the wait starts when both bits
        // are set.
        if (s->sub_step[1] == both_sides) {
          s->wait_long = 60;
          s->sub_step[0] = 1;
        }
      } else if (s->sub_step[0] == 1) {
        s->wait_long--;
        // Leaves when the count drops below 0, so 60 lasts 61 passes.
        if (s->wait_long < 0) s->body_step = 3;
      }
      break;
    case 3: {
      s->seq_clock++;
      bool cut = demo_cut(s) != 0;
      if (!cut) {
        for (int32_t v = 0; v < 3; v++) {
          // Compared for equality after the increment, so each voice is asked for on one exact
          // frame; a cut drops those still to come.
          if (s->seq_clock == intro_voices[v]) mc::VorqSnd_st_vo_Req(v);
        }
      }
      if (cut || s->seq_clock >= intro_end) s->body_step = 4;
      break;
    }
    case 4:
      mc::screen_fade_set(0, 32, 6);
      mc::sdStreamFadeOutN(60);
      s->body_step = 5;
      break;
    case 5:
      // The exit waits for the fade begun in step 4. The chosen order is applied here, after the
      // order choice of step 2 has finished.
      if (ScreenWork[3] != 0) break;
      first_members();
      mc::start_demo_work_clear();
      s->scene_step++;
      s->flag46 = 1;
      // The next scene step shares body_step, so it must find 0 there.
      s->body_step = 0;
      mc::sdStreamStopN();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

extern "C" {

// Resets the match fields, then decides which sides are human and how many rounds are played.
// Later blocks override earlier ones, so their order matters.
void stage_init() {
  SYSTEM_WORK* s = sys_work();
  s->scene_step++;
  s->body_step = 0;
  s->sub_step[0] = 0;
  s->sub_step[1] = 0;
  s->sub_step[2] = 0;
  mc::Replay_stop();
  s->flag46 = 1;
  s->versus = 0;
  s->match_won = 0;
  s->final_round = 0;
  s->round_no = 0;
  s->sides_at_stage = s->sides_in;
  // Has to run before no_boss is cleared below: it undoes the set 7 that the end of this function
  // gives to an extra stage.
  if (s->no_boss != 0) s->boss_set = s->base_level;
  s->clear329 = 0;
  s->no_boss = 0;
  s->winner = -1;
  // The speed level first: the round fields' reset takes its period from it.
  s->speed = speed_level(s->speed_set);
  mc::round_work_init();
  for (PLW& p : player_work) {
    // Both sides start as computer players; the sides found to be in are turned human further
    // down.
    p.cpu = 1;
    p.vitality_restore = 0;
  }
  if (s->sides_in == both_sides || s->no_part != 0) {
    s->versus = 1;
  } else {
    PLW& h = human_side(s);
    s->stage_no = h.stages_cleared;
    if (s->game_mode == mode_arcade) {
      if (s->rival_pending & rival_due) {
        // Replaces the increment made at the top, so a due rival is shown first. The bit is
        // dropped at once, so it happens one time.
        s->scene_step = 7;
        s->rival_pending &= static_cast<uint8_t>(~rival_due);
      }
      if (h.extra_stage != 0) s->no_boss = 1;
    }
  }
  if (s->game_mode == mode_training) {
    s->versus = 1;
    // With this setting only joined sides are human. Otherwise both are, whatever sides_in says,
    // because the loop below only clears cpu and never sets it.
    if (CS_Train_Work[train_dummy] == 3) {
      s->sides_in = s->joined;
    } else {
      player_work[0].cpu = 0;
      player_work[1].cpu = 0;
    }
  } else if (s->game_mode == mode_versus) {
    s->versus = 1;
    s->sides_in = s->joined;
  }
  for (uint32_t side = 0; side < 2; side++) {
    if (s->sides_in & (1u << side)) player_work[side].cpu = 0;
  }
  // After the loop, so that a versus option can hand a joined side back to the computer.
  if (s->game_mode == mode_versus) {
    if (CS_Option_Work[opt_cpu_p1] != 0) player_work[0].cpu = 1;
    if (CS_Option_Work[opt_cpu_p2] != 0) player_work[1].cpu = 1;
  }
  if ((s->game_mode == mode_arcade || s->game_mode == mode_versus) && s->match_format == 1) {
    // The option holds one less than the rounds: 1 means two rounds. An arcade match with both
    // sides in has versus set and so uses the versus option.
    s->rounds_to_win = static_cast<int8_t>(CS_Option_Work[s->versus != 0 ? opt_rounds_versus : opt_rounds_single] + 1);
  }
  for (PLW& p : player_work) {
    p.clear_bonus = 0;
    // Widened to 64 bits so the subtraction can't overflow. A score of 20000 is saved as -30000,
    // and one of -960000 stops at the floor of -999999.
    int64_t restore = static_cast<int64_t>(static_cast<int32_t>(p.score)) - continue_score_cut;
    p.saved_score = static_cast<uint32_t>(restore < score_floor ? score_floor : restore);
  }
  mc::stage_nando();
  background_off();
  mc::em_init_yu();
  if (s->no_boss != 0) {
    s->boss_set = 7;
    scene_call::nando_init();
  }
}

void start_demo() {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode == mode_survival) {
    mc::SurvivalDemoMain();
    return;
  }
  // Step 0 still runs while a side is joining, so the set-up is finished; from step 1 on the
  // presentation stands still.
  if (s->join_hold != 0 && s->body_step != 0) return;
  if (!start_demo_step(s)) return;
  Work_move(5);
  queue_dm00();
}

void clear_demo() {
  if (sys_work()->game_mode == mode_survival) mc::SurvivalClearDemo();
  else mc::WinDemo(0);
}

// Each cut scene is called every frame with the same argument until it answers nonzero, which
// moves body_step on.
void boss_demo() {
  SYSTEM_WORK* s = sys_work();
  switch (s->body_step) {
    case 0:
      if (mc::Dm20_01_set(cut_scene_arg) != 0) s->body_step = 1;
      return;
    case 1:
      if (mc::Dm22_set(cut_scene_arg) != 0) s->body_step = 2;
      return;
    case 2:
      // Boss numbers 0 and 1 skip the last two scenes and go to the shared ending.
      s->body_step = static_cast<int8_t>(s->boss_no) > 1 ? 3 : boss_done;
      return;
    case 3:
      if (mc::Dm23_set(cut_scene_arg) == 0) return;
      s->body_step = 4;
      [[fallthrough]];
    case 4:
      // A zero answer leaves body_step at 4, so the same scene is called again next frame. Once
      // done, control falls into the ending in this frame.
      if ((s->boss_no == 2 ? mc::Dm24_set(cut_scene_arg) : mc::Dm25_set(cut_scene_arg)) == 0) return;
      [[fallthrough]];
    case boss_done:
      // The boss fight is a stage of its own: the winner's team starts from its first member.
      if (s->winner == 0 || s->winner == 1) {
        PLW& w = player_work[s->winner];
        w.team_order[0] = 0;
        w.team_order[1] = 1;
        w.team_order[2] = 2;
      }
      Work_init_all();
      s->scene_step = 0;
      s->flag46 = 1;
      s->wait_long = 0;
      s->seq_clock = 0;
      s->screen_step = 0;
      s->body_step = 0;
      s->sub_step[0] = 0;
      return;
    default:
      return;
  }
}

void replay_save() { mc::VersusResult(); }

void replay_resave() { mc::ReplayResult(); }

void net_wait() {
  rebattle_check();
  Work_move(5);
  Work_move(3);
  GameTransSet(port_slot_of(&draw_net_mode));
}

void rival_demo() {
  // Stays on this step until the scene answers nonzero, then goes to the fixed step 1, not to the
  // next number.
  if (mc::Dm20_set(0) != 0) sys_work()->scene_step = 1;
}

}  // extern "C"
