// An account whose present box holds a message of each kind that the box must show: from the office, with several
// presents, with the same present twice, with a character the player owns, with links, and with broken link tags.
// The player has been to the festival tonight, so that the missions of the night and of Lantern Week wait too.

#include "data/master/records/UnitRecords.h"
#include "server/areas/Deeds.h"
#include "server/areas/Presents.h"
#include "server/areas/Units.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

namespace server {
namespace {

constexpr int64_t HOUR = 3'600;
constexpr int32_t RAMUNE = 5;

const Fixture veteran("mailbox", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture mailbox("mailbox", 10, [](Context& c) {
    const int32_t dancer = units::obtainable(c).front()->unit_id;
    const std::vector<presents::Present> box = {
        {.title = "Thank you for the lanterns",
         .message = "Everyone who lit a lantern this week gets a little something.",
         .contents = {{ServerObjectType_Disk, 0, 30}, {ServerObjectType_Chip, 0, 500}},
         .age = 30 * HOUR},
        {.title = "Stall keepers' bonus",
         .message = "The stall keepers want to thank you for the crowds.",
         .contents = {{ServerObjectType_Disk, 0, 20}, {ServerObjectType_Item, RAMUNE, 2}},
         .age = 20 * HOUR},
        {.title = "A dancer came looking for you",
         .message = "She says she already knows you.",
         .contents = {{ServerObjectType_Unit, dancer, 1}},
         .age = 10 * HOUR},
        {.title = "Festival links",
         .message = "Read the rules at <URL>https://orvn.example/rules</URL> before the parade. The whole route is at "
                    "<URL>https://orvn.example/festival/lanterns/the-night-parade-route-through-the-old-town</URL>. "
                    "This pair is the wrong way round: </URL>plain<URL> text. A gap: <URL>https://orvn.example/a "
                    "b</URL> still works.",
         .age = 5 * HOUR},
        {.title = "A note with a loose tag",
         .message = "The map is at <URL>https://orvn.example/map and the tag never closes.",
         .age = 3 * HOUR},
        {.title = "From the festival office",
         .message = "The office opens this one with you: welcome to Lantern Week!",
         .contents = {{ServerObjectType_Disk, 0, 50}},
         .isImportant = true,
         .age = 2 * HOUR},
    };
    for (const presents::Present& present : box)
        presents::send(c, present);
    deeds::note(c, Deed::LogIn);
});

}  // namespace
}  // namespace server
