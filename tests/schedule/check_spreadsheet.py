#!/usr/bin/python3
"""Checks a schedule saved as a spreadsheet against the same schedule saved as
CSV (the core's plain decimals):

    check_spreadsheet.py PLAN.xlsx PLAN.csv MONEY_FORMAT SCRATCH_FOLDER

Read back with openpyxl: a "Summary", a "Schedule" and a "Years" sheet; on the schedule
the header row frozen, every column wide enough for its heading, each month
and year a whole number, each date a date cell on the CSV's day, each money
cell a number equal to the CSV's figure in MONEY_FORMAT; on the summary the
loan without and with the extras, what they save and the plan, as numbers and
dates; on the years, each calendar year of the CSV's dates with its number
of payments, and its interest, principal and extras summed from the CSV's
rows to the cent, and the balance after its last payment. Then converted to CSV by LibreOffice headless under de_DE and under
en_US, text cells quoted: every money cell comes out unquoted, a number that
is the CSV's figure as that locale writes it, and shown in the currency's
format.

    check_spreadsheet.py --dates PLAN.xlsx WIDEST ROW=TEXT...

Checks only the dates: every date cell of both sheets is a date in a format
of the year in full, and shown by that format (its "yyyy", "m", "mm", "d",
"dd" and quoted text) as TEXT at each schedule row ROW (1 is the first
payment), the Date column and the summary's figures as wide as WIDEST, the
longest date the locale writes, and a margin.

Both check that no text of the workbook (a cell, a number format, a sheet's
name) and, where given, of the CSV holds a direction mark or isolate (U+200E,
U+200F, U+061C, U+2066 to U+2069): other programs show them.

Prints one line a check passed; on a failure prints what is wrong and exits 1.
"""

import csv
import datetime
import decimal
import os
import subprocess
import sys

import openpyxl
from openpyxl.utils import get_column_letter

MONEY = ("Payment", "Extra", "Interest", "Principal", "Balance")
DIRECTION_CONTROLS = {"\u200e", "\u200f", "\u061c", "\u2066", "\u2067", "\u2068", "\u2069"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    header = [name.split(" (")[0] for name in rows[0]]
    return [dict(zip(header, row)) for row in rows[1:]]


def check_schedule_sheet(sheet, rows, money_format):
    if sheet.freeze_panes != "A2":
        fail(f"the schedule's header row is not frozen: {sheet.freeze_panes!r}")
    header = [cell.value for cell in sheet[1]]
    if header != ["Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal", "Balance"]:
        fail(f"the schedule's header is {header!r}")
    for column, name in enumerate(header, start=1):
        width = sheet.column_dimensions[get_column_letter(column)].width
        if width is None or width < len(name) + 1:
            fail(f"column {name} is {width} wide")
    if sheet.max_row - 1 != len(rows):
        fail(f"{sheet.max_row - 1} rows in the sheet, {len(rows)} in the CSV")
    for number, (cells, expected) in enumerate(zip(sheet.iter_rows(min_row=2), rows), start=1):
        values = dict(zip(header, cells))
        for name in ("Month", "Year"):
            if not isinstance(values[name].value, int) or values[name].value != int(expected[name]):
                fail(f"row {number}: {name} is {values[name].value!r}, not {expected[name]}")
        date = values["Date"]
        if not date.is_date or date.value.date().isoformat() != expected["Date"]:
            fail(f"row {number}: the date is {date.value!r} ({date.number_format}), not {expected['Date']}")
        for name in MONEY:
            cell = values[name]
            if not isinstance(cell.value, (int, float)) or cell.data_type != "n":
                fail(f"row {number}: {name} is {cell.value!r}, not a number")
            if abs(decimal.Decimal(repr(cell.value)) - decimal.Decimal(expected[name])) > decimal.Decimal("0.000001"):
                fail(f"row {number}: {name} is {cell.value!r}, not {expected[name]}")
            if cell.number_format != money_format:
                fail(f"row {number}: {name}'s format is {cell.number_format!r}, not {money_format!r}")
        # The sheet's own figures agree, whatever the CSV says: what is paid
        # is the interest and the principal.
        figure = {name: decimal.Decimal(repr(values[name].value)) for name in MONEY}
        if abs(figure["Payment"] + figure["Extra"] - figure["Interest"] - figure["Principal"]) > decimal.Decimal("0.000001"):
            fail(f"row {number}: payment and extra {figure['Payment']} + {figure['Extra']} are not "
                 f"interest and principal {figure['Interest']} + {figure['Principal']}")
    print(f"schedule sheet: {len(rows)} rows, money as numbers in {money_format}, dates as dates")


def check_years_sheet(sheet, rows, money_format):
    if sheet.freeze_panes != "A2":
        fail(f"the years' header row is not frozen: {sheet.freeze_panes!r}")
    header = [cell.value for cell in sheet[1]]
    if header != ["Year", "Payments", "Interest", "Principal", "Extra", "Balance"]:
        fail(f"the years' header is {header!r}")
    expected = {}
    for row in rows:
        year = expected.setdefault(int(row["Date"][:4]), {"Payments": 0, "Interest": 0, "Principal": 0, "Extra": 0})
        year["Payments"] += 1
        for name in ("Interest", "Principal", "Extra"):
            year[name] += decimal.Decimal(row[name])
        year["Balance"] = decimal.Decimal(row["Balance"])
    if sheet.max_row - 1 != len(expected):
        fail(f"{sheet.max_row - 1} years in the sheet, {len(expected)} in the CSV's dates")
    for cells, (number, sums) in zip(sheet.iter_rows(min_row=2), sorted(expected.items())):
        values = dict(zip(header, cells))
        for name, wanted in (("Year", number), ("Payments", sums["Payments"])):
            if not isinstance(values[name].value, int) or values[name].value != wanted:
                fail(f"year {number}: {name} is {values[name].value!r}, not {wanted}")
        # Shown in four digits, as the dates write the year: 0099, not 99.
        if values["Year"].number_format != "0000":
            fail(f"year {number} is shown as {values['Year'].number_format!r}, not in four digits")
        for name in ("Interest", "Principal", "Extra", "Balance"):
            cell = values[name]
            if not isinstance(cell.value, (int, float)) or cell.number_format != money_format:
                fail(f"year {number}: {name} is {cell.value!r} in {cell.number_format!r}, not money")
            if abs(decimal.Decimal(repr(cell.value)) - sums[name]) > decimal.Decimal("0.000001"):
                fail(f"year {number}: {name} is {cell.value!r}, the rows give {sums[name]}")
    print(f"years sheet: {len(expected)} calendar years, the sums of their rows")


def check_summary_sheet(sheet, rows, money_format):
    lines = {}
    for cells in sheet.iter_rows():
        if cells[0].value is not None and len(cells) > 1 and cells[1].value is not None:
            lines.setdefault(cells[0].value, cells)
    for label in ("Loan amount", "Monthly payment", "First payment", "Payments", "Paid off", "Total interest",
                  "Total paid", "Interest saved", "Time saved", "Extras paid", "Extra every month", "One-off extra",
                  "Extra payments"):
        if label not in lines:
            fail(f"the summary has no {label!r}; it has {sorted(lines)!r}")

    def money(label, column=1):
        cell = lines[label][column]
        if not isinstance(cell.value, (int, float)) or cell.number_format != money_format:
            fail(f"{label} is {cell.value!r} in {cell.number_format!r}, not money")
        return decimal.Decimal(repr(cell.value))

    payments = lines["Payments"]
    if [payments[1].value, payments[2].value] != [360, len(rows)]:
        fail(f"payments {payments[1].value!r} and {payments[2].value!r}, not 360 and {len(rows)}")
    paid_off = lines["Paid off"][2]
    if not paid_off.is_date or paid_off.value.date().isoformat() != rows[-1]["Date"]:
        fail(f"paid off {paid_off.value!r}, not {rows[-1]['Date']}")
    first = lines["First payment"][1]
    if not first.is_date or first.value.date().isoformat() != rows[0]["Date"]:
        fail(f"first payment {first.value!r}, not {rows[0]['Date']}")
    interest = sum(decimal.Decimal(row["Interest"]) for row in rows)
    extras = sum(decimal.Decimal(row["Extra"]) for row in rows)
    if money("Total interest", 2) != interest:
        fail(f"total interest with extras {money('Total interest', 2)}, the rows sum to {interest}")
    if money("Interest saved") != money("Total interest", 1) - interest:
        fail("the interest saved is not the difference of the totals")
    if money("Extras paid") != extras:
        fail(f"extras paid {money('Extras paid')}, the rows sum to {extras}")
    if money("Extra every month") != 200 or money("One-off extra") != 5000:
        fail("the plan's extras are not 200 a month and 5,000 once")
    if lines["One-off extra"][2].value != "in 2028-06":
        fail(f"the one-off extra is {lines['One-off extra'][2].value!r}")
    print("summary sheet: both loans, the savings and the plan as numbers and dates")


def check_plain(book, csv_path=None):
    texts = []
    for sheet in book.worksheets:
        texts.append((sheet.title, f"the name of the sheet {sheet.title!r}"))
        for cells in sheet.iter_rows():
            for cell in cells:
                if isinstance(cell.value, str):
                    texts.append((cell.value, f"{sheet.title}!{cell.coordinate}"))
                texts.append((cell.number_format, f"{sheet.title}!{cell.coordinate}'s format"))
    if csv_path is not None:
        with open(csv_path, encoding="utf-8") as file:
            texts.extend((line, f"the CSV's line {number}") for number, line in enumerate(file, start=1))
    for text, where in texts:
        if DIRECTION_CONTROLS & set(text):
            fail(f"{where} holds direction controls: {text!r}")
    print(f"{len(texts)} texts plain, without direction controls")


def office_csv(xlsx, folder, language, shown):
    """The schedule sheet as LibreOffice writes it to CSV under `language`:
    semicolons, text quoted, the figures as shown or as they are."""
    os.makedirs(folder, exist_ok=True)
    profile = os.path.join(folder, "profile-" + language)
    out = os.path.join(folder, f"{language}-{'shown' if shown else 'raw'}")
    os.makedirs(out, exist_ok=True)
    environment = dict(os.environ, LANG=f"{language}.UTF-8", LC_ALL=f"{language}.UTF-8", HOME=folder)
    # Semicolons, quotes, UTF-8, from line 1; text cells quoted (7), numbers
    # not (8); the cells as shown or as they are (9); every sheet to its own file (12).
    options = f"59,34,76,1,,0,true,true,{'true' if shown else 'false'},false,false,-1"
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                    "--convert-to", "csv:Text - txt - csv (StarCalc):" + options, "--outdir", out, xlsx],
                   env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    name = os.path.splitext(os.path.basename(xlsx))[0] + "-Schedule.csv"
    with open(os.path.join(out, name), encoding="utf-8") as file:
        return [split_quoted(line.rstrip("\r\n")) for line in file if line.strip()]


def split_quoted(line):
    """The fields of a semicolon-separated line, each with whether it was quoted."""
    fields, field, quoted, inside, i = [], "", False, False, 0
    while i < len(line):
        c = line[i]
        if inside:
            if c == '"' and line[i + 1:i + 2] == '"':
                field += '"'
                i += 1
            elif c == '"':
                inside = False
            else:
                field += c
        elif c == '"':
            inside = quoted = True
        elif c == ";":
            fields.append((field, quoted))
            field, quoted = "", False
        else:
            field += c
        i += 1
    fields.append((field, quoted))
    return fields


def check_office(xlsx, rows, folder):
    decimal_mark = {"de_DE": ",", "en_US": "."}
    shown_first = {"de_DE": "599,55", "en_US": "599.55"}
    for language in ("de_DE", "en_US"):
        raw = office_csv(xlsx, folder, language, shown=False)
        header = [name for name, _ in raw[0]]
        if len(raw) - 1 != len(rows):
            fail(f"{language}: {len(raw) - 1} rows from LibreOffice, {len(rows)} in the CSV")
        numbers = 0
        for number, (fields, expected) in enumerate(zip(raw[1:], rows), start=1):
            for name, (text, quoted) in zip(header, fields):
                if name not in MONEY:
                    continue
                if quoted:
                    fail(f"{language}: row {number}'s {name} {text!r} is text")
                value = decimal.Decimal(text.replace(decimal_mark[language], "."))
                if value != decimal.Decimal(expected[name]):
                    fail(f"{language}: row {number}'s {name} is {text!r}, not {expected[name]}")
                numbers += 1
        shown = office_csv(xlsx, folder, language, shown=True)
        payment = dict(zip(header, (text for text, _ in shown[1])))["Payment"]
        if shown_first[language] not in payment or not any(sign in payment for sign in ("$", "€")):
            fail(f"{language}: the first payment shows as {payment!r}")
        print(f"LibreOffice {language}: all {numbers} money cells are numbers, shown as {payment}")


def shown_date(value, number_format):
    """The text a date format code shows `value` as: the letters y, m and d
    and text between double quotes or after a backslash."""
    shown, i = "", 0
    while i < len(number_format):
        c = number_format[i]
        if c == '"':
            end = number_format.index('"', i + 1)
            shown += number_format[i + 1:end]
            i = end + 1
            continue
        if c == "\\":
            shown += number_format[i + 1]
            i += 2
            continue
        run = len(number_format[i:]) - len(number_format[i:].lstrip(c))
        if c in "yY":
            shown += f"{value.year:04d}" if run >= 3 else f"{value.year % 100:02d}"
        elif c in "mM":
            shown += f"{value.month:0{min(run, 2)}d}"
        elif c in "dD":
            shown += f"{value.day:0{min(run, 2)}d}"
        else:
            shown += c * run
        i += run
    return shown


def check_dates(xlsx, widest, expected):
    book = openpyxl.load_workbook(xlsx)
    check_plain(book)
    dates = 0
    for sheet in book.worksheets:
        for cells in sheet.iter_rows():
            for cell in cells:
                if not cell.is_date:
                    continue
                dates += 1
                if "yyyy" not in cell.number_format.lower():
                    fail(f"{sheet.title}!{cell.coordinate}'s format {cell.number_format!r} has no full year")
    schedule = book["Schedule"]
    for row, text in expected.items():
        cell = schedule.cell(row=row + 1, column=2)
        if not cell.is_date or shown_date(cell.value, cell.number_format) != text:
            fail(f"payment {row}'s date {cell.value!r} in {cell.number_format!r} shows as "
                 f"{shown_date(cell.value, cell.number_format)!r}, not {text!r}")
    for sheet, column in ((schedule, "B"), (book["Summary"], "B")):
        width = sheet.column_dimensions[column].width
        if width is None or width < len(widest) + 1:
            fail(f"{sheet.title}'s column {column} is {width} wide, for dates as wide as {widest!r}")
    print(f"{dates} dates in a format of the full year, shown as the program writes them, in columns wide enough")


def main():
    if sys.argv[1] == "--dates":
        check_dates(sys.argv[2], sys.argv[3], {int(pair.split("=", 1)[0]): pair.split("=", 1)[1]
                                               for pair in sys.argv[4:]})
        return
    xlsx, csv_path, money_format, folder = sys.argv[1:5]
    rows = read_csv(csv_path)
    book = openpyxl.load_workbook(xlsx)
    if book.sheetnames != ["Summary", "Schedule", "Years"]:
        fail(f"the sheets are {book.sheetnames!r}")
    check_plain(book, csv_path)
    check_schedule_sheet(book["Schedule"], rows, money_format)
    check_summary_sheet(book["Summary"], rows, money_format)
    check_years_sheet(book["Years"], rows, money_format)
    check_office(xlsx, rows, folder)
    print("spreadsheet read back and converted")


if __name__ == "__main__":
    main()
