// The schedule as a spreadsheet (.xlsx), through libxlsxwriter, which only
// its loader (xlsx_library.h) includes besides: a sheet "Summary" with the terms, the plan beside the
// loan without it and what it saves, and a sheet "Schedule" with a row a
// payment. Numbers are number cells (money in the currency's format and
// digits, SpreadsheetMoneyFormat), dates are date cells written as the
// program writes them, the year in full (SpreadsheetDateFormat), the
// schedule's header row is frozen, and each column is as wide as its widest
// text (for dates, the longest the locale writes).
#pragma once

#include <QByteArray>
#include <QString>

#include "calc/home_cost_presentation.h"
#include "calc/plan_presentation.h"
#include "schedule/save_result.h"

namespace veltrane::ui {

// The workbook's bytes in `bytes`, each of its parts read back whole
// (schedule/workbook_read_back.h); `bytes` is left as it was where it could
// not be made. With `home_costs` that set a cost or a home value, the summary
// gains their part and the schedule a column for each cost set and Total.
SaveResult MakeScheduleSpreadsheet(const PlanPresentation& presentation, QByteArray& bytes,
                                   const HomeCostPresentation* home_costs = nullptr);

}  // namespace veltrane::ui
