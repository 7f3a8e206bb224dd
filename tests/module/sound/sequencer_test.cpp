// The sequencer and the driver's requests: code and id mapping onto ports, cut-off groups and
// priorities, the event lists turned into voices, chained records, pack installs, and the
// absent middleware's holes.
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/sound/seq_fixture.h"

namespace {

using seq_fixture::record;

uint8_t pack_a[65536];

// 128 holding records on every port 1..5.
void install_mapping_packs() {
  static record rs[128];
  for (record& r : rs) r = record{};
  uint32_t len = seq_fixture::build(pack_a, sizeof pack_a, rs, 128);
  for (int p = 1; p <= 5; p++) tmsndPackLoad(port_addr(pack_a), p);
  (void)len;
}

int32_t hook_calls, hook_args[4];
void request_hook(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  hook_calls++;
  hook_args[0] = code;
  hook_args[1] = id;
  hook_args[2] = pan;
  hook_args[3] = bank;
}

const port_hole_entry* hole_named(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return &port_holes[i];
  }
  return nullptr;
}

}  // namespace

TEST(sound_driver, request_codes_map_onto_ports_and_records) {
  seq_fixture::reset();
  install_mapping_packs();
  struct row {
    int32_t code, id, port, record;
  };
  const row rows[] = {
      {17, 130, 5, 2}, {17, 127, 1, 127}, {51, 56, 3, 57}, {51, 55, 3, 55},
      {34, 56, 2, 56}, {52, 10, 3, 10},   {68, 70, 4, 71}, {17, 0, 1, 0},
  };
  for (const row& r : rows) {
    CASE("code", r.code * 1000 + r.id);
    memset(tmsnd_slots, 0, sizeof tmsnd_slots);
    sdRequestN(r.code, r.id, 8, 0);
    EXPECT_EQ(tmsnd_miss, 0u);
    EXPECT_NE(seq_fixture::active_slot(r.port, static_cast<uint32_t>(r.record)), -1);
    int32_t busy = 0;
    for (int p = 0; p < tmsnd_port_count; p++) busy += seq_fixture::active_slots(p);
    EXPECT_EQ(busy, 1);
  }
  CASE(nullptr, 0);
  // Kinds naming no pack miss with code 1.
  sdRequestN(0x80, 1, 8, 0);
  EXPECT_EQ(tmsnd_miss, 1u);
  // The hook sees a request the 160 limit drops before the sequencer.
  memset(tmsnd_slots, 0, sizeof tmsnd_slots);
  hook_calls = 0;
  port_sd_request_hook = port_slot_of(&request_hook);
  tmsnd_miss = 77;
  sdRequestN(17, 161, 3, 1);
  EXPECT_EQ(hook_calls, 1);
  EXPECT_EQ(hook_args[1], 161);
  EXPECT_EQ(hook_args[3], 1);
  EXPECT_EQ(tmsnd_miss, 77u);
  port_sd_request_hook = 0;
  // Disabled requests and pan changes are dropped too.
  sdRequestDisableN();
  sdRequestN(17, 1, 8, 0);
  EXPECT_EQ(seq_fixture::active_slot(1, 1), -1);
  sdRequestEnableN();
  sdRequestN(17, 1, 8, 0);
  EXPECT_NE(seq_fixture::active_slot(1, 1), -1);
  // Port 0x101 acts as port 1 and takes port 5 with it.
  sdRequestN(17, 129, 8, 0);
  sdRequestN(34, 3, 8, 0);
  sdPortSoundOffN(0x101);
  EXPECT_EQ(seq_fixture::active_slots(1), 0);
  EXPECT_EQ(seq_fixture::active_slots(5), 0);
  EXPECT_EQ(seq_fixture::active_slots(2), 1);
  seq_fixture::reset();
}

TEST(sequencer, cut_off_groups_and_priorities_pick_the_slot) {
  seq_fixture::reset();
  record rs[5];
  rs[0].group = 3;
  rs[1].group = 0xFF;
  rs[2].group = 0;
  rs[3].priority = 5;
  rs[4].priority = 6;
  uint32_t len = seq_fixture::build(pack_a, sizeof pack_a, rs, 5);
  ASSERT_TRUE((len) != 0u);
  ASSERT_EQ(tmsndPackLoad(port_addr(pack_a), 2), 0);
  // Same group and bank: the second cuts the first. Banks 0 and 1 sit 20 keys apart.
  tmsndRequest(2, 0, 8, 0);
  tmsndRequest(2, 0, 8, 0);
  EXPECT_EQ(seq_fixture::active_slots(2), 1);
  tmsndRequest(2, 0, 8, 1);
  EXPECT_EQ(seq_fixture::active_slots(2), 2);
  // Group 0xFF cuts nothing but carries key 0, which group 0 with bank 0 cuts.
  memset(tmsnd_slots, 0, sizeof tmsnd_slots);
  tmsndRequest(2, 1, 8, 0);
  tmsndRequest(2, 1, 8, 0);
  EXPECT_EQ(seq_fixture::active_slots(2), 2);
  tmsndRequest(2, 2, 8, 0);
  EXPECT_EQ(seq_fixture::active_slots(2), 1);
  EXPECT_NE(seq_fixture::active_slot(2, 2), -1);
  // Sixteen busy priority-5 slots: an equal priority is dropped, a higher one takes the oldest.
  memset(tmsnd_slots, 0, sizeof tmsnd_slots);
  for (int i = 0; i < 16; i++) tmsndRequest(2, 3, 8, 0);
  ASSERT_EQ(seq_fixture::active_slots(2), 16);
  uint32_t oldest = tmsnd_slots[2 * 16 + 15].order;
  tmsnd_miss = 9;
  tmsndRequest(2, 3, 8, 0);
  EXPECT_EQ(tmsnd_miss, 0u);
  EXPECT_EQ(tmsnd_slots[2 * 16 + 15].order, oldest);
  EXPECT_EQ(seq_fixture::active_slot(2, 4), -1);
  tmsndRequest(2, 4, 8, 0);
  EXPECT_EQ(tmsnd_slots[2 * 16 + 15].record, 4u);
  EXPECT_EQ(tmsnd_slots[2 * 16 + 15].order, tmsnd_start_order - 1);
  EXPECT_EQ(seq_fixture::active_slots(2), 16);
  seq_fixture::reset();
}

TEST(sequencer, event_lists_become_voices) {
  struct row {
    const char* label;
    uint8_t events[12];
    uint32_t length;
    int32_t voices, delay, countdown, hold;
  };
  const row rows[] = {
      {"one-byte deltas: delay 7, length 23 ticks", {0x01, 0xBC, 0x64, 0x05, 0xBC, 0x00, 0xFF}, 7, 1, 1400,
       23 * 200 + 1, 0},
      {"two-byte delta 10 01 is 144 ticks", {0xBC, 0x64, 0x10, 0x01, 0xBC, 0x00, 0xFF}, 7, 1, 0, 144 * 200 + 1, 0},
      {"a note on while one is held, and another key's off, are ignored",
       {0xBC, 0x64, 0xBD, 0x64, 0x02, 0x01, 0xBD, 0x00, 0xBC, 0x00, 0xFF}, 11, 1, 0, 130 * 200 + 1, 0},
      {"0xF0 ends the list: the held note starts with length 0", {0xBC, 0x64, 0x05, 0x01, 0xF0, 0x00}, 6, 1, 0, 0, 0},
      // The list starts at 20 in its section: the loop starts are offsets from there.
      {"a loop of deltas only holds the slot", {0xBC, 0x64, 0x02, 0x01, 0xBC, 0x00, 0x05, 0x01, 0xF8, 26, 0x00}, 11,
       1, 0, 130 * 200 + 1, 1},
      {"a loop over notes plays once", {0xBC, 0x64, 0x02, 0x01, 0xBC, 0x00, 0xF8, 20, 0x00}, 9, 1, 0, 130 * 200 + 1,
       0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.length);
    seq_fixture::reset();
    record rec;
    rec.events = r.events;
    rec.length = r.length;
    ASSERT_TRUE((seq_fixture::build(pack_a, sizeof pack_a, &rec, 1)) != 0u);
    ASSERT_EQ(tmsndPackLoad(port_addr(pack_a), 1), 0);
    uint32_t started = tmsnd_voice_count;
    tmsndRequest(1, 0, 8, 0);
    EXPECT_EQ(static_cast<int32_t>(tmsnd_voice_count - started), r.voices);
    EXPECT_EQ(seq_fixture::voices_of(1), r.voices);
    const port_snd_voice& v = port_snd_voices[0];
    EXPECT_EQ(v.delay, r.delay);
    EXPECT_EQ(v.countdown, r.countdown);
    EXPECT_EQ(v.owner, 16u + 15 + 1);
    EXPECT_EQ(v.se, 1u);
    EXPECT_EQ(v.sound.rate, 48000u);
    int32_t s = seq_fixture::active_slot(1, 0);
    ASSERT_TRUE((s) != -1);
    EXPECT_EQ(static_cast<int32_t>(tmsnd_slots[16 + s].hold), r.hold);
  }
  CASE(nullptr, 0);
  // The held slot stays counted after its voices are gone; an unheld one is retired.
  port_snd_stop(0);
  EXPECT_EQ(port_snd_se_tracks(1), 0);
  seq_fixture::reset();
}

TEST(sequencer, notes_follow_pitch_pan_and_volume) {
  seq_fixture::reset();
  const uint8_t up[] = {0xC8, 0x7F, 0x01, 0x01, 0xC8, 0x00, 0xFF};  // key 0x48 + 12: one octave up
  record rec;
  rec.events = up;
  rec.length = sizeof up;
  rec.pan = 0x80 | 127;  // fixed pan at the right
  seq_fixture::sample s;
  s.rate = 22050;
  ASSERT_TRUE((seq_fixture::build(pack_a, sizeof pack_a, &rec, 1, s)) != 0u);
  ASSERT_EQ(tmsndPackLoad(port_addr(pack_a), 1), 0);
  tmsndRequest(1, 0, 0, 0);
  const port_snd_voice& v = port_snd_voices[0];
  ASSERT_TRUE(v.active != 0);
  EXPECT_EQ(v.sound.rate, 44100u);
  EXPECT_EQ(v.left, 0.0f);
  EXPECT_EQ(v.right, 1.0f);
  // Velocity 127 and every bank volume 127: the base volume is 127^4 / 260144640 in floats.
  float b = 127.0f * (static_cast<float>(127u * 127u * 127u * 127u) / 260144640.0f) / 127.0f;
  EXPECT_EQ(v.base_volume, b);
  EXPECT_EQ(v.volume, 127.0f * (127.0f * b / 127.0f) * (1.0f / 128.0f));
  // Port volume and a volume change recompute it; a negative signed byte changes nothing.
  tmsndPortVol(1, 64);
  EXPECT_EQ(v.volume, 64.0f * (127.0f * b / 127.0f) * (1.0f / 128.0f));
  tmsndVolChg(1, 0, 200, 0);
  EXPECT_EQ(tmsnd_slots[16 + 15].volume, 127u);
  tmsndVolChg(1, 0, 100, 0);
  EXPECT_EQ(tmsnd_slots[16 + 15].volume, 100u);
  EXPECT_EQ(v.volume, 64.0f * (100.0f * b / 127.0f) * (1.0f / 128.0f));
  // A sample rate of 0 starts no voice.
  seq_fixture::reset();
  s.rate = 0;
  seq_fixture::build(pack_a, sizeof pack_a, &rec, 1, s);
  tmsndPackLoad(port_addr(pack_a), 1);
  uint32_t started = tmsnd_voice_count;
  tmsndRequest(1, 0, 0, 0);
  EXPECT_EQ(tmsnd_voice_count, started);
  EXPECT_EQ(seq_fixture::voices_of(1), 0);
  seq_fixture::reset();
}

TEST(sequencer, chained_records_play_together_and_change_together) {
  seq_fixture::reset();
  record rs[7];
  rs[3].chain = 1;
  rs[4].chain = 1;
  rs[5].chain = 0;
  rs[6].kind = 1;
  ASSERT_TRUE((seq_fixture::build(pack_a, sizeof pack_a, rs, 7)) != 0u);
  ASSERT_EQ(tmsndPackLoad(port_addr(pack_a), 1), 0);
  tmsndRequest(1, 3, 8, 0);
  EXPECT_EQ(seq_fixture::active_slots(1), 3);
  for (uint32_t r = 3; r <= 5; r++) {
    CASE("record", r);
    EXPECT_NE(seq_fixture::active_slot(1, r), -1);
  }
  CASE(nullptr, 0);
  tmsndVolChg(1, 3, 100, 0);
  for (uint32_t r = 3; r <= 5; r++) {
    CASE("record", r);
    EXPECT_EQ(tmsnd_slots[16 + seq_fixture::active_slot(1, r)].volume, 100u);
  }
  CASE(nullptr, 0);
  // Records past the reachable count miss with code 2; an unplayable one with code 3.
  tmsndRequest(1, 7, 8, 0);
  EXPECT_EQ(tmsnd_miss, 2u);
  uint8_t* copy = port_at<uint8_t>(tmsnd_packs[1].address);
  uint32_t req = 0;
  memcpy(&req, copy + 24, 4);
  copy[req + 16 * 6] = 2;
  tmsndRequest(1, 6, 8, 0);
  EXPECT_EQ(tmsnd_miss, 3u);
  // Stopping everything leaves a voice whose sound-effect word is 0.
  port_pcm_sound music = {port_addr(malloc(200)), 1, 48000, 100, 0, 100};
  int32_t m = port_snd_play(&music, 0);
  tmsndAllStop();
  EXPECT_EQ(seq_fixture::active_slots(1), 0);
  EXPECT_TRUE(port_snd_active(static_cast<uint32_t>(m)) != 0);
  seq_fixture::reset();
}

TEST(sequencer, pack_installs_refuse_sections_outside_the_buffer) {
  seq_fixture::reset();
  record rec;
  uint32_t len = seq_fixture::build(pack_a, sizeof pack_a, &rec, 1);
  ASSERT_EQ(tmsndPackLoad(port_addr(pack_a), 1), 0);
  uint32_t kept = tmsnd_packs[1].address;
  static uint8_t bad[64];
  struct row {
    const char* label;
    uint32_t offset, size, buffer;
  };
  const row rows[] = {
      {"an end that wraps in 32 bits", 0x7FFFFFF0u, 0x20, 64},
      {"an end that wraps in unsigned 32 bits", 0xFFFFFFF0u, 0x20, 0xFFFFFFFFu},
      {"longer than the buffer", 32, 100, 64},
      {"shorter than the section table", 0, 16, 64},
  };
  for (const row& r : rows) {
    CASE(r.label, r.offset);
    memset(bad, 0, sizeof bad);
    seq_fixture::put32(bad + 16, r.offset);
    seq_fixture::put32(bad + 20, r.size);
    EXPECT_EQ(tmsnd_pack_install(port_addr(bad), r.buffer, 1), -1);
    EXPECT_EQ(tmsnd_packs[1].address, kept);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(tmsnd_pack_install(port_addr(pack_a), 31, 1), -1);
  EXPECT_EQ(tmsnd_pack_install(port_addr(pack_a), len, 8), -1);
  EXPECT_EQ(tmsnd_pack_install(port_addr(pack_a), len, 1), 0);
  EXPECT_EQ(tmsnd_packs[1].length, len);
  seq_fixture::reset();
}

TEST(sound_driver, voice_pack_loads_free_the_player_ports) {
  seq_fixture::reset();
  record rec;
  seq_fixture::build(pack_a, sizeof pack_a, &rec, 1);
  tmsndPackLoad(port_addr(pack_a), 3);
  tmsndPackLoad(port_addr(pack_a), 4);
  sdRequestDisableN();
  // Row 20 does not exist: the message, no pack, and requests enabled again.
  sdDemoVoiceLoadN(5);
  EXPECT_EQ(tmsnd_packs[3].address, 0u);
  EXPECT_EQ(tmsnd_packs[4].address, 0u);
  EXPECT_EQ(port_sd_request_suppress, uint8_t{0});
  // Port volume and fade record reset independently.
  port_sd_port_fades[2] = {1.0f, 3.0f, 4, 5};
  sdVolumeSetN(0x102, 0x1FF, 9);
  EXPECT_EQ(tmsnd_port_volume[2], 127u);
  EXPECT_EQ(port_sd_port_fades[2].applied, 4u);
  sdVolumeSetN(9, 5, 2);
  EXPECT_EQ(port_sd_port_fades[2].level, 127.0f);
  EXPECT_EQ(port_sd_port_fades[2].limit, 127u);
  EXPECT_EQ(port_sd_port_fades[2].step, 0.0f);
  sdSoundModeSetN(0);
  EXPECT_EQ(port_snd_mono, 1u);
  sdSoundModeSetN(1);
  EXPECT_EQ(port_snd_mono, 0u);
  seq_fixture::reset();
}

TEST(absent_middleware, each_name_is_a_hole_counted_per_call) {
  const char* names[] = {"dvCiOpen", "htCiReqRd", "SJMEM_GetChunk", "SJRBF_Destroy", "SJUNI_EntryErrFunc",
                         "SdrAllStop", "SdrPortMasterVol", "SdrPortStop"};
  for (const char* name : names) {
    CASE(name, 0);
    port_named<int32_t()> f{name};
    ASSERT_TRUE(f.present());
    uint32_t before = hole_named(name) ? hole_named(name)->calls : 0;
    EXPECT_EQ(f(), 0);
    EXPECT_EQ(f(), 0);
    ASSERT_TRUE(hole_named(name) != nullptr);
    EXPECT_EQ(hole_named(name)->calls, before + 2);
  }
  CASE(nullptr, 0);
  // The fix-up list fills the records' member cells and skips the others.
  struct cell {
    uint32_t address, slot;  // slot 0: the cell is not in the list
  };
  const cell cells[] = {
      {port_data_addr_dvCi + 0, 0},
      {port_data_addr_dvCi + 4, 0},
      {port_data_addr_dvCi + 8, port_slot_of(&dvCiExecServer)},
      {port_data_addr_dvCi + 20, 0},
      {port_data_addr_dvCi + 64, port_slot_of(&dvCiGetNumTr)},
      {port_data_addr_htCi + 40, port_slot_of(&htCiReqRd)},
      {port_data_addr_SJMEM + 4, 0},
      {port_data_addr_SJMEM + 8, port_slot_of(&SJMEM_Destroy)},
      {port_data_addr_SJUNI + 40, port_slot_of(&SJUNI_EntryErrFunc)},
  };
  for (const cell& c : cells) {
    CASE("cell", c.address);
    uint32_t found = 0;
    bool listed = false;
    for (const port_fixup_pair* p = port_fixup_list1; p->cell != 0; p++) {
      if (p->cell == c.address) {
        listed = true;
        found = p->slot;
      }
    }
    EXPECT_EQ(listed, c.slot != 0);
    EXPECT_EQ(found, c.slot);
  }
  CASE(nullptr, 0);
}

// Archive 1 in DISC_FX "voices": entry n holds a pack of n + 1 records, so its length tells which
// entry a port got; entry 4 is 100 bytes whose sections claim 5,032.
bool write_voice_archive(uint32_t lengths[4]) {
  disc_fixture::begin();
  mkdir(DISC_FX "voices", 0755);
  static uint8_t packs[4][4096];
  seq_fixture::entry entries[5];
  for (uint32_t n = 0; n < 4; n++) {
    seq_fixture::record rs[4];
    lengths[n] = seq_fixture::build(packs[n], sizeof packs[n], rs, n + 1);
    entries[n] = {packs[n], lengths[n]};
  }
  static uint8_t claims[100];
  seq_fixture::put32(claims + 24, 5000);
  seq_fixture::put32(claims + 28, 32);
  entries[4] = {claims, sizeof claims};
  if (!seq_fixture::write_afs(DISC_FX "voices", 1, entries, 5)) return false;
  setenv("PORT_DISC_DIR", DISC_FX "voices", 1);
  return true;
}

void remove_voice_archive() {
  unlink(DISC_FX "voices/AFS01.AFS");
  rmdir(DISC_FX "voices");
  unsetenv("PORT_DISC_DIR");
}

TEST(sound_driver, voice_packs_come_from_archive_1_by_character) {
  seq_fixture::reset();
  uint32_t lengths[4];
  ASSERT_TRUE(write_voice_archive(lengths));
  uint8_t c1 = player_work[0].wk.char_id, c2 = player_work[1].wk.char_id;
  // Character 0xFF is entry 1; character 0 is entry 2.
  player_work[0].wk.char_id = 0xFF;
  player_work[1].wk.char_id = 0;
  sdPlVoiceLoadN();
  EXPECT_EQ(tmsnd_packs[3].length, lengths[1]);
  EXPECT_EQ(tmsnd_packs[4].length, lengths[2]);
  EXPECT_EQ(port_sd_voice_ctx[0], -1);
  // The common packs, then a pack longer than its entry: refused, the port keeps its pack.
  sdInitN();
  EXPECT_EQ(tmsnd_packs[1].length, lengths[0]);
  EXPECT_EQ(tmsnd_packs[5].length, lengths[1]);
  EXPECT_EQ(port_snd_pack_load_afs(5, 4), -1);
  EXPECT_EQ(tmsnd_packs[5].length, lengths[1]);
  EXPECT_EQ(port_snd_pack_load_afs(5, 9), -1);
  EXPECT_EQ(tmsnd_packs[5].length, lengths[1]);
  player_work[0].wk.char_id = c1;
  player_work[1].wk.char_id = c2;
  remove_voice_archive();
  seq_fixture::reset();
}

TEST(sound_driver, the_games_own_loads_work_on_its_own_flag_and_fades) {
  seq_fixture::reset();
  uint32_t lengths[4];
  ASSERT_TRUE(write_voice_archive(lengths));
  uint8_t c1 = player_work[0].wk.char_id, c2 = player_work[1].wk.char_id;
  uint32_t saved_stage = stage_type;
  disable_request = 1;
  sd_str_max_level = 0;
  sd_port_fades[2] = {1.0f, 2.0f, 3, 4};
  port_sd_port_fades[2] = {1.0f, 2.0f, 3, 4};
  sdInitN__matched();
  EXPECT_EQ(tmsnd_packs[1].length, lengths[0]);
  EXPECT_EQ(tmsnd_packs[5].length, lengths[1]);
  EXPECT_EQ(sd_load_entry, 1);
  EXPECT_EQ(sd_load_result, 0);
  EXPECT_EQ(disable_request, 0u);
  EXPECT_EQ(sd_str_max_level, 127u);
  EXPECT_EQ(sd_str_fade.level, 127.0f);
  EXPECT_EQ(sd_port_fades[2].level, 127.0f);
  EXPECT_EQ(sd_port_fades[2].limit, 127u);
  EXPECT_EQ(port_sd_port_fades[2].level, 2.0f);  // the port's own records are not the game's
  // Players by character id + 2; a mirror match loads player 1's pack only.
  const struct {
    uint8_t first, second;
    uint32_t port3, port4;  // lengths index + 1, 0 for no pack
  } players[] = {{0xFF, 0, 2, 3}, {1, 1, 4, 0}, {0, 0xFF, 3, 2}};
  for (const auto& c : players) {
    CASE("players", c.first * 256 + c.second);
    player_work[0].wk.char_id = c.first;
    player_work[1].wk.char_id = c.second;
    sdPlVoiceLoadN__matched();
    EXPECT_EQ(tmsnd_packs[3].length, c.port3 ? lengths[c.port3 - 1] : 0u);
    EXPECT_EQ(tmsnd_packs[4].length, c.port4 ? lengths[c.port4 - 1] : 0u);
  }
  CASE(nullptr, 0);
  // A pack longer than its entry is refused and the loader keeps the failure.
  player_work[0].wk.char_id = 2;
  player_work[1].wk.char_id = 2;
  sdPlVoiceLoadN__matched();
  EXPECT_EQ(sd_load_entry, 4);
  EXPECT_EQ(sd_load_result, -1);
  EXPECT_EQ(tmsnd_packs[3].address, 0u);
  // Rows out of the table load nothing and leave the voice packs freed.
  install_mapping_packs();
  ASSERT_TRUE(tmsnd_packs[3].address != 0);
  sdDemoVoiceLoadN__matched(5);
  EXPECT_EQ(tmsnd_packs[3].address, 0u);
  EXPECT_EQ(tmsnd_packs[4].address, 0u);
  EXPECT_NE(tmsnd_packs[2].address, 0u);
  stage_type = 20;
  sdStVoiceLoadN__matched();
  EXPECT_EQ(tmsnd_packs[2].address, 0u);
  // The stage voices are silenced, not stopped; the port's own entry stops them.
  install_mapping_packs();
  tmsndRequest(2, 0, 0, 0);
  ASSERT_TRUE(seq_fixture::active_slot(2, 0) >= 0);
  sdStageVoiceOffN__matched();
  EXPECT_EQ(tmsnd_port_volume[2], 0u);
  EXPECT_TRUE(seq_fixture::active_slot(2, 0) >= 0);
  sdStageVoiceOffN();
  EXPECT_EQ(seq_fixture::active_slot(2, 0), -1);
  // Port volume and the game's fade record reset independently.
  sd_port_fades[2] = {1.0f, 2.0f, 3, 4};
  sdVolumeSetN__matched(0x102, 0x1FF, 9);
  EXPECT_EQ(tmsnd_port_volume[2], 127u);
  EXPECT_EQ(sd_port_fades[2].applied, 3u);
  sdVolumeSetN__matched(9, 5, 2);
  EXPECT_EQ(sd_port_fades[2].applied, 127u);
  EXPECT_EQ(sd_port_fades[2].step, 0.0f);
  EXPECT_EQ(tmsnd_port_volume[2], 127u);
  player_work[0].wk.char_id = c1;
  player_work[1].wk.char_id = c2;
  stage_type = saved_stage;
  memset(sd_port_fades, 0, sizeof(port_sd_port_fade) * 5);
  sd_str_fade = {};
  remove_voice_archive();
  seq_fixture::reset();
}

TEST(sound_driver, the_games_own_entries_are_in_the_symbol_table) {
  const char* names[] = {"sdInitN__matched", "sdVolumeSetN__matched", "sdStageVoiceOffN__matched",
                         "sdPlVoiceLoadN__matched", "sdStVoiceLoadN__matched", "sdSelVoiceLoadN__matched",
                         "sdContVoiceLoadN__matched", "sdOpenVoiceLoadN__matched", "sdDemoVoiceLoadN__matched",
                         "sdStreamStartN__matched", "sdStrVolumeSetN__matched", "sdStreamFadeInN__matched",
                         "sdStreamFadeOutN__matched", "sdSoundServerN__matched"};
  for (const char* name : names) {
    CASE(name, 0);
    EXPECT_TRUE(port_named<int32_t()>{name}.present());
  }
  CASE(nullptr, 0);
}
