#!/usr/bin/env python3
"""Writes a pseudo-language's catalogue from the message template: every text
accented, bracketed and lengthened by 40 %, "[Ļôåñ Åɱôûñţ ~~~~]", its
placeholders and accelerators kept, so that a text the catalogue does not
give, one assembled from pieces, and one clipped show at a glance.

    pseudo_catalogue.py TEMPLATE.pot OUTPUT.po en_XA|ar_XB

ar_XB is the right-to-left twin: each text starts with a right-to-left mark,
and the layout direction message says RTL.
"""

import math
import sys

import po_file

ACCENTED = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "åƀçđéƒĝĥîĵķļɱñôþǫŕšţûṽŵẋýžÅƁÇĐÉƑĜĤÎĴĶĻṀÑÔÞǪŔŠŢÛṼŴẊÝŽ"))


def accented(text):
    # Placeholders ({0}, %1, %n) and the letter after an accelerator's "&" stay.
    out = []
    i = 0
    while i < len(text):
        match = po_file.PLACEHOLDER.match(text, i)
        if match:
            out.append(match.group())
            i = match.end()
        elif text[i] == "&" and i + 1 < len(text):
            out.append(text[i:i + 2])
            i += 2
        else:
            out.append(ACCENTED.get(text[i], text[i]))
            i += 1
    return "".join(out)


def pseudo(text, right_to_left):
    # 40 % longer in all, the brackets and the space before the tildes counted.
    padding = max(1, math.ceil(len(text) * 0.4) - 3)
    body = "[" + accented(text) + " " + "~" * padding + "]"
    return ("\u200F" + body) if right_to_left else body


def main():
    template, output, language = sys.argv[1:4]
    right_to_left = language == "ar_XB"
    messages = po_file.read(template)
    for message in messages:
        message.flags.discard("fuzzy")
        message.comments = [line for line in message.comments if not line.startswith("#,")]
        if message.id == "":
            message.strings = {0: "Project-Id-Version: Veltrane\n"
                                  "PO-Revision-Date: 2027-01-01 00:00+0000\n"
                                  "Last-Translator: pseudo_catalogue.py\n"
                                  "Language-Team: none\n"
                                  f"Language: {language}\n"
                                  "MIME-Version: 1.0\n"
                                  "Content-Type: text/plain; charset=UTF-8\n"
                                  "Content-Transfer-Encoding: 8bit\n"
                                  "Plural-Forms: nplurals=2; plural=(n != 1);\n"}
        elif message.id == "QT_LAYOUT_DIRECTION":
            message.strings = {0: "RTL" if right_to_left else "LTR"}
        elif message.plural is not None:
            message.strings = {0: pseudo(message.id, right_to_left), 1: pseudo(message.plural, right_to_left)}
        else:
            message.strings = {0: pseudo(message.id, right_to_left)}
    po_file.write(output, messages)


if __name__ == "__main__":
    main()
