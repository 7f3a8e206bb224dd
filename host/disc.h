// The player's disc: choosing it, checking that it holds the retail executable and the four
// archives, handing it to the module through PORT_ variables, and naming the image in the log.
#pragma once
#include <stddef.h>

#include "host/plain_file.h"

// The expected digests come with the build (configure-time settings, written by the build).
#include "disc_digests.h"
constexpr const char host_retail_elf_sha256[] = VEXA_ELF_SHA256;
constexpr const char host_retail_image_sha256[] = VEXA_IMAGE_SHA256;
// What an image that holds the retail executable but not the retail image's digest is called, with
// its digest for %s: the game's identity line and the launcher's warning say the same.
#define HOST_UNRECOGNISED_IMAGE_FORMAT \
  "unrecognised QXPT-90417 image (retail executable, image SHA-256 %s; data may differ, behaviour UNVERIFIED)"

// What an image that cannot be read as one is called, with its path for %s (the launcher's words).
#define HOST_NOT_IMAGE_FORMAT "%s is not a disc image (ISO 9660) or cannot be read"

// What a disc folder's file (its executable, an archive) is called when it is there but is no
// plain file (a FIFO, a device, a socket, a link to one), with its path for %s: never opened, in
// the launcher's words too.
#define HOST_DISC_FILE_NOT_PLAIN_FORMAT "cannot read %s: " PORT_NOT_PLAIN_WORDS

// The four archives a complete disc holds, in the order they are checked.
extern const char* const host_disc_archives[4];

// Checks and selects the disc at path (source names where it came from, for messages): sets
// PORT_DISC_IMAGE, or PORT_DISC_DIR and PORT_ELF, and starts the identify thread. Returns only on
// success; every refusal ends through host_fail.
void host_disc_select(const char* path, const char* source);
// The image named from outside (source says how): one that is there and is neither a plain file
// nor a folder (a FIFO, a device, a socket) ends the start through host_fail, never waited on.
void host_disc_image_judge(const char* path, const char* source);

// 0 usable or -1; either way a message is left in the buffer.
int host_disc_check(const char* path, char* message, size_t size);

// 1 retail image, 0 a folder or another image, -1 unreadable; a message in the buffer.
int host_disc_identify(const char* path, char* message, size_t size);

// The selected path for the identify thread (written before it starts).
extern char host_identify_path[1024];
// Thread body: identifies host_identify_path and logs "[host] disc: ...".
void host_disc_identify_thread(void* unused);
// Copies path to host_identify_path and starts the identify thread (one that cannot start is
// ignored). The orderly process exit waits up to 3 s for its line; a fatal stop does not wait.
void host_disc_identify_start(const char* path);
