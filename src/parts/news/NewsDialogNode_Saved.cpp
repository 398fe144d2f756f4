/*
 * Keeps the news dialog's check times, id lists and unread flag in UserPreferences. Times and
 * lists go through writeSaved, which wraps the value in a one-member JSON object and stores its
 * text, and come back through readSaved, which uses the same Saved wrapper. The unread flag skips
 * JSON and is kept as a plain bool. A value not yet stored reads as zero, an empty list or false.
 */
#include "parts/news/NewsDialogNode.h"

#include "base/platform/UserPreferences.h"

using namespace engine;

namespace {

/// A saved value: one member, named by its parameter.
template <class T>
struct Saved {
    // Not copied, so the string must outlive the wrapper.
    const char* name;
    T value{};

    // Serves both directions, so reading needs the same member name that writing used.
    void serialize(json::Archive& ar) { ar(name, value); }
};

template <class T>
T readSaved(const char* key, const char* name)
{
    Saved<T> saved{name};
    const std::string text = UserPreferences::getInstance()->getStringForKey(key);
    // A failed parse gives a fresh T{}, not saved.value, so a half-filled list cannot reach the
    // caller.
    if (text.empty() || !json::read(text, saved))
        return T{};
    return saved.value;
}

// Replaces the whole text under the key, so a list must be passed complete, not just its new ids.
template <class T>
void writeSaved(const char* key, const char* name, const T& value)
{
    Saved<T> saved{name, value};
    UserPreferences::getInstance()->setStringForKey(key, json::write(saved));
}

}  // namespace

// Saved choices

int64_t NewsDialogNode::readLastCheckNewsUnixTime() const
{
    return readSaved<int64_t>(LAST_CHECK_NEWS_UNIXTIME_KEY, LAST_CHECK_NEWS_UNIXTIME_PARAMETER);
}

void NewsDialogNode::writeLastCheckNewsUnixTime(int64_t time) const
{
    writeSaved(LAST_CHECK_NEWS_UNIXTIME_KEY, LAST_CHECK_NEWS_UNIXTIME_PARAMETER, time);
}

int64_t NewsDialogNode::readUncheckLimitUnixTime() const
{
    return readSaved<int64_t>(UNCHECK_LIMIT_UNIXTIME_KEY, UNCHECK_LIMIT_UNIXTIME_PARAMETER);
}

void NewsDialogNode::writeUncheckLimitUnixTime(int64_t time) const
{
    writeSaved(UNCHECK_LIMIT_UNIXTIME_KEY, UNCHECK_LIMIT_UNIXTIME_PARAMETER, time);
}

std::vector<int32_t> NewsDialogNode::readHeadNewsUncheckIdList() const
{
    return readSaved<std::vector<int32_t>>(HEAD_NEWS_UNCHECK_ID_LIST_KEY, HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER);
}

void NewsDialogNode::writeHeadNewsUncheckIdList(const std::vector<int32_t>& ids) const
{
    writeSaved(HEAD_NEWS_UNCHECK_ID_LIST_KEY, HEAD_NEWS_UNCHECK_ID_LIST_PARAMETER, ids);
}

std::vector<int32_t> NewsDialogNode::readCheckedNewsIdList() const
{
    return readSaved<std::vector<int32_t>>(CHECKED_NEWS_ID_LIST_KEY, CHECKED_NEWS_ID_LIST_PARAMETER);
}

void NewsDialogNode::writeCheckedNewsIdList(const std::vector<int32_t>& ids) const
{
    writeSaved(CHECKED_NEWS_ID_LIST_KEY, CHECKED_NEWS_ID_LIST_PARAMETER, ids);
}

bool NewsDialogNode::readNewsListUncheckFlag() const
{
    return UserPreferences::getInstance()->getBoolForKey(NEWS_LIST_UNCHECK_FLAG_KEY, false);
}

void NewsDialogNode::writeNewsListUncheckFlag(bool unchecked) const
{
    UserPreferences::getInstance()->setBoolForKey(NEWS_LIST_UNCHECK_FLAG_KEY, unchecked);
}
