// Each side's own life beside the fight: the join prompt of an empty side, the watch while it
// plays, the continue countdown, the ranking name entry and the game-over message. Run for both
// sides every game frame through pl_over_jmp__102 by the side's state (PLW +1228).
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/flow/survival.h"
#include "game/flow/sys.h"
#include "game/menus/ranking.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/table_call.h"

namespace side_call {

// Each slot starts on the global routine of the same name. The leading :: is needed, because
// inside this namespace the bare name means the slot being defined.
side_print GTrPrint{::GTrPrint, ::GTrPrint};
port_routine<void(PLW*)> to_game_init{::to_game_init, ::to_game_init};
port_routine<void(PLW*)> BossModeCk{::BossModeCk, ::BossModeCk};
port_routine<int32_t(PLW*)> name_time_limit{::name_time_limit, ::name_time_limit};
port_routine<void(PLW*)> slang_check{::slang_check, ::slang_check};
port_routine<void(PLW*)> ne_flash_sub{::ne_flash_sub, ::ne_flash_sub};
port_routine<void()> name_entry_set{::name_entry_set, ::name_entry_set};
port_routine<WORK*()> continue_set00{::continue_set00, ::continue_set00};
port_routine<void(PLW*)> next_stage_set{::next_stage_set, ::next_stage_set};
port_routine<int32_t(int32_t, int32_t)> Pl_color_set{::Pl_color_set, ::Pl_color_set};
port_routine<void(int32_t)> fog_init{::fog_init, ::fog_init};
port_routine<void(int32_t)> light_set{::light_set, ::light_set};
port_routine<void(WORK*)> sand_storm{::sand_storm, ::sand_storm};
port_routine<int32_t()> AutoSave{::AutoSave, ::AutoSave};

}  // namespace side_call

namespace {

namespace sc = side_call;

constexpr uint16_t start_button = 0x8000;
// Six bits, 4 to 6 and 8 to 10; a press of any one of them counts as a confirm.
constexpr uint16_t attack_buttons = 0x770;
constexpr uint16_t lever_up = 0x1;
constexpr uint16_t lever_down = 0x2;
constexpr int16_t cursor_back = 48;
constexpr int16_t cursor_end = 49;
constexpr int16_t letters = 50;  // 48 letters, back and end
// One past the last place, 9, so rank_write skips a side that holds it.
constexpr uint8_t not_ranked = 10;

// The byte straight after the state selects the entry in the step tables of pl_move and pl_entry,
// so the two bytes must stay neighbours.
uint8_t& sub_step(PLW* p) { return reinterpret_cast<uint8_t*>(&p->participation)[1]; }  // +1229

const PSW_REC& pad(const PLW* p) { return Psw[p->side_no & 1]; }

uint32_t side_x(const PLW* p, int32_t x1, int32_t x2) { return p->side_no == 1 ? x2 : x1; }

// A text of the game data, printed only when it ends within its table.
void print_text(const PLW* p, int32_t x1, int32_t x2, const uint8_t* text, size_t size) {
  // Size is the room the text has in its table. Without a zero byte in that range the print would
  // read on into other data, so the text is reported and dropped.
  if (memchr(text, 0, size) == nullptr) {
    port_asm_hole("per-side text without an end");
    return;
  }
  sc::GTrPrint(side_x(p, x1, x2), sys_work()->config_set, 9, reinterpret_cast<const char*>(text));
}

// The count format converts integers only (a gameplay plugin may patch game data).
void print_count(const PLW* p, int32_t n) {
  if (!suv_time_format_ok(pl_count_mes, sizeof pl_count_mes)) {
    port_asm_hole("pl_continue: count format");
    return;
  }
  char text[64];
  // The two zeros give further integer conversions in the format something to read. A long result
  // is cut to the 63 characters that fit the buffer.
  snprintf(text, sizeof text, reinterpret_cast<const char*>(pl_count_mes), n, 0, 0);
  sc::GTrPrint(side_x(p, 71, 429), sys_work()->config_set, 9, text);
}

bool frozen(const SYSTEM_WORK* s) { return s->flag46 != 0 || CS_Pause_Work[0] != 0 || s->join_hold != 0; }

// The bits of name_letters mark which letters were accepted. With none set the side gets a random
// name, and the mask becomes 7 as if all three had been entered.
void checked_or_default(PLW* p) {
  if (p->name_letters != 0) {
    sc::slang_check(p);
  } else {
    rank_random_name(p->rank_name);
    p->rank_name[3] = '*';
    p->name_letters = 7;
  }
}

// The lever part of a letter step: up and down show the name and move the cursor, else it blinks.
void lever_step(PLW* p) {
  const PSW_REC& k = pad(p);
  if (((k.sw_new | k.repeat) & (lever_up | lever_down)) != 0) {
    ne_flash_reset(p);
  } else {
    sc::ne_flash_sub(p);
  }
  // Compares the whole word, not single bits: up and down pressed together give 3, which matches
  // neither branch, so the name is shown but the cursor stays.
  if (k.sw_new == lever_down || k.repeat == lever_down) {
    p->name_cursor = static_cast<int16_t>((p->name_cursor + 1) % letters);
    name_entry_sound(154);
  } else if (k.sw_new == lever_up || k.repeat == lever_up) {
    // Adding 50 before taking one off keeps the remainder from going negative: from 0 the cursor
    // goes to 49, the end mark.
    p->name_cursor = static_cast<int16_t>((p->name_cursor + letters - 1) % letters);
    name_entry_sound(154);
  }
}

// The name into the entry the result took; nothing for the overflow slot or a play style past
// the tables of its kind.
void rank_write(uint32_t table, uint32_t place, const PLW* p) {
  if (table >= rank_tables || place > 9) return;
  RANK_ENTRY* e = &rank_table(table)[place];
  e->named = 1;
  memcpy(e->name, p->rank_name, 3);
}

// Puts the side back to the values of one nobody has joined. pl_over ends here, whether its count
// ran out or start was held.
void empty_side(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  p->extra_stage = 0;
  p->continue_count = 0;
  p->continue_frames = 0;
  p->participation = 0;
  memset(p->gap1368, 0, sizeof p->gap1368);
  p->game_over[0] = not_ranked;
  p->game_over[1] = not_ranked;
  p->continues = 0;
  p->new_player = 1;
  p->score = 100000;
  p->clear_bonus = 0;
  p->side_flags = 0;
  p->wins = 0;
  memset(p->arcade_state, 0, sizeof p->arcade_state);
  p->survival_wins = 0;  // +1350 and +1351
  p->stages_cleared = 0;
  uint32_t side = p->side_no & 1;
  s->arcade330[side] = 0;
  s->arcade332[side] = 0;
  s->arcade380[side] = 0;
  s->arcade378[side] = 0;
  sc::BossModeCk(p);
  s->joined &= static_cast<uint8_t>(~p->side_bit);  // only this side's bit, never a borrow
}

}  // namespace

extern "C" {

// The sign of join_prompt picks the behaviour: above 0 only a waiting text is shown, below 0
// nothing, and at 0 the join text is shown and start is read.
void pl_wait(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  if (s->past_limit != 0 || s->flag46 != 0 || CS_Pause_Work[0] != 0 || s->join_hold != 0) return;
  if (s->root_step == 5 || s->game_mode == 2 || s->game_mode == 3) return;
  if (s->join_prompt > 0) {
    // The table holds two texts of 32 bytes each; mode 1 uses the first and the other modes the
    // second.
    const uint8_t* text = pl_wait_mes + (s->game_mode == 1 ? 0 : 32);
    print_text(p, 50, 408, text, 32);
    return;
  }
  if (s->join_prompt < 0) return;
  // The count is reloaded with 40 and drops to 39 in the same call, so continue_frames steps once
  // every 40 calls and runs 0, 1, 2, 3, 0.
  if (p->continue_count == 0) {
    p->continue_count = 40;
    p->continue_frames = static_cast<int16_t>((p->continue_frames + 1) & 3);
  }
  p->continue_count = static_cast<int16_t>(p->continue_count - 1);
  print_text(p, 15, 373, pl_join_mes, sizeof pl_join_mes);
  // Tests the held state, not a new press, so a start button already down joins on the first frame
  // the prompt allows it.
  if ((pad(p).sw & start_button) == 0) return;
  sc::to_game_init(p);
  to_attend_sub(p);
}

void pl_move(PLW* p) {
  port_table_call<void(PLW*)>(pl_move_jmp__149, sub_step(p), "pl_move_jmp__149", p);
}

void pl_move00(PLW* p) { sub_step(p) = 1; }

// Waits while the side is listed as playing or as a challenger. Losing both bits, or past_limit
// being set, sends it to step 2, where pl_move02 decides between continue and game over.
void pl_move01(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  bool in_game = ((s->sides_in | s->challenger) & p->side_bit) != 0;
  if (!in_game || s->past_limit != 0) sub_step(p) = 2;
}

void pl_move02(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  // Leaves before the results are copied, so the result fields keep their earlier values on this
  // path.
  if (s->no_part != 0) {
    to_over_sub(p);
    return;
  }
  // Places without a member keep the character '0'. The member count is capped at 4 so that the
  // copy stays within the team list.
  memset(p->result_team, '0', sizeof p->result_team);
  uint32_t members = p->team_count < 4 ? p->team_count : 4;
  memcpy(p->result_team, p->team_char, members);
  p->continue_1390 = p->wins;
  p->result_score = static_cast<int32_t>(p->score);
  p->result_groove = p->team_groove;
  p->result_time = static_cast<uint32_t>(s->fight_frames);
  p->result_wins = p->survival_wins;
  // past_limit allows this path even when continue_ok is 0. pl_continue then skips its countdown
  // and goes straight on to to_over_sub, unless past_limit has been cleared by then.
  bool may_continue = s->no_boss == 0 && (s->continue_ok != 0 || s->past_limit != 0) && s->versus == 0;
  if (may_continue) {
    to_continue_sub(p);
  } else {
    to_over_sub(p);
  }
}

void pl_continue(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  // Added, not ORed, so the side's bit must be clear on entry: with side bit 1, adding it twice
  // gives 2, which is the other side's bit.
  s->cont_side = static_cast<uint8_t>(s->cont_side + p->side_bit);
  if (s->past_limit == 0) {
    if (frozen(s)) return;
    int16_t f = p->continue_frames;
    p->continue_frames = static_cast<int16_t>(f - 1);
    if (f == 1) {  // the first count lasts 80 frames, the others 120
      p->continue_frames = 120;
      p->continue_count = static_cast<int16_t>(p->continue_count - 1);
    }
    if (p->continue_count != 0) {
      // The number shown is one less than the count: a count of 10 shows 9, and a count of 1 shows
      // 0 for its whole length.
      print_count(p, p->continue_count - 1);
      // There is no return after a continue. The tests below still run, and the count left by the
      // calls here decides whether the routine stops or goes on to to_over_sub.
      if ((pad(p).sw & start_button) != 0) {
        to_continue_init(p);
        to_attend_sub(p);
        Sound_Heart_SYSTEM(0, 124);
        VorqSnd_cm_sd_Req(146, 8);
        // Picks one of 125, 126 and 127. The draw comes from the sequence all callers share, so
        // adding or removing one shifts every later random result.
        Sound_Heart_SYSTEM(0, static_cast<int32_t>(125 + Rnd_copy() % 3));
        VorqSnd_sl_vo_Req(7, 8);
        sdStreamStopN();
      }
      // An attack press takes off one count, but only from 8 down. The frames left are not
      // reloaded, so the next count lasts just the rest of the current one. A press at 1 makes it
      // 0 and ends the countdown in this call.
      bool counting = p->continue_count >= 1 && p->continue_count <= 8 && p->participation == 2;
      if (counting && (pad(p).sw_new & attack_buttons) != 0) {
        p->continue_count = static_cast<int16_t>(p->continue_count - 1);
      }
      if (p->continue_count != 0) return;
    }
  }
  // The side leaves the countdown: its bit comes off once, however the count reached 0.
  s->cont_side = static_cast<uint8_t>(s->cont_side - p->side_bit);
  to_over_sub(p);
}

void pl_entry(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  // At root step 5 the name entry keeps running even while the game is frozen.
  if (s->root_step != 5 && frozen(s)) return;
  port_table_call<void(PLW*)>(pl_entry_jmp__237, sub_step(p), "pl_entry_jmp__237", p);
}

void pl_entry_mv00(PLW* p) {
  if (sc::name_time_limit(p) != 0) return;
  // After the third letter name_step is 3; the clamp keeps the index and the bit on letter 2.
  uint32_t at = p->name_step < 3 ? p->name_step : 2;
  if ((pad(p).sw_new & attack_buttons) != 0) {
    ne_flash_reset(p);
    // Each attack press adds 300 to continue_frames, whichever choice it makes.
    p->continue_frames = static_cast<int16_t>(p->continue_frames + 300);
    int16_t c = p->name_cursor;
    if (c == cursor_end) {
      name_entry_sound(146);
      checked_or_default(p);
      ne_to_end(p);
    } else if (c == cursor_back) {
      // Back from step 1 marks letter 1 with '+', returns to letter 0, clears its bit (1 ^ 1 = 0)
      // and puts the cursor on the letter chosen there before.
      p->rank_name[at] = '+';
      if (at == 0) {
        p->rank_name[0] = 0;
      } else {
        at--;
      }
      p->name_step = static_cast<uint8_t>(at);
      p->name_letters ^= static_cast<uint8_t>(1u << at);
      p->name_cursor = p->rank_name[at];
      name_entry_sound(156);
    } else {
      name_entry_sound(155);
      p->name_letters |= static_cast<uint8_t>(1u << at);
      p->name_step = static_cast<uint8_t>(at + 1);
      if (at == 2) {  // after the third letter: the end or back choice
        p->name_cursor = 0;
        p->rank_name[3] = '1';
      }
    }
    return;
  }
  lever_step(p);
  // The letter under the cursor is stored on every frame without an attack press, so accepting it
  // only has to set its bit and move on.
  p->rank_name[at] = static_cast<uint8_t>(p->name_cursor);
}

void pl_entry_mv01(PLW* p) {
  if (sc::name_time_limit(p) != 0) return;
  if ((pad(p).sw_new & attack_buttons) != 0) {
    ne_flash_reset(p);
    // An odd cursor is back, an even one is end. Back clears the third letter's bit, 7 ^ 4 = 3,
    // and restores the cursor from that letter so it can be changed.
    if ((p->name_cursor & 1) != 0) {
      p->continue_frames = static_cast<int16_t>(p->continue_frames + 300);
      p->rank_name[3] = '*';
      p->name_step = 2;
      p->name_cursor = p->rank_name[2];
      p->name_letters ^= 4;
      name_entry_sound(156);
    } else {
      sc::slang_check(p);
      ne_to_end(p);
      name_entry_sound(146);
    }
    return;
  }
  lever_step(p);
  // lever_step wraps at 50, an even number, so the lowest bit still flips on a wrap: up from 0
  // gives 49, which becomes 1.
  p->name_cursor &= 1;
  p->rank_name[3] = p->name_cursor == 0 ? '1' : '0';
}

// Ends the entry without a button press, keeping the letters accepted so far or taking a random
// name if there are none.
void pl_entry_mv02(PLW* p) {
  checked_or_default(p);
  ne_to_end(p);
}

void pl_entry_mv03(PLW* p) {
  p->continue_count = static_cast<int16_t>(p->continue_count - 1);
  if (p->continue_count != 0) {
    if (p->continue_frames > 0) {
      p->continue_frames = static_cast<int16_t>(p->continue_frames - 1);
      p->blink_timer = static_cast<int16_t>(p->blink_timer - 1);
      // Reloading with 1 makes the name flip on every frame from here on, until continue_frames
      // reaches 0 and it is left showing.
      if (p->blink_timer == 0) {
        p->name_shown ^= 1;
        p->blink_timer = 1;
      }
      if (p->continue_frames == 0) {
        p->name_shown = 1;
        p->blink_timer = 40;
      }
    }
    return;
  }
  p->name_cursor = 0;
  p->participation = 4;
  p->name_step = 0;
  p->name_shown = 0;
  p->continue_count = 60;
  p->continue_frames = 0;
  // '0' and '1' are 48 and 49, the cursor values of back and end. A cell still holding one of them
  // is a choice mark, not a letter, and must not reach the ranking.
  for (uint8_t& b : p->rank_name) {
    if (b == '0' || b == '1') b = '*';
  }
  uint32_t style = sys_work()->match_format;
  // Mode 1 writes one table, 6 or 7. The other modes write two: format 1 fills tables 1 and 4,
  // each at its own place, and a place of 10 is skipped.
  if (sys_work()->game_mode == 1) {
    rank_write(style != 0 ? 7 : 6, p->survival_place, p);
  } else if (style <= 2) {
    rank_write(style, p->game_over[0], p);
    rank_write(3 + style, p->game_over[1], p);
  }
}

void pl_over(PLW* p) {
  print_text(p, 78, 436, pl_over_mes, sizeof pl_over_mes);
  // Tests the value from before the decrement, so a count of 60 empties the side on the 60th call.
  // Holding start does it at once.
  int16_t n = p->continue_count;
  p->continue_count = static_cast<int16_t>(n - 1);
  if (n != 1 && (pad(p).sw & start_button) == 0) return;
  empty_side(p);
}

}  // extern "C"
