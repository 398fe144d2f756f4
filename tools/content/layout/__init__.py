"""The layout compiler: `library` finds definitions, `boxes` reads nodes, `arrange` places them, `nodes` writes the
tree and `timeline` its animations."""
