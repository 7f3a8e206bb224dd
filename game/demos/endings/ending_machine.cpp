// The ending of a cleared run: the choice of one of five ending kinds from the opponent beaten
// last, the four-step machine the game root runs (set-up, the kind's sequence, the staff roll,
// the hand-over to the game over) and the normal endings' sequences of cut-scenes with their skip.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/ending_work.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/demo_message.h"
#include "game/flow/match_calls.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;
namespace ec = ending_call;

constexpr uint8_t root_game = 2;
constexpr uint8_t root_ending = 4;
constexpr uint8_t root_game_over = 5;
constexpr uint8_t game_clear_demo = 3;
constexpr uint8_t machine_sequence = 1;
constexpr uint8_t machine_staff_roll = 2;

constexpr uint8_t fought_boss = 0x02;  // PLW +1355
constexpr uint8_t boss_a = 13;
constexpr uint8_t boss_b = 25;
constexpr uint8_t extra_boss_g = 45;
constexpr uint8_t extra_boss_r = 46;
constexpr int8_t kinds = 5;

// Option bytes read when the pending notices are chosen.
constexpr uint32_t opt_sounds_off_notice = 13;
constexpr uint32_t opt_no_boss_notice = 78;
constexpr uint32_t opt_extra_notice = 79;
constexpr uint32_t opt_extra_boss_notice = 80;
constexpr uint32_t sys_extra_seen = 361;

constexpr int32_t set_extra_r = 29;
constexpr int32_t set_extra_g = 30;
constexpr int32_t voices_extra_r = 3;
constexpr int32_t voices_extra_g = 2;

// The normal endings' sequence steps (+4).
constexpr uint8_t seq_start = 0;
constexpr uint8_t seq_skip = 1;
constexpr uint8_t seq_skip_fade = 2;
constexpr uint8_t seq_first_scene = 3;
constexpr uint8_t seq_second_scene = 4;
constexpr uint8_t seq_end = 5;
constexpr uint32_t skip_colour = 0xFFFFFFFFu;
constexpr uint32_t skip_fade_frames = 30;
constexpr int32_t skip_music_frames = 30;
constexpr int16_t skip_frames = 31;

// Both ends are included: 4 to 21 clears 18 bytes. A range from 4 also puts the sequence step back
// to 0.
void clear_sys(uint32_t from, uint32_t to) { memset(sys_bytes() + from, 0, to - from + 1); }

// One frame of a normal ending: dm20_01 then dm21 (two scenes), or dm23 alone.
int32_t normal_ending(bool two_scenes) {
  SYSTEM_WORK* s = sys_work();
  // A reference, so each assignment below writes the step in the system work that the next frame
  // reads.
  uint8_t& step = s->body_step;
  // Start_demo_cut is called on each frame, whatever the step. A skip is accepted while the screen
  // counter is 0 and none is under way, and the switch below acts on it in the same frame.
  if (ec::Start_demo_cut() == 1 && screen_work()->counter == 0 && step != seq_skip && step != seq_skip_fade)
    step = seq_skip;
  bool end = false;
  switch (step) {
    case seq_start:
      step = seq_first_scene;
      break;
    case seq_skip:
      // gameover_timer is borrowed to time the skip. Counting starts on the next frame, so 31
      // lasts one frame longer than the 30-frame fade.
      s->gameover_timer = skip_frames;
      step = seq_skip_fade;
      mc::screen_fade_set(skip_colour, skip_fade_frames, screen_mode_fade_out);
      mc::sdStreamFadeOutN(skip_music_frames);
      am::sdAllSoundOffN();
      break;
    case seq_skip_fade:
      s->gameover_timer = static_cast<int16_t>(s->gameover_timer - 1);
      // Both targets are the step that ends the sequence: 5 with two scenes, 4 with one, where no
      // second scene is played.
      if (s->gameover_timer <= 0) step = two_scenes ? seq_end : seq_second_scene;
      break;
    case seq_first_scene:
      if ((two_scenes ? ec::Dm20_01_set(0) : ec::Dm23_set(0)) != 0) step = seq_second_scene;
      break;
    case seq_second_scene:
      if (!two_scenes) {
        end = true;
      } else if (ec::Dm21_set(0) != 0) {
        step = seq_end;
      }
      break;
    case seq_end:
      end = two_scenes;
      break;
    default:
      break;
  }
  if (end) {
    // Leads the machine from its sequence step, 1, to the staff roll, 2; the clear then leaves the
    // step at 0 for whatever runs next.
    s->scene_step++;
    clear_sys(4, 21);
  }
  return 0;
}

}  // namespace

extern "C" {

void ending_set() {
  SYSTEM_WORK* s = sys_work();
  // Flips the low bit: match_won 0 gives 1, and 1 gives 0.
  int8_t winner = static_cast<int8_t>(~s->match_won & 1);
  // Survival does not enter the ending machine: it goes back to the game root at its step 3.
  if (s->game_mode == mode_survival) {
    s->root_step = root_game;
    s->scene_step = game_clear_demo;
    s->body_step = 0;
    s->winner = winner;
    return;
  }
  s->root_step = root_ending;
  s->scene_step = 0;
  s->body_step = 0;
  // Cleared before the early returns below, so a run without the boss flag, or with an unreadable
  // opponent, keeps ending kind 0.
  s->boss_beaten = 0;
  s->winner = winner;
  s->demo_winner = winner;
  const PLW& w = player_work[winner];
  if ((w.side_flags & fought_boss) == 0) return;
  // The opponent is held as an address, so the whole record must lie in memory before its
  // character is read.
  if (!port_in_memory(w.opponent, sizeof(PLW))) {
    port_asm_hole("ending_set opponent");
    return;
  }
  uint8_t boss = port_at<PLW>(w.opponent)->team_char[0];
  uint8_t seen = sys_bytes()[sys_extra_seen];
  uint8_t notices = s->unlock_events;
  switch (boss) {
    case boss_a:
    case boss_b:
      s->boss_beaten = boss == boss_a ? 1 : 2;
      if (CS_Option_Work[opt_sounds_off_notice] == 0)
        notices |= static_cast<uint8_t>(0x01 | (CS_Option_Work[opt_extra_notice] != 0 ? 0x10 : 0));
      break;
    case extra_boss_g:
      s->boss_beaten = 3;
      // The two extra bosses mirror each other: each tests its own bit of the seen byte for notice
      // 0x02 and the other's for 0x04. Here a seen byte of 0x40 with option 80 at 0 adds both,
      // 0x06.
      if ((seen & 0x20) == 0) notices |= 0x02;
      if (CS_Option_Work[opt_extra_boss_notice] == 0 && (seen & 0x40) != 0) notices |= 0x04;
      s->winner_char = extra_boss_g;
      break;
    case extra_boss_r:
      s->boss_beaten = 4;
      if ((seen & 0x40) == 0) notices |= 0x02;
      if (CS_Option_Work[opt_extra_boss_notice] == 0 && (seen & 0x20) != 0) notices |= 0x04;
      s->winner_char = extra_boss_r;
      break;
    default:
      break;
  }
  // The notices began as a copy of unlock_events and bits were only added, so those already
  // pending are kept.
  s->unlock_events = notices;
}

int32_t EndingMainMove(int32_t argument) {
  return port_table_call<int32_t(int32_t)>(ending_main_jmp__38, sys_work()->scene_step, "ending_main_jmp__38",
                                           argument);
}

int32_t ending_init(int32_t) {
  // While a load is running nothing changes, scene_step included, so this step is run again.
  if (load_w.busy != 0) return 0;
  SYSTEM_WORK* s = sys_work();
  // With no_boss set the sequence is passed over: the step goes from 0 straight to the staff roll,
  // and no scene, voice or message data is prepared.
  if (s->no_boss != 0) {
    s->scene_step = machine_staff_roll;
    clear_sys(4, 21);
    s->boss_beaten = 0;
    if (CS_Option_Work[opt_no_boss_notice] == 0) s->unlock_events |= 0x08;
    return 0;
  }
  s->scene_step = machine_sequence;
  // The clear comes before the writes below, so it cannot wipe what they set.
  clear_sys(4, 23);
  s->rank_hold = 1;
  s->flag46 = 1;
  cut_scene_reset(0);
  int8_t kind = static_cast<int8_t>(s->boss_beaten);
  // Kinds 0 to 4 pass through unchanged, and ending_move uses the result as its table index. Kinds
  // 3 and 4 also need their own load set and voices, requested below.
  s->screen_sub2 = static_cast<int16_t>(kind % kinds);
  if (kind == 4) {
    mc::load(set_extra_r);
    s->screen_sub2 = 4;
    ec::sdDemoVoiceLoadN(voices_extra_r);
  } else if (kind == 3) {
    mc::load(set_extra_g);
    s->screen_sub2 = 3;
    ec::sdDemoVoiceLoadN(voices_extra_g);
  }
  mc::mes_window_ini(0);
  dm_mes_file_load();
  ending_window = 0;
  Work_move(5);
  Work_move(3);
  Work_move(6);
  GameTransSet(port_slot_of(&::draw_dm23));
  // -1 stands for no message: ending_mes_sub stores a negative number and returns without drawing.
  ending_mes_no = -1;
  ending_sl_vo_work_init();
  return 0;
}

int32_t ending_move(int32_t argument) {
  return port_table_call<int32_t(int32_t)>(ending_move_jp__60, sys_work()->screen_sub2, "ending_move_jp__60",
                                           argument);
}

int32_t ending_stuf(int32_t) {
  ec::StaffrollMain(0);
  return 0;
}

// Hands over to the game over from its first step; this clear is short, bytes 4 to 7.
int32_t ending_exit(int32_t) {
  SYSTEM_WORK* s = sys_work();
  s->root_step = root_game_over;
  s->scene_step = 0;
  clear_sys(4, 7);
  s->sides_in = 0;
  return 0;
}

int32_t nmnm_ending(int32_t) { return normal_ending(true); }

int32_t nmbs_ending(int32_t) { return normal_ending(false); }

}  // extern "C"
