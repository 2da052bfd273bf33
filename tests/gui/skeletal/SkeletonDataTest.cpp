// The skeletal animation runtime: data, pose and tracks.
#include <gtest/gtest.h>

#include "gui/skeletal/AnimationState.h"
#include "gui/skeletal/SkeletonData.h"

namespace {

// A parent bone turned a quarter turn with a child one unit along it; the child slides 10
// units in one second while its slot fades out.
const char* kArm = R"({
  "bones": [
    {"name": "root", "rotation": 90},
    {"name": "hand", "parent": "root", "x": 1}
  ],
  "slots": [{"name": "dot", "bone": "hand", "attachment": "dot"}],
  "attachments": {"dot": {"dot": {"type": "ellipse", "width": 0.2}}},
  "animations": {
    "move": {
      "bones": {"hand": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}],
                         "scale": [{"time": 0.5, "x": 2, "y": 2, "curve": "stepped"},
                                   {"time": 1, "x": 4, "y": 4}]}},
      "slots": {"dot": {"color": [{"time": 0, "color": "#ffffffff"},
                                  {"time": 1, "color": "#00ffffff"}]}}
    }
  }
})";

// Parses kArm afresh for each test, so no test sees data another has used. The check is EXPECT
// because gtest's ASSERT macros need a function returning void; a failed parse is recorded with
// its error text, and the null pointer still goes back to the caller.
std::shared_ptr<gui::SkeletonData> Arm() {
    std::string error;
    auto data = gui::SkeletonData::Parse(kArm, &error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

// Each entry is refused by returning null and filling the error string. The reason is matched as a
// substring, so the rest of the message may change freely. The third case does contain bone "b",
// but after its child "a", and still expects "unknown bone": a parent has to be listed before its
// children.
TEST(SkeletonDataTest, MalformedDataIsRefusedWithAReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"not json", "parse"},
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "unknown bone \"b\""},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "duplicate bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         "bad colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "no attachment \"x\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
            "attachments": {"s": {"p": {"type": "polygon", "points": [0, 0, 1, 1]}}}})",
         "at least 3 points"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"slots": {"s": {"color": []}}}}})",
         "unknown slot"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": []}}}}})",
         "needs keyframes"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "must be a number"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_EQ(gui::SkeletonData::Parse(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(SkeletonDataTest, PosesFollowKeyframesThroughTheHierarchy) {
    auto data = Arm();
    // A new skeleton already stands in its set-up pose with world transforms ready, as the checks
    // below read them with no call in between.
    gui::Skeleton skeleton(data);
    // Set-up pose: the hand sits one unit up, the root's x axis turned to +y.
    glm::vec2 hand = skeleton.bones()[1].world.Apply({0, 0});
    EXPECT_NEAR(hand.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hand.y, 1.0f, 1e-5f);

    gui::AnimationState state(data);
    ASSERT_NE(state.SetAnimation(0, "move", false), nullptr);
    // An unknown name yields null and leaves the track as it was: the updates below still play
    // "move".
    EXPECT_EQ(state.SetAnimation(0, "missing", false), nullptr);
    state.Update(0.25f);
    // Update moves the track's time; Apply writes the pose for that time into the skeleton, so a
    // pose is read only after both.
    state.Apply(skeleton);
    hand = skeleton.bones()[1].world.Apply({0, 0});
    EXPECT_NEAR(hand.y, 1.0f + 2.5f, 1e-4f);            // translate is added
    EXPECT_FLOAT_EQ(skeleton.bones()[1].scaleX, 2.0f);  // held before the first key
    // A quarter of the way from alpha ff to 00 leaves 1 - 0.25 = 0.75.
    EXPECT_NEAR(skeleton.slots()[0].color.a, 0.75f, 1e-5f);
    state.Update(0.5f);  // 0.75 s: the stepped key holds until the next
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones()[1].scaleX, 2.0f);
    state.Update(1.0f);  // past the end: the last key holds
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones()[1].scaleX, 4.0f);
    // The slide runs along the root's turned x axis, so it adds to y: 1 + 10 = 11. The hand's own
    // scale of 4 does not move its origin.
    EXPECT_NEAR(skeleton.bones()[1].world.Apply({0, 0}).y, 11.0f, 1e-4f);

    // Resets bones and slots alike, undoing the slide and the fade.
    skeleton.SetToSetupPose();
    EXPECT_NEAR(skeleton.bones()[1].world.Apply({0, 0}).y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(skeleton.slots()[0].color.a, 1.0f);
}

TEST(SkeletonDataTest, CompletionFiresOnceWithoutLoopAndPerCycleWithIt) {
    auto data = Arm();
    gui::AnimationState state(data);
    int completions = 0;
    state.Complete.Add([&](gui::TrackEntry&) { ++completions; });
    state.SetAnimation(0, "move", false);
    state.Update(0.9f);
    EXPECT_EQ(completions, 0);
    // Time goes from 0.9 to 1.1 and crosses the one-second end, which fires the event; the five
    // seconds after it add none.
    state.Update(0.2f);
    state.Update(5.0f);
    EXPECT_EQ(completions, 1);
    // A finished entry stays current on its track, so it can still be queried.
    EXPECT_TRUE(state.GetCurrent(0)->completed);

    completions = 0;
    state.SetAnimation(0, "move", true);
    // One large step passes the ends at 1 s and 2 s, fires for each, and leaves the time wrapped
    // to 2.5 - 2 = 0.5.
    state.Update(2.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(state.GetCurrent(0)->time, 0.5f, 1e-5f);
}

TEST(SkeletonDataTest, ListenersMayClearTheTracksTheyAreCalledFor) {
    auto data = Arm();
    gui::AnimationState state(data);
    int completions = 0;
    state.Complete.Add([&](gui::TrackEntry&) {
        ++completions;
        state.ClearTracks();
    });
    state.SetAnimation(0, "move", false);
    state.SetAnimation(1, "move", false);
    // Both one-second entries end within this single step, so ClearTracks runs while Update is
    // still working through the tracks. Update must therefore not rely on entries it saw before
    // calling a listener.
    state.Update(2.0f);
    EXPECT_EQ(completions, 1);  // the second entry was gone before its turn
    EXPECT_FALSE(state.HasTracks());
}

}  // namespace
