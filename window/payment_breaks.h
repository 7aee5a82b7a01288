// Where a payment too wide for its box may break onto another line. Money
// text has no spaces to break at; it breaks after a group separator, never
// inside a group, and inside a piece between two such breaks only where that
// piece alone is wider than the box. The breaks are zero-width spaces in the
// text shown; WithoutBreakMarks takes them out again.
//
//   PaymentPieces("$5,529,877,548,375.42", ",") == {"$5,", "529,", "877,", "548,", "375.42"}
//   PaymentPieces(u"922\u00A0337,00\u00A0kr", u"\u00A0") == {u"922\u00A0", u"337,00\u00A0kr"}
//       (of the two no-break spaces only the one between digits separates groups)
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace veltrane::ui {

// `payment` cut after each `group_separator` that stands between two digits.
QStringList PaymentPieces(const QString& payment, const QString& group_separator);

// The width of the widest of `pieces` in `metrics`, in whole pixels.
int WidestPiece(const QStringList& pieces, const QFontMetricsF& metrics);

// `pieces` joined with a break mark between each two, and between any two
// characters of a piece wider than `width` pixels.
QString WithBreakMarks(const QStringList& pieces, const QFontMetricsF& metrics, int width);

QString WithoutBreakMarks(QString text);

}  // namespace veltrane::ui
