// The loader over generated plugin folders: manifests from a small grammar with hostile members,
// sizes and names, 2,000 boots of the loader. Each boot ends with at most one pack active, at most
// one line per listed pack in one of the loader's forms, and nothing in the folders changed but
// the loader's report.
#include <stdio.h>
#include <string.h>

#include "port/plugins/gameplay_state.h"
#include "port/plugins/plugin_list.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"

namespace {

using plugin_files::load;

// Repeats boots of the loader from a fixed seed, so every run draws the same folders. For each
// boot the test builds a fresh base folder, write_pack fills one folder a pack from value_for's
// members, and a digest of the tree is taken before and after load. The returned lines are then
// parsed one by one and held against the loader's result and gameplay_state. All draws come from
// the shared seed, so adding, removing or reordering one call to next changes everything generated
// after it.
uint32_t seed = 12345;
// A linear congruential step that wraps at 32 bits. The low 8 bits are dropped because they repeat
// with short periods, which a small n would show. n must not be 0.
uint32_t next(uint32_t n) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 8) % n;
}

const char* pick(const char* const* choices, uint32_t n) { return choices[next(n)]; }

// A member's value: usually what the loader wants, often something hostile.
const char* value_for(const char* member, char* scratch, size_t size) {
  static const char* const hostile[] = {"null", "true", "[]", "{}", "-1", "1e999", "\"\"", "\"\\u0000\"", "2.5",
                                        "\"a/b\"", "\"..\"", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"};
  if (next(8) == 0) return pick(hostile, sizeof hostile / sizeof hostile[0]);
  if (strcmp(member, "format") == 0) return next(6) ? "1" : "2";
  if (strcmp(member, "game") == 0) return next(8) ? "\"QXPT-90417\"" : "\"QXPT-9041\"";
  if (strcmp(member, "kind") == 0) {
    static const char* const kinds[] = {"\"gameplay\"", "\"gameplay\"", "\"gameplay\"", "\"render\"", "\"texture-pack\""};
    return pick(kinds, 5);
  }
  if (strcmp(member, "min_engine") == 0) {
    static const char* const engines[] = {"0", "2", "3", "2.5", "2147483648"};
    return pick(engines, 5);
  }
  if (strcmp(member, "name") == 0 || strcmp(member, "version") == 0) {
    // Two in three are short, 1 to 20 letters; the rest run from 300 to 999. The 3 in the next
    // check is the two quotes and the terminator.
    size_t n = next(3) ? 1 + next(20) : 300 + next(700);
    if (n + 3 > size) n = size - 3;
    scratch[0] = '"';
    for (size_t i = 0; i < n; i++) scratch[1 + i] = static_cast<char>('a' + next(26));
    scratch[n + 1] = '"';
    scratch[n + 2] = 0;
    return scratch;
  }
  // "gameplay"
  static const char* const plays[] = {
      "{}",
      "{\"data_patches\":\"p.bin\"}",
      "{\"data_patches\":\"none.bin\"}",
      "{\"data_patches\":\"../p.bin\"}",
      "{\"rules\":\"r.wasm\"}",
      "{\"afs\":[{\"archive\":1,\"dir\":\"d\",\"entries\":[1,2,3]}]}",
      "{\"afs\":[{\"archive\":1,\"dir\":\"d\",\"entries\":[1,2,3]},{\"archive\":2,\"dir\":\"e\",\"entries\":[-4]}]}",
      "{\"afs\":[{},{},{},{},{}]}",
      "{\"afs\":[{\"archive\":9,\"dir\":\"d\",\"entries\":[]}]}",
      "{\"afs\":[{\"archive\":0,\"dir\":\"d\",\"entries\":[1e300]}],\"data_patches\":\"p.bin\"}",
  };
  return pick(plays, sizeof plays / sizeof plays[0]);
}

// Even a pack without a manifest gets its folder, but it returns before p.bin is written. With a
// manifest, p.bin is written whether or not the gameplay member names it.
void write_pack(const char* id) {
  static const char* const members[] = {"format", "game", "id", "name", "version", "min_engine", "kind", "gameplay"};
  char folder[100], text[8192], scratch[1100];
  snprintf(folder, sizeof folder, "plugins/%s", id);
  plugin_files::folder(folder);
  char file[160];
  snprintf(file, sizeof file, "%s/plugin.json", folder);
  uint32_t shape = next(20);
  if (shape == 0) return;  // no manifest
  size_t used = snprintf(text, sizeof text, "{");
  for (const char* m : members) {
    if (next(12) == 0) continue;  // member left out
    const char* v = strcmp(m, "id") == 0 ? nullptr : value_for(m, scratch, sizeof scratch);
    char own[80];
    if (!v) {
      // One in ten ids gets an x in front, so the manifest disagrees with its folder: "xa-pack"
      // inside plugins/a-pack.
      snprintf(own, sizeof own, next(10) ? "\"%s\"" : "\"x%s\"", id);
      v = own;
    }
    // used is 1 after the opening brace, so the first member present gets no comma even when
    // earlier ones were left out. Two names of up to 999 letters and the short members stay well
    // inside text, so the size left never wraps below 0.
    used += snprintf(text + used, sizeof text - used, "%s\"%s\":%s", used > 1 ? "," : "", m, v);
  }
  snprintf(text + used, sizeof text - used, "}");
  size_t length = strlen(text);
  // The draw is below length, so at least the closing brace is lost, and the file may come out
  // empty.
  if (shape == 1) length = next(static_cast<uint32_t>(length));  // cut short
  plugin_files::write(file, text, length);
  // A data-patches file: whole, cut, or out of the region.
  uint8_t patches[40] = {'V', 'E', 'X', 'A', 'D', 'P', 1, 0, 1, 0, 0, 0, 0x80, 0xC6, 0x37, 0, 4, 0, 0, 0, 1, 2, 3, 4};
  if (next(3) == 0) patches[14] = 0x90;
  snprintf(file, sizeof file, "%s/p.bin", folder);
  // Three in four files hold the 24 bytes that are set; the others stop after 0 to 23 of them.
  plugin_files::write(file, patches, next(4) ? 24 : next(24));
}

// A digest of every name and byte under a folder.
uint64_t digest(const char* path, uint64_t h = 1469598103934665603ull) {
  DIR* d = opendir(path);
  if (!d) return h;
  char names[16][64];
  int count = 0;
  while (dirent* e = readdir(d)) {
    // Entries past 16 are left out of the digest, so the folders built here must stay below that.
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0 || count == 16) continue;
    snprintf(names[count++], sizeof names[0], "%s", e->d_name);
  }
  closedir(d);
  // Directory order is not fixed: fold the entries in name order.
  qsort(names, count, sizeof names[0], [](const void* a, const void* b) {
    return strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
  });
  for (int i = 0; i < count; i++) {
    char p[1200];
    snprintf(p, sizeof p, "%s/%s", path, names[i]);
    for (const char* c = names[i]; *c; c++) h = (h ^ static_cast<uint8_t>(*c)) * 1099511628211ull;
    struct stat st;
    if (stat(p, &st) == 0 && S_ISDIR(st.st_mode)) {
      h = digest(p, h);
    } else if (FILE* f = fopen(p, "rb")) {
      int c;
      while ((c = fgetc(f)) != EOF) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
      fclose(f);
    }
  }
  return h;
}

}  // namespace

TEST(PluginLoaderMutation, TwoThousandBoots) {
  static const char* const ids[] = {"a-pack", "b-pack", "c.pack", "d_pack"};
  // A rules pack is refused without its module being read.
  port_test::bind(plugin_list::port_rules_load,
                  +[](const char*, const char*) -> uint32_t { return port_addr("rule module left unread"); });
  int32_t active_boots = 0;
  for (int boot = 0; boot < 2000; boot++) {
    CASE("boot", boot);
    plugin_files::fresh();
    plugin_files::folder("plugins");
    uint32_t packs = 1 + next(3);
    char list[400] = "";
    for (uint32_t i = 0; i < packs; i++) {
      // Neighbouring indexes modulo 4 with at most 3 packs never repeat an id: boot 5 with 3 packs
      // takes b-pack, c.pack and d_pack.
      const char* id = ids[(boot + i) % 4];
      write_pack(id);
      snprintf(list + strlen(list), sizeof list - strlen(list), "%s\"%s\"", i ? "," : "", id);
    }
    // Neither extra entry may get a line of its own, since a line that names none of the four ids
    // fails below.
    if (next(10) == 0) snprintf(list + strlen(list), sizeof list - strlen(list), ",\"Bad\",17");
    char text[500];
    snprintf(text, sizeof text, next(30) ? "{\"enabled\":[%s],\"format\":1}" : "{\"enabled\":[%s],\"format\":2}", list);
    plugin_files::write("plugins.json", text);
    uint64_t before = digest(plugin_files::root);

    // No count of accepted packs is negative, so a load that leaves result unset fails the
    // comparison.
    int32_t result = -1;
    const char* lines = load(&result);

    // The one file the loader writes is its report for the launcher, in the base folder.
    EXPECT_EQ(unlink(plugin_files::path("plugin-status.json")), 0);
    EXPECT_EQ(digest(plugin_files::root), before);
    int32_t accepted = 0, count = 0;
    bool ignored = false;
    char seen[4] = {};
    for (const char* at = lines; *at;) {
      const char* end = strchr(at, '\n');
      ASSERT_TRUE(end != nullptr);
      count++;
      // strstr searches all the text that is left, so a match counts only when it lies before this
      // line's end.
      if (strstr(at, "ignored (unreadable or newer format)") && strstr(at, "ignored") < end) {
        ignored = true;
      } else {
        int which = -1;
        for (int k = 0; k < 4; k++) {
          size_t n = strlen(ids[k]);
          // The space after the id makes the match whole, so a longer id with the same start is
          // not taken for this one.
          if (strncmp(at, "plugins: ", 9) == 0 && strncmp(at + 9, ids[k], n) == 0 && at[9 + n] == ' ') which = k;
        }
        ASSERT_TRUE(which >= 0);
        EXPECT_EQ(seen[which], 0);  // one line per pack
        seen[which] = 1;
        const char* rest = at + 9 + strlen(ids[which]) + 1;
        bool refused = strncmp(rest, "refused: ", 9) == 0;
        bool unused = strncmp(rest, "not used: gameplay plugin ", 26) == 0;
        bool taken = strstr(rest, " (gameplay): ") != nullptr && strstr(rest, " (gameplay): ") < end;
        EXPECT_TRUE(refused || unused || taken);
        if (taken && !refused && !unused) accepted++;
      }
      at = end + 1;
    }
    EXPECT_TRUE(accepted <= 1);
    EXPECT_EQ(result, accepted);
    if (ignored) EXPECT_EQ(count, 1);
    if (result == 0) {
      static const GAMEPLAY_STATE zero = {};
      EXPECT_EQ(memcmp(&gameplay_state, &zero, sizeof zero), 0);
    } else {
      active_boots++;
      EXPECT_TRUE(gameplay_state.id[0] != 0);
    }
    // The zero check of a later boot reads the same gameplay_state, so what this boot activated
    // must be gone by then.
    port_gameplay_reset();
  }
  // The grammar reaches both ends.
  EXPECT_TRUE(active_boots > 10);
  EXPECT_TRUE(active_boots < 1900);
  port_test::unbind(plugin_list::port_rules_load);
  plugin_files::fresh();
}
