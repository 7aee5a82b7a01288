// The schedule as a printable PDF: a title, the summary, then the whole table,
// its header row at the top of every page and "Page k of n" at the foot, on
// the paper the monetary locale's country uses (Letter in the United States
// and Canada, A4 elsewhere).
#pragma once

#include <QIODevice>
#include <QPageSize>
#include <QString>

#include "calc/locale.h"
#include "calc/schedule_presentation.h"

namespace veltrane::ui {

QPageSize::PageSizeId PaperForLocale(const Locale& locale);

// Writes the PDF to `device`, every text as `presentation` gives it; returns
// why it could not (empty on success).
QString WriteSchedulePdf(const SchedulePresentation& presentation, QIODevice& device);

}  // namespace veltrane::ui
