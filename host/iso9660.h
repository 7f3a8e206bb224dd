// File lookup inside an ISO 9660 disc image (primary volume descriptor and directory records).
#pragma once
#include <stdint.h>
#include <stdio.h>

constexpr int host_iso_sector_size = 2048;
constexpr int host_iso_max_components = 32;
constexpr uint32_t host_iso_max_directory = 8388608;

// Finds disc_path ("cdrom0:\PS2\AFS00.AFS;1", "iso:/ps2/afs00.afs", "PS2/AFS00.AFS" ...) in the
// image: 0 found (first sector and size stored where given), -1 not found or malformed, -2 not an
// image or unreadable (no plain file among them: it is never waited on).
int host_iso_find(const char* image_path, const char* disc_path, uint32_t* start_sector, uint32_t* size);
// The same on an image already open for reading (the stream is left open).
int host_iso_find_in(FILE* image, const char* disc_path, uint32_t* start_sector, uint32_t* size);
// host_iso_find_in that tells a directory sector it cannot read (-3) from a name not found (-1).
int host_iso_lookup_in(FILE* image, const char* disc_path, uint32_t* start_sector, uint32_t* size);
