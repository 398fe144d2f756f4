#pragma once

#include "data/json/Json.h"

#include <functional>

namespace json {

/// Reads a table, parsing the text where it lies: a bare array of records (or null), or an object whose member `name`
/// holds {"entry": records, "num_results": n}, where the first member of each name counts. Each record is handed to
/// `record` as soon as it has been parsed, so that the whole table never stands as one tree. Throws when the text is
/// not JSON or does not fit, as reading a Document would, after handing over the records before the failure.
void readTable(std::string&& text, std::string_view name, const std::function<void(Value)>& record, Field numResults);

}  // namespace json
