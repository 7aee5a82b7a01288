/*
 * Builds an .xlsx workbook of a loan's plan in a temporary folder, reads it back and hands its
 * bytes to the caller. MakeScheduleSpreadsheet drives it: it loads the library, opens a Workbook,
 * adds three sheets and has WriteSummary, WriteSchedule and WriteYears fill them. These write
 * through Workbook's cell methods, which pick a cell's format by the kind of value and record the
 * first error, so that writing runs on and the outcome is asked for once, from Close. Beside the
 * cells, each writer collects text widths in a ColumnWidths and applies them last. The sheets and
 * formats are the library's and live only until the workbook is closed.
 */
#include "schedule/schedule_spreadsheet.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calc/currency.h"
#include "calc/messages.h"
#include "calc/spreadsheet_format.h"
#include "calc/utf8.h"
#include "schedule/save_leftovers.h"
#include "schedule/workbook_read_back.h"
#include "schedule/xlsx_library.h"

namespace veltrane::ui {
namespace {

// These functions belong to no QObject class, so the translation context is named here by hand.
QString Tr(const char* text) { return QCoreApplication::translate("ScheduleSpreadsheet", text); }

// Spreadsheets take dates from 1900 on; earlier ones are written as ISO text.
constexpr int kFirstDateCellYear = 1900;
// A column's width in characters: its widest text and a margin, within reason.
constexpr double kColumnMargin = 2;
constexpr double kWidestColumn = 60;

// Counts the decoded characters rather than the bytes, so accented letters do not widen a column
// twice. A text of 12 characters gives 14; from 58 characters on the result stays at 60.
double Width(std::string_view text) {
  return std::min(kWidestColumn, static_cast<double>(DecodeUtf8Lenient(text).size()) + kColumnMargin);
}

// One workbook being written, its formats made once. The first write the
// library refuses is kept, and the workbook is then not closed as made.
class Workbook {
 public:
  // Both `lxw` and the sheets' calls go through a reference, so the function table must outlive
  // this object. Where the library gives no workbook, the constructor stops early with every
  // format still null, which made() reports; no other method may be called then.
  Workbook(const XlsxFunctions& lxw, const std::string& path, const std::string& temporary_folder,
           const Locale& locale)
      : lxw_(lxw) {
    // Zeroed first, so that the options not set here are off.
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(temporary_folder.c_str());
    book_ = lxw_.workbook_new_opt(path.c_str(), &options);
    if (book_ == nullptr) return;
    money_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(money_, SpreadsheetMoneyFormat(locale).c_str());
    // The two integer formats differ in grouping only: 1234 shows as 1,234 with count_ and as 1234
    // with whole_.
    count_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(count_, "#,##0");
    whole_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(whole_, "0");
    // A calendar year shown in four digits, as the dates write it: 0099.
    year_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(year_, "0000");
    // Two decimals at least and four at most. The cell holds the fraction and the format
    // multiplies it by 100: 0.065 shows as 6.50% and 0.06125 as 6.125%.
    percent_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(percent_, "0.00##%");
    date_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_num_format(date_, SpreadsheetDateFormat(locale).c_str());
    bold_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_bold(bold_);
    heading_ = lxw_.workbook_add_format(book_);
    lxw_.format_set_bold(heading_);
    lxw_.format_set_align(heading_, LXW_ALIGN_RIGHT);
  }
  // A copy would hold the same book_, and the two destructors would close it twice.
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  // Reached with an open book only where Close was not called, as on an early return: closing is
  // what frees the library's memory. The result of this close is dropped, since the caller has
  // already failed for another reason.
  ~Workbook() {
    if (book_ != nullptr) lxw_.workbook_close(book_);
  }

  bool made() const {
    return book_ != nullptr && money_ != nullptr && count_ != nullptr && whole_ != nullptr &&
           year_ != nullptr && percent_ != nullptr && date_ != nullptr && bold_ != nullptr &&
           heading_ != nullptr;
  }
  lxw_worksheet* AddSheet(const char* name) { return lxw_.workbook_add_worksheet(book_, name); }

  // Keeps the first of the library's refusals.
  void Check(lxw_error error) {
    // A later error may merely follow from the first, so it does not replace it. Passing
    // LXW_NO_ERROR changes nothing, which lets each write's result be handed in untested.
    if (first_error_ == LXW_NO_ERROR) first_error_ = error;
  }

  // Writes the file; the library's reason where a write or the writing of
  // the file failed.
  QString Close() {
    // Cleared so that a value left by some earlier call is not taken for this close's reason.
    errno = 0;
    const lxw_error error = lxw_.workbook_close(book_);
    // Read at once, before the string calls below can change errno.
    const int system_error = errno;
    // The library frees the workbook in closing it, even where the close fails, so the destructor
    // must not close it again. The sheets and formats are gone with it, and nothing may be written
    // from here on.
    book_ = nullptr;
    // Goes through Check like a cell's write, so a cell refused earlier remains the reason told,
    // even if the close fails too.
    Check(error);
    // An empty text means success, and the caller tests for just that.
    if (first_error_ == LXW_NO_ERROR) return {};
    const QString library_reason = QString::fromUtf8(lxw_.lxw_strerror(first_error_));
    // A file the library could not write: the system's reason says why (a full disk).
    const bool of_a_file = first_error_ == LXW_ERROR_CREATING_XLSX_FILE ||
                           first_error_ == LXW_ERROR_CREATING_TMPFILE ||
                           first_error_ == LXW_ERROR_ZIP_FILE_OPERATION;
    // The system's reason is joined only to errors about files. If a cell was refused first, errno
    // from the close would have nothing to do with the failure being told.
    return of_a_file && system_error != 0
               ? qt_error_string(system_error) + QStringLiteral("; ") + library_reason
               : library_reason;
  }

  // Plain (messages.h): each cell is a paragraph of its own, laid out by the
  // program that opens it, which would show the direction marks.
  void Text(lxw_worksheet* sheet, int row, int column, std::string_view text, lxw_format* format = nullptr) {
    Check(lxw_.worksheet_write_string(sheet, Row(row), Column(column), PlainText(text).c_str(), format));
  }
  void Money(lxw_worksheet* sheet, int row, int column, Currency amount) {
    Check(lxw_.worksheet_write_number(sheet, Row(row), Column(column), CurrencyToDouble(amount), money_));
  }
  // `grouped` suits amounts counted, such as a number of payments; the schedule's own numbers are
  // written without it. The cell holds a double, exact for whole numbers up to 2^53.
  void Whole(lxw_worksheet* sheet, int row, int column, std::int64_t number, bool grouped) {
    Check(lxw_.worksheet_write_number(sheet, Row(row), Column(column), static_cast<double>(number),
                                      grouped ? count_ : whole_));
  }
  void CalendarYear(lxw_worksheet* sheet, int row, int column, std::int32_t year) {
    Check(lxw_.worksheet_write_number(sheet, Row(row), Column(column), year, year_));
  }
  void OfDate(lxw_worksheet* sheet, int row, int column, Date date) {
    // 1900 itself is still a date cell; a date in 1899 becomes text, which a spreadsheet can show
    // but not calculate with as a date.
    if (date.year < kFirstDateCellYear) return Text(sheet, row, column, IsoDateText(date));
    lxw_datetime cell{date.year, date.month, date.day, 0, 0, 0};
    Check(lxw_.worksheet_write_datetime(sheet, Row(row), Column(column), &cell, date_));
  }
  // Chooses the cell's type from the figure's kind and reads only the member that goes with that
  // kind. A kind added to SummaryFigure needs a case here: without one nothing would be written
  // and no error kept.
  void Figure(lxw_worksheet* sheet, int row, int column, const SummaryFigure& figure) {
    switch (figure.kind) {
      case SummaryFigure::Kind::kMoney: return Money(sheet, row, column, figure.money);
      case SummaryFigure::Kind::kCount: return Whole(sheet, row, column, figure.count, true);
      case SummaryFigure::Kind::kDate: return OfDate(sheet, row, column, figure.date);
      case SummaryFigure::Kind::kPercent:
        Check(lxw_.worksheet_write_number(sheet, Row(row), Column(column), figure.fraction, percent_));
        return;
      case SummaryFigure::Kind::kText: return Text(sheet, row, column, figure.text);
    }
  }

  const XlsxFunctions& lxw() const { return lxw_; }
  lxw_format* bold() const { return bold_; }
  lxw_format* heading() const { return heading_; }

 private:
  // The library's indexes are unsigned and count from 0, and its column type is narrower than int,
  // so a negative or very large index would turn into another cell without notice.
  static lxw_row_t Row(int row) { return static_cast<lxw_row_t>(row); }
  static lxw_col_t Column(int column) { return static_cast<lxw_col_t>(column); }

  const XlsxFunctions& lxw_;
  lxw_workbook* book_ = nullptr;
  lxw_format* money_ = nullptr;
  lxw_format* count_ = nullptr;
  lxw_format* whole_ = nullptr;
  lxw_format* year_ = nullptr;
  lxw_format* percent_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* bold_ = nullptr;
  lxw_format* heading_ = nullptr;
  lxw_error first_error_ = LXW_NO_ERROR;
};

// Widths of a sheet's columns, each the widest text written in it.
class ColumnWidths {
 public:
  // Columns may come in any order, as in WriteSchedule, where the rightmost are fitted first.
  // Those skipped over are held at 0 until fitted themselves, so each column up to the last one
  // used needs a Fit of its own before Apply.
  void Fit(int column, std::string_view text) {
    const auto at = static_cast<std::size_t>(column);
    if (widths_.size() <= at) widths_.resize(at + 1, 0);
    widths_[at] = std::max(widths_[at], Width(text));
  }
  // Called once the sheet's texts have all been fitted, and before Close, since it writes to the
  // sheet.
  void Apply(Workbook& book, lxw_worksheet* sheet) const {
    for (std::size_t column = 0; column < widths_.size(); ++column)
      book.Check(book.lxw().worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                                 static_cast<lxw_col_t>(column), widths_[column], nullptr));
  }

 private:
  std::vector<double> widths_;
};

// Lays the sheet out from top to bottom with one running `row`: labels in column 0, figures in
// column 1, and in column 2 the figures with extras or the start of an extra payment. A bare
// `++row` leaves an empty row between parts.
void WriteSummary(Workbook& book, lxw_worksheet* sheet, const PlanPresentation& presentation,
                  const HomeCostPresentation* home_costs) {
  const Locale& locale = presentation.locale();
  const SchedulePresentation& schedule = presentation.with_extras();
  ColumnWidths widths;
  int row = 0;
  // Writes one row and then moves on to the next. Whatever belongs in column 2 of the same row
  // must therefore be written before this is called, as the comparison and the extras below do.
  const auto line = [&](const std::string& label, const SummaryFigure& figure) {
    book.Text(sheet, row, 0, label);
    book.Figure(sheet, row, 1, figure);
    widths.Fit(0, label);
    widths.Fit(1, FigureText(figure, locale));
    ++row;
  };
  // The title and the heading under it are not fitted: they would stretch the column of labels,
  // while a spreadsheet lets a long text run over the empty cells beside it.
  book.Text(sheet, row++, 0, Tr("Payment Schedule").toStdString(), book.bold());
  book.Text(sheet, row++, 0, schedule.Heading());
  ++row;
  for (const SummaryFigureLine& figure : schedule.TermsFigures()) line(figure.label, figure.figure);
  for (const SummaryFigureLine& change : presentation.PaymentChanges()) line(change.label, change.figure);
  ++row;
  if (presentation.has_extras()) {
    book.Text(sheet, row, 1, kWithoutExtrasHeading, book.heading());
    book.Text(sheet, row, 2, kWithExtrasHeading, book.heading());
    widths.Fit(1, kWithoutExtrasHeading);
    widths.Fit(2, kWithExtrasHeading);
    ++row;
    for (const ComparisonLine& compared : presentation.Comparison()) {
      // The figure with extras goes in first, while `row` is still this line's; line() then adds
      // the label and the figure without extras and advances.
      book.Figure(sheet, row, 2, compared.with);
      widths.Fit(2, FigureText(compared.with, locale));
      line(compared.label, compared.without);
    }
    ++row;
    for (const SummaryFigureLine& saved : presentation.Savings()) line(saved.label, saved.figure);
  } else {
    for (const SummaryFigureLine& figure : schedule.OutcomeFigures()) line(figure.label, figure.figure);
  }
  for (const SummaryFigureLine& saved : presentation.AgainstMonthly()) line(saved.label, saved.figure);
  if (home_costs != nullptr) {
    const std::vector<std::vector<SummaryFigureLine>> parts = {
        home_costs->HomeFigures(), home_costs->CostFigures(), home_costs->MonthlyFigures(),
        home_costs->TotalFigures()};
    // The heading waits for the first figure of any part, so home costs that give no figures leave
    // neither an empty row nor a heading with nothing under it.
    bool headed = false;
    for (const std::vector<SummaryFigureLine>& part : parts)
      for (const SummaryFigureLine& figure : part) {
        if (!headed) {
          ++row;
          book.Text(sheet, row++, 0, kHomeCostsHeading, book.bold());
          headed = true;
        }
        line(figure.label, figure.figure);
      }
  }
  ++row;
  book.Text(sheet, row++, 0, kPlanHeading, book.bold());
  line("First payment", SummaryFigure::OfDate(presentation.plan().first_payment));
  widths.Fit(1, WidestDateText(locale));  // the dates in the summary's column of figures
  for (const PlanExtraLine& extra : presentation.Extras()) {
    // Written before line() for the same reason as in the comparison: afterwards `row` would be
    // the next extra's.
    book.Text(sheet, row, 2, extra.start);
    widths.Fit(2, extra.start);
    line(extra.label, SummaryFigure::Money(extra.amount));
  }
  line("Extra payments", SummaryFigure::Text(std::string(EffectText(presentation.plan().effect))));
  widths.Apply(book, sheet);
}

// One header row, then a row for each payment, with the home costs' columns to the right of the
// schedule's. `home_costs` must be of this same schedule, as its values are looked up by the
// payment's index.
void WriteSchedule(Workbook& book, lxw_worksheet* sheet, const SchedulePresentation& presentation,
                   const HomeCostPresentation* home_costs) {
  const std::vector<ScheduleColumn>& columns = presentation.Columns();
  // Empty where there are no home costs, so the loops over cost_columns below run only with a
  // pointer that is not null.
  const std::vector<HomeCostColumn> cost_columns =
      home_costs != nullptr ? home_costs->Columns() : std::vector<HomeCostColumn>();
  ColumnWidths widths;
  for (std::size_t k = 0; k < cost_columns.size(); ++k) {
    // With 6 schedule columns, the first cost column is at index 6 and the second at 7.
    const int column = static_cast<int>(columns.size() + k);
    const std::string_view heading = HomeCostPresentation::ColumnHeading(cost_columns[k]);
    book.Text(sheet, 0, column, heading, book.heading());
    widths.Fit(column, heading);
    // Only the row the presentation names as widest is turned into text, rather than every
    // payment's. An empty schedule has no such row to ask for, and its columns fit their headings
    // alone.
    if (presentation.row_count() > 0)
      widths.Fit(column, home_costs->CellText(home_costs->WidestRow(cost_columns[k]), cost_columns[k]));
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::string_view heading =
        SchedulePresentation::ColumnHeading(columns[c], presentation.schedule().frequency);
    book.Text(sheet, 0, static_cast<int>(c), heading, book.heading());
    widths.Fit(static_cast<int>(c), heading);
    if (presentation.row_count() > 0)
      widths.Fit(static_cast<int>(c), presentation.CellText(presentation.WidestRow(columns[c]), columns[c]));
    if (columns[c] == ScheduleColumn::kDate)
      widths.Fit(static_cast<int>(c), WidestDateText(presentation.locale()));
  }
  const std::vector<ScheduleRow>& rows = presentation.schedule().rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ScheduleRow& payment = rows[r];
    // Row 0 holds the headings, so payment 0 goes to row 1.
    const int row = static_cast<int>(r) + 1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const int column = static_cast<int>(c);
      // VisitCell passes the column's value in its own type, and the branch is chosen at compile
      // time: a Date gets a date cell, a Currency a money cell, and whatever remains a whole
      // number without grouping.
      VisitCell(payment, columns[c], [&](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, Date>) book.OfDate(sheet, row, column, value);
        else if constexpr (std::is_same_v<Value, Currency>) book.Money(sheet, row, column, value);
        else book.Whole(sheet, row, column, value, false);
      });
    }
    for (std::size_t k = 0; k < cost_columns.size(); ++k)
      book.Money(sheet, row, static_cast<int>(columns.size() + k), home_costs->CellValue(r, cost_columns[k]));
  }
  // Keeps the top row in view while scrolling and freezes no column.
  book.lxw().worksheet_freeze_panes(sheet, 1, 0);
  widths.Apply(book, sheet);
}

// The schedule by calendar year, as the command line's --yearly gives it:
// the years as whole numbers, money as the schedule's money cells, the home
// costs' columns (each the year's sum) after Balance.
void WriteYears(Workbook& book, lxw_worksheet* sheet, const SchedulePresentation& presentation,
                const HomeCostPresentation* home_costs) {
  const std::vector<YearColumn> columns = presentation.YearColumns();
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  const std::vector<HomeCostColumn> cost_columns =
      home_costs != nullptr ? home_costs->Columns() : std::vector<HomeCostColumn>();
  // Grouped as `years` is, because both are read below with the same index `r`: a different
  // grouping would set costs beside the wrong year or read past the end. It stays empty without
  // cost columns, and is then not indexed.
  const std::vector<HomeCostRow> year_costs =
      cost_columns.empty() ? std::vector<HomeCostRow>() : home_costs->Years(YearGrouping::kCalendarYear);
  ColumnWidths widths;
  // One pass over both sets of headings. With 6 year columns and 2 cost columns, c = 7 takes
  // cost_columns[1].
  for (std::size_t c = 0; c < columns.size() + cost_columns.size(); ++c) {
    const std::string_view heading =
        c < columns.size() ? SchedulePresentation::YearColumnHeading(columns[c])
                           : HomeCostPresentation::ColumnHeading(cost_columns[c - columns.size()]);
    book.Text(sheet, 0, static_cast<int>(c), heading, book.heading());
    widths.Fit(static_cast<int>(c), heading);
  }
  for (std::size_t r = 0; r < years.size(); ++r) {
    const YearRow& year = years[r];
    const int row = static_cast<int>(r) + 1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const int column = static_cast<int>(c);
      // Every cell is fitted here, unlike in WriteSchedule; the rows are one a year, so there are
      // few to turn into text.
      widths.Fit(column, presentation.YearCellText(year, columns[c], YearGrouping::kCalendarYear));
      switch (columns[c]) {
        case YearColumn::kYear: book.CalendarYear(sheet, row, column, year.year); break;
        case YearColumn::kPayments: book.Whole(sheet, row, column, year.payments, true); break;
        case YearColumn::kInterest: book.Money(sheet, row, column, year.interest); break;
        case YearColumn::kPrincipal: book.Money(sheet, row, column, year.principal); break;
        case YearColumn::kExtra: book.Money(sheet, row, column, year.extra); break;
        case YearColumn::kBalance: book.Money(sheet, row, column, year.balance); break;
      }
    }
    for (std::size_t k = 0; k < cost_columns.size(); ++k) {
      const int column = static_cast<int>(columns.size() + k);
      widths.Fit(column, home_costs->YearCellText(year_costs[r], cost_columns[k]));
      book.Money(sheet, row, column, HomeCostCellValue(year_costs[r], cost_columns[k]));
    }
  }
  book.lxw().worksheet_freeze_panes(sheet, 1, 0);
  widths.Apply(book, sheet);
}

}  // namespace

// Each failure returns before `bytes` is touched, and the local objects clean up in reverse order
// of their declaration: the file or workbook is closed first, then the library goes, and the
// folder is removed last.
SaveResult MakeScheduleSpreadsheet(const PlanPresentation& presentation, QByteArray& bytes,
                                   const HomeCostPresentation* home_costs) {
  // The library writes a file by its name: one of a folder of our own, read
  // back whole. What a killed save left there goes first.
  RemoveLeftovers(QDir::tempPath());
  // Deletes the folder and what is in it on every return below.
  const QTemporaryDir folder(TemporaryFolderTemplate(QDir::tempPath()));
  if (!folder.isValid())
    return SaveResult::Failed(Tr("no temporary folder could be made (%1).").arg(folder.errorString()));
  const QString path = folder.filePath(QStringLiteral("schedule.xlsx"));
  // Declared before the workbook, which calls through its function table even in its destructor.
  const XlsxLibrary library;
  if (library.functions() == nullptr)
    return SaveResult::Failed(Tr("the spreadsheet's library could not be loaded (%1).").arg(library.error()));
  QString reason;
  {
    // The library takes names as bytes, hence Qt's encoding for file names. Its own temporary
    // files are sent to the same folder, so they are removed along with it.
    Workbook book(*library.functions(), QFile::encodeName(path).toStdString(),
                  QFile::encodeName(folder.path()).toStdString(), presentation.locale());
    if (!book.made()) return SaveResult::Failed(Tr("the spreadsheet could not be started."));
    // All three are added before any is filled; the order of these calls is the order of the tabs.
    lxw_worksheet* summary = book.AddSheet("Summary");
    lxw_worksheet* schedule = book.AddSheet("Schedule");
    lxw_worksheet* years = book.AddSheet("Years");
    if (summary == nullptr || schedule == nullptr || years == nullptr)
      return SaveResult::Failed(Tr("the spreadsheet's sheets could not be made."));
    WriteSummary(book, summary, presentation, home_costs);
    WriteSchedule(book, schedule, presentation.with_extras(), home_costs);
    WriteYears(book, years, presentation.with_extras(), home_costs);
    // The file comes to be on disk only here, so any refused cell is also first learned of here.
    reason = book.Close();
  }
  if (!reason.isEmpty())
    return SaveResult::Failed(Tr("the spreadsheet could not be written (%1).").arg(reason));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return SaveResult::Failed(file.errorString());
  QByteArray made = file.readAll();
  // readAll gives back what it could read even when it fails, so the error has to be asked for
  // separately.
  if (file.error() != QFileDevice::NoError) return SaveResult::Failed(file.errorString());
  // A part cut off was cut while the library wrote it in the temporary folder.
  const SaveResult whole = CheckWorkbookWhole(made);
  if (!whole.ok())
    return SaveResult::Failed(Tr("the spreadsheet was not written whole in the temporary folder “%1”, which "
                                 "may be full: %2.")
                                  .arg(QDir::toNativeSeparators(QDir::tempPath()), whole.reason()));
  // The only place the caller's bytes change, after every check has passed.
  bytes = std::move(made);
  return SaveResult::Done();
}

}  // namespace veltrane::ui
