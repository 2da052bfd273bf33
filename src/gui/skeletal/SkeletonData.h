#pragma once
// The shared, read-only description of a skeletal animation, read from our JSON format (see
// README.md beside this file): bones in a hierarchy with their set-up pose, slots (draw order)
// with attachments drawn as shapes or images, and named animations made of keyframe timelines
// for bone translation, rotation, scale and slot colour.
//
//   std::string error;
//   auto data = gui::SkeletonData::Parse(jsonText, &error);   // null with `error` on bad data
//   gui::Skeleton skeleton(data);                              // one posed instance
//
// Skeleton space is in scene units with y up and rotations counter-clockwise in degrees.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "gui/Color.h"

namespace gui {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, always before this one; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

enum class AttachmentType : int { Ellipse, Ring, Polygon, Image };

struct AttachmentData {
    std::string name;
    AttachmentType type = AttachmentType::Ellipse;
    float x = 0, y = 0;             // offset from the bone
    float width = 0, height = 0;    // ellipse and image size; ring: width is the diameter
    float thickness = 0;            // ring line width
    std::vector<glm::vec2> points;  // polygon outline in bone space
    std::string image;              // image resource name
    Color color;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    int attachment = -1;  // set-up attachment (index into attachments), -1: empty
    std::vector<AttachmentData> attachments;
};

enum class TimelineType : int { Translate, Rotate, Scale, Color };
enum class CurveType : int { Linear, Stepped };

struct Keyframe {
    float time = 0;
    float values[4] = {0, 0, 0, 0};  // translate/scale: x, y; rotate: angle; colour: r, g, b, a
    CurveType curve = CurveType::Linear;
};

struct Timeline {
    TimelineType type = TimelineType::Translate;
    int target = 0;                // bone index, or slot index for colour
    std::vector<Keyframe> frames;  // sorted by time, at least one
    // The values at `time` (held before the first and after the last frame).
    void Sample(float time, float out[4]) const;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the last keyframe's time
    std::vector<Timeline> timelines;
};

class SkeletonData {
  public:
    // Reads the JSON text; null (with a message in *error when given) on malformed data.
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, std::string* error);

    const std::string& name() const { return _name; }
    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<AnimationData>& animations() const { return _animations; }
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const AnimationData* FindAnimation(const std::string& name) const;

  private:
    std::string _name;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<AnimationData> _animations;
};

}  // namespace gui
