// The game's word on the gameplay pack that was loaded when the run ended abnormally, with or
// without a rule module (host/gameplay_pack.h), kept in the save folder's plugin-status.json where
// the launcher reads what the last start made of each pack: the pack's entry becomes "refused" or
// "stopped" with the game's reason when the game stopped on the pack's own bytes (its data
// patches, an archive entry of it), "stopped" with what stopped it ("rule call ran too long (hook
// atck_calc)") when its rule code stopped the run, "ran before stop" with the stop's message when
// its rule code ran before, or "on at stop" when it never ran. A clean end leaves the entry
// "loaded". A stop's reason is followed by the slow frames' closing figures when the run named a
// slow span ("...; the game ran at 0.94 frames a second with this pack on (over 35.2 s until the
// run ended; ...)", host/rules_frame_bound.h), so the entry keeps both.
#pragma once

// The stop's message as the report gives it (the pack's words at its end are left out of the
// entry). Nothing is written when no pack is loaded, there is no save folder, the entry already
// holds a verdict (refused, stopped), or an earlier stop of the run wrote its entry (the first
// stands); the other packs' entries stay as the load wrote them. Not for a signal handler.
void host_pack_stop_record(const char* message);
// Takes, outside any signal handler, the status file as the boot wrote it, for
// host_pack_stop_record_in_signal: called once the first frame has come, when every verdict of
// the boot is final.
void host_pack_stop_prepare();
// host_pack_stop_record from a signal handler of a dying process, over what host_pack_stop_prepare
// took: only async-signal-safe calls. Nothing before it, nor while another stop writes the file.
void host_pack_stop_record_in_signal(const char* message);
// The end of a game ended from outside by a signal it caught, from that signal's handler: the
// pack's entry becomes "ended by signal" with MESSAGE and the slow frames' closing figures, since
// the pack stopped nothing; a verdict in the entry stands, as for a stop.
void host_pack_end_record_in_signal(const char* message);
// A loaded pack's entry given a reason while the run goes on (the slow frames it caused), by the
// same writer as the stops; nothing while a stop writes the file or after it did. Not for a
// signal handler.
void host_pack_status_note(const char* pack, const char* reason);
// A note that stands for the rest of the run (a refused set-up the pack brought about): written as
// host_pack_status_note does, and kept ahead of the pack's later notes (its slow figures), so that
// neither hides the other. The first standing note of a run is the one kept; host_pack_stop_prepare,
// at a run's first frame, forgets it.
void host_pack_status_note_standing(const char* pack, const char* reason);
// Verdicts of the boot the host gives itself (the texture packs', host/video/texpack.h), put into
// the file the game module wrote beside its own entries, in one write: an id the file already
// names keeps its entry. By the same writer as the stops; nothing while a stop writes the file or
// after it did, nor without a save folder. Not for a signal handler.
struct host_pack_verdict {
  const char* id;
  const char* state;   // one of port/plugins/plugin_status.h
  const char* reason;
};
void host_pack_status_add(const host_pack_verdict* verdicts, int count);
