#pragma once
// Plain singletons, created on first use of I() under a lock and kept for the run: each records
// its creation with engine::Teardown, so Engine::Shutdown destroys them in reverse order of
// creation (the next I() then makes a fresh one).
//
//   class QEventMgr : public QSingleton<QEventMgr> {
//       friend class QSingleton<QEventMgr>;
//       QEventMgr() = default;           // may be private
//       void Init() override;            // runs once, before I() returns the object
//   };
#include <atomic>
#include <memory>
#include <mutex>

#include "core/NoneMonoScript.h"
#include "engine/Teardown.h"

namespace QCore {

template <class T>
class QSingleton : public NoneMonoScript {
  public:
    static T& I() {
        T* p = instance.load(std::memory_order_acquire);
        if (p)
            return *p;
        std::lock_guard<std::mutex> lock(syslock);
        p = instance.load(std::memory_order_relaxed);
        if (!p) {
            std::unique_ptr<T> created(new T());
            created->Init();
            p = created.release();
            instance.store(p, std::memory_order_release);
            engine::Teardown::Record([] { delete instance.exchange(nullptr); });
        }
        return *p;
    }

  protected:
    QSingleton() = default;

  private:
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex syslock;
};

}  // namespace QCore
