// The game's own autosave: after a change worth keeping it announces newly unlocked content and,
// with the memory-card screens, writes the system data back to the card it came from. With saves
// in host files the port's autosave runs only its first step and the unlock notices from here.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/saves/save_messages.h"
#include "game/saves/saves.h"
#include "port/runtime/table_call.h"

namespace {

// A fixed number inserted into messages 2 and 9, not a measurement of the card.
constexpr int32_t free_space_figure = 110;
// Bits 0-4, one per notice. The loop in take_next_notice and the tests in unlock cover the same
// five, so a new notice has to be added in all three places.
constexpr uint8_t unlock_notice_bits = 0x1F;
constexpr int32_t first_unlock_notice = 14;
constexpr uint8_t boss_character = 45;

// The values are indexes into auto_save_jmp__1583, so renumbering one makes AutoSave__matched run
// a different step.
enum step : uint8_t { sv_start = 0, sv_check = 1, sv_save = 6, sv_message = 8, sv_saved = 11, sv_notice = 12 };

uint8_t& save_step() { return sys_u8(sys_save_step); }
int16_t& timer() { return sys_s16(sys_timer); }
bool confirm_or_cancel() { return (pads_pressed() & (pad_confirm | pad_cancel)) != 0; }

// Takes the lowest pending unlock notice as the one to show.
void take_next_notice() {
  uint8_t& pending = sys_u8(sys_unlocks);
  for (int32_t bit = 0; bit < 5; bit++) {
    // With pending 0x14, bit 2 is taken: secret_no becomes 2 and 0x10 stays for the next call.
    // Clearing the bit is what lets auto_save10 come to an end.
    if (pending & (1u << bit)) {
      secret_no = bit;
      pending = static_cast<uint8_t>(pending & ~(1u << bit));
      return;
    }
  }
}

// Applies all pending unlocks at once, before the first notice is shown; the notices that follow
// only announce them.
void unlock(uint8_t pending) {
  if (pending & 1) {
    CS_Option_Work[13] = 1;
    CS_Option_Work[10] = 1;
    CS_Option_Work[31] |= 1;
  }
  if (pending & 2) {
    CS_Option_Work[31] |= 2;
    uint32_t word;
    memcpy(&word, UsePlayer + 4, 4);
    // The word starts at byte 4 and the remainder picks the bit within it: character 45 gives 45 %
    // 32 = 13.
    word |= 1u << (sys_u8(sys_unlock_char) % 32);
    memcpy(UsePlayer + 4, &word, 4);
  }
  if (pending & 4) CS_Option_Work[80] = 1;
  if (pending & 8) CS_Option_Work[78] = 1;
  if (pending & 16) CS_Option_Work[79] = 1;
}

void to_check_step() {
  timer() = 60;
  save_step() = sv_check;
  // Set back so that the card check starts from its beginning and not from where an earlier card
  // operation stopped.
  vms_routine[0] = 0;
}

void show_message(int32_t n) {
  msg_no = n;
  save_step() = sv_message;
}

int32_t slot_digit() { return sys_u8(sys_card_slot) == 0 ? '1' : '2'; }

void free_space(const save_message& m, int32_t line, int32_t dx) {
  save_message_insert(m, line, dx, anon_1818, sizeof anon_1818, "anon_1818", true, free_space_figure);
}
void digit(const save_message& m, int32_t line, int32_t dx) {
  save_message_insert(m, line, dx, anon_1819, sizeof anon_1819, "anon_1819", false, slot_digit());
}

}  // namespace

extern "C" {

void AutoSaveInit() {
  save_step() = 0;
  timer() = 0;
}

void auto_save_window() { save_window(64.0f, 96.0f, 576.0f, 384.0f); }

void auto_mes_disp(int32_t n) {
  save_message m = save_message_lines(auto_mes_tbl, auto_mes_cnt, sizeof auto_mes_cnt, n);
  menu_call::nfSetColor(4);
  switch (n) {
    case 0: case 4: case 7: digit(m, 2, 200); break;
    case 2: free_space(m, 4, 100); digit(m, 2, 200); break;
    case 5: digit(m, 2, 100); break;
    case 9: free_space(m, 5, 150); digit(m, 2, 100); break;
    case 12: digit(m, 3, 200); break;
    default: break;
  }
  menu_call::nfSetColor(2);
  switch (n) {
    case 14:
      save_message_word(m, 0, 0, port_data_addr_anon_1820);
      save_message_word(m, 2, 190, port_data_addr_anon_1821);
      break;
    case 15:
      save_message_word(m, 0, 0, sys_u8(sys_unlock_char) == boss_character ? port_data_addr_anon_1822
                                                                            : port_data_addr_anon_1823);
      break;
    case 16: save_message_word(m, 0, 0, port_data_addr_anon_1824); break;
    case 17: save_message_word(m, 0, 0, port_data_addr_anon_1825); break;
    case 18: save_message_word(m, 1, 200, port_data_addr_anon_1820); break;
    default: break;
  }
}

// Each step answers 1 while the autosave goes on and 0 when it has ended. The ending steps leave
// the step byte as it is, so it must be set back to 0, as AutoSaveInit does, before another run.
int32_t AutoSave__matched() {
  int32_t answer = port_table_call<int32_t()>(auto_save_jmp__1583, save_step(), "auto_save_jmp__1583");
  // The byte is read again after the step has run, so the window appears in the very call that
  // leaves step 0, and not at all when auto_save00 finds nothing to do.
  if (save_step() != 0) auto_save_window();
  return answer;
}

int32_t auto_save00() {
  sys_u8(sys_saving) = 1;
  uint8_t pending = sys_u8(sys_unlocks) & unlock_notice_bits;
  // Notices come before the autosave option is looked at, so unlocks are applied and shown even
  // with autosave off.
  if (pending != 0) {
    timer() = 300;
    save_step() = sv_notice;
    secret_no = 0;
    unlock(pending);
    take_next_notice();
  } else if (CS_Option_Work[option_auto_save] == 0) {
    sys_u8(sys_saving) = 0;
    return 0;
  } else {
    to_check_step();
  }
  match_call::mes_window_ini(0);
  msg_no = 0;
  return 1;
}

int32_t auto_save01() {
  if (sys_u8(sys_card_swapped) != 0) {
    show_message(5);
    return 1;
  }
  auto_mes_disp(11);
  // From 60 this holds message 11 for 60 calls; the card is first asked on the 61st.
  if (timer() > 0) {
    timer()--;
    return 1;
  }
  switch (Vms_exist_check(kind_system, sys_u8(sys_card_slot))) {
    case bup_done:
      save_step() = sv_save;
      vms_routine[0] = 0;
      break;
    // Busy leaves the step unchanged, so the next call asks again.
    case bup_busy: break;
    case bup_no_card: show_message(7); break;
    case bup_unformatted: show_message(9); break;
    case bup_no_file: show_message(2); break;
    default: show_message(4); break;
  }
  return 1;
}

// Steps 2-5, 7, 9 and 10: nothing to do but wait.
int32_t auto_save02() { return 1; }

int32_t auto_save06() {
  auto_mes_disp(0);
  // Called again on each pass until the answer is no longer bup_busy. A bup_no_file answer has no
  // case of its own here and shows message 4.
  switch (bupSaveData(sys_u8(sys_card_slot))) {
    case bup_done:
      timer() = 60;
      save_step() = sv_saved;
      break;
    case bup_busy: break;
    case bup_no_card: show_message(7); break;
    case bup_unformatted: show_message(9); break;
    default: show_message(4); break;
  }
  return 1;
}

int32_t auto_save08() {
  auto_mes_disp(msg_no);
  if (!confirm_or_cancel()) return 1;
  // Dismissing an error message turns autosave off, so later runs stop in auto_save00 unless a
  // notice is pending.
  CS_Option_Work[option_auto_save] = 0;
  sys_u8(sys_saving) = 0;
  sys_u8(sys_card_slot) = 3;
  return 0;
}

int32_t auto_save0b() {
  auto_mes_disp(12);
  // The old value is compared, so a timer of 60 ends the step on the 60th call, or earlier on a
  // press.
  int16_t was = timer()--;
  if (was != 1 && !confirm_or_cancel()) return 1;
  sys_u8(sys_saving) = 0;
  sys_u8(sys_loaded) = 1;
  return 0;
}

int32_t auto_save10() {
  auto_mes_disp(secret_no + first_unlock_notice);
  if (timer() != 0) {
    if (confirm_or_cancel()) {
      // Zeroing the timer lets the tests below move on in this same call; one press skips one
      // notice, not the rest.
      timer() = 0;
    } else {
      timer()--;
    }
  }
  if (timer() != 0) return 1;
  if ((sys_u8(sys_unlocks) & unlock_notice_bits) != 0) {
    timer() = 600;
    take_next_notice();
    return 1;
  }
  // Saving waits until the last notice is gone, and the system data written then follows the
  // unlocks made in auto_save00.
  if (CS_Option_Work[option_auto_save] != 0) {
    to_check_step();
    return 1;
  }
  sys_u8(sys_saving) = 0;
  return 0;
}

}  // extern "C"
