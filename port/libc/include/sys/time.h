/*
 * Defines a seconds and microseconds timestamp and the call that fills it.
 */
#pragma once
#include <sys/types.h>
#include <time.h>
struct timeval {
  time_t tv_sec;
  suseconds_t tv_usec;
};
#ifdef __cplusplus
extern "C" {
#endif
int gettimeofday(struct timeval* tv, void* zone);
#ifdef __cplusplus
}
#endif
