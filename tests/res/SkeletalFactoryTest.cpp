// The factory that builds animation objects from the shipped skeletal data.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "res/SkeletalFactory.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

// Asks the factory for animation objects by path and optional parent, and checks what comes back.
// An empty or unknown path gives null, while a known one gives a new object carrying a
// SkeletonAnimation. The last test also drives that animation through the frame loop. The engine
// is a plain member, so it is running before a test body first reaches the factory.
class SkeletalFactoryTest : public ::testing::Test {
  protected:
    testsupport::HeadlessEngine _engine;
};

TEST_F(SkeletalFactoryTest, EmptyNameGivesNothingAndCreatesNothing) {
    SkeletalFactory& factory = SkeletalFactory::I();
    // Counted after the factory is fetched, so anything its own creation might add is not blamed
    // on the call below.
    const size_t before = engine::GameObject::Roots().size();
    EXPECT_EQ(factory.GetSkeletalObject("", nullptr), nullptr);
    EXPECT_EQ(engine::GameObject::Roots().size(), before);
}

TEST_F(SkeletalFactoryTest, EveryCallMakesANewActiveObjectNamedAfterThePath) {
    engine::GameObject* a = SkeletalFactory::I().GetSkeletalObject("ani/click/click", nullptr);
    engine::GameObject* b = SkeletalFactory::I().GetSkeletalObject("ani/click/click", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "ani/click/click");
    EXPECT_EQ(b->name(), "ani/click/click");
    EXPECT_TRUE(a->activeInHierarchy());
    auto* anim = a->GetComponent<gui::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->skeleton().data().FindAnimation("animation"), nullptr);
}

TEST_F(SkeletalFactoryTest, AParentAdoptsTheObjectAndLendsItsLayer) {
    engine::GameObject* parent = SkeletalFactory::I().GetSkeletalObject("ani/click/click", nullptr);
    // Set before the child is made, because the child's layer is compared with it straight after
    // creation.
    parent->GetComponent<gui::SkeletonAnimation>()->layer = "UIPop";
    gui::SkeletonAnimation* child =
        SkeletalFactory::I().GetSkeletalAnimation("ani/click/click", parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->gameObject()->parent(), parent);
    EXPECT_EQ(child->layer, "UIPop");
}

TEST_F(SkeletalFactoryTest, MissingDataIsLoggedAndGivesNothing) {
    // The error names the data file, which is the requested path with _skel added. The capture
    // below looks only for the part both share.
    testsupport::ExpectError("skeleton data not found: ani/none/none_skel");
    testsupport::LogCapture logs;
    EXPECT_EQ(SkeletalFactory::I().GetSkeletalObject("ani/none/none", nullptr), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "ani/none/none"));
}

TEST_F(SkeletalFactoryTest, TheFrameLoopPlaysTheClickBurstToItsEnd) {
    gui::SkeletonAnimation* anim =
        SkeletalFactory::I().GetSkeletalAnimation("ani/click/click", nullptr);
    int completions = 0;
    // A counter rather than a flag, so that a burst completing twice would fail too. The listener
    // is added before playback starts.
    anim->state().Complete.Add([&](gui::TrackEntry&) { ++completions; });
    anim->state().SetAnimation(0, "animation", false);
    _engine.RunFrames(60);
    EXPECT_EQ(completions, 1);
    // Nothing of the burst lingers on screen once it is over.
    const gui::Skeleton& sk = anim->skeleton();
    // The live slots and their setup data are parallel lists, so one index serves both.
    for (size_t i = 0; i < sk.slots().size(); ++i) {
        const gui::SlotData& slot = sk.data().slots()[i];
        // A negative index means the slot shows no attachment; using it below would read outside
        // the list.
        if (sk.slots()[i].attachment < 0)
            continue;
        // Visible opacity is the product of both alphas: 0.02 on the slot and 0.4 on the
        // attachment give 0.008, which passes.
        const float alpha = sk.slots()[i].color.a *
                            slot.attachments[static_cast<size_t>(sk.slots()[i].attachment)].color.a;
        EXPECT_LT(alpha, 0.01f) << slot.name;
    }
}

}  // namespace
