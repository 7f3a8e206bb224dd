// The game's sound requests and player sounds: the option switches, the screen pan, the voice
// codes of the two sides, the id adjustments, rule hook 12 and the generator draws.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/plugins/rule_hook_call.h"
#include "port/plugins/rule_hooks.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

extern "C" {
void pl_escape_vc(PLW* p);
void pl_blade1_sd(PLW* p, int32_t kind);
void pl_die1_sd(PLW* p);
void pl_gauge_max_sd(PLW* p);
}

namespace {

// One hook call, with the fields in the order the hook receives its arguments.
struct request {
  int32_t code, id, pan, bank;
};
// Holds the first eight requests since the last reset. seen_count goes on counting past eight, so
// a count check stays exact while later requests are not stored.
request seen[8];
int32_t seen_count;

void record_request(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  if (seen_count < 8) seen[seen_count] = {code, id, pan, bank};
  seen_count++;
}

// Requests reach the hook and stop there: the driver is disabled.
void watch() {
  // Only the count is reset; old records stay in seen, so a test must check seen_count before it
  // reads an entry.
  seen_count = 0;
  port_sd_request_hook = port_slot_of(&record_request);
  port_sd_request_suppress = 1;
}

// Also turns both option switches off, so a test that needs one sets it after watch().
void unwatch() {
  port_sd_request_hook = 0;
  port_sd_request_suppress = 0;
  CS_Option_Work[11] = CS_Option_Work[12] = 0;
}

// Takes the place of the system record through Sys, so that entry_code can be chosen freely.
SYSTEM_WORK fake_sys;

}  // namespace

TEST(sound_requests, screen_pan_follows_the_camera) {
  cam_w[0] = 1000.0f;
  // A whole number, so the cast to int32_t below loses nothing and dx is the exact distance from
  // the middle.
  float m = 1000.0f * 384.0f / 640.0f;  // 600, exact
  struct row {
    int32_t dx, pan;
  };
  // The pan is dx + 192 held within 0 to 383: -169 gives 23, and 400 would give 592 but stops at
  // 383. Divided by 24, 23 gives step 0 and 360 gives step 15, the two end steps.
  const row rows[] = {{0, 192}, {-192, 0}, {-500, 0}, {191, 383}, {400, 383}, {-169, 23}, {168, 360}, {-1, 191}};
  for (const row& r : rows) {
    CASE("x - m", r.dx);
    WORK w = {};
    w.x_int = static_cast<int16_t>(static_cast<int32_t>(m) + r.dx);
    // pos[0] is still 0 here, so this result can only come from x_int.
    EXPECT_EQ(get_2d_pan(&w), r.pan);
    w.pos[0] = m + static_cast<float>(r.dx);
    EXPECT_EQ(get_2d_pan2(&w), r.pan / 24);
  }
  CASE(nullptr, 0);
  cam_w[0] = 0.0f;
}

TEST(sound_requests, the_effects_switch_gates_all_but_a_few) {
  watch();
  // Switch 11 is on while 12 is off, which shows that 11 does not open any of the eight calls
  // below.
  CS_Option_Work[12] = 0;
  CS_Option_Work[11] = 1;
  WORK w = {};
  PLW& p = player_work[0];
  VorqSnd_cm_sd_Req(1, 8);
  VorqSnd_na_vo_Req(1, 8);
  VorqSnd_cw_vo_Req(&w, 1);
  VorqSnd_wk_vo_Req(&w, 1);
  VorqSnd_sl_vo_Req(1, 8);
  VorqSnd_st_vo_Req(1);
  VorqSnd_pl_vo_Req(&p, 1);
  CreditSd(0);
  EXPECT_EQ(seen_count, 0);
  // This request passes with the switch off. Its id keeps the low byte, 0x1FF to 0xFF, and the
  // second argument arrives as the pan.
  VorqSnd_cm_sd_Req2(0x1FF, 3);
  ASSERT_EQ(seen_count, 1);
  EXPECT_EQ(seen[0].code, 17);
  EXPECT_EQ(seen[0].id, 0xFF);
  EXPECT_EQ(seen[0].pan, 3);
  // Hook 12 on: the rule module gets player voices whatever the switch, the driver does not.
  static int32_t rule_calls;
  rule_calls = 0;
  // The plus sign turns the lambda into a plain function pointer. That allows no captures, which
  // is why the counter is static.
  port_test::bind(rule_hook::port_rules_call, +[](int32_t hook, uint32_t) -> int64_t {
    rule_calls += hook == 12;
    return 0;
  });
  port_rule_hook_on[12] = 1;
  VorqSnd_pl_vo_Req(&p, 0x1234);
  port_rule_hook_on[12] = 0;
  port_test::unbind(rule_hook::port_rules_call);
  EXPECT_EQ(rule_calls, 1);
  // Still the one request from VorqSnd_cm_sd_Req2: the player voice reached the rule module but
  // not the request hook.
  EXPECT_EQ(seen_count, 1);
  unwatch();
}

TEST(sound_requests, player_voices_choose_code_id_and_bank) {
  watch();
  CS_Option_Work[12] = 1;
  cam_w[0] = 0.0f;
  PLW& p1 = player_work[0];
  PLW& p2 = player_work[1];
  struct row {
    const char* label;
    uint8_t c1, c2, side;
    int32_t id, code, want_id;
  };
  // c1 and c2 are the characters of both players and side picks the speaker. Player 2 gets 68, or
  // 52 when both characters are 4. The id becomes 10 only for the listed pairs of character and
  // id.
  const row rows[] = {
      {"player 1", 3, 4, 0, 20, 51, 20},
      {"player 2", 3, 4, 1, 20, 68, 20},
      {"player 2 with player 1's character", 4, 4, 1, 20, 52, 20},
      {"character 0x09 with 0x5E", 9, 4, 0, 0x5E, 51, 10},
      {"character 0x19 with 0x1A", 0x19, 4, 0, 0x1A, 51, 10},
      {"character 0x2E with 0x9A", 0x2E, 4, 0, 0x9A, 51, 10},
      {"another character keeps 0x5E", 8, 4, 0, 0x5E, 51, 0x5E},
      {"the id keeps its low byte", 8, 4, 0, 0x15E, 51, 0x5E},
  };
  for (const row& r : rows) {
    CASE(r.label, r.id);
    p1.wk.char_id = r.c1;
    p2.wk.char_id = r.c2;
    PLW& who = r.side ? p2 : p1;
    who.side_no = r.side;
    who.wk.x_int = 0;
    seen_count = 0;
    VorqSnd_pl_vo_Req(&who, r.id);
    ASSERT_EQ(seen_count, 1);
    EXPECT_EQ(seen[0].code, r.code);
    EXPECT_EQ(seen[0].id, r.want_id);
    // Camera 0 and x 0 put the player in the middle: 192 / 24 = 8.
    EXPECT_EQ(seen[0].pan, 8);
    EXPECT_EQ(seen[0].bank, static_cast<int32_t>(r.side));
  }
  CASE(nullptr, 0);
  unwatch();
}

TEST(player_sounds, draws_switches_and_once_only_sounds) {
  watch();
  PLW& p = player_work[1];
  PLW& q = player_work[0];
  p.side_no = 1;
  p.wk.char_id = 3;
  p.opponent = port_addr(&q);
  // pl_escape_vc draws once even with sound off; CreditSd(0) never draws.
  CS_Option_Work[12] = 0;
  Krnd0 = 5;
  Krnd1 = 9;
  uint8_t k0 = Krnd0, k1 = Krnd1;
  CreditSd(0);
  EXPECT_EQ(Krnd0, k0);
  EXPECT_EQ(Krnd1, k1);
  pl_escape_vc(&p);
  EXPECT_EQ(seen_count, 0);
  // Keeps the state after the voice, then rewinds to the same seeds and draws once by hand. Equal
  // states show that pl_escape_vc took one draw.
  uint8_t e0 = Krnd0, e1 = Krnd1;
  Krnd0 = k0;
  Krnd1 = k1;
  Rnd();
  EXPECT_EQ(Krnd0, e0);
  EXPECT_EQ(Krnd1, e1);
  // The blade sound follows the opponent's variant flag, with the side as bank.
  CS_Option_Work[12] = 1;
  struct row {
    uint8_t variant;
    int32_t id;
  };
  const row rows[] = {{0, 1}, {1, 9}};
  for (const row& r : rows) {
    CASE("variant", r.variant);
    q.variant = r.variant;
    seen_count = 0;
    pl_blade1_sd(&p, 7);
    // Two requests in a fixed order: the voice first, then the blade sound, whose id alone changes
    // with the variant.
    ASSERT_EQ(seen_count, 2);
    EXPECT_EQ(seen[0].code, 68);
    EXPECT_EQ(seen[0].id, 54);
    EXPECT_EQ(seen[1].code, 17);
    EXPECT_EQ(seen[1].id, r.id);
    EXPECT_EQ(seen[1].bank, 1);
  }
  CASE(nullptr, 0);
  // A second KO voice waits for the state to clear.
  p.ko_sequence = 0;
  seen_count = 0;
  pl_die1_sd(&p);
  pl_die1_sd(&p);
  EXPECT_EQ(seen_count, 1);
  EXPECT_EQ(p.ko_sequence, uint8_t{1});
  // The full-gauge sound by groove kind.
  uint32_t sys = Sys;
  memset(&fake_sys, 0, sizeof fake_sys);
  Sys = port_addr(&fake_sys);
  struct groove {
    uint8_t kind;
    int32_t id;  // 0: nothing
    bool centred;
  };
  // Kinds 0 and 255 share the centred sound 113, kind 3 has 115 with its pan left unchecked, and 6
  // and 254 are silent.
  const groove grooves[] = {{0, 113, true}, {255, 113, true}, {3, 115, false}, {6, 0, false}, {254, 0, false}};
  for (const groove& g : grooves) {
    CASE("groove", g.kind);
    p.groove_kind = g.kind;
    seen_count = 0;
    pl_gauge_max_sd(&p);
    EXPECT_EQ(seen_count, g.id ? 1 : 0);
    // Without the count check, a missing request would let the lines below read a record left from
    // an earlier case.
    if (g.id && seen_count == 1) {
      EXPECT_EQ(seen[0].id, g.id);
      EXPECT_EQ(seen[0].bank, 0);
      if (g.centred) EXPECT_EQ(seen[0].pan, 0);
    }
  }
  CASE(nullptr, 0);
  // Groove kind 0 gave sound 113 above, so the silence here comes from the entry code alone.
  fake_sys.entry_code = 64;
  p.groove_kind = 0;
  seen_count = 0;
  pl_gauge_max_sd(&p);
  EXPECT_EQ(seen_count, 0);
  Sys = sys;
  // A hit kind past the table is a hole, not a call.
  port_hit_sd_call(&p, 26);
  // player_work is shared with the other tests, so the characters, the opponent address and the KO
  // state must not stay behind.
  memset(&p, 0, sizeof p);
  memset(&q, 0, sizeof q);
  unwatch();
}
