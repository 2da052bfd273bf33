#pragma once
// The player's own pictures on the main screen ("My pictures", the last tab of the row):
//  - their level records and lock states (always open; cleared once played to the end);
//  - a picture dropped on the window is converted on a worker thread while a panel over the
//    screen shows its progress; it is then stored and the tab listed, or refused with its reason
//    in the common pop-up (the data folder unchanged). Files dropped meanwhile wait their turn;
//  - a right click or a long press on a picture's item asks to remove it.
// The same panel tells how to add a picture while the tab is listed and empty.
//
//   shelf.Attach(contentPane);
//   shelf.Update(dt, levelList, listed);   // every frame the main screen is shown
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "data/LevelStatus.h"
#include "gui/List.h"
#include "gui/Text.h"
#include "puzzle/PictureImportJob.h"
#include "tables/TableLevel.h"

class LevelItem;

class PictureShelf {
  public:
    // Seconds a finger stays on a picture before it asks to remove it.
    static constexpr float LongPress = 0.6f;

    // `changed` runs when a picture was added (its id) or removed (0).
    void Attach(gui::Component* content, std::function<void(int)> changed);
    // The pictures' level records, in the order added; stable until the next Reload.
    const std::vector<Table::TableLevel>& Levels() const { return _levels; }
    void Reload();
    LevelStatus StatusOf(int id) const;
    // A dropped picture is being added (or waits its turn).
    bool busy() const { return _job != nullptr || !_waiting.empty(); }

    // Drops, the conversion's news and removal gestures; `listed`: the tab is listed.
    void Update(float dt, gui::List* list, bool listed);
    // Asks whether to remove the picture and removes it on a yes.
    void AskRemove(int id);

  private:
    void StartNext();
    void Finish(const PictureImportJob::News& news);
    void ShowPanel(const std::string& text);
    LevelItem* PictureItemAt(gui::Node* node, gui::List* list) const;
    void TrackLongPress(float dt, gui::List* list);

    std::vector<Table::TableLevel> _levels;
    std::vector<bool> _cleared;
    std::deque<std::filesystem::path> _waiting;
    std::unique_ptr<PictureImportJob> _job;
    float _progress = 0;
    gui::Component* _content = nullptr;
    gui::Node* _panel = nullptr;
    gui::Text* _panelText = nullptr;
    std::function<void(int)> _changed;
    gui::Node* _pressed = nullptr;  // the picture item a finger rests on
    float _pressTime = 0;
};
