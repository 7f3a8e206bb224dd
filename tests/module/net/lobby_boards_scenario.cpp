// lobby_boards: the lobby boards' builders on the disc's network scene sets, drawn by the software
// path. The tournament board over eight entries (entry 2 lost, the user's entry on row 5), then
// a versus room with both banner banks loaded from the banner fixture (argument 1: its file, the
// first 4,096 bytes of the banner buffer and then a bank's text) for 120 frames, then the rank
// change up from rank 3 to 4, then the download bar of four steps, one every 30 frames. The flip writes the shots PORT_BOOT_SHOTS
// asks for. Prints, for each shot, the shown pieces' parts, places and scales, the banner's state
// after the loads, then the holes of the run.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/net/net_scene_boot.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t room_frame = 61, rank_frame = 181, bar_frame = 241, last_frame = 380;
constexpr int32_t shot_frames[] = {40, 100, 119, 120, 130, 179, 180, 216, 340};
constexpr uint32_t incoming_bytes = 4096, text_bytes = 768;

// Both banks from the fixture; false when the fixture cannot be read.
bool room() {
  if (port_test::scenario_argc < 1) return false;
  FILE* f = fopen(port_test::scenario_argv[0], "rb");
  if (f == nullptr) return false;
  data_init_1line();
  uint8_t* b = port_at<uint8_t>(NET_PUB_PTR);
  uint8_t text[text_bytes];
  size_t got = fread(b, 1, incoming_bytes, f);
  got += fread(text, 1, text_bytes, f);
  fclose(f);
  if (got != incoming_bytes + text_bytes) return false;
  data_set_1line();
  data_set_1line();
  // Each bank's text as the absent message converter of the lobby service would leave it.
  for (uint32_t bank = 0; bank < 2; bank++) memcpy(b + incoming_bytes + text_bytes * bank, text, text_bytes);
  printf("banner banks %u current %u records %u %u %u %u\n", PUB_DATA_OK, PUB_CURRENT_NO, b[5632 + 2], b[5632 + 3],
         b[5888 + 2], b[5888 + 3]);
  bg_set_flag = 0;
  CHAT_LOG_VIEW = 0;
  net_vs_room_set();
  return true;
}

}  // namespace

SCENARIO(lobby_boards) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  TASK_ACT_FLAG = 0;
  dialog_act = 0;
  net_test::eight_entry_board();
  for (int32_t n = 1; n <= last_frame; n++) {
    if (n == room_frame) {
      Work_chain_init(3);
      Work_chain_init(5);
      if (!room()) {
        printf("no banner fixture\n");
        return;
      }
    }
    if (n == rank_frame) {
      Work_chain_init(3);
      Rank_Old = 3;
      USER_RANK = 4;
      nwSetEff_RankUpDown(1);
    }
    if (n == bar_frame) {
      Work_chain_init(3);
      nwInit_ProgressBar(4);
    }
    if (n > bar_frame && (n - bar_frame) % 30 == 0) nwAdd_ProgressBar();
    net_test::net_scene_frame(n, background, shot_frames);
  }
  printf("bar %.3f\n", progress_bar_ptr);
  net_test::net_scene_report(background, holes_before);
}
