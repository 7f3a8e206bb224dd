// Screen transitions: the seven handlers the main loop's screen step runs by ScreenWork's mode,
// the wipe sequences with their nine panel objects (work list 9), and the two system draw
// callbacks that paint a fade or the panels.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/screen_work.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"


namespace {

constexpr uint32_t panel_count = 9;
constexpr uint32_t wipe_in_frames = 32;   // counter after the set-up: 33 frames to the end step
constexpr uint32_t wipe_out_frames = 40;  // 41 frames to the holding step
constexpr int32_t closing_moves = 5;
constexpr int32_t opening_move_base = 12;  // row 1 of wipe_wait_tbl2__161 is 12 minus the moves
constexpr uint32_t panel_model_offset = 192;  // model_work record 6
constexpr int32_t wipe_sound = 158;

// Panel routines (+4).
constexpr uint8_t panel_set_up = 0;
constexpr uint8_t panel_wait = 1;
constexpr uint8_t panel_move = 2;
constexpr uint8_t panel_done = 3;

// Panel fields beyond the common header.
inline uint8_t& panel_kind(WORK* w) { return w->kind[0]; }       // +32: 0-8
inline uint8_t& panel_closing(WORK* w) { return w->kind[3]; }    // +35: 1 closing, 0 opening

float fsub(float a, float b) { return ps2_float_sub(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }
float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

const float* wipe_pos(uint32_t kind) { return &wipe_pos_tbl__159[3 * kind]; }

// The alpha byte of the fade colour.
void set_alpha(SCREEN_WORK* s, uint32_t alpha) { s->colour = (s->colour & 0x00FFFFFFu) | (alpha & 0xFF) << 24; }

void queue_draw_screen() { SysTransSet(port_slot_of(&draw_screen)); }

// Fade in and stop in: the alpha falls with the counter; a total of 0 is a finished fade.
bool fade_down(SCREEN_WORK* s) {
  uint32_t c = s->counter;
  if (c <= 1 || s->total == 0) {
    s->counter = 0;
    s->active = 0;
    return false;
  }
  s->counter = c - 1;
  set_alpha(s, (c - 1) * 255 / s->total);
  return true;
}

// Both wipes create their nine panels the same way; false while the pool cannot give all nine.
bool panels_set(uint8_t closing) {
  Work_chain_init(wipe_panel_list);
  for (uint32_t i = 0; i < panel_count; i++) {
    WORK* w = Pull_work(nullptr, wipe_panel_list, pull_top);
    if (w == nullptr) return false;
    panel_closing(w) = closing;
    panel_kind(w) = static_cast<uint8_t>(i);
    w->move = port_slot_of(&wipe_screen_mv);
  }
  return true;
}

void wipe_count(SCREEN_WORK* s) {
  if (s->counter < 2) {
    s->step = 2;
  } else {
    s->counter--;
  }
  Work_move(wipe_panel_list);
}

void panel_set_up_common(WORK* w) {
  w->phase = panel_wait;
  w->timer0 = 0;
  w->timer1 = 0;
  w->shown = 1;
  w->frame_no = 0;
  w->model = port_data_addr_model_work + panel_model_offset;
  w->disp_flags |= 0x1;
}

void place(WORK* w, const float* p) {
  w->pos[0] = p[0];
  w->pos[1] = p[1];
  w->pos[2] = p[2];
}

void wipe_step(const uint32_t* table, uint32_t cells, const char* name) {
  uint32_t step = screen_work()->step;
  port_slot_call<void(int32_t)>(step < cells ? table[step] : 0, name, 1);
}

}  // namespace

extern "C" {

void screen_fade_in(int32_t) {
  if (fade_down(screen_work())) queue_draw_screen();
}

void screen_fade_out(int32_t) {
  SCREEN_WORK* s = screen_work();
  if (s->counter > 0) s->counter--;
  set_alpha(s, s->total == 0 ? 255 : (s->total - s->counter) * 255 / s->total);
  queue_draw_screen();
}

void screen_stop_in(int32_t) { fade_down(screen_work()); }

void screen_stop_out(int32_t) {
  SCREEN_WORK* s = screen_work();
  uint32_t c = s->counter;
  if (s->total == 0) {
    set_alpha(s, 255);
    s->counter = 0;
    s->active = 0;
    return;
  }
  if (c <= 1) {
    s->counter = 0;
    s->active = 0;
    return;
  }
  s->counter = c - 1;
  set_alpha(s, (s->total - c + 1) * 255 / s->total);
}

void screen_stop_here(int32_t) {}

void screen_wipe_in(int32_t) {
  sys_work()->flag46 = 1;
  wipe_step(wipe_in_jmp__87, port_data_size_wipe_in_jmp__87 / 4, "wipe_in_jmp__87");
  SysTransSet(port_slot_of(&draw_wipe));
}

void screen_wipe_out(int32_t) {
  sys_work()->flag46 = 1;
  wipe_step(wipe_out_jmp__119, port_data_size_wipe_out_jmp__119 / 4, "wipe_out_jmp__119");
  SysTransSet(port_slot_of(&draw_wipe));
}

void wipe_in00(int32_t) {
  if (!panels_set(0)) return;  // the next frame starts again
  SCREEN_WORK* s = screen_work();
  s->counter = wipe_in_frames;
  s->step = 1;
  Work_move(wipe_panel_list);
}

void wipe_in01(int32_t) { wipe_count(screen_work()); }

void wipe_in02(int32_t) {
  SCREEN_WORK* s = screen_work();
  s->counter = 0;
  s->step = 0;
  s->active = 0;
  SYSTEM_WORK* sys = sys_work();
  if (sys->sides_in != 0) sys->flag46 = 0;
  memset(s, 0, sizeof(SCREEN_WORK));
  Work_chain_init(wipe_panel_list);
}

void wipe_out00(int32_t) {
  if (!panels_set(1)) return;
  sdAllSeOffN();
  VorqSnd_cm_sd_Req(wipe_sound, 8);
  sdRequestDisableN();
  SCREEN_WORK* s = screen_work();
  s->counter = wipe_out_frames;
  s->step = 1;
  Work_move(wipe_panel_list);
}

void wipe_out01(int32_t) { wipe_count(screen_work()); }

// The closed screen holds: the panels keep being run and drawn until the scene moves on.
void wipe_out02(int32_t) {
  sdRequestEnableN();
  screen_work()->counter = 0;
  Work_move(wipe_panel_list);
}

void wipe_screen_mv(WORK* w) {
  switch (w->phase) {
    case panel_set_up: {
      uint32_t kind = panel_kind(w);
      panel_set_up_common(w);
      if (panel_closing(w)) {
        place(w, wipe_pos(7));
        if (kind > 6) {
          w->phase = panel_done;
          return;
        }
        w->rate[0] = fdiv(fsub(wipe_pos(kind)[0], w->pos[0]), fint(closing_moves));
        w->timer1 = closing_moves;
        w->timer0 = wipe_wait_tbl__160[kind];
        return;
      }
      if (kind >= panel_count) {  // no table entry to place it at
        w->phase = panel_done;
        return;
      }
      place(w, wipe_pos(kind));
      if (kind > 6) {
        w->phase = panel_done;
        return;
      }
      w->timer0 = static_cast<int16_t>(2 * wipe_wait_tbl2__161[kind]);
      int32_t moves = opening_move_base - wipe_wait_tbl2__161[panel_count + kind];
      // A table that leaves no move at all puts the panel on its target in one step.
      if (moves <= 0) moves = 1;
      w->timer1 = static_cast<int16_t>(moves);
      float target = wipe_pos(kind <= 3 ? 7 : 8)[0];
      w->rate[0] = fdiv(fsub(target, w->pos[0]), fint(moves));
      return;
    }
    case panel_wait:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) w->phase = panel_move;
      return;
    case panel_move: {
      int16_t before = w->timer1;
      w->pos[0] = ps2_float_add(w->pos[0], w->rate[0]);
      w->timer1 = static_cast<int16_t>(before - 1);
      if (before <= 1) w->phase = panel_done;
      return;
    }
    default:
      return;
  }
}

void draw_screen() {
  draw_steps::draw_ambience_set();
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  draw_steps::camera_set_on_cockpit_grid();
  draw_fade_screen(screen_work()->colour);
}

void draw_wipe() {
  draw_steps::draw_ambience_set();
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  flClear(0, 0);  // the depth clear: the panels draw over everything
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(wipe_panel_list);
}

// The move slot of the continue and game-over backdrop: the piece stands still.
void fade_screen(WORK*) {}

}  // extern "C"
