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

}  // namespace

bool AskPlotMenuChoice(Vel72k& program, int item) {
  ConsoleKit& kit = program.kit;
  ScreenPlotSettings& plot = program.plot;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(kPromptRow, kAnswerRow);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  switch (item) {
    case 9:
      plot.plotMode = static_cast<DipoleMode>(
          OptionOr(AskAt(kit, 5, "Dipole mode to be plotted. Options are :", 20,
                         "(V)ertical, (H)orizontal or (B)oth  (default is B) :"),
                   "VH", 'B'));
      return true;
    case 10: {
      const char key = AskAt(kit, 5, "Components to be plotted. Options are :", 14,
                             "(C)onductivity, (I)nphase or (B)oth (default is B) :");
      // The answer says C for conductivity; the setting keeps Q.
      plot.plotComponents = key == 'C'   ? Components::kConductivity
                            : key == 'I' ? Components::kInphase
                                         : Components::kBoth;
      plot.axisComponents = AxisComponentsFor(plot.plotComponents);
      return true;
    }
    case 11:
      plot.plotOrientations = static_cast<Orientations>(
          OptionOr(AskAt(kit, 5, "Instrument Orientations to be plotted. Options are :", 30,
                         "(1), (2) or (B)oth  (default is B) :"),
                   "12", 'B'));
      return true;
    case 12:
      plot.gridLines =
          OptionOr(AskAt(kit, 5, "Grid lines. Options are :", 10,
                         "(H)orizontal, (V)ertical, (B)oth or (N)one  (default is B) :"),
                   "HVN", 'B');
      return false;
    case 13:
      plot.plotMarkers =
          AskCentred(kit, "Points marked by the fiducial marker can be marked by arrow.",
                     "Plot fiducial markers (Y)es/(N)o (default is N) :") == 'Y'
              ? 1
              : 0;
      return false;
    case 14: {
      const char key =
          AskCentred(kit, "Plotting gaps between line segments. Options are :",
                     "(A)uto - plots if gap <= 2*increment, (Y)es, (N)ot  (default is A):");
      program.settings.gapMode = key == 'N' ? 0 : key == 'Y' ? 1 : 2;
      return false;
    }
    default:
      return false;
  }
}

}  // namespace vel
