// A damage rule as a gameplay pack would ship one: every hit starts its damage from one fixed
// amount (the game still scales it by the defender's vitality, guard and chip rules after the
// hook), and the knock-out prediction stays the game's own, reached through the "env" import.
extern short dm_buff;
extern int dm_die_ck_vanilla(void* attacker, int attack);

// rules_fight_run.py checks the vitality a hit takes against this amount.
#define FIXED_DAMAGE 1230

void atck_calc(void* attacker) {
  (void)attacker;
  dm_buff = FIXED_DAMAGE;
}

int dm_die_ck(void* attacker, int attack) { return dm_die_ck_vanilla(attacker, attack); }
