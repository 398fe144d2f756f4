/*
 * Defines the requests for purchases, exchanges, stamina and gacha. Listing requests mostly carry
 * no arguments, while the others name what is bought, exchanged or drawn by its ids. The gacha
 * draws and the probability list share GachaButtonRequest, which supplies the two button ids; a
 * derived record with more to say calls its addPairs first. Fields go out as the caller left them,
 * zeros included, except for the stamina item and the tutorial flag.
 */
#pragma once

#include "net/requests/PostDataKVS.h"

// The store

struct PostDataKVS_listShopMenu : PostRecord<API_NAME::RECEIVE_LIST_SHOP_MENU> {};

struct PostDataKVS_notifyPurchaseTransactionStart : PostRecord<API_NAME::NOTIFY_PURCHASE_TRANSACTION_START> {
    std::string product_id;

    void addPairs() override { POST_FIELDS(product_id); }
};

struct PostDataKVS_depositePurchasedInGameItems : PostRecord<API_NAME::DEPOSITE_PURCHASED_IN_GAME_ITEMS> {
    std::string product_id;
    std::string tolva_trans_id;
    std::string purchase_data;  ///< Already in Base64.
    std::string data_signature;

    // purchase_data goes through the plain add rather than addBase64, which would encode it a
    // second time.
    void addPairs() override { POST_FIELDS(product_id, tolva_trans_id, purchase_data, data_signature); }
};

// Exchanges and stamina

struct PostDataKVS_listExchangeableProduct : PostRecord<API_NAME::LIST_EXCHANGEABLE_PRODUCT> {};
struct PostDataKVS_listExchangeableReward : PostRecord<API_NAME::LIST_EXCHANGEABLE_REWARD> {};
struct PostDataKVS_unitToCurrencyConv : PostRecord<API_NAME::UNIT_TO_CURRENCY_CONV> {};

struct PostDataKVS_exchangeInGameCurrencyWithProduct : PostRecord<API_NAME::EXCHANGE_IN_GAME_CURRENCY_WITH_PRODUCT> {
    int32_t product_list_id = 0;
    int32_t product_id = 0;

    void addPairs() override { POST_FIELDS(product_list_id, product_id); }
};

struct PostDataKVS_exchangeWithReward : PostRecord<API_NAME::EXCHANGE_WITH_REWARD> {
    int32_t reward_group_id = 0;
    int32_t reward_id = 0;

    void addPairs() override { POST_FIELDS(reward_group_id, reward_id); }
};

struct PostDataKVS_recoverStamina : PostRecord<API_NAME::RECOVER_STAMINA> {
    int32_t type = 0;
    int32_t m_item_id = 0;

    void addPairs() override
    {
        POST_FIELDS(type);
        // The item goes along only with a nonzero type: type 1 with item 30 sends both keys, while
        // type 0 with item 30 sends the type alone.
        if (type != 0)
            POST_FIELDS(m_item_id);
    }
};

// Gacha

struct PostDataKVS_listGachaInfo : PostRecord<API_NAME::GACHA_GET_DETAIL_LIST> {};

/// Names one draw button.
struct GachaButtonRequest : PostDataKVS_EncryptInterface {
    int32_t gacha_button_group_id = 0;
    int32_t gacha_button_id = 0;

    void addPairs() override { POST_FIELDS(gacha_button_group_id, gacha_button_id); }
};

struct PostDataKVS_drawGacha : PostRecord<API_NAME::GACHA_EXECUTE, GachaButtonRequest> {
    // Sent as 1 when true; when false the key is left out rather than sent as 0.
    bool is_tutorial = false;

    void addPairs() override
    {
        GachaButtonRequest::addPairs();
        addUnlessZero("is_tutorial", is_tutorial);
    }
};

// This draw and the two below send the button ids alone, without a tutorial flag.
struct PostDataKVS_drawNormalGacha : PostRecord<API_NAME::GACHA_EXECUTE_NORMAL_GACHA, GachaButtonRequest> {};
struct PostDataKVS_drawDefiniteGacha : PostRecord<API_NAME::GACHA_EXECUTE_DEFINITE_GACHA, GachaButtonRequest> {};
struct PostDataKVS_drawStepUpGacha : PostRecord<API_NAME::GACHA_EXECUTE_STEPUP_GACHA, GachaButtonRequest> {};

struct PostDataKVS_listGachaProbability : PostRecord<API_NAME::GACHA_GET_PROBABILITY_LIST, GachaButtonRequest> {
    // Sent even when 0, unlike the tutorial flag of a draw.
    int32_t gacha_order = 0;

    void addPairs() override
    {
        GachaButtonRequest::addPairs();
        POST_FIELDS(gacha_order);
    }
};
