// The network screens' state for a whole-program scenario: the data block, the graphics library,
// the system data and the network graphics loaded as the network screens load them (scene sets
// 57, 61 and the network models, 7, and the font set up for them); the
// tournament board over eight entries; a frame run, drawn and flipped, and the shown pieces of
// work list 3 and the run's holes printed as the whole-program scripts read them.
#pragma once
#include <stdio.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/hal/render_state.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/scene_loaders.h"

namespace net_test {

inline void net_scene_boot() {
  port_guest_image_init();
  flInitialize();
  CS_System_Init();
  CS_InitLoad();
  // The network screens' own reload, font included: without its set-up the font has no
  // textures and draws nothing.
  net_char_load(1);
}

// One line a shown piece: "piece FRAME part P at X Y scale SX SY" (scale 1 when unscaled).
inline void net_print_shown_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    if (e->shown == 0) continue;
    bool scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f\n", frame, e->part, e->x, e->y, scaled ? e->sx : 1.0f,
           scaled ? e->sy : 1.0f);
  }
}

// The start of a frame as the flip leaves it: the screen cleared to the background and the depth
// buffer cleared, with the depth test of the game's depth mode (set by the system start; a raster
// frame scope turns it off). Without it a sprite drawn later covers a nearer one drawn before.
inline void net_frame_start(uint32_t background) {
  port_framebuffer_fill(background);
  port_zbuffer_clear();
  port_gs_send_test(flPs2ZOpe.mode);
}

// The end of a frame as the main loop ends it: the palettes changed in the frame go to their
// textures (a picture with a palette of its own shows nothing before) and the font's glyph cache
// turns over (without it the cache fills and new characters stop showing).
inline void net_frame_end() {
  vorqsprsyc();
  if (FontON != 0) nfReload();
}

// Frame n: the frame started, the frame run and drawn, its shown pieces
// printed when it is one of the shots, the frame's end, and the flip (which writes the shots
// PORT_BOOT_SHOTS asks for).
template <uint32_t shot_count>
inline void net_scene_frame(int32_t n, uint32_t background, const int32_t (&shots)[shot_count]) {
  net_frame_start(background);
  vSyncCallbackProc();
  for (int32_t s : shots) {
    if (s == n) net_print_shown_pieces(n);
  }
  net_frame_end();
  port_flip_count = static_cast<uint32_t>(n);
  port_on_flip();
}

// The background's colour and the holes reported since `holes_before`.
inline void net_scene_report(uint32_t background, int32_t holes_before) {
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

// The board's records: eight entries in blocks 3 and 4 with progress 0-3, entry 2 lost, the
// user's entry on row 5, level 1 of block 4; then the board as its builder makes it.
struct board_entry {
  uint8_t b0, block, number, b3, progress, lost, rest[26];
};
inline board_entry board_entries[8];

inline void eight_entry_board() {
  for (int i = 0; i < 8; i++) {
    board_entries[i] = {};
    board_entries[i].block = static_cast<uint8_t>(3 + i % 2);
    board_entries[i].number = static_cast<uint8_t>(i + 1);
    board_entries[i].progress = static_cast<uint8_t>(i % 4);
  }
  board_entries[2].lost = 1;
  DispEntryPtr = port_addr(board_entries);
  CurrentBlockType = 8;
  DispBlockLevel = 1;
  DispBlockNumber = 4;
  MyEntryInfo[1] = static_cast<int8_t>(board_entries[5].block);
  MyEntryInfo[2] = static_cast<int8_t>(board_entries[5].number);
  Tr_matching_chat = 0;
  set_tournament();
}

}  // namespace net_test
