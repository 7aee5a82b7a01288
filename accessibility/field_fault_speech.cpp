/*
 * Holds two texts for each field, the fault last marked and the fault last told, and makes news of
 * their difference, so marks repeated or undone between two TakeNews calls say nothing.
 */
#include "accessibility/field_fault_speech.h"

#include <algorithm>

namespace veltrane::ui {
namespace {

QString NameOf(const QWidget& field) {
  for (const QWidget* named = &field; named != nullptr; named = named->parentWidget())
    if (!named->accessibleName().isEmpty()) return named->accessibleName();
  return QString();
}

// A message ends its sentence, whether or not the core ended it.
QString Sentence(const QString& text) {
  return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

}  // namespace

FieldFaultSpeech::FieldFaultSpeech(QObject* parent) : QObject(parent) {}

void FieldFaultSpeech::Mark(QWidget& field, const QString& message) {
  // Fields gone (a one-off row removed) leave no news.
  std::erase_if(fields_, [](const Field& known) { return known.widget.isNull(); });
  auto known =
      std::find_if(fields_.begin(), fields_.end(), [&field](const Field& at) { return at.widget == &field; });
  if (known == fields_.end()) {
    // A field never at fault gets no entry, so it is never told as corrected.
    if (message.isEmpty()) return;
    fields_.push_back({&field, message, QString()});
    return;
  }
  known->marked = message;
}

QStringList FieldFaultSpeech::TakeNews() {
  QStringList news;
  for (Field& field : fields_) {
    // A widget may be destroyed after its last Mark, hence the null test before NameOf
    // dereferences it.
    if (field.widget.isNull() || field.marked == field.told) continue;
    const QString name = NameOf(*field.widget);
    news.append(field.marked.isEmpty() ? tr("%1: corrected.").arg(name)
                                       : tr("%1: %2").arg(name, Sentence(field.marked)));
    field.told = field.marked;
  }
  // A mended field is dropped once told; its next fault is appended after the fields still kept.
  std::erase_if(fields_, [](const Field& field) {
    return field.widget.isNull() || (field.marked.isEmpty() && field.told.isEmpty());
  });
  return news;
}

}  // namespace veltrane::ui
