#!/usr/bin/env python3
"""The expected figures of home_costs_test.cpp, in exact fractions: no double
anywhere, so that they check the program's arithmetic rather than repeat it.

- Each monthly cost: a twelfth of the yearly figure (the service charge is
  monthly already), the tax's share of the home value and the mortgage
  insurance's of the loan amount taken exactly, rounded half away from zero
  to the currency's smallest unit.
- The schedule month by month in whole smallest units, the level payment as
  the main window shows it, each month's interest the balance × rate ÷ 12
  rounded half away from zero, an extra cut to what clears the balance.
- The mortgage insurance: charged with each payment before which the balance
  is above the ratio × the home value.

    python3 tests/calc/home_costs_reference.py
"""
from fractions import Fraction as F
import math


def round_half_away(x):
    return math.floor(x + F(1, 2)) if x >= 0 else -math.floor(-x + F(1, 2))


def round_half_even(x):
    floor = math.floor(x)
    rest = x - floor
    if rest > F(1, 2) or (rest == F(1, 2) and floor % 2 == 1):
        return floor + 1
    return floor


def units(text, digits):
    return F(text) * 10 ** digits


def twelfth(yearly, digits):
    return round_half_away(units(yearly, digits) / 12)


def share_twelfth(base, percent, digits):
    return round_half_away(units(base, digits) * F(percent) / 100 / 12)


def schedule(amount, rate_percent, months, digits, extra=0):
    """The balance after each payment, in smallest units."""
    unit_counts = 10 ** (4 - digits)
    i = F(rate_percent) / 1200
    opening = units(amount, digits)
    payment = opening * i / (1 - (1 + i) ** -months)
    level = round_half_away(F(round_half_even(payment * unit_counts), unit_counts))
    extra = units(extra, digits)
    balance, balances = opening, []
    for month in range(1, months + 1):
        owed = balance + round_half_away(balance * i)
        if owed <= level or month == months:
            balances.append(0)
            break
        balance = max(owed - level - extra, 0)
        balances.append(balance)
        if balance == 0:
            break
    return level, balances


def insured(amount, rate_percent, months, digits, value, ratio_percent, extra=0):
    level, balances = schedule(amount, rate_percent, months, digits, extra)
    limit = units(value, digits) * F(ratio_percent) / 100
    if units(amount, digits) <= limit:
        return level, 0, len(balances)
    for k, balance in enumerate(balances, 1):
        if balance <= limit:
            return level, k, len(balances)


print("twelfths USD", twelfth("1800", 2), twelfth("1000", 2), twelfth("100.26", 2), twelfth("0.06", 2))
print("share USD", share_twelfth("400000", "1.2", 2), share_twelfth("320000", "0.5", 2),
      share_twelfth("333333.33", "0.85", 2))
print("twelfths JPY", twelfth("50000", 0), twelfth("18", 0), share_twelfth("35000000", "1.4", 0),
      share_twelfth("30000000", "0.55", 0))
print("twelfths KWD", twelfth("100", 3), twelfth("0.006", 3), share_twelfth("100000", "0.3", 3),
      share_twelfth("85000", "0.37", 3))
print("service", round_half_away(units("250.005", 2)), round_half_away(units("250.004", 2)))
for case in [("320000", "6.25", 360, 2, "400000", "78"),
             ("320000", "6.25", 360, 2, "395000", "80"),
             ("320000", "6.25", 360, 2, "400000", "78", "500"),
             ("320000", "6.25", 360, 2, "500000", "78"),
             ("320000", "6.25", 360, 2, "410256.41", "78"),
             ("30000000", "1.5", 420, 0, "34000000", "78"),
             ("90000", "4.5", 180, 3, "100000", "80", "250")]:
    print("insured", case, insured(*case))
