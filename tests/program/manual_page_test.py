#!/usr/bin/env python3
"""Every option the program's --help names is documented in the manual page,
and every option the manual page's OPTIONS section describes is one --help
names, so that neither falls behind the other.

    manual_page_test.py VELTRANE MANUAL_PAGE
"""
import re
import subprocess
import sys

# An option as help and manual page write it: "-h", "--amount", "-platform".
OPTION = re.compile(r"(?<![\w-])--?[a-z][a-z-]*[a-z]|(?<![\w-])-[a-z](?![\w-])")


def plain_roff(text):
    """The manual page's text without its escapes: "\\-\\-amount" is "--amount"."""
    text = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", text)  # font changes
    text = text.replace("\\-", "-").replace("\\ ", " ").replace("\\&", "")
    return text


def documented_options(source):
    """The options tagged in the OPTIONS section, from the lines after .TP."""
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", source, re.M | re.S).group(1)
    tags = re.findall(r"^\.TP\n(.*)$", section, re.M)
    return {option for tag in tags for option in OPTION.findall(plain_roff(tag))}


def main():
    program, manual_page = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([program, "--help"], capture_output=True, check=True,
                               timeout=60, env={"PATH": "/usr/bin:/bin"}).stdout.decode()
    with open(manual_page, encoding="utf-8") as page:
        source = page.read()
    in_help = set(OPTION.findall(help_text))
    words = set(OPTION.findall(plain_roff(source)))
    failures = [f"--help names {option}, the manual page does not"
                for option in sorted(in_help - words)]
    failures += [f"the manual page describes {option}, --help does not name it"
                 for option in sorted(documented_options(source) - in_help)]
    for failure in failures:
        print("FAIL", failure)
    print(f"options in --help: {' '.join(sorted(in_help))}")
    return 1 if failures or len(in_help) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
