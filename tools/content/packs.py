"""The files of the resource server: ZIP packs with enciphered entries, and the three indices that describe them."""

import hashlib
import hmac
import io
import json
import zipfile

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

BLOCK = 16
ENTRY_DATE = (2020, 1, 1, 0, 0, 0)
#: Hexadecimal text doubles an entry, so large files that are compressed already are stored as they are.
PLAIN_SUFFIXES = (".png", ".jpg", ".acb", ".awb", ".usm")


def hex_name(name):
    return name.encode().hex().upper()


def encipher(data, key, iv):
    """AES-CBC of the data, filled up with zeros, as hexadecimal text."""
    encryptor = Cipher(algorithms.AES(key.encode()), modes.CBC(iv.encode())).encryptor()
    return (encryptor.update(data + bytes(-len(data) % BLOCK)) + encryptor.finalize()).hex().encode()


def entry_key(path, secret):
    """The key of one entry, or the empty text for an entry that is stored plain."""
    if path.endswith(PLAIN_SUFFIXES):
        return ""
    return hmac.new(secret.encode(), path.encode(), hashlib.sha256).hexdigest()[:32]


def archive(name, entries, iv):
    """A pack of (path, blob, key) entries. The same entries always give the same bytes."""
    with zipfile.ZipFile(data := io.BytesIO(), "w") as pack:
        for path, blob, key in entries:
            entry = zipfile.ZipInfo(path, ENTRY_DATE)
            entry.external_attr = 0o644 << 16
            if key:
                pack.writestr(entry, encipher(blob.read(), key, iv), zipfile.ZIP_DEFLATED, 1)
            else:
                pack.writestr(entry, blob.read())
    return {name: data.getvalue()}


def index(records, key, iv):
    return encipher(json.dumps(records, separators=(",", ":")).encode(), key, iv)
