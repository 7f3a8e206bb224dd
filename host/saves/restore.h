// The player's commands on the restore points under SAVE/before-packs (host/saves/points.h). Their
// "[saves]" lines go to standard output, and the launcher reads them. Restoring a point puts every
// file back as it was then: a file changed since gets the bytes it held before its first change
// after the point (the point's own entry, or the next newer point's that lists it), a file removed
// since comes back, a file made since is set aside. The folder as it stands just before is kept as
// a point of its own first, so a restore is undone by restoring that point. A restore is whole or
// undone: its journal (before-packs/restore.txt) lists every file it changes, and a restore that
// fails part way, or the next restore, preview or boot after one that was killed, puts every file
// back as the point made just before holds it.
#pragma once
#include <stdio.h>

#include <string>

// The restore's exclusive hold on folder (flock, which every boot holds shared: host/saves/lock.h):
// a descriptor to pass to host_save_lock_release, -1 when the folder does not exist, or -2 after a
// "[saves]" line on standard output saying who holds it.
int host_save_lock_restore(const std::string& folder);
void host_save_lock_release(int fd);

// --restore-points: one line a point, newest first. 0.
int host_restore_points_list(const char* save);
// --restore-saves POINT and --restore-preview POINT (which changes nothing), POINT a number
// (1 is the newest, as the list read before any recovery) or a point's name: 0, or 1 after a line
// saying why (a game holds the folder, no such point, a file that could not be put back, a restore
// cut off before that could not be finished). A cut-off restore's own point is never restored as
// asked, and while it stands first in the list no number is taken: a number read before it was
// made would mean the next point.
int host_saves_restore(const char* save, const char* point);
int host_saves_preview(const char* save, const char* point);
// A restore cut off on the save folder whose descriptor is save_fd, undone, with its line on out.
// The caller holds the folder alone. A journal it cannot finish or read stays, said so, and no
// restore starts over it. Nothing else is removed: finishing a restore is no prune.
void host_restore_recover(int save_fd, FILE* out);
// Called, when set, at each step of a restore in order (1 as its point is made, its journal
// written as begun, 2 once the point is, 3 once its journal names the files, then before and after
// each file): the tests set it to stop a restore at a step. The game never sets it.
extern void (*host_restore_step_reached)(int step);
