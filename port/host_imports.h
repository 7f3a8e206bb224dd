// The module's imports from the host, module "env". Module addresses are plain pointers here:
// a module pointer is the 32-bit offset the host range-checks.
#pragma once
#include <stdint.h>

#define PORT_HOST_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))

#ifdef __cplusplus
extern "C" {
#endif

// Process
PORT_HOST_IMPORT(port_host_stack_overflow) void port_host_stack_overflow(uint32_t sp);
PORT_HOST_IMPORT(port_host_abort) __attribute__((noreturn)) void port_host_abort(void);
PORT_HOST_IMPORT(port_host_exit) __attribute__((noreturn)) void port_host_exit(int32_t code);
PORT_HOST_IMPORT(port_host_proc_exit) __attribute__((noreturn)) void port_host_proc_exit(int32_t code);
PORT_HOST_IMPORT(port_host_resize_heap) int32_t port_host_resize_heap(uint32_t request);
// A copy of the module's whole memory, taken before a gameplay pack's rule module is loaded (1,
// or 0 without room for it); put back when the pack is refused, all but the keep bytes (the
// refusal's message), or dropped once the pack is taken.
PORT_HOST_IMPORT(port_host_memory_save) int32_t port_host_memory_save(void);
PORT_HOST_IMPORT(port_host_memory_restore) void port_host_memory_restore(const void* keep, uint32_t keep_size);
PORT_HOST_IMPORT(port_host_memory_drop) void port_host_memory_drop(void);
// What a gameplay pack's rule code is doing, told to the host, which keeps copies where rule code
// cannot write them: the pack (begin: a load starts; pack: taken only while none is known), each
// call into the module (begin also gives the end of the module's own data, whose constants the
// host reads from the copy taken before the load while it lasts; the hook's name or "start code" or 0, the module function or -1, its
// export name or 0), the game function it calls (0 when the call out returned), its traps and
// stops (host/rules_record.cpp).
PORT_HOST_IMPORT(port_host_rules_begin) void port_host_rules_begin(const char* pack, const void* data_end);
// Each gameplay pack the boot tries, said before any of its rule code runs, and "" once the packs
// are read with none taken: the host keeps the save files for the pack taken, or one whose rule
// code ran though it was refused; a pack refused before then leaves nothing kept.
PORT_HOST_IMPORT(port_host_gameplay_pack) void port_host_gameplay_pack(const char* pack);
// The name the pack's manifest gives it, said right after port_host_gameplay_pack and as early: the
// host's end words name the pack by it and its id (host/gameplay_pack.h).
PORT_HOST_IMPORT(port_host_gameplay_pack_name) void port_host_gameplay_pack_name(const char* name);
// The host's own record of the run's gameplay pack, as port_host_gameplay_pack and the rule module's
// load left it, into out (size bytes with its terminator): what the loader prints and records once
// start code ran, since that code may have written over every copy of the id in the module's memory.
// Returns the id's length, 0 when the host knows none.
PORT_HOST_IMPORT(port_host_gameplay_pack_id) uint32_t port_host_gameplay_pack_id(char* out, uint32_t size);
PORT_HOST_IMPORT(port_host_rules_pack) void port_host_rules_pack(const char* pack);
// Before any file of the enabled pack's folder is read: 0 when it holds no symbolic link, else the
// length of the refusal written into out (size bytes with its terminator), "its NAME is a symbolic
// link: ...", the launcher's import's words, or why the folder cannot be looked through whole
// (host/pack_links.h). The host looks: the file imports show no links.
PORT_HOST_IMPORT(port_host_pack_link) uint32_t port_host_pack_link(const char* folder, char* out, uint32_t size);
// The count of data patches the module read for the pack it named, said before the pack's rule code
// runs, and the host's record of it: what the loader prints and the boot applies, since start code
// can write over the module's copy. Ignored, as the pack's name is, while a rule module is loaded.
PORT_HOST_IMPORT(port_host_gameplay_patches) void port_host_gameplay_patches(int32_t count);
PORT_HOST_IMPORT(port_host_gameplay_patch_count) int32_t port_host_gameplay_patch_count(void);
// The game stops on the gameplay pack's own bytes, of a kind of port/plugins/plugin_status.h, for
// the reason given (the pack's file and the reader's words): the host prints the stop's line
// naming the pack it recorded, and gives it to the pack's status and the report. 1 once said, 0
// for a second stop or when the host knows no pack (the caller then says its own line). The
// caller ends the run.
PORT_HOST_IMPORT(port_host_pack_stop) int32_t port_host_pack_stop(int32_t kind, const char* reason);
// Enter answers the first slice of the call's work budget; leave is handed what it left of it.
PORT_HOST_IMPORT(port_host_rules_enter) uint32_t port_host_rules_enter(const char* place, int32_t function, const char* function_name);
PORT_HOST_IMPORT(port_host_rules_leave) void port_host_rules_leave(uint32_t left);
PORT_HOST_IMPORT(port_host_rules_calling) void port_host_rules_calling(const char* game);
// A trap and a stop name their message by its kind (port/plugins/rule_trap_texts.h), whose text
// the host keeps and fills from the numbers a, b and c as the kind's arguments say.
// 1 when the trap falls in a load's start code (the host keeps it as the refusal's reason, writes
// the message into note and the start code unwinds), else 0: the run stops.
PORT_HOST_IMPORT(port_host_rules_trap) int32_t port_host_rules_trap(int32_t kind, uint32_t a, uint32_t b, uint32_t c, char* note, uint32_t note_size);
// The reason of the start code's first trap in this load: 1 and the text, else 0.
PORT_HOST_IMPORT(port_host_rules_trap_reason) int32_t port_host_rules_trap_reason(char* out, uint32_t size);
// Prints and keeps the "[rules]" line of a stop (inside a load: keeps the refusal's reason).
PORT_HOST_IMPORT(port_host_rules_stop) void port_host_rules_stop(int32_t kind, uint32_t a, uint32_t b, uint32_t c);
// Runs the load step of a function-table slot (uint32_t step(uint32_t)) with any trap caught:
// its result, or after a trap the address of reason with the refusal's reason in it.
PORT_HOST_IMPORT(port_host_rules_guarded_load) uint32_t port_host_rules_guarded_load(uint32_t slot, uint32_t argument, char* reason, uint32_t reason_size);
// 1 once, as the guarded load's step begins; 0 for the step run anywhere else.
PORT_HOST_IMPORT(port_host_rules_load_step) int32_t port_host_rules_load_step(void);
// The pack was refused and its load undone.
PORT_HOST_IMPORT(port_host_rules_refused) void port_host_rules_refused(void);
// What a disc or file stop adds after a kept pack's rule code ran ("" with none): its length.
PORT_HOST_IMPORT(port_host_rules_suspect_note) uint32_t port_host_rules_suspect_note(char* out, uint32_t size);
// The game's own walks over lists rule code can lengthen (host/rules_game_walks.cpp): 1 when a
// pack was loaded in this run (a list past its pool then ends the run); a walk over a list that
// holds a work outside its pool entering (1) and ending (0).
PORT_HOST_IMPORT(port_host_rules_game_list) int32_t port_host_rules_game_list(void);
PORT_HOST_IMPORT(port_host_rules_game_walk) void port_host_rules_game_walk(int32_t entering);
// Records of pool POOL (0 the works, 1 the hit-check works) FIRST to LAST: rule code wrote them, or
// the game took one afresh outside rule code (written 0); whether rule code wrote one; whether it
// wrote any of the pool's (a walk asks once, then for each record only when it did).
PORT_HOST_IMPORT(port_host_rules_records_mark) void port_host_rules_records_mark(int32_t pool, uint32_t first, uint32_t last, int32_t written);
PORT_HOST_IMPORT(port_host_rules_record_written) int32_t port_host_rules_record_written(int32_t pool, uint32_t record);
PORT_HOST_IMPORT(port_host_rules_records_any) int32_t port_host_rules_records_any(int32_t pool);
// The guards of running rule code, which the host holds (host/rules_guard.cpp): the next slice of
// the call's budget (0: spent or out of time), a charge of work done outside the interpreter (0:
// spent), a call into the game (the interpreter's slice handed back, the clock started) and the
// verdict at its return (1: out of time), whether the start code unwinds after a trap, whether rule code runs, the budget left to
// the last call, the tests' clock, and the game functions rule code may call (made once from
// entries of six words, slot, caller's slot, entry, denied, name, type text, the two strings
// copied then; the slot answers the caller's slot and the entry, or -1).
PORT_HOST_IMPORT(port_host_rules_slice) uint32_t port_host_rules_slice(uint32_t steps, uint64_t cost);
PORT_HOST_IMPORT(port_host_rules_charge) int32_t port_host_rules_charge(uint64_t units);
PORT_HOST_IMPORT(port_host_rules_game_call) void port_host_rules_game_call(uint32_t steps);
PORT_HOST_IMPORT(port_host_rules_game_return) int32_t port_host_rules_game_return(void);
PORT_HOST_IMPORT(port_host_rules_unwinding) int32_t port_host_rules_unwinding(void);
PORT_HOST_IMPORT(port_host_rules_running) int32_t port_host_rules_running(void);
PORT_HOST_IMPORT(port_host_rules_budget_left) uint64_t port_host_rules_budget_left(void);
PORT_HOST_IMPORT(port_host_rules_test_clock) void port_host_rules_test_clock(int64_t step_ns);
PORT_HOST_IMPORT(port_host_rules_callable) int32_t port_host_rules_callable(const void* entries, uint32_t count);
PORT_HOST_IMPORT(port_host_rules_slot) int64_t port_host_rules_slot(uint32_t slot);

// Environment
PORT_HOST_IMPORT(port_host_environ_sizes_get) int32_t port_host_environ_sizes_get(uint32_t* count, uint32_t* size);
PORT_HOST_IMPORT(port_host_environ_get) int32_t port_host_environ_get(char** array, char* buffer);

// Clocks and time
PORT_HOST_IMPORT(port_host_clock_time_get) int32_t port_host_clock_time_get(int32_t id, int64_t precision, uint64_t* out);
PORT_HOST_IMPORT(port_host_date_now) double port_host_date_now(void);
PORT_HOST_IMPORT(port_host_sleep_ms) void port_host_sleep_ms(double ms);
PORT_HOST_IMPORT(port_host_localtime) int32_t port_host_localtime(int64_t t, int32_t* out);
PORT_HOST_IMPORT(port_host_tzset) void port_host_tzset(int32_t* zone, int32_t* daylight, char* std_name, char* dst_name);

// Files
struct port_iovec { void* base; uint32_t len; };
PORT_HOST_IMPORT(port_host_fd_write) int32_t port_host_fd_write(int32_t fd, const port_iovec* iov, uint32_t count, uint32_t* total);
PORT_HOST_IMPORT(port_host_fd_read) int32_t port_host_fd_read(int32_t fd, const port_iovec* iov, uint32_t count, uint32_t* total);
PORT_HOST_IMPORT(port_host_fd_seek) int32_t port_host_fd_seek(int32_t fd, int64_t offset, int32_t whence, uint64_t* out);
PORT_HOST_IMPORT(port_host_fd_sync) int32_t port_host_fd_sync(int32_t fd);
PORT_HOST_IMPORT(port_host_fd_close) int32_t port_host_fd_close(int32_t fd);
PORT_HOST_IMPORT(port_host_openat) int32_t port_host_openat(int32_t dirfd, const char* path, int32_t flags, void* mode);
PORT_HOST_IMPORT(port_host_fcntl) int32_t port_host_fcntl(int32_t fd, int32_t cmd, void* arg);
PORT_HOST_IMPORT(port_host_ioctl) int32_t port_host_ioctl(int32_t fd, int32_t request, void* arg);
PORT_HOST_IMPORT(port_host_fstat) int32_t port_host_fstat(int32_t fd, void* st);
PORT_HOST_IMPORT(port_host_stat) int32_t port_host_stat(const char* path, void* st);
PORT_HOST_IMPORT(port_host_lstat) int32_t port_host_lstat(const char* path, void* st);
PORT_HOST_IMPORT(port_host_fstatat) int32_t port_host_fstatat(int32_t dirfd, const char* path, void* st, int32_t flags);
PORT_HOST_IMPORT(port_host_getdents) int32_t port_host_getdents(int32_t fd, void* buffer, uint32_t size);
PORT_HOST_IMPORT(port_host_mkdirat) int32_t port_host_mkdirat(int32_t dirfd, const char* path, int32_t mode);
PORT_HOST_IMPORT(port_host_unlinkat) int32_t port_host_unlinkat(int32_t dirfd, const char* path, int32_t flags);
PORT_HOST_IMPORT(port_host_renameat) int32_t port_host_renameat(int32_t olddirfd, const char* oldpath, int32_t newdirfd, const char* newpath);
PORT_HOST_IMPORT(port_host_rmdir) int32_t port_host_rmdir(const char* path);

// Port group: frames, presentation, video settings, pads, sound and the GPU. Their host side lives
// with the window, input, audio and GPU code.
PORT_HOST_IMPORT(port_host_frame) void port_host_frame(uint32_t frame);
PORT_HOST_IMPORT(port_host_present) void port_host_present(const void* rgba, uint32_t width, uint32_t height);
PORT_HOST_IMPORT(port_host_video_settings) uint32_t port_host_video_settings(uint32_t operation, uint32_t value);
// Writes four words (per player: buttons, sticks); 0, or 0xFFFFFFFF with nothing written.
PORT_HOST_IMPORT(port_host_pad_read) uint32_t port_host_pad_read(uint32_t* words);
PORT_HOST_IMPORT(port_host_rumble) void port_host_rumble(uint32_t port, uint32_t small_on, uint32_t large_level);
// Stereo 16-bit frames at 48,000 Hz; the frames queued, or -1 without audio.
PORT_HOST_IMPORT(port_host_snd_push) int32_t port_host_snd_push(const int16_t* samples, uint32_t frames);
PORT_HOST_IMPORT(port_host_gpu_init) int32_t port_host_gpu_init(uint32_t width, uint32_t height, float scale, float scale_y, uint32_t headless);
PORT_HOST_IMPORT(port_host_gpu_shutdown) void port_host_gpu_shutdown(void);
PORT_HOST_IMPORT(port_host_gpu_begin_frame) int32_t port_host_gpu_begin_frame(uint32_t clear, uint32_t colour);
PORT_HOST_IMPORT(port_host_gpu_batch) void port_host_gpu_batch(uint32_t kind, const void* state, const void* vertices, uint32_t count);
PORT_HOST_IMPORT(port_host_gpu_end_frame) void port_host_gpu_end_frame(void* readback, uint32_t* width, uint32_t* height);
PORT_HOST_IMPORT(port_host_gpu_texture_create) uint32_t port_host_gpu_texture_create(uint32_t width, uint32_t height, const void* rgba);
PORT_HOST_IMPORT(port_host_gpu_texture_destroy) void port_host_gpu_texture_destroy(uint32_t texture);
PORT_HOST_IMPORT(port_host_gpu_texture_update) void port_host_gpu_texture_update(uint32_t texture, const void* rgba);
PORT_HOST_IMPORT(port_host_gpu_texture_indexed) void port_host_gpu_texture_indexed(uint32_t texture, const void* indices, uint32_t row_width, uint32_t format, int32_t x, int32_t y, int32_t width, int32_t height, const void* palette, uint32_t palette_format);

// The CPU path's native pixel loops over a raster_ops::rect_job (port/hal/raster_jobs.h): 1
// drawn, 0 refused by a range check (nothing touched).
PORT_HOST_IMPORT(port_host_raster_rect) int32_t port_host_raster_rect(const void* job);
// The same for the count triangles of a triangle_request's list: how many were taken (drawn, or
// left with no pixel) before the first refused (nothing of it touched), which the module draws.
PORT_HOST_IMPORT(port_host_raster_triangles) uint32_t port_host_raster_triangles(const void* request, uint32_t count);
// The pixels a vector of the host's triangle loops: 4, 8 or 16 where the processor has them (0
// the widest it has; another figure keeps the current width); returns the width in use.
PORT_HOST_IMPORT(port_host_raster_lanes) int32_t port_host_raster_lanes(int32_t lanes);

#ifdef __cplusplus
}
#endif
