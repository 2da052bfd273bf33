// Thumbnails built ahead on the worker thread are the pictures the reader gives, with their
// polygon meshes already made, so the loaders never triangulate them in a frame.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include "engine/Resources.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/LevelThumbnails.h"

namespace {

class LevelThumbnailsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(TESSA_TEST_FIXTURES) + "/puzzle");
    }
};

}  // namespace

TEST_F(LevelThumbnailsTest, PreparedAndOtherPicturesComeMeshed) {
    LevelThumbnails thumbs({"/p/square", "/p/triangle", "/p/none", "/p/huge"});
    // Prepared ones (in either address form), and one built on the spot.
    for (const char* address : {"/p/triangle", "p/square", "data/p/negative"}) {
        auto pic = thumbs.Get(address);
        ASSERT_TRUE(pic) << address;
        auto read = LevelPicture::ToVectorPicture(LevelPicture::Load(address, false));
        EXPECT_EQ(pic->origin, read->origin) << address;
        EXPECT_EQ(pic->size, read->size) << address;
        ASSERT_EQ(pic->shapes.size(), read->shapes.size()) << address;
        for (const gui::VectorShape& s : pic->shapes) {
            EXPECT_EQ(s.triangles.empty(), s.kind == gui::VectorShape::Kind::Ellipse) << address;
            EXPECT_EQ(s.triangles.size() % 3, 0u);
            if (!s.triangles.empty()) {
                EXPECT_EQ(s.triangles.size(), 3 * (s.points.size() - 2)) << address;
            }
        }
    }
    // Missing or refused pictures give nothing, prepared or not.
    for (const char* address : {"/p/none", "/p/huge", "/p/malformed"})
        EXPECT_FALSE(thumbs.Get(address)) << address;
}
