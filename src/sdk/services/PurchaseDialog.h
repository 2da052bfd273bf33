#pragma once
// The simulated store's purchase dialog, drawn with the UI toolkit above every window: the
// product's title, description and price with "Buy" and "Cancel", and a row of test buttons that
// make this purchase fail in a chosen way (declined, pending, unavailable, a forged receipt).
// One dialog at a time; a choice closes it and is then reported. While it shows, the back key is
// the player's Cancel. Its words follow the game's language when the game hands them over
// (SetWords); the test row stays in English, as a developer's tool.
#include <functional>
#include <string>

#include "gui/Component.h"
#include "sdk/services/PurchaseService.h"

namespace services {

class PurchaseDialog : public gui::Component {
  public:
    static constexpr int kSortingOrder = 900;

    enum class Choice { Buy, Cancel, Declined, Pending, Unavailable, Forged };
    using Answer = std::function<void(Choice)>;

    // `words(key)` answers "store", "buy", "cancel", and "title:<id>", "desc:<id>" and
    // "price:<id>" of a product; an empty answer, or no words, keeps the store's English.
    using Words = std::function<std::string(const std::string& key)>;
    static void SetWords(Words words);

    static PurchaseDialog& Open(const Product& product, Answer answer);
    static PurchaseDialog* Current();
    // The back key went down: true when a dialog shows and so took it (as Cancel).
    static bool TakeBackKey();

    // The button of a choice ("btn_buy", "btn_cancel", "btn_declined", "btn_pending",
    // "btn_unavailable", "btn_forged").
    gui::Node* ButtonFor(Choice choice) const;

    PurchaseDialog(const Product& product, Answer answer);
    ~PurchaseDialog() override;
    void Advance(float dt) override;

  private:
    void Build(const Product& product);
    // The game's word for `key`, else `english`.
    static std::string Word(const std::string& key, const std::string& english);
    void AddChoice(Choice choice, const std::string& title, float x, float y, float w, float h,
                   gui::Color color);
    void Choose(Choice choice);

    Answer _answer;
    bool _closed = false;
};

}  // namespace services
