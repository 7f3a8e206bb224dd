// A damage rule as a gameplay pack would ship one: every attack's damage is the game's own,
// reached through the "env" import, then scaled, so a fight's vitality figures show the rule.
extern short dm_buff;
extern void atck_calc_vanilla(void* attacker);

// main_road_pack_run.py checks the vitality a hit takes against this scale.
#define DAMAGE_SCALE 2

void atck_calc(void* attacker) {
  atck_calc_vanilla(attacker);
  dm_buff = (short)(dm_buff * DAMAGE_SCALE);
}
