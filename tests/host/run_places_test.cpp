// The places the host arms itself: the VIDEO settings' changes and the quit for the player's own
// presses as the host handed them over (a fresh press, the page's opening after the list's
// confirm, the frames between), the pad aids' presses only in a run that names an aid, and the
// GPU start once, for the game's first start on the GPU path. Each case runs in a child: the
// record is process-wide.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "host/frame_state.h"
#include "host/guest_runtime.h"
#include "host/run_places.h"
#include "port/runtime/run_places.h"
#include "tests/host/rule_call_record.h"
#include "tests/host/video/child.h"

HOST_IMPORT(port_host_pad_aid)(Z_env_instance_t*, uint32_t player1, uint32_t player2) -> void;
HOST_IMPORT(port_host_place_arm)(Z_env_instance_t*, int32_t place, int32_t on) -> void;

namespace {

constexpr uint32_t cross = 0x4000, start = 0x8, left = 0x80, up = 0x10;

// One frame of the host's input: the buttons of player 1 (and 2), then the frame ends.
void frame(uint32_t player1 = 0, uint32_t player2 = 0) {
  host_place_input(player1, player2);
  host_frame_record(host_frame_count() + 1);
}
void frames(int n) {
  for (int i = 0; i < n; i++) frame();
}

// The VIDEO page opened as the game opens it: the list's confirm, its fade, the page's reading.
void page_opened() {
  frame(cross);
  frames(22);
  host_video_page_read();
}

struct change_case {
  const char* what;
  void (*before)();
  uint32_t operation;
  bool taken;
};

}  // namespace

TEST(RunPlaces, VideoChangesFollowThePlayersPressOnThePage) {
  const change_case cases[] = {
      {"save after a confirm on the page", [] { page_opened(), frames(5), frame(cross); }, 2, true},
      {"save by player 2's cancel", [] { page_opened(), frame(0, 0x2000); }, 2, true},
      {"save with no press since the page opened", [] { page_opened(), frames(30); }, 2, false},
      {"save long after the confirm", [] { page_opened(), frame(cross), frames(6); }, 2, false},
      {"save while the confirm is held", [] { page_opened(), frame(cross); for (int i = 0; i < 8; i++) frame(cross); }, 2, false},
      {"save after left alone", [] { page_opened(), frames(5), frame(left); }, 2, false},
      {"save with no page opened", [] { frame(cross); }, 2, false},
      {"save after a reading long after the confirm", [] { frame(cross), frames(60), host_video_page_read(), frame(cross); }, 2, false},
      {"step while left is held", [] { page_opened(); for (int i = 0; i < 12; i++) frame(left); }, 1, true},
      {"step after up alone", [] { page_opened(), frame(up); }, 1, false},
      {"step with no page opened", [] { frame(cross), frame(left); }, 1, false},
      {"quit 21 frames after the box's confirm", [] { frame(start), frames(20); }, 4, true},
      {"quit right after a confirm", [] { frame(start); }, 4, false},
      {"quit long after a confirm", [] { frame(start), frames(40); }, 4, false},
      {"quit with no press", [] { frames(21); }, 4, false},
      {"quit at the first frame the box's fade allows", [] { frame(start), frames(17); }, 4, true},
      {"quit at the last frame the box's fade allows", [] { frame(start), frames(25); }, 4, true},
      {"quit a frame before the fade allows it", [] { frame(start), frames(16); }, 4, false},
      {"quit a frame after the fade allows it", [] { frame(start), frames(26); }, 4, false},
      {"quit 21 frames after player 2's punch mid-fight", [] { frame(0, 0x1000), frames(20); }, 4, true},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.what);
    in_child("", [&c] {
      c.before();
      CHECK_OR_DIE(host_video_change_due(c.operation) == c.taken);
    });
  }
}

// The game reads a left stick pushed well to a side as left or right: a step on the page.
TEST(RunPlaces, StepsByTheLeftStick) {
  struct row {
    const char* what;
    int at;  // the byte of the pad record's sticks
    uint8_t x;
    bool taken;
  };
  const row rows[] = {
      {"player 1's held left", 2, 0x10, true},
      {"player 2's held right", 6, 0xF0, true},
      {"player 1's right stick held right", 0, 0xF0, false},
      {"player 1's left stick a little off its rest", 2, 0x60, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    in_child("", [&r] {
      page_opened();
      uint8_t sticks[8] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
      sticks[r.at] = r.x;
      host_place_input(up, 0, sticks);
      frame();
      CHECK_OR_DIE(host_video_change_due(1) == r.taken);
    });
  }
}

// A save leaves the page: what follows needs the page opened again. And the refusal's line.
TEST(RunPlaces, SaveClosesThePageAndRefusalsAreSaid) {
  in_child("^\\[boot\\] the change of the video settings refused: it was reached out of its place, through a game "
           "function pointer\n$",
           [] {
             page_opened();
             frame(cross);
             CHECK_OR_DIE(host_video_change_due(2));
             frame(left);
             CHECK_OR_DIE(!host_video_change_due(1));
             page_opened();
             frame(left);
             CHECK_OR_DIE(host_video_change_due(1));
           });
}

// Rule code arms nothing, whatever the presses, and what happens inside it (a press, the page's
// reading) counts for nothing after it.
TEST(RunPlaces, NothingInsideRuleCode) {
  in_child("\\[rules\\] video-pack: the change of the video settings refused: it was reached from the pack's own "
           "rule call\n",
           [] {
             host_instantiate_module();
             page_opened();
             frame(cross);
             rule_call_record_enter("video-pack", "atck_calc", "cs_option_02");
             CHECK_OR_DIE(!host_video_change_due(2));
             Z_envZ_port_host_rules_leave(nullptr, 0);
             CHECK_OR_DIE(host_video_change_due(2));
             frames(40);
             rule_call_record_enter("video-pack", "atck_calc", "cs_option_02");
             host_place_input(start, 0);
             Z_envZ_port_host_rules_leave(nullptr, 0);
             frames(21);
             CHECK_OR_DIE(!host_video_change_due(4));
             frame(cross);
             rule_call_record_enter("video-pack", "atck_calc", "cs_option_02");
             host_video_page_read();
             Z_envZ_port_host_rules_leave(nullptr, 0);
             frame();
             frame(cross);
             CHECK_OR_DIE(!host_video_change_due(2));
           });
}

// The module arms the fault report's place alone: its arm of any other place is not taken.
TEST(RunPlaces, TheModuleArmsOnlyTheFaultReport) {
  in_child("", [] {
    setenv("PORT_BOOT_PAST_TITLE", "1", 1);
    unsetenv("PORT_GPU");
    for (int32_t place = 0; place < port_place_count; place++) Z_envZ_port_host_place_arm(nullptr, place, 1);
    CHECK_OR_DIE(host_place_due(port_place_signal_report));
    CHECK_OR_DIE(!host_place_due(port_place_video_settings));
    CHECK_OR_DIE(!host_place_due(port_place_graphics_start));
    CHECK_OR_DIE(!host_place_due(port_place_title_check));
  });
}

// A pad aid's presses are the player's only in a run whose environment names an aid.
TEST(RunPlaces, PadAidsCountOnlyWhereTheRunNamesOne) {
  for (const char* aid : {"", "PORT_PAD_PIPE", "PORT_BOOT_PAD"}) {
    SCOPED_TRACE(aid);
    in_child("", [aid] {
      if (aid[0]) setenv(aid, "/tmp/aid", 1);
      Z_envZ_port_host_pad_aid(nullptr, start, 0);
      host_frame_record(host_frame_count() + 1);
      frames(20);
      CHECK_OR_DIE(host_video_change_due(4) == (aid[0] != 0));
    });
  }
}

// The GPU start: once, before the first frame, on the GPU path the environment asks for.
TEST(RunPlaces, GpuStartOnlyTheGamesFirst) {
  struct row {
    const char* what;
    const char* gpu;
    int frames_before;
    bool first, second;
  };
  const row rows[] = {
      {"the first start", "1", 0, true, false},
      {"on the software path", "0", 0, false, false},
      {"with no PORT_GPU", nullptr, 0, false, false},
      {"after the first frame", "1", 1, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    in_child("", [&r] {
      if (r.gpu) {
        setenv("PORT_GPU", r.gpu, 1);
      } else {
        unsetenv("PORT_GPU");
      }
      frames(r.frames_before);
      CHECK_OR_DIE(host_place_due(port_place_graphics_start) == r.first);
      CHECK_OR_DIE(host_place_due(port_place_graphics_start) == r.second);
    });
  }
  SCOPED_TRACE("inside rule code, then the game's own");
  in_child("", [] {
    setenv("PORT_GPU", "1", 1);
    host_instantiate_module();
    rule_call_record_enter("gpu-pack", "atck_calc", "host_import_init");
    CHECK_OR_DIE(!host_place_due(port_place_graphics_start));
    Z_envZ_port_host_rules_leave(nullptr, 0);
    CHECK_OR_DIE(host_place_due(port_place_graphics_start));
  });
}

// The title check runs only in a run the host's own environment ends at the title.
TEST(RunPlaces, TitleCheckByTheHostsEnvironment) {
  for (bool past : {false, true}) {
    SCOPED_TRACE(past);
    in_child("", [past] {
      if (past) {
        setenv("PORT_BOOT_PAST_TITLE", "1", 1);
      } else {
        unsetenv("PORT_BOOT_PAST_TITLE");
      }
      CHECK_OR_DIE(host_place_due(port_place_title_check) == !past);
    });
  }
}
