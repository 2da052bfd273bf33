/*
 * Shows one modal purchase dialog on the stage and reports the player's choice through a callback.
 * Open replaces whatever dialog is showing, and the constructor lays out the panel and its
 * buttons. Button clicks and the back key both end in Choose, which closes the dialog before it
 * calls the answer. The stage owns the dialog while it shows; g_dialog is a plain pointer to it
 * that the destructor clears.
 */
#include "sdk/services/PurchaseDialog.h"

#include <array>
#include <memory>

#include "engine/Teardown.h"
#include "gui/Root.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SimUi.h"

namespace services {

namespace {

PurchaseDialog* g_dialog = nullptr;  // the dialog shown; the stage owns it
PurchaseDialog::Words g_words;

// Indexed by the numeric value of Choice, so the order here must match the enum: Forged is 5 and
// gives "btn_forged".
const std::array<const char*, 6> kButtonNames{"btn_buy",     "btn_cancel",      "btn_declined",
                                              "btn_pending", "btn_unavailable", "btn_forged"};

constexpr float kPanelW = 640, kPanelH = 720;

}  // namespace

void PurchaseDialog::SetWords(Words words) {
    // Recorded only when words go from none to some, so replacing one set with another adds no
    // second teardown entry.
    if (words && !g_words)
        engine::Teardown::Record([] { g_words = {}; });  // the words go with the run
    g_words = std::move(words);
}

std::string PurchaseDialog::Word(const std::string& key, const std::string& english) {
    const std::string word = g_words ? g_words(key) : std::string();
    return word.empty() ? english : word;
}

PurchaseDialog& PurchaseDialog::Open(const Product& product, Answer answer) {
    // The old dialog is destroyed here with its answer uncalled: whoever opened it hears nothing.
    if (PurchaseDialog* old = Current())
        old->RemoveFromParent().reset();
    g_dialog = static_cast<PurchaseDialog*>(
        gui::Root::I().AddChild(std::make_unique<PurchaseDialog>(product, std::move(answer))));
    simui::FollowTopLayer(g_dialog);
    return *g_dialog;
}

PurchaseDialog* PurchaseDialog::Current() {
    // A dialog that was chosen from lives on for a while without a parent, until the queue frees
    // it. The parent test makes it count as gone at once.
    return g_dialog && g_dialog->parent() ? g_dialog : nullptr;
}

bool PurchaseDialog::TakeBackKey() {
    PurchaseDialog* dialog = Current();
    if (!dialog)
        return false;
    // Takes the same path as a click on Cancel, so the opener's answer receives Choice::Cancel.
    dialog->Choose(Choice::Cancel);
    return true;
}

PurchaseDialog::PurchaseDialog(const Product& product, Answer answer) : _answer(std::move(answer)) {
    SetName("PurchaseDialog");
    SetSortingOrder(kSortingOrder);
    MakeFullScreen();
    Build(product);
}

PurchaseDialog::~PurchaseDialog() {
    // A closed dialog may be freed after the next one has opened; the test keeps it from clearing
    // the newer dialog's pointer.
    if (g_dialog == this)
        g_dialog = nullptr;
}

void PurchaseDialog::Build(const Product& product) {
    const float w = width(), h = height();
    auto dim = simui::MakeRect(0, 0, w, h, {0, 0, 0, 0.6f}, 0);
    dim->SetFollowParentSize(true);
    dim->SetTouchable(true);  // the dialog is modal
    AddChild(std::move(dim));
    // Centred across, with 40 units left below the panel: on a stage 1280 high, top is 1280 - 720
    // - 40 = 520.
    const float left = (w - kPanelW) / 2, top = h - kPanelH - 40;
    AddChild(simui::MakeRect(left, top, kPanelW, kPanelH, {0.97f, 0.97f, 0.98f, 1}, 28));
    auto store = simui::MakeText("store", Word("store", "Simulated store"), kPanelW, 60, 26,
                                 {0.4f, 0.42f, 0.5f, 1});
    store->SetXY(left, top + 20);
    AddChild(std::move(store));
    const ProductMetadata& m = product.metadata;
    const std::string& id = product.definition.id;
    // Texts of a product are looked up by its id, as in "title:tessa.noads", and fall back to the
    // store's metadata.
    auto title = simui::MakeText("title", Word("title:" + id, m.localizedTitle), kPanelW - 60, 70,
                                 44, {0.1f, 0.1f, 0.15f, 1});
    title->SetBold(true);
    title->SetXY(left + 30, top + 80);
    AddChild(std::move(title));
    auto desc = simui::MakeText("desc", Word("desc:" + id, m.localizedDescription), kPanelW - 80,
                                110, 28, {0.3f, 0.3f, 0.36f, 1});
    desc->SetXY(left + 40, top + 150);
    AddChild(std::move(desc));
    auto price = simui::MakeText("price", Word("price:" + id, m.localizedPriceString), kPanelW, 80,
                                 52, {0.1f, 0.45f, 0.25f, 1});
    price->SetXY(left, top + 270);
    AddChild(std::move(price));

    AddChoice(Choice::Buy, Word("buy", "Buy"), left + 40, top + 380, kPanelW - 80, 96,
              {0.13f, 0.55f, 0.33f, 1});
    AddChoice(Choice::Cancel, Word("cancel", "Cancel"), left + 40, top + 492, kPanelW - 80, 80,
              {0.55f, 0.57f, 0.64f, 1});
    auto label = simui::MakeText("test_label", "Test: make this purchase fail", kPanelW, 40, 24,
                                 {0.45f, 0.45f, 0.5f, 1});
    label->SetXY(left, top + 590);
    AddChild(std::move(label));
    // Four buttons share the width left by 20 at each side and three gaps of 10: (640 - 40 - 30) /
    // 4 = 142.5. The last starts at 20 + 3 * 152.5 = 477.5 and ends at 620.
    const float bw = (kPanelW - 40 - 3 * 10) / 4, by = top + 636;
    const gui::Color test{0.80f, 0.45f, 0.20f, 1};
    AddChoice(Choice::Declined, "Declined", left + 20, by, bw, 56, test);
    AddChoice(Choice::Pending, "Pending", left + 20 + (bw + 10), by, bw, 56, test);
    AddChoice(Choice::Unavailable, "Unavailable", left + 20 + 2 * (bw + 10), by, bw, 56, test);
    AddChoice(Choice::Forged, "Forged", left + 20 + 3 * (bw + 10), by, bw, 56, test);
}

void PurchaseDialog::AddChoice(Choice choice, const std::string& title, float x, float y, float w,
                               float h, gui::Color color) {
    auto button = simui::MakeButton(kButtonNames[static_cast<size_t>(choice)], title, w, h, color);
    button->SetXY(x, y);
    button->AddClickListener([this, choice] { Choose(choice); });
    AddChild(std::move(button));
}

// Finds the button by the name AddChoice gave it.
gui::Node* PurchaseDialog::ButtonFor(Choice choice) const {
    return GetChild(kButtonNames[static_cast<size_t>(choice)]);
}

void PurchaseDialog::Advance(float dt) {
    gui::Component::Advance(dt);
    // Repeated on each advance, not just in Open, since the top layer can change while the dialog
    // shows.
    simui::FollowTopLayer(this);
}

// The first choice wins and later ones are ignored. The answer runs last, when the dialog has
// already left the stage, so Current() no longer returns it and the answer may open another
// dialog.
void PurchaseDialog::Choose(Choice choice) {
    if (_closed)
        return;
    _closed = true;
    Answer answer = std::move(_answer);
    // Freed later, by the queue: this runs inside one of the dialog's own buttons' click.
    if (gui::Node* stage = parent()) {
        // Held by a shared_ptr because a lambda that captures one can be copied; the posted lambda
        // does nothing but keep the dialog alive until the queue drops it.
        std::shared_ptr<PurchaseDialog> closed = stage->RemoveChild(this);
        MainThreadQueue::Post(0, [closed] {});
    }
    if (answer)
        answer(choice);
}

}  // namespace services
