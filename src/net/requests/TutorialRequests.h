#pragma once

#include "net/call/ServerAPICall.h"
#include "net/requests/PostDataKVS.h"

struct PostDataKVS_setTutorialStep : PostRecord<API_NAME::SET_TUTORIAL_STEP> {
    int32_t tutorial_step = 0;
    int32_t type = 0;

    void addPairs() override { POST_FIELDS(tutorial_step, type); }
};

/// Uploads the state of the tutorial and of the unlocked contents as one opaque value, for a later take-over.
struct PostDataKVS_setTutorialProgress : PostRecord<API_NAME::SET_TUTORIAL_PROGRESS> {
    /// Whether either state has changed since the last upload.
    static bool checkIsNeedConnection();
    /// Notes both states as uploaded.
    static void saveHash();
    static std::string makeHash();
    /// Restores both states from a value of makeHash, or neither.
    static bool dispatchHash(const std::string& value);

    /// The completion runs whether or not the upload got through; at once when there is no call object.
    virtual void send(ServerAPICall* call, ServerAPICall::Completion completion, int32_t slot = 0);

    void addPairs() override { add("tutorial_data", makeHash()); }
};
