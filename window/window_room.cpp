// The window's library: its one object, which the program's start finds
// through Qt's plugin loader.
#include "window/window_room.h"

#include <QApplication>
#include <QObject>

#include "window/application.h"
#include "window/catalogue_translator.h"
#include "window/error_reporter.h"
#include "window/main_window.h"

namespace veltrane::ui {

class WindowRoomPlugin final : public QObject, public WindowRoom {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VELTRANE_WINDOW_ROOM_IID)
  Q_INTERFACES(veltrane::ui::WindowRoom)

 public:
  std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) override {
    return std::make_unique<QApplication>(argc, argv);
  }

  int ShowWindow(const LocaleNames& names) override {
    DescribeApplication();
    // The texts in the first of the user's message languages that has a
    // catalogue, the windows laid out in its direction.
    const Catalogue catalogue = ReadCatalogue(names.languages, CatalogueFolder().toStdString());
    CatalogueTranslator translator(catalogue);
    QCoreApplication::installTranslator(&translator);
    // Qt's own texts (its contexts' messages) too, where Qt has the language.
    QTranslator qt_translator;
    if (LoadQtTranslation(catalogue, qt_translator)) QCoreApplication::installTranslator(&qt_translator);
    QGuiApplication::setLayoutDirection(LayoutDirectionOf(catalogue));
    // The locale's conventions are read from ICU at the first computation;
    // should that fail, the reporter says so then, like any other failure.
    MessageBoxReporter reporter;
    Form1 window(Locale::FromNames(names.numeric, names.monetary).WithCatalogue(catalogue), reporter);
    window.show();
    return QApplication::exec();
  }
};

}  // namespace veltrane::ui

#include "window_room.moc"
