/*
 * Resolves what the screen shows for a record: icon paths, assets, stamps, text sizes, allowed
 * input characters and error handling. Icon and asset lookups by type share findTyped, which falls
 * back from the object to its type. Text sizing measures the string with widthOf, then picks a
 * size from the group named by the screen. An error code leads to its handling record in two
 * steps, first to a handling id and then to the record.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"
#include "engine/services/Utf.h"

namespace {

/// The object's own record, or else the last one that stands for its whole type.
template <class Record>
const Record* findTyped(const MasterTables::Index<Record>& index, int32_t type, int32_t typeId)
{
    const auto* records = table::findGroup(index, type);
    if (!records)
        return nullptr;
    const Record* fallback = nullptr;
    for (const Record& record : *records) {
        // Tested before the type-wide case, so a request for typeId 0 returns the first such
        // record at once, while the fallback keeps the last.
        if (record.type_id == typeId)
            return &record;
        if (record.type_id == 0)
            fallback = &record;
    }
    return fallback;
}

/// ASCII characters count 1 and others 2; a malformed text counts nothing.
int32_t widthOf(const std::string& text)
{
    const std::u32string characters = engine::utf::toUtf32(text);
    // Converting back and comparing exposes malformed bytes, because a lossy conversion does not
    // reproduce the original text.
    if (engine::utf::toUtf8(characters) != text)
        return 0;
    int32_t width = 0;
    // Counts code points, not bytes: the letter a followed by U+3042 is 1 + 2 = 3, though it takes
    // four bytes in UTF-8.
    for (const char32_t character : characters)
        width += character < 0x80 ? 1 : 2;
    return width;
}

}  // namespace

std::string ConstData::getEffectiveIconFileNameFromID(int32_t id) const
{
    const EffectiveIconData* icon = table::find(_tables->effectiveIcons, &EffectiveIconData::id, id);
    return icon ? icon->icon_image_filename : std::string();
}

int32_t ConstData::getEffectiveIconDataIdFromEventGradeSize(int32_t eventKind, int32_t grade, int32_t size) const
{
    const auto* found = table::findIf(_tables->effectiveIcons, [&](const EffectiveIconData& icon) {
        return icon.event_id == eventKind && icon.grade_id == grade && icon.size_id == size;
    });
    // A miss is -1 here, while the path and file name lookups return an empty string.
    return found ? found->id : -1;
}

std::string ConstData::getMiniIconPath(int32_t type, int32_t typeId) const
{
    const IconMiniFromObjType* icon = findTyped(_tables->miniIcons, type, typeId);
    return icon ? icon->path : std::string();
}

const MiscellaneousAssetInfo* ConstData::getMiscellaneousAssetFromServerType(int32_t type, int32_t typeId) const
{
    return findTyped(_tables->miscellaneousAssets, type, typeId);
}

const MiscellaneousAssetInfo* ConstData::getMiscellaneousAsset(int32_t assetId) const
{
    // Assets are grouped by type and the id alone does not tell the type, so the groups are
    // searched in turn until one has it.
    for (const auto& [type, assets] : _tables->miscellaneousAssets) {
        if (const auto* asset = table::find(assets, &MiscellaneousAssetInfo::miscellaneous_asset_id, assetId))
            return asset;
    }
    return nullptr;
}

const std::vector<int32_t>* ConstData::getStampDefaultList(int32_t groupId) const
{
    return table::findGroup(_tables->defaultStamps, groupId);
}

// Returns the first size in the group whose word_count holds the text, so the order of the records
// decides, not the tightest fit. With word_count 10 giving size 24 and 20 giving 18, width 12
// gives 18. Text too wide for the whole group gets the size with the largest word_count, here 18
// as well. A screen or group without records gives 0.
int32_t ConstData::getTextSizeFromString(eTextSizeVariableScreenId screenId, const std::string& text) const
{
    const TextSizeScreenInfo* screen =
        table::find(_tables->textSizeScreens, &TextSizeScreenInfo::screen_id, static_cast<int32_t>(screenId));
    if (!screen)
        return 0;
    const int32_t width = widthOf(text);
    const TextSizeParam* widest = nullptr;
    for (const TextSizeParam* size :
         table::select(_tables->textSizes, &TextSizeParam::textsize_id, screen->textsize_id)) {
        if (size->word_count >= width)
            return size->textsize;
        if (!widest || size->word_count > widest->word_count)
            widest = size;
    }
    return widest ? widest->textsize : 0;
}

const std::vector<EditBoxCharCode>* ConstData::getInputPossibleCharCode(int32_t groupId) const
{
    return table::findGroup(_tables->inputCharCodes, groupId);
}

const ErrorCodeInfo* ConstData::getErrorCodeInfo(int32_t code) const
{
    // Code 0 is not looked up, so it yields null whatever the table holds.
    return code == 0 ? nullptr : table::find(_tables->errorCodes, &ErrorCodeInfo::id, code);
}

const ErrorHandlingInfo* ConstData::getErrorHandlingInfoFromHandlingID(int32_t id) const
{
    return id <= 0 ? nullptr : table::find(_tables->errorHandlings, &ErrorHandlingInfo::m_errorcode_id, id);
}

const ErrorHandlingInfo* ConstData::getErrorHandlingInfoFromErrorCode(int32_t code) const
{
    const ErrorCodeInfo* error = getErrorCodeInfo(code);
    return error ? getErrorHandlingInfoFromHandlingID(error->m_errorcode_id) : nullptr;
}
