// The console's file calls and the graphics library's debug writers. No game code calls them;
// they are reachable by name through the guest symbol table.
#pragma once
#include <stdint.h>

extern "C" {
// Console path and open mode (0x3 access, 0x100 append, 0x200 create, 0x400 truncate): a file
// descriptor, or minus the C library's error number; likewise for the three below.
int32_t sceOpen(const char* path, int32_t mode);
int32_t sceClose(int32_t fd);
int32_t sceLseek(int32_t fd, int32_t offset, int32_t origin);
int32_t sceWrite(int32_t fd, const void* buffer, uint32_t count);
// Write (append 0: create or empty) or append (append 1: the file must exist) a buffer to a file
// of the disc directory named in upper case; 1 when the file could be opened, else 0.
int32_t flFileWriteMode(const char* name, const void* buffer, uint32_t count, int32_t append);
int32_t flFileWrite(const char* name, const void* buffer, uint32_t count);
int32_t flFileAppend(const char* name, const void* buffer, uint32_t count);
}
