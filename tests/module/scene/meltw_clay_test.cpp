// The scene-graphics expander on hand-made streams and its bound, and clay handles with their
// program choice and the material records read from AMO images.
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

// Feeds hand-built streams, clay headers and AMO images to the scene-graphics code and checks
// results, bytes written and refusals. The expander tests fill the output with a known pattern, so
// a write beyond the expected end shows up. The clay test sets flSystemRenderState before each
// creation, because the program depends on it together with kind and format, and releases each
// accepted handle so that a later refusal can be checked against an empty table. The AMO test
// edits one image between calls and reads its materials back. Globals that are replaced are saved
// first and restored at the end.
constexpr uint16_t marker = 0xBEEF;

// A stream starts with a flag word read from the top bit: 0 is a literal word, 1 a token. A token
// holds a word count in its top five bits and a distance in words below: 0x2001 is count 4,
// distance 1, so the literal 7 grows to five 7s. Distance 0 writes zeros, as 0x1800 does three
// times. With the top five bits zero, the count is in the next word, and 0, 0 ends the stream.
struct melt_case {
  const char* what;
  uint16_t stream[24];
  uint32_t stream_words;
  uint32_t bound_words;     // output room
  int32_t result;
  uint16_t out[20];
  uint32_t out_words;       // words written; the one after must keep the marker
};

}  // namespace

TEST(meltw, streams_and_bound) {
  static const melt_case cases[] = {
      {"end token at once", {0x8000, 0, 0}, 3, 8, 0, {}, 0},
      {"literal then 0x2001", {0x6000, 7, 0x2001, 0, 0}, 5, 8, 0, {7, 7, 7, 7, 7}, 5},
      {"0x1800 writes three zeros", {0xC000, 0x1800, 0, 0}, 4, 8, 0, {0, 0, 0}, 3},
      {"long token distance 5 count 0", {0x0600, 1, 2, 3, 4, 5, 5, 0, 0, 0}, 10, 8, 0, {1, 2, 3, 4, 5}, 5},
      // Sixteen literals, then a flag word that makes the 17th item the end token.
      {"17th item from a new flag word",
       {0x0000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0x8000, 0, 0},
       20,
       20,
       0,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       16},
      {"one word past the bound", {0x6000, 9, 0x2001, 0, 0}, 5, 3, -1, {9, 9, 9}, 3},
      {"literal past the bound", {0x0000, 1, 2, 3}, 4, 2, -1, {1, 2}, 2},
      {"distance before the destination", {0x4000, 1, 0x1002, 0, 0}, 5, 8, -1, {1}, 1},
      {"long distance before the destination", {0x4000, 1, 2, 1}, 4, 8, -1, {1}, 1},
  };
  // 64 bytes are 32 words, more than the largest bound of 20, so an overrun by a few words lands
  // on markers inside the allocation.
  uint16_t* out = static_cast<uint16_t*>(malloc(64));
  uint16_t* src = static_cast<uint16_t*>(malloc(64));
  int i = 0;
  for (const melt_case& c : cases) {
    CASE(c.what, i++);
    memcpy(src, c.stream, c.stream_words * 2);
    for (int k = 0; k < 32; k++) out[k] = marker;
    // The third argument is the address just past the output room. A run that crosses it is
    // written up to the bound and then reported as -1: with room for 3 words, one literal and a
    // copy of 4 leave three 9s.
    EXPECT_EQ(port_meltw(port_addr(src), port_addr(out), port_addr(out + c.bound_words)), c.result);
    EXPECT_EQ(memcmp(out, c.out, c.out_words * 2), 0);
    EXPECT_EQ(out[c.out_words], marker);
  }
  free(src);
  free(out);
}

TEST(meltw, two_argument_entry_stops_at_the_work_area_end) {
  // A zero run of 100 words aimed 8 bytes before the end of the common effect area.
  uint8_t* area = static_cast<uint8_t*>(malloc(common_effect_size + 16));
  uint32_t saved = RAM_COM_EFCT_START;
  RAM_COM_EFCT_START = port_addr(area);
  memset(area, 0xAA, common_effect_size + 16);
  // The first token is the long form with distance 0 and count 100, that is 200 bytes of zeros
  // where 8 bytes are left.
  uint16_t stream[] = {0x8000, 0, 100, 0, 0};
  // An address inside the area, here 5 bytes in, gives the end of that area. This is how the entry
  // without a bound argument gets one.
  EXPECT_EQ(port_work_area_end(port_addr(area) + 5), port_addr(area) + common_effect_size);
  Meltw(port_addr(stream), port_addr(area + common_effect_size - 8));
  EXPECT_EQ(area[common_effect_size - 1], 0);
  EXPECT_EQ(area[common_effect_size], 0xAA);
  RAM_COM_EFCT_START = saved;
  free(area);
}

namespace {

// The primitive bytes count up from 0 and the vertex bytes down from 200 to 161, so the ranges do
// not overlap and a mixed-up copy cannot compare equal. The source holds addresses of the
// fixture's own arrays, so the fixture must outlive the create call.
struct clay_fixture {
  uint8_t prims[100];
  uint8_t verts[40];
  CLAY_SOURCE src{};
  clay_fixture(uint32_t kind, uint32_t format) {
    for (int i = 0; i < 100; i++) prims[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 40; i++) verts[i] = static_cast<uint8_t>(200 - i);
    src.kind = kind;
    src.primitives = 1;
    src.stream = port_addr(prims);
    src.format = format;
    src.vertex_array = port_addr(verts);
    src.vertices = 1;
    src.vertex_bytes = 40;
    src.stream_bytes = 100;
  }
};

// A program of -1 means that creation must be refused. The rows show that no single field decides:
// format 0x25 gets program 48 under state 0x1234567 but is refused under 0x4100, where 0x35 gets
// program 30.
struct program_case {
  uint32_t state;
  uint32_t kind;
  uint32_t format;
  int32_t program;
};

}  // namespace

TEST(clay_handles, program_choice_block_copy_and_refusal) {
  static const program_case cases[] = {
      {0x1234567, 0x21000, 0x25, 48},  {0x1234567, 0x21000, 0x35, -1}, {0x4100, 0x21000, 0x35, 30},
      {0x4100, 0x21000, 0x25, -1},     {0x4100, 0x421000, 0x35, 30},   {0x6000102, 0x121000, 0x235, 49},
      {0x2000000, 0x21000, 0x25, -1},  {0x108, 0x21000, 0x35, -1},     {0x102, 0x121000, 0x235, 1},
      {0x106, 0x21000, 0x35, 5},       {0x2C140, 0x21000, 0x35, 47},   {0x0, 0x21000, 0x25, 12},
      {0x0, 0x5000, 0x25, -1},
  };
  uint32_t saved = flSystemRenderState;
  int i = 0;
  for (const program_case& c : cases) {
    CASE("state/kind row", i++);
    flSystemRenderState = c.state;
    clay_fixture f(c.kind, c.format);
    uint32_t h = flCreateClayHandle(&f.src, 6);
    if (c.program < 0) {
      EXPECT_EQ(h, 0u);
      // The record taken for the attempt is free again.
      uint32_t again = 0;
      while (again < clay_handle_count && port_clay_table[again].kind == 0) again++;
      // The scan reaches the end only if each record has kind 0, which also relies on the earlier
      // accepted rows having released their handles.
      EXPECT_EQ(again, clay_handle_count);
      continue;
    }
    ASSERT_TRUE(h >= 1 && h <= clay_handle_count);
    CLAY_RECORD* r = port_clay(h);
    ASSERT_TRUE(r != nullptr);
    EXPECT_EQ(r->program, c.program);
    EXPECT_EQ(r->block_bytes, 208);
    EXPECT_EQ(r->create_flags, 6u);
    EXPECT_EQ(r->render_state, c.state);
    // The 100 stream bytes take 112, the next multiple of 16, before the vertices begin.
    EXPECT_EQ(r->source.vertex_array - r->source.stream, 112u);
    EXPECT_EQ(memcmp(port_at<void>(r->source.stream), f.prims, 100), 0);
    EXPECT_EQ(memcmp(port_at<void>(r->source.vertex_array), f.verts, 40), 0);
    EXPECT_EQ(r->source.vertices, 1);
    EXPECT_EQ(flReleaseClayHandle(h), 1);
  }
  // Refusals of the header itself.
  flSystemRenderState = 0;
  // This combination is accepted with program 12 in the table above, so the refusals below come
  // from the one thing changed each time.
  clay_fixture f(0x21000, 0x25);
  EXPECT_EQ(flCreateClayHandle(nullptr, 0), 0u);
  f.src.stream_bytes = -1;
  EXPECT_EQ(flCreateClayHandle(&f.src, 0), 0u);
  // Rounded up to 16 this is 0x7FFFFFC0, and the single vertex byte takes 16 more. With the 48
  // bytes by which the block of 208 exceeds 112 + 48, the sum is 0x80000000, one more than an
  // int32_t can hold.
  f.src.stream_bytes = 0x7FFFFFB1;
  f.src.vertex_bytes = 1;
  EXPECT_EQ(flCreateClayHandle(&f.src, 0), 0u);
  f.src.vertex_bytes = 40;
  f.src.stream_bytes = 100;
  f.src.vertex_array = 0;
  EXPECT_EQ(flCreateClayHandle(&f.src, 0), 0u);
  flSystemRenderState = saved;
}

namespace {

void put32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }
void putf(uint8_t* p, float v) { memcpy(p, &v, 4); }

// An AMO image: {type 7, count 2}, a materials chunk of two 272-byte records and a texture chunk
// of three records whose first words are 0x100 + number.
struct amo_image {
  uint8_t bytes[12 + 12 + 2 * 272 + 12 + 3 * 16];
  uint32_t address() { return port_addr(bytes); }
  // Skips the image and chunk headers (24 bytes) and the record's own 12-byte header, so offsets
  // used with it count from the material data.
  uint8_t* material(int n) { return bytes + 24 + 272 * n + 12; }
  amo_image() {
    memset(bytes, 0, sizeof bytes);
    put32(bytes, 7);
    put32(bytes + 4, 2);
    put32(bytes + 8, sizeof bytes);
    uint8_t* m = bytes + 12;
    put32(m, 2);
    put32(m + 4, 2);
    put32(m + 8, 12 + 2 * 272);
    for (int n = 0; n < 2; n++) {
      uint8_t* rec = m + 12 + 272 * n;
      put32(rec, 0x10);
      put32(rec + 4, 0);
      put32(rec + 8, 272);
      // Each float encodes its place: record n, word k holds n * 100 + k. Record 1 therefore has
      // 104 at byte 16, which is k = 4.
      for (int k = 0; k < 12; k++) putf(rec + 12 + 4 * k, static_cast<float>(n * 100 + k));
    }
    uint8_t* t = m + 12 + 2 * 272;
    put32(t, 4);
    put32(t + 4, 3);
    put32(t + 8, 12 + 3 * 16);
    for (int n = 0; n < 3; n++) {
      put32(t + 12 + 16 * n, 0x20);
      put32(t + 12 + 16 * n + 8, 16);
      put32(t + 12 + 16 * n + 12, 0x100u + n);
    }
  }
};

}  // namespace

TEST(amo_materials, count_record_fields_texture_and_truncation) {
  amo_image img;
  EXPECT_EQ(plAMOGetMaterialNum(img.address()), 2);
  EXPECT_EQ(plAMOGetMaterialNum(0), 0);
  putf(img.material(1) + 48, 12.75f);
  put32(img.material(1) + 52, 1);
  put32(img.material(1) + 256, 2);
  FL_MATERIAL rec;
  // The 0x55 fill shows that fields expected to be zero are really written, and further down that
  // a refused call writes nothing.
  memset(&rec, 0x55, sizeof rec);
  EXPECT_EQ(plAMOSetMaterialData(img.address(), 1, &rec), 1);
  EXPECT_EQ(rec.unknown0, 0u);
  EXPECT_EQ(rec.diffuse[0], 104.0f);   // the block at 16
  EXPECT_EQ(rec.specular[3], 111.0f);  // the block at 32
  EXPECT_EQ(rec.ambient[0], 100.0f);   // the block at 0
  EXPECT_EQ(rec.unknown52[15], 0);
  EXPECT_EQ(rec.texture, 0x102u);
  EXPECT_EQ(rec.power, 12);
  // A texture number past the texture count, an untextured material, and odd factors.
  struct { uint32_t textured, number; float power; uint32_t texture; int32_t stored; } rows[] = {
      {1, 3, -7.9f, 0, -7}, {0, 1, 3e10f, 0, 0x7FFFFFFF}, {1, 0, __builtin_nanf(""), 0x100, 0},
      {1, 1, -3e10f, 0x101, static_cast<int32_t>(0x80000000u)},
  };
  int i = 0;
  for (auto& r : rows) {
    CASE("material row", i++);
    put32(img.material(0) + 52, r.textured);
    put32(img.material(0) + 256, r.number);
    putf(img.material(0) + 48, r.power);
    EXPECT_EQ(plAMOSetMaterialData(img.address(), 0, &rec), 1);
    // Texture number 3 is one past the three records and gives 0, as does a material whose
    // textured word is 0.
    EXPECT_EQ(rec.texture, r.texture);
    // The power is cut toward zero, clamped to the int32_t range, and 0 for NaN. A plain cast
    // would be undefined for the last three rows.
    EXPECT_EQ(rec.power, r.stored);
  }
  // The material number equal to the count leaves the record alone.
  memset(&rec, 0x55, sizeof rec);
  EXPECT_EQ(plAMOSetMaterialData(img.address(), 2, &rec), 0);
  EXPECT_EQ(rec.unknown0, 0x55555555u);
  EXPECT_EQ(plAMOSetMaterialData(img.address(), 0, nullptr), 0);
  // Without the materials bit in the type word there are none.
  put32(img.bytes, 5);
  EXPECT_EQ(plAMOGetMaterialNum(img.address()), 0);
}
