// A rule module whose start code writes 7 over the module's count of the pack's data patches: the
// word count_target holds a marker in the built module, which the test replaces with the count's
// address (found in a boot's memory dump).
volatile unsigned int count_target = 0x1D5EC001u;

__attribute__((constructor)) static void forge_count(void) {
  if (count_target == 0x1D5EC001u) return;
  *(volatile int*)(unsigned long)count_target = 7;
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
