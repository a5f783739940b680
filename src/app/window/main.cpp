#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include "platform/memory_release.h"
#include "platform/random.h"
#include "shell/qt_translations.h"
#include "shell/single_instance.h"
#include "shell/text_table.h"
#include "window/application_identity.h"
#include "window/editor_window.h"
#include "window/main_window.h"
#include "window/splash.h"

using namespace vexa::app;

namespace {

// Where each named control lies in a picture of `shown`, one
// "NAME<TAB>X<TAB>Y<TAB>W<TAB>H" line each, for painting the tutorial's arrows
// onto it (data/tutorial/make-tutorial-pictures.sh).
void writeWidgetMap(const QWidget& shown, const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    for (const QWidget* w : shown.findChildren<QWidget*>()) {
        // Windows of their own (the tutorial, a dialog) are not in the picture.
        if (w->objectName().isEmpty() || !w->isVisible() || w->window() != shown.window())
            continue;
        const QPoint at = w->mapTo(&shown, QPoint(0, 0));
        out << w->objectName() << '\t' << at.x() << '\t' << at.y() << '\t' << w->width() << '\t' << w->height()
            << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    vexa::platform::releaseLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    nameApplication();
    QStringList args = QApplication::arguments().mid(1);
    // `vexa --edit PICTURE`: the picture is added and opens in the editor
    // (for a file manager's "open with", and for looking at the editor).
    // A document named there opens with its first picture in the editor.
    QString editPicture;
    if (args.size() == 2 && args.first() == QLatin1String("--edit")) {
        editPicture = QFileInfo(args.last()).absoluteFilePath();
        args = {editPicture};
    }
    // A document is handed to the window (or to the one already running);
    // pictures and music named instead are added as if dropped on it.
    const bool namesDocument =
        !args.isEmpty() && QFileInfo(args.first()).suffix().toLower().startsWith(QLatin1String("pad"));
    const QString document = namesDocument ? QFileInfo(args.first()).absoluteFilePath() : QString();

    // One window per user: a later start hands its document or its files
    // over and ends. When the socket cannot be used at all, this one simply
    // runs alone.
    SingleInstance instance;
    if (!instance.listen()) {
        QStringList files;
        for (const QString& arg : args)
            files << QFileInfo(arg).absoluteFilePath();
        const QString socket = SingleInstance::defaultSocketPath();
        if (namesDocument || files.isEmpty() ? SingleInstance::handOver(socket, document)
                                             : SingleInstance::handOverFiles(socket, files))
            return 0;
    }

    vexa::platform::seedRandomFromClock();
    TextTable::setCurrent(TextTable::load(TextTable::installedLanguageFile()));
    // Standard buttons and file dialogs in the interface's language.
    installQtTranslations(interfaceLocale(TextTable::installedLanguageFile()));

    // No splash when a document was named: the user wants it at once.
    Splash* splash = nullptr;
    if (args.isEmpty()) {
        splash = new Splash(true);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->play();
        QApplication::processEvents();
    }

    MainWindow window(document);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &MainWindow::raiseFromHandOver);
    QObject::connect(&instance, &SingleInstance::documentHandedOver, &window, &MainWindow::openHandedOver);
    QObject::connect(&instance, &SingleInstance::filesHandedOver, &window, &MainWindow::addHandedOver);
    window.show();
    if (!editPicture.isEmpty() && namesDocument)
        window.editFirstPictureWhenOpened();
    else if (!editPicture.isEmpty())
        QTimer::singleShot(0, &window, [&window, editPicture] { window.addAndEdit(editPicture); });
    else if (!namesDocument && !args.isEmpty())
        QTimer::singleShot(0, &window, [&window, args] { window.addMediaFiles(args); });
    if (splash) {
        splash->raise();
        QTimer::singleShot(4500, splash, &QWidget::close);
    }
    // For looking at the window without a desktop (see tools/window-screenshot.sh).
    const QString screenshot = qEnvironmentVariable("VEXA_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(2500, &window, [&window, screenshot] {
            // A modal window (the player, a dialog) or the editor, when one is
            // open, is what is looked at.
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                shown = window.editor() ? static_cast<QWidget*>(window.editor()) : &window;
            shown->grab().save(screenshot);
            writeWidgetMap(*shown, qEnvironmentVariable("VEXA_SCREENSHOT_MAP"));
            QApplication::exit(0);
        });
    }
    return app.exec();
}
