/*
 * Turns a command line into one batch job and runs it. The Add functions register the subcommands'
 * options with CLI11, and these write into one shared Requests. Parse resets that object, lets
 * CLI11 fill it, has Complete turn the option texts into the values the commands take and check
 * them against each other, and hands back a copy. RunRequests passes the copy to Dispatch, which
 * picks the command by its name. A request for help or a failed parse carries an exit code and a
 * text instead of requests, so RunSubcommand prints the text and stops before running anything.
 */
#include "cli/subcommands.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/batch_session.h"
#include "cli/check_command.h"
#include "cli/contour_command.h"
#include "cli/convert_command.h"
#include "cli/export_choice.h"
#include "cli/gps_merge_command.h"
#include "cli/list_command.h"
#include "cli/plot_command.h"
#include "cli/preview_command.h"
#include "core/contour_record.h"

namespace vel::cli {
namespace {

// IsSubcommand compares the first argument with these, apart from what the parser registers. A new
// subcommand needs its name here, an Add function called by SubcommandParser, and a branch in
// Dispatch, where a name without one ends in RunContour.
constexpr const char* kNames[] = {"check",   "list",    "contour", "gps-merge",
                                  "convert", "preview", "plot"};

}  // namespace

// Where the options of all subcommands write. Texts that need translating, such as mode and
// format, are kept as typed beside the requests and moved into them by Complete. The initial
// values here are what holds when an option is absent: default_str in the Add functions only sets
// what the help shows, so the two must be changed together.
struct Requests {
  std::string command;  // the subcommand's name
  std::vector<std::string> checkFiles;
  ListRequest list;
  ContourRequest contour;
  std::string mode = "V";
  std::string orientation = "1";
  std::string format = "G";
  std::string components = "B";
  std::vector<std::string> lineAnswers;
  GpsMergeRequest gps;
  ConvertRequest convert;
  PreviewRequest preview;
  PlotRequest plot;
  std::string gpsFormat = "D";
  std::string timeColumn = "Y";
  std::string crs;
};

namespace {

// --format: the classic letters and the GIS exports; --crs for the latter.
void AddOutputFormat(CLI::App& command, Requests& requests) {
  // IsMember compares exactly here, so g is refused while G passes. The Finish functions rely on
  // this when they take format[0] as the format letter.
  command
      .add_option("--format", requests.format,
                  "A generic ASCII XYZ, S Surfer, G Geosoft; csv (header row, RFC 4180, with "
                  "OUT.csvt field types beside it) or geojson (FeatureCollection of points) for "
                  "GIS tools")
      ->check(CLI::IsMember({"A", "S", "G", "csv", "geojson"}))
      ->default_str("G");
  // Only stored for now. Whether it suits the format is decided by CheckCrs after the parse, since
  // --crs may stand before --format on the command line.
  command.add_option("--crs", requests.crs,
                     "csv and geojson: the coordinate system of the positions, e.g. EPSG:32633 "
                     "(written as GeoJSON's crs member, or as OUT.prj beside a CSV file); "
                     "positions are written as given, never reprojected");
}

// For the subcommands that work on one mode and one orientation. The plot subcommand registers its
// own options of the same names, because it also accepts B, and writes into the same two strings;
// they cannot collide, as a command line holds a single subcommand.
void AddSurveyChoice(CLI::App& command, Requests& requests) {
  command.add_option("--mode", requests.mode, "dipole mode of the lines: V or H")
      ->check(CLI::IsMember({"V", "H"}))
      ->default_str("V");
  command.add_option("--orientation", requests.orientation, "orientation of the lines: 1 or 2")
      ->check(CLI::IsMember({"1", "2"}))
      ->default_str("1");
}

void AddCheck(CLI::App& app, Requests& requests) {
  CLI::App* check = app.add_subcommand(
      "check", "Read data files and report every record that cannot be used (- is stdin)");
  check->add_option("FILE", requests.checkFiles, "data files (.K72)")->required();
}

void AddList(CLI::App& app, Requests& requests) {
  CLI::App* list = app.add_subcommand("list", "Write the data listing of a data file");
  list->add_option("FILE", requests.list.input, "data file (.K72, - is stdin)")->required();
  list->add_option("--line", requests.list.line, "list only the profile line of this name");
  list->add_option("-o,--output", requests.list.output, "output file (- is stdout)")
      ->default_str("-");
  list->add_flag("--force", requests.list.force, "replace an existing output file");
  AddSurveyChoice(*list, requests);
}

void AddContour(CLI::App& app, Requests& requests) {
  CLI::App* contour = app.add_subcommand("contour", "Write a file for a contouring package");
  ContourRequest& request = requests.contour;
  contour->add_option("FILE", request.input, "data file (.K72, - is stdin)")->required();
  AddOutputFormat(*contour, requests);
  contour->add_option("--components", requests.components, "C conductivity, I inphase, B both")
      ->check(CLI::IsMember({"C", "I", "B"}))
      ->default_str("B");
  contour
      ->add_option("--geometry", request.options.surveyGeometry,
                   "survey geometry 1-5: 1 lines along X, 2 along X with typed Y, 3 along Y, 4 "
                   "along Y with typed X, 5 straight lines through two points")
      ->check(CLI::Range(1, 5))
      ->default_str("5");
  contour->add_option("--interval", request.options.lineInterval,
                      "geometries 1 and 3: spacing of the lines (0: line names are coordinates)");
  contour->add_option("--first-line", request.firstLineCoordinate,
                      "geometries 1 and 3 with an interval: coordinate of the first line");
  // Each answer stays one text, commas included, because CLI11 splits the values of a vector
  // option only when it is given a delimiter. FinishContour parses them later, as their form
  // depends on --geometry.
  contour->add_option("--line-answer", requests.lineAnswers,
                      "geometries 2 and 4: NAME=COORDINATE; 5: NAME=X0,Y0,X,Y[,NUMBER]; lines "
                      "without one are omitted");
  contour->add_option("-o,--output", request.output, "output file (- is stdout)")->required();
  contour->add_flag("--force", request.force, "replace an existing output file");
  AddSurveyChoice(*contour, requests);
}

void AddGpsMerge(CLI::App& app, Requests& requests) {
  CLI::App* merge = app.add_subcommand(
      "gps-merge", "Give the readings of a time-stamped data file the positions of a GPS file");
  GpsMergeRequest& request = requests.gps;
  // CLI11 fills positionals in the order they are added, so the data file comes first and the GPS
  // file second.
  merge->add_option("FILE", request.dataFile, "time-stamped data file (.K72, - is stdin)")
      ->required();
  merge->add_option("GPSFILE", request.gpsFile, "GPS position file (- is stdin)")->required();
  merge
      ->add_option("--gps-format", requests.gpsFormat,
                   "N NMEA, T Trimble 4000, D Pathfinder (DOS), W Pathfinder Office (Windows), "
                   "A Ashtech, S Sokkia")
      ->check(CLI::IsMember({"N", "T", "D", "W", "A", "S"}))
      ->default_str("D");
  AddOutputFormat(*merge, requests);
  merge->add_option("--time-column", requests.timeColumn, "write the time of each reading: Y or N")
      ->check(CLI::IsMember({"Y", "N"}))
      ->default_str("Y");
  merge->add_option("--time-shift", request.settings.timeShift,
                    "seconds added to the time of every reading");
  merge->add_option("--components", requests.components, "C conductivity, I inphase, B both")
      ->check(CLI::IsMember({"C", "I", "B"}))
      ->default_str("B");
  merge->add_option("-o,--output", request.output, "file to be created (- is stdout)")->required();
  merge->add_option("--errors", request.errorList,
                    "where the list of unusable records goes (default: ERROR.LST beside the "
                    "output)");
  merge->add_flag("--force", request.force, "replace existing output files");
  AddSurveyChoice(*merge, requests);
}

void AddConvert(CLI::App& app, Requests& requests) {
  CLI::App* convert =
      app.add_subcommand("convert", "Convert Polycorder data files into data files (.K72)");
  ConvertRequest& request = requests.convert;
  convert->add_option("POLYFILE", request.sources, "Polycorder data files (- is stdin)")
      ->required();
  CLI::Option* output = convert->add_option("-o,--output", request.output,
                                            "the data file of a single POLYFILE (- is stdout)");
  // The one names a single file and the other a folder for many, so they exclude each other. An -o
  // with several POLYFILEs is a matter of counting and is refused in Complete.
  convert
      ->add_option("-d,--directory", request.folder,
                   "folder for the data files (default: the current folder), each named "
                   "after its POLYFILE with .K72")
      ->excludes(output);
  convert->add_flag("--force", request.force, "replace existing data files");
}

void AddPreview(CLI::App& app, Requests& requests) {
  CLI::App* preview = app.add_subcommand(
      "preview", "Lay out a dot-matrix printer stream on paper as a PNG picture");
  PreviewRequest& request = requests.preview;
  preview->add_option("STREAM", request.stream, "the bytes sent to the printer (- is stdin)")
      ->required();
  preview->add_option("-o,--output", request.output, "the picture (.png, - is stdout)")->required();
  preview->add_option("--paper-width", request.paperWidth, "paper width in inches")
      ->check(CLI::Range(1, 16))
      ->default_str("8");
  preview
      ->add_option("--printer", request.printer,
                   "the printer the stream was made for: E Epson, R Riteman, O Okimate, I IBM "
                   "Pro")
      ->check(CLI::IsMember({"E", "R", "O", "I"}))
      ->default_str("E");
  preview->add_flag("--force", request.force, "replace an existing picture");
}

// The screen plot menu's answers: ranges and tics as typed at items 2-7,
// letters as the keys of items 9-14 (any case, as the menu takes them).
void AddPlotMenuAnswers(CLI::App& plot, PlotMenuAnswers& answers) {
  const char* kPairs[6] = {"MIN,MAX: stations plotted",
                           "MIN,MAX: conductivity plotted, mS/m",
                           "MIN,MAX: inphase plotted, ppt",
                           "SMALL,LARGE: tic increments of the station axis",
                           "SMALL,LARGE: tic increments of the conductivity axis",
                           "SMALL,LARGE: tic increments of the inphase axis"};
  for (int i = 0; i < 6; ++i) {
    // The option names, the answers and the help texts run in step: index i is menu item i + 2, so
    // i = 3 is item 5, the tic increments of the station axis. The item number is captured by
    // value because the validator runs during a parse, long after the loop. CLI11 takes an empty
    // text from a validator as acceptance and any other text as the error message.
    plot.add_option(kPlotPairOptions[i], answers.pairs[static_cast<size_t>(i)], kPairs[i])
        ->check(CLI::Validator(
            [item = i + 2](std::string& answer) { return PlotPairUsageError(item, answer); }, "",
            ""));
  }
  const std::pair<std::vector<std::string>, const char*> kChoices[6] = {
      {{"V", "H", "B"}, "dipole modes plotted: V, H or B (both)"},
      {{"C", "I", "B"}, "components plotted: C conductivity, I inphase, B both"},
      {{"1", "2", "B"}, "orientations plotted: 1, 2 or B (both)"},
      {{"H", "V", "B", "N"}, "grid lines: H horizontal, V vertical, B both, N none"},
      {{"Y", "N"}, "arrows at the fiducial markers: Y or N"},
      {{"A", "Y", "N"}, "joining of segments: A auto (gap <= 2 increments), Y yes, N not"}};
  for (int i = 0; i < 6; ++i) {
    // A reference into the shared Requests, which Parse resets in place, so it stays valid from
    // one parse to the next. The callback runs only for an option that was given; otherwise the
    // key keeps its initial value. By then transform has replaced the typed text with the listed
    // letter, so v arrives as V.
    char& key = answers.keys[static_cast<size_t>(i)];
    plot.add_option_function<std::string>(
            kPlotChoiceOptions[i],
            [&key](const std::string& letter) {
              key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
            },
            kChoices[i].second)
        ->transform(CLI::IsMember(kChoices[i].first, CLI::ignore_case));
  }
}

void AddPlot(CLI::App& app, Requests& requests) {
  CLI::App* plot = app.add_subcommand(
      "plot",
      "Make the screen plot of the lines of a data file as a picture, or their hardcopy plot, "
      "as the plot menus do");
  PlotRequest& request = requests.plot;
  plot->add_option("FILE", request.input, "data file (.K72, - is stdin)")->required();
  const std::pair<const char*, const char*> kKinds[] = {
      {"png", "the screen plot (the screen after GO TO PLOT) as a PNG picture"},
      {"escp", "the dot-matrix printer's stream (PRNT72K.INI's printer and layout)"},
      {"hpgl", "the plotter's HPGL (PLOT72K.INI's layout)"},
      {"laserjet", "the LaserJet's HPGL"},
      {"svg", "the plotter's plot as an SVG picture"},
      {"pdf", "the plotter's plot as a PDF page"},
      {"plotter-png", "the plotter's plot as a PNG picture"},
  };
  std::vector<CLI::Option*> kinds;
  for (const auto& [name, text] : kKinds) {
    // One callback stores the kind together with its target, so the output belongs to the kind
    // chosen: --svg out.svg gives kind svg and output out.svg. The name is copied into the
    // callback, which runs after this loop has ended.
    kinds.push_back(plot->add_option_function<std::string>(
        std::string("--") + name,
        [&request, kind = std::string(name)](const std::string& out) {
          request.kind = kind;
          request.output = out;
        },
        std::string(text) + " into OUT (- is stdout)"));
  }
  // Two different kinds on one command line fail in the parse. An option cannot exclude itself,
  // hence the test. The case that none was given is looked for in Complete, as an empty kind.
  for (CLI::Option* one : kinds)
    for (CLI::Option* other : kinds)
      if (one != other) one->excludes(other);
  plot->add_flag("--force", request.force, "replace an existing output file");
  // As data entry loads them, once for each mode and orientation chosen.
  plot->add_option("--mode", requests.mode,
                   "dipole mode of the lines loaded: V, H or B (the V lines, then the H lines)")
      ->check(CLI::IsMember({"V", "H", "B"}))
      ->default_str("V");
  plot->add_option("--orientation", requests.orientation,
                   "orientation of the lines loaded: 1, 2 or B (for each mode 1, then 2)")
      ->check(CLI::IsMember({"1", "2", "B"}))
      ->default_str("1");
  AddPlotMenuAnswers(*plot, request.answers);
  plot->add_option_function<std::string>(
          "--adapter",
          [&request](const std::string& adapter) {
            // The text has already been brought to the listed spelling by transform, so EGA
            // arrives as ega and gives 9. The last value is left for vga.
            request.screenMode = adapter == "cga" ? 2 : adapter == "ega" ? 9 : 12;
          },
          "the graphics adapter of the screen plot: vga (640 x 480), ega (640 x 350) or cga "
          "(640 x 200)")
      ->transform(CLI::IsMember({"vga", "ega", "cga"}, CLI::ignore_case))
      ->default_str("vga");
}

int ComponentsOf(const std::string& letter) {
  if (letter == "C") return contour_components::kConductivity;
  if (letter == "I") return contour_components::kInphase;
  return contour_components::kBoth;
}

MaybeFailure FinishContour(Requests& requests) {
  ContourRequest& request = requests.contour;
  ContourFileOptions& options = request.options;
  // When this yields kNone, the format is a classic letter and goes on as it is. For an export,
  // format[0] would be the c of csv or the g of geojson, neither of them a classic letter, so 'A'
  // is used in its place.
  request.exportFormat = ExportFormatOf(requests.format);
  // An export asks the line questions of the generic file.
  options.contourFormat = request.exportFormat == ExportFormat::kNone ? requests.format[0] : 'A';
  request.crs = requests.crs;
  if (MaybeFailure failure = CheckCrs(request.crs, request.exportFormat, request.output))
    return failure;
  options.contourComponents = ComponentsOf(requests.components);
  options.contourMode = requests.mode[0];
  options.contourOrientation = requests.orientation[0];
  const bool asksLines =
      options.surveyGeometry == 2 || options.surveyGeometry == 4 || options.surveyGeometry == 5;
  // Answers the geometry has no use for are refused, not dropped in silence. The reverse is
  // allowed: geometry 5 without a single answer goes on.
  if (!asksLines && !requests.lineAnswers.empty())
    return CommandFailure{kExitUsage, "--line-answer: only geometries 2, 4 and 5 take it"};
  for (const std::string& text : requests.lineAnswers) {
    std::string name;
    LineAnswers answers;
    if (!ParseLineAnswer(text, options.surveyGeometry, name, answers))
      return CommandFailure{kExitUsage, "--line-answer: " + text + ": not of the form " +
                                            (options.surveyGeometry == 5 ? "NAME=X0,Y0,X,Y[,NUMBER]"
                                                                         : "NAME=COORDINATE")};
    // A name answered twice keeps the later answer: L1=10 followed by L1=20 leaves 20.
    request.lineAnswers[name] = answers;
  }
  return std::nullopt;
}

MaybeFailure FinishGpsMerge(Requests& requests) {
  GpsMergeSettings& settings = requests.gps.settings;
  settings.exportFormat = ExportFormatOf(requests.format);
  settings.outputFormat = settings.exportFormat == ExportFormat::kNone ? requests.format[0] : 'A';
  settings.exportCrs = requests.crs;
  if (MaybeFailure failure =
          CheckCrs(settings.exportCrs, settings.exportFormat, requests.gps.output))
    return failure;
  GpsFormatOfKey(requests.gpsFormat[0], settings.gpsFormat);
  settings.timeColumn = requests.timeColumn == "Y";
  // The option checks leave only V or H and 1 or 2 for this command, so the second side of each
  // choice means V and 1.
  settings.dipoleMode = requests.mode == "H" ? DipoleMode::kHorizontal : DipoleMode::kVertical;
  settings.orientation = requests.orientation == "2" ? Orientations::kSecond : Orientations::kFirst;
  if (requests.components == "C") settings.components = Components::kConductivity;
  if (requests.components == "I") settings.components = Components::kInphase;
  if (requests.components == "B") settings.components = Components::kBoth;
  return std::nullopt;
}

// The bridge from a command's outcome to the process's exit code: no failure prints nothing and
// gives kExitOk.
int Report(const MaybeFailure& failure) {
  if (!failure) return kExitOk;
  std::cerr << "vel72krt: " << failure->message << '\n';
  return failure->exitCode;
}

// The requests completed from the options' texts, and the checks across
// options; a failure is bad usage.
MaybeFailure Complete(Requests& requests) {
  // The check and preview commands match none of the tests below, as their options already wrote
  // final values into the requests.
  const std::string& command = requests.command;
  if (command == "gps-merge") return FinishGpsMerge(requests);
  if (command == "contour") return FinishContour(requests);
  // One output file cannot hold several conversions, so "convert A B -o X" is refused, while
  // without -o each source gets a data file named after it.
  if (command == "convert" && !requests.convert.output.empty() &&
      requests.convert.sources.size() > 1)
    return CommandFailure{kExitUsage, "convert: -o takes a single POLYFILE"};
  if (command == "plot") {
    if (requests.plot.kind.empty())
      return CommandFailure{kExitUsage,
                            "plot: one of --png, --escp, --hpgl, --laserjet, --svg, --pdf, "
                            "--plotter-png is required"};
    // From the typed text to a single letter. For plot it may be B, for list only V or H, as their
    // own option checks allow.
    requests.plot.mode = requests.mode[0];
    requests.plot.orientation = requests.orientation[0];
  }
  if (command == "list") {
    requests.list.mode = requests.mode[0];
    requests.list.orientation = requests.orientation[0];
  }
  return std::nullopt;
}

int Dispatch(Requests& requests) {
  const std::string& command = requests.command;
  // The merge makes a session of its own that works in the private folder.
  if (command == "gps-merge") return Report(RunGpsMerge(requests.gps));
  // The commands below all work through this one session, so none of them starts when it cannot be
  // opened.
  BatchSession session;
  if (MaybeFailure failure = session.Open()) return Report(failure);
  // RunConvert and RunCheck give an exit code themselves; the other commands give a MaybeFailure,
  // which Report prints and translates.
  if (command == "convert") return RunConvert(session, requests.convert);
  if (command == "plot") return Report(RunPlot(session, requests.plot));
  if (command == "preview") return Report(RunPreview(session, requests.preview));
  if (command == "check") return RunCheck(session, requests.checkFiles, std::cout, std::cerr);
  if (command == "list") return Report(RunList(session, requests.list));
  // Only contour is left here, since the parser accepts no name that was not registered.
  return Report(RunContour(session, requests.contour));
}

}  // namespace

// The match is exact: CHECK, --help or a shortened name gives false.
bool IsSubcommand(std::string_view word) {
  for (const char* name : kNames)
    if (word == name) return true;
  return false;
}

// These are defined here because the header only declares Requests, and the unique_ptr needs the
// complete type to delete it.
ParsedCommandLine::ParsedCommandLine() = default;
ParsedCommandLine::~ParsedCommandLine() = default;
ParsedCommandLine::ParsedCommandLine(ParsedCommandLine&&) noexcept = default;

SubcommandParser::SubcommandParser()
    : requests_(std::make_unique<Requests>()),
      app_(std::make_unique<CLI::App>("vel72krt: batch work on survey data files", "vel72krt")) {
  CLI::App& app = *app_;
  Requests& requests = *requests_;
  // Exactly one subcommand has to be given, which is why Parse may call front() once a parse has
  // succeeded.
  app.require_subcommand(1);
  AddCheck(app, requests);
  AddList(app, requests);
  AddContour(app, requests);
  AddGpsMerge(app, requests);
  AddConvert(app, requests);
  AddPreview(app, requests);
  AddPlot(app, requests);
}

// Defined here because CLI::App, too, is only declared in the header. Members are destroyed in
// reverse order, so the options go before the requests they write into.
SubcommandParser::~SubcommandParser() = default;

// The requests are reset by assignment and not by a new object, because the options and their
// callbacks hold references into this one since the constructor; replacing it would leave them
// dangling. Calls on one parser share that state, so they must not overlap.
ParsedCommandLine SubcommandParser::Parse(int argc, const char* const* argv) {
  CLI::App& app = *app_;
  // The options write into the same requests every time: their defaults
  // again, and no option counted from the last parse.
  *requests_ = Requests{};
  app.clear();
  ParsedCommandLine parsed;
  // CallForHelp is itself a ParseError, so its handler has to come first; in the other order a
  // request for help would end as bad usage.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The root's help goes to the chosen subcommand, with its full name.
    parsed.out = app.help();
    parsed.exitCode = kExitOk;
    return parsed;
  } catch (const CLI::ParseError& error) {
    // The subcommand is named when the parse got as far as one: a bad option of list is reported
    // as "vel72krt list: ...", an unknown first word as "vel72krt: ...".
    std::string sub =
        app.get_subcommands().empty() ? "" : " " + app.get_subcommands().front()->get_name();
    parsed.err = "vel72krt" + sub + ": " + error.what() + " (see vel72krt" + sub + " --help)\n";
    parsed.exitCode = kExitUsage;
    return parsed;
  }
  requests_->command = app.get_subcommands().front()->get_name();
  // A bad combination ends the way a bad option does, with a text and an exit code set and the
  // requests left null.
  if (MaybeFailure failure = Complete(*requests_)) {
    parsed.err = "vel72krt: " + failure->message + "\n";
    parsed.exitCode = failure->exitCode;
    return parsed;
  }
  // A copy, so the result outlives the parser and the next Parse does not change it.
  parsed.requests = std::make_unique<Requests>(*requests_);
  return parsed;
}

// Exceptions derived from std::exception end here as a message and kExitBadInput, so they do not
// terminate the process without an exit code of its own.
int RunRequests(Requests& requests) {
  try {
    return Dispatch(requests);
  } catch (const std::exception& error) {
    // The menus' code asked for a key, or another failure unwound to here.
    std::cerr << "vel72krt: " << error.what() << '\n';
    return kExitBadInput;
  }
}

int RunSubcommand(int argc, char** argv) {
  ParsedCommandLine parsed = SubcommandParser().Parse(argc, argv);
  std::cout << parsed.out;
  std::cerr << parsed.err;
  // This has to come before the dereference below, because the requests are null whenever an exit
  // code is set. When the run goes on, both texts printed above are empty.
  if (parsed.exitCode) return *parsed.exitCode;
  return RunRequests(*parsed.requests);
}

}  // namespace vel::cli
