/*
 * Reads, orders and makes names by fixed character positions: the form is checked before digits
 * are converted, and the calendar only after that.
 */
#include "host/saves/point_name.h"

#include <stdlib.h>

namespace {

// The range is half-open and an empty one fails, which refuses a name ending in a bare "-".
bool host_name_digits(const std::string& s, size_t from, size_t to) {
  if (to > s.size() || from >= to) return false;
  for (size_t i = from; i < to; i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int host_name_number(const std::string& s, size_t from, size_t to) { return atoi(s.substr(from, to - from).c_str()); }

// The date and time the name gives are a day of the calendar and a time of that day.
bool host_name_time_was(const std::string& name) {
  const int year = host_name_number(name, 0, 4), month = host_name_number(name, 5, 7), day = host_name_number(name, 8, 10);
  const int hour = host_name_number(name, 11, 13), minute = host_name_number(name, 13, 15),
            second = host_name_number(name, 15, 17);
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  // 2000 and 2024 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > days[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  return hour < 24 && minute < 60 && second < 60;
}

}  // namespace

bool host_point_name_form(const std::string& name) {
  if (name.size() < 17 || !host_name_digits(name, 0, 4) || name[4] != '-' || !host_name_digits(name, 5, 7) ||
      name[7] != '-' || !host_name_digits(name, 8, 10) || name[10] != '_' || !host_name_digits(name, 11, 17))
    return false;
  // At most 24 characters leaves six digits after the dash, which fit atoi's int; refusing a
  // leading zero keeps "-02" from doubling "-2".
  return name.size() == 17 ||
         (name[17] == '-' && host_name_digits(name, 18, name.size()) && name.size() <= 24 && name[18] != '0');
}

int host_point_sequence(const std::string& name) {
  if (!host_point_name_form(name) || !host_name_time_was(name)) return 0;
  return name.size() == 17 ? 1 : atoi(name.c_str() + 18);
}

bool host_point_name_older(const std::string& a, const std::string& b) {
  // Zero-padded fields make text order time order here; the suffix is compared as a number, since
  // as text "-10" would precede "-9".
  const int c = a.compare(0, 17, b, 0, 17);
  return c != 0 ? c < 0 : host_point_sequence(a) < host_point_sequence(b);
}

std::string host_point_stem(time_t at) {
  struct tm utc;
  // Stays as the result when gmtime_r cannot convert the time.
  char stem[32] = "1970-01-01_000000";
  if (gmtime_r(&at, &utc)) strftime(stem, sizeof stem, "%Y-%m-%d_%H%M%S", &utc);
  return stem;
}
