#!/usr/bin/env python3
"""The catalogues' check finds each fault it is for: a message missing, one
unfinished (fuzzy or empty), one obsolete, one the sources no longer have, a
placeholder dropped from a translation or from one plural form; and passes a
catalogue without faults.

    check_catalogues_test.py SCRIPTS_FOLDER
"""

import os
import subprocess
import sys
import tempfile

TEMPLATE = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

msgid "Loan Amount"
msgstr ""

msgid "{0} at {1}"
msgstr ""

msgid "%1 shows the payment schedule."
msgstr ""

msgctxt "years and months"
msgid "{0} {1}"
msgstr ""

msgid "{0} payment"
msgid_plural "{0} payments"
msgstr[0] ""
msgstr[1] ""
'''

HEADER = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\\n"

'''

GOOD = {
    "Loan Amount": 'msgid "Loan Amount"\nmsgstr "Darlehensbetrag"\n',
    "at": 'msgid "{0} at {1}"\nmsgstr "{1} für {0}"\n',
    "shows": 'msgid "%1 shows the payment schedule."\nmsgstr "%1 zeigt den Tilgungsplan."\n',
    "years": 'msgctxt "years and months"\nmsgid "{0} {1}"\nmsgstr "{0} und {1}"\n',
    "payment": 'msgid "{0} payment"\nmsgid_plural "{0} payments"\nmsgstr[0] "{0} Rate"\nmsgstr[1] "{0} Raten"\n',
}

# Each case: the catalogue's messages changed so, and what the check must say.
CASES = [
    ("no fault", {}, None),
    ("a message missing", {"shows": ""}, "lacks '%1 shows the payment schedule.'"),
    ("a context's message missing", {"years": ""}, "(context 'years and months')"),
    ("an empty translation", {"Loan Amount": 'msgid "Loan Amount"\nmsgstr ""\n'}, "is not translated"),
    ("a fuzzy one", {"Loan Amount": '#, fuzzy\nmsgid "Loan Amount"\nmsgstr "Darlehen"\n'}, "is marked fuzzy"),
    ("an obsolete one", {"extra": '#~ msgid "Old Caption"\n#~ msgstr "Alt"\n'}, "obsolete message 'Old Caption'"),
    ("one the sources no longer have", {"extra": 'msgid "Gone"\nmsgstr "Weg"\n'}, "is no longer in the sources"),
    ("a placeholder dropped", {"at": 'msgid "{0} at {1}"\nmsgstr "{0} zum Zins"\n'}, "drops {1}"),
    ("Qt's placeholder dropped", {"shows": 'msgid "%1 shows the payment schedule."\nmsgstr "Zeigt den Plan."\n'},
     "drops %1"),
    ("a plural form without its count",
     {"payment": 'msgid "{0} payment"\nmsgid_plural "{0} payments"\nmsgstr[0] "eine Rate"\nmsgstr[1] "{0} Raten"\n'},
     "(form 0) drops {0}"),
]


def main():
    script = os.path.join(sys.argv[1], "check_catalogues.py")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        template = os.path.join(folder, "veltrane.pot")
        with open(template, "w", encoding="utf-8") as file:
            file.write(TEMPLATE)
        for name, changes, expected in CASES:
            messages = dict(GOOD, **changes)
            catalogue = os.path.join(folder, "de.po")
            with open(catalogue, "w", encoding="utf-8") as file:
                file.write(HEADER + "\n".join(text for text in messages.values() if text))
            run = subprocess.run([sys.executable, script, template, catalogue], capture_output=True, text=True)
            if expected is None and (run.returncode != 0 or run.stdout):
                failures.append(f"{name}: the check failed a good catalogue: {run.stdout}{run.stderr}")
            elif expected is not None and (run.returncode != 1 or expected not in run.stdout):
                failures.append(f"{name}: expected a fault with {expected!r}, got {run.returncode}: "
                                f"{run.stdout}{run.stderr}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
