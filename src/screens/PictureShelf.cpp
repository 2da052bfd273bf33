/*
 * Turns image files dropped on the window into stored pictures, one import job at a time, and
 * keeps the level records and cleared flags in step with the store. Update drives it all from the
 * frame loop: it queues drops, starts a job and drains its news, and the final news goes to
 * Finish, which stores the picture. Both an addition and a confirmed removal then reload the lists
 * before the change callback runs, so the callback already sees the new records.
 */
#include "screens/PictureShelf.h"

#include <cmath>

#include "core/QLocalization.h"
#include "core/QLog.h"
#include "engine/Due.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "puzzle/PlayerPictures.h"
#include "screens/LevelItem.h"
#include "ui/UIManager.h"

namespace {

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

}  // namespace

// The lists are loaded even without a content pane; there is then no panel and ShowPanel does
// nothing. The content owns the panel, and the raw pointers kept here are valid only as long as it
// lives.
void PictureShelf::Attach(gui::Component* content, std::function<void(int)> changed) {
    _content = content;
    _changed = std::move(changed);
    Reload();
    if (!content)
        return;
    // Over the lower part of the level list, clear of the tab row.
    auto panel = std::make_unique<gui::Shape>();
    panel->SetName("pictures_panel");
    panel->SetXY(60, 1030);
    panel->SetSize(630, 110);
    panel->DrawRect(0, {}, {0.12f, 0.12f, 0.16f, 0.82f}, 28);
    // Untouchable, so that taps and long presses reach the list items beneath.
    panel->SetTouchable(false);
    auto text = std::make_unique<gui::Text>();
    text->SetXY(24, 10);
    text->SetSize(582, 90);
    text->SetFontSize(28);
    text->SetColor({1, 1, 1, 1});
    text->SetAlign(gui::AlignH::Center);
    text->SetVerticalAlign(gui::AlignV::Middle);
    text->SetAutoSize(gui::AutoSize::Shrink);
    text->SetTouchable(false);
    _panelText = static_cast<gui::Text*>(panel->AddChild(std::move(text)));
    _panel = content->AddChild(std::move(panel));
    _panel->SetVisible(false);
}

// Index i means the same picture in both vectors, so they are always rebuilt together. Pointers
// taken into _levels before this call are invalid after it, and a list that uses them must be
// filled again.
void PictureShelf::Reload() {
    _levels.clear();
    _cleared.clear();
    for (const PlayerPicture& p : PlayerPictures::List()) {
        _levels.push_back(PlayerPictures::Level(p));
        _cleared.push_back(p.cleared);
    }
}

// An id that is not on the shelf counts as open but not cleared.
LevelStatus PictureShelf::StatusOf(int id) const {
    for (size_t i = 0; i < _levels.size(); ++i)
        if (_levels[i].ID == id)
            return _cleared[i] ? LevelStatus::Clear1 : LevelStatus::UnClear;
    return LevelStatus::UnClear;
}

void PictureShelf::Update(float dt, gui::List* list, bool listed) {
    for (const std::string& file : engine::Input::TakeDroppedFiles()) _waiting.push_back(file);
    if (!_job)
        StartNext();
    if (_job) {
        // Finish destroys the job, so the loop must stop right after it. The next waiting file
        // starts in the following Update.
        for (const PictureImportJob::News& news : _job->Drain()) {
            _progress = news.progress;
            if (news.done) {
                Finish(news);
                break;
            }
        }
    }
    // The queue counts too: in the frame where a job ends, _job is already null, and the next file
    // still needs a frame to start in.
    if (_job || !_waiting.empty())
        engine::Due::NextFrame();  // the import runs on a thread: its news are polled
    if (_job) {
        // Progress is a fraction: 0.426 shows as 43.
        ShowPanel(QCore::QLocalization::I().Local("01_main_pictures_adding",
                                                  _job->file().stem().string(),
                                                  static_cast<int>(std::lround(_progress * 100))));
    } else if (listed && _levels.empty()) {
        ShowPanel(Local("01_main_pictures_empty"));
    } else if (_panel && _panel->visible()) {
        _panel->SetVisible(false);
    }
    if (!listed || !list)
        return;
    TrackLongPress(dt, list);
    if (const auto click = engine::Input::secondaryClick()) {
        // The click's y runs the opposite way to the one HitTest takes: at height 1000, a click at
        // y 200 is tested at 800.
        const float h = static_cast<float>(engine::Screen::height());
        if (LevelItem* item = PictureItemAt(gui::Root::I().HitTest({click->x, h - click->y}), list))
            AskRemove(item->curInfo->ID);
    }
}

void PictureShelf::StartNext() {
    if (_waiting.empty())
        return;
    // Otherwise the panel would show the previous file's percentage until the first news arrives.
    _progress = 0;
    _job = std::make_unique<PictureImportJob>(_waiting.front(), 0);
    _waiting.pop_front();
}

void PictureShelf::Finish(const PictureImportJob::News& news) {
    // Copied before the reset, because the messages below still name the file after the job is
    // gone.
    const std::string file = _job->file().string();
    _job.reset();
    if (!news.result) {
        QCore::QLog::Log("picture {0} refused: {1}", file, news.error);
        UIManager::I().ShowTip(
            QCore::QLocalization::I().Local("01_main_pictures_refused", news.error));
        return;
    }
    const PictureImport::Result& r = *news.result;
    PlayerPicture added;
    // Storing can fail after a good conversion. The exception ends here as a refusal tip, with the
    // lists unchanged and the callback not run.
    try {
        added = PlayerPictures::Add(r.name, r.level, r.pieces);
    } catch (const std::exception& e) {
        QCore::QLog::LogError("picture {0} not stored: {1}", file, e.what());
        UIManager::I().ShowTip(
            QCore::QLocalization::I().Local("01_main_pictures_refused", e.what()));
        return;
    }
    QCore::QLog::Log("picture {0} added as {1} ({2} pieces)", file, added.id, added.pieces);
    Reload();
    std::string message = QCore::QLocalization::I().Local("01_main_pictures_added", added.name);
    if (!r.leftOut.empty()) {
        message += "\n" + Local("01_main_pictures_left_out");
        for (const std::string& what : r.leftOut) message += "\n" + what;
        UIManager::I().ShowTip(message);
    } else {
        UIManager::I().ShowTip2(message);
    }
    if (_changed)
        _changed(added.id);
}

void PictureShelf::ShowPanel(const std::string& text) {
    if (!_panel)
        return;
    _panel->SetVisible(true);
    // Update calls this each frame while the panel is needed, so an unchanged text is not set
    // again.
    if (_panelText->text() != text)
        _panelText->SetText(text);
}

// Climbs from the touched node, often a child of an item, to the direct child of the list. Items
// whose id is not a player picture give null, which keeps shipped levels out of the removal
// gestures.
LevelItem* PictureShelf::PictureItemAt(gui::Node* node, gui::List* list) const {
    for (; node && node != list; node = node->parent()) {
        auto* item = dynamic_cast<LevelItem*>(node);
        if (item && item->parent() == list && item->curInfo &&
            PlayerPictures::Owns(item->curInfo->ID))
            return item;
    }
    return nullptr;
}

void PictureShelf::TrackLongPress(float dt, gui::List* list) {
    LevelItem* item = PictureItemAt(gui::Root::I().touchTarget(0), list);
    // Lifting the finger or sliding to another item starts the count again. _pressed is only
    // compared, never dereferenced.
    if (!item || item != _pressed) {
        _pressed = item;
        _pressTime = 0;
        return;
    }
    _pressTime += dt;
    // True only in the frame that crosses the limit, so one press asks once. With frames of 0.25 s
    // the sums are 0.25, 0.5 and 0.75: it asks at 0.75, and at 1.0 the earlier 0.75 is already
    // past 0.6.
    if (_pressTime < LongPress || _pressTime - dt >= LongPress)
        return;
    gui::Root::I().CancelClick();  // the release must not open the picture
    AskRemove(item->curInfo->ID);
}

void PictureShelf::AskRemove(int id) {
    std::string name;
    for (const Table::TableLevel& level : _levels)
        if (level.ID == id)
            name = level.Tip;
    // The answer comes later, so the callback keeps the id and not the item, which may show
    // another picture by then. It also captures the shelf, which must still exist when the answer
    // arrives.
    UIManager::I().ShowConfirm(
        QCore::QLocalization::I().Local("01_main_pictures_remove", name),
        [this, id](const std::any& answer) {
            if (!answer.has_value() || !PlayerPictures::Remove(id))
                return;  // declined
            Reload();
            if (_changed)
                _changed(0);
        },
        std::any(id));
}
