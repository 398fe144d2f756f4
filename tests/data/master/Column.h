#pragma once

#include <functional>
#include <vector>

/// One member of each record, or of each pointer to one.
template <class Rows, class Member>
auto column(const Rows& rows, Member member)
{
    std::vector<std::decay_t<decltype(std::invoke(member, *rows.begin()))>> values;
    for (const auto& row : rows)
        values.push_back(std::invoke(member, row));
    return values;
}

/// One member of a record, or -1 for none.
template <class Record>
int32_t valueOf(const Record* record, int32_t Record::*member)
{
    return record ? record->*member : -1;
}
