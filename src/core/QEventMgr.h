#pragma once
// The game's one event bus. Posting only queues; Update (first step of every frame) delivers
// the events posted before it began, in posting order. For one event, listeners run target by
// target in the order the targets first registered for the name; within a target, callbacks
// without data run before callbacks with data. Targets are compared by identity.
#include <any>
#include <deque>
#include <list>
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
    // (private state: _dic, _events, _newEvents as the header's comment describes)
};

}  // namespace QCore
