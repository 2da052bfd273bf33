#pragma once
// Sequence helpers.
//   Extensions::IsNullOrEmpty(listPtr)      true for a null pointer or an empty sequence
//   Extensions::IsNullOrEmpty(list)         true for an empty sequence
//   Extensions::ForEach(list, [](auto& e) { ... })   calls the action on every element in order
#include <iterator>
#include <utility>

namespace QCore {

struct Extensions {
    template <class Seq>
    static bool IsNullOrEmpty(const Seq* seq) {
        return !seq || IsNullOrEmpty(*seq);
    }

    template <class Seq>
    static bool IsNullOrEmpty(const Seq& seq) {
        return std::begin(seq) == std::end(seq);
    }

    template <class Seq, class Action>
    static void ForEach(Seq&& seq, Action&& action) {
        for (auto&& element : seq) action(element);
    }
};

}  // namespace QCore
