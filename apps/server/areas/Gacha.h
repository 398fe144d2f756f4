#pragma once

#include "data/json/Json.h"
#include "server/frame/Call.h"

namespace engine {
class Random;
}

/// The gacha's machines, draws and rates.
namespace server::gacha {

/// A row of server/gacha_lots.json: what one lot of a table gives, and its weight.
struct Lot {
    int32_t table_id = 0;
    int32_t type = 0;  ///< 1 a dancer by its first form, 2 an accessory
    int32_t id = 0;
    int32_t level = 1;
    int32_t weight = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, table_id, type, id, level, weight); }
};

/// The lots of one table, drawn by weight.
class LotTable {
public:
    LotTable(const std::vector<Lot>& every, int32_t tableId);

    bool empty() const { return _total <= 0; }
    int64_t total() const { return _total; }
    const std::vector<Lot>& lots() const { return _lots; }
    /// Each lot comes with the chance of its weight over the total.
    const Lot& draw(engine::Random& random) const;

private:
    std::vector<Lot> _lots;
    int64_t _total = 0;
};

std::vector<Lot> lots(Context& context);

/// Whether a draw that costs nothing today waits on one of the machines on sale.
bool hasFreeDraw(Context& context);

}  // namespace server::gacha
