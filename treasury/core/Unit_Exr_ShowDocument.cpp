#include "core/Unit_Exr_ShowDocument.h"
#include "core/Unit_Exr_ShowDocumentData.h"

#include "controls/MyDBGrid.h"
#include "core/Unit_Exr_Accounting.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

namespace {
constexpr int AccountPerusalRight = 469;
} // namespace

TForm_Exr_ShowDocument::TForm_Exr_ShowDocument(TForm_Exr_Accounting *editor)
    : TFormBase(editor), vEditor(editor)
{
    setObjectName(QStringLiteral("Form_Exr_ShowDocument"));
    setWindowTitle(QStringLiteral("ليست اسناد حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();

    ADO_Documents = new DataSet(this);
    const SqlStatement vouchers = fExrVoucherRows();
    ADO_Documents->setSql(vouchers.sql, vouchers.values);
    ADO_Lines = new DataSet(this);
    MyDBGrid_Documents = fListGrid(ADO_Documents,
                                   {{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                    {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                    {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                    {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
                                    {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                                    {QStringLiteral("DocumentDes"), QStringLiteral("شرح سند")},
                                    {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")},
                                    {QStringLiteral("FiscalYearNo"), QStringLiteral("سال")},
                                    {QStringLiteral("FiscalMonth"), QStringLiteral("ماه")},
                                    {QStringLiteral("Attach"), QStringLiteral("تعداد ضمايم")},
                                    {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                    {QStringLiteral("Seconder"), QStringLiteral("تاييد کننده")},
                                    {QStringLiteral("Tot"), QStringLiteral("جمع")}},
                                   this);
    MyDBGrid_Lines = fListGrid(ADO_Lines,
                               {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")},
                                {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصيلي")},
                                {QStringLiteral("NameFormal"), QStringLiteral("عنوان تفصيلي")},
                                {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز هزينه")},
                                {QStringLiteral("CodeProject"), QStringLiteral("کد پروژه")},
                                {QStringLiteral("NameProject"), QStringLiteral("عنوان پروزه")},
                                {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                                {QStringLiteral("Debtor"), QStringLiteral("بدهکار(ريالي)")},
                                {QStringLiteral("Creditor"), QStringLiteral("بستانکار(ريالي)")},
                                {QStringLiteral("CodeValuta"), QStringLiteral("کد ارز")},
                                {QStringLiteral("NameValuta"), QStringLiteral("نام ارز")},
                                {QStringLiteral("VDebtor"), QStringLiteral("بدهکار(ارزي)")},
                                {QStringLiteral("VCreditor"), QStringLiteral("بستانکار(ارزي)")},
                                {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                                {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}},
                               this);
    // Several lines may be chosen to paste into the articles (Ctrl+V there).
    MyDBGrid_Lines->SetOptions(MyDBGrid_Lines->Options() | dgMultiSelect);
    connect(ADO_Documents, &DataSet::currentChanged, this, [this] { pReadLines(); });
    connect(ADO_Lines, &DataSet::currentChanged, this, [this] { pShowLineNames(); });
    connect(MyDBGrid_Documents, &QAbstractItemView::doubleClicked, this, [this] { pChooseVoucher(); });
    connect(MyDBGrid_Documents, &QAbstractItemView::activated, this, [this] { pChooseVoucher(); });

    AclCopyDocument =
        fAddAction("AclCopyDocument", QStringLiteral("کپی سند"), [this] { AclCopyDocumentExecute(); });
    AclPrint = fAddAction("AclPrint", QStringLiteral("چاپ"), [this] { AclPrintExecute(); });
    AclPrint->setShortcut(Qt::CTRL | Qt::Key_P);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    AclExportTo->setShortcut(Qt::CTRL | Qt::Key_E);
    AclSelectAll =
        fAddAction("AclSelectAll", QStringLiteral("انتخاب همه"), [this] { MyDBGrid_Lines->selectAll(); });
    AclSelectAll->setShortcut(Qt::CTRL | Qt::Key_A);
    AclSelectToEnd =
        fAddAction("AclSelectToEnd", QStringLiteral("انتخاب تا انتها"), [this] { AclSelectToEndExecute(); });
    AclSelectToEnd->setShortcut(Qt::CTRL | Qt::Key_B);
    AclAccountPerusal = fAddAction("AclAccountPerusal", QStringLiteral("مرور حسابداري"),
                                   [this] { AclAccountPerusalExecute(); });
    // The standard moves go through the vouchers; the lines have moves of their own.
    const std::pair<QAction *, QString> voucherMoves[] = {{AclFirst, QStringLiteral("اولين سند")},
                                                          {AclBack, QStringLiteral("سند قبل")},
                                                          {AclNext, QStringLiteral("سند بعد")},
                                                          {AclLast, QStringLiteral("سند آخر")}};
    for (const auto &[move, caption] : voucherMoves) {
        move->setText(caption);
        move->setToolTip(caption);
    }
    AclDFirst = fAddAction("AclDFirst", QStringLiteral("سطر اول"), [this] { ADO_Lines->first(); });
    AclDBack = fAddAction("AclDBack", QStringLiteral("سطر قبل"), [this] { ADO_Lines->prior(); });
    AclDNext = fAddAction("AclDNext", QStringLiteral("سطر بعد"), [this] { ADO_Lines->next(); });
    AclDLast = fAddAction("AclDLast", QStringLiteral("سطر آخر"), [this] { ADO_Lines->last(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclCopyDocument, AclPrint, AclExportTo, AclAccountPerusal, AclSelectAll,
                         AclSelectToEnd, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *lineMoves = new QToolBar(this);
    lineMoves->addActions({AclDFirst, AclDBack, AclDNext, AclDLast});

    PageControl = new QTabWidget(this);
    auto *list = new QWidget(PageControl);
    (new QVBoxLayout(list))->addWidget(MyDBGrid_Documents);
    auto *voucher = new QWidget(PageControl);
    Label_Header = new QLabel(voucher);
    Label_Header->setObjectName(QStringLiteral("Label_Header"));
    Label_Header->setWordWrap(true);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), voucher);
    CheckBox_Selected->setEnabled(false);
    Label_LineNames = new QLabel(voucher);
    Label_LineNames->setObjectName(QStringLiteral("Label_LineNames"));
    auto *header = new QHBoxLayout;
    header->addWidget(Label_Header, 1);
    header->addWidget(CheckBox_Selected);
    lineMoves->setParent(voucher);
    auto *voucherLayout = new QVBoxLayout(voucher);
    voucherLayout->addLayout(header);
    voucherLayout->addWidget(lineMoves);
    voucherLayout->addWidget(MyDBGrid_Lines, 1);
    voucherLayout->addWidget(Label_LineNames);
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));
    PageControl->addTab(voucher, QStringLiteral("صدور سند"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    setDataSet(ADO_Documents);
    resize(900, 600);
}

TForm_Exr_ShowDocument::~TForm_Exr_ShowDocument()
{
    setDataSet(nullptr);
}

void TForm_Exr_ShowDocument::pRefresh()
{
    // It opens on its list.
    PageControl->setCurrentIndex(0);
    try {
        ADO_Documents->close();
        ADO_Documents->open();
        pReadLines();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Exr_ShowDocument::pReadLines()
{
    ADO_Lines->close();
    ADO_Lines->setSql(fExrVoucherLinesSql(),
                      {Session.CompanyCode, ADO_Documents->isEmpty()
                                                ? QVariant(0)
                                                : ADO_Documents->value(QStringLiteral("RecNo"))});
    ADO_Lines->open();
    const auto text = [this](const char *field) {
        return ADO_Documents->isEmpty() ? QString() : ADO_Documents->value(QLatin1String(field)).toString();
    };
    Label_Header->setText(
        ADO_Documents->isEmpty()
            ? QString()
            : QStringLiteral(
                  "نوع سند : %1    شماره سند : %2    شماره عطف : %3    شماره روزانه : %4    تاريخ : %5"
                  "    وضعيت : %6    تعداد ضمايم : %7\nصادر کننده : %8    تهيه شده در : %9"
                  "    تاييد کننده : %10")
                  .arg(text("NameDocumentSpecies"), text("DocumentNo"), text("AdvertNo"), text("DaysNo"),
                       text("DocumentDate"), text("DocumentState"), text("Attach"), text("Issuant"),
                       text("Build"))
                  .arg(text("Seconder")));
    CheckBox_Selected->setChecked(text("Selected") == QLatin1String("1"));
    pShowLineNames();
}

void TForm_Exr_ShowDocument::pShowLineNames()
{
    QStringList names;
    if (ADO_Lines->isOpen() && !ADO_Lines->isEmpty())
        for (const char *field : {"NameGroup", "NameTotal", "NameMoein", "NameFormal", "NameProject",
                                  "NameCostCenter", "NameValuta"}) {
            const QString name = ADO_Lines->value(QLatin1String(field)).toString().trimmed();
            if (!name.isEmpty()) names << name;
        }
    Label_LineNames->setText(names.join(QStringLiteral(" / ")));
}

void TForm_Exr_ShowDocument::pChooseVoucher()
{
    if (ADO_Documents->isEmpty()) return;
    PageControl->setCurrentIndex(1);
}

void TForm_Exr_ShowDocument::AclAccountPerusalExecute()
{
    if (fAccessDenied(QStringLiteral("مرور حسابداري"), AccountPerusalRight)) return;
    fShowFormModal(QStringLiteral("TForm_Acc_AccountPerusal"), this);
}

void TForm_Exr_ShowDocument::AclCopyDocumentExecute()
{
    if (!vEditor->AclInterim->isEnabled() || ADO_Documents->isEmpty()) return;
    try {
        TransactionScope transaction;
        fExrCopyVoucherLines(ADO_Documents->value(QStringLiteral("RecNo")).toInt());
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    vEditor->pReadArticles();
    pMsgInfo(QStringLiteral("سند کپی شد!"));
}

void TForm_Exr_ShowDocument::AclPrintExecute()
{
    if (ADO_Documents->isEmpty()) return;
    TForm_Acc_DocumentForPrint print(this);
    print.pManagerForm(Session.FiscalYearStart, {ADO_Documents->value(QStringLiteral("AdvertNo")).toInt()});
    print.exec();
}

void TForm_Exr_ShowDocument::AclExportToExecute()
{
    if (ADO_Documents->isEmpty()) return;
    const QString title = QStringLiteral("ريز اسناد");
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(ADO_Lines, MyDBGrid_Lines, title, title);
    form.exec();
}

void TForm_Exr_ShowDocument::AclSelectToEndExecute()
{
    if (ADO_Lines->isEmpty()) return;
    const QAbstractItemModel *model = MyDBGrid_Lines->model();
    MyDBGrid_Lines->selectionModel()->select(
        QItemSelection(model->index(ADO_Lines->recNo() - 1, 0),
                       model->index(ADO_Lines->recordCount() - 1, model->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
