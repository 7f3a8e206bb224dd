// PTX1 picture packs and PMD1 model packs: what is created, what is refused, and that a refused
// pack creates nothing and leaves the caller's list and record as the loader promises.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "data_symbols.h"
#include "game/graphics/fl_system_memory.h"
#include "port/hal/picture_packs.h"
#include "port/hal/picture_packs_parse.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/pack_fixtures.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace pack_test;
using texture_test::reset_slots;

namespace {

// Every test below rebuilds its pack in this one buffer and reads the result from the list, the
// slot tables or the model record. Nothing carries over by intent: tests that count slots call
// reset_slots first, and a pack patched in place must be rewritten or restored before the next
// use.
alignas(16) uint8_t pack[320 * 1024];
uint32_t list[8];

// The sentinel tells a word the loader left alone from the 0 it writes for a picture that makes no
// texture.
void fill_list() {
  for (uint32_t& w : list) w = 0xDEADBEEF;
}

// Serves flTexture and flPalette alike, walking fl_texture_slots entries in either.
int32_t used_slots(const FL_TEXTURE_REC* table) {
  int32_t n = 0;
  for (int i = 0; i < fl_texture_slots; i++) n += table[i].in_use != 0;
  return n;
}

// Handles count from 1, so slot = handle - 1 and handle 0 must not be passed. The slot's
// mem_handle then picks the cell that holds the pixel address.
const uint8_t* pixels_of(uint32_t handle, const FL_TEXTURE_REC* table) {
  return port_at<uint8_t>(flps2_memory_handles.cell[table[handle - 1].mem_handle]);
}

}  // namespace

TEST(ptx, empty_pack_and_refused_headers) {
  reset_slots();
  fill_list();
  // A pack with no pictures is valid: the result is 0, not -1, and no list word is written.
  uint32_t size = write_ptx(pack, nullptr, 0);
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 8), 0);
  EXPECT_EQ(list[0], 0xDEADBEEFu);
  // The header is 8 bytes, magic and count, so 7 is one byte short.
  EXPECT_EQ(port_load_ptx(port_addr(pack), 7, port_addr(list), 8), -1);
  memcpy(pack, "PTX2", 4);
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 8), -1);
  // A pack or handle list that is not in module memory.
  uint32_t end = static_cast<uint32_t>(port_memory_end());
  // The range starts inside memory but its last 4 bytes lie past the end, so checking the start
  // address alone would not refuse it.
  EXPECT_EQ(port_load_ptx(end - 4, 8, port_addr(list), 8), -1);
  picture one = direct(32, 32, 4);
  size = write_ptx(pack, &one, 1);
  // One list word needs 4 bytes and 2 remain.
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, end - 2, 1), -1);
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(pack) + 8, 1), -1);  // the list inside the pack
  EXPECT_EQ(used_slots(flTexture), 0);
}

TEST(ptx, sizes_that_make_no_texture_leave_0_and_the_next_picture_loads) {
  reset_slots();
  fill_list();
  // 1024 wide is accepted and 2048 is not; 16x16 and 48x64 make no texture either. These are not
  // errors: the result still counts 5 pictures, and list positions stay in step with the pack's.
  const picture pictures[] = {direct(16, 16, 4), direct(48, 64, 2), direct(1024, 32, 2), direct(2048, 32, 2),
                              direct(32, 32, 3)};
  uint32_t size = write_ptx(pack, pictures, 5);
  ASSERT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 8), 5);
  EXPECT_EQ(list[0], 0u);
  EXPECT_EQ(list[1], 0u);
  EXPECT_NE(list[2], 0u);
  EXPECT_EQ(list[3], 0u);
  EXPECT_NE(list[4], 0u);
  // The loader writes one word per picture, so spare capacity keeps the sentinel.
  EXPECT_EQ(list[5], 0xDEADBEEFu);
  EXPECT_EQ(used_slots(flTexture), 2);
  // The low half of a list word is the texture handle; the 3-byte picture ends up with psm 1.
  EXPECT_EQ(flTexture[(list[4] & 0xFFFF) - 1].psm, 1);
}

TEST(ptx, format_words_and_sizes) {
  struct row { uint32_t format, pixels, palette; bool good; };
  // The low digit of the format is bytes per colour; the high digit is 0 for direct, 1 for 4-bit
  // and 2 for 8-bit indices. For 32x32, 0x14 needs 1024 / 2 = 512 pixel bytes and 16 x 4 = 64
  // palette bytes, and 0x23 needs 1024 and 256 x 3 = 768. The refused rows break a size or use a
  // format outside these digits.
  const row rows[] = {
      {0x02, 2048, 0, true},   {0x03, 3072, 0, true},    {0x04, 4096, 0, true},   {0x12, 512, 32, true},
      {0x14, 512, 64, true},   {0x22, 1024, 512, true},  {0x23, 1024, 768, true}, {0x24, 1024, 1024, true},
      {0x23, 1024, 512, false}, {0x04, 4092, 0, false},  {0x04, 4096, 4, false},  {0x01, 1024, 0, false},
      {0x05, 5120, 0, false},  {0x33, 1024, 768, false}, {0x104, 4096, 0, false}, {0x14, 1024, 64, false},
  };
  for (const row& r : rows) {
    CASE("format", r.format * 10000 + r.palette);
    reset_slots();
    fill_list();
    // The first picture is good in every row, so a refusal caused by the second shows that
    // checking ends before creation starts.
    picture p[2] = {direct(32, 32, 4), direct(32, 32, 4)};
    p[1].format = r.format;
    p[1].pixel_bytes = r.pixels;
    p[1].palette_bytes = r.palette;
    uint32_t size = write_ptx(pack, p, 2);
    int32_t n = port_load_ptx(port_addr(pack), size, port_addr(list), 8);
    if (r.good) {
      EXPECT_EQ(n, 2);
      EXPECT_NE(list[1] & 0xFFFF, 0u);
      // The high half is the palette handle, nonzero just for the indexed formats.
      EXPECT_EQ(list[1] >> 16 != 0, (r.format & 0xF0) != 0);
    } else {
      // A bad pack creates nothing, not even the good picture before it, and writes no list word.
      EXPECT_EQ(n, -1);
      EXPECT_EQ(list[0], 0xDEADBEEFu);
      EXPECT_EQ(used_slots(flTexture), 0);
    }
  }
}

TEST(ptx, pixels_and_colours_reach_the_slots) {
  reset_slots();
  uint32_t data[4];
  // The 1x1 picture makes no texture, yet its 3 bytes and padding must be stepped over correctly
  // or the 4-bit picture after it would be read from the wrong place.
  const picture p[] = {indexed8(32, 32, 3), direct(1, 1, 3), indexed4(64, 32, 4), direct(32, 64, 4)};
  uint32_t size = write_ptx(pack, p, 4, data);
  EXPECT_EQ(data[2] - data[1], 3u + 16 + 1);  // 3 bytes, raised to a multiple of 4, then a header
  ASSERT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 4), 4);
  uint32_t t8 = list[0] & 0xFFFF, p8 = list[0] >> 16;
  ASSERT_TRUE(t8 != 0 && p8 != 0);
  EXPECT_EQ(memcmp(pixels_of(t8, flTexture), pack + data[0], 1024), 0);
  // The palette follows the pixels directly: 32 x 32 = 1024 index bytes, then 256 x 3 = 768 colour
  // bytes.
  EXPECT_EQ(memcmp(pixels_of(p8, flPalette), pack + data[0] + 1024, 768), 0);
  EXPECT_EQ(list[1], 0u);
  uint32_t t4 = list[2] & 0xFFFF, p4 = list[2] >> 16;
  ASSERT_TRUE(t4 != 0 && p4 != 0);
  EXPECT_EQ(flTexture[t4 - 1].psm, 20);
  EXPECT_EQ(memcmp(pixels_of(t4, flTexture), pack + data[2], 1024), 0);
  EXPECT_EQ(memcmp(pixels_of(p4, flPalette), pack + data[2] + 1024, 64), 0);  // colours as they are
  // 32-bit pixels: colour bytes as they are, alpha in the console scale.
  const uint8_t* px = pixels_of(list[3] & 0xFFFF, flTexture);
  const uint8_t* src = pack + data[3];
  bool same = true;
  for (int i = 0; i < 32 * 64 && same; i++) {
    uint8_t a = src[4 * i + 3];
    // 255 becomes 128, 1 to 3 become 1 so that a nonzero alpha never turns into 0, and the rest
    // are halved, for example 254 to 127.
    uint8_t scaled = a == 255 ? 128 : a == 0 ? 0 : a < 4 ? 1 : static_cast<uint8_t>(a >> 1);
    same = memcmp(px + 4 * i, src + 4 * i, 3) == 0 && px[4 * i + 3] == scaled;
  }
  EXPECT_TRUE(same);
}

TEST(ptx, truncated_packs_and_the_capacity) {
  picture p[2] = {direct(32, 32, 2), direct(32, 32, 2)};
  uint32_t size = write_ptx(pack, p, 2);
  // The full size is 8 + 2 x (16 + 2048) = 4136. The cuts fall one byte short of, in turn, the
  // second pixels, the second header (2087), the first pixels (2071) and the first header (23).
  const uint32_t cuts[] = {size - 1, 8 + 16 + 2048 + 15, 8 + 16 + 2047, 8 + 15};
  for (uint32_t cut : cuts) {
    CASE("cut", cut);
    reset_slots();
    fill_list();
    EXPECT_EQ(port_load_ptx(port_addr(pack), cut, port_addr(list), 8), -1);
    EXPECT_EQ(list[0], 0xDEADBEEFu);
    EXPECT_EQ(used_slots(flTexture), 0);
  }
  // A count above what the pack holds.
  uint32_t many = 0x10000000;
  memcpy(pack + 4, &many, 4);
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 8), -1);
  many = 2;
  memcpy(pack + 4, &many, 4);
  // Pictures beyond the capacity are checked, not created.
  const int32_t capacities[] = {-3, 0, 1};
  // A negative capacity acts as 0. The result stays 2 throughout because it counts the pack's
  // pictures, not the textures made.
  for (int32_t capacity : capacities) {
    CASE("capacity", capacity);
    reset_slots();
    fill_list();
    EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), capacity), 2);
    EXPECT_EQ(used_slots(flTexture), capacity > 0 ? capacity : 0);
    EXPECT_EQ(list[capacity > 0 ? capacity : 0], 0xDEADBEEFu);
  }
  // 4136 - 2048 - 12 = 2076, which is 4 bytes into the header at 2072. With capacity 1 this
  // picture would not be created, but its bad format still refuses the pack.
  pack[size - 2048 - 12] = 0x07;  // the second picture's format word
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 1), -1);
}

TEST(ptx, release_takes_texture_and_palette_of_each_word) {
  reset_slots();
  const picture p[] = {indexed8(32, 32, 2), indexed8(32, 32, 2), indexed8(32, 32, 2), direct(32, 32, 2),
                       direct(32, 32, 2)};
  uint32_t size = write_ptx(pack, p, 5);
  ASSERT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 5), 5);
  // After a reset, handles are given out from 1 in both tables, so the third indexed picture gets
  // texture 3 and palette 3. The fifth is direct and has no palette half.
  EXPECT_EQ(list[2], 0x00030003u);
  EXPECT_EQ(list[4], 5u);
  // The two halves are released independently: this word pairs texture 5 with palette 3, which
  // were never loaded together. The 0 word names nothing and is passed over.
  uint32_t words[2] = {0x00030005, 0};
  EXPECT_EQ(port_release_ptx(port_addr(words), 2), 0);
  EXPECT_EQ(flTexture[4].in_use, 0);
  EXPECT_EQ(flPalette[2].in_use, 0);
  EXPECT_EQ(used_slots(flTexture), 4);
  EXPECT_EQ(used_slots(flPalette), 2);
  EXPECT_EQ(port_release_ptx(port_addr(list), 0), 0);
  EXPECT_EQ(port_release_ptx(port_addr(list), -1), 0);
  EXPECT_EQ(used_slots(flTexture), 4);
  // Two words need 8 bytes and 4 remain, so the list is refused; the result is 0 here too.
  EXPECT_EQ(port_release_ptx(static_cast<uint32_t>(port_memory_end()) - 4, 2), 0);
  // The third word still names palette 3, already released above. That stale half must do no harm
  // while textures 1 to 4 and palettes 1 and 2 go.
  EXPECT_EQ(port_release_ptx(port_addr(list), 4), 0);
  EXPECT_EQ(used_slots(flTexture), 0);
  EXPECT_EQ(used_slots(flPalette), 0);
}

TEST(ptx, file_loads_like_memory) {
  reset_slots();
  char path[96];
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // Seconds and nanoseconds in the name keep separate runs from sharing a file.
  snprintf(path, sizeof path, "/tmp/vexa-ptx-%lld-%ld.ptx", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
  const picture p[] = {direct(32, 32, 4), direct(16, 16, 4)};
  uint32_t size = write_ptx(pack, p, 2);
  FILE* f = fopen(path, "wb");
  ASSERT_TRUE(f != nullptr);
  fwrite(pack, 1, size, f);
  fclose(f);
  fill_list();
  EXPECT_EQ(port_load_ptx_file(port_addr(path), port_addr(list), 8), 2);
  EXPECT_NE(list[0], 0u);
  EXPECT_EQ(list[1], 0u);
  // Opening for writing cuts the file to zero length, which gives the empty case.
  f = fopen(path, "wb");
  fclose(f);
  EXPECT_EQ(port_load_ptx_file(port_addr(path), port_addr(list), 8), -1);  // empty
  unlink(path);
  EXPECT_EQ(port_load_ptx_file(port_addr(path), port_addr(list), 8), -1);  // missing
  // The path starts on the last byte of module memory, so there is no room for a name and its
  // terminator.
  EXPECT_EQ(port_load_ptx_file(static_cast<uint32_t>(port_memory_end()) - 1, port_addr(list), 8), -1);
  // This is the 32x32 picture of the first load; the 16x16 one made no texture and the failed
  // loads added none.
  EXPECT_EQ(used_slots(flTexture), 1);
}

// ---- PMD1 ----

namespace {

port_pmd_model model;

// Gives 1 for a loaded model and 0 for a refused pack, unlike the PTX loader's count and -1.
uint32_t load_model(uint32_t size) { return static_cast<uint32_t>(port_load_pmd(port_addr(pack), size, port_addr(&model))); }

// A refused load must leave the whole record zero, so callers fill it with 0x5A first to prove the
// loader cleared it.
bool zero_record() {
  static const port_pmd_model zero{};
  return memcmp(&model, &zero, sizeof model) == 0;
}

}  // namespace

TEST(pmd, loads_tables_with_a_spare_entry_and_frees_them) {
  const uint32_t refs[] = {7, 9};
  const int32_t mats[] = {9, -1, 3};
  const uint32_t tri[] = {0, 1, 2, 2, 1, 0};
  const mesh meshes[] = {{3, 2, tri}, {0, 0, nullptr}};
  pmd_offsets at;
  uint32_t size = write_pmd(pack, refs, 2, mats, 3, meshes, 2, &at);
  ASSERT_EQ(load_model(size), 1u);
  EXPECT_EQ(model.references, 2u);
  EXPECT_EQ(model.materials, 3u);
  EXPECT_EQ(model.meshes, 2u);
  EXPECT_EQ(memcmp(port_at<uint8_t>(model.reference_table), pack + at.references, 24), 0);
  // Tables are loaded with one zeroed entry past their count: 12 bytes after the references, 60
  // after the materials, 32 after the vertices and 20 after the mesh records.
  const uint8_t zero[60] = {};
  EXPECT_EQ(memcmp(port_at<uint8_t>(model.reference_table) + 24, zero, 12), 0);
  auto* m = port_at<port_pmd_material>(model.material_table);
  bool same = true;
  // Materials are 56 bytes apart in the pack, while the loaded record adds the bound field, which
  // starts at 0 until port_pmd_bind sets it.
  for (int i = 0; i < 3; i++) same = same && memcmp(&m[i], pack + at.materials + 56 * i, 56) == 0 && m[i].bound == 0;
  EXPECT_TRUE(same);
  EXPECT_EQ(memcmp(&m[3], zero, 60), 0);
  auto* s = port_at<port_pmd_mesh>(model.mesh_table);
  EXPECT_EQ(s[0].vertices, 3u);
  EXPECT_EQ(s[0].faces, 2u);
  EXPECT_EQ(s[0].third, 0x7E570000u);
  EXPECT_EQ(s[1].third, 0x7E570001u);
  EXPECT_EQ(memcmp(port_at<uint8_t>(s[0].vertex_data), pack + at.vertices[0], 96), 0);
  EXPECT_EQ(memcmp(port_at<uint8_t>(s[0].vertex_data) + 96, zero, 32), 0);
  EXPECT_EQ(memcmp(port_at<uint8_t>(s[0].face_data), pack + at.faces[0], 32), 0);
  // A mesh with no vertices still gets an address.
  EXPECT_NE(s[1].vertex_data, 0u);
  EXPECT_EQ(memcmp(&s[2], zero, 20), 0);

  // A copy of the record is not a second model: once freed, the copy frees nothing.
  port_pmd_model copy = model;
  EXPECT_EQ(port_free_pmd(port_addr(&model)), 0);
  EXPECT_TRUE(zero_record());
  EXPECT_EQ(port_free_pmd(port_addr(&copy)), 0);
  EXPECT_EQ(port_pmd_bind(port_addr(&copy), port_addr(list), 2), 0);
  EXPECT_EQ(port_free_pmd(port_addr(&model)), 0);  // a zero record: nothing to do
}

TEST(pmd, tables_that_do_not_fit_and_bad_face_indices) {
  const uint32_t refs[] = {1, 2};
  const int32_t mats[] = {1};
  const uint32_t good[] = {0, 1, 2, 2, 1, 0};
  const uint32_t bad[] = {0, 1, 2, 1, 3, 0};  // index 3 = V on the second face
  const mesh ok_meshes[] = {{3, 2, good}, {3, 2, good}};
  const mesh bad_meshes[] = {{3, 2, good}, {3, 2, bad}};
  pmd_offsets at;
  uint32_t size = write_pmd(pack, refs, 2, mats, 1, bad_meshes, 2, &at);
  memset(&model, 0x5A, sizeof model);
  EXPECT_EQ(load_model(size), 0u);
  EXPECT_TRUE(zero_record());
  pmd_layout layout;
  uint64_t fault = 0;
  EXPECT_FALSE(pmd_check(pack, size, &layout, &fault));
  // The fault is a byte offset in the pack: faces take 16 bytes, so the second face of the second
  // mesh is at its face table + 16.
  EXPECT_EQ(fault, uint64_t{at.faces[1]} + 16);

  size = write_pmd(pack, refs, 2, mats, 1, ok_meshes, 2, &at);
  EXPECT_TRUE(pmd_check(pack, size, &layout, &fault));
  // A word_at of 0 patches nothing and a cut of 0 keeps the full size. The expected fault is where
  // the piece that does not fit begins.
  struct row { uint32_t word_at, value, cut; uint32_t fault; };
  // Offsets 4, 8 and 12 hold the reference, material and mesh counts. The vertex and face rows are
  // the sharpest: 0x08000000 x 32 and 0x10000000 x 16 are both 2^32, which is 0 in 32 bits.
  const row rows[] = {
      {4, 0x20000000, 0, at.references},           // R x 12 overflows 32 bits
      {8, 0x10000000, 0, at.materials},            // M x 56 too
      {12, 3, 0, size},                            // a third mesh header past the end
      {at.meshes[1], 0x08000000, 0, at.vertices[1]},  // V x 32
      {at.meshes[1] + 4, 0x10000000, 0, at.faces[1]},  // F x 16
      {0, 0, size - 1, at.faces[1]},
      {0, 0, at.faces[0] - 1, at.vertices[0]},
      {0, 0, at.meshes[1] + 11, at.meshes[1]},
  };
  static uint8_t copy[4096];
  memcpy(copy, pack, size);
  for (const row& r : rows) {
    CASE("fault", r.fault);
    memcpy(pack, copy, size);
    if (r.word_at) memcpy(pack + r.word_at, &r.value, 4);
    uint32_t n = r.cut ? r.cut : size;
    EXPECT_FALSE(pmd_check(pack, n, &layout, &fault));
    EXPECT_EQ(fault, uint64_t{r.fault});
    memset(&model, 0x5A, sizeof model);
    EXPECT_EQ(load_model(n), 0u);
    EXPECT_TRUE(zero_record());
  }
  memcpy(pack, copy, size);
  // One byte short of the 16-byte header of magic and three counts.
  EXPECT_EQ(load_model(15), 0u);
  memcpy(pack, "PMD2", 4);
  EXPECT_EQ(load_model(size), 0u);
  EXPECT_TRUE(zero_record());
  // A record inside the pack or outside memory is refused.
  memcpy(pack, copy, size);
  // Other refusals zero the record, but here that would overwrite the pack, so the loader must
  // return before touching it.
  EXPECT_EQ(port_load_pmd(port_addr(pack), size, port_addr(pack) + 200), 0);
  EXPECT_EQ(memcmp(pack, copy, size), 0);
  EXPECT_EQ(port_load_pmd(port_addr(pack), size, static_cast<uint32_t>(port_memory_end()) - 20), 0);
}

TEST(pmd, bind_gives_each_material_its_reference_id) {
  // Reference numbers with a repeat (the first position wins) and materials naming them; both the
  // short list and the long one (searched through a sorted copy).
  uint32_t refs[20];
  for (uint32_t k = 0; k < 20; k++) refs[k] = 100 + (k % 10);  // 100..109 twice
  const int32_t mats[] = {105, -1, 104, 999, 100, 109, 103};
  uint32_t ids[20];
  for (uint32_t k = 0; k < 20; k++) ids[k] = 0x1000 + k;
  ids[4] = 0;  // number 104 binds to id 0: not counted
  struct row { uint32_t r; int32_t n; int32_t count; uint32_t bound[7]; };
  // A material's number is looked up in the first r references, and its position picks the id if
  // it is below n. So 105 is at position 5 and gets 0x1005, not the repeat's 0x100F. With n = 6,
  // 109 at position 9 gets 0; with r = 3 the references end at 102 and just 100 is found.
  const row rows[] = {
      {20, 20, 4, {0x1005, 0, 0, 0, 0x1000, 0x1009, 0x1003}},
      {20, 6, 3, {0x1005, 0, 0, 0, 0x1000, 0, 0x1003}},
      {3, 20, 1, {0, 0, 0, 0, 0x1000, 0, 0}},
      {20, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
      {20, -4, 0, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    CASE("n", r.r * 100 + r.n);
    uint32_t size = write_pmd(pack, refs, r.r, mats, 7, nullptr, 0);
    ASSERT_EQ(load_model(size), 1u);
    auto* m = port_at<port_pmd_material>(model.material_table);
    // A nonzero filler shows that bind writes 0 for materials it cannot match, even when n is 0 or
    // negative.
    for (int i = 0; i < 7; i++) m[i].bound = 0xEEEE;
    EXPECT_EQ(port_pmd_bind(port_addr(&model), port_addr(ids), r.n), r.count);
    for (int i = 0; i < 7; i++) {
      CASE("material", r.r * 100 + r.n + i * 10000);
      EXPECT_EQ(m[i].bound, r.bound[i]);
    }
    // Twenty ids need 80 bytes and 8 remain, so the id list is refused with 0.
    EXPECT_EQ(port_pmd_bind(port_addr(&model), static_cast<uint32_t>(port_memory_end()) - 8, 20), 0);
    port_free_pmd(port_addr(&model));
  }
}
