// Pictures read ahead on the worker thread are the pictures the reader gives, with their
// polygons' meshes made, so neither the loaders nor the pieces triangulate in a frame.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include "engine/Resources.h"
#include "gui/Painter.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/LevelPictureCache.h"

namespace {

class LevelPictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(TESSA_TEST_FIXTURES) + "/puzzle");
    }
};

}  // namespace

TEST_F(LevelPictureCacheTest, PreparedPicturesComeWithTheirMeshes) {
    LevelPictureCache cache({"/p/square", "/p/triangle", "/p/none", "/p/huge"});
    // Prepared ones in either address form, and one built on the spot.
    for (const char* address : {"/p/triangle", "p/square", "data/p/negative"}) {
        auto pic = cache.Picture(address);
        ASSERT_TRUE(pic) << address;
        auto read = LevelPicture::ToVectorPicture(LevelPicture::Load(address, false));
        EXPECT_EQ(pic->origin, read->origin) << address;
        EXPECT_EQ(pic->size, read->size) << address;
        ASSERT_EQ(pic->shapes.size(), read->shapes.size()) << address;
    }
    for (const char* address : {"/p/triangle", "p/square"}) {
        auto pic = cache.Picture(address);
        const auto meshes = cache.Meshes(address);
        ASSERT_EQ(meshes.size(), pic->shapes.size()) << address;
        for (size_t i = 0; i < meshes.size(); ++i) {
            const gui::VectorShape& s = pic->shapes[i];
            if (s.kind == gui::VectorShape::Kind::Polygon) {
                EXPECT_EQ(meshes[i], gui::Triangulate(s.points)) << address;
                EXPECT_FALSE(meshes[i].empty()) << address;
            } else {
                EXPECT_TRUE(meshes[i].empty()) << address;
            }
        }
    }
    // Not prepared: no meshes. Missing or refused pictures give nothing, prepared or not.
    EXPECT_TRUE(cache.Meshes("data/p/negative").empty());
    for (const char* address : {"/p/none", "/p/huge", "/p/malformed"}) {
        EXPECT_FALSE(cache.Picture(address)) << address;
        EXPECT_TRUE(cache.Meshes(address).empty()) << address;
    }
}
