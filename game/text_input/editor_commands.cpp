// The editing commands of the text entry: the composition (full-width input waiting as two-byte
// units) and the committed text, insertion, deletion, voicing marks and small kana, the commit,
// and the front end of the kana-kanji conversion, whose service is absent: its calls leave their
// buffers as they were, so a conversion shows no candidate and a commit inserts the reading.
#include <string.h>

#include "game/net/screen_objects.h"
#include "game/text_input/char_codes.h"
#include "game/text_input/text_entry.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace text_entry {

namespace {

// The scan stops at size - 1, so the result is at most size - 1 and a zero written at that index
// stays inside the buffer, even when no terminator was found. size must be at least 1, since 0
// would wrap.
uint32_t bounded_length(const uint8_t* s, uint32_t size) {
  uint32_t n = 0;
  while (n < size - 1 && s[n] != 0) n++;
  return n;
}

// s into buf at *pos; the text is at most `most` bytes and buf holds `size`.
uint32_t insert(uint8_t* buf, uint32_t size, uint8_t* pos, uint32_t most, const uint8_t* s, uint32_t n) {
  uint32_t length = bounded_length(buf, size);
  // A buffer filled to its last byte without a terminator gets one here, because the move below
  // carries the zero along with the tail.
  buf[length] = 0;
  if (most > size - 1) most = size - 1;
  // Clipped input is rounded down to an even count so that no two-byte unit is split: with most
  // 21, length 18 and n 4, three bytes are free and two are inserted.
  if (length + n > most) n = length < most ? (most - length) & ~1u : 0;
  uint32_t at = *pos <= length ? *pos : length;
  if (n == 0) return 0;
  memmove(&buf[at + n], &buf[at], length - at + 1);
  memcpy(&buf[at], s, n);
  *pos = static_cast<uint8_t>(at + n);
  return n;
}

// Removes n bytes at `at` of a text of `length` bytes.
void cut(uint8_t* buf, uint32_t length, uint32_t at, uint32_t n) {
  // `at` must not exceed `length`, or the subtraction wraps; the callers check or clamp it first.
  // The clip matters when the text ends in a lone lead byte, whose width counts as 2 with one byte
  // left.
  if (at + n > length) n = length - at;
  memmove(&buf[at], &buf[at + n], length - at - n + 1);
}

uint32_t width_at(const uint8_t* s) { return text_codes::lead_byte(s[0]) ? 2 : 1; }

// The composition as the reading and the text a commit inserts: pending letters become their
// full-width forms.
void build_reading() {
  uint32_t n = inbuf_length();
  uint32_t o = 0;
  for (uint32_t i = 0; i < n; i += 2) {
    uint8_t a = inbuf[i];
    if (a >= 'A' && a <= 'Z') {
      nihongo[o++] = 0x82;
      // 'A' (0x41) becomes 0x82 0x60 and, below, 'a' (0x61) becomes 0x82 0x81, the Shift-JIS
      // full-width letters. The unit's second byte, the page of a pending letter, is dropped, so
      // the reading is as long as the composition.
      nihongo[o++] = static_cast<uint8_t>(a + 31);
    } else if (a >= 'a' && a <= 'z') {
      nihongo[o++] = 0x82;
      nihongo[o++] = static_cast<uint8_t>(a + 32);
    } else {
      nihongo[o++] = a;
      if (i + 1 < n) nihongo[o++] = inbuf[i + 1];
    }
  }
  nihongo[o] = 0;
}

void voicing(uint32_t table, const char* name) {
  KB_WORK* k = running("voicing mark: no text entry");
  if (k == nullptr || k->henkan_on) return;
  // The replacement is tried on pages 0 and 1 with at least one whole unit before the cursor. If
  // it isn't tried or finds nothing, the key types its own character.
  if ((k->mode & mode_page) <= 1 && k->in_pos > 1 && pair_replace(table, name)) {
    small_kana_end(k);
    return;
  }
  type_key(k);
}

uint16_t segment_scratch;

void settle_segment(KB_WORK* k) {
  apiask_25_FirstKakutei(k->kouho_step, conv_line, kouho, kouzoku, &segment_scratch);
}

}  // namespace

bool pair_replace(uint32_t table, const char* name) {
  uint32_t length;
  // At most 255 records are looked at.
  const uint8_t* t = text_codes::text_at(table, 4 * 256, &length);
  // A table outside module memory, or one with no zero byte within 1,024 bytes, counts as no
  // replacement, so voicing falls back to typing the key.
  if (t == nullptr) {
    port_asm_hole(name);
    return false;
  }
  return dakuten_ck(t) != 0;
}

uint32_t inbuf_length() { return bounded_length(inbuf, sizeof inbuf); }
uint32_t basebuf_length() { return bounded_length(basebuf, sizeof basebuf); }

uint32_t insert_composition(KB_WORK* k, const uint8_t* s, uint32_t n) {
  return insert(inbuf, sizeof inbuf, &k->in_pos, kb_inbuf_limit, s, n);
}

uint32_t insert_committed(KB_WORK* k, const uint8_t* s, uint32_t n) {
  // A negative max_len allows no text; cast directly, it would become a huge limit.
  uint32_t most = k->max_len < 0 ? 0 : static_cast<uint32_t>(k->max_len);
  return insert(basebuf, sizeof basebuf, &k->base_pos, most, s, n);
}

// Zeroing the handle makes a second call harmless.
void release(uint32_t* object) {
  if (*object != 0) tk_eff_release(*object);
  *object = 0;
}

void small_kana_end(KB_WORK* k) {
  if (k->komoji_on) release(&k->obj_sub);
  k->komoji_on = 0;
}

void type_key(KB_WORK* k) {
  if (k->skb_on) {
    skb_input_sub();
  } else {
    kbd_input_sub();
  }
}

void next_candidate(KB_WORK* k) {
  apiask_21_NextKouho(kouho, kouzoku);
  k->kouho_step = 0;
}

}  // namespace text_entry

using namespace text_entry;

extern "C" {

void cmd_input() {
  if (KB_WORK* k = running("cmd_input: no text entry")) type_key(k);
}

void cmd_exit() {
  if (KB_WORK* k = running("cmd_exit: no text entry")) k->result = -1;
}

void cmd_kakutei_all() {
  KB_WORK* k = running("cmd_kakutei_all: no text entry");
  if (k == nullptr || inbuf_length() == 0) return;
  build_reading();
  if (k->henkan_on) {
    apiask_24_AllKakutei(nihongo);
    k->henkan_on = 0;
  }
  // The inserted length is not looked at: whatever exceeds max_len is dropped, as the composition
  // is cleared next in any case.
  insert_committed(k, nihongo, bounded_length(nihongo, sizeof nihongo));
  memset(inbuf, 0, sizeof inbuf);
  k->in_pos = 0;
  k->blink = 0;
  small_kana_end(k);
}

void cmd_backspace(int32_t n) {
  KB_WORK* k = running("cmd_backspace: no text entry");
  if (k == nullptr) return;
  if (k->henkan_on) {
    // During a conversion a nonzero n cancels it and leaves inbuf intact, so the composition shows
    // again; zero asks for the previous candidate instead.
    if (n != 0) {
      k->henkan_on = 0;
      k->blink = 0;
    } else {
      apiask_20_PrevKouho(kouho, kouzoku);
      k->kouho_step = 0;
    }
    return;
  }
  uint32_t length = inbuf_length();
  if (length != 0) {
    uint32_t at = k->in_pos <= length ? k->in_pos : length;
    if (at < 2) return;
    cut(inbuf, length, at - 2, 2);
    k->in_pos = static_cast<uint8_t>(at - 2);
  } else {
    length = basebuf_length();
    uint32_t cursor = k->base_pos <= length ? k->base_pos : length;
    if (cursor == 0) return;
    uint32_t start = 0;
    // Walks from the start because a trail byte can look like a lead byte when read backwards. For
    // 0x41 0x82 0xA0 with the cursor at 3, start goes 0, then 1, and two bytes are cut at 1.
    for (uint32_t p = 0; p < cursor; p += width_at(&basebuf[p])) start = p;
    // A cursor inside a double-byte character lands on its start, not before the text.
    cut(basebuf, length, start, width_at(&basebuf[start]));
    k->base_pos = static_cast<uint8_t>(start);
  }
  k->blink = 0;
  small_kana_end(k);
}

void cmd_delete() {
  KB_WORK* k = running("cmd_delete: no text entry");
  if (k == nullptr || k->henkan_on) return;
  uint32_t length = inbuf_length();
  if (length != 0) {
    // With the cursor at the composition's end nothing is deleted; the committed text stays out of
    // reach until the composition is empty.
    if (k->in_pos >= length) return;
    cut(inbuf, length, k->in_pos, 2);
  } else {
    length = basebuf_length();
    if (k->base_pos >= length) return;
    cut(basebuf, length, k->base_pos, width_at(&basebuf[k->base_pos]));
  }
  k->blink = 0;
  small_kana_end(k);
}

void cmd_dakuten() { voicing(ten_moji, "ten_moji"); }
void cmd_handakuten() { voicing(maru_moji, "maru_moji"); }

void cmd_komoji() {
  KB_WORK* k = running("cmd_komoji: no text entry");
  if (k == nullptr || k->henkan_on) return;
  if ((k->mode & mode_page) >= 2) {
    type_key(k);
    return;
  }
  if (k->komoji_on) {
    kmj_kill();
  } else {
    kmj_exec();
  }
}

void cmd_henkan() {
  KB_WORK* k = running("cmd_henkan: no text entry");
  if (k == nullptr) return;
  uint32_t n = inbuf_length();
  for (uint32_t i = 0; i + 1 < n; i += 2) {
    uint8_t a = inbuf[i], page = inbuf[i + 1];
    if (a != 'n' && a != 'N') continue;
    uint8_t next = i + 2 < n ? inbuf[i + 2] : 0;
    // An n before y is left pending, as it may begin a syllable such as nya.
    if (next == 'y' || next == 'Y') continue;
    // Only a pending letter of the hiragana or katakana page has a syllabic n.
    if (page != 1 && page != 2) continue;
    uint32_t nn = nn_tbl[page - 1];
    if (!port_in_module(nn, 2)) {
      port_asm_hole("cmd_henkan: nn_tbl outside module memory");
      continue;
    }
    // The kana overwrites both the letter and its page byte, so the length n taken before the loop
    // still holds.
    memcpy(&inbuf[i], port_at<const uint8_t>(nn), 2);
  }
  build_reading();
  apiask_19_Henkan(nihongo, kouho, kouzoku);
  k->henkan_cnt = 0;
  kata_kouho_set();
  // An empty zenpo also keeps cmd_prev_bun from acting until cmd_next_bun has appended a segment.
  zenpo[0] = 0;
  k->henkan_on = 1;
}

int32_t kata_kouho_set() {
  KB_WORK* k = running("kata_kouho_set: no text entry");
  if (k == nullptr) return 0;
  uint8_t before[sizeof kouho];
  memcpy(before, kouho, sizeof kouho);
  apiask_37_FirstHenkanToKata(kouho, kouzoku);
  apiask_21_NextKouho(kouho, kouzoku);
  k->kouho_step = 0;
  // Zero means that the two calls left the candidate text as it was.
  return strncmp(reinterpret_cast<const char*>(kouho), reinterpret_cast<const char*>(before), sizeof kouho);
}

void cmd_muhenkan() {
  KB_WORK* k = running("cmd_muhenkan: no text entry");
  if (k == nullptr) return;
  if (k->henkan_cnt > 1) {
    apiask_38_FirstHenkanToHira(kouho, kouzoku);
    kata_kouho_set();
  } else if (k->kouho_step == 1) {
    // This resets kouho_step to 0, so repeating the command does not advance again until the step
    // is back at 1.
    next_candidate(k);
  }
}

void cmd_next_bun() {
  KB_WORK* k = running("cmd_next_bun: no text entry");
  if (k == nullptr || !k->henkan_on || kouzoku[0] == 0) return;
  // Must come before the append below, which takes its text from the conv_line buffer handed over
  // here.
  settle_segment(k);
  apiask_35_PrevBunsetu(kouho, kouzoku);
  apiask_36_NextBunsetu(kouho, kouzoku);
  k->henkan_cnt = 0;
  kata_kouho_set();
  uint32_t have = bounded_length(zenpo, sizeof zenpo);
  uint32_t add = bounded_length(conv_line, sizeof conv_line);
  // have is at most sizeof zenpo - 1, so the room cannot wrap, and the clip leaves a byte for the
  // terminator.
  if (add > sizeof zenpo - 1 - have) add = sizeof zenpo - 1 - have;
  memcpy(&zenpo[have], conv_line, add);
  zenpo[have + add] = 0;
}

void cmd_prev_bun() {
  KB_WORK* k = running("cmd_prev_bun: no text entry");
  if (k == nullptr || !k->henkan_on || zenpo[0] == 0) return;
  settle_segment(k);
  apiask_35_PrevBunsetu(kouho, kouzoku);
  apiask_35_PrevBunsetu(kouho, kouzoku);
  k->henkan_cnt = 0;
  kata_kouho_set();
}

}  // extern "C"
