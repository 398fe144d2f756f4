/*
 * Handles the answers for starting, continuing and ending a stage in its different modes, which
 * share handlers through the table. Start and end first test that the drops can be converted and
 * then pass the body on for others to read; continuing puts its values on the answer itself.
 */
#include "data/account/AccountData.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseDropList.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ResponseReaders.h"

// The drop lists are read only to learn that the screens will be able to read them.

namespace {

void execStageStart(Answer& answer)
{
    const json::Value drops = answer.root().find("drop_list");
    // Without drops the start is marked as not read and the body is not passed on.
    if (drops.isNull())
        return answer.markRead(false);
    // The converted value is dropped on purpose. If the conversion throws, passBodyOn below is not
    // reached. A start has three list levels here, the end of a stage just one.
    drops.as<std::vector<std::vector<std::vector<ResponseDropList>>>>();
    ResponseHandler::passBodyOn(answer);
}

void execStageContinue(Answer& answer)
{
    const json::Value result = answer.root().find("result");
    // Only a JSON true counts; a number such as 1 gives false.
    answer.putFlag("result", result.isBool() && result.as<bool>());
    if (const json::Value turn = answer.root().find("continue_turn"); turn.isInteger())
        answer.put("continue_turn", turn.as<int64_t>());
    answer.markRead();
}

void execStageEnd(Answer& answer)
{
    using enum eMissionKind;
    _responseToResponseRandomInvite(answer.root(), "random_invite");
    answer.root().get<std::vector<ResponseDropList>>("drop_list");
    ResponseHandler::passBodyOn(answer);
    // Comes last, so the four lists are invalidated only once the answer has been read and passed
    // on.
    AccountData::getInstance()->invalidateMissionLists({Daily, Master, EventDaily, EventMaster});
}

const ResponseHandler handlers[] = {
    {{&API_NAME::SAVE_TURN_INFO, &API_NAME::EXEC_STAGE_GIVEUP, &API_NAME::LIVE_STAGE_GIVEUP,
      &API_NAME::MULTI_PLAY_GIVEUP, &API_NAME::ADVENT_GIVEUP},
     ResponseHandler::resultOnly},
    {{&API_NAME::EXEC_STAGE_START, &API_NAME::BEGIN_HIGHLY_EFFECTIVE_STAGE, &API_NAME::MULTI_PLAY_BEGIN,
      &API_NAME::HIGHLY_EFFECTIVE_MULTI_BEGIN_STAGE, &API_NAME::ADVENT_MULTI_BEGIN_STAGE, &API_NAME::ADVENT_BEGIN_STAGE,
      &API_NAME::LIVE_BEGIN_STAGE},
     execStageStart},
    {{&API_NAME::EXEC_STAGE_CONTINUE, &API_NAME::MULTI_PLAY_CONTINUE, &API_NAME::ADVENT_CONTINUE}, execStageContinue},
    {{&API_NAME::EXEC_STAGE_END, &API_NAME::END_HIGHLY_EFFECTIVE_STAGE, &API_NAME::MULTI_PLAY_END,
      &API_NAME::HIGHLY_EFFECTIVE_MULTI_END_STAGE, &API_NAME::ADVENT_MULTI_END_STAGE, &API_NAME::ADVENT_END_STAGE,
      &API_NAME::LIVE_END_STAGE},
     execStageEnd},
};

}  // namespace
