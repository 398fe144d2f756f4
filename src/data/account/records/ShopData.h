#pragma once

#include "data/json/Json.h"

/// A bundle of disks that the store sells.
struct ListShopMenuData {
    int64_t available_purchase_end_date = 0;
    int64_t available_purchase_start_date = 0;
    std::string icon_image_file_name;
    int32_t id = 0;
    int32_t in_game_currency_free = 0;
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

    struct SpLoginBonusList : AssetList {
        int32_t grant_order = 0;

        void serialize(json::Archive& ar)
        {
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

    std::vector<FreeAndPaid> free_and_paid;
    std::vector<PaidOnly> paid_only;
    int64_t exhibit_end_timestamp = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, free_and_paid, paid_only, exhibit_end_timestamp); }
};
