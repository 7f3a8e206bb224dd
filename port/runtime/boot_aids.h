// The hooks that end every frame (before the flip, after it, and last) and the boot test aids
// they carry: health aids, stage unlock, RAM dumps, screenshots, state hashes, the camera scroll
// aid, scripted input, frame timing, memory and stack guards, the state trace, forced failures
// and the frame limit of diagnostic runs.
#pragma once
#include <stdint.h>

#include "port/runtime/decimal_text.h"

// 64-bit FNV-1a over n bytes.
uint64_t port_fnv1a64(const void* data, uint32_t n);

// Byte offsets of the words of a PLW that hold addresses, ending with port_hash_pointers_end.
// Offset 960 is one too when the record's character id (byte 1) is 0x23; port_state_hash adds it
// when given this list.
constexpr uint32_t port_hash_pointers_end = 0xFFFFFFFFu;
extern const uint32_t port_plw_pointers[];

// Frame timing, collected when PORT_BOOT_TIMING is set (milliseconds).
constexpr uint32_t port_timing_capacity = 1024;
struct port_timing_record {
  double last_mark;
  double samples[port_timing_capacity];
  uint32_t count;
  double wall_start;
};
extern port_timing_record port_timing;
double port_now_ms();

// Prints the C library's line for a name longer than the 511 characters a diagnostic path may
// have ("<prefix><rest>: File name too long") and ends the run with exit code 2: cut short, the
// name would be another file's.
[[noreturn]] void port_path_too_long(const char* prefix, const char* rest);

// True when the comma-separated list holds the decimal number n; items that are not numbers are
// ignored. Counts the matching items in *matches when given.
bool port_list_holds(const char* list, uint32_t n, uint32_t* matches = nullptr);

// The frame a screenshot shows: its framebuffer's module address and size, or 0 when there is no
// framebuffer of a size a frame can have (*w and *h still say the size asked for).
uint32_t port_shot_pixels(int32_t* w, int32_t* h);
// True when PORT_BOOT_SHOTS asks for a shot of flip N.
bool port_boot_shot_wanted(uint32_t n);
// Writes the shots PORT_BOOT_SHOTS asks for at flip N from the framebuffer: at the flip's start
// on the software path, after the flip's read back on the GPU path (whose frame reaches the
// framebuffer only then, in a window only for a shot).
void port_boot_shots_write(uint32_t n);
// Says once that the GPU path at render scale SCALE cannot read its frame back, so that shots
// need scale 1 or the software path; no shot is written then.
void port_boot_shots_unread(float scale);
// Writes W x H pixels R, G, B, A (the framebuffer's layout) to PATH as a binary PPM, the bytes of
// every screenshot. False when the file cannot be opened or written (errno says why).
bool port_shot_write(const char* path, const uint8_t* rgba, int32_t w, int32_t h);

extern "C" {
void port_on_flip();
void port_on_input();
void port_on_frame();
int32_t port_boot_hp_mask(const char* name);
void port_ramdump_write(const char* tag);
uint64_t port_state_hash(uint32_t address, uint32_t count, const uint32_t* pointers);
uint32_t port_mem_guest_addr(uint32_t address);
}
