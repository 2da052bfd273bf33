/*
 * Groups fills into the colours a player would tell apart and measures how much of a picture the
 * commonest takes. Classes does the grouping and Largest counts over its numbers; Plain is a
 * separate test on a single colour.
 */
#include "convert/ColourShare.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace svg2level {

namespace {

bool Close(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= ColourShare::kSameColour &&
           std::abs(a.g - b.g) <= ColourShare::kSameColour &&
           std::abs(a.b - b.b) <= ColourShare::kSameColour;
}

}  // namespace

std::vector<int> ColourShare::Classes(const std::vector<Rgb>& fills) {
    // Union-find over the distinct fills; pictures have at most a few dozen.
    std::vector<Rgb> distinct;
    std::vector<int> of(fills.size());
    for (size_t i = 0; i < fills.size(); ++i) {
        auto it = std::find(distinct.begin(), distinct.end(), fills[i]);
        // For an unseen fill this is the current size, which is the index push_back then gives it.
        of[i] = static_cast<int>(it - distinct.begin());
        if (it == distinct.end())
            distinct.push_back(fills[i]);
    }
    std::vector<int> parent(distinct.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // Joining pairs makes closeness carry over: greys 0, 14 and 28 form one class, although 0 and
    // 28 are too far apart to be joined directly.
    for (size_t a = 0; a < distinct.size(); ++a)
        for (size_t b = a + 1; b < distinct.size(); ++b)
            if (Close(distinct[a], distinct[b]))
                parent[root(static_cast<int>(b))] = root(static_cast<int>(a));
    // Roots depend on the order of joining, so classes are renumbered by first appearance in
    // fills.
    std::vector<int> number(distinct.size(), -1);
    int next = 0;
    std::vector<int> out(fills.size());
    for (size_t i = 0; i < fills.size(); ++i) {
        int& n = number[root(of[i])];
        if (n < 0)
            n = next++;
        out[i] = n;
    }
    return out;
}

double ColourShare::Largest(const std::vector<Rgb>& fills) {
    if (fills.empty())
        return 0;
    const std::vector<int> classes = Classes(fills);
    // There are never more classes than fills, so every number fits. Classes 0, 0, 1, 0 give 3 / 4
    // = 0.75.
    std::vector<int> count(fills.size(), 0);
    for (int c : classes) ++count[c];
    return static_cast<double>(*std::max_element(count.begin(), count.end())) / fills.size();
}

bool ColourShare::Plain(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // (200, 190, 185) passes by its spread of 15; (255, 230, 224) spreads 31 but passes by its
    // lowest channel.
    return hi - lo <= 16 || lo >= 224;
}

}  // namespace svg2level
