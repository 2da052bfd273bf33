// The content that ships in assets/ (level table and pictures, goods and store catalogue,
// texts, packages) keeps every rule of the asset check behind `tessa --check-assets`: a broken
// or incomplete file fails here, one line per problem, with its name.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include "app/AssetCheck.h"
#include "engine/Resources.h"

TEST(ShippedContentTest, KeepsEveryRuleOfTheAssetCheck) {
    engine::Resources::SetRoot(TESSA_SOURCE_ASSETS);
    for (const std::string& problem : AssetCheck::Run()) ADD_FAILURE() << problem;
}
