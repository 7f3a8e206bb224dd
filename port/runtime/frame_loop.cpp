// The module's start-up after the data block, the game's system start and the frame loop: one
// pass is one displayed frame, paced inside the flip.
#include "port/runtime/frame_loop.h"

#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/renderer.h"
#include "port/host_imports.h"
#include "port/pads/game_pad.h"
#include "port/pads/pad_state.h"
#include "port/plugins/data_patches.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_list.h"
#include "port/plugins/plugin_status.h"
#include "port/plugins/rule_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/boot_report.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/port_pool.h"

uint32_t port_boot_frame_limit = 800;
bool port_boot_timing;
int32_t port_boot_timing_from;
const char* port_boot_capture;
FILE* port_state_hash_log;
FILE* port_timing_series;
FILE* port_picture_hash_log;
char port_boot_save_dir[port_boot_save_dir_size];

uint8_t port_low_page[port_low_page_size];
bool port_low_page_taken;

namespace {

void write_shadow_list(const char* prefix) {
  char path[512];
  int n = snprintf(path, sizeof path, "%s_shadows.txt", prefix);
  if (n < 0 || n >= static_cast<int>(sizeof path)) {
    // Cut to 511 characters it would name another file.
    port_path_too_long(prefix, "_shadows.txt");
  }
  FILE* f = port_open_output(path);
  for (const port_guest_shadow* s = port_guest_shadows; s->size != 0; s++) {
    fprintf(f, "%x %x %x\n", s->address, s->size, s->port_address);
  }
  fclose(f);
}

}  // namespace

int32_t port_low_page_check() {
  // Address 0 is module memory like any other; hidden from the compiler, which would take it for null.
  uintptr_t zero = 0;
  __asm__("" : "+r"(zero));
  const uint8_t* low = reinterpret_cast<const uint8_t*>(zero);
  if (!port_low_page_taken) {
    __builtin_memcpy(port_low_page, low, port_low_page_size);
    port_low_page_taken = true;
    return -1;
  }
  for (uint32_t a = 0; a < port_low_page_size; a += 2) {
    uint16_t now, then;
    __builtin_memcpy(&now, low + a, 2);
    __builtin_memcpy(&then, port_low_page + a, 2);
    if (now != then) return static_cast<int32_t>((now & 0xff) != (then & 0xff) ? a : a + 1);
  }
  return -1;
}

namespace {

// A copy of the variable's value as it stood before any gameplay pack's code ran, or nullptr.
char* taken_env(const char* name) {
  const char* v = getenv(name);
  return v ? strdup(v) : nullptr;
}

// The saves' own rule for their folder, asked once before any pack runs.
void take_save_dir() {
  if (port_boot_save_dir[0] != 0) return;
  snprintf(port_boot_save_dir, sizeof port_boot_save_dir, "%s", port_save_dir());
}

}  // namespace

void port_boot_start() {
  if (!getenv("PORT_BOOT_PAD")) port_pad_live(1);

  // The paths the run uses are taken here, once: a pack's start code or hooks may rewrite the
  // environment's strings in memory, and neither the packs still to load nor the saves and
  // outputs may follow them.
  take_save_dir();
  char* plugins = taken_env("PORT_PLUGIN_DIR");
  char* adapters = taken_env("PORT_BOOT_ADAPTERS");
  char* state_hash = taken_env("PORT_BOOT_STATE_HASH");
  char* picture_hash = taken_env("PORT_BOOT_PICTURE_HASH");
  char* timing_series = taken_env("PORT_BOOT_TIMING_SERIES");
  char* ramdump = taken_env("PORT_BOOT_RAMDUMP");

  // The launcher's import judges a pack's patches against the same region.
  static_assert(port_data_patches_base == port_game_data_start &&
                port_data_patches_size == port_game_data_end - port_game_data_start);
  if (port_gameplay_load(nullptr, plugins)) {
    int32_t n = port_gameplay_apply_patches(port_game_data_start, port_game_data_start,
                                            port_game_data_end - port_game_data_start);
    const char* rules = port_gameplay_rules();
    // The pack's texts, in memory its start code could write (their terminators too).
    const char* id_text = port_gameplay_id();
    const char* name_text = rules[0] ? rules : "vanilla";
    char id[port_pack_text_max(64) + 1], name[port_pack_text_max(64) + 1];
    port_pack_text_bytes(reinterpret_cast<const uint8_t*>(id_text), static_cast<uint32_t>(strnlen(id_text, 64)), id, sizeof id);
    port_pack_text_bytes(reinterpret_cast<const uint8_t*>(name_text), static_cast<uint32_t>(strnlen(name_text, 64)), name,
                         sizeof name);
    if (n < 0) {
      // The pack never became active: the stop's own line says so, in place of the boot's (the
      // host names the pack; without its record the reason alone stands).
      if (!port_gameplay_stopped(port_pack_stop_patches, port_pack_patches_outside))
        fprintf(stderr, "[boot] the gameplay pack was refused: %s\n", port_pack_patches_outside);
      port_host_exit(3);
    }
    printf("[boot] gameplay plugin %s, rules %s (%d hooks), %d data patches\n", id, name,
           rules[0] ? port_rules_hooks() : 0, n);
  }

  for (const char* const* name = port_data_unresolved; *name; name++) {
    printf("[boot] data unresolved %s\n", *name);
  }
  if (adapters) port_adapter_log = port_open_output(adapters);
  if (state_hash) {
    port_state_hash_log = port_open_output(state_hash);
    fputs("flip,sys_ptr,sys_mode,fight_nodes,sys_hash,plw0_hash,plw1_hash,frame_hash\n", port_state_hash_log);
  }
  if (picture_hash) port_picture_hash_log = port_open_output(picture_hash);
  if (timing_series && port_boot_timing) port_timing_series = port_open_output(timing_series);
  if (ramdump) {
    port_ramdump_write("init");
    write_shadow_list(ramdump);
  }
  char* taken[] = {plugins, adapters, state_hash, picture_hash, timing_series, ramdump};
  for (char* copy : taken) free(copy);
  // Without it the run ends at the game's first title-waiting step (player runs set it).
  if (!getenv("PORT_BOOT_PAST_TITLE")) {
    demo_wait_jmp__145[0] = port_slot_of(&port_title_entry_hash_check);
  }
}

extern "C" {

int32_t port_flInitialize() {
  flInitialize();
  flAllocMemory(1640);  // reserved, never used
  mlPADInitialize();
  port_mem_set_hooks();
  port_on_guest_init();
  return 1;
}

void port_on_guest_init() {
  int32_t at = port_low_page_check();
  if (at >= 0) printf("[boot] frame %u: write below 0x1000 at 0x%X\n", port_flip_count, at);
  if (port_boot_frame_limit == 0) port_boot_report();
}

int32_t port_flFlip() {
  port_on_flip();
  flFlip();
  port_on_input();
  port_on_frame();
  return 1;
}

void port_guest_main() {
  port_flInitialize();
  flSetRenderState(20, 0);
  CS_System_Init();
  CS_InitLoad__as__i32();
  for (;;) port_frame();
}

}  // extern "C"

void port_frame() {
  VBlankInIrq();
  SysTransReset__as__i32();
  RenderEndFlag = 0;
  FukaFlag = 0;
  OverIntFlag = 0;
  Main_Loop__as__i32();
  sdSoundServerN__as__i32();
  flBeginRender();
  flSetRenderState(93, 50);
  flSetRenderState(97, 0);
  GameTrans__as__i32();
  FukaFlag = 1;
  port_frame_clear();
  if (port_gpu_active()) {
    port_gpu_clear(0, 0);
  } else {
    port_zbuffer_clear();
  }
  SysTrans__as__i32();
  Reload_set__as__i32();
  flSetRenderState(93, 1);
  flEndRender();
  LoadTask__as__i32();
  port_flFlip();
}

FILE* port_open_output(const char* path) {
  FILE* f = fopen(path, "w");
  if (!f) {
    perror(path);
    port_host_exit(2);
  }
  return f;
}
