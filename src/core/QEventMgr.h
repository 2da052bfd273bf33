#pragma once
// The game's one event bus. Posting only queues; Update (first step of every frame) delivers
// the events posted before it began, in posting order. For one event, listeners run target by
// target in the order the targets first registered for the name; within a target, callbacks
// without data run before callbacks with data. Targets are compared by identity.
//
// Listeners may register and remove freely while an event is being delivered: delivery walks
// the name's bridges as they stood when that event's delivery began, skipping any removed since
// (a target registered meanwhile hears from the next event on). A listener that throws ends the
// frame's delivery; the events not yet delivered wait, ahead of newer ones, for the next Update
// that finds a new event.
//
//   QEventMgr::I().addEvent("UICashUpdate", this, QEventCallback0::Bind(this, &MainUI::OnCash));
//   QEventMgr::I().dispatchEvent("UICashUpdate");     // heard at the start of the next frame
//   QEventMgr::I().removeEvent(this);                 // every registration of this target
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/QEventBridge.h"
#include "core/QEventData.h"
#include "core/QSingleton.h"

namespace QCore {

class QEventMgr : public QSingleton<QEventMgr> {
  public:
    void Init() override;

    // Throw std::runtime_error "event type can not be null" / "event target can not be null".
    void addEvent(const std::string& strType, const void* target, QEventCallback0 callback);
    void addEvent(const std::string& strType, const void* target, QEventCallback1 callback);
    void removeEvent(const void* target);
    void removeAllEvent(const void* target);
    void dispatchEvent(const std::string& strType);
    void dispatchEvent(const std::string& strType, std::any data);
    void Update();

  private:
    friend class QSingleton<QEventMgr>;
    QEventMgr() = default;
    // A name's bridges, one per target in order of first registration. Replaced (never
    // changed in place) when a target is added or removed, so a delivery holds its snapshot.
    using BridgeList = std::shared_ptr<const std::vector<std::shared_ptr<QEventBridge>>>;

    QEventBridge& BridgeFor(const std::string& strType, const void* target);
    static void Deliver(const QEventData& event, const BridgeList& bridges);

    // Names are never removed: a list whose bridges are all gone stays, empty.
    std::unordered_map<std::string, BridgeList> _dic;
    std::deque<QEventData> _events;
    std::deque<QEventData> _newEvents;
};

}  // namespace QCore
