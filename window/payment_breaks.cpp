/*
 * Cuts a payment into pieces at its group separators, measures them, and joins them again with
 * invisible marks where a line may break. PaymentPieces comes first; its list goes to WidestPiece,
 * which helps choose a width, and then with that width to WithBreakMarks. Both measure through
 * PieceWidth, so a box as wide as the widest piece breaks none of them inside.
 */
#include "window/payment_breaks.h"

#include <cmath>

#include <QTextBoundaryFinder>

namespace veltrane::ui {
namespace {

constexpr QChar kBreakMark(0x200B);  // ZERO WIDTH SPACE

int PieceWidth(const QString& piece, const QFontMetricsF& metrics) {
  // Rounded up, so that a piece 40.2 pixels wide counts as 41 and is not cut off by a box of 40.
  return int(std::ceil(metrics.horizontalAdvance(piece)));
}

// `piece` with a break mark between any two of its characters (graphemes).
QString BreakableAnywhere(const QString& piece) {
  QString marked;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, piece);
  qsizetype start = 0;
  for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
    if (start != 0) marked += kBreakMark;
    marked += QStringView(piece).mid(start, end - start);
    start = end;
  }
  return marked;
}

}  // namespace

QStringList PaymentPieces(const QString& payment, const QString& group_separator) {
  QStringList pieces;
  if (group_separator.isEmpty()) return {payment};
  qsizetype start = 0;
  for (qsizetype at = payment.indexOf(group_separator); at != -1;
       at = payment.indexOf(group_separator, at + 1)) {
    const qsizetype after = at + group_separator.size();
    // Keeps both digit checks below inside the text when a separator stands first or last.
    if (at == 0 || after >= payment.size()) continue;
    if (!payment.at(at - 1).isDigit() || !payment.at(after).isDigit()) continue;
    // The separator stays with the piece before it: in "$5,529" at is 2 and after is 3, giving
    // "$5," and then "529".
    pieces.append(payment.mid(start, after - start));
    start = after;
  }
  pieces.append(payment.mid(start));
  return pieces;
}

int WidestPiece(const QStringList& pieces, const QFontMetricsF& metrics) {
  int widest = 0;
  for (const QString& piece : pieces) widest = std::max(widest, PieceWidth(piece, metrics));
  return widest;
}

QString WithBreakMarks(const QStringList& pieces, const QFontMetricsF& metrics, int width) {
  QString marked;
  for (const QString& piece : pieces) {
    if (!marked.isEmpty()) marked += kBreakMark;
    marked += PieceWidth(piece, metrics) > width ? BreakableAnywhere(piece) : piece;
  }
  return marked;
}

QString WithoutBreakMarks(QString text) { return text.remove(kBreakMark); }

}  // namespace veltrane::ui
