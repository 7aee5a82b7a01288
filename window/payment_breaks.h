// Where a payment too wide for its box may break onto another line: only
// between the currency and the number, never inside the number. The number
// runs from its first digit to its last, with a sign or a direction mark
// right before it; the rest is the currency's, with its space. The breaks are
// zero-width spaces in the text shown; WithoutBreakMarks takes them out again.
//
//   PaymentPieces(u"Rp\u00A08.364.400,69") == {u"Rp\u00A0", u"8.364.400,69"}
//   PaymentPieces(u"922\u00A0337,00\u00A0kr") == {u"922\u00A0337,00", u"\u00A0kr"}
//   PaymentPieces(u"-922.337,00\u00A0€") == {u"-922.337,00", u"\u00A0€"}
//   PaymentPieces("$5,529,877,548,375.42") == {"$", "5,529,877,548,375.42"}
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace veltrane::ui {

// `payment` cut where its number starts and where it ends; no piece is empty.
QStringList PaymentPieces(const QString& payment);

// The width of the widest of `pieces` in `metrics`, in whole pixels.
int WidestPiece(const QStringList& pieces, const QFontMetricsF& metrics);

// `pieces` joined with a break mark between each two.
QString WithBreakMarks(const QStringList& pieces);

QString WithoutBreakMarks(QString text);

}  // namespace veltrane::ui
