#include "window/payment_breaks.h"

#include <cmath>

namespace veltrane::ui {
namespace {

constexpr QChar kBreakMark(0x200B);  // ZERO WIDTH SPACE

int PieceWidth(const QString& piece, const QFontMetricsF& metrics) {
  // Rounded up, so that a piece 40.2 pixels wide counts as 41 and is not cut off by a box of 40.
  return int(std::ceil(metrics.horizontalAdvance(piece)));
}

// What stays with the digits after it: a sign, or a mark that sets their direction.
bool LeadsTheNumber(QChar character) {
  switch (character.unicode()) {
    case u'-':
    case u'+':
    case 0x2212:  // MINUS SIGN
    case 0x200E:  // LEFT-TO-RIGHT MARK
    case 0x200F:  // RIGHT-TO-LEFT MARK
    case 0x061C:  // ARABIC LETTER MARK
      return true;
    default: return false;
  }
}

}  // namespace

QStringList PaymentPieces(const QString& payment) {
  qsizetype first = 0;
  while (first < payment.size() && !payment.at(first).isDigit()) ++first;
  if (first == payment.size()) return {payment};
  qsizetype end = payment.size();
  while (!payment.at(end - 1).isDigit()) --end;
  while (first > 0 && LeadsTheNumber(payment.at(first - 1))) --first;
  QStringList pieces;
  if (first > 0) pieces.append(payment.left(first));
  pieces.append(payment.mid(first, end - first));
  if (end < payment.size()) pieces.append(payment.mid(end));
  return pieces;
}

int WidestPiece(const QStringList& pieces, const QFontMetricsF& metrics) {
  int widest = 0;
  for (const QString& piece : pieces) widest = std::max(widest, PieceWidth(piece, metrics));
  return widest;
}

QString WithBreakMarks(const QStringList& pieces) { return pieces.join(kBreakMark); }

QString WithoutBreakMarks(QString text) { return text.remove(kBreakMark); }

}  // namespace veltrane::ui
