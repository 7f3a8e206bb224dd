// The palette work area (ColorRam) in the game's 15-bit colours, its pushes into the sprite
// sheets and the palette-tagged textures, and the per-frame palette effects of the two players.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/sprite_sheet.h"
#include "port/hal/texture_records.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/scene_loaders.h"
#include "port/runtime/slot_call.h"

namespace {


// A side's effect state in plt_ctr_work.
struct PLT_CTR {
  // The effect being shown, which can differ from the requested one while a hold runs.
  uint8_t current;
  // The effect of the step before; plt_move compares it with current to notice when an effect
  // ends.
  uint8_t previous;
  // Further checks for which current is kept whatever is requested.
  uint8_t hold;
  uint8_t requested;
};
static_assert(sizeof(PLT_CTR) == 4);

PLT_CTR& control(const PLW* p) { return reinterpret_cast<PLT_CTR*>(plt_ctr_work)[p->side_no & 1]; }

const uint8_t* plw_bytes(const PLW* p) { return reinterpret_cast<const uint8_t*>(p); }
uint8_t* plw_bytes(PLW* p) { return reinterpret_cast<uint8_t*>(p); }

uint32_t read_u32(uint32_t address) {
  uint32_t v;
  // Copied bytewise, so the address need not be aligned.
  memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}
uint16_t read_u16(uint32_t address) {
  uint16_t v;
  memcpy(&v, port_at<uint8_t>(address), 2);
  return v;
}

bool two_palettes(uint8_t character) {
  return character == 8 || character == 17 || character == 31 || character == 39 || character == 42 ||
         character == 43;
}

// The colour sources of the player's palettes (second one 0 when the character has one).
void palette_sources(const PLW* p, uint32_t* first, uint32_t* second) {
  // Each of colours 0 to 7 owns six palettes of 32 bytes: colour 2 starts at 384 and its second
  // palette at 416. Higher colours take the first palette from the side's edited one.
  const uint32_t palette_data = read_u32(p->wk.char_data + 8);
  const int32_t k = p->wk.colour;
  if (k <= 7) {
    *first = palette_data + static_cast<uint32_t>(192 * k);
    *second = *first + 32;
  } else {
    *first = port_addr(sys_work()->edit_palette) + 32u * (p->side_no & 1);
    *second = palette_data + 32;
  }
  // A zero second source tells the callers to leave the following palette number alone.
  if (!two_palettes(p->wk.char_id)) *second = 0;
}

bool palette_number_ok(int32_t n) { return n >= 0 && n < color_ram_count; }

void set_palette(int32_t n, uint32_t source) {
  if (!palette_number_ok(n)) return;
  COLOR_RAM& r = ColorRam[n];
  r.colour[0] = 0;
  // Bit 15 is set on entries 1 to 15 while entry 0 stays all zero: 0x1234 is stored as 0x9234.
  for (uint32_t i = 1; i < 16; i++) r.colour[i] = static_cast<uint16_t>(read_u16(source + 2 * i) | 0x8000);
  r.changed = 1;
}

// The effect's colour operation and parameter function, both checked before anything changes.
bool effect_functions(uint32_t effect, uint32_t* operation, uint32_t* parameter_fn, uint16_t* parameter) {
  if (effect >= 16) return false;
  // An entry is four bytes: a 16-bit parameter, then the operation index and the parameter
  // function index.
  const uint8_t* e = status_col_tbl + 4 * effect;
  memcpy(parameter, e, 2);
  const uint32_t op = e[2], fn = e[3];
  // The hole list keeps the name's pointer, so the name must outlive this call.
  if (op >= 7 || !port_slot_valid(set_col_tbl[op])) {
    port_asm_hole(port_hole_name_at("set_col_tbl", static_cast<int32_t>(op)));
    return false;
  }
  if (fn >= 4 || !port_slot_valid(calc_col_tbl[fn])) {
    port_asm_hole(port_hole_name_at("calc_col_tbl", static_cast<int32_t>(fn)));
    return false;
  }
  *operation = set_col_tbl[op];
  *parameter_fn = calc_col_tbl[fn];
  return true;
}

// The source context vorqSetPaletteData hands the sheet: 16 colours of the palette work.
PL_CONTEXT palette_work_context(uint32_t colours) {
  // Describes 16 two-byte colours in one row. The channels are listed in output byte order, so the
  // lowest five bits land in the third byte.
  PL_CONTEXT c;
  memset(&c, 0, sizeof c);
  c.width = 16;
  c.height = 1;
  c.pitch = 32;
  c.pixels = colours;
  c.format = 2;
  c.channel[0] = {5, 10, 31};
  c.channel[1] = {5, 5, 31};
  c.channel[2] = {5, 0, 31};
  c.channel[3] = {1, 15, 1};
  return c;
}

uint32_t source_entry(const PL_CONTEXT* s, int32_t i) {
  if (i >= s->width || s->height < 1) return 0;
  if (s->flags & 4) {
    uint32_t index;
    if (s->format == 0) {
      // As the rasteriser reads texels: even positions in the low nibble.
      const uint8_t b = *port_at<uint8_t>(s->pixels + static_cast<uint32_t>(i / 2));
      index = (i & 1) ? b >> 4 : b & 15;
    } else if (s->format == 1) {
      index = *port_at<uint8_t>(s->pixels + static_cast<uint32_t>(i));
    } else {
      index = read_u16(s->pixels + 2u * static_cast<uint32_t>(i));
    }
    // Indexed sources give their index, not a colour, in the third byte: index 7 becomes
    // 0x00070000.
    return (index & 0xFF) << 16;
  }
  const int32_t bytes = s->format;
  uint32_t value = 0;
  const uint8_t* p = port_at<uint8_t>(s->pixels + static_cast<uint32_t>(i * bytes));
  for (int32_t b = 0; b < bytes && b < 4; b++) value |= static_cast<uint32_t>(p[b]) << (8 * b);
  uint32_t out = 0;
  for (int32_t ch = 0; ch < 4; ch++) {
    const PL_CHANNEL& c = s->channel[ch];
    if (c.shift < 0 || c.shift > 31 || c.bits < 0 || c.bits > 32) continue;
    uint32_t v = (value >> c.shift) & static_cast<uint32_t>(c.mask);
    // Scales a channel to eight bits by shifting: 0x801F has 31 in its lowest five bits, giving
    // 248, and its top bit gives 128, so the result is 0x80F80000.
    v = c.bits <= 8 ? v << (8 - c.bits) : v >> (c.bits - 8);
    out |= (v & 0xFF) << (8 * ch);
  }
  return out;
}

// The bytes a source context's 16 entries span, to check them against memory first.
uint64_t source_bytes(const PL_CONTEXT* s) {
  const int32_t n = s->width < 16 ? s->width : 16;
  if (n <= 0) return 0;
  // Nibbles round up to whole bytes: 16 entries take 8 bytes.
  if (s->flags & 4) return s->format == 0 ? (static_cast<uint64_t>(n) + 1) / 2 : (s->format == 1 ? n : 2ull * n);
  return static_cast<uint64_t>(n) * static_cast<uint64_t>(s->format < 4 ? (s->format > 0 ? s->format : 0) : 4);
}

}  // namespace

extern "C" {

void Palette_Init() {
  AR_free_palette_all();
  for (int32_t i = 0; i < color_ram_count; i++) {
    ColorRam[i].number = i;
    ColorRam[i].count = 16;
    ColorRam[i].changed = 0;
    ColorRam[i].clear0 = 0;
    ColorRam[i].clear1 = 0;
  }
}

void vorqsprpltset(uint32_t source, int32_t first, int32_t count) {
  // Palettes lie 32 bytes apart in the source; destination numbers out of range are skipped one by
  // one.
  for (int32_t k = 0; k < count; k++) set_palette(first + k, source + 32u * static_cast<uint32_t>(k));
}

// Returns 0 when there is no such sheet or palette, which makes vorqSetPaletteData fall back to
// the tagged palettes. A failed lock returns 1, so it does not trigger that fallback.
int32_t flUpdateSSPalette(uint32_t sheet, int32_t palette, const PL_CONTEXT* source) {
  if (sheet < 1 || sheet > static_cast<uint32_t>(ss_handle_count) || palette < 0 || palette > 15) return 0;
  const SEQ_SP_HANDLE& h = SeqSpHandle[sheet - 1];
  if (h.data == 0) return 0;
  uint32_t index;
  memcpy(&index, port_at<uint8_t>(flPS2GetSystemBuffAdrs(h.palettes)) + 4 * palette, 4);
  PL_CONTEXT view;
  if (!flLockPalette(0, index, &view, 0)) return 1;
  uint8_t* out = port_at<uint8_t>(view.pixels);
  // A source outside memory writes zero entries instead of being read.
  const bool readable = port_in_memory(source->pixels, source_bytes(source));
  for (int32_t i = 0; i < 16; i++) {
    const uint32_t v = readable ? source_entry(source, i) : 0;
    memcpy(out + 4 * i, &v, 4);
  }
  flUnlockPalette(index);
  return 1;
}

void vorqChangePaletteFromMemory(int32_t n) {
  if (!palette_number_ok(n)) return;
  uint8_t* pushed = ColorRam1 + 32 * n;
  for (int32_t e = 0; e < PalWorkPtr && e < 64; e++) {
    uint32_t pair = static_cast<uint32_t>(PalWork[2 * e]);
    // Work entries are a handle pair followed by the palette number it is tagged with; a pair of
    // -1 is an empty entry.
    if (PalWork[2 * e + 1] != n || PalWork[2 * e] == -1) continue;
    PL_CONTEXT view;
    const uint32_t index = pair >> 16;
    if (!flLockPalette(0, index, &view, 3)) continue;
    for (int32_t i = 0; i < 16; i++) {
      const uint16_t c = ColorRam[n].colour[i];
      // Exchanges the lowest and highest five-bit channels and keeps the middle one and bit 15:
      // 0x801F becomes 0xFC00.
      const uint16_t swapped = static_cast<uint16_t>((c & 0x83E0) | (c & 31) << 10 | ((c >> 10) & 31));
      memcpy(pushed + 2 * i, &swapped, 2);
    }
    PaletteConvertRECtoNATIVE(pushed, port_at<uint8_t>(view.pixels), &view);
    flUnlockPalette(index);
    // Marks both halves of the pair, so the texture is reloaded along with its palette.
    flReloadTexture(1, &pair);
  }
}

// 1 when the colours went into a sheet, 0 when they went to the tagged palettes instead.
int32_t vorqSetPaletteData(int32_t n, uint32_t colours) {
  PL_CONTEXT source = palette_work_context(colours);
  // Numbers 0 to 7 belong to side 0 and later ones to side 1, counted from 8: number 10 is palette
  // 2 of side 1.
  const int32_t side = n < 8 ? 0 : 1;
  if (flUpdateSSPalette(pl_mt[side].sheet, n - 8 * side, &source)) return 1;
  vorqChangePaletteFromMemory(n);
  return 0;
}

// Copies the unmodified source colours back over whatever an effect left in the player's palettes.
void plt_sub_reset(PLW* p) {
  uint32_t first, second;
  palette_sources(p, &first, &second);
  const int32_t n = p->wk.pal_base;
  set_palette(n, first);
  if (second) set_palette(n + 1, second);
}

void plt_reset(PLW* p) {
  const PLT_CTR& c = control(p);
  if (c.current != c.previous) plt_sub_reset(p);
}

void plt_chg(PLW* p, int32_t effect) {
  uint32_t operation, parameter_fn;
  uint16_t entry_parameter;
  if (!effect_functions(static_cast<uint32_t>(effect), &operation, &parameter_fn, &entry_parameter)) return;
  // Called once before the loops, so both palettes and all their colours use one parameter.
  const uint32_t parameter = port_slot_call<uint32_t(PLW*, int32_t)>(parameter_fn, "calc_col_tbl", p, effect);
  uint32_t sources[2];
  palette_sources(p, &sources[0], &sources[1]);
  for (int32_t k = 0; k < 2; k++) {
    const int32_t n = p->wk.pal_base + k;
    if (!sources[k] || !palette_number_ok(n)) continue;
    COLOR_RAM& r = ColorRam[n];
    r.colour[0] = 0;
    for (uint32_t i = 1; i < 16; i++) {
      // Reads the source colours and not the work palette, so an effect repeated frame after frame
      // does not build on its own result.
      const uint16_t c = read_u16(sources[k] + 2 * i);
      r.colour[i] =
          static_cast<uint16_t>(port_slot_call<uint16_t(uint16_t, uint32_t)>(operation, "set_col_tbl", c, parameter) |
                                0x8000);
    }
    r.changed = 1;
  }
}

// Picks the effect by the first condition that holds, so the order of the tests is their priority.
// The result is the effect to show now, 0 for none.
int32_t plt_chg_check(PLW* p) {
  PLT_CTR& c = control(p);
  uint8_t* b = plw_bytes(p);
  int16_t special;
  memcpy(&special, b + 520, 2);
  uint8_t effect = 0, hold = 0;
  if (b[394] == 5) {
    effect = 11;
    // Written straight to current, so effect 11 shows at once even while an earlier effect's hold
    // is still running.
    c.current = 11;
    c.requested = 11;
  } else if (b[351] == 1) {
    effect = 5;
    hold = 4;
  } else if (b[394] >= 1 && b[394] <= 4) {
    effect = b[394];
  } else if (b[472] == 255 || b[472] == 1) {
    effect = b[472] == 255 ? 7 : 6;
    hold = b[472] == 255 ? 8 : 6;
    // With this entry code the request is consumed after one look, and the hold alone keeps the
    // effect going.
    if (sys_work()->entry_code == 64) b[472] = 0;
  } else if (b[469] == 1) {
    effect = 13;
    hold = 8;
  } else if (b[394] == 6) {
    effect = 12;
  } else if (special != 0) {
    effect = b[489] == 5 ? 9 : (b[489] == 4 ? 10 : 0);
  }
  c.requested = effect;
  // A hold of 4 keeps the effect for four further checks: effect 5 is returned five times in all
  // before a new choice counts.
  if (c.hold > 0) {
    c.hold--;
    return c.current;
  }
  c.current = effect;
  c.hold = hold;
  return effect;
}

void plt_move() {
  palette_timer++;
  for (int32_t s = 0; s < 2; s++) {
    PLW* p = &player_work[s];
    PLT_CTR& c = control(p);
    // Must come before the check, which may replace current.
    c.previous = c.current;
    const uint32_t opponent = p->opponent;
    const bool opponent_stopped = opponent != 0 && plw_bytes(port_at<PLW>(opponent))[420] != 0;
    // A skipped side keeps its colours, and its hold does not count down.
    if (!p->wk.shown || opponent_stopped) continue;
    const int32_t e = plt_chg_check(p);
    // A running effect is applied again at each step, while the plain colours are restored once,
    // on the step where the effect ends.
    if (e != 0)
      plt_chg(p, e);
    else if (c.previous != c.current)
      plt_sub_reset(p);
  }
}

void plt_init() {
  // Clearing the control state along with restoring the colours keeps an old hold from carrying an
  // effect into the new start.
  memset(plt_ctr_work, 0, sizeof plt_ctr_work);
  palette_timer = 0;
  plt_sub_reset(&player_work[0]);
  plt_sub_reset(&player_work[1]);
}

}  // extern "C"
