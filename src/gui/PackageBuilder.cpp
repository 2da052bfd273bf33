#include "gui/PackageBuilder.h"

#include <glm/vec4.hpp>

#include "engine/Log.h"
#include "gui/ProgressBar.h"
#include "gui/RichText.h"

namespace gui {

using nlohmann::json;

namespace {

constexpr int kMaxNesting = 32;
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
const std::map<std::string, std::string> kKinds = {{"component", "component"},
                                                   {"button", "button"},
                                                   {"list", "list"},
                                                   {"progressBar", "progressBar"}};
const std::set<std::string> kTypes = {"shape", "text",      "richtext", "image",       "loader",
                                      "list",  "component", "button",   "progressBar", "graph"};

const std::initializer_list<const char*> kCommonKeys = {
    "type",   "name",      "item",         "xy",       "z",          "size",
    "pivot",  "anchor",    "scale",        "rotation", "alpha",      "visible",
    "grayed", "touchable", "sortingOrder", "gears",    "fullScreen", "layer"};

}  // namespace

std::unique_ptr<Node> PackageBuilder::Build(const std::string& item) {
    auto it = _pkg.items.find(item);
    if (it == _pkg.items.end())
        return nullptr;
    if (g_depth >= kMaxNesting) {
        engine::Log::Write(engine::LogLevel::Error,
                           _pkg.file + ": items nest too deep at \"" + item + "\"");
        return nullptr;
    }
    struct Depth {
        Depth() { ++g_depth; }
        ~Depth() { --g_depth; }
    } depth;
    const std::string url = Package::GetItemURL(_pkg.name, item);
    std::unique_ptr<Component> comp;
    auto ext = _extensions.find(url);
    if (ext != _extensions.end() && ext->second)
        comp = ext->second();
    if (!comp)
        comp = MakeKind(_r.String(*it, "kind", "").value_or("component"));
    comp->SetResourceURL(url);
    comp->SetName(item);
    BuildContent(item, *it, "/components/" + item, comp.get());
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
    _r.Keys(def, path,
            {"kind", "size", "opaque", "controllers", "children", "transitions", "mode",
             "downScale", "sound", "pivot"});
    _r.Choice(def, "kind", path, kKinds);
    const auto size = _r.Pair(def, "size", path);
    const auto opaque = _r.Bool(def, "opaque", path);
    const auto pivot = _r.Pair(def, "pivot", path);
    if (comp && size)
        comp->SetSize(size->x, size->y);
    if (comp && opaque)
        comp->SetOpaque(*opaque);
    if (comp && pivot)
        comp->SetPivot(pivot->x, pivot->y);
    ButtonProps(def, path, comp ? comp->As<Button>() : nullptr);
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

void PackageBuilder::ButtonProps(const json& def, const std::string& path, Button* b) {
    const auto mode = _r.Choice(def, "mode", path, kMode);
    const auto down = _r.Number(def, "downScale", path);
    const auto sound = _r.Bool(def, "sound", path);
    if (!b)
        return;
    if (mode)
        b->SetMode(*mode);
    if (down)
        b->SetDownScale(*down);
    if (sound)
        b->SetSoundEnabled(*sound);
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
    if (list.empty())
        _r.Fail(path + "/pages", "a controller needs at least one page");
    const int selected = static_cast<int>(_r.Number(def, "selected", path).value_or(0));
    if (selected < 0 || selected >= static_cast<int>(list.size())) {
        _r.Fail(path + "/selected", "no page " + std::to_string(selected));
    }
    if (!comp)
        return;
    gui::Controller* c = comp->AddController(*name, list);
    c->SetSelectedIndex(selected);
}

void PackageBuilder::Child(const std::string& owner, const std::set<std::string>& controllers,
                           std::set<std::string>& names, const json& def, const std::string& path,
                           Component* comp) {
    _r.Object(def, path);
    const auto itemRef = _r.String(def, "item", path);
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
        if (pkg == _pkg.name && !_pkg.items.contains(item)) {
            _r.Fail(path + "/item", "no item \"" + item + "\" in this package");
        }
        if (pkg == _pkg.name && item == owner)
            _r.Fail(path + "/item", "an item cannot contain itself");
        if (comp)
            node = BuildRef(pkg, item);
        _r.Keys(def, path, kCommonKeys, {"title", "icon", "selected", "text", "mode"});
        Instance(def, path, node.get());
    } else {
        if (comp)
            node = MakeType(type);
        TypeProps(type, def, path, node.get());
    }
    Common(def, path, node.get());
    const auto name = _r.String(def, "name", path);
    if (name && !name->empty())
        names.insert(*name);
    Node* raw = node.get();
    if (comp && raw)
        comp->AddChild(std::move(node));
    Gears(controllers, def, path, comp, raw);
}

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

void PackageBuilder::Instance(const json& def, const std::string& path, Node* node) {
    const auto title = _r.String(def, "title", path);
    const auto icon = _r.String(def, "icon", path);
    const auto selected = _r.Bool(def, "selected", path);
    const auto text = _r.String(def, "text", path);
    const auto mode = _r.Choice(def, "mode", path, kMode);
    if (!node)
        return;
    if (text)
        node->SetText(*text);
    if (auto* b = node->As<Button>()) {
        if (title)
            b->SetTitle(*title);
        if (icon)
            b->SetIcon(*icon);
        if (mode)
            b->SetMode(*mode);
        if (selected)
            b->SetSelected(*selected);
    }
}

void PackageBuilder::TypeProps(const std::string& type, const json& def, const std::string& path,
                               Node* node) {
    if (type == "shape")
        return ShapeProps(def, path, node ? node->As<Shape>() : nullptr);
    if (type == "text" || type == "richtext")
        return TextProps(def, path, node ? node->As<Text>() : nullptr);
    if (type == "image")
        return ImageProps(def, path, node ? node->As<Image>() : nullptr);
    if (type == "loader")
        return LoaderProps(def, path, node ? node->As<Loader>() : nullptr);
    if (type == "list")
        return ListProps(def, path, node ? node->As<List>() : nullptr);
    _r.Keys(def, path, kCommonKeys, {"opaque"});
    const auto opaque = _r.Bool(def, "opaque", path);
    if (auto* c = node ? node->As<Component>() : nullptr; c && opaque)
        c->SetOpaque(*opaque);
}

void PackageBuilder::ShapeProps(const json& def, const std::string& path, Shape* s) {
    _r.Keys(def, path, kCommonKeys,
            {"shape", "fill", "lineSize", "lineColor", "radius", "points", "feather"});
    const std::string kind = _r.String(def, "shape", path).value_or("rect");
    const Color fill = _r.ColorOf(def, "fill", path).value_or(Color{});
    const float lineSize = _r.Number(def, "lineSize", path).value_or(0);
    const Color line = _r.ColorOf(def, "lineColor", path).value_or(Color{0, 0, 0, 1});
    const float radius = _r.Number(def, "radius", path).value_or(0);
    const float feather = _r.Number(def, "feather", path).value_or(0);
    std::vector<glm::vec2> points;
    if (const json* p = _r.Get(def, "points")) {
        _r.Array(*p, path + "/points");
        for (size_t i = 0; i < p->size(); ++i) {
            points.push_back(_r.PairValue((*p)[i], path + "/points/" + std::to_string(i)));
        }
    }
    if (kind == "polygon" && points.size() < 3)
        _r.Fail(path + "/points", "a polygon needs 3 points or more");
    if (kind != "rect" && kind != "ellipse" && kind != "polygon") {
        _r.Fail(path + "/shape", "unknown shape \"" + kind + "\" (rect, ellipse or polygon)");
    }
    if (!s)
        return;
    s->SetFeather(feather);
    if (kind == "rect")
        s->DrawRect(lineSize, line, fill, radius);
    if (kind == "ellipse")
        s->DrawEllipse(lineSize, line, fill);
    if (kind == "polygon")
        s->DrawPolygon(points, fill, lineSize, line);
}

void PackageBuilder::TextProps(const json& def, const std::string& path, Text* t) {
    _r.Keys(def, path, kCommonKeys,
            {"text", "fontSize", "color", "bold", "align", "valign", "autoSize", "singleLine",
             "stroke", "strokeColor", "shadow", "shadowColor", "lineSpacing"});
    const auto text = _r.String(def, "text", path);
    const auto size = _r.Number(def, "fontSize", path);
    const auto color = _r.ColorOf(def, "color", path);
    const auto bold = _r.Bool(def, "bold", path);
    const auto align = _r.Choice(def, "align", path, kAlignH);
    const auto valign = _r.Choice(def, "valign", path, kAlignV);
    const auto autoSize = _r.Choice(def, "autoSize", path, kAutoSize);
    const auto single = _r.Bool(def, "singleLine", path);
    const auto stroke = _r.Number(def, "stroke", path);
    const auto strokeColor = _r.ColorOf(def, "strokeColor", path);
    const auto shadow = _r.Pair(def, "shadow", path);
    const auto shadowColor = _r.ColorOf(def, "shadowColor", path);
    const auto spacing = _r.Number(def, "lineSpacing", path);
    if (!t)
        return;
    if (size)
        t->SetFontSize(*size);
    if (color)
        t->SetColor(*color);
    if (bold)
        t->SetBold(*bold);
    if (align)
        t->SetAlign(*align);
    if (valign)
        t->SetVerticalAlign(*valign);
    if (autoSize)
        t->SetAutoSize(*autoSize);
    if (single)
        t->SetSingleLine(*single);
    if (stroke)
        t->SetStroke(*stroke, strokeColor.value_or(Color{0, 0, 0, 1}));
    if (shadow)
        t->SetShadow(*shadow, shadowColor.value_or(Color{0, 0, 0, 0.5f}));
    if (spacing)
        t->SetLineSpacing(*spacing);
    if (text)
        t->SetText(*text);
}

void PackageBuilder::ImageProps(const json& def, const std::string& path, Image* i) {
    _r.Keys(def, path, kCommonKeys, {"src", "color"});
    const auto src = _r.String(def, "src", path);
    const auto color = _r.ColorOf(def, "color", path);
    if (!i)
        return;
    if (color)
        i->SetColor(*color);
    if (src)
        i->SetSource(*src);
}

void PackageBuilder::LoaderProps(const json& def, const std::string& path, Loader* l) {
    _r.Keys(def, path, kCommonKeys, {"url", "fill", "color"});
    const auto url = _r.String(def, "url", path);
    const auto fill = _r.Choice(def, "fill", path, kFill);
    const auto color = _r.ColorOf(def, "color", path);
    if (!l)
        return;
    if (fill)
        l->SetFill(*fill);
    if (color)
        l->SetColor(*color);
    _pendingLoaderURL = url.value_or("");
}

void PackageBuilder::ListProps(const json& def, const std::string& path, List* l) {
    _r.Keys(def, path, kCommonKeys,
            {"defaultItem", "layout", "columns", "lines", "columnGap", "lineGap", "padding",
             "items", "fade"});
    const auto item = _r.String(def, "defaultItem", path);
    const auto layout = _r.Choice(def, "layout", path, kLayout);
    const auto columns = _r.Number(def, "columns", path);
    const auto lines = _r.Number(def, "lines", path);
    const auto columnGap = _r.Number(def, "columnGap", path);
    const auto lineGap = _r.Number(def, "lineGap", path);
    const auto items = _r.Number(def, "items", path);
    const auto fade = _r.Number(def, "fade", path);
    glm::vec4 padding{0, 0, 0, 0};
    if (const json* p = _r.Get(def, "padding")) {
        if (!p->is_array() || p->size() != 4)
            _r.Fail(path + "/padding", "expected [top, right, bottom, left]");
        for (int i = 0; i < 4; ++i) {
            if (!(*p)[i].is_number())
                _r.Fail(path + "/padding/" + std::to_string(i), "expected a number");
            padding[i] = (*p)[i].get<float>();
        }
    }
    if (item) {
        std::string pkg, name;
        if (!PackageReader::SplitURL(*item, _pkg.name, pkg, name))
            _r.Fail(path + "/defaultItem", "bad item reference");
        if (pkg == _pkg.name && !_pkg.items.contains(name)) {
            _r.Fail(path + "/defaultItem", "no item \"" + name + "\" in this package");
        }
    }
    if (!l)
        return;
    if (item) {
        std::string pkg, name;
        PackageReader::SplitURL(*item, _pkg.name, pkg, name);
        l->defaultItem = Package::GetItemURL(pkg, name);
    }
    if (layout)
        l->SetLayout(*layout);
    if (columns)
        l->SetColumnCount(static_cast<int>(*columns));
    if (lines)
        l->SetLineCount(static_cast<int>(*lines));
    l->SetGaps(columnGap.value_or(0), lineGap.value_or(0));
    l->SetPadding(padding[0], padding[1], padding[2], padding[3]);
    l->SetFade(fade.value_or(0));
    _pendingItems = items ? static_cast<int>(*items) : 0;
}

void PackageBuilder::Common(const json& def, const std::string& path, Node* n) {
    const auto name = _r.String(def, "name", path);
    const auto xy = _r.Pair(def, "xy", path);
    const auto z = _r.Number(def, "z", path);
    const auto size = _r.Pair(def, "size", path);
    const auto pivot = _r.Pair(def, "pivot", path);
    const auto anchor = _r.Bool(def, "anchor", path);
    const auto scale = _r.Pair(def, "scale", path);
    const auto rotation = _r.Number(def, "rotation", path);
    const auto alpha = _r.Number(def, "alpha", path);
    const auto visible = _r.Bool(def, "visible", path);
    const auto grayed = _r.Bool(def, "grayed", path);
    const auto touchable = _r.Bool(def, "touchable", path);
    const auto order = _r.Number(def, "sortingOrder", path);
    const auto full = _r.Bool(def, "fullScreen", path);
    const auto layer = _r.String(def, "layer", path);
    if (!n)
        return;
    if (name)
        n->SetName(*name);
    if (size)
        n->SetSize(size->x, size->y);
    if (pivot || anchor) {
        const glm::vec2 p = pivot.value_or(glm::vec2{n->pivotX(), n->pivotY()});
        n->SetPivot(p.x, p.y, anchor.value_or(false));
    }
    if (xy)
        n->SetPosition(xy->x, xy->y, z.value_or(0));
    if (scale)
        n->SetScale(scale->x, scale->y);
    if (rotation)
        n->SetRotation(*rotation);
    if (alpha)
        n->SetAlpha(*alpha);
    if (visible)
        n->SetVisible(*visible);
    if (grayed)
        n->SetGrayed(*grayed);
    if (touchable)
        n->SetTouchable(*touchable);
    if (order)
        n->SetSortingOrder(static_cast<int>(*order));
    if (full && *full)
        n->MakeFullScreen();
    if (layer)
        n->SetLayer(*layer);
    // Content that depends on the final size.
    if (auto* l = n->As<Loader>(); l && !_pendingLoaderURL.empty())
        l->SetURL(_pendingLoaderURL);
    if (auto* l = n->As<List>(); l && _pendingItems > 0)
        l->SetNumItems(_pendingItems);
    _pendingLoaderURL.clear();
    _pendingItems = 0;
}

void PackageBuilder::Gears(const std::set<std::string>& controllers, const json& def,
                           const std::string& path, Component* comp, Node* child) {
    const json* gears = _r.Get(def, "gears");
    if (!gears)
        return;
    _r.Object(*gears, path + "/gears");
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
            _r.Keys(*page, ppath, {"visible", "display", "text", "color", "xy", "alpha", "grayed"});
            GearState s;
            s.visible = _r.Bool(*page, "visible", ppath);
            s.display = _r.Bool(*page, "display", ppath);
            s.text = _r.String(*page, "text", ppath);
            s.color = _r.ColorOf(*page, "color", ppath);
            s.xy = _r.Pair(*page, "xy", ppath);
            s.alpha = _r.Number(*page, "alpha", ppath);
            s.grayed = _r.Bool(*page, "grayed", ppath);
            gear.pages[page.key()] = s;
        }
        if (comp && child)
            comp->AddGear(child, gear);
    }
}

void PackageBuilder::Transition(const std::set<std::string>& children, const json& def,
                                const std::string& path, Component* comp) {
    _r.Object(def, path);
    _r.Keys(def, path, {"name", "items", "labels", "autoPlay", "repeat", "delay"});
    TransitionDef t;
    t.name = _r.String(def, "name", path).value_or("");
    if (t.name.empty())
        _r.Fail(path + "/name", "a transition needs a name");
    t.autoPlay = _r.Bool(def, "autoPlay", path).value_or(false);
    t.autoPlayTimes = static_cast<int>(_r.Number(def, "repeat", path).value_or(1));
    t.autoPlayDelay = _r.Number(def, "delay", path).value_or(0);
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
    if (item.tween) {
        Value(*from, item.prop, path + "/from", item.from);
        Value(*to, item.prop, path + "/to", item.to);
    } else {
        Value(*value, item.prop, path + "/value", item.to);
    }
    return item;
}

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
