// Importing plugins from zips and folders into staging folders: the lift, the checks of hostile
// archives, the limits, the progress events and the guard against a second import.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <tuple>

#include "launcher/installed_plugins.h"
#include "launcher/operations.h"
#include "launcher/plugin_import.h"
#include "tests/launcher/fake_shell.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

const std::string tools = VEXA_LAUNCHER_FIXTURES "/../../tools";

// Zips made by tools/make_plugin_zip.py from their entry lists, in one run (python starts slowly).
void make_zips(const std::string& folder, const nlohmann::json& archives) {
  std::string listing = folder + "/zips.json";
  fixture::write(listing, archives.dump());
  std::string out = fixture::run("python3 " + tools + "/make_plugin_zip.py - '" + listing + "' 2>&1");
  EXPECT_EQ(out, "");
  std::filesystem::remove(listing);
}

std::string make_zip(const std::string& path, const nlohmann::json& entries) {
  make_zips(std::filesystem::path(path).parent_path(), {{path, entries}});
  return path;
}

nlohmann::json file(const std::string& name, const std::string& data) { return {{"name", name}, {"data", data}}; }
nlohmann::json manifest_entry(const std::string& name, const std::string& id = "my-pack") {
  return file(name, fixture::manifest(id).dump());
}

struct result {
  op_error error;
  StagedPlugin staged;
  std::vector<ImportProgressEvent> events;
  uint64_t most_done = 0;  // the largest count of bytes written that the import reported
};

result import(const std::string& save, const std::string& source, const import_limits& limits = {}) {
  result r;
  import_progress progress(import_event_name(source), [&](const ImportProgressEvent& e) { r.events.push_back(e); });
  auto counted = [&](uint64_t done, uint64_t total) {
    r.most_done = std::max(r.most_done, done);
    progress(done, total);
  };
  r.error = import_plugin(save, source, counted, &r.staged, limits);
  return r;
}

// Zips written byte by byte, for what zipfile will not write: an entry whose deflate data inflates
// to `zeros` zero bytes while both headers declare `declare`, two entries of one name, a symbolic
// link. Other entries are stored.
struct raw_entry {
  std::string name;
  std::string data;
  uint64_t zeros = 0;
  uint32_t declare = 0;
  bool link = false;  // data is the link's target
};

uint32_t crc32_of(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Fixed Huffman codes: a literal 0, then matches of 258 bytes at distance 1, about 160 to 1.
std::string zeros_deflated(uint64_t zeros) {
  std::string out;
  uint32_t bits = 0;
  int used = 0;
  auto put = [&](uint32_t value, int count) {  // least significant bit first
    bits |= value << used;
    for (used += count; used >= 8; used -= 8, bits >>= 8) out += static_cast<char>(bits & 0xFF);
  };
  auto code = [&](uint32_t c, int count) {  // Huffman codes go most significant bit first
    for (int i = count - 1; i >= 0; i--) put((c >> i) & 1, 1);
  };
  put(1, 1);  // the last block
  put(1, 2);  // fixed codes
  code(0x30, 8);
  for (uint64_t n = 1; n + 258 <= zeros; n += 258) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  code(0, 7);  // end of block
  put(0, 7);
  return out;
}

std::string raw_zip(const std::string& path, const std::vector<raw_entry>& entries) {
  auto le = [](std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; i++) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string file, directory;
  for (const raw_entry& e : entries) {
    bool deflated = e.zeros > 0;
    std::string data = deflated ? zeros_deflated(e.zeros) : e.data;
    uint32_t size = deflated ? e.declare : static_cast<uint32_t>(e.data.size());
    uint32_t crc = crc32_of(deflated ? std::string(e.declare, '\0') : e.data);
    auto header = [&](bool central) {
      std::string h;
      le(h, central ? 0x02014b50 : 0x04034b50, 4);
      if (central) le(h, e.link ? 0x0314 : 20, 2);  // made on Unix, for the link's file mode
      le(h, 20, 2);
      le(h, 0, 2);
      le(h, deflated ? 8 : 0, 2);
      le(h, 0, 4);
      le(h, crc, 4);
      le(h, data.size(), 4);
      le(h, size, 4);
      le(h, e.name.size(), 2);
      le(h, 0, 2);
      if (central) {
        le(h, 0, 6);                            // comment length, disk, internal attributes
        le(h, e.link ? 0120777u << 16 : 0, 4);  // external attributes
        le(h, file.size(), 4);
      }
      return h + e.name;
    };
    directory += header(true);
    file += header(false) + data;
  }
  std::string end;
  le(end, 0x06054b50, 4);
  le(end, 0, 4);
  le(end, entries.size(), 2);
  le(end, entries.size(), 2);
  le(end, directory.size(), 4);
  le(end, file.size(), 4);
  le(end, 0, 2);
  fixture::write(path, file + directory + end);
  return path;
}

// The message with "{zip}" standing for the zip's path.
std::string at_zip(std::string message, const std::string& zip) {
  size_t at = message.find("{zip}");
  return at == std::string::npos ? message : message.replace(at, 5, zip);
}

std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code e;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, e))
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PluginImport, ZipWithOneFolderIsLiftedAndMacosxDropped) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string zip = make_zip(dir + "/cool-pack.vexaplugin",
                             {manifest_entry("MyPack/plugin.json"), file("MyPack/tex/a.png", std::string(5000, 'a')),
                              {{"name", "MyPack/empty/"}, {"dir", true}}, file("__MACOSX/._plugin.json", "junk")});
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  std::string staging = save + "/plugins/.staging-0";
  EXPECT_EQ(r.staged.staging, staging);
  EXPECT_EQ(r.staged.id, "my-pack");
  EXPECT_EQ(r.staged.name, "my-pack name");
  EXPECT_EQ(r.staged.kind, "gameplay");
  EXPECT_FALSE(r.staged.replaces);
  // MyPack's contents only, the empty folder kept.
  EXPECT_EQ(listing(save + "/plugins"), (std::vector<std::string>{".staging-0", ".staging-0/empty",
                                                                   ".staging-0/plugin.json", ".staging-0/tex",
                                                                   ".staging-0/tex/a.png"}));
  nlohmann::ordered_json j = r.staged;
  EXPECT_EQ(j.dump(), R"({"id":"my-pack","name":"my-pack name","version":"1","kind":"gameplay","replaces":null,)"
                      R"("staging":")" + staging + R"(","gameplay_on":[]})");
  // Rising whole percents, ending at 100; the callback's first one is a number.
  ASSERT_FALSE(r.events.empty());
  EXPECT_LE(r.events.size(), 101u);
  for (size_t i = 0; i < r.events.size(); i++) {
    EXPECT_EQ(r.events[i].name, "cool-pack.vexaplugin");
    ASSERT_TRUE(r.events[i].percent);
    if (i) EXPECT_GT(*r.events[i].percent, *r.events[i - 1].percent);
  }
  EXPECT_EQ(*r.events.back().percent, 100u);
}

TEST(PluginImport, RefusedArchivesLeaveNoStagingFolder) {
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/x.zip", "just some text\n");
  struct row {
    const char* bad;  // an entry name, or a file already made
    nlohmann::json entries;
    std::string message;
  };
  const std::string unusable = "{zip} is not a plugin the game can use: ";
  const row rows[] = {
      {"deep", nlohmann::json::array({manifest_entry("a/b/plugin.json")}), unusable + "no plugin.json at the top of the plugin"},
      {"two", {manifest_entry("a/plugin.json"), file("b/x", "")}, unusable + "no plugin.json at the top of the plugin"},
      {"empty", nlohmann::json::array(), unusable + "no plugin.json at the top of the plugin"},
      {"format", nlohmann::json::array({file("plugin.json", fixture::manifest("my-pack", "gameplay", {{"format", 2}}).dump())}),
       unusable + "format is newer than this game: update the game"},
      {"afs", nlohmann::json::array({file("plugin.json", fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"afs", 1}}}}).dump())}),
       unusable + "gameplay.afs must be a list"},
      {"json", nlohmann::json::array({file("plugin.json", "{")}), unusable + "plugin.json is not valid JSON"},
  };
  nlohmann::json archives = nlohmann::json::object();
  for (const row& r : rows) archives[dir + "/" + r.bad + ".zip"] = r.entries;
  make_zips(dir, archives);
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    result got = import(save, dir + "/" + r.bad + ".zip");
    EXPECT_EQ(got.error.value_or(""), at_zip(r.message, dir + "/" + r.bad + ".zip")) << r.bad;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << r.bad;
  }
  std::string save = fixture::temp_folder();
  EXPECT_EQ(import(save, dir + "/x.zip").error.value_or(""), dir + "/x.zip is not a plugin folder or zip");
  EXPECT_EQ(import(save, dir + "/none.zip").error.value_or(""), "cannot open " + dir + "/none.zip: No such file or directory");
  EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{});
}

TEST(PluginImport, NamesThatLeaveTheStagingFolderAreRefused) {
  std::string dir = fixture::temp_folder(), zips = dir + "/zips";
  const char* const bad_names[] = {"../x", "/abs", "C:x", "c:", "a\\..\\..\\x", "a/../x", "./x", "\\x"};
  nlohmann::json archives = nlohmann::json::object();
  for (size_t i = 0; i < std::size(bad_names); i++)
    archives[zips + "/" + std::to_string(i) + ".zip"] = {manifest_entry("plugin.json"), file(bad_names[i], "escaped"),
                                                         file("later", "")};
  std::filesystem::create_directories(zips);
  make_zips(zips, archives);
  for (size_t i = 0; i < std::size(bad_names); i++) {
    std::string save = dir + "/save";
    result r = import(save, zips + "/" + std::to_string(i) + ".zip");
    std::string zip = zips + "/" + std::to_string(i) + ".zip";
    EXPECT_EQ(r.error.value_or(""), "cannot unpack " + zip + ": its entry " + bad_names[i] + " has an unsafe path");
    EXPECT_EQ(listing(dir + "/save"), (std::vector<std::string>{"plugins"})) << bad_names[i];
    EXPECT_FALSE(fixture::exists(dir + "/x") || fixture::exists("/abs") || fixture::exists(dir + "/escaped"));
    std::filesystem::remove_all(save);
  }
  // A "." between names is dropped, a code-page-437 name is read as such.
  std::string save = dir + "/save";
  std::string zip = make_zip(dir + "/ok.zip", {manifest_entry("plugin.json"), file("a/./b", "1"),
                                               {{"name", "X.txt"}, {"raw_hex", "812e747874"}, {"data", "2"}}});
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(fixture::read(save + "/plugins/.staging-0/a/b"), "1");
  EXPECT_EQ(fixture::read(save + "/plugins/.staging-0/\xC3\xBC.txt"), "2");
}

// A link inside a pack, in a folder or as a zip's entry, refuses the import by its path in the
// pack; nothing is left staged, and nothing is read through it.
TEST(PluginImport, LinksInsideAPackAreRefusedByName) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  const std::string refusal = " is a symbolic link: a plugin holds its own files and folders, not links to them";
  nlohmann::json afs = {{"gameplay", {{"afs", {{{"archive", 0}, {"dir", "d"}, {"entries", {1}}}}}}}};
  std::string manifest = fixture::manifest("my-pack", "gameplay", afs).dump();
  fixture::write(dir + "/outside/1.bin", "entry");
  // The replaced entry's file a link to one outside, a link to a folder, a link that leads nowhere.
  const std::pair<std::string, std::string> links[] = {
      {"d/1.bin", dir + "/outside/1.bin"}, {"d", dir + "/outside"}, {"notes/readme.txt", dir + "/none"}};
  for (size_t i = 0; i < std::size(links); i++) {
    const auto& [link, target] = links[i];
    std::string pack = dir + "/pack-" + std::to_string(i);
    fixture::write(pack + "/plugin.json", manifest);
    if (link.compare(0, 1, "d") != 0) fixture::write(pack + "/d/1.bin", "entry");
    std::filesystem::create_directories(std::filesystem::path(pack + "/" + link).parent_path());
    ASSERT_EQ(symlink(target.c_str(), (pack + "/" + link).c_str()), 0);
    EXPECT_EQ(import(save, pack).error.value_or(""), pack + "/" + link + refusal);
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << link;
  }
  // A zip's link entry, also where the file it stands for is named by the manifest.
  const std::pair<std::string, std::vector<raw_entry>> zips[] = {
      {"d/1.bin", {{"plugin.json", manifest}, {.name = "d/1.bin", .data = "../../outside/1.bin", .link = true}}},
      {"notes/a", {{"plugin.json", manifest}, {"d/1.bin", "entry"}, {.name = "notes/a", .data = "/etc", .link = true}}},
  };
  for (size_t i = 0; i < std::size(zips); i++) {
    const auto& [link, entries] = zips[i];
    std::string path = raw_zip(dir + "/links-" + std::to_string(i) + ".zip", entries);
    EXPECT_EQ(import(save, path).error.value_or(""), "cannot unpack " + path + ": its " + link + refusal);
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << link;
  }
}

// The names an import's refusal quotes are the pack maker's (inside the pack, and a downloaded
// zip's own name): a right-to-left override or a C1 CSI in them is shown escaped, whatever the
// refusal, so it cannot reorder or drive the text around it.
TEST(PluginImport, RefusalsShowThePacksNamesEscaped) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  const std::string bidi = "\xE2\x80\xAE", csi = "\xC2\x9B";
  const std::string shown_bidi = "\\u{202e}", shown_csi = "\\u{9b}";
  // A link inside a folder being imported.
  std::string pack = dir + "/pack";
  fixture::write(pack + "/plugin.json", fixture::manifest("my-pack").dump());
  ASSERT_EQ(symlink("/etc", (pack + "/a" + bidi + "b" + csi).c_str()), 0);
  EXPECT_EQ(import(save, pack).error.value_or(""),
            pack + "/a" + shown_bidi + "b" + shown_csi +
                " is a symbolic link: a plugin holds its own files and folders, not links to them");
  // A zip whose own name holds them and is no zip.
  std::string named = dir + "/evil" + bidi + "piz" + csi + ".zip";
  fixture::write(named, "not a zip");
  std::string refusal = import(save, named).error.value_or("");
  EXPECT_EQ(refusal.rfind(dir + "/evil" + shown_bidi + "piz" + shown_csi + ".zip ", 0), 0u) << refusal;
  // An entry whose name the system cannot hold: the path the write names.
  std::string long_name(300, 'n');
  std::string zip = make_zip(dir + "/long.zip", {manifest_entry("plugin.json"), file(bidi + long_name, "x")});
  refusal = import(save, zip).error.value_or("");
  EXPECT_EQ(refusal, "cannot write " + save + "/plugins/.staging-0/" + shown_bidi + long_name + ": " +
                         strerror(ENAMETOOLONG));
  EXPECT_EQ(refusal.find(bidi), std::string::npos) << refusal;
}

TEST(PluginImport, NextFreeStagingNumberAndReplacedVersion) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::filesystem::create_directories(save + "/plugins/.staging-0");
  fixture::write(save + "/plugins/.staging-2", "");
  fixture::install(save, "my-pack", fixture::manifest("my-pack", "gameplay", {{"version", "1.2"}}));
  std::string zip = make_zip(dir + "/p.zip", nlohmann::json::array({manifest_entry("plugin.json")}));
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.staging, save + "/plugins/.staging-1");
  EXPECT_EQ(r.staged.replaces, "1.2");
  fixture::write(save + "/plugins/my-pack/plugin.json", "not json");
  r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.staging, save + "/plugins/.staging-3");
  EXPECT_FALSE(r.staged.replaces);
}

// A gameplay pack's card names the gameplay packs on now, which turning it on turns off; the same
// id (a new version of the pack that is on) and texture packs are not among them.
TEST(PluginImport, AGameplayPackNamesTheGameplayPackOn) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  fixture::install(save, "other-rules", fixture::manifest("other-rules", "gameplay", {{"name", "Other rules"}}));
  fixture::install(save, "my-pack", fixture::manifest("my-pack", "gameplay", {{"version", "1.2"}}));
  fixture::install(save, "a-skin", fixture::manifest("a-skin", "texture-pack"));
  fixture::enable(save, {"a-skin", "my-pack", "other-rules"});
  std::string zip = make_zip(dir + "/p.zip", nlohmann::json::array({manifest_entry("plugin.json")}));
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.gameplay_on, (std::vector<std::pair<std::string, std::string>>{{"other-rules", "Other rules"}}));
  nlohmann::ordered_json j = r.staged;
  EXPECT_EQ(j["gameplay_on"].dump(), R"([{"id":"other-rules","name":"Other rules"}])");
  fixture::enable(save, {"a-skin", "my-pack"});
  r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_TRUE(r.staged.gameplay_on.empty());
}

TEST(PluginImport, StreamedZipHasNoTotal) {
  // zip writing to a pipe keeps each entry's sizes in a data descriptor.
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/src/plugin.json", fixture::manifest("my-pack").dump());
  fixture::write(dir + "/src/big.bin", std::string(100000, 'z'));
  fixture::run("cd '" + dir + "/src' && zip -q - plugin.json big.bin | cat > '" + dir + "/streamed.zip'");
  result r = import(dir + "/save", dir + "/streamed.zip");
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_TRUE(r.events.empty());  // only the guard's first, null event would have gone out
  EXPECT_EQ(fixture::read(dir + "/save/plugins/.staging-0/big.bin").size(), 100000u);
}

TEST(PluginImport, LimitsStopLargeArchivesAndLyingDirectories) {
  std::string dir = fixture::temp_folder();
  std::string message = "{zip} is too large to import (more than 65536 entries or 4 GiB)";
  import_limits small;
  small.entries = 3;
  small.bytes = 1 << 20;
  struct row {
    const char* name;
    nlohmann::json entries;
    std::string message;
  };
  nlohmann::json big = {{"name", "big.bin"}, {"data", "0123456789abcdef"}, {"repeat", 70000}};
  nlohmann::json forged = big;
  forged["declare"] = 100;
  const row rows[] = {
      {"many", {manifest_entry("plugin.json"), file("a", ""), file("b", ""), file("c", "")}, message},
      {"true", {manifest_entry("plugin.json"), big}, message},
      // Under the limit by its claim: stopped by the bytes it really holds.
      {"forged", {manifest_entry("plugin.json"), forged},
       "cannot unpack {zip}: its big.bin holds more than the 100 bytes the zip declares for it"},
  };
  nlohmann::json archives = nlohmann::json::object();
  for (const row& r : rows) archives[dir + "/" + r.name + ".zip"] = r.entries;
  make_zips(dir, archives);
  for (const row& r : rows) {
    std::string save = dir + "/save";
    std::string zip = dir + "/" + r.name + ".zip";
    result got = import(save, zip, small);
    EXPECT_EQ(got.error.value_or(""), at_zip(r.message, zip)) << r.name;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << r.name;
    std::filesystem::remove_all(save);
  }
  // Under the limits the same archive imports.
  small.entries = 4;
  EXPECT_FALSE(import(dir + "/save", dir + "/many.zip", small).error);
}

// The zip `bytes` (classic end record last, no comment) with a ZIP64 end record and locator put in
// front of its end record. The ZIP64 record counts `count` entries (`on_disk` on this disk); the
// classic record's two counts become `classic` (0xFFFF: "see the ZIP64 record").
std::string with_zip64_end(const std::string& bytes, uint64_t count, uint64_t on_disk, uint16_t classic) {
  auto le = [](std::string& s, uint64_t v, int n) {
    for (int i = 0; i < n; i++) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string end = bytes.substr(bytes.size() - 22), body = bytes.substr(0, bytes.size() - 22);
  uint64_t directory_at = static_cast<unsigned char>(end[16]) | static_cast<unsigned char>(end[17]) << 8;
  std::string record;
  le(record, 0x06064b50, 4), le(record, 44, 8), le(record, 45, 2), le(record, 45, 2), le(record, 0, 8);
  le(record, on_disk, 8), le(record, count, 8), le(record, body.size() - directory_at, 8), le(record, directory_at, 8);
  le(record, 0x07064b50, 4), le(record, 0, 4), le(record, body.size(), 8), le(record, 1, 4);
  std::string counts;
  le(counts, classic, 2), le(counts, classic, 2);
  end.replace(8, 4, counts);
  return body + record + end;
}

// A ZIP64 end record that counts `count` entries in front of a directory of two: refused on the
// count, before a record is read (reading them would find the directory short and call it damaged).
TEST(PluginImport, AnEntryCountAboveTheLimitIsRefusedBeforeTheEntriesAreRead) {
  std::string dir = fixture::temp_folder();
  std::string bytes = fixture::read(raw_zip(dir + "/two.zip", {{"plugin.json", fixture::manifest("my-pack").dump()}, {"a", "1"}}));
  auto claiming = [&](uint64_t count) {
    std::string path = dir + "/" + std::to_string(count) + ".zip";
    fixture::write(path, with_zip64_end(bytes, count, count, 0xFFFF));
    return path;
  };
  for (uint64_t count : {uint64_t(65537), uint64_t(2'000'000), UINT64_MAX}) {
    std::string zip = claiming(count), save = dir + "/save";
    EXPECT_EQ(import(save, zip).error.value_or(""), zip + " is too large to import (more than 65536 entries or 4 GiB)")
        << count;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << count;
    std::filesystem::remove_all(save);
  }
  // The same record with the true count reads as the zip it is.
  result r = import(dir + "/save", claiming(2));
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.id, "my-pack");
}

// Two end records that both give a count must give the same one: a zip read by one of them holds
// other entries than the same zip read by the other.
TEST(PluginImport, EndRecordsThatCountDifferentlyAreRefused) {
  std::string dir = fixture::temp_folder();
  std::string bytes = fixture::read(raw_zip(dir + "/two.zip", {{"plugin.json", fixture::manifest("my-pack").dump()}, {"a", "1"}}));
  const struct {
    const char* name;
    uint64_t count, on_disk;
    uint16_t classic;
    bool taken;
  } rows[] = {
      {"classic-defers", 2, 2, 0xFFFF, true},
      {"both-two", 2, 2, 2, true},
      {"classic-five", 2, 2, 5, false},
      {"classic-one", 2, 2, 1, false},
      {"zip64-counts-differ", 2, 3, 0xFFFF, false},
  };
  for (const auto& r : rows) {
    std::string path = dir + "/" + r.name + ".zip", save = dir + "/save";
    fixture::write(path, with_zip64_end(bytes, r.count, r.on_disk, r.classic));
    result got = import(save, path);
    if (r.taken) {
      EXPECT_FALSE(got.error) << r.name << ": " << got.error.value_or("");
    } else {
      EXPECT_EQ(got.error.value_or("").rfind(at_zip("{zip} is a damaged zip: ", path), 0), 0u)
          << r.name << ": " << got.error.value_or("taken");
      EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << r.name;
    }
    std::filesystem::remove_all(save);
  }
}

TEST(PluginImport, HostileZipsAreRefusedAndLeaveNothing) {
  std::string dir = fixture::temp_folder();
  std::string manifest = fixture::manifest("my-pack").dump();
  // 300 MB of zeros in a 1.9 MB zip that declares 10 bytes, behind a manifest that is written first.
  const uint64_t bomb = 300'000'000;
  raw_zip(dir + "/bomb.zip", {{"plugin.json", manifest}, {"big.bin", "", bomb, 10}});
  // The same writer, honest: what it writes imports, so the bomb is refused for its size alone.
  raw_zip(dir + "/honest.zip", {{"plugin.json", manifest}, {"big.bin", "", 1 + 258 * 1000, 1 + 258 * 1000}});

  std::string deep65, deep64;
  for (int i = 0; i < 65; i++) deep65 += "d/";
  deep64 = deep65.substr(2);
  std::string twice = R"({"format": 1, "game": "QXPT-90417", "id": "my-pack", "name": "n", "version": "1",)"
                      R"( "kind": "gameplay", "gameplay": {}, "id": "other-pack"})";
  nlohmann::json nested = fixture::manifest("my-pack");
  std::string nested_twice = nested.dump();
  nested_twice.replace(nested_twice.find("\"gameplay\":{}"), 13, R"("gameplay":{"rules":"a.wasm","rules":"b.wasm"})");
  const std::string with_rules = fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"rules", "rules.wasm"}}}}).dump();
  // In hex: a side module importing env.FIELD as a function (i32) -> () and exporting its one own
  // function (of an empty body) under EXPORTED.
  auto asking = [](const std::string& field, const std::string& exported = "gc_init") {
    auto hex = [](const std::string& bytes) {
      std::string out;
      for (unsigned char b : bytes) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
      return out;
    };
    auto sized = [](char id, const std::string& body) { return std::string(1, id) + char(body.size()) + body; };
    std::string module = std::string("\0asm\1\0\0\0", 8) + sized(0, "\x08" "dylink.0" + std::string("\1\4\0\0\0\0", 6)) +
                         sized(1, std::string("\1\x60\1\x7F\0", 5)) +
                         sized(2, "\1\3" "env" + std::string(1, char(field.size())) + field + std::string(2, '\0')) +
                         sized(3, std::string("\1\0", 2)) +
                         sized(7, "\1" + std::string(1, char(exported.size())) + exported + std::string("\0\1", 2)) +
                         sized(10, std::string("\1\2\0\x0B", 4));
    return hex(module);
  };
  struct row {
    const char* zip;
    nlohmann::json entries;  // none: written above
    std::string message;  // empty: imported
  };
  const row rows[] = {
      {"bomb", nullptr, "cannot unpack {zip}: its big.bin holds more than the 10 bytes the zip declares for it"},
      {"deep-file", {manifest_entry("plugin.json"), file(deep65 + "x", "1")},
       "cannot unpack {zip}: its " + deep65 + "x is nested more than 64 folders deep"},
      {"deep-folder", {manifest_entry("plugin.json"), {{"name", deep65}, {"dir", true}}},
       "cannot unpack {zip}: its " + deep65 + " is nested more than 64 folders deep"},
      {"id-twice", {file("plugin.json", twice)},
       R"({zip} is not a plugin the game can use: plugin.json is not valid JSON: the key "id" appears twice)"},
      {"rules-twice", {file("plugin.json", nested_twice)},
       R"({zip} is not a plugin the game can use: plugin.json is not valid JSON: the key "rules" appears twice)"},
      // libzip reads the NUL as a space: only the name's own bytes show it.
      {"nul", {manifest_entry("plugin.json"), {{"name", "a b.bin"}, {"raw_hex", "610062 2e62696e"}, {"data", "x"}}},
       "cannot unpack {zip}: its entry a\\x00b.bin has an unsafe path"},
      {"garbage-rules", {file("plugin.json", fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"rules", "rules.wasm"}}}}).dump()),
                         file("rules.wasm", "this is not a module")},
       "{zip} is not a plugin the game can use: its rules.wasm is not a rule module: not a wasm module (version 1)"},
      // Whole modules that ask the game for what it does not give: refused at import, as at the boot.
      {"unoffered-import", {file("plugin.json", with_rules), {{"name", "rules.wasm"}, {"data_hex", asking("nope_routine")}}},
       "{zip} is not a plugin the game can use: its rules.wasm is refused by the game: unknown import "
       "env.nope_routine (the game offers nothing of that name to rule modules)"},
      {"denied-import", {file("plugin.json", with_rules), {{"name", "rules.wasm"}, {"data_hex", asking("fopen")}}},
       "{zip} is not a plugin the game can use: its rules.wasm is refused by the game: rules module imports fopen, "
       "which rule modules may not call"},
      {"no-hook-export", {file("plugin.json", with_rules), {{"name", "rules.wasm"}, {"data_hex", asking("flSin", "helper")}}},
       "{zip} is not a plugin the game can use: its rules.wasm is not a rule module: rules module exports helper, "
       "which is not a rule hook of this game"},
      {"offered-import", {file("plugin.json", with_rules), {{"name", "rules.wasm"}, {"data_hex", asking("flSin")}}}, ""},
  };
  nlohmann::json archives = nlohmann::json::object();
  for (const row& r : rows)
    if (!r.entries.is_null()) archives[dir + "/" + r.zip + ".zip"] = r.entries;
  make_zips(dir, archives);
  for (const row& r : rows) {
    std::string save = dir + "/save";
    result got = import(save, dir + "/" + r.zip + ".zip");
    if (r.message.empty()) {
      EXPECT_EQ(got.error.value_or(""), "") << r.zip;
      std::filesystem::remove_all(save);
      continue;
    }
    EXPECT_EQ(got.error.value_or(""), at_zip(r.message, dir + "/" + r.zip + ".zip")) << r.zip;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << r.zip;
    if (r.zip == std::string("bomb")) EXPECT_LE(got.most_done, manifest.size() + 10);
    std::filesystem::remove_all(save);
  }

  result honest = import(dir + "/save", dir + "/honest.zip");
  ASSERT_FALSE(honest.error) << *honest.error;
  EXPECT_EQ(fixture::read(honest.staged.staging + "/big.bin"), std::string(1 + 258 * 1000, '\0'));
  std::filesystem::remove_all(dir + "/save");
  // 64 folder levels are allowed, as in a folder import.
  make_zips(dir, {{dir + "/deep64.zip", {manifest_entry("plugin.json"), file(deep64 + "x", "1")}}});
  result deep = import(dir + "/save", dir + "/deep64.zip");
  ASSERT_FALSE(deep.error) << *deep.error;
  EXPECT_EQ(fixture::read(deep.staged.staging + "/" + deep64 + "x"), "1");
}

TEST(PluginImport, DamagedZipsAreNamedAndSayWhatIsWrong) {
  std::string dir = fixture::temp_folder();
  std::string zip = make_zip(dir + "/good.zip", {manifest_entry("plugin.json"),
                                                 {{"name", "tex/a.png"}, {"data", std::string(3000, 'a')}, {"store", true}}});
  const std::string bytes = fixture::read(zip);
  size_t local = bytes.find("PK\3\4", 4);
  size_t central = bytes.find("PK\1\2");
  size_t second_central = bytes.find("PK\1\2", central + 4);
  size_t data = bytes.find(std::string(3000, 'a'));
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(second_central, std::string::npos);
  ASSERT_NE(data, std::string::npos);
  // plugin.json's deflate data starts behind its local header's name and extra field.
  const size_t manifest_data = 30 + (bytes[26] & 0xFF) + (bytes[28] & 0xFF);
  using patch = std::function<void(std::string&)>;
  const std::string entry = "cannot unpack {zip}: its ";
  const std::string disagree = "is damaged: its two records in the zip differ in name or size";
  const std::tuple<const char*, patch, std::string> rows[] = {
      {"checksum", [&](std::string& b) { b[data + 100] = 'b'; },
       entry + "tex/a.png is damaged: its contents do not match their checksum"},
      {"deflate", [&](std::string& b) { b[manifest_data] = 0x07; },  // a block of the reserved type
       entry + "plugin.json is damaged: its packed data is broken"},
      {"locked", [&](std::string& b) { b[local + 6] |= 1, b[second_central + 8] |= 1; },  // encrypted in both headers
       entry + "tex/a.png is encrypted, and the launcher unpacks no encrypted zips"},
      {"local-name", [&](std::string& b) { b[local + 30 + 4] = 'b'; }, entry + "tex/a.png " + disagree},
      {"local-size", [&](std::string& b) { b[local + 22] ^= 1; }, entry + "tex/a.png " + disagree},
      {"local-packed-size", [&](std::string& b) { b[local + 18] ^= 1; }, entry + "tex/a.png " + disagree},
      {"cut", [&](std::string& b) { b.resize(b.size() / 2); },
       "{zip} is cut short: the end of the zip is missing (copy or download it again)"},
      {"directory", [&](std::string& b) { b[second_central + 3] = 9; }, "{zip} is a damaged zip: "},
  };
  for (const auto& [name, change, message] : rows) {
    std::string changed = bytes, path = dir + "/" + name + ".zip", save = dir + "/save";
    change(changed);
    fixture::write(path, changed);
    std::string error = import(save, path).error.value_or("");
    if (message.back() == ' ')  // the reader's own words follow
      EXPECT_EQ(error.rfind(at_zip(message, path), 0), 0u) << error;
    else
      EXPECT_EQ(error, at_zip(message, path)) << name;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << name;
    std::filesystem::remove_all(save);
  }
  EXPECT_FALSE(import(dir + "/save", zip).error);
}

TEST(PluginImport, AnEntryWithNoNameIsRefusedAsOne) {
  std::string dir = fixture::temp_folder();
  std::string manifest = fixture::manifest("my-pack").dump();
  const std::tuple<const char*, std::vector<raw_entry>> rows[] = {
      {"first", {{"", "x"}, {"plugin.json", manifest}}},
      {"last", {{"plugin.json", manifest}, {"a.bin", "1"}, {"", ""}}},
  };
  for (const auto& [name, entries] : rows) {
    std::string path = raw_zip(dir + "/" + name + ".zip", entries), save = dir + "/save";
    EXPECT_EQ(import(save, path).error.value_or(""), "cannot unpack " + path + ": it holds an entry with no name") << name;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << name;
    std::filesystem::remove_all(save);
  }
}

TEST(PluginImport, AnEntryNamedTwiceIsRefused) {
  std::string dir = fixture::temp_folder();
  std::string manifest = fixture::manifest("my-pack").dump();
  const std::tuple<const char*, std::vector<raw_entry>, std::string> rows[] = {
      {"same", {{"plugin.json", manifest}, {"a.bin", "1"}, {"a.bin", "2"}}, "a.bin"},
      {"dot", {{"plugin.json", manifest}, {"d/a.bin", "1"}, {"d/./a.bin", "2"}}, "d/a.bin"},
      {"link", {{"plugin.json", manifest}, {"a.bin", "1"}, {.name = "a.bin", .data = "/etc/passwd", .link = true}}, "a.bin"},
      {"manifest", {{"plugin.json", manifest}, {"plugin.json", fixture::manifest("other-pack").dump()}}, "plugin.json"},
  };
  for (const auto& [name, entries, twice] : rows) {
    std::string path = raw_zip(dir + "/" + name + ".zip", entries), save = dir + "/save";
    EXPECT_EQ(import(save, path).error.value_or(""), "cannot unpack " + path + ": the zip holds " + twice + " twice") << name;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << name;
    std::filesystem::remove_all(save);
  }
}

TEST(PluginImport, AZipOf65535EntriesIsNotTakenForZip64) {
  // 0xFFFF entries in the end record, and no ZIP64 record: a plain count. One folder's entry
  // again and again unpacks to one folder, so the fixture stays quick; the manifest comes last,
  // where a short count misses it.
  std::string dir = fixture::temp_folder();
  std::vector<raw_entry> entries(65534, raw_entry{"l/", ""});
  entries.push_back({"plugin.json", fixture::manifest("my-pack").dump()});
  std::string path = raw_zip(dir + "/many.zip", entries);
  std::string bytes = fixture::read(path);
  ASSERT_EQ(bytes.compare(bytes.size() - 14, 4, "\xFF\xFF\xFF\xFF"), 0);  // both counts of the end record
  result r = import(dir + "/save", path);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.id, "my-pack");
  EXPECT_EQ(listing(dir + "/save/plugins"), (std::vector<std::string>{".staging-0", ".staging-0/l", ".staging-0/plugin.json"}));
}

// Serves endless bytes in pieces of at most `piece`, and counts what it hands out.
struct counting_reader {
  size_t piece;
  uint64_t available = UINT64_MAX;
  uint64_t handed = 0;
  ssize_t operator()(void* buffer, size_t size, std::string*) {
    size_t n = static_cast<size_t>(std::min<uint64_t>({size, piece, available - handed}));
    memset(buffer, 'x', n);
    handed += n;
    return static_cast<ssize_t>(n);
  }
};

TEST(PluginImport, AnEntryIsReadAtMostOneBytePastItsClaim) {
  std::string dir = fixture::temp_folder();
  struct row {
    uint64_t declared, available;
    size_t piece;
    bool refused;
  };
  const row rows[] = {
      {10, UINT64_MAX, 8192, true},   // a bomb behind a small claim
      {0, UINT64_MAX, 8192, true},    // claims nothing
      {20000, UINT64_MAX, 8192, true},  // across whole buffers
      {20000, UINT64_MAX, 3001, true},  // pieces that do not fill the buffer
      {20000, 20000, 3001, false},      // honest
      {8192, 8192, 8192, false},        // exactly one buffer
  };
  for (const row& r : rows) {
    std::string path = dir + "/out.bin";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    import_state state;
    ProgressWriter writer(fd, state);
    counting_reader reader{r.piece, r.available};
    op_error e = copy_bounded(std::ref(reader), r.declared, writer, state);
    close(fd);
    std::string at = std::to_string(r.declared) + "/" + std::to_string(r.piece);
    std::string written = fixture::read(path);
    EXPECT_EQ(written.find_first_not_of('x'), std::string::npos) << at;
    EXPECT_EQ(state.done, written.size()) << at;
    if (r.refused) {
      EXPECT_EQ(e.value_or(""), "holds more than the " + size_text(r.declared) + " the zip declares for it") << at;
      EXPECT_EQ(reader.handed, r.declared + 1) << at;
      EXPECT_LE(written.size(), r.declared) << at;
    } else {
      EXPECT_FALSE(e) << at;
      EXPECT_EQ(reader.handed, r.declared) << at;
      EXPECT_EQ(written.size(), r.declared) << at;
    }
  }
}

TEST(PluginImport, FolderCopy) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string src = dir + "/MyPack";
  fixture::write(src + "/plugin.json", fixture::manifest("my-pack").dump());
  fixture::write(src + "/tex/a.png", std::string(3000, 'p'));
  std::filesystem::create_directories(src + "/empty");
  result r = import(save, src + "/");
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(listing(save + "/plugins"), (std::vector<std::string>{".staging-0", ".staging-0/empty",
                                                                   ".staging-0/plugin.json", ".staging-0/tex",
                                                                   ".staging-0/tex/a.png"}));
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events[0].name, "MyPack");
  EXPECT_EQ(*r.events.back().percent, 100u);

  // A folder that holds the plugins folder is refused before anything is made.
  std::string fresh = dir + "/fresh";
  for (const std::string& holder : {fresh, dir, std::string("/")}) {
    std::filesystem::create_directories(fresh);
    EXPECT_EQ(import(fresh, holder).error.value_or(""), holder + " holds the plugins folder: choose the plugin's own folder");
    EXPECT_FALSE(fixture::exists(fresh + "/plugins")) << holder;
  }
  std::filesystem::create_directories(fresh + "/plugins");
  EXPECT_EQ(import(fresh, fresh + "/plugins/").error.value_or(""),
            fresh + "/plugins/ holds the plugins folder: choose the plugin's own folder");

  // Too deep, and a folder of zero bytes sends no percentage.
  std::string deep = dir + "/deep";
  fixture::write(deep + "/plugin.json", fixture::manifest("my-pack").dump());
  std::filesystem::create_directories(deep + "/1/2/3");
  import_limits shallow;
  shallow.depth = 2;
  EXPECT_EQ(import(save, deep, shallow).error.value_or(""), deep + "/1/2/3 is nested too deep to import");
  EXPECT_EQ(listing(save + "/plugins").size(), 5u);  // the first import's staging folder alone
  std::string empty_folder = dir + "/nothing";
  std::filesystem::create_directories(empty_folder);
  r = import(save, empty_folder);
  EXPECT_EQ(r.error.value_or(""), empty_folder + " is not a plugin the game can use: no plugin.json at the top of the plugin");
  EXPECT_TRUE(r.events.empty());
}

// A FIFO, a socket or a device is never opened to be waited on: at the imported path itself (a
// link to /dev/zero as well), or anywhere in an imported folder, whatever the pack's kind, it
// refuses the import by its path and nothing is staged.
TEST(PluginImport, WhatIsNoPlainFileIsRefusedNeverWaitedOn) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  ASSERT_TRUE(fixture::plant_not_plain(dir + "/pipe.zip", "fifo"));
  ASSERT_TRUE(fixture::plant_not_plain(dir + "/socket.vexaplugin", "socket"));
  std::filesystem::create_symlink("/dev/zero", dir + "/zero.zip");
  for (const std::string& source : {dir + "/pipe.zip", dir + "/socket.vexaplugin", dir + "/zero.zip",
                                    std::string("/dev/null")}) {
    result r = import(save, source);
    EXPECT_EQ(r.error.value_or(""), source + " is not a plugin folder or zip: it is no plain file");
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << source;
    EXPECT_TRUE(r.events.empty()) << source;
  }
  struct inside {
    std::string kind;  // of the pack
    std::string file;  // planted in the pack's folder
    std::string what;  // "fifo" or "socket"
  };
  const inside rows[] = {{"gameplay", "plugin.json", "fifo"},         {"gameplay", "rules.wasm", "fifo"},
                         {"gameplay", "rules.wasm", "socket"},        {"gameplay", "afs01/4.bin", "fifo"},
                         {"texture-pack", "textures/a.png", "fifo"},  {"texture-pack", "notes", "socket"}};
  for (const inside& row : rows) {
    std::string src = dir + "/" + row.kind + "-" + row.what + "-" + std::filesystem::path(row.file).filename().string();
    nlohmann::json m = fixture::manifest("my-pack", row.kind, {{"gameplay", {{"rules", "rules.wasm"}}}});
    fixture::write(src + "/plugin.json", m.dump());
    fixture::write(src + "/manifest.json", R"({"schema": 1, "entries": {}})");
    fixture::write(src + "/index.json", R"({"schema": 1, "hash": "fnv1a64", "entries": {}})");
    ASSERT_TRUE(fixture::plant_not_plain(src + "/" + row.file, row.what));
    result r = import(save, src);
    EXPECT_EQ(r.error.value_or(""), "cannot copy " + src + "/" + row.file + ": it is no plain file");
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << src;
  }
}

// A refused import of a FIFO ends and lets the next import run.
TEST(PluginImport, AFifoImportEndsAndReleasesTheGuard) {
  std::string dir = fixture::temp_folder();
  setenv("PORT_SAVE_DIR", (dir + "/save").c_str(), 1);
  ASSERT_TRUE(fixture::plant_not_plain(dir + "/waiting.zip", "fifo"));
  fake_shell app;
  StagedPlugin staged;
  EXPECT_EQ(import_guarded(app, dir + "/waiting.zip", &staged).value_or(""),
            dir + "/waiting.zip is not a plugin folder or zip: it is no plain file");
  EXPECT_FALSE(plugin_importing);
  std::string zip = make_zip(dir + "/next.zip", nlohmann::json::array({manifest_entry("plugin.json")}));
  ASSERT_FALSE(import_guarded(app, zip, &staged));
  EXPECT_EQ(staged.id, "my-pack");
  EXPECT_EQ(listing(dir + "/save/plugins"), (std::vector<std::string>{".staging-0", ".staging-0/plugin.json"}));
  unsetenv("PORT_SAVE_DIR");
}

// A texture pack is judged at import by the check its list and the game give it: a manifest or
// an index that is missing, no JSON or a folder refuses it in the list's words; one that is a FIFO
// or a socket is refused as no plain file, by its path. Nothing is staged either way.
TEST(PluginImport, ATexturePackIsJudgedAsItsListAndTheGameJudgeIt) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  const std::string good_manifest = R"({"schema": 1, "entries": {}})";
  const std::string good_index = R"({"schema": 1, "hash": "fnv1a64", "entries": {}})";
  const std::map<std::string, std::string> listed_words = {
      {"manifest.json", "its manifest is missing or not valid JSON"},
      {"index.json", "its index is missing or not valid JSON (tools/hd_pack_index.py writes it)"}};
  int n = 0;
  for (const std::string file : {"manifest.json", "index.json"}) {
    for (const std::string damage : {"missing", "not JSON", "fifo", "socket", "folder"}) {
      SCOPED_TRACE(file + " " + damage);
      // The same pack is imported, and placed by hand in another save folder for its list.
      std::string src = dir + "/pack" + std::to_string(n), by_hand = dir + "/by-hand" + std::to_string(n++);
      std::string placed = by_hand + "/plugins/tex-pack";
      for (const std::string& pack : {src, placed}) {
        fixture::write(pack + "/plugin.json", fixture::manifest("tex-pack", "texture-pack").dump());
        fixture::write(pack + "/manifest.json", good_manifest);
        fixture::write(pack + "/index.json", good_index);
        std::string at = pack + "/" + file;
        if (damage == "missing") std::filesystem::remove(at);
        if (damage == "not JSON") fixture::write(at, "{\"schema\": 1,");
        if (damage == "fifo" || damage == "socket") ASSERT_TRUE(fixture::plant_not_plain(at, damage));
        if (damage == "folder") {
          std::filesystem::remove(at);
          std::filesystem::create_directories(at + "/inside");
        }
      }
      std::vector<PluginInfo> list;
      ASSERT_FALSE(list_plugins(by_hand, &list));
      ASSERT_EQ(list.size(), 1u);
      // Placed by hand, what is no plain file refuses the pack by its path before any file is read.
      const bool not_plain = damage == "fifo" || damage == "socket";
      EXPECT_EQ(list[0].refused, not_plain ? "its " + file + " is refused: it is no plain file" : listed_words.at(file));
      result r = import(save, src);
      if (damage == "fifo" || damage == "socket")
        EXPECT_EQ(r.error.value_or(""), "cannot copy " + src + "/" + file + ": it is no plain file");
      else
        EXPECT_EQ(r.error.value_or(""), src + " is not a plugin the game can use: " + list[0].refused);
      EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{});
    }
  }
  // The same pack whole is taken.
  std::string whole = dir + "/whole";
  fixture::write(whole + "/plugin.json", fixture::manifest("tex-pack", "texture-pack").dump());
  fixture::write(whole + "/manifest.json", good_manifest);
  fixture::write(whole + "/index.json", good_index);
  result r = import(save, whole);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.kind, "texture-pack");
}

// A zip's texture pack is judged alike.
TEST(PluginImport, AZippedTexturePackWithoutItsIndexIsRefused) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string zip = make_zip(dir + "/tex.zip", nlohmann::json::array(
      {file("tex/plugin.json", fixture::manifest("tex-pack", "texture-pack").dump()),
       file("tex/manifest.json", R"({"schema": 1, "entries": {}})")}));
  EXPECT_EQ(import(save, zip).error.value_or(""),
            zip + " is not a plugin the game can use: its index is missing or not valid JSON (tools/hd_pack_index.py "
                  "writes it)");
  EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{});
}

// While the game cannot read plugins.json, an import copies nothing and says why; the file stays.
TEST(PluginImport, NothingIsImportedWhileTheGameCannotReadPluginsJson) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string src = dir + "/MyPack";
  fixture::write(src + "/plugin.json", fixture::manifest("my-pack").dump());
  const std::string newer = "{\"format\": 2, \"enabled\": [\"my-pack\"]}";
  fixture::write(save + "/plugins.json", newer);
  result r = import(save, src);
  EXPECT_EQ(r.error.value_or(""), "No plugin can be installed or turned on: " + save +
                                      "/plugins.json is of a newer format than this game reads: update the game. The "
                                      "game uses no plugin while it cannot read that file; it is left as it is.");
  EXPECT_FALSE(fixture::exists(save + "/plugins"));
  EXPECT_TRUE(r.events.empty());
  EXPECT_EQ(fixture::read(save + "/plugins.json"), newer);
}

TEST(PluginImport, GuardedEntrySendsEventsAndRefusesASecondImport) {
  std::string dir = fixture::temp_folder();
  setenv("PORT_SAVE_DIR", (dir + "/save").c_str(), 1);
  std::string zip = make_zip(dir + "/cool-pack.vexaplugin", nlohmann::json::array({manifest_entry("plugin.json")}));
  fake_shell app;
  StagedPlugin staged;
  ASSERT_FALSE(import_guarded(app, zip, &staged));
  ASSERT_GE(app.events.size(), 2u);
  EXPECT_EQ(app.events[0].first, "import-progress");
  EXPECT_EQ(app.events[0].second.dump(), R"({"name":"cool-pack.vexaplugin","percent":null})");
  EXPECT_EQ(app.events.back().second.dump(), R"({"name":"cool-pack.vexaplugin","percent":100})");
  EXPECT_FALSE(plugin_importing);

  app.events.clear();
  plugin_importing = true;  // as while another import runs
  EXPECT_EQ(import_guarded(app, zip, &staged).value_or(""), "Another plugin is still being imported.");
  EXPECT_TRUE(app.events.empty());
  EXPECT_TRUE(plugin_importing);
  plugin_importing = false;

  // A failed import releases the guard too.
  EXPECT_TRUE(import_guarded(app, dir + "/none.zip", &staged));
  EXPECT_FALSE(plugin_importing);
  unsetenv("PORT_SAVE_DIR");
}

TEST(PluginImport, EventNamesAndProgressSteps) {
  const std::pair<const char*, const char*> names[] = {
      {"/a/cool-pack.vexaplugin", "cool-pack.vexaplugin"}, {"/a/MyPack/", "MyPack"}, {"/a/MyPack/.", "MyPack"},
      {"/a/..", "/a/.."}, {"/", "/"}, {"rel", "rel"}};
  for (const auto& [path, name] : names) EXPECT_EQ(import_event_name(path), name) << path;

  std::vector<std::optional<uint64_t>> sent;
  import_progress p("n", [&](const ImportProgressEvent& e) { sent.push_back(e.percent); });
  p(0, 0);  // nothing sent yet and no total: nothing
  p(0, 1000);
  p(5, 1000);
  p(10, 1000);
  p(UINT64_MAX, 1000);  // saturates, never past 100
  p(UINT64_MAX, 1000);
  p(0, 0);
  EXPECT_EQ(sent, (std::vector<std::optional<uint64_t>>{0, 1, 100, std::nullopt}));
}

// A shell whose page goes away at the first progress event that has a percentage.
class losing_shell : public fake_shell {
 public:
  explicit losing_shell(std::string save) : save_(std::move(save)) {}
  bool emit(const std::string& event, const nlohmann::json& payload) override {
    if (event == "import-progress" && !payload["percent"].is_null() && !lost_) {
      lost_ = true;
      page_lost(save_);
    }
    return fake_shell::emit(event, payload);
  }

 private:
  std::string save_;
  bool lost_ = false;
};

bool has_staging(const std::string& plugins) {
  for (const std::string& name : listing(plugins))
    if (name.rfind(".staging-", 0) == 0) return true;
  return false;
}

TEST(PluginImport, ALostPageCancelsTheImportAndKeepsNothing) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
  nlohmann::json entries = nlohmann::json::array({manifest_entry("plugin.json")});
  for (int i = 0; i < 20; i++) {
    entries.push_back(file("tex/" + std::to_string(i) + ".png", std::string(40000, 'a' + i)));
    fixture::write(dir + "/folder/tex/" + std::to_string(i) + ".png", std::string(40000, 'a' + i));
  }
  fixture::write(dir + "/folder/plugin.json", fixture::manifest("my-pack").dump());
  for (const std::string& source : {make_zip(dir + "/pack.zip", entries), dir + "/folder"}) {
    losing_shell app(save);
    StagedPlugin staged;
    EXPECT_EQ(import_guarded(app, source, &staged).value_or(""), import_cancelled) << source;
    EXPECT_FALSE(has_staging(save + "/plugins")) << source;
    EXPECT_FALSE(plugin_importing);
  }

  // Staged plugins the page was asking about go with it; an installed one stays.
  fake_shell app;
  StagedPlugin kept, dropped;
  ASSERT_FALSE(import_guarded(app, dir + "/folder", &kept));
  ASSERT_FALSE(import_guarded(app, dir + "/pack.zip", &dropped));
  ASSERT_TRUE(install_plugin_task(kept.staging, false).ok);
  page_lost(save);
  EXPECT_TRUE(fixture::exists(save + "/plugins/my-pack/plugin.json"));
  EXPECT_FALSE(fixture::exists(dropped.staging));
  EXPECT_FALSE(has_staging(save + "/plugins"));
  // The next page imports as before.
  ASSERT_FALSE(import_guarded(app, dir + "/pack.zip", &dropped));
  EXPECT_TRUE(fixture::exists(dropped.staging + "/plugin.json"));
  unsetenv("PORT_SAVE_DIR");
}

TEST(PluginImport, ALargeZipAsksFirst) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
  std::string zip = make_zip(dir + "/big.zip", {manifest_entry("plugin.json"), file("a.bin", std::string(2000000, 'a'))});
  fixture::write(dir + "/folder/plugin.json", fixture::manifest("my-pack").dump());
  fixture::write(dir + "/folder/a.bin", std::string(2000000, 'a'));
  import_limits limits;
  limits.ask_above = 1000000;

  fake_shell app;
  StagedPlugin staged;
  ASSERT_FALSE(import_guarded(app, zip, &staged, limits));  // declined
  ASSERT_EQ(app.message_requests.size(), 1u);
  EXPECT_EQ(app.message_requests[0].message, "This plugin unpacks to 2.0 MB. Import it?");
  EXPECT_EQ(app.message_requests[0].confirm, "Import");
  EXPECT_EQ(staged.staging, "");
  EXPECT_TRUE(app.events.empty());
  EXPECT_FALSE(fixture::exists(save + "/plugins") && has_staging(save + "/plugins"));
  EXPECT_FALSE(plugin_importing);

  app.confirm = true;
  ASSERT_FALSE(import_guarded(app, zip, &staged, limits));
  EXPECT_TRUE(fixture::exists(staged.staging + "/a.bin"));
  // A folder is not asked about, nor a zip the limits refuse anyway.
  ASSERT_FALSE(import_guarded(app, dir + "/folder", &staged, limits));
  limits.bytes = 1500000;
  EXPECT_TRUE(import_guarded(app, zip, &staged, limits));
  EXPECT_EQ(app.message_requests.size(), 2u);
  unsetenv("PORT_SAVE_DIR");
}

TEST(PluginImport, SizesAsAPlayerReadsThem) {
  const std::pair<uint64_t, const char*> rows[] = {
      {0, "0 bytes"},          {1, "1 byte"},          {999, "999 bytes"},       {2100, "2.1 kB"},
      {999949, "999.9 kB"},    {999950, "1.0 MB"},     {2147483648, "2.1 GB"},   {UINT64_MAX, "18.4 EB"},
  };
  for (const auto& [bytes, text] : rows) EXPECT_EQ(size_text(bytes), text) << bytes;
}

// A refusal quoting a source with a long name of its own says why first: the launcher's banner
// shows the start of a message, and the name would fill it. Up to 64 characters the name leads.
TEST(PluginImport, ARefusalOfALongNamedSourceSaysWhyFirst) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string edge = dir + "/" + std::string(63, 'e') + "\xc3\xa9";  // 64 characters, 65 bytes
  std::string folder = dir + "/" + std::string(200, 'f');
  std::string file = dir + "/" + std::string(65, 'z') + ".zip";
  for (const std::string& f : {edge, folder}) std::filesystem::create_directories(f);
  fixture::write(file, "not a zip");
  EXPECT_EQ(import(save, edge).error.value_or(""),
            edge + " is not a plugin the game can use: no plugin.json at the top of the plugin");
  EXPECT_EQ(import(save, folder).error.value_or(""),
            "This is not a plugin the game can use (no plugin.json at the top of the plugin): " + folder);
  EXPECT_EQ(import(save, file).error.value_or(""), "This is not a plugin folder or zip: " + file);
}

}  // namespace
