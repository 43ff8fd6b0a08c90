#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main_ChangeStyle.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString Failed = QStringLiteral("MessageDlg: خطا در شناسایی و نصب غالب");
const QString NotChosen = QStringLiteral("MessageDlg: ابتدا غالب مورد نظر را انتخاب کنید");
constexpr int RubyGraphite = 12; // its second entry stands at 30
const QString RubySheet = QStringLiteral("QDialog { background: #901010; }");

int rememberedStyle()
{
    const QSettings settings(fTempFilesFolder() + QStringLiteral("/TarvanelSystem.ini"),
                             QSettings::IniFormat);
    return settings
        .value(QStringLiteral("ViewMenuBar/View_%1_%2").arg(Session.CompanyCode).arg(Session.UserCode), -1)
        .toInt();
}
} // namespace

// The style dialog installs a style sheet of the "Style" folder for this run and keeps the chosen position
// for the company and user; start-up applies the kept one.
class tst_ChangeStyle : public QObject
{
    Q_OBJECT

    QDir styles{QCoreApplication::applicationDirPath() + QStringLiteral("/Style")};

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(fTempFilesFolder() + QStringLiteral("/TarvanelSystem.ini"));
        QVERIFY(styles.mkpath(QStringLiteral(".")));
        QFile sheet(styles.filePath(QStringLiteral("RubyGraphite.qss")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(RubySheet.toUtf8());
        ScriptedResponder::start();
        Session.CompanyCode = 3;
        Session.UserCode = 7;
        TForm_Main_ChangeStyle::pRegister();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        styles.removeRecursively();
    }

    void init()
    {
        ScriptedResponder::clear();
        qApp->setStyleSheet({});
        Session.NavBarViewIndex = 0;
    }

    // Install, then save: the choice's position (either entry of a name given twice) is kept and shown.
    void installAndSave_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("first entry") << RubyGraphite;
        QTest::newRow("second entry of the same name") << 30;
    }
    void installAndSave()
    {
        QFETCH(int, position);
        TForm_Main_ChangeStyle form;
        QVERIFY(!form.Button_Save->isEnabled());
        form.ListBox_Styles->setCurrentRow(position);
        form.Button_Install->click();
        QCOMPARE(qApp->styleSheet(), RubySheet);
        QCOMPARE(form.Edit_Selected->text(), QStringLiteral("Ruby Graphite"));
        QVERIFY(form.Button_Save->isEnabled());
        form.Button_Save->click();
        QCOMPARE(Session.NavBarViewIndex, position);
        QCOMPARE(rememberedStyle(), position);
        QCOMPARE(form.Edit_Current->text(), QStringLiteral("Ruby Graphite"));
        QVERIFY(!form.Button_Save->isEnabled());
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
    }

    // Nothing chosen, or a style whose file is missing: the error (then the help for a missing file),
    // and the program's look stays as it was.
    void refusals_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing chosen") << -1 << NotChosen;
        QTest::newRow("file missing") << 0 << Failed;
    }
    void refusals()
    {
        QFETCH(int, position);
        QFETCH(QString, error);
        TForm_Main_ChangeStyle form;
        form.ListBox_Styles->setCurrentRow(position);
        form.Button_Install->click();
        form.Button_Save->click(); // disabled: nothing happens
        QCOMPARE(ScriptedResponder::shownSummaries().value(0), error);
        QCOMPARE(ScriptedResponder::shownSummaries().size(), position < 0 ? 1 : 2);
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(Session.NavBarViewIndex, 0);
    }

    // Start-up applies the kept style through the shell's style service; a missing file changes nothing.
    void startUpAppliesTheKeptStyle()
    {
        IFormStyle *service = Registry::fService<IFormStyle>();
        QVERIFY(service);
        service->pApplyStyle(0);
        QCOMPARE(qApp->styleSheet(), QString());
        service->pApplyStyle(30);
        QCOMPARE(qApp->styleSheet(), RubySheet);
    }
};

QTEST_MAIN(tst_ChangeStyle)
#include "tst_changestyle.moc"
