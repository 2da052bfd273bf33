/*
 * Exercises a pool that copies a template object on demand and reuses what is handed back. An
 * object from Get carries a QPoolable holding the pool's path; Recovery takes that component,
 * deactivates its object, parks it under the pool's root and queues it for a later Get. The
 * fixture builds a template with one child and an owner before each test, and destroys the objects
 * afterwards.
 */
#include "core/QPool.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::GameObject;
using QCore::QPool;
using QCore::QPoolable;

namespace {

class QPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tpl = GameObject::Create("template");
        GameObject::Create("spark")->SetParent(tpl);
        owner = GameObject::Create("owner");
    }
    void TearDown() override { GameObject::DestroyAll(); }

    GameObject* tpl = nullptr;
    GameObject* owner = nullptr;
};

TEST_F(QPoolTest, NewPoolParksARootNamedAfterThePath) {
    QPool pool("prefab/fx/Spark", tpl, owner);
    // The name is the part after the last slash; a path without one, such as Plain below, is used
    // whole.
    EXPECT_EQ(pool.name, "Spark");
    EXPECT_EQ(pool.root->name(), "prefab/fx/Spark");
    EXPECT_EQ(pool.root->parent(), owner);
    EXPECT_TRUE(pool.avaliable.empty());
    EXPECT_EQ(QPool("Plain", tpl, nullptr).name, "Plain");
    EXPECT_THROW(QPool("prefab/none", nullptr, owner), std::invalid_argument);
}

TEST_F(QPoolTest, EmptyPoolCopiesTheTemplateEveryTime) {
    QPool pool("prefab/fx/Spark", tpl, owner);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    ASSERT_NE(a, b);
    for (GameObject* obj : {a, b}) {
        EXPECT_NE(obj, tpl);
        EXPECT_EQ(obj->name(), "Spark");
        ASSERT_NE(obj->GetComponent<QPoolable>(), nullptr);
        EXPECT_EQ(obj->GetComponent<QPoolable>()->path, "prefab/fx/Spark");
        ASSERT_EQ(obj->children().size(), 1u);
        EXPECT_EQ(obj->children()[0]->name(), "spark");
        EXPECT_EQ(obj->parent(), nullptr);
    }
}

TEST_F(QPoolTest, RecoveredObjectsComeBackOldestFirstActiveUnderTheRoot) {
    QPool pool("prefab/fx/Spark", tpl, owner);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* holder = GameObject::Create("holder");
    a->SetParent(holder);

    pool.Recovery(a->GetComponent<QPoolable>());
    pool.Recovery(b->GetComponent<QPoolable>());
    // Null is ignored: the idle count below stays at 2.
    pool.Recovery(nullptr);
    ASSERT_EQ(pool.avaliable.size(), 2u);
    for (GameObject* obj : {a, b}) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), pool.root);
    }

    GameObject* first = pool.Get();
    EXPECT_EQ(first, a);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->parent(), pool.root);
    EXPECT_EQ(pool.Get(), b);
    // Both idle objects are out again, so this third Get has to copy the template.
    GameObject* fresh = pool.Get();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST_F(QPoolTest, IdleObjectDestroyedElsewhereIsNeverHandedOut) {
    QPool pool("prefab/fx/Spark", tpl, owner);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    pool.Recovery(a->GetComponent<QPoolable>());
    pool.Recovery(b->GetComponent<QPoolable>());
    // a is the older idle entry and would be next in line; Get has to pass over it and return b.
    GameObject::Destroy(a);
    EXPECT_EQ(pool.Get(), b);
}

}  // namespace
