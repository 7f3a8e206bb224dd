// vexa-launcher: the window program in which the player prepares and starts the game.
#include "host/sha256.h"
#include "launcher/shell_gtk.h"
#include "launcher/startup.h"

int main(int argc, char** argv) {
  // Worker threads may still be hashing when the window closes and the process ends.
  host_sha256_library_init();
  shell_gtk_set_args(argc, argv);
  return launcher_main(shell_gtk_run);
}
