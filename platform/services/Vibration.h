#pragma once
// The device's vibration: whether it can vibrate, and a buzz of so many
// milliseconds. Browser: navigator.vibrate. Native: SDL haptic rumble on the
// first haptic device, when there is one; otherwise unsupported.
#include <cstddef>
#include <memory>
#include <vector>

namespace services {

class Vibration {
 public:
  virtual ~Vibration() = default;
  virtual bool supported() const = 0;
  virtual void vibrate(int milliseconds) = 0;
};

struct VibrationRequest {
  int milliseconds;
  bool played;  // false when unsupported or refused
};

class DeviceVibration final : public Vibration {
 public:
  DeviceVibration();
  ~DeviceVibration() override;
  DeviceVibration(const DeviceVibration&) = delete;
  DeviceVibration& operator=(const DeviceVibration&) = delete;

  bool supported() const override;
  // Durations of 0 or less are refused (the rumble takes an unsigned time).
  void vibrate(int milliseconds) override;
  // The last kKeptRequests requests, oldest first.
  static constexpr std::size_t kKeptRequests = 64;
  const std::vector<VibrationRequest>& requests() const { return requests_; }

 private:
  void record(VibrationRequest request);
  struct Rumble;
  std::unique_ptr<Rumble> rumble_;
  std::vector<VibrationRequest> requests_;
};

// Stand-in with a chosen answer to supported(), for tests of the game.
class RecordedVibration final : public Vibration {
 public:
  explicit RecordedVibration(bool supported) : supported_(supported) {}
  bool supported() const override { return supported_; }
  void vibrate(int milliseconds) override { requests_.push_back({milliseconds, supported_ && milliseconds > 0}); }
  const std::vector<VibrationRequest>& requests() const { return requests_; }

 private:
  bool supported_;
  std::vector<VibrationRequest> requests_;
};

}  // namespace services
