#!/usr/bin/env python3
"""The command line of the real program: what it writes and its exit status,
with no display at all (neither DISPLAY nor WAYLAND_DISPLAY), for the sample
loan in two locales, its schedule as a table and as CSV, an offer's rates
with its fees, each kind of failed computation, each misuse of the options,
--help and --version, and the start without options and without a display.

    command_line_test.py VELTRANE
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

NBSP = "\u00a0"
SAMPLE = ["--amount", "100000", "--rate", "6", "--years", "30"]
USAGE = "Usage: veltrane --amount AMOUNT --rate RATE --years YEARS"


def loan(amount, rate, years):
    return ["--amount", amount, "--rate", rate, "--years", years]


def schedule_table(text):
    """The sample's schedule as a terminal table: summary, aligned columns, 360 rows."""
    lines = text.split("\n")
    problems = []
    if not lines[0].startswith("\u200e\u2068$100,000.00\u2069 at \u20686%\u2069 a year, \u2068360\u2069 monthly payments"):
        problems.append(f"summary {lines[0]!r}")
    header = next((i for i, line in enumerate(lines) if line.split()[:2] == ["Month", "Year"]), None)
    if header is None:
        return problems + ["no header row"]
    rows = [line for line in lines[header + 1:] if line]
    if len(rows) != 360:
        problems.append(f"{len(rows)} rows")
    if rows and rows[0].split() != ["1", "1", "$599.55", "$500.00", "$99.55", "$99,900.45"]:
        problems.append(f"first row {rows[0]!r}")
    if rows and rows[-1].split()[-1] != "$0.00":
        problems.append(f"last row {rows[-1]!r}")
    # Right-aligned: every row ends where the header does.
    if {len(line) for line in [lines[header]] + rows} != {len(lines[header])}:
        problems.append("columns are not aligned")
    if not text.endswith("\n"):
        problems.append("no newline at the end")
    return problems


def offer_schedule_table(text):
    """300000 at 6.1 % with 4,000 upfront: the fee and both rates close the
    summary, aligned with its other lines, and the loan's 360 rows follow."""
    lines = text.split("\n")
    problems = []
    summary = lines[1:lines.index("")] if "" in lines else []
    labels = [line.split("  ")[0] for line in summary]
    if labels[-3:] != ["Upfront fee", "APR", "APRC"]:
        problems.append(f"summary labels {labels!r}")
    if summary[-3:] and [line.split()[-1] for line in summary[-3:]] != ["$4,000.00", "6.226%", "6.407%"]:
        problems.append(f"summary {summary[-3:]!r}")
    if len({len(line) for line in summary}) != 1:
        problems.append("the summary's values are not aligned")
    header = next((i for i, line in enumerate(lines) if line.split()[:2] == ["Month", "Year"]), None)
    if header is None or len([line for line in lines[header + 1:] if line]) != 360:
        problems.append("not 360 rows after a header")
    return problems


def schedule_csv(text):
    """The sample's schedule as CSV: CRLF lines, a header naming the currency, 360 rows."""
    problems = []
    lines = text.split("\r\n")
    if lines[0] != "Month,Year,Payment (USD),Interest (USD),Principal (USD),Balance (USD)":
        problems.append(f"header {lines[0]!r}")
    if lines[1:2] != ["1,1,599.55,500.00,99.55,99900.45"]:
        problems.append(f"first row {lines[1:2]!r}")
    if lines[-1] != "" or len(lines) != 362:
        problems.append(f"{len(lines) - 2} rows, or the last line does not end in CRLF")
    elif not lines[-2].startswith("360,30,") or not lines[-2].endswith(",0.00"):
        problems.append(f"last row {lines[-2]!r}")
    if "\n" in text.replace("\r\n", ""):
        problems.append("a line ends in LF alone")
    return problems


class Lacks(str):
    """Among the texts standard error holds: one it must not hold."""


# What was typed, as every message quotes it.
def quoted(text):
    return "\u201c\u2068" + text + "\u2069\u201d"


# An argument that would clear and retitle the terminal if echoed raw.
TERMINAL_CONTROLS = "\x1b[2J\x1b]0;owned\x07"
TERMINAL_CONTROLS_SHOWN = "<U+001B>[2J<U+001B>]0;owned<U+0007>"

# name, environment, arguments, status, standard output (exact; None: any;
# or a function that lists what is wrong with it), texts standard error holds
# ("" alone: it is empty). Standard error never holds a control character
# other than its line ends.
CASES = [
    # The payment.
    ("sample en_US", {"LANG": "en_US.UTF-8"}, SAMPLE, 0, "$599.55\n", [""]),
    ("sample de_DE", {"LANG": "de_DE.UTF-8"}, loan("100.000", "6", "30"), 0,
     "599,55" + NBSP + "€\n", [""]),
    ("no locale set reads as en_US", {}, SAMPLE, 0, "$599.55\n", [""]),
    ("LC_ALL over LANG", {"LANG": "de_DE.UTF-8", "LC_ALL": "en_US.UTF-8"}, SAMPLE, 0,
     "$599.55\n", [""]),
    ("numbers in LC_NUMERIC, money in LC_MONETARY",
     {"LANG": "C", "LC_NUMERIC": "de_DE.UTF-8", "LC_MONETARY": "en_US.UTF-8"},
     loan("100.000", "6", "30"), 0, "$599.55\n", [""]),
    ("rate as a fraction", {"LANG": "en_US.UTF-8"}, loan("100000", "0.06", "30"), 0,
     "$599.55\n", [""]),
    ("no interest", {"LANG": "en_US.UTF-8"}, loan("100000", "0", "30"), 0, "$277.78\n", [""]),
    ("a negative rate after its option", {"LANG": "en_US.UTF-8"}, loan("100000", "-6", "30"),
     0, None, [""]),
    ("values after =", {"LANG": "en_US.UTF-8"},
     ["--amount=100000", "--rate=6", "--years=30"], 0, "$599.55\n", [""]),
    ("options in any order", {"LANG": "en_US.UTF-8"},
     ["--years", "30", "--amount", "100000", "--rate", "6"], 0, "$599.55\n", [""]),
    ("Qt's options beside ours", {"LANG": "en_US.UTF-8"},
     ["-platform", "offscreen", "-reverse"] + SAMPLE, 0, "$599.55\n", [""]),
    # An X11 platform asked for without a display would abort a GUI application.
    ("no GUI application object", {"LANG": "en_US.UTF-8", "QT_QPA_PLATFORM": "xcb"}, SAMPLE,
     0, "$599.55\n", [""]),
    # The schedule.
    ("--schedule en_US", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--schedule"], 0, schedule_table,
     [""]),
    ("--csv en_US", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--csv"], 0, schedule_csv, [""]),
    ("--csv in de_DE is the same CSV but for the currency",
     {"LANG": "de_DE.UTF-8"}, loan("100.000", "6", "30") + ["--csv"], 0,
     lambda text: schedule_csv(text.replace("(EUR)", "(USD)")), [""]),
    # Offers: the loan with its fees, and its two rates.
    ("--apr with an upfront fee", {"LANG": "en_US.UTF-8"},
     loan("300000", "6.1", "30") + ["--fees", "4000", "--apr"], 0, "APR 6.226%\nAPRC 6.407%\n", [""]),
    ("--apr without fees is the loan's rate", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--apr"], 0,
     "APR 6.000%\nAPRC 6.168%\n", [""]),
    ("--apr in de_DE, fees as money", {"LANG": "de_DE.UTF-8"},
     loan("300.000", "6,1", "30") + ["--fees", "4.000,00 €", "--monthly-fee", "10", "--apr"], 0,
     "APR 6,278" + NBSP + "%\nAPRC 6,462" + NBSP + "%\n", [""]),
    ("--schedule with fees", {"LANG": "en_US.UTF-8"},
     loan("300000", "6.1", "30") + ["--fees", "4000", "--schedule"], 0, offer_schedule_table, [""]),
    ("upfront fee not a number", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--fees", "4k", "--apr"], 1, "",
     ["The upfront fee " + quoted("4k") + " cannot be read from " + quoted("k") + ", the 2nd character"]),
    ("monthly fee below zero", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--monthly-fee", "-5", "--apr"], 1,
     "", ["The monthly fee " + quoted("-5") + " is below zero."]),
    ("an upfront fee that takes the whole loan", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--fees", "100000", "--apr"], 1, "",
     ["The upfront fee takes the whole loan amount or more, leaving $0.00 to lend"]),
    ("a fee read after the loan's entries", {"LANG": "en_US.UTF-8"},
     loan("x", "6", "30") + ["--fees", "y", "--apr"], 1, "", ["The loan amount " + quoted("x")]),
    ("--schedule, too many payments", {"LANG": "en_US.UTF-8"},
     loan("100000", "6", "1001") + ["--schedule"], 1, "",
     ["The number of years “\u20681,001\u2069” gives more monthly payments than a schedule lists"]),
    ("--csv, amount not a number", {"LANG": "en_US.UTF-8"}, loan("1,5", "6", "30") + ["--csv"],
     1, "", ["The loan amount “\u20681,5\u2069” cannot be read from “\u2068,\u2069”, the 2nd character"]),
    # Failed computations: the message box's sentence on stderr.
    ("empty amount", {"LANG": "en_US.UTF-8"}, loan("", "6", "30"), 1, "",
     ["The loan amount is empty."]),
    ("amount not a number in en_US", {"LANG": "en_US.UTF-8"}, loan("1,5", "6", "30"), 1, "",
     ["The loan amount “\u20681,5\u2069” cannot be read from “\u2068,\u2069”, the 2nd character", "decimal separator as “.”"]),
    ("amount not a number in de_DE", {"LANG": "de_DE.UTF-8"}, loan("1.5", "6", "30"), 1, "",
     ["The loan amount “\u20681.5\u2069” cannot be read from “\u2068.\u2069”, the 2nd character", "decimal separator as “,”"]),
    ("amount out of range", {"LANG": "en_US.UTF-8"},
     loan("922337203685477.5808", "6", "30"), 1, "",
     ["The loan amount “\u2068922337203685477.5808\u2069” is outside the range"]),
    ("rate not a number", {"LANG": "en_US.UTF-8"}, loan("100000", "6%", "30"), 1, "",
     ["The annual rate “\u20686%\u2069” cannot be read from “\u2068%\u2069”, the 2nd character"]),
    ("years not a number", {"LANG": "en_US.UTF-8"}, loan("100000", "6", "30 years"), 1, "",
     ["The number of years “\u206830 years\u2069” cannot be read from “\u2068y\u2069”, the 4th character"]),
    ("years too large", {"LANG": "en_US.UTF-8"}, loan("100000", "6", "4" + "0" * 38), 1, "",
     ["is too large to calculate with."]),
    ("no payment for 0 years", {"LANG": "en_US.UTF-8"}, loan("100000", "6", "0"), 1, "",
     ["These entries give no monthly payment"]),
    ("of several bad entries, the first", {"LANG": "en_US.UTF-8"}, loan("x", "y", "z"), 1, "",
     ["The loan amount “\u2068x\u2069”"]),
    # Misuse: a short usage on stderr.
    ("years missing", {}, ["--amount", "100000", "--rate", "6"], 2, "",
     ["veltrane: the loan needs --years\n", USAGE]),
    ("only --", {}, ["--"], 2, "", ["needs --amount, --rate, --years", USAGE]),
    ("unknown option", {}, SAMPLE + ["--monthly"], 2, "",
     ["veltrane: unknown option " + quoted("--monthly") + "\n", USAGE]),
    ("value missing", {}, ["--amount", "100000", "--rate", "6", "--years"], 2, "",
     ["'--years'", USAGE]),
    ("argument that is no option", {}, ["100000", "6", "30"], 2, "",
     ["unexpected argument " + quoted("100000"), USAGE]),
    # What was typed is quoted as the calculation's messages quote entries.
    ("terminal controls as an argument", {}, [TERMINAL_CONTROLS], 2, "",
     ["veltrane: unexpected argument " + quoted(TERMINAL_CONTROLS_SHOWN) + "\n", USAGE]),
    ("an option that would forge a line", {}, ["--x\nveltrane: fake line"], 2, "",
     ["veltrane: unknown option " + quoted("--x<U+000A>veltrane: fake line") + "\n",
      Lacks("\nveltrane: fake line"), USAGE]),
    ("a 10,000-character option", {}, ["--" + "o" * 9998], 2, "",
     ["veltrane: unknown option " + quoted("--" + "o" * 38 + "\u2026") + "\n", USAGE]),
    ("right-to-left override in an argument", {}, ["\u202e100000"], 2, "",
     ["unexpected argument " + quoted("<U+202E>100000")]),
    ("option given twice", {}, SAMPLE + ["--amount", "5"], 2, "",
     ["--amount is given more than once", USAGE]),
    ("Qt's option written as Qt does not read it", {}, ["-platform=offscreen"], 2, "",
     ["unknown option " + quoted("-platform=offscreen"), USAGE]),
    ("--schedule with --csv", {}, SAMPLE + ["--schedule", "--csv"], 2, "",
     ["--schedule and --csv exclude each other", USAGE]),
    ("--apr with --csv", {}, SAMPLE + ["--apr", "--csv"], 2, "",
     ["--apr excludes --schedule and --csv", USAGE]),
    ("a fee without --apr or --schedule", {}, SAMPLE + ["--fees", "4000"], 2, "",
     ["--fees and --monthly-fee count only with --apr or --schedule", USAGE]),
    ("a fee with --csv", {}, SAMPLE + ["--monthly-fee", "10", "--csv"], 2, "",
     ["--fees and --monthly-fee count only with --apr or --schedule", USAGE]),
    ("--schedule given twice", {}, SAMPLE + ["--schedule", "--schedule"], 2, "",
     ["--schedule is given more than once", USAGE]),
    ("--schedule without the loan", {}, ["--schedule"], 2, "",
     ["needs --amount, --rate, --years", USAGE]),
    ("help among bad options", {}, ["--help", "--monthly"], 2, "", [USAGE]),
    # Help and version.
    ("--version", {}, ["--version"], 0, "Veltrane 1.00\n", [""]),
    ("-v", {}, ["-v"], 0, "Veltrane 1.00\n", [""]),
    ("version among the loan", {}, SAMPLE + ["--version"], 0, "Veltrane 1.00\n", [""]),
    ("--help", {}, ["--help"], 0, None, [""]),
    ("-h", {}, ["-h"], 0, None, [""]),
    # No options and no display: one line, no abort.
    ("no display", {}, [], 1, "", ["veltrane: the window needs a display", "--help"]),
    ("no display, Qt's options only", {}, ["-reverse", "-style", "fusion"], 1, "",
     ["the window needs a display"]),
    ("no display, X11 asked for", {"QT_QPA_PLATFORM": "xcb"}, [], 1, "",
     ["the window needs a display"]),
    ("no display, Wayland named but absent", {"WAYLAND_DISPLAY": "no-such-compositor"}, [], 1,
     "", ["the window needs a display", "WAYLAND_DISPLAY names " + quoted("no-such-compositor") +
          ", which is not a Wayland socket"]),
    ("Wayland named as a file that is no socket", {"WAYLAND_DISPLAY": "/etc/passwd"}, [], 1, "",
     ["WAYLAND_DISPLAY names " + quoted("/etc/passwd") + ", which is not a Wayland socket",
      Lacks("neither")]),
    ("X11 asked for with options holding terminal controls",
     {"QT_QPA_PLATFORM": "xcb:\x1b[2J\x07"}, [], 1, "",
     ["the window needs a display", quoted("xcb:<U+001B>[2J<U+0007>"), "DISPLAY"]),
    # A display named but not there (a stale DISPLAY): one line, no abort either.
    ("a display named that no server answers", {"DISPLAY": ":9999", "QT_QPA_PLATFORM": "xcb"}, [], 1,
     "", ["the window could not open", quoted(":9999"), "DISPLAY", "--help"]),
    ("a display named with terminal controls",
     {"DISPLAY": ":9" + TERMINAL_CONTROLS, "QT_QPA_PLATFORM": "xcb"}, [], 1, "",
     ["the window could not open", quoted(":9" + TERMINAL_CONTROLS_SHOWN)]),
    ("a platform named with terminal controls", {"QT_QPA_PLATFORM": TERMINAL_CONTROLS}, [], 1,
     "", ["the window could not open", quoted(TERMINAL_CONTROLS_SHOWN), "QT_QPA_PLATFORM"]),
]

def close_output():
    os.close(1)


def close_input_and_output():
    os.close(0)
    os.close(1)


def close_input():
    os.close(0)


def limit_file_size():
    """Files written may hold 1,000 bytes; a write past that fails or, where the
    signal it raises is not ignored, ends the program."""
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    resource.setrlimit(resource.RLIMIT_FSIZE, (1000, resource.RLIM_INFINITY))


# name, arguments, the file standard output goes to (None: a temporary file),
# what the child does before the program starts, status, text standard error holds.
OUTPUT_CASES = [
    ("output to a full disk", SAMPLE, "/dev/full", None, 1,
     "veltrane: cannot write the output: No space left on device\n"),
    ("output closed", SAMPLE, None, close_output, 1,
     "veltrane: cannot write the output: Bad file descriptor\n"),
    ("help to a closed output", ["--help"], None, close_output, 1, "cannot write the output"),
    ("input and output closed", SAMPLE, None, close_input_and_output, 1,
     "cannot write the output"),
    ("input closed", SAMPLE, None, close_input, 0, ""),
    ("output past the file-size limit", SAMPLE + ["--csv"], None, limit_file_size, 1,
     "veltrane: cannot write the output: File too large\n"),
]

# Variables that would let the program find a display or change its locale.
CLEARED = ["DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
           "XDG_SESSION_TYPE", "LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG", "LANGUAGE"]


def run(program, environment, arguments, stdout=subprocess.PIPE, preexec_fn=None):
    return subprocess.run([program] + arguments, env=environment, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=60, check=False,
                          preexec_fn=preexec_fn)


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as runtime_dir:
        base = {k: v for k, v in os.environ.items() if k not in CLEARED}
        # An empty runtime directory: no Wayland compositor's default socket.
        base["XDG_RUNTIME_DIR"] = runtime_dir
        names = set()
        for name, extra, arguments, status, output, errors in CASES:
            assert name not in names, name
            names.add(name)
            result = run(program, {**base, **extra}, arguments)
            out = result.stdout.decode("utf-8")
            err = result.stderr.decode("utf-8")
            problems = []
            if result.returncode != status:
                problems.append(f"status {result.returncode}, expected {status}")
            if callable(output):
                problems += [f"stdout: {problem}" for problem in output(out)]
            elif output is not None and out != output:
                problems.append(f"stdout {out!r}, expected {output!r}")
            if errors == [""]:
                if err:
                    problems.append(f"stderr {err!r}, expected nothing")
            else:
                problems += [f"stderr {err!r} lacks {text!r}" for text in errors
                             if not isinstance(text, Lacks) and text not in err]
                problems += [f"stderr {err!r} holds {text!r}" for text in errors
                             if isinstance(text, Lacks) and text in err]
                if status == 1 and err.count("\n") != 1:
                    problems.append(f"stderr {err!r} is not one line")
            if any(c < " " and c != "\n" for c in err):
                problems.append(f"stderr {err!r} holds a control character")
            if problems:
                failures.append((name, arguments, problems))

        # Help: the usage, then every option with what it does.
        help_text = run(program, base, ["--help"]).stdout.decode("utf-8")
        lacking = [f"lacks {expected!r}" for expected in
                   [USAGE, "--amount <amount>", "--rate <rate>", "--years <years>",
                    "--schedule", "--csv", "--fees <amount>", "--monthly-fee <amount>", "--apr",
                    "-h, --help", "-v, --version", "-platform"] if expected not in help_text]
        if lacking:
            failures.append(("help text", ["--help"], lacking))

        # Output that cannot be written is a failure, said on stderr with its reason.
        for name, arguments, output_to, prepare, status, says in OUTPUT_CASES:
            with open(output_to, "wb") if output_to else tempfile.TemporaryFile() as output:
                result = run(program, {**base, "LANG": "en_US.UTF-8"}, arguments, stdout=output,
                             preexec_fn=prepare)
            err = result.stderr.decode("utf-8")
            if result.returncode != status or says not in err:
                failures.append((name, arguments, [f"status {result.returncode}, expected {status}; "
                                                   f"stderr {err!r}, expected {says!r}"]))

    for name, arguments, problems in failures:
        print(f"FAIL {name}: veltrane {' '.join(arguments)}")
        for problem in problems:
            print(f"    {problem}")
    total = len(CASES) + 1 + len(OUTPUT_CASES)
    print(f"{total - len(failures)} of {total} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
