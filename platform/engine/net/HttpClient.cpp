/*
 * Passes requests to the shared `Transfers` list under this client's address as owner, so that
 * cancelling, which destruction also does, drops this client's requests and leaves others running.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/Transfers.h"

namespace engine {

HttpClient::~HttpClient()
{
    cancelAll();
}

void HttpClient::send(HttpRequest request, Completion completion)
{
    auto onFinished = [this, completion = std::move(completion)](HttpResponse& response) {
        if (completion)
            completion(this, &response);
    };
    Transfers::start({.owner = this, .request = std::move(request), .onFinished = std::move(onFinished)});
}

void HttpClient::cancelAll()
{
    Transfers::cancel(this);
}

}  // namespace engine
