#include "net/responses/ServerAPICallbacks.h"

#include "data/account/AccountData.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseDropList.h"
#include "net/responses/ResponseReaders.h"

// The drop lists are read only to learn that the screens will be able to read them.

void ServerAPICallbacks::responseCallback_ExecStageStart(Answer& answer)
{
    const json::Value drops = answer.root().find("drop_list");
    if (drops.isNull())
        return answer.markRead(false);
    drops.as<std::vector<std::vector<std::vector<ResponseDropList>>>>();
    _passBodyOn(answer);
}

void ServerAPICallbacks::responseCallback_ExecStageContinue(Answer& answer)
{
    const json::Value result = answer.root().find("result");
    answer.putFlag("result", result.isBool() && result.as<bool>());
    if (const json::Value turn = answer.root().find("continue_turn"); turn.isInteger())
        answer.put("continue_turn", turn.as<int64_t>());
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_ExecStageEnd(Answer& answer)
{
    using enum eMissionKind;
    _responseToResponseRandomInvite(answer.root(), "random_invite");
    answer.root().get<std::vector<ResponseDropList>>("drop_list");
    _passBodyOn(answer);
    AccountData::getInstance()->invalidateMissionLists({Daily, Master, EventDaily, EventMaster});
}
