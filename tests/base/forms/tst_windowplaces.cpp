#include "data/Unit_Platform.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_WindowPlaces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <memory>

namespace {
const QString FormName = QStringLiteral("Form_Test_Placed");

std::unique_ptr<QDialog> fForm(QWidget *parent, const QSize &size = {300, 200})
{
    auto form = std::make_unique<QDialog>(parent);
    form->setObjectName(FormName);
    form->resize(size);
    return form;
}
// Sizes its form when the form is shown, as forms that fit their contents do.
class ResizeOnShow : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) static_cast<QWidget *>(watched)->resize(500, 400);
        return false;
    }
};
} // namespace

class tst_WindowPlaces : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> mainWindow;

private Q_SLOTS:
    // Under each shipped style a drop-down list opens below its box as a plain list, whatever its current
    // entry, so one click on the screen takes the same row each time.
    void listsDropBelow_data()
    {
        QTest::addColumn<QString>("style");
        for (const char *style : {"", "Light", "Sky", "Windows10Dark"})
            QTest::newRow(*style ? style : "none") << QString::fromLatin1(style);
    }
    void listsDropBelow()
    {
        QFETCH(QString, style);
        pInstallListStyle();
        QString sheet;
        if (!style.isEmpty()) {
            QFile file(qEnvironmentVariable("TARVANEL_SOURCE_DIR") + QStringLiteral("/styles/") + style +
                       QStringLiteral(".qss"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            sheet = QString::fromUtf8(file.readAll());
        }
        qApp->setStyleSheet(sheet);
        QWidget window;
        window.setGeometry(200, 150, 400, 300);
        auto *combo = new QComboBox(&window);
        combo->setGeometry(20, 20, 200, 28);
        for (int i = 1; i <= 12; ++i)
            combo->addItem(QStringLiteral("ردیف %1").arg(i));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<int> tops;
        for (int current : {0, 6, 11}) {
            combo->setCurrentIndex(current);
            combo->showPopup();
            QWidget *popup = combo->view()->window();
            QTRY_VERIFY(popup->isVisible());
            tops << popup->geometry().top();
            QVERIFY2(popup->geometry().top() >= combo->mapToGlobal(QPoint(0, combo->height())).y() - 2,
                     qPrintable(QString::number(popup->geometry().top())));
            QCOMPARE(QString::fromLatin1(combo->view()->itemDelegate()->metaObject()->className()),
                     QStringLiteral("QComboBoxDelegate"));
            combo->hidePopup();
        }
        QCOMPARE(tops.at(0), tops.at(2));
        qApp->setStyleSheet(QString());
    }

    void init()
    {
        UserDefaultsSettings().remove(QStringLiteral("WindowPlaces"));
        mainWindow = std::make_unique<QMainWindow>();
        mainWindow->setGeometry(
            QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, -100, -60));
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        pInstallWindowPlaces(mainWindow.get());
    }
    void cleanup() { mainWindow.reset(); }

    // The first time in the middle of the main window, afterwards where the user left it; a place that
    // no screen shows any more is not used.
    void formsOpenWhereTheyWereLeft()
    {
        auto form = fForm(mainWindow.get());
        form->show();
        QCOMPARE(form->frameGeometry().center(), mainWindow->frameGeometry().center());
        form->close();
        UserDefaultsSettings().remove(QStringLiteral("WindowPlaces"));
        // A form that takes its size as it is shown is placed at that size.
        form = fForm(mainWindow.get(), {100, 100});
        form->installEventFilter(new ResizeOnShow(form.get()));
        form->show();
        QCOMPARE(form->size(), QSize(500, 400));
        QCOMPARE(form->frameGeometry().center(), mainWindow->frameGeometry().center());
        form->move(40, 50);
        // The client area's corner is kept: a frame the window manager adds later does not move it.
        const QPoint client = form->geometry().topLeft();
        form->close();
        QCOMPARE(fRememberedWindowPlace(FormName), client);

        form = fForm(mainWindow.get());
        form->show();
        QCOMPARE(form->pos(), QPoint(40, 50));
        form->close();
        form = fForm(mainWindow.get());
        form->show();
        QCOMPARE(form->pos(), QPoint(40, 50));
        // Another form keeps its own place.
        auto other = fForm(mainWindow.get());
        other->setObjectName(QStringLiteral("Form_Test_Other"));
        other->show();
        QCOMPARE(other->frameGeometry().center(), mainWindow->frameGeometry().center());
        form->close();
        other->close();

        UserDefaultsSettings().setValue(QStringLiteral("WindowPlaces/") + FormName, QPoint(-5000, -5000));
        form = fForm(mainWindow.get());
        form->show();
        QCOMPARE(form->frameGeometry().center(), mainWindow->frameGeometry().center());
    }

    // A chooser opened from a form with its toolbar at the top opens below the toolbar.
    void choosersKeepClearOfTheCallersToolbar()
    {
        QDialog caller(mainWindow.get());
        caller.setObjectName(QStringLiteral("Form_Test_Document"));
        caller.resize(700, 400);
        auto *bar = new QToolBar(&caller);
        bar->addAction(QStringLiteral("جدید"));
        bar->setGeometry(0, 0, 700, 40);
        caller.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caller));
        // Its toolbar just below where a chooser centred on the main window (or on the caller) would begin.
        caller.move(caller.x(), mainWindow->frameGeometry().center().y() - 224);
        const int barBottom = bar->mapToGlobal(QPoint(0, bar->height())).y();

        auto chooser = fForm(&caller, {300, 400});
        chooser->setModal(true);
        chooser->show();
        QVERIFY(chooser->frameGeometry().top() >= barBottom);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(chooser->frameGeometry()));
    }

    // A message box stands in the middle of the window it answers, not of the screen, and that window is
    // its transient; without another window, on the main window; on a window near the screen's edge, it
    // stays whole on the screen.
    void messageBoxesOnTheirCaller()
    {
        const auto box = [] {
            auto dialog = std::make_unique<QDialog>();
            dialog->resize(400, 150);
            return dialog;
        };
        auto message = box();
        pCentreOnCaller(message.get());
        QCOMPARE(message->frameGeometry().center(), mainWindow->frameGeometry().center());

        QDialog caller(mainWindow.get());
        caller.setObjectName(QStringLiteral("Form_Test_Document"));
        caller.resize(500, 300);
        caller.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caller));
        caller.move(60, 80);
        caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        message = box();
        pCentreOnCaller(message.get());
        QCOMPARE(message->frameGeometry().center(), caller.frameGeometry().center());
        QCOMPARE(message->windowHandle()->transientParent(), caller.windowHandle());
        // Between two boxes no window is active: the next still belongs to the window last worked in, so
        // that closing it does not bring the main window over that one.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        message = box();
        pCentreOnCaller(message.get());
        QCOMPARE(message->windowHandle()->transientParent(), caller.windowHandle());

        caller.move(0, 0);
        caller.resize(200, 100);
        message = box();
        pCentreOnCaller(message.get());
        QCOMPARE(message->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    }

    // A window shown beside the main window minimises by itself; a modal box cannot be minimised.
    void childWindowsAndModalBoxes()
    {
        auto child = fForm(mainWindow.get());
        pMakeChildWindow(child.get());
        QCOMPARE(child->windowType(), Qt::Window);
        QVERIFY(child->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(child->parentWidget(), mainWindow.get());
        child->show();
        child->showMinimized();
        QVERIFY(!mainWindow->isMinimized());

        auto box = fForm(mainWindow.get());
        pMakeModalBox(box.get());
        QCOMPARE(box->windowType(), Qt::Dialog);
        QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // However a modal window is opened (exec, open, or a modality set by hand), it is shown without a
    // minimise button (a form may still be maximised, a standard box keeps its fixed size, a frameless one
    // is left as it is), and minimised all the same it comes back at once with the windows under it.
    void modalWindowsAreNotMinimised_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("open") << 0;
        QTest::newRow("application modal show") << 1;
        QTest::newRow("over another window") << 2;
        QTest::newRow("message box") << 3;
        QTest::newRow("frameless") << 4;
    }
    void modalWindowsAreNotMinimised()
    {
        QFETCH(int, how);
        std::unique_ptr<QDialog> caller;
        QWidget *owner = mainWindow.get();
        if (how == 2) {
            caller = fForm(mainWindow.get());
            caller->setObjectName(QStringLiteral("Form_Test_Caller"));
            caller->open();
            QVERIFY(QTest::qWaitForWindowExposed(caller.get()));
            owner = caller.get();
        }
        std::unique_ptr<QDialog> box;
        if (how == 3)
            box = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("پيام"),
                                                QStringLiteral("اطلاعات ثبت شد"), QMessageBox::Ok, owner);
        else
            box = std::make_unique<QDialog>(owner, how == 4 ? Qt::Dialog | Qt::FramelessWindowHint
                                                           : Qt::WindowFlags());
        if (how == 1) {
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
        } else {
            box->open();
        }
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        if (how == 4) {
            QCOMPARE(box->windowFlags(), Qt::Dialog | Qt::FramelessWindowHint);
            return;
        }
        QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(box->windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(box->windowHandle()->flags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(box->windowHandle()->flags() & Qt::CustomizeWindowHint);
        QCOMPARE(bool(box->windowFlags() & Qt::WindowMaximizeButtonHint), how != 3);

        box->showMinimized();
        mainWindow->showMinimized();
        QTRY_VERIFY(!box->isMinimized());
        QVERIFY(box->isVisible());
        QVERIFY(!mainWindow->isMinimized());
        if (caller) QVERIFY(!caller->isMinimized());

        // A window shown without blocking keeps its minimise button and stays minimised.
        box.reset();
        caller.reset();
        auto child = fForm(mainWindow.get());
        pMakeChildWindow(child.get());
        child->show();
        QVERIFY(QTest::qWaitForWindowExposed(child.get()));
        child->showMinimized();
        QTest::qWait(20);
        QVERIFY(child->isMinimized());
    }
};

QTEST_MAIN(tst_WindowPlaces)
#include "tst_windowplaces.moc"
