// The report folder: what happened, the settings, the saves, the end of the log and the last
// picture of a run that did not end normally. One per process, written by the first caller.
#pragma once
#include <stdint.h>

// The source revision the host was built from: seven hexadecimal digits, or "unknown".
extern const char host_build_revision[];

// Writes "<saves folder>/reports/<local time>-<kind>" and returns its path, or "" when no report
// was written (reports off, or the folder or report.txt could not be made). Any thread; the first
// call writes, every concurrent or later call waits for it and gets the same path. The text stays
// valid for the process's life.
const char* host_write_report(const char* kind, const char* message);
// The same, from inside a signal handler of a dying process: only async-signal-safe calls, no
// allocation, and no picture (starting a thread there could deadlock).
const char* host_write_report_in_signal(const char* kind, const char* message);

// Takes, outside any signal handler, what the report writer needs later when it may not call
// into the C library's locale and time-zone code: the time zone's current offset. Called when the
// crash handlers are installed and again by the watchdog each second, so a change to or from
// daylight saving time during a run is picked up.
void host_report_prepare();
// True unless PORT_NO_REPORTS is set to something other than an empty value and "0".
bool host_reports_enabled();

// Files that later parts add to a report folder; each stays null until its part exists. Each is
// made new in the report folder's descriptor (host_at_make_new): nothing another put at its name,
// a link symbolic or hard, is written through.
struct host_report_parts {
  // pad.txt and sticks.txt of a player run, written into the folder.
  void (*pad_recording)(int folder, bool in_signal);
  // Thread body writing last_frame.png into folder, a descriptor it closes, path naming the picture
  // in its line; it ends with host_report_picture_done.
  void (*png_writer)(int folder, const char* path);
};
extern host_report_parts host_report_extras;
// The picture writer's hand-off: wakes the report writer waiting for last_frame.png.
void host_report_picture_done();

// The local time of t as "%Y%m%d-%H%M%S" (folder) and "%Y-%m-%d %H:%M:%S" (report.txt). In a
// signal handler the offset taken by host_report_prepare stands in for localtime.
void host_report_format_time(int64_t t, bool in_signal, char folder_time[16], char text_time[20]);
