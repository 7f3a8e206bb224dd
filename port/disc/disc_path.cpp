// Where the disc is and how console paths (cdrom0:\NAME.EXT;1) become host paths.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/disc/disc.h"

namespace {

const char* port_env_nonempty(const char* name) {
  const char* v = getenv(name);
  return v && v[0] ? v : nullptr;
}

}  // namespace

const char* const port_disc_archives[4] = {"PS2/AFS00.AFS", "PS2/AFS01.AFS", "PS2/AFS02.AFS", "PS2/AFS03.AFS"};

extern "C" {

const char* port_disc_dir() {
  if (const char* dir = port_env_nonempty("PORT_DISC_DIR")) return dir;
  if (port_env_nonempty("PORT_DISC_IMAGE")) return "iso:/PS2";
  return "disc/PS2";
}

const char* port_disc_image() { return port_env_nonempty("PORT_DISC_IMAGE"); }

void port_disc_path(const char* console_path, char* out) {
  if (strncmp(console_path, "host0:", 6) == 0 || strncmp(console_path, "host:", 5) == 0) {
    snprintf(out, port_disc_path_size, "%s", strchr(console_path, ':') + 1);
    return;
  }
  const char* rest = console_path;
  if (strncmp(console_path, "cdrom0:", 7) == 0 || strncmp(console_path, "cdrom:", 6) == 0) {
    rest = strchr(console_path, ':') + 1;
  }
  while (*rest == '\\' || *rest == '/') rest++;
  const char* dir = port_disc_dir();
  snprintf(out, port_disc_path_size, "%s/%s", dir, rest);
  // Only the part after the disc directory is the console's; a directory written with
  // backslashes keeps them.
  size_t dir_length = strlen(dir);
  for (char* p = out + (dir_length < port_disc_path_size ? dir_length : port_disc_path_size - 1); *p; p++) {
    if (*p == '\\') *p = '/';
  }
  if (char* version = strrchr(out, ';')) *version = 0;
}

}  // extern "C"
