#pragma once

#include "data/json/Json.h"
#include "net/responses/ResponseDataKVS.h"

#include <optional>

/// An accepted answer, as its handler sees it. A read that fails throws, which ends the handler and keeps what it had
/// stored until then.
class Answer {
public:
    Answer(const std::string& body, ResponseDataKVS& data) : _body(body), _data(data) {}

    const std::string& body() const { return _body; }

    /// The body's top level; throws when the body is not JSON.
    json::Value root()
    {
        if (!_document)
            _document.emplace(_body);
        return _document->root();
    }

    /// Each leaves a result for the screen.
    void put(const std::string& key, std::string text) { _data[key] = std::move(text); }
    void put(const std::string& key, int64_t number) { put(key, std::to_string(number)); }
    void putFlag(const std::string& key, bool flag) { put(key, flag ? "true" : "false"); }
    void putBody() { put("response", _body); }
    void markRead(bool isOk = true) { putFlag("is_ok", isOk); }

private:
    const std::string& _body;
    ResponseDataKVS& _data;
    std::optional<json::Document> _document;
};
