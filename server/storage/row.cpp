/*
 * Reads a cell as the type the caller wants whichever type it is stored as, so PostgreSQL's text
 * cells and SQLite's integers can be read alike.
 */
#include "server/storage/database.h"

#include <charconv>

namespace server::storage {

bool Row::isNull(std::size_t i) const {
    return i >= cells.size() || std::holds_alternative<std::monostate>(cells[i]);
}

std::int64_t Row::integer(std::size_t i) const {
    if (i >= cells.size()) return 0;
    if (const auto* n = std::get_if<std::int64_t>(&cells[i])) return *n;
    if (const auto* s = std::get_if<std::string>(&cells[i])) {
        std::int64_t v = 0;
        // Text that doesn't start with a number leaves v at 0; "12ab" gives 12.
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    return 0;
}

std::string Row::text(std::size_t i) const {
    if (i >= cells.size()) return {};
    if (const auto* s = std::get_if<std::string>(&cells[i])) return *s;
    if (const auto* n = std::get_if<std::int64_t>(&cells[i])) return std::to_string(*n);
    return {};
}

}  // namespace server::storage
