/*
 * Holds what the shop screens exchange with the server: disk bundles for sale, goods priced in
 * disks, and rewards priced in medals, along with the answers to a medal exchange and to a
 * conversion of pieces. Each type lists its members once more in serialize, and a member missing
 * there is neither read nor written. None of them resets itself before reading or checks the
 * numbers it gets, so limits, dates and prices are for the caller to judge.
 */
#pragma once

#include "data/json/Json.h"

/// A bundle of disks that the store sells.
struct ListShopMenuData {
    int64_t available_purchase_end_date = 0;
    int64_t available_purchase_start_date = 0;
    std::string icon_image_file_name;
    int32_t id = 0;
    int32_t in_game_currency_free = 0;
    // The spelling is part of the JSON name, so correcting it here alone would break the reading
    // of the answer. The same goes for priduct_list_id below.
    int32_t in_game_currrency_paid = 0;
    int32_t os_type = 2;
    int32_t price = 0;
    std::string product_id;
    std::string product_name;
    int32_t purchase_count = 0;
    int32_t purchase_limit = -1;

    void init() { *this = {}; }

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, available_purchase_end_date, available_purchase_start_date, icon_image_file_name, id,
                    in_game_currency_free, in_game_currrency_paid, os_type, price, product_id, product_name,
                    purchase_count, purchase_limit);
    }
};

/// What disks can be exchanged for.
struct ResponseListExchangeableProduct {
    struct AssetList {
        int32_t asset_id = 0;
        int32_t asset_list_id = 0;
        std::string asset_name;
        int32_t grant_num = 0;
        int32_t object_master_id = 0;
        int32_t object_type = 0;

        void serialize(json::Archive& ar)
        {
            JSON_FIELDS(ar, asset_id, asset_list_id, asset_name, grant_num, object_master_id, object_type);
        }
    };

    // An asset that also has a place in an order of granting.
    struct SpLoginBonusList : AssetList {
        int32_t grant_order = 0;

        void serialize(json::Archive& ar)
        {
            // The base writes into the same archive, so grant_order stands beside the asset's own
            // members in one JSON object. serialize is not virtual: called through an AssetList
            // reference, it would leave grant_order out.
            AssetList::serialize(ar);
            JSON_FIELDS(ar, grant_order);
        }
    };

    struct Product {
        std::vector<AssetList> asset_list;
        std::vector<SpLoginBonusList> sp_login_bonus_list;
        int32_t exchange_count = 0;
        int32_t exchange_upper_limit = 0;
        int32_t priduct_list_id = 0;
        int32_t product_id = 0;
        std::string product_icon;
        std::string product_name;
        int32_t product_price = 0;

        void serialize(json::Archive& ar)
        {
            JSON_FIELDS(ar, asset_list, sp_login_bonus_list, exchange_count, exchange_upper_limit, priduct_list_id,
                        product_id, product_icon, product_name, product_price);
        }
    };
    using FreeAndPaid = Product;
    using PaidOnly = Product;

    // Both names stand for the same type, so a product does not know how it may be paid for. Only
    // the list that it came from tells, and code that merges the lists must keep track of that.
    std::vector<FreeAndPaid> free_and_paid;
    std::vector<PaidOnly> paid_only;
    int64_t exhibit_end_timestamp = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, free_and_paid, paid_only, exhibit_end_timestamp); }
};

/// One reward of the medal exchange.
struct ResponseListExchangeableRewardElement {
    int32_t currency_type = 0;  ///< 1 bronze, 2 silver, 3 gold
    int32_t exchange_count = 0;
    int32_t exchange_limit = 0;  ///< below 1: no limit
    int32_t own = 0;
    int32_t price = 0;
    int32_t reward_group_id = 0;
    int32_t reward_id = 0;
    int32_t reward_object_id = 0;  ///< an eServerObjectType
    int32_t reward_master_id = 0;
    int32_t grant_num = 0;
    std::string reward_name;
    std::string start_datetime;
    std::string end_datetime;  ///< "%Y/%m/%d %H:%M:%S"

    void serialize(json::Archive& ar)
    {
        // The limit and the dates arrive as plain values. An exchange_limit of 0 therefore must
        // not be read as "none left": with exchange_count at 5 and a limit of 0, the reward is
        // still unlimited.
        JSON_FIELDS(ar, currency_type, exchange_count, exchange_limit, own, price, reward_group_id, reward_id,
                    reward_master_id, reward_object_id, grant_num, reward_name, start_datetime, end_datetime);
    }
};

/// The medals before and after the pieces that no dancer can use were converted.
struct ResponseUnitToCurrencyConv {
    // All three groups are taken from the answer as they are. The totals are not added up here, so
    // nothing in this type ensures that they match the other two.
    int32_t OrgQtyGold = 0;
    int32_t OrgQtySilver = 0;
    int32_t OrgQtyBronze = 0;
    int32_t AddQtyGold = 0;
    int32_t AddQtySilver = 0;
    int32_t AddQtyBronze = 0;
    int32_t TotalQtyGold = 0;
    int32_t TotalQtySilver = 0;
    int32_t TotalQtyBronze = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, OrgQtyGold, OrgQtySilver, OrgQtyBronze, AddQtyGold, AddQtySilver, AddQtyBronze, TotalQtyGold,
                    TotalQtySilver, TotalQtyBronze);
    }
};

/// One exchange of medals for a reward.
struct ResponseExchangeWithReward {
    // Both balances are in the currency that currency_type names. A successful read does not mean
    // that the exchange took place, so look at exchange_result before relying on them.
    int32_t balance = 0;
    int32_t balance_after_exchange = 0;
    int32_t currency_type = 0;
    int32_t exchange_result = 0;  ///< 1: the exchange took place
    int32_t grant_num = 0;
    int32_t price = 0;
    int32_t reward_master_id = 0;
    int32_t reward_object_id = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, balance, balance_after_exchange, currency_type, exchange_result, grant_num, price,
                    reward_master_id, reward_object_id);
    }
};
