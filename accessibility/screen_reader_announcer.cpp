#include "accessibility/screen_reader_announcer.h"

#include "accessibility/accessible_roles.h"

namespace veltrane::ui {
namespace {

// A class of its own, so that its role is asked of this program before Qt
// takes it for any other widget.
class Notice final : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
};

}  // namespace

ScreenReaderAnnouncer::ScreenReaderAnnouncer(QWidget* parent, const QString& what)
    : QWidget(parent), notice_(new Notice(this)) {
  InstallAccessibleRoles();
  setObjectName(what + QStringLiteral("Announcer"));
  notice_->setObjectName(what + QStringLiteral("Notice"));
  SetAccessibleRole(*this, AccessibleRole::kStatusBar);
  SetAccessibleRole(*notice_, AccessibleRole::kNotification);
  // One pixel, drawn with nothing, under the other controls: a screen reader
  // takes a widget without room for one that is not shown.
  setGeometry(0, 0, 1, 1);
  notice_->setGeometry(0, 0, 1, 1);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_->hide();
  lower();
}

void ScreenReaderAnnouncer::Announce(const QString& message) {
  // Showing the notice again is what is spoken, even when the message is the
  // one spoken last (the same payment computed twice).
  notice_->hide();
  notice_->setAccessibleName(message);
  notice_->show();
}

}  // namespace veltrane::ui

#include "screen_reader_announcer.moc"
