// The rule hooks by name as a rule module exports them, and each one's type text: one letter per
// parameter ("i", "I", "f", "F"), ":", the result letter or "v". Plain data, shared by the game's
// binding and the launcher's import (rule_export_hooks.h).
#pragma once
#include "port/plugins/rule_hooks.h"
#include "port/plugins/rule_records.h"

struct PORT_RULE_HOOK_INFO {
  const char* name;
  const char* type;
};

inline constexpr PORT_RULE_HOOK_INFO port_rule_hook_list[port_rule_hook_count] = {
    {"pl_escape_set", "i:i"},
    {"pl_special_set", "i:v"},
    {"pl_super_set", "i:v"},
    {"blocking_ck", "i:v"},
    {"gc_init", "i:v"},
    {"pl_ism_set", "i:v"},
    {"pl_oricom_ok_ck", "i:i"},
    {"atck_calc", "i:v"},
    {"shock_set", "ii:v"},
    {"oshi_move", ":v"},
    {"dm_die_ck", "ii:i"},
    {"dm09_spko_set", ":v"},
    {"VorqSnd_pl_vo_Req", "ii:v"},
};
static_assert(port_rule_hook_list[port_rule_hook_count - 1].name != nullptr, "a rule hook without a name");

// A function type as a hook's type text (at most 19 characters and the terminator).
inline void pw_type_text(const pw_type& t, char* out) {
  static constexpr char letters[] = {'F', 'f', 'I', 'i'};  // 0x7C..0x7F
  uint32_t n = 0;
  for (uint32_t i = 0; i < t.param_count; i++) out[n++] = letters[(t.params[i] - 0x7C) & 3];
  out[n++] = ':';
  out[n++] = t.result_count ? letters[(t.result - 0x7C) & 3] : 'v';
  out[n] = 0;
}
