/*
 * Declares the heap, environment, process exit, number parsing, sorting and random number
 * functions. Blocks from the aligned allocators are released with free() like those from malloc.
 */
#pragma once
#include <stddef.h>
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
/* One rand() result has 15 bits at most, so wider ranges need several calls. */
#define RAND_MAX 0x7FFF
/* The quotient truncates toward zero: -7 / 2 gives quot -3 and rem -1. */
typedef struct { int quot, rem; } div_t;
typedef struct { long quot, rem; } ldiv_t;

void* malloc(size_t size);
void* calloc(size_t count, size_t size);
/* Returns p itself while its block is large enough. If a larger one cannot be had, the result is
   null and p stays valid. */
void* realloc(void* p, size_t size);
void free(void* p);
void* aligned_alloc(size_t alignment, size_t size);
/* Reports failure through its return value, leaving errno and *out as they were. */
int posix_memalign(void** out, size_t alignment, size_t size);
void* memalign(size_t alignment, size_t size);

char* getenv(const char* name);
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
int atexit(void (*fn)(void));
__attribute__((noreturn)) void abort(void);
__attribute__((noreturn)) void exit(int code);
__attribute__((noreturn)) void _Exit(int code);

long strtol(const char* s, char** end, int base);
unsigned long strtoul(const char* s, char** end, int base);
long long strtoll(const char* s, char** end, int base);
unsigned long long strtoull(const char* s, char** end, int base);
double strtod(const char* s, char** end);
float strtof(const char* s, char** end);
int atoi(const char* s);
long atol(const char* s);
long long atoll(const char* s);
double atof(const char* s);

int abs(int v);
long labs(long v);
long long llabs(long long v);
div_t div(int a, int b);
ldiv_t ldiv(long a, long b);
void qsort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*));
void* bsearch(const void* key, const void* base, size_t count, size_t size,
              int (*compare)(const void*, const void*));
int rand(void);
void srand(unsigned seed);
#ifdef __cplusplus
}
#endif
