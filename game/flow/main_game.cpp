// Main-loop mode 2, the game: the per-side flow, the pads, the soft reset and the game's step
// (its set-up, then the seven root modes by Sys+2); and the fight's draw callback.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/widescreen.h"
#include "port/runtime/scene_loaders.h"

namespace {

constexpr uint8_t mode_training = 3;
constexpr uint8_t mode_network = 5;
constexpr uint8_t mode_replay = 7;

void background_reset() {
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
}

}  // namespace

extern "C" {

void MainGame() {
  SYSTEM_WORK* s = sys_work();
  scene_call::PlOverMove();
  // While the pause menu is open it reads the pads itself.
  if (CS_Pause_Work[0] == 0) sw_set();
  // A reset has already torn the scene down: no game step may run on what is left.
  if (scene_call::CS_SoftResetCheck(1) != 0) return;
  scene_dispatch(main_game_jmp__38, s->main_step, "main_game_jmp__38");
}

void initialize() {
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  s->root_step = 1;
  s->scene_step = 0;
  s->frozen = 0;
  s->rank_hold = 0;
  s->flag46 = 1;
  memset(b + 4, 0, 4);
  s->ko_hold = 0;
  s->fight_frames = 0;
  s->join_hold = 0;
  s->no_boss = 0;
  s->cpu_challenger = 0;
  static const uint8_t order[4] = {0, 1, 2, 0xFF};
  memcpy(player_work[0].team_order, order, 4);
  memcpy(player_work[1].team_order, order, 4);
  stage_type = 0;

  Work_init_all();
  Palette_Init();
  Texture_Init();

  s->network = s->game_mode == mode_network ? 1 : 0;
  scene_call::CS_PauseInit();
  if (s->game_mode == mode_training) stage_type = 10;
  if (s->game_mode == mode_replay) {
    // Playback skips the select: the replay names the sides and their characters.
    s->root_step = 2;
    scene_call::Replay_play_set();
    s->flag46 = 1;
    player_work[1].side_no = 1;
    player_work[1].side_bit = 2;
    player_work[0].side_no = 0;
    player_work[0].side_bit = 1;
    s->challenger = 0;
    load_sub(0);
    load_sub(2);
    load_sub(1);
    load_sub(11);
    load_sub(6);
    scene_call::load_player_face(3);
  }
  if (s->game_mode == 0) s->boss_set = s->base_level;
  scene_call::nando_init();
  background_reset();
}

void select_main() {
  if (sys_work()->not_arcade != 0) {
    scene_call::EasySelectMainMove();
  } else {
    scene_call::SelectMainMove();
  }
}

void game_main() { scene_call::GameMainMove(); }
void continue_main() { scene_call::ContinueMainMove(); }
void ending_main() { scene_call::EndingMainMove(0); }
void game_over_main() { scene_call::GameoverMainMove(); }

void game_exit() {
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  s->main_mode = 1;
  s->entry_code = 64;
  s->main_step = 0;
  s->root_step = 0;
  s->scene_step = 0;
  memset(b + 4, 0, 12);  // +4..+11 and the four bytes +12..+15
  s->flag85 = 0;
  Work_init_all();
  background_reset();
}

void draw_game() {
  // The stage's side margins are filled only while the fight frame draws.
  port_wide_probe.stage_flags = 1;
  scene_call::draw_game__matched();
  port_wide_probe.draw_pass = 0;
  port_wide_probe.stage_flags = 0;
}

}  // extern "C"
