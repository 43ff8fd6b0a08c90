#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_Price.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Pricer = 3;

QString fEdit(TForm_Clr_Price &form, PriceKind kind, const char *column)
{
    return form.vEdits[int(kind) - 1].value(QLatin1String(column))->text();
}

void pType(TForm_Clr_Price &form, const char *column, const QString &text, PriceKind kind = PriceKind::Actual)
{
    QLineEdit *edit = form.vEdits[int(kind) - 1].value(QLatin1String(column));
    edit->setText(text);
    Q_EMIT edit->editingFinished();
}
} // namespace

// The pricing window of a document and the quantity confirmation window as a user: what is typed priced
// by the server's totals and saved, the refusal shown before editing under a spread, the spread window, and
// the bulk confirmation of the ticked warehouse.
class tst_PriceWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 2);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ConfValue, NotConfValue,"
            " Show_Pricing) VALUES (1, 1, 500, 3, 1, 1, 1)")));
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {1059, 1063, 1267, 1268, 1269});
        Session.CompanyCode = 1;
        Session.UserCode = Pricer;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/06/01");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        ScriptedResponder::clear();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CostCarry; DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject;"
            "DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
            "Tbl_Clr_HeadDocument;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/02/01', 1, "
            "1002, "
            "500, 0, 2), (1, 2, 2, '1403/01/01', '1403/02/03', 2, 1002, 500, 0, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 11, 1, 1, 1, 10, 10, 1002, 500, 2), "
            "(1, 12, 1, 2, 2, 5, 5, 1002, 500, 2), (1, 21, 2, 1, 1, 4, 4, 1002, 500, 1)")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
    }

    // Row after row: the totals the server works out as the user types, the save, the next row edited at
    // once; a spread then keeps the actual price from being edited, with the message shown first.
    void priceRows()
    {
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        QVERIFY(form.AclEdit->isEnabled());
        form.AclEditExecute();
        QCOMPARE(fEdit(form, PriceKind::Actual, "Date"), QStringLiteral("1403/02/01"));
        // Large amounts in the program's number format, thousands grouped.
        pType(form, "TotFactor", QStringLiteral("1250000"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "SumTotal"), QStringLiteral("1,250,000"));
        pType(form, "TotFactor", QStringLiteral("1000"));
        pType(form, "CentDiscount", QStringLiteral("10"));
        pType(form, "Tax", QStringLiteral("9"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "RialCentDiscount"), QStringLiteral("100"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "SumTot"), QStringLiteral("900"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "SumTotal"), QStringLiteral("981"));
        // Moving on saves the row and edits the next.
        form.AclNextExecute();
        QVERIFY(form.vEditing);
        QCOMPARE(ADO_value(form), 12);
        pType(form, "TotFactor", QStringLiteral("500"));
        form.AclOkExecute();
        QVERIFY2(!form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefRecNo || ':' || trim_scale(SumTot) || ':' || "
                                  "trim_scale(RialTax), ' ' ORDER BY RefRecNo) FROM Tbl_Clr_DetailPrice")),
            QStringLiteral("11:900:81 12:500:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = 1")),
                 QStringLiteral("3"));

        TForm_Clr_CostCarryGeneric spread(1);
        spread.MyEdit_Tot->setText(QStringLiteral("301"));
        spread.RadioButton_Equal->setChecked(true);
        spread.AclOkExecute();
        QVERIFY2(spread.AclDelete->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(trim_scale(CostCarryGeneric)::text, ' ' ORDER BY RefRecNo) "
                     "FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("151 150"));
        form.AclBackExecute();
        form.AclSearchExecute();
        QCOMPARE(fEdit(form, PriceKind::Actual, "CostCarryGeneric"), QStringLiteral("151"));
        ScriptedResponder::clear();
        form.AclEditExecute();
        QVERIFY(!form.vEditing);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ابتدا تسهیم هزینه حمل را حذف کنید.")});
    }

    // «خروج» (Escape) closes the window; a price being edited is asked about first: Cancel keeps it open and
    // editing, No closes it with nothing saved.
    void exitAsksAboutAnEdit()
    {
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.show();
        QCOMPARE(form.AclExit->text(), QStringLiteral("خروج"));
        QCOMPARE(form.AclExit->shortcut(), QKeySequence(Qt::Key_Escape));
        form.AclEditExecute();
        pType(form, "TotFactor", QStringLiteral("700"));
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        form.AclExit->click();
        QVERIFY(form.isVisible());
        QVERIFY(form.vEditing);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclExit->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("آيا اطلاعات ذخيره شود؟"),
                                                QStringLiteral("آيا اطلاعات ذخيره شود؟")}));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice")), QStringLiteral("0"));
        form.show();
        form.AclExit->click();
        QVERIFY(!form.isVisible());
    }

    // Group apply: the invoice rate remembered from the first row prices every row to the last, each amount
    // the rate times the row's quantity; an item whose edit is empty is not remembered.
    // The document's actual prices read from a workbook (the documents' layout, from the fourth row): the
    // good row priced and shown, the refused one told by its sheet row; the action is off once a row is
    // priced.
    void pricesFromAWorkbook()
    {
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        QVERIFY(form.AclImportFromExcel->isEnabled());
        XlsxSheet sheet;
        sheet.name = QStringLiteral("Sheet1");
        // Columns: A number, B date, L item code, N quantity, Q amount.
        for (const auto &[row, code, qty, amount] :
             {std::tuple{3, "1001", "10", "1,250"}, {4, "1002", "7", "100"}}) {
            sheet.setValue(row, 0, QStringLiteral("1"));
            sheet.setValue(row, 1, QStringLiteral("1403/02/01"));
            sheet.setValue(row, 11, QLatin1String(code));
            sheet.setValue(row, 13, QLatin1String(qty));
            sheet.setValue(row, 16, QLatin1String(amount));
        }
        XlsxWorkbook book;
        book.sheets << sheet;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prices.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->click();
        const QString shown = ScriptedResponder::shown().value(2).detail;
        QVERIFY2(shown.contains(QStringLiteral("شماره ردیف: 5")) &&
                     shown.contains(QStringLiteral("ردیفی با این کالا، مقدار و سریال در سند نیست.")),
                 qPrintable(shown));
        QCOMPARE(fValue(QStringLiteral("SELECT RefRecNo || ':' || trim_scale(RateFactor::numeric) || '/' || "
                                       "trim_scale(TotFactor::numeric) FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("11:125/1250"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "TotFactor").remove(u','), QStringLiteral("1250"));
        QVERIFY(!form.AclImportFromExcel->isEnabled());
    }

    void groupApply()
    {
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        QVERIFY(!form.CheckBox_GroupPrice->isHidden());
        form.AclEditExecute();
        form.CheckBox_GroupPrice->setChecked(true);
        pType(form, "RateFactor", QStringLiteral("100"));
        form.CheckListBox->item(2)->setCheckState(Qt::Checked);
        form.CheckListBox->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(form.CheckListBox->item(3)->checkState(), Qt::Unchecked);
        QCOMPARE(form.vRemembered.keys(), QStringList{QStringLiteral("RateFactor")});
        pType(form, "TotFactor", QStringLiteral("1000"));
        form.ToolButton_ApplyAllClick();
        QVERIFY2(!form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RefRecNo || ':' || trim_scale(SumTot), ' ' ORDER BY RefRecNo) "
                     "FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("11:1000 12:500"));
    }

    // Corrections once the actual price is priced: the part each adds, shown as it is typed and saved, a
    // signed difference to the row's value.
    void corrections()
    {
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.AclEditExecute();
        pType(form, "TotFactor", QStringLiteral("1200"));
        form.AclOkExecute();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1")));
        form.RadioButton_Repair->click();
        for (const auto &[amount, part] : {std::pair{"1500", "300"}, std::pair{"1400", "100-"}}) {
            form.AclNewExecute();
            QVERIFY(form.vEditing);
            pType(form, "Des", QStringLiteral("اصلاح"), PriceKind::Repair);
            pType(form, "RateFactor", QStringLiteral("10"), PriceKind::Repair);
            pType(form, "TotFactor", QLatin1String(amount), PriceKind::Repair);
            QCOMPARE(fEdit(form, PriceKind::Repair, "Tot"), QLatin1String(part));
            form.AclOkExecute();
            QVERIFY2(!form.vEditing, qPrintable(fShownMessages().join(u'\n')));
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1")));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(trim_scale(Tot)::text, ' ' ORDER BY Priority) FROM "
                                       "Tbl_Clr_DetailPrice WHERE RefRecNo = 11")),
                 QStringLiteral("1200 300 -100"));
        // The list of corrections shows the one chosen.
        QCOMPARE(form.ComboBox_Repair->count(), 2);
        QCOMPARE(QStringList({form.ComboBox_Repair->itemText(0), form.ComboBox_Repair->itemText(1)}),
                 (QStringList{QStringLiteral("1 - اصلاح افزاینده : 300"),
                              QStringLiteral("2 - اصلاح کاهنده : 100-")}));
        QCOMPARE(fEdit(form, PriceKind::Repair, "Tot"), QStringLiteral("100-"));
        form.ComboBox_Repair->setCurrentIndex(0);
        QCOMPARE(fEdit(form, PriceKind::Repair, "Tot"), QStringLiteral("300"));
        QCOMPARE(form.ComboBox_Repair->currentIndex(), 0);
    }

    // The quantity confirmation window: every kind of the warehouse ticked, confirmed up to the date and
    // taken back from it.
    void confirmValue()
    {
        TForm_Clr_ConfirmValue form;
        QCOMPARE(form.windowTitle(), QStringLiteral("تاييد اسناد تعدادي"));
        QCOMPARE(form.ADO_Cellar->recordCount(), 1);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 1);
        form.pSelectAll(true);
        form.AclConfirmExecute();
        QCOMPARE(fShownMessages().value(1), QStringLiteral("اسناد انتخابی تایید شد."));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_HeadDocument")),
                 QStringLiteral("2,2"));
        ScriptedResponder::clear();
        form.MyEdit_Date->setText(QStringLiteral("1403/02/02"));
        form.pSelectAll(true);
        form.AclCancelExecute();
        QCOMPARE(fShownMessages().value(1), QStringLiteral("اسناد انتخابی لغو شد."));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',' ORDER BY RecNo) FROM "
                                       "Tbl_Clr_HeadDocument")),
                 QStringLiteral("2,1"));
    }

private:
    static int ADO_value(TForm_Clr_Price &form)
    {
        return form.ADO_Rows->value(QStringLiteral("DRecNo")).toInt();
    }
};

QTEST_MAIN(tst_PriceWindow)
#include "tst_pricewindow.moc"
