// The environment the constructors build from the host's PORT_ variables.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/libc/libc_internal.h"

extern "C" {
// Loads the host's variables into one null-terminated array of "name=value" strings, which getenv,
// setenv and unsetenv then scan from the front. The init function must run before setenv or
// unsetenv, since both walk the array without a null check. Strings handed out by getenv point
// into the entries themselves.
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
  // On failure environ stays on the static empty array, so later scans still find a terminator.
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

namespace {
bool environ_owned;  // environ is an array of our own, safe to resize

int environ_find(const char* name, size_t n) {
  int i = 0;
  for (char** e = environ; *e; e++, i++)
    if (!strncmp(*e, name, n) && (*e)[n] == '=') return i;
  return -1;
}

bool environ_valid_name(const char* name) { return name && *name && !strchr(name, '='); }
}  // namespace

extern "C" int setenv(const char* name, const char* value, int overwrite) {
  if (!environ_valid_name(name)) {
    errno = EINVAL;
    return -1;
  }
  size_t n = strlen(name);
  int at = environ_find(name, n);
  if (at >= 0 && !overwrite) return 0;
  size_t vn = strlen(value);
  // The two extra bytes hold '=' and the terminator: "A" with "bc" takes 1 + 2 + 2 = 5.
  char* entry = static_cast<char*>(malloc(n + vn + 2));
  if (!entry) return -1;
  memcpy(entry, name, n);
  entry[n] = '=';
  memcpy(entry + n + 1, value, vn + 1);
  if (at >= 0) {
    // The old string may still be held by a caller of getenv: it is left alone.
    environ[at] = entry;
    return 0;
  }
  int count = 0;
  while (environ[count]) count++;
  char** grown = static_cast<char**>(malloc((count + 2) * sizeof(char*)));
  if (!grown) {
    free(entry);
    return -1;
  }
  memcpy(grown, environ, count * sizeof(char*));
  grown[count] = entry;
  grown[count + 1] = nullptr;
  // Only an array from an earlier setenv is freed; the first one may be static.
  if (environ_owned) free(environ);
  environ = grown;
  environ_owned = true;
  return 0;
}

extern "C" int unsetenv(const char* name) {
  if (!environ_valid_name(name)) {
    errno = EINVAL;
    return -1;
  }
  size_t n = strlen(name);
  for (int at; (at = environ_find(name, n)) >= 0;) {
    // Shifting down moves the terminator too; the outer loop repeats to remove duplicates of the
    // name.
    for (char** e = environ + at; *e; e++) e[0] = e[1];
  }
  return 0;
}
