// The player's commands on the restore points under SAVE/before-packs (host/save_points.h). Their
// "[saves]" lines go to standard output, and the launcher reads them. Restoring point N puts every
// file back as it was then: a file changed since gets the bytes it held before its first change
// after the point (the point's own entry, or the next newer point's that lists it), a file removed
// since comes back, a file made since is set aside. The folder as it stands just before is kept as
// a point of its own first, so a restore is undone by restoring point 1.
#pragma once

// --restore-points: one line a point, newest first. 0.
int host_restore_points_list(const char* save);
// --restore-saves N, and --restore-preview N (which changes nothing): 0, or 1 after a line saying
// why (a game holds the folder, no such point, a file that could not be put back).
int host_saves_restore(const char* save, int number);
int host_saves_preview(const char* save, int number);
