// What the text entry's files share: the record (kb_work.h), the pad and key bytes, the
// software keyboard's rebuild, the end of small-kana mode, the two insertions, the half-width
// filter and the mode rules, and the callees of the keyboard input that are reached by name.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/network_records.h"
#include "game/text_input/kb_work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// The record's other fields, in their order after the pins of kb_work.h.
static_assert(offsetof(KB_WORK, kind) == 8);
static_assert(offsetof(KB_WORK, max_len) == 24);
static_assert(offsetof(KB_WORK, scroll) == 28);
static_assert(offsetof(KB_WORK, obj_panel) == 32);
static_assert(offsetof(KB_WORK, obj_cursor) == 36);
static_assert(offsetof(KB_WORK, obj_width) == 40);
static_assert(offsetof(KB_WORK, obj_page) == 44);
static_assert(offsetof(KB_WORK, obj_sub) == 48);
static_assert(offsetof(KB_WORK, obj_frame) == 52);
static_assert(offsetof(KB_WORK, pad_now) == 56);
static_assert(offsetof(KB_WORK, pad_old) == 60);
static_assert(offsetof(KB_WORK, rep_bits) == 64);
static_assert(offsetof(KB_WORK, skb_on) == 69);
static_assert(offsetof(KB_WORK, limit) == 70);
static_assert(offsetof(KB_WORK, henkan_on) == 72);
static_assert(offsetof(KB_WORK, csr_key) == 75);
static_assert(offsetof(KB_WORK, base_pos) == 76);
static_assert(offsetof(KB_WORK, komoji_on) == 77);
static_assert(offsetof(KB_WORK, key_rep) == 78);
static_assert(offsetof(KB_WORK, key_now) == 79);
static_assert(offsetof(KB_WORK, henkan_cnt) == 88);

namespace text_entry {

// Sounds of the text entry.
constexpr int32_t sound_finish = 146, sound_cursor = 154, sound_key = 155, sound_backspace = 156;
// Pad bits of the network pad word.
constexpr uint32_t pad_up = 0x1, pad_down = 0x2, pad_left = 0x4, pad_right = 0x8, pad_cancel = 0x10,
                   pad_decide = 0x20, pad_convert = 0x100, pad_finish = 0x200, pad_page = 0x400,
                   pad_width = 0x800;
// Bits of mode.
constexpr uint8_t mode_page = 0x03, mode_full = 0x04, mode_kana = 0x08;
// Bits of limit.
constexpr uint8_t limit_no_half = 0x01, limit_no_full = 0x02, limit_tabs_locked = 0x20, limit_filters = 0x5C;
// The committed text never passes basebuf's 127 bytes and its end.
constexpr int32_t max_len_cap = 127;
// The keys of the software keyboard.
constexpr uint32_t key_count = 74;
constexpr uint8_t key_full = 4, key_small = 38, key_half = 71;

// The running text entry (kb), or nullptr, reported once as the hole `who`.
KB_WORK* running(const char* who);
// The network pad word: held this frame, newly pressed this frame.
uint32_t pad_held();
uint32_t pad_pressed();
void sound(int32_t id);

// Lengths of the module's text buffers (never past their sizes).
uint32_t inbuf_length();
uint32_t basebuf_length();

// The two insertions: s of n bytes at the cursor, cut to the room left (an even number of bytes
// when cut); the bytes that went in.
uint32_t insert_composition(KB_WORK* k, const uint8_t* s, uint32_t n);
uint32_t insert_committed(KB_WORK* k, const uint8_t* s, uint32_t n);
// Ends the one-shot small-kana mode: its highlight goes.
void small_kana_end(KB_WORK* k);
// The voicing and small forms: the unit before the composition's cursor replaced from a table
// of 4-byte records (a text at that address); false when the address holds no text (reported as
// the hole `name`) or no record of the unit.
bool pair_replace(uint32_t table, const char* name);
// A keyboard object of the record with a picture of table 1 and its move routine; nullptr when
// the pool is empty.
NET_EFF* make_object(int32_t picture, void (*move)(WORK*));
// Places a keyboard object on a key (x, y + 30 of its csr_pos_tbl entry); false for a key past
// the table, which leaves the object where it was.
bool place_at_key(NET_EFF* e, uint32_t key);
// Releases a keyboard object of the record and forgets it.
void release(uint32_t* object);
// Rebuilds the software keyboard: its four objects released and made again.
void rebuild();
// Types the character of the key under the cursor (software keyboard or keyboard).
void type_key(KB_WORK* k);
// The next candidate of a running conversion.
void next_candidate(KB_WORK* k);

// The half-width filter of a field's limit: whether c may be typed.
bool half_width_ok(uint8_t limit, uint8_t c);

// The keyboard input and the line, through pointers a test may point at recorders.
extern port_routine<void()> kbd_input;
extern port_routine<void()> kbd_input_sub;
extern port_routine<void()> disp_input;
extern port_routine<void()> key_l_cursor;
extern port_routine<void()> key_r_cursor;

// The kana-kanji engine's candidate chain and display codes, which the candidate window's line
// reads (tests point them at doubles).
extern port_routine<uint32_t(uint32_t, int32_t)> take_kouho;
extern port_routine<int32_t(uint32_t, uint16_t*)> jiritu_makedisp;
extern port_routine<int32_t(uint16_t*, const uint8_t*, int32_t)> sstrtom;

}  // namespace text_entry
