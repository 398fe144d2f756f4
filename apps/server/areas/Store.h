#pragma once

#include "data/json/Json.h"
#include "server/frame/Call.h"

/// The products of the platform's store, and what the player has bought of them.
namespace server::store {

/// A row of content/data/store.yaml.
struct Product {
    int32_t id = 0;
    std::string product_id;
    std::string name;
    int32_t price = 0;   ///< in the money of the store
    int32_t paid = 0;    ///< disks bought
    int32_t free = 0;    ///< disks given with them
    int32_t limit = -1;  ///< purchases that one player may make; negative for no limit
    std::string start;
    std::string end;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, product_id, name, price, paid, free, limit, start, end); }
};

std::vector<Product> products(Context& context);
/// Refuses a product that the store does not sell.
Product product(Context& context, const std::string& productId);
/// The store's orders of the product that have been credited to the player.
int32_t countPurchases(Context& context, const std::string& productId);
/// What the player has paid in the store since the calendar month began.
int32_t spentThisMonth(Context& context);

}  // namespace server::store
