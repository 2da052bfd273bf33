// The main-thread queue's pump: a call posted after the pump went gets a pump of its own.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "sdk/services/MainThreadQueue.h"
#include "support/HeadlessEngine.h"

namespace services {
namespace {

// A behaviour of the pump's size: made right after the pump is freed, it takes its memory, so a
// pump remembered only by its address would look alive.
class Filler : public engine::Behaviour {};

TEST(MainThreadQueueTest, ACallPostedAfterThePumpWentIsPumpedEvenWhenItsMemoryIsTaken) {
    testsupport::HeadlessEngine eng;
    MainThreadQueue::Post(0, [] {});
    eng.RunFrames(1);
    for (engine::GameObject* obj : engine::GameObject::Roots())
        if (obj->name() == "services.MainThreadQueue")
            engine::GameObject::Destroy(obj);  // outside a frame: freed at once
    auto* fillers = engine::GameObject::Create("fillers");
    for (int i = 0; i < 4; ++i) fillers->AddComponent<Filler>();
    bool ran = false;
    MainThreadQueue::Post(0, [&ran] { ran = true; });
    eng.RunFrames(2);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace services
