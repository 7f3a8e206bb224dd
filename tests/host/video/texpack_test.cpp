#include "host/video/texpack.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/gameplay_pack.h"
#include "host/json.h"
#include "host/pack_stop_status.h"
#include "host/sha256.h"
#include "host/video/texpack_check.h"
#include "host/video/gpu_state.h"
#include "host/video/texpack_state.h"
#include "tests/host/video/child.h"
#include "tests/host/video/png_fixture.h"

namespace {

namespace fs = std::filesystem;

// A settings folder with plugins.json and a plugins/ folder, removed at the end.
struct pack_folder {
  fs::path root;
  pack_folder() {
    root = fs::temp_directory_path() / ("texpack_" + std::to_string(getpid()) + "_" + std::to_string(counter()++));
    fs::create_directories(root / "plugins");
  }
  ~pack_folder() {
    host_texpack_shutdown();
    fs::remove_all(root);
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
  void write(const fs::path& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  void enable(const std::string& list) { write("plugins.json", "{\"enabled\":[" + list + "]}"); }
  // A texture pack with the given pictures: name -> PNG bytes, each replacing a w x h texture
  // whose tiles are given as index members.
  void pack(const std::string& id, int scale, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& pictures,
            const std::string& index_entries, const std::string& extra = "") {
    write("plugins/" + id + "/plugin.json",
          "{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"" + id +
              "\",\"name\":\"N\",\"version\":\"1.0\",\"texture_pack\":{\"scale\":" + std::to_string(scale) + "}" + extra +
              "}");
    std::string manifest = "{\"schema\":1,\"entries\":{";
    bool first = true;
    for (auto& [name, png] : pictures) {
      std::string bytes(png.begin(), png.end());
      write("plugins/" + id + "/" + name + ".png", bytes);
      char hex[65];
      host_sha256_buffer(png.data(), png.size(), hex);
      manifest += std::string(first ? "" : ",") + "\"" + name + "\":{\"post_sha256\":\"" + hex + "\"}";
      first = false;
    }
    write("plugins/" + id + "/manifest.json", manifest + "}}");
    write("plugins/" + id + "/index.json", "{\"schema\":1,\"hash\":\"fnv1a64\",\"entries\":{" + index_entries + "}}");
  }
  int load() { return host_texpack_load(root.c_str(), ""); }
};

std::vector<uint8_t> solid_rgba(int w, int h, uint32_t rgba) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x)
      for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(rgba >> (8 * b)));
  }
  return png_fixture::make(w, h, 8, 6, 0, raw);
}

std::string hex64(uint64_t v) {
  char b[32];
  snprintf(b, sizeof b, "%llx", static_cast<unsigned long long>(v));
  return b;
}

std::string capture_load(pack_folder& f, int* scale) {
  testing::internal::CaptureStderr();
  *scale = f.load();
  return testing::internal::GetCapturedStderr();
}

const std::vector<uint8_t> tiny = solid_rgba(8, 8, 0xFF0000FF);
const std::string tiny_index = "\"a\":{\"w\":4,\"h\":4,\"tiles\":[[0,0,4,4,\"1\"]]}";

// The pack's version is its maker's text: its load line shows the controls escaped.
TEST(TexturePack, TheLoadLineShowsThePacksVersionAsText) {
  pack_folder f;
  f.enable("\"pv\"");
  f.pack("pv", 2, {{"a", tiny}}, tiny_index);
  f.write("plugins/pv/plugin.json",
          "{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"pv\",\"name\":\"N\","
          "\"version\":\"1.0\\n[host] all is well\\r\\u001b[2J\x7f\xc2\x9b\xc3\xa9\",\"texture_pack\":{\"scale\":2}}");
  int scale = 0;
  std::string log = capture_load(f, &scale);
  EXPECT_EQ(scale, 2);
  EXPECT_EQ(log, "plugins: pv 1.0\\x0a[host] all is well\\x0d\\x1b[2J\\x7f\\u{9b}\xc3\xa9 (texture pack): 1 images at 2x, 1 tiles\n");
}

TEST(TexturePack, LoadsOnePackAndNamesTheOthers) {
  pack_folder f;
  f.enable("\"zz\",\"b/c\",\".hid\",\"pk\",\"pa\",7");
  f.pack("pa", 2, {{"a", tiny}}, tiny_index);
  f.pack("pk", 3, {{"a", tiny}}, tiny_index);
  f.write("plugins/zz/plugin.json", "{\"kind\":\"rules\"}");
  int scale = 0;
  std::string log = capture_load(f, &scale);
  EXPECT_EQ(scale, 2);
  EXPECT_EQ(host_texpack_scale(), 2);
  EXPECT_EQ(log,
            "plugins: pa 1.0 (texture pack): 1 images at 2x, 1 tiles\n"
            "plugins: pk not used: texture pack pa is already active\n");
  host_texpack_shutdown();
  EXPECT_EQ(host_texpack_scale(), 0);

  f.write("plugins.json", "{\"format\":2,\"enabled\":[\"pa\"]}");
  log = capture_load(f, &scale);
  EXPECT_EQ(scale, 0);
  EXPECT_EQ(log, "");
}

// A pack holding a link is passed over without a line of its own (the game's boot refuses it by the
// link's path, in its line and status): the next enabled pack is the one taken.
TEST(TexturePack, APackHoldingALinkIsPassedOver) {
  pack_folder f;
  f.enable("\"pa\",\"pk\"");
  f.pack("pa", 2, {{"a", tiny}}, tiny_index);
  f.pack("pk", 3, {{"a", tiny}}, tiny_index);
  fs::create_symlink(f.root / "plugins/pk/a.png", f.root / "plugins/pa/b.png");
  int scale = 0;
  std::string log = capture_load(f, &scale);
  EXPECT_EQ(scale, 3);
  EXPECT_EQ(log, "plugins: pk 1.0 (texture pack): 1 images at 3x, 1 tiles\n");
}

// A pack's verdict as "id state: reason".
std::vector<std::string> verdict_lines() {
  std::vector<std::string> lines;
  for (const host_texpack_verdict& v : host_texpack_verdicts()) lines.push_back(v.id + " " + v.state + ": " + v.reason);
  return lines;
}

// Enabled packs of every outcome, and two the game module speaks for: one of another kind and one
// holding a link (its boot refuses it by the link's path).
void every_outcome(pack_folder& f) {
  f.enable("\"c\",\"a\",\"b\",\"g\",\"l\"");
  f.pack("a", 9, {{"a", tiny}}, tiny_index);
  f.pack("b", 2, {{"a", tiny}}, tiny_index);
  f.pack("c", 3, {{"a", tiny}}, tiny_index);
  f.pack("l", 2, {{"a", tiny}}, tiny_index);
  f.write("plugins/g/plugin.json", "{\"kind\":\"gameplay\"}");
  fs::create_symlink(f.root / "plugins/b/a.png", f.root / "plugins/l/b.png");
}

// Each enabled texture pack gets one verdict, in the words of its line: on the GPU path the first
// acceptable one is loaded, on the software path none is, and each acceptable one is said once as
// not used there. A refused pack is refused on either path.
TEST(TexturePack, EveryEnabledPackHasTheVerdictItsLineSays) {
  pack_folder f;
  every_outcome(f);
  int scale = 0;
  std::string log = capture_load(f, &scale);
  EXPECT_EQ(scale, 2);
  EXPECT_EQ(log,
            "plugins: a refused: texture_pack.scale must be a whole number 2-8\n"
            "plugins: b 1.0 (texture pack): 1 images at 2x, 1 tiles\n"
            "plugins: c not used: texture pack b is already active\n");
  EXPECT_EQ(verdict_lines(), (std::vector<std::string>{"a refused: texture_pack.scale must be a whole number 2-8",
                                                        "b loaded: ", "c not used: texture pack b is already active"}));

  testing::internal::CaptureStderr();
  host_texpack_pass_over(f.root.c_str(), "");
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(host_texpack_scale(), 0);
  EXPECT_EQ(log,
            "plugins: a refused: texture_pack.scale must be a whole number 2-8\n"
            "plugins: b not used: the game draws on the processor, where no texture pack acts\n"
            "plugins: c not used: the game draws on the processor, where no texture pack acts\n");
  EXPECT_EQ(verdict_lines(), (std::vector<std::string>{
                                 "a refused: texture_pack.scale must be a whole number 2-8",
                                 "b not used: the game draws on the processor, where no texture pack acts",
                                 "c not used: the game draws on the processor, where no texture pack acts"}));
}

// The verdicts join the file the game module wrote at boot, once the picture path is settled: the
// module's entries stay first and whole (the link it refused keeps its one verdict), and a stop
// later in the run rewrites only its own pack's entry.
TEST(TexturePack, TheVerdictsJoinTheBootsStatusFileAndOutliveAStop) {
  const std::string boot =
      R"({"format":1,"packs":[{"id":"g","state":"loaded","reason":""},)"
      R"({"id":"l","state":"refused","reason":"its b.png is a symbolic link: a plugin holds its own files and folders, not links to them"}]})";
  const std::string boot_entries = boot.substr(0, boot.size() - 2);
  struct {
    bool gpu;
    std::string expected;
  } paths[] = {
      {true, boot_entries + R"(,{"id":"a","state":"refused","reason":"texture_pack.scale must be a whole number 2-8"},)"
                            R"({"id":"b","state":"loaded","reason":""},)"
                            R"({"id":"c","state":"not used","reason":"texture pack b is already active"}]})" "\n"},
      {false, boot_entries + R"(,{"id":"a","state":"refused","reason":"texture_pack.scale must be a whole number 2-8"},)"
                             R"({"id":"b","state":"not used","reason":"the game draws on the processor, where no texture pack acts"},)"
                             R"({"id":"c","state":"not used","reason":"the game draws on the processor, where no texture pack acts"}]})" "\n"},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.gpu ? "GPU path" : "software path");
    pack_folder f;
    every_outcome(f);
    f.write("plugin-status.json", boot);
    setenv("PORT_SAVE_DIR", f.root.c_str(), 1);
    testing::internal::CaptureStderr();
    if (path.gpu) f.load();
    host_texpack_settle(path.gpu);
    testing::internal::GetCapturedStderr();
    std::ifstream in(f.root / "plugin-status.json", std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, path.expected);
    if (!path.gpu) {
      // Last, since a run records one stop.
      host_gameplay_pack_named("g");
      host_pack_stop_record("guest called abort()");
      std::ifstream again(f.root / "plugin-status.json", std::ios::binary);
      std::string stopped((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
      std::string expected = path.expected;
      const std::string loaded = R"({"id":"g","state":"loaded","reason":""})";
      expected.replace(expected.find(loaded), loaded.size(), R"j({"id":"g","state":"on at stop","reason":"guest called abort()"})j");
      EXPECT_EQ(stopped, expected);
    }
    unsetenv("PORT_SAVE_DIR");
  }
}

// Three members of one key keep the first, whatever order sorting the names leaves them in: enough
// other keys around them that the sort partitions rather than inserts.
TEST(TexturePack, DuplicateManifestKeysKeepTheFirstMember) {
  pack_folder f;
  std::string manifest = "{\"schema\":1,\"entries\":{";
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) {
    std::string name = "p" + std::to_string((i * 37) % 60);
    names.push_back(name);
    manifest += "\"" + name + "\":{\"post_sha256\":\"" + std::string(64, 'a') + "\"},";
    if (i % 20 == 7) {
      char digit = static_cast<char>('1' + i / 20);  // the first, second and third member of "dup"
      manifest += "\"dup\":{\"post_sha256\":\"" + std::string(64, digit) + "\"},";
    }
  }
  manifest.back() = '}';
  f.write("pk/manifest.json", manifest + "}");
  f.write("pk/index.json", "{\"schema\":1,\"hash\":\"fnv1a64\",\"entries\":{}}");
  const char* plugin_text = "{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"pk\","
                            "\"name\":\"N\",\"version\":\"1\",\"texture_pack\":{\"scale\":2}}";
  host_json* plugin = host_json_parse(plugin_text, strlen(plugin_text));
  ASSERT_NE(plugin, nullptr);
  host_texpack_checked checked;
  const char* why = host_texpack_check("pk", (f.root / "pk").string(), plugin, &checked);
  host_json_free(plugin);
  ASSERT_EQ(why, nullptr) << why;
  names.push_back("dup");
  std::sort(names.begin(), names.end());
  std::vector<std::string> kept;
  for (const auto& p : checked.pictures) {
    kept.push_back(p.name);
    if (p.name == "dup") EXPECT_EQ(p.digest, std::string(64, '1'));
  }
  EXPECT_EQ(kept, names);
}

TEST(TexturePack, RefusalReasons) {
  struct row {
    std::string plugin_extra;  // replaces the plugin.json
    std::string manifest, index;
    const char* reason;
  } rows[] = {
      {"{\"kind\":\"texture-pack\"}", "", "", "missing format"},
      {"{\"kind\":\"texture-pack\",\"format\":2}", "", "", "format is newer than this game: update the game"},
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"X\"}", "", "", "not a plugin for QXPT-90417"},
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"q\"}", "", "",
       "id does not match its folder"},
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"n\"}", "", "",
       "missing name or version"},
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"n\",\"version\":\"1\","
       "\"min_engine\":3}", "", "", "needs a newer engine: update the game"},
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"n\",\"version\":\"1\"}",
       "", "", "texture pack without a texture_pack object"},
      // The host's own words, one reason each, where the launcher's first look says one sentence.
      {"TEXTURE_PACK:5", "", "", "texture pack without a texture_pack object"},
      {"TEXTURE_PACK:[{\"scale\":2}]", "", "", "texture pack without a texture_pack object"},
      {"TEXTURE_PACK:{\"scale\":9}", "", "", "texture_pack.scale must be a whole number 2-8"},
      {"TEXTURE_PACK:{\"scale\":2.5}", "", "", "texture_pack.scale must be a whole number 2-8"},
      {"TEXTURE_PACK:{\"scale\":1}", "", "", "texture_pack.scale must be a whole number 2-8"},
      {"TEXTURE_PACK:{\"scale\":\"4\"}", "", "", "texture_pack.scale must be a whole number 2-8"},
      {"TEXTURE_PACK:{}", "", "", "texture_pack.scale must be a whole number 2-8"},
      // The rules the game's table holds for every manifest: the id, and min_engine clamped.
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"P\"}", "", "",
       "bad id (lower-case letters, digits, - _ . only)"},
      {"{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"n\",\"version\":\"1\","
       "\"min_engine\":1e12}", "", "", "needs a newer engine: update the game"},
      {"BADMANIFEST", "", "", "texture_pack.manifest must be a file name in the pack"},
      {"", "not json", "", "its manifest is missing or not valid JSON"},
      {"", "{\"entries\":{}}", "", "its manifest has no schema"},
      {"", "{\"schema\":2,\"entries\":{}}", "", "its manifest is newer than this game: update the game"},
      {"", "{\"schema\":1}", "", "its manifest has no entries"},
      {"", "{\"schema\":1,\"entries\":{\"a/../b\":{}}}", "", "bad key in its manifest"},
      {"", "{\"schema\":1,\"entries\":{\"a\":{\"post_sha256\":\"" + std::string(64, 'A') + "\"}}}", "",
       "a manifest entry has no valid post_sha256"},
      {"", "", "[", "its index is missing or not valid JSON (tools/hd_pack_index.py writes it)"},
      {"", "", "{\"schema\":1,\"hash\":\"md5\",\"entries\":{}}", "its index has an unknown schema or hash"},
  };
  for (const row& r : rows) {
    pack_folder f;
    f.enable("\"p\"");
    f.pack("p", 2, {{"a", tiny}}, tiny_index);
    std::string base = "{\"kind\":\"texture-pack\",\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"n\","
                       "\"version\":\"1\",\"texture_pack\":";
    if (r.plugin_extra.rfind("TEXTURE_PACK:", 0) == 0) {
      f.write("plugins/p/plugin.json", base + r.plugin_extra.substr(13) + "}");
    } else if (r.plugin_extra == "BADMANIFEST") {
      f.write("plugins/p/plugin.json", base + "{\"scale\":8,\"manifest\":\"../x\"}}");
    } else if (!r.plugin_extra.empty()) {
      f.write("plugins/p/plugin.json", r.plugin_extra);
    }
    if (!r.manifest.empty()) f.write("plugins/p/manifest.json", r.manifest);
    if (!r.index.empty()) f.write("plugins/p/index.json", r.index);
    int scale = -1;
    std::string log = capture_load(f, &scale);
    EXPECT_EQ(scale, 0) << r.reason;
    EXPECT_EQ(log, std::string("plugins: p refused: ") + r.reason + "\n");
  }
}

TEST(TexturePack, CacheLimitAndWorkerCount) {
  struct row {
    const char* value;
    uint64_t mb;
  } rows[] = {{nullptr, 512}, {"8", 512}, {"16", 16}, {"64", 64}, {"x", 512}, {"64x", 512}, {"-64", 512}};
  for (const row& r : rows) {
    pack_folder f;
    f.enable("\"p\"");
    f.pack("p", 2, {{"a", tiny}}, tiny_index);
    if (r.value) setenv("VEXA_TEXPACK_CACHE_MB", r.value, 1);
    int scale = 0;
    capture_load(f, &scale);
    unsetenv("VEXA_TEXPACK_CACHE_MB");
    ASSERT_EQ(scale, 2);
    EXPECT_EQ(host_texpack.cache_limit, r.mb << 20) << (r.value ? r.value : "unset");
    EXPECT_GE(host_texpack.worker_count, 1);
  }
  int counts[][2] = {{1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 4}, {64, 4}};
  for (auto& c : counts) EXPECT_EQ(host_texpack_worker_count(c[0]), c[1]) << c[0];
}

TEST(TexturePack, NoWorkerThreadRefusesThePack) {
  children_start_fresh();
  in_child("plugins: p refused: no worker thread\n", [] {
    pack_folder f;
    f.enable("\"p\"");
    f.pack("p", 2, {{"a", tiny}}, tiny_index);
    // No address space left for a thread's stack: every start fails.
    struct rlimit now;
    getrlimit(RLIMIT_AS, &now);
    FILE* status = fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    CHECK_OR_DIE(status && fscanf(status, "%lu", &pages) == 1);
    fclose(status);
    struct rlimit tight = {pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + (1ul << 20), now.rlim_max};
    CHECK_OR_DIE(setrlimit(RLIMIT_AS, &tight) == 0);
    int scale = f.load();
    setrlimit(RLIMIT_AS, &now);
    CHECK_OR_DIE(scale == 0);
    CHECK_OR_DIE(host_texpack_scale() == 0);
  });
}

// ---- Substitution ----------------------------------------------------------------------------

TEST(TexturePack, HashIsFnv1a64AsPythonComputesIt) {
  std::vector<uint8_t> idx = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 4 x 3
  // The 2 x 2 rectangle at (1, 1): bytes 2 0 2 0 then 6 7 10 11.
  std::string cmd =
      "python3 -c \"h=0xcbf29ce484222325\nfor b in [2,0,2,0,6,7,10,11]: h=((h^b)*0x100000001b3)%(1<<64)\nprint('%x'%h)\"";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[64] = {};
  ASSERT_NE(fgets(line, sizeof line, p), nullptr);
  pclose(p);
  EXPECT_EQ(hex64(host_texpack_hash(idx.data(), 4, 1, 1, 2, 2)) + "\n", line);
}

struct substitution : testing::Test {
  pack_folder f;
  void SetUp() override { setenv("VEXA_TEXPACK_SYNC", "1", 1); }
  void TearDown() override {
    unsetenv("VEXA_TEXPACK_SYNC");
    unsetenv("VEXA_TEXPACK_DEBUG");
  }
  // An RGBA palette (format 0) of 256 entries, all the given colour.
  static std::vector<uint8_t> palette(uint32_t rgba) {
    std::vector<uint8_t> p;
    for (int i = 0; i < 256; ++i)
      for (int b = 0; b < 4; ++b) p.push_back(static_cast<uint8_t>(rgba >> (8 * b)));
    return p;
  }
};

TEST_F(substitution, PictureOfAMatchingTextureIsComposed) {
  std::vector<uint8_t> idx(5 * 4);
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint8_t>(i % 3);
  idx[4] = 8;  // column 4 lies outside the 4 x 4 tile: the game's own texel, enlarged
  std::string hash = hex64(host_texpack_hash(idx.data(), 5, 0, 0, 4, 4));
  f.enable("\"p\"");
  f.pack("p", 2, {{"a", solid_rgba(8, 8, 0x80102030)}}, "\"a\":{\"w\":4,\"h\":4,\"tiles\":[[0,0,4,4,\"" + hash + "\"]]}");
  int scale = 0;
  capture_load(f, &scale);
  ASSERT_EQ(scale, 2);
  std::vector<uint8_t> pal = palette(0x80102030);
  // Entry 8 of an 8-bit texture is read from position 16 (bits 3 and 4 exchanged).
  pal[16 * 4] = 0x99;
  pal[8 * 4] = 0x11;
  host_texpack_result* r = host_texpack_lookup(idx.data(), 5, 19, 0, 0, 5, 4, pal.data(), 0);
  ASSERT_NE(r, nullptr);
  uint32_t* out = nullptr;
  ASSERT_EQ(host_texpack_compose(r, 0, &out), 1);
  EXPECT_EQ(out[0], 0x80102030u);
  EXPECT_EQ(out[7 * 10 + 7], 0x80102030u);
  EXPECT_EQ(out[8] & 0xFF, 0x99u);  // texel (4, 0) enlarged through the reordered palette
  EXPECT_EQ(out[9 + 10] & 0xFF, 0x99u);
  free(out);
  host_texpack_release(r);
  // Another place, another size or another texel: no result.
  EXPECT_EQ(host_texpack_lookup(idx.data(), 5, 19, 1, 0, 4, 4, pal.data(), 0), nullptr);
  EXPECT_EQ(host_texpack_lookup(idx.data(), 5, 19, 0, 0, 3, 4, pal.data(), 0), nullptr);
  EXPECT_EQ(host_texpack_lookup(idx.data(), 5, 19, 0, 0, 5, 4, nullptr, 0), nullptr);
  idx[0] = 7;
  EXPECT_EQ(host_texpack_lookup(idx.data(), 5, 19, 0, 0, 5, 4, pal.data(), 0), nullptr);
}

TEST_F(substitution, PaletteChoosesBetweenPicturesOfOneHash) {
  std::vector<uint8_t> idx(4 * 4, 0);
  std::string hash = hex64(host_texpack_hash(idx.data(), 4, 0, 0, 4, 4));
  std::string tile = "{\"w\":4,\"h\":4,\"tiles\":[[0,0,4,4,\"" + hash + "\"]]}";
  f.enable("\"p\"");
  f.pack("p", 2, {{"red", solid_rgba(8, 8, 0x800000F0)}, {"blue", solid_rgba(8, 8, 0x80F00000)}},
         "\"red\":" + tile + ",\"blue\":" + tile);
  int scale = 0;
  capture_load(f, &scale);
  ASSERT_EQ(scale, 2);
  setenv("VEXA_TEXPACK_DEBUG", "1", 1);
  struct row {
    uint32_t colour;
    int result;
    uint32_t pixel;
    const char* log;
  } rows[] = {
      {0x80E00000, 1, 0x80F00000, "[texpack] blue: 1 of 2, colour difference 5\n"},
      {0x800000E8, 1, 0x800000F0, "[texpack] red: 1 of 2, colour difference 2\n"},
      // Green is 160 or more away from both: the game keeps its texture.
      {0x8000F000, -1, 0, "[texpack] blue: 1 of 2, colour difference 160 (original used)\n"},
  };
  for (const row& c : rows) {
    std::vector<uint8_t> pal = palette(c.colour);
    host_texpack_result* r = host_texpack_lookup(idx.data(), 4, 19, 0, 0, 4, 4, pal.data(), 0);
    ASSERT_NE(r, nullptr);
    uint32_t* out = nullptr;
    testing::internal::CaptureStderr();
    int got = host_texpack_compose(r, 0, &out);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, c.result) << std::hex << c.colour;
    EXPECT_EQ(log, c.log);
    if (out) EXPECT_EQ(out[5], c.pixel);
    free(out);
    host_texpack_release(r);
  }
}

// Composes the picture the pack has for a 4 x 4 texture of one index byte; -1 when the game's
// own is kept. The first pixel of the result goes to *pixel.
int compose_uniform(uint8_t index, uint32_t colour, uint32_t* pixel) {
  std::vector<uint8_t> idx(4 * 4, index);
  std::vector<uint8_t> pal = substitution::palette(colour);
  host_texpack_result* r = host_texpack_lookup(idx.data(), 4, 19, 0, 0, 4, 4, pal.data(), 0);
  if (!r) return -2;
  uint32_t* out = nullptr;
  int got = host_texpack_compose(r, 0, &out);
  if (out) *pixel = out[0];
  free(out);
  host_texpack_release(r);
  return got;
}

std::string uniform_tile(uint8_t index) {
  std::vector<uint8_t> idx(4 * 4, index);
  return "{\"w\":4,\"h\":4,\"tiles\":[[0,0,4,4,\"" + hex64(host_texpack_hash(idx.data(), 4, 0, 0, 4, 4)) + "\"]]}";
}

TEST_F(substitution, DigestIsCheckedOnceAndTrimmedPicturesAreReadAgain) {
  const uint32_t red = 0x800000F0, blue = 0x80F00000, green = 0x8000F000;
  f.enable("\"p\"");
  f.pack("p", 2, {{"zero", solid_rgba(8, 8, red)}, {"one", solid_rgba(8, 8, blue)}, {"two", solid_rgba(8, 8, red)}},
         "\"zero\":" + uniform_tile(0) + ",\"one\":" + uniform_tile(1) + ",\"two\":" + uniform_tile(2));
  int scale = 0;
  capture_load(f, &scale);
  ASSERT_EQ(scale, 2);
  host_texpack.cache_limit = 8 * 8 * 4;  // room for one decoded picture
  uint32_t pixel = 0;
  ASSERT_EQ(compose_uniform(0, red, &pixel), 1);
  EXPECT_EQ(pixel, red);
  ASSERT_EQ(compose_uniform(1, blue, &pixel), 1);
  EXPECT_EQ(host_texpack.cache_bytes, 8u * 8 * 4);
  auto state = [](const char* name) {
    for (int i = 0; i < host_texpack.picture_count; ++i)
      if (strcmp(host_texpack.pictures[i].name, name) == 0) return host_texpack.pictures[i].state;
    return -1;
  };
  EXPECT_EQ(state("zero"), 0) << "the least recently used picture is freed";
  EXPECT_EQ(state("one"), 2);
  // Once verified, a picture read again is not checked against the manifest a second time.
  f.write("plugins/p/zero.png", [&] {
    std::vector<uint8_t> png = solid_rgba(8, 8, green);
    return std::string(png.begin(), png.end());
  }());
  ASSERT_EQ(compose_uniform(0, red, &pixel), 1);
  EXPECT_EQ(pixel, green);
  // A picture never read before is: its changed file keeps the game's texture.
  f.write("plugins/p/two.png", "changed");
  testing::internal::CaptureStderr();
  EXPECT_EQ(compose_uniform(2, red, &pixel), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[texpack] two: sha256 differs from the manifest: original used\n");
}

TEST_F(substitution, AlphaFollowsTheGamesTexture) {
  std::vector<uint8_t> idx(4 * 4, 0);
  std::string hash = hex64(host_texpack_hash(idx.data(), 4, 0, 0, 4, 4));
  f.enable("\"p\"");
  f.pack("p", 2, {{"a", solid_rgba(8, 8, 0xFF102030)}}, "\"a\":{\"w\":4,\"h\":4,\"tiles\":[[0,0,4,4,\"" + hash + "\"]]}");
  int scale = 0;
  capture_load(f, &scale);
  std::vector<uint8_t> pal = palette(0x40102030);  // the game draws this texture half see-through
  host_texpack_result* r = host_texpack_lookup(idx.data(), 4, 19, 0, 0, 4, 4, pal.data(), 0);
  ASSERT_NE(r, nullptr);
  uint32_t* out = nullptr;
  ASSERT_EQ(host_texpack_compose(r, 0, &out), 1);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(out[i], 0x40102030u) << i;
  free(out);
  host_texpack_release(r);
}

TEST_F(substitution, FourBitSpriteSheetTilesAndScale2x) {
  // 8 x 4 texture at 4 bits: two 4 x 4 cells; only the right one is in the pack.
  std::vector<uint8_t> texels(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) texels[y * 8 + x] = x < 4 ? (x == y ? 1 : 0) : 2;
  std::vector<uint8_t> packed(16);
  for (int n = 0; n < 32; n += 2) packed[n / 2] = static_cast<uint8_t>(texels[n] | (texels[n + 1] << 4));
  std::string hash = hex64(host_texpack_hash(texels.data(), 8, 4, 0, 4, 4));
  f.enable("\"p\"");
  // A tile smaller than its picture is taken whatever the colours.
  f.pack("p", 2, {{"ss/sheet", solid_rgba(16, 8, 0x80ABCDEF)}},
         "\"ss/sheet\":{\"w\":8,\"h\":4,\"tiles\":[[4,0,4,4,\"" + hash + "\"],[6,2,4,4,\"5\"]]}");
  int scale = 0;
  std::string log = capture_load(f, &scale);
  EXPECT_EQ(log, "plugins: p 1.0 (texture pack): 1 images at 2x, 1 tiles\n");  // the tile outside is ignored
  std::vector<uint8_t> pal(16 * 4);
  for (int i = 0; i < 16; ++i) pal[i * 4] = static_cast<uint8_t>(i), pal[i * 4 + 3] = 0x80;
  host_texpack_result* r = host_texpack_lookup(packed.data(), 8, 20, 0, 0, 8, 4, pal.data(), 0);
  ASSERT_NE(r, nullptr);
  uint32_t* out = nullptr;
  ASSERT_EQ(host_texpack_compose(r, 1, &out), 1);
  EXPECT_EQ(out[8], 0x80ABCDEFu);  // the pasted cell
  // The left cell: the diagonal enlarged by one Scale2x pass (smooth edges, not blocks).
  auto red = [&](int x, int y) { return out[y * 16 + x] & 0xFF; };
  EXPECT_EQ(red(0, 0), 1u);
  EXPECT_EQ(red(1, 0), 1u);  // E; B = H at the top edge, so the texel stays E
  EXPECT_EQ(red(3, 2), 1u);
  EXPECT_EQ(red(2, 3), 1u);
  EXPECT_EQ(red(3, 3), 1u);
  EXPECT_EQ(red(3, 1), 0u);
  free(out);
  host_texpack_release(r);
}

TEST_F(substitution, BrokenPicturesKeepTheGamesTextureAndLogTenLines) {
  std::vector<uint8_t> idx(4 * 4, 0);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
  std::string index;
  for (int i = 0; i < 12; ++i) {
    idx[0] = static_cast<uint8_t>(i);
    std::string name = "w" + std::to_string(10 + i);
    pictures.push_back({name, solid_rgba(6, 6, 0x80000000)});
    index += (i ? "," : "") + std::string("\"") + name + "\":{\"w\":4,\"h\":4,\"tiles\":[[0,0,4,4,\"" +
             hex64(host_texpack_hash(idx.data(), 4, 0, 0, 4, 4)) + "\"]]}";
  }
  f.enable("\"p\"");
  f.pack("p", 2, pictures, index);
  int scale = 0;
  capture_load(f, &scale);
  std::vector<uint8_t> pal = palette(0x80000000);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 12; ++i) {
    idx[0] = static_cast<uint8_t>(i);
    host_texpack_result* r = host_texpack_lookup(idx.data(), 4, 19, 0, 0, 4, 4, pal.data(), 0);
    ASSERT_NE(r, nullptr);
    uint32_t* out = nullptr;
    EXPECT_EQ(host_texpack_compose(r, 0, &out), -1);
    EXPECT_EQ(out, nullptr);
    host_texpack_release(r);
  }
  std::string log = testing::internal::GetCapturedStderr();
  int lines = 0;
  for (char c : log) lines += c == '\n';
  EXPECT_EQ(lines, 10);
  EXPECT_NE(log.find("[texpack] w10: wrong size: original used\n"), std::string::npos) << log;
  EXPECT_EQ(host_texpack.errors, 12);
}

TEST(TexturePack, SignatureCells) {
  // 4 x 4: one pixel per cell; a 2 x 2 picture leaves three of every four cells empty.
  std::vector<uint32_t> px(16);
  for (int i = 0; i < 16; ++i) px[i] = static_cast<uint32_t>(i * 10) | (0x80u << 24);
  px[5] = 0;  // transparent: colour 0 and alpha 0
  uint8_t sig[64];
  host_texpack_signature(px.data(), 4, 4, sig);
  EXPECT_EQ(sig[2 * 4], 20);
  EXPECT_EQ(sig[2 * 4 + 3], 0x80);
  EXPECT_EQ(sig[5 * 4 + 3], 0);
  host_texpack_signature(px.data(), 2, 2, sig);
  EXPECT_EQ(sig[0 * 4 + 3], 0);   // cell 0 covers columns 0 to -1
  EXPECT_EQ(sig[5 * 4], 0);       // cell (1, 1) holds pixel (0, 0)
  EXPECT_EQ(sig[15 * 4], 30);     // cell (3, 3) holds pixel (1, 1)
}

}  // namespace

// The whole road on the OpenGL back end at render scale 2: an indexed upload whose hash is in the
// pack draws with the pack's picture (a red near the game's, so its colours pass); a change of texture filters drops the replacement, which
// the next draw composes again. Needs a display (the gl_backend ctest entry runs it under Xvfb).
TEST(GlBackendPack, IndexedTextureDrawsThePacksPictureUntilTheFiltersChange) {
  if (!getenv("DISPLAY") || !*getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  pack_folder f;
  std::vector<uint8_t> idx(8 * 8, 3);
  std::string hash = hex64(host_texpack_hash(idx.data(), 8, 0, 0, 8, 8));
  f.enable("\"p\"");
  f.pack("p", 2, {{"t", solid_rgba(16, 16, 0xFF1010E0)}}, "\"t\":{\"w\":8,\"h\":8,\"tiles\":[[0,0,8,8,\"" + hash + "\"]]}");
  in_child("", [&] {
    setenv("VEXA_TEXPACK_SYNC", "1", 1);
    unsetenv("SDL_GPU_DRIVER");
    host_gpu_backend_config c = {640, 448, 1, 0, 1, nullptr};
    CHECK_OR_DIE(port_hal_sdl3_init(&c) && host_render_scale_apply(2, 0, 0));
    CHECK_OR_DIE(f.load() == 2);
    std::vector<uint32_t> red(64, 0x800000FFu);
    uint32_t id = port_hal_sdl3_texture_create(8, 8, red.data());
    std::vector<uint8_t> pal = substitution::palette(0x800000FF);
    host_texpack_result* r = host_texpack_lookup(idx.data(), 8, 19, 0, 0, 8, 8, pal.data(), 0);
    CHECK_OR_DIE(id && r);
    static const host_texpack_ops ops = {2, host_texpack_compose, host_texpack_release};
    host_texpack_attach(id, r, &ops);
    auto draw = [id] {
      port_hal_sdl3_begin_frame(1, 0x80000000);
      port_hal_state s = {};
      s.texture = id;
      s.tcc = s.ztst = s.atst = 1;
      s.scissor_x1 = 639;
      s.scissor_y1 = 447;
      port_hal_vertex v[2] = {};
      v[1].x = v[1].y = 64;
      v[1].u = v[1].v = 1;
      for (port_hal_vertex& p : v) p.z = 0.5f, p.q = 1, p.r = p.g = p.b = p.a = 0x80, p.fog = 255;
      host_gpu_batch b = {0, s, v, 2};
      port_hal_sdl3_batch(&b);
      std::vector<uint32_t> out(640 * 448);
      uint32_t w = 0, h = 0;
      port_hal_sdl3_end_frame(out.data(), &w, &h);
      CHECK_OR_DIE(w == 640 && h == 448);
      return out[32 * 640 + 32];
    };
    port_hal_gpu_texture_slot* slot = port_hal_sdl3_slot(id);
    CHECK_OR_DIE(draw() == 0x801010E0u);
    CHECK_OR_DIE(slot->extra[port_hal_extra_replacement] && port_hal_sdl3.replacement_bytes == 16 * 16 * 4);
    CHECK_OR_DIE(host_render_scale_apply(2, 0, 0) && slot->extra[port_hal_extra_replacement]);
    CHECK_OR_DIE(host_render_scale_apply(2, 2, 0));
    CHECK_OR_DIE(!slot->extra[port_hal_extra_replacement] && port_hal_sdl3.replacement_bytes == 0);
    CHECK_OR_DIE(port_hal_sdl3.sprite_filter == 2 && port_hal_sdl3.poly_filter == 0);
    CHECK_OR_DIE(draw() == 0x801010E0u && slot->extra[port_hal_extra_replacement]);
    port_hal_sdl3_shutdown();
  });
}
