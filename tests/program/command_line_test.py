#!/usr/bin/env python3
"""The command line of the real program: what it writes and its exit status,
with no display at all (neither DISPLAY nor WAYLAND_DISPLAY), for the sample
loan in two locales, its schedule as a table and as CSV, plans with extra
payments and what they save, an offer's rates with its fees, the note on a
rate read as a fraction of 10 % or more, each kind of failed computation,
each misuse of the options, --help and --version, and the start without
options and without a display; in none of it a character that steers a text
layout's direction.

    command_line_test.py VELTRANE
"""
import datetime
import os
import resource
import signal
import subprocess
import sys
import tempfile

NBSP = "\u00a0"
SAMPLE = ["--amount", "100000", "--rate", "6", "--years", "30"]
FROM_2027 = ["--first-payment", "2027-01-01"]
USAGE = "Usage: veltrane --amount AMOUNT --rate RATE --years YEARS"
CSV_HEADER = "Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD)"


def next_month_first():
    """The first day of the month after today, where a schedule starts unless told."""
    today = datetime.date.today()
    return datetime.date(today.year + today.month // 12, today.month % 12 + 1, 1)


def us_short_date(date):
    return f"{date.month}/{date.day}/{date.year:04d}"


def loan(amount, rate, years):
    return ["--amount", amount, "--rate", rate, "--years", years]


def schedule_table(text, first_date=None):
    """The sample's schedule as a terminal table: summary, aligned columns, 360
    rows, the first payment on the first of next month unless named."""
    first_date = first_date or next_month_first()
    lines = text.split("\n")
    problems = []
    if not lines[0].startswith("$100,000.00 at 6% a year, 360 monthly payments"):
        problems.append(f"summary {lines[0]!r}")
    for expected in ["Last payment         $600.00", "Total interest   $115,838.45",
                     "Interest is a twelfth of the annual rate each month, whatever the month's length."]:
        if expected not in lines[:14]:
            problems.append(f"no summary line {expected!r}")
    header = next((i for i, line in enumerate(lines) if line.split()[:2] == ["Month", "Date"]), None)
    if header is None:
        return problems + ["no header row"]
    if "Extra" in lines[header]:
        problems.append("an Extra column without extras")
    rows = [line for line in lines[header + 1:] if line]
    if len(rows) != 360:
        problems.append(f"{len(rows)} rows")
    if rows and rows[0].split() != ["1", us_short_date(first_date), "1", "$599.55", "$500.00", "$99.55",
                                    "$99,900.45"]:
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
    """300000 at 6.1 % with 4,000 upfront: the offer's summary, aligned, each
    figure named once as the comparison of offers names it (the total paid
    with the fee, the cost over the whole term), then the loan's 360 rows."""
    lines = text.split("\n")
    problems = []
    summary = lines[1:lines.index("")] if "" in lines else []
    labels = [line.split("  ")[0] for line in summary]
    if labels[-6:] != ["Total paid", "Total interest", "Upfront fee", "Cost over the whole term", "APR", "APRC"]:
        problems.append(f"summary labels {labels!r}")
    if len(set(labels)) != len(labels):
        problems.append(f"a label given twice: {labels!r}")
    # The totals with the fee, summed here from the rows' payments.
    header = next((i for i, line in enumerate(lines) if line.split()[:2] == ["Month", "Date"]), None)
    rows = [line for line in lines[header + 1:] if line] if header is not None else []
    payment = lines[header].split().index("Payment") if header is not None else 0
    cents = 400000 + sum(int(row.split()[payment].strip("$").replace(",", "").replace(".", "")) for row in rows)
    money = lambda cents: f"${cents // 100:,}.{cents % 100:02}"
    expected = [money(cents), "$4,000.00", money(cents - 30000000), "6.226%", "6.407%"]
    values = [line.split()[-1] for line in summary[-6:]]
    if values[:1] + values[2:] != expected:
        problems.append(f"summary {summary[-6:]!r}, not {expected!r}")
    if len({len(line) for line in summary}) != 1:
        problems.append("the summary's values are not aligned")
    if len(rows) != 360:
        problems.append("not 360 rows after a header")
    return problems


def schedule_csv(text):
    """The sample's schedule as CSV from 2027-01-01: CRLF lines, a header naming
    the currency, 360 rows, the exact interest's last payment."""
    problems = []
    lines = text.split("\r\n")
    if lines[0] != CSV_HEADER:
        problems.append(f"header {lines[0]!r}")
    if lines[1:2] != ["1,2027-01-01,1,599.55,0.00,500.00,99.55,99900.45"]:
        problems.append(f"first row {lines[1:2]!r}")
    # Month 23: 97,691.00 × 0.5 % = 488.455, rounded up.
    if lines[23:24] != ["23,2028-11-01,2,599.55,0.00,488.46,111.09,97579.91"]:
        problems.append(f"row 23 {lines[23:24]!r}")
    if lines[-1] != "" or len(lines) != 362:
        problems.append(f"{len(lines) - 2} rows, or the last line does not end in CRLF")
    elif lines[-2] != "360,2056-12-01,30,600.00,0.00,2.99,597.01,0.00":
        problems.append(f"last row {lines[-2]!r}")
    if "\n" in text.replace("\r\n", ""):
        problems.append("a line ends in LF alone")
    return problems


def csv_of(payments, rows=(), first_date=None):
    """A plan's CSV: `payments` rows, and the given rows' fields ((number, "field,field,...")),
    the dates from `first_date` (default: the first of next month)."""
    def check(text):
        lines = text.split("\r\n")
        problems = []
        if lines[0] != CSV_HEADER:
            problems.append(f"header {lines[0]!r}")
        if len(lines) != payments + 2:
            problems.append(f"{len(lines) - 2} rows, expected {payments}")
        for number, fields in rows:
            if lines[number:number + 1] != [fields]:
                problems.append(f"row {number} {lines[number:number + 1]!r}, expected {fields!r}")
        if first_date and not lines[1].startswith(f"1,{first_date.isoformat()},1,"):
            problems.append(f"first row {lines[1]!r} is not on {first_date}")
        return problems
    return check


def sample_rows(first_date, extra_monthly=0):
    """The sample loan's payments, computed here in whole cents: each
    month's interest the balance's half percent rounded half up, the level
    payment $599.55 and `extra_monthly` cents beside it cut to what is owed,
    the last payment (at most the level one, or the 360th) what is left.
    Rows of (date, payment, interest, principal, extra, balance)."""
    balance, rows, day = 10_000_000, [], first_date
    for number in range(1, 361):
        interest = (balance * 5 + 500) // 1000
        payment, extra = 59955, extra_monthly
        if balance + interest <= payment or number == 360:
            payment, extra = balance + interest, 0
        else:
            extra = min(extra, balance + interest - payment)
        principal = payment + extra - interest
        balance -= principal
        rows.append((day, payment, interest, principal, extra, balance))
        day = datetime.date(day.year + day.month // 12, day.month % 12 + 1, 1)
        if balance == 0:
            break
    return rows


def sample_years(first_date, extra_monthly=0):
    """The sample loan's calendar years: rows of (year, payments, interest,
    principal, extra, balance), the sums of sample_rows'."""
    years = {}
    for day, _, interest, principal, extra, balance in sample_rows(first_date, extra_monthly):
        row = years.setdefault(day.year, [day.year, 0, 0, 0, 0, 0])
        row[1:] = [row[1] + 1, row[2] + interest, row[3] + principal, row[4] + extra, balance]
    return list(years.values())


# The sample loan's home costs: a home of 125,000, property tax 1,200 and
# home insurance 600 a year, mortgage insurance 0.5 % of the loan a year
# while the balance before a payment is above 78 % of the home value.
SAMPLE_HOME = ["--home-value", "125000", "--property-tax", "1200", "--insurance", "600",
               "--mortgage-insurance", "0.5%"]


def yearly_home_costs_csv(text):
    """--yearly --csv from 2027-06-01 with SAMPLE_HOME: the yearly columns,
    then each cost and Total, each year's sums of its payments' costs (100.00,
    50.00 and 41.67 a month, the last from 500.00 ÷ 12 rounded half up),
    mortgage insurance stopping in a year's middle."""
    tax, insurance, insured, limit = 10000, 5000, (50000 * 2 + 12) // 24, 97_500_00
    years, before = {}, 10_000_000
    for day, payment, interest, principal, extra, balance in sample_rows(datetime.date(2027, 6, 1)):
        mortgage = insured if before > limit else 0
        row = years.setdefault(day.year, [day.year, 0, 0, 0, 0, 0, 0, 0, 0, 0])
        row[1:] = [row[1] + 1, row[2] + interest, row[3] + principal, row[4] + extra, balance,
                   row[6] + tax, row[7] + insurance, row[8] + mortgage,
                   row[9] + payment + extra + tax + insurance + mortgage]
        before = balance
    expected = ("Year,Payments,Interest (USD),Principal (USD),Extra (USD),Balance (USD),Property tax (USD),"
                "Home insurance (USD),Mortgage insurance (USD),Total (USD)\r\n" +
                "".join(f"{row[0]},{row[1]}," + ",".join(cents(figure) for figure in row[2:]) + "\r\n"
                        for row in years.values()))
    problems = [] if text == expected else [f"{text[:400]!r}, expected {expected[:400]!r}"]
    if not any(0 < row[8] < insured * row[1] for row in years.values()):
        problems.append("mortgage insurance ends with a year's last payment")
    return problems


def yearly_home_costs_table(text):
    """--yearly --schedule with SAMPLE_HOME: the yearly columns, then each cost and Total."""
    lines = text.split("\n")
    columns = ["Year", "Payments", "Interest", "Principal", "Balance", "Property", "tax", "Home", "insurance",
               "Mortgage", "insurance", "Total"]
    return [] if len(lines) > 3 and lines[2].split() == columns else [f"columns {lines[2:3]!r}"]


def cents(count):
    return f"{count // 100}.{count % 100:02d}"


def yearly_csv(first_date, extra_monthly=0):
    """--yearly --csv: the English header, then a row a calendar year, as computed here."""
    def check(text):
        expected = "Year,Payments,Interest (USD),Principal (USD),Extra (USD),Balance (USD)\r\n" + "".join(
            f"{year},{payments},{cents(interest)},{cents(principal)},{cents(extra)},{cents(balance)}\r\n"
            for year, payments, interest, principal, extra, balance in sample_years(first_date, extra_monthly))
        return [] if text == expected else [f"{text[:300]!r}, expected {expected[:300]!r}"]
    return check


def yearly_table(text):
    """--yearly --schedule from 2027-06-01: the heading, the columns, 31 years, the first of 7 payments."""
    lines = text.split("\n")
    problems = []
    if lines[0] != "$100,000.00 at 6% a year, 360 monthly payments, by calendar year" or lines[1] != "":
        problems.append(f"heading {lines[:2]!r}")
    if lines[2].split() != ["Year", "Payments", "Interest", "Principal", "Balance"]:
        problems.append(f"columns {lines[2]!r}")
    rows = [line.split() for line in lines[3:] if line]
    expected = [[str(year), str(payments), f"${interest / 100:,.2f}", f"${principal / 100:,.2f}",
                 f"${balance / 100:,.2f}"]
                for year, payments, interest, principal, _, balance in sample_years(datetime.date(2027, 6, 1))]
    if rows != expected:
        problems.append(f"rows {rows[:2]!r}..., expected {expected[:2]!r}...")
    return problems


def planned_table(text):
    """--extra-monthly 200 from 2027-01-01: the savings beside the summary, an
    Extra column, 197 rows, the last one's extra cut to the balance."""
    lines = text.split("\n")
    problems = []
    # Each figure once: the plan beside the loan without extras, as the window has them.
    for expected in ["$100,000.00 at 6% a year, 197 monthly payments",
                     "                 Without extras  With extras",
                     "Payments                    360          197",
                     "Paid off              12/1/2056     5/1/2043",
                     "Total interest      $115,838.45   $57,386.79",
                     "Total paid          $215,838.45  $157,386.79",
                     "Interest saved                    $58,451.66",
                     "Time saved          13 years 7 months sooner",
                     "Extras paid                       $39,275.44"]:
        if expected not in lines[:22]:
            problems.append(f"no summary line {expected!r}")
    labels = [line.split("  ")[0] for line in lines[1:lines.index("")] if line.strip()]
    if len(set(labels)) != len(labels):
        problems.append(f"a label given twice: {labels!r}")
    header = next((i for i, line in enumerate(lines) if line.split()[:2] == ["Month", "Date"]), None)
    if header is None:
        return problems + ["no header row"]
    if lines[header].split() != ["Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal",
                                 "Balance"]:
        problems.append(f"header {lines[header]!r}")
    rows = [line for line in lines[header + 1:] if line]
    if len(rows) != 197:
        problems.append(f"{len(rows)} rows")
    if rows and rows[-1].split() != ["197", "5/1/2043", "17", "$599.55", "$75.44", "$3.36", "$671.63", "$0.00"]:
        problems.append(f"last row {rows[-1]!r}")
    return problems


class Lacks(str):
    """Among the texts standard error holds: one it must not hold."""


# What was typed, as every message quotes it.
def monthly_csv(name):
    """A monthly schedule's CSV as the program wrote it before it knew other
    frequencies, kept byte for byte in monthly_csv/."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "monthly_csv", name), "rb") as file:
        expected = file.read().decode("utf-8")
    return lambda text: [] if text == expected else [f"not the CSV of monthly_csv/{name}"]


def frequency_csv(payments, rows):
    """A CSV at another frequency: the first column Payment, `payments` rows,
    the given rows' fields."""
    def check(text):
        lines = text.split("\r\n")
        problems = []
        if lines[0] != "Payment" + CSV_HEADER[len("Month"):]:
            problems.append(f"header {lines[0]!r}")
        if len(lines) != payments + 2:
            problems.append(f"{len(lines) - 2} rows, expected {payments}")
        for number, fields in rows:
            if lines[number:number + 1] != [fields]:
                problems.append(f"row {number} {lines[number:number + 1]!r}, expected {fields!r}")
        return problems
    return check


def frequency_table(heading, label, payments, last_row):
    """A schedule table at another frequency: its heading, its payment's label, the last row."""
    def check(text):
        lines = text.splitlines()
        problems = []
        if not lines or lines[0] != heading:
            problems.append(f"heading {lines[:1]!r}")
        if not any(line.startswith(label) for line in lines):
            problems.append(f"no line {label!r}")
        if not any(line.split()[:1] == ["Payment"] for line in lines):
            problems.append("no column Payment first")
        if lines[-1].split() != last_row:
            problems.append(f"last row {lines[-1].split()!r}")
        if sum(1 for line in lines if line.split()[:1] and line.split()[0].isdigit()) != payments:
            problems.append(f"not {payments} rows")
        return problems
    return check


def quoted(text):
    return "\u201c" + text + "\u201d"


# An argument that would clear and retitle the terminal if echoed raw.
TERMINAL_CONTROLS = "\x1b[2J\x1b]0;owned\x07"
TERMINAL_CONTROLS_SHOWN = "<U+001B>[2J<U+001B>]0;owned<U+0007>"

HOME = ["--home-value", "400000", "--property-tax", "1.2%", "--insurance", "1800", "--mortgage-insurance", "0.5%"]


def home_costs_table(text):
    """320000 at 6.25 % with the home costs of HOME: the summary's home cost
    lines, aligned with the rest, then the cost columns after Balance, each
    row's Total its payment and its costs, mortgage insurance ending with
    payment 25."""
    lines = text.split("\n")
    problems = []
    summary = lines[1:lines.index("")] if "" in lines else []
    for expected in ["Monthly cost with home costs", "Monthly cost after mortgage insurance ends",
                     "Mortgage insurance ends", "Total mortgage insurance", "Total with home costs"]:
        if not any(line.startswith(expected + "  ") for line in summary):
            problems.append(f"no summary line {expected!r}")
    if len({len(line) for line in summary}) != 1:
        problems.append("the summary's values are not aligned")
    header = next((i for i, line in enumerate(lines) if line.split()[:2] == ["Month", "Date"]), None)
    if header is None:
        return problems + ["no header row"]
    if not lines[header].endswith("Balance  Property tax  Home insurance  Mortgage insurance      Total"):
        problems.append(f"header {lines[header]!r}")
    rows = [line.split() for line in lines[header + 1:] if line]
    money = lambda text: int(text.strip("$").replace(",", "").replace(".", ""))
    for row in rows:
        insured = 13333 if int(row[0]) <= 25 else 0
        if money(row[-2]) != insured or money(row[-1]) != money(row[3]) + 40000 + 15000 + insured:
            problems.append(f"row {row!r}")
            break
    if len(rows) != 360:
        problems.append(f"{len(rows)} rows")
    return problems


def home_costs_csv(text):
    """The CSV's columns as ever, then a column for each cost set and Total."""
    lines = text.split("\r\n")
    expected = [CSV_HEADER + ",Property tax (USD),Total (USD)",
                "1,2027-01-01,1,1970.30,0.00,1666.67,303.63,319696.37,400.00,2370.30"]
    return [] if lines[:2] == expected and len(lines) == 362 else [f"lines {lines[:2]!r} of {len(lines)}"]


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
    # Payment frequencies; their figures computed in exact fractions.
    ("--frequency alone names the period", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency", "biweekly"], 0,
     "$276.58 every two weeks\n", [""]),
    ("--frequency twice-monthly", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency=twice-monthly"], 0,
     "$299.64 twice a month\n", [""]),
    ("--frequency weekly", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency", "weekly"], 0,
     "$138.26 every week\n", [""]),
    ("--frequency quarterly", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency", "quarterly"], 0,
     "$1,801.85 a quarter\n", [""]),
    ("--frequency yearly", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency", "yearly"], 0,
     "$7,264.89 a year\n", [""]),
    ("--frequency accelerated-biweekly: half the monthly payment", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--frequency", "accelerated-biweekly"], 0, "$299.78 every two weeks\n", [""]),
    ("--frequency accelerated-weekly: a quarter of it", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--frequency", "accelerated-weekly"], 0, "$149.89 every week\n", [""]),
    ("--frequency monthly named", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency", "monthly"], 0,
     "$599.55 a month\n", [""]),
    ("--apr --frequency biweekly: 26 times the rate a payment", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--fees", "2000", "--apr", "--frequency", "biweekly"], 0, "APR 6.189%\nAPRC 6.377%\n", [""]),
    ("--apr --frequency yearly: two payments of 600 for 1,000", {"LANG": "en_US.UTF-8"},
     ["--amount", "1000", "--rate", "13.06624", "--years", "2", "--apr", "--frequency", "yearly"], 0,
     "APR 13.066%\nAPRC 13.066%\n", [""]),
    ("--apr --keep at a frequency: as long as its payments run is the whole term", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--apr", "--frequency", "biweekly", "--keep", "30"], 0,
     "APR 6.000%\nAPRC 6.176%\nCost over the whole term $115,739.24\n", [""]),
    ("--apr --keep at a frequency: a while", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--apr", "--frequency", "biweekly", "--keep", "29"], 0, None, [""]),
    ("--frequency of no such name", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--frequency", "fortnightly"], 2, "",
     [quoted("fortnightly") + " is none of monthly, twice-monthly, biweekly", "Usage:"]),
    ("--payment excludes --frequency", {"LANG": "en_US.UTF-8"},
     ["--payment", "600", "--rate", "6", "--years", "30", "--frequency", "weekly"], 2, "",
     ["--payment excludes --frequency"]),
    ("--csv monthly is the CSV it always was", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--csv", "--first-payment", "2027-01-31"], 0,
     monthly_csv("en_US_100000_6_30_from_2027-01-31.csv"), [""]),
    ("--csv --frequency monthly is the same", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--csv", "--first-payment", "2027-01-31", "--frequency", "monthly"], 0,
     monthly_csv("en_US_100000_6_30_from_2027-01-31.csv"), [""]),
    ("--csv monthly in yen as it always was", {"LANG": "ja_JP.UTF-8"},
     SAMPLE + ["--csv", "--first-payment", "2027-01-31"], 0,
     monthly_csv("ja_JP_100000_6_30_from_2027-01-31.csv"), [""]),
    ("--csv monthly in dinars as it always was", {"LANG": "ar_KW.UTF-8"},
     ["--amount", "250000", "--rate", "4.5", "--years", "25", "--csv", "--first-payment", "2028-02-29",
      "--frequency", "monthly"], 0, monthly_csv("ar_KW_250000_4.5_25_from_2028-02-29.csv"), [""]),
    ("--csv --frequency biweekly numbers the payments", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--csv", "--frequency", "biweekly"], 0,
     frequency_csv(780, [(1, "1,2027-01-01,1,276.58,0.00,230.77,45.81,99954.19"),
                         (27, "27,2027-12-31,2,276.58,0.00,227.94,48.64,98725.29"),
                         (780, "780,2056-11-10,30,283.42,0.00,0.65,282.77,0.00")]), [""]),
    ("--schedule --frequency accelerated-biweekly", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--schedule", "--frequency", "accelerated-biweekly"], 0,
     frequency_table("$100,000.00 at 6% a year, 638 accelerated payments every two weeks",
                     "Payment every two weeks", 638,
                     ["638", "6/2/2051", "25", "$62.81", "$0.14", "$62.67", "$0.00"]), [""]),
    ("--schedule --frequency quarterly with extras every year", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--schedule", "--frequency", "quarterly", "--extra-yearly", "1000"], 0,
     frequency_table("$100,000.00 at 6% a year, 89 quarterly payments", "Time saved vs. monthly",
                     89, ["89", "1/1/2049", "23", "$1,436.51", "$0.00", "$21.23", "$1,415.28", "$0.00"]),
     [""]),
    # The schedule.
    ("--schedule en_US, from next month", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--schedule"], 0,
     schedule_table, [""]),
    ("--schedule from a first payment on the 31st", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--schedule", "--first-payment", "2027-01-31"], 0,
     lambda text: schedule_table(text, datetime.date(2027, 1, 31)), [""]),
    ("--csv en_US", {"LANG": "en_US.UTF-8"}, SAMPLE + FROM_2027 + ["--csv"], 0, schedule_csv, [""]),
    ("--csv in de_DE is the same CSV but for the currency",
     {"LANG": "de_DE.UTF-8"}, loan("100.000", "6", "30") + FROM_2027 + ["--csv"], 0,
     lambda text: schedule_csv(text.replace("(EUR)", "(USD)")), [""]),
    ("--csv from next month", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--csv"], 0,
     csv_of(360, first_date=next_month_first()), [""]),
    ("--csv from 31 January: the months' last days, 29 February", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--csv", "--first-payment=2027-01-31"], 0,
     csv_of(360, [(2, "2,2027-02-28,1,599.55,0.00,499.50,100.05,99800.40"),
                  (3, "3,2027-03-31,1,599.55,0.00,499.00,100.55,99699.85"),
                  (14, "14,2028-02-29,2,599.55,0.00,493.33,106.22,98560.09")]), [""]),
    # Plans.
    ("--yearly --csv from January", {"LANG": "en_US.UTF-8"}, SAMPLE + FROM_2027 + ["--yearly", "--csv"], 0,
     yearly_csv(datetime.date(2027, 1, 1)), [""]),
    ("--yearly --csv from December: a first year of one payment", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--first-payment", "2027-12-01", "--csv", "--yearly"], 0,
     yearly_csv(datetime.date(2027, 12, 1)), [""]),
    ("--yearly --csv with extras", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--first-payment", "2027-06-01", "--extra-monthly", "200", "--yearly", "--csv"], 0,
     yearly_csv(datetime.date(2027, 6, 1), 20000), [""]),
    ("--yearly --csv in de_DE is the same CSV but for the currency", {"LANG": "de_DE.UTF-8"},
     loan("100.000", "6", "30") + FROM_2027 + ["--yearly", "--csv"], 0,
     lambda text: yearly_csv(datetime.date(2027, 1, 1))(text.replace("(EUR)", "(USD)")), [""]),
    ("--yearly --schedule from June", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--first-payment", "2027-06-01", "--yearly", "--schedule"], 0, yearly_table, [""]),
    ("--yearly --csv with home costs", {"LANG": "en_US.UTF-8"},
     SAMPLE + SAMPLE_HOME + ["--first-payment", "2027-06-01", "--yearly", "--csv"], 0, yearly_home_costs_csv, [""]),
    ("--yearly --schedule with home costs", {"LANG": "en_US.UTF-8"},
     SAMPLE + SAMPLE_HOME + ["--first-payment", "2027-06-01", "--schedule", "--yearly"], 0,
     yearly_home_costs_table, [""]),
    ("--extra-monthly: the payoff date and what it saves", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-monthly", "200", "--schedule"], 0, planned_table, [""]),
    ("--extra-monthly given twice adds up", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-monthly", "150", "--extra-monthly", "50@1", "--schedule"], 0,
     planned_table, [""]),
    ("--extra-monthly in the CSV", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-monthly", "200", "--csv"], 0,
     csv_of(197, [(1, "1,2027-01-01,1,599.55,200.00,500.00,299.55,99700.45"),
                  (197, "197,2043-05-01,17,599.55,75.44,3.36,671.63,0.00")]), [""]),
    ("--extra-yearly from payment 12", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-yearly", "1000", "--csv"], 0,
     csv_of(267, [(11, "11,2027-11-01,1,599.55,0.00,494.91,104.64,98877.16"),
                  (12, "12,2027-12-01,1,599.55,1000.00,494.39,1105.16,97772.00"),
                  (24, "24,2028-12-01,2,599.55,1000.00,482.62,1116.93,95406.58")]), [""]),
    ("--extra by month, money as the locale writes it", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra", "$10,000.00@2028-01", "--csv"], 0,
     csv_of(283, [(13, "13,2028-01-01,2,599.55,10000.00,493.86,10105.69,88666.31")]), [""]),
    ("--extra with --lower-payment", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra", "10000@13", "--lower-payment", "--csv"], 0,
     csv_of(360, [(14, "14,2028-02-01,2,538.79,0.00,443.33,95.46,88570.85")]), [""]),
    ("--extra-yearly with --lower-payment: each year's payment lower", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-yearly", "1000@12", "--lower-payment", "--csv"], 0,
     csv_of(360, [(12, "12,2027-12-01,1,599.55,1000.00,494.39,1105.16,97772.00"),
                  (13, "13,2028-01-01,2,593.48,0.00,488.86,104.62,97667.38")]), [""]),
    ("--extra in the first payment's own month", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra", "10000@2027-01", "--csv"], 0,
     csv_of(279, [(1, "1,2027-01-01,1,599.55,10000.00,500.00,10099.55,89900.45")]), [""]),
    ("every kind at once", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-monthly", "100@2027-06", "--extra-yearly", "500@24", "--extra",
                           "2000@60", "--csv"], 0,
     csv_of(225, [(60, "60,2031-12-01,5,599.55,2600.00,426.61,2772.94,82549.03")]), [""]),
    ("an extra in de_DE", {"LANG": "de_DE.UTF-8"},
     loan("100.000", "6", "30") + FROM_2027 + ["--extra", "10.000,00 €@13", "--csv"], 0,
     lambda text: csv_of(283, [(13, "13,2028-01-01,2,599.55,10000.00,493.86,10105.69,88666.31")])(
         text.replace("(EUR)", "(USD)")), [""]),
    ("--first-payment not a date", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--first-payment", "2027-02-30", "--csv"], 1, "",
     ["The first payment date “2027-02-30” is not a date written YYYY-MM-DD"]),
    ("--first-payment too late for the term", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--first-payment", "9990-01-01", "--csv"], 1, "",
     ["The first payment date “9990-01-01” puts payments after the year 9999"]),
    ("a negative extra", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--extra-monthly", "-5", "--csv"], 1,
     "", ["The extra paid every month “-5” is below zero. Type 0 or more."]),
    ("an extra that is no number", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--extra-yearly", "1,5@12", "--csv"], 1, "",
     ["The extra paid every year “1,5” cannot be read from “,”"]),
    ("an extra's payment that is none", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra", "200@2057-01", "--csv"], 1, "",
     ["The payment the one-off extra goes with “2057-01” is not one of the schedule's "
      "payments: they are 1 to 360, 2027-01 to 2056-12."]),
    ("an extra's payment written as a year", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra", "5000@2030", "--csv"], 1, "",
     ["The payment the one-off extra goes with “2030” is not one of the schedule's payments: there is no "
      "payment 2030; the loan has 360. For a month write 2030-01.\n"]),
    ("an extra's month before the first payment", {"LANG": "en_US.UTF-8"},
     SAMPLE + FROM_2027 + ["--extra-monthly", "200@2026-12", "--csv"], 1, "",
     ["is before the first payment, in 2027-01."]),
    ("an extra's start that names no payment", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--extra-monthly", "200@soon", "--schedule"], 1, "",
     ["The payment the monthly extra starts with “soon” names no payment"]),
    ("extras for a loan of nothing", {"LANG": "en_US.UTF-8"},
     loan("0", "6", "30") + ["--extra-monthly", "200", "--csv"], 1, "",
     ["Extra payments are for a loan of an amount above zero; the loan amount is $0.00."]),
    # Offers: the loan with its fees, and its two rates.
    ("--apr with an upfront fee", {"LANG": "en_US.UTF-8"},
     loan("300000", "6.1", "30") + ["--fees", "4000", "--apr"], 0, "APR 6.226%\nAPRC 6.407%\n", [""]),
    ("--apr without fees is the loan's rate", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--apr"], 0,
     "APR 6.000%\nAPRC 6.168%\n", [""]),
    ("--apr in de_DE, fees as money", {"LANG": "de_DE.UTF-8"},
     loan("300.000", "6,1", "30") + ["--fees", "4.000,00 €", "--monthly-fee", "10", "--apr"], 0,
     "APR 6,278" + NBSP + "%\nAPRC 6,462" + NBSP + "%\n", [""]),
    # Kept a while: 6.25 % without fees against 6.1 % with 4,000 of points.
    ("--apr --keep: no fee, 7 years", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--apr", "--keep", "7"], 0,
     "APR 6.250%\nAPRC 6.432%\nCost over 7 years $133,612.19\n", [""]),
    ("--apr --keep: points, 7 years", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.1", "30") + ["--fees", "4000", "--apr", "--keep", "7"], 0,
     "APR 6.218%\nAPRC 6.399%\nCost over 7 years $134,246.55\n", [""]),
    ("--apr --keep: years and months, in de_DE", {"LANG": "de_DE.UTF-8"},
     loan("320000", "6,1", "30") + ["--fees", "4000", "--apr", "--keep", "7,5"], 0,
     "APR 6,218" + NBSP + "%\nAPRC 6,399" + NBSP + "%\nCost over 7 years 6 months 142.974,16" + NBSP + "\u20ac\n",
     [""]),
    ("--apr --keep: longer than the term is its whole cost", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.1", "30") + ["--fees", "4000", "--apr", "--keep", "40"], 0,
     "APR 6.218%\nAPRC 6.399%\nCost over the whole term $382,108.26\n", [""]),
    ("--apr --keep: exactly the term is its whole cost", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.1", "30") + ["--fees", "4000", "--apr", "--keep", "30"], 0,
     "APR 6.218%\nAPRC 6.399%\nCost over the whole term $382,108.26\n", [""]),
    ("--keep 0", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--apr", "--keep", "0"], 1, "",
     ["The time the loan is kept " + quoted("0") + " is less than a month"]),
    ("--keep not a number", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--apr", "--keep", "7y"], 1, "",
     ["The time the loan is kept " + quoted("7y") + " cannot be read from " + quoted("y")]),
    ("--keep empty", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--apr", "--keep", ""], 1, "",
     ["The time the loan is kept is empty."]),
    ("--schedule with fees", {"LANG": "en_US.UTF-8"},
     loan("300000", "6.1", "30") + ["--fees", "4000", "--schedule"], 0, offer_schedule_table, [""]),
    ("upfront fee not a number", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--fees", "4k", "--apr"], 1, "",
     ["The upfront fee " + quoted("4k") + " cannot be read from " + quoted("k") + ", the 2nd character"]),
    ("monthly fee below zero", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--monthly-fee", "-5", "--apr"], 1,
     "", ["The monthly fee " + quoted("-5") + " is below zero."]),
    ("an upfront fee that takes the whole loan", {"LANG": "en_US.UTF-8"},
     SAMPLE + ["--fees", "100000", "--apr"], 1, "",
     ["The upfront fee takes the whole loan amount or more, leaving nothing to lend"]),
    ("a fee read after the loan's entries", {"LANG": "en_US.UTF-8"},
     loan("x", "6", "30") + ["--fees", "y", "--apr"], 1, "", ["The loan amount " + quoted("x")]),
    # What a monthly payment buys: the third of amount, rate and years.
    ("--payment, the amount", {"LANG": "en_US.UTF-8"}, ["--payment", "1970.30", "--rate", "6.25", "--years", "30"],
     0, "Loan amount $320,001.60\n", [""]),
    ("--payment, the term", {"LANG": "en_US.UTF-8"}, ["--payment", "700", "--amount", "100000", "--rate", "6"],
     0, "Term 21 years (252 payments, the last $125.15)\n", [""]),
    ("--payment, the rate", {"LANG": "en_US.UTF-8"},
     ["--payment", "1970.30", "--amount", "320000", "--years", "30"], 0, "Annual rate 6.250%\n", [""]),
    # Rounded to three decimals, the rate's own payment is $699.97: the nearest rate all the same.
    ("--payment, the rate to three decimals", {"LANG": "en_US.UTF-8"},
     ["--payment", "700", "--amount", "100000", "--years", "30"], 0, "Annual rate 7.511%\n", [""]),
    ("--payment, the rate of nothing", {"LANG": "en_US.UTF-8"},
     ["--payment", "250", "--amount", "90000", "--years", "30"], 0, "Annual rate 0.000%\n", [""]),
    ("--payment, payments short of the amount", {"LANG": "en_US.UTF-8"},
     ["--payment", "50", "--amount", "100000", "--years", "30"], 1, "",
     ["$50.00 a month over 30 years is $18,000.00 in all, less than the $100,000.00 lent: no rate of 0 % or "
      "more repays it."]),
    ("--payment, the amount below 0%", {"LANG": "en_US.UTF-8"},
     ["--payment", "700", "--rate", "-5%", "--years", "30"], 0, "Loan amount $587,291.06\n", [""]),
    ("--payment, every amount fits", {"LANG": "en_US.UTF-8"},
     ["--payment", "700", "--rate", "-5", "--years", "30"], 1, "",
     ["At $700.00 a month even the largest amount this program holds would be repaid at these terms"]),
    ("--payment, the amount in de_DE", {"LANG": "de_DE.UTF-8"},
     ["--payment", "1.970,30 €", "--rate", "6,25", "--years", "30"], 0, "Loan amount 320.001,60" + NBSP + "€\n", [""]),
    ("--payment, the amount in yen", {"LANG": "ja_JP.UTF-8"}, ["--payment", "2000", "--rate", "6", "--years", "30"],
     0, "Loan amount \uFFE5333,666\n", [""]),
    ("--payment, the term at 0%", {"LANG": "en_US.UTF-8"}, ["--payment", "700", "--amount", "100000", "--rate", "0"],
     0, "Term 11 years 11 months (143 payments, the last $600.00)\n", [""]),
    ("--payment, the term whose last payment is the others'", {"LANG": "en_US.UTF-8"},
     ["--payment", "50000", "--amount", "100000", "--rate", "0"], 0, "Term 2 months (2 payments)\n", [""]),
    ("--payment, a rate read as a fraction", {"LANG": "en_US.UTF-8"},
     ["--payment", "700", "--amount", "100000", "--rate", "0.06"], 0,
     "Term 21 years (252 payments, the last $125.15)\n", [""]),
    ("--payment, a rate of 90% noted", {"LANG": "en_US.UTF-8"},
     ["--payment", "8000", "--amount", "100000", "--rate", "0.9"], 0, None,
     ["veltrane: the rate " + quoted("0.9") + " is read as 90% a year"]),
    ("--payment below the first month's interest", {"LANG": "en_US.UTF-8"},
     ["--payment", "400", "--amount", "100000", "--rate", "6"], 1, "",
     ["$400.00 does not cover the first month's interest of $500.00: the loan would never be repaid."]),
    ("--payment below zero", {"LANG": "en_US.UTF-8"}, ["--payment", "-5", "--rate", "6", "--years", "30"], 1, "",
     ["The monthly payment " + quoted("-5") + " is not above zero. Type a monthly payment above zero."]),
    ("--payment of nothing, the amount", {"LANG": "en_US.UTF-8"}, ["--payment", "0", "--rate", "6", "--years", "30"],
     1, "", ["The monthly payment " + quoted("0") + " is not above zero. Type a monthly payment above zero."]),
    ("--payment not a number", {"LANG": "en_US.UTF-8"}, ["--payment", "7OO", "--rate", "6", "--years", "30"], 1,
     "", ["The monthly payment " + quoted("7OO") + " cannot be read from " + quoted("O")]),
    ("--payment, an amount empty", {"LANG": "en_US.UTF-8"}, ["--payment", "700", "--amount", "", "--rate", "6"],
     1, "", ["The loan amount is empty."]),
    ("--payment of nothing, the rate", {"LANG": "en_US.UTF-8"},
     ["--payment", "0", "--amount", "100000", "--years", "30"], 1, "",
     ["The monthly payment " + quoted("0") + " is not above zero."]),
    ("--payment, a term too long", {"LANG": "en_US.UTF-8"},
     ["--payment", "41.68", "--amount", "100000", "--rate", "0.5%"], 1, "",
     ["At $41.68 a month the loan would take more than 12,000 payments"]),
    ("--schedule, too many payments", {"LANG": "en_US.UTF-8"},
     loan("100000", "6", "1001") + ["--schedule"], 1, "",
     ["The number of years “1,001” gives more monthly payments than a schedule lists"]),
    ("--csv, amount not a number", {"LANG": "en_US.UTF-8"}, loan("1,5", "6", "30") + ["--csv"],
     1, "", ["The loan amount “1,5” cannot be read from “,”, the 2nd character"]),
    # The home's costs beside the payment.
    ("home costs with the payment alone", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + HOME + FROM_2027, 0,
     "$1,970.30\nMonthly cost with home costs $2,653.63\nMonthly cost after mortgage insurance ends $2,520.30\n"
     "Mortgage insurance ends with payment 25, 1/1/2029\n", [""]),
    ("home costs, mortgage insurance until 80%", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--home-value", "395000", "--mortgage-insurance", "0.5%",
                                      "--mortgage-insurance-until", "80%"] + FROM_2027, 0,
     "$1,970.30\nMonthly cost with home costs $2,103.63\nMonthly cost after mortgage insurance ends $1,970.30\n"
     "Mortgage insurance ends with payment 13, 1/1/2028\n", [""]),
    ("home costs, mortgage insurance never ends", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--home-value", "400000", "--mortgage-insurance", "0.5%",
                                      "--mortgage-insurance-until", "never"] + FROM_2027, 0,
     "$1,970.30\nMonthly cost with home costs $2,103.63\nMortgage insurance ends with the last payment, as asked\n",
     [""]),
    ("home costs, the loan-to-value below already", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--home-value", "500000", "--mortgage-insurance", "0.5%"], 0,
     "$1,970.30\nMonthly cost with home costs $1,970.30\n"
     "Mortgage insurance ends never charged: the loan-to-value is 78% or less already\n", [""]),
    ("home costs in yen", {"LANG": "ja_JP.UTF-8"},
     loan("30000000", "1.5", "35") + ["--home-value", "35000000", "--property-tax", "1.4%",
                                        "--insurance", "50000"], 0,
     "\uFFE591,855\nMonthly cost with home costs \uFFE5136,855\n", [""]),
    ("home costs in the schedule", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + HOME + FROM_2027 + ["--schedule"], 0, home_costs_table, [""]),
    ("home costs in the CSV", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--home-value", "400000", "--property-tax", "1.2%", "--csv"] + FROM_2027,
     0, home_costs_csv, [""]),
    # The whole monthly cost as the budget: above 312,000.00 mortgage insurance adds 130.00.
    ("--payment for the whole monthly cost", {"LANG": "en_US.UTF-8"},
     ["--payment", "2653.62", "--rate", "6.25", "--years", "30"] + HOME, 0, "Loan amount $319,999.98\n", [""]),
    ("--payment below the mortgage insurance's step", {"LANG": "en_US.UTF-8"},
     ["--payment", "2500", "--rate", "6.25", "--years", "30"] + HOME, 0, "Loan amount $312,000.00\n", [""]),
    ("--payment below the home costs alone", {"LANG": "en_US.UTF-8"},
     ["--payment", "500", "--rate", "6.25", "--years", "30"] + HOME, 1, "", ["$500.00"]),
    ("property tax as a share without a home value", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--property-tax", "1.2%"], 1, "",
     ["The property tax " + quoted("1.2%") + " is a share of the home value, and no home value is given."]),
    ("home insurance below zero", {"LANG": "en_US.UTF-8"}, loan("320000", "6.25", "30") + ["--insurance", "-5"], 1,
     "", ["The home insurance " + quoted("-5") + " is below zero."]),
    ("home value of 0", {"LANG": "en_US.UTF-8"}, loan("320000", "6.25", "30") + ["--home-value", "0"], 1, "",
     ["The home value " + quoted("0") + " is not above zero."]),
    ("mortgage insurance until soon", {"LANG": "en_US.UTF-8"},
     loan("320000", "6.25", "30") + ["--mortgage-insurance", "0.5%", "--mortgage-insurance-until", "soon"], 1, "",
     ["The loan-to-value at which mortgage insurance ends " + quoted("soon")]),
    # Failed computations: the message box's sentence on stderr.
    ("empty amount", {"LANG": "en_US.UTF-8"}, loan("", "6", "30"), 1, "",
     ["The loan amount is empty."]),
    ("amount not a number in en_US", {"LANG": "en_US.UTF-8"}, loan("1,5", "6", "30"), 1, "",
     ["The loan amount “1,5” cannot be read from “,”, the 2nd character", "decimal separator as “.” (full stop)"]),
    ("amount not a number in de_DE", {"LANG": "de_DE.UTF-8"}, loan("1.5", "6", "30"), 1, "",
     ["The loan amount “1.5” cannot be read from “.”, the 2nd character", "decimal separator as “,” (comma)"]),
    ("amount out of range", {"LANG": "en_US.UTF-8"},
     loan("922337203685477.5808", "6", "30"), 1, "",
     ["The loan amount “922337203685477.5808” is outside the range"]),
    ("rate not a number", {"LANG": "en_US.UTF-8"}, loan("100000", "%6", "30"), 1, "",
     ["The annual rate “%6” cannot be read from “%”, the 1st character",
      "takes a percent sign as in “6%”"]),
    # A percent sign makes the rate a percentage whatever its size: 0.9 % a year, not 90 %.
    ("rate with a percent sign", {"LANG": "en_US.UTF-8"}, loan("25000", "0.9%", "5"), 0, "$426.27\n", [""]),
    ("rate in tr_TR's percent form", {"LANG": "tr_TR.UTF-8"}, loan("25000", "%0,9", "5"), 0,
     "\u20BA426,27\n", [""]),
    # Where both separators are the Arabic ones, "." and "," read as them.
    ("ASCII separators in ar_EG", {"LANG": "ar_EG.UTF-8"}, loan("100,000", "6.5", "30"), 0,
     "\u0666\u0663\u0662\u066B\u0660\u0667\u00A0\u062C.\u0645.\n", [""]),
    ("years not a number", {"LANG": "en_US.UTF-8"}, loan("100000", "6", "30 years"), 1, "",
     ["The number of years “30 years” cannot be read from “y”, the 4th character"]),
    ("years too large", {"LANG": "en_US.UTF-8"}, loan("100000", "6", "4" + "0" * 38), 1, "",
     ["is too large to calculate with."]),
    ("no payment for 0 years", {"LANG": "en_US.UTF-8"}, loan("100000", "6", "0"), 1, "",
     ["These entries give no monthly payment"]),
    ("of several bad entries, the first", {"LANG": "en_US.UTF-8"}, loan("x", "y", "z"), 1, "",
     ["The loan amount “x”"]),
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
    ("--mortgage-insurance-until alone", {}, SAMPLE + ["--mortgage-insurance-until", "80%"], 2, "",
     ["--mortgage-insurance-until goes with --mortgage-insurance", USAGE]),
    ("home costs with --apr", {}, SAMPLE + ["--insurance", "1800", "--apr"], 2, "",
     ["--insurance excludes --fees, --monthly-fee, --apr and --keep", USAGE]),
    ("home costs with --payment and --amount", {},
     ["--payment", "700", "--amount", "100000", "--rate", "6", "--insurance", "1800"], 2, "",
     ["with home costs, --payment solves for the amount alone", USAGE]),
    ("--insurance given twice", {}, SAMPLE + ["--insurance", "1", "--insurance", "2"], 2, "",
     ["--insurance is given more than once", USAGE]),
    ("--yearly without a schedule", {}, SAMPLE + ["--yearly"], 2, "",
     ["--yearly goes with --schedule or --csv", USAGE]),
    ("--yearly with --apr", {}, SAMPLE + ["--yearly", "--apr"], 2, "",
     ["--yearly excludes --fees, --monthly-fee and --apr", USAGE]),
    ("--yearly with an offer's schedule", {}, SAMPLE + ["--fees", "4000", "--schedule", "--yearly"], 2, "",
     ["--yearly excludes --fees, --monthly-fee and --apr", USAGE]),
    ("--yearly with --payment", {}, ["--payment", "700", "--rate", "6", "--years", "30", "--yearly"], 2, "",
     ["--payment excludes --yearly", USAGE]),
    ("--yearly given a value", {}, SAMPLE + ["--yearly=loan", "--csv"], 2, "", [USAGE]),
    ("--schedule with --csv", {}, SAMPLE + ["--schedule", "--csv"], 2, "",
     ["--schedule and --csv exclude each other", USAGE]),
    ("--apr with --csv", {}, SAMPLE + ["--apr", "--csv"], 2, "",
     ["--apr excludes --schedule and --csv", USAGE]),
    ("a fee without --apr or --schedule", {}, SAMPLE + ["--fees", "4000"], 2, "",
     ["--fees and --monthly-fee count only with --apr or --schedule", USAGE]),
    ("a fee with --csv", {}, SAMPLE + ["--monthly-fee", "10", "--csv"], 2, "",
     ["--fees and --monthly-fee count only with --apr or --schedule", USAGE]),
    ("--keep without --apr", {}, SAMPLE + ["--keep", "7"], 2, "", ["--keep goes with --apr", USAGE]),
    ("--keep with --schedule", {}, SAMPLE + ["--fees", "1", "--schedule", "--keep", "7"], 2, "",
     ["--keep goes with --apr", USAGE]),
    ("--schedule given twice", {}, SAMPLE + ["--schedule", "--schedule"], 2, "",
     ["--schedule is given more than once", USAGE]),
    ("--schedule without the loan", {}, ["--schedule"], 2, "",
     ["needs --amount, --rate, --years", USAGE]),
    ("help among bad options", {}, ["--help", "--monthly"], 2, "", [USAGE]),
    ("a plan without a schedule", {}, SAMPLE + ["--extra-monthly", "200"], 2, "",
     ["--extra-monthly goes with --schedule or --csv", USAGE]),
    ("--first-payment without a schedule", {}, SAMPLE + FROM_2027, 2, "",
     ["--first-payment goes with --schedule or --csv", USAGE]),
    ("--extra without its payment", {}, SAMPLE + ["--extra", "200", "--csv"], 2, "",
     ["--extra " + quoted("200") + " names no payment: write AMOUNT@START", USAGE]),
    ("--first-payment given twice", {}, SAMPLE + FROM_2027 + FROM_2027 + ["--csv"], 2, "",
     ["--first-payment is given more than once", USAGE]),
    ("--version with a stray argument", {}, ["--version", "stray"], 2, "",
     ["unexpected argument " + quoted("stray"), USAGE]),
    ("--help given twice", {}, ["--help", "--help"], 2, "", ["--help is given more than once", USAGE]),
    ("-h and --help, one option twice", {}, ["-h", "--help"], 2, "",
     ["--help is given more than once", USAGE]),
    ("--version given twice", {}, ["-v", "--version"], 2, "", ["--version is given more than once", USAGE]),
    ("--payment with all three", {}, ["--payment", "700"] + SAMPLE, 2, "",
     ["--payment goes with exactly two of --amount, --rate and --years, and writes the third", USAGE]),
    ("--payment with one of the three", {}, ["--payment", "700", "--rate", "6"], 2, "",
     ["--payment goes with exactly two of --amount, --rate and --years", USAGE]),
    ("--payment alone", {}, ["--payment", "700"], 2, "", ["--payment goes with exactly two", USAGE]),
    ("--payment with --schedule", {}, ["--payment", "700", "--rate", "6", "--years", "30", "--schedule"], 2, "",
     ["--payment excludes --schedule", USAGE]),
    ("--payment with --apr", {}, ["--payment", "700", "--rate", "6", "--years", "30", "--apr"], 2, "",
     ["--payment excludes --apr", USAGE]),
    ("--payment given twice", {}, ["--payment", "700", "--payment", "800", "--rate", "6", "--years", "30"], 2, "",
     ["--payment is given more than once", USAGE]),
    # How the options are read: a name is matched whole, with one dash or two;
    # "--" ends the options; an argument that is none is refused wherever it
    # stands; of several faults, an unknown option is named first.
    ("one dash before a name", {"LANG": "en_US.UTF-8"}, ["-amount", "100000", "-rate=6", "-years", "30"], 0,
     "$599.55\n", [""]),
    ("a name cut short", {}, ["--am", "100000", "--rate", "6", "--years", "30"], 2, "",
     ["veltrane: unknown option " + quoted("--am") + "\n", USAGE]),
    ("a flag's name cut short", {}, SAMPLE + ["--sched"], 2, "", ["unknown option " + quoted("--sched"), USAGE]),
    ("a name two options begin with", {}, ["-a", "1"], 2, "", ["unknown option " + quoted("-a"), USAGE]),
    ("letters run together", {}, ["-hv"], 2, "", ["unknown option " + quoted("-hv"), USAGE]),
    ("a name in capitals", {}, ["--Amount=5"], 2, "", ["unknown option " + quoted("--Amount=5"), USAGE]),
    ("an option after --", {}, SAMPLE[:4] + ["--", "--years", "30"], 2, "",
     ["unexpected argument " + quoted("--years"), USAGE]),
    ("-- at the end", {"LANG": "en_US.UTF-8"}, SAMPLE + ["--"], 0, "$599.55\n", [""]),
    ("an argument before the options", {}, ["x"] + SAMPLE, 2, "", ["unexpected argument " + quoted("x"), USAGE]),
    ("an unknown option after an argument", {}, ["x", "--x"], 2, "", ["unknown option " + quoted("--x"), USAGE]),
    # POSIXLY_CORRECT would end the options at the first argument that is none.
    ("an option after an argument under POSIXLY_CORRECT", {"POSIXLY_CORRECT": "1"}, ["100000", "--monthly"], 2,
     "", ["unknown option " + quoted("--monthly"), USAGE]),
    ("a value that looks like an option", {}, ["--amount", "--rate", "6", "--years", "30"], 2, "",
     ["unexpected argument " + quoted("6"), USAGE]),
    ("a flag given a value", {}, SAMPLE + ["--csv=1"], 2, "", ["veltrane: Unexpected value after '--csv'.\n", USAGE]),
    ("a letter given a value", {}, ["-h=1"], 2, "", ["veltrane: Unexpected value after '-h'.\n", USAGE]),
    ("a missing value and an unknown option", {}, ["--x", "--years"], 2, "", ["unknown option " + quoted("--x"), USAGE]),
    ("a byte that is no UTF-8", {}, ["\udcff"], 2, "", ["unexpected argument " + quoted("\ufffd"), USAGE]),
    # The first rule broken, as the command line has always chosen it: --payment's
    # question, then the rules of what is written (the schedule, the offer), then
    # that the loan has its three terms, then the plan's rules.
    ("--payment with --schedule and --csv", {}, ["--payment", "700", "--rate", "6", "--years", "30", "--schedule",
                                                 "--csv"], 2, "", ["--payment excludes --schedule", USAGE]),
    ("--payment with --keep and --fees", {}, ["--payment", "700", "--rate", "6", "--years", "30", "--fees", "1",
                                             "--keep", "5"], 2, "", ["--payment excludes --keep", USAGE]),
    ("--payment with an extra and --first-payment", {},
     ["--payment", "700", "--rate", "6", "--years", "30", "--extra", "5@1"] + FROM_2027, 2, "",
     ["--payment excludes --first-payment", USAGE]),
    ("an extra and --first-payment without a schedule", {}, SAMPLE + ["--extra-monthly", "5"] + FROM_2027, 2, "",
     ["--extra-monthly goes with --schedule or --csv", USAGE]),
    ("an extra with a fee and without a schedule", {}, SAMPLE + ["--fees", "1", "--extra", "5@1"], 2, "",
     ["--fees and --monthly-fee count only with --apr or --schedule", USAGE]),
    ("--apr with --schedule and --yearly", {}, loan("1", "6", "30") + ["--schedule", "--yearly", "--apr"], 2, "",
     ["--apr excludes --schedule and --csv", USAGE]),
    ("--keep with a fee and without --apr", {}, loan("1", "6", "30") + ["--keep", "5", "--fees", "10"], 2, "",
     ["--keep goes with --apr", USAGE]),
    ("--first-payment without the loan", {}, FROM_2027, 2, "",
     ["the loan needs --amount, --rate, --years", USAGE]),
    ("an extra with the amount alone", {}, ["--amount", "1", "--extra-monthly", "5"], 2, "",
     ["the loan needs --rate, --years", USAGE]),
    ("an extra and --lower-payment with --apr", {},
     loan("1", "6", "30") + ["--extra-monthly", "5", "--lower-payment", "--apr"], 2, "",
     ["--extra-monthly excludes --fees, --monthly-fee and --apr", USAGE]),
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
    # Qt's own options reach the window's Qt: offscreen would open the window,
    # and the platform asked for on the command line cannot start.
    ("-platform reaches the window", {"QT_QPA_PLATFORM": "offscreen"}, ["-platform", "nosuchplatform"], 1, "",
     ["the window could not open on the platform " + quoted("nosuchplatform") + " that -platform names"]),
]

# name, environment, arguments, the line standard error holds (None: nothing).
# A rate without a percent sign that the percentage rule reads as a fraction
# of 10 % or more is told; standard output and the status are those of the
# same rate written as a percentage.
RATE_NOTES = [
    ("1 is 100 %", {}, loan("32000000", "1", "35"), "100%",
     "veltrane: the rate “1” is read as 100% a year (1 or less is a fraction); for one percent write 1%\n"),
    ("0.9 is 90 %", {}, loan("25000", "0.9", "5"), "90%",
     "veltrane: the rate “0.9” is read as 90% a year (1 or less is a fraction); for 0.9 percent write 0.9%\n"),
    ("0.1 is 10 %", {}, loan("25000", "0.1", "5"), "10%",
     "veltrane: the rate “0.1” is read as 10% a year (1 or less is a fraction); for 0.1 percent write 0.1%\n"),
    ("0.9 with --schedule", {}, loan("25000", "0.9", "5") + ["--schedule"] + FROM_2027, "90%",
     "veltrane: the rate “0.9” is read as 90% a year (1 or less is a fraction); for 0.9 percent write 0.9%\n"),
    ("1 with --csv", {}, loan("25000", "1", "5") + ["--csv"] + FROM_2027, "100%",
     "veltrane: the rate “1” is read as 100% a year (1 or less is a fraction); for one percent write 1%\n"),
    ("0.5 with --apr", {}, loan("25000", "0.5", "5") + ["--fees", "100", "--apr"], "50%",
     "veltrane: the rate “0.5” is read as 50% a year (1 or less is a fraction); for 0.5 percent write 0.5%\n"),
    ("0,9 in de_DE", {"LANG": "de_DE.UTF-8"}, loan("25000", "0,9", "5"), "90 %",
     "veltrane: the rate “0,9” is read as 90" + NBSP + "% a year (1 or less is a fraction); for 0,9 percent "
     "write 0,9%\n"),
    ("0.06 is 6 %", {}, loan("25000", "0.06", "5"), None, None),
    # Above 1 as typed, though the double nearest it is 1.
    ("1.0000000000000001 is a percentage", {}, loan("100000", "1.0000000000000001", "30"), "1%", None),
    # Above 1 in its 18th significant digit, which rounding to 17 would drop.
    ("1.00000000000000001 is a percentage", {}, loan("100000", "1.00000000000000001", "30"), "1%", None),
    ("0.09 is 9 %", {}, loan("25000", "0.09", "5"), None, None),
    ("6 is 6 %", {}, loan("25000", "6", "5"), None, None),
    ("1% is 1 %", {}, loan("25000", "1%", "5"), None, None),
    ("-0.5 is below zero", {}, loan("25000", "-0.5", "5"), None, None),
]

# What steers a text layout's direction; nothing the command line writes holds one.
DIRECTION_CONTROLS = "\u200e\u200f\u061c\u2066\u2067\u2068\u2069"


def steering(name, text):
    """Where `text` holds a direction control, a line saying which and where."""
    at = [i for i, c in enumerate(text) if c in DIRECTION_CONTROLS]
    return [f"{name} holds U+{ord(text[at[0]]):04X} at {at[0]}: {text[max(0, at[0] - 20):at[0] + 20]!r}"] if at else []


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
    ("the table past the file-size limit", SAMPLE + ["--schedule"], None, limit_file_size, 1,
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
            problems += steering("stdout", out) + steering("stderr", err)
            if problems:
                failures.append((name, arguments, problems))

        for name, extra, arguments, as_percent, note in RATE_NOTES:
            environment = {**base, "LANG": "en_US.UTF-8", **extra}
            result = run(program, environment, arguments)
            out = result.stdout.decode("utf-8")
            err = result.stderr.decode("utf-8")
            problems = steering("stdout", out) + steering("stderr", err)
            if result.returncode != 0:
                problems.append(f"status {result.returncode}")
            if err != (note or ""):
                problems.append(f"stderr {err!r}, expected {note or ''!r}")
            if as_percent is not None:
                rate = arguments.index("--rate") + 1
                same = run(program, environment, arguments[:rate] + [as_percent] + arguments[rate + 1:])
                if (same.returncode, same.stderr) != (0, b"") or same.stdout != result.stdout:
                    problems.append(f"stdout {out[:200]!r} is not that of {as_percent!r}: "
                                    f"{same.stdout.decode('utf-8')[:200]!r} {same.stderr!r}")
            if problems:
                failures.append(("rate note: " + name, arguments, problems))

        # Help: the usage, then every option with what it does.
        help_text = run(program, base, ["--help"]).stdout.decode("utf-8")
        lacking = steering("the help", help_text) + [f"lacks {expected!r}" for expected in
                   [USAGE, "--amount <amount>", "--rate <rate>", "--years <years>",
                    "--schedule", "--csv", "--yearly", "--first-payment <date>", "--extra-monthly <amount[@start]>",
                    "--extra-yearly <amount[@start]>", "--extra <amount@start>", "--lower-payment",
                    "--fees <amount>", "--monthly-fee <amount>", "--apr", "--keep <years>",
                    "--frequency <frequency>",
                    "-h, --help", "-v, --version", "-platform"] if expected not in help_text]
        # The options' lines fit a terminal's 80 columns, broken between words only.
        options = help_text.partition("\nOptions:\n")[2]
        lacking += [f"line {line!r} is {len(line)} columns" for line in options.split("\n") if len(line) > 79]
        lacking += [f"lacks {word!r} whole" for word in ["Principal", "(APRC,", "2027-01-31."]
                    if word not in options.split()]
        if lacking:
            failures.append(("help text", ["--help"], lacking))

        # Output that cannot be written is a failure, said on stderr with its reason.
        for name, arguments, output_to, prepare, status, says in OUTPUT_CASES:
            with open(output_to, "wb") if output_to else tempfile.TemporaryFile() as output:
                result = run(program, {**base, "LANG": "en_US.UTF-8"}, arguments, stdout=output,
                             preexec_fn=prepare)
            err = result.stderr.decode("utf-8")
            if steering("stderr", err):
                failures.append((name, arguments, steering("stderr", err)))
            if result.returncode != status or says not in err:
                failures.append((name, arguments, [f"status {result.returncode}, expected {status}; "
                                                   f"stderr {err!r}, expected {says!r}"]))

    for name, arguments, problems in failures:
        print(f"FAIL {name}: veltrane {' '.join(arguments)}")
        for problem in problems:
            print(f"    {problem}")
    total = len(CASES) + len(RATE_NOTES) + 1 + len(OUTPUT_CASES)
    print(f"{total - len(failures)} of {total} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
