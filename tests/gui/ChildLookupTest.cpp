// The typed child lookup: the child of the asked kind, or null with one error naming the owner.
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
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[panel] child [label] is not a Graph."));
    EXPECT_EQ(gui::FindChild<gui::Text>(panel.get(), "nope", "panel", "TextField"), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[panel] has no TextField named:[nope]."));
    EXPECT_EQ(gui::FindChild<gui::Text>(nullptr, "label", "panel", "TextField"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
}

}  // namespace
