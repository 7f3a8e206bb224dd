// Texture packs: pictures that replace the game's indexed textures by content. The GPU imports
// load the pack at GPU start and hand each indexed upload to the lookup.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// Unloads any pack and loads the enabled one; its scale, or 0 when none is active.
int host_texpack_load(const char* settings_folder, const char* plugin_folder);
// The run's folders for the two above: the save folder (PORT_SAVE_DIR, which the start sets; ""
// when unset, and then no pack is read) and VEXA_PLUGIN_DIR ("" for the save folder's plugins).
void host_texpack_folders(const char** settings_folder, const char** plugin_folder);
// The software path, where no texture pack acts: each enabled pack the check takes is said once
// as not used ("plugins: ID not used: ..."), one it refuses as refused; none is loaded.
void host_texpack_pass_over(const char* settings_folder, const char* plugin_folder);
constexpr const char* host_texpack_software_reason = "the game draws on the processor, where no texture pack acts";

// What the latest load or pass-over made of an enabled texture pack: a state of the status file
// (port/plugins/plugin_status.h) and the reason as its line gives it, in the order they were tried.
struct host_texpack_verdict {
  std::string id;
  const char* state;
  std::string reason;
};
const std::vector<host_texpack_verdict>& host_texpack_verdicts();
// At a run's first frame, when the picture path is settled: the texture packs' verdicts put into
// the save folder's status file beside the game module's (the software path's when no GPU start
// loaded them), before any stop of the run takes that file.
void host_texpack_settle(bool gpu_started);

// The active pack's scale, or 0.
int host_texpack_scale();
// Stops and joins the workers and frees every table; no pack is active afterwards.
void host_texpack_shutdown();

struct host_texpack_result;  // the matches of one upload, owned by the texture it is attached to

// What travels with a result to the GPU texture table.
struct host_texpack_ops {
  int scale;
  int (*compose)(host_texpack_result* result, int scale2x_passes, uint32_t** out);
  void (*release)(host_texpack_result* result);
};

// The pack pictures matching an indexed upload, or null.
host_texpack_result* host_texpack_lookup(const uint8_t* indices, int row_width, int format, int x, int y, int width,
                                         int height, const uint8_t* palette, int palette_format);
// The replacement picture of a result: 1 with *out (the caller frees it), 0 while pictures still
// decode, -1 when none can be made.
int host_texpack_compose(host_texpack_result* result, int scale2x_passes, uint32_t** out);
void host_texpack_release(host_texpack_result* result);
// Gives the result to texture id; an id that holds no texture releases it at once.
void host_texpack_attach(uint32_t texture, host_texpack_result* result, const host_texpack_ops* ops);
// The 16 x {red, green, blue, alpha} colour signature of a width x height RGBA picture.
void host_texpack_signature(const uint32_t* rgba, int width, int height, uint8_t out[64]);

// Owned by the GPU texture table: when id holds a texture, drops its replacement (and the bytes
// counted for it) and any earlier result (through its release), stores result and ops and
// returns true; false when id holds no texture.
bool host_gpu_texture_attach_pack(uint32_t texture, host_texpack_result* result, const host_texpack_ops* ops);
