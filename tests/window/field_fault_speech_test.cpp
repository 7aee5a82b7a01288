// What the fault news tells between two pauses of the typing: each field's
// fault once, again when it changes, its mending, and nothing of a fault
// come and gone between two pauses or of a field removed.
#include <memory>

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "accessibility/field_fault_speech.h"

using veltrane::ui::FieldFaultSpeech;

namespace {

// One pause's markings of the two fields "Amount" and "Start"; an entry
// that is null leaves its field unmarked this time.
struct Marks {
  const char* amount;
  const char* start;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Marks>)

class FieldFaultSpeechTest final : public QObject {
  Q_OBJECT

 private slots:
  void tellsEachChangeOnce_data();
  void tellsEachChangeOnce();
  void fieldRemovedIsNotTold();
};

void FieldFaultSpeechTest::tellsEachChangeOnce_data() {
  QTest::addColumn<QList<QList<Marks>>>("pauses");  // each pause, its markings in turn
  QTest::addColumn<QList<QStringList>>("told");     // after each pause
  const QList<Marks> clean{{"", ""}};
  QTest::newRow("a fault, kept, then mended")
      << QList<QList<Marks>>{{{"bad", ""}}, {{"bad", ""}}, clean}
      << QList<QStringList>{{"Amount: bad."}, {}, {"Amount: corrected."}};
  QTest::newRow("told again when it changes")
      << QList<QList<Marks>>{{{"“a” is bad.", ""}}, {{"“ab” is bad.", ""}}}
      << QList<QStringList>{{"Amount: “a” is bad."}, {"Amount: “ab” is bad."}};
  QTest::newRow("come and gone while typing")
      << QList<QList<Marks>>{{{"bad", ""}, {"", ""}}} << QList<QStringList>{{}};
  QTest::newRow("the last marking of a pause")
      << QList<QList<Marks>>{{{"a", ""}, {"ab", ""}, {"abc", ""}}} << QList<QStringList>{{"Amount: abc."}};
  QTest::newRow("two fields in the order first marked")
      << QList<QList<Marks>>{{{"", "late"}, {"bad", "late"}}, {{"", ""}}}
      << QList<QStringList>{{"Start: late.", "Amount: bad."}, {"Start: corrected.", "Amount: corrected."}};
}

void FieldFaultSpeechTest::tellsEachChangeOnce() {
  QFETCH(QList<QList<Marks>>, pauses);
  QFETCH(QList<QStringList>, told);
  QWidget window;
  auto* amount = new QLineEdit(&window);
  amount->setAccessibleName(QStringLiteral("Amount"));
  // A field without a name of its own is named by its nearest named parent's.
  auto* start_box = new QWidget(&window);
  start_box->setAccessibleName(QStringLiteral("Start"));
  auto* start = new QLineEdit(start_box);
  FieldFaultSpeech speech;
  for (qsizetype pause = 0; pause < pauses.size(); ++pause) {
    for (const Marks& marks : pauses[pause]) {
      speech.Mark(*amount, QString::fromUtf8(marks.amount));
      speech.Mark(*start, QString::fromUtf8(marks.start));
    }
    QCOMPARE(speech.TakeNews(), told[pause]);
  }
  QCOMPARE(speech.TakeNews(), QStringList());
}

void FieldFaultSpeechTest::fieldRemovedIsNotTold() {
  FieldFaultSpeech speech;
  auto field = std::make_unique<QLineEdit>();
  field->setAccessibleName(QStringLiteral("One-off amount"));
  speech.Mark(*field, QStringLiteral("bad"));
  QCOMPARE(speech.TakeNews(), QStringList{"One-off amount: bad."});
  field.reset();  // its row removed while at fault: no "corrected", no crash
  QLineEdit other;
  speech.Mark(other, QString());
  QCOMPARE(speech.TakeNews(), QStringList());
}

QTEST_MAIN(FieldFaultSpeechTest)
#include "field_fault_speech_test.moc"
