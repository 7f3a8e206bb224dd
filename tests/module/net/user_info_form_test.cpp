// The user information form: its number reader, the mail address check, the cursor table, and
// the form driven by pad words through its pages, fields, dialogs and endings.
#include "tests/module/net/select_screens_fixture.h"

using namespace ss_test;

namespace {

// The frame helpers call this once a frame. It returns -1 while the screen is running and the
// stored result once step 3 has been reached.
int32_t form(uint32_t a) { return netEnter_UserInfomarion(a); }

// Built, faded in, on state 0 with the decided flag cleared.
void open_form(uint8_t mode = 0) {
  // The mode has to be stored after the reset and before the first frame, because the form picks
  // its page pieces by it while building.
  fresh_screens();
  work()->mode = mode;
  frame(form);
  frame(form);
}

// Decide on the cursor's position: the press, the 16-frame pause, then the action's frame.
void decide_at(uint8_t position) {
  // Writing the cursor directly skips the cursor table and leaves the page alone, so the caller
  // must already be on the page that holds the position: 0 to 5 on page 0, 6 and up on page 1.
  work()->cursor = position;
  frame(form, net_pad_ok);
  frames(form, 16);
  frame(form);
}

char* field(uint8_t* f) { return reinterpret_cast<char*>(f); }

struct sprite_text {
  float x, y;
  char text[130];
};
sprite_text drawn[16];
int32_t drawn_count;
// Bound in place of the sprite text call. It keeps the first 16 texts but goes on counting, so a
// count check still notices surplus draws while the array is not overrun.
void rec_text(uint32_t, float x, float y, float, uint32_t s) {
  if (drawn_count < 16) {
    drawn[drawn_count] = {x, y, {}};
    // The assignment above zeroed the text, so stopping one byte short leaves a terminator on a
    // long string.
    strncpy(drawn[drawn_count].text, port_at<char>(s), sizeof drawn[0].text - 1);
  }
  drawn_count++;
}

}  // namespace

// A comma takes up no decimal place, while a space counts as a zero digit: "1 2" gives 2 + 0 * 10
// + 1 * 100 = 102. A letter or a byte of 0x80 turns the result into -1. The sum wraps at 32 bits,
// so 4294967297, which is 2^32 + 1, gives 1.
TEST(user_info_form, str2money_reads_digits_spaces_and_commas_from_the_right) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"1,234", 1234}, {" 12", 12}, {"12a", -1}, {"\x80", -1}, {"", 0}, {"1 2", 102}, {"4294967297", 1}};
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.text, k++);
    // str2money takes a 32-bit module address, so the text has to lie in module memory; these
    // bytes of network_work serve as scratch space.
    strcpy(reinterpret_cast<char*>(network_work + 600), c.text);
    EXPECT_EQ(str2money(port_addr(network_work + 600)), c.value);
  }
}

// An address needs something before the @ and a dot after it, so "a.b@c" is refused although it
// has both signs.
TEST(user_info_form, the_mail_check_keeps_a_sound_address_and_erases_the_others) {
  const struct {
    const char* address;
    bool kept;
  } cases[] = {{"a@b.c", true}, {"@b.c", false}, {"a@bc", false}, {"a.b@c", false}, {"a!@b.c", false},
               {"a@b.c\x7f", true}, {"a@b.c\x85", false}, {"", false}};
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.address, k++);
    fresh_screens();
    USER_PROF* u = user_profile();
    // The fill puts non-zero bytes behind the terminator, so the comparison with zeros shows that
    // the whole 128 bytes are erased and not just the first.
    memset(u->mail_address, 'x', sizeof u->mail_address);
    strcpy(field(u->mail_address), c.address);
    Check_AttoMark();
    if (c.kept) {
      EXPECT_STREQ(field(u->mail_address), c.address);
      EXPECT_EQ(sound_count, 0);
    } else {
      uint8_t zero[128] = {};
      EXPECT_EQ(memcmp(u->mail_address, zero, sizeof zero), 0);
      EXPECT_EQ(sound_count, 1);
      EXPECT_EQ(sounds[0], 147);
    }
  }
}

// The sound answers the input, not the movement: pad 0x1 leaves the cursor at 0 or 12 and still
// plays it. Key 0x2B runs from 5 to 0, and with modifier 0x02 from 0 to 5, so it wraps within the
// first page.
TEST(user_info_form, the_cursor_follows_its_table_by_pad_and_keys_and_stays_on_a_bad_entry) {
  const struct {
    uint16_t pad;
    uint8_t key, modifiers;
    int32_t from, to;
    bool sound;
  } cases[] = {
      {0x2, 0, 0, 0, 1, true},    {0x1, 0, 0, 0, 0, true},       {0, 0x51, 0, 2, 3, true},   {0x8, 0, 0, 10, 11, true},
      {0, 0x4F, 0, 10, 11, true}, {0, 0x50, 0, 11, 10, true},    {0, 0x2B, 0, 5, 0, true},   {0, 0x2B, 0x02, 0, 5, true},
      {0, 0, 0, 4, 4, false},     {0x1, 0, 0, 12, 12, true},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("lever", k++);
    fresh_screens();
    pad(c.pad);
    kbd[2] = c.key;
    kbd[3] = c.modifiers;
    EXPECT_EQ(Check_InputLever(c.from), c.to);
    EXPECT_EQ(sound_count, c.sound ? 1 : 0);
  }
  CASE("table value past the positions", 0);
  fresh_screens();
  // A position's row has seven entries, so 7 * 3 + 2 = 23 is the one pad 0x2 reads at position 3.
  // A target of 40 must leave the cursor where it is.
  cursor_number_tbl[7 * 3 + 2] = 40;
  pad(0x2);
  EXPECT_EQ(Check_InputLever(3), 3);
}

TEST(user_info_form, the_form_builds_its_pages_and_cancels_back_a_page_then_out) {
  open_form(1);
  NW_MENU_WORK* w = work();
  EXPECT_EQ(w->step, 1);
  ASSERT_EQ(fade_count, 1);
  EXPECT_EQ(fades[0].frames, 60u);
  EXPECT_EQ(fades[0].kind, 0);
  // Four page pieces of the change form and the cursor.
  int32_t page_pieces = 0, cursors = 0;
  // Links are 32-bit module addresses and 0 ends the list. A work stores its move as a slot value,
  // which is why the functions go through port_slot_of before they are compared.
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    NET_EFF* e = net_eff(work_at(a));
    if (e->move == port_slot_of(&tk_eff0_mv)) {
      page_pieces++;
      EXPECT_EQ(e->link, port_data_addr_network_work);
      if (e->part == 34) EXPECT_EQ(e->x, -109.5f);
    }
    cursors += e->move == port_slot_of(&tk_eff_cursor1_mv) ? 1 : 0;
  }
  EXPECT_EQ(page_pieces, 4);
  EXPECT_EQ(cursors, 1);

  USER_PROF* u = user_profile();
  strcpy(field(u->number1), "0123");
  strcpy(field(u->text1), "T");
  strcpy(field(u->code7), "123");
  strcpy(field(u->text3), "T");
  u->age = 7;
  decide_at(5);  // the required fields are filled: the page turns
  EXPECT_EQ(w->sub_step, 2);
  frame(form);
  EXPECT_EQ(w->page, 1);
  EXPECT_EQ(w->cursor, 6);
  frame(form);
  // Starting from 8 shows that cancel puts the cursor at 0, not six positions back.
  w->cursor = 8;
  frame(form, net_pad_cancel);
  EXPECT_EQ(w->page, 0);
  EXPECT_EQ(w->cursor, 0);
  EXPECT_EQ(w->step, 1);
  // Page 0 has no page before it, so the same button now starts the fade-out with result 1. The
  // caller gets that result only after the fade, from step 3.
  frame(form, net_pad_cancel);
  EXPECT_EQ(w->step, 2);
  EXPECT_EQ(w->result, 1);
  EXPECT_EQ(frames(form, 39), -1);
  EXPECT_EQ(w->step, 2);
  EXPECT_EQ(fades[fade_count - 1].frames, 40u);
  EXPECT_EQ(fades[fade_count - 1].kind, 1);
  EXPECT_EQ(frame(form), -1);  // the 40th frame of the fade ends the step
  EXPECT_EQ(w->step, 3);
  EXPECT_EQ(frame(form), 1);
}

// The counts start after the frame that opens the dialog. Left alone, it stays for 100 + 231 = 331
// frames and closes on the next, so a press can close it during 332 - 92 = 240 frames.
TEST(user_info_form, an_empty_required_field_shows_dialog_1_deaf_for_92_frames) {
  open_form();
  USER_PROF* u = user_profile();
  strcpy(field(u->number1), "0123");
  strcpy(field(u->text1), "T");
  strcpy(field(u->code7), "123");
  u->age = 7;  // text3 left empty
  decide_at(5);
  NW_MENU_WORK* w = work();
  EXPECT_EQ(w->sub_step, 5);
  frame(form);
  ASSERT_EQ(dialog_count, 1);
  EXPECT_EQ(dialogs[0], 1);
  for (int i = 0; i < 92; i++) frame(form, net_pad_ok);
  EXPECT_EQ(erased_count, 0);
  frame(form, net_pad_ok);  // the 93rd frame hears it
  EXPECT_EQ(erased_count, 1);

  open_form();
  decide_at(5);
  frame(form);
  kbd[2] = 0x28;  // Enter does not close it
  frames(form, 100);
  kbd[2] = 0;
  frames(form, 231);
  EXPECT_EQ(erased_count, 0);
  frame(form);  // the 332nd frame closes it by itself
  EXPECT_EQ(erased_count, 1);
  EXPECT_EQ(erased[0], 1);
  frames(form, 12);
  EXPECT_EQ(work()->sub_step, 0);
  EXPECT_EQ(work()->page, 0);
}

TEST(user_info_form, register_answered_yes_ends_with_result_0_even_without_a_mail_address) {
  open_form();
  NW_MENU_WORK* w = work();
  // Setting the page directly bypasses the required-field check that guards the page turn, so a
  // blank profile gets as far as the register dialog.
  w->page = 1;
  decide_at(11);
  frame(form);
  ASSERT_EQ(dialog_count, 1);
  EXPECT_EQ(dialogs[0], 2);
  // The answer starts on 1, which is no, so confirming without moving does not register.
  EXPECT_EQ(w->answer, 1);
  frames(form, 32);
  frame(form, 0x1);  // up: yes
  EXPECT_EQ(w->answer, 0);
  frame(form, net_pad_ok);
  EXPECT_EQ(dialog_signal, 1);
  frames(form, 16);
  EXPECT_EQ(erased_count, 1);
  frames(form, 12);
  EXPECT_EQ(w->step, 2);
  EXPECT_EQ(w->result, 0);
  frames(form, 40);
  EXPECT_EQ(frame(form), 0);
  EXPECT_EQ(user_profile()->mail_address[0], 0);

  CASE("no returns to the form", 1);
  open_form();
  work()->page = 1;
  decide_at(11);
  // One frame opens the dialog and 33 pass its wait. The 28 frames after the press are the 16 of
  // the pause and the 12 of the closing.
  frames(form, 34);
  frame(form, net_pad_ok);  // the answer stays on no
  frames(form, 28);
  EXPECT_EQ(work()->step, 1);
  EXPECT_EQ(work()->sub_step, 0);
}

// kb_answer plays the keyboard entry: 0 is still typing, 1 is committed and -1 is cancelled. It
// goes back to 0 between fields so that an old answer does not end the next entry.
TEST(user_info_form, committed_fields_are_padded_checked_and_stored) {
  open_form();
  USER_PROF* u = user_profile();
  NW_MENU_WORK* w = work();
  memset(u->code7, '9', sizeof u->code7);
  decide_at(3);
  EXPECT_EQ(kb_text, port_data_addr_user_prof + 512);
  EXPECT_EQ(kb_max, 7);
  EXPECT_EQ(kb_kind, 4);
  // The four bytes are three digits and the terminator. Old 9s remain behind them, and the commit
  // has to clear those.
  memcpy(u->code7, "123", 4);  // typed: the entry ends it
  kb_answer = 1;
  frame(form);
  const uint8_t code[10] = {'1', '2', '3', 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(memcmp(u->code7, code, sizeof code), 0);
  EXPECT_EQ(w->sub_step, 0);

  kb_answer = 0;
  frame(form);
  decide_at(2);
  EXPECT_STREQ(reinterpret_cast<char*>(tmp_age), "0");
  EXPECT_EQ(kb_text, port_data_addr_tmp_age);
  EXPECT_EQ(kb_max, 2);
  // The age goes through a number and back, so the leading zero is lost from the text as well.
  strcpy(reinterpret_cast<char*>(tmp_age), "07");
  kb_answer = 1;
  frame(form);
  EXPECT_EQ(u->age, 7);
  EXPECT_STREQ(reinterpret_cast<char*>(tmp_age), "7");

  kb_answer = 0;
  w->page = 1;
  frame(form);
  decide_at(7);
  // 127 characters and a terminator fill the 128 bytes of the address.
  EXPECT_EQ(kb_max, 127);
  EXPECT_EQ(kb_kind, 1);
  strcpy(field(u->mail_address), "a@bc");
  kb_answer = -1;  // cancelled: no check
  frame(form);
  EXPECT_STREQ(field(u->mail_address), "a@bc");
  kb_answer = 0;
  frame(form);
  // The same text is now committed, and the check erases it because no dot follows the @.
  decide_at(7);
  kb_answer = 1;
  frame(form);
  EXPECT_EQ(u->mail_address[0], 0);
}

TEST(user_info_form, the_direct_mail_choice_is_taken_after_its_pause) {
  open_form();
  NW_MENU_WORK* w = work();
  w->page = 1;
  decide_at(9);
  frame(form);
  EXPECT_EQ(w->sub_step, 4);
  EXPECT_EQ(w->cursor2, 0);
  frame(form, 0x2);
  EXPECT_EQ(w->cursor2, 1);
  frame(form, net_pad_cancel);  // cancel does nothing here
  EXPECT_EQ(w->sub_step, 4);
  frame(form, net_pad_ok);
  EXPECT_EQ(w->decided2, 1);
  // The choice is stored only when the 16-frame pause is over, so d_mail still reads 0 after 15.
  frames(form, 15);
  EXPECT_EQ(user_profile()->d_mail, 0);
  frame(form);
  EXPECT_EQ(user_profile()->d_mail, 1);
  EXPECT_EQ(w->decided2, 2);
  EXPECT_EQ(w->sub_step, 0);
}

TEST(user_info_form, the_pages_draw_their_fields_cut_and_placed) {
  fresh_screens();
  port_test::bind(nm_call::nfDisp_Sprite, &rec_text);
  USER_PROF* u = user_profile();
  strcpy(field(u->number1), "0123");
  memset(u->text1, 'A', 30);
  strcpy(field(u->code7), "1234567");
  memset(u->text3, 'B', 60);
  u->text3[43] = 0x82;  // a two-byte character across the 44-byte limit
  strcpy(reinterpret_cast<char*>(tmp_age), "7");
  drawn_count = 0;
  entry_disp_dataN(0);
  ASSERT_EQ(drawn_count, 6);
  EXPECT_STREQ(drawn[0].text, "0123");
  EXPECT_EQ(strlen(drawn[1].text), 24u);
  EXPECT_STREQ(drawn[2].text, "7");
  float one_digit = drawn[2].x;
  // code7 is one field in the profile but is drawn as two texts on one line, three digits and then
  // four.
  EXPECT_STREQ(drawn[3].text, "123");
  EXPECT_STREQ(drawn[4].text, "4567");
  EXPECT_EQ(drawn[4].x, 200.0f);
  EXPECT_EQ(drawn[4].y, drawn[3].y);
  // A cut at 44 bytes would keep the lead byte 0x82 without its second byte, so the text ends one
  // byte earlier.
  EXPECT_EQ(strlen(drawn[5].text), 43u);
  strcpy(reinterpret_cast<char*>(tmp_age), "17");
  drawn_count = 0;
  entry_disp_dataN(0);
  // The second digit moves the start 12 to the left, which keeps the last digit of the age in
  // place.
  EXPECT_EQ(one_digit - drawn[2].x, 12.0f);

  u->d_mail = 1;
  memset(u->mail_address, 'm', 40);
  drawn_count = 0;
  entry_disp_dataN(1);
  ASSERT_EQ(drawn_count, 4);
  EXPECT_EQ(strlen(drawn[1].text), 26u);
  EXPECT_STREQ(drawn[3].text, "NO");
  drawn_count = 0;
  entry_disp_dataN(2);
  EXPECT_EQ(drawn_count, 0);
  port_test::unbind(nm_call::nfDisp_Sprite);
}
