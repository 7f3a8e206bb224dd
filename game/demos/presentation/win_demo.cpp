// The win demo's steps after a decided match: set-up with the winner's scene, music and quote,
// the scene, the quote, the wait after it, the fade-out to the next match, the CPU challenger and
// the rival demo. In network play the exchange of pad input is absent: the scene steps report it
// and stay where they are.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/presentation/win_demo.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;

constexpr uint32_t demo_list = 5;
constexpr uint32_t quote_block_offset = 0x300000;
constexpr uint32_t quote_block_size = 0x18B000;
constexpr uint32_t quote_file = 7;
constexpr uint32_t quote_choices = 8;
constexpr uint8_t last_character = 0x2f;
constexpr int16_t scene_end = 120;
constexpr int16_t quote_frames = 900;
constexpr int16_t after_quote_music = 300;
constexpr int16_t after_quote_end = 350;
constexpr int16_t fade_out_wait = 39;
constexpr uint8_t step_fade_out = 4;
constexpr uint8_t step_cpu_challenger = 5;
constexpr uint8_t root_continue = 3;
constexpr uint8_t root_game_over = 5;
constexpr uint8_t main_network_wait = 6;

void frame_end() {
  Work_move(demo_list);
  GameTransSet(port_slot_of(&::draw_dm00));
}

bool none_in_play(const SYSTEM_WORK* s) { return s->sides_in == 0 || s->no_part != 0; }

// The side in play by +259 (player 1 when it is 1).
PLW* player_in_play() { return &player_work[sys_work()->sides_in == 1 ? 0 : 1]; }

void side_flags(SYSTEM_WORK* s) {
  if (none_in_play(s)) {
    s->flag46 = 1;
    s->rank_hold = 1;
  } else {
    s->flag46 = 0;
  }
}

// Network play reads the peer's pads here, a service the port does not have.
bool network_hole(const SYSTEM_WORK* s) {
  if (s->game_mode != mode_network) return false;
  match_IO_read();
  return true;
}

// The quote's steps: network play draws the quote standing still; a challenger holds them.
bool quote_held(const SYSTEM_WORK* s) {
  if (network_hole(s)) {
    am::win_message(0);
    GameTransSet(port_slot_of(&::draw_dm00));
    return true;
  }
  return s->here_flag != 0;
}

uint32_t quote_block() { return RAM_FREE_WORK_START + quote_block_offset; }

// A u32 of the quote block at `offset`, when the word lies inside it.
bool block_word(uint64_t offset, uint32_t* out) {
  if (offset + 4 > quote_block_size) return false;
  memcpy(out, port_at<uint8_t>(quote_block() + static_cast<uint32_t>(offset)), 4);
  return true;
}

// The quote of character `id`, choice r: its line table's address and line count. An offset that
// leaves the block gives no quote (count 0).
void pick_quote(uint32_t id, uint32_t r) {
  mes_adrs = 0;
  mes_cnt = 0;
  if (!port_in_memory(quote_block(), quote_block_size)) return;
  uint32_t texts, counts, list, line_table, count_bytes;
  if (!block_word(0, &texts) || !block_word(4, &counts)) return;
  if (!block_word(uint64_t{texts} + 4 * id, &list) || !block_word(uint64_t{list} + 4 * r, &line_table)) return;
  if (!block_word(uint64_t{counts} + 4 * id, &count_bytes)) return;
  if (uint64_t{line_table} + 8 > quote_block_size || uint64_t{count_bytes} + r + 1 > quote_block_size) return;
  mes_adrs = quote_block() + line_table;
  mes_cnt = *port_at<uint8_t>(quote_block() + count_bytes + r);
}

// The winner's current member's quote; a member, order byte or character outside the team and
// the roster gives an empty one.
void winner_quote() {
  mes_r_no = 0;
  mes_end = 0;
  uint32_t r = Rnd() & (quote_choices - 1);
  mes_kind = 2;
  mes_adrs = 0;
  mes_cnt = 0;
  int32_t id = win_member_char(win_winner(), 0);
  if (id < 0 || id > last_character) return;
  pick_quote(static_cast<uint32_t>(id), r);
}

// The win scene and quote loads: from the kept data with +89 set, else read from the disc.
void win_loads(SYSTEM_WORK* s) {
  bool no_continue_scene = s->no_boss != 0 || s->continue_ok == 0 || none_in_play(s);
  if (s->load_flag == 0) {
    mc::load(8);
    mc::load_set(7);
    if (no_continue_scene) {
      mc::load(22);
      am::sdContVoiceLoadN();
    }
    am::LoadBin(quote_file, quote_block());
    return;
  }
  if (port_in_memory(RAM_FREE_WORK_START, quote_block_size) && port_in_memory(quote_block(), quote_block_size)) {
    memmove(port_at<void>(quote_block()), port_at<void>(RAM_FREE_WORK_START), quote_block_size);
  } else {
    port_asm_hole("win quote block outside module memory");
  }
  mc::load_set(8);
  mc::load_set(7);
  if (no_continue_scene) {
    mc::load_set(22);
    am::sdContVoiceLoadN();
  }
  if (none_in_play(s)) {
    if (s->continue_opt != 0) am::load_req(6);
    return;
  }
  am::load_req(6);
  am::load_req(0);
  int32_t shift = 1 - s->winner;
  am::load_req_player_face(shift >= 0 && shift < 32 ? 1u << shift : 0u);
}

int32_t win_music(const SYSTEM_WORK* s) {
  if ((s->sides_in == 1 || s->sides_in == 2) && s->game_mode == mode_arcade && player_in_play()->stages_cleared == 4)
    return 21;
  return 18 + static_cast<int32_t>(Rnd() % 3);
}

}  // namespace

PLW* win_winner() { return &player_work[sys_work()->winner == 1 ? 1 : 0]; }

int32_t win_member_char(const PLW* w, uint32_t ahead) {
  uint32_t size = w->team_count < 4 ? w->team_count : 4;
  if (w->team_member >= size) return -1;
  uint32_t member = (w->team_member + ahead) % size;
  if (w->team_order[member] >= size) return -1;
  return w->team_char[w->team_order[member]];
}

extern "C" {

void WinDemo(int32_t) { port_table_call<int32_t()>(win_demo_jmp__241, sys_work()->body_step, "win_demo_jmp__241"); }

int32_t win_demo00() {
  if (load_w.busy != 0) return 0;
  SYSTEM_WORK* s = sys_work();
  Palette_Init();
  Texture_Init();
  Work_init_all();
  camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  mc::light_set(0);
  mc::fog_init(0);
  win_loads(s);
  s->flag46 = 1;
  s->seq_clock = 0;
  s->screen_step = 0;
  s->body_step++;
  if (none_in_play(s)) s->rank_hold = 1;
  mc::screen_fade_set(0, 32, 5);
  am::Dm06_set();
  mc::VorqSnd_stream_play(win_music(s));
  winner_quote();
  if (s->game_mode == mode_network) mc::com_load_set(0);
  mc::mes_window_ini(0);
  frame_end();
  return 0;
}

int32_t win_demo01() {
  SYSTEM_WORK* s = sys_work();
  if (network_hole(s)) {
    GameTransSet(port_slot_of(&::draw_dm00));
    return 0;
  }
  if (s->here_flag != 0) return 0;
  s->seq_clock++;
  side_flags(s);
  if (ScreenWork[3] == 0) {
    if (am::Clear_demo_cut() != 0) s->seq_clock = scene_end;
    if (s->seq_clock == scene_end) {
      s->screen_step = quote_frames;
      s->body_step++;
      if (s->no_boss == 0 && s->sides_in != 0 && s->no_part == 0) s->flag46 = 0;
      PLW* p = player_in_play();
      if (s->cpu_challenger != 0 && (p->side_flags & 1) == 0 && p->extra_stage == 0) {
        p->side_flags |= 1;
        s->flag46 = 1;
        s->body_step = step_cpu_challenger;
        s->here_flag = 0;
        s->here_step = 0;
      }
    }
  }
  frame_end();
  return 0;
}

int32_t win_demo02() {
  SYSTEM_WORK* s = sys_work();
  if (quote_held(s)) return 0;
  side_flags(s);
  if (mes_end != 0 && am::Clear_demo_cut() != 0) s->screen_step = 0;
  s->screen_step--;
  if (s->screen_step < 0) {
    if (s->sides_in != 0) {
      s->body_step++;
    } else {
      s->straight_wins = 0;
      if (s->no_boss != 0) {
        s->root_step = root_game_over;
        s->scene_step = 1;
      } else {
        s->root_step = s->continue_ok != 0 ? root_continue : root_game_over;
        s->scene_step = 0;
      }
      s->body_step = 0;
    }
  }
  am::win_message(1);
  frame_end();
  return 0;
}

int32_t win_demo03() {
  SYSTEM_WORK* s = sys_work();
  if (quote_held(s)) return 0;
  side_flags(s);
  s->seq_clock++;
  if (s->seq_clock == after_quote_music) mc::VorqSnd_stream_play(28);
  if (am::Clear_demo_cut() != 0 || s->seq_clock == after_quote_end) {
    s->flag46 = 1;
    s->sub_step[0] = 0;
    s->body_step++;
  } else {
    am::win_message(1);
  }
  frame_end();
  return 0;
}

int32_t win_demo04() {
  SYSTEM_WORK* s = sys_work();
  switch (s->sub_step[0]) {
    case 0:
      mc::screen_fade_set(0, 0, 6);
      s->wait_long = fade_out_wait;
      s->sub_step[0] = 1;
      break;
    case 1:
      if (--s->wait_long < 0) s->sub_step[0] = 2;
      break;
    case 2: {
      PLW* w = win_winner();
      w->team_order[2] = 2;
      w->team_order[0] = 0;
      w->team_order[1] = 1;
      Work_init_all();
      if (s->game_mode == mode_network) {
        s->scene_step = main_network_wait;
        if (s->rebattle != 0) ToSelect();
      } else {
        s->scene_step = 0;
      }
      s->body_step = 0;
      s->flag46 = 1;
      s->wait_long = 0;
      s->seq_clock = 0;
      s->screen_step = 0;
      s->sub_step[0] = 0;
      mc::sdStreamStopN();
      break;
    }
    default:
      break;
  }
  frame_end();
  return 0;
}

int32_t win_demo05() {
  frame_end();
  am::CpuHereMain(0);
  return 0;
}

int32_t win_demo06() {
  if (mc::Dm20_set(0) != 0) sys_work()->body_step = step_fade_out;
  return 0;
}

}  // extern "C"
