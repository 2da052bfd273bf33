/*
 * Checks the life cycle of game objects and the order in which their component hooks run. Each
 * Probe appends its name and the hook to one shared list, and most tests compare that list with
 * the exact sequence they expect. A test first builds its objects, then usually clears the list so
 * that only the hooks of the step under test remain. The objects live in engine-wide state, not in
 * the fixture, so tear-down destroys them all.
 */
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Behaviour;
using engine::GameObject;

namespace {

// Shared by all Probes, so the order between hooks of different objects shows as well as the order
// within one. It outlives a single test, and the DestroyAll in TearDown may still add to it, hence
// the clear in SetUp.
std::vector<std::string> events;

struct Probe : Behaviour {
    explicit Probe(std::string n = "p") : name(std::move(n)) {}
    std::string name;
    void Awake() override { events.push_back(name + " awake"); }
    void Start() override { events.push_back(name + " start"); }
    void Update() override { events.push_back(name + " update"); }
    void OnEnable() override { events.push_back(name + " enable"); }
    void OnDisable() override { events.push_back(name + " disable"); }
    void OnDestroy() override { events.push_back(name + " destroy"); }
    // The added apostrophe tells a copy from its source: a Probe named "x" clones to "x'".
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Probe>(name + "'");
    }
};

// Destroys a target from inside its Update, like game code closing itself.
struct Destroyer : Behaviour {
    GameObject* target = nullptr;
    bool sawTargetAfterDestroy = false;
    void Update() override {
        GameObject::Destroy(target);
        sawTargetAfterDestroy = !target->name().empty();  // memory still valid this frame
    }
};

class GameObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { events.clear(); }
    // Roots left over would show up in the next test's UpdateAll and in its exact comparison of
    // Roots().
    void TearDown() override { GameObject::DestroyAll(); }
};

TEST_F(GameObjectTest, DestroyAllTakesTheLastMadeRootFirst) {
    GameObject::Create("first")->AddComponent<Probe>("first");
    GameObject::Create("second")->AddComponent<Probe>("second");
    // Drops the awake, enable and start entries of the set-up, leaving only what DestroyAll
    // causes.
    events.clear();
    GameObject::DestroyAll();
    EXPECT_EQ(events, (std::vector<std::string>{"second disable", "second destroy", "first disable",
                                                "first destroy"}));
}

TEST_F(GameObjectTest, HooksRunInOrderAndInactiveObjectsDoNotUpdate) {
    auto* obj = GameObject::Create("obj");
    obj->AddComponent<Probe>("a");
    // On an active object AddComponent runs all three hooks before it returns; no frame is needed.
    EXPECT_EQ(events, (std::vector<std::string>{"a awake", "a enable", "a start"}));
    events.clear();
    GameObject::UpdateAll();
    GameObject::UpdateAll();
    EXPECT_EQ(events, (std::vector<std::string>{"a update", "a update"}));

    auto* child = GameObject::Create("child");
    child->SetParent(obj);
    child->SetActive(false);
    child->AddComponent<Probe>("c");  // Start waits for the object to be active
    events.clear();
    obj->SetActive(false);  // child was inactive already: no hooks for it
    GameObject::UpdateAll();
    EXPECT_EQ(events, (std::vector<std::string>{"a disable"}));
    events.clear();
    // The child keeps its own inactive flag, so activating the parent enables only "a". "c enable"
    // comes from the next call, and the delayed Start of "c" runs in UpdateAll just before its
    // first Update.
    obj->SetActive(true);
    child->SetActive(true);
    GameObject::UpdateAll();
    EXPECT_EQ(events, (std::vector<std::string>{"a enable", "c enable", "a update", "c start",
                                                "c update"}));
    // Both "a" and "c" match here; the parent's component is the one returned.
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>()->name, "a");
}

TEST_F(GameObjectTest, DestroyDuringAFrameIsDeferredAndTakesTheChildren) {
    auto* target = GameObject::Create("target");
    target->AddComponent<Probe>("t");
    auto* child = GameObject::Create("child");
    child->SetParent(target);
    auto* probe = child->AddComponent<Probe>("c");
    // Made last, so "t" and "c" have already had their Update when the Destroyer runs; both
    // updates therefore stand in the expected list.
    auto* killer = GameObject::Create("killer")->AddComponent<Destroyer>();
    killer->target = target;
    events.clear();

    GameObject::BeginFrame();
    GameObject::UpdateAll();
    // Gone for the game at once, freed only at the end of the frame.
    EXPECT_TRUE(killer->sawTargetAfterDestroy);
    EXPECT_FALSE(GameObject::IsAlive(target));
    EXPECT_FALSE(GameObject::IsAlive(child));
    // Within the frame the two checks differ: the object already counts as dead while its
    // component still counts as alive until EndFrame.
    EXPECT_TRUE(Behaviour::IsAlive(probe));
    GameObject::EndFrame();
    // The pointer is stale by now, so the check must work without reading through it. The same
    // holds for the second Destroy of target below.
    EXPECT_FALSE(Behaviour::IsAlive(probe));
    EXPECT_EQ(GameObject::Roots(), std::vector<GameObject*>{killer->gameObject()});
    // The parent goes through disable and destroy before its child does.
    EXPECT_EQ(events, (std::vector<std::string>{"t update", "c update", "t disable", "t destroy",
                                                "c disable", "c destroy"}));
    GameObject::Destroy(target);  // destroying twice is harmless
}

TEST_F(GameObjectTest, UnloadSceneKeepsObjectsMarkedToStay) {
    auto* kept = GameObject::Create("kept");
    auto* keptChild = GameObject::Create("keptChild");
    keptChild->SetParent(kept);
    GameObject::DontDestroyOnLoad(keptChild);  // marks its root
    auto* scene = GameObject::Create("scene");
    GameObject::UnloadScene();
    EXPECT_TRUE(GameObject::IsAlive(kept));
    EXPECT_TRUE(GameObject::IsAlive(keptChild));
    EXPECT_FALSE(GameObject::IsAlive(scene));
    EXPECT_EQ(GameObject::Roots(), std::vector<GameObject*>{kept});
}

TEST_F(GameObjectTest, InstantiateCopiesTheTree) {
    auto* tpl = GameObject::Create("tpl");
    tpl->AddComponent<Probe>("x");
    auto* tplChild = GameObject::Create("part");
    tplChild->SetParent(tpl);
    tplChild->AddComponent<Probe>("y");
    // The copy must take over the inactive flag along with names, children and components.
    tpl->SetActive(false);
    events.clear();
    auto* copy = GameObject::Instantiate(*tpl);
    EXPECT_EQ(copy->name(), "tpl");
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->children()[0]->name(), "part");
    // The apostrophe shows that the component went through Clone.
    EXPECT_EQ(copy->GetComponent<Probe>()->name, "x'");
    EXPECT_EQ(copy->children()[0]->GetComponent<Probe>()->name, "y'");
    EXPECT_NE(copy->children()[0], tplChild);
}

TEST_F(GameObjectTest, ReparentingRefusesCycles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->SetParent(a);
    // With b under a, this would close a loop. The call changes nothing: a stays a root and b
    // stays its child.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

}  // namespace
