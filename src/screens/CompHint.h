#pragma once
// The game screen's progress bar: how close the picture's normal is to the viewer, as a marker
// travelling along a bar with the percentage above it, centred on the marker. Built from package
// "05_game" item "CompHint" (bind the class with CompHint::Bind()); it needs the children
// "img_arrow" (the marker), "img_bar" (the filled part, left of the marker), "img_gray" (the empty
// part, right of the marker, sized from its right edge) and the text "txt_percent".
//
//   hint->SetProgress(puzzle->GetProgress());   // 0..1; outside values are clamped
#include <string>

#include "gui/Component.h"
#include "gui/Text.h"

class CompHint : public gui::Component {
  public:
    // Gap between the marker and each bar part.
    static constexpr float BAR_OFFSET = 5;

    // Binds this class to "ui://05_game/CompHint".
    static void Bind();

    void ConstructFromXML() override;
    void SetProgress(float progress);

    float progress() const { return _progress; }
    float progressMax() const { return _progress_max; }
    // The percentage text for a progress value: "{0}%", halves rounded to the even neighbour.
    static std::string PercentText(float progress);

  private:
    static float Clamp01(float progress);

    gui::Node* _img_arrow = nullptr;
    gui::Text* _txt_percent = nullptr;
    gui::Node* _img_bar = nullptr;
    gui::Node* _img_gray = nullptr;
    float _progress_max = 0;
    float _progress = 0;
};
