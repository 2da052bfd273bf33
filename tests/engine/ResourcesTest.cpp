/*
 * Checks how resource names become files below the asset root, which names are refused, and when
 * asynchronous loads deliver. Root, pending loads and frame time are static state, so the fixture
 * points them at the test assets before each test and puts the source assets back afterwards. A
 * name that is well formed but has no file gives an empty result, while a name that could leave
 * the root throws.
 */
#include "BuildPaths.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include "engine/Time.h"

using engine::ResourceNameError;
using engine::Resources;

namespace {

const std::filesystem::path kAssets =
    std::filesystem::path(TESSA_TEST_FIXTURES) / "engine" / "assets";

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoot(kAssets);
        engine::Time::Reset();
    }
    // Later tests in the same program expect the source assets, so the root is set again after the
    // reset.
    void TearDown() override {
        Resources::Reset();
        Resources::SetRoot(TESSA_SOURCE_ASSETS);
    }
};

TEST_F(ResourcesTest, NamesResolveWithTheKnownExtensions) {
    struct Case {
        const char* name;
        const char* file;  // relative to the root; empty: not found
    } cases[] = {
        {"data/Table", "data/Table.json"},
        {"text/readme", "text/readme.txt"},
        {"text/readme.txt", "text/readme.txt"},  // an exact file name works too
        {"text/noext", "text/noext"},
        {"data/tiny", "data/tiny.png"},
        {"both/first", "both/first.json"},  // .json is tried first
        {"dir", "dir.json"},                // a folder is not a resource
        {"./data/Table", "./data/Table.json"},
        {"data/Missing", ""},
        {"data", ""},
    };
    for (auto& c : cases) {
        auto expected = *c.file ? kAssets / c.file : std::filesystem::path();
        // Paths compare element by element without being normalised, so "./data/Table" must come
        // back with its leading dot kept.
        EXPECT_EQ(Resources::Resolve(c.name), expected) << c.name;
        EXPECT_EQ(Resources::Exists(c.name), *c.file != 0) << c.name;
    }
    EXPECT_EQ(Resources::LoadText("text/readme"), "hello\n");
    auto bytes = Resources::LoadBytes("data/tiny");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 10u);
    // A zero byte before the end, in a file of 10 bytes, shows that reading does not stop at zero.
    EXPECT_EQ((*bytes)[8], 0);
    EXPECT_FALSE(Resources::LoadText("data/Missing"));
}

TEST_F(ResourcesTest, NamesOutsideTheAssetFolderAreRefused) {
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"\\etc\\passwd", "absolute"},
        {"..", "\"..\""},
        {"../engine/assets/data/Table", "\"..\""},
        {"data/../../x", "\"..\""},
        {"data\\..\\..\\x", "\"..\""},
        {"data/..", "\"..\""},
    };
    for (auto& c : cases) {
        // The plus turns each lambda into a plain function pointer, giving the list a single
        // element type. The asynchronous loader must throw from the call itself, since its
        // callback ignores the result.
        for (auto load :
             {+[](const std::string& n) { Resources::Resolve(n); },
              +[](const std::string& n) { Resources::LoadText(n); },
              +[](const std::string& n) { Resources::LoadTextAsync(n, [](auto) {}); }}) {
            try {
                load(c.name);
                // Reached only when the loader returned without throwing.
                ADD_FAILURE() << "accepted \"" << c.name << "\"";
            } catch (const ResourceNameError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
        }
    }
    // Dots inside a name are fine.
    EXPECT_NO_THROW(Resources::Resolve("data/..hidden"));
}

TEST_F(ResourcesTest, AsyncLoadsCompleteInALaterFrame) {
    std::vector<std::optional<std::string>> results;
    engine::Time::BeginFrame(0.016f);
    Resources::LoadTextAsync("text/readme", [&](auto text) { results.push_back(text); });
    Resources::LoadTextAsync("data/Missing", [&](auto text) { results.push_back(text); });
    Resources::PumpAsync();  // same frame: nothing yet
    EXPECT_TRUE(results.empty());
    // Delivery depends on the frame having changed, not on the number of pumps. Both results then
    // arrive in one pump, in the order of the requests, and the missing file arrives as an empty
    // optional.
    engine::Time::BeginFrame(0.016f);
    Resources::PumpAsync();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], "hello\n");
    EXPECT_FALSE(results[1]);
}

}  // namespace
