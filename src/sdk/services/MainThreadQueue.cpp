#include "sdk/services/MainThreadQueue.h"

#include <algorithm>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Due.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace services {

namespace {

struct Pending {
    int id;
    double remaining;
    std::function<void()> fn;
};

std::vector<Pending> g_pending;
int g_nextId = 0;

class QueuePump : public engine::Behaviour {
  public:
    void Update() override { MainThreadQueue::Pump(engine::Time::deltaTime()); }
    void ReportDue() override {
        for (const Pending& p : g_pending) engine::Due::In(p.remaining);
    }
    void OnDestroy() override;
};

// Forgotten as it goes: a later run's behaviour may take its memory and look alive by address.
QueuePump* g_pump = nullptr;

void QueuePump::OnDestroy() {
    MainThreadQueue::Clear();
    if (g_pump == this)
        g_pump = nullptr;
}

void EnsurePump() {
    if (engine::Behaviour::IsAlive(g_pump))
        return;
    auto* obj = engine::GameObject::Create("services.MainThreadQueue");
    engine::GameObject::DontDestroyOnLoad(obj);
    g_pump = obj->AddComponent<QueuePump>();
}

}  // namespace

int MainThreadQueue::Post(float delaySeconds, std::function<void()> fn) {
    EnsurePump();
    g_pending.push_back({++g_nextId, delaySeconds, std::move(fn)});
    engine::Due::In(delaySeconds);
    return g_nextId;
}

void MainThreadQueue::Cancel(int id) {
    std::erase_if(g_pending, [id](const Pending& p) { return p.id == id; });
}

void MainThreadQueue::Pump(float dt) {
    // Calls posted while pumping wait for the next frame: only the ones counted here may run.
    std::vector<int> due;
    for (Pending& p : g_pending) {
        p.remaining -= dt;
        if (p.remaining <= 1e-6)
            due.push_back(p.id);
    }
    for (int id : due) {
        auto it = std::find_if(g_pending.begin(), g_pending.end(),
                               [id](const Pending& p) { return p.id == id; });
        if (it == g_pending.end())
            continue;  // cancelled by an earlier call of this frame
        std::function<void()> fn = std::move(it->fn);
        g_pending.erase(it);
        fn();
    }
}

int MainThreadQueue::PendingCount() {
    return static_cast<int>(g_pending.size());
}

void MainThreadQueue::Clear() {
    g_pending.clear();
}

}  // namespace services
