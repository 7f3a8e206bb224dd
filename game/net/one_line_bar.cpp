// The versus room's one-line bar: the animated icon, the wall of tiles and the text of the shown
// entry of the one-line data block. The block is the network mode's; a block that does not lie
// inside module memory, or an entry number past the two entries, shows nothing.
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"

namespace {

constexpr uint32_t pub_entries = 2;
constexpr float bar_top = 386.0f, bar_bottom = 418.0f;
constexpr int16_t icon_frame_time = 60;

// The data block while it lies in module memory and the shown entry is one of its two.
NET_PUB_BLOCK* pub_block(uint32_t* entry) {
  if (!port_in_module(NET_PUB_PTR, sizeof(NET_PUB_BLOCK))) return nullptr;
  if (!net_index_ok("NET_PUB_PTR entries", PUB_CURRENT_NO, pub_entries)) return nullptr;
  *entry = PUB_CURRENT_NO;
  return port_at<NET_PUB_BLOCK>(NET_PUB_PTR);
}

void tile(int32_t column, float z, uint32_t sprite) {
  SPRITE_REC s{};
  float x = static_cast<float>(32 + 32 * column);
  s.corner[0] = {x, bar_top, z, 0.0f, 0.0f, 0xFFFFFFFFu};
  s.corner[1] = {x + 32.0f, bar_bottom, z, 1.0f, 1.0f, 0xFFFFFFFFu};
  net_call::vorqSprPut(sprite, &s);
}

// The first frame starts the piece; a later one with the entries switching ends it.
bool ended_by_switch(NET_EFF* e) {
  if (e->step == 0) {
    e->step = 1;
    return false;
  }
  if (e->step == 1 && FONT_MOVE_END == 255) {
    net_release(e);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

void cm_1line_icon(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint32_t n = 0;
  NET_PUB_BLOCK* b = pub_block(&n);
  if (b == nullptr || b->flags[n].icon == 0 || PUB_DATA_OK == 0) return;
  if (e->step == 0) e->sub_step = 0;
  if (ended_by_switch(e)) return;
  uint8_t& frame = reinterpret_cast<uint8_t&>(e->kind);
  if (e->sub_step == 0) {
    frame = 0;
    e->sub_step = 1;
    e->timer2 = icon_frame_time;
  }
  if (e->sub_step <= 1) {
    int16_t t = e->timer2--;
    if (t <= 1) {
      e->timer2 = icon_frame_time;
      frame ^= 1;
    }
  }
  for (int32_t h = 0; h < 2; h++) tile(h, 1242.0f, 5 * n + 16 + 2 * frame + h);
}

void cm_1line_kabe(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint32_t n = 0;
  NET_PUB_BLOCK* b = pub_block(&n);
  if (b == nullptr || b->flags[n].wall == 0 || PUB_DATA_OK == 0) return;
  if (ended_by_switch(e)) return;
  for (int32_t i = 0; i < 18; i++) tile(i, i == 0 || i == 1 || i == 17 ? 1243.0f : 1245.0f, 20 + 5 * n);
}

void cm_1line_font(WORK* w) {
  uint32_t n = 0;
  NET_PUB_BLOCK* b = pub_block(&n);
  if (b == nullptr || PUB_DATA_OK == 0) return;
  uint8_t style = b->header[n].style;
  if (style == 1) {
    net_call::font_disp_type1(port_addr(w));
  } else if (style == 0) {
    net_call::font_disp_type0(port_addr(w));
  }
}

}  // extern "C"
