// save_files_fuzz: every save kind's file, made by the game's own writer, damaged by a fixed
// sequence of seeded mutations (bit flips, bytes set to 0, 0xFF and the boundaries between, cuts,
// tails, the replay head's counts set huge, several writes at once, and system records out of
// range sealed by the writer) and read as the boot and the card screens read it. A damaged file
// is refused and kept aside, or read as it stands when its kind carries no check and the readers
// after the load keep its values in their ranges; the player's other files stay as they were.
#include <dirent.h>
#include <string.h>
#include <sys/stat.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/saves/backup.h"
#include "game/saves/card_screen.h"
#include "game/saves/replay_format.h"
#include "game/saves/save_files.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/saves/card_screen_fixture.h"

namespace {

using namespace save_test;

constexpr uint32_t file_cap = 16384;
constexpr int32_t replay_slot = 3;
constexpr uint32_t mutants_per_kind = 240;
constexpr uint32_t replay_head_bytes = 500;

struct save_file {
  const char* name;
  int32_t kind;
  uint8_t bytes[file_cap];
  uint32_t size;
};
save_file files[] = {
    {"system.sav", kind_system, {}, 0},
    {"network.sav", kind_network, {}, 0},
    {"replay3.sav", kind_replay + replay_slot, {}, 0},
    {"replay7.sav", kind_replay + 7, {}, 0},
};

uint8_t mutant[file_cap + 64];
uint32_t mutant_size;
uint8_t scratch[file_cap + 64];

// The seeded generator of the run: the same mutants on every run and every machine.
uint32_t seed_state;
uint32_t next() {
  seed_state ^= seed_state << 13;
  seed_state ^= seed_state >> 17;
  seed_state ^= seed_state << 5;
  return seed_state;
}
uint32_t below(uint32_t n) { return n == 0 ? 0 : next() % n; }

void put16(uint8_t* b, uint32_t at, uint16_t v) { memcpy(b + at, &v, 2); }

// A replay the file screen takes: a stored record of a valid format, teams of one to three known
// characters, grooves 0-7 and key streams that end within their areas.
void stored_replay(uint8_t salt) {
  fill_random(ReplayWork, sizeof ReplayWork);
  uint8_t* h = ReplayWork;
  h[8] = static_cast<uint8_t>(0x10 | (salt % 3));
  h[9] = 1;
  for (int32_t side = 0; side < 2; side++) {
    h[10 + side] = static_cast<uint8_t>(1 + (salt + side) % 3);
    for (int32_t m = 0; m < 3; m++) h[12 + 3 * side + m] = static_cast<uint8_t>((salt * 7 + 11 * side + 5 * m) % 48);
    h[24 + side] = static_cast<uint8_t>((salt + 3 * side) % 8);
    put16(h, 44 + 2 * side, static_cast<uint16_t>(900 + 1300 * side + salt));
    // Short entries held no frame: playback moves one word a frame, so a count set past the
    // area walks the read position to the area's end within the run.
    for (uint32_t w = 0; w < replay_stream_words; w++) {
      uint32_t at = replay_stream_start + 2 * (replay_stream_words * side + w);
      put16(h, at, static_cast<uint16_t>(rnd() & ~0x1Fu));
    }
  }
}

// The player's files as the game writes them, kept in memory to compare with.
void write_originals() {
  rnd_state = 7193;
  random_system_records();
  EXPECT_EQ(port_save_file_write(kind_system), bup_done);
  fill_random(CS_net_Tomodachi, sizeof CS_net_Tomodachi);
  fill_random(CS_net_BlackList, sizeof CS_net_BlackList);
  fill_random(CS_net_BlackList2, sizeof CS_net_BlackList2);
  fill_random(CS_outside_number, sizeof CS_outside_number);
  EXPECT_EQ(port_save_file_write(kind_network), bup_done);
  stored_replay(4);
  EXPECT_EQ(port_save_file_write(kind_replay + replay_slot), bup_done);
  stored_replay(9);
  EXPECT_EQ(port_save_file_write(kind_replay + 7), bup_done);
  for (save_file& f : files) {
    f.size = read_file(f.name, f.bytes, sizeof f.bytes);
    EXPECT_EQ(f.size, save_image_size(f.kind));
  }
}

void restore_folder() {
  clear_folder(dir);
  for (const save_file& f : files) write_file(f.name, f.bytes, f.size);
}

// The u16 counts of a replay head that say how far the key streams reach.
constexpr uint32_t replay_counts[] = {44, 46};
constexpr uint16_t huge_counts[] = {0xFFFF, 0x8000, 3417, 3418, 3416};
constexpr uint8_t boundaries[] = {0x01, 0x7F, 0x80, 0xFE, 0x03, 0x30};

// The system records an out-of-range value reaches through the writer's own seal.
struct record_span {
  uint8_t* at;
  uint32_t size;
};

enum mutation : uint32_t { flip, zero, ones, boundary, cut, tail, huge_count, several, sealed, mutations };
const char* const mutation_names[] = {"flip", "zero", "ones", "boundary", "cut", "tail", "huge count", "several", "sealed"};

// One mutant of f by the seeded step `op`, in mutant/mutant_size.
void mutate(const save_file& f, uint32_t op) {
  memcpy(mutant, f.bytes, f.size);
  mutant_size = f.size;
  // Half of a replay's mutants land in its head, where the set-up and the counts lie.
  uint32_t at = f.kind >= kind_replay && below(2) == 0 ? below(replay_head_bytes) : below(f.size);
  switch (op) {
    case flip: mutant[at] ^= static_cast<uint8_t>(1u << below(8)); break;
    case zero: mutant[at] = 0; break;
    case ones: mutant[at] = 0xFF; break;
    case boundary: mutant[at] = boundaries[below(sizeof boundaries)]; break;
    // Cut anywhere, an empty file and one byte short among them.
    case cut: mutant_size = below(4) == 0 ? (below(2) == 0 ? 0 : f.size - 1) : below(f.size); break;
    case tail: {
      uint32_t extra = 1 + below(64);
      for (uint32_t i = 0; i < extra; i++) mutant[f.size + i] = static_cast<uint8_t>(next());
      mutant_size = f.size + extra;
      break;
    }
    case huge_count:
      if (f.kind >= kind_replay) {
        put16(mutant, replay_counts[below(2)], huge_counts[below(sizeof huge_counts / 2)]);
      } else {
        // The kinds without counts: a whole u16 at any place set huge.
        put16(mutant, at & ~1u, 0xFFFF);
      }
      break;
    case several:
      for (uint32_t n = 2 + below(7); n > 0; n--) mutant[below(f.size)] = static_cast<uint8_t>(next());
      break;
    default: {
      // Sealed: the file's records with values out of range, written as the game writes them, so
      // the check passes and the readers after the load meet the values.
      if (f.kind != kind_system) {
        mutant[at] = static_cast<uint8_t>(next());
        break;
      }
      const record_span spans[] = {{CS_Option_Work, sizeof CS_Option_Work}, {RankingWork, 2816},
                                   {CS_Groove_Work, sizeof CS_Groove_Work}, {UsePlayer, sizeof UsePlayer},
                                   {ColPlayer, sizeof ColPlayer},         {EditColor, sizeof EditColor},
                                   {PlayerName, sizeof PlayerName},       {SerifuWork, sizeof SerifuWork}};
      if (port_save_file_read(kind_system) != bup_done) break;
      for (uint32_t n = 1 + below(6); n > 0; n--) {
        const record_span& s = spans[below(sizeof spans / sizeof spans[0])];
        s.at[below(s.size)] = below(2) == 0 ? 0xFF : boundaries[below(sizeof boundaries)];
      }
      port_save_file_write(kind_system);
      mutant_size = read_file(f.name, mutant, sizeof mutant);
      break;
    }
  }
}

bool file_is(const char* name, const uint8_t* bytes, uint32_t size) {
  if (file_size(name) != static_cast<long>(size)) return false;
  return read_file(name, scratch, sizeof scratch) == size && memcmp(scratch, bytes, size) == 0;
}

// The folder holds the player's files as written, the mutated one aside, and nothing else but
// that file's refused copy and its replacement.
void expect_others_untouched(const save_file& damaged) {
  for (const save_file& f : files) {
    if (&f == &damaged) continue;
    CASE(f.name, static_cast<int64_t>(&f - files));
    EXPECT_TRUE(file_is(f.name, f.bytes, f.size));
  }
  char bad[64];
  snprintf(bad, sizeof bad, "%s.bad", damaged.name);
  DIR* d = opendir(dir);
  if (d == nullptr) return;
  uint32_t strays = 0;
  while (dirent* e = readdir(d)) {
    const char* n = e->d_name;
    if (strcmp(n, ".") == 0 || strcmp(n, "..") == 0 || strcmp(n, bad) == 0) continue;
    bool known = false;
    for (const save_file& f : files) known = known || strcmp(n, f.name) == 0;
    if (!known) {
      port_test::write("stray file ");
      port_test::write(n);
      port_test::write("\n");
      strays++;
    }
  }
  closedir(d);
  EXPECT_EQ(strays, 0u);
}

// A refused read keeps the file aside once, however often the screens read it again.
void expect_refused_and_kept(const save_file& f) {
  char bad[64];
  snprintf(bad, sizeof bad, "%s.bad", f.name);
  EXPECT_TRUE(file_is(bad, mutant, mutant_size));
  snprintf(bad, sizeof bad, "%s.bad2", f.name);
  EXPECT_FALSE(exists(bad));
}

uint32_t accepted, refused;

// The boot's load and the card screens' loads of the system data and its edit records.
void read_system(const save_file& f, uint32_t op) {
  static const int32_t colour_ids[] = {-1, 0, 31, 32, 47, 48, 255, -2147483647 - 1};
  static const int32_t groove_records[] = {-1, 0, 1, 2, 0x7FFFFFFF};
  int32_t first = bupLoadData(0);
  EXPECT_TRUE(first == bup_done || first == bup_failed);
  for (int32_t id : colour_ids) {
    CASE("colour id", id);
    EXPECT_EQ(bupLoadEditColor(0, id), first);
    EXPECT_EQ(bupLoadEditColorBuff(0, id), first);
  }
  for (int32_t record : groove_records) {
    CASE("groove record", record);
    EXPECT_EQ(bupLoadEditGroove(0, record), first);
    EXPECT_EQ(bupLoadEditGrooveBuff(0, record), first);
  }
  CASE(mutation_names[op], op);
  // The card screen's system load answers as the loads under it.
  EXPECT_EQ(memory_card_move(mc_class_system), 1);
  EXPECT_EQ(mc_w[3], first == bup_done ? mc_result_done : mc_result_none);
  if (first == bup_done) {
    accepted++;
    // Only what the check cannot see gets past it: a tail after the image, or records sealed by
    // the game's writer.
    EXPECT_TRUE(op == sealed || (mutant_size >= f.size && memcmp(mutant, f.bytes, f.size) == 0));
  } else {
    refused++;
    expect_refused_and_kept(f);
  }
  // The boot: a refused file is replaced by the running records, which then read back.
  SYSTEM_WORK* s = sys_work();
  reinterpret_cast<uint8_t*>(s)[sys_scene1] = 6;
  auto_load();
  EXPECT_EQ(reinterpret_cast<uint8_t*>(s)[sys_loaded], 1);
  if (first != bup_done) {
    EXPECT_EQ(file_size(f.name), static_cast<long>(system_image_size));
    EXPECT_EQ(port_save_file_read(kind_system), bup_done);
  }
}

void read_network(const save_file& f, uint32_t op) {
  CASE(mutation_names[op], op);
  memset(CS_net_Tomodachi, 0xA5, sizeof CS_net_Tomodachi);
  int32_t r = port_save_file_read(kind_network);
  EXPECT_EQ(bupLoadNetfile(0), 0);
  if (mutant_size >= f.size) {
    // No check in this kind: the file's first bytes are the friends list as they stand.
    EXPECT_EQ(r, bup_done);
    EXPECT_EQ(memcmp(CS_net_Tomodachi, mutant, sizeof CS_net_Tomodachi), 0);
    accepted++;
  } else {
    EXPECT_EQ(r, bup_failed);
    expect_refused_and_kept(f);
    refused++;
  }
}

void rec_nando() {}

// The replay file as the replay list, the file screen's load and the playback read it. Playback
// runs whatever was read (a download passes no file screen), so its guards meet every mutant.
void read_replay(const save_file& f, uint32_t op) {
  int32_t slot = f.kind - kind_replay;
  uint8_t other_info[replay_slots][replay_info_size];
  for (int32_t n = 0; n < replay_slots; n++) memset(other_info[n], 0x30 + n, replay_info_size);
  memcpy(ReplayInfo, other_info, sizeof other_info);
  int32_t info = bupLoadReplayInfo(0, slot);
  for (int32_t n = 0; n < replay_slots; n++) {
    CASE("other slot's info", n);
    if (n != slot) EXPECT_EQ(memcmp(ReplayInfo + replay_info_size * n, other_info[n], replay_info_size), 0);
  }
  CASE(mutation_names[op], op);
  EXPECT_EQ(info, mutant_size >= replay_info_size ? bup_done : bup_failed);
  if (info == bup_done) EXPECT_EQ(memcmp(ReplayInfo + replay_info_size * slot, mutant, replay_info_size), 0);
  // The card screen's replay list reads every slot: the other replay's entry as written, slots
  // without a file empty.
  memset(ReplayInfo, 0xAA, sizeof ReplayInfo);
  EXPECT_EQ(memory_card_move(mc_class_replay), 1);
  EXPECT_EQ(mc_w[3], mc_result_done);
  EXPECT_EQ(memcmp(ReplayInfo + replay_info_size * 7, files[3].bytes, replay_info_size), 0);
  EXPECT_EQ(ReplayInfo[replay_info_size * 5 + 9], 0);

  mc_w[1] = 0;
  gr_data_cnt = static_cast<uint8_t>(slot);
  sys_u8(6) = 2;  // the card is there: the load itself
  memset(ReplayWork, 0, sizeof ReplayWork);
  int32_t loaded = gr_load_func();
  if (mutant_size < f.size) {
    EXPECT_EQ(loaded, -1);
    expect_refused_and_kept(f);
    refused++;
    return;
  }
  EXPECT_EQ(memcmp(ReplayWork, mutant, replay_image_size), 0);
  // The file screen refuses a head it cannot play: a count past the stream's area among them.
  for (uint32_t c : replay_counts) {
    uint16_t words;
    memcpy(&words, mutant + c, 2);
    if (words > replay_stream_words) EXPECT_EQ(loaded, -1);
  }
  loaded == 1 ? accepted++ : refused++;

  Replay_play_set();
  for (int32_t side = 0; side < 2; side++) {
    CASE("side", side);
    const PLW& p = player_work[side];
    EXPECT_TRUE(p.team_count >= 1 && p.team_count <= 3);
    EXPECT_TRUE(p.team_groove <= 7);
    for (int32_t m = 0; m < p.team_count; m++) EXPECT_TRUE(p.team_char[m] < replay_characters);
  }
  CASE(mutation_names[op], op);
  EXPECT_TRUE(sys_work()->match_format <= 2);
  player_work[0].cpu = player_work[1].cpu = 0;
  Replay_play_start();
  // Every frame of both streams and some past them: the read position stays within each side's
  // area.
  uint32_t beyond = 0;
  for (uint32_t frame = 0; frame < 2 * replay_stream_words + 64; frame++) {
    Replay_play_main();
    for (int32_t side = 0; side < 2; side++) beyond += replay_ply_ptr[side] > replay_stream_words + 1;
  }
  EXPECT_EQ(beyond, 0u);
}

}  // namespace

SCENARIO(save_files_fuzz) {
  // The card screen's drawing and card doubles, saves in host files; the boot's own option set.
  screen_test::fresh("fuzz", false);
  port_test::unbind(menu_call::CS_ConfigSet);
  port_test::bind(scene_call::nando_init, rec_nando);
  write_originals();
  seed_state = 0x5A17F00Du;
  for (save_file& f : files) {
    // The replay in slot 7 only stands by as another of the player's files.
    if (f.kind == kind_replay + 7) continue;
    for (uint32_t i = 0; i < mutants_per_kind; i++) {
      restore_folder();
      uint32_t op = i % mutations;
      mutate(f, op);
      // The sealed step read and wrote the file: the others go back to the player's.
      restore_folder();
      write_file(f.name, mutant, mutant_size);
      bool before = port_test::current_failed;
      port_test::current_failed = false;
      if (f.kind == kind_system) {
        read_system(f, op);
      } else if (f.kind == kind_network) {
        read_network(f, op);
      } else {
        read_replay(f, op);
      }
      expect_others_untouched(f);
      if (port_test::current_failed) {
        port_test::write("  after mutant ");
        port_test::write_udec(i);
        port_test::write(" of ");
        port_test::write(f.name);
        port_test::write("\n");
      }
      port_test::current_failed = port_test::current_failed || before;
    }
  }
  CASE(nullptr, 0);
  // Both verdicts were reached: the mutants were neither all taken nor all refused.
  EXPECT_TRUE(accepted > 0 && refused > 0);
  port_test::unbind(scene_call::nando_init);
  clear_folder(dir);
  rmdir(dir);
  screen_test::release();
  port_test::scenario_finish("save files fuzz");
}
