// The choice of the drawing path, the GPU start with its config, the renderer table entries and the
// letterbox rule.
#include <string.h>

#include "port/hal/gpu_frame.h"
#include "data_symbols.h"
#include "port/hal/render_state.h"
#include "port/hal/renderer.h"
#include "port/host_imports.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/recording_backend.h"

using namespace hal_test;

namespace {

// Back to "not decided yet", as at module start.
void undecided() {
  // With -1 the next port_gpu_active() has to decide afresh; 0 and 1 are decisions already made,
  // and would carry over from the previous row or test.
  port_gpu_path.state = -1;
  port_gpu_path.backend = nullptr;
  port_gpu_path.readback = 0;
  port_gpu_path.scale = 1.0f;
}

// The member initialisers copy the globals when the object is made. Declare it first in a test: it
// is then destroyed last, after the host and environment scopes have ended.
struct saved_path {
  port_gpu_path_state path = port_gpu_path;
  port_gpu_frame_state frame = port_gpu_frame;
  int32_t width = flWidth, height = flHeight;
  ~saved_path() {
    port_gpu_path = path;
    port_gpu_frame = frame;
    flWidth = width;
    flHeight = height;
  }
};

}  // namespace

TEST(gpu_path, chosen_lazily_from_port_gpu_and_the_host_answer) {
  saved_path keep;
  struct row {
    const char* port_gpu;  // nullptr: unset
    int32_t host_answer;
    uint32_t init_calls;
    int32_t active;
  };
  // Unset, empty or starting with 0 means off, and the host is not asked. "01" is off although its
  // number is 1, while "yes" is on. In the last row the host is asked once and refuses, so the
  // path stays inactive.
  static const row rows[] = {
      {nullptr, 1, 0, 0},       {"PORT_GPU=", 1, 0, 0},   {"PORT_GPU=0", 1, 0, 0}, {"PORT_GPU=01", 1, 0, 0},
      {"PORT_GPU=1", 1, 1, 1},  {"PORT_GPU=yes", 1, 1, 1}, {"PORT_GPU=1", 0, 1, 0},
  };
  // The bound is written out, so a row added to the table needs it raised as well.
  for (int i = 0; i < 7; i++) {
    const row& r = rows[i];
    CASE(r.port_gpu ? r.port_gpu : "PORT_GPU unset", r.host_answer);
    undecided();
    // Must come before the host scope: the reset sets the init answer to 1 and would undo the 0 of
    // the last row.
    recording_reset();
    host_answer_scope host(r.host_answer);
    env_scope env(r.port_gpu);
    EXPECT_EQ(port_gpu_active(), r.active);
    EXPECT_EQ(init_calls, r.init_calls);
    EXPECT_EQ(port_gpu_path.state, r.active);
    // Asked once: a later call only reads the decision.
    EXPECT_EQ(port_gpu_active(), r.active);
    EXPECT_EQ(init_calls, r.init_calls);
    if (r.init_calls) {
      // A refused start keeps "host-import" as the table, but nothing draws through it.
      EXPECT_TRUE(port_gpu_path.backend == &port_gpu_host_import);
      EXPECT_STREQ(port_gpu_path.backend->name, "host-import");
    } else {
      EXPECT_TRUE(port_gpu_path.backend == nullptr);
    }
  }
}

TEST(gpu_path, start_config_scale_headless_and_readback) {
  saved_path keep;
  struct row {
    const char* label;
    // Entries a row leaves out are null, and env_scope skips them.
    const char* env[3];
    int32_t width, height;
    uint32_t config_width, config_height;
    float scale;
    uint8_t headless;
    uint32_t readback;
  };
  // Readback is on when the run is headless or PORT_GPU_READBACK asks for it, but only at scale 1:
  // headless at 1.5 gives 0. A frame size of 0 by 0 falls back to 640 by 448, and a scale that is
  // rejected becomes 1.
  static const row rows[] = {
      {"library not started", {}, 0, 0, 640, 448, 1.0f, 0, 0},
      {"frame size", {}, 700, 500, 700, 500, 1.0f, 0, 0},
      {"headless alone reads back", {"PORT_HEADLESS=1"}, 640, 448, 640, 448, 1.0f, 1, 1},
      {"headless 0", {"PORT_HEADLESS=0", "PORT_GPU_READBACK=1"}, 640, 448, 640, 448, 1.0f, 0, 1},
      {"scale 2 never reads back", {"PORT_GPU_SCALE=2", "PORT_GPU_READBACK=1"}, 640, 448, 640, 448, 2.0f, 0, 0},
      {"headless scale 1.5", {"PORT_GPU_SCALE=1.5", "PORT_HEADLESS=yes"}, 640, 448, 640, 448, 1.5f, 1, 0},
      {"readback 0", {"PORT_GPU_READBACK=0"}, 640, 448, 640, 448, 1.0f, 0, 0},
      {"negative scale", {"PORT_GPU_SCALE=-2"}, 640, 448, 640, 448, 1.0f, 0, 0},
      {"scale without digits", {"PORT_GPU_SCALE=x"}, 640, 448, 640, 448, 1.0f, 0, 0},
      // Not decimal numbers, or none an f32 holds: no scale the host could size a target by.
      {"infinite scale", {"PORT_GPU_SCALE=inf"}, 640, 448, 640, 448, 1.0f, 0, 0},
      {"nan scale", {"PORT_GPU_SCALE=nan"}, 640, 448, 640, 448, 1.0f, 0, 0},
      {"scale beyond f32", {"PORT_GPU_SCALE=1e39"}, 640, 448, 640, 448, 1.0f, 0, 0},
      {"hexadecimal scale", {"PORT_GPU_SCALE= 0x2"}, 640, 448, 640, 448, 1.0f, 0, 0},
      {"decimal scale with exponent", {"PORT_GPU_SCALE=2e0"}, 640, 448, 640, 448, 2.0f, 0, 0},
  };
  for (int i = 0; i < static_cast<int>(sizeof rows / sizeof rows[0]); i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    undecided();
    recording_reset();
    flWidth = r.width;
    flHeight = r.height;
    // Leftovers of an earlier run that the start has to overwrite. 7 is neither readback value, so
    // a layer_in_use that was not set again shows up in every row.
    port_gpu_frame.layer_in_use = 7;
    port_gpu_frame.layer_hash_valid = 1;
    port_gpu_frame.cleared = 1;
    host_answer_scope host(1);
    env_scope env(r.env[0], r.env[1], r.env[2]);
    // No row sets PORT_GPU, so this also shows that an explicit enable starts the GPU without that
    // variable.
    EXPECT_EQ(port_gpu_enable(1), 1);
    EXPECT_EQ(port_gpu_path.state, 1);
    EXPECT_EQ(init_config.width, r.config_width);
    EXPECT_EQ(init_config.height, r.config_height);
    // Exact comparison is fine here, since 1, 1.5 and 2 have exact float forms.
    EXPECT_EQ(init_config.scale, r.scale);
    EXPECT_EQ(init_config.scale_y, 0.0f);
    EXPECT_EQ(init_config.headless, r.headless);
    // Joined with OR, so a single non-zero reserved field fails the check.
    EXPECT_EQ(init_config.reserved[0] | init_config.reserved[1] | init_config.reserved[2], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t{init_config.title}), "Vexa Clash (GPU)");
    EXPECT_EQ(port_gpu_path.scale, r.scale);
    EXPECT_EQ(port_gpu_path.readback, r.readback);
    EXPECT_EQ(port_gpu_frame.layer_in_use, r.readback);
    EXPECT_EQ(port_gpu_frame.layer_hash_valid, 0);
    EXPECT_EQ(port_gpu_frame.cleared, 0);
  }
}

// The recording is not reset between the two blocks, so init_calls adds up over both: one refused
// start, then one accepted.
TEST(gpu_path, refused_start_and_switching_off) {
  saved_path keep;
  undecided();
  recording_reset();
  {
    host_answer_scope host(0);
    env_scope env;
    EXPECT_EQ(port_gpu_enable(1), 0);
    EXPECT_EQ(port_gpu_path.state, 0);
    EXPECT_EQ(init_calls, 1u);
  }
  {
    host_answer_scope host(1);
    env_scope env;
    // An earlier refusal does not stick: enabling again asks the host again, and this time it
    // agrees.
    EXPECT_EQ(port_gpu_enable(1), 1);
    EXPECT_EQ(port_gpu_active(), 1);
    // The 1 returned here is not the new state, as port_gpu_active() answers 0 right after.
    // Neither call reaches init, so the count stays at 2.
    EXPECT_EQ(port_gpu_enable(0), 1);
    EXPECT_EQ(port_gpu_active(), 0);
    EXPECT_EQ(init_calls, 2u);
  }
}

TEST(gpu_path, host_import_table_names_its_imports) {
  EXPECT_TRUE(port_hal_gpu_import() == &port_gpu_host_import);
  EXPECT_STREQ(port_gpu_host_import.name, "host-import");
  EXPECT_STREQ(port_slot_call<port_gpu_describe_op>(port_gpu_host_import.describe, "describe"), "host import");
  // Every operation is present but the stop, which the host makes itself at the end of the run:
  // callers test only the indexed-texture slot.
  EXPECT_EQ(port_gpu_host_import.shutdown, 0u);
  EXPECT_TRUE(port_gpu_host_import.init && port_gpu_host_import.texture_create &&
              port_gpu_host_import.texture_update && port_gpu_host_import.texture_destroy &&
              port_gpu_host_import.begin_frame && port_gpu_host_import.batch && port_gpu_host_import.end_frame &&
              port_gpu_host_import.texture_indexed);
}

TEST(gpu_path, host_without_back_end_does_nothing) {
  // Before a back end exists the host creates no texture and leaves the end-frame cells alone.
  uint32_t pixels[4] = {};
  EXPECT_EQ(port_slot_call<port_gpu_texture_create_op>(port_gpu_host_import.texture_create, "create", 2u, 2u,
                                                       static_cast<const void*>(pixels)),
            0u);
  // Two different marker values, so a write to either cell or a swap of the two would be seen.
  uint32_t w = 0x55, h = 0x66;
  port_slot_call<port_gpu_end_frame_op>(port_gpu_host_import.end_frame, "end", static_cast<void*>(nullptr), &w, &h);
  EXPECT_EQ(w, 0x55u);
  EXPECT_EQ(h, 0x66u);
}

TEST(renderer, software_default_is_installed_when_none_is_set) {
  // Drops whatever renderer an earlier test left set, so that the getter has to install the
  // default itself.
  port_hal_shutdown();
  port_renderer* r = port_hal_get_renderer();
  // An assert rather than an expect, because the lines below read through r.
  ASSERT_TRUE(r == &port_renderer_software);
  EXPECT_STREQ(r->name, "software_default");
  EXPECT_EQ(r->version, 1u);

  // The setter keeps the address of this local table, as the getter check shows. It must therefore
  // be replaced before the test returns, which the null set below does.
  port_renderer other = port_renderer_software;
  other.name = "other";
  other.init = 0;
  EXPECT_EQ(port_hal_set_renderer(&other), 1);
  EXPECT_TRUE(port_hal_get_renderer() == &other);
  port_gpu_config config = {};
  EXPECT_EQ(port_hal_init(&config), 0);  // an empty init slot
  EXPECT_EQ(port_hal_set_renderer(nullptr), 1);
  EXPECT_TRUE(port_hal_get_renderer() == &port_renderer_software);
  EXPECT_EQ(port_hal_shutdown(), 0);
}

TEST(renderer, software_scale_and_gs_test) {
  port_hal_shutdown();
  port_gpu_config config = {};
  config.scale = 3.0f;  // offset 8 is not what the renderer reads
  config.scale_y = 2.5f;
  EXPECT_EQ(port_hal_init(&config), 1);  // installs "software_default" first
  const port_renderer* r = port_hal_get_renderer();
  auto scale = [r] { return port_slot_call<port_renderer_get_scale_op>(r->get_scale, "get_scale"); };
  auto set_scale = [r](float v) { port_slot_call<port_renderer_set_scale_op>(r->set_scale, "set_scale", v); };
  EXPECT_EQ(scale(), 2.5f);
  // Scales of zero or less are ignored, so the 2.5 from the config stays.
  set_scale(-1.0f);
  set_scale(0.0f);
  EXPECT_EQ(scale(), 2.5f);
  set_scale(4.0f);
  EXPECT_EQ(scale(), 4.0f);
  // A zero scale_y gives 1. Neither the 4 set before nor the 3 still in config.scale is used.
  config.scale_y = 0.0f;
  EXPECT_EQ(port_slot_call<port_renderer_init_op>(r->init, "init", static_cast<const port_gpu_config*>(&config)), 1);
  EXPECT_EQ(scale(), 1.0f);

  uint32_t saved = port_gs_test;
  port_slot_call<port_renderer_gs_test_op>(r->set_gs_test, "set_gs_test", 0x3000Fu);
  EXPECT_EQ(port_gs_test, 0x3000Fu);
  port_gs_test = saved;
  EXPECT_EQ(port_slot_call<port_renderer_op>(r->op12, "op12"), 1);
  EXPECT_EQ(port_slot_call<port_renderer_op>(r->frame_begin, "frame_begin"), 1);
  EXPECT_EQ(port_slot_call<port_renderer_texture_upload_op>(r->texture_upload, "upload", 1u, 2u, 3u, 4u, 5u), 1);
  port_hal_shutdown();
}

TEST(renderer, fit_rect_letterboxes) {
  struct row {
    const char* label;
    int32_t W, H, w, h, mode, integer;
    int32_t x, y, width, height;
  };
  // Row 1: 448 fits twice into 1080, so the height is 896, the 4:3 width 896 x 4 / 3 = 1194.67
  // rounds to 1195, and the left edge (1920 - 1195) / 2 is cut to 362. The mode 2 rows agree with
  // a ratio of 854:480: 1920 x 480 / 854 gives 1079, and 896 x 854 / 480 gives 1594. When no whole
  // factor fits, as for 320 by 240, the rectangle still fills what the output allows. A negative
  // output width counts as 0, and a source without width gets the whole output.
  static const row rows[] = {
      {"4:3 integer", 1920, 1080, 640, 448, 1, 1, 362, 92, 1195, 896},
      {"4:3", 1920, 1080, 640, 448, 1, 0, 240, 0, 1440, 1080},
      {"stretch", 1920, 1080, 640, 448, 0, 0, 0, 0, 1920, 1080},
      {"stretch integer", 1920, 1080, 640, 448, 0, 1, 320, 92, 1280, 896},
      {"output smaller than the frame", 320, 240, 640, 448, 1, 1, 0, 0, 320, 240},
      {"tall output", 800, 1200, 640, 448, 1, 0, 0, 300, 800, 600},
      {"wide base", 1920, 1080, 854, 448, 2, 0, 0, 0, 1920, 1079},
      {"wide base integer", 1920, 1080, 854, 448, 2, 1, 163, 92, 1594, 896},
      {"no output", -5, 600, 640, 448, 1, 0, 0, 0, 0, 600},
      {"no source", 800, 600, 0, 448, 1, 0, 0, 0, 800, 600},
  };
  for (int i = 0; i < 10; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    // No row expects a negative number, so a cell the call left unwritten fails.
    int32_t out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(port_gfx_fit_rect(r.W, r.H, r.w, r.h, r.mode, r.integer, out), 0);
    EXPECT_EQ(out[0], r.x);
    EXPECT_EQ(out[1], r.y);
    EXPECT_EQ(out[2], r.width);
    EXPECT_EQ(out[3], r.height);
  }
  EXPECT_EQ(port_hier_link(1, 2, 3), 3);
}
