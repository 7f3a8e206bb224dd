// Screen-wide drawing aids: the fade record's setter, test and reset, the full-screen rectangles
// (fade colour, the fight's colour-reversal flash), solid windows, the players' names above the
// gauges, the network screens' and demo scene 23's frame drawing, and faded palettes.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/screen_work.h"
#include "game/graphics/sprite_sheet.h"
#include "game/graphics/vorq_sprite.h"
#include "game/graphics/work_draw.h"
#include "port/hal/graphics_entries.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

namespace draw_steps {
void (*draw_ambience_set)() = ::draw_ambience_set;
void (*draw_work_model)(uint32_t) = ::draw_work_model;
void (*camera_set_on_stage_grid)(int32_t) = ::camera_set_on_stage_grid;
void (*camera_set_on_player_grid)(int32_t) = ::camera_set_on_player_grid;
void (*camera_set_on_demo_grid)(int32_t) = ::camera_set_on_demo_grid;
void (*camera_set_on_net_grid)(int32_t) = ::camera_set_on_net_grid;
void (*camera_set_on_cockpit_grid)() = ::camera_set_on_cockpit_grid;
void (*camera_set_on_gauge_grid)() = ::camera_set_on_gauge_grid;
int32_t (*no2code)(uint32_t, uint32_t) = ::no2code;
void (*FontPut)(float, uint32_t) = ::FontPut;
void (*SerifuDraw__matched)() = ::SerifuDraw__matched;
}  // namespace draw_steps


namespace {

constexpr uint32_t name_count = 48;  // player_name_init_tbl: one 8-byte name per character id
constexpr uint32_t name_bytes = 8;

// A full-screen rectangle at the depth the current projection gives a point in front of the
// camera.
void full_screen(float z, uint32_t colour) {
  float m[16];
  flmatInit(m);
  flSetRenderState(25, port_addr(m));
  float p[3] = {0.0f, 0.0f, z};
  float r[4];  // the transform writes w as well
  flvecrRotTransPers(r, p);
  fl_rect_record rec = {0.0f, 0.0f, r[2], 1.0f, 640.0f, 448.0f, r[2], 1.0f, colour};
  flps0D00__as_i32_void(static_cast<int32_t>(port_addr(&rec)));
}

// The FontPut message record: position, attribute, text (an 8-byte name is at most 16 bytes of
// text with its "^Y" escapes, and its NUL).
struct name_message {
  int16_t x, y;
  int32_t attribute;
  char text[24];
};
static_assert(sizeof(name_message) == 32);

// The demo scenes' drawing set-up, once a frame: the ambience and the three render states.
void demo_draw_setup() {
  draw_steps::draw_ambience_set();
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
}

}  // namespace

extern "C" {

void screen_fade_set(uint32_t colour, uint32_t frames, int32_t mode) {
  SCREEN_WORK* s = screen_work();
  s->total = frames;
  s->counter = frames;
  s->colour = colour;
  s->active = 1;
  s->step = 0;
  s->mode = static_cast<uint32_t>(mode);
  // The stop, hold and wipe modes queue nothing themselves: the colour shows in this frame.
  if (mode > 1) SysTransSet(port_slot_of(&draw_screen));
}

uint32_t screen_fade_ck() { return screen_work()->counter; }

void screen_init() {
  memset(screen_work(), 0, sizeof(SCREEN_WORK));
  Work_chain_init(wipe_panel_list);
}

void draw_fade_screen(uint32_t colour) { full_screen(-0.1f, colour); }

void draw_reverse_screen() {
  flSetRenderState(13, 0x400);
  flSetRenderState(93, 17);
  full_screen(-110.0f, 0xFFFFFFFFu);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
}

void draw_win(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, uint32_t depth) {
  SPRITE_REC r;
  memset(&r, 0, sizeof r);
  r.corner[0].x = ps2_float_value(ps2_float_from_int(x));
  r.corner[0].y = ps2_float_value(ps2_float_from_int(y));
  r.corner[1].x = ps2_float_value(ps2_float_from_int(x + width));
  r.corner[1].y = ps2_float_value(ps2_float_from_int(y + height));
  r.corner[0].z = r.corner[1].z = ps2_float_value(depth);
  r.corner[0].colour = r.corner[1].colour = colour;
  vorqBeta(&r);
}

void draw_playe_name() {
  SYSTEM_WORK* sys = sys_work();
  if (sys->hide_hud != 0 || sys->join_hold != 0 || (sys->finish_kind == 4 && sys->ko_hold != 0)) return;
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  draw_steps::camera_set_on_gauge_grid();
  name_message m;
  for (uint32_t i = 0; i < 2; i++) {
    const PLW* p = &player_work[i];
    uint32_t name = 0;
    if (p->wk.colour > 7) {
      // Only the two sides have an entered name; another side byte shows none.
      int8_t side = static_cast<int8_t>(p->side_no);
      if (side == 0 || side == 1) name = port_addr(sys->side_name[side]);
    } else {
      int8_t c = static_cast<int8_t>(p->wk.char_id);
      if (c >= 0 && static_cast<uint32_t>(c) < name_count) name = port_data_addr_player_name_init_tbl + name_bytes * c;
    }
    if (name == 0) continue;
    memset(&m, 0, sizeof m);
    int32_t length = draw_steps::no2code(name, port_addr(m.text));
    m.y = static_cast<int16_t>(60 + static_cast<int8_t>(sys->config_set));
    m.attribute = 16;
    // Player 2's name ends at x 608, 14 pixels a code.
    m.x = static_cast<int16_t>(i == 0 ? 32 : 608 - 14 * length);
    draw_steps::FontPut(100.0f, port_addr(&m));
  }
}

void draw_net_mode() {
  draw_steps::draw_ambience_set();
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  draw_steps::camera_set_on_net_grid(1);
  draw_steps::draw_work_model(5);
  draw_steps::camera_set_on_net_grid(0);
  draw_steps::draw_work_model(3);
}

void draw_dm23__matched() {
  demo_draw_setup();
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(5);
  draw_steps::camera_set_on_demo_grid(0);
  draw_steps::draw_work_model(3);
  draw_steps::camera_set_on_demo_grid(1);
  draw_steps::draw_work_model(4);
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(6);
}

// The staff roll's frame: lists 4 and 5 on demo grid 0, list 3 on grid 1.
void draw_dm29() {
  demo_draw_setup();
  draw_steps::camera_set_on_demo_grid(0);
  draw_steps::draw_work_model(4);
  draw_steps::camera_set_on_demo_grid(0);
  draw_steps::draw_work_model(5);
  draw_steps::camera_set_on_demo_grid(1);
  draw_steps::draw_work_model(3);
}

int32_t fade_col_set(uint32_t source, uint32_t record, uint32_t operation, uint32_t parameter) {
  // ColorRam has 16 records; a larger number would write past it.
  if (record >= static_cast<uint32_t>(color_ram_count)) {
    port_asm_hole("fade_col_set record");
    return 0;
  }
  COLOR_RAM* c = &ColorRam[record];
  c->colour[0] = 0;
  c->changed = 1;
  uint32_t cells = port_data_size_set_col_tbl / 4;
  uint32_t slot = operation < cells ? set_col_tbl[operation] : 0;
  for (uint32_t i = 1; i < 16; i++) {
    uint16_t from;
    memcpy(&from, port_at<uint8_t>(source + 2 * i), 2);
    uint16_t to = port_slot_call<uint16_t(uint16_t, uint32_t)>(slot, "set_col_tbl", from, parameter);
    c->colour[i] = static_cast<uint16_t>(to | 0x8000);
  }
  return 0;
}

int32_t VORQ_Fade_IN() { return 0; }
int32_t VORQ_Fade_OUT() { return 0; }

}  // extern "C"
