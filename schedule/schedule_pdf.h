// The schedule as a printable PDF: a title, the summary (with a plan, the
// loan without and with its extras, what they save and the plan), the chart,
// each line and the chart on the first page with room for it whole; each
// calendar year's payments, interest, principal, extras and balance; then the
// whole table (in smaller type where its widest texts need it), its header
// row at the top of every page and "Page k of n" at the foot, on the paper
// the monetary locale's country uses (Letter in the United States and
// Canada, A4 elsewhere).
#pragma once

#include <functional>

#include <QIODevice>
#include <QPageSize>
#include <QString>

#include "calc/home_cost_presentation.h"
#include "calc/locale.h"
#include "calc/plan_presentation.h"
#include "schedule/save_result.h"

namespace veltrane::ui {

QPageSize::PageSizeId PaperForLocale(const Locale& locale);

// How far a PDF is: `done` of its `pages` drawn.
using PdfProgress = std::function<void(int done, int pages)>;

// Writes the PDF of the plan's schedule to `device`, every text as its
// presentation gives it; with `home_costs`, their part of the summary after
// the outcome and a column for each cost set and Total after Balance. Tells
// `progress` (where given) after each page.
SaveResult WriteSchedulePdf(const PlanPresentation& plan, QIODevice& device,
                            const HomeCostPresentation* home_costs = nullptr,
                            const PdfProgress& progress = {});

}  // namespace veltrane::ui
