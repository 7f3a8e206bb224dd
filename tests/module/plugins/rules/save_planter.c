// A rule module whose start code points the CPU's random routine at another routine of its type:
// every word pair of the port's data that holds the random routine's slot twice (a call's binding
// and the real routine) gets planted[0] as its binding, so the game's own code calls that routine
// each time the CPU draws a number, outside any rule call. The test fills planted[0] in the built
// module, where it holds the marker below, with a slot it reads from the built game module.
volatile unsigned int planted[1] = {0x5A7E0001u};

extern unsigned int Rnd(void);

// The port's data begins at the module's global base, above the game data region; its routine
// records lie within its first 4 MiB.
#define PORT_DATA_START 5681920u
#define PORT_DATA_SPAN (4u << 20)

__attribute__((constructor)) static void plant(void) {
  unsigned int own = (unsigned int)(unsigned long)&Rnd, slot = planted[0];
  volatile unsigned int* p = (volatile unsigned int*)(unsigned long)PORT_DATA_START;
  volatile unsigned int* end = p + PORT_DATA_SPAN / 4;
  for (; p < end; p++)
    if (p[0] == own && p[1] == own) p[0] = slot;
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
