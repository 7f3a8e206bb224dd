/*
 * Declares the character tests and the two case conversions, which take and return plain int
 * values under C linkage.
 */
#pragma once
// ASCII classification; the module has no locales.
#ifdef __cplusplus
extern "C" {
#endif
int isdigit(int c);
int isxdigit(int c);
int isspace(int c);
int isalpha(int c);
int isalnum(int c);
int isupper(int c);
int islower(int c);
int isprint(int c);
int isgraph(int c);
int ispunct(int c);
int iscntrl(int c);
int isblank(int c);
int toupper(int c);
int tolower(int c);
#ifdef __cplusplus
}
#endif
