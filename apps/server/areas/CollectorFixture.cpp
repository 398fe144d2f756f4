// An account for the journeys of the medal exchange: a veteran with dancers that have nothing left to awaken.

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

/// Pip, Shizuku and Tsubame, each with the veteran's pieces.
constexpr int32_t FULLY_AWAKENED[] = {5, 13, 14};

const Fixture veteran("collector", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture collector("collector", 10, [](Context& c) {
    for (const int32_t baseId : FULLY_AWAKENED) {
        const UnitDataBase* form = &units::master(c, baseId);
        while (form->evolution_ubid > 0)
            form = &units::master(c, form->evolution_ubid);
        int32_t phase = 0;
        while (c.master.getUnitAwakenInfo(form, phase + 1))
            ++phase;
        c.db.run("UPDATE units SET m_unit_id = ?, phase = ? WHERE user_id = ? AND base_id = ?", form->unit_id, phase,
                 c.userId, baseId);
    }
});

}  // namespace
}  // namespace server
