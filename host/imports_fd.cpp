// Descriptor read and write imports: a list of {buffer, length} entries, one host call per entry.
#include <errno.h>
#include <unistd.h>

#include "host/file_sandbox.h"
#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/module_last_line.h"

namespace {

// Returns 0 or a WASI error number. The total is stored only on success, so after a failing entry
// the bytes moved by earlier ones go unreported.
template <typename Transfer>
uint32_t host_fd_transfer(int32_t fd, uint32_t list, uint32_t count, uint32_t total_addr, const char* operation,
                          Transfer transfer) {
  if (host_sandbox_fd_check(fd, operation) != 0) return 8;
  uint32_t total = 0;
  for (uint32_t i = 0; i < count; i++) {
    uint32_t buffer = host_guest_load32(list + 8 * i);
    uint32_t length = host_guest_load32(list + 8 * i + 4);
    // Skipped before its address is resolved, so an empty entry's buffer value does not matter.
    if (length == 0) continue;
    uint8_t* p = host_guest_ptr(buffer, length);
    ssize_t n = transfer(fd, p, length);
    if (n < 0) return static_cast<uint32_t>(host_wasi_errno(errno));
    total += static_cast<uint32_t>(n);
    // A short transfer ends the call, keeping the data contiguous: with lengths 100 and 50, a
    // first read of 60 gives total 60 and leaves the second buffer untouched.
    if (static_cast<uint32_t>(n) < length) break;
  }
  host_guest_store32(total_addr, total);
  return 0;
}

}  // namespace

HOST_IMPORT(port_host_fd_write)(Z_env_instance_t*, uint32_t fd, uint32_t list, uint32_t count, uint32_t total) -> uint32_t {
  return host_fd_transfer(static_cast<int32_t>(fd), list, count, total, "write",
                          [](int f, uint8_t* p, uint32_t n) {
                            ssize_t written = write(f, p, n);
                            // Only the bytes the host accepted are passed on, and only for
                            // standard output and error.
                            if (written > 0 && (f == 1 || f == 2)) host_module_output(p, static_cast<size_t>(written));
                            return written;
                          });
}

HOST_IMPORT(port_host_fd_read)(Z_env_instance_t*, uint32_t fd, uint32_t list, uint32_t count, uint32_t total) -> uint32_t {
  // At end of file read gives 0, which ends the loop with the total so far.
  return host_fd_transfer(static_cast<int32_t>(fd), list, count, total, "read",
                          [](int f, uint8_t* p, uint32_t n) { return read(f, p, n); });
}
