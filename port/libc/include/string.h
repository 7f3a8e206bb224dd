#pragma once
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
void* memcpy(void* dst, const void* src, size_t n);
void* memmove(void* dst, const void* src, size_t n);
void* memset(void* dst, int c, size_t n);
int memcmp(const void* a, const void* b, size_t n);
void* memchr(const void* s, int c, size_t n);
size_t strlen(const char* s);
size_t strnlen(const char* s, size_t max);
int strcmp(const char* a, const char* b);
int strncmp(const char* a, const char* b, size_t n);
char* strcpy(char* dst, const char* src);
char* strncpy(char* dst, const char* src, size_t n);
char* strcat(char* dst, const char* src);
char* strncat(char* dst, const char* src, size_t n);
char* strchr(const char* s, int c);
char* strrchr(const char* s, int c);
char* strstr(const char* haystack, const char* needle);
char* strdup(const char* s);
char* strerror(int errnum);
char* strndup(const char* s, size_t max);
void* memrchr(const void* s, int c, size_t n);
char* stpcpy(char* dst, const char* src);
size_t strlcpy(char* dst, const char* src, size_t size);
int strcasecmp(const char* a, const char* b);
int strncasecmp(const char* a, const char* b, size_t n);
size_t strspn(const char* s, const char* accept);
size_t strcspn(const char* s, const char* reject);
char* strpbrk(const char* s, const char* accept);
char* strtok_r(char* s, const char* delim, char** save);
char* strtok(char* s, const char* delim);
int strcoll(const char* a, const char* b);
#ifdef __cplusplus
}
#endif

// The module is freestanding, so the compiler treats memcpy and memset as any other call, even for
// a 4-byte copy in a pixel loop. Those of a small size known at compile time become plain loads
// and stores; with moves' semantics, so an overlapping copy comes out as it does from the
// function. Everything else, and the library's own definitions (written "(memcpy)"), go to the
// functions.
#define PORT_SMALL_MEMORY_OP(n) (__builtin_constant_p(n) && (n) <= 64)
#define memcpy(d, s, n) (PORT_SMALL_MEMORY_OP(n) ? __builtin_memmove((d), (s), (n)) : (memcpy)((d), (s), (n)))
#define memmove(d, s, n) (PORT_SMALL_MEMORY_OP(n) ? __builtin_memmove((d), (s), (n)) : (memmove)((d), (s), (n)))
#define memset(d, c, n) (PORT_SMALL_MEMORY_OP(n) ? __builtin_memset((d), (c), (n)) : (memset)((d), (c), (n)))
