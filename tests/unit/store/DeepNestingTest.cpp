// Nesting is bounded where JSON comes in, so the writer (which recurses once
// per level) never meets a value deep enough to run out of stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "RegistryIn.h"
#include "TempFolder.h"
#include "store/FileBackend.h"
#include "store/JsonText.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A record whose "deep" key holds lists nested until the whole is `levels` deep.
std::string nestedRecord(int levels) {
  // The record itself is one level and the lists are the rest: nestedRecord(3) gives {"deep":
  // [[]]}. Pass at least 2, since with 1 no value follows the key and the text is not JSON.
  return "{\"deep\": " + std::string(size_t(levels - 1), '[') + std::string(size_t(levels - 1), ']') + "}";
}

}  // namespace

TEST(JsonText, NestingUpToTheBoundIsReadAndBeyondItIsRefused) {
  const int bound = store::kMaxJsonDepth;
  // Records and lists count alike towards the bound, so a list around a record of exactly the
  // bound is one level too many. The 200000-level texts go far past it, to show that refusing them
  // does not itself exhaust the stack.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"42", true},
      {"{}", true},
      {nestedRecord(bound), true},
      {nestedRecord(bound + 1), false},
      {"[" + nestedRecord(bound) + "]", false},
      {std::string(size_t(bound), '[') + std::string(size_t(bound), ']'), true},
      {std::string(size_t(bound) + 1, '[') + std::string(size_t(bound) + 1, ']'), false},
      {nestedRecord(200000), false},
      {std::string(200000, '['), false},  // deep and cut short
      {"{\"a\": ", false},
  };
  for (const auto& [text, usable] : cases) {
    SCOPED_TRACE(text.substr(0, 40) + " (" + std::to_string(text.size()) + " bytes)");
    auto parsed = store::parseJsonText(text);
    EXPECT_EQ(parsed.ok(), usable) << parsed.problem;
    // A refused text must leave a discarded value, so a caller cannot mistake part of it for a
    // record.
    EXPECT_EQ(parsed.value.is_discarded(), !usable);
  }
  // The message is matched with the number written out, so a change to kMaxJsonDepth needs a
  // change here too.
  EXPECT_NE(store::parseJsonText(nestedRecord(bound + 1)).problem.find("deeper than 100 levels"), std::string::npos);
  EXPECT_EQ(store::parseJsonText("{\"a\": ").problem, "is not valid JSON");
}

TEST(JsonText, ADeeplyNestedSaveIsSetAsideAsDamagedAndTheNextSaveWorks) {
  TempFolder dir;
  // The brackets are balanced, so depth alone is what makes this save unusable.
  const std::string text = nestedRecord(200000);
  writeText(dir.path / "drennikOsData.json", text);
  store::Registry registry = registryIn(dir.path);
  testing::internal::CaptureStderr();
  auto so = registry.getLocal("drennikOsData");
  const std::string traced = testing::internal::GetCapturedStderr();
  EXPECT_NE(traced.find("deeper than"), std::string::npos) << traced;
  EXPECT_NE(traced.find("kept as drennikOsData.json.damaged-"), std::string::npos) << traced;
  EXPECT_TRUE(so->isEmpty());
  so->set("firstRun", false);
  EXPECT_TRUE(so->flush());
  // The end of the kept copy's name is not fixed, so the copy is found by searching the folder.
  // Its text must be the original, byte for byte.
  for (auto& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) {
      EXPECT_EQ(readText(entry.path()), text);
    }
  }
}
