/*
 * Turns the argument list into an Options, or throws a Failure that names the option at fault.
 * Each argument is taken as a scan file, a flag that stands alone, or an option that consumes the
 * argument after it; Setting converts that value and refuses what does not fit. Once the list is
 * read, ResolveEdge puts the element and edge into their standard spelling and fills in E0, and
 * Check then tests the options against each other. Check must come last, because its Emax limit
 * depends on the resolved E0. A request for help skips both.
 */
#include "examples/merge/options.h"

#include <cmath>
#include <cstdlib>

#include "engine/mervox.h"
#include "examples/merge/failure.h"
#include "toolkit/atom.h"

const char* const kUsage =
    R"(Usage: mervox-merge --element NAME -o PROJECT [options] SCAN...

Lines the raw scans up with the first, weights them, and saves their mean as a project file.
Each file counts as one scan.

  -o, --output FILE   the project file to write
  --element NAME      the absorber, by symbol or name
  --edge EDGE         K (default), L1, L2 or L3
  --e0 EV             E0 in eV (default: tabulated, some 20 eV above the edge)
  --emax EV           end of the EXAFS range in eV (default and limit: the shortest scan's end)
  --kweight N         exponent of k in the weights (default: 2)
  --weighting MODE    noise (default), mismatch, scale or equal; mismatch is taken against the
                      first scan, which therefore outweighs all others
  --fluorescence      use the sum of the live fluorescence channels instead of transmission
  --dead-time US      with --fluorescence: detector dead time in microseconds (default: 0); needs
                      a count-rate column. DXP signals are already corrected, and this would
                      correct them twice
  --d-spacing A       monochromator d-spacing in Angstrom (default: each file's own)
  --angle             calibrate in monochromator angle (degrees) instead of energy (eV)
  --modules LIST      reader plug-ins to try (default: "zolk;zolk-dxp;xk7b")
  --verbose           show the libraries' trace lines
  -h, --help          show this text
)";

namespace {

constexpr double kSecondsPerMicrosecond = 1e-6;
constexpr std::size_t kLongestModuleList = 255;

// An option and the argument that follows it.
struct Setting {
  // Both members point into the caller's argument list, so a Setting must not outlive it. `next`
  // is null when the option came last.
  const std::string& name;
  const std::string* next;

  const std::string& Text() const {
    if (!next) throw Failure(name, "needs a value");
    return *next;
  }
  // Parses the whole text or refuses it: "50eV" leaves `end` on the "e". An empty text would pass
  // that test as 0 and so has a check of its own. "nan", "inf" and an overflowing "1e999" fail the
  // test for finite values.
  double NotNegative() const {
    char* end = nullptr;
    const double value = std::strtod(Text().c_str(), &end);
    if (Text().empty() || *end || !std::isfinite(value)) Refuse("a number");
    if (value < 0) Refuse("0 or more");
    return value;
  }
  // Refusing 0 keeps it free to mean "not given" for E0, which ResolveEdge relies on.
  double Positive() const {
    if (NotNegative() == 0) Refuse("above 0");
    return NotNegative();
  }
  WeightingMode Weighting() const {
    if (Text() == "noise") return NoiseWeight;
    if (Text() == "mismatch") return MismatchWeight;
    if (Text() == "scale") return ScaleWeight;
    if (Text() == "equal") return UnitWeight;
    Refuse("noise, mismatch, scale or equal");
  }
  [[noreturn]] void Refuse(const std::string& wanted) const {
    throw Failure(name, "'" + Text() + "' is not " + wanted);
  }
};

// Returns where to store the flag, or null if the name is none. ParseOptions takes null to mean
// that a value follows, so a new flag must be added here, not in Apply.
bool* Flag(Options& options, const std::string& name) {
  if (name == "--fluorescence") return &options.fluorescence;
  if (name == "--angle") return &options.in_angle;
  if (name == "--verbose") return &options.verbose;
  return name == "--help" || name == "-h" ? &options.help : nullptr;
}

void Apply(const Setting& setting, Options& options) {
  const std::string& name = setting.name;
  if (name == "-o" || name == "--output") {
    options.output = setting.Text();
  } else if (name == "--element") {
    options.element = setting.Text();
  } else if (name == "--edge") {
    options.edge = setting.Text();
  } else if (name == "--e0") {
    options.e0 = setting.Positive();
  } else if (name == "--emax") {
    options.emax = setting.Positive();
  } else if (name == "--kweight") {
    options.kweight = setting.NotNegative();
  } else if (name == "--weighting") {
    options.weighting = setting.Weighting();
  } else if (name == "--dead-time") {
    // Given in microseconds but kept in seconds: "2" becomes 0.000002.
    options.dead_time_s = setting.NotNegative() * kSecondsPerMicrosecond;
  } else if (name == "--d-spacing") {
    options.d_angstrom = setting.Positive();
  } else if (name == "--modules") {
    options.modules = setting.Text();
  } else {
    // Also reached by "--edge=K", since names are compared whole and a value must be an argument
    // of its own.
    throw Failure(name, "unknown option (see --help)");
  }
}

// Element and edge go in as typed and come out as the symbol and name that the atom table uses.
// The E0 lookup needs them in that form, as do later messages and the project file.
void ResolveEdge(Options& options) {
  if (options.element.empty()) throw Failure("--element", "missing (see --help)");
  Atom atom;
  if ((atom = options.element.c_str()) == 0) throw Failure(options.element, "unknown element");
  const int edge = Atom::EdgeCode(options.edge.c_str());
  if (edge == 0) throw Failure(options.edge, "unknown edge");
  options.element = atom.Symbol();
  options.edge = Atom::EdgeName(edge);
  // An E0 given by the user is above 0 and is kept. If it is still 0 after the lookup, the table
  // has no value, and the run cannot go on.
  if (options.e0 == 0) options.e0 = GetE0(options.element.c_str(), options.edge.c_str());
  if (options.e0 == 0)
    throw Failure(options.element + ' ' + options.edge, "no E0 is tabulated; give --e0");
}

void Check(const Options& options) {
  if (options.output.empty()) throw Failure("-o", "missing (see --help)");
  if (options.scans.empty()) throw Failure("SCAN", "missing (see --help)");
  // An absent Emax passes; Weigh then ends the range with the shortest scan.
  if (options.emax && *options.emax < options.e0 + kShortestExafsRangeEv) {
    throw Failure("--emax", "must lie at least 50 eV above E0");
  }
  // An explicit "--dead-time 0" passes without --fluorescence, as it changes nothing.
  if (options.dead_time_s != 0 && !options.fluorescence) {
    throw Failure("--dead-time", "applies only with --fluorescence");
  }
  // The library would end the process over an empty list, and cut a long one.
  if (options.modules.find_first_not_of(';') == std::string::npos ||
      options.modules.size() > kLongestModuleList) {
    throw Failure("--modules", "must name a module, in at most 255 characters");
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // This reference stays on the option's name when `i` moves on to its value below.
    const std::string& argument = arguments[i];
    if (!argument.starts_with('-')) {
      options.scans.push_back(argument);
    } else if (bool* flag = Flag(options, argument)) {
      *flag = true;
    } else {
      ++i;
      // The next argument is taken as the value even if it starts with a dash, so "--edge --angle"
      // sets the edge to "--angle". That fails later as an unknown edge.
      Apply({argument, i < arguments.size() ? &arguments[i] : nullptr}, options);
    }
  }
  // An unknown option or a bad value ahead of --help has already thrown by now.
  if (options.help) return options;
  ResolveEdge(options);
  Check(options);
  return options;
}
