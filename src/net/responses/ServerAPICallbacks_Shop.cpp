/*
 * Handles the gacha, shop and purchase answers. Draw results and shop lists go through shared
 * readers or into AccountData, while single texts are put on the answer for the requester. A draw
 * also invalidates mission lists that it may have moved on.
 */
#include "data/account/AccountData.h"
#include "data/account/records/ShopData.h"
#include "data/saves/TutorialProgress.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ResponseReaders.h"

namespace {

void listGachaInfo(Answer& answer)
{
    answer.markRead(_responseToGachaInfoData(answer.root(), "gacha_group"));
}

void drawStepUpGacha(Answer& answer)
{
    _responseToDrawGacha(answer.root(), "gacha_result");
    // Only the daily and master lists are invalidated by a draw; the two event lists keep their
    // state.
    AccountData::getInstance()->invalidateMissionLists({eMissionKind::Daily, eMissionKind::Master});
    answer.markRead();
}

// An ordinary draw is handled like a step-up draw, with tutorial progress on top. The flag comes
// last, so a draw whose reading throws does not count as made.
void drawGacha(Answer& answer)
{
    drawStepUpGacha(answer);
    if (!TutorialProgress::isFirstTimeTutorialAllEnded())
        TutorialProgress::setTutorialOtherBitFlag(TutorialProgress::FLAG_GACHA_DRAWN);
}

void listGachaProbability(Answer& answer)
{
    // The key changes on the way: "probability_list" in the JSON is "html" to the receiver.
    answer.put("html", answer.root().get<std::string>("probability_list"));
    answer.markRead();
}

void listShopMenu(Answer& answer)
{
    answer.markRead(_responseToListShopMenuData(answer.root(), "diamond"));
}

void notifyPurchaseTransactionStart(Answer& answer)
{
    answer.put("tolvaTransId", answer.root().get<std::string>("tolvaTransId"));
    answer.markRead();
}

void listExchangeableProduct(Answer& answer)
{
    const auto products = answer.root().get<ResponseListExchangeableProduct>("exchangeableProductsList");
    AccountData::getInstance()->setListExchangeableProduct(products);
    answer.markRead();
}

const ResponseHandler handlers[] = {
    {{&API_NAME::GACHA_GET_DETAIL_LIST}, listGachaInfo},
    {{&API_NAME::GACHA_EXECUTE}, drawGacha},
    {{&API_NAME::GACHA_EXECUTE_STEPUP_GACHA}, drawStepUpGacha},
    {{&API_NAME::GACHA_GET_PROBABILITY_LIST}, listGachaProbability},
    {{&API_NAME::NOTIFY_PURCHASE_TRANSACTION_START}, notifyPurchaseTransactionStart},
    {{&API_NAME::LIST_EXCHANGEABLE_PRODUCT}, listExchangeableProduct},
    {{&API_NAME::RECEIVE_LIST_SHOP_MENU}, listShopMenu},
    {{&API_NAME::DEPOSITE_PURCHASED_IN_GAME_ITEMS, &API_NAME::SET_BIRTH_DATE}, ResponseHandler::parseOnly},
    {{&API_NAME::EXCHANGE_IN_GAME_CURRENCY_WITH_PRODUCT}, ResponseHandler::resultOnly},
    {{&API_NAME::UNIT_TO_CURRENCY_CONV, &API_NAME::LIST_EXCHANGEABLE_REWARD, &API_NAME::EXCHANGE_WITH_REWARD},
     ResponseHandler::passBodyOn},
};

}  // namespace
