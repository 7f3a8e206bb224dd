// Texture pack loading: the plugin list, one texture pack's description, manifest and index,
// and the workers that read, verify and decode its pictures on demand. Packs come from
// strangers: every name that becomes part of a path is checked against a narrow character set.
#include "host/video/texpack.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/json.h"
#include "host/pack_links.h"
#include "host/sha256.h"
#include "host/video/png_decode.h"
#include "host/video/texpack_check.h"
#include "host/video/texpack_state.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_status.h"

// Keeps at most one texture pack active in the global host_texpack and decodes its pictures lazily
// on up to four threads. Loading walks the enabled plugins in id order, fills the tables from what
// host_texpack_check returns, marks the pack active by setting its id, and then starts the
// workers. A picture goes from state 0 (idle) to 1 (queued or decoding) to 2 (decoded) or 3
// (failed); trimming the cache takes it from 2 back to 0. The queue, the states and the cache
// count are shared under host_texpack_lock, while the tables are built and freed only when no
// worker runs.
host_texpack_pack host_texpack;
host_lock host_texpack_lock = HOST_LOCK_INIT;
// Signalled once per queued picture, and broadcast by the shutdown so that every sleeping worker
// sees the stop flag.
host_cond host_texpack_work_available = HOST_COND_INIT;
// Broadcast after each finished picture, decoded or failed. The wake may be for another picture,
// so a waiter has to look at its own picture's state again.
host_cond host_texpack_work_done = HOST_COND_INIT;

namespace {

void worker(void*);

// The reason may quote the pack's file names.
void log_refusal(const char* id, const char* reason) {
  fprintf(stderr, "plugins: %s refused: %s\n", port_pack_text(id).c_str(), port_pack_text(reason).c_str());
}

// Checks one texture pack and makes it the active one; the refusal reason, or null.
const char* load_pack(const char* id, const std::string& folder, const host_json* plugin, std::string* version) {
  host_texpack_checked checked;
  if (const char* why = host_texpack_check(id, folder, plugin, &checked)) return why;
  *version = checked.version;
  const std::vector<host_texpack_pending_picture>& pictures = checked.pictures;
  const std::vector<int32_t>& sizes = checked.sizes;
  const std::vector<host_texpack_tile_entry>& tiles = checked.tiles;
  const std::vector<int>& tile_sizes = checked.tile_sizes;
  const std::vector<std::pair<int32_t, int32_t>>& whole_sizes = checked.whole_sizes;
  int scale = checked.scale;
  host_texpack_pack& p = host_texpack;
  size_t count = pictures.size();
  // An empty table still asks for one element, so a null pointer here means that memory ran out
  // and not that the pack is empty.
  p.pictures = static_cast<host_texpack_picture*>(calloc(count ? count : 1, sizeof(host_texpack_picture)));
  p.tiles = static_cast<host_texpack_tile*>(calloc(tiles.empty() ? 1 : tiles.size(), sizeof(host_texpack_tile)));
  p.whole_sizes = static_cast<int32_t(*)[2]>(calloc(whole_sizes.empty() ? 1 : whole_sizes.size(), sizeof(int32_t[2])));
  p.folder = strdup(folder.c_str());
  // An early return leaves the tables half built; look_at_packs calls free_tables after any
  // refusal, so nothing is released here.
  if (!p.pictures || !p.tiles || !p.whole_sizes || !p.folder) return "out of memory";
  for (size_t i = 0; i < count; ++i) {
    host_texpack_picture& r = p.pictures[i];
    r.name = strdup(pictures[i].name.c_str());
    if (!r.name) return "out of memory";
    // The count grows with each copied name, so that free_tables after a failure in this loop
    // visits exactly the pictures that own one.
    p.picture_count = static_cast<int>(i + 1);
    // The check has let through only digests of 64 characters, so 65 bytes take in the terminating
    // zero that strcmp in decode_picture needs.
    memcpy(r.digest, pictures[i].digest.c_str(), 65);
    r.w = sizes[i * 2];
    r.h = sizes[i * 2 + 1];
  }
  p.picture_count = static_cast<int>(count);
  for (size_t i = 0; i < tiles.size(); ++i) {
    p.tiles[i] = tiles[i].tile;
    // The check knows pictures by position only; the position becomes a pointer here. It stays
    // good because the picture table is not resized or reordered until free_tables.
    p.tiles[i].picture = &p.pictures[tiles[i].picture];
  }
  // host_texpack_find searches by halves and needs ascending hashes. The further keys (picture,
  // then y, then x) give tiles with equal hashes a fixed order, whatever order the index listed
  // them in.
  std::sort(p.tiles, p.tiles + tiles.size(), [](const host_texpack_tile& a, const host_texpack_tile& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    if (a.picture != b.picture) return a.picture < b.picture;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
  });
  p.tile_count = static_cast<int>(tiles.size());
  p.tile_size_count = static_cast<int>(tile_sizes.size());
  // read_index admits at most eight distinct tile sizes, which bounds this copy.
  for (size_t i = 0; i < tile_sizes.size(); ++i) p.tile_sizes[i] = tile_sizes[i];
  for (size_t i = 0; i < whole_sizes.size(); ++i) {
    p.whole_sizes[i][0] = whole_sizes[i].first;
    p.whole_sizes[i][1] = whole_sizes[i].second;
  }
  p.whole_size_count = static_cast<int>(whole_sizes.size());
  p.scale = scale;
  return nullptr;
}

// Frees every table and resets the pack to empty; the workers must be gone.
void free_tables() {
  host_texpack_pack& p = host_texpack;
  for (int i = 0; i < p.picture_count; ++i) {
    free(p.pictures[i].name);
    free(p.pictures[i].rgba);
    free(p.pictures[i].indices);
  }
  free(p.pictures);
  free(p.tiles);
  free(p.whole_sizes);
  free(p.folder);
  // The reset also clears the stop flag, the id, the queue and the counters. Without it the
  // workers of the next pack would see stop set and leave at once.
  p = host_texpack_pack{};
}

// Reads, verifies and decodes one picture; the failure reason, or null with the picture filled.
const char* decode_picture(host_texpack_picture* r, const char* folder, int scale, host_png_picture* png,
                           bool* signature_made, uint8_t signature[64], bool* opaque) {
  std::string path = std::string(folder) + "/" + r->name + ".png";
  size_t size = 0;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(host_file_read(path.c_str(), &size));
  if (!bytes) return "file missing";
  const char* why = nullptr;
  // The digest is checked on the first successful decode only. A picture that was trimmed and
  // queued again keeps its verified flag and skips the hash, but the header and size checks below
  // still run.
  if (!r->verified) {
    char hex[65];
    host_sha256_buffer(bytes, size, hex);
    if (strcmp(hex, r->digest) != 0) why = "sha256 differs from the manifest";
  }
  int32_t w = 0, h = 0;
  // Each later step runs only while no reason is set, so the first failure is the one reported and
  // the file's bytes are freed in one place.
  if (!why && !host_png_header(bytes, size, &w, &h)) why = "not a PNG";
  // The file must be exactly the original size times the scale: at scale 4 a 64x32 texture needs a
  // 256x128 picture. The products are taken in 64 bits so that they cannot overflow.
  if (!why && (static_cast<int64_t>(w) != static_cast<int64_t>(scale) * r->w ||
               static_cast<int64_t>(h) != static_cast<int64_t>(scale) * r->h))
    why = "wrong size";
  if (!why) why = host_png_decode(bytes, size, png);
  free(bytes);
  if (why) return why;
  *signature_made = false;
  // The signature and the opaque flag are made once, from RGBA pictures only. Indexed pictures
  // leave signature_made false, and the worker then keeps the fields as they are.
  if (!r->verified && png->rgba) {
    host_texpack_signature(png->rgba, png->width, png->height, signature);
    // Opaque means that the top byte of every pixel is exactly 0x80; one pixel with 0xFF there
    // already makes it false, and the scan stops at the first mismatch.
    bool all = true;
    for (int64_t i = 0, n = static_cast<int64_t>(png->width) * png->height; i < n && all; ++i)
      all = (png->rgba[i] >> 24) == 0x80;
    *opaque = all;
    *signature_made = true;
  }
  return nullptr;
}

// Thread body: takes pictures from the head of the queue until the stop flag is set. The lock is
// held throughout except during the decode, so several workers can decode at once while the queue
// and the results stay consistent.
void worker(void*) {
  host_texpack_pack& p = host_texpack;
  host_lock_exclusive(&host_texpack_lock);
  for (;;) {
    while (!p.queue_head && !p.stop) host_cond_wait(&host_texpack_work_available, &host_texpack_lock);
    // Stop wins over waiting work: pictures still in the queue are left undecoded.
    if (p.stop) break;
    host_texpack_picture* r = p.queue_head;
    p.queue_head = r->next_queued;
    // Taking the last picture must clear the tail too, or host_texpack_queue would append to a
    // picture that is no longer in the queue.
    if (!p.queue_head) p.queue_tail = nullptr;
    r->next_queued = nullptr;
    // Fields read outside the lock are written only while the picture is in state 1, by us.
    const char* folder = p.folder;
    int scale = p.scale;
    host_unlock_exclusive(&host_texpack_lock);

    // Results gather in locals and reach the picture only under the lock, so other threads do not
    // see it half filled.
    host_png_picture png{};
    uint8_t signature[64];
    bool signature_made = false, opaque = false;
    const char* why = decode_picture(r, folder, scale, &png, &signature_made, signature, &opaque);

    host_lock_exclusive(&host_texpack_lock);
    if (!why) {
      r->indexed = png.indices != nullptr;
      if (signature_made) {
        memcpy(r->signature, signature, 64);
        r->opaque = opaque;
      }
      r->rgba = png.rgba;
      r->indices = png.indices;
      r->width = png.width;
      r->height = png.height;
      r->verified = true;
      // Must match the sum in host_texpack_trim, which takes the same amount off again. A 512x256
      // picture counts 524288 bytes as RGBA and 131072 as indices.
      p.cache_bytes += static_cast<uint64_t>(png.width) * png.height * (png.rgba ? 4 : 1);
      r->state = 2;
      ++p.decoded;
    } else {
      // Only the first ten failures are printed; later ones are still counted.
      if (p.errors++ < 10)
        fprintf(stderr, "[texpack] %s: %s: original used\n", port_pack_text(r->name).c_str(), port_pack_text(why).c_str());
      // State 3 is final while the pack is loaded: host_texpack_queue accepts state 0 only, so a
      // broken picture is not tried again.
      r->state = 3;
    }
    host_cond_wake_all(&host_texpack_work_done);
  }
  host_unlock_exclusive(&host_texpack_lock);
}

long processor_count() { return sysconf(_SC_NPROCESSORS_ONLN); }

// The cache limit in bytes, from a setting in MiB: "64" gives 67108864. Unset, malformed or
// out-of-range text gives the default of 512 MiB.
uint64_t cache_limit() {
  const char* mb = getenv("VEXA_TEXPACK_CACHE_MB");
  if (mb && *mb) {
    char* stop = nullptr;
    unsigned long long v = strtoull(mb, &stop, 10);
    // strtoull accepts a minus sign and wraps the value, hence the test of the first character.
    // *stop rejects trailing text such as "64x", and the upper bound keeps the shift by 20 from
    // losing bits.
    if (mb[0] != '-' && *stop == '\0' && v >= 16 && v <= (~0ull >> 20)) return static_cast<uint64_t>(v) << 20;
  }
  return 512ull << 20;
}

}  // namespace

// One worker below 4 processors, two from 4 to 7, four from 8 up. A failed processor query gives
// -1 and so one worker.
int host_texpack_worker_count(long processors) {
  if (processors < 4) return 1;
  return processors < 8 ? 2 : 4;
}

// Appends an idle picture to the queue; any other state makes the call do nothing, so a picture
// cannot be queued twice. It takes no lock itself: the caller must hold host_texpack_lock.
void host_texpack_queue(host_texpack_picture* picture) {
  host_texpack_pack& p = host_texpack;
  if (picture->state != 0) return;
  picture->state = 1;
  picture->next_queued = nullptr;
  if (p.queue_tail) {
    p.queue_tail->next_queued = picture;
  } else {
    p.queue_head = picture;
  }
  p.queue_tail = picture;
  host_cond_wake_one(&host_texpack_work_available);
}

// The caller must hold host_texpack_lock; the wait gives it up while sleeping and takes it back
// before returning.
void host_texpack_wait_done() { host_cond_wait(&host_texpack_work_done, &host_texpack_lock); }

// Frees decoded pictures, lowest stamp first, until the cache fits its limit. The caller must hold
// host_texpack_lock, and pixel pointers taken from a picture earlier may dangle afterwards.
void host_texpack_trim() {
  host_texpack_pack& p = host_texpack;
  while (p.cache_bytes > p.cache_limit) {
    host_texpack_picture* oldest = nullptr;
    for (int i = 0; i < p.picture_count; ++i) {
      host_texpack_picture* r = &p.pictures[i];
      if (r->state == 2 && (!oldest || r->stamp < oldest->stamp)) oldest = r;
    }
    // Only pictures in state 2 can be freed; when none is left the loop has to end even if the
    // count is still above the limit.
    if (!oldest) break;
    uint64_t bytes = static_cast<uint64_t>(oldest->width) * oldest->height * (oldest->rgba ? 4 : 1);
    p.cache_bytes -= std::min(bytes, p.cache_bytes);
    free(oldest->rgba);
    free(oldest->indices);
    oldest->rgba = nullptr;
    oldest->indices = nullptr;
    // Back to idle, so the next request can queue and decode it again.
    oldest->state = 0;
  }
}

// Returns the first tile in table order with this hash, or null; with no pack loaded the range is
// empty and the result is null.
const host_texpack_tile* host_texpack_find(uint64_t hash) {
  host_texpack_pack& p = host_texpack;
  const host_texpack_tile* end = p.tiles + p.tile_count;
  const host_texpack_tile* t =
      std::lower_bound(static_cast<const host_texpack_tile*>(p.tiles), end, hash, [](const host_texpack_tile& a, uint64_t h) { return a.hash < h; });
  return (t != end && t->hash == hash) ? t : nullptr;
}

int host_texpack_scale() { return host_texpack.id[0] ? host_texpack.scale : 0; }

// Also fine with no pack loaded: there is then nothing to join and the tables are null. A worker
// in the middle of a decode finishes that picture before it sees the flag.
void host_texpack_shutdown() {
  host_texpack_pack& p = host_texpack;
  host_lock_exclusive(&host_texpack_lock);
  p.stop = true;
  host_cond_wake_all(&host_texpack_work_available);
  // The lock must be released before the joins, since a worker needs it to wake up and leave.
  host_unlock_exclusive(&host_texpack_lock);
  for (int i = 0; i < p.worker_count; ++i) host_thread_join(p.workers[i]);
  p.worker_count = 0;
  free_tables();
}

void host_texpack_folders(const char** settings_folder, const char** plugin_folder) {
  const char* saves = getenv("PORT_SAVE_DIR");
  const char* plugins = getenv("VEXA_PLUGIN_DIR");
  *settings_folder = saves ? saves : "";
  *plugin_folder = plugins ? plugins : "";
}

int host_texpack_load(const char* settings_folder, const char* plugin_folder) {
  return host_texpack_load_with_workers(settings_folder, plugin_folder, host_texpack_worker_count(processor_count()));
}

namespace {

std::vector<host_texpack_verdict> verdicts;

// One verdict per id: a later one replaces the earlier in its place. A pack recorded as loaded
// turns into a refused one this way when no worker thread starts.
void give_verdict(const std::string& id, const char* state, const std::string& reason) {
  for (host_texpack_verdict& v : verdicts)
    if (v.id == id) {
      v.state = state;
      v.reason = reason;
      return;
    }
  verdicts.push_back({id, state, reason});
}

void refuse(const std::string& id, const char* reason) {
  log_refusal(id.c_str(), reason);
  give_verdict(id, port_pack_refused, reason);
}

void pass_over(const std::string& id, const std::string& reason) {
  fprintf(stderr, "plugins: %s not used: %s\n", port_pack_text(id).c_str(), port_pack_text(reason).c_str());
  give_verdict(id, port_pack_not_used, reason);
}

// The enabled texture packs in the game's order, each checked: the first acceptable one loaded
// when `load`, else (the software path) every acceptable one passed over. A pack the game module
// judged already (one holding a link or what is no plain file, or whose plugin.json it cannot
// read) gets no second verdict here.
void look_at_packs(const char* settings_folder, const char* plugin_folder, bool load) {
  verdicts.clear();
  if (!settings_folder || !*settings_folder) return;
  // The ids the game takes, read as the game reads the list.
  std::vector<std::string> ids;
  host_plugin_list_read(settings_folder, &ids);
  std::sort(ids.begin(), ids.end());
  std::string plugins = (plugin_folder && *plugin_folder) ? plugin_folder : std::string(settings_folder) + "/plugins";
  for (const std::string& id : ids) {
    std::string folder = plugins + "/" + id;
    if (host_pack_refusal(folder)) continue;
    host_json* plugin = host_json_read_file(folder.c_str(), "plugin.json", true);
    if (!plugin || strcmp(host_json_text(plugin, "kind"), "texture-pack") != 0) {
      host_json_free(plugin);
      continue;
    }
    if (!load) {
      host_texpack_checked checked;
      const char* why = host_texpack_check(id.c_str(), folder, plugin, &checked);
      host_json_free(plugin);
      if (why) refuse(id, why);
      else pass_over(id, host_texpack_software_reason);
      continue;
    }
    // The first pack that loads wins; later ones are passed over without being checked.
    if (host_texpack.id[0]) {
      pass_over(id, std::string("texture pack ") + host_texpack.id + " is already active");
      host_json_free(plugin);
      continue;
    }
    std::string version;
    const char* why = load_pack(id.c_str(), folder, plugin, &version);
    host_json_free(plugin);
    if (why) {
      refuse(id, why);
      // Drops whatever load_pack had built, so that the next id starts from empty tables.
      free_tables();
      continue;
    }
    // A non-empty id is what marks a pack as active, so it is set only after load_pack has
    // succeeded.
    snprintf(host_texpack.id, sizeof host_texpack.id, "%s", id.c_str());
    fprintf(stderr, "plugins: %s %s (texture pack): %d images at %dx, %d tiles\n", port_pack_text(id).c_str(),
            port_pack_text(version).c_str(),
            host_texpack.picture_count, host_texpack.scale, host_texpack.tile_count);
    give_verdict(id, port_pack_loaded, "");
  }
}

}  // namespace

const std::vector<host_texpack_verdict>& host_texpack_verdicts() { return verdicts; }

void host_texpack_pass_over(const char* settings_folder, const char* plugin_folder) {
  host_texpack_shutdown();
  look_at_packs(settings_folder, plugin_folder, false);
}

// The old pack is unloaded first, even if no new one is found. The count is clamped to 1..4, and
// the workers start last, when the tables and settings they read are complete.
int host_texpack_load_with_workers(const char* settings_folder, const char* plugin_folder, int want) {
  host_texpack_shutdown();
  if (want < 1) want = 1;
  if (want > 4) want = 4;
  look_at_packs(settings_folder, plugin_folder, true);
  host_texpack_pack& p = host_texpack;
  if (!p.id[0]) return 0;
  p.cache_limit = cache_limit();
  const char* sync = getenv("VEXA_TEXPACK_SYNC");
  p.sync = sync && sync[0] == '1';
  while (p.worker_count < want && host_thread_start(&p.workers[p.worker_count], worker, nullptr) == 0) ++p.worker_count;
  // Fewer workers than wanted is accepted, but with none a queued picture would stay in state 1
  // for good, so the pack is refused and unloaded.
  if (p.worker_count == 0) {
    std::string id = p.id;
    refuse(id, "no worker thread");
    host_texpack_shutdown();
    return 0;
  }
  return p.scale;
}
