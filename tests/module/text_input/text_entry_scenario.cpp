// text_entry: the synthetic disc booted into the network screens' state (their scene sets
// loaded, the network draw every frame), a handle-name entry (kind 3, 16 bytes) typed with a pad
// script on the disc's software keyboard after 110 frames of the empty line: down onto a kana
// key, two presses, right, a press, convert, commit, finish. The flip writes the shots
// PORT_BOOT_SHOTS asks for. Prints, for each shot, the keyboard's panel, page mark and cursor
// with their places and the input line's place with the bytes of its composition and committed
// text, then the result, the text the screen got back and the holes of the run.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "game/text_input/text_entry.h"
#include "port/hal/raster.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/pacing.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/net/net_scene_boot.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t shot_frames[] = {20, 32, 33, 64, 65, 140, 185};

struct step {
  int32_t frame;
  uint16_t held;
};
// Each button is held for two frames from its frame on.
constexpr step script[] = {{110, 0x2}, {120, 0x20}, {130, 0x20}, {150, 0x8}, {160, 0x20}, {170, 0x100}, {180, 0x200},
                           {190, 0x200}};
constexpr int32_t last_frame = 220;

uint16_t held_at(int32_t n) {
  for (const step& s : script) {
    if (n >= s.frame && n < s.frame + 2) return s.held;
  }
  return 0;
}

uint16_t previous;
void pad_word(uint16_t held) {
  uint16_t pressed = static_cast<uint16_t>(held & ~previous);
  const uint16_t words[3] = {held, previous, pressed};
  memcpy(tk_dc_sw, words, sizeof words);
  previous = held;
}

void print_object(int32_t frame, const char* what, uint32_t address) {
  if (address == 0) return;
  const NET_EFF* e = net_eff(work_at(address));
  bool scaled = (e->flags & eff_scaled) != 0;
  printf("piece %d %s part %d at %.3f %.3f scale %.3f %.3f\n", frame, what, e->part, e->x, e->y,
         scaled ? e->sx : 1.0f, scaled ? e->sy : 1.0f);
}

// "line FRAME at X Y in N base M": the input line's place and its composition's and committed
// text's lengths.
template <size_t N>
uint32_t length(const uint8_t (&text)[N]) {
  uint32_t n = 0;
  while (n < N && text[n] != 0) n++;
  return n;
}
void print_line(int32_t frame) {
  printf("line %d at %d %d in %u base %u\n", frame, kb_work.line_x, kb_work.line_y, length(inbuf), length(basebuf));
}

uint8_t handle[17 + 8];

}  // namespace

SCENARIO(text_entry) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  memset(handle, 0x5A, sizeof handle);
  handle[0] = 0;
  pad_word(0);
  kb_input_init(0, 0, static_cast<int32_t>(port_addr(handle)), 16, 3);
  int32_t result = 0;
  for (int32_t n = 1; n <= last_frame && result == 0; n++) {
    pad_word(held_at(n));
    // Started before the entry runs, as the frame loop starts it: the entry draws its input line
    // itself, before the frame's draw.
    net_test::net_frame_start(background);
    result = kb_input_sub();
    vSyncCallbackProc();
    for (int32_t s : shot_frames) {
      if (s != n) continue;
      print_object(n, "panel", kb_work.obj_panel);
      print_object(n, "page", kb_work.obj_page);
      print_object(n, "cursor", kb_work.obj_cursor);
      print_line(n);
    }
    net_test::net_frame_end();
    port_flip_count = static_cast<uint32_t>(n);
    port_on_flip();
  }
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  printf("result %d act %d pieces %d\n", result, kbd_act_flag, Work_chain_ctr[3]);
  printf("text");
  for (uint32_t i = 0; i < sizeof handle && handle[i] != 0; i++) printf(" %02x", handle[i]);
  printf("\n");
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}
