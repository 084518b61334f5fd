#include "plot/plot_menu_choices.h"

#include <cctype>
#include <string>

#include "plot/plot_defaults.h"

namespace vel {
namespace {

constexpr int kPromptRow = 21;
constexpr int kAnswerRow = 22;

char ReadUpperKey(ConsoleKit& kit) {
  const std::string key = kit.ReadKey();
  return key.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
}

char AskAt(ConsoleKit& kit, int promptCol, const char* prompt, int answerCol, const char* answer) {
  kit.PrintAt(kPromptRow, promptCol, prompt);
  kit.PrintAt(kAnswerRow, answerCol, answer);
  return ReadUpperKey(kit);
}

char AskCentred(ConsoleKit& kit, const char* prompt, const char* answer) {
  kit.ShowCentred(prompt, kPromptRow);
  kit.ShowCentred(answer, kAnswerRow);
  return ReadUpperKey(kit);
}

// A key that is one of the options, or the default otherwise.
char OptionOr(char key, std::string_view options, char fallback) {
  return key != '\0' && options.find(key) != std::string_view::npos ? key : fallback;
}

// The question of item 9-14 on rows 21 and 22 and its answer key.
char AskChoice(ConsoleKit& kit, int item) {
  switch (item) {
    case 9:
      return AskAt(kit, 5, "Dipole mode to be plotted. Options are :", 20,
                   "(V)ertical, (H)orizontal or (B)oth  (default is B) :");
    case 10:
      return AskAt(kit, 5, "Components to be plotted. Options are :", 14,
                   "(C)onductivity, (I)nphase or (B)oth (default is B) :");
    case 11:
      return AskAt(kit, 5, "Instrument Orientations to be plotted. Options are :", 30,
                   "(1), (2) or (B)oth  (default is B) :");
    case 12:
      return AskAt(kit, 5, "Grid lines. Options are :", 10,
                   "(H)orizontal, (V)ertical, (B)oth or (N)one  (default is B) :");
    case 13:
      return AskCentred(kit, "Points marked by the fiducial marker can be marked by arrow.",
                        "Plot fiducial markers (Y)es/(N)o (default is N) :");
    case 14:
      return AskCentred(kit, "Plotting gaps between line segments. Options are :",
                        "(A)uto - plots if gap <= 2*increment, (Y)es, (N)ot  (default is A):");
    default:
      return '\0';
  }
}

}  // namespace

bool SetPlotMenuChoice(Vel72k& program, int item, char key) {
  ScreenPlotSettings& plot = program.plot;
  switch (item) {
    case 9:
      plot.plotMode = static_cast<DipoleMode>(OptionOr(key, "VH", 'B'));
      return true;
    case 10:
      // The answer says C for conductivity; the setting keeps Q.
      plot.plotComponents = key == 'C'   ? Components::kConductivity
                            : key == 'I' ? Components::kInphase
                                         : Components::kBoth;
      plot.axisComponents = AxisComponentsFor(plot.plotComponents);
      return true;
    case 11:
      plot.plotOrientations = static_cast<Orientations>(OptionOr(key, "12", 'B'));
      return true;
    case 12:
      plot.gridLines = OptionOr(key, "HVN", 'B');
      return false;
    case 13:
      plot.plotMarkers = key == 'Y' ? 1 : 0;
      return false;
    case 14:
      program.settings.gapMode = key == 'N' ? 0 : key == 'Y' ? 1 : 2;
      return false;
    default:
      return false;
  }
}

bool AskPlotMenuChoice(Vel72k& program, int item) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(kPromptRow, kAnswerRow);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  return SetPlotMenuChoice(program, item, AskChoice(kit, item));
}

}  // namespace vel
