// What both programs say of a FIFO, a device or a socket standing where a file is read: the host's
// refusal lines and the module's refusal of a pack's file give the same words.
#pragma once

#define PORT_NOT_PLAIN_WORDS "it is no plain file"
