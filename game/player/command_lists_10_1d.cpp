// The guard-cancel attack entries of characters 0x10-0x1d: each one the shared entry with the
// character's own move number.
#include "game/player/command_lists_10_1d.h"

#include "game/player/command_entry.h"

using entry::gc_attack_entry;

extern "C" {

// Starts a guard-cancel attack by passing the player to gc_attack_entry with a fixed move number
// and returning its answer unchanged, so a command list can use that answer to decide whether to
// go on. The numbers belong to each character's own move set and may repeat: 11 serves six of
// these characters. No state is kept here.
int32_t cmd_gc10_ck(PLW* p) { return gc_attack_entry(p, 10); }
int32_t cmd_gc11_ck(PLW* p) { return gc_attack_entry(p, 8); }
int32_t cmd_gc12_ck(PLW* p) { return gc_attack_entry(p, 9); }
int32_t cmd_gc13_ck(PLW* p) { return gc_attack_entry(p, 11); }
int32_t cmd_gc14_ck(PLW* p) { return gc_attack_entry(p, 10); }
int32_t cmd_gc15_ck(PLW* p) { return gc_attack_entry(p, 11); }
int32_t cmd_gc16_ck(PLW* p) { return gc_attack_entry(p, 9); }
int32_t cmd_gc17_ck(PLW* p) { return gc_attack_entry(p, 11); }
int32_t cmd_gc18_ck(PLW* p) { return gc_attack_entry(p, 14); }
int32_t cmd_gc19_ck(PLW* p) { return gc_attack_entry(p, 11); }
int32_t cmd_gc1a_ck(PLW* p) { return gc_attack_entry(p, 13); }
int32_t cmd_gc1b_ck(PLW* p) { return gc_attack_entry(p, 11); }
int32_t cmd_gc1c_ck(PLW* p) { return gc_attack_entry(p, 10); }
int32_t cmd_gc1d_ck(PLW* p) { return gc_attack_entry(p, 11); }

}  // extern "C"
