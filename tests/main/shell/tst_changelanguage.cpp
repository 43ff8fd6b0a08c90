#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "shell/Unit_Main_ChangeLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

// The language dialog applies a picked language at once, and OK keeps it with the "Set As Default" switch
// under the user's choices; a dialog opened later starts from what was kept.
class tst_ChangeLanguage : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        UserDefaultsSettings().clear();
        TestDatabase::pCreate();
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_Systemlanguage (Recno, languageName) VALUES "
                                    "(1, 'فارسی'), (2, 'English'), (3, 'العربية') ON CONFLICT DO NOTHING")));
    }

    void cleanupTestCase()
    {
        UserDefaultsSettings().clear();
        dm.reset();
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void pickedAndKept()
    {
        {
            TForm_Main_ChangeLanguage form;
            QCOMPARE(form.DBLookupComboBox_Language->currentData().toInt(), 1);
            QVERIFY(form.CheckBox_SetAsDefault->isChecked()); // nothing kept yet: ticked and written
            QCOMPARE(UserDefaultsSettings().value(QStringLiteral("SaveOriginalLanguage")).toBool(), true);
            form.DBLookupComboBox_Language->setCurrentIndex(2);
            QCOMPARE(Session.UiLanguageNo, 3);
            QCOMPARE(dm->ADO_Systemlanguage.value(QStringLiteral("Recno")).toInt(), 3);
            form.CheckBox_SetAsDefault->setChecked(false);
            form.Button_Ok->click();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QCOMPARE(UserDefaultsSettings().value(QStringLiteral("OriginalLanguage")).toInt(), 3);
        QCOMPARE(UserDefaultsSettings().value(QStringLiteral("SaveOriginalLanguage")).toBool(), false);
        TForm_Main_ChangeLanguage again;
        QCOMPARE(again.DBLookupComboBox_Language->currentData().toInt(), 3);
        QVERIFY(!again.CheckBox_SetAsDefault->isChecked());
    }
};

QTEST_MAIN(tst_ChangeLanguage)
#include "tst_changelanguage.moc"
