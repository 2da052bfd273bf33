#pragma once
// Reads the payload of an event, a callback or a window's open parameter. A payload of another
// type is a fault between two parts of the game, never the player's: it is logged as an error
// naming where it arrived (so a test that sends one fails), and the caller goes on as without
// one. An empty payload is logged too, unless the place allows none.
//
//   const int* change = QCore::Payload::Of<int>(data, GameEvent::CashUpdate);
//   const auto* level = QCore::Payload::Of<Table::TableLevel>(param, "the game screen",
//                                                             QCore::Payload::Need::Optional);
#include <any>
#include <string_view>
#include <typeinfo>

namespace QCore {

class Payload {
  public:
    enum class Need { Required, Optional };

    // The T held by `data`, or null (logged as above).
    template <class T>
    static const T* Of(const std::any& data, std::string_view where, Need need = Need::Required) {
        if (const T* value = std::any_cast<T>(&data))
            return value;
        if (data.has_value() || need == Need::Required)
            LogMismatch(data, typeid(T), where);
        return nullptr;
    }

  private:
    static void LogMismatch(const std::any& data, const std::type_info& wanted,
                            std::string_view where);
};

}  // namespace QCore
