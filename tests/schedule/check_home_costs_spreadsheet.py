#!/usr/bin/python3
"""Checks the home costs of a schedule saved as a spreadsheet against the same
schedule's CSV with its home costs (the core's plain decimals):

    check_home_costs_spreadsheet.py PLAN.xlsx PLAN.csv LABEL=FIGURE...

Read back with openpyxl: the "Schedule" sheet has the CSV's columns, the
costs and Total after Balance, every money cell a number equal to the CSV's
figure, and each Total the payment, the extra and the costs; the "Summary"
sheet has a "Home costs" heading, and under it each LABEL with FIGURE (a
number, or a text as written).

Prints one line a check passed; on a failure prints what is wrong and exits 1.
"""

import csv
import decimal
import sys

import openpyxl

BEFORE_COSTS = ("Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal", "Balance")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    xlsx, csv_path, *figures = sys.argv[1:]
    with open(csv_path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    header = [name.split(" (")[0] for name in rows[0]]
    book = openpyxl.load_workbook(xlsx)
    sheet = book["Schedule"]
    shown = [cell.value for cell in sheet[1]]
    if shown != header or tuple(header[:8]) != BEFORE_COSTS or header[-1] != "Total":
        fail(f"the schedule's header is {shown!r}, the CSV's {header!r}")
    costs = header[8:-1]
    if sheet.max_row - 1 != len(rows) - 1:
        fail(f"{sheet.max_row - 1} rows in the sheet, {len(rows) - 1} in the CSV")
    for number, (cells, expected) in enumerate(zip(sheet.iter_rows(min_row=2), rows[1:]), start=1):
        values = dict(zip(header, cells))
        wanted = dict(zip(header, expected))
        for name in costs + ["Total"]:
            cell = values[name]
            if cell.data_type != "n" or decimal.Decimal(repr(cell.value)) != decimal.Decimal(wanted[name]):
                fail(f"row {number}: {name} is {cell.value!r}, not {wanted[name]}")
        paid = sum(decimal.Decimal(repr(values[name].value)) for name in ["Payment", "Extra"] + costs)
        if abs(paid - decimal.Decimal(repr(values["Total"].value))) > decimal.Decimal("0.000001"):
            fail(f"row {number}: the total {values['Total'].value!r} is not the payment and the costs {paid}")
    print(f"schedule sheet: {len(rows) - 1} rows with {', '.join(costs)} and Total")

    summary = book["Summary"]
    labels = [row[0].value for row in summary.iter_rows()]
    if "Home costs" not in labels:
        fail("no Home costs heading on the summary")
    start = labels.index("Home costs")
    lines = {row[0].value: row[1] for row in summary.iter_rows(min_row=start + 2) if row[0].value}
    for figure in figures:
        label, value = figure.split("=", 1)
        if label not in lines:
            fail(f"no line {label!r} under Home costs: {sorted(lines)}")
        cell = lines[label]
        if cell.data_type == "n":
            if decimal.Decimal(repr(cell.value)) != decimal.Decimal(value):
                fail(f"{label} is {cell.value!r}, not {value}")
        elif cell.value != value:
            fail(f"{label} is {cell.value!r}, not {value!r}")
    print(f"summary: {len(figures)} home cost figures")
    print("home costs read back")


main()
