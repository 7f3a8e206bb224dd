// The render state machine: every code of flSetRenderState against the words it may change, the
// read-back codes, matrix slots and their flags, materials and lights, the depth-test mode, the
// frame bracket and a model's shader switches.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/render_state.h"
#include "tests/module/framework/module_test.h"

namespace {

// Every scalar word the codes write.
struct snapshot {
  // Every member is 32 bits wide, so the struct has no padding and same() can compare it byte for
  // byte. A member of another size could add padding bytes that take() never sets.
  uint32_t state, op, cth, stage[4], ambient, fog, fade, fog_start, fog_end, alpha_ref, zop, flags, clear, test;
};

// The two fog distances are copied as bit patterns, not converted, so a row can state them as
// words: 0x3F800000 is 1.0f.
snapshot take() {
  snapshot s;
  s.state = flSystemRenderState;
  s.op = flSystemRenderOperation;
  s.cth = flCTH;
  memcpy(s.stage, flTextureStage, 16);
  s.ambient = flAmbient;
  s.fog = flFogColor;
  s.fade = flFadeColor;
  memcpy(&s.fog_start, &flFogStart, 4);
  memcpy(&s.fog_end, &flFogEnd, 4);
  s.alpha_ref = flAlphaRefValue;
  s.zop = flPs2ZOpe.mode;
  s.flags = flMATRIXFLAG;
  s.clear = flPs2State.clear_colour;
  s.test = port_gs_test;
  return s;
}

// A start where every bit a code could touch is visible.
void start_state() {
  // The state and operation patterns are complements, each with set and clear bits in every
  // nibble. Most masks therefore meet both kinds: of the bits in 0x380, only 0x200 is set at the
  // start, and code 1 with value 2 must turn 0x5A5A5A5A into 0x5A5A58DA.
  flSystemRenderState = 0x5A5A5A5A;
  flSystemRenderOperation = 0xA5A5A5A5;
  flCTH = 0x11111111;
  // Each stage gets its own value, so a write to the wrong stage shows up.
  for (int i = 0; i < 4; i++) flTextureStage[i] = 0x22222222u + static_cast<uint32_t>(i);
  flAmbient = 0x33333333;
  flFogColor = 0x44444444;
  flFadeColor = 0x55555555;
  uint32_t f = 0x66666666;
  memcpy(&flFogStart, &f, 4);
  memcpy(&flFogEnd, &f, 4);
  flAlphaRefValue = 0x77777777;
  // Mode 3 goes with the test word 0x7000F set below. It makes the row {103, 3} a repeat that must
  // write nothing, and {103, 1} a real change.
  flPs2ZOpe.mode = 3;
  flMATRIXFLAG = 0x12345678;
  flPs2State.clear_colour = 0x00ABCDEF;
  port_gs_test = 0x7000F;
}

bool same(const snapshot& a, const snapshot& b) { return memcmp(&a, &b, sizeof a) == 0; }

struct code_row {
  uint32_t code, value;
  // The member pointer lets one loop check rows that aim at different words.
  uint32_t snapshot::*word;  // the one word that changes, or nullptr for none
  // The whole word after the call, not just the bits written. Code 93 replaces only the low byte,
  // so 50 gives 0xA5A5A532. Code 92 replaces the top byte and ORs in the rest, so 0x06000102 gives
  // 0x065A5B5A.
  uint32_t expect;
};

// Start values: state 0x5A5A5A5A, operation 0xA5A5A5A5.
const code_row word_codes[] = {
    {1, 2, &snapshot::state, (0x5A5A5A5Au & ~0x380u) | 0x80},
    {1, 1, &snapshot::state, (0x5A5A5A5Au & ~0x380u) | 0x100},
    {1, 3, &snapshot::state, 0x5A5A5A5Au & ~0x380u},
    {2, 2, &snapshot::state, (0x5A5A5A5Au & ~0xCu) | 0x8},
    {2, 1, &snapshot::state, (0x5A5A5A5Au & ~0xCu) | 0x4},
    {2, 0, &snapshot::state, 0x5A5A5A5Au & ~0xCu},
    {12, 1, &snapshot::state, 0x5A5A5A5Au | 0x40},
    {12, 2, &snapshot::state, 0x5A5A5A5Au & ~0x40u},
    {13, 0x400, &snapshot::op, (0xA5A5A5A5u & ~0xC00u) | 0x400},
    {13, 0, &snapshot::op, 0xA5A5A5A5u & ~0xC00u},
    {14, 0xFF102030, &snapshot::ambient, 0xFF102030},
    {15, 0x00405060, &snapshot::fog, 0x00405060},
    {16, 0x3F800000, &snapshot::fog_start, 0x3F800000},
    {17, 0x447A0000, &snapshot::fog_end, 0x447A0000},
    {18, 5, &snapshot::state, (0x5A5A5A5Au & ~0x18000u) | 0x8000},
    {18, 0, &snapshot::state, 0x5A5A5A5Au & ~0x18000u},
    {20, 0x00102030, &snapshot::clear, 0x00102030},
    {21, 2, &snapshot::state, (0x5A5A5A5Au & ~3u) | 2},
    {21, 1, &snapshot::state, 0x5A5A5A5Au & ~3u},
    {92, 0x06000102, &snapshot::state, 0x06000102u | 0x005A5A5Au},
    {93, 50, &snapshot::op, 0xA5A5A500u | 50},
    {93, 1, &snapshot::op, 0xA5A5A501u},
    {95, 9, &snapshot::alpha_ref, 9},
    {96, 7, &snapshot::state, 0x5A5A5A5Au | 0x4000},
    {96, 0, &snapshot::state, 0x5A5A5A5Au & ~0x4000u},
    {97, 0x10000, &snapshot::op, 0xA5A5A5A5u | 0x10000},
    {97, 1, &snapshot::op, 0xA5A5A5A5u & ~0x10000u},
    {98, 0x20000, &snapshot::op, (0xA5A5A5A5u & ~0x60000u) | 0x20000},
    {98, 0x40000, &snapshot::op, 0xA5A5A5A5u & ~0x60000u},
    {100, 1, &snapshot::state, 0x5A5A5A5Au | 0x20000},
    {100, 0, &snapshot::state, 0x5A5A5A5Au & ~0x20000u},
    {101, 0x80FFFFFF, &snapshot::fade, 0x80FFFFFF},
    {103, 1, &snapshot::zop, 1},  // the test word changes too, checked below
    {103, 2, nullptr, 0},
    {103, 3, nullptr, 0},         // already the mode
    {0, 1, nullptr, 0},
    {3, 1, nullptr, 0},
    {8, 1, nullptr, 0},
    {9, 1, nullptr, 0},
    {10, 1, nullptr, 0},
    {11, 1, nullptr, 0},
    {19, 1, nullptr, 0},
    {94, 1, nullptr, 0},
    {99, 1, nullptr, 0},
    {102, 1, nullptr, 0},
    {104, 1, nullptr, 0},
    {255, 1, nullptr, 0},
    {0xFFFFFFFF, 1, nullptr, 0},
};

}  // namespace

TEST(graphics_render_state, every_code_changes_only_its_words) {
  int i = 0;
  for (const code_row& r : word_codes) {
    // Codes repeat in the table, so the row index is added to tell them apart: {13, 0x400} is
    // 13008 and {13, 0} is 13009.
    CASE("code", r.code * 1000 + (i++ % 1000));
    // Each row starts afresh, because its expected word is worked out from the start values and
    // not from the previous row.
    start_state();
    snapshot want = take();
    // The expectation is the start snapshot with one word replaced, so a stray write to any other
    // word fails the comparison.
    if (r.word) want.*r.word = r.expect;
    if (r.code == 103 && r.word) want.test = 0x5000F;
    // The result is 1 even for codes that change nothing, such as 0 or 255.
    EXPECT_EQ(flSetRenderState(r.code, r.value), 1u);
    snapshot got = take();
    EXPECT_TRUE(same(got, want));
    if (r.word) EXPECT_EQ(got.*r.word, r.expect);
  }
  // Texture pairs: code 4 sets the current pair and stage 0; 5-7 only their stages.
  start_state();
  // From here the state is not reset. The expectation grows with each call, so a later code that
  // disturbed an earlier stage or the current pair would be caught.
  snapshot want = take();
  flSetRenderState(4, 0x00030005);
  want.cth = 0x00030005;
  want.stage[0] = 0x00030005;
  EXPECT_TRUE(same(take(), want));
  EXPECT_EQ(flGetRenderState(4), 0x00030005u);
  for (uint32_t code = 5; code <= 7; code++) {
    CASE("stage code", code);
    flSetRenderState(code, 0x100 + code);
    want.stage[code - 4] = 0x100 + code;
    EXPECT_TRUE(same(take(), want));
    EXPECT_EQ(flGetRenderState(code), 0x100 + code);
  }
}

TEST(graphics_render_state, blend_word_sequence) {
  flSystemRenderOperation = 0;
  flSetRenderState(13, 0x400);
  flSetRenderState(93, 50);
  // 0x400 from code 13 plus 50 (0x32) in the low byte.
  EXPECT_EQ(flSystemRenderOperation, 0x432u);
  flSetRenderState(93, 1);
  // The low byte is replaced, not ORed: ORing 1 into 0x432 would give 0x433.
  EXPECT_EQ(flSystemRenderOperation, 0x401u);
}

TEST(graphics_render_state, read_back_codes) {
  flSystemRenderState = 0;
  EXPECT_EQ(flGetRenderState(1), 0u);
  EXPECT_EQ(flGetRenderState(21), 1u);  // never set reads as 1
  flSetRenderState(1, 2);
  EXPECT_EQ(flGetRenderState(1), 2u);
  flSetRenderState(1, 1);
  EXPECT_EQ(flGetRenderState(1), 1u);
  flSetRenderState(1, 3);
  // Value 3 clears both bits, so it reads back as 0 and not as 3.
  EXPECT_EQ(flGetRenderState(1), 0u);
  flSetRenderState(21, 1);
  EXPECT_EQ(flGetRenderState(21), 1u);
  flSetRenderState(21, 2);
  EXPECT_EQ(flGetRenderState(21), 2u);
  flSystemRenderState = 0x200;  // 0x380 bits neither 0x80 nor 0x100 alone
  EXPECT_EQ(flGetRenderState(1), 0u);
  flSetRenderState(20, 0x00C0FFEE);
  EXPECT_EQ(flGetRenderState(20), 0x00C0FFEEu);
  // Matrices are 64 bytes each. Codes 25 to 56 stand for slots 0 to 31, while 23 and 22 stand for
  // slots 32 and 33.
  EXPECT_EQ(flGetRenderState(22), port_data_addr_flMATRIX + 64u * 33);
  EXPECT_EQ(flGetRenderState(23), port_data_addr_flMATRIX + 64u * 32);
  // Setting code 24 also fills slot 34, but reading it gives the address of flACRVIEWPORT.
  EXPECT_EQ(flGetRenderState(24), port_data_addr_flACRVIEWPORT);
  EXPECT_EQ(flGetRenderState(25), port_data_addr_flMATRIX);
  EXPECT_EQ(flGetRenderState(56), port_data_addr_flMATRIX + 64u * 31);
  EXPECT_EQ(flGetRenderState(57), port_data_addr_flMATERIAL);
  EXPECT_EQ(flGetRenderState(88), port_data_addr_flMATERIAL + 76u * 31);
  // Some of these can be set but not read, such as 2, 12, 13 and 103, so a 0 from the getter does
  // not mean that the stored value is 0.
  const uint32_t unanswered[] = {0, 2, 3, 8, 12, 13, 19, 89, 92, 93, 103, 104, 0xFFFFFFFF};
  for (uint32_t c : unanswered) {
    CASE("code", c);
    EXPECT_EQ(flGetRenderState(c), 0u);
  }
}

TEST(graphics_render_state, depth_test_mode_is_written_once_per_change) {
  flPs2ZOpe.mode = 0;
  port_gs_test = 0;
  // The mode is already 0, so nothing is written. The zeroed test word makes that visible, since a
  // real change to mode 0 writes 0x1000F.
  flSetRenderState(103, 0);
  EXPECT_EQ(port_gs_test, 0u);
  // Mode 2 is ignored: neither the stored mode nor the test word moves.
  flSetRenderState(103, 2);
  EXPECT_EQ(port_gs_test, 0u);
  EXPECT_EQ(flPs2ZOpe.mode, 0u);
  flSetRenderState(103, 1);
  EXPECT_EQ(port_gs_test, 0x5000Fu);
  // Clearing the word by hand shows that the setter compares modes, not the word itself. A repeat
  // of mode 1 does not restore it.
  port_gs_test = 0;
  flSetRenderState(103, 1);
  EXPECT_EQ(port_gs_test, 0u);
  // Each mode must differ from the one before it, starting from mode 1 set above. With the mode 1
  // row first, nothing would be written and the word would still be 0.
  const uint32_t words[][2] = {{3, 0x7000F}, {7, 0x3000F}, {0, 0x1000F}, {1, 0x5000F}};
  for (const auto& w : words) {
    CASE("mode", w[0]);
    flSetRenderState(103, w[0]);
    EXPECT_EQ(flPs2ZOpe.mode, w[0]);
    EXPECT_EQ(port_gs_test, w[1]);
  }
}

TEST(graphics_render_state, matrix_slots_and_their_flags) {
  float m[16], n[16];
  for (int i = 0; i < 16; i++) {
    m[i] = static_cast<float>(i + 1);
    n[i] = static_cast<float>(100 - i);
  }
  flMATRIXFLAG = 0;
  flSetRenderState(25, port_addr(m));
  EXPECT_EQ(flMATRIXFLAG, 1u);
  flSetRenderState(56, port_addr(n));
  EXPECT_EQ(flMATRIXFLAG, 0x80000001u);
  EXPECT_EQ(memcmp(flMATRIX[31].e, n, 64), 0);
  // A zero address clears only the slot's flag bit.
  flSetRenderState(25, 0);
  EXPECT_EQ(flMATRIXFLAG, 0x80000000u);
  EXPECT_EQ(flGetRenderState(25), port_data_addr_flMATRIX);
  EXPECT_EQ(memcmp(flMATRIX[0].e, m, 64), 0);  // the slot keeps its matrix

  // The flags are zeroed before each of these calls, so the full mask can only come from that
  // call: changing a shared matrix flags all 32 slots.
  flMATRIXFLAG = 0;
  flSetRenderState(22, port_addr(n));
  EXPECT_EQ(memcmp(flMATRIX[33].e, n, 64), 0);
  EXPECT_EQ(flMATRIXFLAG, 0xFFFFFFFFu);
  flMATRIXFLAG = 0;
  float clip_before[16];
  memcpy(clip_before, flPS2CLIPPROJ.e, 64);
  flSetRenderState(23, port_addr(m));
  EXPECT_EQ(memcmp(flMATRIX[32].e, m, 64), 0);
  EXPECT_EQ(flMATRIXFLAG, 0xFFFFFFFFu);
  float want[16];
  // The results are compared bit for bit, so the operand order matters: the code 23 matrix comes
  // first and the viewport second.
  flmatMul(want, m, flMATRIX[34].e);
  EXPECT_EQ(memcmp(want, flPS2VIEWPROJ.e, 64), 0);
  flmatMul(want, m, flACRVIEWPORT.e);
  EXPECT_EQ(memcmp(want, flACRVIEWPROJ.e, 64), 0);
  EXPECT_EQ(memcmp(clip_before, flPS2CLIPPROJ.e, 64), 0);  // not rebuilt

  // Code 24 builds the viewport into slot 34.
  flWidth = 640;
  flHeight = 448;
  flPs2State.frame_mode = 0;
  flPs2State.depth_max = 16777000.0f;
  FL_VIEWPORT vp = {0, 0, 640, 448, 0.0f, 1.0f};
  flMATRIXFLAG = 0;
  flSetRenderState(24, port_addr(&vp));
  EXPECT_EQ(flMATRIXFLAG, 0xFFFFFFFFu);
  // One call builds two viewport matrices that differ: for the same 448 lines, element 13 is 1936
  // in slot 34 and 224, half the height, in flACRVIEWPORT.
  EXPECT_EQ(flMATRIX[34].e[13], 1936.0f);
  EXPECT_EQ(flACRVIEWPORT.e[13], 224.0f);
  // Slot 32 still holds m from the code 23 call above, so this shows that a new viewport also
  // rebuilds the product.
  flmatMul(want, flMATRIX[32].e, flMATRIX[34].e);
  EXPECT_EQ(memcmp(want, flPS2VIEWPROJ.e, 64), 0);
}

TEST(graphics_render_state, materials_and_lights_are_copies) {
  FL_MATERIAL mat;
  memset(&mat, 0x3C, sizeof mat);
  mat.texture = 0x00020007;
  flSetRenderState(57 + 31, port_addr(&mat));
  // Changing the source after the call must not reach the slot.
  mat.texture = 1;
  EXPECT_EQ(flMATERIAL[31].texture, 0x00020007u);
  EXPECT_EQ(flMATERIAL[31].unknown0, 0x3C3C3C3Cu);
  FL_LIGHT light;
  memset(&light, 0x42, sizeof light);
  light.direction[0] = 0.0f;
  light.direction[1] = 0.0f;
  light.direction[2] = 2.0f;
  flSetRenderState(90, port_addr(&light));
  // The direction is scaled to length 1 in the slot, from (0, 0, 2) to (0, 0, 1), and the caller's
  // light keeps its 2.
  EXPECT_EQ(flLIGHT[1].direction[2], 1.0f);
  EXPECT_EQ(flLIGHT[1].direction[0], 0.0f);
  EXPECT_EQ(light.direction[2], 2.0f);
  EXPECT_EQ(memcmp(&flLIGHT[1].position, &light.position, 28), 0);
  // A direction of length zero has to stay zero; dividing by its length would give NaN, which
  // fails the comparison.
  light.direction[2] = 0.0f;
  flSetRenderState(91, port_addr(&light));
  EXPECT_EQ(flLIGHT[2].direction[2], 0.0f);
  flSetRenderState(89, port_addr(&light));
  // The whole light can be compared only because its direction is zero here. A direction of (0, 0,
  // 2) would be stored scaled and differ.
  EXPECT_EQ(memcmp(&flLIGHT[0], &light, sizeof light), 0);
}

TEST(graphics_render_state, frame_bracket) {
  flSystemRenderOperation = 0x10401;
  begin_render();
  EXPECT_EQ(flPs2State.render_phase, 1);
  // Bit 0x10000 is cleared, 0x400 stays and the low byte becomes 50. The end of the frame puts 1
  // back in that byte.
  EXPECT_EQ(flSystemRenderOperation, 0x432u);
  end_render();
  EXPECT_EQ(flPs2State.render_phase, 2);
  EXPECT_EQ(flSystemRenderOperation, 0x401u);
}

TEST(graphics_render_state, shader_switches_of_a_model) {
  struct row {
    int32_t flags;
    uint8_t fog;
    int32_t scissor;
    uint32_t state;  // from a start of 0x3 | 0x40 | 0x8000 | 0x10000 | 0x4000
  };
  // In these rows 0x20000 is always set and 0x10000 always cleared. Flag 1 turns the low two bits
  // from 2 to 0, and flag 2 keeps 0x4000. Bit 0x8000 needs flag 2 together with either flag 4 and
  // fog, or the scissor flag, which also brings 0x40. So {6, 1, 0} gives 0x2C002, while {4, 1, 1}
  // lacks flag 2 and gives only 0x20002.
  const row rows[] = {
      {0, 0, 0, 0x20002},
      {1, 0, 0, 0x20000},
      {2, 1, 0, 0x20000 | 0x2 | 0x4000},
      {6, 0, 0, 0x20000 | 0x2 | 0x4000},
      {6, 1, 0, 0x20000 | 0x2 | 0x4000 | 0x8000},
      {3, 0, 0, 0x20000 | 0x4000},
      {3, 0, 1, 0x20000 | 0x4000 | 0x8000 | 0x40},
      {7, 1, 1, 0x20000 | 0x4000 | 0x8000 | 0x40},
      {4, 1, 1, 0x20002},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    // The start holds every bit the call may have to clear but not 0x20000, so both clearing and
    // setting are visible.
    flSystemRenderState = 0x3 | 0x40 | 0x8000 | 0x10000 | 0x4000;
    fog_w[0] = r.fog;
    AR_scissor_flag = r.scissor;
    set_shader_status(r.flags);
    EXPECT_EQ(flSystemRenderState, r.state);
  }
  // These globals outlive the test, so they go back to zero for whatever runs next.
  fog_w[0] = 0;
  AR_scissor_flag = 0;
  flSystemRenderState = 0;
}
