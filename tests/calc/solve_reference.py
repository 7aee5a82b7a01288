#!/usr/bin/env python3
"""The expected figures of solve_test.cpp, in exact fractions: no double
anywhere, so that they check the program's arithmetic rather than repeat it.

- The amount: the largest whole number of the currency's smallest unit whose
  payment, amount × i ÷ (1 − (1 + i)^−n) with i = rate ÷ 12 exactly (the
  amount ÷ n at 0 %), rounded first to four decimals with ties to even (the
  money type's rounding) and then to the smallest unit with halves away from
  zero (the money text's), is at most the payment given.
- The term: the schedule month by month in whole smallest units, each
  month's interest the balance × i rounded half away from zero, the level
  payment until it would take the balance to zero or past it, then the
  balance and its interest.
- The rate: the monthly rate at which the level payments, discounted, are
  worth the amount, by bisection in fractions to 1e-20, times 1200, rounded
  to three decimals with halves away from zero; then the payment the main
  window shows at that rounded rate, which may differ from the one given.

    python3 tests/calc/solve_reference.py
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


def shown_payment(amount_units, unit_counts, rate_percent, months):
    """The payment the main window shows, in smallest units."""
    amount = F(amount_units * unit_counts, 10000)
    i = F(rate_percent) / 1200
    payment = amount / months if i == 0 else amount * i / (1 - (1 + i) ** -months)
    counts = round_half_even(payment * 10000)
    return round_half_away(F(counts, unit_counts))


def largest_amount(budget_units, unit_counts, rate_percent, months):
    low, high = 0, 1
    while shown_payment(high, unit_counts, rate_percent, months) <= budget_units:
        high *= 2
    while high - low > 1:
        middle = (low + high) // 2
        if shown_payment(middle, unit_counts, rate_percent, months) <= budget_units:
            low = middle
        else:
            high = middle
    return low


def largest_amount_with_costs(budget_units, unit_counts, rate_percent, months, fixed_units, insurance_percent):
    """The same where each month also costs `fixed_units` and a mortgage
    insurance of `insurance_percent` a year of the amount, its twelfth
    rounded half away from zero to the unit."""
    def monthly(amount_units):
        insurance = round_half_away(amount_units * F(insurance_percent) / 1200)
        return shown_payment(amount_units, unit_counts, rate_percent, months) + fixed_units + insurance
    low, high = 0, 1
    while monthly(high) <= budget_units:
        high *= 2
    while high - low > 1:
        middle = (low + high) // 2
        if monthly(middle) <= budget_units:
            low = middle
        else:
            high = middle
    return low


def term(payment_units, amount_units, rate_percent):
    i = F(rate_percent) / 1200
    balance, payments = amount_units, 0
    while True:
        payments += 1
        owed = balance + round_half_away(balance * i)
        if owed <= payment_units:
            return payments, owed
        balance = owed - payment_units


def stated_rate(payment_units, amount_units, months):
    def worth(i):
        return sum(F(payment_units) / (1 + i) ** k for k in range(1, months + 1))
    low, high = F(-1, 2), F(1)
    while high - low > F(1, 10**20):
        middle = (low + high) / 2
        if worth(middle) > amount_units:
            low = middle
        else:
            high = middle
    return F(round_half_away(low * 1200 * 1000), 1000)


# Currencies: the smallest unit in counts of ten-thousandths.
USD, JPY, KWD = 100, 10000, 10

for name, budget, unit, rate, years in [
        ("USD", 197030, USD, "6.25", 30), ("USD", 59955, USD, "6", 30), ("JPY", 2000, JPY, "6", 30),
        ("KWD", 599551, KWD, "6", 30), ("USD", 27778, USD, "0", 30), ("JPY", 1000, JPY, "0", 10),
        ("KWD", 1000, KWD, "0", 1), ("USD", 1000000, USD, "12.5", 15), ("USD", 70000, USD, "-5", 30)]:
    print("amount", name, budget, rate, years, largest_amount(budget, unit, rate, int(years * 12)))

print("amount with costs USD 250000 6.25 30 30000 0.5",
      largest_amount_with_costs(250000, USD, "6.25", 360, 30000, "0.5"))

for name, payment, amount, rate in [
        ("USD", 70000, 10000000, "6"), ("JPY", 70000, 10000000, "6"), ("KWD", 700000, 100000000, "6"),
        ("USD", 70000, 10000000, "0"), ("JPY", 30000, 1000000, "0"), ("KWD", 1000, 1000, "0"),
        ("USD", 100000, 50000, "6"), ("USD", 70000, 10020000, "6")]:
    print("term", name, payment, amount, rate, *term(payment, amount, rate))

for name, payment, amount, years in [
        ("USD", 197030, 32000000, 30), ("JPY", 600, 100000, 30), ("KWD", 599551, 100000000, 30),
        ("USD", 25000, 9000000, 30), ("USD", 20000, 9000000, 30), ("USD", 29919, 10000000, 30),
        ("USD", 70000, 10000000, 30), ("JPY", 1000, 120000, 10), ("KWD", 1000, 12000, 1)]:
    unit = {"USD": USD, "JPY": JPY, "KWD": KWD}[name]
    rate = stated_rate(payment, amount, years * 12)
    print("rate", name, payment, amount, years, float(rate), shown_payment(amount, unit, rate, years * 12))
