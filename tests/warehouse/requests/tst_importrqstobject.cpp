#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "requests/Unit_Clr_ImportRqstObject.h"

#include <QAction>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Importer = 5;
constexpr int Other = 6;
} // namespace

// The goods request import window as its user opens it: the grid shows that user's own rows of the import
// table in the company, in the order they were read, and nothing is offered to read before a workbook
// matches.
class tst_ImportRqstObject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')")));
        pAddUser(Importer, QStringLiteral("واردکننده"), Password);
        pAddUser(Other, QStringLiteral("دیگری"), Password);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Clr.Tbl_Clr_TempImport (AutoNumber, F1, F2, UserID, Company) VALUES "
                           "(4, 'پیچ', '12', ?, 1), (2, 'مهره', '3', ?, 1), (3, 'واشر', '9', ?, 1), (5, "
                           "'پرچ', '1', ?, 2)"),
            {Importer, Importer, Other, Importer}));
        Session.CompanyCode = 1;
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void ownRowsInReadOrder()
    {
        QCOMPARE(fConnectAs(1, Importer, Password), QString());
        Session.UserCode = Importer;
        TForm_Clr_ImportRqstObject form;
        QStringList shown;
        for (int row = 0; row < form.ADO_Import.recordCount(); ++row)
            shown << form.ADO_Import.valueAt(row, QStringLiteral("F1")).toString() + u' ' +
                         form.ADO_Import.valueAt(row, QStringLiteral("F2")).toString();
        QCOMPARE(shown, (QStringList{QStringLiteral("مهره 3"), QStringLiteral("پیچ 12")}));
        QCOMPARE(form.MyDBGrid_Import->Columns().Items(0)->FieldName(), QStringLiteral("F1"));
        QVERIFY(!form.AclReadFile->isEnabled());
        QVERIFY(!form.AclRqstObject->isEnabled());
    }
};

QTEST_MAIN(tst_ImportRqstObject)
#include "tst_importrqstobject.moc"
