// Main-loop mode 1, the attract cycle: the boot chain (system-data load, three one-frame steps,
// the still picture), then rankings, the advertisement demo and the play demo over and over until
// a start press opens the title, whose own start press hands the game to the menus.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/presentation/ranking.h"
#include "game/flow/flow_named.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/sprite_sheet.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"
#include "port/runtime/table_call.h"

namespace attract_call {
port_routine<void()> TitleLogoDispInit{::TitleLogoDispInit, ::TitleLogoDispInit};
port_routine<void()> TitleLogoCamMove{::TitleLogoCamMove, ::TitleLogoCamMove};
port_routine<void()> copyright_disp{::copyright_disp, ::copyright_disp};
port_routine<int32_t()> demo_credit_disp{::demo_credit_disp, ::demo_credit_disp};
port_routine<void(int32_t)> CS_ConfigSet{::CS_ConfigSet, ::CS_ConfigSet};
port_routine<void(int32_t)> CS_GameConfigSet{::CS_GameConfigSet, ::CS_GameConfigSet};
port_routine<void(int32_t)> load_sub{::load_sub, ::load_sub};
port_routine<int32_t()> sdOpenVoiceLoadN{::sdOpenVoiceLoadN, ::sdOpenVoiceLoadN};
port_routine<void()> PlDemoMove{::PlDemoMove, ::PlDemoMove};
port_routine<int32_t(uint32_t, int32_t)> flCreateSSHandle{::flCreateSSHandle, ::flCreateSSHandle};
}  // namespace attract_call

namespace {

namespace mc = match_call;
namespace ac = attract_call;

constexpr uint8_t step_title = 5;
constexpr uint8_t first_boot_step = 6;  // 5..11 (the title and the boot chain) ignore a press
constexpr uint8_t last_boot_step = 11;
constexpr int16_t play_demo_frames = 1800;
constexpr int16_t title_frames = 1800;
constexpr int16_t title_leave_frames = 10;
constexpr int16_t still_frames = 300;
constexpr int16_t still_fade_at = 40;
constexpr uint32_t boot_load_sets[2] = {10, 17};
constexpr uint32_t still_load_set = 64;
// Sprite numbers of the demo sprite works: the play demo's overlay, the still picture.
constexpr int16_t overlay_sprite = 4;
constexpr int16_t still_sprite = 3;

// One of the cycle's sub-step tables by +2, read unsigned.
template <size_t N>
void sub_step(const uint32_t (&table)[N], const char* name) {
  port_table_call<void()>(table, sys_work()->root_step, name);
}

void clear_system_upper_half() { memset(sys_bytes() + 256, 0, 256); }

// A standing sprite work at the end of list 5; none when the pool is empty.
void demo_sprite(int16_t sprite) {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return;
  w->frame_no = sprite;
  w->disp_flags = 0x8000;
  w->shown = 1;
  w->move = port_slot_of(&::demo_spr_work_move);
  w->pos[2] = 9.0f;
  w->pos[0] = 0.0f;
  w->pos[1] = 0.0f;
}

// The sprite list's draw callback, in the game's or the system's draw queue.
void queue_dm00(void (*queue)(uint32_t)) {
  queue(port_slot_of(&::draw_dm00));
}

// One CPU player of the play demo: a random groove (never 1), its textures and sprite sheet.
void play_demo_side(uint32_t side) {
  mc::Player_work_init(static_cast<int32_t>(side));
  PLW* p = &player_work[side];
  p->rounds_won = 0;
  p->team_member = 0;
  p->side_no = static_cast<uint8_t>(side);
  p->groove_carried = 0;
  uint32_t g = Rnd() % 6;
  if (g == 1) g = 3;
  p->groove = static_cast<uint8_t>(g);
  p->team_groove = static_cast<uint8_t>(g);
  p->face_variant = g >= 3 ? 1 : 0;
  mc::load_tex_player(p);
  if (pl_mt[side].sheet == 0) pl_mt[side].sheet = static_cast<uint32_t>(ac::flCreateSSHandle(pl_mt[side].data, 1));
}

// The background of the play demo's stage; a stage past the colour table is a hole.
void stage_background() {
  uint32_t n = stage_type + 8;
  bg_type = n;
  if (n >= port_data_size_bg_color_tbl / 4) {
    port_asm_hole("bg_color_tbl");
    return;
  }
  flSetRenderState(20, bg_color_tbl[n]);
}

// The data-patch version line of the title.
void patch_version_line() {
  SYSTEM_WORK* s = sys_work();
  const uint8_t* v = s->entry_code == attract_owns_game ? s->patch_ver : s->patch_ver2;
  int32_t y = s->entry_code == attract_owns_game ? 60 : 110;
  if (v[0] != 0) attract_print(490, y, port_data_addr_dm_patch_format, v[0], v[1]);
}

// The title's frame after its set-up, with or without the start press.
void title_scene() {
  Work_move(0);
  Work_move(1);
  attract_queue_draw(&draw_AdDemo);
  ac::copyright_disp();
}

}  // namespace

void attract_background_reset() {
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
}

bool attract_start_pressed() { return ((Psw[0].sw_new | Psw[1].sw_new) & attract_start_button) != 0; }

void attract_queue_draw(void (*callback)()) { GameTransSet(port_slot_of(callback)); }

void attract_print(int32_t x, int32_t y, uint32_t format, int32_t a, int32_t b) {
  ::GTrPrint(x, y, 9, port_at<const char>(format), a, b);
}

extern "C" {

void MainDemo() {
  SYSTEM_WORK* s = sys_work();
  port_table_call<void()>(main_demo_jmp__38, s->main_step, "main_demo_jmp__38");
  Rnd();
  if (scene_call::CS_SoftResetCheck(0) != 0) return;
  if (s->entry_code == attract_owns_game && attract_start_pressed() &&
      (s->main_step < step_title || s->main_step > last_boot_step)) {
    s->main_step = step_title;
    s->root_step = 0;
  }
}

void demo_init() {
  SYSTEM_WORK* s = sys_work();
  s->main_step++;
  s->root_step = 0;
  s->scene_step = 0;
  s->frozen = 0;
  s->entry_code = attract_owns_game;
  memset(sys_bytes() + 4, 0, 4);
  s->game_mode = 0;
  s->flag46 = 0;
  if (s->flag85 == 0) {
    s->flag85 = 1;
    ac::load_sub(static_cast<int32_t>(boot_load_sets[0]));
    ac::load_sub(static_cast<int32_t>(boot_load_sets[1]));
  }
  if (s->attract39 != 0) {
    s->main_step = s->attract39;
    s->attract39 = 0;
  }
  clear_system_upper_half();
  Work_init_all();
  ac::CS_ConfigSet(0);
  dm_insert_timer = 20;
  dm_insert_flag = 1;
  camera_init(0);
  attract_background_reset();
  mc::light_set(0);
  mc::fog_init(0);
  Palette_Init();
  Texture_Init();
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(9);
  LoadReqKill();
}

void demo_rank() {
  demo_insert_disp();
  Ranking_demo(0);
}

void demo_demo() { AdDemoMain(); }

void demo_play() { sub_step(demo_play_jmp__77, "demo_play_jmp__77"); }
void demo_wait() {
  sub_step(demo_wait_jmp__145, "demo_wait_jmp__145");
  demo_insert_disp();
  patch_version_line();
}
void demo_adx() { sub_step(demo_adx_jmp__124, "demo_adx_jmp__124"); }

void demo_auto() { auto_load(); }

void demo_flush() {
  sys_work()->main_step = 8;
  sys_work()->root_step = 0;
}
void demo_acc() {
  sys_work()->main_step = 9;
  sys_work()->root_step = 0;
}
void demo_pal() {
  sys_work()->main_step = first_boot_step;
  sys_work()->root_step = 0;
}
void zeq_check() {
  sys_work()->main_step = 7;
  sys_work()->root_step = 0;
}

void demo_play00() {
  if (load_w.busy != 0) return;
  SYSTEM_WORK* s = sys_work();
  ac::CS_GameConfigSet(0);
  scene_call::CS_PauseInit();
  Work_init_all();
  Palette_Init();
  Texture_Init();
  camera_init(0);
  attract_background_reset();
  mc::sdStreamStopN();
  mc::load_set(2);
  mc::load_set(0);
  mc::load_set(35);
  play_demo_side(0);
  play_demo_side(1);
  player_work[1].side_bit = 2;
  player_work[0].side_bit = 1;
  player_work[0].opponent = port_addr(&player_work[1]);
  player_work[1].opponent = port_addr(&player_work[0]);
  player_work[0].cpu = 1;
  player_work[1].cpu = 1;
  clear_system_upper_half();
  mc::round_work_init();
  s->flag317 = 1;
  s->hide_hud = 1;
  s->round_timer = 0;
  s->boss_set = 7;
  scene_call::nando_init();
  mc::sdStVoiceLoadN();
  mc::sdPlVoiceLoadN();
  camera_init(1);
  stage_background();
  mc::fog_set_stage();
  mc::light_set_stage();
  mc::stage_set_init();
  demo_sprite(overlay_sprite);
  s->root_step = 1;
  attract_clear_bytes_3_to_7();
  attract_timer() = play_demo_frames;
  ac::PlDemoMove();
}

void demo_play01() {
  SYSTEM_WORK* s = sys_work();
  demo_insert_disp();
  ac::PlDemoMove();
  queue_dm00(&SysTransSet);
  attract_queue_draw(&battle_type_disp);
  int16_t t = attract_timer();
  attract_timer() = static_cast<int16_t>(t - 1);
  if (t != 1) return;
  attract_clear_bytes_3_to_7();
  s->root_step = 0;
  s->main_step = 0;
  mc::sdStreamStopN();
  mc::sdAllSeOffN();
}

void demo_wait00() {
  SYSTEM_WORK* s = sys_work();
  s->root_step = 1;
  s->game_mode = 0;
  attract_timer() = title_frames;
  // A reset stopped before the title must not hold the menus' reset off.
  CS_ResetStop = 0;
  LoadReqKill();
  mc::sdStreamStopN();
  mc::sdAllSeOffN();
  ac::sdOpenVoiceLoadN();
  ac::TitleLogoDispInit();
  mc::screen_fade_set(attract_white, 40, attract_fade_in);
}

void demo_wait01() {
  SYSTEM_WORK* s = sys_work();
  attract_timer() = static_cast<int16_t>(attract_timer() - 1);
  if (attract_timer() < 0) {
    attract_clear_bytes_3_to_7();
    s->root_step = 0;
    s->main_step = 0;
    s->flag90 = 0;
    s->flag88 = 0;
    s->flag38 = 0;
    Work_init_all();
    return;
  }
  if (attract_start_pressed()) {
    s->root_step = 2;
    attract_timer() = title_leave_frames;
    mc::sdStreamStopN();
    mc::sdAllSeOffN();
    CreditSd(1);
    mc::screen_fade_set(attract_white, 10, attract_fade_out);
  }
  ac::TitleLogoCamMove();
  title_scene();
}

void demo_wait02() {
  SYSTEM_WORK* s = sys_work();
  attract_timer() = static_cast<int16_t>(attract_timer() - 1);
  if (attract_timer() < 0) {
    s->main_mode = 3;
    s->entry_code = attract_to_menus;
    memset(sys_bytes() + 3, 0, 13);
    s->root_step = 0;
    s->main_step = 0;
  }
  title_scene();
}

void demo_adx00() {
  SYSTEM_WORK* s = sys_work();
  s->root_step = 1;
  attract_clear_bytes_3_to_7();
  attract_timer() = still_frames;
  Palette_Init();
  Texture_Init();
  Work_init_all();
  attract_background_reset();
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(9);
  mc::screen_fade_set(attract_black, 30, attract_fade_in);
  mc::load(static_cast<int32_t>(still_load_set));
  demo_sprite(still_sprite);
}

void demo_adx01() {
  SYSTEM_WORK* s = sys_work();
  Work_move(5);
  queue_dm00(&GameTransSet);
  if (attract_timer() == still_fade_at) mc::screen_fade_set(attract_black, 30, attract_fade_out);
  int16_t t = attract_timer();
  attract_timer() = static_cast<int16_t>(t - 1);
  if (t != 1) return;
  s->main_step = 0;
  attract_clear_bytes_3_to_7();
  s->root_step = 0;
  attract_background_reset();
}

}  // extern "C"
