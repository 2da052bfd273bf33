/*
 * Turns JSON text into linked bones, slots and animations, and samples keyframe timelines at
 * playback. Parse reads bones first, then slots, then animations, because each later part resolves
 * names to indices in the parts already stored. The small readers supply defaults for missing keys
 * and throw on wrong types or broken references; Parse catches this and returns null, so a caller
 * never receives half-read data. Bones and slots are therefore linked by checked indices, and a
 * parsed timeline has at least one keyframe in time order, which Sample relies on.
 */
#include "gui/skeletal/SkeletonData.h"
#include "engine/JsonDepth.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace gui {

namespace {

using nlohmann::json;

// Malformed data ends the parse with this message.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The contains test must come first: on a const json, operator[] with a missing key is undefined.
// A key that is present with another type is an error, not a reason to use the default.
float Num(const json& j, const char* key, float def) {
    if (!j.contains(key))
        return def;
    if (!j[key].is_number())
        throw DataError(std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

std::string Str(const json& j, const char* key, const std::string& def = {}) {
    if (!j.contains(key))
        return def;
    if (!j[key].is_string())
        throw DataError(std::string("\"") + key + "\" must be a string");
    return j[key].get<std::string>();
}

Color ColorOf(const json& j, const char* key) {
    const std::string text = Str(j, key, "#ffffffff");
    auto c = Color::Parse(text);
    if (!c)
        throw DataError("bad colour \"" + text + "\"");
    return *c;
}

const json& ArrayOf(const json& j, const char* key) {
    // Static because a reference to it is returned and must outlive the call.
    static const json empty = json::array();
    if (!j.contains(key))
        return empty;
    if (!j[key].is_array())
        throw DataError(std::string("\"") + key + "\" must be an array");
    return j[key];
}

const json& ObjectOf(const json& j, const char* key) {
    static const json empty = json::object();
    if (!j.contains(key))
        return empty;
    if (!j[key].is_object())
        throw DataError(std::string("\"") + key + "\" must be an object");
    return j[key];
}

int IndexOf(const SkeletonData& d, const std::string& name, bool bone) {
    const int i = bone ? d.FindBone(name) : d.FindSlot(name);
    // A failed lookup ends the parse here, so the -1 of FindBone or FindSlot is not stored as an
    // index.
    if (i < 0)
        throw DataError(std::string(bone ? "unknown bone \"" : "unknown slot \"") + name + "\"");
    return i;
}

BoneData ReadBone(const json& j, const SkeletonData& d) {
    BoneData b;
    b.name = Str(j, "name");
    if (b.name.empty())
        throw DataError("a bone needs a name");
    // The bone being read is not in d yet, so a match is an earlier one. Unique names matter
    // because FindBone stops at the first match.
    if (d.FindBone(b.name) >= 0)
        throw DataError("duplicate bone \"" + b.name + "\"");
    // A parent must come first, which also rules out cycles.
    if (j.contains("parent"))
        b.parent = IndexOf(d, Str(j, "parent"), true);
    b.x = Num(j, "x", 0);
    b.y = Num(j, "y", 0);
    b.rotation = Num(j, "rotation", 0);
    b.scaleX = Num(j, "scaleX", 1);
    b.scaleY = Num(j, "scaleY", 1);
    return b;
}

AttachmentType TypeOf(const std::string& type) {
    if (type == "ellipse")
        return AttachmentType::Ellipse;
    if (type == "ring")
        return AttachmentType::Ring;
    if (type == "polygon")
        return AttachmentType::Polygon;
    if (type == "image")
        return AttachmentType::Image;
    throw DataError("unknown attachment type \"" + type + "\"");
}

AttachmentData ReadAttachment(const std::string& name, const json& j) {
    if (!j.is_object())
        throw DataError("attachment \"" + name + "\" must be an object");
    AttachmentData a;
    a.name = name;
    a.type = TypeOf(Str(j, "type", "ellipse"));
    a.x = Num(j, "x", 0);
    a.y = Num(j, "y", 0);
    a.width = Num(j, "width", 0);
    // Height falls back to width: a width of 40 alone gives a 40 by 40 shape, so a circle needs
    // one number.
    a.height = Num(j, "height", a.width);
    a.thickness = Num(j, "thickness", 0);
    a.image = Str(j, "image");
    a.color = ColorOf(j, "color");
    const json& pts = ArrayOf(j, "points");
    // An even count is what keeps pts[i + 1] below in range.
    if (pts.size() % 2 != 0)
        throw DataError("polygon \"" + name + "\" needs x, y pairs");
    for (size_t i = 0; i < pts.size(); i += 2) {
        if (!pts[i].is_number() || !pts[i + 1].is_number())
            throw DataError("polygon \"" + name + "\" points must be numbers");
        a.points.push_back({pts[i].get<float>(), pts[i + 1].get<float>()});
    }
    if (a.type == AttachmentType::Polygon && a.points.size() < 3)
        throw DataError("polygon \"" + name + "\" needs at least 3 points");
    if (a.type == AttachmentType::Image && a.image.empty())
        throw DataError("image \"" + name + "\" needs an image");
    return a;
}

SlotData ReadSlot(const json& j, const json& attachments, const SkeletonData& d) {
    SlotData s;
    s.name = Str(j, "name");
    if (s.name.empty())
        throw DataError("a slot needs a name");
    if (d.FindSlot(s.name) >= 0)
        throw DataError("duplicate slot \"" + s.name + "\"");
    s.bone = IndexOf(d, Str(j, "bone"), true);
    s.color = ColorOf(j, "color");
    // json objects iterate in key order, so attachment indices follow the sorted names, not the
    // order in the text. A slot without an entry here has no attachments.
    for (const auto& [name, a] : ObjectOf(attachments, s.name.c_str()).items())
        s.attachments.push_back(ReadAttachment(name, a));
    const std::string setup = Str(j, "attachment");
    if (!setup.empty()) {
        auto it = std::find_if(s.attachments.begin(), s.attachments.end(),
                               [&](const AttachmentData& a) { return a.name == setup; });
        if (it == s.attachments.end())
            throw DataError("slot \"" + s.name + "\" has no attachment \"" + setup + "\"");
        // With attachments arm and leg, a setup of leg stores 1. Without a setup name the field
        // keeps -1 and the slot starts empty.
        s.attachment = static_cast<int>(it - s.attachments.begin());
    }
    return s;
}

Keyframe ReadKeyframe(const json& j, TimelineType type) {
    if (!j.is_object())
        throw DataError("a keyframe must be an object");
    Keyframe k;
    k.time = Num(j, "time", 0);
    if (k.time < 0)
        throw DataError("keyframe times cannot be negative");
    const std::string curve = Str(j, "curve", "linear");
    if (curve == "stepped")
        k.curve = CurveType::Stepped;
    else if (curve != "linear")
        throw DataError("unknown curve \"" + curve + "\"");
    // Missing components get the neutral value for their type: 0 for an offset or angle, 1 for a
    // scale. Components a type does not use stay 0.
    switch (type) {
        case TimelineType::Translate:
            k.values[0] = Num(j, "x", 0);
            k.values[1] = Num(j, "y", 0);
            break;
        case TimelineType::Scale:
            k.values[0] = Num(j, "x", 1);
            k.values[1] = Num(j, "y", 1);
            break;
        case TimelineType::Rotate:
            k.values[0] = Num(j, "angle", 0);
            break;
        case TimelineType::Color: {
            const Color c = ColorOf(j, "color");
            k.values[0] = c.r;
            k.values[1] = c.g;
            k.values[2] = c.b;
            k.values[3] = c.a;
            break;
        }
    }
    return k;
}

Timeline ReadTimeline(TimelineType type, int target, const json& frames) {
    if (!frames.is_array() || frames.empty())
        throw DataError("a timeline needs keyframes");
    Timeline t;
    t.type = type;
    t.target = target;
    for (const json& f : frames) t.frames.push_back(ReadKeyframe(f, type));
    // Stable, so keyframes with equal times keep their order in the text. Sample then jumps: with
    // times 0, 1, 1 it heads for the second keyframe before 1 and takes the third from 1 on.
    std::stable_sort(t.frames.begin(), t.frames.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return t;
}

AnimationData ReadAnimation(const std::string& name, const json& j, const SkeletonData& d) {
    if (!j.is_object())
        throw DataError("animation \"" + name + "\" must be an object");
    AnimationData a;
    a.name = name;
    static const std::pair<const char*, TimelineType> boneTimelines[] = {
        {"translate", TimelineType::Translate},
        {"rotate", TimelineType::Rotate},
        {"scale", TimelineType::Scale}};
    for (const auto& [bone, timelines] : ObjectOf(j, "bones").items()) {
        const int index = IndexOf(d, bone, true);
        // Going through this table fixes the order as translate, rotate, scale; other keys under a
        // bone are ignored.
        for (const auto& [key, type] : boneTimelines)
            if (timelines.contains(key))
                a.timelines.push_back(ReadTimeline(type, index, timelines[key]));
    }
    for (const auto& [slot, timelines] : ObjectOf(j, "slots").items()) {
        const int index = IndexOf(d, slot, false);
        if (timelines.contains("color"))
            a.timelines.push_back(ReadTimeline(TimelineType::Color, index, timelines["color"]));
    }
    // The back frame exists and is the latest, since ReadTimeline refuses empty lists and sorts.
    // Timelines ending at 0.5 and 1.2 give a duration of 1.2.
    for (const Timeline& t : a.timelines) a.duration = std::max(a.duration, t.frames.back().time);
    return a;
}

}  // namespace

void Timeline::Sample(float time, float out[4]) const {
    // Finds the first keyframe strictly later than time, so a time exactly on a keyframe counts as
    // having reached it.
    auto next = std::upper_bound(frames.begin(), frames.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == frames.begin() || next == frames.end()) {
        const Keyframe& k = next == frames.begin() ? frames.front() : frames.back();
        std::copy(k.values, k.values + 4, out);
        return;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // Stepped belongs to the earlier keyframe and holds its values until the next. Linear from 10
    // at time 1 to 30 at time 3, sampled at 1.5, gives t = 0.25 and the value 15.
    const float t = a.curve == CurveType::Stepped || span <= 0 ? 0.0f : (time - a.time) / span;
    for (int i = 0; i < 4; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    try {
        if (auto tooDeep = engine::JsonDepth::Check(text))
            throw DataError(*tooDeep);
        const json root = json::parse(text);
        if (!root.is_object())
            throw DataError("skeleton data must be a JSON object");
        data->_name = Str(ObjectOf(root, "skeleton"), "name");
        for (const json& b : ArrayOf(root, "bones")) data->_bones.push_back(ReadBone(b, *data));
        if (data->_bones.empty())
            throw DataError("a skeleton needs at least one bone");
        // Keyed by slot name and looked up from each slot, so an entry for an unknown slot is
        // passed over without an error.
        const json& attachments = ObjectOf(root, "attachments");
        for (const json& s : ArrayOf(root, "slots"))
            data->_slots.push_back(ReadSlot(s, attachments, *data));
        for (const auto& [name, a] : ObjectOf(root, "animations").items())
            data->_animations.push_back(ReadAnimation(name, a, *data));
    } catch (const std::exception& e) {
        // json type errors surface here too: a bone that is not an object, etc.
        if (error)
            *error = e.what();
        // The partly filled data is released with its only shared_ptr.
        return nullptr;
    }
    return data;
}

int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own vector, so it is valid only while the SkeletonData
// lives.
const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
    for (const AnimationData& a : _animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

}  // namespace gui
