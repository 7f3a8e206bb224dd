// "Restore saves": the game's restore points, preview and restore on the launcher's save folder,
// their "[saves]" lines read into the records the page shows, the game's refusals in its words,
// and never a preview or restore while the launcher's own game runs.
#include <gtest/gtest.h>

#include "launcher/game_running.h"
#include "launcher/operations.h"
#include "launcher/saves_restore.h"
#include "tests/launcher/child_fixture.h"

namespace {

using fixture::game_folder;
using json = nlohmann::ordered_json;

// One row of a table test: raw game output goes in, and the whole expected record is written as
// JSON text. Comparing whole records means that a field the parser adds, drops or renames fails
// the row, not just a wrong value. The rows run in a loop, so what is printed on failure to tell
// which one broke.
struct parse_case {
  const char* what;
  std::string output;
  const char* expected;  // the record as the page receives it
};

// A line becomes a point only when all of it fits the game's form. A "[saves]" line that fits only
// in part is never half read: it moves to notes with its tag removed, so the player still sees it.
// The sentence about having no points goes to none instead, and the points keep the order in which
// they were printed.
TEST(LauncherRestoreSaves, ReadsThePointsTheGameLists) {
  // The pack name is free text, so it cannot be cut at the first semicolon: "gameplay pack x; y, 7
  // files differ" must give the pack "x; y" and differ 7. In "2 files differ from the folder now
  // (1 cannot be put back)" differ is 2 and lost is 1. Lost is a part of differ, so 3 lost out of
  // 2 makes the line a note. A time of five digits, as in 2026-12-30_12553, does so too, and a
  // line may carry just one of the two tags about the player's own saves.
  const parse_case cases[] = {
      {"three kinds of point, newest first; the old layout names no pack",
       "[saves] point 1 (2026-12-30_140211): 2026-12-30 14:02:11 UTC, just before a restore, 2 files differ from the folder now\n"
       "[saves] point 2 (2026-12-30_125533-2): 2026-12-30 12:55:33 UTC, start of a boot with gameplay pack hook-loop.v2, 17 files differ "
       "from the folder now\n"
       "[saves] point 3 (2026-11-02_090007): 2026-11-02 09:00:07 UTC, start of a boot with a gameplay pack, 1 file differs from the "
       "folder now\n",
       R"j({"points":[
           {"number":1,"name":"2026-12-30_140211","when":"2026-12-30 14:02:11 UTC","what":"just before a restore","pack":null,"differ":2,"lost":0,"players_own":false,"last_without_pack":false},
           {"number":2,"name":"2026-12-30_125533-2","when":"2026-12-30 12:55:33 UTC","what":"start of a boot with gameplay pack hook-loop.v2",
            "pack":"hook-loop.v2","differ":17,"lost":0,"players_own":false,"last_without_pack":false},
           {"number":3,"name":"2026-11-02_090007","when":"2026-11-02 09:00:07 UTC","what":"start of a boot with a gameplay pack","pack":null,
            "differ":1,"lost":0,"players_own":false,"last_without_pack":false}],
          "none":"","notes":[]})j"},
      {"no points: the game's sentence",
       "[saves] no restore points: /u/saves holds no saves kept while a gameplay pack was loaded\n",
       R"j({"points":[],"none":"no restore points: /u/saves holds no saves kept while a gameplay pack was loaded",
           "notes":[]})j"},
      {"other lines: CR LF ends, another stream's line left out, a line not a point kept as a note",
       "[host] player: settings /u/game.ini\r\n"
       "[saves] point 12 (2026-12-30_125533): 2026-12-30 12:55:33 UTC, start of a boot with gameplay pack p, 0 files "
       "differ from the folder now\r\n"
       "[saves] point 4 (2026-12-30_125533): 2026-12-30 12:55:33 UTC, just before a restore\r\n"
       "[saves] point 5 (2026-12-30_12553): 2026-12-30 12:55:33 UTC, just before a restore, 1 file differs from the "
       "folder now\r\n"
       "[saves] dropped point 9 (past 20 points)",
       R"j({"points":[{"number":12,"name":"2026-12-30_125533","when":"2026-12-30 12:55:33 UTC","what":"start of a boot with gameplay pack p",
                      "pack":"p","differ":0,"lost":0,"players_own":false,"last_without_pack":false}],
           "none":"",
           "notes":["point 4 (2026-12-30_125533): 2026-12-30 12:55:33 UTC, just before a restore",
                    "point 5 (2026-12-30_12553): 2026-12-30 12:55:33 UTC, just before a restore, 1 file differs from the folder now",
                    "dropped point 9 (past 20 points)"]})j"},
      {"files that cannot be put back and either tag of the player's own saves, each alone and together; counts that do "
       "not add up; two tags",
       "[saves] point 3 (2026-12-31_120308): 2026-12-31 12:03:08 UTC, start of a boot with gameplay pack double-damage, 2 files "
       "differ from the folder now (1 cannot be put back); your saves from before any pack\n"
       "[saves] point 4 (2026-12-31_110000-2): 2026-12-31 11:00:00 UTC, just before a restore, 1 file differs from the folder "
       "now (1 cannot be put back)\n"
       "[saves] point 5 (2026-12-30_100000): 2026-12-30 10:00:00 UTC, start of a boot with gameplay pack x; y, 7 files differ "
       "from the folder now; your saves from before any pack\n"
       "[saves] point 6 (2026-12-29_100000): 2026-12-29 10:00:00 UTC, just before a restore, 2 files differ from the folder "
       "now (3 cannot be put back)\n"
       "[saves] point 7 (2026-12-28_100000): 2026-12-28 10:00:00 UTC, just before a restore, 2 files differ from the folder "
       "now (some cannot be put back)\n"
       "[saves] point 8 (2026-12-27_100000): 2026-12-27 10:00:00 UTC, start of a boot with gameplay pack sm, 3 files differ "
       "from the folder now (1 cannot be put back); your saves as you last played without a pack\n"
       "[saves] point 9 (2026-12-26_100000): 2026-12-26 10:00:00 UTC, start of a boot with gameplay pack sm, 3 files differ "
       "from the folder now; your saves as you last played without a pack; your saves from before any pack\n",
       R"j({"points":[
           {"number":3,"name":"2026-12-31_120308","when":"2026-12-31 12:03:08 UTC","what":"start of a boot with gameplay pack double-damage",
            "pack":"double-damage","differ":2,"lost":1,"players_own":true,"last_without_pack":false},
           {"number":4,"name":"2026-12-31_110000-2","when":"2026-12-31 11:00:00 UTC","what":"just before a restore","pack":null,
            "differ":1,"lost":1,"players_own":false,"last_without_pack":false},
           {"number":5,"name":"2026-12-30_100000","when":"2026-12-30 10:00:00 UTC","what":"start of a boot with gameplay pack x; y",
            "pack":"x; y","differ":7,"lost":0,"players_own":true,"last_without_pack":false},
           {"number":8,"name":"2026-12-27_100000","when":"2026-12-27 10:00:00 UTC","what":"start of a boot with gameplay pack sm",
            "pack":"sm","differ":3,"lost":1,"players_own":false,"last_without_pack":true}],
          "none":"",
          "notes":["point 6 (2026-12-29_100000): 2026-12-29 10:00:00 UTC, just before a restore, 2 files differ from the folder now (3 cannot be put back)",
                   "point 7 (2026-12-28_100000): 2026-12-28 10:00:00 UTC, just before a restore, 2 files differ from the folder now (some cannot be put back)",
                   "point 9 (2026-12-26_100000): 2026-12-26 10:00:00 UTC, start of a boot with gameplay pack sm, 3 files differ from the folder now; your saves as you last played without a pack; your saves from before any pack"]})j"},
      {"a line that tells the player to run the game loses the command",
       "[saves] system.sav changed while gameplay pack p is loaded: the boot's copy is kept in before-packs/store/ab, in the "
       "restore point of 2026-12-30 12:55:33 UTC (vexa-game --restore-saves 2026-12-30_125533 puts it back)\n",
       R"j({"points":[],"none":"",
           "notes":["system.sav changed while gameplay pack p is loaded: the boot's copy is kept in before-packs/store/ab, in the restore point of 2026-12-30 12:55:33 UTC"]})j"},
  };
  // Both sides are ordered_json, which keeps keys in insertion order and compares them in that
  // order. The expected text must therefore list the fields in the order the record writes them,
  // not just hold the same values.
  for (const parse_case& c : cases)
    EXPECT_EQ(json(parse_restore_points(c.output)), json::parse(c.expected)) << c.what;
}

// One parser reads both outputs, and its second argument tells which wording to accept: "would put
// back" and "would set aside" for a preview, "put back", "set aside" and "left" for a restore.
// File names are free text that may hold those same words, so only the start of the line and its
// last suffix can be taken off. For example, "would set aside a (made since the point) (made since
// the point)" names the file "a (made since the point)".
TEST(LauncherRestoreSaves, ReadsTheFilesAPreviewAndARestoreName) {
  // Names as the game prints them: spaces, brackets, its own words inside a name, its escapes of
  // control characters, bytes that are not UTF-8.
  const parse_case previews[] = {
      {"what a restore would do",
       "[saves] would put back mc0/BXQPT-90417REPLAY/replay 03.dat\n"
       "[saves] would put back system.sav\n"
       "[saves] would set aside a (made since the point) (made since the point)\n"
       "[saves] would set aside tab\\x09name\\x1b[2J (made since the point)\n"
       "[saves] the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533-2): 2 files would be put back, 2 set "
       "aside; the files there now are kept as a point\n",
       R"j({"point":"2026-12-30_125533-2","when":"2026-12-30 12:55:33 UTC",
           "put_back":["mc0/BXQPT-90417REPLAY/replay 03.dat","system.sav"],
           "set_aside":["a (made since the point)","tab\\x09name\\x1b[2J"],"left":[],
           "summary":"the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533-2): 2 files would be put back, 2 set aside; the files there now are kept as a point",
           "undo":"","undo_when":"","but_for":0,"notes":[]})j"},
      {"a restore's lines are not a preview's",
       "[saves] put back system.sav\n[saves] left x (as the point found it)\n"
       "[saves] the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533) is restored in /u: 1 file put back, 0 "
       "set aside; vexa-game --restore-saves 2026-12-30_140211 undoes it\n",
       R"j({"point":"","when":"","put_back":[],"set_aside":[],"left":[],"summary":"","undo":"","undo_when":"","but_for":0,
           "notes":["put back system.sav","left x (as the point found it)",
                    "the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533) is restored in /u: 1 file put back, 0 set aside"]})j"},
  };
  // With true, only the preview wording counts. The second row feeds in a finished restore and
  // expects empty lists, with all three lines in notes, so a restore's output can never be shown
  // as a plan. Its closing line also loses the "; vexa-game ... undoes it" tail there, because
  // notes carry no command for the player to type.
  for (const parse_case& c : previews)
    EXPECT_EQ(json(parse_restore_files(c.output, true)), json::parse(c.expected)) << c.what;

  // The closing line supplies point, when, undo and but_for, and is kept whole in summary, command
  // included. The undo point's time stands only in the opening "is kept as the restore point of"
  // line, so undo_when stays empty when that line is absent, as in the second row. That row's
  // folder is itself called "b but for 1 file (named above)", so the count must come from the last
  // such phrase, which gives 2 and not 1.
  const parse_case restores[] = {
      {"the point it made first, then each file, then the closing line",
       "[saves] the folder as it stands now is kept as the restore point of 2026-12-30 14:02:11 UTC (2026-12-30_140211), "
       "just before a restore\n"
       "[saves] put back would put back (2).sav\n"
       "[saves] put back caf\xc3\xa9 \xff.sav\n"
       "[saves] set aside new replay.dat (made since the point)\n"
       "[saves] left option.sav (as the point found it)\n"
       "[saves] left broken.sav\n"
       "[saves] the restore point of 2026-11-02 09:00:07 UTC (2026-11-02_090007) is restored in /u/saves: 2 files put "
       "back, 1 set aside; vexa-game --restore-saves 2026-12-30_140211 undoes it\n",
       R"j({"point":"2026-11-02_090007","when":"2026-11-02 09:00:07 UTC",
           "put_back":["would put back (2).sav","café \ufffd.sav"],"set_aside":["new replay.dat"],
           "left":["option.sav"],
           "summary":"the restore point of 2026-11-02 09:00:07 UTC (2026-11-02_090007) is restored in /u/saves: 2 files put back, 1 set aside; vexa-game --restore-saves 2026-12-30_140211 undoes it",
           "undo":"2026-12-30_140211","undo_when":"2026-12-30 14:02:11 UTC","but_for":0,
           "notes":["left broken.sav"]})j"},
      {"some files left alone: the count, their lines as notes; the undo named only by the closing line",
       "[saves] a.sav is left alone: a link or a file stands on the way to it in the save folder\n"
       "[saves] b.sav could not be put back (its kept copy before-packs/store/ab is gone, changed or no copy inside its point)\n"
       "[saves] put back c.sav\n"
       "[saves] the restore point of 2026-11-02 09:00:07 UTC (2026-11-02_090007) is restored in /u/a: b but for 1 file (named above) "
       "but for 2 files (named above): 1 file put back, 0 set aside; vexa-game --restore-saves 2026-12-30_140211-2 undoes it\n",
       R"j({"point":"2026-11-02_090007","when":"2026-11-02 09:00:07 UTC","put_back":["c.sav"],"set_aside":[],"left":[],
           "summary":"the restore point of 2026-11-02 09:00:07 UTC (2026-11-02_090007) is restored in /u/a: b but for 1 file (named above) but for 2 files (named above): 1 file put back, 0 set aside; vexa-game --restore-saves 2026-12-30_140211-2 undoes it",
           "undo":"2026-12-30_140211-2","undo_when":"","but_for":2,
           "notes":["a.sav is left alone: a link or a file stands on the way to it in the save folder",
                    "b.sav could not be put back (its kept copy before-packs/store/ab is gone, changed or no copy inside its point)"]})j"},
      {"nothing differed: no point made, no undo",
       "[saves] left option.sav (as the point found it)\n"
       "[saves] the restore point of 2026-11-02 09:00:07 UTC (2026-11-02_090007) is restored in /u/saves: 0 files put back, 0 set aside\n",
       R"j({"point":"2026-11-02_090007","when":"2026-11-02 09:00:07 UTC","put_back":[],"set_aside":[],"left":["option.sav"],
           "summary":"the restore point of 2026-11-02 09:00:07 UTC (2026-11-02_090007) is restored in /u/saves: 0 files put back, 0 set aside",
           "undo":"","undo_when":"","but_for":0,"notes":[]})j"},
  };
  // With false, "put back would put back (2).sav" is a restored file whose name merely begins like
  // a preview line. The lone byte 0xFF in another name must become U+FFFD, since JSON text has to
  // be valid UTF-8, while the two bytes of the é before it stay as they are. "left broken.sav"
  // lacks the suffix "(as the point found it)" and so ends up in notes, not in left.
  for (const parse_case& c : restores)
    EXPECT_EQ(json(parse_restore_files(c.output, false)), json::parse(c.expected)) << c.what;
}

// Each command runs the game's own on the save folder and answers the record; a refusal answers the
// game's words.
TEST(LauncherRestoreSaves, RunsTheGamesCommandsOnTheSaveFolder) {
  // A stub takes the game's place: it prints STUB_OUTPUT, ends with the status in STUB_EXIT and
  // writes its arguments to g.record. The tasks below thus start a real process, and the checks
  // cover both what was asked of the game and how its answer was read.
  game_folder g;
  // The end of each recorded command line. The closing line feed matters: together with the
  // "argv:" at the start it pins the full argument list, so an extra or reordered argument fails
  // the search further down.
  const std::string save = " [--settings] [" + g.user + "] [--save] [" + g.user + "]\n";
  // The doubled backslash puts a backslash and an n into the variable, not a line feed. The stub
  // turns the pair into a line end when it prints, which is how one variable can hold several
  // lines of output.
  setenv("STUB_OUTPUT", "[saves] point 1 (2026-12-30_125533): 2026-12-30 12:55:33 UTC, just before a restore, 4 files differ from the "
                        "folder now\\n", 1);
  command_answer points = restore_points_task();
  // An assertion that stops the test, because on a refusal value holds a plain sentence and
  // looking up "points" in it would not work. The preview and the restore below are guarded in the
  // same way.
  ASSERT_TRUE(points.ok) << points.value;
  EXPECT_EQ(points.value["points"][0]["differ"], 4);

  setenv("STUB_OUTPUT", "[saves] would put back system.sav\\n[saves] the restore point of 2026-12-30 12:55:33 UTC "
                        "(2026-12-30_125533): 1 file would be put back, 0 set aside; the files there now are kept as a "
                        "point\\n", 1);
  command_answer preview = restore_preview_task("2026-12-30_125533");
  ASSERT_TRUE(preview.ok) << preview.value;
  EXPECT_EQ(preview.value["put_back"], json::parse(R"j(["system.sav"])j"));

  setenv("STUB_OUTPUT", "[saves] put back system.sav\\n[saves] the restore point of 2026-12-30 12:55:33 UTC "
                        "(2026-12-30_125533-3) is restored in /u: 1 file put back, 0 set aside; vexa-game "
                        "--restore-saves 2026-12-31_000000 undoes it\\n", 1);
  // The name carries a "-3" suffix, which must reach the game unchanged and come back in the
  // record. Dropping it would name a different point, 2026-12-30_125533.
  command_answer done = restore_saves_task("2026-12-30_125533-3");
  ASSERT_TRUE(done.ok) << done.value;
  EXPECT_EQ(done.value["point"], "2026-12-30_125533-3");
  EXPECT_EQ(done.value["put_back"], json::parse(R"j(["system.sav"])j"));
  // Read once after the three commands, so the record must hold a line for each of them. The name
  // given to the preview and the one given to the restore differ, which shows that each task
  // passes on its own argument.
  std::string record = fixture::read(g.record);
  for (const char* args : {"argv: [--restore-points]", "argv: [--restore-preview] [2026-12-30_125533]",
                           "argv: [--restore-saves] [2026-12-30_125533-3]"})
    EXPECT_NE(record.find(args + save), std::string::npos) << args << "\n" << record;

  // From here to the end of the test the stub ends with status 1. The cases below differ only in
  // what it prints, and that text decides which answer the page gets.
  setenv("STUB_EXIT", "1", 1);
  setenv("STUB_OUTPUT", "[saves] would put back system.sav\\n[saves] the game is running on this save folder: quit it "
                        "first\\n", 1);
  // Both tasks run while this list is built, under the same stub output, so one loop checks that a
  // preview and a restore refuse alike.
  for (command_answer refused : {restore_preview_task("2026-12-30_125533"), restore_saves_task("2026-12-30_125533")}) {
    EXPECT_FALSE(refused.ok);
    // A refusal is not parsed into a record. All the "[saves]" lines are joined by line feeds with
    // their tags removed, including the "would put back" line that came before the reason, and no
    // line feed is left at the end.
    EXPECT_EQ(refused.value, "would put back system.sav\nthe game is running on this save folder: quit it first");
  }
  // A point gone meanwhile, in this game's words and an older one's: the launcher's own, no command.
  for (const char* gone : {"no restore point is named 2026-12-30_125533: /u/saves holds no such point now (vexa-game "
                           "--restore-points lists them)",
                           "the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533) is gone: /u/saves holds no such "
                           "point now (vexa-game --restore-points lists them)"}) {
    // The exit status is the same 1 as for other refusals, so only the words tell that the point
    // is gone. The two sentences begin differently but share "holds no such point now" and the
    // closing command, and both must lead to one and the same answer.
    setenv("STUB_OUTPUT", (std::string("[saves] ") + gone + "\\n").c_str(), 1);
    for (command_answer missing : {restore_preview_task("2026-12-30_125533"), restore_saves_task("2026-12-30_125533")}) {
      EXPECT_FALSE(missing.ok);
      EXPECT_EQ(missing.value, "That restore point is no longer in the save folder: the list now shows the points it holds.");
    }
  }
  // A restore that left files alone ends with 1 and still restored the rest: the record, not a refusal.
  setenv("STUB_OUTPUT", "[saves] a.sav is left alone: a link or a file stands on the way to it in the save folder\\n"
                        "[saves] the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533) is restored in /u/saves "
                        "but for 1 file (named above): 0 files put back, 0 set aside; vexa-game --restore-saves "
                        "2026-12-31_000000 undoes it\\n", 1);
  // The status is still 1, yet the answer must be ok: the files that could be restored have been
  // changed on disk, and the record is the only place where the page learns the undo point.
  // Treating this as a refusal would hide 2026-12-31_000000 from the player.
  command_answer part = restore_saves_task("2026-12-30_125533");
  ASSERT_TRUE(part.ok) << part.value;
  EXPECT_EQ(part.value["but_for"], 1);
  EXPECT_EQ(part.value["undo"], "2026-12-31_000000");
  // A preview that fails is refused, whatever its lines.
  setenv("STUB_OUTPUT", "[saves] the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533): 0 files would be put "
                        "back, 0 set aside; the files there now are kept as a point\\n", 1);
  // The closing line here is complete and would parse, but a preview gets no such allowance. It
  // has changed nothing, so nothing is lost by refusing it, and a plan from a failed run could
  // mislead.
  EXPECT_FALSE(restore_preview_task("2026-12-30_125533").ok);
  // Output that is no "[saves]" line at all (a game that fails early) is shown as it stands.
  setenv("STUB_OUTPUT", "Segmentation fault\\n", 1);
  // Without any "[saves]" line there is no tag to remove and no sentence to pick out, so the raw
  // text is the answer, less its final line feed.
  EXPECT_EQ(restore_points_task().value, "Segmentation fault");
  // With the variable gone the stub prints nothing and still fails. There are no words to pass on,
  // so the launcher must supply a sentence rather than answer with an empty one.
  unsetenv("STUB_OUTPUT");
  EXPECT_EQ(restore_points_task().value, "The restore points could not be listed.");
  // Running these short commands must not leave the flag set, not even after the failures above. A
  // flag left behind would make every later preview and restore refuse as if a game were open.
  EXPECT_FALSE(game_running);
}

// The launcher checks its own flag before it starts anything, and does not rely on the game to
// notice. The record file proves it: a refused command leaves no trace there, since no process was
// started.
TEST(LauncherRestoreSaves, NeverBesideItsOwnGame) {
  game_folder g;
  game_running = true;
  command_answer preview = restore_preview_task("2026-12-30_125533");
  command_answer restore = restore_saves_task("2026-12-30_125533");
  command_answer points = restore_points_task();  // changes nothing: still listed
  // Cleared before the checks, because the flag is shared by the whole test program and would
  // otherwise make the tasks of other tests refuse.
  game_running = false;
  for (const command_answer& refused : {preview, restore}) {
    EXPECT_FALSE(refused.ok);
    // Word for word what the game says in the same situation, so the page shows one sentence
    // whichever of the two refused.
    EXPECT_EQ(refused.value, "the game is running on this save folder: quit it first");
  }
  EXPECT_TRUE(points.ok);
  std::string record = fixture::read(g.record);
  EXPECT_EQ(record.find("--restore-preview"), std::string::npos) << record;
  EXPECT_EQ(record.find("--restore-saves"), std::string::npos) << record;
  // The listing did reach the stub, which gives the two checks above their meaning: the record was
  // being written, so a missing command was really not run.
  EXPECT_NE(record.find("--restore-points"), std::string::npos) << record;

  // Only a point's name goes to the game: a number would name whichever point is newest by then.
  for (const char* word : {"1", "0", "", "abc", "2026-12-30_12553", "2026-12-30_125533-", "--save"})
    EXPECT_EQ(restore_saves_task(word).value, "A restore point is named by its time, as the list shows it.") << word;
  // The words above must be stopped before a process is started. 2026-12-30_12553 is one digit
  // short, 2026-12-30_125533- ends in a dash with no number after it, and "--save" could be taken
  // by the game for an option instead of a name.
  EXPECT_EQ(fixture::read(g.record).find("--restore-saves"), std::string::npos);
}

}  // namespace
