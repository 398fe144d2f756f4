/*
 * Returns the first record of a loaded table, or a default-constructed one when there is none.
 */
#include "screens/result/ResultSettingJson.h"

#include "data/master/JsonSerializeRoot.h"

ResultSettingJson ResultSettingJson::load()
{
    JsonSerializeRoot<ResultSettingJson> table;
    if (table.loadFile("result_setting", "dat") && !table.entry.empty())
        return table.entry.front();
    return {};
}
