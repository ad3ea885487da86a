// The store file under hostile conditions: planted links, leftovers of crashed
// saves, no descriptors left, a second running copy saving at the same time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "RegistryIn.h"
#include "TempFolder.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace fs = std::filesystem;
using nlohmann::json;
using store::FileBackend;
using store::Registry;

namespace {

std::vector<std::string> fileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool hasTemporaries(const fs::path& folder, const std::string& name) {
  for (auto& file : fileNames(folder)) {
    if (FileBackend::isTemporaryOf(name, file)) return true;
  }
  return false;
}

// Uses up every free descriptor of the process while it lives, so any open fails
// with EMFILE, as it would in a program that leaks them.
class NoFreeDescriptors {
 public:
  NoFreeDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit low = saved_;
    low.rlim_cur = 256;
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = ::dup(2)) >= 0;) held_.push_back(fd);
  }
  ~NoFreeDescriptors() {
    for (int fd : held_) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

}  // namespace

TEST(StoreFile, ASaveNeverWritesThroughALinkPlantedAtATemporaryName) {
  TempFolder dir;
  const fs::path victim = dir.path / "victim.txt";
  writeText(victim, "keep me");
  fs::create_symlink(victim, dir.path / "drennikOsData.json.tmp");
  Registry registry = registryIn(dir.path);
  testing::internal::CaptureStderr();
  auto so = registry.getLocal("drennikOsData");
  testing::internal::GetCapturedStderr();
  so->set("highScore", 5);
  ASSERT_TRUE(so->flush());
  EXPECT_EQ(readText(victim), "keep me");
  EXPECT_TRUE(fs::is_symlink(dir.path / "drennikOsData.json.tmp"));
  EXPECT_FALSE(fs::is_symlink(dir.path / "drennikOsData.json"));
  EXPECT_EQ(json::parse(readText(dir.path / "drennikOsData.json")), (json{{"highScore", 5}}));
}

TEST(StoreFile, TemporaryNamesAreRecognisedExactly) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"drennikOsData.json.tmp", true},
      {"drennikOsData.json.tmp-a1B2c3", true},
      {"drennikOsData.json", false},
      {"drennikOsData.json.tmp-a1B2c", false},
      {"drennikOsData.json.tmp-a1B2c3d", false},
      {"drennikOsData.json.tmp-a1B2c.", false},
      {"drennikOsData.json.tmp_a1B2c3", false},
      {"otherStore.json.tmp-a1B2c3", false},
      {"xdrennikOsData.json.tmp", false},
      {"drennikOsData.json.damaged-20260101T000000Z", false},
  };
  for (const auto& [file, ours] : cases) EXPECT_EQ(FileBackend::isTemporaryOf("drennikOsData", file), ours) << file;
}

// Opening a store clears what crashed saves of it left, and nothing else: not a
// live save of another copy (it holds its temporary locked), not other stores'
// files, not look-alikes, folders or links.
TEST(StoreFile, OpeningRemovesOnlyAbandonedTemporariesOfThatStore) {
  TempFolder dir;
  writeText(dir.path / "drennikOsData.json", "{\"hints\": true}");
  const std::vector<std::string> abandoned = {"drennikOsData.json.tmp", "drennikOsData.json.tmp-Ab12Cd",
                                              "drennikOsData.json.tmp-zzzzzz"};
  for (auto& name : abandoned) writeText(dir.path / name, "half a fi");
  const std::vector<std::string> kept = {"drennikOsData.json.tmp-live01",     "otherStore.json.tmp-Ab12Cd",
                                         "drennikOsData.json.tmp-Ab12Cd.bak", "drennikOsData.json.tmp-folder",
                                         "drennikOsData.json.tmp-link00",     "victim.txt"};
  writeText(dir.path / "drennikOsData.json.tmp-live01", "being written");
  writeText(dir.path / "otherStore.json.tmp-Ab12Cd", "other");
  writeText(dir.path / "drennikOsData.json.tmp-Ab12Cd.bak", "look-alike");
  fs::create_directory(dir.path / "drennikOsData.json.tmp-folder");
  writeText(dir.path / "victim.txt", "keep me");
  fs::create_symlink(dir.path / "victim.txt", dir.path / "drennikOsData.json.tmp-link00");
  const int live = ::open((dir.path / "drennikOsData.json.tmp-live01").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  testing::internal::CaptureStderr();
  auto so = registryIn(dir.path).getLocal("drennikOsData");
  const std::string traced = testing::internal::GetCapturedStderr();
  ::close(live);

  EXPECT_EQ(so->get("hints"), true);
  EXPECT_NE(traced.find("removed 3 temporary file(s) of drennikOsData"), std::string::npos) << traced;
  std::vector<std::string> expected = kept;
  expected.push_back("drennikOsData.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(fileNames(dir.path), expected);
  EXPECT_EQ(readText(dir.path / "victim.txt"), "keep me");
}

// Out of descriptors the save cannot be read, but it is not damaged: it stays
// where it is, this run keeps the store in memory and saves nothing over it.
// AddressSanitizer's runtime needs descriptors of its own while the test
// holds them all, and dies without a report; the Release run covers this.
constexpr bool kUnderAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

TEST(StoreFile, ASaveThatCannotBeOpenedIsLeftInPlaceNotSetAside) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "needs every descriptor, which the sanitizer runtime shares";
  TempFolder dir;
  const std::string saved = "{\"highScore\": 4200}";
  writeText(dir.path / "drennikOsData.json", saved);
  Registry registry = registryIn(dir.path);
  std::shared_ptr<store::SharedObject> so;
  std::string traced;
  testing::internal::CaptureStderr();
  {
    NoFreeDescriptors exhausted;
    so = registry.getLocal("drennikOsData");
  }
  traced = testing::internal::GetCapturedStderr();
  EXPECT_NE(traced.find("cannot open"), std::string::npos) << traced;
  EXPECT_NE(traced.find("could not be read"), std::string::npos) << traced;
  EXPECT_EQ(traced.find("damaged"), std::string::npos) << traced;
  EXPECT_EQ(fileNames(dir.path), std::vector<std::string>{"drennikOsData.json"});
  EXPECT_TRUE(so->isEmpty());

  so->set("highScore", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(so->flush());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(readText(dir.path / "drennikOsData.json"), saved);
  EXPECT_EQ(registryIn(dir.path).getLocal("drennikOsData")->get("highScore"), 4200);
}

// Two running copies save one store at once: every save succeeds and publishes
// a whole file, and a reader only ever sees whole records; the last save wins.
TEST(StoreFile, TwoCopiesSavingAtOnceEachPublishWholeFiles) {
  TempFolder dir;
  json big = json::object();
  for (int i = 0; i < 2000; ++i) big["record" + std::to_string(i)] = {{"id", i}, {"achieved", i % 2 == 0}};
  std::atomic<bool> done{false};
  std::atomic<int> failedSaves{0}, partialReads{0}, reads{0};
  auto writer = [&](int copy) {
    Registry registry = registryIn(dir.path);  // a copy of its own, as another process has
    auto so = registry.getLocal("drennikOsData");
    so->data() = big;
    for (int round = 0; round < 40; ++round) {
      so->set("writer", copy);
      so->set("round", round);
      if (!so->flush()) ++failedSaves;
    }
  };
  std::thread reader([&] {
    FileBackend files(dir.path);
    while (!done) {
      auto result = files.read("drennikOsData");
      if (result.status == store::ReadResult::Status::Missing) continue;
      ++reads;
      json parsed = json::parse(result.text, nullptr, false);
      if (!parsed.is_object() || parsed.size() != big.size() + 2) ++partialReads;
    }
  });
  std::thread first(writer, 1), second(writer, 2);
  first.join();
  second.join();
  done = true;
  reader.join();
  EXPECT_EQ(failedSaves, 0);
  EXPECT_EQ(partialReads, 0) << "of " << reads << " reads";
  json last = json::parse(readText(dir.path / "drennikOsData.json"));
  EXPECT_EQ(last["round"], 39);
  EXPECT_FALSE(hasTemporaries(dir.path, "drennikOsData"));
}
