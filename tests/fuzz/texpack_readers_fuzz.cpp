// libFuzzer target for the readers of texture packs. The first byte picks the reader: "0" the
// PNG decoder, "1" inflate against zlib (both must agree on what zlib accepts), "2" the JSON
// reader, "3" a pack folder written from the input (plugin list, description, manifest, index).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/json.h"
#include "host/video/inflate.h"
#include "host/video/png_decode.h"
#include "host/video/texpack.h"
#include "tests/fuzz/fuzz_scratch.h"

// This program has no GPU texture table: nothing is ever attached.
bool host_gpu_texture_attach_pack(uint32_t, host_texpack_result*, const host_texpack_ops*) { return false; }

namespace {

void fuzz_png(const uint8_t* data, size_t size) {
  host_png_picture pic;
  const char* why = host_png_decode(data, size, &pic);
  if (!why) {
    // Touch every pixel so that a short buffer shows up under the address sanitizer.
    size_t n = static_cast<size_t>(pic.width) * pic.height;
    volatile uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) sum = sum + (pic.rgba ? pic.rgba[i] : pic.indices[i]);
  } else if (pic.rgba || pic.indices || pic.width || pic.height) {
    abort();
  }
  host_png_free(&pic);
}

void fuzz_inflate(const uint8_t* data, size_t size) {
  // Output size from the first two bytes, the stream after them.
  if (size < 2) return;
  size_t out_size = (static_cast<size_t>(data[0]) << 8 | data[1]) * 4;
  data += 2, size -= 2;
  std::vector<uint8_t> ours(out_size + 1, 0), theirs(out_size + 16, 0);
  bool ok = host_inflate(data, size, ours.data(), out_size);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return;
  z.next_in = const_cast<uint8_t*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = theirs.data();
  z.avail_out = static_cast<uInt>(theirs.size());
  int rc = inflate(&z, Z_FINISH);
  size_t produced = z.total_out;
  inflateEnd(&z);
  // zlib took the whole stream with its checksum and made exactly out_size bytes: so must we.
  if (rc == Z_STREAM_END && produced == out_size) {
    if (!ok || memcmp(ours.data(), theirs.data(), out_size) != 0) abort();
  }
  if (ok && rc == Z_STREAM_END && produced != out_size) abort();
  if (ok && rc == Z_STREAM_END && memcmp(ours.data(), theirs.data(), out_size) != 0) abort();
}

void fuzz_json(const uint8_t* data, size_t size) {
  host_json* t = host_json_parse(reinterpret_cast<const char*>(data), size);
  host_json_int(t, "a", 0);
  host_json_text(t, "b");
  host_json_free(t);
}

// Four files separated by 0xFF bytes: plugin.json, manifest.json, index.json, a.png.
void fuzz_pack(const uint8_t* data, size_t size) {
  static std::string root = [] {
    std::string r = fuzz_scratch_folder("texpack_fuzz");
    std::filesystem::create_directories(r + "/plugins/p");
    std::ofstream(r + "/plugins.json") << "{\"enabled\":[\"p\"]}";
    return r;
  }();
  const char* names[4] = {"plugin.json", "manifest.json", "index.json", "a.png"};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = at;
    while (end < size && data[end] != 0xFF) ++end;
    std::ofstream(root + "/plugins/p/" + names[i], std::ios::binary)
        .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(end - at));
    at = end < size ? end + 1 : end;
  }
  setenv("VEXA_TEXPACK_SYNC", "1", 1);
  if (host_texpack_load(root.c_str(), "") > 0) {
    // Ask for a few plain textures so that matching, decoding and composing run too.
    uint8_t idx[64] = {}, pal[256 * 4] = {};
    for (int w = 1; w <= 8; ++w) {
      host_texpack_result* r = host_texpack_lookup(idx, 8, w % 2 ? 19 : 20, 0, 0, w, 8, pal, 0);
      if (!r) continue;
      uint32_t* out = nullptr;
      if (host_texpack_compose(r, w % 3, &out) == 1) free(out);
      host_texpack_release(r);
    }
  }
  host_texpack_shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  switch (data[0]) {
    case '0': fuzz_png(data + 1, size - 1); break;
    case '1': fuzz_inflate(data + 1, size - 1); break;
    case '2': fuzz_json(data + 1, size - 1); break;
    case '3': fuzz_pack(data + 1, size - 1); break;
    default: break;
  }
  return 0;
}
