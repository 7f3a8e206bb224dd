// A gameplay pack's "afs" record against the pack's folder, as the game reads its entries: the
// folder the record names is there and a folder, and each entry it replaces is a regular file
// "DIR/N.bin" in it. The game never falls back to the disc's entry for a replaced one, so a hole
// refuses the whole pack at load, before any entry is used. Plain calls over stat: built into the
// module (through the host's file imports) and natively for the launcher's import, so that both
// judge a pack alike and in the same words.
#pragma once
#include <stdint.h>

#include "port/plugins/json_reader.h"

// Room for a reason: a folder name within the game's limit and an entry's number.
constexpr uint32_t port_afs_reason_size = 640;

// 0 when the record's folder and its entries' files are in the pack folder `pack`, else the
// reason written into `reason` (size bytes): "it has no folder DIR, the archive entries its
// plugin.json names", "it has no DIR/N.bin, the archive entry its plugin.json replaces", or for
// an entry that is there as a FIFO, a device or a socket the no-plain-file words below.
const char* port_afs_record_files(const port_json_node* record, const char* pack, char* reason, uint32_t size);

// The refusal of a pack's file NAME in its ROLE ("the data patches file its plugin.json names"),
// written into `reason`: "it has no NAME, ROLE" when it is missing or a folder, "its NAME, ROLE,
// is refused: it is no plain file" when a FIFO, a device or a socket stands there. The launcher's
// check and the game's load say the same.
const char* port_pack_file_refusal(const char* name, const char* role, bool not_plain, char* reason, uint32_t size);
// 0 unless the pack's file at path is there and is no plain file (a folder, a FIFO, a device, a
// socket), which the launcher's import refuses: then its refusal above.
const char* port_pack_file_not_plain(const char* path, const char* name, const char* role, char* reason, uint32_t size);
