/*
 * Exercises named JSON stores from opening through saving to loading again, mostly against real
 * files in a temporary folder. Tests get a store from a registry, change its record in memory and
 * flush it, then check both the object and what is on disk. Loading happens when a registry first
 * hands out a name, so files are planted before that call, and a second registry is built whenever
 * a value has to come from disk. Two small fake backends stand in for failures that are hard to
 * stage with files. Trace output is captured around the calls expected to complain, so its wording
 * and count can be checked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "FileSizeLimit.h"
#include "RegistryIn.h"
#include "TempFolder.h"
#include "store/Backend.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace fs = std::filesystem;
using nlohmann::json;
using store::FileBackend;
using store::Registry;

namespace {

// Matches on the name alone, so a directory or link that was moved aside counts like a file.
// Directory iteration has no defined order, so callers must not rely on which copy comes first.
std::vector<fs::path> damagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

}  // namespace

// Covers each JSON kind, with nesting, an empty array and text that needs escaping. The first
// registry lives in an inner block and is gone before the second one loads, so the later checks
// can't be met from shared memory.
TEST(SharedObject, EveryValueKindSurvivesAFlushAndAFreshLoad) {
  TempFolder dir;
  const json values = {
      {"effects", true},
      {"sterioReverse", false},
      {"highScore", 123456},
      {"negative", -7},
      {"fraction", 0.125},
      {"text", "Vantrel \u00e9t\u00e9 \"quoted\"\n"},
      {"showHowTo", {0, 1, 0}},
      {"achievements",
       {{{"id", 0}, {"achieved", true}, {"shared", false}}, {{"id", 1}, {"achieved", false}, {"shared", false}}}},
      {"record", {{"nested", {{"deep", json::array()}}}}},
      {"nothing", nullptr},
  };
  {
    Registry registry = registryIn(dir.path);
    auto so = registry.getLocal("drennikOsData");
    for (auto& [key, value] : values.items()) so->set(key, value);
    ASSERT_TRUE(so->flush());
  }
  EXPECT_FALSE(fs::exists(dir.path / "drennikOsData.json.tmp"));
  // Compares parsed values rather than text, so key order and spacing in the file are free to
  // change.
  EXPECT_EQ(json::parse(readText(dir.path / "drennikOsData.json")), values);

  Registry fresh = registryIn(dir.path);
  auto so = fresh.getLocal("drennikOsData");
  EXPECT_EQ(so->data(), values);
  EXPECT_EQ(so->get("highScore").get<int>(), 123456);
  // A missing key and a key holding null both read as null; has() is what tells them apart, as the
  // next two checks show.
  EXPECT_TRUE(so->get("missing").is_null());
  EXPECT_FALSE(so->has("missing"));
  EXPECT_TRUE(so->has("nothing"));
}

// One registry gives equal handles for one name, so a change through either is seen by the other
// without a flush. The write through data() also shows that it returns the live record and not a
// copy.
TEST(SharedObject, HandlesToOneNameShareTheirData) {
  TempFolder dir;
  Registry registry = registryIn(dir.path);
  auto menu = registry.getLocal("drennikOsData");
  auto board = registry.getLocal("drennikOsData");
  auto other = registry.getLocal("otherStore");
  EXPECT_EQ(menu, board);
  board->set("highScore", 900);
  menu->data()["firstRun"] = false;
  EXPECT_EQ(menu->get("highScore"), 900);
  EXPECT_EQ(board->get("firstRun"), false);
  EXPECT_TRUE(other->isEmpty());
}

// The platform's registry finds its folder through XDG_DATA_HOME, as the game does.
TEST(SharedObject, GetLocalKeepsItsFilesInTheUserDataFolder) {
  TempFolder dir;
  ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  auto registry = store::Registry::forThisPlatform();
  // The environment is set before the registry exists, so the lookup finds the temporary folder
  // whether it happens at construction or at first use.
  auto first = registry->getLocal("drennikOsData");
  auto second = registry->getLocal("drennikOsData");
  first->set("vibrate", true);
  EXPECT_EQ(second->get("vibrate"), true);
  EXPECT_TRUE(second->flush());
  // The test doesn't create the vantrel subfolder, so a successful flush also means that the
  // folder was made on the way.
  EXPECT_TRUE(fs::exists(dir.path / "vantrel" / "drennikOsData.json"));
}

TEST(SharedObject, EmptyMeansNoDataAtAllEvenNullValuesCount) {
  TempFolder dir;
  Registry registry = registryIn(dir.path);
  auto so = registry.getLocal("drennikOsData");
  EXPECT_TRUE(so->isEmpty());
  // Emptiness depends on keys, not on their values: one key holding null is enough to make the
  // store non-empty.
  so->set("achievements", nullptr);
  EXPECT_FALSE(so->isEmpty());
  so->erase("achievements");
  // Erasing a key that isn't there must be harmless.
  so->erase("neverThere");
  EXPECT_TRUE(so->isEmpty());
}

TEST(SharedObject, DamagedSavesAreKeptAsideAndTheStoreStartsEmpty) {
  // Three sorts of damage: text that doesn't parse, an empty file, and valid JSON whose root is
  // not an object. The last entry passes its length, 3 bytes plus a space plus 7 letters = 11,
  // because without it the string would end at the leading zero byte and repeat the empty case.
  const std::vector<std::string> damaged = {
      "{\"highScore\": 12", "", "[1, 2, 3]", "42", "\"text\"", std::string("\x00\xff\xfe garbage", 11)};
  for (const auto& content : damaged) {
    SCOPED_TRACE(content);
    // A new folder for each case keeps the count of set-aside copies at exactly one.
    TempFolder dir;
    const fs::path file = dir.path / "drennikOsData.json";
    writeText(file, content);
    testing::internal::CaptureStderr();
    Registry registry = registryIn(dir.path);
    auto so = registry.getLocal("drennikOsData");
    const std::string traced = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(so->isEmpty());
    EXPECT_NE(traced.find("damaged"), std::string::npos) << traced;
    auto copies = damagedCopies(dir.path);
    // Fatal on a mismatch, because the lines below index the first copy.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readText(copies[0]), content);
    EXPECT_FALSE(fs::exists(file));

    // The next save starts a new file and leaves the kept copy alone.
    so->set("firstRun", true);
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(readText(copies[0]), content);
  }
}

// A regular file can't take the name of an existing directory, so the successful flush at the end
// shows that the name was really freed. It also shows that an empty store can be saved.
TEST(SharedObject, ADirectoryInPlaceOfTheSaveIsMovedAside) {
  TempFolder dir;
  fs::create_directory(dir.path / "drennikOsData.json");
  testing::internal::CaptureStderr();
  Registry registry = registryIn(dir.path);
  auto so = registry.getLocal("drennikOsData");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(so->isEmpty());
  EXPECT_EQ(damagedCopies(dir.path).size(), 1u);
  EXPECT_TRUE(so->flush());
}

TEST(SharedObject, TwoDamagedSavesInOneSecondGetTheirOwnNames) {
  TempFolder dir;
  // Both rounds normally fall within the same second, so a name built from the time alone would
  // clash. Each round needs its own registry, since an existing one would hand back the store it
  // already loaded and not look at the second file.
  for (const char* content : {"first {", "second {"}) {
    writeText(dir.path / "drennikOsData.json", content);
    testing::internal::CaptureStderr();
    Registry registry = registryIn(dir.path);
    registry.getLocal("drennikOsData");
    testing::internal::GetCapturedStderr();
  }
  auto copies = damagedCopies(dir.path);
  ASSERT_EQ(copies.size(), 2u);
  // The two texts are compared with each other, not with fixed values, because the order of the
  // copies is not defined.
  EXPECT_NE(readText(copies[0]), readText(copies[1]));
}

// Root ignores read-only folders, so the failure comes from a cap on file
// sizes, as a full disk would make it.
TEST(SharedObject, AFailedWriteKeepsTheOldSaveAndReportsFalse) {
  TempFolder dir;
  Registry registry = registryIn(dir.path);
  auto so = registry.getLocal("drennikOsData");
  so->set("highScore", 100);
  ASSERT_TRUE(so->flush());
  const std::string saved = readText(dir.path / "drennikOsData.json");

  so->set("highScore", 200);
  // 4096 bytes of padding take the record well past the 1024-byte cap set below, so the write must
  // fail partway.
  so->set("padding", std::string(4096, 'x'));
  {
    // The cap lasts until the end of this block, which lets the later flush succeed.
    testsupport::FileSizeLimit cap(1024);
    ASSERT_TRUE(cap.active());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(so->flush());
    const std::string traced = testing::internal::GetCapturedStderr();
    EXPECT_NE(traced.find("cannot save drennikOsData"), std::string::npos) << traced;
  }
  EXPECT_EQ(readText(dir.path / "drennikOsData.json"), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "a temporary was left";
  EXPECT_EQ(so->get("highScore"), 200);  // the run goes on with the new value

  // The same object can be saved again after a failure, with no need to set its values a second
  // time.
  EXPECT_TRUE(so->flush());
  EXPECT_EQ(registryIn(dir.path).getLocal("drennikOsData")->get("highScore"), 200);
}

TEST(SharedObject, AStaleTemporaryFileFromACrashIsReplaced) {
  TempFolder dir;
  // The leftover is not valid JSON, so appending to it instead of replacing it would make the
  // parse below fail.
  writeText(dir.path / "drennikOsData.json.tmp", "half a fi");
  Registry registry = registryIn(dir.path);
  auto so = registry.getLocal("drennikOsData");
  so->set("hints", true);
  EXPECT_TRUE(so->flush());
  EXPECT_FALSE(fs::exists(dir.path / "drennikOsData.json.tmp"));
  EXPECT_EQ(json::parse(readText(dir.path / "drennikOsData.json")), (json{{"hints", true}}));
}

TEST(SharedObject, InvalidUtf8TextIsSavedNotThrown) {
  TempFolder dir;
  Registry registry = registryIn(dir.path);
  auto so = registry.getLocal("drennikOsData");
  // The byte c3 opens a two-byte UTF-8 sequence, but "(" can't continue one. The JSON library's
  // default dump throws on such text, so the save has to handle it. What the name reads back as is
  // left open here; the test asks just for a store that loads non-empty.
  so->set("name", std::string("bad \xc3( byte"));
  EXPECT_TRUE(so->flush());
  EXPECT_FALSE(registryIn(dir.path).getLocal("drennikOsData")->isEmpty());
}

TEST(SharedObject, ARecordReplacedByANonRecordIsNotSaved) {
  TempFolder dir;
  Registry registry = registryIn(dir.path);
  auto so = registry.getLocal("drennikOsData");
  so->set("hints", true);
  ASSERT_TRUE(so->flush());
  // Assigning through data() can replace the whole root. Saving an array would leave a file that
  // the next load treats as damage, so flush() refuses it and the earlier record stays on disk.
  so->data() = json::array({1, 2});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(so->flush());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(json::parse(readText(dir.path / "drennikOsData.json")), (json{{"hints", true}}));
}

TEST(StoreNames, OnlySafeNamesAreAccepted) {
  TempFolder dir;
  Registry registry = registryIn(dir.path);
  // The 64-character name here and the 65-character one below pin the length limit from both
  // sides.
  const std::vector<std::string> valid = {"drennikOsData", "vantrelLeaderboard", "a-b_C9", std::string(64, 'x')};
  const std::vector<std::string> invalid = {"",
                                            "..",
                                            "../escape",
                                            "a/b",
                                            "a.json",
                                            "with space",
                                            std::string("x\0y", 3),
                                            "caf\xc3\xa9",
                                            std::string(65, 'x'),
                                            "/abs"};
  for (const auto& name : valid) {
    EXPECT_TRUE(store::isValidStoreName(name)) << name;
    EXPECT_NO_THROW(registry.getLocal(name));
  }
  for (const auto& name : invalid) {
    EXPECT_FALSE(store::isValidStoreName(name)) << name;
    // The check function and getLocal() must agree, so that a bad name throws before it can reach
    // a file path.
    EXPECT_THROW(registry.getLocal(name), std::invalid_argument) << name;
  }
  // The valid names were opened too, so this also shows that opening a store creates no file; that
  // waits for a flush.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 0);
}

// A damaged save that cannot be moved aside must not be overwritten later.
namespace {
// Every read yields broken JSON and every move aside fails. A write would count itself and report
// success, so a false result from flush() has to come from the store itself.
struct StuckBackend : store::Backend {
  int writes = 0;
  store::ReadResult read(const std::string&) override { return {store::ReadResult::Status::Ok, "{ broken"}; }
  bool write(const std::string&, const std::string&) override { return ++writes, true; }
  bool setAside(const std::string&) override { return false; }
};
}  // namespace

TEST(SharedObject, ADamagedSaveThatCannotBeMovedIsNeverOverwritten) {
  auto backend = std::make_shared<StuckBackend>();
  Registry registry(backend);
  testing::internal::CaptureStderr();
  auto so = registry.getLocal("drennikOsData");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(so->isEmpty());
  so->set("firstRun", false);
  EXPECT_FALSE(so->flush());
  EXPECT_EQ(backend->writes, 0);
  EXPECT_EQ(so->get("firstRun"), false);
}

// With no usable home the game still runs: stores start empty, saves fail, and
// the reason is said once, not at every save.
TEST(SharedObject, WithoutADataFolderStoresLiveInMemoryAndSaySoOnce) {
  const fs::path shared = fs::temp_directory_path() / "vantrel" / "drennikOsData.json";
  const bool sharedBefore = fs::exists(shared);
  const std::string sharedText = sharedBefore ? readText(shared) : "";
  const char* home = std::getenv("HOME");
  // Copied before the variable is cleared, since the pointer from getenv may not stay valid after
  // that.
  const std::string savedHome = home ? home : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  testing::internal::CaptureStderr();
  auto registry = store::Registry::forThisPlatform();
  auto so = registry->getLocal("drennikOsData");
  so->set("highScore", 10);
  EXPECT_EQ(so->get("highScore"), 10);
  // The second flush runs because the first returns false. Using two different stores shows that
  // the notice is given once for both, not once per store.
  const bool saved = so->flush() || registry->getLocal("vantrelLeaderboard")->flush();
  const std::string traced = testing::internal::GetCapturedStderr();
  // Restored before the checks, because a failing ASSERT leaves the test at once and later tests
  // would run without a home.
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_FALSE(saved);
  const std::string notice = "no data folder";
  // Must be fatal: if the notice were absent, npos + 1 would wrap to 0 in the next search and the
  // result would mean nothing.
  ASSERT_NE(traced.find(notice), std::string::npos) << traced;
  EXPECT_EQ(traced.find(notice, traced.find(notice) + 1), std::string::npos) << traced;
  // Nothing went to the shared folder of older builds (which may exist already).
  EXPECT_EQ(fs::exists(shared), sharedBefore);
  if (sharedBefore) {
    EXPECT_EQ(readText(shared), sharedText);
  }
}

// Saves that keep failing are traced once, not at every save; the record stays
// and the first save that works writes it, and a later failure is traced anew.
namespace {
// Starts with no saved record and fails until the test clears the flag. The last text accepted is
// kept, so the test can see what was really saved.
struct FlakyBackend : store::Backend {
  bool failing = true;
  std::string written;
  store::ReadResult read(const std::string&) override { return {store::ReadResult::Status::Missing, ""}; }
  bool write(const std::string&, const std::string& text) override {
    if (failing) return false;
    written = text;
    return true;
  }
  bool setAside(const std::string&) override { return true; }
};
}  // namespace

TEST(SharedObject, ARunOfFailedSavesIsTracedOnceAndTheNextSaveWritesTheRecord) {
  auto backend = std::make_shared<FlakyBackend>();
  Registry registry(backend);
  auto so = registry.getLocal("drennikOsData");
  auto tracesOf = [&](const std::function<void()>& saves) {
    testing::internal::CaptureStderr();
    saves();
    const std::string traced = testing::internal::GetCapturedStderr();
    int n = 0;
    // Resuming one character after each match moves the search forward and counts every
    // occurrence.
    for (auto at = traced.find("cannot save"); at != std::string::npos; at = traced.find("cannot save", at + 1)) ++n;
    return n;
  };
  so->set("highScore", 300);
  // Three failures in a row, with a change in between, give one trace: neither the new value nor
  // the repeat starts a new run.
  EXPECT_EQ(tracesOf([&] {
              EXPECT_FALSE(so->flush());
              so->set("cuehint", false);
              EXPECT_FALSE(so->flush());
              EXPECT_FALSE(so->flush());
            }),
            1);
  backend->failing = false;
  EXPECT_EQ(tracesOf([&] { EXPECT_TRUE(so->flush()); }), 0);
  // Both values were set while saves were failing, so this proves that nothing was lost in the
  // meantime.
  EXPECT_EQ(json::parse(backend->written), (json{{"highScore", 300}, {"cuehint", false}}));
  backend->failing = true;
  EXPECT_EQ(tracesOf([&] { EXPECT_FALSE(so->flush()); }), 1) << "a new run of failures is said again";
}

// A valid record far above any real one is not held in memory and saved back
// on every flush: it is set aside unread, as damage is.
TEST(SharedObject, ASaveAboveTheSizeCapIsSetAsideUnread) {
  // The limit is inclusive: a file of exactly the cap loads, and one byte more is set aside.
  for (const std::size_t size : {FileBackend::kMaxStoreBytes, FileBackend::kMaxStoreBytes + 1}) {
    SCOPED_TRACE(size);
    TempFolder dir;
    const std::string prefix = "{\"highScore\": 12, \"pad\": \"";
    // The 2 stands for the closing quote and brace, so prefix, padding and ending add up to
    // exactly the wanted size. The record is valid JSON either way, which leaves size as the sole
    // reason to refuse it.
    const std::string record = prefix + std::string(size - prefix.size() - 2, 'x') + "\"}";
    writeText(dir.path / "drennikOsData.json", record);
    testing::internal::CaptureStderr();
    Registry registry = registryIn(dir.path);
    auto so = registry.getLocal("drennikOsData");
    testing::internal::GetCapturedStderr();
    const bool kept = size <= FileBackend::kMaxStoreBytes;
    EXPECT_EQ(so->get("highScore"), kept ? json(12) : json());
    EXPECT_EQ(damagedCopies(dir.path).size(), kept ? 0u : 1u);
  }
}

// Links, FIFOs and devices at the store's name are not saves: each is moved
// aside (the link itself, never its target) and the store starts empty.
TEST(SharedObject, ALinkOrAFifoAtTheStoreNameIsSetAsideWithoutFollowingIt) {
  // Opening a FIFO to read blocks until a writer comes, and /dev/zero has no end, so a load that
  // simply opened the name would hang or read without limit.
  struct Case {
    const char* what;
    std::function<void(const fs::path& file, const fs::path& target)> plant;
  };
  const Case cases[] = {
      {"link to a save", [](const fs::path& file, const fs::path& target) { fs::create_symlink(target, file); }},
      {"link to a device", [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/zero", file); }},
      {"fifo", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path file = dir.path / "drennikOsData.json", target = dir.path / "elsewhere.json";
    // A valid record, so following the link would load 99 and fail the emptiness check. The final
    // comparison catches a save that writes through the link.
    writeText(target, "{\"highScore\": 99}");
    c.plant(file, target);
    testing::internal::CaptureStderr();
    Registry registry = registryIn(dir.path);
    auto so = registry.getLocal("drennikOsData");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(so->isEmpty());
    EXPECT_EQ(damagedCopies(dir.path).size(), 1u);
    so->set("highScore", 5);
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(readText(target), "{\"highScore\": 99}");
  }
}
