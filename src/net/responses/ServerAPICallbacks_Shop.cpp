#include "net/responses/ServerAPICallbacks.h"

#include "data/account/AccountData.h"
#include "data/account/records/ShopData.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseReaders.h"
#include "shell/guide/TutorialOutGame.h"

void ServerAPICallbacks::responseCallback_listGachaInfo(Answer& answer)
{
    answer.markRead(_responseToGachaInfoData(answer.root(), "gacha_group"));
}

void ServerAPICallbacks::responseCallback_drawGacha(Answer& answer)
{
    responseCallback_drawStepUpGacha(answer);
    if (!TutorialOutGame::isFirstTimeTutorialAllEnded())
        TutorialOutGame::setTutorialOtherBitFlag(TutorialOutGame::FLAG_GACHA_DRAWN);
}

void ServerAPICallbacks::responseCallback_drawStepUpGacha(Answer& answer)
{
    _responseToDrawGacha(answer.root(), "gacha_result");
    AccountData::getInstance()->invalidateMissionLists({eMissionKind::Daily, eMissionKind::Master});
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_listGachaProbability(Answer& answer)
{
    answer.put("html", answer.root().get<std::string>("probability_list"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_ListShopMenu(Answer& answer)
{
    answer.markRead(_responseToListShopMenuData(answer.root(), "diamond"));
}

void ServerAPICallbacks::responseCallback_notifyPurchaseTransactionStart(Answer& answer)
{
    answer.put("tolvaTransId", answer.root().get<std::string>("tolvaTransId"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_listExchangeableProduct(Answer& answer)
{
    const auto products = answer.root().get<ResponseListExchangeableProduct>("exchangeableProductsList");
    AccountData::getInstance()->setListExchangeableProduct(products);
    answer.markRead();
}
