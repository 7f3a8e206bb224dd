// A rule module whose start code writes over the module's copies of the active pack's id: each word
// of id_targets that the test filled in (they hold the markers below in the built module) is the
// address of one, given "x-forged" (as long as the test's id, so nothing past it moves). Among
// them is the enabled list's, which the loader copies into its record after the start code.
volatile unsigned int id_targets[8] = {0x1D5EA001u, 0x1D5EA002u, 0x1D5EA003u, 0x1D5EA004u,
                                       0x1D5EA005u, 0x1D5EA006u, 0x1D5EA007u, 0x1D5EA008u};

__attribute__((constructor)) static void forge_id(void) {
  static const char forged[] = "x-forged";
  for (int t = 0; t < 8; t++) {
    unsigned int target = id_targets[t];
    if ((target & 0xFFFFFFF0u) == 0x1D5EA000u) continue;
    // Byte by byte through a volatile pointer: no call to a memcpy the module does not have.
    volatile char* id = (volatile char*)(unsigned long)target;
    for (int i = 0; forged[i]; i++) id[i] = forged[i];
  }
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
