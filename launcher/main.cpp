// vexa-launcher: the window program in which the player prepares and starts the game.
#include "launcher/shell_gtk.h"
#include "launcher/startup.h"

int main(int argc, char** argv) {
  shell_gtk_set_args(argc, argv);
  return launcher_main(shell_gtk_run);
}
