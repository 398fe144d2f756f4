#pragma once

#include "data/json/Json.h"

#include <set>

struct MailPresentData {
    int32_t type = 0;   ///< An eServerObjectType.
    int32_t value = 0;  ///< The object's id.
    int32_t num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, type, value, num); }
};

/// A message in the present box. Times are Unix seconds.
struct MailData {
    std::string message_id;
    std::string title;
    std::string message;
    bool isImportant = false;
    int32_t receiveLimit = 0;
    int32_t createdAt = 0;
    bool isRead = false;
    bool isNew = false;  ///< This device had not heard of it.
    std::vector<MailPresentData> present;

    /// 0 for a text that is not a server date.
    static int32_t getTime(const std::string& text);

    /// Only reads.
    void serialize(json::Archive& ar);
};

/// What this device remembers of a message.
struct ReceivedMailData {
    bool isRead = false;
    int32_t time = 0;  ///< When it was read.

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, isRead, time); }
};

/// The present box as the server last listed it, and which messages have been read here.
class MailDataManager {
public:
    void initialize() { loadFromUserPrefs(); }

    /// Takes the body of a "getPresent" answer. False, with the box as it was, when that cannot be read.
    bool storeMailList(const std::string& text);
    /// Unread before read, the important first among the unread, then the newest first.
    std::vector<MailData> getMails() const;
    /// Notes every message as known.
    void updateMailList();

    void setRead(const std::string& messageId);
    int32_t getReadTime(const std::string& messageId) const;
    void delete1(const std::string& messageId) { _mails.erase(messageId); }
    void deleteMulti(const std::set<std::string>& messageIds);
    int32_t getNewMailNum() const;
    void resetAllNews();
    static int32_t getNowTime();

    bool loadFromUserPrefs();
    void saveToUserPrefs() const;
    static void deleteUserPrefs();

private:
    std::map<std::string, MailData> _mails;
    std::map<std::string, ReceivedMailData> _readStates;
};
