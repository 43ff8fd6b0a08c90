#include "invoices/Unit_Car_Factor.h"

#include "Unit_Car_Pick.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDelivery.h"
#include "documents/Unit_Sal_SaleDeliveryData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
struct Kind
{
    int kind;
    const char *caption;
    const char *colour;
};
const Kind Kinds[] = {
    {2, "فاکتور گارانتی", "#008080"}, {3, "فاکتور وارانتی", "#000080"}, {4, "فاکتورکارت طلایی", "#808000"}};

const Kind *fKind(int kind)
{
    for (const Kind &k : Kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// The sale list of the form and process kept to the car invoices of a kind, with their reception and car,
// and each invoice's version its save sends back (the sale list's RecordVersionColumn).
const QString CarListSql = QStringLiteral(
    "SELECT l.*, a.AddmissionNo, a.AddmissionDate, a.DeliveryDate AS AddmissionDeliveryDate, a.ChasisNo,"
    " a.NoMotor, a.NoPlaqueCar, a.FirstName, a.LastName, a.NationalCode, a.kiloMeterCar, a.CarColor,"
    " o.NameObject, Main.Fun_RecordVersion('sal.document', l.Company, ARRAY[l.RecNo::text]) AS RecordVersion"
    " FROM Sal.SP_ListDocuments(?, ?, ?, ?, ?, ?, NULL, ?::jsonb, NULL) l"
    " JOIN Car.Tbl_Invoice i ON i.Company = l.Company AND i.RefDocument = l.RecNo"
    " JOIN Car.Tbl_HeadAcceptingOperations a ON a.Company = i.Company AND a.RecNo = i.RefReception"
    " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = a.Company AND o.RecNo = a.RefCar"
    " WHERE i.InvoiceKind = ? ORDER BY l.DocumentNo, l.RecNo LIMIT ?");

const char *const InvoiceTemplate = "Rep_Car_BaseFactor";

// The sale window's row buffer with each row's contractor, which the service rows show and the print reads.
const QString CarBufferSql = QStringLiteral(
    "SELECT b.*, sl.SellerCode, sl.SellerName FROM Sal.Fun_RowBuffer(?) b CROSS JOIN (SELECT ?::integer AS "
    "Shown) k LEFT JOIN Sal.View_DefineSeller sl ON sl.Company = b.Company AND sl.RecNo = b.DRefSeller");

void pShowRefusal(const SqlError &error)
{
    if (fServerRefusalText(error).isEmpty())
        pMsgSqlError(error);
    else
        pMsgError(fServerRefusalText(error));
}
} // namespace

TForm_Car_Factor::TForm_Car_Factor(QWidget *parent) : TForm_Sal_SaleDocuments(parent)
{
    setObjectName(QStringLiteral("Form_Car_Factor"));
    QWidget *entry = TabSheet_Detail;
    Label_Kind = TradeWidgets::fLabel(QString(), entry, "Label_Kind");
    MyEdit_AddmissionNo = TradeWidgets::fNameBox("MyEdit_AddmissionNo", entry);
    MyEdit_AddmissionNo->setToolTip(QStringLiteral("برای ورود کلید فاصله را فشار دهید"));
    ToolButton_Reception = fPickerButton("ToolButton_Reception", entry);
    MyEdit_Car = TradeWidgets::fNameBox("MyEdit_Car", entry);
    MyEdit_Owner = TradeWidgets::fNameBox("MyEdit_Owner", entry);
    pAddHeaderCell(TradeWidgets::fLabel(QStringLiteral("شماره پذیرش:"), entry),
                   {MyEdit_AddmissionNo, ToolButton_Reception, Label_Kind});
    pAddHeaderCell(TradeWidgets::fLabel(QStringLiteral("خودرو:"), entry), {MyEdit_Car});
    pAddHeaderCell(TradeWidgets::fLabel(QStringLiteral("نام مالک:"), entry), {MyEdit_Owner});
    addEditControls({ToolButton_Reception});
    Label_SerialNo->setText(QStringLiteral("شماره ارجاء :"));

    // Under the rows: the kind of a new row, and the contractor of the current service row.
    Rows->ADO_Exportation.setSql(
        TradeRowsData::fRowsSql(CarBufferSql, {QStringLiteral("SellerCode varchar(20)"),
                                               QStringLiteral("SellerName varchar(260)")}),
        {Session.CompanyCode});
    auto *panel = new QWidget(this);
    auto *line = new QHBoxLayout(panel);
    line->setContentsMargins(0, 0, 0, 0);
    ComboBox_ServiceKind = new QComboBox(panel);
    ComboBox_ServiceKind->setObjectName(QStringLiteral("ComboBox_ServiceKind"));
    ComboBox_ServiceKind->addItem(QStringLiteral("کالا"), int(tkGoods));
    ComboBox_ServiceKind->addItem(QStringLiteral("سرویس"), int(tkService));
    ComboBox_ServiceKind->setCurrentIndex(-1);
    ToolButton_AddRow = new QToolButton(panel);
    ToolButton_AddRow->setObjectName(QStringLiteral("ToolButton_AddRow"));
    ToolButton_AddRow->setText(QStringLiteral("ردیف جدید"));
    connect(ToolButton_AddRow, &QToolButton::clicked, this, [this] { fAddRow(); });
    MyEdit_SellerCode = TradeWidgets::fNameBox("MyEdit_SellerCode", panel);
    MyEdit_SellerCode->setMaximumWidth(80);
    MyEdit_SellerName = TradeWidgets::fNameBox("MyEdit_SellerName", panel);
    MyEdit_SellerName->setMinimumWidth(160);
    ToolButton_Seller = fPickerButton("ToolButton_Seller", panel);
    ToolButton_Seller->setToolTip(QStringLiteral("فهرست پیمانکاران"));
    connect(ToolButton_Seller, &QToolButton::clicked, this, [this] { pPickContractor(); });
    line->addWidget(TradeWidgets::fLabel(QStringLiteral("نوع خدمات"), panel));
    line->addWidget(ComboBox_ServiceKind);
    line->addWidget(ToolButton_AddRow);
    line->addWidget(TradeWidgets::fLabel(QStringLiteral("کد پیمانکار"), panel));
    line->addWidget(MyEdit_SellerCode);
    line->addWidget(TradeWidgets::fLabel(QStringLiteral("نام پیمانکار"), panel));
    line->addWidget(MyEdit_SellerName);
    line->addWidget(ToolButton_Seller);
    Rows->pPutUnderRows(panel);
    addEditControls({ComboBox_ServiceKind, ToolButton_AddRow, ToolButton_Seller});
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pShowContractor(); });
    connect(&Rows->ADO_Exportation, &DataSet::currentChanged, this, [this] { pShowContractor(); });

    AclSelectAddmition =
        fAddAction("AclSelectAddmition", QStringLiteral("انتخاب پذیرش"), [this] { pPickReception(); });
    connect(ToolButton_Reception, &QToolButton::clicked, AclSelectAddmition, &QAction::trigger);
    AclExSellCar =
        fAddAction("AclExSellCar", QStringLiteral("صدور حواله انبار"), [this] { pIssueDelivery(); });
    AclDelSellCar =
        fAddAction("AclDelSellCar", QStringLiteral("حذف حواله انبار"), [this] { pRemoveDelivery(); });
    AclCarPrint = fAddAction("AclCarPrint", QStringLiteral("چاپ"), [this] { pPrintInvoice(1); });
    AclCarPrintPreview =
        fAddAction("AclCarPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrintInvoice(2); });
    AclCarPrintSetting =
        fAddAction("AclCarPrintSetting", QStringLiteral("طراحي"), [this] { pPrintInvoice(3); });
    // The invoice's own commands under one button at the head of the panel under the rows: the sale's two
    // bars have no room left at 1366 px, and what stands past a bar's end is only reached through its
    // overflow.
    auto *button = new QToolButton(panel);
    button->setObjectName(QStringLiteral("ToolButton_CarInvoice"));
    button->setText(QStringLiteral("فاکتور خودرو"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    menu->setLayoutDirection(Qt::RightToLeft);
    menu->addActions({AclExSellCar, AclDelSellCar});
    menu->addSeparator();
    menu->addActions({AclCarPrint, AclCarPrintPreview, AclCarPrintSetting});
    button->setMenu(menu);
    // Off while an invoice is typed.
    for (QAction *action : {AclExSellCar, AclDelSellCar, AclCarPrint, AclCarPrintPreview, AclCarPrintSetting})
        connect(AclOk, &QAction::enabledChanged, action,
                [action](bool editing) { action->setEnabled(!editing); });
    line->insertWidget(0, button);

    TDBGridColumns &list = MyDBGrid_ListDocument->Columns();
    // The sale's serial number is the invoice's referral number.
    for (int c = 0; c < list.Count(); ++c)
        if (list[c]->FieldName() == QLatin1String("SerialNo"))
            list[c]->Title().SetCaption(QStringLiteral("شمار ارجاء"));
    for (const auto &[field, caption] : {std::pair{"AddmissionNo", "شماره پذیرش"},
                                         {"FirstName", "نام "},
                                         {"LastName", "نام خانوادگی"},
                                         {"AddmissionDate", "تاریخ پذیرش"},
                                         {"AddmissionDeliveryDate", "تاریخ تحویل"},
                                         {"NameObject", "نام خودرو"},
                                         {"NoPlaqueCar", "شماره پلاک"},
                                         {"ChasisNo", "شماره شاسی"}}) {
        TColumn *column = list.Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(caption));
    }
}

void TForm_Car_Factor::showEvent(QShowEvent *event)
{
    TForm_Sal_SaleDocuments::showEvent(event);
    if (vPrepared) return;
    vPrepared = true;
    const int kind = property("CarFactorKind").isValid() ? property("CarFactorKind").toInt() : 2;
    // The sale steps the clerk may enter invoices in: a sale process's forms that keep a customer.
    const QString steps = QStringLiteral(
        "SELECT pf.RefForm, pf.RefProcess, p.ProcessCode, p.ProcessName, f.FormName FROM Sal.Tbl_ProcessForm "
        "pf"
        " JOIN Sal.Tbl_DefineProcess p ON p.Company = pf.Company AND p.RecNo = pf.RefProcess"
        " JOIN Sal.Tbl_DefineForm f ON f.Company = pf.Company AND f.RecNo = pf.RefForm"
        " WHERE pf.Company = ? AND p.IsActive = 1 AND p.IndexTypeProcess = 1 AND coalesce(f.CostCenter, 0) = "
        "0"
        " AND Sal.Fun_ProcessRight(pf.RefProcess, pf.RefForm, 'view') ORDER BY p.ProcessCode, pf.Priority");
    QVariantMap step;
    try {
        QSqlQuery q = fOpenQuery(steps, {Session.CompanyCode});
        int count = 0;
        while (q.next() && ++count == 1)
            step = {{QStringLiteral("refform"), q.value(0)}, {QStringLiteral("refprocess"), q.value(1)}};
        if (count > 1)
            step = fCarPick(this, QStringLiteral("لسیت فرایند فروش"), steps, {Session.CompanyCode},
                            {{QStringLiteral("ProcessCode"), QStringLiteral("کد فرایند")},
                             {QStringLiteral("ProcessName"), QStringLiteral("نام فرایند")},
                             {QStringLiteral("FormName"), QStringLiteral("فرم")}});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    if (step.isEmpty()) {
        // Nothing to enter the invoice in yet: the window says so and takes no new invoice.
        // Short, beside the reception: the header's column must not grow past a 1366 px screen.
        Label_Kind->setText(QStringLiteral("بدون فرایند فروش"));
        Label_Kind->setToolTip(QStringLiteral("فرایند فروش فعالی با فرم فروش مشتری که اجازه دیدن آن را داشته "
                                              "باشید تعریف نشده است"));
        Label_Kind->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        AclNew->setEnabled(false);
        return;
    }
    pManageCarForm(kind, step.value(QStringLiteral("refform")).toInt(),
                   step.value(QStringLiteral("refprocess")).toInt());
}

void TForm_Car_Factor::pManageCarForm(int kind, int form, int process)
{
    vCarFactorKind = kind;
    vPrepared = true;
    pManageForm(form, process);
    // The referral number is asked on every car invoice, whatever the form shows.
    Label_SerialNo->show();
    MyEdit_SerialNo->show();
    // A cell the form hid has no place in the header until it is laid out again.
    pReflowHeader();
    if (const Kind *k = fKind(kind)) {
        setWindowTitle(QString::fromUtf8(k->caption));
        Label_Kind->setText(QString::fromUtf8(k->caption));
        Label_Kind->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(k->colour)));
    }
}

QString TForm_Car_Factor::fListStatement(QVariantList &values) const
{
    // The window's kind between the list function's values and the page size: the page counts car
    // invoices only.
    values.insert(values.size() - 1, vCarFactorKind);
    return CarListSql;
}

void TForm_Car_Factor::AclSearchExecute()
{
    TForm_Sal_SaleDocuments::AclSearchExecute();
    int reception = 0;
    if (!ADO_HeadDocument.isEmpty())
        reception = fSqlValue(QStringLiteral("SELECT RefReception FROM Car.Tbl_Invoice WHERE Company = ? AND "
                                             "RefDocument = ?"),
                              {Session.CompanyCode, ADO_HeadDocument.value(QStringLiteral("RecNo"))})
                        .toInt();
    pShowReception(reception);
}

void TForm_Car_Factor::AclClearExecute()
{
    TForm_Sal_SaleDocuments::AclClearExecute();
    pShowReception(0);
}

void TForm_Car_Factor::pShowReception(int recNo)
{
    vRefReception = recNo;
    MyEdit_AddmissionNo->clear();
    MyEdit_Car->clear();
    MyEdit_Owner->clear();
    if (recNo == 0) return;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT a.AddmissionNo, concat_ws(' - ', o.NameObject, a.NoPlaqueCar, a.ChasisNo), "
            "concat_ws(' ', a.FirstName, a.LastName), c.CustomerCode FROM Car.Tbl_HeadAcceptingOperations a "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = a.Company AND o.RecNo = a.RefCar "
            "LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = a.Company AND c.RecNo = a.MemberShipNo "
            "WHERE a.Company = ? AND a.RecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return;
    MyEdit_AddmissionNo->setText(q.value(0).toString());
    MyEdit_Car->setText(q.value(1).toString());
    MyEdit_Owner->setText(q.value(2).toString());
}

void TForm_Car_Factor::pSetReception(int recNo)
{
    pShowReception(recNo);
    if (recNo == 0) return;
    // The reception's customer pays: the invoice's party, as if typed.
    pSetCustomerCode(
        fSqlValue(QStringLiteral("SELECT c.CustomerCode FROM Car.Tbl_HeadAcceptingOperations a "
                                 "JOIN Sal.Tbl_DefineCustomer c ON c.Company = a.Company AND c.RecNo = "
                                 "a.MemberShipNo WHERE a.Company = ? AND a.RecNo = ?"),
                  {Session.CompanyCode, recNo}));
}

void TForm_Car_Factor::pPickReception()
{
    if (!fEditing()) return;
    // Receptions not billed in the fiscal year (the one shown stays offered).
    const QVariantMap chosen = fCarPick(
        this, QStringLiteral("لیست پذیرش خودرو"),
        QStringLiteral(
            "SELECT a.RecNo, a.AddmissionNo, a.FirstName, a.LastName FROM Car.Tbl_HeadAcceptingOperations a "
            "WHERE a.Company = ? AND NOT EXISTS (SELECT 1 FROM Car.Tbl_Invoice i WHERE i.Company = a.Company "
            "AND i.RefReception = a.RecNo AND i.FiscalYear = ? AND i.RefDocument <> ?) ORDER BY "
            "a.AddmissionNo DESC"),
        {Session.CompanyCode, Session.FiscalYearStart, vNew ? 0 : vRecNo},
        {{QStringLiteral("AddmissionNo"), QStringLiteral("شماره پذیرش")},
         {QStringLiteral("FirstName"), QStringLiteral("نام")},
         {QStringLiteral("LastName"), QStringLiteral("نام خانوادگی ")}});
    if (!chosen.isEmpty()) pSetReception(chosen.value(QStringLiteral("recno")).toInt());
}

bool TForm_Car_Factor::fErrorInsert()
{
    if (vRefReception == 0) {
        pMsgEnter(QStringLiteral("شماره پذیرش"));
        fSetFocus(ToolButton_Reception);
        return true;
    }
    // The referral number: a whole number the clerk types (the server holds it too).
    if (!vAutoSerial && MyEdit_SerialNo->text().trimmed().toInt() <= 0) {
        pMsgEnter(QStringLiteral("شماره ارجاء"));
        fSetFocus(MyEdit_SerialNo);
        return true;
    }
    if (TForm_Sal_SaleDocuments::fErrorInsert()) return true;
    // Every service row names its contractor (the server holds it too).
    DataSet &rows = Rows->ADO_Exportation;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.valueAt(r, QStringLiteral("DRefServiceName")).toInt() != tkService ||
            rows.valueAt(r, QStringLiteral("DRefSeller")).toInt() != 0)
            continue;
        pMsgError(QStringLiteral("\" در ردیف%1 اطلاعات پیمانکار را وارد کنید \"")
                      .arg(rows.valueAt(r, QStringLiteral("Row")).toInt()));
        rows.setRecNo(r + 1);
        fSetFocus(ToolButton_Seller);
        return true;
    }
    return false;
}

bool TForm_Car_Factor::fAddRow()
{
    if (!fEditing()) return false;
    if (ComboBox_ServiceKind->currentIndex() < 0) {
        pMsgError(QStringLiteral("ابتدا نوع خدمات را مشخص کنید"));
        fSetFocus(ComboBox_ServiceKind);
        return false;
    }
    const int kind = ComboBox_ServiceKind->currentData().toInt();
    if (kind == tkGoods && Rows->vDefaults.rnCellar == 0) {
        pMsgError(QStringLiteral("انبار انتخاب نشده است"));
        return false;
    }
    Rows->AclInsertExecute();
    Rows->pSetKind(kind);
    if (kind == tkService) {
        Rows->ADO_Exportation.setValue(QStringLiteral("Qty"), 1);
        Rows->ADO_Exportation.setValue(QStringLiteral("PriQty"), 1);
    }
    pShowContractor();
    return true;
}

void TForm_Car_Factor::pPickContractor()
{
    if (!fEditing() || Rows->ADO_Exportation.isEmpty()) return;
    if (Rows->ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt() != tkService) {
        pMsgError(QStringLiteral("پیمانکار برای ردیف سرویس وارد می شود"));
        return;
    }
    const QVariantMap chosen = fCarPick(
        this, QStringLiteral("فهرست پیمانکاران"),
        QStringLiteral(
            "SELECT s.RecNo, s.SellerCode, s.SellerName FROM Sal.View_DefineSeller s WHERE s.Company = "
            "? AND s.IsActive = 1 ORDER BY s.SellerCode"),
        {Session.CompanyCode},
        {{QStringLiteral("SellerCode"), QStringLiteral("کد پیمانکار")},
         {QStringLiteral("SellerName"), QStringLiteral("نام پیمانکار")}});
    if (!chosen.isEmpty()) pSetContractor(chosen.value(QStringLiteral("recno")).toInt());
}

void TForm_Car_Factor::pSetContractor(int seller)
{
    DataSet &rows = Rows->ADO_Exportation;
    if (rows.isEmpty() || rows.value(QStringLiteral("DRefServiceName")).toInt() != tkService) return;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT SellerCode, SellerName FROM Sal.View_DefineSeller WHERE "
                                            "Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, seller});
    const bool found = q.next();
    rows.setValue(QStringLiteral("DRefSeller"), found ? QVariant(seller) : QVariant());
    rows.setValue(QStringLiteral("SellerCode"), found ? q.value(0) : QVariant());
    rows.setValue(QStringLiteral("SellerName"), found ? q.value(1) : QVariant());
    rows.setValue(QStringLiteral("IsChange"), 1);
    pShowContractor();
}

void TForm_Car_Factor::pShowContractor()
{
    const DataSet &rows = Rows->ADO_Exportation;
    const bool service =
        !rows.isEmpty() && rows.value(QStringLiteral("DRefServiceName")).toInt() == tkService;
    MyEdit_SellerCode->setText(service ? rows.asString(QStringLiteral("SellerCode")) : QStringLiteral("-"));
    MyEdit_SellerName->setText(service ? rows.asString(QStringLiteral("SellerName")) : QStringLiteral("-"));
}

bool TForm_Car_Factor::fDelivered(const QString &action)
{
    if (ADO_HeadDocument.isEmpty()) return false;
    const bool delivered = !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RefSale = ? AND IndexState = 2"),
        {Session.CompanyCode, ADO_HeadDocument.value(QStringLiteral("RecNo"))});
    if (delivered)
        pMsgError(QStringLiteral("برای این فاکتور حواله تحویل فروش زده شده است، امکان ") + action +
                  QStringLiteral(" وجود ندارد"));
    return delivered;
}

bool TForm_Car_Factor::fFactorsRefused(bool adding)
{
    if (ADO_HeadDocument.isEmpty()) return false;
    QString refusal;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Car.Fun_InvoiceRefusal(?, ?)"),
                                 {ADO_HeadDocument.value(QStringLiteral("RecNo")), adding});
        if (q.next()) refusal = q.value(0).toString();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return true;
    }
    if (!refusal.isEmpty()) pMsgError(refusal);
    return !refusal.isEmpty();
}

void TForm_Car_Factor::AclEditExecute()
{
    if (!fDelivered(QStringLiteral("ویرایش"))) TForm_Sal_SaleDocuments::AclEditExecute();
}

void TForm_Car_Factor::AclDeleteExecute()
{
    if (!fDelivered(QStringLiteral("حذف"))) TForm_Sal_SaleDocuments::AclDeleteExecute();
}

void TForm_Car_Factor::AclOkExecute()
{
    const bool editing = fEditing();
    TForm_Sal_SaleDocuments::AclOkExecute();
    // The sale is complete only once its goods leave the warehouse.
    if (editing && !fEditing()) pMsgInfo(QStringLiteral("برای تکمیل فروش حواله تحویل فروش را صادر کنید"));
}

void TForm_Car_Factor::pSave()
{
    TForm_Sal_SaleDocuments::pSave();
    // In the save's transaction: a refused link takes the sale document back with it.
    try {
        // The document as this transaction's save left it, its version held until the commit.
        pExecSQL(QStringLiteral("SELECT Car.SP_SaveInvoiceLink(?, ?, ?, ?, ?::bigint)"),
                 {vRecNo, vRefReception, vCarFactorKind, Session.CompanyCode,
                  fRecordVersion(QStringLiteral("sal.document"), {QString::number(vRecNo)})});
    } catch (const SqlError &error) {
        if (fServerRefusalText(error).isEmpty()) throw;
        pMsgError(fServerRefusalText(error));
        throw ActionAborted();
    }
}

void TForm_Car_Factor::pIssueDelivery()
{
    if (fEditing() || ADO_HeadDocument.isEmpty()) return;
    const int recNo = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    QStringList messages;
    bool issued = false;
    // A warehouse series numbered by hand: the number is asked, as the sale delivery asks it, and the
    // issue tried again with it.
    int number = 0;
    for (;;) {
        bool numberNeeded = false;
        const bool done = fInTransaction([&] {
            try {
                QSqlQuery q = fOpenQuery(
                    QStringLiteral("SELECT DocumentNo, Message FROM dbo.SP_Car_SaveDocSellar(?, ?)"),
                    {recNo, number});
                while (q.next()) {
                    issued = issued || !q.value(0).isNull();
                    messages << q.value(1).toString();
                }
            } catch (const SqlError &error) {
                numberNeeded = error.text.contains(QLatin1String("MyDocumentNo"));
                if (!numberNeeded) pShowRefusal(error);
                throw ActionAborted();
            }
        });
        if (done) break;
        if (!numberNeeded) return;
        TForm_Sal_SaveDocCellar prompt(this);
        if (prompt.exec() != QDialog::Accepted) return;
        number = prompt.vDocumentNo;
    }
    if (messages.isEmpty()) return;
    if (issued)
        pMsgInfo(messages.join(u'\n'));
    else
        pMsgError(messages.join(u'\n'));
    const QVariant key = recNo;
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {key});
    AclSearchExecute();
}

void TForm_Car_Factor::pRemoveDelivery()
{
    if (fEditing() || ADO_HeadDocument.isEmpty()) return;
    const QVariant key = ADO_HeadDocument.value(QStringLiteral("RecNo"));
    if (fSqlValue(QStringLiteral("SELECT coalesce(AdvertNo, 0) FROM Sal.Tbl_HeadDocument WHERE Company = ? AND "
                                 "RecNo = ?"),
                  {Session.CompanyCode, key})
            .toInt() > 0) {
        pMsgError(QStringLiteral("بدلیل صدور سند حسابداری امکان برگشت از تایید وجود ندارد."));
        return;
    }
    int code = 0;
    if (!fInTransaction([&] { code = SaleDeliveryData::fRemoveDelivery(key.toInt()); })) return;
    if (code != 7) {
        pMsgError(SaleDeliveryData::fRemovalMessage(code));
        return;
    }
    CADO_HeadDocument();
    ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {key});
    AclSearchExecute();
    pMsgInfo(QStringLiteral("سند حواله تحویل انبار حذف شد"));
}

bool TForm_Car_Factor::fInvoicePrintMaster(DataSet &master) const
{
    if (fEditing() || ADO_HeadDocument.isEmpty() || vRefReception == 0 ||
        MyEdit_AddmissionNo->text().isEmpty())
        return false;
    QVariantList values = fHeadDocumentValues(ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt());
    // An invoice without additions or deductions prints 0 for them, not an empty box.
    const QString sql =
        QStringLiteral("SELECT m.*, coalesce(m.SumAdd, 0) AS SumAddPrint, coalesce(m.SumDeduct, 0) "
                       "AS SumDeductPrint FROM (%1) m")
            .arg(fListStatement(values));
    master.setSql(sql, values);
    master.open();
    return !master.isEmpty();
}

void TForm_Car_Factor::pPrintInvoice(int mode)
{
    DataSet master;
    try {
        if (!fInvoicePrintMaster(master)) return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    const QString form = QLatin1String(InvoiceTemplate);
    if (mode == 1)
        pReportPrintQueries(form, Rows->ADO_Exportation, master);
    else if (mode == 2)
        pReportPreviewQueries(form, Rows->ADO_Exportation, master);
    else
        pReportDesignQueries(form, windowTitle(), Rows->ADO_Exportation, master);
}
