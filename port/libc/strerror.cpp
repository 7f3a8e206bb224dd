// Error texts by WASI error number.
#include <stdint.h>
#include <string.h>

namespace {

// The position in the table is the error number, so the order must not change and a text can only
// be added at the end without shifting others. Counting from "Success" at 0, "Bad file descriptor"
// is 8, "No such file or directory" is 44 and the last entry is 76.
const char* const error_texts[] = {
    "Success",
    "Argument list too long", "Permission denied", "Address in use", "Address not available",
    "Address family not supported by protocol", "Resource temporarily unavailable",
    "Operation already in progress", "Bad file descriptor", "Bad message", "Resource busy",
    "Operation canceled", "No child process", "Connection aborted", "Connection refused",
    "Connection reset by peer", "Resource deadlock would occur", "Destination address required",
    "Domain error", "Quota exceeded", "File exists", "Bad address", "File too large",
    "Host is unreachable", "Identifier removed", "Illegal byte sequence", "Operation in progress",
    "Interrupted system call", "Invalid argument", "I/O error", "Socket is connected",
    "Is a directory", "Symbolic link loop", "No file descriptors available", "Too many links",
    "Message too large", "Multihop attempted", "Filename too long", "Network is down",
    "Connection reset by network", "Network unreachable", "Too many open files in system",
    "No buffer space available", "No such device", "No such file or directory",
    "Exec format error", "No locks available", "Link has been severed", "Out of memory",
    "No message of desired type", "Protocol not available", "No space left on device",
    "Function not implemented", "Socket not connected", "Not a directory", "Directory not empty",
    "State not recoverable", "Not a socket", "Not supported", "Not a tty",
    "No such device or address", "Value too large for data type", "Previous owner died",
    "Operation not permitted", "Broken pipe", "Protocol error", "Protocol not supported",
    "Protocol wrong type for socket", "Result not representable", "Read-only file system",
    "Invalid seek", "No such process", "Stale file handle", "Operation timed out",
    "Text file busy", "Cross-device link", "Capabilities insufficient",
};

}  // namespace

extern "C" {

// Numbers 1-153 are the library's range; those without a text, and any other, are unknown.
__attribute__((export_name("guest_strerror"))) const char* guest_strerror(uint32_t e) {
  // The bound is taken from the table itself and follows its length. As e is unsigned, this one
  // comparison is enough: 76 gives the last text, 77 the fallback.
  if (e < sizeof error_texts / sizeof error_texts[0]) return error_texts[e];
  return "Unknown error";
}

// A negative number turns into a huge unsigned one, -1 into 4294967295, and so gets the fallback
// text. The result points to a constant string despite its type: callers must neither write to it
// nor free it. A later call does not overwrite it.
char* strerror(int e) { return const_cast<char*>(guest_strerror(static_cast<uint32_t>(e))); }

}  // extern "C"
