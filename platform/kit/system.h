#pragma once
// A system: a service of an architecture root, registered under an interface
// type and initialised once, after it has been given its root.
namespace kit {

class IArchitecture;

class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual IArchitecture* GetArchitecture() const = 0;
  virtual void SetArchitecture(IArchitecture* architecture) = 0;
  virtual void Init() = 0;
};

// The usual base of a system: keeps the root and runs OnInit once.
class AbstractSystem : public virtual ISystem {
 public:
  IArchitecture* GetArchitecture() const final { return architecture_; }
  void SetArchitecture(IArchitecture* architecture) final { architecture_ = architecture; }
  void Init() final {
    if (initialised_) return;
    initialised_ = true;
    OnInit();
  }
  bool Initialised() const { return initialised_; }

 protected:
  virtual void OnInit() = 0;

 private:
  IArchitecture* architecture_ = nullptr;
  bool initialised_ = false;
};

}  // namespace kit
