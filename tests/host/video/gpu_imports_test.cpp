// The GPU imports against a recording back end: the start's outcomes (running, failed, none), the
// VIDEO changes at frame begin, batch copies and traces, range faults and the frame statistics.
// Each case runs in a child process, since the imports keep process-wide state and read their
// switches once.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "host/crash_handlers.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports_frame.h"
#include "host/imports_gpu.h"
#include "host/run_kind.h"
#include "tests/host/video/child.h"

namespace {

// The callbacks below can't capture, so they share this one global. Tests set the two flags inside
// the child, before the start call, and never reset anything: what a child writes here is gone
// when it exits, and the next case begins from these defaults.
struct recording {
  bool init_result = true;
  bool device_opened = true;  // what driver() says: the driver's name, else "none" (no device)
  int inits = 0, shutdowns = 0, begins = 0, ends = 0;
  host_gpu_backend_config config = {};
  std::string title;
  // Neither 0 nor 1, the two values the frame test expects, so a begin that never reached the
  // callback can't pass for one that did.
  uint8_t clear = 9;
  host_gpu_batch last_batch = {};
  // Handed out for each texture created, so every texture in these tests has id 5, which the
  // update case below passes as a literal.
  uint32_t next_id = 5;
} rec;

// Filled by position, so the lambdas must stay in the order of the struct's function pointers.
// They have no captures, which is what lets them convert to plain pointers.
const host_gpu_backend fake = {
    "fake",
    [](const host_gpu_backend_config* c) {
      rec.inits++;
      rec.config = *c;
      // Held as a string of its own, so the check after the start doesn't depend on how long the
      // caller's title pointer stays valid.
      rec.title = c->title;
      return rec.init_result;
    },
    [] { rec.shutdowns++; },
    [] { return rec.device_opened ? "fakedrv" : "none"; },
    [](int32_t, int32_t, const uint32_t*) { return rec.next_id; },
    [](uint32_t, const uint32_t*) {},
    [](uint32_t) {},
    [](uint8_t clear, uint32_t) {
      rec.begins++;
      rec.clear = clear;
    },
    [](host_gpu_batch* b) { rec.last_batch = *b; },
    [](uint32_t*, uint32_t* w, uint32_t* h) {
      rec.ends++;
      *w = 640;
      *h = 448;
    },
};

// A module memory address the tests write records at: the test module's memory, near its end.
uint32_t near_end(uint32_t bytes) { return static_cast<uint32_t>(host_guest_size() - bytes); }

}  // namespace

TEST(GpuStart, RunningBackEnd) {
  // Anchored at both ends, so the start has to print this line and nothing else, and the second
  // start and the shutdown have to be silent.
  in_child("^\\[hal-host\\] fake \\(fakedrv\\) 640x448 scale 1.00\n$", [] {
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 0) == 1);
    CHECK_OR_DIE(rec.title == "Vexa Clash (native)" && rec.config.width == 640 && rec.config.height == 448);
    CHECK_OR_DIE(rec.config.headless == 0 && rec.config.scale_y == 0.0f);
    CHECK_OR_DIE(host_frame_state.window_shown && host_frame_state.scale_changes_allowed);
    CHECK_OR_DIE(host_frame_state.video_pending && host_frame_state.auto_scale == 1);
    // A second start finds the back end running.
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 0) == 1 && rec.inits == 1);
    host_gpu_shutdown();
    CHECK_OR_DIE(rec.shutdowns == 1 && host_gpu_active() == nullptr);
  });
}

TEST(GpuStart, HeadlessAtRenderScaleTwo) {
  in_child("^\\[hal-host\\] fake \\(fakedrv\\) 640x448 scale 2.00 headless\n$", [] {
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 2.0f, 1.0f, 7) == 1);
    // The 7 passed as the last argument arrives as 1: any non-zero value is brought down to a flag
    // before the back end sees it.
    CHECK_OR_DIE(rec.config.headless == 1);
    CHECK_OR_DIE(!host_frame_state.window_shown && !host_frame_state.scale_changes_allowed);
  });
}

TEST(GpuStart, FailedHeadlessStartIsShutDownQuietly) {
  in_child("^$", [] {
    rec.init_result = false;
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 1.0f, 1) == 0);
    // The back end is shut down even though its init returned false, so whatever it had set up by
    // then is released. A headless start then stops there instead of opening the software window.
    CHECK_OR_DIE(rec.shutdowns == 1 && host_gpu_active() == nullptr && !host_frame_state.software_path_open);
  });
}

// A failed or absent back end opens the software window instead (SDL's dummy video driver here).
TEST(GpuStart, FailedOrAbsentBackEndOpensTheSoftwarePath) {
  // Vsync and the instruction set depend on the machine running the test, so the pattern accepts
  // either value of each.
  const char* window_lines =
      "\\[host\\] No graphics driver the game can use was found \\(it needs Direct3D 11 or Vulkan on Windows, Vulkan "
      "on Linux\\)\\. The game draws on the processor instead and may run slowly\\. A newer graphics driver may fix "
      "this\\.\n\\[video\\] window 960x720 aspect=4:3 scale=fit filter=linear vsync=(on|off) hidpi=on "
      "density=1\\.00\n\\[video\\] CPU frames scaled into the window surface \\((avx2|sse4\\.2)\\)\n";
  // The cast gives both list elements one type; with a bare nullptr the list's type could not be
  // deduced.
  for (const host_gpu_backend* backend : {&fake, static_cast<const host_gpu_backend*>(nullptr)}) {
    const char* none = "\\[hal-host\\] no GPU backend in this executable\n";
    // With no back end, each of the two starts prints its own line, but the window lines appear
    // once, between them. With the fake, the second failed start prints nothing.
    std::string pattern = backend ? std::string("^") + window_lines + "$" : std::string("^") + none + window_lines + none + "$";
    in_child(pattern.c_str(), [backend] {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      rec.init_result = false;
      // Makes driver() answer "none", which selects the message that no driver was found; the next
      // test leaves it true and gets the other message.
      rec.device_opened = false;
      CHECK_OR_DIE(host_gpu_init_with(backend, 640, 448, 1.0f, 1.0f, 0) == 0);
      CHECK_OR_DIE(host_frame_state.software_path_open && host_frame_state.window_shown);
      // Once the software path is open a later start does not open it again.
      CHECK_OR_DIE(host_gpu_init_with(backend, 640, 448, 1.0f, 1.0f, 0) == 0);
    });
  }
}

// A driver that opened, on which the start failed after (a size or scale no target can have), is
// not said to be missing: the software window opens with a line naming the driver.
TEST(GpuStart, FailedStartOnAnOpenedDriverDoesNotSayTheDriverIsMissing) {
  in_child("^\\[host\\] The graphics driver \\(fakedrv\\) started, but the game's picture could not be set up on "
           "it\\. The game draws on the processor instead and may run slowly\\.\n\\[video\\] window 960x720 [^\n]*\n"
           "\\[video\\] CPU frames scaled into the window surface [^\n]*\n$",
           [] {
             setenv("SDL_VIDEODRIVER", "dummy", 1);
             rec.init_result = false;
             CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 1.0f, 0) == 0);
             CHECK_OR_DIE(rec.shutdowns == 1 && host_frame_state.software_path_open);
           });
}

TEST(GpuStart, NoWindowEndsAPlayerRunButNotAHarnessRun) {
  in_child("\\[hal-sdl3\\] video init: .*\n$", [] {
    // SDL knows no driver of this name, so its video init fails and the software window can't open
    // either.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    rec.init_result = false;
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 1.0f, 0) == 0);
    CHECK_OR_DIE(!host_frame_state.software_path_open && !host_frame_state.window_shown);
  });
  // A player run has to end inside the start call with status 2. If the call returned, the
  // _exit(0) after it would give status 0 and fail the test.
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("PORT_NO_DIALOG", "1", 1);
        host_set_player_run(true);
        rec.init_result = false;
        host_gpu_init_with(&fake, 640, 448, 1.0f, 1.0f, 0);
        _exit(0);
      },
      ::testing::ExitedWithCode(2), "\\[host\\] The game could not open a window\\.\n$");
}

TEST(GpuFrame, VideoChangesApplyAtTheNextFrameBeginOnlyAtScaleOne) {
  in_child(
      "\\[video\\] render scale 1x not applied\n"
      "\\[video\\] widescreen on not applied\n\\[video\\] render scale 3x not applied\n$",
      [] {
        CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 0) == 1);
        // The 5 reaches the back end as 1, so the clear argument too is reduced to a flag. This
        // first begin also takes up the change left pending by the start, which prints the 1x
        // line.
        host_gpu_begin_frame(5, 0x80000000u);
        CHECK_OR_DIE(rec.begins == 1 && rec.clear == 1 && !host_frame_state.video_pending);
        host_gpu_begin_frame(0, 0);  // nothing pending: no line
        CHECK_OR_DIE(rec.clear == 0);
        // The low bits ask for render scale 3 and bit 7 for widescreen. Nothing is printed until
        // the next begin, which reports widescreen first and then the scale.
        host_video_settings(1, 3 | 1u << 7);
        host_gpu_begin_frame(0, 0);
      });
  // Started at render scale 2.0: the options are reported but never applied.
  in_child("^\\[hal-host\\] fake \\(fakedrv\\) 640x448 scale 2.00\n$", [] {
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 2.0f, 0.0f, 0) == 1);
    CHECK_OR_DIE((host_video_settings(1, 4) & 0x3F) == 4);
    host_gpu_begin_frame(1, 0);
    // The frame still begins, but the change stays pending and no "not applied" line is printed,
    // since the pattern ends after the start line.
    CHECK_OR_DIE(rec.begins == 1 && host_frame_state.video_pending);
  });
}

TEST(GpuFrame, BatchesAreCopiedAndTheTraceBudgetCountsTexturedOnes) {
  in_child(
      "^\\[hal-host\\] fake[^\n]*\n"
      "\\[hal-host\\] batch prim 1 n 3 tex 7 tfx 1 tcc 1 blend 1\\(0120 fix 128\\) atst 6 aref 32 ztst 2 zw 1 mask 0xff "
      "sc 0,0-639,447\n"
      "\\[hal-host\\]   v \\(1.5,2.0\\) z 0.250000 uv \\(0.125,1.000\\) rgba 80402001\n"
      "\\[hal-host\\]   v \\(1.5,2.0\\) z 0.250000 uv \\(0.125,1.000\\) rgba 80402001\n"
      "(\\[hal-host\\] batch prim 1 n 3 tex 7[^\n]*\n(\\[hal-host\\]   v [^\n]*\n){2}){2}$",
      [] {
        // A budget of three batches. It must be set before the first import, because the switches
        // are read once.
        setenv("PORT_HAL_TRACE", "3", 1);
        host_instantiate_module();
        CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 0) == 1);
        port_hal_state s = {};
        // The trace prints the four blend selectors as digits: a 0, b 1, c 2 and d 0 give the 0120
        // in the pattern, followed by the fixed alpha 128.
        s.tfx = 1, s.tcc = 1, s.blend_enable = 1, s.alpha_b = 1, s.alpha_c = 2, s.alpha_fix = 128;
        s.atst = 6, s.aref = 32, s.ztst = 2, s.zwrite = 1, s.frame_mask = 0xFF, s.scissor_x1 = 639, s.scissor_y1 = 447;
        port_hal_vertex v = {1.5f, 2.0f, 0.25f, 0.125f, 1.0f, 1.0f, 0x80, 0x40, 0x20, 0x01, 255, 0, {0, 0}};
        // The state takes 56 of the 128 bytes before the vertices, and three vertices of 32 bytes
        // take 96 of the last 128, so the records neither overlap nor run past the end.
        uint32_t state_addr = near_end(256), vertex_addr = near_end(128);
        for (int i = 0; i < 3; i++) memcpy(host_guest_base() + vertex_addr + i * 32, &v, 32);
        // Four of the six batches have a texture. The untextured ones print nothing and use up no
        // budget, so the first three with texture 7 are traced and the last is not.
        for (uint32_t tex : {0u, 7u, 7u, 0u, 7u, 7u}) {
          s.texture = tex;
          memcpy(host_guest_base() + state_addr, &s, sizeof s);
          host_gpu_batch_import(1, state_addr, vertex_addr, 3);
          CHECK_OR_DIE(rec.last_batch.state.texture == tex && rec.last_batch.count == 3);
          // The batch struct is copied, but its vertex pointer leads straight into module memory;
          // the vertices themselves are not copied.
          CHECK_OR_DIE(rec.last_batch.vertices == reinterpret_cast<port_hal_vertex*>(host_guest_base() + vertex_addr));
        }
        // Address 0 becomes a null pointer even with a count of 2. The state still names texture
        // 7, but the budget is spent, so no line follows.
        host_gpu_batch_import(0, state_addr, 0, 2);
        CHECK_OR_DIE(rec.last_batch.vertices == nullptr && rec.last_batch.kind == 0);
      });
}

TEST(GpuFrame, TextureTraceCountsColouredAndAlphaTexels) {
  in_child("\n\\[hal-host\\] texture 5 2x2: 2 texels with colour, 2 with alpha\n$", [] {
    setenv("PORT_HAL_TRACE", "", 1);  // set, whatever its value
    host_instantiate_module();
    CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 1) == 1);
    uint32_t addr = near_end(16);
    // In order: neither, colour alone, alpha alone, both. That makes two texels with colour and
    // two with alpha, the top byte being alpha.
    const uint32_t texels[4] = {0, 0x00000001, 0x01000000, 0xFFFFFFFF};
    memcpy(host_guest_base() + addr, texels, 16);
    CHECK_OR_DIE(host_gpu_texture_create(2, 2, addr) == 5);
    CHECK_OR_DIE(host_gpu_texture_create(2, 2, 0) == 5);  // no pixels: no line
  });
}

TEST(GpuFrame, EndFrameStoresTheSizeAndCountsPeriods) {
  in_child("^\\[hal-host\\] fake[^\n]*\n\\[hal-host\\] period median [0-9.]+ p95 [0-9.]+ max [0-9.]+ ms; end_frame "
           "[0-9.]+ ms \\(max [0-9.]+\\); create 0.01/frame [0-9.]+ ms; update 0.00/frame 0.00 ms\n$",
           [] {
             setenv("PORT_HAL_STATS", "1", 1);
             host_instantiate_module();
             CHECK_OR_DIE(host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 1) == 1);
             host_gpu_texture_create(2, 2, 0);
             host_gpu_texture_create(2, 2, 0);
             uint32_t out = near_end(8);
             // 301 ends give 300 periods between them, enough for one report. The two creates
             // spread over those frames come to about 0.007 each, printed as 0.01.
             for (int i = 0; i < 301; i++) host_gpu_end_frame(0, out, out + 4);
             CHECK_OR_DIE(host_guest_load32(out) == 640 && host_guest_load32(out + 4) == 448 && rec.ends == 301);
           });
}

// Ranges outside memory are the module's fault: a line, then the abort, which the crash handlers
// turn into the "crash" stop.
TEST(GpuRanges, OutsideMemoryAborts) {
  // The action is a function pointer so that it runs in the child, after the module exists;
  // near_end needs the memory's size.
  struct range_case {
    const char* label;
    void (*act)();
    const char* line;
  };
  // Several cases miss by very little: a 56-byte state with 55 bytes left, a 4-byte size cell with
  // 3. The 65536 by 65536 texture needs 17179869184 bytes, a product that would wrap to 0 in 32
  // bits and pass the check.
  static const range_case cases[] = {
      {"batch state", [] { host_gpu_batch_import(1, near_end(55), 0, 0); }, "\\[hal-host\\] offset 0x[0-9a-f]+ \\+ 56 outside memory"},
      {"batch vertices", [] { host_gpu_batch_import(1, 0, near_end(64), 3); }, "\\+ 96 outside memory"},
      {"texture size in 64 bits",
       [] { host_gpu_texture_create(65536, 65536, 16); }, "\\[hal-host\\] offset 0x10 \\+ 17179869184 outside memory"},
      {"update of the created size",
       [] {
         // Created without pixels, so no range is checked here, but the size is remembered: the
         // updates give no size and are held to 4 x 4 x 4 = 64 bytes.
         host_gpu_texture_create(4, 4, 0);
         host_gpu_texture_update(5, near_end(64));  // fits
         host_gpu_texture_update(5, near_end(60));
       },
       "\\+ 64 outside memory"},
      {"end frame size cell", [] { host_gpu_end_frame(0, near_end(4), near_end(3)); }, "\\+ 4 outside memory"},
      {"audio push", [] { host_snd_push(near_end(8), 3); }, "\\[snd-host\\] push outside memory"},
  };
  for (const range_case& c : cases) {
    SCOPED_TRACE(c.label);
    // 134 is 128 plus signal 6. The handlers must be installed first, since without them the abort
    // would kill the child by signal rather than exit with a code. A failed start gives 1 and an
    // action that returns gives 0, so neither passes.
    EXPECT_EXIT(
        {
          setenv("PORT_NO_REPORTS", "1", 1);
          setenv("PORT_HEADLESS", "1", 1);
          host_install_crash_handlers();
          host_instantiate_module();
          if (host_gpu_init_with(&fake, 640, 448, 1.0f, 0.0f, 1) != 1) _exit(1);
          c.act();
          _exit(0);
        },
        ::testing::ExitedWithCode(134), std::string(c.line) + "\n\\[host\\] host signal 6 \\(Aborted\\) at frame 0\n");
  }
}

// Without a back end the imports do nothing, whatever the addresses.
TEST(GpuRanges, NothingIsCheckedWithoutABackEnd) {
  in_child("^$", [] {
    host_instantiate_module();
    // The same call that aborts in the test above returns 0 here, because the missing back end is
    // noticed before the range is looked at.
    CHECK_OR_DIE(host_gpu_texture_create(65536, 65536, 16) == 0);
    host_gpu_batch_import(1, 0xFFFFFFF0u, 0xFFFFFFF0u, 100);
    host_gpu_end_frame(0xFFFFFFF0u, 0xFFFFFFF0u, 0xFFFFFFF0u);
    host_gpu_texture_indexed(1, 0xFFFFFFF0u, 64, 19, 0, 0, 64, 64, 0xFFFFFFF0u, 0);
  });
}
