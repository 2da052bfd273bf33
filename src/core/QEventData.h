#pragma once
// One queued event of the event bus: its name, its data and whether it was posted with data
// (an event posted with empty data still counts as posted with data). A small value record,
// copied into and out of the bus's queues.
#include <any>
#include <string>
#include <utility>

namespace QCore {

struct QEventData {
    QEventData(bool hasParam, std::string eventType, std::any data)
        : _eventType(std::move(eventType)), _data(std::move(data)), _hasParam(hasParam) {}

    std::string _eventType;
    std::any _data;
    bool _hasParam = false;
};

}  // namespace QCore
