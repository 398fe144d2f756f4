/*
 * Joins the server's message list with the read states remembered on the device. A message is new
 * when storeMailList finds no state for its id; updateMailList and setRead add states, and states
 * of messages no longer listed are dropped. Both maps are keyed by message id, and changes to the
 * states reach the preferences through saveToUserPrefs.
 */
#include "data/account/MailDataManager.h"

#include "base/app/ServerClock.h"
#include "base/platform/UserPreferences.h"
#include "data/master/MasterDates.h"
#include "data/saves/SavedJson.h"

namespace {

constexpr const char* readStateKey = "receivedMails";
constexpr size_t mostMailsShown = 999;

}  // namespace

int32_t MailData::getTime(const std::string& text)
{
    return static_cast<int32_t>(serverDateTimeToUnixTime(text));
}

void MailData::serialize(json::Archive& ar)
{
    // The answer has flags as numbers and dates as text, so these locals receive them under the
    // answer's names and are converted below.
    int32_t important_flg = 0, is_read = 0;
    std::string receive_limit, created;
    JSON_FIELDS(ar, message_id, title, message, important_flg, receive_limit, created, is_read, present);
    isImportant = important_flg != 0;
    receiveLimit = getTime(receive_limit);
    createdAt = getTime(created);
    isRead = is_read != 0;
}

bool MailDataManager::storeMailList(const std::string& text)
{
    std::vector<MailData> list;
    // Read into a local list first, so a failure returns before _mails is cleared.
    if (!json::read(text, [&](json::Archive& ar) { ar("u_present", list); }))
        return false;

    _mails.clear();
    // Must come before the loop, which compares the list with the remembered ids.
    loadFromUserPrefs();
    for (MailData& mail : list) {
        mail.isNew = !_readStates.contains(mail.message_id);
        _mails[mail.message_id] = mail;
    }
    // With states for a and b and a list of b and c, a is erased and the rest saved, while c was
    // marked new above. Without a removal there is nothing to write.
    if (std::erase_if(_readStates, [&](const auto& state) { return !_mails.contains(state.first); }) > 0)
        saveToUserPrefs();
    return true;
}

std::vector<MailData> MailDataManager::getMails() const
{
    std::vector<MailData> mails;
    for (auto entry = _mails.begin(); entry != _mails.end() && mails.size() < mostMailsShown; ++entry)
        mails.push_back(entry->second);
    std::ranges::stable_sort(mails, std::greater(), [](const MailData& mail) {
        // Importance counts only while unread. An unread important message from time 100, an
        // unread plain one from 300 and a read important one from 500 come in just that order.
        return std::tuple(!mail.isRead, !mail.isRead && mail.isImportant, mail.createdAt);
    });
    return mails;
}

void MailDataManager::updateMailList()
{
    for (const auto& [id, mail] : _mails)
        _readStates.try_emplace(id);
    saveToUserPrefs();
}

void MailDataManager::setRead(const std::string& messageId)
{
    const auto found = _mails.find(messageId);
    if (found == _mails.end())
        return;
    found->second.isRead = true;
    // isRead is set before the save, since saveToUserPrefs would drop the state of a message that
    // is still new and unread.
    _readStates[messageId] = {true, getNowTime()};
    saveToUserPrefs();
}

int32_t MailDataManager::getReadTime(const std::string& messageId) const
{
    const auto found = _readStates.find(messageId);
    // 0 stands both for an unknown message and for one noted but not yet read.
    return found == _readStates.end() ? 0 : found->second.time;
}

void MailDataManager::deleteMulti(const std::set<std::string>& messageIds)
{
    // Removes the messages only; their read states remain until storeMailList next prunes them.
    for (const std::string& id : messageIds)
        delete1(id);
}

int32_t MailDataManager::getNewMailNum() const
{
    return static_cast<int32_t>(std::ranges::count_if(_mails, [](const auto& entry) { return entry.second.isNew; }));
}

void MailDataManager::resetAllNews()
{
    // Nothing is saved here, but the next saveToUserPrefs no longer holds these messages back.
    for (auto& [id, mail] : _mails)
        mail.isNew = false;
}

int32_t MailDataManager::getNowTime()
{
    return static_cast<int32_t>(ServerClock::current()->now());
}

bool MailDataManager::loadFromUserPrefs()
{
    if (UserPreferences::getInstance()->getStringForKey(readStateKey).empty())
        return false;
    if (loadSavedJson(readStateKey, [&](json::Archive& ar) { ar(readStateKey, _readStates); }))
        return true;
    // A text that can't be read is removed, and whatever was partly read is cleared, so the device
    // starts again with no states.
    deleteUserPrefs();
    _readStates.clear();
    return false;
}

void MailDataManager::saveToUserPrefs() const
{
    // Leaving these out keeps a message new until it has been read.
    std::map<std::string, ReceivedMailData> saved = _readStates;
    for (const auto& [id, mail] : _mails) {
        if (mail.isNew && !mail.isRead)
            saved.erase(id);
    }
    saveJson(readStateKey, [&](json::Archive& ar) { ar(readStateKey, saved); });
}

void MailDataManager::deleteUserPrefs()
{
    UserPreferences::getInstance()->deleteValueForKey(readStateKey);
}
