// A plan as typed into the schedule window's fields, read field by field the
// way the loan window's entries are read, so that each field that does not
// read is told apart and marked with the core's own message.
//
//   monthly "200", from ""           every month $200.00 from payment 1
//   yearly "1,000", from "2028-12"   every year $1,000.00 from the payment in December 2028
//   yearly "", from "12"             no yearly extra; its start is still read
//   one-off "2028-06" "5000"         $5,000.00 once, with the payment in June 2028
//   monthly "-5"                     a fault on the monthly amount: kBelowZero's message
//   yearly "100", from "999"         a fault on the yearly start: kNoSuchPayment's message
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calc/locale.h"
#include "calc/plan.h"
#include "calc/schedule.h"

namespace veltrane {

// The texts of the fields, UTF-8. An amount left blank means no extra of that
// kind; a start left blank is the kind's DefaultStart.
struct PlanFieldTexts {
  struct OneOff {
    std::string payment;  // a payment's number or its month, "2028-06"
    std::string amount;
  };
  std::string monthly_amount, monthly_start;
  std::string yearly_amount, yearly_start;
  std::vector<OneOff> one_offs;  // a row left blank in both fields is no extra
};

enum class PlanField {
  kMonthlyAmount,
  kMonthlyStart,
  kYearlyAmount,
  kYearlyStart,
  kOneOffPayment,
  kOneOffAmount,
};

// A field that does not read, or names an extra the schedule cannot take.
struct PlanFieldFault {
  PlanField field;
  std::size_t one_off = 0;  // which one-off row, for kOneOffPayment and kOneOffAmount
  std::string message;      // the CalculationError's, which names the field
};

struct PlanFieldsRead {
  std::vector<ExtraPayment> extras;    // in the fields' order; complete only where faults is empty
  std::vector<PlanFieldFault> faults;  // every field at fault, in the fields' order
};

// Reads every field, each amount with ReadExtraAmount and each start with
// ReadPaymentRef, and checks each extra against `without_extras`
// (CheckExtraPayment), blaming the field the error names.
PlanFieldsRead ReadPlanFields(const PlanFieldTexts& texts, const PaymentSchedule& without_extras,
                              const Locale& locale);

// Whether a text holds anything besides blanks.
bool IsBlank(const std::string& text);

}  // namespace veltrane
