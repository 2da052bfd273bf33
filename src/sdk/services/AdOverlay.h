#pragma once
// The simulated ad network's full-screen advert, drawn with the UI toolkit above every window
// (and above the blur). One advert at a time.
//   Rewarded:     a countdown of `length` seconds; after `skipAfter` seconds a "Skip" button
//                 closes it early without reward; at the end the reward is earned (onReward) and
//                 the close button appears.
//   Interstitial: the close button appears after `length` seconds.
// Closing removes the advert from the stage and then runs onClosed.
// While it shows, the advert takes the back key: it presses the way out the advert offers at that
// moment (Skip, or the close button) and does nothing while neither shows.
#include <functional>
#include <memory>
#include <string>

#include "gui/Component.h"

namespace gui {
class Button;
class Text;
}  // namespace gui

namespace services {

class AdOverlay : public gui::Component {
  public:
    static constexpr int kSortingOrder = 900;  // above windows, tips and the click layer

    enum class Kind { Rewarded, Interstitial };
    struct Options {
        Kind kind = Kind::Rewarded;
        float length = 15;
        float skipAfter = 3;
        std::string unitId;
        std::string adapter;
    };

    static AdOverlay& Open(const Options& options, std::function<void()> onReward,
                           std::function<void()> onClosed);
    ~AdOverlay() override;
    // The advert on the stage, or null.
    static AdOverlay* Current();
    // The back key went down: true when an advert shows and so took it.
    static bool TakeBackKey();

    gui::Button* closeButton() const { return _close; }
    gui::Button* skipButton() const { return _skip; }
    float remaining() const { return _remaining; }
    bool rewardEarned() const { return _rewarded; }

    void Advance(float dt) override;

    AdOverlay(const Options& options, std::function<void()> onReward,
              std::function<void()> onClosed);

  private:
    void Build();
    void BuildCreative(float cx, float top);
    gui::Button* AddButton(const std::string& name, const std::string& title, float w, float h,
                           gui::Color color);
    void Refresh();
    void Close();

    Options _options;
    std::function<void()> _onReward;
    std::function<void()> _onClosed;
    float _remaining = 0;
    float _elapsed = 0;
    bool _rewarded = false;
    bool _closed = false;
    gui::Button* _close = nullptr;
    gui::Button* _skip = nullptr;
    gui::Text* _countdown = nullptr;
    gui::Text* _status = nullptr;
};

}  // namespace services
