#include "textout/data_listing.h"

#include <cctype>
#include <memory>
#include <optional>

#include "core/listing_error_text.h"
#include "shell/scratch_damage_report.h"
#include "textout/byte_output.h"
#include "textout/display_output.h"
#include "textout/listing_writer.h"
#include "textout/profile_choice.h"
#include "textout/scratch_guard.h"

namespace vel {
namespace {

constexpr int kPrinterPort = 1;
constexpr int kBoxBlankColumn = 6;
constexpr int kBoxBlankWidth = 69;

enum class OutputKind { kDisplay, kPrinter, kFile };

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class ListingDialogue {
 public:
  ListingDialogue(Vel72k& program, int listingMode)
      : program_(program), kit_(program.kit), mode_(listingMode) {}

  void Run() {
    DrawQuestionBox();
    if (Ask()) List();
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
  }

 private:
  // ---- questions ----
  void DrawQuestionBox() {
    kit_.ShowAnswerPrompt(24, 1);
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit_.DrawSingleBox(18, 5, 22, 75);
    kit_.SetTextColour(colour::kRed, colour::kLightGrey);
    kit_.ShowCentred(" <Esc> to exit ", 22);
    QuestionColours();
  }

  void QuestionColours() { kit_.SetTextColour(colour::kWhite, colour::kBlack); }

  void BlankBoxRow(int row) {
    kit_.PrintAt(row, kBoxBlankColumn, std::string(kBoxBlankWidth, ' '));
  }

  // All questions; false when the user left or gave no answer that lists.
  bool Ask() {
    const std::optional<OutputKind> kind = AskOutputKind();
    if (!kind) return false;
    kind_ = *kind;
    if (kind_ == OutputKind::kFile && !AskFileName()) return false;
    return AskProfile();
  }

  std::optional<OutputKind> AskOutputKind() {
    if (mode_ == listing_mode::kDisplay) return OutputKind::kDisplay;
    const bool displayOffered = mode_ != listing_mode::kPrintOrFile;
    const char* question = displayOffered
                               ? "(D)isplay, (P)rint or (C)reate ASCII file (default is D) :"
                               : "(P)rint or (C)reate ASCII file (default is P) :";
    for (;;) {
      BlankBoxRow(19);
      kit_.ShowCentred(question, 19);
      const std::string key = program_.platform.keyboard.read();
      if (IsEsc(key)) return std::nullopt;
      if (key.size() != 1) continue;
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
      if (letter == keys::kEnter) letter = displayOffered ? 'D' : 'P';
      std::optional<OutputKind> kind;
      if (letter == 'P') kind = OutputKind::kPrinter;
      if (letter == 'C') kind = OutputKind::kFile;
      if (letter == 'D' && displayOffered) kind = OutputKind::kDisplay;
      if (!kind) continue;
      program_.platform.screen.print(std::string(1, letter));
      return kind;
    }
  }

  bool AskFileName() {
    for (;;) {
      BlankBoxRow(20);
      kit_.ShowCentred("Enter output file name (<Esc> to exit) :", 20);
      int extKey = 0;
      const std::string answer = kit_.EditTextLine(12, colour::kWhite, colour::kBlack, extKey);
      if (extKey != 0) continue;  // a cursor or function key is no name
      if (IsEsc(answer)) return false;
      fileName_ = Trimmed(answer);
      return !fileName_.empty();
    }
  }

  bool AskProfile() {
    for (;;) {
      BlankBoxRow(21);
      kit_.ShowCentred("Specify profile or press <ENTER> for ALL :", 21);
      int extKey = 0;
      const std::string answer = kit_.EditTextLine(8, colour::kWhite, colour::kBlack, extKey);
      if (extKey != 0) continue;
      if (IsEsc(answer)) return false;
      profile_ = Trimmed(answer);
      if (profile_.empty() || AnyLineNamed(program_.store, profile_)) return true;
      RefuseProfile();
    }
  }

  void RefuseProfile() {
    kit_.SetTextColour(colour::kRed, colour::kLightGrey);
    BlankBoxRow(21);
    kit_.ShowCentred("Profile line " + profile_ + " was not entered, press any key", 21);
    program_.platform.keyboard.read();
    QuestionColours();
    BlankBoxRow(21);
  }

  // ---- output ----
  void ShowWorkingBox() {
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit_.DrawSingleBox(15, 10, 19, 70);
    if (kind_ == OutputKind::kPrinter) {
      kit_.ShowCentred("Printing...", 17);
      kit_.ShowCentred("(press <Esc> key to abort)", 18);
    } else {
      kit_.ShowCentred("Writing onto " + fileName_ + " file...", 17);
    }
    kit_.ShowAnswerPrompt(24, 0);
  }

  // The output for the chosen kind; null after a message when it cannot
  // be opened.
  std::unique_ptr<ListingOutput> OpenOutput() {
    if (kind_ == OutputKind::kDisplay) return std::make_unique<DisplayOutput>(kit_);
    ShowWorkingBox();
    if (kind_ == OutputKind::kPrinter) {
      // The screen says Esc aborts; a printer that takes nothing must not
      // hold that key until its time-out.
      Keyboard& keyboard = program_.platform.keyboard;
      return std::make_unique<PrinterOutput>(program_.platform.printer, kPrinterPort,
                                             [&keyboard] { return IsEsc(keyboard.poll()); });
    }
    if (NamesScratchFile(program_, fileName_)) {
      kit_.ShowMessageBox(2, fileName_ + " holds the entered data,",
                          "choose another name for the listing", 10, 15);
      return nullptr;
    }
    Result<std::unique_ptr<File>> file = program_.platform.files.open(fileName_, OpenMode::kOutput);
    if (!file.ok()) {
      ShowFailure(file.status());
      return nullptr;
    }
    return std::make_unique<FileOutput>(std::move(*file));
  }

  void ShowFailure(Status status) {
    const ListingTarget target =
        kind_ == OutputKind::kPrinter ? ListingTarget::kPrinter : ListingTarget::kFile;
    kit_.ShowMessageBox(1, ListingErrorText(status.code, target), "", 10, 15);
  }

  void List() {
    std::unique_ptr<ListingOutput> output = OpenOutput();
    if (!output) return;
    const bool completed = WriteLines(*output);
    if (completed && kind_ == OutputKind::kDisplay) ShowEndOfData();
    Status status = output->Close();
    if (status.ok() && !fetchFailure_.ok()) {
      // A cut scratch file has its own window, shown once.
      if (program_.store.scratchDamaged()) {
        ReportScratchDamage(program_);
        return;
      }
      status = fetchFailure_;
    }
    if (status.code == err::kAborted) return;  // Esc while the printer waited
    if (!status.ok()) {
      // A listing cut by a failure would pass for the whole one: it goes.
      if (kind_ == OutputKind::kFile) program_.platform.files.remove(fileName_);
      ShowFailure(status);
    } else if (kind_ == OutputKind::kPrinter) {
      TellWherePrintWent(static_cast<const ByteOutput&>(*output));
    }
  }

  // True when every chosen line was listed.
  bool WriteLines(ListingOutput& output) {
    Keyboard& keyboard = program_.platform.keyboard;
    ListingWriteOutcome outcome = WriteListingLines(program_.store, profile_, output,
                                                    [&keyboard] { return IsEsc(keyboard.poll()); });
    fetchFailure_ = outcome.fetchFailure;
    lastName_ = outcome.lastName;
    return outcome.completed;
  }

  void ShowEndOfData() {
    kit_.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit_.ClearRow(25, 1);
    kit_.SetTextColour(colour::kBlack, colour::kLightGrey);
    kit_.ShowCentred(profile_.empty()
                         ? "End of data, any key to continue..."
                         : "End of profile line " + lastName_ + ", any key to continue...",
                     25);
    program_.platform.keyboard.read();
  }

  // An unmapped port prints into a file; the user has to know which.
  void TellWherePrintWent(const ByteOutput& output) {
    const std::string file = program_.platform.printer.unmappedFile(kPrinterPort);
    if (file.empty() || !output.sentAny()) return;
    kit_.ShowMessageBox(2, "No printer is set for LPT1 (--lpt1). The listing",
                        "went into the file " + file, 10, 15);
  }

  Vel72k& program_;
  ConsoleKit& kit_;
  int mode_;
  OutputKind kind_ = OutputKind::kDisplay;
  std::string fileName_;
  std::string profile_;
  std::string lastName_;
  Status fetchFailure_;
};

}  // namespace

void DataListing(Vel72k& program, int listingMode) {
  ListingDialogue(program, listingMode).Run();
}

}  // namespace vel
