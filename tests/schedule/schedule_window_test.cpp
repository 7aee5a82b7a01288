// The payment schedule's window and its wiring to the main window: how it is
// opened, what its table shows, that it follows the main window's
// computations, and the files it saves.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include <memory>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <zlib.h>

#include "app/process_start.h"
#include "calc/currency.h"
#include "calc/date.h"
#include "calc/locale.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/payment.h"
#include "calc/schedule.h"
#include "schedule/offer_column.h"
#include "schedule/offer_comparison_window.h"
#include "schedule/save_leftovers.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "schedule/workbook_read_back.h"
#include "tests/schedule/schedule_controls.h"
#include "tests/schedule/schedule_fixture.h"
#include "tests/window/form_controls.h"
#include "window/error_reporter.h"
#include "window/main_window.h"
#include "window/payment_label.h"

using veltrane::Locale;
using veltrane::ui::CellsAsTabSeparated;
using veltrane::ui::ErrorReporter;
using veltrane::ui::Form1;
using veltrane::ui::OfferComparisonWindow;
using veltrane::ui::PaymentLabel;
using veltrane::ui::ScheduleTableModel;
using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;
using veltrane::ui::testing::ChartDrawn;
using veltrane::ui::testing::FindControl;
using veltrane::ui::testing::FormControls;
using veltrane::ui::testing::RecordingReporter;
using veltrane::ui::testing::ShowActive;
using veltrane::ui::testing::TooltipShownOver;
using veltrane::ui::testing::Window;

namespace {

// Chooses `entry` in the next menu that pops up, after checking that it is there.
void ChooseInNextMenu(const QString& entry, QStringList* seen) {
  // The zero-delay timer fires on the next pass of an event loop, so this has to be called before
  // the event that opens the menu. `seen` is held as a pointer and must still be there when the
  // timer fires.
  QTimer::singleShot(0, [entry, seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // With no popup open, nothing is appended to `seen`, and the caller notices through its own
    // check that the entry was listed.
    if (menu == nullptr) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      // An entry is recorded as its text, a bar and its shortcut, for example "&Copy|Ctrl+C". The
      // ampersand of the mnemonic stays in the text, so `entry` has to be given with it. Portable
      // text keeps the shortcut's spelling the same on each platform and in each language.
      seen->append(action->text() + QLatin1Char('|') +
                   action->shortcut().toString(QKeySequence::PortableText));
      if (action->text() == entry) chosen = action;
    }
    // The menu is closed before the action runs, so the window the action opens does not come up
    // while a popup is still active.
    menu->close();
    if (chosen != nullptr) chosen->trigger();
  });
}

// A count of the currency's smallest units from a plain decimal ("-599.55").
std::int64_t CountOf(const QString& decimal, int digits) {
  // The result is always at four decimals, whatever the currency's own digits, to compare with a
  // Currency's count(). "-599.55" with 2 digits goes -599, -5995, -59955 and is then scaled by 100
  // to -5995500; "600" with 0 digits becomes 6000000.
  const QStringList parts = decimal.split(QLatin1Char('.'));
  // The sign is read from the text, since the whole part alone can lose it: "-0.55" has a whole
  // part of 0, and only the negative digits bring it to -5, -55 and finally -5500.
  const bool negative = decimal.startsWith(QLatin1Char('-'));
  std::int64_t count = parts[0].toLongLong();
  QString fraction = parts.size() > 1 ? parts[1] : QString();
  // The number of decimals is part of what is checked: "600.00" for a currency without decimals,
  // or "599.5" for one with two, gives INT64_MIN, so the comparison with the row's count fails
  // instead of passing on an equal value.
  if (fraction.size() != digits) return INT64_MIN;  // always the currency's digits
  for (QChar digit : fraction) count = count * 10 + (negative ? -1 : 1) * digit.digitValue();
  // Each decimal the currency lacks adds a factor of ten, so two digits are scaled by 100 and none
  // by 10,000.
  for (int i = digits; i < 4; ++i) count *= 10;
  return count;
}

// Runs a program to its end and returns what it wrote to standard output. A program that does not
// start, takes over a minute or exits with an error gives an empty string and a warning in the
// log; callers find out because the text they look for is not in it.
QString Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // The exit code means something only once the process has finished, so the wait is tested first.
  // After a timeout, the QProcess going out of scope kills the program that is still running.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The whole PDF as pdftotext lays it out, every page.
QString PdfText(const QString& path) { return Run(QStringLiteral("pdftotext"), {"-layout", path, "-"}); }

// How a text shows: as it is, or in pdftotext's layout, which writes a
// no-break space as a space, or as nothing where it lays text out right-aligned.
enum class Shown { kAsIs, kInPdf };

// Turns a literal text into the regular expression that finds it. In the PDF, "599,55", a no-break
// space and "€" become two escaped parts joined by `\s*`, so the amount is found with a space
// before the sign or with none.
QString Pattern(const QString& text, Shown shown) {
  if (shown == Shown::kAsIs) return QRegularExpression::escape(text);
  // The marks a sentence's figures and direction take are not drawn, so not
  // in the PDF's text: the isolates and the left-to-right mark.
  QString drawn = text;
  drawn.remove(QChar(0x2068)).remove(QChar(0x2069)).remove(QChar(0x200E));
  QStringList parts;
  // Each part is escaped on its own and joined afterwards; escaping the whole would turn the `\s*`
  // between the parts into literal characters.
  for (const QString& part : drawn.split(QChar(0xA0))) parts.append(QRegularExpression::escape(part));
  return parts.join(QStringLiteral("\\s*"));
}

// A line of nothing but `fields`, in order, with blanks between and around them.
QRegularExpression LineOf(const QStringList& fields, Shown shown = Shown::kAsIs) {
  // The fields "1" and "$599.55" give `^\s*1\s+\$599\.55\s*$`. The anchors make an additional
  // column or a stray word fail the match, and the `\s+` makes two columns that run into each
  // other fail it too.
  QStringList patterns;
  for (const QString& field : fields) patterns.append(Pattern(field, shown));
  return QRegularExpression(QStringLiteral("^\\s*") + patterns.join(QStringLiteral("\\s+")) +
                            QStringLiteral("\\s*$"));
}

// The lines of the payments' rows: a whole number, a date, then more. The
// heading, the summary and the years' rows start otherwise.
QStringList RowLines(const QString& text) {
  static const QRegularExpression row(QStringLiteral("^\\s*\\d[\\d.,]*\\s+\\d+[./]\\d[\\d./]*\\s+\\S"));
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (row.match(line).hasMatch()) lines.append(line);
  return lines;
}

// Expected amounts go through CurrencyText, so the comparisons built on this check which figure is
// shown. How an amount is written is pinned by the literal texts in rowsOfTheSample_data.
QString Money(veltrane::Currency amount, const Locale& locale) {
  return QString::fromStdString(veltrane::CurrencyText(amount, locale));
}

// Row `i` of the schedule as the locale writes its figures: the month, its
// date and its year (12 months a year), then the four amounts.
QStringList RowTexts(const veltrane::PaymentSchedule& schedule, std::size_t i, const Locale& locale) {
  // `i` counts from 0 and must be below the number of rows. Month and year are worked out from the
  // position, not read from the row: i = 11 is month 12 of year 1, and i = 12 is month 13 of year
  // 2. The order of the texts is that of the table's columns.
  const veltrane::ScheduleRow& row = schedule.rows[i];
  const auto number = static_cast<std::int64_t>(i);
  return {QString::fromStdString(veltrane::CountText(number + 1, locale)),
          QString::fromStdString(veltrane::ShortDateText(row.date, locale)),
          QString::fromStdString(veltrane::CountText(number / 12 + 1, locale)),
          Money(row.payment, locale),
          Money(row.interest, locale),
          Money(row.principal, locale),
          Money(row.balance, locale)};
}

// The summary's captions and values, worked out from the rows.
QList<QStringList> SummaryOfRows(const veltrane::PaymentSchedule& schedule, const QString& rate_text,
                                 const Locale& locale) {
  // The totals are added up as whole counts and made into Currency only at the end, so no rounding
  // enters the expected figures.
  std::int64_t paid = 0, interest = 0;
  for (const veltrane::ScheduleRow& row : schedule.rows) {
    paid += row.payment.count();
    interest += row.interest.count();
  }
  // The schedule must have at least one row, since the first and the last are read without a
  // check.
  const auto& rows = schedule.rows;
  QList<QStringList> lines = {
      {"Loan amount", Money(schedule.opening_balance, locale)},
      {"Annual rate", rate_text},
      {"Monthly payment", Money(rows.front().payment, locale)},
      {"First payment", QString::fromStdString(veltrane::ShortDateText(rows.front().date, locale))},
      {"Payments",
       QString::fromStdString(veltrane::CountText(static_cast<std::int64_t>(rows.size()), locale))},
  };
  // The line is expected only where the last payment differs. In the sample, 360 payments of
  // $599.55 would make $215,838.00, but the total paid is $215,838.45, so the last payment is
  // $600.00 and has its line. A loan of $1,200.00 at 0% over 12 months is 12 payments of $100.00
  // and has none.
  if (rows.back().payment != rows.front().payment)
    lines.append({"Last payment", Money(rows.back().payment, locale)});
  lines.append({"Paid off", QString::fromStdString(veltrane::ShortDateText(rows.back().date, locale))});
  lines.append({"Total paid", Money(veltrane::Currency::FromCount(paid), locale)});
  lines.append({"Total interest", Money(veltrane::Currency::FromCount(interest), locale)});
  return lines;
}

// The captions and values the window's summary shows, in its order: a
// caption, then its value or its values without and with extras.
QList<QStringList> SummaryShown(ScheduleWindow& window) {
  // Reads the labels by their place in the grid, so the result has the order the user sees and not
  // the order in which the labels were created. A missing summary or grid gives an empty list,
  // which then differs from the expected one. A label's text is taken whether or not the label is
  // visible.
  QList<QStringList> lines;
  auto* summary = window.findChild<QWidget*>(QStringLiteral("summary"));
  auto* grid = summary == nullptr ? nullptr : summary->findChild<QGridLayout*>();
  if (grid == nullptr) return lines;
  for (int row = 0; row < grid->rowCount(); ++row) {
    QStringList line;
    for (int column = 0; column < grid->columnCount(); ++column) {
      // itemAtPosition returns the same item for every cell the item covers, and null for an empty
      // cell. Comparing it with the item one column to the left is what keeps a spanning value
      // from being listed twice.
      QLayoutItem* item = grid->itemAtPosition(row, column);
      auto* label = item == nullptr ? nullptr : qobject_cast<QLabel*>(item->widget());
      // A value spanning two columns is met twice.
      if (label != nullptr && (column == 0 || grid->itemAtPosition(row, column - 1) != item))
        line.append(label->text());
    }
    // A caption and its values; not the headings' row, which has no caption,
    // nor the note under them, which has no value.
    if (grid->itemAtPosition(row, 0) != nullptr && line.size() > 1) lines.append(line);
  }
  return lines;
}

// Whether the PDF's text has a line of the caption and its value.
bool HasSummaryLine(const QString& pdf, const QStringList& line) {
  // Only the caption and the first value are looked for, so `line` needs at least two entries.
  // Both patterns go into a single arg() call, which fills its markers in one pass: a percent sign
  // in a value such as "6%" is not taken for a marker.
  return QRegularExpression(QStringLiteral("^\\s*%1\\s+%2\\s*$")
                                .arg(Pattern(line[0], Shown::kInPdf), Pattern(line[1], Shown::kInPdf)),
                            QRegularExpression::MultilineOption)
      .match(pdf)
      .hasMatch();
}

// Limits the size of any file this process writes while it lives: a disk
// that refuses more bytes, which stops root as it stops anyone. SIGXFSZ is
// left as the program's start sets it: were it not ignored there, the write
// past the limit would end this test.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered. The hard limit stays as it was, because a process without
  // privileges may raise its soft limit again up to the hard one, and the destructor depends on
  // that.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit holds for the whole process, logs and other files included, so an object of this
  // class should live just as long as the one save it is meant to stop.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  // A copy would put the old limit back when it is destroyed, while the first object is still
  // meant to hold the lower one.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  // Both the soft and the hard limit from before, put back unchanged at the end.
  rlimit old_{};
};

// HOME pointed at an empty temporary folder while it lives, with or without
// a Documents folder in it; the desktop's folder settings are those of the
// new home.
class TemporaryHome {
 public:
  // home_ is declared first and so is created first, before HOME is changed; the old values are
  // read next, and only then does the body set the new ones.
  explicit TemporaryHome(bool with_documents)
      : old_home_(qgetenv("HOME")), old_config_(qgetenv("XDG_CONFIG_HOME")) {
    if (with_documents) QDir(home_.path()).mkdir(QStringLiteral("Documents"));
    qputenv("HOME", home_.path().toLocal8Bit());
    // With XDG_CONFIG_HOME unset, the desktop's configuration is looked up in .config under HOME,
    // which is the temporary folder now. Left set, it would still lead to the folder settings of
    // whoever runs the test.
    qunsetenv("XDG_CONFIG_HOME");
  }
  // The body runs before the members are destroyed, so the environment points at the real home
  // again by the time the temporary folder is deleted.
  ~TemporaryHome() {
    qputenv("HOME", old_home_);
    // A null value means the variable was not set at all, which is not the same as set to an empty
    // text, so it is unset again and not written back as empty.
    if (old_config_.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", old_config_);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  QString path() const { return home_.path(); }

 private:
  // Deletes the folder with all that was put into it, the Documents folder and any saved files
  // included.
  QTemporaryDir home_;
  QByteArray old_home_;
  QByteArray old_config_;
};

// The labelled figures of a summary laid out a line each, a label and its
// value two blanks or more apart, as the terminal and pdftotext write them:
// "Total paid" to "$658,477.49". Lines of more fields than two are left out.
QMap<QString, QString> LabelledFigures(const QString& text) {
  static const QRegularExpression kLine(QStringLiteral("^\\s*(\\S(?:.*?\\S)?)\\s{2,}(\\S+(?: \\S+)*)\\s*$"));
  QMap<QString, QString> figures;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QRegularExpressionMatch match = kLine.match(line);
    if (match.hasMatch() && !figures.contains(match.captured(1)))
      figures.insert(match.captured(1), match.captured(2));
  }
  return figures;
}

// The summary sheet's labels and figures, money and counts as plain decimals ("658477.49", "360").
QMap<QString, QString> SpreadsheetFigures(const QString& path) {
  const QString said = Run(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral(
           "import openpyxl, sys\n"
           "for row in openpyxl.load_workbook(sys.argv[1])['Summary'].iter_rows(values_only=True):\n"
           "    if isinstance(row[0], str) and isinstance(row[1], (int, float)):\n"
           "        print(row[0] + '\\t' + (str(row[1]) if isinstance(row[1], int) else f'{row[1]:.2f}'))\n"),
       path});
  QMap<QString, QString> figures;
  for (const QString& line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    figures.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
  return figures;
}

// "$658,477.49" as "658477.49"; a count as it is.
QString PlainFigure(QString text) { return text.remove(QLatin1Char('$')).remove(QLatin1Char(',')); }

// The figures of the comparison's column of offer A by their captions, as a
// screen reader reads them: each described by its offer, labelled by its
// caption and named by its offer and value ("Offer A, $658,477.49"), of which
// the value is kept; a name without its offer is kept whole, to differ.
QMap<QString, QString> ColumnFigures(OfferComparisonWindow& comparison) {
  const QString offer = QStringLiteral("Offer A, ");
  QMap<QString, QString> figures;
  for (QLabel* label : comparison.findChildren<QLabel*>()) {
    QAccessibleInterface* figure = QAccessible::queryAccessibleInterface(label);
    if (!label->isVisible() || figure->text(QAccessible::Description) != QStringLiteral("Offer A")) continue;
    const QString name = figure->text(QAccessible::Name);
    for (const auto& [caption, relation] : figure->relations(QAccessible::Label))
      figures.insert(caption->text(QAccessible::Name),
                     name.startsWith(offer) ? name.mid(offer.size()) : name);
  }
  return figures;
}

// The id of a process that has ended.
QString EndedProcessId() {
  QProcess ended;
  ended.start(QStringLiteral("true"), {});
  if (!ended.waitForStarted()) return {};
  const QString id = QString::number(ended.processId());
  return ended.waitForFinished() ? id : QString();
}

// TMPDIR pointed at `folder` while it lives.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const QString& folder) : old_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(folder));
  }
  ~TemporaryFolderAt() {
    if (old_.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", old_);
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  QByteArray old_;
};

// A ZIP archive of `members` members, each `size` zero bytes, deflated or
// stored; or, where `one_copy`, of one such member recorded `members` times
// in its directory.
struct ZipOfZeros {
  std::uint32_t size = 0;
  int members = 1;
  bool one_copy = false;
  bool stored = false;

  QByteArray Make() const;
};

QByteArray ZipOfZeros::Make() const {
  const QByteArray zeros(1 << 20, '\0');
  QByteArray packed;
  std::uint32_t crc = crc32(0, nullptr, 0);
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::uint32_t left = size;
  char out[1 << 16];
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    const auto chunk =
        static_cast<uInt>(std::min<std::uint32_t>(left, static_cast<std::uint32_t>(zeros.size())));
    left -= chunk;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.constData()), chunk);
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    if (stored) {
      packed.append(zeros.constData(), static_cast<qsizetype>(chunk));
      continue;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    stream.avail_in = chunk;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      deflate(&stream, flush);
      packed.append(out, static_cast<qsizetype>(sizeof out - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  const std::uint32_t method = stored ? 0 : 8;
  const auto u16 = [](QByteArray& to, std::uint32_t value) {
    for (int i = 0; i < 2; ++i) to.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto u32 = [](QByteArray& to, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) to.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto packed_size = static_cast<std::uint32_t>(packed.size());
  const QByteArray name("docProps/zeros.bin");
  const auto name_size = static_cast<std::uint32_t>(name.size());
  QByteArray zip;
  std::vector<std::uint32_t> locals;
  for (int member = 0; member < (one_copy ? 1 : members); ++member) {
    locals.push_back(static_cast<std::uint32_t>(zip.size()));
    u32(zip, 0x04034b50);
    for (std::uint32_t field : {20u, 0u, method, 0u, 0u})
      u16(zip, field);  // version, flags, method, time, date
    u32(zip, crc);
    u32(zip, packed_size);
    u32(zip, size);
    u16(zip, name_size);
    u16(zip, 0);
    zip += name + packed;
  }
  const auto directory = static_cast<std::uint32_t>(zip.size());
  for (int member = 0; member < members; ++member) {
    u32(zip, 0x02014b50);
    for (std::uint32_t field : {20u, 20u, 0u, method, 0u, 0u}) u16(zip, field);
    u32(zip, crc);
    u32(zip, packed_size);
    u32(zip, size);
    for (std::uint32_t field : {name_size, 0u, 0u, 0u, 0u}) u16(zip, field);
    u32(zip, 0);  // attributes
    u32(zip, locals[one_copy ? 0 : static_cast<std::size_t>(member)]);
    zip += name;
  }
  const auto directory_size = static_cast<std::uint32_t>(zip.size()) - directory;
  u32(zip, 0x06054b50);
  const auto count = static_cast<std::uint32_t>(members);
  for (std::uint32_t field : {0u, 0u, count, count}) u16(zip, field);
  u32(zip, directory_size);
  u32(zip, directory);
  u16(zip, 0);
  return zip;
}

}  // namespace

class ScheduleWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // As the program's start does, before the window exists.
  void initTestCase() { QVERIFY(veltrane::app::PrepareProcess()); }
  void commandWaitsForAPayment();
  void resultTooltipSaysHowTheEntriesWereRead();
  void opensFromShortcutAndMenus_data();
  void opensFromShortcutAndMenus();
  void askingAgainRaisesTheOneWindow();
  void escClosesAndTabReachesEverything();
  void rowsOfTheSample_data();
  void rowsOfTheSample();
  void summaryShowsTheRowsFigures_data();
  void summaryShowsTheRowsFigures();
  void recomputeRefreshesAndAnErrorDoesNot();
  void copyGivesTabSeparatedCells_data();
  void copyGivesTabSeparatedCells();
  void tableCopyIsWiredToCtrlC();
  void chartSaysWhatItShows();
  void chartSeriesAreTheRowsFigures_data();
  void chartSeriesAreTheRowsFigures();
  void csvReadsBackAsTheCoresRows_data();
  void csvReadsBackAsTheCoresRows();
  void failedSaveReportsAndKeepsTheOldFile_data();
  void failedSaveReportsAndKeepsTheOldFile();
  void saveOverAFileKeepsItsLinkAndPermissions_data();
  void saveOverAFileKeepsItsLinkAndPermissions();
  void saveThroughLinksThatLeadNowhereIsRefused_data();
  void saveThroughLinksThatLeadNowhereIsRefused();
  void workbookReadBackFindsDamage_data();
  void workbookReadBackFindsDamage();
  void killedSavesLeftoversGoWithTheNextSave_data();
  void killedSavesLeftoversGoWithTheNextSave();
  void leftoversNotOursStay_data();
  void leftoversNotOursStay();
  void longNamesSave_data();
  void longNamesSave();
  void pdfHoldsTheWholeTable_data();
  void pdfHoldsTheWholeTable();
  void scheduleReadsAlikeEverywhere_data();
  void scheduleReadsAlikeEverywhere();
  void saveButtonsAskWhereThenWrite_data();
  void saveButtonsAskWhereThenWrite();
  void saveDialogOffersAFolderThatExists_data();
  void saveDialogOffersAFolderThatExists();
  void eachFigureHasOneNameEverywhere();
};

void ScheduleWindowTest::commandWaitsForAPayment() {
  // The fixture's Window comes with a payment already computed, as the next test relies on, so
  // this one builds the bare form. The reporter is declared first and so outlives the form it is
  // handed to.
  RecordingReporter reporter;
  Form1 form(Locale::FromName("en_US"), reporter);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  auto* command = form.findChild<QAction*>(QStringLiteral("actionPaymentSchedule"));
  QVERIFY(command != nullptr);
  QVERIFY(!command->isEnabled());
  // A disabled action does not answer its shortcut, so the key has to leave the form without a
  // schedule window among its children.
  QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
  QVERIFY(form.findChild<ScheduleWindow*>() == nullptr);
  QVERIFY(TooltipShownOver(form.findChild<PaymentLabel*>()).isEmpty());

  // A failed computation enables nothing either.
  form.findChild<QLineEdit*>(QStringLiteral("txtAmount"))->setText(QStringLiteral("abc"));
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdComputePayment")), Qt::LeftButton);
  // The one message shows that the click was handled and the computation failed. Without this
  // check, a click that did nothing would leave the command disabled as well and pass the test.
  QCOMPARE(reporter.messages.size(), std::size_t{1});
  QVERIFY(!command->isEnabled());
}

void ScheduleWindowTest::resultTooltipSaysHowTheEntriesWereRead() {
  Window window("en_US");
  QVERIFY(window.command->isEnabled());
  const QString tip = TooltipShownOver(window.payment);
  QVERIFY2(tip.contains(QStringLiteral("$100,000.00")) && tip.contains(QStringLiteral("360")),
           qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Ctrl+D")) && tip.contains(QStringLiteral("menu")), qPrintable(tip));
  // A rate of 1 or less is a fraction: a typed 0.9 is 90 % a year.
  window.Compute(QStringLiteral("100000"), QStringLiteral("0.9"), QStringLiteral("30"));
  const QString fraction_tip = TooltipShownOver(window.payment);
  QVERIFY2(fraction_tip.contains(QStringLiteral("90")), qPrintable(fraction_tip));
  // The tip gives the rate as it was understood and not as it was typed, so "90" has to be there
  // and "0.9" must not be.
  QVERIFY(!fraction_tip.contains(QStringLiteral("0.9")));
  // Shown on request, not held as the label's toolTip, which screen readers
  // would read as its description.
  QVERIFY(window.payment->toolTip().isEmpty());
}

void ScheduleWindowTest::opensFromShortcutAndMenus_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Ctrl+D in the amount") << "shortcut amount";
  QTest::newRow("Ctrl+D on the button") << "shortcut button";
  QTest::newRow("the window's menu") << "window menu";
  QTest::newRow("the result's menu") << "result menu";
}

void ScheduleWindowTest::opensFromShortcutAndMenus() {
  QFETCH(QString, how);
  Window window("en_US");
  QVERIFY(window.Schedule() == nullptr);
  QStringList seen;
  if (how == "shortcut amount") {
    window.amount->setFocus();
    QTest::keyClick(window.amount, Qt::Key_D, Qt::ControlModifier);
  } else if (how == "shortcut button") {
    window.button->setFocus();
    QTest::keyClick(window.button, Qt::Key_D, Qt::ControlModifier);
  } else {
    QWidget* target = how == "window menu" ? static_cast<QWidget*>(&window.form) : window.payment;
    const QPoint at(target->width() - 2, target->height() - 2);
    ChooseInNextMenu(QStringLiteral("Payment &Schedule…"), &seen);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QVERIFY2(seen.contains(QStringLiteral("Payment &Schedule…|Ctrl+D")), qPrintable(seen.join(", ")));
    if (how == "result menu")  // the result keeps its own entries
      QVERIFY2(seen.contains(QStringLiteral("&Copy|Ctrl+C")), qPrintable(seen.join(", ")));
  }
  ScheduleWindow* schedule = window.Schedule();
  QVERIFY(schedule != nullptr);
  QCOMPARE(schedule->windowTitle(), QStringLiteral("Payment Schedule – Veltrane"));
  QVERIFY(!schedule->isModal());
  QVERIFY(Window::Model(*schedule).rowCount() > 0);
  QCOMPARE(Window::Model(*schedule).rowCount(), 360);
}

void ScheduleWindowTest::askingAgainRaisesTheOneWindow() {
  Window window("en_US");
  ScheduleWindow* first = window.OpenSchedule();
  QVERIFY(first != nullptr);
  // The main window is made active first. Otherwise the schedule would still be active from its
  // opening, and the last check would pass even if asking again raised nothing.
  window.form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  ScheduleWindow* second = window.OpenSchedule();
  QCOMPARE(second, first);
  // Comparing the two pointers does not rule out a second window left behind, so the form's
  // children are counted too.
  QCOMPARE(window.form.findChildren<ScheduleWindow*>().size(), 1);
  QVERIFY(QTest::qWaitForWindowActive(second));
}

void ScheduleWindowTest::escClosesAndTabReachesEverything() {
  Window window("en_US");
  QPointer<ScheduleWindow> schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  schedule->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(schedule));
  QTRY_COMPARE(QApplication::activeWindow(), schedule.data());
  // The table first, then the buttons, then round to the heading and the
  // plan's fields: the date's text, then its calendar's button, how often
  // it is paid. The summary's lines are one stop, at the line read last; the
  // rows' chooser is before the table.
  QStringList reached;
  for (int i = 0; i < 20; ++i) {
    reached.append(QApplication::focusWidget()->objectName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // The heading too, so that a screen reader reads it.
  QCOMPARE(reached, (QStringList{"table",
                                 "chart",
                                 "saveCsv",
                                 "savePdf",
                                 "saveSpreadsheet",
                                 "close",
                                 "heading",
                                 "firstPayment",
                                 "firstPaymentCalendar",
                                 "frequency",
                                 "monthlyExtra",
                                 "monthlyExtraStart",
                                 "yearlyExtra",
                                 "yearlyExtraStart",
                                 "addOneOff",
                                 "shorterTerm",
                                 "showHomeCosts",
                                 "summaryValue",
                                 "rowsShown",
                                 "table"}));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(schedule == nullptr);  // closed and deleted with its schedule
  QVERIFY(window.form.isVisible());
  // Opened again, it is a new window showing the same loan.
  QVERIFY(window.OpenSchedule() != nullptr);
}

// `first` leaves out the date, which depends on the day the test runs; the test puts it in after
// the month. The last row is checked only by its month, its year and its balance, which must come
// down to exactly zero.
void ScheduleWindowTest::rowsOfTheSample_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QStringList>("first");
  QTest::addColumn<QStringList>("last_month_year_balance");
  // A month's interest on 100,000 at 6% is 100,000 × 0.06 / 12 = 500.00. Of the payment of 599.55,
  // that leaves 99.55 to pay off, and a balance of 99,900.45.
  QTest::newRow("en_US") << "en_US"
                         << "100000" << QStringList{"1", "1", "$599.55", "$500.00", "$99.55", "$99,900.45"}
                         << QStringList{"360", "30", "$0.00"};
  QTest::newRow("de_DE")
      << "de_DE"
      << "100.000"
      << QStringList{"1", "1", "599,55\u00A0€", "500,00\u00A0€", "99,55\u00A0€", "99.900,45\u00A0€"}
      << QStringList{"360", "30", "0,00\u00A0€"};
  // The yen has no decimals: the payment is ¥600 and the interest rounds to whole yen.
  QTest::newRow("ja_JP") << "ja_JP"
                         << "100000" << QStringList{"1", "1", "￥600", "￥500", "￥100", "￥99,900"}
                         << QStringList{"360", "30", "￥0"};
}

void ScheduleWindowTest::rowsOfTheSample() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QStringList, first);
  QFETCH(QStringList, last_month_year_balance);
  Window window(locale.toLatin1().constData(), amount);
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  const ScheduleTableModel& model = Window::Model(*schedule);
  QCOMPARE(model.rowCount(), 360);
  QCOMPARE(model.columnCount(), 7);
  QStringList headers, row0;
  for (int column = 0; column < 7; ++column) {
    headers.append(model.headerData(column, Qt::Horizontal).toString());
    row0.append(model.data(model.index(0, column)).toString());
    QCOMPARE(model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
  }
  QCOMPARE(headers, (QStringList{"Month", "Date", "Year", "Payment", "Interest", "Principal", "Balance"}));
  // The first payment falls on the first of next month.
  const QDate next_month = QDate::currentDate().addMonths(1);
  // The day is set to 1 whatever today is. addMonths shortens the day where the next month has
  // fewer, so January 31 gives the last day of February, but the month and the year it gives are
  // right.
  first.insert(
      1, QString::fromStdString(veltrane::ShortDateText(
             {static_cast<std::int16_t>(next_month.year()), static_cast<std::uint8_t>(next_month.month()), 1},
             window.locale)));
  QCOMPARE(row0, first);
  // Row 359 is month 360, as the model counts rows from 0; the columns read are the month, the
  // year and the balance.
  QCOMPARE(
      (QStringList{model.data(model.index(359, 0)).toString(), model.data(model.index(359, 2)).toString(),
                   model.data(model.index(359, 6)).toString()}),
      last_month_year_balance);
  // The payment as the main window shows it.
  QCOMPARE(row0[3], window.payment->payment());
}

void ScheduleWindowTest::summaryShowsTheRowsFigures_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("years");
  QTest::addColumn<QString>("rate_text");
  QTest::addColumn<QString>("heading");
  QTest::newRow("the sample")
      << "en_US"
      << "100000"
      << "6"
      << "30"
      << "6%"
      << "\u200E\u2068$100,000.00\u2069 at \u20686%\u2069 a year, \u2068360\u2069 monthly payments";
  // A rate of 1 or less is a fraction: a typed 0.9 is 90 % a year.
  QTest::newRow("a rate as read")
      << "en_US"
      << "100000"
      << "0.9"
      << "2"
      << "90%"
      << "\u200E\u2068$100,000.00\u2069 at \u206890%\u2069 a year, \u206824\u2069 monthly payments";
  // 1,200 without interest is 12 payments of exactly 100, so SummaryOfRows leaves out the line for
  // the last payment, and the window has to leave it out too.
  QTest::newRow("every payment alike, no last payment")
      << "en_US"
      << "1200"
      << "0"
      << "1"
      << "0%"
      << "\u200E\u2068$1,200.00\u2069 at \u20680%\u2069 a year, \u206812\u2069 monthly payments";
  QTest::newRow("de_DE") << "de_DE"
                         << "100.000"
                         << "6"
                         << "30"
                         << "6\u00A0%"
                         << "\u200E\u2068100.000,00\u00A0€\u2069 at \u20686\u00A0%\u2069 a year, "
                            "\u2068360\u2069 monthly payments";
}

void ScheduleWindowTest::summaryShowsTheRowsFigures() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, rate);
  QFETCH(QString, years);
  QFETCH(QString, rate_text);
  QFETCH(QString, heading);
  Window window(locale.toLatin1().constData(), amount);
  window.Compute(amount, rate, years);
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QCOMPARE(schedule->findChild<QLabel*>(QStringLiteral("heading"))->text(), heading);
  QCOMPARE(SummaryShown(*schedule), SummaryOfRows(window.CoreSchedule(*schedule), rate_text, window.locale));
}

void ScheduleWindowTest::recomputeRefreshesAndAnErrorDoesNot() {
  Window window("en_US");
  QPointer<ScheduleWindow> schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  // Both labels belong to the schedule's window. The pointers hold through the computations below,
  // but not past the call that closes the window.
  auto* heading = schedule->findChild<QLabel*>(QStringLiteral("heading"));
  auto* notice = schedule->findChild<QLabel*>(QStringLiteral("notice"));

  window.Compute(QStringLiteral("50000"), QStringLiteral("5"), QStringLiteral("15"));
  // 15 years are 180 rows, in the window that was already open: it is not closed and asked for
  // again.
  QCOMPARE(Window::Model(*schedule).rowCount(), 180);
  QVERIFY2(heading->text().contains(QStringLiteral("$50,000.00")), qPrintable(heading->text()));
  const QString fifteen_years = heading->text();

  // A bad entry: the message box, and the schedule of the 15 years stays.
  window.Compute(QStringLiteral("50000"), QStringLiteral("five"), QStringLiteral("15"));
  QCOMPARE(window.reporter.messages.size(), std::size_t{1});
  QVERIFY(schedule != nullptr);
  QCOMPARE(Window::Model(*schedule).rowCount(), 180);
  QCOMPARE(heading->text(), fifteen_years);
  // The notice is for terms that give a payment but no schedule. An entry that cannot be read is
  // told by the message box alone.
  QVERIFY(notice->isHidden());

  // A payment with no schedule (more than 1,000 years): the old one stays, with a notice.
  window.Compute(QStringLiteral("50000"), QStringLiteral("5"), QStringLiteral("1001"));
  QCOMPARE(Window::Model(*schedule).rowCount(), 180);
  QCOMPARE(heading->text(), fifteen_years);
  QVERIFY(!notice->isHidden());
  QVERIFY(!notice->text().isEmpty());
  // Closed, it is not opened again for those terms: the reason is reported instead.
  schedule->close();
  QTRY_VERIFY(schedule == nullptr);
  QVERIFY(window.OpenSchedule() == nullptr);
  // The first message came from the rate "five" and the second from asking for the window just
  // now. The 1,001 years themselves added none, since at that time the notice told of them.
  QCOMPARE(window.reporter.messages.size(), std::size_t{2});

  // Terms that can be scheduled again lift the refusal: one year gives 12 rows in a new window.
  window.Compute(QStringLiteral("50000"), QStringLiteral("5"), QStringLiteral("1"));
  schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QCOMPARE(Window::Model(*schedule).rowCount(), 12);
}

void ScheduleWindowTest::copyGivesTabSeparatedCells_data() {
  QTest::addColumn<QList<QPoint>>("cells");  // (column, row)
  QTest::addColumn<QString>("text");
  QTest::newRow("one cell") << QList<QPoint>{{1, 0}} << "b0\n";
  QTest::newRow("a block") << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}} << "a0\tb0\na1\tb1\n";
  // The text follows the cells' places in the table and not the order in which they were selected,
  // so this gives the same result as the block above it.
  QTest::newRow("listed out of order") << QList<QPoint>{{1, 1}, {0, 0}, {1, 0}, {0, 1}} << "a0\tb0\na1\tb1\n";
  // The text covers the smallest rectangle around the selected cells, here three by three. Each
  // line therefore has two tabs even where nothing in it is selected, and a spreadsheet that takes
  // the paste keeps the columns in place.
  QTest::newRow("a gap stays an empty cell") << QList<QPoint>{{0, 0}, {2, 2}} << "a0\t\t\n\t\t\n\t\tc2\n";
}

void ScheduleWindowTest::copyGivesTabSeparatedCells() {
  QFETCH(QList<QPoint>, cells);
  QFETCH(QString, text);
  QStandardItemModel model(3, 3);
  // Each cell names its own place, the letter for the column and the digit for the row, so a
  // swapped or shifted cell shows in the text.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      model.setData(model.index(row, column), QString(QChar('a' + column)) + QString::number(row));
  QModelIndexList indexes;
  // The points are written as (column, row), while index() takes the row first, hence y before x.
  for (const QPoint& cell : cells) indexes.append(model.index(cell.y(), cell.x()));
  QCOMPARE(CellsAsTabSeparated(model, indexes), text);
}

void ScheduleWindowTest::tableCopyIsWiredToCtrlC() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  auto* table = schedule->findChild<ScheduleTableView*>(QStringLiteral("table"));
  const QAbstractItemModel& model = *table->model();
  // Rows 0 and 1 of the Payment and Interest columns. The second month's interest is 99,900.45 ×
  // 0.06 / 12 = 499.50.
  table->selectionModel()->select(QItemSelection(model.index(0, 3), model.index(1, 4)),
                                  QItemSelectionModel::ClearAndSelect);
  // Emptied first, so that a text left from before cannot stand in for a copy that did not happen.
  QApplication::clipboard()->clear();
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$599.55\t$500.00\n$599.55\t$499.50\n"));
}

void ScheduleWindowTest::chartSaysWhatItShows() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  auto* chart = schedule->findChild<QChartView*>(QStringLiteral("chart"));
  QVERIFY(chart != nullptr);
  QTRY_VERIFY(ChartDrawn(*schedule));  // drawn after the window's first frame
  QVERIFY(chart->chart() != nullptr);
  QCOMPARE(chart->chart()->series().size(), 2);  // the balance and the stacked bars
  const QString said = chart->accessibleDescription();
  QVERIFY2(said.contains(QStringLiteral("$100,000.00")) && said.contains(QStringLiteral("$0.00")),
           qPrintable(said));
  // Interest is 115,838.45 of 215,838.45 paid: 53.7 %.
  QVERIFY2(said.contains(QStringLiteral("53.7%")) && said.contains(QStringLiteral("$215,838.45")),
           qPrintable(said));
  QCOMPARE(said.count(QLatin1Char('.')) - said.count(QRegularExpression(QStringLiteral("\\d\\.\\d"))), 1);
}

void ScheduleWindowTest::chartSeriesAreTheRowsFigures_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("years");
  QTest::newRow("the sample") << "en_US"
                              << "100000"
                              << "30";
  // A term that is no whole number of years leaves the last bar with fewer than twelve rows to
  // sum.
  QTest::newRow("a year and two months") << "en_US"
                                         << "100000"
                                         << "1.1";
  QTest::newRow("a negative amount") << "de_DE"
                                     << "-5.000"
                                     << "2";
}

void ScheduleWindowTest::chartSeriesAreTheRowsFigures() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, years);
  Window window(locale.toLatin1().constData(), amount);
  window.Compute(amount, QStringLiteral("6"), years);
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTRY_VERIFY(ChartDrawn(*schedule));
  const QChart* chart = schedule->findChild<QChartView*>(QStringLiteral("chart"))->chart();
  const veltrane::PaymentSchedule core = window.CoreSchedule(*schedule);

  // Each year's bars: the sums of its twelve rows.
  QList<qreal> interest, principal;
  for (std::size_t i = 0; i < core.rows.size(); ++i) {
    if (i % 12 == 0) interest.append(0), principal.append(0);
    interest.back() += core.rows[i].interest.count();
    principal.back() += core.rows[i].principal.count();
  }
  for (qreal& sum : interest)
    sum = veltrane::CurrencyToDouble(veltrane::Currency::FromCount(std::int64_t(sum)));
  for (qreal& sum : principal)
    sum = veltrane::CurrencyToDouble(veltrane::Currency::FromCount(std::int64_t(sum)));
  QMap<QString, QList<qreal>> bars;
  const QLineSeries* balance = nullptr;
  for (QAbstractSeries* series : chart->series()) {
    if (auto* stacked = qobject_cast<QStackedBarSeries*>(series)) {
      for (const QBarSet* set : stacked->barSets()) {
        QList<qreal>& values = bars[set->label()];
        for (int i = 0; i < set->count(); ++i) values.append(set->at(i));
      }
    } else {
      balance = qobject_cast<QLineSeries*>(series);
    }
  }
  QCOMPARE(bars.keys(), (QStringList{"Interest", "Principal"}));
  QCOMPARE(bars["Interest"], interest);
  QCOMPARE(bars["Principal"], principal);

  // The balance: the amount at month 0, then each month's, at the month in years.
  QVERIFY(balance != nullptr);
  QList<QPointF> points{{0, veltrane::CurrencyToDouble(core.opening_balance)}};
  for (const veltrane::ScheduleRow& row : core.rows)
    points.append({row.month / 12.0, veltrane::CurrencyToDouble(row.balance)});
  QCOMPARE(balance->points(), points);
}

void ScheduleWindowTest::csvReadsBackAsTheCoresRows_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  // `code` is the currency named in the file's headings, and `digits` is the exact number of
  // decimals its amounts must have.
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("digits");
  QTest::newRow("en_US") << "en_US"
                         << "100000"
                         << "USD" << 2;
  QTest::newRow("de_DE, a comma in its money text") << "de_DE"
                                                    << "100.000"
                                                    << "EUR" << 2;
  QTest::newRow("ja_JP, no decimals") << "ja_JP"
                                      << "100000"
                                      << "JPY" << 0;
}

void ScheduleWindowTest::csvReadsBackAsTheCoresRows() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, code);
  QFETCH(int, digits);
  Window window(locale.toLatin1().constData(), amount);
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("schedule.csv"));
  QVERIFY(schedule->SaveCsvTo(path));
  QVERIFY(window.reporter.messages.empty());

  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  QVERIFY(text.endsWith(QStringLiteral("\r\n")));
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  QCOMPARE(lines.first(),
           QStringLiteral("Month,Date,Year,Payment (%1),Extra (%1),Interest (%1),Principal (%1),Balance (%1)")
               .arg(code));
  const veltrane::PaymentSchedule core = window.CoreSchedule(*schedule);
  const std::vector<veltrane::ScheduleRow>& rows = core.rows;
  QCOMPARE(lines.size() - 1, static_cast<qsizetype>(rows.size()));
  // Until a plan names it, the first payment is on the first of next month.
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QStringList fields = lines[static_cast<qsizetype>(i) + 1].split(QLatin1Char(','));
    QCOMPARE(fields.size(), 8);
    const veltrane::ScheduleRow& row = rows[i];
    QCOMPARE(fields[0].toInt(), row.month);
    QCOMPARE(fields[1], first.addMonths(row.month).toString(Qt::ISODate));
    QCOMPARE(fields[2].toInt(), (row.month - 1) / 12 + 1);
    QCOMPARE(CountOf(fields[3], digits), row.payment.count());
    QCOMPARE(CountOf(fields[4], digits), 0);
    QCOMPARE(CountOf(fields[5], digits), row.interest.count());
    QCOMPARE(CountOf(fields[6], digits), row.principal.count());
    QCOMPARE(CountOf(fields[7], digits), row.balance.count());
  }
}

void ScheduleWindowTest::failedSaveReportsAndKeepsTheOldFile_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<bool>("folder_is_a_file");
  QTest::addColumn<qint64>("file_size_limit");  // none where negative
  QTest::addColumn<QString>("reason");          // what the message must end with; any where empty
  const QString too_large = qt_error_string(EFBIG);
  for (const char* suffix : {"csv", "pdf", "xlsx"}) {
    QTest::addRow("%s under a regular file", suffix) << suffix << true << qint64{-1} << QString();
    // The schedule takes more than this: the first bytes are written, the rest refused.
    QTest::addRow("%s on a disk that takes part of it", suffix)
        << suffix << false << qint64{1000} << QString();
    // The first write refused: its own reason, not QSaveFile's for canceling.
    QTest::addRow("%s on a disk that takes nothing", suffix) << suffix << false << qint64{0} << too_large;
  }
  // The workbook's sheet of 360 rows is larger than this, the workbook
  // smaller: the library's part is cut off without an error from it.
  QTest::addRow("xlsx whose sheet is cut, the workbook not")
      << "xlsx" << false << qint64{64 * 1024} << QStringLiteral("is cut off or not XML");
}

void ScheduleWindowTest::failedSaveReportsAndKeepsTheOldFile() {
  QFETCH(QString, suffix);
  QFETCH(bool, folder_is_a_file);
  QFETCH(qint64, file_size_limit);
  QFETCH(QString, reason);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  const auto save = [schedule, &suffix](const QString& path) {
    return suffix == "csv"   ? schedule->SaveCsvTo(path)
           : suffix == "pdf" ? schedule->SavePdfTo(path)
                             : schedule->SaveSpreadsheetTo(path);
  };
  QTemporaryDir folder;
  const QByteArray old_content("the schedule saved last week\n");
  QString path;
  if (folder_is_a_file) {
    // Root may write anywhere, but not into a folder that is a regular file.
    QFile blocker(folder.filePath(QStringLiteral("notes.txt")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write(old_content);
    blocker.close();
    path = blocker.fileName() + "/schedule." + suffix;
    QVERIFY(!save(path));
    path = blocker.fileName();  // what must be left as it was
  } else {
    path = folder.filePath("schedule." + suffix);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(old_content);
    old.close();
    bool saved = true;
    {
      const FileSizeLimit full(static_cast<rlim_t>(file_size_limit));
      saved = save(path);
    }
    QVERIFY(!saved);
  }
  QCOMPARE(window.reporter.messages.size(), std::size_t{1});
  const QString message = window.reporter.messages.front();
  QVERIFY2(message.contains(folder_is_a_file ? QStringLiteral("notes.txt/schedule.") : path),
           qPrintable(message));
  QVERIFY2(message.section(QStringLiteral("”: "), 1).size() > 3, qPrintable(message));  // and why
  QVERIFY2(reason.isEmpty() || message.contains(reason), qPrintable(message));
  QFile kept(path);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), old_content);
  // Nothing half-written is left beside it.
  QCOMPARE(
      QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(),
      1);
}

void ScheduleWindowTest::saveOverAFileKeepsItsLinkAndPermissions_data() {
  // Each link's name and what it holds, in the temporary folder, the first
  // saved to; "@" stands for that folder's path. The last leads to "real/kept.csv".
  QTest::addColumn<QStringList>("links");
  QTest::newRow("a link") << QStringList{"link.csv", "@/real/kept.csv"};
  QTest::newRow("a link to a link, each in its own folder, relative")
      << QStringList{"l2.csv", "links/l1.csv", "links/l1.csv", "../real/kept.csv"};
  QTest::newRow("three links") << QStringList{"l3.csv",         "l2.csv",       "l2.csv",
                                              "@/links/l1.csv", "links/l1.csv", "../real/kept.csv"};
}

// A save replaces the file a chain of links leads to, not a link, and the
// file keeps the permissions it had; a new file gets the usual ones.
void ScheduleWindowTest::saveOverAFileKeepsItsLinkAndPermissions() {
  QFETCH(QStringList, links);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("real")) &&
          QDir(folder.path()).mkpath(QStringLiteral("links")));
  const QString file = folder.filePath(QStringLiteral("real/kept.csv"));
  {
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("last week's\n");
  }
  const QFileDevice::Permissions own =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  QVERIFY(QFile::setPermissions(file, own));
  for (qsizetype i = 0; i < links.size(); i += 2) {
    links[i + 1].replace(QLatin1Char('@'), folder.path());
    QVERIFY(symlink(QFile::encodeName(links[i + 1]).constData(),
                    QFile::encodeName(folder.filePath(links[i])).constData()) == 0);
  }
  QVERIFY(schedule->SaveCsvTo(folder.filePath(links.front())));
  for (qsizetype i = 0; i < links.size(); i += 2) {
    const QString link = folder.filePath(links[i]);
    QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
    QCOMPARE(QFile::decodeName(std::filesystem::read_symlink(QFile::encodeName(link).toStdString()).c_str()),
             links[i + 1]);
  }
  QFile saved(file);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QVERIFY(saved.readAll().startsWith("Month,Date,Year,"));
  QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), own);
  // Nothing beside the file or the links but themselves.
  QCOMPARE(QDir(folder.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden).size(), 1);

  const QString fresh = folder.filePath(QStringLiteral("new.csv"));
  QFile like(folder.filePath(QStringLiteral("made as files are.txt")));
  QVERIFY(like.open(QIODevice::WriteOnly));
  like.close();
  QVERIFY(schedule->SaveCsvTo(fresh));
  QCOMPARE(QFileInfo(fresh).permissions(), QFileInfo(like.fileName()).permissions());
  QVERIFY(window.reporter.messages.empty());
}

void ScheduleWindowTest::saveThroughLinksThatLeadNowhereIsRefused_data() {
  QTest::addColumn<int>("links");    // l1 -> l2 -> ... -> l<links>
  QTest::addColumn<bool>("circle");  // the last leads back to l1; else to a file
  QTest::addColumn<QString>("says");
  QTest::newRow("a link to itself") << 1 << true << QStringLiteral("in a circle");
  QTest::newRow("two links in a circle") << 2 << true << QStringLiteral("in a circle");
  QTest::newRow("41 links") << 41 << false << QStringLiteral("more than 40 links");
}

// Links that never reach a file are refused, saying why; no link changes.
void ScheduleWindowTest::saveThroughLinksThatLeadNowhereIsRefused() {
  QFETCH(int, links);
  QFETCH(bool, circle);
  QFETCH(QString, says);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  const auto name = [](int link) { return QStringLiteral("l%1.csv").arg(link); };
  for (int link = 1; link <= links; ++link) {
    const QString target = link < links ? name(link + 1) : circle ? name(1) : QStringLiteral("kept.csv");
    QVERIFY(symlink(QFile::encodeName(target).constData(),
                    QFile::encodeName(folder.filePath(name(link))).constData()) == 0);
  }
  QVERIFY(!schedule->SaveCsvTo(folder.filePath(name(1))));
  QCOMPARE(window.reporter.messages.size(), std::size_t{1});
  QVERIFY2(window.reporter.messages.front().contains(says), qPrintable(window.reporter.messages.front()));
  for (int link = 1; link <= links; ++link) QVERIFY(QFileInfo(folder.filePath(name(link))).isSymLink());
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), links);
}

void ScheduleWindowTest::workbookReadBackFindsDamage_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QString>("says");  // empty: whole
  QTest::newRow("whole") << "none" << QString();
  QTest::newRow("its second half lost") << "cut" << QStringLiteral("no ZIP directory");
  QTest::newRow("a byte of a part changed") << "byte" << QStringLiteral("is damaged");
  QTest::newRow("a part's recorded size wrong") << "size" << QStringLiteral("is damaged");
  QTest::newRow("not a ZIP archive") << "text" << QStringLiteral("no ZIP directory");
  // 64 KiB that unpack to 64 MiB; 1,000 parts of 1 KiB that do to 1 MiB
  // each: more than a workbook of their size holds. One part of 16 KiB
  // recorded 1,000 times, 16 MiB to read.
  QTest::newRow("a part that unpacks to far more than the archive")
      << "bomb" << QStringLiteral("unpack to more than");
  QTest::newRow("parts that together unpack to far more than the archive")
      << "bombs" << QStringLiteral("unpack to more than");
  QTest::newRow("a part recorded many times") << "overlap" << QStringLiteral("over one another");
}

// The check that a workbook was written whole, on a real one and on damaged
// copies; a part cut off as it was written is failedSaveReportsAndKeepsTheOldFile's.
void ScheduleWindowTest::workbookReadBackFindsDamage() {
  QFETCH(QString, damage);
  QFETCH(QString, says);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("schedule.xlsx"));
  QVERIFY(schedule->SaveSpreadsheetTo(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray workbook = file.readAll();
  // The first member's data starts after its 30-byte local header and its name.
  const qsizetype first_data =
      30 + static_cast<unsigned char>(workbook[26]) + static_cast<unsigned char>(workbook[28]);
  if (damage == "cut") workbook.truncate(workbook.size() / 2);
  if (damage == "byte") workbook[first_data + 3] = static_cast<char>(workbook[first_data + 3] ^ 0x55);
  if (damage == "size") {
    // The first central record's uncompressed size, 24 bytes into it.
    const qsizetype first_central = workbook.indexOf(QByteArray("PK\x01\x02", 4));
    QVERIFY(first_central > 0);
    workbook[first_central + 24] = static_cast<char>(workbook[first_central + 24] + 1);
  }
  if (damage == "text") workbook = "Month,Date,Year\r\n";
  if (damage == "bomb") workbook = ZipOfZeros{.size = 64u << 20}.Make();
  if (damage == "bombs") workbook = ZipOfZeros{.size = 1u << 20, .members = 1000}.Make();
  if (damage == "overlap")
    workbook = ZipOfZeros{.size = 16u << 10, .members = 1000, .one_copy = true, .stored = true}.Make();
  const veltrane::ui::SaveResult result = veltrane::ui::CheckWorkbookWhole(workbook);
  QCOMPARE(result.ok(), says.isEmpty());
  QVERIFY2(result.reason().contains(says), qPrintable(result.reason()));
}

void ScheduleWindowTest::killedSavesLeftoversGoWithTheNextSave_data() {
  QTest::addColumn<QString>("suffix");
  QTest::newRow("csv") << "csv";
  QTest::newRow("xlsx, its temporary folder too") << "xlsx";
}

// What a killed save leaves (its staged file beside the target, QSaveFile's
// file of that, the spreadsheet's temporary folder) is known by its name and
// goes with the next save into that folder; another running save's files and
// every other file stay.
void ScheduleWindowTest::killedSavesLeftoversGoWithTheNextSave() {
  QFETCH(QString, suffix);
  // A process that has ended, and one that runs (the one that started these tests).
  const QString dead = EndedProcessId();
  QVERIFY(!dead.isEmpty());
  const QString running = QString::number(getppid());
  const QString self = QString::number(QCoreApplication::applicationPid());

  QTemporaryDir target_folder;
  QTemporaryDir temporary;
  const TemporaryFolderAt temporary_folder(temporary.path());
  // A save's temporary folder is its user's alone.
  const auto make = [](const QString& path) {
    if (path.endsWith('/'))
      return QDir().mkpath(path + "part") &&
             QFile::setPermissions(path,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("part of a schedule") > 0;
  };
  const QString target = "schedule." + suffix;
  const QStringList removed = {
      target_folder.filePath(target + ".veltrane-save-" + dead),
      target_folder.filePath(target + ".veltrane-save-" + dead + ".Ab12Cd"),
      target_folder.filePath("other.pdf.veltrane-save-" + self),
      temporary.filePath("Veltrane-save-" + dead + "-Qz09xY/"),
  };
  const QStringList kept = {
      target_folder.filePath(target + ".veltrane-save-" + running + ".Ab12Cd"),
      target_folder.filePath(target + ".Ab12Cd"),  // not a name of ours
      target_folder.filePath(target + ".backup"),
      target_folder.filePath("notes.veltrane-save-" + dead + ".txt"),
      temporary.filePath("Veltrane-save-" + running + "-Qz09xY/"),
      temporary.filePath("Veltrane-notes/"),
  };
  for (const QString& path : removed + kept) QVERIFY2(make(path), qPrintable(path));
  // One made as a save makes it, by this process.
  QTemporaryDir made_by_a_save(veltrane::ui::TemporaryFolderTemplate(temporary.path()));
  QVERIFY(made_by_a_save.isValid());
  made_by_a_save.setAutoRemove(false);
  QVERIFY(make(made_by_a_save.filePath(QStringLiteral("sheet1.xml"))));
  // A link in a leftover goes with it, alone: what it leads to stays.
  const QString elsewhere = target_folder.filePath(QStringLiteral("elsewhere"));
  const QString elsewheres = elsewhere + QStringLiteral("/tax return.ods");
  QVERIFY(QDir().mkpath(elsewhere) && make(elsewheres));
  QVERIFY(QFile::link(elsewhere, made_by_a_save.filePath(QStringLiteral("elsewhere"))));

  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  const bool saved = suffix == "csv" ? schedule->SaveCsvTo(target_folder.filePath(target))
                                     : schedule->SaveSpreadsheetTo(target_folder.filePath(target));
  QVERIFY(saved);
  QVERIFY(window.reporter.messages.empty());
  for (const QString& path : removed)
    if (!path.contains("Veltrane-save-") || suffix == "xlsx")
      QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
  for (const QString& path : kept) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
  QCOMPARE(QFileInfo::exists(made_by_a_save.path()), suffix != "xlsx");
  QVERIFY(QFileInfo::exists(elsewheres));
  // The save's own staged file and temporary folder are gone too.
  QCOMPARE(QDir(target_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), kept.size() - 2 + 1);
  QCOMPARE(QDir(temporary.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
           suffix == "xlsx" ? 2 : 4);
}

void ScheduleWindowTest::leftoversNotOursStay_data() {
  // What is there: "folder" (named as a temporary folder), "file" (as a
  // staged file) or "link" (as a temporary folder, to a folder of files).
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("another_users");
  QTest::newRow("another user's temporary folder") << "folder" << 0700 << true;
  QTest::newRow("a temporary folder others may enter") << "folder" << 0755 << false;
  QTest::newRow("a temporary folder others may write in") << "folder" << 0770 << false;
  QTest::newRow("another user's staged file") << "file" << 0600 << true;
  QTest::newRow("a link to a folder, named as a temporary folder") << "link" << 0700 << false;
}

// What is named as a killed save's leftovers but cannot be one of ours stays
// where the spreadsheet's save cleans, with all it holds: another user may
// make names like ours in a shared temporary folder such as /tmp.
void ScheduleWindowTest::leftoversNotOursStay() {
  QFETCH(QString, kind);
  QFETCH(int, mode);
  QFETCH(bool, another_users);
  if (another_users && geteuid() != 0)
    QSKIP(
        "Only root can give a file to another user: run the tests as root to check that another user's "
        "leftovers stay.");
  const QString dead = EndedProcessId();
  QVERIFY(!dead.isEmpty());
  // The folder is both the temporary one and the save's.
  QTemporaryDir folder;
  QTemporaryDir victims;
  const TemporaryFolderAt temporary(folder.path());
  const QString name =
      kind == "file" ? "schedule.xlsx.veltrane-save-" + dead : "Veltrane-save-" + dead + "-Qz09xY";
  const QString path = folder.filePath(name);
  const QString held = (kind == "link" ? victims.path() : path) + QStringLiteral("/part/tax return.ods");
  if (kind == "link") QVERIFY(QFile::link(victims.path(), path));
  if (kind != "file") {
    QVERIFY(QDir().mkpath(QFileInfo(held).absolutePath()));
    QFile file(held);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("owed") > 0);
  } else {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("part of a schedule") > 0);
  }
  if (kind != "link") QVERIFY(chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0);
  constexpr uid_t kNobody = 65534;
  if (another_users) QVERIFY(chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);

  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QVERIFY(schedule->SaveSpreadsheetTo(folder.filePath(QStringLiteral("schedule.xlsx"))));
  QVERIFY(window.reporter.messages.empty());
  QVERIFY2(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), qPrintable(path));
  if (kind != "file") QVERIFY2(QFileInfo::exists(held), qPrintable(held));
}

void ScheduleWindowTest::longNamesSave_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QString>("name");  // without the suffix
  // The longest a name may be is 255 bytes, its suffix among them.
  for (const char* suffix : {"csv", "xlsx", "pdf"})
    QTest::addRow("%s, 250 bytes", suffix)
        << suffix << QString(250 - 1 - static_cast<int>(qstrlen(suffix)), QLatin1Char('a'));
  QTest::newRow("csv, 255 bytes") << "csv" << QString(251, QLatin1Char('a'));
  // Three bytes a character in UTF-8, four (two UTF-16 units) for the coin.
  QTest::newRow("csv, 83 Japanese characters, 253 bytes") << "csv" << QString(83, QChar(0x8fd4));
  QTest::newRow("csv, two letters and 82 Japanese characters, 252 bytes")
      << "csv" << QStringLiteral("ab") + QString(82, QChar(0x8fd4));
  QString coins;
  for (int i = 0; i < 62; ++i) coins += QString::fromUcs4(U"\U0001FA99", 1);
  QTest::newRow("xlsx, 62 coins, 253 bytes") << "xlsx" << coins;
}

// A file may have as long a name as the file system takes: what a save
// writes on its way has a shorter one.
void ScheduleWindowTest::longNamesSave() {
  QFETCH(QString, suffix);
  QFETCH(QString, name);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  const QString path = folder.filePath(name + QLatin1Char('.') + suffix);
  QVERIFY(QFile::encodeName(QFileInfo(path).fileName()).size() <= 255);
  const bool saved = suffix == "csv"   ? schedule->SaveCsvTo(path)
                     : suffix == "pdf" ? schedule->SavePdfTo(path)
                                       : schedule->SaveSpreadsheetTo(path);
  QVERIFY2(saved, window.reporter.messages.empty() ? "" : qPrintable(window.reporter.messages.front()));
  QVERIFY(QFileInfo(path).size() > 0);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void ScheduleWindowTest::pdfHoldsTheWholeTable_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("years");
  QTest::addColumn<QString>("paper");
  QTest::addColumn<QString>("rate_text");
  QTest::newRow("en_US, 30 years, Letter") << "en_US"
                                           << "100000"
                                           << "30"
                                           << "letter"
                                           << "6%";
  QTest::newRow("de_DE, 30 years, A4") << "de_DE"
                                       << "100.000"
                                       << "30"
                                       << "A4"
                                       << "6\u00A0%";
  // Canada uses Letter as the United States do, not the A4 of most countries.
  QTest::newRow("en_CA, 1 year, Letter") << "en_CA"
                                         << "100000"
                                         << "1"
                                         << "letter"
                                         << "6%";
  QTest::newRow("en_US, 1 year, two pages at most") << "en_US"
                                                    << "100000"
                                                    << "1"
                                                    << "letter"
                                                    << "6%";
}

void ScheduleWindowTest::pdfHoldsTheWholeTable() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, years);
  QFETCH(QString, paper);
  QFETCH(QString, rate_text);
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    QFAIL("pdfinfo and pdftotext are not installed (poppler-utils, scripts/packages.txt)");
  Window window(locale.toLatin1().constData(), amount);
  window.Compute(amount, QStringLiteral("6"), years);
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
  QVERIFY(schedule->SavePdfTo(path));

  const QString info = Run(QStringLiteral("pdfinfo"), {path});
  const QRegularExpressionMatch pages_line =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  QVERIFY2(pages_line.hasMatch(), qPrintable(info));
  const int pages = pages_line.captured(1).toInt();
  QVERIFY2(info.contains(QStringLiteral("(%1)").arg(paper)), qPrintable(info));
  const veltrane::PaymentSchedule core = window.CoreSchedule(*schedule);
  const int rows = static_cast<int>(core.rows.size());
  QVERIFY2(rows <= 12 ? pages <= 2 : pages > 1, qPrintable(info));

  // Each page its number and the table's header row; the first page may
  // have none where the years under the chart fill it.
  for (int page = 1; page <= pages; ++page) {
    const QString text = Run(QStringLiteral("pdftotext"), {"-layout", "-f", QString::number(page), "-l",
                                                           QString::number(page), path, "-"});
    const bool header =
        QRegularExpression(
            QStringLiteral("Month\\s+Date\\s+Year\\s+Payment\\s+Interest\\s+Principal\\s+Balance"))
            .match(text)
            .hasMatch();
    QVERIFY2(header || (page == 1 && pages > 1),
             qPrintable(QStringLiteral("page %1 has no header row:\n%2").arg(page).arg(text)));
    QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)), qPrintable(text));
  }
  // Every row once, in order, each column the core's figure.
  const QString all = PdfText(path);
  const QStringList lines = RowLines(all);
  QCOMPARE(lines.size(), rows);
  for (int i = 0; i < rows; ++i) {
    const QStringList expected = RowTexts(core, static_cast<std::size_t>(i), window.locale);
    QVERIFY2(
        LineOf(expected, Shown::kInPdf).match(lines[i]).hasMatch(),
        qPrintable(QStringLiteral("row %1 reads \"%2\", not %3").arg(i).arg(lines[i], expected.join(" | "))));
  }
  // The summary, each figure from the rows.
  for (const QStringList& line : SummaryOfRows(core, rate_text, window.locale))
    QVERIFY2(HasSummaryLine(all, line), qPrintable(line.join(": ") + " is not in\n" + all.left(1500)));
}

void ScheduleWindowTest::scheduleReadsAlikeEverywhere_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  // 1,200 months: the months past 999 are grouped.
  QTest::newRow("en_US") << "en_US"
                         << "100000";
  QTest::newRow("de_DE") << "de_DE"
                         << "100.000";
}

// The same loan's heading, summary and rows read the same in the window's
// table and summary, in `veltrane --schedule` and in the PDF.
void ScheduleWindowTest::scheduleReadsAlikeEverywhere() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  Window window(locale.toLatin1().constData(), amount);
  window.Compute(amount, QStringLiteral("6"), QStringLiteral("100"));
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  const ScheduleTableModel& model = Window::Model(*schedule);
  QCOMPARE(model.rowCount(), 1200);
  QCOMPARE(model.data(model.index(999, 0)).toString(),
           locale == "de_DE" ? QStringLiteral("1.000") : QStringLiteral("1,000"));
  const QString heading = schedule->findChild<QLabel*>(QStringLiteral("heading"))->text();
  const QList<QStringList> summary = SummaryShown(*schedule);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANGUAGE"}) environment.remove(name);
  environment.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
  const QStringList terminal =
      Run(QStringLiteral(VELTRANE_PROGRAM),
          {"--amount", amount, "--rate", "6", "--years", "100", "--schedule"}, environment)
          .split(QLatin1Char('\n'));
  // QStringList::indexOf matches the whole line.
  // The terminal also gives each payment's date, after its month.
  const qsizetype header =
      terminal.indexOf(QRegularExpression(QStringLiteral("\\s*Month\\s+Date\\s+Year\\s.*")));
  QVERIFY2(header > 0, qPrintable(terminal.mid(0, 12).join('\n')));
  // The terminal's is plain text: the same words without the window's direction marks.
  QCOMPARE(terminal.first(), QString::fromStdString(veltrane::PlainText(heading.toStdString())));
  // The heading, the summary, a blank line, the note on the dates, a blank line, the header.
  QCOMPARE(header - 4, summary.size());
  for (qsizetype i = 0; i < summary.size(); ++i)
    QVERIFY2(LineOf(summary[i]).match(terminal[i + 1]).hasMatch(),
             qPrintable(terminal[i + 1] + " is not " + summary[i].join(": ")));

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
  QVERIFY(schedule->SavePdfTo(path));
  const QString pdf = PdfText(path);
  QVERIFY2(
      QRegularExpression(QStringLiteral("^\\s*") + Pattern(heading, Shown::kInPdf) + QStringLiteral("\\s*$"),
                         QRegularExpression::MultilineOption)
          .match(pdf)
          .hasMatch(),
      qPrintable(pdf.left(1000)));
  for (const QStringList& line : summary) QVERIFY2(HasSummaryLine(pdf, line), qPrintable(line.join(": ")));
  const QStringList pdf_rows = RowLines(pdf);
  QCOMPARE(pdf_rows.size(), 1200);

  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
      cells.append(model.data(model.index(row, column)).toString());
    const QString& line = terminal[header + 1 + row];
    QVERIFY2(LineOf(cells).match(line).hasMatch(),
             qPrintable(QStringLiteral("row %1: the terminal's \"%2\", the table's %3")
                            .arg(row)
                            .arg(line, cells.join(" | "))));
    QVERIFY2(LineOf(cells, Shown::kInPdf).match(pdf_rows[row]).hasMatch(),
             qPrintable(QStringLiteral("row %1: the PDF's \"%2\", the table's %3")
                            .arg(row)
                            .arg(pdf_rows[row], cells.join(" | "))));
  }
}

void ScheduleWindowTest::saveButtonsAskWhereThenWrite_data() {
  QTest::addColumn<QString>("button");
  // `typed` is the name given in the dialog and `written` the file that must then exist. Where
  // `typed` has no suffix, the one of the button's format has to be added.
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QByteArray>("starts_with");
  QTest::newRow("CSV") << "saveCsv"
                       << "loan.csv"
                       << "loan.csv" << QByteArray("Month,Date,Year,");
  QTest::newRow("CSV, the suffix added") << "saveCsv"
                                         << "loan"
                                         << "loan.csv" << QByteArray("Month,Date,Year,");
  QTest::newRow("PDF") << "savePdf"
                       << "loan.pdf"
                       << "loan.pdf" << QByteArray("%PDF-");
  // A workbook is a ZIP archive.
  QTest::newRow("spreadsheet, the suffix added") << "saveSpreadsheet"
                                                 << "loan"
                                                 << "loan.xlsx" << QByteArray("PK\x03\x04");
}

void ScheduleWindowTest::saveButtonsAskWhereThenWrite() {
  QFETCH(QString, button);
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QFETCH(QByteArray, starts_with);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  bool answered = false;
  // The dialog is modal: answer it from the event loop it runs.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    answered = dialog->acceptMode() == QFileDialog::AcceptSave;
    dialog->setDirectory(folder.path());
    dialog->selectFile(folder.filePath(typed));
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. It is virtual,
    // so QFileDialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  });
  QTest::mouseClick(schedule->findChild<QPushButton*>(button), Qt::LeftButton);
  QVERIFY2(answered, "no save dialog was shown");
  QFile file(folder.filePath(written));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
  QVERIFY(file.readAll().startsWith(starts_with));
  QVERIFY(window.reporter.messages.empty());
}

void ScheduleWindowTest::saveDialogOffersAFolderThatExists_data() {
  QTest::addColumn<bool>("documents");     // whether ~/Documents exists
  QTest::addColumn<QString>("last_save");  // none, kept, removed since, or kept over a reopened window
  QTest::addColumn<QString>("offered");    // home, documents or last
  QTest::newRow("no Documents: home") << false << "none"
                                      << "home";
  QTest::newRow("Documents") << true << "none"
                             << "documents";
  QTest::newRow("the folder saved to last") << true << "kept"
                                            << "last";
  QTest::newRow("the folder saved to last, the window reopened") << true << "reopened"
                                                                 << "last";
  QTest::newRow("the folder saved to last, removed since") << true << "removed"
                                                           << "documents";
  QTest::newRow("saved to a folder removed since, no Documents") << false << "removed"
                                                                 << "home";
}

void ScheduleWindowTest::saveDialogOffersAFolderThatExists() {
  QFETCH(bool, documents);
  QFETCH(QString, last_save);
  QFETCH(QString, offered);
  // Made before the main window and so destroyed after it: the windows see the temporary home for
  // as long as they live.
  const TemporaryHome home(documents);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QString last_folder = home.path() + "/saved here";
  if (last_save != "none") {
    QVERIFY(QDir().mkpath(last_folder));
    // A save that succeeds is what makes its folder the last one, so this is done before the
    // dialog is asked for.
    QVERIFY(schedule->SaveCsvTo(last_folder + "/earlier.csv"));
    if (last_save == "removed") QVERIFY(QDir(last_folder).removeRecursively());
    if (last_save == "reopened") {
      // `schedule` is left dangling once the window is deleted, so a QPointer watches for that and
      // `schedule` is set again only afterwards. The new window has to offer the same folder,
      // which means that the folder is remembered outside the window that was closed.
      QPointer<ScheduleWindow> closed = schedule;
      schedule->close();
      QTRY_VERIFY(closed.isNull());  // deleted on close
      schedule = window.OpenSchedule();
      QVERIFY(schedule != nullptr);
    }
  }
  const QString folder = offered == "home"        ? home.path()
                         : offered == "documents" ? home.path() + "/Documents"
                                                  : last_folder;

  // The earlier save was a CSV file, yet both buttons have to offer its folder: the last folder is
  // shared by the formats.
  for (const char* button : {"saveCsv", "savePdf"}) {
    QString directory;
    QStringList files;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      directory = dialog->directory().absolutePath();
      files = dialog->selectedFiles();
      // Cancelled, so nothing is written and the first button's dialog does not change the folder
      // the second one is expected to offer.
      dialog->reject();
    });
    QTest::mouseClick(schedule->findChild<QPushButton*>(button), Qt::LeftButton);
    const QString suffix = QString::fromLatin1(button).endsWith("Csv") ? ".csv" : ".pdf";
    // If no dialog came up, `directory` is still empty and the comparison fails here.
    QCOMPARE(directory, folder);
    QCOMPARE(files, QStringList{folder + "/Payment schedule" + suffix});
  }
  QVERIFY(window.reporter.messages.empty());
}

// 300000 at 6.1 % for 30 years with a 4000 fee: the comparison's column and
// the terminal's offer summary name each figure alike ("Total paid" is all
// that is paid, fees included; "Cost over the whole term" the interest and
// fees); without the fee, the column, the terminal, the PDF and the
// spreadsheet give each name one figure; and no figure goes by two names.
void ScheduleWindowTest::eachFigureHasOneNameEverywhere() {
  Window window("en_US", QStringLiteral("300000"), QStringLiteral("6.1"), QStringLiteral("30"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANGUAGE"}) environment.remove(name);
  environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
  const QStringList loan = {"--amount", "300000", "--rate", "6.1", "--years", "30", "--schedule"};
  const auto terminal = [&](const QStringList& more) {
    const QString text = Run(QStringLiteral(VELTRANE_PROGRAM), loan + more, environment);
    return LabelledFigures(text.left(text.indexOf(QStringLiteral("\n\n"))));
  };
  const QMap<QString, QString> terminal_fee = terminal({"--fees", "4000"});
  const QMap<QString, QString> terminal_plain = terminal({});

  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QTemporaryDir folder;
  const QString pdf_path = folder.filePath(QStringLiteral("schedule.pdf"));
  const QString xlsx_path = folder.filePath(QStringLiteral("schedule.xlsx"));
  QVERIFY(schedule->SavePdfTo(pdf_path));
  QVERIFY(schedule->SaveSpreadsheetTo(xlsx_path));
  const QMap<QString, QString> pdf =
      LabelledFigures(Run(QStringLiteral("pdftotext"), {"-layout", "-f", "1", "-l", "1", pdf_path, "-"}));
  const QMap<QString, QString> spreadsheet = SpreadsheetFigures(xlsx_path);
  schedule->close();

  OfferComparisonWindow* comparison = window.OpenComparison();
  QVERIFY(comparison != nullptr);
  QLineEdit* fee = nullptr;
  for (QLineEdit* entry : comparison->findChildren<QLineEdit*>())
    if (entry->accessibleName() == QStringLiteral("Offer A upfront fee")) fee = entry;
  QVERIFY(fee != nullptr);
  fee->setText(QStringLiteral("4000"));
  const QMap<QString, QString> column_fee = ColumnFigures(*comparison);
  fee->clear();
  const QMap<QString, QString> column_plain = ColumnFigures(*comparison);

  QCOMPARE(column_fee.value(QStringLiteral("Total paid")), QStringLiteral("$658,477.49"));
  QCOMPARE(terminal_plain.value(QStringLiteral("Total paid")), QStringLiteral("$654,477.49"));
  for (const char* name : {"Monthly payment", "Payments", "Total paid", "Total interest",
                           "Cost over the whole term", "APR", "APRC"}) {
    const QString label = QString::fromLatin1(name);
    QVERIFY2(column_fee.contains(label) && terminal_fee.contains(label), name);
    QCOMPARE(terminal_fee.value(label), column_fee.value(label));
  }
  for (const char* name : {"Monthly payment", "Payments", "Total paid", "Total interest"}) {
    const QString label = QString::fromLatin1(name);
    const QString figure = column_plain.value(label);
    QVERIFY2(!figure.isEmpty(), name);
    QCOMPARE(terminal_plain.value(label), figure);
    QCOMPARE(pdf.value(label), figure);
    QCOMPARE(spreadsheet.value(label), PlainFigure(figure));
  }
  // No money figure by two names in the window and the terminal: with the
  // fee, no two of the loan's figures are the same amount. (Without fees,
  // the interest is the cost over the whole term.)
  QMap<QString, QString> name_of;
  for (const QMap<QString, QString>* output : {&column_fee, &terminal_fee})
    for (auto figure = output->cbegin(); figure != output->cend(); ++figure) {
      if (!figure.value().startsWith(QLatin1Char('$'))) continue;
      const QString named = name_of.value(figure.value(), figure.key());
      QVERIFY2(named == figure.key(), qPrintable(figure.value() + ": " + named + " and " + figure.key()));
      name_of.insert(figure.value(), figure.key());
    }
}

QTEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"
