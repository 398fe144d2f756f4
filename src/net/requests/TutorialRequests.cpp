#include "net/requests/TutorialRequests.h"

#include "data/json/Json.h"
#include "shell/text/Encoding.h"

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
    // TODO(TutorialOutGame): false when its checkHashMatch and that of ContentsOpen both hold
    return true;
}

void PostDataKVS_setTutorialProgress::saveHash()
{
    // TODO(TutorialOutGame): its saveHash, then that of ContentsOpen
}

std::string PostDataKVS_setTutorialProgress::makeHash()
{
    // TODO(TutorialOutGame): fill the two members from its toString and that of ContentsOpen
    const Progress progress;
    return Encoding::base64Encode(json::write(progress));
}

bool PostDataKVS_setTutorialProgress::dispatchHash(const std::string& value)
{
    const std::string bytes = Encoding::base64Decode(value);
    Progress progress;
    if (!json::read(bytes.substr(0, bytes.find('\0')), progress))
        return false;
    // TODO(TutorialOutGame): its fromString(progress.tutorial), then that of ContentsOpen with progress.contents
    return true;
}

void PostDataKVS_setTutorialProgress::send(ServerAPICall* call, ServerAPICall::Completion completion, int32_t slot)
{
    auto finish = [completion = std::move(completion)](engine::HttpClient* client, engine::HttpResponse* response) {
        if (response)  // otherwise the upload stays due
            saveHash();
        if (completion)
            completion(client, response);
    };
    if (!call)
        return finish(nullptr, nullptr);
    call->request(*this, std::move(finish), slot);
}
