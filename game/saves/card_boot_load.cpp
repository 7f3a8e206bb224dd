// The game's own boot load for the memory-card screens: from the boot scene, once a frame, it
// looks for the system data on the two card slots, loads it or offers to create it (formatting
// the card first when needed), asks its questions in a bordered window and then moves the scene
// on.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/flow/match_calls.h"
#include "game/saves/save_messages.h"
#include "game/saves/saves.h"
#include "port/runtime/table_call.h"

namespace {

// Runs a state machine whose current state is the byte sys_scene2. auto_load__matched calls that
// state's handler through a table, the handler does one frame of card work or asks one question,
// and next_auto_load names the state for the next frame. That call also clears sys_first, so the
// new state can restart vms_routine[0], the step word the card checks and operations share.
// sys_cards keeps the mask of cards last acted on, which lets a waiting question notice a card put
// in or taken out and go back to looking.
constexpr int32_t free_space_figure = 110;
constexpr uint8_t scene_after_boot_load = 11;

// The values are indices into auto_load_jmp__121, so they cannot be renumbered on their own. The
// handlers' suffixes are the same numbers in hexadecimal: auto_load14 runs st_delay, 20.
enum state : int32_t {
  st_start = 0, st_units = 1, st_file = 2, st_room = 3, st_load = 4, st_loaded = 5, st_load_failed = 6,
  st_create = 7, st_no_card = 8, st_full = 9, st_save = 10, st_saved = 11, st_save_failed = 12,
  st_both_full = 13, st_end = 16, st_unformatted = 17, st_format = 18, st_format_failed = 19, st_delay = 20,
};

int16_t& timer() { return sys_s16(sys_timer); }
uint8_t& slot() { return sys_u8(sys_card_slot); }

// Runs once on a state's first frame: the card operation starts idle.
void first_frame() {
  // The flag stays at 1 until next_auto_load clears it, so a check spread over many frames is not
  // restarted on each of them.
  if (sys_u8(sys_first) == 1) return;
  sys_u8(sys_first)++;
  vms_routine[0] = 0;
}

// Question q: yes and no lead to their states.
void question(int32_t q, int32_t yes, int32_t no) {
  // Answer 0 leaves the state alone here, but question_frame may already have changed it because
  // the cards changed.
  int32_t answer = yes_no_check(q);
  if (answer == 1) next_auto_load(yes);
  if (answer == 2) next_auto_load(no);
}

// A timed message after a load or a save: ends when the timer runs out or a button is pressed.
bool timed_message_over() {
  // Set to 180, the timer ends the message on the 180th call, when it goes from 1 to 0.
  int16_t was = timer()--;
  return was == 1 || (pads_pressed() & pad_any_button) != 0;
}

// Slots count from 0 but are shown as 1 and 2; the result is a character code, not a number.
int32_t slot_digit() { return slot() == 0 ? '1' : '2'; }

void free_space(const save_message& m, int32_t line, int32_t dx) {
  save_message_insert(m, line, dx, anon_201_003E2F20, sizeof anon_201_003E2F20, "anon_201_003E2F20", true,
                      free_space_figure);
}
void digit(const save_message& m, int32_t line, int32_t dx) {
  save_message_insert(m, line, dx, anon_202_003E2F28, sizeof anon_202_003E2F28, "anon_202_003E2F28", false,
                      slot_digit());
}

void print_label(int32_t x, int32_t y, int32_t colour, uint32_t text) {
  if (const char* t = game_text(text)) GTrPrint(x, y, colour, "%s", t);
}

void answer_labels(const save_message& m) {
  // The labels follow the length of the message: with y0 at 100 and 6 lines, y is 100 + 150 - 29 =
  // 221.
  int32_t y = m.y0 + 25 * m.count - 29;
  bool first = sys_s16(sys_cursor) == 0;
  print_label(264, y, first ? 17 : 20, port_data_addr_anon_205_003E2F40);
  print_label(348, y, first ? 20 : 17, port_data_addr_anon_206_003E2F48);
  print_label(320, y, 16, port_data_addr_anon_207_003E2F50);
}

// One frame of a question: its answer once given, the cursor otherwise, and the cards watched
// after a delay.
int32_t question_frame(int32_t n) {
  int16_t& cursor = sys_s16(sys_cursor);
  int16_t& watch = sys_s16(sys_watch);
  uint16_t pressed = pads_pressed();
  // Cursor 0 is yes and 1 is no, so adding 1 gives the answers 1 and 2 that question() expects.
  if (pressed & pad_confirm) return cursor + 1;
  if (pressed & pad_cancel) return 2;
  if (pressed & pad_sideways) cursor ^= 1;
  // The first 60 unanswered frames only count down; the cards are polled from the next one on.
  if (watch != 0) {
    watch--;
    return 0;
  }
  int32_t cards = Vms_check_unit();
  // Tested before the mask is used: busy is -1, whose low two bits would read as two cards.
  if (cards == bup_busy) return 0;
  // Message 5 is the no-card question, where an empty mask is expected: 0 equals sys_cards and the
  // question stays. Under the other questions an empty mask leads to st_no_card.
  if ((cards & 3) != 0 || n == 5) {
    if (static_cast<uint32_t>(cards & 3) == sys_u32(sys_cards)) {
      // Same cards as before, so the step goes back to 0 and the next frame starts a fresh
      // presence check.
      vms_routine[0] = 0;
    } else {
      next_auto_load(st_units);
    }
  } else {
    next_auto_load(st_no_card);
    sys_u32(sys_cards) = 0;
  }
  return 0;
}

}  // namespace

extern "C" {

void next_auto_load(int32_t state) {
  sys_u8(sys_scene2) = static_cast<uint8_t>(state);
  sys_u8(sys_first) = 0;
}

void auto_load_window() { save_window(64.0f, 64.0f, 576.0f, 416.0f); }

void auto_load_disp(int32_t n) {
  save_message m = save_message_lines(auto_msg_tbl, auto_msg_cnt, sizeof auto_msg_cnt, n);
  menu_call::nfSetColor(4);
  bool labels = true;
  // A message asked through question() needs a case here that leaves labels true; the default
  // draws no inserts and no yes or no.
  switch (n) {
    case 1: case 12: case 16: digit(m, 2, 200); labels = false; break;
    case 3: case 11: digit(m, 3, 200); labels = false; break;
    case 5: free_space(m, 5, 150); break;
    case 6: free_space(m, 4, 100); digit(m, 2, 200); break;
    case 7: free_space(m, 4, 100); digit(m, 2, 100); break;
    case 8: case 17: free_space(m, 2, 100); break;
    case 10: free_space(m, 0, 190); digit(m, 5, 200); break;
    case 15: break;
    case 29:
      free_space(m, 4, 100);
      save_message_word(m, 2, 170, port_data_addr_anon_203_003E2F30);
      save_message_word(m, 2, 270, port_data_addr_anon_204_003E2F38);
      break;
    default: labels = false; break;
  }
  if (labels) answer_labels(m);
  auto_load_window();
}

int32_t yes_no_check(int32_t n) {
  if (sys_u8(sys_first) != 1) {
    sys_u8(sys_first) = 1;
    sys_s16(sys_watch) = 60;
    // The cursor starts on no, so confirming at once declines.
    sys_s16(sys_cursor) = 1;
    vms_routine[0] = 0;
  }
  int32_t answer = question_frame(n);
  // Drawn after the input is handled, so a cursor move shows in the same frame.
  auto_load_disp(n);
  return answer;
}

int32_t auto_load__matched(int32_t argument) {
  port_table_call<void(int32_t)>(auto_load_jmp__121, sys_u8(sys_scene2), "auto_load_jmp__121", argument);
  return 0;
}

void auto_load00(int32_t) {
  sys_u8(sys_card_swapped) = 0;
  sys_u8(sys_loaded) = 0;
  sys_u8(sys_saving) = 1;
  msg_no_003F2860 = 0;
  match_call::mes_window_ini(0);
  sys_s16(sys_delay) = 60;
  next_auto_load(st_delay);
}

void auto_load14(int32_t) {
  int16_t& delay = sys_s16(sys_delay);
  if (delay > 0) delay--;
  // From 60, the 60th call brings the delay to 0 and starts the search for cards.
  if (delay <= 0) next_auto_load(st_units);
}

void auto_load01(int32_t) {
  first_frame();
  int32_t cards = Vms_check_unit();
  if (cards != bup_busy) {
    sys_u32(sys_cards) = static_cast<uint32_t>(cards & 3);
    next_auto_load((cards & 3) != 0 ? st_file : st_no_card);
  }
  auto_load_disp(0);
}

void auto_load02(int32_t) {
  first_frame();
  int32_t held = bupCheckDatafile();
  if (held != bup_busy) {
    if ((held & 3) != 0) {
      // Slot 0 wins when both cards hold the data: held 3 gives slot 0, held 2 gives slot 1.
      slot() = (held & 1) != 0 ? 0 : 1;
      next_auto_load(st_load);
    } else {
      next_auto_load(st_room);
    }
  }
  auto_load_disp(0);
}

void auto_load03(int32_t) {
  first_frame();
  int32_t room = bupCheckFreeData();
  if (room != bup_busy) {
    // Bits 4 and 5 tell which slots hold a card, bits 0 and 1 which have room. 0x31 means two
    // cards with room in slot 0 and leads to st_create; 0x20 means one full card in slot 1 and
    // leads to st_full.
    uint32_t cards = static_cast<uint32_t>(room >> 4) & 3;
    sys_u32(sys_cards) = cards;
    if (cards == 0) {
      next_auto_load(st_no_card);
    } else if ((room & 3) != 0) {
      slot() = (room & 1) != 0 ? 0 : 1;
      next_auto_load(st_create);
    } else if (cards == 3) {
      next_auto_load(st_both_full);
    } else {
      slot() = (cards & 1) != 0 ? 0 : 1;
      next_auto_load(st_full);
    }
  }
  auto_load_disp(0);
}

void auto_load04(int32_t) {
  first_frame();
  int32_t r = bupLoadData(slot());
  if (r == bup_done) {
    // Timer and message number are set here because auto_load05 has no first-frame setup of its
    // own.
    timer() = 180;
    msg_no_003F2860 = 3;
    next_auto_load(st_loaded);
  } else if (r != bup_busy) {
    next_auto_load(st_load_failed);
  }
  auto_load_disp(1);
}

void auto_load05(int32_t) {
  if (timed_message_over()) {
    sys_u8(sys_loaded) = 1;
    menu_call::CS_ConfigSet(0);
    next_auto_load(st_end);
  }
  auto_load_disp(msg_no_003F2860);
}

// Yes goes on without the data; no returns to st_units and looks at the cards again.
void auto_load06(int32_t) { question(8, st_end, st_units); }
void auto_load07(int32_t) { question(10, st_save, st_end); }
void auto_load08(int32_t) { question(5, st_end, st_units); }
void auto_load09(int32_t) { question(6, st_end, st_units); }

void auto_load0a(int32_t) {
  first_frame();
  int32_t r = bupSaveData(slot());
  if (r == bup_done) {
    timer() = 180;
    msg_no_003F2860 = 11;
    next_auto_load(st_saved);
  } else if (r == bup_unformatted) {
    next_auto_load(st_unformatted);
  } else if (r != bup_busy) {
    next_auto_load(st_save_failed);
  }
  auto_load_disp(12);
}

void auto_load0b(int32_t) {
  if (timed_message_over()) {
    sys_u8(sys_loaded) = 1;
    next_auto_load(st_end);
  }
  auto_load_disp(msg_no_003F2860);
}

void auto_load0c(int32_t) { question(15, st_end, st_units); }
void auto_load0d(int32_t) { question(29, st_end, st_units); }
void auto_load0e(int32_t) {}
void auto_load0f(int32_t) {}

void auto_load10(int32_t) {
  sys_u8(sys_scene1) = scene_after_boot_load;
  sys_u8(sys_scene2) = 0;
  sys_u8(sys_saving) = 0;
  // With autosave off the slot becomes 3, which matches neither port 0 nor port 1 in the
  // card-changed tests.
  if (CS_Option_Work[option_auto_save] == 0) slot() = 3;
}

void auto_load11(int32_t) { question(7, st_format, st_end); }

void auto_load12(int32_t) {
  first_frame();
  int32_t r = Vms_format(slot());
  if (r == bup_done) {
    next_auto_load(st_save);
  } else if (r != bup_busy) {
    next_auto_load(st_format_failed);
  }
  auto_load_disp(16);
}

void auto_load13(int32_t) { question(17, st_end, st_units); }

}  // extern "C"
