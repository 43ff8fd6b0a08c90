#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "costing/Unit_Clr_ObjectBuyDeclaration.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
            " VALUES (1, 1, '1001', 'پیچ', 101), (2, 1, '1002', 'مهره', 101), (3, 1, '2001', 'روغن', 101);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'قطعات'),"
            " (2, 1, '2', 'مواد');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 3499);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'),"
            " (107, 1, 'جعبه') ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Clr_DefineObject SET RNSecScruple = 107, Each = 1, Equal = 12 WHERE RecNo = 1;"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 107, '6260001', 1);"
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name) VALUES (1, 5, 'عمده');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20,"
            " 'P20', 'علی');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) VALUES"
            " (1, 40, 'S1', 'نصب', 101)")));
        pAddUser(Buyer, QStringLiteral("خریدار"), Password, {1047, 3116, 3117, 3181, 30});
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
        // The first row also names its detail-account group (F) and seller (G).
        sheet.setValue(3, 5, QStringLiteral("5"));
        sheet.setValue(3, 6, QStringLiteral("P20"));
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
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->trigger();
        // The outcome, then the guide opened after refused rows.
        const QList<ShownDialog> dialogs = ScriptedResponder::shown();
        QCOMPARE(dialogs.last().kind, QStringLiteral("OpenFile"));
        QVERIFY(dialogs.last().text.endsWith(QLatin1String("SalePrice.txt")));
        const QString detail = dialogs.at(dialogs.size() - 2).detail;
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
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', RefGroup, RefPersona), ',' ORDER BY Row) "
                                  "FROM Tbl_Clr_DetailObjectBuyDeclaration r JOIN "
                                  "Tbl_Clr_HeadObjectBuyDeclaration h ON h.RecNo = r.RefRecNo WHERE "
                                  "h.DocumentNo = 3")),
            QStringLiteral("5:20,"));
    }

    // Rows entered by barcode, by a service's code with its group and seller, one put at the current row, one
    // deleted, the kind of price put on every row; the declaration printed over its template and its rows
    // sent to a workbook.
    void rowsOfEveryKind()
    {
        TForm_Clr_ObjectBuyDeclaration form;
        form.show();
        form.AclNew->trigger();
        const auto enter = [&form](int kind, const char *barcode, const char *code, const char *group,
                                   const char *seller, const char *rate) {
            form.ComboBox_KindOfService->setCurrentIndex(kind);
            form.MyEdit_BarCode->setText(QLatin1String(barcode));
            form.MyEdit_CodeObject->setText(QLatin1String(code));
            form.MyEdit_Group->setText(QLatin1String(group));
            form.MyEdit_CodeFormal->setText(QLatin1String(seller));
            form.MyEdit_Rate->setText(QLatin1String(rate));
        };
        // Scanned: Enter on the barcode goes on to the price, Enter on the price puts the row in.
        enter(0, "6260001", "", "", "", "");
        QTest::keyClick(form.MyEdit_BarCode, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), form.MyEdit_Rate);
        form.MyEdit_Rate->setText(QStringLiteral("70"));
        QTest::keyClick(form.MyEdit_Rate, Qt::Key_Return);
        QCOMPARE(form.ADO_Detail->recordCount(), 1);
        enter(1, "", "S1", "5", "P20", "9");
        form.AclAddRow->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        enter(0, "", "1002", "77", "", "3");
        form.AclAddRow->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("گروه تفصیلی پیدا نشد.")});
        ScriptedResponder::clear();
        form.ADO_Detail->setRecNo(1);
        enter(0, "", "1002", "", "", "3");
        form.AclRelocation->trigger();
        const auto rows = [&form] {
            QStringList shown;
            for (int r = 0; r < form.ADO_Detail->recordCount(); ++r)
                shown << form.ADO_Detail->valueAt(r, QStringLiteral("Row")).toString() + u':' +
                             form.ADO_Detail->valueAt(r, QStringLiteral("CodeObject")).toString() + u':' +
                             form.ADO_Detail->valueAt(r, QStringLiteral("TypePrice")).toString();
            return shown.join(u',');
        };
        QCOMPARE(rows(), QStringLiteral("1:1002:قطعي,2:1001:قطعي,3:S1:قطعي"));
        form.ComboBox_TypePrice->setCurrentIndex(1);
        form.AclCopyTypePrice->trigger();
        form.ADO_Detail->setRecNo(1);
        form.AclDeleteRow->trigger();
        QCOMPARE(rows(), QStringLiteral("1:1001:غير قطعي,2:S1:غير قطعي"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', Row, KindOfService, RefObject, RefScruple, "
                     "coalesce(RefBarCode, 0), coalesce(RefGroup, 0), coalesce(RefPersona, 0), "
                     "IndexTypePrice, Rate), "
                     "',' ORDER BY Row) FROM Tbl_Clr_DetailObjectBuyDeclaration r WHERE r.RefRecNo = (SELECT "
                     "max(RecNo) FROM Tbl_Clr_HeadObjectBuyDeclaration)")),
                 QStringLiteral("1:1:1:107:1:0:0:2:70.000,2:2:40:101:0:5:20:2:9.000"));
        // The panel under the rows: the item's technical specifications and its last sale declaration.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET TechnicalSpecs = 'M8' WHERE RecNo = 1;"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal)"
            " SELECT 1, 901, 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta"
            " WHERE Company = 1 AND CodeValuta = 1);"
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant) SELECT 1, 900, '1403/01/01', 90, '1403/01/05', v.RecNo, 1"
            " FROM Tbl_Acc_DefineValuta v WHERE v.Company = 1 AND v.CodeValuta = 1;"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 90001, 900, 1, 1, 1, 107, 1, 10,"
            " 125000, 1);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 900")));
        form.ADO_Detail->setRecNo(2);
        form.ADO_Detail->setRecNo(1);
        QCOMPARE(form.Label_TechnicalSpecs->text(), QStringLiteral("M8"));
        QCOMPARE(form.Label_LastSalePrice->text(), QStringLiteral("125,000"));
        // Shown again: the rows with their barcode, group and seller.
        QCOMPARE(form.ADO_Detail->valueAt(1, QStringLiteral("GroupName")).toString(), QStringLiteral("عمده"));
        QCOMPARE(form.ADO_Detail->valueAt(0, QStringLiteral("BarCode")).toString(),
                 QStringLiteral("6260001"));
        ScriptedResponder::clear();
        form.AclPrintPreview->trigger();
        form.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("Preview: Rep_Sal_SalePrice.fr3"),
                              QStringLiteral("Form: ارسال اطلاعات به")}));
    }

    // F7 on the code offers the active items of the inventory kind chosen; the item chosen goes into the box.
    void itemsOfTheKindPicked()
    {
        TForm_Clr_ObjectBuyDeclaration form;
        form.show();
        form.AclNew->trigger();
        form.ComboBox_Filter->setCurrentIndex(form.ComboBox_Filter->findText(QStringLiteral("مواد")));
        form.MyEdit_CodeObject->setFocus();
        int offered = 0;
        QTimer::singleShot(0, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            offered = list->ADO_MultiList->recordCount();
            list->MyDBGrid_ListMulti->selectionModel()->select(
                list->ADO_MultiList->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(form.MyEdit_CodeObject->text(), QStringLiteral("2001"));
        ScriptedResponder::clear();
        form.AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // F7 on the unit offers the item's two units alone (not another unit of the company), on the seller the
    // active persons and companies; the one chosen goes into the box.
    void unitAndSellerPicked()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (108, 1, 'کیسه')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 21, 'P21', 'رفته', 0);"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES"
            " (1, 22, 'C22', 'پخش البرز');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 23, 'K23', 'تولید')")));
        TForm_Clr_ObjectBuyDeclaration form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        form.MyEdit_CodeObject->setText(QStringLiteral("1001"));
        // F7 on a box, as the user asks for its list.
        const auto listOf = [&form](QWidget *box) {
            return [&form, box] {
                box->setFocus();
                form.AclShowList->trigger();
            };
        };
        const auto sorted = [](QStringList names) {
            names.sort();
            return names;
        };
        // The item's units are 101 and 107 (a company's default units keep their own names).
        const auto unitName = [](int unit) {
            return fValue(
                QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND "
                               "RecNo = %1")
                    .arg(unit));
        };
        QCOMPARE(fPickFromList(listOf(form.MyEdit_Scruple), QStringLiteral("NameScruple"), unitName(107)),
                 sorted({unitName(101), unitName(107)}));
        QCOMPARE(form.MyEdit_Scruple->text(), unitName(107));
        QCOMPARE(fPickFromList(listOf(form.MyEdit_CodeFormal), QStringLiteral("NameFormal"),
                               QStringLiteral("پخش البرز")),
                 sorted({QStringLiteral("علی"), QStringLiteral("پخش البرز")}));
        QCOMPARE(form.MyEdit_CodeFormal->text(), QStringLiteral("C22"));
        ScriptedResponder::clear();
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 21;"
                                    "DELETE FROM Tbl_Acc_DefineCompany WHERE RecNo = 22;"
                                    "DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 23")));
    }

    // The advanced filter keeps the declarations its terms name; reading the list again keeps it.
    void filtered()
    {
        TForm_Clr_ObjectBuyDeclaration form;
        const int all = form.ADO_List->recordCount();
        QVERIFY(all >= 3);
        TForm_Main_Filter *filter = form.fFilter();
        QTimer::singleShot(0, filter, [filter] {
            filter->findChild<TMyEdit *>(QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("2"));
            filter->AclOk->trigger();
        });
        form.AclFilterExecute();
        QCOMPARE(form.ADO_List->recordCount(), 1);
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("2"));
    }

    // Where the year's declarations are numbered by hand the number is typed: required, inside the range and
    // free in the year.
    void typedNumbers()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 0, StartNumber = 1, "
                                    "EndNumber = 50")));
        TForm_Clr_ObjectBuyDeclaration form;
        form.show();
        form.AclNew->trigger();
        QVERIFY(!form.MyEdit_DocumentNo->isReadOnly());
        form.MyEdit_CodeObject->setText(QStringLiteral("1001"));
        form.MyEdit_Rate->setText(QStringLiteral("5"));
        form.AclAddRow->trigger();
        ScriptedResponder::clear();
        for (const auto &[number, message] :
             {std::pair{"", "شماره"}, {"60", "شماره در محدوده تعریف شده نمی باشد."}, {"1", "شماره"}}) {
            form.MyEdit_DocumentNo->setText(QLatin1String(number));
            form.AclOk->trigger();
            QCOMPARE(fShownMessages().size(), 1);
            QVERIFY2(fShownMessages().first().contains(QString::fromUtf8(message)),
                     qPrintable(fShownMessages().first()));
            ScriptedResponder::clear();
        }
        form.MyEdit_DocumentNo->setText(QStringLiteral("40"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT max(DocumentNo) FROM Tbl_Clr_HeadObjectBuyDeclaration")),
                 QStringLiteral("40"));
        QVERIFY(form.MyEdit_DocumentNo->isReadOnly());
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 1, EndNumber = 99999")));
    }
};

QTEST_MAIN(tst_BuyDeclarationWindow)
#include "tst_buydeclarationwindow.moc"
