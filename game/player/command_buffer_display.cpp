// Training mode's input display: each frame the selected players' new inputs go into one shared
// history of ten, which the queued draw callback shows as rows of icons at each player's side,
// a direction arrow first and then the buttons pressed with it.
#include "game/player/command_buffer_display.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

cmdbuff_call::callees cmdbuff_call::calls;

namespace {

constexpr uint16_t lever_bits = 0xF;
constexpr uint16_t shown_buttons = 0x8770;  // the six attack buttons and start
constexpr int16_t count_max = 999;
constexpr uint8_t list_end = 255;
constexpr uint32_t icon_texture = 2160;
constexpr int32_t icon_size = 32;
constexpr int32_t top_row_y = 96;
constexpr int16_t side_x[2] = {16, 592};
constexpr float sprite_z = 10.0f;
constexpr uint32_t sprite_colour = 0xFFFFFFFFu;
constexpr float grid_step = 0.25f;  // one icon of the 4 x 4 texture

constexpr uint16_t up = 0x1, down = 0x2, left = 0x4, right = 0x8;

struct button_icon {
  uint16_t bit;
  uint8_t code;
};
constexpr button_icon button_icons[] = {{0x100, 0}, {0x200, 1}, {0x400, 2}, {0x10, 4},
                                        {0x20, 5},  {0x40, 6},  {0x8000, 3}};

float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// The pad record the player reads; one outside memory reads as no input.
PSW_REC pad_of(const PLW* p) {
  PSW_REC r{};
  if (port_in_memory(p->csw, sizeof r) && p->csw != 0) __builtin_memcpy(&r, port_at<uint8_t>(p->csw), sizeof r);
  return r;
}

// The arrow of the lever bits, diagonals first; 255 for none.
uint8_t arrow_icon(uint16_t in) {
  if ((in & up) && (in & left)) return 13;
  if ((in & up) && (in & right)) return 15;
  if ((in & down) && (in & left)) return 11;
  if ((in & down) && (in & right)) return 9;
  if (in & up) return 14;
  if (in & down) return 10;
  if (in & left) return 12;
  if (in & right) return 8;
  return list_end;
}

}  // namespace

extern "C" {

void CmdBuffInit() { __builtin_memset(cmd_buff, 0, port_data_size_cmd_buff); }

void CmdBuffPut() {
  if (CS_Train_Work[17] != 0) return;
  uint8_t which = sys_work()->input_disp;
  if (which & 1) cmd_buff_set(&player_work[0]);
  if (which & 2) cmd_buff_set(&player_work[1]);
  SysTransSet(port_slot_of(&draw_cmdbuff));
}

// A held input grows its entry; a new one (a fresh direction or a button going on) is pushed on top.
void cmd_buff_set(PLW* p) {
  PSW_REC pad = pad_of(p);
  uint16_t in = static_cast<uint16_t>((pad.sw & lever_bits) | (pad.sw_new & shown_buttons));
  CMD_BUFF* b = cmd_buff;
  if ((pad.old & lever_bits) != 0 && in == b[0].input) {
    if (b[0].count != count_max) b[0].count++;
    return;
  }
  if (in == 0) return;
  for (uint32_t i = cmd_buff_entries - 1; i > 0; i--) b[i] = b[i - 1];
  b[0].count = 1;
  b[0].input = in;
}

void cmdbuffsubput(PLW* p) {
  int8_t side = static_cast<int8_t>(p->side_no);
  if (side != 0 && side != 1) {
    port_asm_hole("cmdbuffsubput: side other than 0 or 1");
    return;
  }
  int32_t y = top_row_y;
  for (uint32_t e = 0; e < cmd_buff_entries; e++) {
    uint16_t in = cmd_buff[e].input;
    if (in == 0) continue;
    uint8_t icons[1 + sizeof button_icons / sizeof button_icons[0] + 1];
    uint32_t n = 0;
    uint8_t arrow = arrow_icon(in);
    if (arrow != list_end) icons[n++] = arrow;
    for (const button_icon& b : button_icons) {
      if (in & b.bit) icons[n++] = b.code;
    }
    icons[n] = list_end;
    cmddraw(icons, side_x[side], y, side);
    y += icon_size;
  }
}

void cmddraw(const uint8_t* icons, int32_t x, int32_t y, int32_t side) {
  SPRITE_REC r;
  r.corner[0] = {fint(x), fint(y), sprite_z, 0.0f, 0.0f, sprite_colour};
  r.corner[1] = {fint(x + icon_size), fint(y + icon_size), sprite_z, 0.0f, 0.0f, sprite_colour};
  float step = fint(side == 0 ? icon_size : -icon_size);
  // A list without its end mark stops where module memory does.
  for (uint32_t at = port_addr(icons); port_in_module(at, 1); at++) {
    uint8_t code = *port_at<uint8_t>(at);
    if (code & 0x80) break;
    subsprset(&r, code);
    cmdbuff_call::calls.vorqSprPut(icon_texture, &r);
    r.corner[0].x = ps2_float_add(r.corner[0].x, step);
    r.corner[1].x = ps2_float_add(r.corner[0].x, fint(icon_size));
  }
}

void subsprset(SPRITE_REC* r, int32_t code) {
  int32_t column = code % 4, row = code / 4;
  r->corner[0].u = ps2_float_mul(fint(column), grid_step);
  r->corner[0].v = ps2_float_mul(fint(row), grid_step);
  r->corner[1].u = ps2_float_mul(fint(column + 1), grid_step);
  r->corner[1].v = ps2_float_mul(fint(row + 1), grid_step);
}

}  // extern "C"
