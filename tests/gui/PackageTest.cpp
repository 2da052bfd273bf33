// Packages: building items with children, instance properties, cross-package references and
// game classes bound by URL; malformed packages name the file and the place.
#include "GuiEngine.h"
#include "gui/Button.h"
#include "gui/Shape.h"
#include "gui/Text.h"

namespace {

class PackageTest : public guitest::GuiEngine {};

class BoundPanel : public gui::Component {
  public:
    void ConstructFromXML() override { chipAtBuild = GetChild("chip"); }
    gui::Node* chipAtBuild = nullptr;
};

TEST_F(PackageTest, BuildsItemsWithChildrenReferencesAndBoundClasses) {
    Fixture("other");
    Fixture("sample");
    gui::Package::SetExtension("ui://sample/Panel", [] { return std::make_unique<BoundPanel>(); });
    std::unique_ptr<gui::Node> node = gui::Package::CreateObject("sample", "Panel");
    auto* panel = dynamic_cast<BoundPanel*>(node.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), glm::vec2(400, 300));
    EXPECT_EQ(panel->resourceURL(), "ui://sample/Panel");
    ASSERT_NE(panel->chipAtBuild, nullptr);  // the hook ran after the children existed
    auto* chip = dynamic_cast<gui::Button*>(panel->GetChild("chip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->title(), "OK");
    EXPECT_EQ(chip->xy(), glm::vec2(100, 100));
    auto* card = dynamic_cast<gui::Component*>(panel->GetChild("card"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(dynamic_cast<gui::Shape*>(card->GetChild("face")), nullptr);
    EXPECT_EQ(panel->GetChildByPath("card.face"), card->GetChild("face"));
    EXPECT_NE(panel->GetTransition("slide"), nullptr);
    EXPECT_EQ(gui::Package::AddPackage("kite/sample"), gui::Package::GetByName("sample"));
}

TEST_F(PackageTest, MalformedPackagesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {"{", "bad.json: not valid JSON"},
        {"[]", "bad.json: /: expected an object"},
        {R"({"components": {"A": {"children": [{"type": "buton"}]}}})",
         "bad.json: /components/A/children/0/type: unknown type \"buton\""},
        {R"({"components": {"A": {"children": [{"type": "shape", "fill": "red"}]}}})",
         "bad.json: /components/A/children/0/fill: expected a colour"},
        {R"({"components": {"A": {"children": [{"item": "Missing"}]}}})",
         "bad.json: /components/A/children/0/item: no item \"Missing\""},
        {R"({"components": {"A": {"children": [{"type": "text", "gears": {"c": {}}}]}}})",
         "bad.json: /components/A/children/0/gears/c: no controller \"c\""},
        {R"({"components": {"A": {"transitions": [{"name": "t", "items": [{"prop": "alpha", "from": 0, "to": 1}]}]}}})",
         "bad.json: /components/A/transitions/0/items/0/duration: a tween needs a duration"},
        {R"({"components": {"A": {"children": [{"item": "B"}]}, "B": {"children": [{"item": "A"}]}}})",
         "items contain each other"},
        {R"({"components": {"A": {"size": [1]}}})",
         "bad.json: /components/A/size: expected [number, number]"},
        {R"({"components": {"A": {"colour": "#ffffff"}}})",
         "bad.json: /components/A/colour: unknown property"},
    };
    for (const Case& c : cases) {
        try {
            gui::Package::AddPackageFromText(c.json, "bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const gui::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos)
                << e.what() << "\n  expected: " << c.where;
        }
        EXPECT_EQ(gui::Package::GetByName("bad"), nullptr);
    }
    EXPECT_THROW(gui::Package::AddPackage("kite/none"), gui::PackageError);
    try {
        gui::Package::AddPackageFromText(
            R"({"components":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
            "deep.json");
        ADD_FAILURE() << "a package nested 100,000 deep was accepted";
    } catch (const gui::PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("deep.json: nested deeper than"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(gui::Package::AddPackage("../secret"), gui::PackageError);
    // Found by fuzzing: a number beyond double's range is malformed like any other text.
    EXPECT_THROW(Fixture("number_overflow"), gui::PackageError);
}

}  // namespace
