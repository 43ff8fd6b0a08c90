#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main_About.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// The about box names the database and its last patch, lists every applied patch on request, and closes
// itself once it loses the focus.
class tst_About : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void showsTheInstallation()
    {
        QPointer<TForm_Main_About> about = new TForm_Main_About;
        const QString text = about->Memo_Data->toPlainText();
        QVERIFY(text.contains(Session.MainDatabaseName));
        QVERIFY2(text.contains(QStringLiteral("شماره پچ اجرا شده: ") + QChar(0x2066) + QStringLiteral("404")),
                 qPrintable(text));
        QVERIFY(about->ListBox_Patches->count() > 0);
        QVERIFY(about->ListBox_Patches->isHidden());
        about->show();
        QApplication::sendEvent(about, new QEvent(QEvent::WindowDeactivate));
        QApplication::processEvents();
        QTRY_VERIFY(about.isNull());
    }
};

QTEST_MAIN(tst_About)
#include "tst_about.moc"
