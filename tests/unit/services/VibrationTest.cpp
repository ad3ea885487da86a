/*
 * Checks the record that the vibration service keeps of its requests, which is all a machine
 * without a haptic device can show. Stderr is captured around the calls to keep their messages out
 * of the test output.
 */
#include <gtest/gtest.h>

#include "services/Vibration.h"

// The test machine has no haptic device: the requests are recorded, nothing plays.
TEST(DeviceVibration, WithoutAHapticDeviceRequestsAreRecordedAndNotPlayed) {
  testing::internal::CaptureStderr();
  services::DeviceVibration vibration;
  vibration.vibrate(50);
  // Zero and negative durations are recorded like any other, which makes three requests in all.
  vibration.vibrate(0);
  vibration.vibrate(-200);
  testing::internal::GetCapturedStderr();
  if (vibration.supported()) GTEST_SKIP() << "this machine has a rumble device";
  ASSERT_EQ(vibration.requests().size(), 3u);
  EXPECT_EQ(vibration.requests()[0].milliseconds, 50);
  for (const auto& request : vibration.requests()) EXPECT_FALSE(request.played);
}

TEST(DeviceVibration, KeepsOnlyTheLatestRequests) {
  testing::internal::CaptureStderr();
  services::DeviceVibration vibration;
  // With 36 more requests than are kept, numbers 1 to 36 are dropped. The oldest one left is
  // number 37 and the newest is total.
  const int total = int(services::DeviceVibration::kKeptRequests) + 36;
  for (int i = 1; i <= total; ++i) vibration.vibrate(i);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(vibration.requests().size(), services::DeviceVibration::kKeptRequests);
  EXPECT_EQ(vibration.requests().front().milliseconds, total - int(services::DeviceVibration::kKeptRequests) + 1);
  EXPECT_EQ(vibration.requests().back().milliseconds, total);
}
