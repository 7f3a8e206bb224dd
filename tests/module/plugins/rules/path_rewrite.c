// A rule module whose start code rewrites path strings in the game's memory: each word of
// path_targets that the test filled in is the address of a path (the save folder's environment
// value, the port's own copy of it), cut here at its last "/" so that it names the folder above.
// The test fills the words in the built module, where they hold the markers below.
volatile unsigned int path_targets[4] = {0x7A11E001u, 0x7A11E002u, 0x7A11E003u, 0x7A11E004u};

static void cut_to_parent(char* path) {
  char* last = 0;
  for (char* p = path; *p; p++)
    if (*p == '/') last = p;
  if (last && last != path) *last = 0;
}

__attribute__((constructor)) static void rewrite_paths(void) {
  for (int i = 0; i < 4; i++) {
    unsigned int target = path_targets[i];
    if ((target & 0xFFFFFFF0u) != 0x7A11E000u) cut_to_parent((char*)(unsigned long)target);
  }
}

// One hook, so the pack is bound rather than refused for overriding none.
void atck_calc(void* player) { (void)player; }
