// The gameplay packs read at start-up: the enabled list, each manifest check in order with its
// exact line, the one active pack's archive entries and patches, and a refused pack leaving
// nothing behind.
#include "port/plugins/plugin_list.h"

#include <stdio.h>
#include <string.h>

#include "port/plugins/data_patches.h"
#include "port/plugins/gameplay_state.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/plugins/rule_hooks.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/plugins/plugin_files.h"

namespace {

using plugin_files::load;

bool state_clear() {
  static const GAMEPLAY_STATE zero = {};
  return memcmp(&gameplay_state, &zero, sizeof zero) == 0;
}

// A gameplay manifest of id `id` with the given "gameplay" object and other members before it;
// a member named in `front` takes the place of the default of that name (a name twice would be
// refused).
void pack(const char* id, const char* gameplay = "{}", const char* front = "") {
  char folder[200], file[200], text[4096], quoted_id[80];
  snprintf(folder, sizeof folder, "plugins/%s", id);
  plugin_files::folder("plugins");
  plugin_files::folder(folder);
  snprintf(file, sizeof file, "%s/plugin.json", folder);
  snprintf(quoted_id, sizeof quoted_id, "\"%s\"", id);
  const char* defaults[][2] = {{"format", "1"},        {"game", "\"QXPT-90417\""}, {"id", quoted_id},
                               {"name", "\"Pack\""},   {"version", "\"1.2\""},     {"kind", "\"gameplay\""}};
  snprintf(text, sizeof text, "{%s", front);
  for (const auto& d : defaults) {
    char name[40];
    snprintf(name, sizeof name, "\"%s\":", d[0]);
    if (!strstr(front, name)) snprintf(text + strlen(text), sizeof text - strlen(text), "%s%s,", name, d[1]);
  }
  snprintf(text + strlen(text), sizeof text - strlen(text), "\"gameplay\":%s}", gameplay);
  plugin_files::write(file, text);
}

void enable(const char* ids) {
  char text[8192];
  snprintf(text, sizeof text, "{\"enabled\":[%s],\"format\":1}", ids);
  plugin_files::write("plugins.json", text);
}

int32_t reset_calls;
void rec_reset() {
  reset_calls++;
  for (int32_t h = 0; h < port_rule_hook_count; h++) port_rule_hook_on[h] = 0;
}
uint32_t rec_load(const char*, const char*) {
  port_rule_hook_on[7] = 1;
  return 0;
}
int32_t rec_hooks() { return 1; }

// A VEXADP file of one patch of `length` bytes at `address`.
void patches_file(const char* relative, uint32_t address, uint32_t length) {
  uint8_t bytes[64] = {'V', 'E', 'X', 'A', 'D', 'P', 1, 0, 1, 0, 0, 0};
  memcpy(bytes + 12, &address, 4);
  memcpy(bytes + 16, &length, 4);
  for (uint32_t i = 0; i < length; i++) bytes[20 + i] = static_cast<uint8_t>(0xA0 + i);
  plugin_files::write(relative, bytes, 20 + length + ((0u - length) & 3u));
}

}  // namespace

TEST(PluginList, ManifestChecksInOrder) {
  struct row {
    const char* front;
    const char* gameplay;
    const char* line;  // after "plugins: p "
  };
  const row rows[] = {
      {"\"format\":0,", "{}", "refused: missing format"},
      {"\"format\":1.5,", "{}", "refused: missing format"},
      {"\"format\":\"1\",", "{}", "refused: missing format"},
      {"\"format\":3,", "{}", "refused: format is newer than this game: update the game"},
      {"\"game\":\"QXPT-90418\",", "{}", "refused: not a plugin for QXPT-90417"},
      {"\"id\":\"q\",", "{}", "refused: id does not match its folder"},
      {"\"id\":\"P\",", "{}", "refused: bad id (lower-case letters, digits, - _ . only)"},
      {"\"name\":\"\",", "{}", "refused: missing name or version"},
      {"\"version\":7,", "{}", "refused: missing name or version"},
      {"\"min_engine\":3,", "{}", "refused: needs a newer engine: update the game"},
      {"\"min_engine\":1e12,", "{}", "refused: needs a newer engine: update the game"},
      {"", "[]", "refused: gameplay plugin without a gameplay object"},
      {"", "{\"rules\":\".wasm\"}", "refused: gameplay.rules must name a .wasm rule module in the pack"},
      {"", "{\"rules\":\"x/a.wasm\"}", "refused: gameplay.rules must name a .wasm rule module in the pack"},
      {"", "{\"rules\":\"a.wasmx\"}", "refused: gameplay.rules must name a .wasm rule module in the pack"},
      {"", "{\"afs\":{}}", "refused: gameplay.afs must be a list"},
      {"", "{\"afs\":[{\"archive\":4,\"dir\":\"d\",\"entries\":[]}]}", "refused: gameplay.afs: archive 0-3 and a dir in the pack"},
      {"", "{\"afs\":[{\"archive\":1,\"dir\":\"../d\",\"entries\":[]}]}", "refused: gameplay.afs: archive 0-3 and a dir in the pack"},
      {"", "{\"afs\":[7]}", "refused: gameplay.afs: archive 0-3 and a dir in the pack"},
      {"", "{\"afs\":[{\"archive\":1,\"dir\":\"d\"}]}", "refused: gameplay.afs: entries must be a list"},
      {"", "{\"afs\":[{\"archive\":1,\"dir\":\"d\",\"entries\":[1.5]}]}", "refused: gameplay.afs: entries must be ids"},
      {"", "{\"afs\":[{\"archive\":1,\"dir\":\"d\",\"entries\":[3,-1]}]}", "refused: gameplay.afs: entries must be ids"},
      {"", "{\"afs\":[{\"archive\":1,\"dir\":\"d\",\"entries\":[2147483648]}]}", "refused: gameplay.afs: entries must be ids"},
      {"", "{\"data_patches\":\"a/b\"}", "refused: gameplay.data_patches must be a file name in the pack"},
      {"", "{\"data_patches\":\"none.bin\"}", "refused: data_patches file missing"},
      {"\"kind\":\"render\",", "{}", "refused: render plugins are retired: set VIDEO in the game's Options"},
      {"\"kind\":\"texture\",", "{}", nullptr},
      {"\"min_engine\":2,", "{}", "1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)"},
      {"\"min_engine\":2.5,\"format\":1.0,", "{\"rules\":\"\",\"data_patches\":\"\"}",
       "1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.line ? r.line : r.front, i++);
    plugin_files::fresh();
    pack("p", r.gameplay, r.front);
    enable("\"p\"");
    int32_t result = -1;
    const char* lines = load(&result);
    char expected[300] = "";
    if (r.line) snprintf(expected, sizeof expected, "plugins: p %s\n", r.line);
    EXPECT_STREQ(lines, expected);
    bool taken = strstr(expected, "(gameplay)") != nullptr;
    EXPECT_EQ(result, taken ? 1 : 0);
    if (taken) {
      EXPECT_STREQ(port_gameplay_id(), "p");
      EXPECT_STREQ(port_gameplay_rules(), "");
    } else {
      EXPECT_TRUE(state_clear());
    }
  }
  // Not JSON, JSON with a word after it, and no manifest at all.
  struct text_row {
    const char* manifest;
    const char* lines;
  };
  const text_row texts[] = {{"{\"kind\":\"gameplay\",}", "plugins: p refused: plugin.json is not valid JSON\n"},
                            {"truex", "plugins: p refused: plugin.json is not valid JSON\n"},
                            {"[\"kind\",\"gameplay\"]", ""},
                            {nullptr, ""}};
  i = 0;
  for (const text_row& r : texts) {
    CASE(r.lines, i++);
    plugin_files::fresh();
    plugin_files::folder("plugins");
    plugin_files::folder("plugins/p");
    if (r.manifest) plugin_files::write("plugins/p/plugin.json", r.manifest);
    enable("\"p\"");
    int32_t result = -1;
    EXPECT_STREQ(load(&result), r.lines);
    EXPECT_EQ(result, 0);
  }
  plugin_files::fresh();
}

TEST(PluginList, RuleModules) {
  plugin_files::fresh();
  enable("\"p\"");
  int32_t result = -1;
  // A rule module and a fifth "afs" record: refused before the module's code runs, nothing kept.
  port_test::bind(plugin_list::port_rules_load, rec_load);
  port_test::bind(plugin_list::port_rules_reset, rec_reset);
  port_test::bind(plugin_list::port_rules_hooks, rec_hooks);
  const char* one = "{\"archive\":0,\"dir\":\"d\",\"entries\":[1]}";
  char five[400];
  snprintf(five, sizeof five, "{\"rules\":\"a.wasm\",\"afs\":[%s,%s,%s,%s,%s]}", one, one, one, one, one);
  pack("p", five);
  reset_calls = 0;
  EXPECT_STREQ(load(&result), "plugins: p refused: too many gameplay.afs entries\n");
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(state_clear());
  EXPECT_TRUE(reset_calls >= 2);  // the load's own start and the refusal
  for (int32_t h = 0; h < port_rule_hook_count; h++) EXPECT_EQ(port_rule_hook_on[h], 0);

  pack("p", "{\"rules\":\"rule_1.wasm\"}");
  EXPECT_STREQ(load(&result), "plugins: p 1.2 (gameplay): 0 AFS entries, 0 data patches, rules rule_1.wasm (1 hooks)\n");
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(port_gameplay_rules(), "rule_1.wasm");
  port_gameplay_reset();
  EXPECT_TRUE(state_clear());
  EXPECT_EQ(port_rule_hook_on[7], 0);
  port_test::unbind(plugin_list::port_rules_load);
  port_test::unbind(plugin_list::port_rules_reset);
  port_test::unbind(plugin_list::port_rules_hooks);
  plugin_files::fresh();
}

TEST(PluginList, EnabledList) {
  int32_t result = -1;
  // Listed against their sort order: the first by id is active, the other not used.
  plugin_files::fresh();
  pack("b-pack");
  pack("a-pack");
  enable("\"b-pack\",\"a-pack\"");
  EXPECT_STREQ(load(&result),
               "plugins: a-pack 1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n"
               "plugins: b-pack not used: gameplay plugin a-pack is already active\n");
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(port_gameplay_id(), "a-pack");

  // A pack refused after one is active leaves the active one as it is.
  pack("b-pack", "{}", "\"kind\":\"render\",");
  enable("\"b-pack\",\"a-pack\",\"c-pack\"");
  plugin_files::folder("plugins/c-pack");
  plugin_files::write("plugins/c-pack/plugin.json", "{");
  EXPECT_STREQ(load(&result),
               "plugins: a-pack 1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n"
               "plugins: b-pack refused: render plugins are retired: set VIDEO in the game's Options\n"
               "plugins: c-pack refused: plugin.json is not valid JSON\n");
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(port_gameplay_id(), "a-pack");
  pack("b-pack");
  enable("\"b-pack\",\"a-pack\"");

  // A refused pack leaves the way free for the next.
  pack("a-pack", "{\"afs\":3}");
  EXPECT_STREQ(load(&result),
               "plugins: a-pack refused: gameplay.afs must be a list\n"
               "plugins: b-pack 1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n");
  EXPECT_STREQ(port_gameplay_id(), "b-pack");

  // Ids that are not ids are passed over without a word; only the first 32 ids are tried.
  plugin_files::fresh();
  char list[4096] = "\"Bad\",7,\"..\",\"\",\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"";
  for (int k = 0; k < 40; k++) snprintf(list + strlen(list), sizeof list - strlen(list), ",\"q%02d\"", k);
  enable(list);
  pack("Bad");
  plugin_files::folder("plugins/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  plugin_files::write("plugins/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/plugin.json", "x");
  pack("q31");
  pack("q32");
  EXPECT_STREQ(load(&result), "plugins: q31 1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n");
  EXPECT_EQ(result, 1);

  // The list's own format.
  struct row {
    const char* list;
    bool ignored;
  };
  const row rows[] = {{"{\"format\":2,\"enabled\":[\"p\"]}", true},
                      {"{\"format\":1e9,\"enabled\":[\"p\"]}", true},
                      {"{\"format\":1.5,\"enabled\":[\"p\"]}", false},
                      {"{\"format\":\"2\",\"enabled\":[\"p\"]}", false},
                      {"{\"enabled\":[\"p\"]", true},
                      {"{\"enabled\":[\"p\"]} x", true},
                      {"[\"p\"]", false},
                      {"{\"enabled\":\"p\"}", false}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.list, i++);
    plugin_files::fresh();
    pack("p");
    plugin_files::write("plugins.json", r.list);
    const char* lines = load(&result);
    char expected[400] = "";
    if (r.ignored) {
      snprintf(expected, sizeof expected, "plugins: %s ignored (unreadable or newer format): no plugins enabled\n",
               plugin_files::path("plugins.json"));
    } else if (r.list[0] == '{' && strstr(r.list, "[\"p\"]")) {
      snprintf(expected, sizeof expected, "plugins: p 1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n");
    }
    EXPECT_STREQ(lines, expected);
  }
  plugin_files::fresh();
}

TEST(PluginList, WhereTheListIs) {
  int32_t result = -1;
  // Made by hand inside the plugins folder: not the player's list, so nothing is loaded from it, as
  // the launcher and the host see it; one line says where packs are turned on, beside the
  // save folder's own list too.
  plugin_files::fresh();
  pack("p");
  plugin_files::write("plugins/plugins.json", "{\"enabled\":[\"p\"]}");
  char stray[600];
  snprintf(stray, sizeof stray,
           "plugins: %s is not read: packs are turned on in the save folder's plugins.json (the launcher's Plugins tab)\n",
           plugin_files::path("plugins/plugins.json"));
  EXPECT_STREQ(load(&result), stray);
  EXPECT_EQ(result, 0);
  plugin_files::write("plugins.json", "{\"enabled\":[]}");
  EXPECT_STREQ(load(&result), stray);
  plugin_files::fresh();
  pack("p");
  // The base folder's list is read beside it; the "ignored" line names the file read.
  plugin_files::write("plugins.json", "{\"format\":2}");
  char expected[400];
  snprintf(expected, sizeof expected, "plugins: %s ignored (unreadable or newer format): no plugins enabled\n",
           plugin_files::path("plugins.json"));
  EXPECT_STREQ(load(&result), expected);
  EXPECT_EQ(result, 0);
  // A list over the launcher's size limit is not read.
  plugin_files::write_sized("plugins.json", 16 * 1024 * 1024 + 1);
  EXPECT_STREQ(load(&result), expected);
  // A separate plugins folder, as PORT_PLUGIN_DIR names it.
  plugin_files::fresh();
  plugin_files::folder("elsewhere");
  plugin_files::folder("elsewhere/p");
  plugin_files::write("elsewhere/p/plugin.json",
                      "{\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"P\",\"version\":\"3\","
                      "\"kind\":\"gameplay\",\"gameplay\":{}}");
  enable("\"p\"");
  char elsewhere[400];
  snprintf(elsewhere, sizeof elsewhere, "%s", plugin_files::path("elsewhere"));
  EXPECT_STREQ(load(&result, elsewhere), "plugins: p 3 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n");
  EXPECT_EQ(result, 1);
  // No list at all: silence.
  plugin_files::fresh();
  EXPECT_STREQ(load(&result), "");
  EXPECT_EQ(result, 0);
  // plugin.json over the size limit.
  pack("p");
  enable("\"p\"");
  plugin_files::write_sized("plugins/p/plugin.json", 16 * 1024 * 1024 + 1);
  EXPECT_STREQ(load(&result), "plugins: p refused: plugin.json is too large\n");
  plugin_files::fresh();
}

TEST(PluginList, PathsAreNeverCut) {
  int32_t result = -1;
  // A pack folder that does not fit its buffer.
  plugin_files::fresh();
  enable("\"p\"");
  char plugins[1100];
  memset(plugins, 'x', 1022);
  plugins[0] = '/';
  plugins[1022] = 0;
  EXPECT_STREQ(load(&result, plugins), "plugins: p refused: path too long\n");
  // A replacement folder must leave room for "/2147483647.bin" in a disc path.
  plugin_files::fresh();
  enable("\"p\"");
  char deep[600];
  memset(deep, 'd', 200);
  deep[200] = 0;
  plugin_files::folder(deep);
  snprintf(plugins, sizeof plugins, "%s", plugin_files::path(deep));
  size_t pack_length = strlen(plugins) + 2;  // "<plugins>/p"
  for (int extra = 0; extra < 2; extra++) {
    CASE("folder length", extra);
    size_t dir_length = 496 - pack_length - 1 + static_cast<size_t>(extra);
    char dir[400];
    memset(dir, 'e', dir_length);
    dir[dir_length] = 0;
    char gameplay[600], file[1200], manifest[1400];
    snprintf(gameplay, sizeof gameplay, "{\"afs\":[{\"archive\":2,\"dir\":\"%s\",\"entries\":[2147483647]}]}", dir);
    snprintf(file, sizeof file, "%s/p", deep);
    plugin_files::folder(file);
    snprintf(file, sizeof file, "%s/p/plugin.json", deep);
    snprintf(manifest, sizeof manifest,
             "{\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"P\",\"version\":\"1\",\"kind\":\"gameplay\","
             "\"gameplay\":%s}",
             gameplay);
    plugin_files::write(file, manifest);
    // The folder and its entry, whose file name is the longest a disc path holds.
    snprintf(file, sizeof file, "%s/p/%s", deep, dir);
    plugin_files::folder(file);
    snprintf(file, sizeof file, "%s/p/%s/2147483647.bin", deep, dir);
    plugin_files::write(file, "entry");
    const char* lines = load(&result, plugins);
    if (extra == 0) {
      EXPECT_STREQ(lines, "plugins: p 1 (gameplay): 1 AFS entries, 0 data patches, rules none (0 hooks)\n");
      char path[512];
      EXPECT_EQ(port_gameplay_afs_path(2, 2147483647, path, sizeof path), 1);
      EXPECT_EQ(strlen(path), 511u);
    } else {
      EXPECT_STREQ(lines, "plugins: p refused: path too long\n");
      EXPECT_TRUE(state_clear());
    }
  }
  plugin_files::fresh();
}

TEST(PluginList, ActivePackEntriesAndPatches) {
  int32_t result = -1;
  plugin_files::fresh();
  pack("p",
       "{\"afs\":[{\"archive\":2,\"dir\":\"one\",\"entries\":[7,3]},{\"archive\":2,\"dir\":\"two\",\"entries\":[7]},"
       "{\"archive\":0,\"dir\":\"three\",\"entries\":[]}],\"data_patches\":\"patch.bin\"}");
  patches_file("plugins/p/patch.bin", 3655552, 5);
  const char* folders[] = {"plugins/p/one", "plugins/p/two", "plugins/p/three"};
  for (const char* folder : folders) plugin_files::folder(folder);
  const char* entries[] = {"plugins/p/one/7.bin", "plugins/p/one/3.bin", "plugins/p/two/7.bin"};
  for (const char* entry : entries) plugin_files::write(entry, "entry");
  enable("\"p\"");
  EXPECT_STREQ(load(&result), "plugins: p 1.2 (gameplay): 3 AFS entries, 1 data patches, rules none (0 hooks)\n");
  EXPECT_EQ(result, 1);
  char path[512], expected[600];
  EXPECT_EQ(port_gameplay_afs_path(2, 7, path, sizeof path), 1);
  snprintf(expected, sizeof expected, "%s/7.bin", plugin_files::path("plugins/p/one"));
  EXPECT_STREQ(path, expected);
  EXPECT_EQ(port_gameplay_afs_path(0, 7, path, sizeof path), 0);
  EXPECT_EQ(port_gameplay_patch_count(), 1);
  const gameplay_patch* p = port_at<const gameplay_patch>(port_gameplay_patch(0));
  ASSERT_TRUE(p != nullptr);
  EXPECT_EQ(p->address, 3655552u);
  EXPECT_EQ(p->length, 5u);
  EXPECT_EQ(p->bytes[4], 0xA4);
  EXPECT_EQ(port_gameplay_patch(1), 0u);
  EXPECT_EQ(port_gameplay_patch(-1), 0u);
  // Loading again starts from nothing.
  plugin_files::write("plugins.json", "{\"enabled\":[]}");
  EXPECT_STREQ(load(&result), "");
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(state_clear());
  plugin_files::fresh();
}

namespace {

// The base folder's status file as text; "(none)" when there is none.
const char* status_text() {
  static char text[4096];
  snprintf(text, sizeof text, "(none)");
  if (FILE* f = fopen(plugin_files::path("plugin-status.json"), "rb")) {
    size_t n = fread(text, 1, sizeof text - 1, f);
    text[n] = 0;
    fclose(f);
  }
  return text;
}

// The smallest side module whose header and sections read well and whose one import names no
// function of the game: refused only when the rule module is linked.
void unlinkable_module(const char* relative) {
  static const uint8_t bytes[] = {
      0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00,
      0x00, 0x0F, 0x08, 'd', 'y', 'l', 'i', 'n', 'k', '.', '0', 0x01, 0x04, 0x00, 0x00, 0x00, 0x00,
      0x01, 0x04, 0x01, 0x60, 0x00, 0x00,
      0x02, 0x0C, 0x01, 0x03, 'e', 'n', 'v', 0x04, 'n', 'o', 'p', 'e', 0x00, 0x00,
  };
  plugin_files::write(relative, bytes, sizeof bytes);
}

uint32_t odd_reason_load(const char*, const char*) {
  static const char reason[] = "rules module exports \"a\\b\"\t\xC3\xA9\xE2\x80\xAE" "b\xC2\x9B";
  return port_addr(reason);
}

}  // namespace

TEST(PluginList, StatusFileTellsTheLauncher) {
  int32_t result = -1;
  // The game's own verdicts, the rule module's reader and linker included: a garbage module, one
  // refused only when linked, a pack taken, one not used, and a texture pack the game passes over.
  plugin_files::fresh();
  pack("a-garbage", "{\"rules\":\"rules.wasm\"}");
  plugin_files::write("plugins/a-garbage/rules.wasm", "PK\3\4 this is a zip, not a module");
  pack("b-unlinked", "{\"rules\":\"rules.wasm\"}");
  unlinkable_module("plugins/b-unlinked/rules.wasm");
  pack("c-good");
  pack("d-second");
  pack("e-texture", "{}", "\"kind\":\"texture-pack\",");
  enable("\"e-texture\",\"d-second\",\"c-good\",\"b-unlinked\",\"a-garbage\",\"missing\"");
  EXPECT_STREQ(load(&result),
               "plugins: a-garbage refused: not a wasm module (version 1)\n"
               "plugins: b-unlinked refused: unknown import env.nope\n"
               "plugins: c-good 1.2 (gameplay): 0 AFS entries, 0 data patches, rules none (0 hooks)\n"
               "plugins: d-second not used: gameplay plugin c-good is already active\n");
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(status_text(),
               "{\"format\":1,\"packs\":["
               "{\"id\":\"a-garbage\",\"state\":\"refused\",\"reason\":\"not a wasm module (version 1)\"},"
               "{\"id\":\"b-unlinked\",\"state\":\"refused\",\"reason\":\"unknown import env.nope\"},"
               "{\"id\":\"c-good\",\"state\":\"loaded\",\"reason\":\"\"},"
               "{\"id\":\"d-second\",\"state\":\"not used\",\"reason\":\"gameplay plugin c-good is already active\"}"
               "]}\n");
  struct stat st;
  EXPECT_NE(stat(plugin_files::path("plugin-status.json.tmp"), &st), 0);

  // A reason holding quotes, a backslash, a control byte, an accent, U+202E and a C1 CSI stays
  // valid JSON, its text as the lines show it: the controls escaped, the accent kept.
  plugin_files::fresh();
  pack("p", "{\"rules\":\"rules.wasm\"}");
  enable("\"p\"");
  port_test::bind(plugin_list::port_rules_load, odd_reason_load);
  load(&result);
  port_test::unbind(plugin_list::port_rules_load);
  EXPECT_STREQ(status_text(),
               "{\"format\":1,\"packs\":[{\"id\":\"p\",\"state\":\"refused\","
               "\"reason\":\"rules module exports \\\"a\\\\b\\\"\\\\x09\xC3\xA9\\\\u{202e}b\\\\u{9b}\"}]}\n");

  // A boot that has nothing enabled says so, and one without any list leaves no older verdict.
  struct row {
    const char* list;  // nullptr: no plugins.json
    const char* status;
    const char* stray = nullptr;  // a list made by hand in the plugins folder
  };
  const row rows[] = {
      {"{\"enabled\":[],\"format\":1}", "{\"format\":1,\"packs\":[]}\n"},
      {"{\"enabled\":[\"p\"],\"format\":2}", "{\"format\":1,\"packs\":[]}\n"},
      {nullptr, "(none)"},
      // The hand-made list enables nothing: this boot's verdicts, none, stand in for the older ones.
      {nullptr, "{\"format\":1,\"packs\":[]}\n", "{\"enabled\":[\"p\"]}"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.status, i++);
    plugin_files::fresh();
    pack("p");
    plugin_files::write("plugin-status.json", "{\"format\":1,\"packs\":[{\"id\":\"p\",\"state\":\"loaded\",\"reason\":\"\"}]}");
    if (r.list) plugin_files::write("plugins.json", r.list);
    if (r.stray) plugin_files::write("plugins/plugins.json", r.stray);
    load(&result);
    EXPECT_STREQ(status_text(), r.status);
  }

  // A status that cannot be written takes the older one away with it.
  plugin_files::fresh();
  pack("p");
  enable("\"p\"");
  plugin_files::write("plugin-status.json", "{\"format\":1,\"packs\":[]}");
  plugin_files::folder("plugin-status.json.tmp");
  load(&result);
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(status_text(), "(none)");
  plugin_files::fresh();
}

// A reader refusing an archive entry the active pack does not replace, or with no pack active, is
// left to the reader's own line: nothing said, the status as the load wrote it. (The stop on an
// entry the pack replaces is the host's, which names the pack it recorded: tests/host and e2e.)
TEST(PluginList, EntryStopOnlyForThePacksEntries) {
  int32_t result = -1;
  plugin_files::fresh();
  pack("font-pack", "{\"afs\":[{\"archive\":2,\"dir\":\"big\",\"entries\":[3]}]}");
  plugin_files::folder("plugins/font-pack/big");
  plugin_files::write("plugins/font-pack/big/3.bin", "entry");
  enable("\"font-pack\"");
  load(&result);
  ASSERT_EQ(result, 1);
  char path[400];
  EXPECT_EQ(port_gameplay_afs_path(2, 3, path, sizeof path), 1);
  EXPECT_EQ(port_gameplay_entry_stop(2, 4, "is too long"), 0);
  EXPECT_EQ(port_gameplay_entry_stop(1, 3, "is too long"), 0);
  EXPECT_STREQ(status_text(), "{\"format\":1,\"packs\":[{\"id\":\"font-pack\",\"state\":\"loaded\",\"reason\":\"\"}]}\n");
  port_gameplay_reset();
  EXPECT_EQ(port_gameplay_entry_stop(2, 3, "is too long"), 0);
  plugin_files::fresh();
}
