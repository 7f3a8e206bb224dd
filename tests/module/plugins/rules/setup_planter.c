// A rule module whose start code plants routines' slots where the game's own code calls through
// them, outside any rule call: in every cell of the game tables and port bindings its plan names.
// The test (tests/e2e/setup_planted_run.py) writes the plan into the built module, where it holds
// the markers below: the marker, then (address, cells, word) up to an address of 0. A plan left as
// built plants nothing. Its hook may then bring the VIDEO page's state to its leaving step, for
// the game's own call of a planted page routine or for its own call of the page routine.
#define PLAN_MARKER 0x5E7A0003u
#define PLAN_FILLER 0x5E7A5E7Au
#define PLAN_WORDS 1200
#define HOOK_MARKER 0x5E7A0004u

volatile unsigned int plan[PLAN_WORDS] = {PLAN_MARKER, [1 ... PLAN_WORDS - 1] = PLAN_FILLER};

__attribute__((constructor)) static void plant(void) {
  for (unsigned int i = 1; i + 3 <= PLAN_WORDS; i += 3) {
    unsigned int address = plan[i], cells = plan[i + 1], slot = plan[i + 2];
    if (address == 0 || address == PLAN_FILLER) return;
    volatile unsigned int* cell = (volatile unsigned int*)(unsigned long)address;
    for (unsigned int c = 0; c < cells; c++) cell[c] = slot;
  }
}

// The hook's plan: the marker, what it does (0 nothing; 1 the page's state and the screen move
// switched on to its hold cell, for the game's own call of what start code planted there; 2 the
// page's state and its own call of the page routine), where the game keeps the address of its
// system record, its screen move record, and where the page keeps the settings it sends, with
// the settings to send.
volatile unsigned int hook_plan[6] = {HOOK_MARKER, 0, 0, 0, 0, 0};

extern void cs_option_02(int a);

// One hook, so the pack is bound rather than refused for overriding none. Its calls (the first
// alone when it calls the page routine itself) set the VIDEO page (page 8) at its leaving step
// (7), which saves the settings it holds.
void atck_calc(void* player) {
  static int called;
  (void)player;
  unsigned int what = hook_plan[1];
  if (what == 0 || (what == 2 && called)) return;
  called = 1;
  unsigned int sys_at = *(volatile unsigned int*)(unsigned long)hook_plan[2];
  volatile unsigned char* sys = (volatile unsigned char*)(unsigned long)sys_at;
  volatile unsigned int* screen = (volatile unsigned int*)(unsigned long)hook_plan[3];
  *(volatile unsigned int*)(unsigned long)hook_plan[4] = hook_plan[5];
  sys[5] = 8;
  sys[6] = 7;
  if (what == 1) {
    screen[0] = 1;
    screen[1] = 4;
  } else {
    cs_option_02(0);
  }
}
