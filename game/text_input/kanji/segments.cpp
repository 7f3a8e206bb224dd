// Segments: the word structures that begin at each reading position, kept longest first, the
// rule that says whether a segment may end after a word, the step that takes a word found at a
// position, and the composed text of the segments.
#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

namespace kanji {

port_named<int32_t(int32_t)> segment_length{"bunsetu_len"};
port_named<int32_t(int32_t)> no_segment_head{"not_bhead"};
port_named<int32_t(int32_t, int32_t, int32_t, int32_t)> following_words{"pword_list"};
port_named<int32_t(uint32_t)> free_following{"free_pwmemlist"};

}  // namespace kanji

using namespace kanji;

namespace {

BSMEM* bsmem_at(uint32_t address) { return reinterpret_cast<BSMEM*>(pool_block(address)); }

template <uint32_t N>
bool listed(uint32_t v, const uint8_t (&values)[N]) {
  for (uint8_t x : values) {
    if (v == x) return true;
  }
  return false;
}

// The part-of-speech codes of 128-191 whose rows differ from the rest.
constexpr uint8_t ends_5_to_8_or_10[] = {139, 141, 147, 150, 153, 154, 155, 158, 161, 162, 167, 168, 177};
constexpr uint8_t ends_from_5[] = {142, 146, 148, 149, 152, 160};

}  // namespace

extern "C" {

uint32_t ins_bsmem(uint32_t head, uint32_t node) {
  BSMEM* n = bsmem_at(node);
  if (!n || node == head) return head;
  BSMEM* h = bsmem_at(head);
  if (!h || n->length > h->length) {
    n->next = h ? head : 0;
    return node;
  }
  // After the last node at least as long, so nodes of one length keep their order.
  BSMEM* at = h;
  for (uint32_t budget = pool_blocks; budget > 0; budget--) {
    BSMEM* next = bsmem_at(at->next);
    if (!next || next->length < n->length || next == n) break;
    at = next;
  }
  n->next = bsmem_at(at->next) ? at->next : 0;
  at->next = node;
  return head;
}

int32_t hchar_addbsmem(int32_t pos, uint32_t chain) {
  HCHAR* h = position_record(pos);
  if (!h) return 0;
  uint32_t head = h->bsmem;
  uint32_t budget = pool_blocks;
  for (BSMEM* n = bsmem_at(chain); n && budget > 0; budget--) {
    uint32_t next = n->next;
    head = ins_bsmem(head, port_addr(n));
    n = bsmem_at(next);
  }
  h->bsmem = head;
  return 0;
}

int32_t setu_end(int32_t part, int32_t form) {
  uint32_t h = static_cast<uint32_t>(part) & 0xFF, t = static_cast<uint32_t>(form) & 0xFF;
  if (h >= 192) return 1;
  if (h >= 45 && h <= 127) return (h <= 52 || h == 56) ? 1 : 0;
  if (h <= 44) {
    if (t == 0) return h == 13 || h >= 19 ? 1 : 0;
    if (h == 0 || h >= 14) return 0;
    // Codes 1-13 with a form follow the rows of 128-140.
    h += 127;
  }
  if (listed(h, ends_5_to_8_or_10)) return (t >= 5 && t <= 8) || t >= 10 ? 1 : 0;
  if (listed(h, ends_from_5)) return t >= 5 ? 1 : 0;
  if (h == 151) return t >= 5 && t != 8 ? 1 : 0;
  return t == 4 || t == 7 || t == 8 || t >= 10 ? 1 : 0;
}

int32_t make_bsmem(int32_t start, int32_t end, const WORD_INFO* word) {
  if (!record_at<const WORD_INFO>(port_addr(word))) return 0;
  int32_t length = word->length;
  free_following(static_cast<uint32_t>(following_words(start + length, end, word->pos, word->form)));
  if (length <= 0 || setu_end(word->pos, word->form) == 0) return 0;
  int32_t next = start + length;
  if (next < end && static_cast<uint32_t>(next) < reading_cells) no_segment_head(kana_ustr[next]);
  // The node's filling and its place in the position's list come with the dictionary search.
  alloc_block();
  return 0;
}

uint8_t* select_subtostr(int32_t first, int32_t count) {
  if (count > 0) segment_length(first);
  outbuf[0] = 0;
  return outbuf;
}

uint8_t* select_tostr() { return select_subtostr(0, 1); }

}  // extern "C"
