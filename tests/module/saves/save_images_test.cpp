// The save images: the system image's round trip and seal, the edit kinds' loads and merges, the
// network and replay images, the info heads and the data files, against the tests' own reading of
// the layouts and seals.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/saves_fixture.h"

namespace {

using namespace save_test;

// The eight records fill bytes 0-5015 back to back, the version word 5016-5019, and four seal
// bytes end the image.
constexpr uint32_t sys_size = 5024;

// The system seal as the tests compute it, over an image whose bytes 0-5019 are in the clear.
void test_seal(uint8_t* b) {
  // The placeholders add 255, as will the final pair s and 255 - s, so storing the pair leaves the
  // sum unchanged. If the data sums to 0x10, s is 0x10F & 0xFF = 0x0F, its partner is 0xF0, and
  // 0x0F + 0xF0 is again 0xFF.
  b[5020] = 0;
  b[5021] = 0xFF;
  uint32_t s = 0;
  for (uint32_t i = 0; i < 5022; i++) s += b[i];
  s &= 0xFF;
  b[5020] = static_cast<uint8_t>(s);
  b[5021] = static_cast<uint8_t>(255 - s);
  uint8_t x = xor_tbl00[s] ^ xor_tbl01[255 - s];
  // Stops before 5020: the two sum bytes pick the key, so they must stay readable for the scramble
  // to be undone.
  for (uint32_t i = 0; i < 5020; i++) b[i] ^= x;
  uint32_t p = 0;
  // This second sum runs over the scrambled bytes and the first pair, so it must come after the
  // scramble. Bytes at odd offsets count twice.
  for (uint32_t i = 0; i < 5022; i++) p += (i % 2 == 0) ? b[i] : 2 * b[i];
  b[5022] = static_cast<uint8_t>(p);
  b[5023] = static_cast<uint8_t>(255 - p);
}

// A copy of the eight running record blocks that make up a system image. Tests take it before a
// load, patch in the bytes the load should change, and compare, so a stray write to any other
// record shows up too.
struct system_snapshot {
  uint8_t options[128], ranking[2816], grooves[40], use[8], col[8], colours[1536], names[384], serifu[96];
  void take() {
    memcpy(options, CS_Option_Work, 128);
    memcpy(ranking, RankingWork, 2816);
    memcpy(grooves, CS_Groove_Work, 40);
    memcpy(use, UsePlayer, 8);
    memcpy(col, ColPlayer, 8);
    memcpy(colours, EditColor, 1536);
    memcpy(names, PlayerName, 384);
    memcpy(serifu, SerifuWork, 96);
  }
  bool same_as_records() const {
    return memcmp(options, CS_Option_Work, 128) == 0 && memcmp(ranking, RankingWork, 2816) == 0 &&
           memcmp(grooves, CS_Groove_Work, 40) == 0 && memcmp(use, UsePlayer, 8) == 0 &&
           memcmp(col, ColPlayer, 8) == 0 && memcmp(colours, EditColor, 1536) == 0 &&
           memcmp(names, PlayerName, 384) == 0 && memcmp(serifu, SerifuWork, 96) == 0;
  }
};

// A sealed system image's bytes 0-5019 back in the clear.
void unscramble(uint8_t* b) {
  // XOR undoes itself, so a second call would scramble the bytes again. The seal bytes are left
  // alone, which means the second pair no longer fits the cleared image; test_seal must run before
  // such an image can be loaded as a sealed one.
  uint8_t x = xor_tbl00[b[5020]] ^ xor_tbl01[b[5021]];
  for (uint32_t i = 0; i < 5020; i++) b[i] ^= x;
}

// Copies the bytes out because the offset into a byte buffer need not be aligned for a 32-bit
// read. The result is in the machine's own byte order.
uint32_t word_at(const uint8_t* b, uint32_t at) {
  uint32_t v;
  memcpy(&v, b + at, 4);
  return v;
}

}  // namespace

TEST(save_images, system_image_round_trip_keeps_the_running_sound_byte) {
  fresh_saves("images");
  rnd_state = 11;
  random_system_records();
  system_snapshot before;
  before.take();
  make_savedata(0);
  // The layout as written: the records in the clear once the scramble is undone, version 5.
  uint8_t clear[sys_size];
  memcpy(clear, work, sys_size);
  unscramble(clear);
  EXPECT_EQ(memcmp(clear, before.options, 128), 0);
  EXPECT_EQ(memcmp(clear + 128, before.ranking, 2816), 0);
  EXPECT_EQ(memcmp(clear + 2944, before.grooves, 40), 0);
  EXPECT_EQ(memcmp(clear + 2984, before.use, 8), 0);
  EXPECT_EQ(memcmp(clear + 2992, before.col, 8), 0);
  EXPECT_EQ(memcmp(clear + 3000, before.colours, 1536), 0);
  EXPECT_EQ(memcmp(clear + 4536, before.names, 384), 0);
  EXPECT_EQ(memcmp(clear + 4920, before.serifu, 96), 0);
  EXPECT_EQ(word_at(clear, 5016), 5u);
  uint8_t sealed[sys_size];
  memcpy(sealed, clear, sys_size);
  test_seal(sealed);
  // Matching all 5024 bytes checks the key choice, both sums and the order of the steps at once.
  EXPECT_EQ(memcmp(sealed, work, sys_size), 0);

  // New records, so that a load which copied nothing could not pass the comparison below.
  random_system_records();
  uint8_t sound = CS_Option_Work[5];
  EXPECT_EQ(anal_vms_image(0), 0);
  // Byte 5 of the options is the one the load must leave as it is running; the value is taken
  // after the refill and before the load.
  before.options[5] = sound;
  EXPECT_TRUE(before.same_as_records());
  release_saves();
}

TEST(save_images, any_sealed_byte_changed_is_refused_and_the_last_alone_is_not) {
  fresh_saves("images");
  rnd_state = 12;
  random_system_records();
  make_savedata(0);
  uint8_t sealed[sys_size];
  memcpy(sealed, work, sys_size);
  // The running records now differ from the image, so a refused load that had already copied part
  // of it would be caught.
  random_system_records();
  system_snapshot records;
  records.take();
  int32_t accepted = 0;
  // Flipping bit 0 moves the second sum by 1 at an even offset and by 2 at an odd one, never by a
  // multiple of 256. At 5022 the stored sum itself is what changes.
  for (uint32_t i = 0; i < 5023; i++) {
    // Starts from the intact image each round, so exactly one byte is wrong at a time.
    memcpy(work, sealed, sys_size);
    work[i] ^= 1;
    accepted += anal_vms_image(0) == 0;
  }
  EXPECT_EQ(accepted, 0);
  EXPECT_TRUE(records.same_as_records());
  memcpy(work, sealed, sys_size);
  work[5023] ^= 0x5A;
  EXPECT_EQ(anal_vms_image(0), 0);
  release_saves();
}

TEST(save_images, version_other_than_5_is_refused_with_both_sums_right) {
  fresh_saves("images");
  rnd_state = 13;
  random_system_records();
  make_savedata(0);
  // Cleared in place: work is the template from which each round builds and seals its own image.
  unscramble(work);
  // Version 5 goes through the same resealing as the other two, so its acceptance shows that 4 and
  // 6 are refused for the version and not for a bad seal.
  static const uint32_t version_list[] = {4u, 6u, 5u};
  for (uint32_t version : version_list) {
    CASE("version", version);
    uint8_t image[sys_size];
    memcpy(image, work, sys_size);
    memcpy(image + 5016, &version, 4);
    test_seal(image);
    // The load takes its input from work, which also holds the clear template, so the template is
    // put aside and restored for the next version.
    uint8_t* keep = static_cast<uint8_t*>(malloc(sys_size));
    memcpy(keep, work, sys_size);
    memcpy(work, image, sys_size);
    EXPECT_EQ(anal_vms_image(0), version == 5 ? 0 : -1);
    memcpy(work, keep, sys_size);
    free(keep);
  }
  release_saves();
}

TEST(save_images, colour_load_of_one_character_takes_only_its_entries_and_its_bit) {
  fresh_saves("images");
  rnd_state = 14;
  // The image's bit 8 of word 1 (character 40) set and the running one clear, then the reverse:
  // the load may set the bit, never clear it.
  static const uint32_t image_bit_list[] = {1u, 0u};
  for (uint32_t image_bit : image_bit_list) {
    CASE("image bit", image_bit);
    random_system_records();
    // Character 40 is 32 + 8, hence bit 8 of the second word, at byte 4 of ColPlayer.
    uint32_t w = (word_at(ColPlayer, 4) & ~(1u << 8)) | (image_bit << 8);
    memcpy(ColPlayer + 4, &w, 4);
    make_savedata(0);
    uint8_t clear[sys_size];
    memcpy(clear, work, sys_size);
    unscramble(clear);
    random_system_records();
    // The running bit is the opposite of the image's, so in both rounds one side has it set and
    // the result must have it set.
    w = (word_at(ColPlayer, 4) & ~(1u << 8)) | ((image_bit ^ 1u) << 8);
    memcpy(ColPlayer + 4, &w, 4);
    system_snapshot before;
    before.take();
    edit_pl_type = 40;
    EXPECT_EQ(anal_vms_image(22), 0);
    // A character owns 32 colour bytes and 8 name bytes. For 40 these start at 1280 and 320 within
    // their blocks, or 4280 and 4856 in the image.
    memcpy(before.colours + 32 * 40, clear + 3000 + 32 * 40, 32);
    memcpy(before.names + 8 * 40, clear + 4536 + 8 * 40, 8);
    uint32_t expected = w | (1u << 8);
    memcpy(before.col + 4, &expected, 4);
    EXPECT_TRUE(before.same_as_records());
  }
  // The edit selection is shared by all tests, so it goes back to 0.
  edit_pl_type = 0;
  release_saves();
}

TEST(save_images, colour_merge_then_resave_is_accepted_and_differs_only_in_the_entry) {
  fresh_saves("images");
  rnd_state = 15;
  random_system_records();
  // Bit 12 is cleared in the stored image, so finding it set after the resave proves that the
  // merge and save set it.
  uint32_t stored_mask = word_at(ColPlayer, 0) & ~(1u << 12);
  memcpy(ColPlayer, &stored_mask, 4);
  make_savedata(0);
  uint8_t stored[sys_size];
  memcpy(stored, work, sys_size);
  // The screen's edit of character 12, then its load-merge (23) and save (22).
  fill_random(EditColor + 32 * 12, 32);
  fill_random(PlayerName + 8 * 12, 8);
  edit_pl_type = 12;
  // The merge works on the stored image still in work, so nothing may overwrite that buffer
  // between here and the save.
  EXPECT_EQ(anal_vms_image(23), 0);
  make_savedata(22);
  uint8_t resaved[sys_size];
  memcpy(resaved, work, sys_size);
  random_system_records();
  EXPECT_EQ(anal_vms_image(0), 0);
  // Clear bytes of both images.
  unscramble(stored);
  // The key depends on the sum of the contents, so one edited entry can change every scrambled
  // byte. The images can only be compared in the clear, each undone with its own key.
  unscramble(resaved);
  int32_t others = 0;
  for (uint32_t i = 0; i < 5020; i++) {
    // For character 12 these are bytes 3384-3415 (colours) and 4632-4639 (name). The loop ends
    // before the seal, which may rightly differ.
    bool entry = (i >= 3000 + 32 * 12 && i < 3000 + 32 * 13) || (i >= 4536 + 8 * 12 && i < 4536 + 8 * 13);
    bool mask = i == 2993;  // bit 12 of word 0
    if (!entry && !mask) others += stored[i] != resaved[i];
  }
  EXPECT_EQ(others, 0);
  EXPECT_EQ(word_at(resaved, 2992), stored_mask | (1u << 12));
  EXPECT_EQ(memcmp(resaved + 3000 + 32 * 12, EditColor + 32 * 12, 32), 0);
  edit_pl_type = 0;
  release_saves();
}

TEST(save_images, groove_loads_and_merges_by_record) {
  fresh_saves("images");
  rnd_state = 16;
  random_system_records();
  make_savedata(0);
  uint8_t image[sys_size];
  memcpy(image, work, sys_size);
  uint8_t clear[sys_size];
  memcpy(clear, image, sys_size);
  unscramble(clear);
  struct row {
    int32_t record;
    uint32_t first, bytes;
  };
  // Records are 20 bytes each: 0 and 1 select one, -1 selects both, and 2 is out of range and must
  // load nothing.
  static const row rows[] = {{0, 0, 20}, {1, 20, 20}, {-1, 0, 40}, {2, 0, 0}};
  for (const row& r : rows) {
    CASE("record", r.record);
    fill_random(CS_Groove_Work, 40);
    uint8_t running[40];
    memcpy(running, CS_Groove_Work, 40);
    // Each load gets a fresh sealed image, since the merge below leaves work changed.
    memcpy(work, image, sys_size);
    edit_grv_type[0] = r.record;
    EXPECT_EQ(anal_vms_image(24), 0);
    uint8_t expected[40];
    memcpy(expected, running, 40);
    memcpy(expected + r.first, clear + 2944 + r.first, r.bytes);
    EXPECT_EQ(memcmp(CS_Groove_Work, expected, 40), 0);
    // The merge puts the running records into the image instead.
    memcpy(work, image, sys_size);
    // Refilled because the load has just made the running records equal to the image's, which
    // would hide a merge that did nothing.
    fill_random(CS_Groove_Work, 40);
    EXPECT_EQ(anal_vms_image(25), 0);
    EXPECT_EQ(memcmp(work + 2944 + r.first, CS_Groove_Work + r.first, r.bytes), 0);
    // The version reads as 5 without unscrambling: the merge leaves the image in the clear, so it
    // still has to be sealed by a save.
    EXPECT_EQ(word_at(work, 5016), 5u);
  }
  edit_grv_type[0] = 0;
  release_saves();
}

TEST(save_images, network_image_keeps_only_the_low_bytes_of_the_dial_settings) {
  fresh_saves("images");
  rnd_state = 17;
  fill_random(CS_net_Tomodachi, sizeof CS_net_Tomodachi);
  fill_random(CS_net_BlackList, sizeof CS_net_BlackList);
  fill_random(CS_net_BlackList2, sizeof CS_net_BlackList2);
  fill_random(CS_outside_number, sizeof CS_outside_number);
  CS_tone_pulse = 0x12345601;
  CS_outside_flag = 0xABCDEF02;
  // A non-zero background, so the two zero bytes at 3538 and 3539 must have been written by the
  // save.
  memset(work, 0x77, 3540);
  make_savedata(1);
  EXPECT_EQ(memcmp(work, CS_net_Tomodachi, 1600), 0);
  EXPECT_EQ(memcmp(work + 1600, CS_net_BlackList, 960), 0);
  EXPECT_EQ(memcmp(work + 2560, CS_net_BlackList2, 960), 0);
  EXPECT_EQ(work[3520], 1);
  EXPECT_EQ(work[3521], 2);
  EXPECT_EQ(memcmp(work + 3522, CS_outside_number, 16), 0);
  EXPECT_EQ(work[3538] | work[3539], 0);
  // Changed with no seal to recompute, and the load still accepts it. Only the low byte of each
  // setting is replaced: 0x12345601 becomes 0x12345609.
  work[3520] = 9;
  work[3521] = 8;
  uint8_t image[3540];
  memcpy(image, work, 3540);
  fill_random(CS_net_Tomodachi, sizeof CS_net_Tomodachi);
  EXPECT_EQ(anal_vms_image(1), 0);
  EXPECT_EQ(memcmp(CS_net_Tomodachi, image, 1600), 0);
  EXPECT_EQ(CS_tone_pulse, 0x12345609u);
  EXPECT_EQ(CS_outside_flag, 0xABCDEF08u);
  release_saves();
}

TEST(save_images, replay_seal_matches_the_tests_computation_and_is_never_checked) {
  fresh_saves("images");
  rnd_state = 18;
  fill_random(ReplayWork, sizeof ReplayWork);
  make_savedata(5);
  uint8_t expected[14720];
  memcpy(expected, ReplayWork, 14720);
  // Same placeholder scheme as the system seal, but the body is not scrambled and six more bytes
  // follow the seal.
  expected[14710] = 0;
  expected[14711] = 0xFF;
  uint32_t s = 0;
  for (uint32_t i = 0; i <= 14711; i++) s += expected[i];
  expected[14710] = static_cast<uint8_t>(s);
  expected[14711] = static_cast<uint8_t>(255 - (s & 0xFF));
  uint32_t p = 0;
  // Ends at 14710, so the second byte of the first pair is left out of this sum, unlike in the
  // system seal.
  for (uint32_t i = 0; i <= 14710; i++) p += (i % 2 == 0) ? expected[i] : 2 * expected[i];
  expected[14712] = static_cast<uint8_t>(p);
  expected[14713] = static_cast<uint8_t>(255 - (p & 0xFF));
  EXPECT_EQ(memcmp(work, expected, 14720), 0);
  // A damaged seal still loads, byte for byte.
  work[14712] ^= 0xFF;
  uint8_t image[14720];
  memcpy(image, work, 14720);
  fill_random(ReplayWork, sizeof ReplayWork);
  EXPECT_EQ(anal_vms_image(5), 0);
  EXPECT_EQ(memcmp(ReplayWork, image, 14720), 0);
  release_saves();
}

TEST(save_images, info_heads_fill_their_entry_and_data_files_pass_unchanged) {
  fresh_saves("images");
  rnd_state = 19;
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  fill_random(work, 20);
  uint8_t head[20];
  memcpy(head, work, 20);
  // Kinds from 12 up are the heads: 12 + 7 fills entry 7, bytes 140-159 of the list, and the
  // zeroed entry before it must stay zero.
  EXPECT_EQ(anal_vms_image(12 + 7), 0);
  EXPECT_EQ(memcmp(ReplayInfo + 20 * 7, head, 20), 0);
  uint8_t zero[20] = {};
  EXPECT_EQ(memcmp(ReplayInfo + 20 * 6, zero, 20), 0);
  static const int32_t kind_list[] = {26, 27};
  for (int32_t kind : kind_list) {
    CASE("kind", kind);
    fill_random(work, 1024);
    uint8_t before[1024];
    memcpy(before, work, 1024);
    // For the data files both calls must succeed and leave work alone, since the buffer itself is
    // the file's content.
    EXPECT_EQ(make_savedata(kind), 0);
    EXPECT_EQ(anal_vms_image(kind), 0);
    EXPECT_EQ(memcmp(work, before, 1024), 0);
  }
  release_saves();
}
