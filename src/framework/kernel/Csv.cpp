/*
 * Turns sheet text into rows of cells by eating the text from the front. Parse loops over the
 * lines, ConsumeCell takes one cell and Consume steps over a fixed prefix. They share one view
 * that only shrinks, so the loop ends once it is empty.
 */
#include "framework/kernel/Csv.h"

#include <algorithm>
#include <utility>

namespace threefold {
namespace {

bool Consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::optional<std::string> ConsumeCell(std::string_view& text) {
    std::string cell;
    // A doubled quote reads as two quoted runs in a row, joined by one quote.
    while (Consume(text, "\"")) {
        const size_t closing = text.find('"');
        if (closing == std::string_view::npos) return std::nullopt;
        cell += text.substr(0, closing);
        text.remove_prefix(closing + 1);
        if (text.starts_with('"')) cell += '"';
    }
    // Text after a closing quote still belongs to the cell: "a"b reads as ab.
    const size_t end = std::min(text.find_first_of(",\r\n"), text.size());
    cell += text.substr(0, end);
    text.remove_prefix(end);
    return cell;
}

}  // namespace

std::optional<std::vector<Csv::Row>> Csv::Parse(std::string_view text) {
    Consume(text, "\xEF\xBB\xBF");
    std::vector<Row> rows;
    while (!text.empty()) {
        if (Consume(text, "\r") || Consume(text, "\n")) continue;
        Row& row = rows.emplace_back();
        // A comma that ends a line is followed by one more, blank cell: "x," gives two.
        do {
            auto cell = ConsumeCell(text);
            if (!cell) return std::nullopt;
            row.push_back(std::move(*cell));
        } while (Consume(text, ","));
    }
    return rows;
}

}  // namespace threefold
