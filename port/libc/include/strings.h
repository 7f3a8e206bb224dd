/*
 * Declares the two case-insensitive comparisons, which string.h declares as well.
 */
#pragma once
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
int strcasecmp(const char* a, const char* b);
int strncasecmp(const char* a, const char* b, size_t n);
#ifdef __cplusplus
}
#endif
