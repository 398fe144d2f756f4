/*
 * Packs the tutorial's progress and the opened contents into one Base64 text of JSON, and unpacks
 * it again. Saved hashes tell whether either part has changed since the last upload, and send
 * renews them once a response arrives. TutorialProgress and ContentsOpen own the data; this code
 * only combines them.
 */
#include "net/requests/TutorialRequests.h"

#include "base/logic/ContentsOpen.h"
#include "base/text/Encoding.h"
#include "data/json/Json.h"
#include "data/saves/TutorialProgress.h"

namespace {

/// Each member is a JSON text of its owner's.
struct Progress {
    std::string tutorial;
    std::string contents;

    void serialize(json::Archive& ar) { ar.fields("t, c", {tutorial, contents}); }
};

}  // namespace

bool PostDataKVS_setTutorialProgress::checkIsNeedConnection()
{
    // One mismatch is enough to make an upload due.
    return !TutorialProgress::checkHashMatch() || !ContentsOpen::checkHashMatch();
}

void PostDataKVS_setTutorialProgress::saveHash()
{
    TutorialProgress::saveHash();
    ContentsOpen::saveHash();
}

std::string PostDataKVS_setTutorialProgress::makeHash()
{
    Progress progress;
    progress.tutorial = TutorialProgress::toString();
    progress.contents = ContentsOpen::toString();
    return Encoding::base64Encode(json::write(progress));
}

bool PostDataKVS_setTutorialProgress::dispatchHash(const std::string& value)
{
    const std::string bytes = Encoding::base64Decode(value);
    Progress progress;
    // Cuts the text at the first zero byte, if there is one, so padding after the JSON does not
    // reach the parser.
    if (!json::read(bytes.substr(0, bytes.find('\0')), progress))
        return false;
    if (!TutorialProgress::fromString(progress.tutorial))
        return false;
    // Empty contents are accepted and change nothing. If they are present but fail to load, the
    // tutorial part has already been applied.
    return progress.contents.empty() || ContentsOpen::fromString(progress.contents);
}

void PostDataKVS_setTutorialProgress::send(ServerAPICall* call, ServerAPICall::Completion completion, int32_t slot)
{
    // Holds the completion but not the record, so the callback does not depend on the record's
    // lifetime.
    auto finish = [completion = std::move(completion)](engine::HttpClient* client, engine::HttpResponse* response) {
        if (response)  // otherwise the upload stays due
            saveHash();
        if (completion)
            completion(client, response);
    };
    // With no call to use, the completion still runs, with two nulls, and the hashes stay unsaved.
    if (!call)
        return finish(nullptr, nullptr);
    call->request(*this, std::move(finish), slot);
}
