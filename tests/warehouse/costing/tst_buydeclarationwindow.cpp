#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "costing/Unit_Clr_ObjectBuyDeclaration.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Buyer = 3;
const QSize SmallScreen(1366, 768);
} // namespace

// A declaration issued through its window by the buyer: two rows entered by item code, saved with the next
// number, confirmed, and copied into a temporary one with the same rows.
class tst_BuyDeclarationWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (1, 1, '1001', 'پیچ', 101), (2, 1, '1002', 'مهره', 101)")));
        pAddUser(Buyer, QStringLiteral("خریدار"), Password, {1047, 3116, 3117, 3181});
        QCOMPARE(fConnectAs(1, Buyer, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Buyer;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/02/10");
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void issuedConfirmedAndCopied()
    {
        TForm_Clr_ObjectBuyDeclaration form;
        form.show();
        QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_StartDate->text(), QStringLiteral("1403/02/10"));
        for (const auto &[code, rate] : {std::pair{"1001", "1,500"}, {"1002", "۲۰"}}) {
            form.MyEdit_CodeObject->setText(QLatin1String(code));
            form.MyEdit_Rate->setText(QString::fromUtf8(rate));
            form.AclAddRow->trigger();
        }
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT DocumentNo || '/' || (SELECT string_agg(Rate::text, ',' ORDER BY Row) "
                     "FROM Tbl_Clr_DetailObjectBuyDeclaration) FROM Tbl_Clr_HeadObjectBuyDeclaration")),
                 QStringLiteral("1/1500.000,20.000"));
        QVERIFY(form.AclConf->isEnabled());
        form.AclConf->trigger();
        ScriptedResponder::clear();
        QVERIFY(!form.AclEdit->isEnabled() && form.AclDisproof->isEnabled());
        form.AclCopy->trigger();
        ScriptedResponder::clear();
        QCOMPARE(form.ADO_List->recordCount(), 2);
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("2"));
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        QVERIFY(form.AclEdit->isEnabled());
    }

    // A workbook's rows, each checked alone: those without a price or with an unknown item are told by their
    // sheet row, the others taken with Persian digits; nothing after the first row without an item code.
    void rowsFromAWorkbook()
    {
        XlsxSheet sheet;
        sheet.name = QStringLiteral("Sheet1");
        for (const auto &[row, code, rate, kind] : {std::tuple{3, "1001", "۱۰۰", "1"},
                                                    {4, "1002", "", "1"},
                                                    {5, "9999", "1", "1"},
                                                    {6, "1002", "5", ""},
                                                    {8, "1001", "7", "1"}}) {
            sheet.setValue(row, 2, QLatin1String(code));
            if (*rate) sheet.setValue(row, 7, QString::fromUtf8(rate));
            if (*kind) sheet.setValue(row, 8, QLatin1String(kind));
        }
        XlsxWorkbook book;
        book.sheets << sheet;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prices.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        TForm_Clr_ObjectBuyDeclaration form;
        form.show();
        QVERIFY(!form.AclImportFromExcel->isEnabled());
        form.AclNew->trigger();
        QVERIFY(form.AclImportFromExcel->isEnabled());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->trigger();
        const QString detail = ScriptedResponder::shown().last().detail;
        QCOMPARE(detail, QStringLiteral("در سطر 5 فی وارد نشده است\nدر سطر 6 کالا پیدا نشد."));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefObject || ':' || Rate || ':' || IndexTypePrice, ',' "
                                  "ORDER BY Row) FROM Tbl_Clr_DetailObjectBuyDeclaration r JOIN "
                                  "Tbl_Clr_HeadObjectBuyDeclaration h ON h.RecNo = r.RefRecNo WHERE "
                                  "h.DocumentNo = 3")),
            QStringLiteral("1:100.000:1,2:5.000:2"));
    }
};

QTEST_MAIN(tst_BuyDeclarationWindow)
#include "tst_buydeclarationwindow.moc"
