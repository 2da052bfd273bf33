// The pools hand a given piece out again before making one, keep each kind apart and own what
// they hold (idle pieces go with them; the sanitizer build checks nothing leaks).
#include <gtest/gtest.h>

#include <memory>

#include "puzzle/PiecePools.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(PiecePoolsTest, AGivenPieceIsTakenAgainBeforeANewOneOfItsKindIsMade) {
    testsupport::HeadlessEngine eng;
    PiecePools pools;
    std::unique_ptr<CompShape> polygon = pools.Take(ShapeType::Polygon);
    std::unique_ptr<CompShape> ellipse = pools.Take(ShapeType::Ellipse);
    ASSERT_TRUE(polygon && ellipse);
    EXPECT_EQ(polygon->shapeType(), ShapeType::Polygon);
    EXPECT_EQ(ellipse->shapeType(), ShapeType::Ellipse);
    EXPECT_EQ(pools.Take(ShapeType::None), nullptr);
    EXPECT_EQ(pools.created(), 2);

    const CompShape* givenPolygon = polygon.get();
    const CompShape* givenEllipse = ellipse.get();
    pools.Give(std::move(ellipse));
    pools.Give(std::move(polygon));
    EXPECT_EQ(pools.idle(), 2);
    EXPECT_EQ(pools.Take(ShapeType::Polygon).get(), givenPolygon);
    EXPECT_EQ(pools.Take(ShapeType::Ellipse).get(), givenEllipse);
    EXPECT_EQ(pools.created(), 2);
    EXPECT_EQ(pools.idle(), 0);

    for (int i = 0; i < 3; ++i) pools.Give(pools.Take(ShapeType::Polygon));
    EXPECT_EQ(pools.idle(), 1);
}

}  // namespace
