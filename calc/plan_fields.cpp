/*
 * Turns the texts typed for a plan into extras and faults. ReadPlanFields hands the monthly, the
 * yearly and then the one-off texts to one FieldReader, which gathers both lists in a single
 * result and gives it up at the end. A CalculationError from one field is caught and stored as a
 * fault, so the fields after it are still read.
 */
#include "calc/plan_fields.h"

#include <optional>

#include "calc/error.h"

namespace veltrane {
namespace {

class FieldReader {
 public:
  FieldReader(const PaymentSchedule& without_extras, const Locale& locale)
      : without_extras_(without_extras), locale_(locale) {}

  // One extra from its two fields; nothing where the amount is blank, or a field is at fault.
  void Read(ExtraKind kind, const std::string& amount_text, const std::string& start_text,
            PlanField amount_field, PlanField start_field, std::size_t one_off) {
    std::optional<Currency> amount;
    std::optional<PaymentRef> start;
    if (!IsBlank(amount_text) || kind == ExtraKind::kOnce)
      amount = Try(amount_field, one_off,
                   [&] { return ReadExtraAmount(amount_text, locale_, AmountEntry(kind)); });
    // The start is read even where the amount is blank, so a bad start is still reported. Only the
    // recurring kinds fall back to DefaultStart; a one-off's blank start goes to ReadPaymentRef.
    if (IsBlank(start_text) && kind != ExtraKind::kOnce)
      start = DefaultStart(kind, without_extras_.frequency);
    else
      start =
          Try(start_field, one_off, [&] { return ReadPaymentRef(start_text, locale_, StartEntry(kind)); });
    if (!amount || !start) return;
    const ExtraPayment extra{kind, *amount, *start};
    try {
      // The check comes before push_back, so an extra it throws on never gets into the list.
      CheckExtraPayment(extra, without_extras_, locale_);
      read_.extras.push_back(extra);
    } catch (const CalculationError& error) {
      // A start the schedule does not have is the start's fault; the rest the amount's.
      read_.faults.push_back(
          {error.entry() == StartEntry(kind) ? start_field : amount_field, one_off, error.what()});
    }
  }

  PlanFieldsRead Result() && { return std::move(read_); }

 private:
  template <typename Read>
  auto Try(PlanField field, std::size_t one_off, const Read& read) -> std::optional<decltype(read())> {
    try {
      return read();
    } catch (const CalculationError& error) {
      read_.faults.push_back({field, one_off, error.what()});
      return std::nullopt;
    }
  }

  const PaymentSchedule& without_extras_;
  const Locale& locale_;
  PlanFieldsRead read_;
};

}  // namespace

// True for an empty text too; only spaces and tabs count as blank, so a line break does not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

PlanFieldsRead ReadPlanFields(const PlanFieldTexts& texts, const PaymentSchedule& without_extras,
                              const Locale& locale) {
  FieldReader reader(without_extras, locale);
  reader.Read(ExtraKind::kEveryMonth, texts.monthly_amount, texts.monthly_start, PlanField::kMonthlyAmount,
              PlanField::kMonthlyStart, 0);
  reader.Read(ExtraKind::kEveryYear, texts.yearly_amount, texts.yearly_start, PlanField::kYearlyAmount,
              PlanField::kYearlyStart, 0);
  for (std::size_t i = 0; i < texts.one_offs.size(); ++i) {
    const PlanFieldTexts::OneOff& row = texts.one_offs[i];
    // The index i still counts a skipped row: with row 0 blank, a fault in the next row carries
    // one_off 1.
    if (IsBlank(row.payment) && IsBlank(row.amount)) continue;
    reader.Read(ExtraKind::kOnce, row.amount, row.payment, PlanField::kOneOffAmount,
                PlanField::kOneOffPayment, i);
  }
  return std::move(reader).Result();
}

}  // namespace veltrane
