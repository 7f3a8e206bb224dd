// A rule module whose start code plants routines' slots where the game's own code calls through
// them, outside any rule call: in every cell of the game tables and port bindings its plan names.
// The test (tests/e2e/setup_planted_run.py) writes the plan into the built module, where it holds
// the markers below: the marker, then (address, cells, slot) up to an address of 0. A plan left as
// built plants nothing.
#define PLAN_MARKER 0x5E7A0003u
#define PLAN_FILLER 0x5E7A5E7Au
#define PLAN_WORDS 1200

volatile unsigned int plan[PLAN_WORDS] = {PLAN_MARKER, [1 ... PLAN_WORDS - 1] = PLAN_FILLER};

__attribute__((constructor)) static void plant(void) {
  for (unsigned int i = 1; i + 3 <= PLAN_WORDS; i += 3) {
    unsigned int address = plan[i], cells = plan[i + 1], slot = plan[i + 2];
    if (address == 0 || address == PLAN_FILLER) return;
    volatile unsigned int* cell = (volatile unsigned int*)(unsigned long)address;
    for (unsigned int c = 0; c < cells; c++) cell[c] = slot;
  }
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
