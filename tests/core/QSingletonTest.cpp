/*
 * Checks two kinds of singletons made on demand: plain classes, and components that live on a game
 * object. I() builds the instance on first use and then returns the same one until it is destroyed
 * or the run ends. Each test holds a HeadlessEngine whose end takes the instances down, while
 * static counters outlive it, so those are compared with a value read earlier in the test and not
 * with zero.
 */
#include "core/QSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/QMonoSingleton.h"
#include "engine/GameObject.h"
#include "support/HeadlessEngine.h"

using engine::GameObject;

namespace {

class Counted : public QCore::QSingleton<Counted> {
  public:
    // Static, so it outlives the instance, and atomic, so it would still count correctly if two
    // threads ran Init at once.
    static inline std::atomic<int> inits{0};
    void Init() override {
        // Slow enough that a second thread arrives while the first is still building.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++inits;
        // Set last, after the sleep, so a thread handed the instance before Init had finished
        // would see false.
        ready = true;
    }
    bool ready = false;

  private:
    // The constructor is private, so the base needs friendship to build the instance.
    friend class QCore::QSingleton<Counted>;
    Counted() = default;
};

TEST(QSingletonTest, TwoThreadsGetOneInstanceInitialisedOnce) {
    testsupport::HeadlessEngine run;  // the instance goes with it
    const int initsBefore = Counted::inits;
    std::latch start(2);
    Counted* seen[2] = {nullptr, nullptr};
    bool readyWhenSeen[2] = {false, false};
    auto ask = [&](int i) {
        // Holds each thread until the other has arrived, so that the two first calls to I()
        // overlap.
        start.arrive_and_wait();
        seen[i] = &Counted::I();
        readyWhenSeen[i] = seen[i]->ready;
    };
    std::thread t0(ask, 0), t1(ask, 1);
    t0.join();
    t1.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(Counted::inits.load(), initsBefore + 1);
    EXPECT_TRUE(readyWhenSeen[0] && readyWhenSeen[1]);
    EXPECT_EQ(&Counted::I(), seen[0]);
}

}  // namespace

// Component singletons, one class per test; each test is a run, and its objects go with it.
namespace coretest {
struct MonoCreated : QCore::QMonoSingleton<MonoCreated> {};
// The override calls the base Awake first and counts afterwards. A duplicate reaches the count
// too, because destroying its object does not free the component at once.
struct MonoDuplicate : QCore::QMonoSingleton<MonoDuplicate> {
    int awakes = 0;
    void Awake() override {
        QMonoSingleton::Awake();
        ++awakes;
    }
};
struct MonoReplaced : QCore::QMonoSingleton<MonoReplaced> {
    static inline int created = 0;
    void Awake() override {
        QMonoSingleton::Awake();
        ++created;
    }
};
}  // namespace coretest
// Declared outside any namespace, so its object's name has no prefix, unlike coretest.MonoCreated.
struct MonoGlobal : QCore::QMonoSingleton<MonoGlobal> {};
struct MonoPlaced : QCore::QMonoSingleton<MonoPlaced> {};

namespace {

TEST(QMonoSingletonTest, CreatedOnAnObjectNamedAfterTheFullTypeAndKeptAcrossScenes) {
    testsupport::HeadlessEngine run;
    auto& first = coretest::MonoCreated::I();
    ASSERT_NE(first.gameObject(), nullptr);
    EXPECT_EQ(first.gameObject()->name(), "coretest.MonoCreated");
    EXPECT_EQ(MonoGlobal::I().gameObject()->name(), "MonoGlobal");
    // The instance's object survives the unload, so the earlier reference stays usable and I()
    // does not build another.
    GameObject::UnloadScene();
    EXPECT_TRUE(engine::Behaviour::IsAlive(&first));
    EXPECT_EQ(&coretest::MonoCreated::I(), &first);
}

TEST(QMonoSingletonTest, FirstInstanceWinsAndDuplicatesDestroyTheirObject) {
    testsupport::HeadlessEngine run;
    auto& first = coretest::MonoDuplicate::I();
    GameObject* other = GameObject::Create("other");
    auto* duplicate = other->AddComponent<coretest::MonoDuplicate>();
    EXPECT_FALSE(GameObject::IsAlive(other));
    EXPECT_EQ(duplicate->awakes, 1);  // its Awake ran to the end; the memory goes at frame end
    EXPECT_EQ(&coretest::MonoDuplicate::I(), &first);
    EXPECT_EQ(first.awakes, 1);
}

TEST(QMonoSingletonTest, ComponentAlreadyInTheSceneIsTheInstance) {
    testsupport::HeadlessEngine run;
    GameObject* placed = GameObject::Create("placed");
    auto* component = placed->AddComponent<MonoPlaced>();
    // I() returns the component that is already there instead of making a new object, so the host
    // keeps its own name but is now kept across scenes.
    EXPECT_EQ(&MonoPlaced::I(), component);
    EXPECT_EQ(placed->name(), "placed");
    EXPECT_TRUE(placed->keptAcrossScenes());
}

TEST(QMonoSingletonTest, DestroyedInstanceIsReplacedOnNextUse) {
    testsupport::HeadlessEngine run;
    GameObject* firstObject = coretest::MonoReplaced::I().gameObject();
    // Read once the first instance exists, so the one extra Awake counted below belongs to the
    // replacement.
    const int createdBefore = coretest::MonoReplaced::created;
    GameObject::Destroy(firstObject);
    ASSERT_FALSE(GameObject::IsAlive(firstObject));
    auto& second = coretest::MonoReplaced::I();
    EXPECT_EQ(coretest::MonoReplaced::created, createdBefore + 1);
    EXPECT_TRUE(engine::Behaviour::IsAlive(&second));
    EXPECT_EQ(second.gameObject()->name(), "coretest.MonoReplaced");
}

}  // namespace

namespace {

// Singletons that log their end, to see the order the engine's shutdown takes them down in.
std::vector<std::string> g_ended;
class Early : public QCore::QSingleton<Early> {
  public:
    static inline int made = 0;
    Early() { ++made; }
    ~Early() override { g_ended.push_back("Early"); }
};
class Late : public QCore::QSingleton<Late> {
  public:
    ~Late() override {
        g_ended.push_back("Late");
        Early::I();  // what was made before is still there while the later ones go
    }
};

TEST(QSingletonTest, TheEngineShutdownEndsThemInReverseOrderOfCreation) {
    g_ended.clear();
    const int madeBefore = Early::made;
    auto run = std::make_unique<testsupport::HeadlessEngine>();
    Early::I();
    Late::I();
    // Ends the run in the middle of the test, so that the entries the destructors add to g_ended
    // can be read.
    run.reset();
    EXPECT_EQ(g_ended, (std::vector<std::string>{"Late", "Early"}));
    // Late's destructor calls Early::I(); a count of just one creation shows that the call found
    // the existing instance and did not make another.
    EXPECT_EQ(Early::made, madeBefore + 1);

    testsupport::HeadlessEngine next;
    Early::I();
    EXPECT_EQ(Early::made, madeBefore + 2);  // the next run starts with a fresh one
}

}  // namespace
