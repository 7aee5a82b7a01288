// What screen readers are to be told of the faults marked on a window's
// fields. A field's mark writes its fault into the field's accessible
// description, which Qt 6.4 sends to screen readers without its text, so
// that Orca 43 says nothing of it (see screen_reader_announcer.h). The
// window's announcer speaks this news instead, once the typing pauses: a
// field's fault when it comes or changes ("Extra every year, amount: The
// extra paid every year “abc” cannot be read."), and its mending
// ("Extra every year, amount: corrected.").
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace veltrane::ui {

class FieldFaultSpeech final : public QObject {
  Q_OBJECT

 public:
  explicit FieldFaultSpeech(QObject* parent = nullptr);

  // The fault now marked on `field`, none where `message` is empty. Each
  // marking of all the fields may come at each keystroke.
  void Mark(QWidget& field, const QString& message);

  // A sentence for each field whose fault is not the one last told, in the
  // order the fields were first marked; those told are then the ones marked.
  // A field named by its accessible name, or by its nearest named parent's.
  QStringList TakeNews();

 private:
  struct Field {
    QPointer<QWidget> widget;
    QString marked;
    QString told;
  };
  std::vector<Field> fields_;
};

}  // namespace veltrane::ui
