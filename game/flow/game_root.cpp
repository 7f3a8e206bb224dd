// The game's boot steps, the game root's set-up and dispatcher, the per-frame steps of the game,
// continue and game-over scenes, the play-demo frame, the players' participation dispatcher and
// the small operations that move the scene indices when the flow changes scene.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/flow_named.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_render_state.h"
#include "game/sound/sound.h"
#include "port/runtime/load_queue.h"

namespace {

// Each table is looked up by name on its first use and the answer is kept, even when it is 0; a
// table missing then is not looked for again.
flow_named_table gm_root_m_jmp{"gm_root_m_jmp__76", 7, 0, false};
flow_named_table game_main_jmp{"game_main_jmp__41", 9, 0, false};
flow_named_table continue_main_jmp{"continue_main_jmp__38", 5, 0, false};
flow_named_table gameover_main_jmp{"gameover_main_jmp__38", 5, 0, false};
flow_named_table pl_over_jmp{"pl_over_jmp__102", 9, 0, false};

uint8_t* sys_bytes() { return reinterpret_cast<uint8_t*>(sys_work()); }

}  // namespace

extern "C" {

void init_system() {
  sys_work()->main_step++;
  RndInit();
}

// Hands over to main mode 1 with its step counters at 0, so the new mode starts from its first
// step.
void init_exit() {
  SYSTEM_WORK* s = sys_work();
  s->main_mode = 1;
  s->entry_code = 64;
  s->main_step = 0;
  s->root_step = 0;
}

// Runs once, as main_step moves on here. The order matters: pending loads are dropped and the
// works cleared before the players are set up.
void game_root_init() {
  SYSTEM_WORK* s = sys_work();
  CS_ResetStop = 0;
  s->main_step++;
  s->flag85 = 0;
  s->flag46 = 1;
  LoadReqKill();
  // Clears the second 256 bytes of the system work; a value stored there before this line would be
  // lost.
  memset(sys_bytes() + 256, 0, 256);
  Work_init_all();
  s->flag90 = 0;
  s->flag88 = 0;
  s->flag38 = 0;
  // Sides already in are marked as challengers too, so GameMainMove runs the challenger scene for
  // them from its first frame.
  s->challenger = s->joined;
  s->config_set = s->config_choice == 1 ? 20 : 8;
  CS_GameConfigSet(s->config_set);
  Palette_Init();
  Texture_Init();
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  sdStreamStopN();
  sdAllSoundOffN();
  Player_work_init(0);
  Player_work_init(1);
  if (s->joined & 1) BossModeCk(&player_work[0]);
  if (s->joined & 2) BossModeCk(&player_work[1]);
  if (s->game_mode == 3) s->training = 1;
  // Three draws a side whether or not the side has joined: the enemy orders follow in sequence.
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = &player_work[side];
    p->draw_1336 = static_cast<uint8_t>(Rnd() & 7);
    p->draw_1337 = static_cast<uint8_t>(Rnd() & 7);
    p->line_choice = static_cast<uint8_t>(Rnd() & 7);
    // Only joined sides are initialised, but the order tables below are built for both.
    if (s->joined & (1u << side)) to_game_init(p);
  }
  make_enemy_tbl_sub(&player_work[0]);
  make_enemy_tbl_sub(&player_work[1]);
  scene_call::nando_init();
  if (s->game_mode != 0) s->not_arcade = 1;
}

// A step past the table's cells gives slot 0, which is reported as a hole and not called.
void game_root_main() {
  port_slot_call<void()>(gm_root_m_jmp.cell(sys_work()->root_step), gm_root_m_jmp.name);
}

void GameMainMove() {
  SYSTEM_WORK* s = sys_work();
  // Runs before the scene step, so the step already sees what the challenger scene changed this
  // frame. The flag is read again afterwards because the step may have set it.
  if (s->challenger != 0) ::HereDemoMain(0);
  port_slot_call<void()>(game_main_jmp.cell(s->scene_step), game_main_jmp.name);
  // A challenger that arrived during the step shows its banner over the scene's own drawing.
  if (s->challenger != 0) {
    Work_move(8);
    GameTransSet(port_slot_of(&::draw_here));
  }
}

// The step goes first, so works it starts can move in the same frame, before the draw is queued.
void ContinueMainMove() {
  port_slot_call<void()>(continue_main_jmp.cell(sys_work()->scene_step), continue_main_jmp.name);
  Work_move(5);
  GameTransSet(port_slot_of(&::draw_dm00));
}

void GameoverMainMove() {
  port_slot_call<void()>(gameover_main_jmp.cell(sys_work()->scene_step), gameover_main_jmp.name);
  Work_move(5);
  GameTransSet(port_slot_of(&::draw_dm00));
}

void main_loop_sub() {
  // Empties the draw callbacks before the steps below queue this frame's.
  GameTransReset();
  // Sleep stops the mode's step and the screen fade; vibration is still run, outside the test.
  if (SystemSleep == 0) {
    uint32_t mode = sys_work()->main_mode;
    // The size is in bytes with four to a cell; a mode past the end calls slot 0.
    uint32_t cells = port_data_size_main_loop_jmp__50 / 4;
    port_slot_call<void()>(mode < cells ? main_loop_jmp__50[mode] : 0, "main_loop_jmp__50");
    screen_move(0);
  }
  Vib_execute();
}

void PlDemoMove() {
  scene_call::nando_move();
  game_move_sub();
  game_sort_sub();
  GameTransSet(port_slot_of(&draw_game));
}

void PlOverMove() {
  SYSTEM_WORK* s = sys_work();
  // Cleared even when nobody takes part, so that an old side isn't left standing.
  s->cont_side = 0;
  if (s->no_part != 0) return;
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = &player_work[side];
    // Taken as unsigned, so a state of -1 becomes 255, falls past the nine cells and gives slot 0
    // instead of a read before the table.
    uint32_t state = static_cast<uint8_t>(p->participation);
    port_slot_call<void(PLW*)>(pl_over_jmp.cell(state), pl_over_jmp.name, p);
  }
}

// Adds the side to both masks: with the first player in, side bit 2 makes joined 3. join_hold then
// freezes the round call and the fight step while the challenger is shown.
void to_attend_sub(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  s->joined |= p->side_bit;
  s->challenger_in = 1;
  s->join_hold = 1;
  s->challenger |= p->side_bit;
  p->participation = 1;
}

void to_staff_init() {
  // Covers Sys+4 to +19, the body and sub-step counters among them.
  memset(sys_bytes() + 4, 0, 16);
  sys_work()->screen_sub = 0;
}

void to_vm_select() {
  SYSTEM_WORK* s = sys_work();
  s->screen_step = 3;
  mc_yn_f = 255;
  mc_mes_no = 0;
  mc_ng_f = 0;
  s->screen_sub = 0;
  // The mode comes from a table set elsewhere, so it is not a fixed number here.
  s->main_mode = id_ok[2];
  mc_r_no = 0;
}

void ToFileSelect2() {
  SYSTEM_WORK* s = sys_work();
  result_flag = 1;
  s->main_mode = 3;
  s->entry_code = 128;
  s->main_step = 7;
  s->root_step = 0;
  s->scene_step = 0;
  s->body_step = 0;
  s->sub_step[2] = 0;
  s->sub_step[0] = 0;  // the s16 at +5
  s->sub_step[1] = 0;
}

void To_Regulation_Exit(uint8_t* r, uint32_t a) {
  // Only the low byte counts: 256 acts as choice 0 and gives 3. Choices above 1 leave r[2]
  // unchanged.
  uint8_t choice = static_cast<uint8_t>(a);
  if (choice == 0) r[2] = 3;
  else if (choice == 1) r[2] = 4;
}

}  // extern "C"
