"""Turns the sources in content/ into bundled assets and resource packs. See docs/content.md."""
