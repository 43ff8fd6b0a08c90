#include "data/Registry.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_PreviewHelp.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

// The help viewer as the main forms loaded by name give it.
class tst_PreviewHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TForm_Main_Main::pRegister(); }

    // A page is shown from its file; a missing file leaves no earlier page behind; Esc closes.
    void showsTheFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("shown");
        QTest::newRow("page") << true << QStringLiteral("راهنمای سند حسابداری");
        QTest::newRow("missing file") << false << QString();
    }
    void showsTheFile()
    {
        QFETCH(bool, exists);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QFile earlier(dir.filePath(QStringLiteral("earlier.html")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("<html><body><p>صفحه پیشین</p></body></html>");
        earlier.close();
        const QString page = dir.filePath(QStringLiteral("page.html"));
        if (exists) {
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(shown).toUtf8());
        }

        const RegisteredForm made = Registry::fCreateForm(QStringLiteral("Main.Tbl_Codings"), nullptr);
        QPointer<TForm_Main_PreviewHelp> help = qobject_cast<TForm_Main_PreviewHelp *>(made.form);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("شرکت تاروانل سيستم زلان"));
        help->ShowHelpFile(earlier.fileName());
        help->ShowHelpFile(page);
        QCOMPARE(help->WebBrowser->toPlainText().trimmed(), shown);

        help->show();
        QTest::keyClick(help->WebBrowser, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        delete help.data();
    }
};

QTEST_MAIN(tst_PreviewHelp)
#include "tst_previewhelp.moc"
