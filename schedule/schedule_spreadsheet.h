// The schedule as a spreadsheet (.xlsx), through libxlsxwriter, which no
// other file includes: a sheet "Summary" with the terms, the plan beside the
// loan without it and what it saves, and a sheet "Schedule" with a row a
// payment. Numbers are number cells (money in the currency's format and
// digits, SpreadsheetMoneyFormat), dates are date cells written as the
// program writes them, the year in full (SpreadsheetDateFormat), the
// schedule's header row is frozen, and each column is as wide as its widest
// text (for dates, the longest the locale writes).
#pragma once

#include <QByteArray>
#include <QString>

#include "calc/plan_presentation.h"

namespace veltrane::ui {

// The workbook's bytes in `bytes`; returns why it could not be made (empty on success).
QString MakeScheduleSpreadsheet(const PlanPresentation& presentation, QByteArray& bytes);

}  // namespace veltrane::ui
