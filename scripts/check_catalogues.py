#!/usr/bin/env python3
"""Checks the shipped catalogues against the message template extracted from
the sources: each must hold every message, none unfinished (fuzzy or empty)
or obsolete, none that the sources no longer have, and every placeholder of
the source ({0}, %1, %n) in every form of its translation.

    check_catalogues.py TEMPLATE.pot CATALOGUE.po...

Prints each fault as FILE:LINE: what, and exits 1 if there is any.
"""

import sys

import po_file


def faults_of(template, path):
    wanted = {message.key: message for message in template if message.id}
    found = set()
    for message in po_file.read(path):
        where = f"{path}:{message.line}"
        if message.id == "":
            if "fuzzy" in message.flags:
                yield f"{where}: the header is marked fuzzy"
            continue
        if message.obsolete:
            yield f"{where}: obsolete message {message.id!r} (#~): remove it"
            continue
        if message.key not in wanted:
            yield f"{where}: {message.id!r} is no longer in the sources: run msgmerge"
            continue
        found.add(message.key)
        if "fuzzy" in message.flags:
            yield f"{where}: {message.id!r} is marked fuzzy: check the translation and remove the mark"
        if not message.strings or any(not text for text in message.strings.values()):
            yield f"{where}: {message.id!r} is not translated"
            continue
        source = set(po_file.placeholders(message.id)) | set(po_file.placeholders(message.plural or ""))
        for form, text in sorted(message.strings.items()):
            missing = source - set(po_file.placeholders(text))
            if missing:
                yield f"{where}: the translation of {message.id!r} (form {form}) drops {', '.join(sorted(missing))}"
    for key, message in wanted.items():
        if key not in found:
            yield f"{path}: lacks {message.id!r}" + (f" (context {key[0]!r})" if key[0] else "")


def main():
    template = po_file.read(sys.argv[1])
    faults = [fault for path in sys.argv[2:] for fault in faults_of(template, path)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
