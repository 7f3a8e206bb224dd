// Random screen bytes, neighbour tables, friend lists with unterminated ids and handles, last
// opponents, chat ids, names and texts of any length with random attributes, ring indices, pad
// words and key bytes under the search and message screens and the chat for 5,000 frames: no
// trap, nothing written past a chat slot, an entry's fields or SEARCH_ID, and every read outside
// a table is a hole naming the table (and the index).
#include "game/net/chat_log.h"
#include "tests/module/net/hole_check.h"
#include "tests/module/net/lobby_search_fixture.h"

using namespace search_test;

namespace {

uint32_t seed = 0x2370u;
uint32_t next_random() {
  // Unsigned arithmetic wraps, which the generator relies on. The low eight bits are dropped
  // because the low bits of such a generator repeat after few steps, so a draw is 0 to 16777215.
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }
// n must not be 0, as it is the divisor.
uint32_t below(uint32_t n) { return next_random() % n; }

// The log sits between two blocks of 64 bytes that the test fills with 0xA5, so a write just
// before or after it shows as a changed byte.
struct guarded_log {
  uint8_t before[64];
  CHAT_LOG log;
  uint8_t after[64];
};
guarded_log room;
uint8_t wide[512];
char message[3][320];

// The last byte of an entry's id and handle: the screens never write them but as an end.
constexpr uint32_t id_end = 7, handle_end = 27;

void scramble_list(uint8_t* list) {
  // 1600 is 50 entries of 32 bytes. Offsets 7 and 27 within an entry are left alone, so any
  // nonzero byte found there later was written by the code under test; all other bytes may lose
  // their zero, which gives ids and handles without an early end.
  uint32_t at = below(1600);
  if (at % 32 == id_end || at % 32 == handle_end) return;
  list[at] = below(4) == 0 ? 0 : random_byte();
}

void mutate_screen() {
  // Phase 1 fills four of the eight places, so the screens spend most of their time handling
  // items. The rare draws on the fields below leave them frames in which to carry a step on.
  static const uint8_t phases[] = {0, 1, 1, 1, 1, 2, 3, 10};
  if (below(16) == 0) routine_0 = below(8) == 0 ? random_byte() : phases[below(sizeof phases)];
  if (below(8) == 0) routine_1 = below(8) == 0 ? random_byte() : static_cast<uint8_t>(below(8));
  if (below(8) == 0) routine_2 = below(8) == 0 ? random_byte() : static_cast<uint8_t>(below(12));
  if (below(8) == 0) routine_3 = below(4) == 0 ? random_byte() : static_cast<uint8_t>(below(3));
  if (below(8) == 0) routine_4 = below(4) == 0 ? random_byte() : static_cast<uint8_t>(below(50));
  // The shift by 8 spreads the draw over all 32 bits, so the timer can also be hugely negative;
  // the common case is -5 to 34.
  if (below(16) == 0) timer_0 = below(4) == 0 ? static_cast<int32_t>(next_random() << 8) : static_cast<int32_t>(below(40)) - 5;
  if (below(16) == 0) lobby_timer16() = static_cast<int16_t>(next_random());
  if (below(16) == 0) SearchErrorNo = below(3) == 0 ? random_byte() : 0;
  if (below(32) == 0) Site_info[below(6)] = static_cast<uint8_t>(below(3));
  if (below(16) == 0) dialog_no = random_byte();
  if (below(16) == 0) dialog_no_buff = random_byte();
  if (below(16) == 0) id_ok[0] = random_byte();
  // The table is 112 bytes, 56 for each of the two screens. A draw of 0 to 7 can still be too
  // large for the message screen, which has six items.
  cursor_number_tbl_003DFE80[below(112)] = below(4) == 0 ? random_byte() : static_cast<uint8_t>(below(8));
  scramble_list(tmp_friend_data_00555CC0);
  if (below(4) == 0) scramble_list(Friend_data);
  if (below(4) == 0) scramble_list(CS_net_Tomodachi);
  // Byte 7 is never drawn, so lists_kept_in_place can demand that it stays 0.
  if (below(4) == 0) SEARCH_ID[below(7)] = random_byte();
  VS_USER_ID[below(sizeof VS_USER_ID)] = random_byte();
  VS_USER_HANDLE[below(sizeof VS_USER_HANDLE)] = random_byte();
  memory_card_use_flag = below(2);
  save_answer = static_cast<int32_t>(below(3)) - 1;
  // A 0 is turned into 1, so save_answer is -1 or 1, while kb_answer below may also stay 0.
  if (save_answer == 0) save_answer = 1;
  kb_answer = static_cast<int32_t>(below(3)) - 1;
}

void mutate_input() {
  static const uint8_t keys[] = {0, 0, 0, 0x28, 0x29, 0x2B, 0x4B, 0x4E, 0x4F, 0x50, 0x51, 0x52};
  // Three frames in four press a single one of the low eight bits; the others press any mixture,
  // opposite directions included.
  pad(static_cast<uint16_t>(below(4) == 0 ? next_random() : 1u << below(8)));
  tk_dc_sw[0] = random_byte();
  tk_dc_sw[1] = random_byte();
  kbd[0] = keys[below(sizeof keys)];
  kbd[2] = keys[below(sizeof keys)];
  kbd[3] = below(3) == 0 ? 0x22 : 0;
}

void random_text(char* t, uint32_t longest) {
  uint32_t n = below(longest + 1);
  for (uint32_t i = 0; i < n; i++) {
    // A zero byte becomes 'x', so the text is exactly n characters long. The buffer needs longest
    // + 1 bytes: 301 of the 320 in the largest case.
    uint8_t b = random_byte();
    t[i] = static_cast<char>(b == 0 ? 'x' : b);
  }
  t[n] = 0;
}

void chat_frame() {
  CHAT_LOG& log = room.log;
  switch (below(8)) {
    // Two cases in eight give a bad log address, one byte off or far away. The fields below are
    // still changed through log, so the real log goes on changing meanwhile.
    case 0: cd = port_addr(&log) + 1; break;
    case 1: cd = 0xFFFFFF00u; break;
    default: cd = port_addr(&log); break;
  }
  // The ring indices get values far beyond the number of lines, and oldest_line also negative
  // ones, so each use has to be brought back into range.
  if (below(8) == 0) log.write_line = static_cast<int32_t>(next_random() << 4);
  if (below(8) == 0) log.view_line = static_cast<int32_t>(below(120)) - 60;
  if (below(8) == 0) log.oldest_line = static_cast<int32_t>(next_random()) * (below(2) ? 1 : -1);
  // Slot bytes of any value, their last bytes kept as ends.
  uint32_t k = below(chat_lines);
  // The bound leaves out the last byte of the slot, which chat_kept_in_place expects to be 0.
  log.id[k][below(chat_id_bytes - 1)] = random_byte();
  log.name[k][below(chat_name_bytes - 1)] = random_byte();
  log.text[k][below(chat_text_bytes - 1)] = random_byte();
  log.attribute[below(4)][k] = random_byte();
  CHAT_LOG_VIEW = static_cast<int16_t>(below(3) == 0 ? 0 : below(3));
  Play_Junle = below(2);
  TASK_ACT_FLAG = below(4) == 0;
  if (below(3) == 0) {
    random_text(message[0], 12);
    random_text(message[1], 30);
    random_text(message[2], below(4) == 0 ? 300 : 70);
    chat_msg_add(port_addr(message[0]), port_addr(message[1]), port_addr(message[2]), static_cast<int32_t>(next_random()),
                 static_cast<int32_t>(random_byte()), '0' + static_cast<int32_t>(below(12)), static_cast<int32_t>(random_byte()));
  }
  if (below(50) == 0) line_up();
  if (below(500) == 0) chat_msg_clean();
  Set_ChatMessageColor(static_cast<int32_t>(below(60)) - 5, static_cast<int32_t>(below(5)) - 1);
  chat_lever_up_ck();
  chat_lever_down_ck();
  chat_msg_disp();
}

bool chat_kept_in_place() {
  for (uint8_t b : room.before) {
    if (b != 0xA5) return false;
  }
  for (uint8_t b : room.after) {
    if (b != 0xA5) return false;
  }
  const CHAT_LOG& log = room.log;
  for (int32_t k = 0; k < chat_lines; k++) {
    if (log.id[k][chat_id_bytes - 1] != 0 || log.name[k][chat_name_bytes - 1] != 0 || log.text[k][chat_text_bytes - 1] != 0) {
      return false;
    }
  }
  return true;
}

bool lists_kept_in_place() {
  const uint8_t* lists[] = {tmp_friend_data_00555CC0, Friend_data, CS_net_Tomodachi};
  for (const uint8_t* list : lists) {
    for (uint32_t k = 0; k < 50; k++) {
      if (list[32 * k + id_end] != 0 || list[32 * k + handle_end] != 0) return false;
    }
  }
  return SEARCH_ID[7] == 0;
}

bool known_hole(const char* name) {
  // The absent HTML text display the result cursor draws the site through, and the tables.
  static const char* const prefixes[] = {"nwDispStr_Html", "cursor_number_tbl_003DFE80", "CHAT_LOG line", "eff01_cursol_xy",
                                         "eff07_cursol_xy", "Friend_data"};
  for (const char* p : prefixes) {
    if (strncmp(name, p, strlen(p)) == 0) return true;
  }
  // Also accepts any name of the form table[index]: there must be something before the bracket and
  // the name must end with the closing one.
  const char* open = strchr(name, '[');
  return open != nullptr && open != name && name[strlen(name) - 1] == ']';
}

}  // namespace

TEST(lobby_search_mutation, random_screens_lists_and_chat_for_5000_frames) {
  open_screens("ABC123", 20);
  port_holes_reset();
  memset(room.before, 0xA5, sizeof room.before);
  memset(room.after, 0xA5, sizeof room.after);
  memset(&room.log, 0, sizeof room.log);
  // Each byte b maps to the pair 0x82, b, so the full-width conversion has an entry for all 256
  // values and can't leave its table.
  for (uint32_t b = 0; b < 256; b++) wide[2 * b] = 0x82, wide[2 * b + 1] = static_cast<uint8_t>(b);
  zen_tbl = port_addr(wide);
  bool chat_ok = true, lists_ok = true;
  for (int32_t frame_no = 0; frame_no < 5000; frame_no++) {
    mutate_screen();
    mutate_input();
    // The screens take turns of 500 frames and share the routine bytes, so each one starts in
    // whatever state the other left.
    if ((frame_no / 500) % 2 == 0) {
      search_move();
    } else {
      message_move();
    }
    if (frame_no % 400 == 399) Work_chain_init(3);
    Work_move(3);
    chat_frame();
    // The flag stays false after the first damaged frame, so later frames can't hide it.
    chat_ok = chat_ok && chat_kept_in_place();
    lists_ok = lists_ok && lists_kept_in_place();
  }
  EXPECT_TRUE(chat_ok);
  EXPECT_TRUE(lists_ok);
  EXPECT_TRUE(net_test::holes_all_known(known_hole));
  // At least one hole must have been recorded, or the random values never got outside a table.
  EXPECT_TRUE(port_hole_count > 0);
}
