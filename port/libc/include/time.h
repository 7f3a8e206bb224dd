/*
 * Declares clocks, sleeping, and conversion between a time_t count and calendar fields. The _r
 * functions write to a struct tm the caller supplies.
 */
#pragma once
#include <stddef.h>
#include <sys/types.h>
struct timespec {
  time_t tv_sec;
  /* A normalized value lies between 0 and 999999999. */
  long tv_nsec;
};
struct tm {
  int tm_sec;
  int tm_min;
  int tm_hour;
  int tm_mday;
  /* Months count from 0 and tm_year from 1900, so March 2024 is 2 and 124. */
  int tm_mon;
  int tm_year;
  int tm_wday;
  int tm_yday;
  int tm_isdst;
  long tm_gmtoff;
  const char* tm_zone;
};
typedef long clock_t;
#define CLOCKS_PER_SEC 1000000L
#define CLOCK_REALTIME 0
#define CLOCK_MONOTONIC 1
#define CLOCK_PROCESS_CPUTIME_ID 2
#define CLOCK_THREAD_CPUTIME_ID 3
#ifdef __cplusplus
extern "C" {
#endif
extern long timezone;
extern int daylight;
extern char* tzname[2];
time_t time(time_t* out);
clock_t clock(void);
int clock_gettime(clockid_t id, struct timespec* ts);
int clock_getres(clockid_t id, struct timespec* ts);
int nanosleep(const struct timespec* request, struct timespec* remaining);
struct tm* localtime(const time_t* t);
struct tm* localtime_r(const time_t* t, struct tm* out);
struct tm* gmtime(const time_t* t);
struct tm* gmtime_r(const time_t* t, struct tm* out);
/* mktime reads the fields as local time, timegm as UTC. */
time_t mktime(struct tm* tm);
time_t timegm(struct tm* tm);
double difftime(time_t a, time_t b);
size_t strftime(char* out, size_t size, const char* format, const struct tm* tm);
void tzset(void);
#ifdef __cplusplus
}
#endif
