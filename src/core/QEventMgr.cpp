/*
 * Queues named events and delivers them later to the callbacks registered for that name. Each name
 * maps to a list with one bridge per target. Posting appends to _newEvents; Update moves those to
 * _events and delivers them in order. Lists are replaced, not edited, so callbacks may register or
 * remove targets during a delivery.
 */
#include "core/QEventMgr.h"

#include <stdexcept>

#include "engine/Due.h"

namespace QCore {

namespace {

void CheckRegistration(const std::string& strType, const void* target) {
    if (strType.empty())
        throw std::runtime_error("event type can not be null");
    if (!target)
        throw std::runtime_error("event target can not be null");
}

}  // namespace

// The queues and the map are members, so they exist from construction on.
void QEventMgr::Init() {}

void QEventMgr::addEvent(const std::string& strType, const void* target, QEventCallback0 callback) {
    CheckRegistration(strType, target);
    BridgeFor(strType, target).Add(std::move(callback));
}

void QEventMgr::addEvent(const std::string& strType, const void* target, QEventCallback1 callback) {
    CheckRegistration(strType, target);
    BridgeFor(strType, target).Add(std::move(callback));
}

// Finds the target's bridge or appends one to a copy of the list. A delivery in progress keeps its
// old list, so a target added meanwhile waits for the next event.
QEventBridge& QEventMgr::BridgeFor(const std::string& strType, const void* target) {
    BridgeList& list = _dic[strType];
    if (list)
        for (const auto& bridge : *list)
            if (bridge->target() == target)
                return *bridge;
    auto next = list ? std::make_shared<std::vector<std::shared_ptr<QEventBridge>>>(*list)
                     : std::make_shared<std::vector<std::shared_ptr<QEventBridge>>>();
    next->push_back(std::make_shared<QEventBridge>(target));
    list = next;
    return *next->back();
}

void QEventMgr::removeEvent(const void* target) {
    if (target)
        removeAllEvent(target);
}

void QEventMgr::removeAllEvent(const void* target) {
    if (!target)
        return;
    for (auto& [name, list] : _dic) {
        if (!list)
            continue;
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->target() != target)
                continue;
            (*it)->Clear();
            auto next = std::make_shared<std::vector<std::shared_ptr<QEventBridge>>>(*list);
            next->erase(next->begin() + (it - list->begin()));
            list = next;
            // Replacing the list may free the vector `it` points into, so the loop must end here.
            // One bridge per target makes that enough.
            break;
        }
    }
}

void QEventMgr::dispatchEvent(const std::string& strType) {
    if (_dic.empty())
        return;
    _newEvents.emplace_back(false, strType, std::any());
    engine::Due::NextFrame();
}

void QEventMgr::dispatchEvent(const std::string& strType, std::any data) {
    if (_dic.empty())
        return;
    _newEvents.emplace_back(true, strType, std::move(data));
    engine::Due::NextFrame();
}

void QEventMgr::Update() {
    if (_newEvents.empty())
        return;
    // Emptied before any delivery, so events posted by callbacks wait for the next Update instead
    // of prolonging this one.
    while (!_newEvents.empty()) {
        _events.push_back(std::move(_newEvents.front()));
        _newEvents.pop_front();
    }
    while (!_events.empty()) {
        QEventData event = std::move(_events.front());
        _events.pop_front();
        auto found = _dic.find(event._eventType);
        if (found == _dic.end() || !found->second)
            continue;
        // Holds the list alive while callbacks replace the one in the map.
        BridgeList snapshot = found->second;
        Deliver(event, snapshot);
    }
}

void QEventMgr::Deliver(const QEventData& event, const BridgeList& bridges) {
    for (const auto& bridge : *bridges) {
        if (!bridge->target())
            continue;  // removed while this event was being delivered
        if (event._hasParam)
            bridge->Dispatch(event._data);
        else
            bridge->Dispatch();
    }
}

}  // namespace QCore
