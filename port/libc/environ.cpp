// The environment the constructors build from the host's PORT_ variables.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/libc/libc_internal.h"

extern "C" {
int errno;
char** environ;
}

void port_libc_environ_init() {
  static char* empty[1] = {nullptr};
  environ = empty;
  uint32_t count = 0, size = 0;
  if (port_host_environ_sizes_get(&count, &size) != 0) return;
  char** array = static_cast<char**>(malloc((count + 1) * sizeof(char*)));
  char* buffer = static_cast<char*>(malloc(size ? size : 1));
  if (!array || !buffer || port_host_environ_get(array, buffer) != 0) {
    free(array);
    free(buffer);
    return;
  }
  array[count] = nullptr;
  environ = array;
}

extern "C" char* getenv(const char* name) {
  size_t n = strlen(name);
  if (!environ || !n || strchr(name, '=')) return nullptr;
  for (char** e = environ; *e; e++)
    if (!strncmp(*e, name, n) && (*e)[n] == '=') return *e + n + 1;
  return nullptr;
}
