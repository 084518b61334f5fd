// The console kit's questions: file names with their extensions and the
// dialogue of an existing file, the contour format.

#include "core/console_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/scratch_file.h"
#include "tests/core/console_kit_fixture.h"

namespace vel::testing {
namespace {

// ---- file names and formats ----

TEST(AddDefaultExtensionTest, AddsKeepsOrRemoves) {
  // The wanted name has to equal the whole result, folder part included.
  struct Case {
    const char* name;
    const char* want;
  };
  // A dot counts as the start of an extension only after the last slash or backslash, so the dots
  // of MY.DIR, of the two-dot folder and of x.y still leave DATA without one. A dot at the very
  // end asks for no extension and is itself taken off.
  const Case kCases[] = {
      {"DATA", "DATA.DAT"},
      {"DATA.", "DATA"},
      {"DATA.K72", "DATA.K72"},
      {"A.B.C", "A.B.C"},
      {"C:\\MY.DIR\\DATA", "C:\\MY.DIR\\DATA.DAT"},
      {"..\\DATA", "..\\DATA.DAT"},
      {"sub/x.y/DATA.", "sub/x.y/DATA"},
  };
  for (const Case& c : kCases) {
    // The name is changed in place, so each case hands over a string of its own.
    std::string name = c.name;
    ConsoleKit::AddDefaultExtension(name, "DAT");
    EXPECT_EQ(name, c.want) << c.name;
  }
}

class FileNameTest : public KitTest {
 protected:
  Status Ask(const std::string& keys, char kind = 'S') {
    // The whole script is queued before the question starts, as the call comes back only when the
    // dialogue has ended or the keys have run out.
    host->keys(keys);
    return kit->AskNewFileName(name, kind, action);
  }
  // Neither start value can come out of the dialogue: typed names arrive in upper case and the
  // action is A or O. That tells a variable left alone from one that was written.
  std::string name = "old";
  char action = '?';
};

TEST_F(FileNameTest, ShowsTheHintForTheKind) {
  struct Case {
    char kind;
    const char* hint;
  };
  const Case kCases[] = {
      {'S', "Unless otherwise specified the default extension name is .DAT"},
      {'G', "Unless otherwise specified the default extension name is .XYZ"},
      {'A', ""},
  };
  const std::string prompt = "Enter name for file to be created (<Esc> to exit) :";
  for (const Case& c : kCases) {
    Start();
    FillScreen();
    // With no key queued the question stops while it waits for the first one, so the hint and the
    // prompt are still on the screen.
    EXPECT_TRUE(RunsOutOfKeys([&] { Ask("", c.kind); }));
    // Rows 20-21 are cleared in columns 3-78 and the hint centred on row 20.
    std::string hintRow = "xx" + std::string(76, ' ') + "xx";
    const std::string hint = c.hint;
    if (!hint.empty())
      hintRow.replace(9, hint.size(), hint);  // 61 characters: 9.5 goes to column 10
    EXPECT_EQ(Row(20), hintRow) << c.kind;
    const int promptCol = 14;  // 51 characters: (80 - 51) / 2 = 14.5 goes to 14
    // One character more than the prompt is read, to see the underscore that stands where the name
    // will be typed.
    EXPECT_EQ(Chars(21, promptCol, static_cast<int>(prompt.size()) + 1), prompt + "_") << c.kind;
    EXPECT_TRUE(ColoursAre(21, promptCol, static_cast<int>(prompt.size()), 15, 0));
  }
}

TEST_F(FileNameTest, ANewFileGetsTheExtensionAndIsOverwritten) {
  // No such file exists, so there is no second question: no tone, the action is O at once, and
  // both rows are blank again.
  EXPECT_TRUE(Ask("\"line1\" Enter").ok());
  EXPECT_EQ(name, "LINE1.DAT");
  EXPECT_EQ(action, 'O');
  EXPECT_TRUE(tones().empty());
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(Row(21), "");
}

TEST_F(FileNameTest, KindAAddsNoExtension) {
  EXPECT_TRUE(Ask("\"plain\" Enter", 'A').ok());
  EXPECT_EQ(name, "PLAIN");
}

TEST_F(FileNameTest, AFileOfThreeBytesIsOverwrittenWithoutAsking) {
  // Up to three bytes count as nothing worth keeping; one byte more, as in
  // ALongerFileAsksWhatToDo, brings up the question.
  dir.write("SMALL.XYZ", "abc");
  EXPECT_TRUE(Ask("\"small\" Enter", 'G').ok());
  EXPECT_EQ(name, "SMALL.XYZ");
  EXPECT_EQ(action, 'O');
  EXPECT_TRUE(tones().empty());
  // Action O is only reported to the caller; the old bytes are still there when the question
  // returns.
  EXPECT_EQ(dir.read("SMALL.XYZ"), "abc");
}

// A running copy keeps points in its scratch file; the dialogue refuses it
// by any spelling, says why and asks again.
TEST_F(FileNameTest, AScratchFileARunningCopyHoldsIsRefused) {
  auto copy = ScratchFile::Open(dir.str());
  ASSERT_TRUE(copy.ok());
  // A record is written so that the scratch file has something to lose. Reading it back at the end
  // shows that naming the file twice did not touch it.
  ASSERT_TRUE((*copy)->Write(1, ScratchRecord{7}).ok());
  EXPECT_TRUE(RunsOutOfKeys([&] { Ask("\"vel72krt.tmp\"", 'A'); }));
  const std::string screen = host->screen().snapshotText();
  EXPECT_NE(screen.find("VEL72KRT.TMP holds the entered data,"), std::string::npos) << screen;
  EXPECT_NE(screen.find("choose another name for the file"), std::string::npos);
  // Twelve characters end the name at once; the window goes with a key and
  // the name is asked again.
  EXPECT_TRUE(Ask("\"vel72krt.tmp\" x \"OTHER\" Enter", 'A').ok());
  EXPECT_EQ(name, "OTHER");
  ScratchRecord back{};
  ASSERT_TRUE((*copy)->Read(1, back).ok());
  EXPECT_EQ(back, ScratchRecord{7});
}

TEST_F(FileNameTest, ALongerFileAsksWhatToDo) {
  // The extension is added before the file is looked for, so typing big finds BIG.DAT.
  dir.write("BIG.DAT", "abcd");
  EXPECT_TRUE(RunsOutOfKeys([&] { Ask("\"big\" Enter"); }));
  EXPECT_EQ(tones(), (std::vector<Tone>{{200, 2}, {260, 3}}));
  EXPECT_NE(Row(20).find("**** This file already exist on the disk ****"), std::string::npos);
  EXPECT_NE(Row(21).find("(A)ppend, (O)verwrite or (C)hange (default is C):"), std::string::npos);
  EXPECT_EQ(dir.read("BIG.DAT"), "abcd");
}

TEST_F(FileNameTest, TheAnswerToAnExistingFile) {
  struct Case {
    const char* keys;
    const char* name;
    char action;
  };
  // A and O are taken in either case and keep the name. Any other key here means change: x is
  // dropped, not typed into the next name, and Enter takes the default C. In the fourth case the
  // same name is given again, so the question comes a second time.
  const Case kCases[] = {
      {"\"big\" Enter a", "BIG.DAT", 'A'},
      {"\"big\" Enter O", "BIG.DAT", 'O'},
      {"\"big\" Enter x \"new\" Enter", "NEW.DAT", 'O'},
      {"\"big\" Enter Enter \"big\" Enter o", "BIG.DAT", 'O'},
      // An arrow is a change too, and its scan code is not typed into the name.
      {"\"big\" Enter Up \"n\" Enter", "N.DAT", 'O'},
  };
  // The file is written once for all cases, so it must still be longer than three bytes after an
  // earlier case was answered with O.
  dir.write("BIG.DAT", "abcd");
  for (const Case& c : kCases) {
    Start();
    EXPECT_TRUE(Ask(c.keys).ok()) << c.keys;
    EXPECT_EQ(name, c.name) << c.keys;
    EXPECT_EQ(action, c.action) << c.keys;
    EXPECT_EQ(Row(20), "") << c.keys;
    EXPECT_EQ(Row(21), "") << c.keys;
  }
}

TEST_F(FileNameTest, EscLeavesWithAnEmptyName) {
  FillScreen();
  // Esc is no error: the status is ok, the letters typed so far are dropped and the action is not
  // set, so a caller has to look for the empty name.
  EXPECT_TRUE(Ask("\"abc\" Esc").ok());
  EXPECT_EQ(name, "");
  EXPECT_EQ(action, '?');
  EXPECT_EQ(Row(20), "xx" + std::string(76, ' ') + "xx");
  EXPECT_EQ(Row(21), "xx" + std::string(76, ' ') + "xx");
}

TEST_F(FileNameTest, AnEmptyNameBeepsAndAsksAgain) {
  // An empty name must not turn into a bare .DAT; it costs one short tone and the typing goes on.
  EXPECT_TRUE(Ask("Enter \"b\" Enter").ok());
  EXPECT_EQ(tones(), (std::vector<Tone>{{100, 0.5}}));
  EXPECT_EQ(name, "B.DAT");
}

TEST_F(FileNameTest, AnExtendedKeyWhileTypingStartsTheNameAfresh) {
  // F1 comes before anything is typed; Down throws the x away, so only the c gets the extension.
  EXPECT_TRUE(Ask("F1 \"x\" Down \"c\" Enter").ok());
  EXPECT_EQ(name, "C.DAT");
}

TEST_F(FileNameTest, AFileThatCannotBeOpenedComesBackAsItsCode) {
  // The C++ literal leaves two backslashes and the key script makes one of them. The name stays
  // filled in after the failure, unlike after Esc.
  const Status status = Ask("\"nodir\\\\x\" Enter");
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(name, "NODIR\\X.DAT");
}

TEST_F(KitTest, AskContourFormatTakesALetterOrEnter) {
  struct Case {
    const char* keys;
    char format;
    size_t beeps;
  };
  const Case kCases[] = {
      {"g", 'G', 0},
      {"S", 'S', 0},
      {"a", 'A', 0},
      {"Enter", 'A', 0},
      {"x 1 g", 'G', 2},
      // Home and Del are no answers (their scan codes are those of G and S).
      {"Home Del s", 'S', 2},
  };
  for (const Case& c : kCases) {
    Start();
    host->keys(c.keys);
    EXPECT_EQ(kit->AskContourFormat(), c.format) << c.keys;
    // A refused key costs one tone and the question goes on, so x and 1 before the g make two.
    EXPECT_EQ(tones(), std::vector<Tone>(c.beeps, Tone{100, 0.5})) << c.keys;
    EXPECT_EQ(Row(19), "") << c.keys;
    EXPECT_EQ(Row(20), "") << c.keys;
  }
}

TEST_F(KitTest, AskContourFormatShowsItsQuestion) {
  EXPECT_TRUE(RunsOutOfKeys([&] { kit->AskContourFormat(); }));
  const std::string question =
      "(A)SCII generic XYZ file, (S)urfer, (G)eosoft format (default is A):";
  // CentredColumn counts from 1, so the blanks before the text are one fewer.
  EXPECT_EQ(Row(20),
            std::string(static_cast<size_t>(ConsoleKit::CentredColumn(question.size()) - 1), ' ') +
                question);
}

}  // namespace
}  // namespace vel::testing
