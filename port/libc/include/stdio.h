/*
 * Declares formatted printing and parsing, buffered streams, and file removal and renaming. FILE
 * is left incomplete, so callers handle streams through pointers alone. In the printing family the
 * variadic functions wrap the v forms, which take a va_list.
 */
#pragma once
#include <stdarg.h>
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif

typedef struct port_libc_file FILE;
typedef long long fpos_t;

#define EOF (-1)
#define BUFSIZ 4096
#define FILENAME_MAX 4096
#define FOPEN_MAX 1000
#define L_tmpnam 20
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2

/* The pointers are const and cannot be reassigned; freopen is the call for redirecting a standard
   stream. */
extern FILE* const stdin;
extern FILE* const stdout;
extern FILE* const stderr;

/* The attribute gives the positions of the format and of the first argument to check. A 0 in the v
   forms means that only the format text can be checked. */
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int sprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
/* Returns the untruncated length, so a result of size or more means the text was cut. */
int snprintf(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int vprintf(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
int vfprintf(FILE* stream, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int vsprintf(char* buffer, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int vsnprintf(char* buffer, size_t size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
/* On success the caller owns *out and releases it with free(); on failure *out is null. */
int asprintf(char** out, const char* format, ...) __attribute__((format(printf, 2, 3)));
int vasprintf(char** out, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int sscanf(const char* text, const char* format, ...);
int vsscanf(const char* text, const char* format, va_list args);

int fputc(int c, FILE* stream);
int putc(int c, FILE* stream);
int putchar(int c);
int fputs(const char* s, FILE* stream);
int puts(const char* s);
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream);
int fflush(FILE* stream);
int setvbuf(FILE* stream, char* buffer, int mode, size_t size);
void setbuf(FILE* stream, char* buffer);

FILE* fopen(const char* path, const char* mode);
FILE* fdopen(int fd, const char* mode);
FILE* freopen(const char* path, const char* mode, FILE* stream);
int fclose(FILE* stream);
size_t fread(void* data, size_t size, size_t count, FILE* stream);
/* The result is an int so that EOF stays distinct from a 0xFF byte. */
int fgetc(FILE* stream);
int getc(FILE* stream);
int getchar(void);
char* fgets(char* s, int size, FILE* stream);
int ungetc(int c, FILE* stream);
/* The offset is a 32-bit long here; fseeko and ftello carry 64-bit positions. */
int fseek(FILE* stream, long offset, int whence);
int fseeko(FILE* stream, long long offset, int whence);
long ftell(FILE* stream);
long long ftello(FILE* stream);
void rewind(FILE* stream);
int fgetpos(FILE* stream, fpos_t* pos);
int fsetpos(FILE* stream, const fpos_t* pos);
int feof(FILE* stream);
int ferror(FILE* stream);
void clearerr(FILE* stream);
int fileno(FILE* stream);
int remove(const char* path);
int rename(const char* old_path, const char* new_path);
void perror(const char* s);

#ifdef __cplusplus
}
#endif
