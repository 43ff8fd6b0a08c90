#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_Price.h"
#include "costing/Unit_Clr_PriceData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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
constexpr int Spreadless = 4; // prices receipts, holds none of the spread's own rights

QString fEdit(TForm_Clr_Price &form, PriceKind kind, const char *column)
{
    return form.vEdits[int(kind) - 1].value(QLatin1String(column))->text();
}

void pType(TForm_Clr_Price &form, const char *column, const QString &text, PriceKind kind = PriceKind::Actual)
{
    QLineEdit *edit = form.vEdits[int(kind) - 1].value(QLatin1String(column));
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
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
            " Show_Pricing) VALUES (1, 1, 500, 3, 1, 1, 1), (2, 1, 500, 4, 1, 1, 1)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES (1, 7, "
                                "'دلار')")));
        // Receipts 1002, foreign purchases 1003, disassembly receipts 1015, pro formas 1167, foreign
        // purchase invoices 1168, purchase invoices 1169: their view and pricing rights.
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password,
                 {1059, 1063, 1267, 1268, 1269, 1064, 1068, 1179, 1183, 2135, 2134, 2152, 2139, 2146, 2150,
                  1249, 1250, 1254, 1255});
        pAddUser(Spreadless, QStringLiteral("بی تسهیم"), Password, {1059, 1063, 1249, 1250});
        Session.CompanyCode = 1;
        Session.UserCode = Pricer;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/06/01");
        // The rights the windows check on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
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

    // A receipt's spread and its take-back ask both rights of their pair in the window too: a pricer short
    // of one is told and nothing changes.
    void spreadAsksItsOwnRights()
    {
        QVERIFY(fRunAsSteps(QStringLiteral("INSERT INTO Tbl_Clr_CostCarry VALUES (9, 1, 1, 301, 3)")));
        Session.UserCode = Spreadless;
        QCOMPARE(fConnectAs(1, Spreadless, Password), QString());
        {
            TForm_Clr_CostCarryGeneric spread(1);
            spread.MyEdit_Tot->setText(QStringLiteral("500"));
            spread.AclOkExecute();
            spread.AclDeleteExecute();
        }
        Session.UserCode = Pricer;
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد."),
                                                QStringLiteral("کاربر اجازه حذف اطلاعات را ندارد.")}));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Tot) FROM Tbl_Clr_CostCarry WHERE RefRecNo = 1")),
                 QStringLiteral("301"));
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

    // What the document's kind allows: discounts, tax and duty percents and a prepayment, a currency, the
    // actual price's date; the server refuses what the kind does not have, whoever calls it.
    void kindLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("currency");
        QTest::newRow("purchase receipt") << 1002 << true << false;
        QTest::newRow("disassembly receipt") << 1015 << false << false;
        QTest::newRow("foreign purchase") << 1003 << true << true;
        QTest::newRow("purchase invoice") << 1169 << true << true;
    }

    void kindLayout()
    {
        QFETCH(int, kind);
        QFETCH(bool, discount);
        QFETCH(bool, currency);
        pSetKind(kind);
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        form.AclEditExecute();
        QVERIFY2(form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        const auto typed = [&form](PriceKind k, const char *column) {
            QLineEdit *edit = form.vEdits[int(k) - 1].value(QLatin1String(column));
            return edit->isEnabled() && !edit->isReadOnly();
        };
        for (const char *column : {"RialDiscount", "CentDiscount", "Prepayment", "Tax", "Toll"})
            QCOMPARE(typed(PriceKind::Actual, column), discount);
        QVERIFY(typed(PriceKind::Actual, "RialTax"));
        for (const char *column : {"EXRate", "Valuta_Rate", "SumTotValuta", "OtherValuta"})
            QCOMPARE(typed(PriceKind::Actual, column), currency);
        QCOMPARE(form.ComboBox_Valuta->isEnabled(), currency);
        // An invoice of 1169 is dated by the invoice alone, its invoice date the document's.
        QCOMPARE(form.vEdits[1].value(QStringLiteral("Date"))->isVisible(), kind != 1169);
        QCOMPARE(fEdit(form, PriceKind::Actual, "FactorDate"),
                 kind == 1169 ? QStringLiteral("1403/02/01") : QString());
        form.AclUndoExecute();

        const auto refusal = [](const QVariantMap &more) {
            QVariantMap values{{QStringLiteral("Date"), QStringLiteral("1403/02/01")},
                               {QStringLiteral("RateFactor"), QStringLiteral("10")},
                               {QStringLiteral("TotFactor"), QStringLiteral("100")}};
            values.insert(more);
            try {
                PriceData::fSave(11, PriceKind::Actual, 0, values);
            } catch (const SqlError &e) {
                return e.text;
            }
            return QString();
        };
        QCOMPARE(refusal({{QStringLiteral("Tax"), QStringLiteral("9")}}),
                 discount ? QString()
                          : QStringLiteral("این نوع سند تخفیف، درصد مالیات و عوارض و پیش پرداخت ندارد."));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_SubCardex; "
                                    "DELETE FROM Tbl_Clr_DetailPrice")));
        QCOMPARE(refusal({{QStringLiteral("RefValuta"), 7},
                          {QStringLiteral("SumTotValuta"), QStringLiteral("2")}}),
                 currency ? QString() : QStringLiteral("این نوع سند ارزی قیمت گذاری نمی شود."));
    }

    // The groups of the kind priced: the estimate alone, the actual price beside it, the corrections beside
    // both. Enter walks the kind's edits past those the document's kind does not have and presses no
    // button; Backspace clears the carrier; a row of a purchase contract is offered the contract's rate.
    void editing()
    {
        pSetKind(1015);
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO dbo.Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNCompany, IsGeneral) "
            "VALUES (1, 1, 'T-1', 1, 1, 1);"
            "INSERT INTO dbo.Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority) VALUES (1, 1, 1, 1);"
            "INSERT INTO dbo.Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, "
            "Rate)"
            " VALUES (1, 1, 1, 1, 1, 1, 120)")));
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefTreaty = 1 WHERE RecNo = 1; "
                           "UPDATE Tbl_Clr_DetailDocument SET RNService = RNObject WHERE RefRecNo = 1")));
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.show();
        form.RadioButton_Survey->click();
        QVERIFY(form.GroupBox_Actual->isHidden() && form.GroupBox_Repair->isHidden() &&
                form.AclNew->isHidden());
        form.RadioButton_Repair->click();
        QVERIFY(!form.GroupBox_Actual->isHidden() && !form.GroupBox_Repair->isHidden() &&
                !form.AclNew->isHidden());
        form.RadioButton_Actual->click();
        QVERIFY(!form.GroupBox_Actual->isHidden() && form.GroupBox_Repair->isHidden() &&
                form.AclNew->isHidden());

        form.AclEditExecute();
        QCOMPARE(fEdit(form, PriceKind::Actual, "RateFactor"), QStringLiteral("120"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "TotFactor"), QStringLiteral("1,200"));
        QLineEdit *amount = form.vEdits[1].value(QStringLiteral("TotFactor"));
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_Return);
        QVERIFY(form.vEditing);
        QCOMPARE(form.focusWidget(), form.vEdits[1].value(QStringLiteral("Other")));
        form.vRNConsignor = 9;
        form.MyEdit_CodeFormal->setText(QStringLiteral("0101"));
        QTest::keyClick(form.MyEdit_CodeFormal, Qt::Key_Backspace);
        QVERIFY(form.MyEdit_CodeFormal->text().isEmpty());
        QCOMPARE(form.vRNConsignor, 0);
    }

    // The amounts of a price in a currency: the currency amount and the rial rate from the currency unit
    // price and the exchange rate, the rates back from a typed amount, the unit price from a typed currency
    // amount to eight decimals; a division by nothing leaves the edit empty.
    void currencyAmounts()
    {
        pSetKind(1003);
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Value = 3, PriValue = 3 WHERE DRecNo = 11")));
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.AclEditExecute();
        form.ComboBox_Valuta->setCurrentIndex(form.ComboBox_Valuta->findData(7));
        pType(form, "EXRate", QStringLiteral("100"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "SumTotValuta"), QStringLiteral("300"));
        pType(form, "Valuta_Rate", QStringLiteral("500"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "RateFactor"), QStringLiteral("50,000"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "TotFactor"), QStringLiteral("150,000"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "SumTot"), QStringLiteral("150,000"));
        pType(form, "TotFactor", QStringLiteral("100"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "RateFactor"), QStringLiteral("33.333"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "Valuta_Rate"), QStringLiteral(".333"));
        pType(form, "SumTotValuta", QStringLiteral("1000"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "EXRate"), QStringLiteral("333.33333333"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "SumTotValuta"), QStringLiteral("1000"));
        form.AclOkExecute();
        QVERIFY2(!form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT RefValuta || ':' || trim_scale(SumTotValuta) || ':' || "
                                       "trim_scale(TotValuta) FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("7:1000:1000"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "EXRate"), QStringLiteral("333.33333333"));
        // A correction once the price is priced: in the actual price's currency, its currency part the
        // difference to the actual currency amount.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1")));
        form.RadioButton_Repair->click();
        form.AclNewExecute();
        QVERIFY2(form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(form.ComboBox_Valuta->currentData().toInt(), 7);
        QCOMPARE(fEdit(form, PriceKind::Repair, "Date"), QStringLiteral("1403/02/01"));
        pType(form, "EXRate", QStringLiteral("400"), PriceKind::Repair);
        pType(form, "Valuta_Rate", QStringLiteral("500"), PriceKind::Repair);
        QCOMPARE(fEdit(form, PriceKind::Repair, "SumTotValuta"), QStringLiteral("1,200"));
        QCOMPARE(fEdit(form, PriceKind::Repair, "TotFactor"), QStringLiteral("600,000"));
        QCOMPARE(fEdit(form, PriceKind::Repair, "TotValuta"), QStringLiteral("200"));
        pType(form, "Des", QStringLiteral("اصلاح ارزی"), PriceKind::Repair);
        form.AclOkExecute();
        QVERIFY2(!form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT RefValuta || ':' || trim_scale(SumTotValuta) || ':' || trim_scale(TotValuta) "
                     "FROM Tbl_Clr_DetailPrice WHERE IndexKind = 3")),
                 QStringLiteral("7:1200:200"));
        form.RadioButton_Actual->click();
        // No currency unit price: the exchange rate of a typed amount is nothing.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_SubCardex; "
                                    "DELETE FROM Tbl_Clr_DetailPrice")));
        form.AclSearchExecute();
        form.AclEditExecute();
        pType(form, "TotFactor", QStringLiteral("90"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "RateFactor"), QStringLiteral("30"));
        QCOMPARE(fEdit(form, PriceKind::Actual, "Valuta_Rate"), QString());
    }

    // The estimate's amount is its rate times the quantity in whole rials, halves to the even neighbour; its
    // rate is the amount over the quantity to three decimals.
    void estimateRounding_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("37.5") << "12.5"
                              << "38";
        QTest::newRow("40.5") << "13.5"
                              << "40";
        QTest::newRow("40.2") << "13.4"
                              << "40";
    }

    void estimateRounding()
    {
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Value = 3, PriValue = 3 WHERE DRecNo = 11")));
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.RadioButton_Survey->click();
        form.AclEditExecute();
        pType(form, "Rate", rate, PriceKind::Survey);
        QCOMPARE(fEdit(form, PriceKind::Survey, "SumTot"), amount);
        pType(form, "SumTot", QStringLiteral("100"), PriceKind::Survey);
        QCOMPARE(fEdit(form, PriceKind::Survey, "Rate"), QStringLiteral("33.333"));
        // A rate below a rial is told as it is typed and becomes one.
        ScriptedResponder::clear();
        pType(form, "Rate", QStringLiteral("0.5"), PriceKind::Survey);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("نرخ ورودی باید برابر یا بزرگتر از یک ریال باشد")});
        QCOMPARE(fEdit(form, PriceKind::Survey, "Rate"), QStringLiteral("1"));
        QCOMPARE(fEdit(form, PriceKind::Survey, "SumTot"), QStringLiteral("3"));
    }

    // An actual price without an invoice rate is saved only when the user says so.
    void zeroInvoiceRate()
    {
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        form.AclEditExecute();
        pType(form, "Other", QStringLiteral("500"));
        QVERIFY(fEdit(form, PriceKind::Actual, "RateFactor").isEmpty());
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclOkExecute();
        QVERIFY(form.vEditing);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مبلغ واقعی نمی باشد آیا ادامه میدهید")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice")), QStringLiteral("0"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOkExecute();
        QVERIFY2(!form.vEditing, qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(SumTot) FROM Tbl_Clr_DetailPrice")),
                 QStringLiteral("500"));
    }

    // A row of an invoice that a later document took, or whose own base has gone past confirmation, keeps
    // its price for every writer; a row taken from an invoice is changed only when the user says so.
    void invoiceRows()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 3, 3, '1403/01/01', '1403/02/01', 3, "
            "1168, "
            "500, 0, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 31, 3, 1, 1, 2, 2, 1168, 500, 2)")));
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET IndexAdvert = 1168, RecNoAdvert = 31 WHERE DRecNo = 12")));
        const auto refusal = [] {
            try {
                return PriceData::fEditRefusal(31, PriceKind::Actual, 0);
            } catch (const SqlError &e) {
                return e.text;
            }
        };
        QCOMPARE(refusal(), QStringLiteral("از این فرم در اسناد بعدی استفاده شده است."));
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET IndexAdvert = NULL, RecNoAdvert = NULL "
                           "WHERE DRecNo = 12")));
        QCOMPARE(refusal(), QString());
        PriceData::fSave(31, PriceKind::Actual, 0,
                         {{QStringLiteral("RateFactor"), QStringLiteral("5")},
                          {QStringLiteral("TotFactor"), QStringLiteral("10")}});
        // The invoice row made from a receipt row that has since been priced.
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET IndexAdvert = 1002, RecNoAdvert = 21 WHERE "
            "DRecNo = 31; UPDATE Tbl_Clr_DetailDocument SET DIndexState = 3 WHERE DRecNo = 21")));
        const int price =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DetailPrice WHERE RefRecNo = 31")).toInt();
        QString deleted;
        try {
            PriceData::fDelete(price);
        } catch (const SqlError &e) {
            deleted = e.text;
        }
        QCOMPARE(deleted, QStringLiteral("از این فرم در اسناد بعدی استفاده شده است."));
        // Once priced, a correction still changes its value.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1")));
        QCOMPARE(PriceData::fEditRefusal(31, PriceKind::Repair, 0), QString());

        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET IndexAdvert = 1167, RecNoAdvert = 31 WHERE "
                           "DRecNo = 11")));
        TForm_Clr_Price form;
        form.pShowDocument(1, 11);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclEditExecute();
        QVERIFY(!form.vEditing);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "برای فراخوانی مجدد قیمت  فاکتور ها باید سند حذف و مجدد فراخوانی  شود "
                                       "آیا ادامه میدهید؟")});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclEditExecute();
        QVERIFY(form.vEditing);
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

    // The card values of a row: each entry's kind, rate and amount and their total, under the item's two
    // units and the row's own; an item without a second unit shows none, a correction without a quantity a
    // rate of 0.
    void cardValuesOfARow()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (9102, 1, 'بسته دوازده') "
            "ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Clr_DefineObject SET RNSecScruple = 9102, Each = 1, Equal = 12 WHERE Company = 1 AND "
            "RecNo = 1")));
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET RNScruple = CASE DRecNo WHEN 11 THEN 9102 ELSE 101 END")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, IndexKind, "
            "Tot, "
            "Value, PriValue, IsPrice, IndexDocument, Date, DocumentDate) VALUES (1, 1, 11, 500, 1, 1, "
            "1000000, "
            "10, 10, 1, 1002, '1403/02/01', '1403/02/01'), (1, 2, 11, 500, 1, 3, -50000, 0, 0, 1, 1002, "
            "'1403/02/05', '1403/02/01')")));
        const QString piece =
            fValue(QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = 1 "
                                  "AND RecNo = 101"));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        TForm_Clr_AllPrice form;
        form.pShowDocument(1, 11);
        QCOMPARE(form.Label_Units->text(),
                 QStringLiteral("واحد سنجش اصلي : %1   واحد سنجش فرعي : بسته دوازده   واحد سنجش سند : "
                                "بسته دوازده")
                     .arg(piece));
        QStringList entries;
        for (int r = 0; r < form.ADO_Cardex->recordCount(); ++r)
            entries << form.ADO_Cardex->valueAt(r, QStringLiteral("Status")).toString() + u':' +
                           form.ADO_Cardex->valueAt(r, QStringLiteral("Rate")).toString();
        entries.sort();
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("اصلاح کاهنده:0"), QStringLiteral("برآوردی:100000.000")}));
        QCOMPARE(form.Label_Sum->text(), QStringLiteral("جمع : 950,000"));
        form.findChild<QPushButton *>(QStringLiteral("AclNext"))->click();
        QCOMPARE(form.Label_Units->text(),
                 QStringLiteral("واحد سنجش اصلي : %1   واحد سنجش فرعي :    واحد سنجش سند : %1").arg(piece));
    }

private:
    // The first document and its rows of kind.
    static void pSetKind(int kind)
    {
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexDocument = %1 WHERE RecNo = 1; "
                           "UPDATE Tbl_Clr_DetailDocument SET DIndexDocument = %1 WHERE RefRecNo = 1")
                .arg(kind)));
    }

    static int ADO_value(TForm_Clr_Price &form)
    {
        return form.ADO_Rows->value(QStringLiteral("DRecNo")).toInt();
    }
};

QTEST_MAIN(tst_PriceWindow)
#include "tst_pricewindow.moc"
