// The game's word on the gameplay pack whose rule code stopped the run, or ran before it stopped,
// kept in the save folder's plugin-status.json where the launcher reads what the last start made of
// each pack: the pack's entry becomes "stopped" with what stopped it ("rule call ran too long (hook
// atck_calc)"), or "ran before stop" with the stop's message.
#pragma once

// The stop's message as the report gives it. Nothing is written when no kept pack's rule code ran
// or there is no save folder; the other packs' entries stay as the load wrote them. Not for a
// signal handler.
void host_pack_stop_record(const char* message);
// The entries of the save folder's plugin-status.json, as the last writer left them, made the
// status writer's own (port_plugin_status_add then replaces a pack's entry); none when it is
// missing or unknown.
void host_pack_status_reload(const char* save);
