// Input scripts of tools/make_command_fixture.py run through the recognizers, the pair checks
// and named checks found through the guest symbol table: every frame's result (and, where the
// script pins them, the record's state and result) as the script gives it. Each frame also goes
// through pl_lever_set, whose 18 words must agree with the generator's own forming of them.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/command_record.h"
#include "game/player/player_input.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

namespace {

using player_test::fresh_player;
using player_test::pad;

// Each read below leaves one byte of its buffer for the closing zero, because the parser cuts the
// text up in place with strtok_r and needs a terminated string.
char patterns_text[16 * 1024];
char scripts_text[1024 * 1024];

constexpr uint32_t max_patterns = 32;
// Zero-filled static storage. Names are copied with at most 31 characters, so the last byte stays
// zero and strcmp can rely on it.
struct named_pattern {
  char name[32];
  uint16_t words[16];
};
// Entries are only appended and never move, so a script can hold the address of an entry's words
// as its check argument.
named_pattern patterns[max_patterns];
uint32_t pattern_count;

using check_fn = int32_t(PLW*, CMD_REC*, uint32_t);

// A named check of the guest symbol table, taking the player and its record.
uint32_t named_slot;
// The slot and name belong to the latest lookup that fell through to the symbol table. One pair is
// enough because scripts run one after another, each finishing before the next check is looked up.
const char* named_name;
int32_t named_check(PLW* p, CMD_REC* r, uint32_t) {
  return port_slot_call<int32_t(PLW*, CMD_REC*)>(named_slot, named_name, p, r);
}

struct check_entry {
  const char* name;
  check_fn* check;
};
// The common signature is player, record, argument. Checks that take only the player are wrapped
// in captureless lambdas, which convert to plain function pointers and drop the other two.
const check_entry checks[] = {
    {"command_check", command_check},
    {"command_st_check", command_st_check},
    {"charge_check", charge_check},
    {"round_check", round_check},
    {"dash_check", dash_check},
    {"button_hold", cmd_button_hold_drive},
    {"rapid_check", rapid_check},
    {"button0_check", button0_check},
    {"button1_check", button1_check},
    {"cmd_PP_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_PP_check(p); }},
    {"cmd_KK_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_KK_check(p); }},
    {"cmd_PPP_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_PPP_check(p); }},
    {"cmd_KKK_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_KKK_check(p); }},
    {"cmd_LL_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_LL_check(p); }},
    {"cmd_MM_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_MM_check(p); }},
    {"cmd_HH_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_HH_check(p); }},
    {"cmd_start_check", [](PLW* p, CMD_REC*, uint32_t) { return cmd_start_check(p); }},
    {"lever_gacha_ck", [](PLW* p, CMD_REC*, uint32_t) { return lever_gacha_ck(p); }},
};

// The table above is tried first, so a listed check is called directly and leaves the slot
// untouched. A name found in neither place gives nullptr, which stops the scenario.
check_fn* check_named(const char* name) {
  for (const check_entry& c : checks)
    if (!strcmp(name, c.name)) return c.check;
  named_slot = port_function_slot(name);
  named_name = name;
  return named_slot != 0 ? named_check : nullptr;
}

// Game-data tables the scripts fill; a line must give exactly the table's words.
struct game_table {
  const char* name;
  void* at;
  uint32_t bytes;
};
const game_table game_tables[] = {
    {"rnd_check_tbl", rnd_check_tbl, sizeof rnd_check_tbl},
    {"cmd_632163214p_tbl", cmd_632163214p_tbl, sizeof cmd_632163214p_tbl},
};

const game_table* table_named(const char* name) {
  for (const game_table& t : game_tables)
    if (!strcmp(name, t.name)) return &t;
  return nullptr;
}

const uint16_t* pattern_named(const char* name) {
  for (uint32_t i = 0; i < pattern_count; i++)
    if (!strcmp(patterns[i].name, name)) return patterns[i].words;
  return nullptr;
}

// "pattern NAME W..." lines become tables here; "table NAME W..." lines fill game data.
bool load_patterns(char* text) {
  char* save = nullptr;
  for (char* line = strtok_r(text, "\n", &save); line; line = strtok_r(nullptr, "\n", &save)) {
    // The inner split by spaces has its own save pointer; sharing the outer one would lose the
    // place in the list of lines.
    char* ws = nullptr;
    const char* kind = strtok_r(line, " ", &ws);
    const char* name = strtok_r(nullptr, " ", &ws);
    if (!kind || !name) return false;
    uint16_t words[16] = {};
    uint32_t n = 0;
    // Base 0 accepts decimal and 0x forms. A pattern with fewer than 16 words is padded with
    // zeros, and words after the sixteenth are not read.
    for (char* t = strtok_r(nullptr, " ", &ws); t && n < 16; t = strtok_r(nullptr, " ", &ws))
      words[n++] = static_cast<uint16_t>(strtoul(t, nullptr, 0));
    const game_table* t = table_named(name);
    // Two bytes a word: a table of 16 bytes needs exactly 8 words. A wrong count, an unknown table
    // name or a full pattern list ends in the rejecting branch.
    if (!strcmp(kind, "table") && t && n * 2 == t->bytes) {
      memcpy(t->at, words, t->bytes);
    } else if (!strcmp(kind, "pattern") && pattern_count < max_patterns) {
      named_pattern& p = patterns[pattern_count++];
      strncpy(p.name, name, sizeof p.name - 1);
      memcpy(p.words, words, sizeof words);
    } else {
      return false;
    }
  }
  return true;
}

// Takes the next token of a frame line, so the order of calls is the column order. "-" or a
// missing token gives 0 with pinned false; a written 0 gives 0 with pinned true, which is how an
// expected zero differs from no expectation.
long field(char** ws, bool* pinned) {
  const char* t = strtok_r(nullptr, " ", ws);
  if (!t) {
    *pinned = false;
    return 0;
  }
  *pinned = strcmp(t, "-") != 0;
  return *pinned ? strtol(t, nullptr, 0) : 0;
}

}  // namespace

SCENARIO(command_scripts) {
  if (port_test::scenario_argc < 1) {
    port_test::write("usage: command_scripts DIR\n");
    port_test::current_failed = true;
    return;
  }
  const char* dir = port_test::scenario_argv[0];
  uint32_t n = port_test::read_fixture(dir, "patterns.txt", reinterpret_cast<uint8_t*>(patterns_text),
                                       sizeof patterns_text - 1);
  patterns_text[n] = 0;
  n = port_test::read_fixture(dir, "scripts.txt", reinterpret_cast<uint8_t*>(scripts_text), sizeof scripts_text - 1);
  // A file that fills the whole buffer is refused as well as an empty one, since its tail might
  // have been cut off.
  ASSERT_TRUE(n > 0 && n < sizeof scripts_text - 1);
  scripts_text[n] = 0;
  ASSERT_TRUE(load_patterns(patterns_text));
  port_apply_fixups(port_fixup_list1);

  uint32_t scripts = 0, frames = 0;
  char* save = nullptr;
  char name[64] = "";
  check_fn* check = nullptr;
  uint32_t arg = 0;
  PLW* p = nullptr;
  CMD_REC* rec = nullptr;
  int64_t frame_no = 0;
  for (char* line = strtok_r(scripts_text, "\n", &save); line; line = strtok_r(nullptr, "\n", &save)) {
    char* ws = nullptr;
    const char* kind = strtok_r(line, " ", &ws);
    if (!kind) continue;
    if (!strcmp(kind, "script")) {
      const char* s = strtok_r(nullptr, " ", &ws);
      const char* c = strtok_r(nullptr, " ", &ws);
      const char* t = strtok_r(nullptr, " ", &ws);
      ASSERT_TRUE(s && c && t);
      // strncpy fills the rest of the range with zeros, so a short script name leaves nothing
      // behind from a longer one before it.
      strncpy(name, s, sizeof name - 1);
      check = check_named(c);
      ASSERT_TRUE(check != nullptr);
      // A pattern of the fixture, a game table a named check reads, a direction, or nothing.
      const uint16_t* pattern = pattern_named(t);
      bool known = pattern != nullptr || table_named(t) != nullptr || !strcmp(t, "-");
      char* end = nullptr;
      // A pattern passes its guest address. A table name or "-" converts to 0, as strtoul finds no
      // digits in it. Otherwise the whole token must be a number: "0x4" gives 4, while "4x" stops
      // at the x and fails the assertion below.
      arg = pattern ? port_addr(pattern) : static_cast<uint32_t>(strtoul(t, &end, 0));
      ASSERT_TRUE(known || (end != t && *end == 0));
      // Clearing the player makes the script's first frame line build a new one, since the facing
      // and side it needs stand on that line.
      p = nullptr;
      frame_no = 0;
      scripts++;
      continue;
    }
    // Nothing is reset here; the next script line does that.
    if (!strcmp(kind, "end")) continue;
    ASSERT_TRUE(!strcmp(kind, "f") && check != nullptr);
    CASE(name, frame_no++);
    frames++;
    bool pinned = false;
    uint16_t raw = static_cast<uint16_t>(field(&ws, &pinned));
    uint8_t facing = static_cast<uint8_t>(field(&ws, &pinned));
    uint8_t side = static_cast<uint8_t>(field(&ws, &pinned));
    // Only the first frame builds the player. Later frames keep it and its record, so a motion
    // spread over many frames can build up in the record's state.
    if (!p) {
      p = fresh_player(facing, side);
      rec = &p->char_cmd[3];
    }
    p->wk.facing = facing;
    p->opponent_side = side;
    p->wk.phase = static_cast<uint8_t>(field(&ws, &pinned));
    p->wk.rtn[0] = static_cast<uint8_t>(field(&ws, &pinned));
    p->wk.rtn[1] = static_cast<uint8_t>(field(&ws, &pinned));
    p->cc_timer = static_cast<int16_t>(field(&ws, &pinned));
    p->parry_596 = static_cast<uint8_t>(field(&ws, &pinned));
    uint8_t flag = static_cast<uint8_t>(field(&ws, &pinned));
    int32_t want = static_cast<int32_t>(field(&ws, &pinned));
    // State and result have flags of their own because they are optional, while the shared flag is
    // overwritten by each later column.
    bool state_pinned = false, result_pinned = false;
    int8_t state = static_cast<int8_t>(field(&ws, &state_pinned));
    int16_t result = static_cast<int16_t>(field(&ws, &result_pinned));
    uint16_t words[18];
    for (uint16_t& w : words) {
      w = static_cast<uint16_t>(field(&ws, &pinned));
      // The 18 words are required: a short line or a "-" among them stops the scenario.
      ASSERT_TRUE(pinned);
    }
    // The raw switches must be in place before pl_lever_set forms the lever words from them.
    pad.sw = raw;
    pl_lever_set(p);
    EXPECT_EQ(memcmp(p->lever_face, words, sizeof words), 0);
    // The check then reads the generator's words even if the comparison failed, so a fault in
    // forming them does not also show up as wrong recognizer results.
    memcpy(p->lever_face, words, sizeof words);
    // The flag is given afresh for each frame, before the check runs; state and result are left as
    // the previous frame ended.
    rec->flag = flag;
    EXPECT_EQ(check(p, rec, arg), want);
    if (state_pinned) EXPECT_EQ(rec->state, state);
    if (result_pinned) EXPECT_EQ(rec->result, result);
    // Holds after every frame, whether or not the script pins the state and result.
    EXPECT_TRUE(rec->report <= 2);
  }
  port_test::case_label = nullptr;
  // Without this, a file with no scripts or no frames would pass having tested nothing.
  EXPECT_TRUE(scripts > 0 && frames > 0);
  if (port_test::current_failed) return;
  port_test::write("command scripts ok: ");
  port_test::write_udec(scripts);
  port_test::write(" scripts, ");
  port_test::write_udec(frames);
  port_test::write(" frames\n");
}
