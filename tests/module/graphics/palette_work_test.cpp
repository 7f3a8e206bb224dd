// Sprite sheets and the palette work: sheet creation and its refusals, pushes of palette-work
// colours into sheets and tagged palettes, and the players' palette effect machine.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_system_memory.h"
#include "game/graphics/sprite_sheet.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

namespace {

constexpr uint32_t sheet_block = 64;

// A sheet: the size word at 20, then its 16 palettes in the sheet's colour order (red low).
alignas(4) uint8_t sheet[sheet_block + 512];

void make_sheet() {
  memset(sheet, 0, sizeof sheet);
  uint32_t s = sheet_block;
  memcpy(sheet + 20, &s, 4);
  texture_test::put16(sheet + sheet_block + 2, 0x801F);             // palette 0 colour 1
  texture_test::put16(sheet + sheet_block + 4, 0x001F);             // colour 2: no opacity
  texture_test::put16(sheet + sheet_block + 3 * 32 + 10, 0xFC00);   // palette 3 colour 5: blue
}

void forget_sheets() {
  texture_test::reset_slots();
  memset(SeqSpHandle, 0, sizeof SeqSpHandle);
}

uint32_t list_entry(uint32_t list_handle, int32_t i) {
  uint32_t v;
  memcpy(&v, reinterpret_cast<uint8_t*>(uintptr_t{flPS2GetSystemBuffAdrs(list_handle)}) + 4 * i, 4);
  return v;
}

// The 16 colours of a sheet's palette p, 4 bytes each.
const uint8_t* sheet_palette(int32_t handle, int32_t p) {
  uint32_t index = list_entry(SeqSpHandle[handle - 1].palettes, p);
  return reinterpret_cast<uint8_t*>(uintptr_t{flPS2GetSystemBuffAdrs(static_cast<uint32_t>(flPalette[index - 1].mem_handle))});
}

bool bytes_are(const uint8_t* p, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return p[0] == a && p[1] == b && p[2] == c && p[3] == d;
}

}  // namespace

TEST(sprite_sheet, creation_converts_its_palettes_and_takes_its_slots) {
  forget_sheets();
  make_sheet();
  int32_t h = flCreateSSHandle(port_addr(sheet), 1);
  ASSERT_EQ(h, 1);
  const SEQ_SP_HANDLE& r = SeqSpHandle[0];
  EXPECT_NE(r.data, 0u);
  int32_t textures = 0;
  for (int32_t i = 0; i < 256; i++) textures += flTexture[i].in_use ? 1 : 0;
  EXPECT_EQ(textures, ss_texture_count);
  for (int32_t i = 0; i < ss_texture_count; i++) {
    CASE("texture", i);
    uint32_t t = list_entry(r.textures, i);
    ASSERT_TRUE(t >= 1 && t <= 256);
    EXPECT_EQ(flTexture[t - 1].width, 128);
    EXPECT_EQ(flTexture[t - 1].ctx_flags, 0x14);
    EXPECT_EQ(flTexture[t - 1].flags, 3);
  }
  int32_t palettes = 0;
  for (int32_t i = 0; i < 256; i++) palettes += flPalette[i].in_use ? 1 : 0;
  EXPECT_EQ(palettes, ss_palette_count);
  EXPECT_TRUE(bytes_are(sheet_palette(h, 0) + 4, 248, 0, 0, 0x80));
  EXPECT_TRUE(bytes_are(sheet_palette(h, 0) + 8, 248, 0, 0, 0));
  EXPECT_TRUE(bytes_are(sheet_palette(h, 3) + 20, 0, 0, 248, 0x80));
  EXPECT_EQ(flCreateSSHandle(port_addr(sheet), 1), 2);  // the next free record
  forget_sheets();
}

TEST(sprite_sheet, refusals_leave_the_record_free) {
  forget_sheets();
  make_sheet();
  int32_t live = flps2_memory_handles.live;
  EXPECT_EQ(flCreateSSHandle(port_addr(sheet), 2), 0);  // mode other than 1: the copy goes again
  EXPECT_EQ(flps2_memory_handles.live, live);
  EXPECT_EQ(SeqSpHandle[0].data, 0u);
  // A size word that puts the palettes past the end of memory.
  uint32_t huge = 0x7FFFFF00u;
  memcpy(sheet + 20, &huge, 4);
  EXPECT_EQ(flCreateSSHandle(port_addr(sheet), 1), 0);
  EXPECT_EQ(flps2_memory_handles.live, live);
  EXPECT_EQ(flCTNum, 0);
  // All records in use.
  for (int32_t i = 0; i < ss_handle_count; i++) SeqSpHandle[i].data = 1;
  make_sheet();
  EXPECT_EQ(flCreateSSHandle(port_addr(sheet), 1), 0);
  forget_sheets();
}

TEST(sprite_sheet, a_full_texture_table_leaves_257_in_the_list) {
  forget_sheets();
  make_sheet();
  for (int32_t i = 0; i < 246; i++) flTexture[i].in_use = 1;  // ten slots left
  int32_t h = flCreateSSHandle(port_addr(sheet), 1);
  ASSERT_EQ(h, 1);
  EXPECT_EQ(list_entry(SeqSpHandle[0].textures, 9), 256u);
  EXPECT_EQ(list_entry(SeqSpHandle[0].textures, 10), fl_no_texture_slot);
  EXPECT_EQ(list_entry(SeqSpHandle[0].textures, 47), fl_no_texture_slot);
  for (int32_t i = 0; i < 246; i++) flTexture[i].in_use = 0;
  forget_sheets();
}

TEST(sprite_sheet, melt_change_creates_and_renews) {
  forget_sheets();
  make_sheet();
  PL_MT m;
  memset(&m, 0, sizeof m);
  m.data = port_addr(sheet);
  EXPECT_EQ(flMeltTransChangeData(port_addr(&m)), 1);
  EXPECT_EQ(m.sheet, 1u);
  // The record's old sheet is released first, so the new one takes its slot again; a second
  // record meanwhile holds slot 2.
  EXPECT_EQ(flMeltTransChangeData(port_addr(&m)), 1);
  EXPECT_EQ(m.sheet, 1u);
  PL_MT other;
  memset(&other, 0, sizeof other);
  other.data = port_addr(sheet);
  EXPECT_EQ(flMeltTransChangeData(port_addr(&other)), 2);
  EXPECT_EQ(flMeltTransChangeData(port_addr(&m)), 1);
  EXPECT_EQ(other.sheet, 2u);
  forget_sheets();
}

namespace {

// Palette data of a character: colour number k at 192 x k, colour i of palette 0 = 0x100 k + i.
alignas(4) uint8_t palette_data[8 * 192];
alignas(4) uint8_t char_record[16];
alignas(4) SYSTEM_WORK system;

uint16_t toggle_colour(uint16_t c, uint32_t parameter) { return static_cast<uint16_t>((c ^ parameter) & 0x7FFF); }
uint32_t entry_parameter(PLW*, int32_t effect) {
  uint16_t v;
  memcpy(&v, status_col_tbl + 4 * effect, 2);
  return v;
}

class player_scope {
 public:
  player_scope() : sys_(Sys) {
    memset(player_work, 0, sizeof player_work);
    memset(&system, 0, sizeof system);
    memset(ColorRam, 0, sizeof ColorRam);
    memcpy(status_saved_, status_col_tbl, sizeof status_saved_);
    memcpy(set_saved_, set_col_tbl, sizeof set_saved_);
    memcpy(calc_saved_, calc_col_tbl, sizeof calc_saved_);
    Sys = port_addr(&system);
    for (int32_t k = 0; k < 8; k++)
      for (int32_t i = 0; i < 96; i++) texture_test::put16(palette_data + 192 * k + 2 * i, static_cast<uint16_t>(0x100 * k + i));
    uint32_t pd = port_addr(palette_data);
    memcpy(char_record + 8, &pd, 4);
    for (int32_t s = 0; s < 2; s++) {
      PLW& p = player_work[s];
      p.wk.char_data = port_addr(char_record);
      p.wk.pal_base = static_cast<int16_t>(8 * s);
      p.side_no = static_cast<uint8_t>(s);
      p.opponent = port_addr(&player_work[1 - s]);
    }
    player_work[0].wk.shown = 1;
    set_col_tbl[2] = port_slot_of(toggle_colour);
    calc_col_tbl[0] = port_slot_of(entry_parameter);
    // Effects 7 and 5 toggle bit 0x10; effect 3 asks for an operation past the table.
    uint8_t e7[4] = {0x10, 0, 2, 0}, e5[4] = {0x10, 0, 2, 0}, e3[4] = {0x10, 0, 9, 0}, e4[4] = {0x10, 0, 2, 3};
    memcpy(status_col_tbl + 28, e7, 4);
    memcpy(status_col_tbl + 20, e5, 4);
    memcpy(status_col_tbl + 12, e3, 4);
    memcpy(status_col_tbl + 16, e4, 4);
  }
  ~player_scope() {
    Sys = sys_;
    memset(player_work, 0, sizeof player_work);
    memcpy(status_col_tbl, status_saved_, sizeof status_saved_);
    memcpy(set_col_tbl, set_saved_, sizeof set_saved_);
    memcpy(calc_col_tbl, calc_saved_, sizeof calc_saved_);
  }

 private:
  uint32_t sys_;
  uint8_t status_saved_[64];
  uint32_t set_saved_[7], calc_saved_[4];
};

uint8_t* bytes(PLW& p) { return reinterpret_cast<uint8_t*>(&p); }

}  // namespace

TEST(palette_work, palette_set_marks_and_makes_opaque) {
  uint8_t source[64];
  for (int32_t i = 0; i < 32; i++) texture_test::put16(source + 2 * i, static_cast<uint16_t>(0x0421 * (i & 15)));
  memset(ColorRam, 0, sizeof ColorRam);
  vorqsprpltset(port_addr(source), 14, 2);
  EXPECT_EQ(ColorRam[14].colour[0], 0);
  EXPECT_EQ(ColorRam[14].colour[3], 0x8000 | 0x0421 * 3);
  EXPECT_EQ(ColorRam[15].colour[15], 0x8000 | 0x0421 * 15);
  EXPECT_EQ(ColorRam[14].changed, 1);
  EXPECT_EQ(ColorRam[13].changed, 0);
  vorqsprpltset(port_addr(source), 15, 3);  // past the last record: nothing written beyond it
  EXPECT_EQ(ColorRam[0].changed, 0);
}

TEST(palette_work, pushes_reach_the_side_sheet_or_the_tagged_palettes) {
  forget_sheets();
  make_sheet();
  PL_MT saved[2];
  memcpy(saved, pl_mt, sizeof saved);
  pl_mt[0].sheet = static_cast<uint32_t>(flCreateSSHandle(port_addr(sheet), 1));
  pl_mt[1].sheet = static_cast<uint32_t>(flCreateSSHandle(port_addr(sheet), 1));
  uint8_t colours[32] = {};
  texture_test::put16(colours + 2, 0x7FFF);
  texture_test::put16(colours + 4, 0xFFFF);
  texture_test::put16(colours + 6, 0x7C00);  // red in the palette work's order
  EXPECT_EQ(vorqSetPaletteData(12, port_addr(colours)), 1);
  const uint8_t* p = sheet_palette(2, 4);
  EXPECT_TRUE(bytes_are(p + 4, 248, 248, 248, 0));
  EXPECT_TRUE(bytes_are(p + 8, 248, 248, 248, 0x80));
  EXPECT_TRUE(bytes_are(p + 12, 248, 0, 0, 0));
  EXPECT_TRUE(bytes_are(sheet_palette(1, 4) + 12, 0, 0, 0, 0));  // player 1's sheet untouched

  // Bad handle or palette: refused.
  PL_CONTEXT src;
  memset(&src, 0, sizeof src);
  EXPECT_EQ(flUpdateSSPalette(0, 0, &src), 0);
  EXPECT_EQ(flUpdateSSPalette(17, 0, &src), 0);
  EXPECT_EQ(flUpdateSSPalette(1, 16, &src), 0);
  EXPECT_EQ(flUpdateSSPalette(3, 0, &src), 0);  // a free record

  // An indexed 4-bit source of three entries: even positions in the low nibble, as the blue byte.
  uint8_t indices[2] = {0x21, 0x43};
  src.flags = 0x14;
  src.width = 3;
  src.height = 1;
  src.format = 0;
  src.pixels = port_addr(indices);
  EXPECT_EQ(flUpdateSSPalette(1, 2, &src), 1);
  EXPECT_TRUE(bytes_are(sheet_palette(1, 2) + 0, 0, 0, 1, 0));
  EXPECT_TRUE(bytes_are(sheet_palette(1, 2) + 4, 0, 0, 2, 0));
  EXPECT_TRUE(bytes_are(sheet_palette(1, 2) + 8, 0, 0, 3, 0));
  EXPECT_TRUE(bytes_are(sheet_palette(1, 2) + 12, 0, 0, 0, 0));  // past the colour count

  // Without a sheet the palette goes to the palettes tagged with its number, red and blue swapped.
  pl_mt[1].sheet = 0;
  int32_t saved_ptr = PalWorkPtr;
  int32_t saved_work[4];
  memcpy(saved_work, PalWork, sizeof saved_work);
  uint8_t clut[32] = {};
  PL_CONTEXT pc = texture_test::palette_context(16, 2, clut);
  uint32_t index = flCreatePaletteHandle(&pc, 0);
  PalWork[0] = static_cast<int32_t>(index << 16 | 1);
  PalWork[1] = 9;
  PalWorkPtr = 1;
  for (int32_t i = 0; i < 16; i++) ColorRam[9].colour[i] = 0xFC00;
  EXPECT_EQ(vorqSetPaletteData(9, port_addr(colours)), 0);
  uint16_t pushed;
  memcpy(&pushed, ColorRam1 + 9 * 32 + 2, 2);
  EXPECT_EQ(pushed, 0x801F);
  const uint8_t* pal = reinterpret_cast<uint8_t*>(uintptr_t{flPS2GetSystemBuffAdrs(static_cast<uint32_t>(flPalette[index - 1].mem_handle))});
  EXPECT_EQ(pal[2], 0x1F);
  EXPECT_EQ(pal[3], 0x80);
  memcpy(PalWork, saved_work, sizeof saved_work);
  PalWorkPtr = saved_ptr;
  memcpy(pl_mt, saved, sizeof saved);
  forget_sheets();
}

TEST(palette_work, held_effect_outlasts_its_trigger_then_normal_colours_return) {
  player_scope scope;
  PLW& p = player_work[0];
  plt_init();
  EXPECT_EQ(ColorRam[0].colour[5], 0x8005);
  bytes(p)[472] = 255;  // effect 7, hold 8
  plt_move();
  EXPECT_EQ(plt_ctr_work[0], 7);
  EXPECT_EQ(ColorRam[0].colour[5], 0x8015);
  bytes(p)[472] = 0;
  bytes(p)[394] = 2;  // another trigger, not shown while the hold runs
  for (int32_t f = 0; f < 8; f++) {
    CASE("held frame", f);
    ColorRam[0].colour[5] = 0;
    plt_move();
    EXPECT_EQ(plt_ctr_work[0], 7);
    EXPECT_EQ(plt_ctr_work[3], 2);  // the request follows the triggers
    EXPECT_EQ(ColorRam[0].colour[5], 0x8015);
  }
  bytes(p)[394] = 0;
  plt_move();  // the effect ended: normal colours
  EXPECT_EQ(plt_ctr_work[0], 0);
  EXPECT_EQ(ColorRam[0].colour[5], 0x8005);
  EXPECT_EQ(palette_timer, 10u);

  // The opponent's hit-stop freezes the side.
  bytes(p)[351] = 1;
  bytes(player_work[1])[420] = 1;
  plt_move();
  EXPECT_EQ(plt_ctr_work[0], 0);
  bytes(player_work[1])[420] = 0;
  plt_move();
  EXPECT_EQ(plt_ctr_work[0], 5);
  EXPECT_EQ(plt_ctr_work[2], 4);
}

TEST(palette_work, trigger_bytes_choose_effect_and_hold) {
  struct row {
    const char* label;
    uint16_t offset;
    uint8_t value;
    uint8_t entry_code;
    int32_t want;
    uint8_t hold, cleared472;
  };
  static const row rows[] = {
      {"394 = 5 sets the current effect at once", 394, 5, 0, 11, 0, 0},
      {"351 = 1", 351, 1, 0, 5, 4, 0},
      {"394 = 3", 394, 3, 0, 3, 0, 0},
      {"472 = 255 keeps its byte", 472, 255, 0, 7, 8, 255},
      {"472 = 1 cleared with entry code 64", 472, 1, 64, 6, 6, 0},
      {"469 = 1", 469, 1, 0, 13, 8, 0},
      {"394 = 6", 394, 6, 0, 12, 0, 0},
  };
  for (int32_t i = 0; i < 7; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    player_scope scope;
    memset(plt_ctr_work, 0, 8);
    system.entry_code = r.entry_code;
    bytes(player_work[0])[r.offset] = r.value;
    EXPECT_EQ(plt_chg_check(&player_work[0]), r.want);
    EXPECT_EQ(plt_ctr_work[2], r.hold);
    if (r.offset == 472) EXPECT_EQ(bytes(player_work[0])[472], r.cleared472);
  }
  player_scope scope;
  memset(plt_ctr_work, 0, 8);
  int16_t special = 3;
  memcpy(bytes(player_work[0]) + 520, &special, 2);
  bytes(player_work[0])[489] = 4;
  EXPECT_EQ(plt_chg_check(&player_work[0]), 10);
  bytes(player_work[0])[489] = 7;
  EXPECT_EQ(plt_chg_check(&player_work[0]), 0);
}

TEST(palette_work, palette_sources_by_colour_number_and_character) {
  player_scope scope;
  PLW& p = player_work[1];
  for (int32_t i = 0; i < 16; i++) texture_test::put16(system.edit_palette + 32 + 2 * i, static_cast<uint16_t>(0x3000 + i));
  p.wk.colour = 9;  // edited colours of side 2
  p.wk.char_id = 17;
  plt_sub_reset(&p);
  EXPECT_EQ(ColorRam[8].colour[4], 0x8000 | 0x3004);
  EXPECT_EQ(ColorRam[9].colour[4], 0x8000 | 20);  // palette data + 32
  p.wk.colour = 2;
  plt_sub_reset(&p);
  EXPECT_EQ(ColorRam[8].colour[4], 0x8000 | 0x204);
  EXPECT_EQ(ColorRam[9].colour[4], 0x8000 | 0x214);
  p.wk.char_id = 16;  // one palette only
  ColorRam[9].changed = 0;
  plt_sub_reset(&p);
  EXPECT_EQ(ColorRam[9].changed, 0);
}

TEST(palette_work, effect_with_a_bad_or_missing_operation_leaves_the_palette) {
  player_scope scope;
  PLW& p = player_work[0];
  plt_sub_reset(&p);
  ColorRam[0].changed = 0;
  plt_chg(&p, 3);  // operation index 9 of 7
  EXPECT_EQ(ColorRam[0].changed, 0);
  const uint32_t parameter_fn = calc_col_tbl[3];
  calc_col_tbl[3] = 0;
  plt_chg(&p, 4);  // parameter function 3: a cell that names nothing
  calc_col_tbl[3] = parameter_fn;
  EXPECT_EQ(ColorRam[0].changed, 0);
  plt_chg(&p, 40);  // no such effect
  EXPECT_EQ(ColorRam[0].changed, 0);
  plt_chg(&p, 7);
  EXPECT_EQ(ColorRam[0].changed, 1);
  EXPECT_EQ(ColorRam[0].colour[0], 0);
  EXPECT_EQ(ColorRam[0].colour[1], 0x8011);
}
