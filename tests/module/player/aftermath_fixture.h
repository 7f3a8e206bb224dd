// Shared set-up of the knockback, hit-mark, rumble, shell-hit, knock-out and fight-sound tests:
// two linked players, the handler tables as boot fills them, and one log in call order of the
// sound requests ("s<id>/<fourth>"), the voices ("v<n>", "v<n>@1" for player 2) and the routines
// of other areas ("name" or "name:arg"), every one of which is pointed at a recorder.
#pragma once
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_boxes.h"
#include "game/sound/sound.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace aftermath_test {

struct event_log {
  char text[512];
  void clear() { text[0] = 0; }
  void add(const char* fmt, ...) {
    size_t n = strlen(text);
    if (n + 2 >= sizeof text) return;
    if (n != 0) text[n++] = ' ';
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text + n, sizeof text - n, fmt, ap);
    va_end(ap);
  }
};
inline event_log events;

inline PLW* p1() { return &player_work[0]; }
inline PLW* p2() { return &player_work[1]; }

inline void rec_request(int32_t, int32_t id, int32_t, int32_t fourth) { events.add("s%d/%d", id, fourth); }
inline void rec_voice(PLW* p, int32_t v) { events.add(p == p2() ? "v%d@1" : "v%d", v); }
inline void rec_ef_hit(PLW*) { events.add("ef_hit_set"); }
inline void rec_ef_guard(PLW*) { events.add("ef_guard_set"); }
inline void rec_ef_gcrush(PLW*) { events.add("ef_gcrush_set"); }
inline void rec_dm_data_set(PLW*, PLW* p) { events.add("dm_data_set:%d", p == p2() ? 2 : 1); }
inline void rec_gp_at_checker(PLW* a, PLW*, uint8_t* keep) {
  events.add("gp_at_checker:%d%s", a == p2() ? 2 : 1, keep == keep_p2 ? "/keep_p2" : "/keep_p1");
}
inline int16_t atck_calc_set = -1;  // the dm_buff the recorded hook-7 default leaves, -1 untouched
inline void rec_atck_calc(PLW*) {
  events.add("atck_calc_vanilla");
  if (atck_calc_set >= 0) dm_buff = atck_calc_set;
}
inline int32_t land_answer;
inline int32_t rec_land_pos_ck(PLW*) {
  events.add("land_pos_ck");
  return land_answer;
}
inline int32_t rec_char_set(PLW*, int32_t group, uint32_t number) {
  events.add("pl_char_set:%d/%u", group, number);
  return 0;
}
inline int32_t rec_to_clr(PLW*) {
  events.add("pl_to_clr");
  return 0;
}
inline void rec_dm_stop(PLW*) { events.add("pl_dm_stop"); }
inline int32_t rec_auto_grd(PLW*) {
  events.add("auto_grd_time_set");
  return 0;
}
inline int64_t rules_result;
inline uint64_t rules_slots[2];
inline int64_t rec_rules(int32_t hook, uint32_t frame) {
  events.add("hook:%d", hook);
  memcpy(rules_slots, port_at<uint8_t>(frame), sizeof rules_slots);
  return rules_result;
}

// Both players live, linked and on their sides, the system record cleared, the sound option on,
// every outside routine recorded.
inline PLW* fresh() {
  port_apply_fixups(port_fixup_list1);
  player_test::fresh_pair();
  for (int s = 0; s < 2; s++) player_work[s].wk.player_no = static_cast<uint8_t>(s);
  for (int32_t h = 0; h < port_rule_hook_count; h++) port_rule_hook_on[h] = 0;
  aftermath::callees& c = aftermath::calls;
  port_test::bind(c.ef_hit_set, rec_ef_hit);
  port_test::bind(c.ef_guard_set, rec_ef_guard);
  port_test::bind(c.ef_gcrush_set, rec_ef_gcrush);
  port_test::bind(c.dm_data_set, rec_dm_data_set);
  port_test::bind(c.gp_at_checker, rec_gp_at_checker);
  port_test::bind(c.atck_calc_vanilla, rec_atck_calc);
  port_test::bind(c.land_pos_ck, rec_land_pos_ck);
  port_test::bind(c.pl_char_set, rec_char_set);
  port_test::bind(c.pl_to_clr, rec_to_clr);
  port_test::bind(c.pl_dm_stop, rec_dm_stop);
  port_test::bind(c.auto_grd_time_set, rec_auto_grd);
  port_test::bind(c.voice, rec_voice);
  port_test::bind(rule_hook::port_rules_call, rec_rules);
  port_sd_request_hook = port_slot_of(&rec_request);
  port_sd_request_suppress = 1;
  CS_Option_Work[12] = 1;
  atck_calc_set = -1;
  land_answer = 0;
  rules_result = 0;
  events.clear();
  return p1();
}

// Held by every test: at its end the callees, the sound hook and the rule hooks are as the module
// has them.
struct session {
  ~session() {
    aftermath::callees& c = aftermath::calls;
    port_test::unbind(c.ef_hit_set);
    port_test::unbind(c.ef_guard_set);
    port_test::unbind(c.ef_gcrush_set);
    port_test::unbind(c.dm_data_set);
    port_test::unbind(c.gp_at_checker);
    port_test::unbind(c.atck_calc_vanilla);
    port_test::unbind(c.land_pos_ck);
    port_test::unbind(c.pl_char_set);
    port_test::unbind(c.pl_to_clr);
    port_test::unbind(c.pl_dm_stop);
    port_test::unbind(c.auto_grd_time_set);
    port_test::unbind(c.voice);
    port_test::unbind(rule_hook::port_rules_call);
    for (int32_t h = 0; h < port_rule_hook_count; h++) port_rule_hook_on[h] = 0;
    port_sd_request_hook = 0;
    port_sd_request_suppress = 0;
    CS_Option_Work[12] = 0;
  }
};

// An attack-box record for the defender's hit record (+920): no shake, no spark, no sound.
inline ATCK_BOX quiet_box() {
  ATCK_BOX b = {};
  b.hit_sound = -1;
  b.hit_stop = -1;
  b.spark = -1;
  b.shake = -1;
  return b;
}

using flow_test::hole_calls;

}  // namespace aftermath_test
