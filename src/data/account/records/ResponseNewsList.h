/*
 * Carries news from JSON in two forms: short entries for a list, and one whole item with its text.
 * The two types share no base, so a field added to both must be added twice, as a member and in
 * serialize.
 */
#pragma once

#include "data/json/Json.h"

struct ResponseNewsListElement {
    // Times take 64 bits here, so a value beyond the 32-bit range is not cut off.
    int64_t createAt = 0;
    int64_t endAt = 0;
    int32_t gameId = 0;
    std::string gameName;
    std::string gameShortName;
    std::string gameSmallIconUrl;
    int32_t infoCategoryId = 0;
    std::string infoCategoryName;
    int32_t infoId = 0;
    std::string infoImageUrl;
    std::string infoTitle;
    int64_t startAt = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, createAt, endAt, gameId, gameName, gameShortName, gameSmallIconUrl, infoCategoryId,
                    infoCategoryName, infoId, infoImageUrl, infoTitle, startAt);
    }
};

struct ResponseNewsList {
    std::vector<ResponseNewsListElement> entry;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, entry); }
};

/// One news whole, as the detail command answers it: the list's fields and the body, an HTML text.
struct ResponseNewsDetail {
    int64_t createAt = 0;
    int64_t endAt = 0;
    int32_t gameId = 0;
    std::string gameName;
    std::string gameShortName;
    std::string gameSmallIconUrl;
    std::string infoBody;
    int32_t infoCategoryId = 0;
    std::string infoCategoryName;
    int32_t infoId = 0;
    std::string infoImageUrl;
    std::string infoTitle;
    int64_t startAt = 0;

    // The member names are also the JSON names, so renaming a member changes what is looked for in
    // the answer. Only infoBody is extra compared with a list entry.
    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, createAt, endAt, gameId, gameName, gameShortName, gameSmallIconUrl, infoBody, infoCategoryId,
                    infoCategoryName, infoId, infoImageUrl, infoTitle, startAt);
    }
};
