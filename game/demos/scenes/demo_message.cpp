// The cut-scenes' and endings' spoken lines: messages of the demo message file drawn line by line
// with the font, a team member's name put in where a line holds a name marker, the pending
// message a scene step posts for draw_dm_mes, and the letters of a name on the endings' sprites.
// The file comes from the disc: a message whose lines do not lie inside the file as read draws
// nothing.
#include "game/demos/scenes/demo_message.h"

#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

uint32_t dm_mes_file_bytes;

namespace {

namespace am = after_match_call;

constexpr uint32_t sector = 2048;
constexpr uint32_t line_size = 80;  // the line buffer, terminator included
constexpr uint32_t name_size = 32;
constexpr uint32_t name_bytes = 8;
constexpr uint32_t characters = 48;
constexpr int32_t line_step = 24;
constexpr int32_t name_step = 10;  // pixels a character before the marker
constexpr float name_depth = 1.0f;
constexpr float message_depth = 2.0f;
constexpr int32_t choice_message = 231;
constexpr int32_t choice_colour = 10;
constexpr int32_t name_colour[2] = {6, 8};
constexpr uint32_t code_base = 32;  // a stored name byte is a font code minus 32
constexpr float glyph_step = 0.0625f;  // 16 glyphs a row and a column of the sheet

uint32_t file_base() { return RAM_FREE_WORK_START + dm_mes_file_offset; }

// A u32 of the file at `offset`, when it lies inside what was read.
bool file_word(uint64_t offset, uint32_t* out) {
  if (offset + 4 > dm_mes_file_bytes) return false;
  memcpy(out, port_at<uint8_t>(file_base() + static_cast<uint32_t>(offset)), 4);
  return true;
}

// Message m's line offsets and count; false when any of it, or a line's terminator, lies
// outside the file.
bool message_lines(uint32_t m, uint32_t* list, uint32_t* count) {
  if (dm_mes_file_bytes == 0 || !port_in_memory(file_base(), dm_mes_file_bytes)) return false;
  uint32_t index, counts;
  if (!file_word(0, &index) || !file_word(4, &counts)) return false;
  if (!file_word(uint64_t{index} + 4 * m, list)) return false;
  if (uint64_t{counts} + m >= dm_mes_file_bytes) return false;
  *count = *port_at<uint8_t>(file_base() + counts + m);
  for (uint32_t i = 0; i < *count; i++) {
    uint32_t text;
    if (!file_word(uint64_t{*list} + 4 * i, &text) || text >= dm_mes_file_bytes) return false;
    if (!memchr(port_at<uint8_t>(file_base() + text), 0, dm_mes_file_bytes - text)) return false;
  }
  return true;
}

// Line i's text copied into the line buffer, cut at its last byte.
void copy_line(uint32_t list, uint32_t i, uint8_t* buffer) {
  uint32_t text;
  file_word(uint64_t{list} + 4 * i, &text);
  const uint8_t* from = port_at<uint8_t>(file_base() + text);
  size_t n = strnlen(reinterpret_cast<const char*>(from), dm_mes_file_bytes - text);
  if (n > line_size - 1) n = line_size - 1;
  memcpy(buffer, from, n);
  buffer[n] = 0;
}

// Appends a text of at most `span` bytes to the line, cut at the line buffer's last byte.
void append(uint8_t* line, const uint8_t* text, size_t span) {
  size_t at = strnlen(reinterpret_cast<const char*>(line), line_size);
  size_t n = strnlen(reinterpret_cast<const char*>(text), span);
  if (at + n > line_size - 1) n = line_size - 1 - at;
  memcpy(line + at, text, n);
  line[at + n] = 0;
}

// The stored name of member t of player p: the player's own when the member's colour is the
// edit colour (8 or more).
const uint8_t* stored_name(const PLW* p, uint32_t t, uint32_t* c) {
  *c = p->team_char[t];
  if (*c >= characters) {
    port_asm_hole("player_name_init_tbl");
    return nullptr;
  }
  return p->team_colour[t] >= 8 ? &PlayerName[name_bytes * *c] : &player_name_init_tbl[name_bytes * *c];
}

void text_at(int32_t x, int32_t y, float depth, const uint8_t* text) {
  menu_call::nfDisp_Sprite(np, static_cast<float>(x), static_cast<float>(y), depth, port_addr(text));
}

}  // namespace

void dm_mes_file_load() {
  int32_t sectors = am::LoadBin(dm_mes_file_entry, file_base());
  dm_mes_file_bytes = sectors > 0 ? static_cast<uint32_t>(sectors) * sector : 0;
}

DM_MES_WORK* dm_mes_request() { return reinterpret_cast<DM_MES_WORK*>(dm_mes_work); }

extern "C" {

int32_t no2code2(const uint8_t* name, uint8_t* out) {
  int32_t length = 0;
  for (uint32_t i = 0; i < name_bytes; i++) {
    out[i] = static_cast<uint8_t>(name[i] + code_base);
    if (name[i] != 0) length = static_cast<int32_t>(i) + 1;
  }
  out[name_bytes] = 0;
  return length;
}

void dm_mes_name_set(uint8_t* line, int32_t x, int32_t y) {
  const uint8_t* markers[3] = {anon_1088, anon_1089, anon_1090};
  size_t length = strnlen(reinterpret_cast<const char*>(line), line_size);
  for (size_t l = 0; l < length; l++) {
    for (uint32_t t = 0; t < 3; t++) {
      if (line[l] != markers[t][0] || line[l + 1] != markers[t][1]) continue;
      const PLW* p = &player_work[sys_work()->winner == 1 ? 1 : 0];
      uint32_t c;
      const uint8_t* source = stored_name(p, t, &c);
      if (!source) return;
      uint8_t name[name_size];
      memset(name, 0, sizeof name);
      name[no2code2(source, name)] = 0;
      // Only the first marker counts: the rest of the line gives way to the name.
      line[l] = 0;
      append(line, name, sizeof name);
      append(line, anon_1091, sizeof anon_1091);
      menu_call::nfSetColor(name_colour[pl_sex_tbl[c] == 0 ? 0 : 1]);
      text_at(x + name_step * static_cast<int32_t>(l), y, name_depth, name);
      menu_call::nfSetColor(0);
      return;
    }
  }
}

void dm_mes_choi_ck(int32_t number, int32_t line) {
  if (number == choice_message && line == 1) menu_call::nfSetColor(choice_colour);
}

void dm_mes_put(int32_t number, int32_t colour, const float* position) {
  uint32_t m = static_cast<uint8_t>(number);
  uint32_t list, count;
  if (!message_lines(m, &list, &count)) {
    port_asm_hole("demo message outside its file");
    return;
  }
  if (count == 0) return;
  menu_call::nfSetColor(colour);
  int32_t x = ps2_float_to_int(position[0]);
  int32_t y = ps2_float_to_int(position[1]);
  for (uint32_t i = 0; i < count; i++) {
    uint8_t line[line_size];
    copy_line(list, i, line);
    dm_mes_name_set(line, x, y);
    dm_mes_choi_ck(static_cast<int32_t>(m), static_cast<int32_t>(i));
    text_at(x, y, position[2], line);
    y += line_step;
  }
}

void dm_mes_put00(int32_t number, int32_t place, int32_t colour) {
  if (place < 0 || static_cast<uint32_t>(place) >= sizeof dm_mespos_tbl / 4) {
    port_asm_hole("dm_mespos_tbl");
    return;
  }
  float at[3] = {static_cast<float>(dm_mespos_tbl[2 * place]), static_cast<float>(dm_mespos_tbl[2 * place + 1]),
                 message_depth};
  dm_mes_put(number, colour, at);
}

void dm_mes_put01(int32_t number, int32_t place, int32_t colour) {
  DM_MES_WORK* m = dm_mes_request();
  m->number = static_cast<uint8_t>(number);
  m->place = static_cast<int8_t>(place);
  m->colour = static_cast<int8_t>(colour);
  m->pending = 1;
}

void dm_mes_ini() { memset(dm_mes_work, 0, sizeof dm_mes_work); }

void draw_dm_mes() {
  DM_MES_WORK* m = dm_mes_request();
  if (m->pending == 0) return;
  dm_mes_put00(m->number, m->place, m->colour);
  m->pending = 0;
}

void EndingNameSet(WORK* w, int32_t member) {
  if (member < 0 || member > 2 || !port_in_memory(w->owner, sizeof(PLW))) {
    port_asm_hole("EndingNameSet owner");
    return;
  }
  uint32_t c;
  const uint8_t* source = stored_name(port_at<PLW>(w->owner), static_cast<uint32_t>(member), &c);
  if (!source) return;
  uint8_t codes[name_bytes + 1];
  uint32_t length = static_cast<uint32_t>(no2code2(source, codes));
  uint32_t n = w->kind[3];
  if (n >= length) {
    w->shown = 0;
    return;
  }
  w->shown = 1;
  uint32_t g = codes[n];
  int32_t row = static_cast<int32_t>(((g - code_base) & 0xFF) >> 4);
  if (row >= 8) row -= 16;
  w->tex_scroll[0] = ps2_float_mul(static_cast<float>(g % 16), glyph_step);
  w->tex_scroll[1] = ps2_float_mul(static_cast<float>(row), glyph_step);
}

}  // extern "C"
