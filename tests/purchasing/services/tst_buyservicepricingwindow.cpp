#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "pricing/Unit_Buy_ReferencePrices.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_CostCarryGeneric.h"
#include "services/Unit_Buy_Price.h"
#include "services/Unit_Buy_SelectDeductionsTreaty.h"
#include "services/Unit_Buy_ServicePricing.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Money.h"
#include "trade/Unit_Sal_TradeRowRules.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

namespace {
QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon")) told << d.text;
    return told.join(u'|');
}

// Types into a field of the pricing window as the user does: the text, then leaving it.
void pTypeInto(TMyEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
    Q_EMIT edit->editingFinished();
}

// Types a value into a cell of the current row as the grid does, and closes its editor.
void pType(TSal_TradeRows *rows, int column, const QString &text)
{
    TMyDBGrid *grid = rows->MyDBGrid_Exportation;
    grid->setFocus();
    grid->SetSelectedIndex(column);
    const QModelIndex cell = grid->currentIndex();
    QVERIFY(cell.isValid());
    static_cast<QAbstractItemView *>(grid)->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(QStringLiteral("no cell editor in ") + fTradeColumnField(column)));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    Q_EMIT grid->itemDelegate()->commitData(editor);
    Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool fFits(const QWidget *window)
{
    return window->width() <= 1366 && window->height() <= 768 - 32;
}
} // namespace

// The pricing and the contract deductions of a service purchase, as the first administrator reaches them
// from the service purchase window: the pricing window prices each row with the server's figures, tells a
// refused save and stays editing, and the document is priced once every row is; the allocation window
// spreads the contract's deductions chosen in the picker over the rows to the rial.
class tst_BuyServicePricingWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vRecNo = 0;

    std::unique_ptr<TForm_Buy_BuyDocuments> open(int recNo = 0)
    {
        if (recNo == 0) recNo = vRecNo;
        auto window = std::make_unique<TForm_Buy_BuyDocuments>(session.mainWindow.get());
        [&] { QVERIFY(window->pManageForm(1014)); }();
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        // The document on the entry page, as a double click on the list shows it.
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        window->AclSearchExecute();
        return window;
    }

    QString fStored()
    {
        return fValue(
            QStringLiteral(
                "SELECT concat_ws('|', h.IndexState, (SELECT string_agg(concat_ws(' ', d.DIndexState, "
                "trim_scale(p.SumTot), trim_scale(p.RialTax), trim_scale(p.RialToll), "
                "trim_scale(p.RialDiscountGeneric)), ', ' ORDER BY d.Row) FROM Tbl_Buy_DetailDocument d "
                "LEFT JOIN Tbl_Buy_DetailPrice p ON p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE "
                "d.RefRecNo = h.RecNo)) FROM Tbl_Buy_HeadDocument h WHERE h.RecNo = ?"),
            {vRecNo});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'ساعت')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'تعمیر', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'پیمانکار');"
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, IsGeneral)"
            " VALUES (1, 1, 'T-1', 0, 7, 1);"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority) VALUES (1, 1, 1, 1);"
            "INSERT INTO Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, "
            "Qty, Rate)"
            " VALUES (1, 1, 1, 1, 2, 7, 10, 250000), (2, 1, 1, 2, 2, 8, 10, 0);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (30, 1, 1, 1, 'بیمه', 5), (31, 1, 1, 2, 'حسن انجام کار', 10)")));
        // A contract's document of two unpriced rows, saved by the administrator.
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("TypeBase"), 1},
                                 {QStringLiteral("RefDocument"), 1},
                                 {QStringLiteral("IndexState"), 1}};
        const auto line = [](int service, const char *value) {
            return QVariantMap{{QStringLiteral("RNObject"), service},
                               {QStringLiteral("RNScruple"), 101},
                               {QStringLiteral("Value"), QString::fromLatin1(value)},
                               {QStringLiteral("DRecNo"), 0}};
        };
        vRecNo = BuyDocumentsData::fSave(header, QList<QVariantMap>{line(7, "4"), line(8, "2")}).RecNo;
        QVERIFY(vRecNo > 0);
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // «قيمت گذاري» on the service purchase window opens the pricing window on the current row; the first
    // row priced with discount, tax and duty shows and stores the server's figures; a refused save is told
    // and the window stays editing; the next row priced too and the document is priced.
    void pricedThroughTheWindow()
    {
        const auto window = open();
        QAction *price = window->findChild<QAction *>(QStringLiteral("AclPrice"));
        QVERIFY(price && price->isVisible() && price->isEnabled());
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("تایید"));
        price->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: قيمت گذاري")});
        {
            TForm_Buy_Price form(window.get());
            form.show();
            QVERIFY(fFits(&form));
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV1"));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            QCOMPARE(form.MyEdit_FactorDate->text(), QStringLiteral("1403/02/01"));
            // The contract's rate is proposed, and the amount follows it.
            QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("250,000"));
            QCOMPARE(form.MyEdit_TotFactor->text(), QStringLiteral("1,000,000"));
            pTypeInto(form.MyEdit_TotFactor, QStringLiteral("1000000"));
            QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("250,000"));
            pTypeInto(form.MyEdit_CentDiscount, QStringLiteral("10"));
            pTypeInto(form.MyEdit_Tax, QStringLiteral("9"));
            pTypeInto(form.MyEdit_Toll, QStringLiteral("3"));
            QCOMPARE(form.MyEdit_SumTot->text(), QStringLiteral("900,000"));
            QCOMPARE(form.MyEdit_Total->text(), QStringLiteral("1,008,000"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(form.vState, 2);
            // The next row: a discount above the amount is refused, told, and the window stays editing.
            form.AclNextRow->trigger();
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV2"));
            form.AclEdit->trigger();
            // A contract rate of 0 proposes nothing.
            QCOMPARE(form.MyEdit_RateFactor->text(), QString());
            pTypeInto(form.MyEdit_TotFactor, QStringLiteral("100"));
            pTypeInto(form.MyEdit_RialDiscount, QStringLiteral("150"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QStringLiteral("جمع کل نمی تواند منفی باشد."));
            QVERIFY(form.AclOk->isEnabled());
            // Moving back saves first: refused, the window stays on the row, editing.
            ScriptedResponder::clear();
            form.AclBackRow->trigger();
            QCOMPARE(fTold(), QStringLiteral("جمع کل نمی تواند منفی باشد."));
            QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV2"));
            QVERIFY(form.AclOk->isEnabled());
            pTypeInto(form.MyEdit_RialDiscount, QString());
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QCOMPARE(form.vState, 3);
            form.close();
        }
        QCOMPARE(fStored(), QStringLiteral("3|3 900000 81000 27000 0, 3 100 0 0 0"));
        // The service purchase window shows the document as pricing left it, as its action does after.
        BuyServicePricingActions::pShowAgain(window.get(), vRecNo);
        QCOMPARE(window->StaticText_DocumentState->text(), QStringLiteral("قیمت گذاری"));
        QVERIFY(window->findChild<QAction *>(QStringLiteral("AclCostCarry"))->isEnabled());
    }

    // The pricing window of a later document's row shows what its service cost in the document priced
    // above; a service never priced shows nothing.
    void referencePrices()
    {
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("IndexState"), 1}};
        const auto line = [](int service) {
            return QVariantMap{{QStringLiteral("RNObject"), service},
                               {QStringLiteral("RNScruple"), 101},
                               {QStringLiteral("Value"), QStringLiteral("1")},
                               {QStringLiteral("DRecNo"), 0}};
        };
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, "
                                "ServiceName, RNScruple, KindService) VALUES (1, 9, 'SV3', 'حمل', 101, 1)")));
        const int later = BuyDocumentsData::fSave(header, QList<QVariantMap>{line(7), line(9)}).RecNo;
        QVERIFY(later > 0);
        const auto window = open(later);
        TForm_Buy_Price form(window.get());
        form.show();
        QVERIFY(fFits(&form));
        QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV1"));
        const auto shown = [&form] {
            TBuy_ReferencePrices *r = form.GroupBox_ReferencePrices;
            return QStringList{r->Label_LastBuyRate->text(), r->Label_LastFinalRate->text(),
                               r->Label_LastSurveyRate->text(), r->Label_LastValutaRate->text()}
                .join(u'|');
        };
        QCOMPARE(shown(), QStringLiteral("250,000|225,000||"));
        form.AclNextRow->trigger();
        QCOMPARE(form.Label_CodeObject->text(), QStringLiteral("SV3"));
        QCOMPARE(shown(), QStringLiteral("|||"));
        // «مرور خدمات» opens the purchase review once a module offers it.
        const bool review = Registry::fHasForm(QStringLiteral("TForm_Buy_BuyPerusal"));
        QCOMPARE(form.AclShowBuyPerusal->isVisible(), review);
        if (review) {
            ScriptedResponder::clear();
            form.AclShowBuyPerusal->trigger();
            QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        }
        form.close();
    }

    // Group pricing started on the third of five rows prices rows 3 to 5 with the chosen invoice number and
    // rate (the amount on each row's own quantity, in whole units) and leaves rows 1 and 2 alone; an empty
    // field is refused as a choice.
    void groupPricing()
    {
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/02")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("IndexState"), 1}};
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, "
                                    "ServiceName, RNScruple, KindService) SELECT 1, 20 + i, 'G' || i, "
                                    "'گروهی ' || i, 101, 1 FROM generate_series(1, 5) i")));
        QList<QVariantMap> lines;
        for (int qty = 1; qty <= 5; ++qty)
            lines << QVariantMap{{QStringLiteral("RNObject"), 20 + qty},
                                 {QStringLiteral("RNScruple"), 101},
                                 {QStringLiteral("Value"), QString::number(qty)},
                                 {QStringLiteral("DRecNo"), 0}};
        int recNo = 0;
        try {
            recNo = BuyDocumentsData::fSave(header, lines).RecNo;
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        QVERIFY(recNo > 0);
        const auto window = open(recNo);
        TForm_Buy_Price form(window.get());
        form.show();
        QVERIFY(fFits(&form));
        QVERIFY(form.CheckBox_GroupPrice->isVisible());
        QVERIFY(!form.CheckBox_GroupPrice->isEnabled());
        form.AclNextRow->trigger();
        form.AclNextRow->trigger();
        QCOMPARE(form.Label_Value->text(), QStringLiteral("3"));
        form.AclEdit->trigger();
        QVERIFY(form.CheckBox_GroupPrice->isEnabled());
        QVERIFY(!form.CheckListBox->isVisible());
        form.CheckBox_GroupPrice->click();
        QVERIFY(form.CheckListBox->isVisible() && form.ToolButton_ApplyAll->isVisible());
        form.MyEdit_FactorNo->setText(QStringLiteral("G-1"));
        pTypeInto(form.MyEdit_RateFactor, QStringLiteral("333.4"));
        form.MyEdit_Tax->clear();
        ScriptedResponder::clear();
        form.CheckListBox->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(form.CheckListBox->item(3)->checkState(), Qt::Unchecked);
        const auto balloons = [] {
            QStringList texts;
            for (const ShownDialog &d : ScriptedResponder::shown())
                if (d.kind == QLatin1String("Balloon")) texts << d.text;
            return texts.join(u'|');
        };
        QCOMPARE(balloons(), QStringLiteral("مالیات بر ارزش افزوده وارد نشده است"));
        form.CheckListBox->item(1)->setCheckState(Qt::Checked);
        form.CheckListBox->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(form.vFactorNo, QStringLiteral("G-1"));
        ScriptedResponder::clear();
        form.ToolButton_ApplyAll->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(balloons(), QStringLiteral("اطلاعات ذخیره شد"));
        QVERIFY(form.vARate.isEmpty());
        form.close();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', trim_scale(d.Value), p.FactorNo, "
                                       "trim_scale(p.TotFactor)), ', ' ORDER BY d.Row) FROM "
                                       "Tbl_Buy_DetailDocument d LEFT JOIN Tbl_Buy_DetailPrice p ON "
                                       "p.RefRecNo = d.DRecNo AND p.IndexKind = 2 WHERE d.RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("1, 2, 3 G-1 1000, 4 G-1 1334, 5 G-1 1667"));
    }

    // «تسهيم» opens the allocation window: the deduction chosen in the picker (once, however often it is
    // picked) proposes its share of the document and the total is spread over the rows to the rial; it is
    // removed again the same way.
    void deductionsThroughTheWindow()
    {
        const auto window = open();
        QAction *allocate = window->findChild<QAction *>(QStringLiteral("AclCostCarry"));
        QVERIFY(allocate && allocate->isVisible() && allocate->isEnabled());
        allocate->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: کسورات")});
        {
            TForm_Buy_CostCarryGeneric form(window.get());
            form.show();
            QVERIFY(fFits(&form));
            form.AclEdit->trigger();
            QVERIFY(form.AclOk->isEnabled());
            TForm_Buy_SelectDeductionsTreaty picker(&form);
            picker.vRefRecNo = vRecNo;
            picker.show();
            QVERIFY(fFits(&picker));
            QCOMPARE(picker.pAddDeductions({30, 30}), 1);
            QCOMPARE(picker.MyDBGrid_ExchequerPurpose->rowCount(), 1);
            QCOMPARE(picker.MyDBGrid_ExchequerPurpose->item(0, 2)->text(), QStringLiteral("45,005"));
            picker.AclOk->trigger();
            form.pTakeChoice(picker);
            QCOMPARE(form.MyEdit_SumCost->text(), QStringLiteral("45,005"));
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!form.AclOk->isEnabled());
            form.close();
        }
        // 45,005 over 900,000 and 100: 45,000 and 5.
        QCOMPARE(fStored(), QStringLiteral("3|3 900000 81000 27000 45000, 3 100 0 0 5"));
        {
            TForm_Buy_CostCarryGeneric form(window.get());
            form.show();
            form.CheckBox_Deductions->setChecked(true);
            QCOMPARE(form.MyEdit_SumCost->text(), QStringLiteral("45,005"));
            QVERIFY(form.AclDelete->isEnabled());
            ScriptedResponder::clear();
            form.AclDelete->trigger();
            QCOMPARE(fTold(), QString());
            form.close();
        }
        QCOMPARE(fStored(), QStringLiteral("3|3 900000 81000 27000 0, 3 100 0 0 0"));
    }

    // F4 on the reference cell copies the reference number of the row above, while a document without a
    // base kind is entered; elsewhere it changes nothing.
    void referenceCopiedDown()
    {
        const auto window = open();
        window->AclNew->trigger();
        TSal_TradeRows *rows = window->Rows;
        pType(rows, tcCodeObject, QStringLiteral("SV1"));
        pType(rows, tcQty, QStringLiteral("1"));
        // The reference the window's own numbering of repeated services gives a row.
        rows->ADO_Exportation.edit();
        rows->ADO_Exportation.setValue(QStringLiteral("AdvertNo"), 7);
        rows->ADO_Exportation.post();
        rows->AclInsert->trigger();
        pType(rows, tcCodeObject, QStringLiteral("SV2"));
        pType(rows, tcQty, QStringLiteral("1"));
        QCOMPARE(rows->ADO_Exportation.recNo(), 2);
        QAction *copy = window->findChild<QAction *>(QStringLiteral("AclCopy"));
        QVERIFY(copy);
        QCOMPARE(copy->shortcut(), QKeySequence(Qt::Key_F4));
        window->MyDBGrid_Exportation->SetSelectedIndex(tcQty);
        copy->trigger();
        QCOMPARE(rows->ADO_Exportation.value(QStringLiteral("AdvertNo")).toString(), QString());
        window->MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
        copy->trigger();
        QCOMPARE(rows->ADO_Exportation.value(QStringLiteral("AdvertNo")).toString(), QStringLiteral("7"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclUndo->trigger();
    }

    // Whole rows while a document is entered: a row inserted at the third of five takes number 3 and the
    // rows after it move on, all marked changed; deleting the only row leaves one empty new row.
    void rowOperations()
    {
        const auto window = open();
        window->AclNew->trigger();
        TSal_TradeRows *rows = window->Rows;
        DataSet &buffer = rows->ADO_Exportation;
        for (int r = 1; r <= 5; ++r) {
            if (r > 1) rows->AclInsert->trigger();
            pType(rows, tcCodeObject, r % 2 ? QStringLiteral("SV1") : QStringLiteral("SV2"));
            pType(rows, tcQty, QString::number(r));
        }
        buffer.setRecNo(3);
        rows->AclRelocation->trigger();
        QStringList order;
        for (int r = 0; r < buffer.recordCount(); ++r)
            order << buffer.valueAt(r, QStringLiteral("Row")).toString() + u':' +
                         buffer.valueAt(r, QStringLiteral("Qty")).toString().section(u'.', 0, 0);
        QCOMPARE(order.join(u' '), QStringLiteral("1:1 2:2 3: 4:3 5:4 6:5"));
        QStringList changed;
        for (int r = 2; r < buffer.recordCount(); ++r)
            changed << buffer.valueAt(r, QStringLiteral("SaveRecord")).toString();
        QCOMPARE(changed.join(u' '), QStringLiteral("1 1 1 1"));
        // «لغو» asks first: the rows typed go.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclUndo->trigger();
        QVERIFY(!window->AclOk->isEnabled());
        window->AclNew->trigger();
        QCOMPARE(buffer.recordCount(), 1);
        rows->AclDel->trigger();
        QCOMPARE(buffer.recordCount(), 1);
        QCOMPARE(buffer.value(QStringLiteral("RNObject")).toInt(), 0);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclUndo->trigger();
    }

    // The pricing action is refused, told, when the document's state changed elsewhere since it was shown.
    void pricingRefusedWhenChangedElsewhere()
    {
        const auto window = open();
        QAction *price = window->findChild<QAction *>(QStringLiteral("AclPrice"));
        QVERIFY(price->isEnabled());
        const QString shown = window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toString();
        QVERIFY(fRun(
            QStringLiteral("SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true);"
                           "UPDATE Tbl_Buy_HeadDocument SET IndexState = 2 WHERE RecNo = %1;"
                           "UPDATE Tbl_Buy_HeadDocument SET IndexState = %2 WHERE RecNo = %1 AND %2 <> 2;")
                .arg(vRecNo)
                .arg(shown == QLatin1String("2") ? 3 : 2)));
        price->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد")});
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Buy.ServiceStates', true);"
                                    "UPDATE Tbl_Buy_HeadDocument SET IndexState = %2 WHERE RecNo = %1")
                         .arg(vRecNo)
                         .arg(shown)));
    }

    // Cell completion of a service row: the invoice amount of a rate and quantity, and the rate of an
    // amount, as the rows' shared rules give them; a fraction of a unit is a quantity of its own.
    void cellCompletion_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("rate times quantity") << "3" << int(tcRate) << "2.5"
                                             << "2.5"
                                             << "8";
        QTest::newRow("rate of an amount") << "3" << int(tcAmount) << "100"
                                           << "33.333"
                                           << "100";
        QTest::newRow("fraction of a unit") << "0.4" << int(tcRate) << "1000"
                                            << "1000"
                                            << "400";
    }
    void cellCompletion()
    {
        QFETCH(QString, qty);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        const auto window = open();
        window->AclNew->trigger();
        TSal_TradeRows *rows = window->Rows;
        pType(rows, tcCodeObject, QStringLiteral("SV1"));
        pType(rows, tcQty, qty);
        pType(rows, column, typed);
        const DataSet &buffer = rows->ADO_Exportation;
        QCOMPARE(
            Money::fromText(buffer.value(QStringLiteral("Rate")).toString()).value_or(Money()).toString(),
            rate);
        QCOMPARE(
            Money::fromText(buffer.value(QStringLiteral("Amount")).toString()).value_or(Money()).toString(),
            amount);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclUndo->trigger();
    }

    // The currency line of an external purchase: the currency picked from the company's list (not another
    // company's); its unit price and exchange rate give the rial rate and amount; what is stored is shown
    // again, the currency by its name.
    void currencyLine()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) "
                                "VALUES (1, 5, 2, 'دلار') ON CONFLICT DO NOTHING")));
        // Another company's currency is not offered.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, "
                                    "'شعبه') ON CONFLICT DO NOTHING;"
                                    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, "
                                    "NameValuta) VALUES (2, 6, 3, 'یورو') "
                                    "ON CONFLICT DO NOTHING")));
        const int recNo =
            BuyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                     {QStringLiteral("IndexDocument"), 1014},
                                     {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                     {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/02")},
                                     {QStringLiteral("RNFormal"), 7},
                                     {QStringLiteral("IndexBase"), 1000},
                                     {QStringLiteral("IndexState"), 1}},
                                    QList<QVariantMap>{{{QStringLiteral("RNObject"), 7},
                                                        {QStringLiteral("RNScruple"), 101},
                                                        {QStringLiteral("Value"), QStringLiteral("4")},
                                                        {QStringLiteral("DRecNo"), 0}}})
                .RecNo;
        const auto window = open(recNo);
        TForm_Buy_Price form(window.get());
        form.show();
        QVERIFY(form.MyEdit_RateValuta->isReadOnly());
        form.AclEdit->trigger();
        QVERIFY(!form.MyEdit_RateValuta->isReadOnly());
        // The currency picked from the company's currencies, named at once.
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("NameValuta"));
            list.ADO_MultiList->setRecNo(offered.indexOf(QStringLiteral("دلار")) + 1);
            return offered.contains(QStringLiteral("دلار"));
        });
        form.Button_Valuta->click();
        QVERIFY(offered.contains(QStringLiteral("دلار")));
        QVERIFY(!offered.contains(QStringLiteral("یورو")));
        QCOMPARE(form.vRnValuta, 5);
        QCOMPARE(form.MyEdit_NameValuta->text(), QStringLiteral("دلار"));
        pTypeInto(form.MyEdit_RateValuta, QStringLiteral("10"));
        QCOMPARE(form.MyEdit_SumTotValuta->text(), QStringLiteral("40"));
        pTypeInto(form.MyEdit_ValutaRate, QStringLiteral("25000"));
        QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("250,000"));
        QCOMPARE(form.MyEdit_TotFactor->text(), QStringLiteral("1,000,000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws(' ', p.RefValuta, trim_scale(p.SumTotValuta), "
                            "trim_scale(p.Valuta_Rate), trim_scale(p.TotFactor)) FROM Tbl_Buy_DetailPrice p "
                            "JOIN Tbl_Buy_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ?"),
                        {recNo}),
                 QStringLiteral("5 40 25000 1000000"));
        QCOMPARE(form.MyEdit_NameValuta->text(), QStringLiteral("دلار"));
        QCOMPARE(form.MyEdit_RateValuta->text(), QStringLiteral("10"));
        form.close();
    }
};

QTEST_MAIN(tst_BuyServicePricingWindow)
#include "tst_buyservicepricingwindow.moc"
