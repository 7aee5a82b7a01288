// The payment formula checked against arithmetic done another way: for a few
// thousand random loans, the unrounded payment must repay the loan, and the
// rounded payment must match an annuity computed in long double through
// log1p and expm1 instead of a power.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/payment.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

constexpr int kLoans = 3000;
constexpr std::int64_t kMicrosPerUnit = 1'000'000;  // rates are drawn in millionths

struct RandomLoan {
  std::int64_t amount_count;  // ten-thousandths: 1 to 10^9
  std::int64_t rate_micros;   // the annual rate as a fraction, in millionths: 0.01 % to 30 %
  int years;                  // 1 to 50
};

// Amounts and rates spread evenly over their orders of magnitude, so that
// small rates, where the steps lose the most digits, are well represented.
RandomLoan DrawLoan(std::mt19937_64& random) {
  std::uniform_real_distribution<double> log_amount(std::log(1e4), std::log(1e13));
  std::uniform_real_distribution<double> log_rate(std::log(100.0), std::log(300000.0));
  std::uniform_int_distribution<int> years(1, 50);
  RandomLoan loan;
  loan.amount_count = std::llround(std::exp(log_amount(random)));
  loan.rate_micros = std::llround(std::exp(log_rate(random)));
  loan.years = years(random);
  return loan;
}

// "0.052500" for 5.25 %.
std::string AsFraction(std::int64_t micros) {
  const std::string digits = std::to_string(kMicrosPerUnit + micros);
  return (micros >= kMicrosPerUnit ? "1." : "0.") + digits.substr(1);
}

// "5.2500" for 5.25 %.
std::string AsPercentage(std::int64_t micros) {
  const std::string hundredths = std::to_string(10'000 + micros % 10'000);
  return std::to_string(micros / 10'000) + "." + hundredths.substr(1);
}

// The level payment a·i / (1 − (1 + i)^−n), with (1 + i)^−n taken as
// exp(−n·log1p(i)) so that nothing cancels at small rates.
long double ReferencePayment(long double amount, long double monthly_rate, int payments) {
  return amount * monthly_rate / -std::expm1(-static_cast<long double>(payments) * std::log1p(monthly_rate));
}

// What is left of the loan after paying `payment` at the end of each month.
long double BalanceAfter(long double amount, long double monthly_rate, int payments, long double payment) {
  long double balance = amount;
  for (int month = 0; month < payments; ++month) balance = balance * (1 + monthly_rate) - payment;
  return balance;
}

TEST(AnnuityReference, RandomLoansMatchAnAnnuityComputedAnotherWay) {
  std::mt19937_64 random(20261218);
  int loans_checked = 0;
  int failures = 0;
  const auto report = [&](const std::string& what) {
    if (++failures <= 10) ADD_FAILURE() << what;
  };

  for (int drawn = 0; drawn < kLoans; ++drawn) {
    const RandomLoan loan = DrawLoan(random);
    const long double amount = static_cast<long double>(loan.amount_count) / 10'000;
    const long double monthly_rate = static_cast<long double>(loan.rate_micros) / kMicrosPerUnit / 12;
    const int payments = 12 * loan.years;
    const long double expected_counts = ReferencePayment(amount, monthly_rate, payments) * 10'000;

    std::vector<std::string> rate_texts{AsFraction(loan.rate_micros)};
    if (loan.rate_micros > kMicrosPerUnit / 100) rate_texts.push_back(AsPercentage(loan.rate_micros));
    for (const std::string& rate : rate_texts) {
      const std::string amount_text = Currency::FromCount(loan.amount_count).ToPlainDecimal();
      const std::string loan_text =
          amount_text + " at " + rate + " for " + std::to_string(loan.years) + " years";
      const LoanTerms terms =
          ReadLoanTerms(amount_text, rate, std::to_string(loan.years), TestLocale("en_US"));
      ++loans_checked;

      const long double balance =
          BalanceAfter(amount, monthly_rate, payments, UnroundedMonthlyPayment(terms));
      if (!(std::fabs(balance) <= amount * 1e-6L))
        report(loan_text + ": a balance of " + std::to_string(static_cast<double>(balance)) + " is left");

      const long double counts = static_cast<long double>(MonthlyPayment(terms).count());
      const long double allowed = 0.5L + 1e-11L * expected_counts;
      if (!(std::fabs(counts - expected_counts) <= allowed))
        report(loan_text + ": payment count " + std::to_string(static_cast<long long>(counts)) +
               ", the reference gives " + std::to_string(static_cast<double>(expected_counts)));
    }
  }
  EXPECT_EQ(failures, 0) << "loans whose payment does not match, of " << loans_checked;
  EXPECT_GT(loans_checked, kLoans);  // both ways of typing the rate were used
}

}  // namespace
}  // namespace veltrane
