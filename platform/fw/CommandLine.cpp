/*
 * Turns the argument list into a RunOptions in one left-to-right pass, throwing UsageError at the
 * first argument it cannot use. An option that takes a value consumes the next argument, even one
 * that starts with dashes. Rules that span several options wait until the pass is over, so
 * --headless may come after the options that need it.
 */
#include "fw/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace fw {

namespace {

std::uint64_t parseCount(const std::string& opt, const std::string& v, std::uint64_t min) {
  std::uint64_t n = 0;
  // An unsigned from_chars takes no sign or leading space and reports overflow through ec; the end
  // check refuses leftovers such as "12x".
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n < min)
    throw UsageError(opt + " wants a whole number" + (min ? " of at least " + std::to_string(min) : "") + ", not '" +
                     v + "'");
  return n;
}

// Duplicates collapse in the set. "1,,3" throws on its empty item, but a trailing comma as in
// "1,30," passes, since getline yields nothing after it.
std::set<std::uint64_t> parseFrames(const std::string& opt, const std::string& v) {
  std::set<std::uint64_t> out;
  std::stringstream in(v);
  std::string item;
  while (std::getline(in, item, ',')) out.insert(parseCount(opt, item, 1));
  if (out.empty()) throw UsageError(opt + " wants frame numbers such as 1,30,60");
  return out;
}

}  // namespace

RunOptions parseCommandLine(const std::vector<std::string>& args) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value so the loop does not read it as an option; a still refers to the
    // option's name.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      // Capped while still 64 bits wide, so the cast to int cannot overflow.
      o.frames = int(std::min<std::uint64_t>(parseCount(a, value(), 1), 10'000'000));
    } else if (a == "--dt") {
      const std::string& v = value();
      // strtod: the browser's C++ library has no floating-point from_chars.
      char* end = nullptr;
      // An empty value leaves end null, which the next test refuses.
      const double dt = v.empty() ? 0 : std::strtod(v.c_str(), &end);
      if (!end || *end != '\0' || !std::isfinite(dt) || dt <= 0 || dt > 1)
        throw UsageError("--dt wants seconds per frame above 0 and at most 1, not '" + v + "'");
      o.dt = dt;
    } else if (a == "--seed") {
      o.seed = parseCount(a, value(), 0);
    } else if (a == "--script") {
      o.script = value();
    } else if (a == "--screenshot") {
      o.screenshots = parseFrames(a, value());
    } else if (a == "--dump") {
      o.dumps = parseFrames(a, value());
    } else if (a == "--out") {
      o.outDir = value();
    } else if (a == "--draw-near-shots") {
      o.drawNearShots = int(std::min<std::uint64_t>(parseCount(a, value(), 0), 10'000'000));
    } else if (a == "--pixel-ratio") {
      o.pixelRatio = int(std::min<std::uint64_t>(parseCount(a, value(), 1), 4));
    } else if (a == "--trace-input") {
      o.traceInput = true;
    } else if (a == "--window") {
      const std::string& v = value();
      const auto x = v.find('x');
      if (x == std::string::npos) throw UsageError("--window wants WIDTHxHEIGHT, not '" + v + "'");
      // "800x600" splits into "800" and "600"; "800x600x2" fails on "600x2".
      o.windowW = int(std::min<std::uint64_t>(parseCount(a, v.substr(0, x), 1), 16384));
      o.windowH = int(std::min<std::uint64_t>(parseCount(a, v.substr(x + 1), 1), 16384));
    } else {
      throw UsageError("unknown option '" + a + "'");
    }
  }
  // Compares with the defaults, so an explicit --pixel-ratio 1 passes without --headless.
  if (!o.headless &&
      (!o.script.empty() || !o.screenshots.empty() || !o.dumps.empty() || o.drawNearShots >= 0 || o.pixelRatio != 1))
    throw UsageError("--script, --screenshot, --dump, --draw-near-shots and --pixel-ratio need --headless");
  if (o.headless && o.frames < 0) o.frames = 120;
  return o;
}

std::string usageText(const std::string& program) {
  return "usage: " + program +
         " [--window WxH] [--trace-input] [--headless [--frames N] [--dt S] [--seed N] [--script file.json]\n"
         "        [--screenshot F1,F2,...] [--dump F1,F2,...] [--out DIR] [--draw-near-shots N] [--pixel-ratio N]]\n";
}

}  // namespace fw
