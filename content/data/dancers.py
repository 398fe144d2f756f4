"""The playable dancers: every form of each, their lines, and the curves along which they grow."""

from collections import namedtuple

from _sprites import sprite

LEADER, ACE, SUPPORT = 1, 2, 4
TOP_STARS = 5
FORM_STEP = 1000  # each new form's id is this much above the last

Dancer = namedtuple("Dancer", "name roles stars title about greeting battle_cry victory")

# Ids count from 1, and the attributes go round water, wind, fire, soil.
DANCERS = [
    Dancer("Mina", LEADER | ACE, 3, "Heartbeat of the Lane", "Has opened every festival since she could lift a drumstick.", "Hear that? The night is starting!", "Follow my drum!", "Now that is a festival!"),
    Dancer("Sora", SUPPORT, 3, "Rooftop Piper", "Practises on the rooftops, where the swifts keep time.", "The wind is in tune tonight.", "Take a breath with me.", "Light as a feather."),
    Dancer("Akane", ACE, 3, "Six-String Spark", "Goes through a set of strings a night and regrets nothing.", "Turn it up. No, further.", "Solo time!", "Who wants an encore?"),
    Dancer("Kenta", SUPPORT, 3, "Steady Strummer", "A potter's son who has never dropped a bowl or a beat.", "No hurry. We have all night.", "Stand behind me.", "Nicely done, everyone."),
    Dancer("Pip", SUPPORT, 1, "Puddle Jumper", "Fills her maracas with river pebbles, sorted by sound.", "Can I stay up late? Please?", "Shake, shake, shake!", "I helped! Did you see?"),
    Dancer("Fuu", ACE, 1, "Little Chime", "Follows any breeze, and is usually found by the ringing.", "Oh. How did I get here?", "Ting-a-ling!", "Was that the right way?"),
    Dancer("Teko", SUPPORT, 2, "Noodle Stall Star", "Drums up custom for the family stall between bowls.", "Dance first, noodles after!", "Coming through, piping hot!", "Seconds for everyone!"),
    Dancer("Mugi", ACE, 2, "One Big Crash", "Waits the whole song for one note, and means it.", "Is it my bit yet?", "Here comes my bit!", "Worth the wait."),
    Dancer("Nami", ACE, 3, "Wave Rider", "Built her keytar from driftwood and a ferry's horn.", "Good swell in this crowd.", "Catch this wave!", "Smooth all the way in."),
    Dancer("Hayate", LEADER | SUPPORT, 3, "Fan of the Four Winds", "Can steer a whole parade with a flick of the wrist.", "Places, please. Eyes on the fan.", "And turn!", "Just as we rehearsed."),
    Dancer("Rin", LEADER | SUPPORT, 3, "Voice of the Square", "Announced lost children until somebody heard her sing.", "Testing, testing. Hello, you!", "Sing it back to me!", "You have been wonderful!"),
    Dancer("Daichi", LEADER | ACE, 3, "Dawn Bugler", "Wakes the farms at sunrise and the town at sunset.", "Up you get, the lanterns are lit!", "Sound the charge!", "A fine day's work."),
    Dancer("Shizuku", SUPPORT, 4, "Rain on Strings", "Learned the harp by listening to a leaking roof.", "Hush. Every drop has a note.", "Let it wash over you.", "The sky has cleared."),
    Dancer("Tsubame", ACE, 4, "Swallow's Bow", "Plays so fast that her echo asks her to wait.", "Keep up if you can.", "Presto!", "Finished already?"),
    Dancer("Gou", ACE, 4, "Forge Drummer", "A smith who found that anvils have a poor low end.", "Strike while the beat is hot!", "Hammer it home!", "Solid work!"),
    Dancer("Kohaku", SUPPORT, 4, "Keeper of the Amber Bell", "Tends the hill shrine and the oldest bell in town.", "Walk gently. The hill is listening.", "No harm shall pass.", "Peace returns."),
    Dancer("Kai", ACE, 4, "Harbour Horn", "Calls the boats home through fog, with improvisations.", "Evening, shipmate.", "Full steam ahead!", "Safe in port."),
    Dancer("Midori", SUPPORT, 4, "Meadow Whirl", "Wherever she spins, clover comes up by morning.", "Shoes off! It is better that way.", "Everybody join in!", "I am not even dizzy!"),
    Dancer("Hotaru", SUPPORT, 4, "Firefly Caller", "Three notes from her flute and the riverbank lights up.", "Look. They came to listen.", "Glow for me.", "What a bright night."),
    Dancer("Iwao", ACE, 4, "Bedrock Riff", "Knows three chords. Mountains have moved for less.", "Mm.", "Rock.", "Good gig."),
    Dancer("Tsukiyo", LEADER | SUPPORT, 5, "Moonlit Virtuoso", "Appears at full moon, when the tide keeps her tempo.", "The moon saved you a seat.", "Rise, silver tide.", "Until the next full moon."),
    Dancer("Arashi", LEADER | ACE, 5, "Eye of the Storm", "Charges his keytar by standing on towers in bad weather.", "Forecast says: me.", "Bring the thunder!", "Blown away, right?"),
    Dancer("Hanabi", LEADER | ACE, 5, "Grand Finale", "The firework maker's heir, who dances what the rockets draw.", "Keep your eyes on the sky!", "Bloom!", "Now that is how to end a night!"),
    Dancer("Kogane", LEADER | SUPPORT, 5, "Harvest Diva", "The rice is said to ripen early on the nights she sings.", "Darling, you are just in time.", "Shine, all of you!", "Golden. Simply golden."),
]

# The band that the opening battle lends a new player, under the ids that its rules ask for: forms of the first three
# dancers that nobody can own, so that they stay out of the gacha, the book and the loading tips.
LENT = {106: 1, 81: 2, 50: 3}
# Lent forms never awaken: their one step is a line of its own, so that they add nothing to the steps of a dancer's
# own forms.
LENT_AWAKENING = 2

# Dancers whose awakenings carry their luck and their bonus over to the next form, by base id and their line of steps:
# with luck, slots and caps alike on both sides, such a change of form brings more stars and higher values only.
CARRIED_AWAKENINGS = {2: 3}

# Shares of HP, attack and heal, by what the dancer does besides leading.
BUILDS = {ACE: (0.92, 1.12, 0.85), SUPPORT: (1.1, 0.9, 1.2)}
# HP, attack and heal of an average three-star dancer at level 1, and what each level adds.
AT_FIRST_LEVEL = (500, 300, 25)
PER_LEVEL = (30, 18, 1.5)


def level_cap(stars):
    return 20 + 10 * stars


def forms():
    """Yields the base id, the dancer, the form's id and its stars."""
    for base_id, dancer in enumerate(DANCERS, 1):
        for stars in range(dancer.stars, TOP_STARS + 1):
            yield base_id, dancer, base_id + FORM_STEP * (stars - dancer.stars), stars


def lent_forms():
    """Yields the base id, the dancer, the lent form's id and its stars."""
    for unit_id, base_id in LENT.items():
        dancer = DANCERS[base_id - 1]
        yield base_id, dancer, unit_id, dancer.stars


def lent(base_id, dancer, unit_id, stars):
    return {**unit(base_id, dancer, unit_id, stars), "evolution_ubid": 0, "tips": 0, "display_flg": 0, "get_flg": 0,
            "awaken_id": LENT_AWAKENING}


#: By attribute from water: its name, and the attribute that beats it.
NOTICE_ATTRIBUTES = ["to Water: Soil dancers hit hardest", "to Wind: Fire dancers hit hardest",
                     "to Fire: Water dancers hit hardest", "to Soil: Wind dancers hit hardest"]


def unit(base_id, dancer, unit_id, stars):
    # A star is worth more than the awakenings that lead to it, so a new form is never weaker than the last.
    strength = 1.12 ** (stars - 3) * (1 + 0.04 * (dancer.stars - 3))
    row = {
        "unit_id": unit_id, "name": dancer.name, "rarity": stars * 10, "unit_type": dancer.roles,
        "attribute": (base_id - 1) % 4 + 1, "group_id": (base_id - 1) // 4 + 1,
        "evolution_ubid": unit_id + FORM_STEP if stars < TOP_STARS else 0,
        "luck_base": 10 + 10 * stars, "unit_cost": 2 + 2 * stars, "unit_lv_id": stars,
        "tips": int(unit_id == base_id),
        # What a ranked battle's opponent detail warns of: the attribute that hits this dancer hardest.
        "battle_notice_message": f"{dancer.name} dances {NOTICE_ATTRIBUTES[(base_id - 1) % 4]}.",
    }
    if base_id in CARRIED_AWAKENINGS:
        row["awaken_id"] = CARRIED_AWAKENINGS[base_id]
    for member in ("zukan_id", "unitsprite_id", "voice_id", "base_m_unit_id", "skill_id", "ability_id"):
        row[member] = base_id
    for stat, first, step, share in zip(("hp", "atk", "heal"), AT_FIRST_LEVEL, PER_LEVEL, BUILDS[dancer.roles & ~LEADER]):
        row[f"{stat}_base"] = round(first * share * strength)
        row[f"{stat}_max"] = round((first + step * (level_cap(stars) - 1)) * share * strength)
    return row


def texts(dancer, unit_id):
    return {
        "unit_id": unit_id, "title_name": dancer.title,
        "comment": dancer.about, "flavor_text": dancer.about, "comment_loading": dancer.about,
        "speech_text1": dancer.greeting, "speech_text2": dancer.battle_cry, "speech_text3": dancer.victory,
        "text_stg_start_a": dancer.greeting, "text_stg_skill_a": dancer.battle_cry, "text_stg_finish": dancer.victory,
    }


def awakenings(stars, awaken_id=1, first_stars=None):
    """Phase 0 is reached by evolving from the form before. Given the stars of the first form, the luck and the bonus
    go on from where the form before left them, a little higher for the bonus, rather than starting again."""
    for phase in range(5 if stars == TOP_STARS else 3):
        cap = min(10, 2 * stars + phase - 1)
        forms_before = stars - first_stars if first_stars else 0
        luck, bonus = 3 * phase + 6 * forms_before, 4 * phase + 12 * forms_before
        yield {
            "awaken_id": awaken_id, "rarity": stars * 10, "phase": phase, "cost": 5 * stars + 5 * phase,
            "awaken_chip_cost": 500 * stars * (stars + phase), "equip_num": min(5, max(1, stars - 2 + (phase + 1) // 2)),
            "skill_lv": cap, "ability_lv": cap, "status_bonus": bonus, "luck_bonus": luck,
        }


def experience():
    total, top = 0, level_cap(TOP_STARS)
    for level in range(1, top + 1):
        needed = 30 + 10 * level + 2 * level * level if level < top else 0
        yield {"exp_type": 1, "lv": level, "next_exp": needed, "total_exp": total}
        total += needed


def tables():
    all_stars = range(1, TOP_STARS + 1)
    return {
        "unit": [unit(*form) for form in forms()] + [lent(*form) for form in lent_forms()],
        "unit_text": [texts(dancer, unit_id) for _, dancer, unit_id, _ in [*forms(), *lent_forms()]],
        "unitsprite": [sprite(n) for n in range(len(DANCERS) + 1)],
        "soul": [
            {"id": unit_id, "ubid": unit_id, "name": f"{dancer.name}'s Piece", "comment": f"Collect these to awaken {dancer.name}."}
            for _, dancer, unit_id, _ in forms()
        ],
        "unit_rarity": [{"rarity": stars * 10, "max_lv": level_cap(stars)} for stars in all_stars],
        "unit_level": [
            {"unit_lv_id": stars, "lv": level, "hp": percent, "atk": percent, "heal": percent}
            for stars in all_stars for level, percent in ((1, 0), (level_cap(stars), 100))
        ],
        "m_unit_exp": list(experience()),
        "m_awaken": [step for stars in all_stars for step in awakenings(stars)] + [
            {**step, "awaken_id": LENT_AWAKENING}
            for stars in sorted({DANCERS[base_id - 1].stars for base_id in LENT.values()})
            for step in awakenings(stars) if step["phase"] == 0
        ] + [
            step
            for base_id, awaken_id in CARRIED_AWAKENINGS.items()
            for stars in range(DANCERS[base_id - 1].stars, TOP_STARS + 1)
            for step in awakenings(stars, awaken_id, DANCERS[base_id - 1].stars)
        ],
    }
