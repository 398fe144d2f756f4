POSES = ["wait_00", "wait_01", "play_00", "play_01", "catch_00", "jump_00", "damage_00"]


def sprite(sprite_id):
    """A row of the sprite table. Row 0 holds the key names of the poses, the others their pictures."""
    names = [f"{sprite_id}_{pose}.png" for pose in POSES] if sprite_id else POSES
    return {"unitsprite_id": sprite_id, **{f"anim_{n}": name for n, name in enumerate(names, 1)}}
