#include "../forms/FormsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "personnel/Unit_Fee_DocChanges.h"

#include <QTest>

using namespace UserRoles;

// The file-changes view: the decree items of the record in force at the base date, re-read when the date
// changes; nothing before the first dated record.
class tst_DocChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(FormsFixture::fSeed()));
        const QString save =
            QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, ?::jsonb)");
        QVERIFY(fRun(save, {QStringLiteral("{\"50\": \"1401/01/01\", \"51\": \"1\", \"53\": \"1\"}")}));
        QVERIFY(fRun(save, {QStringLiteral("{\"50\": \"1402/01/01\", \"51\": \"2\", \"53\": \"2\"}")}));
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void atDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rows");
        QTest::newRow("before the first record") << "1400/12/29"
                                                 << "";
        QTest::newRow("the first record") << "1401/06/01"
                                          << "53 1401/01/01 رسمی";
        QTest::newRow("the later record") << "1402/01/01"
                                          << "53 1402/01/01 قراردادی";
        QTest::newRow("a date being typed") << "1402/0"
                                            << "";
    }
    void atDate()
    {
        QFETCH(QString, date);
        QFETCH(QString, rows);
        TForm_Fee_DocChanges form;
        form.vPersonelCode = QStringLiteral("000001");
        form.MyEdit_BaseDate->setText(date);
        QStringList shown;
        for (int row = 0;
             form.ADO_FiatModification->isOpen() && row < form.ADO_FiatModification->recordCount(); ++row)
            shown
                << QStringList{form.ADO_FiatModification->valueAt(row, QStringLiteral("BehoofCode"))
                                   .toString(),
                               form.ADO_FiatModification->valueAt(row, QStringLiteral("BaseDate")).toString(),
                               form.ADO_FiatModification->valueAt(row, QStringLiteral("Val")).toString()}
                       .join(u' ');
        QCOMPARE(shown.join(u'|'), rows);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }
};

QTEST_MAIN(tst_DocChanges)
#include "tst_docchanges.moc"
