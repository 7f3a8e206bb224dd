#pragma once
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
void* malloc(size_t size);
void* calloc(size_t count, size_t size);
void* realloc(void* p, size_t size);
void free(void* p);
char* getenv(const char* name);
int atexit(void (*fn)(void));
__attribute__((noreturn)) void abort(void);
__attribute__((noreturn)) void exit(int code);
#ifdef __cplusplus
}
#endif
