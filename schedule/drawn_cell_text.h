// A figure's text as a cell of the schedule's table draws it, on the screen
// and in the PDF: set apart by direction isolates (calc/messages.h) where
// it could read otherwise, so that a money text of a right-to-left locale
// reads in its own direction, not in the row's. A text that reads the same
// without is drawn without: isolates nearly double what drawing a cell's
// text costs, and the cells are the most of the window's first frame and of
// the PDF.
#pragma once

#include <QString>

namespace veltrane::ui {

// Whether `text` reads the same set apart or not in a left-to-right row: it
// holds no right-to-left letter, Arabic digit or direction control, only
// left-to-right letters, digits, their signs and separators, spaces and
// other neutral marks.
bool ReadsTheSameUnisolated(const QString& text);

// `text` isolated unless it reads the same without in a row of `direction`.
QString DrawnCellText(QString text, Qt::LayoutDirection direction);

}  // namespace veltrane::ui
