/*
 * Tells whether a folder name has the form of a restore point's and, if so, gives its place among
 * the points of that second.
 */
#include "host/save_point_name.h"

#include <stdlib.h>

namespace {

bool host_name_digits(const std::string& s, size_t from, size_t to) {
  if (to > s.size() || from >= to) return false;
  for (size_t i = from; i < to; i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

int host_point_sequence(const std::string& name) {
  if (name.size() < 17 || !host_name_digits(name, 0, 4) || name[4] != '-' || !host_name_digits(name, 5, 7) ||
      name[7] != '-' || !host_name_digits(name, 8, 10) || name[10] != '_' || !host_name_digits(name, 11, 17))
    return 0;
  if (name.size() == 17) return 1;
  // With 24 characters at most, the suffix has up to six digits: "-12" gives 12.
  if (name[17] != '-' || !host_name_digits(name, 18, name.size()) || name.size() > 24) return 0;
  return atoi(name.c_str() + 18);
}
