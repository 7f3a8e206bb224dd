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

// Frame heartbeat
PORT_HOST_IMPORT(port_host_frame) void port_host_frame(uint32_t frame);

#ifdef __cplusplus
}
#endif
