#!/usr/bin/env python3
"""Every option the program's --help names is documented in the manual page,
and every option the manual page's OPTIONS section describes is one --help
names, so that neither falls behind the other. The manual page's example that
compares two offers in a shell loop prints what the page shows it printing,
and --help and the README give the same loop.

    manual_page_test.py VELTRANE MANUAL_PAGE README
"""
import os
import re
import subprocess
import sys

# An option as help and manual page write it: "-h", "--amount", "-platform".
OPTION = re.compile(r"(?<![\w-])--?[a-z][a-z-]*[a-z]|(?<![\w-])-[a-z](?![\w-])")


def plain_roff(text):
    """The manual page's text without its escapes: "\\-\\-amount" is "--amount"."""
    text = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", text)  # font changes
    text = text.replace("\\-", "-").replace("\\ ", " ").replace("\\&", "").replace("\\(aq", "'")
    return text


def documented_options(source):
    """The options tagged in the OPTIONS section, from the lines after .TP."""
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", source, re.M | re.S).group(1)
    tags = re.findall(r"^\.TP\n(.*)$", section, re.M)
    return {option for tag in tags for option in OPTION.findall(plain_roff(tag))}


def loop_commands(text):
    """The lines of the offers' loop in a text, from "for offer in" to "done",
    without prompts or indentation: the same commands however a page sets them."""
    lines = [re.sub(r"^\s*([$>] )?\s*", "", line) for line in text.splitlines()]
    start = next((i for i, line in enumerate(lines) if line.startswith("for offer in")), None)
    if start is None:
        return []
    end = next((i for i in range(start, len(lines)) if lines[i] == "done"), len(lines) - 1)
    return lines[start:end + 1]


def offer_example_failures(program, source, help_text, readme):
    """The manual page's loop, run in en_US with the program on the PATH."""
    block = next((b for b in re.findall(r"^\.EX\n(.*?)^\.EE", source, re.M | re.S) if "for offer in" in b), "")
    page = plain_roff(block).splitlines()
    commands = loop_commands(plain_roff(block))
    shown = [line for line in page if not line.startswith(("$ ", "> "))]
    if not commands or not shown:
        return ["the manual page has no example that compares offers in a loop"]
    failures = []
    for name, text in (("--help", help_text), ("the README", readme)):
        if loop_commands(text) != commands:
            failures.append(f"{name} gives {loop_commands(text)!r}, the manual page {commands!r}")
    # The README shows what the loop prints as comments after it.
    after = readme.split("\ndone\n", 1)[-1].splitlines()[:len(shown)]
    if [line.removeprefix("# ") for line in after] != shown:
        failures.append(f"the README shows {after!r} after its loop, the manual page {shown!r}")
    environment = {"PATH": os.path.dirname(os.path.abspath(program)) + ":/usr/bin:/bin", "LANG": "en_US.UTF-8"}
    result = subprocess.run(["sh", "-c", "\n".join(commands)], capture_output=True, timeout=60, env=environment,
                            check=False)
    printed = result.stdout.decode().splitlines()
    if result.returncode != 0 or printed != shown:
        failures.append(f"the example printed {printed!r} with status {result.returncode}, "
                        f"the manual page shows {shown!r}")
    return failures


def main():
    program, manual_page, readme_path = sys.argv[1], sys.argv[2], sys.argv[3]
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
    with open(readme_path, encoding="utf-8") as readme:
        failures += offer_example_failures(program, source, help_text, readme.read())
    for failure in failures:
        print("FAIL", failure)
    print(f"options in --help: {' '.join(sorted(in_help))}")
    return 1 if failures or len(in_help) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
