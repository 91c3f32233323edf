/*
 * Reduces paired samples to medians, 99th percentiles and ratios, and lays them out as an aligned
 * text table. Every cell becomes text first, so that the columns can be measured before any line
 * is padded. A figure that cannot be computed passes as an empty optional from percentile through
 * ratio to number, which turns it into a dash.
 */
#include "bench/SideBySide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

std::string number(std::optional<double> value, const char* format = "%.3f") {
    if (!value) {
        return "-";
    }
    char text[48];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

// A peer of exactly zero gives no ratio, which keeps infinities and NaN from the division out of
// the table.
std::optional<double> ratio(std::optional<double> ours, std::optional<double> peer) {
    if (!ours || !peer || *peer == 0.0) {
        return std::nullopt;
    }
    return *ours / *peer;
}

// The size test also keeps the unsigned subtraction from wrapping when the text is wider than the
// column.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::optional<double> percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    // Four values at share 0.5 give rank 1.5: below is 1, above 2 and part 0.5, halfway between
    // the middle two.
    const double rank = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At share 1 below is already the last index, so above must stay there too.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double part = rank - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * part;
}

std::string sideBySideTable(const std::vector<Comparison>& rows) {
    std::vector<std::vector<std::string>> cells{
        {"figure", "unit", "ours", "median", "p99", "n", "peer", "median", "p99", "n", "ratio", "p99 ratio"}};
    for (const Comparison& row : rows) {
        const std::optional<double> ourMedian = percentile(row.ours.values, 0.5);
        const std::optional<double> ourTail = percentile(row.ours.values, 0.99);
        const std::optional<double> peerMedian = percentile(row.peer.values, 0.5);
        const std::optional<double> peerTail = percentile(row.peer.values, 0.99);
        cells.push_back({row.figure, row.unit, row.ours.program, number(ourMedian), number(ourTail),
                         std::to_string(row.ours.values.size()), row.peer.program, number(peerMedian), number(peerTail),
                         std::to_string(row.peer.values.size()), number(ratio(ourMedian, peerMedian), "%.2f x"),
                         number(ratio(ourTail, peerTail), "%.2f x")});
    }
    // Sized by the heading row, so no later row may have more cells than it.
    std::vector<std::size_t> widths(cells.front().size(), 0);
    for (const auto& line : cells) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], line[i].size());
        }
    }
    std::string table;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            text += (i == 0 ? "" : "  ") + padded(line[i], widths[i]);
        }
        text.erase(text.find_last_not_of(' ') + 1);
        table += text + '\n';
    }
    return table;
}

}  // namespace bench
