// Decimal numbers in the text of environment variables and command lines.
#pragma once
#include <stdint.h>

// Reads a decimal number from s up to end (exclusive) that fits in 32 bits; false for anything
// else (no digits, other characters, too large).
bool port_read_decimal(const char* s, const char* end, uint32_t* out);
