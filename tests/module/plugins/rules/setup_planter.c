// A rule module whose start code plants one routine's slot in every cell of the game tables its
// plan names, so that the game's own calls through those tables reach the routine, outside any
// rule call. The test (tests/e2e/setup_planted_run.py) writes the plan into the built module, where
// it holds the markers below: the marker, the slot, then (table address, cells) pairs up to an
// address of 0. A plan left as built plants nothing.
#define PLAN_MARKER 0x5E7A0003u
#define PLAN_FILLER 0x5E7A5E7Au
#define PLAN_TABLES 480

volatile unsigned int plan[2 + 2 * PLAN_TABLES + 1] = {PLAN_MARKER, [1 ... 2 * PLAN_TABLES + 1] = PLAN_FILLER};

__attribute__((constructor)) static void plant(void) {
  unsigned int slot = plan[1];
  if (slot == PLAN_FILLER) return;
  for (unsigned int i = 0; i < PLAN_TABLES; i++) {
    unsigned int address = plan[2 + 2 * i], cells = plan[3 + 2 * i];
    if (address == 0 || address == PLAN_FILLER) return;
    volatile unsigned int* cell = (volatile unsigned int*)(unsigned long)address;
    for (unsigned int c = 0; c < cells; c++) cell[c] = slot;
  }
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
