#pragma once
// How an asset name becomes an address of the package.
#include <functional>
#include <string>

namespace kit { class IArchitecture; }

namespace GameFramework::CoreSystem {

class IAssetNameRule {
 public:
  virtual ~IAssetNameRule() = default;
  virtual std::string GetAssetAddress(const std::string& assetName) = 0;
};

// The name is the address: the rule the resource system installs.
class AssetNameWithFullPath : public IAssetNameRule {
 public:
  std::string GetAssetAddress(const std::string& assetName) override { return assetName; }
};

// For packages whose addresses are file names made unique with folder names:
// "a/b/c.png" tries "c.png", then "b_c.png", then "a_c.png", else "c.png".
class AssetNameWithNameAndSuffix : public IAssetNameRule {
 public:
  using ValidityCheck = std::function<bool(const std::string& address)>;
  // Empty: the default package's CheckLocationValid.
  explicit AssetNameWithNameAndSuffix(ValidityCheck isValid = {});
  std::string GetAssetAddress(const std::string& assetName) override;
  kit::IArchitecture* GetArchitecture() const;

 private:
  bool IsValid(const std::string& address) const;
  ValidityCheck isValid_;
};

}  // namespace GameFramework::CoreSystem
