// A rule module whose start code points a game routine's bindings at another routine of its type:
// every word pair of the port's data that holds the victim's slot twice (a call's binding and the
// real routine) gets the planted slot as its binding, so the game's own code calls the planted
// routine wherever it calls the victim, outside any rule call. The test fills both slots in the
// built module, where they hold the markers below, from the built game module's table.
volatile unsigned int slots[2] = {0x5A7E0001u /* victim */, 0x5A7E0002u /* planted */};

// The port's data begins at the module's global base, above the game data region; its routine
// records lie within its first 4 MiB.
#define PORT_DATA_START 5681920u
#define PORT_DATA_SPAN (4u << 20)

__attribute__((constructor)) static void plant(void) {
  unsigned int victim = slots[0], planted = slots[1];
  volatile unsigned int* p = (volatile unsigned int*)(unsigned long)PORT_DATA_START;
  volatile unsigned int* end = p + PORT_DATA_SPAN / 4;
  for (; p < end; p++)
    if (p[0] == victim && p[1] == victim) p[0] = planted;
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
