#pragma once
namespace QCore {

// Base of plain singletons: Init() runs as part of construction (called by QSingleton::I right
// after the object is built, still under the creation lock).
class NoneMonoScript {
  public:
    virtual ~NoneMonoScript() = default;
    virtual void Init() {}
};

}  // namespace QCore
