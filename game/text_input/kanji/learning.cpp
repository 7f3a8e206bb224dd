// Learning from the user's choices: the chosen candidate handed to the dictionary with the
// identifiers along a chain, the recency of entry ids, the word converted just before (built
// part by part and registered as a new word) and the temp record written from a word record.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

namespace kanji {

port_named<int32_t(uint32_t, uint32_t)> encode_word{"setkbuf"};
port_named<int32_t(uint32_t)> encoded_length{"setkbuflen"};
port_named<int32_t(uint32_t, int32_t, uint32_t, int32_t)> learn_choice{"dic_learn"};
port_named<int32_t(uint32_t)> register_word{"dic_tmptouroku"};

}  // namespace kanji

using namespace kanji;

namespace {

constexpr uint32_t word_bytes = 80;
constexpr int32_t yomi_max = 95;
constexpr int32_t tango_max = 79;
constexpr uint32_t id_bytes = 8;
constexpr uint32_t id_max = store_bytes / id_bytes;
constexpr uint8_t default_pos = 40;
constexpr uint8_t new_word_pos = 25;
// A sub-code byte follows when the word has one or its part of speech is above this.
constexpr uint8_t plain_pos_max = 44;

bool has_sub(const WORD_REC* w) { return w->sub != 0 || w->pos > plain_pos_max; }

const HCHAR* hchar_at(uint32_t address) {
  uint32_t start = port_data_addr_hchar;
  if (address < start || address >= start + port_data_size_hchar || (address - start) % sizeof(HCHAR) != 0) return nullptr;
  return port_at<const HCHAR>(address);
}

const WORD_REC* word_at(const WORD_REC* w) { return record_at<const WORD_REC>(port_addr(w)); }

// The reading span [start, start + count) lies in the kana buffer's reading codes.
bool reading_span(int32_t start, int32_t count) {
  return start >= 0 && count >= 0 && static_cast<uint32_t>(start) + static_cast<uint32_t>(count) <= reading_cells;
}

bool no_id(const uint8_t* id) {
  for (uint32_t i = 0; i < id_bytes; i++) {
    if (id[i] != 0xFF) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t add_prevwd(int32_t start, int32_t length, uint32_t c, int32_t fresh) {
  KOUHO* k = kouho_at(c);
  int32_t count = fresh ? length : k ? k->consumed : 0;
  uint32_t yomi_at = fresh ? 0 : static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(prev_yomi), word_bytes));
  uint32_t tango_at = fresh ? 0 : static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(prev_tango), word_bytes));
  // A part that does not fit, or one holding a one-byte character (reading code 0), drops the
  // whole previous word.
  bool kept = reading_span(start, count) && yomi_at + static_cast<uint32_t>(count) + 1 <= word_bytes;
  if (kept) {
    memcpy(&prev_yomi[yomi_at], &kana_ustr[start], static_cast<uint32_t>(count));
    prev_yomi[yomi_at + static_cast<uint32_t>(count)] = 0;
    kept = memchr(&kana_ustr[start], 0, static_cast<uint32_t>(count)) == nullptr;
  }
  if (kept) {
    int32_t n = kouho_makedisp(start, count, c, meanbuf);
    uint8_t text[sjis_room];
    uint32_t bytes = static_cast<uint32_t>(meantosjis(meanbuf, text, n));
    kept = tango_at + bytes + 1 <= word_bytes;
    if (kept) memcpy(&prev_tango[tango_at], text, bytes + 1);
  }
  if (!kept) prev_yomi[0] = 0;
  return 0;
}

int32_t clear_prevwd() {
  prev_yomi[0] = 0;
  return 0;
}

int32_t prev_learn(uint32_t position) {
  if (prev_yomi[0] == 0) return 0;
  WORD_REC w{};
  w.yomi = port_addr(prev_yomi);
  w.yomi_len = static_cast<int16_t>(strnlen(reinterpret_cast<const char*>(prev_yomi), word_bytes));
  w.pos = default_pos;
  w.sub = 0;
  const HCHAR* h = hchar_at(position);
  if (const BSMEM* b = h ? reinterpret_cast<const BSMEM*>(pool_block(h->bsmem)) : nullptr) {
    w.pos = b->pos;
    w.sub = b->form;
  }
  w.tango = port_addr(prev_tango);
  register_word(port_addr(&w));
  return 0;
}

WORD_REC* raw_newwd(int32_t start, int32_t length, uint32_t c) {
  int32_t count = length < 0 ? 0 : length > yomi_max ? yomi_max : length;
  if (!reading_span(start, count)) count = reading_span(start, 0) ? static_cast<int32_t>(reading_cells) - start : 0;
  if (count > 0) memcpy(yomi_buf, &kana_ustr[start], static_cast<uint32_t>(count));
  yomi_buf[count] = 0;
  uint8_t text[sjis_room];
  word_part_text(c, text);
  kstrncpy(tango_buf, text, tango_max);
  newwd.yomi = port_addr(yomi_buf);
  newwd.yomi_len = static_cast<int16_t>(count);
  newwd.zero = 0;
  newwd.pos = new_word_pos;
  newwd.sub = 0;
  newwd.tango = port_addr(tango_buf);
  return &newwd;
}

// Both ask for the encoded text's length and give the fixed part alone, as they always have.
int32_t newwdlen(const WORD_REC* w) {
  if (!word_at(w)) return 0;
  encoded_length(w->tango);
  return 5 + w->yomi_len + (has_sub(w) ? 1 : 0);
}

int32_t updwdlen(const WORD_REC* w) {
  if (!word_at(w)) return 0;
  encoded_length(w->tango);
  return has_sub(w) ? 3 : 2;
}

int32_t set_record(uint8_t* record, int32_t size, const WORD_REC* w, int32_t attribute) {
  if (!word_at(w)) return 0;
  int32_t length = w->yomi_len;
  int32_t fixed = 5 + length + (has_sub(w) ? 1 : 0);
  // A record past its size, or a reading longer than the temp area's reuse can take, is not
  // written at all.
  if (length < 0 || length > yomi_max || fixed > size) return 0;
  if (!port_in_module(port_addr(record), static_cast<uint32_t>(fixed)) || (length > 0 && !port_in_module(w->yomi, static_cast<uint32_t>(length)))) {
    return 0;
  }
  record[0] = static_cast<uint8_t>(size);
  record[1] = static_cast<uint8_t>(size >> 8);
  record[2] = static_cast<uint8_t>(length);
  memcpy(record + 3, port_at<const uint8_t>(w->yomi), static_cast<uint32_t>(length));
  uint8_t* at = record + 3 + length;
  *at++ = w->pos;
  *at++ = static_cast<uint8_t>(attribute);
  if (has_sub(w)) *at++ = w->sub;
  encode_word(w->tango, port_addr(at));
  return 0;
}

int32_t kh_learn(uint32_t chosen, uint32_t chain) {
  const LEARN_REC* pick = record_at<const LEARN_REC>(chosen);
  KOUHO* k = pick ? kouho_at(pick->candidate) : nullptr;
  if (!k) return 0;
  uint32_t count = 0;
  if (chain == 0 || chain == 0xFFFFFFFFu) {
    memcpy(wdsbuf, k->id, id_bytes);
    count = 1;
  } else {
    uint32_t budget = pool_blocks;
    for (const LEARN_REC* rec = record_at<const LEARN_REC>(chain); rec && budget > 0 && count < id_max; budget--) {
      const LEARN_REC* here = rec;
      rec = record_at<const LEARN_REC>(here->next);
      const KOUHO* named = kouho_at(here->candidate);
      if (!named || no_id(named->id)) continue;
      if (count > 0 && memcmp(&wdsbuf[(count - 1) * id_bytes], named->id, id_bytes) == 0) continue;
      memcpy(&wdsbuf[count * id_bytes], named->id, id_bytes);
      count++;
    }
  }
  learn_choice(port_addr(k->id), pick->value, port_addr(wdsbuf), static_cast<int32_t>(count));
  return 0;
}

int32_t wd_learn(int32_t first, int32_t end) {
  // The learning of each later segment comes with the segment search.
  if (first < end) segment_length(first);
  return 0;
}

int32_t update_entid_rtime(const uint8_t* ids, int32_t count, int32_t recency) {
  uint32_t n = count <= 0 ? 0 : static_cast<uint32_t>(count);
  for (uint32_t i = 0; i < n; i++) {
    uint32_t at = port_addr(ids) + i * id_bytes;
    if (!port_in_module(at, id_bytes)) break;
    uint32_t index = port_read32(at);
    if (index < entid_count && entid_tab[index].count != 0) entid_tab[index].rtime = static_cast<uint8_t>(recency);
  }
  return 0;
}

}  // extern "C"
