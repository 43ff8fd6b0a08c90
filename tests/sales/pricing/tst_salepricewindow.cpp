#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "pricing/Unit_Sal_ReportSalePrice.h"
#include "pricing/Unit_Sal_SalePrice.h"
#include "pricing/Unit_Sal_SalePriceData.h"
#include "pricing/Unit_Sal_SetPrice.h"
#include "session/Unit_DM_Main.h"

#include "controls/MyDBGrid.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 2;
const QSize SmallScreen(1366, 768);

const QString Rows = QStringLiteral(
    "SELECT string_agg(d.Row || ':' || d.RefObject || ':' || d.RefScruple || ':' || d.LowQty::float8 || '-' "
    "||"
    " d.HighQty::float8 || ':' || d.Rate::float8 || ':' || d.IndexTypePrice || ':' || d.DIndexStatus, ','"
    " ORDER BY d.Row) FROM Sal.Tbl_DetailSalePrice d JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company "
    "AND"
    " h.RecNo = d.RefRecNo WHERE h.DocumentNo = ?");

void pType(TForm_Sal_SalePrice &form, const QString &code, const QString &low, const QString &high,
           const QString &rate, int type = 1)
{
    form.MyEdit_ObjectCode->setText(code);
    Q_EMIT form.MyEdit_ObjectCode->editingFinished();
    form.MyEdit_LowQty->setText(low);
    form.MyEdit_HighQty->setText(high);
    form.MyEdit_Rate->setText(rate);
    form.ComboBox_TypePrice->setCurrentIndex(form.ComboBox_TypePrice->findData(type));
}
} // namespace

// The declarations window as the sales clerk uses it: a declaration issued, confirmed, taken back and
// copied; and what the server refuses through the window's own save, also when the clerk's scratch rows are
// changed behind the window's back.
class tst_SalePriceWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterSalPricingForms();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1402/01/01', '1402/12/29');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
            " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'),"
            " (102, 1, 'کارتن') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each,"
            " Equal) VALUES (1, 10, '1001', 'پیچ', 101, 102, 1, 12), (1, 11, '1002', 'مهره', 101, NULL, 1, "
            "1), (1, 12, '1003', 'واشر', 101, NULL, 1, 1);")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3115, 3116, 3117, 3181});
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Clerk;
        Session.FiscalYearStart = QStringLiteral("1402/01/01");
        Session.FiscalYearEnd = QStringLiteral("1402/12/29");
        Session.TodaySolar = QStringLiteral("1402/05/01");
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

    void init() { ScriptedResponder::clear(); }

    // Opened from the sales menu's class name, it fits the small screen; a declaration of two rows (the
    // item's second unit in one) is saved with number 1, confirmed (no more edit or delete), taken back,
    // and copied into a new temporary one.
    void issuedConfirmedCopied()
    {
        const RegisteredForm registered =
            Registry::fCreateForm(QStringLiteral("TForm_Sal_SalePrice"), nullptr);
        QVERIFY(registered.form);
        std::unique_ptr<QWidget> owned(registered.form);
        auto &form = *qobject_cast<TForm_Sal_SalePrice *>(registered.form);
        form.show();
        QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_StartDate->text(), QStringLiteral("1402/05/01"));
        QCOMPARE(form.ComboBox_Valuta->currentText(), QStringLiteral("ریال"));
        QVERIFY(form.AclInsert->isEnabled());
        // The item picked from the list of items fills the code and its units.
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                offered << list->ADO_MultiList->value(QStringLiteral("CodeObject")).toString();
            }
            list->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")});
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        offered.sort();
        QCOMPARE(offered,
                 (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
        QCOMPARE(form.MyEdit_ObjectCode->text(), QStringLiteral("1001"));
        QCOMPARE(form.ComboBox_Scruple->count(), 2);
        pType(form, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("10"),
              QStringLiteral("1,500"));
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("17000"),
              2);
        form.ComboBox_Scruple->setCurrentIndex(form.ComboBox_Scruple->findData(102));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(fValue(Rows, {1}), QStringLiteral("1:10:101:1-10:1500:1:1,2:10:102:1-5:17000:2:1"));
        QCOMPARE(form.Label_Status->text(), QStringLiteral("موقت"));
        // All centres, methods and processes: stored as none, listed as all.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', RefSaleCenter, RefSaleMethod, RefProcess, 'none') FROM "
                     "Sal.Tbl_HeadSalePrice WHERE DocumentNo = 1")),
                 QStringLiteral("none"));
        QCOMPARE(form.ADO_HeadDocument->value(QStringLiteral("SaleCenterName")).toString() + u'/' +
                     form.ADO_HeadDocument->value(QStringLiteral("MethodName")).toString() + u'/' +
                     form.ADO_HeadDocument->value(QStringLiteral("ProcessName")).toString(),
                 QStringLiteral("همه مراکز فروش ها/همه نحوه فروش ها/همه فرآيندها"));

        form.AclConf->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد انتخابی تایید شدند.")});
        QCOMPARE(form.Label_Status->text(), QStringLiteral("تایید"));
        QCOMPARE(form.Label_Seconder->text(), QStringLiteral("فروشنده"));
        QVERIFY(!form.AclEdit->isEnabled() && !form.AclDelete->isEnabled() && form.AclDisproof->isEnabled());
        QCOMPARE(fValue(Rows, {1}), QStringLiteral("1:10:101:1-10:1500:1:2,2:10:102:1-5:17000:2:2"));
        ScriptedResponder::clear();
        form.AclReConf->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند انتخابی برگشت از تایید شد.")});
        QVERIFY(form.AclEdit->isEnabled());

        ScriptedResponder::clear();
        // The copy is chosen among the declarations of every fiscal year.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (2, 1, '1401/01/01', '1401/12/29');"
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant) VALUES (1, 790, '1401/01/01', 5, '1401/03/01', 1, 1)")));
        QStringList issued;
        QTimer::singleShot(0, qApp, [&issued] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                issued << list->ADO_MultiList->value(QStringLiteral("FiscalYearName")).toString() + u':' +
                              list->ADO_MultiList->value(QStringLiteral("DocumentNo")).toString();
            }
            list->ADO_MultiList->locate({QStringLiteral("DocumentNo")}, {1});
            list->AclOk->trigger();
        });
        form.AclCopy->trigger();
        issued.sort();
        QCOMPARE(issued, (QStringList{QStringLiteral("1401/01/01:5"), QStringLiteral("1402/01/01:1")}));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo = 790")));
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("2"));
        QCOMPARE(fValue(Rows, {2}), QStringLiteral("1:10:101:1-10:1500:1:1,2:10:102:1-5:17000:2:1"));
    }

    // Two declarations selected in the list and confirmed: the one a later sale holds stays, the other is
    // confirmed, and the message says some items have later sales.
    void confirmTwoSelected()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant) VALUES (1, 800, '1402/01/01', 80, '1402/07/01', 1, 1), (1, 801, '1402/01/01', 81,"
            " '1402/07/01', 1, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, RefScruple, "
            "LowQty,"
            " HighQty, Rate) VALUES (1, 80001, 800, 1, 11, 101, 1, 10, 5), (1, 80101, 801, 1, 10, 101, 1, "
            "10, 6)")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus)"
            " VALUES (1, 80, 80, '1402/07/10', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty) VALUES (1, 8000, 80, 1, 1, 11, 101, 1);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.show();
        QVERIFY(form.ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {80}));
        const int first = form.ADO_HeadDocument->recNo() - 1;
        QVERIFY(form.ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {81}));
        const int second = form.ADO_HeadDocument->recNo() - 1;
        auto *selection = form.MyDBGrid_HeadDocument->selectionModel();
        selection->clearSelection();
        selection->select(form.ADO_HeadDocument->index(first, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(form.ADO_HeadDocument->index(second, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form.AclConf->trigger();
        QCOMPARE(fShownMessages(),
                 (QStringList{QStringLiteral("برای برخی از کالاها بعد از تاریخ اعلامیه سند فروش وجود دارد."),
                              QStringLiteral("اسناد انتخابی تایید شدند.")}));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DocumentNo || ':' || IndexStatus, ',' ORDER BY DocumentNo) "
                     "FROM Sal.Tbl_HeadSalePrice WHERE DocumentNo IN (80, 81)")),
                 QStringLiteral("80:1,81:2"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 80;"
                                           "DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo IN (800, 801);")));
    }

    // Prices that follow the dollar's rate: the first rate applied changes nothing and is kept with the
    // declaration; a later one multiplies every row's price by the new rate over the last.
    void pricesFollowARate()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.show();
        form.AclNew->trigger();
        form.MyEdit_StartDate->setText(QStringLiteral("1402/04/01"));
        form.CheckBox_ChangeValuta->setChecked(true);
        QVERIFY(form.ComboBox_ForeignValuta->isVisibleTo(&form));
        form.ComboBox_ForeignValuta->setCurrentIndex(form.ComboBox_ForeignValuta->findData(2));
        form.MyEdit_RateS->setText(QStringLiteral("50,000"));
        form.AclApplyRate->trigger();
        pType(form, QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("10"),
              QStringLiteral("1000"));
        form.AclInsert->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const QString number = form.MyEdit_DocumentNo->text();
        const QString header =
            QStringLiteral("SELECT ChangeValuta || ':' || RNValuta || ':' || NameValuta || ':' || "
                           "RateS::float8 FROM Sal.Tbl_HeadSalePrice WHERE DocumentNo = ?");
        QCOMPARE(fValue(header, {number}), QStringLiteral("1:2:دلار:50000"));
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_RateS->setText(QStringLiteral("55000"));
        form.AclApplyRate->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(header, {number}), QStringLiteral("1:2:دلار:55000"));
        QCOMPARE(fValue(Rows, {number}), QStringLiteral("1:11:101:1-10:1100:1:1"));
    }

    // A row a sale row names: the window will not change or delete it, and neither will the save when the
    // clerk's scratch rows are changed directly; a declaration holding it is not deleted. Rows whose ranges
    // overlap are refused by the save with nothing written.
    void usedRowsAndRanges()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus)"
            " VALUES (1, 70, 1, '1402/05/01', 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty, RefSalePrice) SELECT 1, 700, 70, 1, 1, 10, 101, 1, d.DRecNo FROM Sal.Tbl_DetailSalePrice d"
            " JOIN Sal.Tbl_HeadSalePrice h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
            " WHERE h.DocumentNo = 1 AND d.Row = 1;")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.show();
        QVERIFY(form.ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {1}));
        QCOMPARE(form.ADO_Detail->value(QStringLiteral("UseRecNo")).toInt(), 1);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.ADO_Detail->first();
        pType(form, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("999"));
        form.AclChangeRow->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("رکورد انتخابی استفاده شده است.")});
        ScriptedResponder::clear();
        form.AclDel->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("رکورد انتخابی استفاده شده است.")});
        // Behind the window's back: the scratch row's price changed, then the save.
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_TempSalePrice SET Rate = 999, UseRecNo = 0 WHERE Row = 1")),
                 QString());
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("رکورد انتخابی استفاده شده است.")});
        QVERIFY(form.AclOk->isEnabled());
        form.AclUndo->trigger();
        QCOMPARE(fValue(Rows, {1}), QStringLiteral("1:10:101:1-10:1500:1:1,2:10:102:1-5:17000:2:1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QVERIFY(fShownMessages().contains(QStringLiteral("از سند فوق در اسناد فروش استفاده شده است.")));
        QCOMPARE(fValue(Rows, {1}), QStringLiteral("1:10:101:1-10:1500:1:1,2:10:102:1-5:17000:2:1"));

        // The pick list offers only the items no declaration prices when asked.
        form.AclNew->trigger();
        form.CheckBox_WithoutPrice->setChecked(true);
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                offered << list->ADO_MultiList->value(QStringLiteral("CodeObject")).toString();
            }
            list->reject();
        });
        form.AclShowList->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("1003")});
        form.CheckBox_WithoutPrice->setChecked(false);
        form.AclUndo->trigger();

        // Two rows of one item and unit whose ranges share a quantity.
        ScriptedResponder::clear();
        form.AclNew->trigger();
        // A range left empty is the widest, as the boxes' hints say.
        QString widest;
        pType(form, QStringLiteral("1002"), QString(), QString(), QStringLiteral("50"));
        QCOMPARE(form.MyEdit_HighQty->placeholderText(), QStringLiteral("خالی: 999999999"));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT concat_ws('-', trim_scale(LowQty), trim_scale(HighQty)) FROM "
                                    "Sal.Tbl_TempSalePrice WHERE Row = 1 AND SessionPid = pg_backend_pid()"),
                     {}, &widest),
                 QString());
        QCOMPARE(widest, QStringLiteral("1-999999999"));
        form.AclDel->trigger();
        ScriptedResponder::clear();
        pType(form, QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("50"));
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1002"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("40"));
        form.AclInsert->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{
                     QStringLiteral("بازه مقدار ردیف 2 با ردیف 1 برای همان کالا، واحد، گروه مشتری و مشتری هم "
                                    "پوشانی دارد.")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadSalePrice")), QStringLiteral("3"));
        // A row the server refuses is the grid's current row after the refusal.
        QCOMPARE(fUserMessage(QStringLiteral(
                     "UPDATE Sal.Tbl_TempSalePrice SET LowQty = 20, HighQty = 30 WHERE Row = 2;"
                     "UPDATE Sal.Tbl_TempSalePrice SET HighQty = 0 WHERE Row = 1")),
                 QString());
        form.ADO_Detail->last();
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("تا مقدار را وارد کنید.")});
        QCOMPARE(form.ADO_Detail->value(QStringLiteral("Row")).toInt(), 1);
        form.AclUndo->trigger();

        // A later declaration of its item holds the first one: the edit is refused before it starts.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant) VALUES (1, 900, '1402/01/01', 9, '1402/06/01', 1, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, RefScruple, "
            "LowQty,"
            " HighQty, Rate) VALUES (1, 90001, 900, 1, 10, 101, 1, 10, 5)")));
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice again;
        again.show();
        QVERIFY(again.ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {1}));
        ScriptedResponder::clear();
        again.AclEdit->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "برای کالای \"1001 پیچ\" اعلامیه قیمت به شماره \"9\" صادر شده است.")});
        QVERIFY(!again.AclOk->isEnabled());
    }

    // The range boxes and the price type go into every row being edited; an empty box is asked for and
    // changes nothing.
    void columnIntoEveryRow()
    {
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        pType(form, QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("50"));
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1003"), QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("60"));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const auto rows = [] {
            QString text;
            const QString refusal = fUserMessage(
                QStringLiteral("SELECT string_agg(concat_ws(':', Row, trim_scale(LowQty), trim_scale(HighQty),"
                               " IndexTypePrice, TypePrice), ',' ORDER BY Row) FROM Sal.Tbl_TempSalePrice"
                               " WHERE SessionPid = pg_backend_pid()"),
                {}, &text);
            return refusal.isEmpty() ? text : refusal;
        };
        QCOMPARE(rows(), QStringLiteral("1:1:10:1:قطعي,2:2:20:1:قطعي"));
        form.MyEdit_LowQty->setText(QStringLiteral("5"));
        form.AclCopyLow->trigger();
        form.MyEdit_HighQty->setText(QStringLiteral("30"));
        form.AclCopyHigh->trigger();
        form.ComboBox_TypePrice->setCurrentIndex(form.ComboBox_TypePrice->findData(2));
        form.AclCopyTypePrice->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(rows(), QStringLiteral("1:5:30:2:غير قطعي,2:5:30:2:غير قطعي"));
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        form.MyEdit_HighQty->clear();
        form.AclCopyHigh->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار را وارد کنید.")});
        QCOMPARE(rows(), QStringLiteral("1:5:30:2:غير قطعي,2:5:30:2:غير قطعي"));
        form.AclUndo->trigger();
    }

    // «گزارش اعلاميه قيمت» from the window: the report's copied lines become the rows of a new declaration,
    // in the report's order, each temporary and new, a row of plain price (no percent) in its item's units.
    void reportLinesStartADeclaration()
    {
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        QStringList reported;
        bool opened = false;
        QTimer::singleShot(0, qApp, [&reported, &opened] {
            auto *report = qobject_cast<TForm_Sal_ReportSalePrice *>(QApplication::activeModalWidget());
            if (!report) return;
            opened = true;
            report->Period->MyEdit_StartDate->setText(QStringLiteral("1402/01/01"));
            report->Period->MyEdit_EndDate->setText(QStringLiteral("1402/12/29"));
            report->RadioButton_Last->setChecked(true);
            report->CheckBox_Temporary->setChecked(true);
            report->CheckBox_Confirmed->setChecked(true);
            report->AclCopyExecute();
            for (const QVariantMap &line : report->fCopiedRows())
                reported << line.value(QStringLiteral("CodeObject")).toString() + u':' +
                                QString::number(line.value(QStringLiteral("Rate")).toDouble());
            if (report->isVisible()) report->reject();
        });
        form.AclReportSalePrice->trigger();
        QVERIFY(opened);
        QVERIFY(!reported.isEmpty());
        QVERIFY(form.AclOk->isEnabled());
        QString scratch;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(ObjectCode || ':' || Rate::float8, ',' ORDER BY Row)"
                                             " || '|' || bool_and(DRecNo = 0 AND DIndexStatus = 1 AND Status = 'موقت')"
                                             " || '|' || coalesce(bool_and(PricePercent = 0 AND PriScruple IS NOT NULL),"
                                             " false)"
                                             " FROM Sal.Tbl_TempSalePrice WHERE SessionPid = pg_backend_pid()"),
                              {}, &scratch),
                 QString());
        QCOMPARE(scratch, reported.join(u',') + QStringLiteral("|true|true"));
        QCOMPARE(form.ADO_Detail->recordCount(), reported.size());
        form.AclUndo->trigger();
    }

    // The bulk change opened from the window works on the rows being edited: a fixed price in every row,
    // stored with the save.
    // «نوع کالا :» keeps the goods pick list to the items of one inventory kind (the code's leading
    // characters); «همه کالاها» offers them all.
    void itemKindKeepsThePickList()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES"
                           " (51, 1, '1', 'قطعات'), (52, 1, '2', 'ابزار');"
                           "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                           "RNScruple, Each, Equal)"
                           " VALUES (1, 13, '2001', 'آچار', 101, 1, 1);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QStringList offered;
        {
            TForm_Sal_SalePrice form;
            form.show();
            form.AclNew->trigger();
            const auto pick = [&form, &offered](const QString &kind) {
                form.ComboBox_CellarKind->setCurrentIndex(form.ComboBox_CellarKind->findText(kind));
                offered.clear();
                QTimer::singleShot(0, qApp, [&offered] {
                    auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                    if (!list) return;
                    for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                        list->ADO_MultiList->setRecNo(row);
                        offered << list->ADO_MultiList->value(QStringLiteral("CodeObject")).toString();
                    }
                    list->reject();
                });
                form.AclShowList->trigger();
                offered.sort();
                return offered;
            };
            QCOMPARE(pick(QStringLiteral("ابزار")), QStringList{QStringLiteral("2001")});
            QCOMPARE(pick(QStringLiteral("قطعات")),
                     (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
            QCOMPARE(pick(QStringLiteral("همه کالاها")).size(), 4);
            form.AclUndo->trigger();
        }
        pRestoreInstallation();
        // The kind of the other items stays with them.
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 13;"
                           "DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 52;")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    void bulkChangeOfTheRowsEdited()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.show();
        form.AclNew->trigger();
        form.MyEdit_StartDate->setText(QStringLiteral("1402/09/01"));
        pType(form, QStringLiteral("1003"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("40"));
        form.AclInsert->trigger();
        QVERIFY(form.AclSetPrice->isEnabled());
        QTimer::singleShot(0, qApp, [] {
            auto *dialog = qobject_cast<TForm_Sal_SetPrice *>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->RadioButton_FixedPrice->setChecked(true);
            dialog->MyEdit_Amount->setText(QStringLiteral("75"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            dialog->AclOk->trigger();
            if (dialog->isVisible()) dialog->reject();
        });
        form.AclSetPrice->trigger();
        QCOMPARE(form.ADO_Detail->value(QStringLiteral("Rate")).toString().toDouble(), 75.0);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(Rows, {form.MyEdit_DocumentNo->text()}), QStringLiteral("1:12:101:1-10:75:1:1"));
    }

    // With the company's master items on: a percent row takes its price from the last row of plain price,
    // the master items of a stored row are added and removed at once, and the window still fits the small
    // screen with its master-item panel.
    void percentRowsAndMasterItems()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemManager SET UseMasterObject = 1 WHERE Company = 1;"
                           "INSERT INTO Main.Tbl_SystemManager (Company, UseMasterObject) SELECT 1, 1"
                           " WHERE NOT EXISTS (SELECT 1 FROM Main.Tbl_SystemManager WHERE Company = 1)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.resize(SmallScreen);
        form.show();
        QVERIFY(form.Panel_Master->isVisibleTo(&form) && form.MyEdit_PricePercent->isVisibleTo(&form));
        QVERIFY(form.minimumSizeHint().width() <= SmallScreen.width() &&
                form.minimumSizeHint().height() <= SmallScreen.height());
        form.AclNew->trigger();
        form.MyEdit_StartDate->setText(QStringLiteral("1402/10/01"));
        // A percent row before any row of plain price keeps what was typed.
        pType(form, QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("70"));
        form.MyEdit_PricePercent->setText(QStringLiteral("5"));
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1003"), QStringLiteral("1"), QStringLiteral("10"),
              QStringLiteral("1,000"));
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("10"), QString());
        form.MyEdit_PricePercent->setText(QStringLiteral("12.5"));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const QString number = form.MyEdit_DocumentNo->text();
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(d.Row || ':' || d.Rate::float8 || ':' || d.PricePercent::float8, ','"
                    " ORDER BY d.Row) FROM Sal.Tbl_DetailSalePrice d JOIN Sal.Tbl_HeadSalePrice h ON"
                    " h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.DocumentNo = ?"),
                {number}),
            QStringLiteral("1:70:5,2:1000:0,3:1125:12.5"));

        // Master items of the stored third row: two added from the list, one removed.
        form.AclEdit->trigger();
        QVERIFY(form.AclAddMaster->isEnabled());
        QVERIFY(form.ADO_Detail->locate({QStringLiteral("Row")}, {3}));
        QTimer::singleShot(0, qApp, [] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            list->AclSelectAll->trigger();
            list->AclOk->trigger();
        });
        form.AclAddMaster->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.ADO_Master->recordCount(), 3);
        form.ADO_Master->first();
        form.AclDelMaster->trigger();
        QCOMPARE(form.ADO_Master->recordCount(), 2);
        form.AclUndo->trigger();
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET UseMasterObject = 0 WHERE Company = 1")));
    }

    // The declaration print is registered under its code with its shipped template, and its lines are the
    // chosen declarations' rows with the texts of the list.
    void printRegistered()
    {
        pRestoreInstallation();
        pRegisterSalePriceReportPrints();
        const QString name = fValue(QStringLiteral(
            "SELECT FormName FROM Tbl_Main_PrintManagement WHERE Company = 1 AND Code = 3027"));
        QCOMPARE(name, QStringLiteral("Rep_Sal_SalePrice"));
        QVERIFY(QDir(qEnvironmentVariable("TARVANEL_REPORTS")).exists(name + QStringLiteral(".fr3")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        TForm_Sal_SalePrice form;
        form.show();
        for (const char *action : {"AclFilter", "AclPrinting", "AclPrintPreview", "AclPrintSetup"})
            QVERIFY2(form.findChild<QAction *>(QLatin1String(action)), action);
        // The advanced search keeps the declarations with a row of the chosen item; none again keeps all.
        const int all = form.ADO_HeadDocument->recordCount();
        form.pApplyFilter(QStringLiteral("[{\"Field\":\"RefObject\",\"Chosen\":[12]}]"));
        QStringList kept;
        for (int i = 0; i < form.ADO_HeadDocument->recordCount(); ++i)
            kept << form.ADO_HeadDocument->valueAt(i, QStringLiteral("DocumentNo")).toString();
        const QString expected = fValue(
            QStringLiteral("SELECT string_agg(h.DocumentNo::text, ',' ORDER BY h.DocumentNo) FROM "
                           "Sal.Tbl_HeadSalePrice h WHERE"
                           " h.Company = 1 AND h.FiscalYear = '1402/01/01' AND EXISTS (SELECT 1 FROM "
                           "Sal.Tbl_DetailSalePrice d"
                           " WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.RefObject = 12)"));
        QVERIFY(!expected.isEmpty() && kept.size() < all);
        QCOMPARE(kept.join(u','), expected);
        form.pApplyFilter(QStringLiteral("[]"));
        QCOMPARE(form.ADO_HeadDocument->recordCount(), all);
        QVERIFY(form.ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {1}));
        QString lines;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(\"Row\" || ':' || CodeObject || ':' || NameScruple"
                                        " || ':' || Rate::float8 || ':' || TypePrice, ',') FROM (") +
                             SalePriceData::fPrintSql() + QStringLiteral(") p"),
                         {QStringLiteral("{%1}").arg(form.fRecNo()), 1}, &lines),
            QString());
        QCOMPARE(lines, QStringLiteral("1:1001:عدد:1500:قطعي,2:1001:لیتر:17000:غير قطعي"));

        // Printed over the shipped template: the declaration's header and its rows on the page.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 31)").arg(Clerk)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(dm->CADO_DefineAccessUser());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("declaration.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown :
             QStringList{"اعلاميه قيمت", "پیچ", "17,000", "غير قطعي", "همه مراکز فروش ها"})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }
};

QTEST_MAIN(tst_SalePriceWindow)
#include "tst_salepricewindow.moc"
