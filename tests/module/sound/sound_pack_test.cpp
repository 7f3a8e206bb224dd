// The bank lookup from a program and a note, the refusals of malformed sample tables, and the
// decoded samples that voices share.
#include <string.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

uint8_t pack[512];

void put32(uint32_t at, uint32_t v) { memcpy(pack + at, &v, 4); }
void put16(uint32_t at, uint16_t v) { memcpy(pack + at, &v, 2); }

// Head section at 32: program chunk 64 (program 0 with splits 0..59 and 60..127, program 1
// empty), sample-set chunk 136 (set 0: one sample, set 1: three), sample chunk 176 (two
// samples of 20 bytes at 200 and 220); the section is `size` bytes.
void build_bank(uint32_t size) {
  memset(pack, 0, sizeof pack);
  put32(0, 32);
  put32(4, size);
  uint32_t h = 32;
  memcpy(pack + h + 16, "IECSdaeH", 8);
  put32(h + 36, 64);
  put32(h + 40, 136);
  put32(h + 44, 176);
  put32(h + 64 + 12, 1);
  put32(h + 64 + 16, 24);
  put32(h + 64 + 20, 0xFFFFFFFFu);
  put32(h + 88, 8);
  pack[h + 92] = 2;
  pack[h + 93] = 20;
  put16(h + 96, 0);
  pack[h + 98] = 0;
  pack[h + 100] = 59;
  put16(h + 116, 1);
  pack[h + 118] = 60;
  pack[h + 120] = 127;
  put32(h + 136 + 12, 1);
  put32(h + 136 + 16, 24);
  put32(h + 136 + 20, 32);
  pack[h + 160 + 3] = 1;
  put16(h + 160 + 4, 0);
  pack[h + 168 + 3] = 3;
  put16(h + 168 + 4, 1);
  put32(h + 176 + 12, 1);
  put32(h + 176 + 16, 24);
  put32(h + 176 + 20, 44);
}

// A valid one-sample pack: head with "IECSdaeH" at 16, VAGi at 64, record {0, 22050, 1}; body
// of two frames (at 144 and 160, the second the last).
void make() {
  memset(pack, 0, sizeof pack);
  put32(0, 32);
  put32(4, 112);
  put32(8, 144);
  put32(12, 32);
  memcpy(pack + 32 + 16, "IECSdaeH", 8);
  put32(32 + 16 + 32, 64);
  memcpy(pack + 32 + 64, "IECSigaV", 8);
  put32(32 + 64 + 12, 0);
  put32(32 + 64 + 16, 24);
  put32(32 + 64 + 24, 0);
  put16(32 + 64 + 28, 22050);
  pack[32 + 64 + 30] = 1;
  pack[144] = 0x00;
  pack[144 + 16] = 0x00;
  pack[144 + 17] = 1;
}

}  // namespace

TEST(sound_pack, lookup_takes_the_split_of_the_note) {
  struct row {
    const char* label;
    uint32_t program, note, size;
    int32_t sample;  // head offset of the sample record, -1 none
  };
  const row rows[] = {
      {"note 60: second split, first sample of a set of three", 0, 60, 240, 220},
      {"note 59: first split", 0, 59, 240, 200},
      {"note above every split", 0, 128, 240, -1},
      {"program entry 0xFFFFFFFF", 1, 60, 240, -1},
      {"program above the highest index", 2, 60, 240, -1},
      {"sample record ending past the section", 0, 60, 230, -1},
      {"the record before it still fits", 0, 59, 230, 200},
      {"split block ending past the section", 0, 60, 130, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.note);
    build_bank(r.size);
    port_bank_note found = {};
    bool ok = port_bank_lookup(pack, sizeof pack, r.program, r.note, &found);
    EXPECT_EQ(ok, r.sample >= 0);
    if (ok && r.sample >= 0) {
      EXPECT_EQ(found.sample, port_addr(pack + 32 + r.sample));
      EXPECT_EQ(found.program, port_addr(pack + 32 + 88));
    }
  }
  CASE(nullptr, 0);
  // No split blocks; a split offset far outside the section.
  build_bank(240);
  pack[32 + 92] = 0;
  port_bank_note found = {};
  EXPECT_FALSE(port_bank_lookup(pack, sizeof pack, 0, 60, &found));
  build_bank(240);
  put32(32 + 88, 0xFFFFFFF0u);
  EXPECT_FALSE(port_bank_lookup(pack, sizeof pack, 0, 60, &found));
}

TEST(sound_pack, vag_refuses_malformed_tables) {
  port_pcm_sound s;
  make();
  ASSERT_EQ(port_pack_vag(port_addr(pack), 176, 0, &s), 0);
  EXPECT_EQ(s.frames, 56u);
  EXPECT_EQ(s.rate, 22050u);
  EXPECT_EQ(s.loop_end, 56u);
  EXPECT_EQ(s.channels, 1u);
  port_snd_play(&s, 0);
  port_snd_stop(0);
  struct row {
    const char* label;
    void (*damage)();
    int32_t length, index;
  };
  const row rows[] = {
      {"length below 32", [] {}, 31, 0},
      {"body past the length", [] {}, 175, 0},
      {"index above the highest", [] {}, 176, 1},
      {"negative index", [] {}, 176, -1},
      {"no head signature", [] { pack[32 + 16] = 'X'; }, 176, 0},
      {"head signature not 4-aligned", [] { memmove(pack + 32 + 18, pack + 32 + 16, 8); pack[48] = 0; }, 176, 0},
      {"data chunk past the head", [] { put32(32 + 16 + 32, 100); }, 176, 0},
      {"no data signature", [] { pack[32 + 64] = 'X'; }, 176, 0},
      {"record offset past the chunk", [] { put32(32 + 64 + 16, 44); }, 176, 0},
      {"data offset past the body", [] { put32(32 + 64 + 24, 32); }, 176, 0},
      {"highest index too large for its table", [] { put32(32 + 64 + 12, 8); }, 176, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.index);
    make();
    r.damage();
    memset(&s, 0x5A, sizeof s);
    EXPECT_EQ(port_pack_vag(port_addr(pack), r.length, r.index, &s), -1);
    EXPECT_EQ(s.pcm, 0u);
    EXPECT_EQ(s.frames, 0u);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(port_pack_vag(0, 176, 0, &s), -1);
}

// A sample's PCM as a fresh decode of the pack's body gives it.
bool decodes_to(const port_pcm_sound& s) {
  int16_t fresh[56];
  if (port_vag_decode(pack + 144, 0, 32, fresh, 56) != 56 || s.frames != 56) return false;
  return memcmp(port_at<int16_t>(s.pcm), fresh, sizeof fresh) == 0;
}

TEST(sound_pack, decoded_samples_are_shared_until_their_bytes_change) {
  port_snd_cache_clear();
  make();
  pack[144] = 0x1C;
  for (int i = 2; i < 16; i++) pack[144 + i] = static_cast<uint8_t>(0x37 * i);
  port_pcm_sound a, b, c;
  ASSERT_EQ(port_pack_vag(port_addr(pack), 176, 0, &a), 0);
  ASSERT_EQ(port_pack_vag(port_addr(pack), 176, 0, &b), 0);
  EXPECT_EQ(b.pcm, a.pcm);
  EXPECT_EQ(port_snd_cache_refs(a.pcm), 2u);
  EXPECT_TRUE(decodes_to(a));
  // The same place with other bytes (a pack loaded over the last one) is decoded afresh, and the
  // earlier PCM is left as it was.
  int16_t before[56];
  memcpy(before, port_at<int16_t>(a.pcm), sizeof before);
  pack[150] ^= 0x11;
  ASSERT_EQ(port_pack_vag(port_addr(pack), 176, 0, &c), 0);
  EXPECT_NE(c.pcm, a.pcm);
  EXPECT_TRUE(decodes_to(c));
  EXPECT_EQ(memcmp(port_at<int16_t>(a.pcm), before, sizeof before), 0);
  // A voice holds its reference until it ends.
  int32_t voice = port_snd_play(&b, 0);
  ASSERT_TRUE(voice >= 0);
  EXPECT_EQ(port_snd_cache_refs(a.pcm), 2u);
  port_snd_stop(static_cast<uint32_t>(voice));
  EXPECT_EQ(port_snd_cache_refs(a.pcm), 1u);
  port_snd_pcm_release(a.pcm);
  port_snd_cache_clear();
  EXPECT_EQ(port_snd_cache_refs(c.pcm), 1u);
  EXPECT_TRUE(decodes_to(c));
  port_snd_pcm_release(c.pcm);
}

TEST(sound_pack, samples_in_use_are_never_dropped_for_new_ones) {
  port_snd_cache_clear();
  make();
  port_pcm_sound held[port_snd_cache_slots + 1];
  for (int i = 0; i <= port_snd_cache_slots; i++) {
    CASE("sample", i);
    pack[146] = static_cast<uint8_t>(i);
    pack[147] = static_cast<uint8_t>(i >> 8);
    ASSERT_EQ(port_pack_vag(port_addr(pack), 176, 0, &held[i]), 0);
    EXPECT_TRUE(decodes_to(held[i]));
  }
  CASE(nullptr, 0);
  // Every slot holds a sample in use: the last one is not kept, yet plays as decoded.
  EXPECT_EQ(port_snd_cache_refs(held[0].pcm), 1u);
  EXPECT_EQ(port_snd_cache_refs(held[port_snd_cache_slots].pcm), 0u);
  for (port_pcm_sound& s : held) port_snd_pcm_release(s.pcm);
  // Released, they make room: the next new sample is kept again.
  pack[148] = 0xEE;
  port_pcm_sound s;
  ASSERT_EQ(port_pack_vag(port_addr(pack), 176, 0, &s), 0);
  EXPECT_EQ(port_snd_cache_refs(s.pcm), 1u);
  port_snd_pcm_release(s.pcm);
  port_snd_cache_clear();
}
