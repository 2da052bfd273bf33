/*
 * Connects the player record to the screen and the sound for as long as the object lives. Notices
 * go through a static function that turns each kind into one window manager call, while diamond
 * changes arrive as events and lead only to a sound.
 */
#include "screens/RecordPresenter.h"

#include "audio/BGMControllor.h"
#include "core/Payload.h"
#include "core/QEventMgr.h"
#include "data/RecordNotice.h"
#include "ui/GameEvent.h"
#include "ui/UIManager.h"

RecordPresenter::RecordPresenter() {
    RecordNotice::SetPresenter(&RecordPresenter::Show);
    QCore::QEventMgr::I().addEvent(
        GameEvent::CashUpdate, this,
        QCore::QEventCallback1::Bind(this, &RecordPresenter::OnCashUpdate));
}

RecordPresenter::~RecordPresenter() {
    RecordNotice::SetPresenter({});
    // The registration holds a pointer to this object, so it must go before the object does.
    QCore::QEventMgr::I().removeEvent(this);
}

void RecordPresenter::Show(const RecordNotice& notice) {
    auto& ui = UIManager::I();
    switch (notice.kind) {
        case RecordNotice::Kind::Tip:
            ui.ShowTip(notice.text, notice.diamond);
            break;
        case RecordNotice::Kind::Confirm:
            ui.ShowConfirm(notice.text, notice.callback, notice.param);
            break;
        case RecordNotice::Kind::Pop:
            ui.ShowUI(UIId::Pop, std::any(notice.pop));
            break;
        case RecordNotice::Kind::Window:
            ui.ShowUI(notice.window);
            break;
    }
}

void RecordPresenter::OnCashUpdate(const std::any& data) {
    const int* change = QCore::Payload::Of<int>(data, GameEvent::CashUpdate);
    // The payload is the change, not the balance: 20 plays the sound, while 0 and -20 stay silent,
    // as does a null payload.
    if (change && *change > 0)
        BGMControllor::Sound("music/get");
}
