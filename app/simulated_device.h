#pragma once
// The device the host runs on under Linux: a simulated Java side with the
// publisher SDK preset, whose SDK methods may answer from a file of canned
// answers, so SDK requests travel their whole road without a phone.
#include <memory>
#include <string>

namespace android {
class SimulatedJava;
class PublisherSdkPreset;
}  // namespace android

namespace app {

class SimulatedDevice {
 public:
  SimulatedDevice();
  ~SimulatedDevice();

  // Installs the simulated Java side for the whole host, its asset manager
  // over the streaming-assets folder as set now.
  void Install();
  // Reads {"answers": [{"class": "...", "method": "...", "texts": ["..."]}]} and
  // queues each method's answers. A file that cannot be read is logged and ignored.
  bool LoadAnswers(const std::string& path);

 private:
  std::shared_ptr<android::SimulatedJava> java_;
  std::unique_ptr<android::PublisherSdkPreset> preset_;
};

}  // namespace app
