#include "ledger/Unit_Acc_DocumentCashManagement.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_DocumentCashManagementData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolBar>

namespace {
constexpr int DeleteClassificationRight = 465;
const QString Refusal = QStringLiteral("مبلغ به صورت صحیح اختصاص نیافته است");

Money fAmount(const DataSet &rows, int row, const QString &field)
{
    return Money::fromText(rows.valueAt(row, field).toString()).value_or(Money());
}
} // namespace

TForm_Acc_DocumentCashManagement::TForm_Acc_DocumentCashManagement(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DocumentCashManagement"));
    setWindowTitle(QStringLiteral("مدیریت وجوه نقد"));
    setLayoutDirection(Qt::RightToLeft);

    ADO_TempDocumentCashManagement = new DataSet(this);
    ADO_TempDocumentCashManagement->setCachedUpdates(true);
    MyDBGrid_Document = fListGrid(ADO_TempDocumentCashManagement,
                                  {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                   {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                   {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                   {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئوليت")},
                                   {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                   {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                                   {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                   {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                                   {QStringLiteral("ValueCash"), QStringLiteral("مبلغ اختصاص یافته")},
                                   {QStringLiteral("CalcDebris"), QStringLiteral("مانده")}},
                                  this);
    MyDBGrid_Document->setObjectName(QStringLiteral("MyDBGrid_Document"));
    MyDBGrid_Document->SetOptions((MyDBGrid_Document->Options() | dgEditing) & ~TDBGridOptions(dgRowSelect));
    MyDBGrid_Document->SetReadOnly(false);
    MyDBGrid_Document->SetUseSort(false);
    for (int i = 0; i < MyDBGrid_Document->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Document->Columns().Items(i);
        column->SetReadOnly(column->FieldName() != QLatin1String("ValueCash"));
    }

    const auto label = [this] {
        auto *l = new QLabel(this);
        l->setMinimumWidth(90);
        return l;
    };
    Label_DocumentDate = label();
    Label_DocumentNo = label();
    Label_AdvertNo = label();
    Label_Species = label();
    Label_DaysNo = label();
    Label_State = label();
    Label_Attach = label();
    Label_Build = label();
    Label_Issuant = label();
    Label_Seconder = label();
    Label_Accounts = new QLabel(this);
    Label_Accounts->setWordWrap(true);
    Label_Tot = label();
    Label_Debris = label();
    Label_Debris->setObjectName(QStringLiteral("Label_Debris"));

    AclRefresh = fAddAction("AclRefresh", QStringLiteral("به روز رساني"), [this] { AclRefreshExecute(); });
    AclAssignAll =
        fAddAction("AclAssignAll", QStringLiteral("اختصاص همه"), [this] { AclAssignAllExecute(); });
    AclOk->setText(QStringLiteral("تایید"));
    AclDelete->setText(QStringLiteral("حذف"));
    AclPrinting->setText(QStringLiteral("چاپ"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclRefresh, AclAssignAll, AclPrinting});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);

    auto *page = new QWidget(this);
    auto *header = new QGridLayout;
    const QList<QPair<QString, QLabel *>> fields{{QStringLiteral("تاريخ سند :"), Label_DocumentDate},
                                                 {QStringLiteral("شماره سند :"), Label_DocumentNo},
                                                 {QStringLiteral("شماره عطف :"), Label_AdvertNo},
                                                 {QStringLiteral("نوع سند :"), Label_Species},
                                                 {QStringLiteral("شماره روزانه :"), Label_DaysNo},
                                                 {QStringLiteral("وضعيت :"), Label_State},
                                                 {QStringLiteral("تعداد ضمايم :"), Label_Attach},
                                                 {QStringLiteral("تهيه شده در :"), Label_Build},
                                                 {QStringLiteral("صادر کننده :"), Label_Issuant},
                                                 {QStringLiteral("تاييد کننده :"), Label_Seconder}};
    for (int i = 0; i < fields.size(); ++i) {
        header->addWidget(new QLabel(fields[i].first, page), i / 5, (i % 5) * 2);
        header->addWidget(fields[i].second, i / 5, (i % 5) * 2 + 1);
    }
    auto *footer = new QHBoxLayout;
    footer->addWidget(Label_Accounts, 1);
    footer->addWidget(new QLabel(QStringLiteral("جمع سند :"), page));
    footer->addWidget(Label_Tot);
    footer->addWidget(new QLabel(QStringLiteral("مانده اختصاص نیافته :"), page));
    footer->addWidget(Label_Debris);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(header);
    pageLayout->addWidget(MyDBGrid_Document, 1);
    pageLayout->addLayout(footer);
    auto *tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("جزئيات سند"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(tabs, 1);
    setDataSet(ADO_TempDocumentCashManagement);

    connect(MyDBGrid_Document, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { pAssignValue(index.row()); });
    connect(MyDBGrid_Document, &TMyDBGrid::OnDrawColumnCell, this,
            [this](const QModelIndex &index, TColumn *, QStyleOptionViewItem &option) {
                if (ADO_TempDocumentCashManagement->valueAt(index.row(), QStringLiteral("Drecno")).toInt() ==
                    vDocument_Recno)
                    option.palette.setColor(QPalette::Text, Qt::red);
            });
    // A typed amount is checked when the row is posted.
    connect(ADO_TempDocumentCashManagement, &DataSet::stateChanged, this, [this](DataSet::State state) {
        const DataSet &rows = *ADO_TempDocumentCashManagement;
        if (state != DataSet::State::Browse || rows.isEmpty()) return;
        pSetValue(rows.recNo() - 1, fAmount(rows, rows.recNo() - 1, QStringLiteral("ValueCash")));
    });
    connect(ADO_TempDocumentCashManagement, &DataSet::currentChanged, this, [this] { pAccounts(); });
    resize(1000, 600);
}

void TForm_Acc_DocumentCashManagement::pManagerForm(int cashLine)
{
    vDocument_Recno = cashLine;
    pLoad();
}

void TForm_Acc_DocumentCashManagement::pLoad()
{
    for (QLabel *l : {Label_DocumentDate, Label_DocumentNo, Label_AdvertNo, Label_Species, Label_DaysNo,
                      Label_State, Label_Attach, Label_Build, Label_Issuant, Label_Seconder, Label_Tot})
        l->clear();
    vVoucher = 0;
    vAdvertNo = 0;
    try {
        vVoucher = fAccLoadCashManagement(vDocument_Recno);
        if (vVoucher != 0) {
            DataSet head(nullptr);
            const SqlStatement statement = fAccCashManagementHead(vVoucher);
            head.setSql(statement.sql, statement.values);
            head.open();
            if (!head.isEmpty()) {
                const QList<QPair<const char *, QLabel *>> fields{{"DocumentDate", Label_DocumentDate},
                                                                  {"DocumentNo", Label_DocumentNo},
                                                                  {"AdvertNo", Label_AdvertNo},
                                                                  {"NameDocumentSpecies", Label_Species},
                                                                  {"DaysNo", Label_DaysNo},
                                                                  {"DocumentState", Label_State},
                                                                  {"Build", Label_Build},
                                                                  {"Issuant", Label_Issuant},
                                                                  {"Seconder", Label_Seconder}};
                for (const auto &[field, l] : fields)
                    l->setText(head.value(QLatin1String(field)).toString());
                const int attach = head.value(QStringLiteral("Attach")).toInt();
                Label_Attach->setText(attach == 0 ? QString() : QString::number(attach));
                Label_Tot->setText(fFormatThousands(
                    Money::fromText(head.value(QStringLiteral("Tot")).toString()).value_or(Money())));
                vAdvertNo = head.value(QStringLiteral("AdvertNo")).toInt();
            }
        } else {
            Label_Tot->setText(QStringLiteral("0"));
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pOpen();
}

void TForm_Acc_DocumentCashManagement::pOpen()
{
    ADO_TempDocumentCashManagement->close();
    const SqlStatement lines = fAccCashManagementLines();
    ADO_TempDocumentCashManagement->setSql(lines.sql, lines.values);
    try {
        ADO_TempDocumentCashManagement->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    // The split as read, which the save sends back.
    QJsonObject read;
    for (int row = 0; row < ADO_TempDocumentCashManagement->recordCount(); ++row) {
        const Money amount = fAmount(*ADO_TempDocumentCashManagement, row, QStringLiteral("ValueCash"));
        const int line = ADO_TempDocumentCashManagement->valueAt(row, QStringLiteral("Drecno")).toInt();
        if (amount != Money() && line != vDocument_Recno) read.insert(QString::number(line), amount.toString());
    }
    vReadSplit = QString::fromUtf8(QJsonDocument(read).toJson(QJsonDocument::Compact));
    pSumColumn();
    pAccounts();
}

void TForm_Acc_DocumentCashManagement::pSetValue(int row, const Money &amount)
{
    DataSet &rows = *ADO_TempDocumentCashManagement;
    Money value = amount;
    const bool cashRow = rows.valueAt(row, QStringLiteral("Drecno")).toInt() == vDocument_Recno;
    if (value < Money() || (!cashRow && value > fAmount(rows, row, QStringLiteral("DebrisCash")))) {
        pMsgError(Refusal);
        value = Money();
    }
    if (cashRow) value = Money();
    const QSignalBlocker blocker(rows);
    rows.setRecNo(row + 1);
    rows.setValue(QStringLiteral("ValueCash"), value.toString());
    const Money debris = fAmount(rows, row, QStringLiteral("DebrisCash"));
    rows.setValue(QStringLiteral("CalcDebris"), (debris > Money() ? debris - value : Money()).toString());
    rows.post();
    MyDBGrid_Document->viewport()->update();
    pSumColumn();
}

void TForm_Acc_DocumentCashManagement::pAssignValue(int row)
{
    DataSet &rows = *ADO_TempDocumentCashManagement;
    if (!rows.isOpen() || row < 0 || row >= rows.recordCount()) return;
    rows.checkBrowseMode();
    const bool assigned = fAmount(rows, row, QStringLiteral("ValueCash")) != Money();
    // The cash line's own row never takes an amount (pSetValue clears it).
    pSetValue(row, assigned ? Money() : fAmount(rows, row, QStringLiteral("DebrisCash")));
}

void TForm_Acc_DocumentCashManagement::AclAssignAllExecute()
{
    for (int row = 0; row < ADO_TempDocumentCashManagement->recordCount(); ++row)
        pAssignValue(row);
}

Money TForm_Acc_DocumentCashManagement::fRemainder() const
{
    const DataSet &rows = *ADO_TempDocumentCashManagement;
    Money remainder;
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, QStringLiteral("Drecno")).toInt() == vDocument_Recno)
            remainder +=
                fAmount(rows, row, QStringLiteral("Debtor")) + fAmount(rows, row, QStringLiteral("Creditor"));
        remainder -= fAmount(rows, row, QStringLiteral("ValueCash"));
    }
    return remainder;
}

void TForm_Acc_DocumentCashManagement::pSumColumn()
{
    const Money remainder = fRemainder();
    Label_Debris->setText(remainder == Money() ? QString() : fFormatThousands(remainder));
}

void TForm_Acc_DocumentCashManagement::pAccounts()
{
    const DataSet &rows = *ADO_TempDocumentCashManagement;
    if (!rows.isOpen() || rows.isEmpty()) {
        Label_Accounts->clear();
        return;
    }
    const QList<QPair<QString, const char *>> names{{QStringLiteral("گروه :"), "NameGroup"},
                                                    {QStringLiteral("کل :"), "NameTotal"},
                                                    {QStringLiteral("معين :"), "NameMoein"},
                                                    {QStringLiteral("تفضيلي :"), "NameFormal"},
                                                    {QStringLiteral("مرکز مسئوليت :"), "NameCostCenter"},
                                                    {QStringLiteral("فعالیت:"), "NameProject"}};
    QStringList parts;
    for (const auto &[caption, field] : names)
        parts << caption + u' ' + rows.value(QLatin1String(field)).toString();
    Label_Accounts->setText(parts.join(QStringLiteral("   ")));
}

void TForm_Acc_DocumentCashManagement::AclOkExecute()
{
    DataSet &rows = *ADO_TempDocumentCashManagement;
    if (!rows.isOpen()) return;
    rows.checkBrowseMode();
    if (fRemainder() != Money()) {
        pMsgError(Refusal);
        return;
    }
    QStringList lines, amounts;
    for (int row = 0; row < rows.recordCount(); ++row) {
        lines << rows.valueAt(row, QStringLiteral("AutoNumber")).toString();
        amounts << fAmount(rows, row, QStringLiteral("ValueCash")).toString();
    }
    try {
        pAccSaveCashManagement(vDocument_Recno, lines, amounts, vReadSplit);
    } catch (const SqlError &error) {
        if (fChangedElsewhere(error)) {
            if (fRefusedReadAgain(error)) pLoad();
        } else {
            pMsgSqlError(error);
        }
        return;
    }
    pMsgInfo(QStringLiteral("مبالغ اختصاص یافتند"));
    accept();
}

void TForm_Acc_DocumentCashManagement::AclDeleteExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), DeleteClassificationRight, vVoucher, true,
                      QStringLiteral("[dbo].[Tbl_Acc_HeadDocumentAccounting]")))
        return;
    if (fMsgDelete() != mrYes) return;
    try {
        pAccDeleteCashManagement(vDocument_Recno);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pLoad();
    pMsgInfo(QStringLiteral("اختصاص مبالغ لغو شد"));
}

void TForm_Acc_DocumentCashManagement::AclRefreshExecute()
{
    pLoad();
}

void TForm_Acc_DocumentCashManagement::AclPrintingExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    const QString hook = QStringLiteral("TForm_Acc_DocumentForPrint.pManagerForm");
    if (vAdvertNo != 0 && Registry::fHasHook(hook))
        Registry::fCallHook(hook, {Session.FiscalYearStart, QVariantList{vAdvertNo}});
}

void pRegisterDocumentCashManagement()
{
    Registry::pRegisterFormClass<TForm_Acc_DocumentCashManagement>("TForm_Acc_DocumentCashManagement");
}
