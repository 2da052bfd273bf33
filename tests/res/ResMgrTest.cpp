// The resource manager over real files in a temporary asset folder, run in the headless engine.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "res/AudioClip.h"
#include "res/ResMgr.h"
#include "res/TextAsset.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs the resource manager against real files, with a fresh folder and engine for each test.
// SetUp copies the fixtures into the temporary folder and starts the headless engine on it. Tests
// then write or remove files between loads, so a result shows whether it came from the disk or
// from what the manager remembers. Asynchronous loads are started as routines, and those that miss
// the cache need frames to finish. The exact counts of cached items and pools rely on the manager
// holding nothing at the start of a test.
class ResMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(fs::path(TESSA_TEST_FIXTURES) / "res", _assets.path(),
                 fs::copy_options::recursive);
        testsupport::HeadlessEngine::Options options;
        options.assets = _assets.path();
        _engine.emplace(options);
    }
    void TearDown() override { _engine.reset(); }

    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((_assets.path() / name).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the next load looks for it.
        std::ofstream(_assets.path() / name) << text;
    }
    void Remove(const std::string& name) { fs::remove(_assets.path() / name); }

    // Runs frames until `done` or a second of frames has passed.
    void RunUntil(const bool& done) {
        // `done` is a reference, so a callback that sets the flag during a frame ends the loop. A
        // load that doesn't answer gives up after 60 frames and leaves the verdict to the caller's
        // checks.
        for (int i = 0; i < 60 && !done; ++i) _engine->RunFrames(1);
    }

    testsupport::TempDir _assets;
    // Optional because the engine needs the folder's path, which SetUp passes in. Declared after
    // the folder, so it is also destroyed before it.
    std::optional<testsupport::HeadlessEngine> _engine;
};

TEST_F(ResMgrTest, CacheIgnoresLetterCaseAndKeepsAssetsOfOtherTypes) {
    Write("cfg/note.txt", "hello");
    TextAsset* first = ResMgr::I().LoadAssetSync<TextAsset>("cfg/note");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    Remove("cfg/note.txt");  // from now on only the cache can answer
    EXPECT_EQ(ResMgr::I().LoadAssetSync<TextAsset>("CFG/Note"), first);
    EXPECT_EQ(ResMgr::I().LoadAssetSync<AudioClip>("cfg/NOTE"), nullptr);  // wrong type
    EXPECT_EQ(ResMgr::I().LoadAssetSync<TextAsset>("cfg/note"), first);    // still cached
    // Three spellings of the name share one entry, and the failed AudioClip request neither added
    // an entry nor replaced the text.
    EXPECT_EQ(ResMgr::I().resItemMap.size(), 1u);
}

TEST_F(ResMgrTest, SyncMissIsNotRemembered) {
    EXPECT_EQ(ResMgr::I().LoadAssetSync<TextAsset>("cfg/later"), nullptr);
    Write("cfg/later.txt", "now");
    // The same name must go to the disk again; a remembered miss would give null here.
    TextAsset* t = ResMgr::I().LoadAssetSync<TextAsset>("cfg/later");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "now");
}

TEST_F(ResMgrTest, RefusedNamesLoadNothing) {
    testsupport::ExpectError("resource ../outside refused");
    testsupport::LogCapture logs;
    EXPECT_EQ(ResMgr::I().LoadAssetSync<TextAsset>("../outside"), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "../outside"));
}

TEST_F(ResMgrTest, AsyncHitCallsBackWithinTheFirstStep) {
    Write("cfg/note.txt", "hello");
    TextAsset* cached = ResMgr::I().LoadAssetSync<TextAsset>("cfg/note");
    TextAsset* got = nullptr;
    bool called = false;
    engine::Routines::Start(ResMgr::I().LoadAssetAsync<TextAsset>("Cfg/Note", [&](TextAsset* t) {
        got = t;
        called = true;
    }));
    // No frame has run since Start, so the callback can only have come from the routine's first
    // step.
    EXPECT_TRUE(called);
    EXPECT_EQ(got, cached);
}

TEST_F(ResMgrTest, AsyncMissIsRememberedAndLaterFilesAreNotAskedFor) {
    bool called = false;
    // The optional tells "not called yet" (empty) from "called with null", which a plain pointer
    // could not.
    std::optional<TextAsset*> got;
    engine::Routines::Start(ResMgr::I().LoadAssetAsync<TextAsset>("cfg/ghost", [&](TextAsset* t) {
        got = t;
        called = true;
    }));
    EXPECT_FALSE(called);  // a miss also answers in a later frame
    RunUntil(called);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, nullptr);
    Write("cfg/ghost.txt", "appeared");
    // The file exists by now, yet the asynchronous miss also answers for synchronous loads. This
    // is the opposite of a synchronous miss, after which the file is found.
    EXPECT_EQ(ResMgr::I().LoadAssetSync<TextAsset>("cfg/ghost"), nullptr);
}

TEST_F(ResMgrTest, OverlappingAsyncLoadsBothGetTheOneAsset) {
    Write("cfg/song.txt", "la");
    std::vector<TextAsset*> got;
    // Both requests start before any frame runs, so the second arrives while the first is still
    // loading. The different letter case must not lead to a second asset.
    for (int i = 0; i < 2; ++i)
        engine::Routines::Start(ResMgr::I().LoadAssetAsync<TextAsset>(
            i == 0 ? "cfg/song" : "CFG/SONG", [&](TextAsset* t) { got.push_back(t); }));
    for (int i = 0; i < 30 && got.size() < 2; ++i) _engine->RunFrames(1);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->text, "la");
}

TEST_F(ResMgrTest, AudioClipsKnowTheirLength) {
    // This copy is not recursive: only files directly inside the music folder arrive.
    fs::copy(fs::path(TESSA_SOURCE_ASSETS) / "music", _assets.path() / "music");
    AudioClip* clip = ResMgr::I().LoadAssetSync<AudioClip>("music/get");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.7f, 0.01f);
}

// Both copies are taken before either is returned, so they must be distinct objects. Returning a
// and then b and getting a back first shows a queue; a stack would hand out b.
TEST_F(ResMgrTest, PooledCopiesAreReusedOldestFirst) {
    engine::GameObject* a = ResMgr::I().LoadGoSync("prefab/Box");
    engine::GameObject* b = ResMgr::I().LoadGoSync("PREFAB/box");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name(), "Box");
    ASSERT_EQ(a->children().size(), 1u);
    EXPECT_EQ(a->children()[0]->name(), "Lid");
    EXPECT_TRUE(a->activeInHierarchy());  // copies of the parked template are live

    ResMgr::I().RecoveryToPool(a->GetComponent<QCore::QPoolable>());
    ResMgr::I().RecoveryToPool(b->GetComponent<QCore::QPoolable>());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(ResMgr::I().LoadGoSync("prefab/Box"), a);
    EXPECT_EQ(ResMgr::I().LoadGoSync("prefab/Box"), b);
    EXPECT_TRUE(a->activeSelf());
    // Both spellings of the path feed the same pool.
    EXPECT_EQ(ResMgr::I().instGoPools.size(), 1u);
}

TEST_F(ResMgrTest, MissingOrBrokenTemplateThrowsNamingThePath) {
    testsupport::ExpectError("prefab prefab/Broken is malformed");
    for (const std::string path : {"prefab/Nothing", "prefab/Broken"}) {
        try {
            ResMgr::I().LoadGoSync(path);
            // Reached only when the load returned normally. It marks the test failed but lets the
            // loop go on to the next path.
            ADD_FAILURE() << path << " did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // A failed load must not leave an empty pool behind under its path.
    EXPECT_TRUE(ResMgr::I().instGoPools.empty());
    Write("prefab/Nothing.json", R"({"prefab": {"name": "Late", "children": [{"name": "In"}]}})");
    engine::GameObject* late = ResMgr::I().LoadGoSync("prefab/Nothing");  // tried again
    ASSERT_EQ(late->children().size(), 1u);
    EXPECT_EQ(late->children()[0]->name(), "In");
}

TEST_F(ResMgrTest, RecoveryOfAnUnknownPoolDestroysAndNullIsIgnored) {
    engine::GameObject* stray = engine::GameObject::Create("stray");
    // The mark names a pool that no load has created, so the object has nowhere to return to.
    auto* mark = stray->AddComponent<QCore::QPoolable>("prefab/Elsewhere");
    ResMgr::I().RecoveryToPool(mark);
    // The check for destruction comes after a frame, so it doesn't demand that the object is gone
    // at once.
    _engine->RunFrames(1);
    EXPECT_FALSE(engine::GameObject::IsAlive(stray));
    ResMgr::I().RecoveryToPool(nullptr);
}

}  // namespace
