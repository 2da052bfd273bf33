/*
 * Turns the JSON definition of a package item into a live tree of nodes or, run with a null
 * component, walks the same definition for errors alone. Property tables tie JSON keys to setters.
 * An item's own properties are read first, then its controllers, children and transitions, so that
 * gears can be checked against known controllers and transition targets against known children. A
 * child that instances another item leads back to Build, directly or through another package, and
 * a shared depth count bounds that recursion. A loader's URL and a list's item count wait in
 * builder fields until Common has set the final size.
 */
#include "gui/PackageBuilder.h"

#include <glm/vec4.hpp>

#include "engine/Log.h"
#include "gui/ProgressBar.h"
#include "gui/PropertyTable.h"
#include "gui/RichText.h"

namespace gui {

using nlohmann::json;

namespace {

// Counts items open inside one another: 32 may be open and the 33rd is refused. A circle that runs
// through two packages, an item of A holding one of B that holds the first again, ends at this
// limit at the latest.
constexpr int kMaxNesting = 32;
// Kept outside the builder, since Package::CreateItem makes a new builder for an item of another
// package and a count in it would start from 0 again. It is a plain int, so two threads must not
// build at the same time.
int g_depth = 0;  // items being built, nested

const std::map<std::string, AlignH> kAlignH = {
    {"left", AlignH::Left}, {"center", AlignH::Center}, {"right", AlignH::Right}};
const std::map<std::string, AlignV> kAlignV = {
    {"top", AlignV::Top}, {"middle", AlignV::Middle}, {"bottom", AlignV::Bottom}};
const std::map<std::string, AutoSize> kAutoSize = {{"none", AutoSize::None},
                                                   {"both", AutoSize::Both},
                                                   {"height", AutoSize::Height},
                                                   {"shrink", AutoSize::Shrink}};
const std::map<std::string, LoaderFill> kFill = {{"none", LoaderFill::None},
                                                 {"scale", LoaderFill::Scale},
                                                 {"scaleFree", LoaderFill::ScaleFree},
                                                 {"matchHeight", LoaderFill::ScaleMatchHeight},
                                                 {"matchWidth", LoaderFill::ScaleMatchWidth}};
const std::map<std::string, ListLayout> kLayout = {{"column", ListLayout::SingleColumn},
                                                   {"row", ListLayout::SingleRow},
                                                   {"grid", ListLayout::FlowHorizontal},
                                                   {"flowVertical", ListLayout::FlowVertical}};
const std::map<std::string, ButtonMode> kMode = {
    {"common", ButtonMode::Common}, {"check", ButtonMode::Check}, {"radio", ButtonMode::Radio}};
const std::map<std::string, TweenProp> kProps = {
    {"xy", TweenProp::XY},          {"size", TweenProp::Size},
    {"scale", TweenProp::Scale},    {"rotation", TweenProp::Rotation},
    {"alpha", TweenProp::Alpha},    {"color", TweenProp::Color},
    {"visible", TweenProp::Visible}};
// The names map to themselves, as the table needs a map and nothing takes the value from it; Build
// reads "kind" as a string and hands it to MakeKind. A new kind needs an entry here and a branch
// there.
const std::map<std::string, std::string> kKinds = {{"component", "component"},
                                                   {"button", "button"},
                                                   {"list", "list"},
                                                   {"progressBar", "progressBar"}};
// A new name also needs its branch in MakeType and TypeProps, or it becomes a plain component that
// takes the kPlain properties. "graph" has no branch because Child turns it into "shape" first.
const std::set<std::string> kTypes = {"shape", "text",      "richtext", "image",       "loader",
                                      "list",  "component", "button",   "progressBar", "graph"};

// A component item's own properties, its controllers, children and transitions aside.
using ItemTable = PropertyTable<Component>;
const ItemTable kItem = {
    ItemTable::Choice("kind", kKinds, nullptr),  // the kind is made before the item is read
    ItemTable::Pair("size", [](Component& c, glm::vec2 v) { c.SetSize(v.x, v.y); }),
    ItemTable::Bool("opaque", [](Component& c, bool v) { c.SetOpaque(v); }),
    ItemTable::Pair("pivot", [](Component& c, glm::vec2 v) { c.SetPivot(v.x, v.y); }),
};

using ButtonTable = PropertyTable<Button>;
const ButtonTable kButton = {
    ButtonTable::Choice("mode", kMode, [](Button& b, ButtonMode m) { b.SetMode(m); }),
    ButtonTable::Number("downScale", [](Button& b, float v) { b.SetDownScale(v); }),
    ButtonTable::Bool("sound", [](Button& b, bool v) { b.SetSoundEnabled(v); }),
};

// What every child has.
using NodeTable = PropertyTable<Node>;
const NodeTable kCommon = {
    NodeTable::String("name", [](Node& n, const std::string& v) { n.SetName(v); }),
    // The place: the size first, then the pivot (which may hold the node in place), then the
    // position.
    {{"xy", "z", "size", "pivot", "anchor"},
     [](const PackageReader& r, const json& def, const std::string& path, Node* n) {
         // The five keys are read before the null test, so a run that just checks still finds a
         // wrong type in any of them.
         const auto xy = r.Pair(def, "xy", path);
         const auto z = r.Number(def, "z", path);
         const auto size = r.Pair(def, "size", path);
         const auto pivot = r.Pair(def, "pivot", path);
         const auto anchor = r.Bool(def, "anchor", path);
         if (!n)
             return;
         if (size)
             n->SetSize(size->x, size->y);
         // Either key is enough. "anchor": true alone keeps the node's present pivot, say (0.5,
         // 0.5), and turns the anchor on; a pivot alone passes false for the anchor.
         if (pivot || anchor) {
             const glm::vec2 p = pivot.value_or(glm::vec2{n->pivotX(), n->pivotY()});
             n->SetPivot(p.x, p.y, anchor.value_or(false));
         }
         // z goes in together with xy: "xy": [10, 20] gives (10, 20, 0), while z on its own is
         // read and leaves the position alone.
         if (xy)
             n->SetPosition(xy->x, xy->y, z.value_or(0));
     }},
    NodeTable::Pair("scale", [](Node& n, glm::vec2 v) { n.SetScale(v.x, v.y); }),
    NodeTable::Number("rotation", [](Node& n, float v) { n.SetRotation(v); }),
    NodeTable::Number("alpha", [](Node& n, float v) { n.SetAlpha(v); }),
    NodeTable::Bool("visible", [](Node& n, bool v) { n.SetVisible(v); }),
    NodeTable::Bool("grayed", [](Node& n, bool v) { n.SetGrayed(v); }),
    NodeTable::Bool("touchable", [](Node& n, bool v) { n.SetTouchable(v); }),
    NodeTable::Number("sortingOrder",
                      [](Node& n, float v) { n.SetSortingOrder(static_cast<int>(v)); }),
    NodeTable::Bool("fullScreen",
                    [](Node& n, bool v) {
                        if (v)
                            n.MakeFullScreen();
                    }),
    NodeTable::String("layer", [](Node& n, const std::string& v) { n.SetLayer(v); }),
};

// A plain component, button or progress bar child.
const ItemTable kPlain = {
    ItemTable::Bool("opaque", [](Component& c, bool v) { c.SetOpaque(v); }),
};

// What a child that instances another item may set on it.
struct InstanceDef {
    // Optional, so that a key left out keeps what the item itself set, while "title": "" does
    // replace the title with an empty one.
    std::optional<std::string> title, icon;
    std::optional<bool> selected;
    std::optional<std::string> text;
    std::optional<ButtonMode> mode;
};
using InstanceTable = PropertyTable<InstanceDef>;
const InstanceTable kInstance = {
    InstanceTable::String("title", [](InstanceDef& d, const std::string& v) { d.title = v; }),
    InstanceTable::String("icon", [](InstanceDef& d, const std::string& v) { d.icon = v; }),
    InstanceTable::Bool("selected", [](InstanceDef& d, bool v) { d.selected = v; }),
    InstanceTable::String("text", [](InstanceDef& d, const std::string& v) { d.text = v; }),
    InstanceTable::Choice("mode", kMode, [](InstanceDef& d, ButtonMode m) { d.mode = m; }),
};

// A shape child, drawn once all is read.
struct ShapeDef {
    std::string kind = "rect";
    Color fill{};
    float lineSize = 0;
    Color line{0, 0, 0, 1};
    float radius = 0;
    float feather = 0;
    std::vector<glm::vec2> points;
};
using ShapeTable = PropertyTable<ShapeDef>;
const ShapeTable kShape = {
    ShapeTable::String("shape", [](ShapeDef& d, const std::string& v) { d.kind = v; }),
    ShapeTable::Colour("fill", [](ShapeDef& d, Color v) { d.fill = v; }),
    ShapeTable::Number("lineSize", [](ShapeDef& d, float v) { d.lineSize = v; }),
    ShapeTable::Colour("lineColor", [](ShapeDef& d, Color v) { d.line = v; }),
    ShapeTable::Number("radius", [](ShapeDef& d, float v) { d.radius = v; }),
    ShapeTable::Number("feather", [](ShapeDef& d, float v) { d.feather = v; }),
    {{"points"},
     [](const PackageReader& r, const json& def, const std::string& path, ShapeDef* d) {
         if (const json* p = r.Get(def, "points")) {
             r.Array(*p, path + "/points");
             for (size_t i = 0; i < p->size(); ++i)
                 d->points.push_back(r.PairValue((*p)[i], path + "/points/" + std::to_string(i)));
         }
     }},
};

using TextTable = PropertyTable<Text>;
const TextTable kText = {
    TextTable::String("text", [](Text& t, const std::string& v) { t.SetText(v); }),
    TextTable::Number("fontSize", [](Text& t, float v) { t.SetFontSize(v); }),
    TextTable::Colour("color", [](Text& t, Color v) { t.SetColor(v); }),
    TextTable::Bool("bold", [](Text& t, bool v) { t.SetBold(v); }),
    TextTable::Choice("align", kAlignH, [](Text& t, AlignH a) { t.SetAlign(a); }),
    TextTable::Choice("valign", kAlignV, [](Text& t, AlignV a) { t.SetVerticalAlign(a); }),
    TextTable::Choice("autoSize", kAutoSize, [](Text& t, AutoSize a) { t.SetAutoSize(a); }),
    TextTable::Bool("singleLine", [](Text& t, bool v) { t.SetSingleLine(v); }),
    {{"stroke", "strokeColor"},
     [](const PackageReader& r, const json& def, const std::string& path, Text* t) {
         // The colour is read even without a stroke so that a bad one is still reported, but it
         // has no effect alone. A stroke without a colour is opaque black.
         const auto stroke = r.Number(def, "stroke", path);
         const auto color = r.ColorOf(def, "strokeColor", path);
         if (t && stroke)
             t->SetStroke(*stroke, color.value_or(Color{0, 0, 0, 1}));
     }},
    {{"shadow", "shadowColor"},
     [](const PackageReader& r, const json& def, const std::string& path, Text* t) {
         const auto shadow = r.Pair(def, "shadow", path);
         const auto color = r.ColorOf(def, "shadowColor", path);
         if (t && shadow)
             t->SetShadow(*shadow, color.value_or(Color{0, 0, 0, 0.5f}));
     }},
    TextTable::Number("lineSpacing", [](Text& t, float v) { t.SetLineSpacing(v); }),
};

using ImageTable = PropertyTable<Image>;
const ImageTable kImage = {
    ImageTable::String("src", [](Image& i, const std::string& v) { i.SetSource(v); }),
    ImageTable::Colour("color", [](Image& i, Color v) { i.SetColor(v); }),
};

using LoaderTable = PropertyTable<Loader>;
const LoaderTable kLoader = {
    LoaderTable::String("url", nullptr),  // set once the loader has its final size
    LoaderTable::Choice("fill", kFill, [](Loader& l, LoaderFill f) { l.SetFill(f); }),
    LoaderTable::Colour("color", [](Loader& l, Color v) { l.SetColor(v); }),
};

using ListTable = PropertyTable<List>;
const ListTable kList = {
    ListTable::String("defaultItem", nullptr),  // a reference, checked once all is read
    ListTable::Choice("layout", kLayout, [](List& l, ListLayout v) { l.SetLayout(v); }),
    ListTable::Number("columns", [](List& l, float v) { l.SetColumnCount(static_cast<int>(v)); }),
    ListTable::Number("lines", [](List& l, float v) { l.SetLineCount(static_cast<int>(v)); }),
    {{"columnGap", "lineGap"},
     [](const PackageReader& r, const json& def, const std::string& path, List* l) {
         const auto column = r.Number(def, "columnGap", path);
         const auto line = r.Number(def, "lineGap", path);
         if (l)
             l->SetGaps(column.value_or(0), line.value_or(0));
     }},
    ListTable::Number("items", nullptr),  // made once the list has its final size
    {{"fade"},
     [](const PackageReader& r, const json& def, const std::string& path, List* l) {
         const auto fade = r.Number(def, "fade", path);
         if (l)
             l->SetFade(fade.value_or(0));
     }},
    {{"padding"},
     [](const PackageReader& r, const json& def, const std::string& path, List* l) {
         glm::vec4 padding{0, 0, 0, 0};
         if (const json* p = r.Get(def, "padding")) {
             // Exactly four numbers, with no short form: [4, 8] fails, and [4, 8, 4, 8] gives 4
             // for top and bottom and 8 for the sides.
             if (!p->is_array() || p->size() != 4)
                 r.Fail(path + "/padding", "expected [top, right, bottom, left]");
             for (int i = 0; i < 4; ++i) {
                 // Tested before get<float>(), which would throw the JSON library's own type
                 // error, without the file and the place.
                 if (!(*p)[i].is_number())
                     r.Fail(path + "/padding/" + std::to_string(i), "expected a number");
                 padding[i] = (*p)[i].get<float>();
             }
         }
         if (l)
             l->SetPadding(padding[0], padding[1], padding[2], padding[3]);
     }},
};

using GearTable = PropertyTable<GearState>;
const GearTable kGearPage = {
    GearTable::Bool("visible", [](GearState& s, bool v) { s.visible = v; }),
    GearTable::Bool("display", [](GearState& s, bool v) { s.display = v; }),
    GearTable::String("text", [](GearState& s, const std::string& v) { s.text = v; }),
    GearTable::Colour("color", [](GearState& s, Color v) { s.color = v; }),
    GearTable::Pair("xy", [](GearState& s, glm::vec2 v) { s.xy = v; }),
    GearTable::Number("alpha", [](GearState& s, float v) { s.alpha = v; }),
    GearTable::Bool("grayed", [](GearState& s, bool v) { s.grayed = v; }),
};

using TransitionTable = PropertyTable<TransitionDef>;
const TransitionTable kTransition = {
    {{"name"},
     [](const PackageReader& r, const json& def, const std::string& path, TransitionDef* t) {
         // t is a local of Transition and so not null even when no component is being built.
         // value_or("") brings a missing name and an empty one to the same failure.
         t->name = r.String(def, "name", path).value_or("");
         if (t->name.empty())
             r.Fail(path + "/name", "a transition needs a name");
     }},
    TransitionTable::Bool("autoPlay", [](TransitionDef& t, bool v) { t.autoPlay = v; }),
    TransitionTable::Number(
        "repeat", [](TransitionDef& t, float v) { t.autoPlayTimes = static_cast<int>(v); }),
    TransitionTable::Number("delay", [](TransitionDef& t, float v) { t.autoPlayDelay = v; }),
};

// Fails on a property of a child that neither every child nor its own kind has.
template <class T>
void ChildKeys(const PackageReader& r, const json& def, const std::string& path,
               const PropertyTable<T>& own) {
    // These three keys are read by Child and Gears themselves and stand in no table, so they are
    // named here. The rest must be in kCommon or in the kind's own table: "fontSize" passes on a
    // text and fails on an image.
    r.Keys(def, path, [&](const std::string& key) {
        return key == "type" || key == "item" || key == "gears" || kCommon.Has(key) || own.Has(key);
    });
}

}  // namespace

template <class T>
void PackageBuilder::Props(const PropertyTable<T>& table, const json& def, const std::string& path,
                           T* node) const {
    ChildKeys(_r, def, path, table);
    table.Read(_r, def, path, node);
}

// Works in a fixed order: make the component, mark it with its URL and name, fill it, run its
// hook, start its transitions. Returns null for an unknown item or past the nesting limit;
// BuildRef then puts an empty component in its place.
std::unique_ptr<Node> PackageBuilder::Build(const std::string& item) {
    auto it = _pkg.items.find(item);
    if (it == _pkg.items.end())
        return nullptr;
    if (g_depth >= kMaxNesting) {
        engine::Log::Write(engine::LogLevel::Error,
                           _pkg.file + ": items nest too deep at \"" + item + "\"");
        return nullptr;
    }
    // A guard object rather than a decrement at the end, so the count also falls when something
    // below throws; a count left too high would make later builds fail at the limit.
    struct Depth {
        Depth() { ++g_depth; }
        ~Depth() { --g_depth; }
    } depth;
    const std::string url = Package::GetItemURL(_pkg.name, item);
    std::unique_ptr<Component> comp;
    auto ext = _extensions.find(url);
    // A factory that is empty or returns null falls back to the plain kind. One that returns a
    // component decides the class by itself, and "kind" then has no say in it.
    if (ext != _extensions.end() && ext->second)
        comp = ext->second();
    if (!comp)
        comp = MakeKind(_r.String(*it, "kind", "").value_or("component"));
    comp->SetResourceURL(url);
    // A default name: when the item stands as a child with a "name" of its own, Common replaces it
    // later, so item "CloseBtn" placed as "close" ends as "close".
    comp->SetName(item);
    BuildContent(item, *it, "/components/" + item, comp.get());
    // The hook runs with the item's controllers, children and transitions already added, but
    // before the values of an instance: title, position and the like are set by Child after this
    // function returns. Automatic transitions start after the hook, so it can still prepare what
    // they act on.
    comp->ConstructFromXML();
    for (const auto& t : comp->transitions()) {
        if (t->autoPlay())
            t->Play({}, t->autoPlayTimes(), t->autoPlayDelay());
    }
    return comp;
}

std::unique_ptr<Component> PackageBuilder::MakeKind(const std::string& kind) {
    if (kind == "button")
        return std::make_unique<Button>();
    if (kind == "list")
        return std::make_unique<List>();
    if (kind == "progressBar")
        return std::make_unique<ProgressBar>();
    return std::make_unique<Component>();
}

void PackageBuilder::BuildContent(const std::string& name, const json& def, const std::string& path,
                                  Component* comp) {
    _r.Object(def, path);
    _r.Keys(def, path, [](const std::string& key) {
        return key == "controllers" || key == "children" || key == "transitions" ||
               kItem.Has(key) || kButton.Has(key);
    });
    kItem.Read(_r, def, path, comp);
    // Button keys are admitted on an item of any kind but reach a button alone: for other
    // components the target passed here is null.
    kButton.Read(_r, def, path, comp ? comp->As<Button>() : nullptr);
    // New sets for this call, so names are local to the item: a gear cannot name a controller of
    // an instanced child, nor of the item around it.
    std::set<std::string> controllers;
    if (const json* list = _r.Get(def, "controllers")) {
        _r.Array(*list, path + "/controllers");
        for (size_t i = 0; i < list->size(); ++i) {
            Controller(controllers, (*list)[i], path + "/controllers/" + std::to_string(i), comp);
        }
    }
    std::set<std::string> childNames;
    if (const json* list = _r.Get(def, "children")) {
        _r.Array(*list, path + "/children");
        for (size_t i = 0; i < list->size(); ++i) {
            Child(name, controllers, childNames, (*list)[i],
                  path + "/children/" + std::to_string(i), comp);
        }
    }
    if (const json* list = _r.Get(def, "transitions")) {
        _r.Array(*list, path + "/transitions");
        for (size_t i = 0; i < list->size(); ++i) {
            Transition(childNames, (*list)[i], path + "/transitions/" + std::to_string(i), comp);
        }
    }
}

void PackageBuilder::Controller(std::set<std::string>& names, const json& def,
                                const std::string& path, Component* comp) {
    _r.Object(def, path);
    _r.Keys(def, path, {"name", "pages", "selected"});
    const auto name = _r.String(def, "name", path);
    if (!name || name->empty())
        _r.Fail(path + "/name", "a controller needs a name");
    if (!names.insert(*name).second)
        _r.Fail(path + "/name", "duplicate controller \"" + *name + "\"");
    const json* pages = _r.Get(def, "pages");
    if (!pages)
        _r.Fail(path + "/pages", "a controller needs pages");
    _r.Array(*pages, path + "/pages");
    std::vector<std::string> list;
    for (size_t i = 0; i < pages->size(); ++i) {
        if (!(*pages)[i].is_string())
            _r.Fail(path + "/pages/" + std::to_string(i), "expected a page name");
        list.push_back((*pages)[i].get<std::string>());
    }
    // Tested before the selection, which defaults to 0 and would otherwise report "no page 0" for
    // an empty list.
    if (list.empty())
        _r.Fail(path + "/pages", "a controller needs at least one page");
    // The cast drops the fraction, so 1.7 selects page 1. With pages ["up", "down"], 0 and 1 pass,
    // and 2 or -1 fails.
    const int selected = static_cast<int>(_r.Number(def, "selected", path).value_or(0));
    if (selected < 0 || selected >= static_cast<int>(list.size())) {
        _r.Fail(path + "/selected", "no page " + std::to_string(selected));
    }
    if (!comp)
        return;
    // Qualified because inside the class the bare name Controller means this method.
    gui::Controller* c = comp->AddController(*name, list);
    c->SetSelectedIndex(selected);
}

// Reads one child and, with a comp, adds it. The order matters: the node gets its own properties,
// then the common ones, joins the parent, and last gets its gears, which refer to it by pointer.
void PackageBuilder::Child(const std::string& owner, const std::set<std::string>& controllers,
                           std::set<std::string>& names, const json& def, const std::string& path,
                           Component* comp) {
    _r.Object(def, path);
    const auto itemRef = _r.String(def, "item", path);
    // An "item" without a "type" counts as a component. When both are given the type must still be
    // a known one, but the item decides what is built.
    std::string type = _r.String(def, "type", path).value_or(itemRef ? "component" : "");
    if (type.empty())
        _r.Fail(path, "a child needs a \"type\" or an \"item\"");
    if (!kTypes.count(type))
        _r.Fail(path + "/type", "unknown type \"" + type + "\"");
    if (type == "graph")
        type = "shape";
    std::unique_ptr<Node> node;
    if (itemRef) {
        std::string pkg, item;
        if (!PackageReader::SplitURL(*itemRef, _pkg.name, pkg, item))
            _r.Fail(path + "/item", "bad item reference");
        // References inside this package can be checked at once, as the full item list is set
        // before the first check. An item of another package is looked up when it is built, so
        // that package may be loaded later.
        if (pkg == _pkg.name && !_pkg.items.contains(item)) {
            _r.Fail(path + "/item", "no item \"" + item + "\" in this package");
        }
        if (pkg == _pkg.name && item == owner)
            _r.Fail(path + "/item", "an item cannot contain itself");
        // Skipped in a checking run, so checking does not descend into the referenced item; an
        // item of this package is checked as an entry of its own.
        if (comp)
            node = BuildRef(pkg, item);
        ChildKeys(_r, def, path, kInstance);
        Instance(def, path, node.get());
    } else {
        if (comp)
            node = MakeType(type);
        TypeProps(type, def, path, node.get());
    }
    Common(def, path, node.get());
    // Recorded in a checking run as well, since transition targets are tested against this set.
    // Two children may share a name; the set keeps it once.
    const auto name = _r.String(def, "name", path);
    if (name && !name->empty())
        names.insert(*name);
    Node* raw = node.get();
    if (comp && raw)
        comp->AddChild(std::move(node));
    Gears(controllers, def, path, comp, raw);
}

// Does not return null: a failed reference is logged and replaced by an empty component, so the
// child's name, place and gears still have a node to go on. An item of this package is built by
// this same builder, one of another package by a new one inside CreateItem.
std::unique_ptr<Node> PackageBuilder::BuildRef(const std::string& pkg, const std::string& item) {
    std::unique_ptr<Node> node;
    if (pkg == _pkg.name) {
        node = Build(item);
    } else if (Package* other = Package::GetByName(pkg)) {
        node = other->CreateItem(item);
    }
    if (!node) {
        engine::Log::Write(engine::LogLevel::Error,
                           _pkg.file + ": cannot build \"ui://" + pkg + "/" + item + "\"");
        node = std::make_unique<Component>();
    }
    return node;
}

std::unique_ptr<Node> PackageBuilder::MakeType(const std::string& type) {
    if (type == "shape")
        return std::make_unique<Shape>();
    if (type == "text")
        return std::make_unique<Text>();
    if (type == "richtext")
        return std::make_unique<RichText>();
    if (type == "image")
        return std::make_unique<Image>();
    if (type == "loader")
        return std::make_unique<Loader>();
    if (type == "list")
        return std::make_unique<List>();
    if (type == "button")
        return std::make_unique<Button>();
    if (type == "progressBar")
        return std::make_unique<ProgressBar>();
    return std::make_unique<Component>();
}

// Overrides what the item set for itself. Text goes to a node of any class; title, icon, mode and
// selected reach a button alone and are otherwise read without effect.
void PackageBuilder::Instance(const json& def, const std::string& path, Node* node) {
    InstanceDef d;
    kInstance.Read(_r, def, path, &d);
    if (!node)
        return;
    if (d.text)
        node->SetText(*d.text);
    if (auto* b = node->As<Button>()) {
        if (d.title)
            b->SetTitle(*d.title);
        if (d.icon)
            b->SetIcon(*d.icon);
        // Set before the selection, so that SetSelected runs under the mode the instance ends up
        // with.
        if (d.mode)
            b->SetMode(*d.mode);
        if (d.selected)
            b->SetSelected(*d.selected);
    }
}

void PackageBuilder::TypeProps(const std::string& type, const json& def, const std::string& path,
                               Node* node) {
    if (type == "shape")
        return ShapeProps(def, path, node ? node->As<Shape>() : nullptr);
    if (type == "text" || type == "richtext")
        return Props(kText, def, path, node ? node->As<Text>() : nullptr);
    if (type == "image")
        return Props(kImage, def, path, node ? node->As<Image>() : nullptr);
    if (type == "loader")
        return LoaderProps(def, path, node ? node->As<Loader>() : nullptr);
    if (type == "list")
        return ListProps(def, path, node ? node->As<List>() : nullptr);
    // Takes component, button and progressBar children. Such a button admits "opaque" beside the
    // common keys; "mode" or "downScale" on it fails, as kPlain has neither.
    Props(kPlain, def, path, node ? node->As<Component>() : nullptr);
}

void PackageBuilder::ShapeProps(const json& def, const std::string& path, Shape* s) {
    ChildKeys(_r, def, path, kShape);
    ShapeDef d;
    kShape.Read(_r, def, path, &d);
    // The checks come before the null test so that they also run without a shape to draw. A
    // polygon with 2 points fails; points on a rect are read and not used.
    if (d.kind == "polygon" && d.points.size() < 3)
        _r.Fail(path + "/points", "a polygon needs 3 points or more");
    if (d.kind != "rect" && d.kind != "ellipse" && d.kind != "polygon") {
        _r.Fail(path + "/shape", "unknown shape \"" + d.kind + "\" (rect, ellipse or polygon)");
    }
    if (!s)
        return;
    s->SetFeather(d.feather);
    if (d.kind == "rect")
        s->DrawRect(d.lineSize, d.line, d.fill, d.radius);
    if (d.kind == "ellipse")
        s->DrawEllipse(d.lineSize, d.line, d.fill);
    if (d.kind == "polygon")
        s->DrawPolygon(d.points, d.fill, d.lineSize, d.line);
}

void PackageBuilder::LoaderProps(const json& def, const std::string& path, Loader* l) {
    Props(kLoader, def, path, l);
    // Left in a builder field for Common, which runs next for the same child and sets the size
    // first. Child builds no other item between the two steps, so one field is enough.
    if (l)
        _pendingLoaderURL = _r.String(def, "url", path).value_or("");
}

void PackageBuilder::ListProps(const json& def, const std::string& path, List* l) {
    Props(kList, def, path, l);
    const auto item = _r.String(def, "defaultItem", path);
    std::string pkg, name;
    if (item) {
        if (!PackageReader::SplitURL(*item, _pkg.name, pkg, name))
            _r.Fail(path + "/defaultItem", "bad item reference");
        if (pkg == _pkg.name && !_pkg.items.contains(name)) {
            _r.Fail(path + "/defaultItem", "no item \"" + name + "\" in this package");
        }
    }
    if (!l)
        return;
    if (item)
        l->defaultItem = Package::GetItemURL(pkg, name);
    // The fraction is dropped, 3.8 giving 3, and 0 or less makes no items, as Common asks for more
    // than 0.
    _pendingItems = static_cast<int>(_r.Number(def, "items", path).value_or(0));
}

void PackageBuilder::Common(const json& def, const std::string& path, Node* n) {
    kCommon.Read(_r, def, path, n);
    if (!n)
        return;
    // Content that depends on the final size.
    if (auto* l = n->As<Loader>(); l && !_pendingLoaderURL.empty())
        l->SetURL(_pendingLoaderURL);
    if (auto* l = n->As<List>(); l && _pendingItems > 0)
        l->SetNumItems(_pendingItems);
    // Without this an instanced list, which does not pass through ListProps, would take over the
    // count left by an earlier list child.
    _pendingLoaderURL.clear();
    _pendingItems = 0;
}

void PackageBuilder::Gears(const std::set<std::string>& controllers, const json& def,
                           const std::string& path, Component* comp, Node* child) {
    const json* gears = _r.Get(def, "gears");
    if (!gears)
        return;
    _r.Object(*gears, path + "/gears");
    // The nesting is controller, page, properties: {"tab": {"open": {"alpha": 1}}} gives one
    // GearDef for "tab" with one page state. A child with gears on two controllers gets two
    // GearDefs.
    for (auto it = gears->begin(); it != gears->end(); ++it) {
        const std::string gpath = path + "/gears/" + it.key();
        if (!controllers.count(it.key()))
            _r.Fail(gpath, "no controller \"" + it.key() + "\"");
        _r.Object(*it, gpath);
        GearDef gear;
        gear.controller = it.key();
        for (auto page = it->begin(); page != it->end(); ++page) {
            const std::string ppath = gpath + "/" + page.key();
            _r.Object(*page, ppath);
            _r.Keys(*page, ppath, [](const std::string& key) { return kGearPage.Has(key); });
            kGearPage.Read(_r, *page, ppath, &gear.pages[page.key()]);
        }
        if (comp && child)
            comp->AddGear(child, gear);
    }
}

void PackageBuilder::Transition(const std::set<std::string>& children, const json& def,
                                const std::string& path, Component* comp) {
    _r.Object(def, path);
    _r.Keys(def, path, [](const std::string& key) {
        return key == "items" || key == "labels" || kTransition.Has(key);
    });
    TransitionDef t;
    kTransition.Read(_r, def, path, &t);
    if (const json* labels = _r.Get(def, "labels")) {
        _r.Object(*labels, path + "/labels");
        for (auto it = labels->begin(); it != labels->end(); ++it) {
            if (!it->is_number())
                _r.Fail(path + "/labels/" + it.key(), "expected a time in seconds");
            t.labels[it.key()] = it->get<float>();
        }
    }
    if (const json* items = _r.Get(def, "items")) {
        _r.Array(*items, path + "/items");
        for (size_t i = 0; i < items->size(); ++i) {
            t.items.push_back(
                TransitionItem(children, (*items)[i], path + "/items/" + std::to_string(i)));
        }
    }
    if (comp)
        comp->AddTransition(t);
}

TransitionItemDef PackageBuilder::TransitionItem(const std::set<std::string>& children,
                                                 const json& def, const std::string& path) {
    _r.Object(def, path);
    _r.Keys(def, path, {"time", "target", "prop", "from", "to", "value", "duration", "ease"});
    TransitionItemDef item;
    item.time = _r.Number(def, "time", path).value_or(0);
    item.target = _r.String(def, "target", path).value_or("");
    // The set holds the direct children of this item, so a target with a dot in it, such as
    // "panel.icon", passes without a lookup, and so does an empty one.
    if (!item.target.empty() && item.target.find('.') == std::string::npos &&
        !children.count(item.target)) {
        _r.Fail(path + "/target", "no child \"" + item.target + "\"");
    }
    const auto prop = _r.Choice(def, "prop", path, kProps);
    if (!prop)
        _r.Fail(path + "/prop", "an item needs a property");
    item.prop = *prop;
    const json* from = _r.Get(def, "from");
    const json* to = _r.Get(def, "to");
    const json* value = _r.Get(def, "value");
    // A tween needs both ends. "from" with "value" but no "to" is a plain set, and with both ends
    // present "value" is ignored.
    item.tween = from && to;
    if (!item.tween && !value)
        _r.Fail(path, "an item needs \"from\" and \"to\", or \"value\"");
    if (item.tween && item.prop == TweenProp::Visible)
        _r.Fail(path + "/from", "visible is set, not tweened");
    item.duration = _r.Number(def, "duration", path).value_or(0);
    if (item.tween && item.duration <= 0)
        _r.Fail(path + "/duration", "a tween needs a duration above 0");
    if (const auto ease = _r.String(def, "ease", path)) {
        const auto e = ParseEase(*ease);
        if (!e)
            _r.Fail(path + "/ease", "unknown ease \"" + *ease + "\"");
        item.ease = *e;
    }
    // A plain set puts its value in `to`, the same field a tween ends on, and leaves `from` as it
    // was made.
    if (item.tween) {
        Value(*from, item.prop, path + "/from", item.from);
        Value(*to, item.prop, path + "/to", item.to);
    } else {
        Value(*value, item.prop, path + "/value", item.to);
    }
    return item;
}

// Fills as many of the four floats as the property has: 2 for xy, size and scale, 1 for rotation,
// alpha and visible, 4 for a colour. The others keep their values, so code that uses the array
// must go by prop.
void PackageBuilder::Value(const json& v, TweenProp prop, const std::string& path, float out[4]) {
    switch (prop) {
        case TweenProp::XY:
        case TweenProp::Size:
        case TweenProp::Scale: {
            const glm::vec2 p = _r.PairValue(v, path);
            out[0] = p.x, out[1] = p.y;
            return;
        }
        case TweenProp::Rotation:
        case TweenProp::Alpha:
            if (!v.is_number())
                _r.Fail(path, "expected a number");
            out[0] = v.get<float>();
            return;
        case TweenProp::Color: {
            const Color c = _r.ColorValue(v, path);
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            return;
        }
        case TweenProp::Visible:
            if (!v.is_boolean())
                _r.Fail(path, "expected true or false");
            out[0] = v.get<bool>() ? 1.0f : 0.0f;
            return;
    }
}

}  // namespace gui
