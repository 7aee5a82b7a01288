// The floor for the start-up and click benchmarks: a bare Qt Widgets window
// with the same nine controls as Veltrane's, at the same places and in a
// window of the same size, but nothing else: no locale, no calculation, no
// custom font and no icon. What it costs to open is what the toolkit costs.
// Its button shows the amount typed in the result's label ("$100000"), so a
// click costs a label's update and nothing more.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace {

// Places in pixels at 96 dots per inch (a fifteenth of the layout's twips).
constexpr QRect kComputeButton{240, 96, 145, 25};
constexpr QRect kYearsEntry{128, 96, 81, 25};
constexpr QRect kRateEntry{128, 56, 81, 25};
constexpr QRect kAmountEntry{128, 16, 81, 25};
constexpr QRect kResultCaption{272, 24, 81, 13};
constexpr QRect kResult{272, 48, 81, 33};
constexpr QRect kYearsCaption{40, 96, 79, 13};
constexpr QRect kRateCaption{60, 56, 59, 13};
constexpr QRect kAmountCaption{56, 16, 63, 13};

void AddLabel(QWidget& window, const char* caption, const QRect& place) {
  auto* label = new QLabel(QString::fromLatin1(caption), &window);
  label->setGeometry(place);
}

QLineEdit* AddEntry(QWidget& window, const QRect& place) {
  auto* entry = new QLineEdit(&window);
  entry->setGeometry(place);
  return entry;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(439, 147);

  auto* button = new QPushButton(QStringLiteral("Compute Monthly Payment"), &window);
  button->setGeometry(kComputeButton);
  AddEntry(window, kYearsEntry);
  AddEntry(window, kRateEntry);
  QLineEdit* amount = AddEntry(window, kAmountEntry);
  AddLabel(window, "Monthly Payment", kResultCaption);
  auto* result = new QLabel(&window);
  result->setGeometry(kResult);
  result->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  AddLabel(window, "Number of Years", kYearsCaption);
  AddLabel(window, "Annual Rate", kRateCaption);
  AddLabel(window, "Loan Amount", kAmountCaption);

  QObject::connect(button, &QPushButton::clicked, result,
                   [amount, result] { result->setText(QLatin1Char('$') + amount->text()); });

  window.show();
  return QApplication::exec();
}
