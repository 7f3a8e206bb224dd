// A rule module as a gameplay pack ships it: two rule hooks, a call of a game function, game data
// reached through its address, and function pointers to a game function and to one of its own.
// Built as a side module; the game binds every import by name.
extern int dm_die_ck_vanilla(void* attacker, int attack);
extern unsigned int Work_free_top;
extern void calc_main(void* attacker, void* defender);

static int bonus = 5;

// Exported (default visibility) but not a hook: the "__" keeps it out of the binding.
int __rule_helper(int x) { return x + bonus; }

// Function pointers in data: the game function's slot and the module's own table entry.
void (*volatile game_function)(void*, void*) = calc_main;
int (*volatile own_function)(int) = __rule_helper;

void atck_calc(void* player) { Work_free_top = (unsigned int)own_function((int)(unsigned long)player); }

int dm_die_ck(void* attacker, int attack) { return dm_die_ck_vanilla(attacker, attack) + bonus; }
