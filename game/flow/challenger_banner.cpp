// The challenger banner's letters and flash, the test whether the network arrival window is
// open, and the challenger's handle and comment printed in that window. The handle and comment
// come from a network peer: their lengths are measured inside their buffers, and what is printed
// is always a terminated copy.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "game/flow/sys.h"

using namespace hud;

namespace {

constexpr uint32_t banner_list = 8;
constexpr float text_depth = 1245.0f;
constexpr uint32_t line_bytes = 24;
constexpr uint32_t comment_lines = 4;

WORK* banner_work(WORK* parent, uint8_t index, int32_t number, uint8_t kind, uint32_t flags) {
  WORK* w = Pull_work(nullptr, banner_list, pull_end);
  if (w == nullptr) return nullptr;
  w->kind[0] = index;
  w->shown = 0;
  w->move = port_slot_of(&::here_work_move);
  w->speed_x = number;
  w->disp_flags = flags;
  w->model = port_data_addr_model_work + 128;
  w->kind[2] = 0;
  w->kind[3] = kind;
  w->frame_no = static_cast<int16_t>(number);
  w->pos[0] = w->pos[1] = w->pos[2] = 0.0f;
  w->rate[1] = 0.0f;
  w->alpha = here_rgb_tbl[0];
  for (uint32_t i = 0; i < 3; i++) w->rgb[i] = here_rgb_tbl[1 + i];
  w->owner = port_addr(parent);
  return w;
}

uint32_t measured(const uint8_t* text, uint32_t size) {
  const void* end = memchr(text, 0, size);
  return end ? static_cast<uint32_t>(static_cast<const uint8_t*>(end) - text) : size;
}

}  // namespace

extern "C" {

void here_come_set(WORK* parent) {
  for (uint8_t i = 0; i < 7; i++) {
    WORK* w = banner_work(parent, i, i, 1, 0x405);
    if (w == nullptr) return;
    w->angle[0] = 0.0f;
    w->angle[2] = 0.0f;
    memcpy(&w->angle[1], &here_come_pos[i], 4);  // the table's word as it stands
  }
}

void here_flash_set(WORK* parent) { banner_work(parent, 0, 7, 2, 0x401); }

int32_t herecome_open() { return dcon_free_w[9]; }

void Disp_HerecomeString() {
  char line[128];
  uint32_t handle = measured(VS_USER_HANDLE, port_data_size_VS_USER_HANDLE);
  memset(line, 0, sizeof line);
  memcpy(line, VS_USER_HANDLE, handle);
  svc.set_colour(17);
  svc.disp(port_addr(line), fint(320 - 6 * static_cast<int32_t>(handle & 0xff)), hc_pos[0], text_depth);
  svc.set_colour(1);

  uint32_t m = measured(VS_USER_COMMENT, port_data_size_VS_USER_COMMENT);
  for (uint32_t k = 0; k < comment_lines && m > line_bytes * k; k++) {
    uint32_t n = m - line_bytes * k;
    memset(line, 0, sizeof line);
    memcpy(line, VS_USER_COMMENT + line_bytes * k, n < line_bytes ? n : line_bytes);
    float y = fadd(hc_pos[2], fint(static_cast<int32_t>(26 * k)));
    svc.disp(port_addr(line), hc_pos[1], y, text_depth);
  }
}

}  // extern "C"
