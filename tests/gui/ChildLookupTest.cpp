// The typed child lookup: the child of the asked kind, or null with errors naming the owner: the
// missing child, then the kind it was looked up as.
#include "GuiEngine.h"
#include "gui/ChildLookup.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "support/LogCapture.h"

namespace {

class ChildLookupTest : public guitest::GuiEngine {};

TEST_F(ChildLookupTest, FindsTheKindAskedForAndNamesTheOwnerOtherwise) {
    Fixture("other");
    Fixture("sample");
    std::unique_ptr<gui::Component> panel = gui::Package::CreateComponent("sample", "Panel");
    testsupport::LogCapture logs;
    EXPECT_EQ(gui::FindChild<gui::Text>(panel.get(), "label", "panel", "TextField"),
              panel->GetChild("label"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(gui::FindChild<gui::Shape>(panel.get(), "label", "panel", "Graph"), nullptr);
    EXPECT_EQ(logs.Messages().back().second, "[panel] has no Graph named:[label].");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(gui::FindChild<gui::Text>(panel.get(), "nope", "panel", "TextField"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(logs.Messages()[logs.Messages().size() - 2].second,
              "[panel] has no Child named:[nope].");
    EXPECT_EQ(logs.Messages().back().second, "[panel] has no TextField named:[nope].");
    EXPECT_EQ(gui::FindChild<gui::Node>(panel.get(), "nope", "panel", gui::ChildKind), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 4);  // a plain lookup names no kind
    EXPECT_EQ(gui::FindChild<gui::Text>(nullptr, "label", "panel", "TextField"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 6);
}

}  // namespace
