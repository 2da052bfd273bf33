#include "data/RecordNotice.h"

#include <utility>

#include "core/QEventMgr.h"

void RecordNotice::Tip(const std::string& text, int diamond) {
    RecordNotice notice;
    notice.text = text;
    notice.diamond = diamond;
    Post(std::move(notice));
}

void RecordNotice::Confirm(const std::string& text, UICallBack callback, std::any param) {
    RecordNotice notice;
    notice.kind = Kind::Confirm;
    notice.text = text;
    notice.callback = std::move(callback);
    notice.param = std::move(param);
    Post(std::move(notice));
}

void RecordNotice::Pop(PopInfo info) {
    RecordNotice notice;
    notice.kind = Kind::Pop;
    notice.pop = std::move(info);
    Post(std::move(notice));
}

void RecordNotice::Window(UIId id) {
    RecordNotice notice;
    notice.kind = Kind::Window;
    notice.window = id;
    Post(std::move(notice));
}

void RecordNotice::Post(RecordNotice notice) {
    QCore::QEventMgr::I().dispatchEvent(Event, std::any(std::move(notice)));
}
