// Crash safety of the store: a writer process saves in a loop and is killed
// with SIGKILL at random moments; afterwards the file must parse, hold every
// record and the last value the writer reported saved, or the next one. Then
// two writer processes save one store at once while this process reads it:
// every save must succeed and every read see a whole record.
//
//   store_kills [--kills N] [--pairs N] [--saves N] [--seed S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildLog.h"
#include "Tally.h"
#include "TempFolder.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kStore = "stressStore";

json recordsOf(int count) {
  json records = json::object();
  for (int i = 0; i < count; ++i) {
    records["record" + std::to_string(i)] = {
        {"id", i}, {"achieved", i % 3 == 0}, {"name", "entry " + std::to_string(i)}};
  }
  return records;
}

int temporariesIn(const fs::path& folder) {
  int found = 0;
  for (auto& entry : fs::directory_iterator(folder)) {
    if (store::FileBackend::isTemporaryOf(kStore, entry.path().filename().string())) ++found;
  }
  return found;
}

// Why `text` is not a whole save of `records` plus the keys in `extra`, or "".
std::string wholeness(const std::string& text, const json& records, size_t extra) {
  json saved = json::parse(text, nullptr, false);
  if (!saved.is_object()) return "does not parse as a record (" + std::to_string(text.size()) + " bytes)";
  if (saved.size() != records.size() + extra) return "holds " + std::to_string(saved.size()) + " keys";
  for (auto& [key, value] : records.items()) {
    if (saved[key] != value) return "record " + key + " differs";
  }
  return "";
}

// The child: saves counter+1, counter+2, ... forever, telling the parent each
// value once its save has returned true (-1 for a save that failed).
[[noreturn]] void keepSaving(const fs::path& folder, int reportFd) {
  store::Registry registry(std::make_shared<store::FileBackend>(folder));
  auto so = registry.getLocal(kStore);
  long counter = so->get("counter").get<long>();
  for (;;) {
    so->set("counter", ++counter);
    const long told = so->flush() ? counter : -1;
    if (::write(reportFd, &told, sizeof told) != sizeof told) _exit(3);
  }
}

void killRun(const fs::path& folder, int records, long kills, std::mt19937& random, stress::Tally& tally) {
  const json wanted = recordsOf(records);
  {
    store::Registry registry(std::make_shared<store::FileBackend>(folder));
    auto so = registry.getLocal(kStore);
    so->data() = wanted;
    so->set("counter", 0);
    if (!so->flush()) tally.fail("the first save failed");
  }
  long known = 0;  // the value the file held after the last kill
  long midSave = 0;
  std::uniform_int_distribution<int> startUs(0, records > 100 ? 20000 : 4000);
  for (long k = 0; k < kills; ++k) {
    tally.tried();
    int report[2];
    if (::pipe(report) != 0) {
      tally.fail("no pipe");
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      stress::sendStderrTo(folder / "children.log");
      keepSaving(folder, report[1]);
    }
    ::close(report[1]);
    // Half the kills land while the writer starts and makes its first save;
    // the others after that save, within about two more (slow builds save
    // slowly, so the window is measured rather than fixed).
    const auto started = std::chrono::steady_clock::now();
    long told = 0, lastSaved = known;
    bool firstHeard = false;
    if (random() % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(startUs(random)));
    } else {
      firstHeard = ::read(report[0], &told, sizeof told) == sizeof told;
      const auto firstSave = std::chrono::steady_clock::now() - started;
      std::uniform_int_distribution<long> within(
          0, std::chrono::duration_cast<std::chrono::microseconds>(firstSave).count() * 2);
      std::this_thread::sleep_for(std::chrono::microseconds(within(random)));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (firstHeard) {
      if (told < 0)
        tally.fail("kill " + std::to_string(k) + ": a save reported failure");
      else
        lastSaved = told;
    }
    while (::read(report[0], &told, sizeof told) == sizeof told) {
      if (told < 0) {
        tally.fail("kill " + std::to_string(k) + ": a save reported failure");
      } else {
        lastSaved = told;
      }
    }
    ::close(report[0]);

    const std::string text = readText(folder / (kStore + ".json"));
    const std::string problem = wholeness(text, wanted, 1);
    if (!problem.empty()) {
      tally.fail("kill " + std::to_string(k) + ": the store " + problem);
      return;  // the next rounds would only repeat it
    }
    const long counter = json::parse(text)["counter"].get<long>();
    if (counter != lastSaved && counter != lastSaved + 1) {
      tally.fail("kill " + std::to_string(k) + ": holds " + std::to_string(counter) + ", last saved " +
                 std::to_string(lastSaved));
    }
    known = counter;
    const int left = temporariesIn(folder);
    if (left > 0) ++midSave;
    tally.worst(left, std::to_string(left) + " temporary file(s) left by one kill");
  }
  std::printf("  %ld of %ld kills landed during a save\n", midSave, kills);
  // Opening the store clears what the kills left.
  stress::traceInto(folder / "open.log", [&] {
    store::Registry registry(std::make_shared<store::FileBackend>(folder));
    registry.getLocal(kStore);
  });
  if (const int left = temporariesIn(folder); left > 0) {
    tally.fail(std::to_string(left) + " temporary file(s) still there after an open");
  }
}

// Each of two copies saves `saves` times; the exit status counts failed saves.
[[noreturn]] void saveAsCopy(const fs::path& folder, int copy, long saves, const json& records) {
  store::Registry registry(std::make_shared<store::FileBackend>(folder));
  auto so = registry.getLocal(kStore);
  so->data() = records;
  long failed = 0;
  for (long round = 0; round < saves; ++round) {
    so->set("writer", copy);
    so->set("round", round);
    if (!so->flush()) ++failed;
  }
  _exit(int(std::min(failed, 100L)));
}

void twoWritersRun(const fs::path& folder, long pairs, long saves, stress::Tally& tally) {
  const json records = recordsOf(2000);
  long partial = 0, reads = 0;
  for (long p = 0; p < pairs; ++p) {
    tally.tried();
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
      copies[c] = ::fork();
      if (copies[c] == 0) {
        stress::sendStderrTo(folder / "children.log");
        saveAsCopy(folder, c + 1, saves, records);
      }
    }
    int running = 2;
    int status[2] = {0, 0};
    while (running > 0) {
      // Reads as a third copy of the game would, clean-up at open included.
      store::FileBackend files(folder);
      store::ReadResult read;
      stress::traceInto(folder / "reader.log", [&] { read = files.read(kStore); });
      if (read.status == store::ReadResult::Status::Ok) {
        ++reads;
        if (!wholeness(read.text, records, 2).empty()) ++partial;
      }
      for (int c = 0; c < 2; ++c) {
        if (copies[c] > 0 && ::waitpid(copies[c], &status[c], WNOHANG) == copies[c]) {
          copies[c] = 0;
          --running;
        }
      }
    }
    for (int c = 0; c < 2; ++c) {
      if (!WIFEXITED(status[c]) || WEXITSTATUS(status[c]) != 0) {
        tally.fail("pair " + std::to_string(p) + ": copy " + std::to_string(c + 1) + " had " +
                   std::to_string(WIFEXITED(status[c]) ? WEXITSTATUS(status[c]) : -1) + " failed saves");
      }
    }
    const std::string text = readText(folder / (kStore + ".json"));
    if (auto problem = wholeness(text, records, 2); !problem.empty()) {
      tally.fail("pair " + std::to_string(p) + ": the store " + problem);
    } else if (json::parse(text)["round"] != saves - 1) {
      tally.fail("pair " + std::to_string(p) + ": the last save did not win");
    }
    if (const int left = temporariesIn(folder); left > 0) {
      tally.fail("pair " + std::to_string(p) + ": " + std::to_string(left) + " temporary file(s) left");
    }
  }
  if (partial > 0) tally.fail(std::to_string(partial) + " of " + std::to_string(reads) + " reads saw a partial record");
  tally.worst(double(partial), std::to_string(partial) + " partial reads of " + std::to_string(reads));
}

void checkChildLog(const fs::path& folder, stress::Tally& tally) {
  if (auto report = stress::sanitizerReport(readText(folder / "children.log")); !report.empty()) {
    tally.fail("a writer: " + report);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long kills = stress::option(argc, argv, "kills", 40);
  const long pairs = stress::option(argc, argv, "pairs", 6);
  const long saves = stress::option(argc, argv, "saves", 30);
  std::mt19937 random(unsigned(stress::option(argc, argv, "seed", 1)));
  TempFolder scratch("vantrel-store-kills");
  if (!scratch.made()) {
    std::fprintf(stderr, "store_kills: cannot make a folder under /tmp\n");
    return 1;
  }
  int status = 0;
  for (int records : {2000, 5}) {
    const fs::path folder = scratch.path / ("kills-" + std::to_string(records));
    fs::create_directories(folder);
    stress::Tally tally("store kills, " + std::to_string(records) + " records");
    killRun(folder, records, kills, random, tally);
    checkChildLog(folder, tally);
    status |= tally.report();
  }
  const fs::path folder = scratch.path / "two-writers";
  fs::create_directories(folder);
  stress::Tally tally("store two writers, " + std::to_string(saves) + " saves each");
  twoWritersRun(folder, pairs, saves, tally);
  checkChildLog(folder, tally);
  status |= tally.report();
  if (status != 0) {
    scratch.keep();
    std::fprintf(stderr, "store_kills: files kept in %s\n", scratch.path.c_str());
  }
  return status;
}
