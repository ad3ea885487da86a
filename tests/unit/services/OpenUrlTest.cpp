/*
 * Checks the gate in front of the system's URL launcher: an address is either handed to the
 * launcher once or refused with a message on stderr. A recording launcher takes the place of the
 * real one, so no browser opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/OpenUrl.h"

TEST(OpenUrl, OnlyWebAddressesReachTheLauncher) {
  struct Case {
    std::string url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://maker.example/", true},
      {"http://maker.example", true},
      {"HTTPS://Maker.Example/Games?x=1#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://", false},
      {"http:///path", false},
      {"maker.example", false},
      {"ftp://maker.example/", false},
      {" https://maker.example/", false},
      {"https://maker.example/a b", false},
      {"https://maker.example/\n", false},
      {"data:text/html,hi", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<std::string> launched;
    testing::internal::CaptureStderr();
    const bool result = services::openUrl(c.url, [&](const std::string& url) {
      // The launcher reports success, so a false result below can only come from the refusal.
      launched.push_back(url);
      return true;
    });
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.opened);
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(trace.find("refused") != std::string::npos, !c.opened) << trace;
  }
}

TEST(OpenUrl, ALauncherFailureIsReportedAsFalse) {
  EXPECT_FALSE(services::openUrl("https://maker.example/", [](const std::string&) { return false; }));
}
