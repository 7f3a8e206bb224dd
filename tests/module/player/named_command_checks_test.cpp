// The named command checks the lists run as rows: each name a function of the guest symbol table;
// each one's recognizer record, gate order, number, counter flag and strength; the extra tests
// and writes of the members that have them; the two-button and provoke latches over mode 13; the
// air teleport's flag; and, frame by frame, the same answers and writes as the list that runs it.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_row.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/command_list_fixture.h"
#include "tests/module/player/player_fixture.h"

namespace {

using port_test::bind;
using port_test::unbind;
using Check = int32_t (*)(PLW*);
using list_test::calls;
using list_test::Recorders;
using list_test::refuse;

// What sets a check off: its record completing, two punches or two kicks changing together, the
// start button with light kick held, or 0x05's motion and punch pair.
enum class Trigger : uint8_t { motion, punches, kicks, start, teleport };

constexpr int8_t kept = -1;

struct Member {
  const char* name;
  Check check;
  uint8_t char_id;
  Check list;
  Trigger trigger;
  uint16_t record;    // the recognizer's record (motion, teleport)
  int16_t number;     // +512
  int8_t counter;     // +431 after the start (kept: the starter's 1 stays; recorders set 1)
  bool faces;         // +164 := +438
  int8_t strength;    // +322 after the start; kept: untouched (-1)
  const char* calls;  // gates, starter and strength routine in order, every test passing
};

#define U_P "super super_ok super_set combo_punch "
#define U_K "super super_ok super_set combo_kick "
#define U3 "super3 super_ok super_set all_clr "
#define SP_P "S special_set sp_punch "
#define SP_K "S special_set sp_kick "
#define S_ONLY "S special_set "

// Every member of the command checks, with its character, trigger and the list that runs it.
const Member members[] = {
    {"com_aerial", com_aerial, 0x04, pl04_special_ck, Trigger::motion, 768, 8, 1, true, kept, U_K},
    {"com_tanuv", com_tanuv, 0x1e, pl1e_special_ck, Trigger::motion, 728, 3, 1, true, kept, SP_P},
    {"com_plorv", com_plorv, 0x04, pl04_special_ck, Trigger::motion, 760, 7, 1, true, kept, SP_K},
    {"com_dosemar", com_dosemar, 0x08, pl08_special_ck, Trigger::kicks, 0, 12, 1, true, 0, S_ONLY},
    {"com_kilvopa", com_kilvopa, 0x08, pl08_special_ck, Trigger::punches, 0, 11, 1, true, 0, S_ONLY},
    {"com_morivanda", com_morivanda, 0x08, pl08_special_ck, Trigger::motion, 720, 2, 1, true, kept, SP_K},
    {"com_cfb_ck", com_cfb_ck, 0x03, pl03_special_ck, Trigger::motion, 728, 3, 1, true, kept, U_K},
    {"com_cyouhatu", com_cyouhatu, 0x06, pl06_special_ck, Trigger::start, 0, 2, kept, true, kept, S_ONLY},
    {"com_dead", com_dead, 0x16, pl16_special_ck, Trigger::motion, 760, 7, 1, true, 2, U3},
    {"com_wantoba", com_wantoba, 0x1e, pl1e_special_ck, Trigger::motion, 792, 11, 1, true, kept, U_K},
    {"com_ex_fanop", com_ex_fanop, 0x0f, pl0f_special_ck, Trigger::motion, 816, 14, 1, true, kept,
     "super3 super_ok super_set all_clr "},
    {"com_ex_turn_ck", com_ex_turn_ck, 0x20, pl20_special_ck, Trigger::motion, 760, 7, 1, true, 2, U3},
    {"com_f_plorv", com_f_plorv, 0x04, pl04_special_ck, Trigger::motion, 744, 5, 1, true, kept, U_P},
    {"com_f_wemtra", com_f_wemtra, 0x06, pl06_special_ck, Trigger::motion, 752, 6, 1, true, 2, U3},
    {"com_f_fobasle", com_f_fobasle, 0x06, pl06_special_ck, Trigger::motion, 704, 0, 1, true, kept, SP_P},
    {"com_ground", com_ground, 0x05, pl05_special_ck, Trigger::motion, 768, 8, 1, true, kept, U_P},
    {"com_heal", com_heal, 0x1e, pl1e_special_ck, Trigger::motion, 720, 2, 1, true, 2, U3},
    {"com_damplin", com_damplin, 0x02, pl02_special_ck, Trigger::motion, 728, 3, 1, true, kept, U_K},
    {"com_qamp", com_qamp, 0x1e, pl1e_special_ck, Trigger::motion, 776, 9, 1, true, kept, U_P},
    {"com_wimal", com_wimal, 0x02, pl02_special_ck, Trigger::motion, 720, 2, 1, true, kept, SP_P},
    {"com_wimals", com_wimals, 0x02, pl02_special_ck, Trigger::motion, 744, 5, 1, true, kept, U_P},
    {"com_welbo_ck", com_welbo_ck, 0x13, pl13_special_ck, Trigger::motion, 728, 3, 1, true, kept, SP_P},
    {"com_lv3red", com_lv3red, 0x08, pl08_special_ck, Trigger::motion, 776, 9, 1, true, 2, U3},
    {"com_o_wemtra", com_o_wemtra, 0x06, pl06_special_ck, Trigger::motion, 744, 5, 1, true, kept, SP_P},
    {"com_o_tervin", com_o_tervin, 0x06, pl06_special_ck, Trigger::motion, 736, 4, 1, true, kept, U_P},
    {"com_pleasure", com_pleasure, 0x0f, pl0f_special_ck, Trigger::motion, 760, 7, 1, true, 2,
     "super3 btn super_set all_clr "},
    {"com_provoke", com_provoke, 0x02, pl02_special_ck, Trigger::start, 0, 1, kept, true, kept, S_ONLY},
    {"com_provoke_001CE870", com_provoke_001CE870, 0x04, pl04_special_ck, Trigger::start, 0, 0, kept, true, kept,
     S_ONLY},
    {"com_provoke_001DB8D0", com_provoke_001DB8D0, 0x08, pl08_special_ck, Trigger::start, 0, 0, 0, true, kept,
     S_ONLY},
    {"com_provoke_001E7480", com_provoke_001E7480, 0x0b, pl0b_special_ck, Trigger::start, 0, 3, 1, true, kept,
     S_ONLY},
    {"com_provoke_001F82A0", com_provoke_001F82A0, 0x0f, pl0f_special_ck, Trigger::start, 0, 6, 0, true, kept,
     S_ONLY},
    {"com_provoke_0020EFE0", com_provoke_0020EFE0, 0x16, pl16_special_ck, Trigger::start, 0, 6, 0, true, kept,
     S_ONLY},
    {"com_provoke_0022B620", com_provoke_0022B620, 0x1e, pl1e_special_ck, Trigger::start, 0, 0, 0, true, kept,
     S_ONLY},
    {"com_provoke_ck", com_provoke_ck, 0x13, pl13_special_ck, Trigger::start, 0, 6, 0, true, kept, S_ONLY},
    {"com_prv_ck", com_prv_ck, 0x03, pl03_special_ck, Trigger::start, 0, 4, 0, true, kept, S_ONLY},
    {"com_qrally", com_qrally, 0x04, pl04_special_ck, Trigger::kicks, 0, 4, 1, true, 0, S_ONLY},
    {"com_r_frupa", com_r_frupa, 0x08, pl08_special_ck, Trigger::motion, 752, 6, 1, true, kept, U_K},
    {"com_plenquor", com_plenquor, 0x16, pl16_special_ck, Trigger::motion, 728, 3, 1, true, kept, U_P},
    {"com_rally", com_rally, 0x04, pl04_special_ck, Trigger::punches, 0, 3, 1, true, 0, S_ONLY},
    {"com_nidelu", com_nidelu, 0x16, pl16_special_ck, Trigger::motion, 704, 0, 1, true, kept, SP_P},
    {"com_s_bodrine", com_s_bodrine, 0x08, pl08_special_ck, Trigger::motion, 768, 8, 1, true, kept, U_K},
    {"com_falmo", com_falmo, 0x04, pl04_special_ck, Trigger::motion, 712, 1, 1, true, kept, SP_P},
    {"com_snc_ck", com_snc_ck, 0x03, pl03_special_ck, Trigger::motion, 712, 1, 1, true, kept, SP_P},
    {"com_sp_bomb_ck", com_sp_bomb_ck, 0x17, pl17_special_ck, Trigger::motion, 744, 5, kept, true, kept, SP_P},
    {"com_sp_core_ck", com_sp_core_ck, 0x1b, pl1b_special_ck, Trigger::motion, 776, 9, 1, true, kept, SP_P},
    {"com_sp_dance_ck", com_sp_dance_ck, 0x1d, pl1d_special_ck, Trigger::motion, 768, 8, 1, true, kept, U_K},
    {"com_sp_kromu_ck", com_sp_kromu_ck, 0x1b, pl1b_special_ck, Trigger::motion, 760, 7, 1, true, kept, U_K},
    {"com_sp_elect_ck", com_sp_elect_ck, 0x17, pl17_special_ck, Trigger::motion, 784, 10, 1, true, kept, U_P},
    {"com_sp_flash_ck", com_sp_flash_ck, 0x1d, pl1d_special_ck, Trigger::motion, 760, 7, 1, true, kept, U_K},
    {"com_sp_hasvendric_ck", com_sp_hasvendric_ck, 0x17, pl17_special_ck, Trigger::motion, 776, 9, 1, true, kept,
     U_P},
    {"com_sp_fanop", com_sp_fanop, 0x0f, pl0f_special_ck, Trigger::motion, 736, 4, 1, true, kept, U_P},
    {"com_sp_fanop_ck", com_sp_fanop_ck, 0x0b, pl0b_special_ck, Trigger::motion, 744, 5, 1, true, kept, U_P},
    {"com_sp_vaxo_ck", com_sp_vaxo_ck, 0x13, pl13_special_ck, Trigger::motion, 704, 0, 1, true, kept, U_P},
    {"com_sp_vaxo_ck_00224890", com_sp_vaxo_ck_00224890, 0x1c, pl1c_special_ck, Trigger::motion, 760, 7, 1, true,
     kept, U_P},
    {"com_sp_rupo_k_ck", com_sp_rupo_k_ck, 0x1c, pl1c_special_ck, Trigger::motion, 776, 9, 1, true, kept, U_K},
    {"com_sp_rupo_p_ck", com_sp_rupo_p_ck, 0x1c, pl1c_special_ck, Trigger::motion, 768, 8, 1, true, kept, U_P},
    {"com_sp_hyaku_ck", com_sp_hyaku_ck, 0x1c, pl1c_special_ck, Trigger::motion, 728, 3, 1, true, kept, SP_K},
    {"com_sp_sulbrek_ck", com_sp_sulbrek_ck, 0x0b, pl0b_special_ck, Trigger::motion, 752, 6, 1, true, kept, U_K},
    {"com_sp_provoke_ck", com_sp_provoke_ck, 0x17, pl17_special_ck, Trigger::start, 0, 1, 0, true, kept, S_ONLY},
    {"com_sp_provoke_ck_00221690", com_sp_provoke_ck_00221690, 0x1b, pl1b_special_ck, Trigger::start, 0, 5, 0, true,
     kept, S_ONLY},
    {"com_sp_provoke_ck_00224820", com_sp_provoke_ck_00224820, 0x1c, pl1c_special_ck, Trigger::start, 0, 6, 0, true,
     kept, S_ONLY},
    {"com_sp_provoke_ck_00227FF0", com_sp_provoke_ck_00227FF0, 0x1d, pl1d_special_ck, Trigger::start, 0, 10, 0, true,
     kept, S_ONLY},
    {"com_sp_nurdap1_ck", com_sp_nurdap1_ck, 0x1b, pl1b_special_ck, Trigger::motion, 728, 3, 1, true, kept, U_P},
    {"com_sp_zovra_ck", com_sp_zovra_ck, 0x13, pl13_special_ck, Trigger::motion, 760, 7, 1, true, kept, U_P},
    {"com_sp_mufar_ck", com_sp_mufar_ck, 0x0b, pl0b_special_ck, Trigger::motion, 760, 7, 1, true, kept, U_K},
    {"com_sp_dulpo_ck", com_sp_dulpo_ck, 0x03, pl03_special_ck, Trigger::motion, 744, 5, 1, true, 2, U3},
    {"com_sp_bevint", com_sp_bevint, 0x0f, pl0f_special_ck, Trigger::motion, 792, 11, 1, true, kept, U_P},
    {"com_sp_pobrel_ck", com_sp_pobrel_ck, 0x13, pl13_special_ck, Trigger::motion, 768, 8, 1, true, 2, U3},
    {"com_sp_tr_kick_ck", com_sp_tr_kick_ck, 0x1d, pl1d_special_ck, Trigger::motion, 712, 1, 1, true, kept, SP_K},
    {"com_sp_u_drill_ck", com_sp_u_drill_ck, 0x1b, pl1b_special_ck, Trigger::motion, 784, 10, 1, true, kept, U_P},
    {"com_sp_wstrike_ck", com_sp_wstrike_ck, 0x1d, pl1d_special_ck, Trigger::motion, 744, 5, 1, true, kept, SP_K},
    {"com_sp_mopren_ck", com_sp_mopren_ck, 0x17, pl17_special_ck, Trigger::motion, 760, 7, 1, true, kept, SP_K},
    {"com_spin_k", com_spin_k, 0x02, pl02_special_ck, Trigger::motion, 704, 0, 1, true, kept, SP_K},
    {"com_ssk_ck", com_ssk_ck, 0x03, pl03_special_ck, Trigger::motion, 704, 0, 1, true, kept, SP_K},
    {"com_sss_ck", com_sss_ck, 0x03, pl03_special_ck, Trigger::motion, 720, 2, 1, true, kept, U_K},
    {"com_bevoint_ck", com_bevoint_ck, 0x0b, pl0b_special_ck, Trigger::motion, 712, 1, 1, true, kept, SP_P},
    {"com_gorvalt", com_gorvalt, 0x05, pl05_special_ck, Trigger::motion, 776, 9, 1, true, 2, U3},
    {"com_terepo", com_terepo, 0x05, pl05_special_ck, Trigger::teleport, 728, 3, 0, true, 0, SP_P},
    {"com_shandrip", com_shandrip, 0x05, pl05_special_ck, Trigger::motion, 784, 10, 1, true, kept, U_K},
};
constexpr size_t member_count = sizeof members / sizeof members[0];

constexpr uint16_t first_record = 704;
constexpr uint16_t record_count = 24;

// A marked player of the member's character with its companion out (0x1e) and its mode byte set
// (0x08).
PLW* ready_player(uint8_t char_id) {
  PLW* p = list_test::marked_player(char_id);
  p->attack_kind = 0x44;
  p->variant = 1;
  p->char_work[969 - 960] = 1;
  return p;
}

// The input of a frame on which the member's command is entered; light kick changes with a
// motion (0x16's level 3 wants it).
void enter(PLW* p, const Member& m, uint16_t motion_changed = 0x10) {
  switch (m.trigger) {
    case Trigger::motion:
      list_test::complete(p, m.record, 0x220);
      p->lever_face[lever_changed] = motion_changed;
      break;
    case Trigger::punches: p->lever_face[lever_changed] = 0x300; break;
    case Trigger::kicks: p->lever_face[lever_changed] = 0x30; break;
    case Trigger::start:
      p->lever_opponent[lever_pressed] = 0x8000;
      p->lever_opponent[lever_current] = 0x10;
      break;
    case Trigger::teleport:
      list_test::complete(p, m.record, 0x220);
      p->lever_face[lever_changed] = 0x300;
      break;
  }
}

void quiet(PLW* p) {
  p->lever_face[lever_changed] = 0;
  p->lever_opponent[lever_pressed] = 0;
  p->lever_opponent[lever_current] = 0;
}

// The latch byte of a two-button or provoke member, or null.
uint8_t* latch(PLW* p, const Member& m) {
  switch (m.trigger) {
    case Trigger::punches: return &p->common_cmd[7].report;  // +661
    case Trigger::kicks: return &p->common_cmd[8].report;    // +669
    case Trigger::start: return &p->start_cmd.report;        // +701
    case Trigger::teleport: return &p->common_cmd[5].report;  // +645
    case Trigger::motion: break;
  }
  return nullptr;
}

// A refused check leaves the move's fields as ready_player set them.
void expect_nothing_written(const PLW* p) {
  EXPECT_EQ(p->special_no, 0x55);
  EXPECT_EQ(p->attacking, 0x77);
  EXPECT_EQ(p->strength, 0x66);
  EXPECT_EQ(p->wk.facing, 0);
}

}  // namespace

TEST(named_command_checks, every_name_is_a_function_of_the_symbol_table) {
  for (size_t i = 0; i < member_count; i++) {
    const Member& m = members[i];
    CASE(m.name, i);
    for (size_t j = 0; j < i; j++) EXPECT_TRUE(strcmp(members[j].name, m.name) != 0);
    const port_guest_symbol* s = port_guest_symbol_find(m.name);
    ASSERT_TRUE(s != nullptr);
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    uint32_t slot = port_function_slot(m.name);
    ASSERT_TRUE(slot != 0);
    EXPECT_EQ(slot, port_slot_of(m.check));
    // Called as a rule module calls it: with no command and no button, nothing starts.
    PLW* p = ready_player(m.char_id);
    EXPECT_EQ(port_slot_call<int32_t(PLW*)>(slot, m.name, p), 0);
    EXPECT_EQ(p->special_no, 0x55);
    EXPECT_EQ(p->attacking, 0x77);
  }
  port_test::case_label = nullptr;
  EXPECT_EQ(member_count, 79u);
}

TEST(named_command_checks, each_member_tests_its_record_and_gate_and_writes_its_move) {
  for (size_t i = 0; i < member_count; i++) {
    const Member& m = members[i];
    CASE(m.name, i);
    Recorders rec;
    PLW* p = ready_player(m.char_id);
    // Every other record reports too, so a member on the wrong record would start as well: the
    // refusal below needs its own record quiet.
    if (m.trigger == Trigger::motion || m.trigger == Trigger::teleport) {
      PLW* q = ready_player(m.char_id);
      for (uint16_t r = 0; r < record_count; r++) {
        uint16_t offset = static_cast<uint16_t>(first_record + 8 * r);
        if (offset != m.record) list_test::complete(q, offset, 0x220);
      }
      enter(q, m);
      memset(command_row::record_at(q, m.record), 0, sizeof(CMD_REC));
      calls[0] = 0;
      EXPECT_EQ(m.check(q), 0);
      EXPECT_STREQ(calls, "");
      p = ready_player(m.char_id);
    }
    enter(p, m);
    calls[0] = 0;
    EXPECT_EQ(m.check(p), 1);
    EXPECT_STREQ(calls, m.calls);
    EXPECT_EQ(p->special_no, m.number);
    EXPECT_EQ(p->attacking, m.counter == kept ? 1 : m.counter);
    EXPECT_EQ(p->wk.facing, m.faces ? 1 : 0);
    EXPECT_EQ(p->strength, m.strength == kept ? 0x66 : m.strength);
  }
  port_test::case_label = nullptr;
}

TEST(named_command_checks, extra_tests_stop_where_the_members_place_them) {
  struct Case {
    const char* label;
    Check check;
    uint16_t record;
    uint8_t shells;
    uint8_t variant, companion;
    uint16_t changed;
    const char* refuse;
    const char* calls;  // up to the refusal
  };
  const Case cases[] = {
      {"companion away: no gauge test", com_qamp, 776, 0, 1, 0, 0x10, "", ""},
      {"companion away: no shell or start test", com_tanuv, 728, 0, 1, 0, 0x10, "", ""},
      {"light kick not changed: no gauge test", com_dead, 760, 0, 1, 1, 0x20, "", ""},
      {"gauge short after the command", com_aerial, 768, 0, 1, 1, 0x10, "super", "super "},
      {"state refuses a started gauge", com_aerial, 768, 0, 1, 1, 0x10, "super_ok", "super super_ok "},
      {"button sequence refused", com_pleasure, 760, 0, 1, 1, 0x10, "btn", "super3 btn "},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    Recorders rec;
    refuse = c.refuse;
    PLW* p = ready_player(0x1e);
    list_test::complete(p, c.record, 0x220);
    p->clear_470 = c.shells;
    p->variant = c.variant;
    p->char_work[969 - 960] = c.companion;
    p->lever_face[lever_changed] = c.changed;
    EXPECT_EQ(c.check(p), 0);
    EXPECT_STREQ(calls, c.calls);
    expect_nothing_written(p);
  }
  port_test::case_label = nullptr;

  // The companion's writes, and the level 3 that leaves its strength to the starter.
  Recorders rec;
  PLW* p = ready_player(0x1e);
  p->char_work[968 - 960] = 9;
  list_test::complete(p, 792, 0x40);
  EXPECT_EQ(com_wantoba(p), 1);
  EXPECT_EQ(p->char_work[968 - 960], 0);
  EXPECT_EQ(p->char_work[960 - 960], 3);
  p = ready_player(0x1e);
  list_test::complete(p, 720, 0x40);
  EXPECT_EQ(com_heal(p), 1);
  EXPECT_EQ(p->char_work[960 - 960], 5);
}

// Every member that wants no live shell (+470 = 0), entered with one alive: it refuses, having run
// only the gates placed before its shell test, and writes nothing.
TEST(named_command_checks, a_live_shell_stops_every_member_that_wants_none) {
  struct Case {
    const char* name;
    const char* calls;  // up to the shell test
  };
  const Case cases[] = {
      {"com_tanuv", ""},          {"com_ex_fanop", "super3 "},     {"com_ground", "super "},
      {"com_wimal", ""},          {"com_wimals", ""},              {"com_plenquor", ""},
      {"com_nidelu", ""},         {"com_snc_ck", ""},              {"com_sp_fanop", "super "},
      {"com_sp_fanop_ck", "super "}, {"com_sp_vaxo_ck", ""},       {"com_sp_vaxo_ck_00224890", ""},
      {"com_sp_nurdap1_ck", ""},  {"com_sp_dulpo_ck", ""},         {"com_sp_wstrike_ck", ""},
      {"com_gorvalt", "super3 "}, {"com_shandrip", "super "},
  };
  for (const Case& c : cases) {
    const Member* m = nullptr;
    for (const Member& k : members)
      if (strcmp(k.name, c.name) == 0) m = &k;
    CASE(c.name, &c - cases);
    ASSERT_TRUE(m != nullptr);
    Recorders rec;
    PLW* p = ready_player(m->char_id);
    enter(p, *m);
    p->clear_470 = 1;
    calls[0] = 0;
    EXPECT_EQ(m->check(p), 0);
    EXPECT_STREQ(calls, c.calls);
    expect_nothing_written(p);
  }
  port_test::case_label = nullptr;
}

TEST(named_command_checks, a_failing_gauge_writes_nothing_and_a_full_pass_starts_the_super) {
  // Real gauge test with an empty gauge: the command was done, nothing of the move is written.
  PLW* p = ready_player(0x04);
  p->groove_gauge = 0;
  list_test::complete(p, 768, 0x40);
  EXPECT_EQ(com_aerial(p), 0);
  EXPECT_EQ(p->special_no, 0x55);
  EXPECT_EQ(p->attacking, 0x77);
  EXPECT_EQ(p->strength, 0x66);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->wk.rtn[1], 0);
  // With the gauge: the super mode, 8, turned, a strength from the buttons, every record cleared.
  p = ready_player(0x04);
  list_test::complete(p, 768, 0x40);
  list_test::complete(p, 704, 0x40);
  EXPECT_EQ(com_aerial(p), 1);
  EXPECT_EQ(p->wk.rtn[1], 8);
  EXPECT_EQ(p->special_no, 8);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_TRUE(p->strength <= 2);
  EXPECT_EQ(p->char_cmd[0].report, 0);
}

TEST(named_command_checks, level3_of_0x08_does_not_step_its_record_without_its_mode_byte) {
  Recorders rec;
  PLW* p = ready_player(0x08);
  p->variant = 0;
  list_test::complete(p, 776, 0x400);
  CMD_REC before = p->char_cmd[(776 - 704) / 8];
  EXPECT_EQ(com_lv3red(p), 0);
  EXPECT_EQ(memcmp(&before, &p->char_cmd[(776 - 704) / 8], sizeof before), 0);
  EXPECT_STREQ(calls, "");
  // With the byte set the recognizer steps even when the gauge then refuses.
  p->variant = 1;
  refuse = "super3";
  EXPECT_EQ(com_lv3red(p), 0);
  EXPECT_TRUE(p->char_cmd[(776 - 704) / 8].report != before.report);
  EXPECT_STREQ(calls, "super3 ");
}

TEST(named_command_checks, two_button_and_provoke_latches_wait_out_mode_13) {
  struct Case {
    const char* label;
    Check check;
    Trigger trigger;
  };
  const Case cases[] = {
      {"kick pair", com_dosemar, Trigger::kicks},
      {"punch pair", com_kilvopa, Trigger::punches},
      {"provoke", com_provoke_001DB8D0, Trigger::start},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    Member m = {.trigger = c.trigger};
    Recorders rec;
    // Entered during mode 13: it waits, and starts on the first frame after the mode.
    PLW* p = ready_player(0x08);
    p->wk.rtn[1] = 13;
    enter(p, m);
    EXPECT_EQ(c.check(p), 0);
    EXPECT_EQ(*latch(p, m), 2);
    quiet(p);
    EXPECT_EQ(c.check(p), 0);
    EXPECT_EQ(*latch(p, m), 2);
    p->wk.rtn[1] = 0;
    EXPECT_EQ(c.check(p), 1);
    EXPECT_EQ(*latch(p, m), 1);
    // Entered at another time it has one frame: a refused start on that frame loses it.
    p = ready_player(0x08);
    enter(p, m);
    refuse = "S";
    EXPECT_EQ(c.check(p), 0);
    refuse = "";
    quiet(p);
    calls[0] = 0;
    EXPECT_EQ(c.check(p), 0);
    EXPECT_EQ(*latch(p, m), 0);
    EXPECT_STREQ(calls, "");
    EXPECT_EQ(p->special_no, 0x55);
  }
  port_test::case_label = nullptr;
  // A single button changing sets no pair.
  Recorders rec;
  PLW* p = ready_player(0x08);
  p->lever_face[lever_changed] = 0x10;
  EXPECT_EQ(com_dosemar(p), 0);
  p->lever_face[lever_changed] = 0x100;
  EXPECT_EQ(com_kilvopa(p), 0);
  EXPECT_STREQ(calls, "");
}

TEST(named_command_checks, an_air_teleport_works_once_until_its_flag_clears) {
  Recorders rec;
  const Member& m = members[member_count - 2];
  ASSERT_TRUE(m.check == com_terepo);
  PLW* p = ready_player(0x05);
  p->airborne = -1;
  p->wk.kind[2] = 0x5A;
  enter(p, m);
  EXPECT_EQ(com_terepo(p), 1);
  EXPECT_STREQ(calls, "S2 special_set sp_punch ");
  EXPECT_EQ(p->char_work[963 - 960], 1);
  EXPECT_EQ(p->wk.facing, 0);  // not turned in the air
  EXPECT_EQ(p->attacking, 0);
  EXPECT_EQ(p->strength, 0);
  EXPECT_EQ(p->attack_kind, 0);
  // Again in the air: refused before its start test.
  p->special_no = 0x55;
  calls[0] = 0;
  enter(p, m);
  EXPECT_EQ(com_terepo(p), 0);
  EXPECT_STREQ(calls, "");
  EXPECT_EQ(p->special_no, 0x55);
  // On the ground the flag does not matter, every time.
  for (int i = 0; i < 2; i++) {
    CASE("ground", i);
    p->airborne = 0;
    p->wk.facing = 0;
    p->special_no = 0x55;
    calls[0] = 0;
    enter(p, m);
    EXPECT_EQ(com_terepo(p), 1);
    EXPECT_STREQ(calls, "S special_set sp_punch ");
    EXPECT_EQ(p->wk.facing, 1);
  }
  port_test::case_label = nullptr;
  // The motion alone, without the punch pair, starts nothing.
  p = ready_player(0x05);
  list_test::complete(p, 728, 0x220);
  calls[0] = 0;
  EXPECT_EQ(com_terepo(p), 0);
  EXPECT_STREQ(calls, "");
}

// Frame by frame, each member called by its name and the character's list it belongs to, on two
// copies of one player, give the same starts and the same writes to the fields the member's move
// touches. The frames enter the command under each condition the members test.
TEST(named_command_checks, each_name_answers_and_writes_as_its_list_does) {
  struct Frame {
    bool entered;
    uint8_t mode;  // +6 before the frame (13 holds the latches)
    int8_t airborne;
    uint8_t shells;
    int16_t gauge;
    uint8_t flags;     // +406 and +969
    uint16_t changed;  // the changed word of a motion frame
  };
  const Frame frames[] = {
      {false, 0, 0, 0, 168, 1, 0x10},  {true, 0, 0, 0, 168, 1, 0x10},  {true, 0, 0, 0, 0, 1, 0x10},
      {false, 0, 0, 0, 168, 1, 0x10},  {true, 0, 0, 1, 168, 1, 0x10},  {true, 0, 0, 0, 168, 0, 0x10},
      {true, 0, 0, 0, 168, 1, 0x20},   {true, 13, 0, 0, 168, 1, 0x10}, {false, 0, 0, 0, 168, 1, 0x10},
      {true, 0, -1, 0, 168, 1, 0x10},  {true, 0, -1, 0, 168, 1, 0x10}, {true, 0, 0, 0, 168, 1, 0x10},
  };
  static PLW named_state, list_state;
  for (size_t i = 0; i < member_count; i++) {
    const Member& m = members[i];
    CASE(m.name, i);
    uint32_t slot = port_function_slot(m.name);
    PLW* p = ready_player(m.char_id);
    const uint8_t free_phase = p->wk.phase;
    uint8_t free_rtn[sizeof p->wk.rtn];
    memcpy(free_rtn, p->wk.rtn, sizeof free_rtn);
    memcpy(&named_state, p, sizeof(PLW));
    memcpy(&list_state, p, sizeof(PLW));
    int starts = 0, refusals = 0;
    for (const Frame& f : frames) {
      PLW* const states[2] = {&named_state, &list_state};
      int32_t answer = 0;
      bool started[2] = {};
      for (int k = 0; k < 2; k++) {
        memcpy(p, states[k], sizeof(PLW));
        p->wk.phase = free_phase;
        memcpy(p->wk.rtn, free_rtn, sizeof free_rtn);
        p->wk.rtn[1] = f.mode != 0 ? f.mode : free_rtn[1];
        p->airborne = f.airborne;
        p->clear_470 = f.shells;
        p->groove_gauge = f.gauge;
        p->variant = f.flags;
        p->char_work[969 - 960] = f.flags;
        p->special_no = 0x55;
        quiet(p);
        if (f.entered) enter(p, m, f.changed);
        if (k == 0) {
          answer = port_slot_call<int32_t(PLW*)>(slot, m.name, p);
        } else {
          m.list(p);
        }
        started[k] = p->special_no != 0x55;
        memcpy(states[k], p, sizeof(PLW));
      }
      EXPECT_EQ(answer, started[0] ? 1 : 0);
      EXPECT_EQ(started[0], started[1]);
      if (f.entered) (started[0] ? starts : refusals)++;
      const PLW& a = named_state;
      const PLW& b = list_state;
      EXPECT_EQ(a.wk.rtn[1], b.wk.rtn[1]);
      EXPECT_EQ(a.wk.rtn[2], b.wk.rtn[2]);
      EXPECT_EQ(a.special_no, b.special_no);
      EXPECT_EQ(a.attacking, b.attacking);
      EXPECT_EQ(a.strength, b.strength);
      EXPECT_EQ(a.wk.facing, b.wk.facing);
      EXPECT_EQ(a.attack_kind, b.attack_kind);
      EXPECT_EQ(a.char_work[0], b.char_work[0]);
      EXPECT_EQ(a.char_work[963 - 960], b.char_work[963 - 960]);
      EXPECT_EQ(a.char_work[968 - 960], b.char_work[968 - 960]);
      if (m.record != 0) {
        EXPECT_EQ(memcmp(command_row::record_at(&named_state, m.record), command_row::record_at(&list_state, m.record),
                         sizeof(CMD_REC)),
                  0);
      }
      if (latch(&named_state, m) != nullptr) EXPECT_EQ(*latch(&named_state, m), *latch(&list_state, m));
    }
    // The frames both start and refuse every member.
    EXPECT_TRUE(starts > 0);
    EXPECT_TRUE(refusals > 0);
  }
  port_test::case_label = nullptr;
}
