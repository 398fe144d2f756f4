"""The cast by sprite id: a sheet of poses and an icon for each."""

from content.art import Picture

from _rig import ATTRIBUTES, FRAME, ICON, POSES, icon_svg, pose_svg

FAIR, TAN, DEEP = '#ffe0c7', '#f0bd94', '#b97d55'

DANCER_TRAITS = ('hair', 'hair_colour', 'skin', 'ornament', 'outfit', 'instrument')
DANCERS = {
    1: ('bob', '#5b7fe0', FAIR, 'headband', 'happi', 'drum'),
    2: ('long', '#f2d16b', FAIR, 'flower', 'yukata', 'flute'),
    3: ('twintails', '#e8603c', TAN, 'star', 'hoodie', 'guitar'),
    4: ('spiky', '#7a4a32', DEEP, 'none', 'vest', 'lute'),
    5: ('short', '#8fe3ee', TAN, 'none', 'hoodie', 'maracas'),
    6: ('buns', '#a5d977', FAIR, 'none', 'dress', 'bell'),
    7: ('curls', '#6b3a2c', DEEP, 'ribbon', 'dress', 'tambourine'),
    8: ('braids', '#c98a4b', FAIR, 'none', 'happi', 'cymbals'),
    9: ('ponytail', '#ffa3cf', TAN, 'headphones', 'hoodie', 'keytar'),
    10: ('topknot', '#4a3f6b', TAN, 'headband', 'yukata', 'fan'),
    11: ('bob', '#ff8fb8', FAIR, 'ribbon', 'dress', 'microphone'),
    12: ('short', '#4a3f6b', DEEP, 'cap', 'vest', 'trumpet'),
    13: ('long', '#b9d8ff', FAIR, 'flower', 'dress', 'harp'),
    14: ('ponytail', '#3d4f8f', FAIR, 'none', 'vest', 'violin'),
    15: ('spiky', '#e04b3a', TAN, 'headband', 'happi', 'drum'),
    16: ('bob', '#f5a742', FAIR, 'ears', 'yukata', 'bell'),
    17: ('spiky', '#e9ecf7', DEEP, 'headphones', 'vest', 'trumpet'),
    18: ('braids', '#3fae8c', TAN, 'flower', 'happi', 'tambourine'),
    19: ('buns', '#6a4a9c', FAIR, 'mask', 'yukata', 'flute'),
    20: ('curls', '#d9d2e6', DEEP, 'headphones', 'hoodie', 'guitar'),
    21: ('long', '#9a8cf0', FAIR, 'crown', 'yukata', 'violin'),
    22: ('short', '#e9ecf7', TAN, 'mask', 'happi', 'keytar'),
    23: ('ponytail', '#ff6f61', FAIR, 'mask', 'yukata', 'fan'),
    24: ('twintails', '#ffdf7e', DEEP, 'crown', 'dress', 'microphone'),
}

# The ghost is 114: 106 is a dancer lent for the opening battle.
BOSSES = {101: 'frog', 102: 'cat', 103: 'lantern', 104: 'raccoon', 105: 'parasol', 114: 'ghost', 107: 'doll',
          108: 'speaker', 109: 'fox', 110: 'cloud', 111: 'ogre', 112: 'dragon'}


def looks():
    yield from ((number, dict(zip(DANCER_TRAITS, traits))) for number, traits in DANCERS.items())
    yield from ((number, {'spirit': spirit}) for number, spirit in BOSSES.items())


def pictures():
    for number, look in looks():
        look['attribute'] = list(ATTRIBUTES)[(number - 1) % len(ATTRIBUTES)]
        yield Picture(f'chara/icon/chara_icon_{number:04}.png', ICON, icon_svg(look))
        for pose in POSES:
            yield Picture(f'chara/png/{number}_{pose}.png', FRAME, pose_svg(look, pose), sheet=f'chara/Player{number}.plist')
