// What the network select menu's own screens share: the player's user record the information
// form edits, the form's and the rules screen's bounds, and the routines of other areas they
// call through pointers a test may point at recorders.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/routine_pointer.h"

// The user record (user_prof): the form's nine fields in their order.
struct USER_PROF {
  uint8_t number1[128];       // +0: half-width digits, required
  uint8_t number2[128];       // +128
  uint8_t mail_address[128];  // +256: checked when committed
  uint8_t text1[64];          // +384: required
  uint8_t text2[64];          // +448
  uint8_t code7[10];          // +512: seven digits, required
  uint8_t text3[128];         // +522: required
  uint8_t age;                // +650: required (not 0)
  uint8_t d_mail;             // +651: 0 direct mail wanted, 1 not
};
static_assert(offsetof(USER_PROF, number2) == 128);
static_assert(offsetof(USER_PROF, mail_address) == 256);
static_assert(offsetof(USER_PROF, text1) == 384);
static_assert(offsetof(USER_PROF, text2) == 448);
static_assert(offsetof(USER_PROF, code7) == 512);
static_assert(offsetof(USER_PROF, text3) == 522);
static_assert(offsetof(USER_PROF, age) == 650);
static_assert(offsetof(USER_PROF, d_mail) == 651);
static_assert(sizeof(USER_PROF) == 652);

inline USER_PROF* user_profile() { return reinterpret_cast<USER_PROF*>(user_prof); }

// The form's positions: page 0 holds 0-5, page 1 6-11.
constexpr uint32_t form_positions = 12;
// The regulations the lobby can deliver (reguration_tag_buffer's and reguration_text_buffer's).
constexpr uint32_t regulation_slots = 10;
// The rules index's sections (sub_kiyaku_tbl's entries).
constexpr uint32_t rule_sections = 16;

namespace ss_call {
extern port_routine<void()> memory_card_move_init;
extern port_routine<int32_t(int32_t)> memory_card_move;
extern port_routine<int32_t(uint8_t*)> check_kinsi;
extern port_routine<void(float)> nfSetTrnsl;
}  // namespace ss_call
