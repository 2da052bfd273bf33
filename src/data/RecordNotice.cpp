/*
 * Fills a notice with what its kind needs, leaves the other fields at their defaults and hands it
 * to the installed presenter within the same call.
 */
#include "data/RecordNotice.h"

#include <utility>

void RecordNotice::Tip(const std::string& text, int diamond) {
    RecordNotice notice;
    notice.text = text;
    notice.diamond = diamond;
    Post(notice);
}

void RecordNotice::Confirm(const std::string& text, UICallBack callback, std::any param) {
    RecordNotice notice;
    notice.kind = Kind::Confirm;
    notice.text = text;
    notice.callback = std::move(callback);
    notice.param = std::move(param);
    Post(notice);
}

void RecordNotice::Pop(PopInfo info) {
    RecordNotice notice;
    notice.kind = Kind::Pop;
    notice.pop = std::move(info);
    Post(notice);
}

void RecordNotice::Window(UIId id) {
    RecordNotice notice;
    notice.kind = Kind::Window;
    notice.window = id;
    Post(notice);
}

void RecordNotice::SetPresenter(Presenter presenter) {
    _presenter = std::move(presenter);
}

// The notice is a local of the calling method, so a presenter that needs it after returning must
// copy it.
void RecordNotice::Post(const RecordNotice& notice) {
    if (_presenter)
        _presenter(notice);
}
