// Hostile files where the game keeps its store and reads its config: damaged,
// cut short, empty, mistyped, invalid UTF-8, nested 200,000 deep, a folder, a
// FIFO, a link (to nothing or to a good file) or an 8 GB sparse file (opened
// under a memory limit) in place of the file; every asset a FIFO or a link;
// clip data naming files outside lib/; records out of any reachable range. Each store case is opened in this process
// and, for the store the web edition opens at start, by the edition itself;
// each config case is read by both editions. Every case must run (exit 0),
// say what it found in a log line and keep the file's bytes.
//
//   hostile_files --web EXE --device EXE --assets LIBDIR [--parallel N]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildLog.h"
#include "HostileFiles.h"
#include "Launch.h"
#include "Tally.h"
#include "TempFolder.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The store the web edition opens as it starts (its local leaderboard), and
// the player's store, which both open in the title menu.
const std::string kStartupStore = "vantrelLeaderboard";
const std::string kPlayerStore = "drennikOsData";

// Why the damaged `file` planted as store `name` in `folder` was not set aside
// whole with a log line saying so, or "".
std::string setAsideProblem(const fs::path& folder, const std::string& name, const stress::HostileFile& file,
                            const std::string& log) {
  if (log.find("kept as " + name + ".json.damaged-") == std::string::npos) return "no log line says it was kept";
  std::vector<fs::path> copies;
  for (auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(name + ".json.damaged-", 0) == 0) copies.push_back(entry.path());
  }
  if (copies.size() != 1) return std::to_string(copies.size()) + " kept copies";
  using Kind = stress::HostileFile::Kind;
  if (file.kind == Kind::Text && readText(copies[0]) != file.text) return "the kept copy's bytes differ";
  if (file.kind == Kind::Folder && !fs::exists(copies[0] / "inside.txt")) return "the kept folder lost its content";
  if ((file.kind == Kind::DanglingLink || file.kind == Kind::LinkToFile) && !fs::is_symlink(copies[0]))
    return "the kept link is gone";
  if (file.kind == Kind::LinkToFile && readText(folder / (name + ".json.target")) != file.text)
    return "the link's target changed";
  if (file.kind == Kind::Fifo && !fs::is_fifo(fs::symlink_status(copies[0]))) return "the kept FIFO is gone";
  if (file.kind == Kind::Sparse && fs::file_size(copies[0]) != stress::kSparseBytes) return "the kept file changed";
  return "";
}

// The sanitizers reserve terabytes of address space: no limit fits beside them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Far above what an edition maps (about 2.6 GB with every renderer thread),
// far below the sparse store: reading it whole cannot succeed under this.
constexpr std::uint64_t kAddressSpaceLimit = std::uint64_t(4) << 30;

// Lowers this process's address space while it lives (not under a sanitizer).
class AddressSpaceLimit {
 public:
  AddressSpaceLimit() {
    ::getrlimit(RLIMIT_AS, &saved_);
    if (kSanitized) return;
    rlimit lower = saved_;
    lower.rlim_cur = std::min<rlim_t>(saved_.rlim_max, kAddressSpaceLimit);
    ::setrlimit(RLIMIT_AS, &lower);
  }
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }

 private:
  rlimit saved_{};
};

void storesInProcess(const fs::path& root, stress::Tally& tally) {
  int n = 0;
  for (const auto& file : stress::damagedStores()) {
    for (const std::string& name : {kPlayerStore, kStartupStore}) {
      tally.tried();
      const fs::path folder = root / ("store-" + std::to_string(n++));
      fs::create_directories(folder);
      stress::plant(file, folder / (name + ".json"));
      store::Registry registry(std::make_shared<store::FileBackend>(folder));
      std::shared_ptr<store::SharedObject> so;
      const auto started = std::chrono::steady_clock::now();
      const std::string log = stress::traceInto(root / "trace.log", [&] {
        AddressSpaceLimit limit;
        so = registry.getLocal(name);
      });
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      tally.worst(ms, std::to_string(ms).substr(0, 5) + " ms to open (" + name + ", " + file.name + ")");
      std::string problem = setAsideProblem(folder, name, file, log);
      if (problem.empty() && !so->isEmpty()) problem = "the store did not start empty";
      if (problem.empty()) {
        so->set("highScore", 7);
        stress::traceInto(root / "trace.log", [&] {
          if (!so->flush()) problem = "the next save failed";
        });
      }
      if (problem.empty()) {
        store::Registry fresh(std::make_shared<store::FileBackend>(folder));
        if (fresh.getLocal(name)->get("highScore") != 7) problem = "the next save did not load";
      }
      if (!problem.empty()) tally.fail(name + ", " + file.name + ": " + problem);
    }
  }
}

struct EditionCase {
  std::string what;
  fs::path folder;
  std::function<std::string(const stress::Launch&, const std::string& log)> check;  // "" when it held
};

// `frames` of 1/20 s, the longest step the game clock takes.
stress::Launch editionRun(const std::string& exe, const fs::path& folder, int frames, std::vector<std::string> env) {
  env.push_back("XDG_DATA_HOME=" + (folder / "data").string());
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  return {{exe, "--headless", "--frames", std::to_string(frames), "--dt", "0.05", "--out", (folder / "out").string()},
          env,
          folder / "run.log",
          120};
}

// A copy of the asset folder whose config.json is `file`.
fs::path assetsWithConfig(const fs::path& folder, const fs::path& assets, const stress::HostileFile& file) {
  const fs::path copy = folder / "assets";
  fs::create_directories(copy);
  // Folders may be links (only a link at a file's own name is refused); the
  // files beside config.json are copied.
  for (auto& entry : fs::directory_iterator(assets)) {
    if (entry.path().filename() == "config.json") continue;
    if (entry.is_directory()) {
      fs::create_directory_symlink(fs::absolute(entry.path()), copy / entry.path().filename());
    } else {
      fs::copy_file(entry.path(), copy / entry.path().filename());
    }
  }
  stress::plant(file, copy / "config.json");
  return copy;
}

// A copy of the asset folder where every file is `kind` (a FIFO, or a link to
// the real file): no open may wait on one or follow one.
fs::path assetsAllOf(const fs::path& folder, const fs::path& assets, stress::HostileFile::Kind kind) {
  const fs::path copy = folder / "assets";
  fs::create_directories(copy);
  for (auto& entry : fs::recursive_directory_iterator(assets)) {
    const fs::path to = copy / fs::relative(entry.path(), assets);
    if (entry.is_directory()) {
      fs::create_directories(to);
    } else if (kind == stress::HostileFile::Kind::Fifo) {
      ::mkfifo(to.c_str(), 0644);
    } else {
      fs::create_symlink(fs::absolute(entry.path()), to);
    }
  }
  return copy;
}

// Every file name in the clip data (images and fonts) replaced by `name(n)`.
void renameClipFiles(json& node, const std::function<std::string(int)>& name, int& n) {
  if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      if ((key == "image" || key == "font") && value.is_string() && !value.get<std::string>().empty()) {
        value = name(n++);
      } else {
        renameClipFiles(value, name, n);
      }
    }
  } else if (node.is_array()) {
    for (auto& item : node) renameClipFiles(item, name, n);
  }
}

// The menu's lines and the dictionary's records in the dump, or why they are unfit.
std::string recordProblem(const fs::path& dumpFile) {
  const json dump = json::parse(readText(dumpFile), nullptr, false);
  if (!dump.is_object() || !dump.contains("game")) return "no dump";
  const json& game = dump["game"];
  for (const char* key : {"highScore", "highScoreSurvival"}) {
    const json value = game.value("vars", json::object()).value(key, json());
    if (!value.is_null() && !(value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 1e9))
      return std::string(key) + " copied in as " + value.dump();
  }
  for (const auto& line : game.value("menu", json::object()).value("hiLines", json::array())) {
    if (line.is_string() && line.get<std::string>().find('-') != std::string::npos)
      return "the menu shows " + line.dump();
  }
  return "";
}
}  // namespace

int main(int argc, char** argv) {
  const std::string web = stress::textOption(argc, argv, "web", "");
  const std::string device = stress::textOption(argc, argv, "device", "");
  const std::string assets = stress::textOption(argc, argv, "assets", "");
  const int parallel = int(stress::option(argc, argv, "parallel", 4));
  if (web.empty() || device.empty() || assets.empty()) {
    std::fprintf(stderr, "usage: hostile_files --web EXE --device EXE --assets LIBDIR [--parallel N]\n");
    return 2;
  }
  TempFolder scratch("vantrel-hostile-files");
  int status = 0;

  stress::Tally inProcess("hostile store files, opened by the store");
  storesInProcess(scratch.path, inProcess);
  status |= inProcess.report();

  std::vector<EditionCase> cases;
  std::vector<stress::Launch> launches;
  int n = 0;
  // The web edition opens its leaderboard when the advert card has ended, and
  // both editions open the player's store in the title menu, after the logo:
  // store cases skip the card and run on into the menu.
  const stress::HostileFile noCard{"no advert card", stress::HostileFile::Kind::Text, "{\"advertCardSeconds\": 0}"};
  auto storeRun = [&](const std::string& exe, const fs::path& folder, bool intoMenu) {
    const fs::path copy = assetsWithConfig(folder, assets, noCard);
    return editionRun(exe, folder, intoMenu ? 200 : 10, {"VANTREL_ASSETS=" + copy.string()});
  };
  const auto stores = stress::damagedStores();
  for (const auto& file : stores) {
    // Every case as the web edition's leaderboard; the deepest and a folder
    // also as the player's store of both editions (the menu takes 200 frames
    // to reach; the store itself met every case above).
    using Kind = stress::HostileFile::Kind;
    const bool intoMenu = file.name == "nested 200000 deep" || file.kind == Kind::Folder || file.kind == Kind::Fifo ||
                          file.kind == Kind::LinkToFile || file.kind == Kind::Sparse;
    for (const auto& [edition, exe] : {std::pair{"web", web}, std::pair{"device", device}}) {
      const bool isWeb = std::string(edition) == "web";
      if (!isWeb && !intoMenu) continue;
      const fs::path folder = scratch.path / ("store-run-" + std::to_string(n++));
      const fs::path data = folder / "data" / "vantrel";
      fs::create_directories(data);
      std::vector<std::string> names;
      if (intoMenu) names.push_back(kPlayerStore);
      if (isWeb) names.push_back(kStartupStore);
      for (const auto& name : names) stress::plant(file, data / (name + ".json"));
      cases.push_back({std::string(edition) + " edition, store " + file.name, folder,
                       [file, data, names](const stress::Launch&, const std::string& log) {
                         for (const auto& name : names) {
                           if (auto problem = setAsideProblem(data, name, file, log); !problem.empty()) {
                             return name + ": " + problem;
                           }
                         }
                         return std::string();
                       }});
      launches.push_back(storeRun(exe, folder, intoMenu));
      if (file.kind == Kind::Sparse && !kSanitized) launches.back().addressSpaceBytes = kAddressSpaceLimit;
    }
  }
  {
    // A save interrupted by a crash: its temporary goes, the save stays as it was.
    const fs::path folder = scratch.path / "web-store-stale";
    const fs::path data = folder / "data" / "vantrel";
    fs::create_directories(data);
    const std::string saved = "{\"boards\": {}}";
    writeText(data / (kStartupStore + ".json"), saved);
    writeText(data / (kStartupStore + ".json.tmp-AbCdEf"), "{\"boards\": {\"cut");
    cases.push_back(
        {"web edition, a stale temporary", folder, [data, saved](const stress::Launch&, const std::string& log) {
           if (log.find("removed 1 temporary file(s) of " + kStartupStore) == std::string::npos)
             return std::string("no log line");
           if (fs::exists(data / (kStartupStore + ".json.tmp-AbCdEf"))) return std::string("the temporary stayed");
           if (readText(data / (kStartupStore + ".json")) != saved) return std::string("the save changed");
           return std::string();
         }});
    launches.push_back(storeRun(web, folder, false));
  }
  for (const auto& file : stress::hostileConfigs()) {
    for (const auto& [edition, exe] : {std::pair{"web", web}, std::pair{"device", device}}) {
      const fs::path folder = scratch.path / ("config-" + std::to_string(n++));
      const fs::path copy = assetsWithConfig(folder, assets, file);
      const bool waitsOnAdvert = std::string(edition) == "web";
      cases.push_back({std::string(edition) + " edition, config " + file.name, folder,
                       [file, copy, waitsOnAdvert](const stress::Launch&, const std::string& log) {
                         if (log.find("config: ") == std::string::npos) return std::string("no config: log line");
                         if (file.kind == stress::HostileFile::Kind::Text &&
                             readText(copy / "config.json") != file.text) {
                           return std::string("the file changed");
                         }
                         if (waitsOnAdvert && log.find("state: promoTolm") == std::string::npos) {
                           return std::string("the advert card never ended");
                         }
                         return std::string();
                       }});
      // The web edition runs past its 3 s advert card into the logo.
      launches.push_back(editionRun(exe, folder, waitsOnAdvert ? 75 : 10, {"VANTREL_ASSETS=" + copy.string()}));
    }
  }

  using Kind = stress::HostileFile::Kind;
  const std::string whole = "{\"highScore\": 1200, \"firstRun\": false}";
  for (const Kind kind : {Kind::Fifo, Kind::LinkToFile}) {
    // Every asset and both stores at once: the editions must run on without them.
    const stress::HostileFile file{kind == Kind::Fifo ? "a FIFO" : "a link", kind, whole};
    for (const auto& [edition, exe] : {std::pair{"web", web}, std::pair{"device", device}}) {
      const fs::path folder = scratch.path / ("assets-" + std::to_string(n++));
      const fs::path copy = assetsAllOf(folder, assets, kind);
      const fs::path data = folder / "data" / "vantrel";
      fs::create_directories(data);
      const bool isWeb = std::string(edition) == "web";
      std::vector<std::string> names = {kPlayerStore};
      if (isWeb) names.push_back(kStartupStore);
      for (const auto& name : names) stress::plant(file, data / (name + ".json"));
      cases.push_back({std::string(edition) + " edition, every asset and store " + file.name, folder,
                       [file, data, names](const stress::Launch&, const std::string& log) {
                         if (log.find("rt: cannot open clip file") == std::string::npos)
                           return std::string("the clip file was not refused");
                         for (const auto& name : names) {
                           if (auto problem = setAsideProblem(data, name, file, log); !problem.empty())
                             return name + ": " + problem;
                         }
                         return std::string();
                       }});
      launches.push_back(editionRun(exe, folder, 260, {"VANTREL_ASSETS=" + copy.string()}));
    }
  }
  {
    // Clip data naming files outside the asset folder: devices by absolute name,
    // and a FIFO beside the folder reached by climbing out of it.
    const json clips = json::parse(readText(fs::path(assets) / "menuSplash.json"), nullptr, false);
    for (const auto& [edition, exe] : {std::pair{"web", web}, std::pair{"device", device}}) {
      const fs::path folder = scratch.path / ("names-" + std::to_string(n++));
      const fs::path copy = assetsWithConfig(folder, assets, noCard);
      ::mkfifo((folder / "fifo").c_str(), 0644);
      json renamed = clips;
      int count = 0;
      renameClipFiles(
          renamed,
          [](int i) {
            return std::string(i % 3 == 0 ? "/dev/zero" : i % 3 == 1 ? "../fifo" : "menuSplash/../../fifo");
          },
          count);
      fs::remove(copy / "menuSplash.json");
      writeText(copy / "menuSplash.json", renamed.dump());
      cases.push_back({std::string(edition) + " edition, " + std::to_string(count) + " clip files outside lib/", folder,
                       [](const stress::Launch&, const std::string& log) {
                         if (log.find("must name a file inside the asset folder") == std::string::npos)
                           return std::string("no log line refuses the names");
                         return std::string();
                       }});
      launches.push_back(editionRun(exe, folder, 200, {"VANTREL_ASSETS=" + copy.string()}));
    }
  }
  {
    // Records no game reaches (an edited store): the menu must neither show them
    // negative nor keep them as records.
    const std::string record =
        "{\"highScore\": 1e308, \"highScoreSurvival\": 18446744073709551615, \"personalBestCount\": 1e308, "
        "\"firstRun\": false}";
    for (const auto& [edition, exe] : {std::pair{"web", web}, std::pair{"device", device}}) {
      const fs::path folder = scratch.path / ("records-" + std::to_string(n++));
      const fs::path data = folder / "data" / "vantrel";
      fs::create_directories(data);
      writeText(data / (kPlayerStore + ".json"), record);
      cases.push_back({std::string(edition) + " edition, stored records out of range", folder,
                       [folder](const stress::Launch&, const std::string&) {
                         return recordProblem(folder / "out" / "dump_00200.json");
                       }});
      launches.push_back(storeRun(exe, folder, true));
      launches.back().argv.insert(launches.back().argv.end(), {"--dump", "200"});
    }
  }

  stress::runAll(launches, parallel);
  stress::Tally editions("hostile files, read by the editions");
  for (size_t i = 0; i < cases.size(); ++i) {
    editions.tried();
    const auto& launch = launches[i];
    const std::string log = readText(launch.log);
    editions.worst(launch.seconds, std::to_string(launch.seconds).substr(0, 4) + " s (" + cases[i].what + ")");
    std::string problem;
    if (!launch.exitedWith(0)) problem = launch.outcome();
    if (problem.empty()) problem = stress::sanitizerReport(log);
    if (problem.empty()) problem = cases[i].check(launch, log);
    if (!problem.empty()) editions.fail(cases[i].what + ": " + problem + " (log " + launch.log.string() + ")");
  }
  status |= editions.report();
  if (status != 0) {
    scratch.keep();
    std::fprintf(stderr, "hostile_files: files kept in %s\n", scratch.path.c_str());
  }
  return status;
}
