// The host's system layer: files, directories, clocks, sleeps, threads, locks and environment.
// Everything above it is platform-neutral. Functions report failure as -1 with errno set unless
// their line says otherwise; errno uses the C runtime's numbering (ENOENT, EBADF, EMFILE ...).
#pragma once
#include <pthread.h>
#include <stdint.h>
#include <stddef.h>

// ---- Paths and descriptors -------------------------------------------------------------------

// A directory descriptor meaning the current directory; the path is then used as given.
constexpr int host_at_cwd = -100;
// Extra host_open flag: the path must name a directory (ENOENT when missing, ENOTDIR otherwise).
constexpr int host_open_must_be_directory = 0x40000000;
// Extra host_open flag: a link at the path's last part is not followed (ELOOP), so a file is never
// written through a name someone else placed.
constexpr int host_open_no_link = 0x20000000;
// Extra host_open flag: anything but a plain file or a directory (a FIFO, a device, a socket) is
// refused with ENXIO, judged by its descriptor after an open that cannot block on it.
constexpr int host_open_plain_only = 0x10000000;
// Extra host_open flag: the open may wait on what stands at the path (a FIFO's other end). Without
// it no open waits: a FIFO opened for writing without its reader fails with ENXIO, and one opened
// for reading without its writer opens and reads as ended.
constexpr int host_open_may_wait = 0x08000000;
// The null device; a directory descriptor is an open handle on it.
constexpr const char host_null_device[] = "/dev/null";

constexpr int host_path_max = 1024;      // paths of this many bytes or more: ENAMETOOLONG
constexpr int host_dir_fd_count = 16;    // open directory descriptors at once
constexpr int host_dir_name_max = 779;   // characters of a listing entry's name

// A directory opened for reading: its descriptor and the directory it stands for.
struct host_dir_fd {
  bool in_use;
  int fd;
  char path[host_path_max];  // at most 1023 bytes and the zero
};
extern host_dir_fd host_dir_fds[host_dir_fd_count];

// The in-use entry for fd, or nullptr when fd is not a directory descriptor.
host_dir_fd* host_dir_fd_find(int fd);

struct host_stat_record {
  uint64_t device;
  uint32_t mode;  // file type and permission bits (S_IFDIR, S_IFREG, S_IFCHR ...)
  uint64_t links;
  uint32_t user;   // 0
  uint32_t group;  // 0
  uint64_t raw_device;
  int64_t size;
  int64_t blocks;  // (size + 511) / 512
  uint64_t inode;  // 0
  int64_t access_seconds, access_nanoseconds;  // nanosecond parts are 0
  int64_t modify_seconds, modify_nanoseconds;
  int64_t change_seconds, change_nanoseconds;
};

int host_stat(const char* path, host_stat_record* record);
int host_fstat(int fd, host_stat_record* record);
int host_fstatat(int dirfd, const char* path, host_stat_record* record);
// flags: the C runtime's open flags (O_RDONLY, O_CREAT ...) plus host_open_must_be_directory,
// host_open_no_link, host_open_plain_only and host_open_may_wait.
int host_open(int dirfd, const char* path, int flags);
int host_close(int fd);
int host_fsync(int fd);
// Command 3: status flags, 2 (read-write) for a file, 0 (read-only) for a directory descriptor.
// Command 0: a duplicate of the descriptor. Any other: 0. EBADF when fd is not open.
int host_fd_query(int fd, int command);
int host_mkdirat(int dirfd, const char* path, int mode);
int host_unlinkat(int dirfd, const char* path, bool remove_directory);
// Moves from over to, replacing an existing target, after committing from's contents to disk, and
// commits the rename itself: to is then either the old file or the complete new one. A failure
// keeps the system's errno of the commit or the rename (EISDIR for a folder in to's place).
int host_rename_replace(const char* from, const char* to);
// host_rename_replace under the directory-descriptor rule for both paths.
int host_renameat(int old_dirfd, const char* old_path, int new_dirfd, const char* new_path);
// The path of what fd has open, zero-terminated into buffer; EBADF when there is none or it does
// not fit.
int host_fd_path(int fd, char* buffer, size_t size);

// ---- Listing ---------------------------------------------------------------------------------

constexpr uint8_t host_dir_type_directory = 4;
constexpr uint8_t host_dir_type_other = 8;

struct host_dir_entry {
  uint64_t inode;  // always 1
  uint8_t type;    // host_dir_type_directory or host_dir_type_other
  char name[host_dir_name_max + 1];
};

struct host_dir;  // an open listing
// nullptr with errno ENOENT when the directory cannot be searched.
host_dir* host_dir_open(const char* path);
// The next entry ("." and ".." included), valid until the next call; nullptr at the end.
const host_dir_entry* host_dir_read(host_dir* dir);
void host_dir_close(host_dir* dir);

// Every entry that filter accepts (all when filter is nullptr), copied into a malloc'd list
// sorted with compare (unsorted when nullptr). Returns the count, or -1 when the directory cannot
// be searched. Free with host_scandir_free.
int host_scandir(const char* path, host_dir_entry*** list, int (*filter)(const host_dir_entry*),
                 int (*compare)(const host_dir_entry**, const host_dir_entry**));
void host_scandir_free(host_dir_entry** list, int count);
// Byte-wise comparison of names, for host_scandir.
int host_dir_entry_compare(const host_dir_entry** a, const host_dir_entry** b);

// ---- Process and time ------------------------------------------------------------------------

// With overwrite 0 an existing variable (even empty) is kept. 0 or an error number.
int host_setenv(const char* name, const char* value, int overwrite);

struct host_timespec {
  int64_t seconds;
  int64_t nanoseconds;
};
constexpr int host_clock_realtime = 0;  // any other clock is monotonic but this one:
constexpr int host_clock_thread = 2;    // the calling thread's processor time
int host_clock_gettime(int clock, host_timespec* out);
// Sleeps s seconds and ns nanoseconds; 0 and 0 returns at once. Any thread.
int host_nanosleep(int64_t seconds, int64_t nanoseconds);

// Logical processors of the machine (at least 1).
int host_processor_count();

// ---- Threads, locks, condition variables -----------------------------------------------------

typedef pthread_t host_thread;
// 0, 12 (no memory for the start record) or 11 (the thread could not be created).
int host_thread_start(host_thread* out, void (*function)(void*), void* argument);
// Lets the thread run on without anyone joining it; callers do this at once after starting.
void host_thread_close(host_thread thread);
// Waits for a thread that was not closed to end, and frees it.
void host_thread_join(host_thread thread);
// The calling thread, as host_thread_waited reads it: a handle to pass to it from any thread, -1
// when the system keeps no such count.
int host_thread_wait_handle();
// The nanoseconds the thread of handle has spent ready to run but waiting for a processor, since
// it began; -1 when it cannot be read (said once in the run, by the first call that cannot). A busy
// machine's share of a thread's time, which no measure of what the thread itself does should count.
int64_t host_thread_waited(int handle);

// A lock held exclusively or shared. Statically initialised with HOST_LOCK_INIT.
struct host_lock {
  pthread_mutex_t mutex;
};
#define HOST_LOCK_INIT {PTHREAD_MUTEX_INITIALIZER}
void host_lock_init(host_lock* lock);
void host_lock_destroy(host_lock* lock);
void host_lock_exclusive(host_lock* lock);
void host_unlock_exclusive(host_lock* lock);
void host_lock_shared(host_lock* lock);
void host_unlock_shared(host_lock* lock);

// A condition variable waited on with a host_lock held exclusively. HOST_COND_INIT statically.
struct host_cond {
  pthread_cond_t cond;
};
#define HOST_COND_INIT {PTHREAD_COND_INITIALIZER}
void host_cond_init(host_cond* cond);
void host_cond_destroy(host_cond* cond);
void host_cond_wake_one(host_cond* cond);
void host_cond_wake_all(host_cond* cond);
void host_cond_wait(host_cond* cond, host_lock* lock);
// Time-out result of host_cond_timedwait.
constexpr int host_wait_timeout = 138;
// deadline is in real time (host_clock_realtime). 0 when woken, 138 on time-out or failure.
int host_cond_timedwait(host_cond* cond, host_lock* lock, const host_timespec* deadline);
