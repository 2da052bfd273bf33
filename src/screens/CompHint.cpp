#include "screens/CompHint.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/QLog.h"
#include "gui/Package.h"
#include "gui/Text.h"

void CompHint::Bind() {
    gui::Package::SetExtension(gui::Package::GetItemURL("05_game", "CompHint"),
                               [] { return std::make_unique<CompHint>(); });
}

void CompHint::ConstructFromXML() {
    _img_arrow = GetChild("img_arrow");
    _txt_percent = dynamic_cast<gui::Text*>(GetChild("txt_percent"));
    _img_bar = GetChild("img_bar");
    _img_gray = GetChild("img_gray");
    if (!_img_arrow || !_txt_percent || !_img_bar || !_img_gray)
        QCore::QLog::LogError("CompHint: a child of the progress bar is missing");
    _progress = 0;
    _progress_max = width() - (_img_arrow ? _img_arrow->width() : 0.0f);
    SetProgress(0);
}

float CompHint::Clamp01(float progress) {
    if (!(progress >= 0))  // NaN counts as nothing done
        return 0;
    return std::min(progress, 1.0f);
}

std::string CompHint::PercentText(float progress) {
    // nearbyint rounds halves to the even neighbour (the default rounding mode); double keeps
    // 0.135f at 13.5000005 rather than rounding it down to 13.5.
    const double percent = std::nearbyint(static_cast<double>(Clamp01(progress)) * 100.0);
    return std::to_string(static_cast<int>(percent)) + "%";
}

void CompHint::SetProgress(float progress) {
    const float v = Clamp01(progress);
    _progress = _progress_max * v;
    // A part never gets a negative width (at the ends the gap is wider than the part).
    if (_img_arrow)
        _img_arrow->SetX(_progress);
    if (_img_bar)
        _img_bar->SetWidth(std::max(0.0f, _progress - BAR_OFFSET));
    if (_img_gray)
        _img_gray->SetWidth(std::max(0.0f, _progress_max - _progress - BAR_OFFSET));
    if (_txt_percent) {
        _txt_percent->SetText(PercentText(v));
        // The label rides on the marker.
        const float markerWidth = _img_arrow ? _img_arrow->width() : 0.0f;
        _txt_percent->SetX(_progress + (markerWidth - _txt_percent->width()) / 2);
    }
}
