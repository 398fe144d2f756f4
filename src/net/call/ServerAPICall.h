#pragma once

#include "data/saves/DeviceTokenCall.h"
#include "engine/base/Object.h"
#include "engine/net/HttpClient.h"
#include "net/connection/PostPairs.h"
#include "net/responses/ResponseDataKVS.h"

#include <array>
#include <optional>
#include <set>

namespace engine {
class Node;
}

class PostDataKVS_Interface;

/// The result codes that the game itself knows. Any other is an HTTP status or a refusal of the server's.
enum eConnectionResult : int32_t {
    CONNECTION_OK = 0,
    CONNECTION_UNREADABLE = 1,  ///< also: offline, or a request that cannot be sent
    CONNECTION_MAINTENANCE = 2,
    CONNECTION_APP_OUTDATED = 3,
    CONNECTION_RESOURCES_OUTDATED = 9,
    CONNECTION_NO_ANSWER = 12,
    CONNECTION_BAD_CONTAINER = 13,
};

/// Runs one command at a time for a screen or dialog: shows the loading overlay, resends on failure, asks the player
/// when that does not help, has the answer read, and then calls the owner back.
///
///     PostDataKVS_setTitle request;
///     request.title_id = id;
///     call.request(request, [this](auto*, auto* response) { if (response) _showTitle(); });
///
/// An answer that arrives after the call object has gone is dropped.
class ServerAPICall : public DeviceTokenCall {
public:
    /// Both are null when the call was offline or was given up; `getResultCode` then tells why. It never runs for a
    /// failure without a parent node, nor when the error dialog leaves the scene. It may send again, replace itself
    /// or destroy the call object.
    using Completion = std::function<void(engine::HttpClient*, engine::HttpResponse*)>;

    ServerAPICall();
    ServerAPICall(const ServerAPICall&) = delete;
    ServerAPICall& operator=(const ServerAPICall&) = delete;
    virtual ~ServerAPICall();

    /// What the next `send` sends. The pairs are copied, so the record may go at once.
    void setPostData(const std::string& command, const PostPairs* pairs);
    void setPostData(PostDataKVS_Interface* record);
    /// There are two slots; the index is taken modulo 2.
    void setCallback(Completion completion, int32_t index);
    /// Ignored while connecting. A nonce of 0 asks for a fresh one.
    void send(int32_t slot, int64_t nonce = 0);

    /// The three calls above in one.
    void request(PostDataKVS_Interface& record, Completion completion, int32_t slot = 0);
    void request(PostDataKVS_Interface&& record, Completion completion, int32_t slot = 0);
    void requestDeviceToken(const std::string* token, engine::HttpClient::Completion completion, int32_t slot) override;

    /// The player's two choices after a failure: the same request with a fresh count of resends, or completing
    /// without an answer.
    void sendAgain();
    void giveUp();

    /// Where the overlay and the error dialog appear.
    void setParentNode(engine::Node* node, int32_t zOrder);
    engine::Node* getParentNode() const;
    int32_t getZOrder() const { return _zOrder; }
    /// For the next request only.
    void setShowLoading(bool shows) { _showLoading = shows; }
    /// The overlay shows while any reason is on.
    void setLoading(const std::string& reason, bool on);
    /// When off, the owner reads the answer itself and the response map is left alone.
    void setDispatch(bool dispatches) { _dispatch = dispatches; }

    bool isConnecting() const { return _connecting; }
    /// True after a success, and after completing offline.
    bool isCompleted() const { return _completed; }
    bool isShowingErrorDialog() const;
    int32_t getResultCode() const { return _resultCode; }
    const std::string& getCommand() const { return _command; }
    ResponseDataKVS& getResponseData() { return _responseData; }
    const ResponseDataKVS& getResponseData() const { return _responseData; }

private:
    void buildRequest(int64_t nonce);
    void sendRequest();
    bool retry();
    void onResponse(engine::HttpClient* client, engine::HttpResponse* response);
    void finish(engine::HttpClient* client, engine::HttpResponse* response);

    /// The result code of an answer whose body is already deciphered.
    int32_t _judge(const engine::HttpResponse& response);
    void _keepRefusal(const engine::HttpResponse& response, int32_t code);
    void _fail(int32_t code);

    void showErrorWindow(int32_t code, const std::string& text);
    void _removeErrorWindow();
    void updateOverlayLayout();
    void createOverlayLayout();
    void removeOverlayLayout();

    ResponseDataKVS _responseData;
    std::string _command;
    PostPairs _postPairs;
    std::string _sentCommand;  // the owner may set the next command while this one is out
    std::optional<engine::HttpRequest> _request;
    int32_t _retryCount = 0;
    int32_t _resultCode = CONNECTION_OK;
    bool _completed = false;
    bool _connecting = false;
    bool _dispatch = true;
    bool _showLoading = true;

    std::array<Completion, 2> _completions;
    size_t _slotIndex = 0;

    engine::Weak<engine::Node> _parentNode;
    int32_t _zOrder = 0;
    engine::Ref<engine::Node> _overlay;
    std::set<std::string> _loadingReasons;

    /// Callbacks hold this weakly, to learn whether the call object is still there.
    const std::shared_ptr<ServerAPICall*> _self = std::make_shared<ServerAPICall*>(this);
};
