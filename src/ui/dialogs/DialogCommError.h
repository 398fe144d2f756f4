#pragma once

#include "ui/nodes/TNodeObject.h"

class DialogBase;
struct ErrorHandlingInfo;

/// Tells the player of a failed request. The master data's handling record decides the texts, and whether the answer
/// retries, gives up or leaves the screen. Add it to its host, set it up, and only then set its functions.
class DialogCommError : public TNodeObject<DialogCommError> {
public:
    using Callback = std::function<void()>;

    /// The failed answer, which may name the store's address.
    void setResponseData(std::string body) { _responseData = std::move(body); }
    /// A text replaces the record's own.
    void setup(int32_t resultCode, const std::string& text = {});
    void setupWithHandleID(int32_t handlingId, const std::string& text = {});

    void setDecideCloseFunc(Callback retry) { _retry = std::move(retry); }
    /// Runs at once when the failure is one that the boot and title screens show themselves.
    void setCancelCloseFunc(Callback giveUp);
    void setOpendFunc(Callback callback);
    bool isShowing() const;

    /// Each acts on the kinds of ErrorHandlingInfo::Handling that it knows, and says whether this was one.
    bool isErrHandlingExecTransitionScene(int32_t handling);
    bool isErrHandlingExecOpenStore(int32_t handling);

private:
    void setupSub(int32_t resultCode, const ErrorHandlingInfo* info, const std::string& text);
    /// Each makes its dialog inside this one.
    DialogBase* _createQuestion(const ErrorHandlingInfo& info, const std::string& message);
    DialogBase* _createNotice(const ErrorHandlingInfo& info, const std::string& message);
    void _handle(int32_t handling);

    Callback _retry;
    Callback _giveUp;
    DialogBase* _dialog = nullptr;
    bool _isTouching = false;
    bool _givesUpAtOnce = false;
    std::string _responseData;
};
