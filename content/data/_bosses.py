"""The noise spirits. A boss's id is also that of its sprite, voice, lines and action pattern.

Boo-Hoo is 114 rather than 106, which the opening battle gives to a dancer that it lends; 114 keeps it a wind spirit.

The ranked battle fights no spirit but another player's band, whose dancers stand in the bosses' places: a battle for
each dancer of the band, its leader last. Its stages speak with the rivals' lines below, one set for each of the four
battles of a full band, on every ranked stage and against every opponent; their ids come after the spirits'. A band
of fewer dancers meets its leader sooner, and the leader then speaks the lines of that battle: so only the last set
says that the band is done.
"""

from collections import namedtuple

Boss = namedtuple("Boss", "id name title trick greeting motto shout parting")  # the trick is a skill id

BOSSES = [
    Boss(101, "Croaker", "Pond Baritone", 101, "Ribbit! This lane is my stage now!", "Available for weddings.", "CROAK!", "I have a frog in my throat..."),
    Boss(102, "Yowl", "Midnight Soloist", 104, "I sing best when people are asleep.", "Requests ignored.", "Mrrraow!", "I meant to stop anyway."),
    Boss(103, "Flicker", "Faulty Lantern", 107, "On, off, on, off! Dizzy yet?", "Bright ideas now and then.", "Bzzt!", "I feel a bit burnt out..."),
    Boss(104, "Ponpoko", "Belly Drummer", 109, "Who needs a drum with a belly like mine?", "Will play for dumplings.", "Pon! Poko! Pon!", "Time for a lie-down."),
    Boss(105, "Drizzle", "Parade Rainer", 105, "Lovely festival. Shame if it rained.", "Every cloud delivered.", "Drip, drop!", "I fold."),
    Boss(114, "Boo-Hoo", "Wailing Wisp", 103, "Nobody ever asks me to dance...", "Moans for all occasions.", "Waaaah!", "That was actually fun..."),
    Boss(107, "Tumble", "Unsinkable Doll", 109, "Knock me down. I dare you.", "Down seven times and up eight.", "Wobble wobble!", "I might stay down a while."),
    Boss(108, "Woofer", "Walking Bassline", 106, "WHAT? I CAN'T HEAR YOU!", "Felt before heard.", "WUB WUB WUB!", "Is this thing still on?"),
    Boss(109, "Echo", "Copycat Fox", 104, "Nice tune. Nice tune. Mine now.", "Originals copied while you wait.", "Yip! Yip! Yip!", "Well played. Well played."),
    Boss(110, "Rumble", "Grumbling Cloud", 105, "Keep it down! That is my job!", "Outlook gloomy.", "Brrrroom!", "I seem to be clearing up."),
    Boss(111, "Bellow", "Gatekeeper Ogre", 108, "Nobody climbs this hill in tune!", "No indoor voice.", "GRAAAH!", "Go on up, then. Quietly."),
    Boss(112, "Grand Din", "Lord of All Noise", 108, "I am every noise at once!", "Drowning out music since the first bell.", "HEAR ME ROAR!", "So this is what a song is..."),
]


def attribute_of(boss_id):
    return (boss_id - 101) % 4 + 1


Rival = namedtuple("Rival", "id title greeting shouts motto parting")
RIVAL_BAND = "Rival Band"
RIVAL_CARD = {"card_name": RIVAL_BAND, "card_company": "Festival Ranked League", "card_address": "Another player's team"}

RIVALS = [
    Rival(201, "Opening Number", "We play first. Try to keep up!", ("Hit it!", "Feel that groove?"),
          "Here to win your fans.", "Not bad! Our next dancer won't go easy."),
    Rival(202, "Second Set", "Warm-up's over. Now we mean it!", ("Take it from the top!", "Louder!"),
          "Practised every night this season.", "Fine, fine... the song isn't over yet."),
    Rival(203, "Big Chorus", "Everybody sing along. With us, not you!", ("All together!", "One more time!"),
          "Louder than the other bands.", "Hmph. Wait till you hear our leader."),
    Rival(204, "Closing Number", "Last song of our set. Let's see who the crowd loves!", ("Big finish!", "Encore!"),
          "Saves the best for last.", "The fans are yours. Until next season!"),
]
