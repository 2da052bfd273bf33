// Packages: building items with children, instance properties, cross-package references and
// game classes bound by URL; malformed packages name the file and the place.
#include "GuiEngine.h"
#include "gui/Button.h"
#include "gui/Shape.h"
#include "gui/Text.h"

namespace {

// Packages are tested from two sides: fixture files that must load and build, and JSON text that
// must be refused with a PackageError naming the file, the path inside it and the fault. The valid
// side goes from Fixture through SetExtension to CreateObject and then inspects the node tree. The
// refusing side feeds tables of small packages to AddPackageFromText and compares the message, the
// second table splicing one property at a time into a Place. Registered packages are shared state,
// which the base fixture's engine shutdown ends after each test.
class PackageTest : public guitest::GuiEngine {};

// Stands in for a game class bound to a package item. It looks up its child while it is being
// constructed, so the test can tell afterwards whether the children were already there when the
// hook ran.
class BoundPanel : public gui::Component {
  public:
    void ConstructFromXML() override { chipAtBuild = GetChild("chip"); }
    // Not owned: it points into the panel's own children and is valid only while the panel lives.
    // It stays null if the hook never runs.
    gui::Node* chipAtBuild = nullptr;
};

TEST_F(PackageTest, BuildsItemsWithChildrenReferencesAndBoundClasses) {
    // Fixture switches the resource root to the fixtures for the load and then back to the source
    // assets, so a later AddPackage call in this test no longer looks among the fixtures.
    Fixture("other");
    Fixture("sample");
    // The binding has to be in place before CreateObject, because the factory is what supplies the
    // outer object for this URL.
    gui::Package::SetExtension("ui://sample/Panel", [] { return std::make_unique<BoundPanel>(); });
    // The node is never added to the stage, so this pointer owns the whole tree. The raw pointers
    // below borrow from it, and it is destroyed at the end of the test body, before TearDown shuts
    // the engine down.
    std::unique_ptr<gui::Node> node = gui::Package::CreateObject("sample", "Panel");
    // The cast succeeds only if the bound factory made the object; a plain component would give
    // null here.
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
    // A dotted path goes down one level per name, so "card.face" must reach the same node as
    // asking the card for "face".
    EXPECT_EQ(panel->GetChildByPath("card.face"), card->GetChild("face"));
    EXPECT_NE(panel->GetTransition("slide"), nullptr);
    // The root is back at the source assets by now, yet the path must yield the package already
    // registered as "sample", the last part of that path.
    EXPECT_EQ(gui::Package::AddPackage("kite/sample"), gui::Package::GetByName("sample"));
}

TEST_F(PackageTest, MalformedPackagesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        // Looked for anywhere in the message, so an entry may leave out the file and place, as the
        // one for items containing each other does.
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
        // The exception is caught by hand, as EXPECT_THROW alone would not show its text. A
        // package that loads without throwing is recorded as a failure and the loop goes on to the
        // next case.
        try {
            gui::Package::AddPackageFromText(c.json, "bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const gui::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos)
                << e.what() << "\n  expected: " << c.where;
        }
        // A refused package must leave nothing registered under its name, which also lets each
        // case use "bad.json" again.
        EXPECT_EQ(gui::Package::GetByName("bad"), nullptr);
    }
    EXPECT_THROW(gui::Package::AddPackage("kite/none"), gui::PackageError);
    try {
        // The brackets balance, 100,000 opening and as many closing, so the text is well-formed
        // JSON and depth is what must be reported, ahead of "components" not being an object.
        gui::Package::AddPackageFromText(
            R"({"components":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
            "deep.json");
        ADD_FAILURE() << "a package nested 100,000 deep was accepted";
    } catch (const gui::PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("deep.json: nested deeper than"), std::string::npos)
            << e.what();
    }
    // A path that climbs out of the resource root must end in the same error type as a missing
    // package.
    EXPECT_THROW(gui::Package::AddPackage("../secret"), gui::PackageError);
    // Found by fuzzing: a number beyond double's range is malformed like any other text.
    EXPECT_THROW(Fixture("number_overflow"), gui::PackageError);
}

// Where a property is read, as a package around it: the place's path and the package's text
// before and after the property.
struct Place {
    // A package is before + property + after, so `before` must end where a key may follow (after
    // an opening brace or a comma) and `after` must close every bracket `before` left open.
    std::string path, before, after;
};
const Place kRoot = {"/components/A", R"({"components": {"A": {)", "}}}"};
// B is declared, though empty, so that the reference resolves and the spliced property is the only
// fault.
const Place kRef = {"/components/A/children/0",
                    R"({"components": {"B": {}, "A": {"children": [{"item": "B", )", "}]}}}"};
// The controller "c" and its page "p" are declared so that the gear's own lookups succeed; without
// them the missing controller would be reported instead.
const Place kGear = {"/components/A/children/0/gears/c/p",
                     R"({"components": {"A": {"controllers": [{"name": "c", "pages": ["p"]}], )"
                     R"("children": [{"type": "text", "gears": {"c": {"p": {)",
                     "}}}}]}}}"};
// The name is already given, since a transition without one is refused for that first, as the last
// row of the table below shows.
const Place kTransition = {"/components/A/transitions/0",
                           R"({"components": {"A": {"transitions": [{"name": "t", )", "}]}}}"};

// A child of a plain type.
Place Child(const std::string& type) {
    // Child("text") with the property "bold": 1 becomes {"components": {"A": {"children":
    // [{"type": "text", "bold": 1}]}}}.
    return {"/components/A/children/0",
            R"({"components": {"A": {"children": [{"type": ")" + type + R"(", )", "}]}}}"};
}

TEST_F(PackageTest, EachPropertyOfTheWrongKindIsRefusedAtItsPlace) {
    struct Case {
        Place place;
        const char* property;  // "key": value, ...: the fault is named at the first key
        // A fragment is enough: "expected [top, right" matches the full padding message.
        const char* error;
    };
    const char* number = "expected a number";
    const char* flag = "expected true or false";
    const char* text = "expected a string";
    const char* pair = "expected [number, number]";
    const char* colour = "expected a colour";
    const char* choice = "unknown value \"nope\"";
    // Whether a key is known depends on the place: "fontSize" is refused as unknown on a component
    // but as a wrong number on a text, and "opaque" is known on a component but not on a
    // reference. In the row with both "xy" and "size" wrong, the two faults have the same wording,
    // so only the path shows which was read first.
    const Case cases[] = {
        {kRoot, R"("kind": "nope")", choice},
        {kRoot, R"("size": [1])", pair},
        {kRoot, R"("opaque": 1)", flag},
        {kRoot, R"("pivot": 1)", pair},
        {kRoot, R"("mode": "nope")", choice},
        {kRoot, R"("downScale": "x")", number},
        {kRoot, R"("sound": 1)", flag},
        {kRoot, R"("colour": 1)", "unknown property"},
        {Child("component"), R"("opaque": 1)", flag},
        {Child("component"), R"("name": 1)", text},
        {Child("component"), R"("xy": [1])", pair},
        {Child("component"), R"("z": "x")", number},
        {Child("component"), R"("size": [1])", pair},
        {Child("component"), R"("pivot": [1])", pair},
        {Child("component"), R"("anchor": 1)", flag},
        {Child("component"), R"("scale": [1])", pair},
        {Child("component"), R"("rotation": "x")", number},
        {Child("component"), R"("alpha": "x")", number},
        {Child("component"), R"("visible": 1)", flag},
        {Child("component"), R"("grayed": 1)", flag},
        {Child("component"), R"("touchable": 1)", flag},
        {Child("component"), R"("sortingOrder": "x")", number},
        {Child("component"), R"("fullScreen": 1)", flag},
        {Child("component"), R"("layer": 1)", text},
        {Child("component"), R"("fontSize": 1)", "unknown property"},
        {Child("text"), R"("text": 1)", text},
        {Child("text"), R"("fontSize": "x")", number},
        {Child("text"), R"("color": "red")", colour},
        {Child("text"), R"("bold": 1)", flag},
        {Child("text"), R"("align": "nope")", choice},
        {Child("text"), R"("valign": "nope")", choice},
        {Child("text"), R"("autoSize": "nope")", choice},
        {Child("text"), R"("singleLine": 1)", flag},
        {Child("text"), R"("stroke": "x")", number},
        {Child("text"), R"("strokeColor": "red")", colour},
        {Child("text"), R"("shadow": [1])", pair},
        {Child("text"), R"("shadowColor": "red")", colour},
        {Child("text"), R"("lineSpacing": "x")", number},
        {Child("richtext"), R"("fontSize": "x")", number},
        {Child("text"), R"("src": "a")", "unknown property"},
        {Child("image"), R"("src": 1)", text},
        {Child("image"), R"("color": "red")", colour},
        {Child("loader"), R"("url": 1)", text},
        {Child("loader"), R"("fill": "nope")", choice},
        {Child("loader"), R"("color": "red")", colour},
        {Child("list"), R"("defaultItem": 1)", text},
        {Child("list"), R"("defaultItem": "Missing")", "no item \"Missing\" in this package"},
        {Child("list"), R"("layout": "nope")", choice},
        {Child("list"), R"("columns": "x")", number},
        {Child("list"), R"("lines": "x")", number},
        {Child("list"), R"("columnGap": "x")", number},
        {Child("list"), R"("lineGap": "x")", number},
        {Child("list"), R"("items": "x")", number},
        {Child("list"), R"("fade": "x")", number},
        {Child("list"), R"("padding": [1])", "expected [top, right, bottom, left]"},
        {Child("shape"), R"("shape": 1)", text},
        {Child("shape"), R"("shape": "star")", "unknown shape \"star\""},
        {Child("shape"), R"("fill": "red")", colour},
        {Child("shape"), R"("lineSize": "x")", number},
        {Child("shape"), R"("lineColor": "red")", colour},
        {Child("shape"), R"("radius": "x")", number},
        {Child("shape"), R"("feather": "x")", number},
        {Child("shape"), R"("points": 1)", "expected an array"},
        {Child("shape"), R"("points": [[0, 0]], "shape": "polygon")",
         "a polygon needs 3 points or more"},
        {Child("graph"), R"("fill": "red")", colour},
        {kRef, R"("title": 1)", text},
        {kRef, R"("icon": 1)", text},
        {kRef, R"("selected": 1)", flag},
        {kRef, R"("text": 1)", text},
        {kRef, R"("mode": "nope")", choice},
        {kRef, R"("xy": [1])", pair},
        {kRef, R"("opaque": true)", "unknown property"},
        {kGear, R"("visible": 1)", flag},
        {kGear, R"("display": 1)", flag},
        {kGear, R"("text": 1)", text},
        {kGear, R"("color": "red")", colour},
        {kGear, R"("xy": [1])", pair},
        {kGear, R"("alpha": "x")", number},
        {kGear, R"("grayed": 1)", flag},
        {kGear, R"("size": [1, 1])", "unknown property"},
        {kTransition, R"("autoPlay": 1)", flag},
        {kTransition, R"("repeat": "x")", number},
        {kTransition, R"("delay": "x")", number},
        {kTransition, R"("labels": 1)", "expected an object"},
        {kTransition, R"("loop": 1)", "unknown property"},
        // Of two faults the first read is named.
        {Child("text"), R"("text": 1, "fontSize": "x")", text},
        {Child("component"), R"("xy": 1, "size": [1])", pair},
        {Child("list"), R"("padding": 1, "defaultItem": "Missing")", "expected [top, right"},
        {{kTransition.path, R"({"components": {"A": {"transitions": [{)", "}]}}}"},
         R"("name": "", "delay": "x")",
         "a transition needs a name"},
    };
    for (const Case& c : cases) {
        const std::string def = c.place.before + c.property + c.place.after;
        const std::string property = c.property;
        // The key is cut from between the first two quotes. For "size": [1] the second quote is at
        // index 5, so substr(1, 4) gives size, and at the root the expected start is "bad.json:
        // /components/A/size: ". The closing colon keeps a longer key or a deeper path from
        // matching.
        const std::string where = "bad.json: " + c.place.path + "/" +
                                  property.substr(1, property.find('"', 1) - 1) + ": ";
        try {
            gui::Package::AddPackageFromText(def, "bad.json");
            ADD_FAILURE() << "accepted: " << def;
        } catch (const gui::PackageError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the file and place must open the message, while the error text below
            // may stand anywhere in it.
            EXPECT_EQ(what.rfind(where, 0), 0u) << what << "\n  expected at: " << where;
            EXPECT_NE(what.find(c.error), std::string::npos) << what << "\n  expected: " << c.error;
        }
    }
}

}  // namespace
