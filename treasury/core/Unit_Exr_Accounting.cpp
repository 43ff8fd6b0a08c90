#include "core/Unit_Exr_Accounting.h"
#include "core/Unit_Exr_AccountingData.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_ShowDocument.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_WindowPlaces.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

namespace {
constexpr int ExportRight = 30;
const QString StateChangedMessage = QStringLiteral("وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.");
const QString MissingAccountMessage =
    QStringLiteral("لطفا کد معین را وارد کنيد؛ معین هر عملیات در «کدهاي عملياتي» معرفی می شود.");

struct ArticleColumn
{
    const char *field;
    const char *title;
    int width;
};
const ArticleColumn ArticleColumns[] = {
    {"Row", "رديف", 40},
    {"CodeMoein", "معين", 80},
    {"CodeFormal", "تفضيلي", 80},
    {"CodeCostCenter", "مرکز مسئوليت", 80},
    {"CodeProject", "فعالیت", 80},
    {"Des", "توضيحات", 220},
    {"Debtor", "بدهکار(ريالي)", 110},
    {"Creditor", "بستانکار(ريالي)", 110},
    {"CodeValuta", "کد ارز", 60},
    {"CurEqualRate", "نرخ برابری ارز", 80},
    {"VDebtor", "بدهکار(ارزي)", 90},
    {"VCreditor", "بستانکار(ارزي)", 90},
    {"Date", "تاريخ پيگيري", 80},
    {"Serial", "شماره پيگیري", 80},
    {"NameArm", "شعبه", 100},
};
enum ArticleColumnIndex
{
    ColAccount = 1,
    ColFormal = 2,
    ColCostCenter = 3,
    ColProject = 4,
    ColDes = 5,
    ColDebtor = 6,
    ColCreditor = 7,
    ColValuta = 8,
    ColRate = 9,
    ColVDebtor = 10,
    ColVCreditor = 11,
    ColDate = 12,
    ColSerial = 13,
    ColArm = 14
};
// What the current column copies from another row (F4), by column.
const QHash<int, QStringList> CopyGroups{
    {ColAccount, {"CodeMoein", "NameMoein", "RNMoein", "NameTotal", "NameGroup", "Formal"}},
    {ColFormal,
     {"CodeFormal", "NameFormal", "StateFormal", "RNOther", "RNPersona", "RNCompany", "RNCredibility",
      "RNAccountBank", "RNCash", "RNCellar", "RNAsset", "RNSaleGroupObject", "RNSaleGroupCustomer"}},
    {ColCostCenter, {"CodeCostCenter", "NameCostCenter", "RNCostcenter"}},
    {ColProject, {"CodeProject", "NameProject", "RNProject"}},
    {ColValuta, {"CodeValuta", "NameValuta", "RNValuta"}},
    {ColArm, {"NameArm", "RNArm"}},
    {ColDebtor, {"Debtor"}},
    {ColCreditor, {"Creditor"}},
    {ColRate, {"CurEqualRate"}},
    {ColVDebtor, {"VDebtor"}},
    {ColVCreditor, {"VCreditor"}},
    {ColDes, {"Des"}},
    {ColDate, {"Date"}},
    {ColSerial, {"Serial"}}};

// An amount typed in a cell: empty or not a number counts as 0.
bool fZero(const QVariant &value)
{
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return !ok || number == 0;
}

// Whether an account's kinds (its Formal text) name the kind.
bool fAccountTakes(const QString &formal, int kind)
{
    return formal.contains(u'{' + QString::number(kind) + u'}');
}
} // namespace

TForm_Exr_Accounting::TForm_Exr_Accounting(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_Accounting"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    AclNew->setVisible(false);

    ADO_Accounting = new DataSet(this);
    const SqlStatement staged = fExrStagedArticles();
    ADO_Accounting->setSql(staged.sql, staged.values);
    ADO_Accounting->setUniqueTable(QStringLiteral("Tbl_Exr_TempDetailAccounting"));
    ADO_Accounting->setKeyFields({QStringLiteral("AutoNumber")});

    MyDBGrid_ListDetail = new TMyDBGrid(this);
    MyDBGrid_ListDetail->setObjectName(QStringLiteral("MyDBGrid_ListDetail"));
    MyDBGrid_ListDetail->SetDataSource(ADO_Accounting);
    for (const ArticleColumn &c : ArticleColumns) {
        TColumn *column = MyDBGrid_ListDetail->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
        const QString f = QLatin1String(c.field);
        if (f.endsWith(QLatin1String("btor")) || f.endsWith(QLatin1String("editor")))
            column->SetUseSaparator(true);
    }
    for (int column : {ColAccount, ColFormal, ColCostCenter, ColProject, ColDes, ColValuta, ColArm})
        MyDBGrid_ListDetail->Columns().Items(column)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    connect(MyDBGrid_ListDetail, &TMyDBGrid::OnEditButtonClick, this, [this] { pShowList(); });
    MyDBGrid_ListDetail->SetReadOnly(true);
    MyDBGrid_ListDetail->installEventFilter(this);
    // A cell edited with Enter moves on once its editor has closed.
    connect(MyDBGrid_ListDetail->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache && fEditing())
                    QTimer::singleShot(0, this, [this] { pJumpNextColumn(); });
            });
    MyDBGrid1 = new TMyDBGrid(this);
    MyDBGrid1->setVisible(false);
    for (const auto &[field, title] :
         {std::pair{"CodeMoein", "کد معين"}, std::pair{"CodeFormal", "کد تفضيلي"},
          std::pair{"CodeCostCenter", "کد مرکز مسئوليت"}, std::pair{"CodeProject", "کد پروژه"},
          std::pair{"Debtor", "بدهکار(ريالي)"}, std::pair{"Creditor", "بستانکار(ريالي)"},
          std::pair{"CodeValuta", "کد ارز"}, std::pair{"CurEqualRate", "نرخ برابری ارز"},
          std::pair{"VDebtor", "بدهکار(ارزي)"}, std::pair{"VCreditor", "بستانکار(ارزي)"},
          std::pair{"Des", "توضيحات"}, std::pair{"NameArm", "شعبه"}}) {
        TColumn *column = MyDBGrid1->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    connect(ADO_Accounting, &DataSet::currentChanged, this, [this] {
        pManageButtons();
        pApplyEditable();
    });

    AclMemo = fAddAction("AclMemo", QStringLiteral("یادداشت"), [this] { AclMemoExecute(); });
    AclMemo->setShortcut(Qt::Key_F8);
    // The form's own save (F2) saves the entries as temporary.
    AclInterim = AclOk;
    AclInterim->setText(QStringLiteral("تایید"));
    AclNewRow = fAddAction("AclNewRow", QStringLiteral("سطر جديد"), [this] { AclNewRowExecute(); });
    AclDeleteRow = fAddAction("AclDeleteRow", QStringLiteral("حذف سطر"), [this] { AclDeleteRowExecute(); });
    AclImport = fAddAction("AclImport", QStringLiteral("ورود از اکسل"), [this] { AclImportExecute(); });
    AclSendDocument = fAddAction("AclSendDocument", QStringLiteral("صدور سند حسابداری"),
                                 [this] { AclSendDocumentExecute(); });
    AclShowVoucher =
        fAddAction("AclShowVoucher", QStringLiteral("مشاهده سند"), [this] { AclShowVoucherExecute(); });
    AclDelDocument =
        fAddAction("AclDelDocument", QStringLiteral("حذف سند حسابداری"), [this] { AclDelDocumentExecute(); });
    AclACopyRow = fAddAction("AclACopyRow", QStringLiteral("کپی ردیف"), [this] { AclACopyRowExecute(); });
    AclACopyRow->setShortcut(Qt::CTRL | Qt::ALT | Qt::Key_C);
    AclPaste = fAddAction("AclPaste", QStringLiteral("چسباندن"), [this] { AclPasteExecute(); });
    AclPaste->setShortcut(Qt::Key_F5);
    AclAChangeColumn = fAddAction("AclAChangeColumn", QStringLiteral("جابجایی بدهکار و بستانکار"),
                                  [this] { AclAChangeColumnExecute(); });
    AclAChangeColumn->setShortcut(Qt::Key_F6);
    AclOperations =
        fAddAction("AclOperations", QStringLiteral("کد های عملیاتی"), [this] { AclOperationsExecute(); });
    AclShowDocument =
        fAddAction("AclShowDocument", QStringLiteral("اسناد"), [this] { AclShowDocumentExecute(); });
    AclShowDocument->setToolTip(QStringLiteral("ليست اسناد"));
    AclACopyColume =
        fAddAction("AclACopyColume", QStringLiteral("کپی ستون"), [this] { AclACopyColumeExecute(); });
    AclACopyColume->setShortcut(Qt::Key_F4);
    AclFillArm = fAddAction("AclFillArm", QStringLiteral("شعب"), [this] { AclFillArmExecute(); });
    AclFillArm->setToolTip(QStringLiteral("بروزرسانی شعب در ردیف ها"));
    AclExport = fAddAction("AclExport", QStringLiteral("خروجي اکسل"), [this] { AclExportExecute(); });
    AcShowList = fAddAction("AcShowList", QStringLiteral("نمايش فرم انتخاب"), [this] { pShowList(); });
    AcShowList->setShortcut(Qt::Key_F7);
    DBLookup_Arm = new QComboBox(this);
    Label_Arm = new QLabel(QStringLiteral("شعبه:"), this);
    DM_Main().CADO_DefineArm(true);
    for (int row = 0; row < DM_Main().ADO_DefineArm.recordCount(); ++row)
        DBLookup_Arm->addItem(DM_Main().ADO_DefineArm.valueAt(row, QStringLiteral("NameArm")).toString(),
                              DM_Main().ADO_DefineArm.valueAt(row, QStringLiteral("RecNo")));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclMemo, AclInterim, AclUndo, AclDelete, AclNewRow, AclDeleteRow,
                         AclACopyRow, AclPaste, AclACopyColume, AclAChangeColumn, AclImport, AclFillArm,
                         AclExport, AclShowDocument, AclShowVoucher, AclOperations, AclDelDocument, AclExit});
    // With no branch the user may view, neither the box nor the column shows.
    const bool branches = DBLookup_Arm->count() > 0;
    Label_Arm->setVisible(branches);
    DBLookup_Arm->setVisible(branches);
    AclFillArm->setVisible(branches);
    MyDBGrid_ListDetail->Columns().Items(ColArm)->SetVisible(branches);

    MyEdit_DocumentDes = new TMyEdit(this);
    MyEdit_DocumentDes->setMaxLength(500);
    MyEdit_Attach = new TMyEdit(this);
    MyEdit_Attach->setMaxLength(4);
    CheckBox_Sort = new QCheckBox(QStringLiteral("مرتب سازي آرتيکل ها(بدهکار/بستانکار)"), this);
    CheckBox_Sort->setChecked(true);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), this);
    CheckBox_Selected->setToolTip(QStringLiteral("نمایش یا عدم نمایش در گزارشات"));
    CheckBox_Selected->setChecked(true);
    Panel_Acc = new QWidget(this);
    auto *panel = new QHBoxLayout(Panel_Acc);
    panel->addWidget(new QLabel(QStringLiteral("شرح سند:"), Panel_Acc));
    panel->addWidget(MyEdit_DocumentDes, 1);
    panel->addWidget(new QLabel(QStringLiteral("تعداد فایل های ضمیمه:"), Panel_Acc));
    panel->addWidget(MyEdit_Attach);
    panel->addWidget(CheckBox_Sort);
    panel->addWidget(CheckBox_Selected);
    auto *send = new QToolBar(Panel_Acc);
    send->addAction(AclSendDocument);
    panel->addWidget(send);

    Label_Totals = new QLabel(this);
    Label_Footer = new QLabel(this);
    Label_Footer->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(toolBar, 1);
    top->addWidget(Label_Arm);
    top->addWidget(DBLookup_Arm);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_ListDetail, 1);
    layout->addWidget(Label_Footer);
    layout->addWidget(Label_Totals);
    layout->addWidget(Panel_Acc);
    connect(ADO_Accounting, &DataSet::currentChanged, this, [this] {
        if (!ADO_Accounting->isOpen() || ADO_Accounting->isEmpty()) return Label_Footer->clear();
        QStringList parts;
        for (const auto &[caption, field] :
             {std::pair{"گروه :", "NameGroup"}, std::pair{"کل :", "NameTotal"},
              std::pair{"معين :", "NameMoein"}, std::pair{"تفصيل :", "NameFormal"},
              std::pair{"مرکز هزينه :", "NameCostCenter"}, std::pair{"فعالیت:", "NameProject"},
              std::pair{"ارز :", "NameValuta"}})
            parts << QString::fromUtf8(caption) + u' ' + ADO_Accounting->asString(QLatin1String(field));
        Label_Footer->setText(parts.join(QStringLiteral("   ")));
    });
    resize(1000, 560);
}

TForm_Exr_Accounting::~TForm_Exr_Accounting() = default;

void TForm_Exr_Accounting::pManageForm(DataSet *ADO_Head)
{
    ADO_HeadDocument = ADO_Head;
    vRecNo = ADO_Head->value(QStringLiteral("RecNo")).toInt();
}

int TForm_Exr_Accounting::fState() const
{
    return fExrDocumentState(vRecNo);
}

void TForm_Exr_Accounting::pReopenHead()
{
    if (!ADO_HeadDocument) return;
    ADO_HeadDocument->close();
    ADO_HeadDocument->open();
    ADO_HeadDocument->locate({QStringLiteral("RecNo")}, {vRecNo});
}

void TForm_Exr_Accounting::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pLoad();
}

void TForm_Exr_Accounting::pLoad()
{
    try {
        TransactionScope transaction;
        pExrManageTempDetailAccounting(QStringLiteral("{DelTemp}{Fetch}"), vRecNo);
        transaction.commit();
        ADO_Accounting->close();
        ADO_Accounting->open();
        ADO_Accounting->first();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLock(true);
    MyDBGrid_ListDetail->SetReadOnly(true);
    pManageButtons();
    pRefreshTotals();
}

void TForm_Exr_Accounting::pManageButtons()
{
    vState = fState();
    const bool editing = fEditing();
    AclEdit->setEnabled(!editing && vState >= 1 && vState <= 3);
    AclDelete->setEnabled(!editing && (vState == 2 || vState == 3));
    for (QAction *a : {AclMemo, AclInterim, AclNewRow, AclDeleteRow, AclImport, AclACopyRow, AclPaste,
                       AclACopyColume, AclAChangeColumn, AclFillArm})
        a->setEnabled(editing);
    const bool posted = fVoucherAdvertNo() > 0;
    Panel_Acc->setVisible(!editing && !posted && vState >= 1 && vState <= 3);
    AclShowVoucher->setEnabled(!editing && posted);
    AclDelDocument->setEnabled(!editing && posted);
}

void TForm_Exr_Accounting::pRefreshTotals()
{
    const QString sums = fExrStagedTotals();
    const QStringList parts = sums.split(u';');
    if (parts.size() == 3)
        Label_Totals->setText(QStringLiteral("ريالي  جمع بدهکار : %1   جمع بستانکار : %2   مانده : %3")
                                  .arg(parts[0], parts[1], parts[2]));
}

// Typed codes become the accounts, detail accounts, cost centres, projects and currencies they name, with
// their names; a code that names nothing empties its reference.
void TForm_Exr_Accounting::pResolveCodes()
{
    pExrResolveStagedCodes(vRecNo);
}

void TForm_Exr_Accounting::AclEditExecute()
{
    if (fState() > 3) {
        pMsgError(StateChangedMessage);
        pLoad();
        return;
    }
    pLock(false);
    MyDBGrid_ListDetail->SetReadOnly(false);
    pManageButtons();
    pApplyEditable();
    MyDBGrid_ListDetail->setFocus();
}

QSet<int> TForm_Exr_Accounting::fEditableColumns() const
{
    if (!ADO_Accounting->isOpen() || ADO_Accounting->isEmpty()) return {};
    auto value = [&](const char *field) { return ADO_Accounting->value(QLatin1String(field)); };
    const bool manual = value("RefDRecNo").toInt() == 0;
    const bool account = !value("RNMoein").isNull();
    const bool multiple = value("MultipleMode").toBool();
    const int operation = value("Id_OperationConsts").toInt();
    const bool free = operation >= 500;
    const QString formal = value("Formal").toString();
    bool detail = false;
    for (int kind : {1, 2, 3, 6, 7, 9, 10, 11, 12, 13})
        detail = detail || fAccountTakes(formal, kind);
    const bool currency = fAccountTakes(formal, 8);
    const bool bankAdvice =
        value("IndexDocument").toInt() == 200 && operation == 34 && account &&
        fExrBankAdviceAccount() == value("RNMoein").toInt();
    const bool followUp = account && fExrAccountFollowsUp(value("RNMoein"));
    QSet<int> editable;
    auto allow = [&](int column, bool when) {
        if (when) editable.insert(column);
    };
    allow(ColAccount, manual || (account && multiple));
    allow(ColFormal, detail && (manual || bankAdvice || (account && multiple)));
    allow(ColCostCenter, fAccountTakes(formal, 4));
    allow(ColProject, fAccountTakes(formal, 5));
    allow(ColDes, account);
    allow(ColDebtor, (account && manual && fZero(value("Creditor"))) || free);
    allow(ColCreditor, (account && manual && fZero(value("Debtor"))) || free);
    allow(ColValuta, currency && manual);
    allow(ColRate, currency && manual);
    allow(ColVDebtor, (currency && manual && fZero(value("VCreditor"))) || free);
    allow(ColVCreditor, (currency && manual && fZero(value("VDebtor"))) || free);
    allow(ColDate, followUp);
    allow(ColSerial, followUp);
    allow(ColArm, account && DBLookup_Arm->count() > 0);
    return editable;
}

void TForm_Exr_Accounting::pApplyEditable()
{
    const QSet<int> editable = fEditing() ? fEditableColumns() : QSet<int>();
    for (int i = 0; i < MyDBGrid_ListDetail->Columns().Count(); ++i)
        MyDBGrid_ListDetail->Columns().Items(i)->SetReadOnly(!editable.contains(i));
}

bool TForm_Exr_Accounting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_ListDetail && event->type() == QEvent::KeyPress && fEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pJumpNextColumn();
            return true;
        }
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && !ADO_Accounting->isEmpty() &&
            ADO_Accounting->recNo() == ADO_Accounting->recordCount()) {
            AclNewRowExecute();
            return true;
        }
        if (key->matches(QKeySequence::Paste) && findChild<TForm_Exr_ShowDocument *>()) {
            pPasteVoucherLines();
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Exr_Accounting::pJumpNextColumn()
{
    if (!fEditing() || ADO_Accounting->isEmpty()) return;
    int column = MyDBGrid_ListDetail->SelectedIndex();
    try {
        ADO_Accounting->checkBrowseMode();
        if (column == ColFormal && !fChooseFormal()) return;
        pResolveCodes();
        pReadArticles();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    auto shown = [&](const char *field) { return !ADO_Accounting->asString(QLatin1String(field)).isEmpty(); };
    const QSet<int> editable = fEditableColumns();
    if (column == ColAccount && ADO_Accounting->value(QStringLiteral("RNMoein")).isNull()) return;
    // A code that named nothing keeps the cell.
    if (editable.contains(column) &&
        ((column == ColFormal && !shown("NameFormal")) ||
         (column == ColCostCenter && !shown("NameCostCenter")) ||
         (column == ColProject && !shown("NameProject")) || (column == ColValuta && !shown("NameValuta"))))
        return;
    for (int next = column + 1; next <= ColArm; ++next)
        if (editable.contains(next) && MyDBGrid_ListDetail->Columns().Items(next)->Visible())
            return MyDBGrid_ListDetail->SetSelectedIndex(next);
    if (ADO_Accounting->recNo() < ADO_Accounting->recordCount()) {
        ADO_Accounting->setRecNo(ADO_Accounting->recNo() + 1);
        const QSet<int> first = fEditableColumns();
        for (int next = ColAccount; next <= ColArm; ++next)
            if (first.contains(next)) return MyDBGrid_ListDetail->SetSelectedIndex(next);
        return;
    }
    AclNewRowExecute();
}

void TForm_Exr_Accounting::pSetFormal(int recNo)
{
    pExrSetStagedFormal(recNo, ADO_Accounting->value(QStringLiteral("AutoNumber")));
}

bool TForm_Exr_Accounting::fChooseFormal()
{
    // The detail accounts of the typed code in the kinds the account lists, unless the row holds one already.
    const QString matches = fExrStagedFormalMatches(ADO_Accounting->value(QStringLiteral("AutoNumber")));
    if (matches.count(u',') == 0) return true;
    TForm_MultiList list(this);
    const SqlStatement among = fExrFormalsAmongCondition(matches);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"),
                  QStringLiteral("TypeFormal"), QStringLiteral("نوع"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), among.sql, among.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return false;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetFormal(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    return true;
}

void TForm_Exr_Accounting::pShowList()
{
    if (!fEditing() || ADO_Accounting->isEmpty()) return;
    const int column = MyDBGrid_ListDetail->SelectedIndex();
    if (!fEditableColumns().contains(column)) return;
    auto value = [&](const char *field) { return ADO_Accounting->value(QLatin1String(field)); };
    const QVariant row = value("AutoNumber");
    // The chosen code into the row's column; the typed-code resolution fills the rest.
    auto setCode = [&](const char *field, const QVariant &code) {
        pExrSetStagedCode(QLatin1String(field), code, row);
    };
    try {
        ADO_Accounting->checkBrowseMode();
        if (column == ColFormal || column == ColCostCenter || column == ColProject) {
            SelectFormalFilter filter;
            const QString formal = value("Formal").toString();
            if (column == ColCostCenter)
                filter.kinds = {4};
            else if (column == ColProject)
                filter.kinds = {5};
            else
                for (int kind : {1, 2, 3, 6, 7, 9, 10, 11, 12, 13})
                    if (fAccountTakes(formal, kind)) filter.kinds << kind;
            TForm_Acc_SelectFormal picker(this);
            picker.pManageForm(QStringLiteral("View_Acc_ListFormal"),
                               column == ColFormal       ? QStringLiteral("لیست تفضیلی ها")
                               : column == ColCostCenter ? QStringLiteral("لیست مراکز مسئولیت")
                                                         : QStringLiteral("لیست فعالیت ها"),
                               filter, false);
            fShowFormModal(picker);
            if (picker.vCodeFormal.isEmpty()) return;
            if (column == ColFormal)
                pSetFormal(picker.vRNFormal.toInt());
            else
                setCode(column == ColCostCenter ? "CodeCostCenter" : "CodeProject", picker.vCodeFormal);
        } else {
            TForm_MultiList list(this);
            if (column == ColAccount && value("RefDRecNo").toInt() > 0 &&
                value("Id_OperationConsts").toInt() < 500) {
                // An automatic article takes only another account of its operation in its currency kind.
                const SqlStatement accounts = fExrOperationAccountsCondition(
                    value("Id_OperationConsts"), value("IsValuta").toBool() ? 1 : 0);
                list.FormInit(QStringLiteral("View_Exr_DefinedOperations"),
                              QStringLiteral("ليست حسابهاي معین"), QStringLiteral("CodeMoein"),
                              QStringLiteral("کد"), QStringLiteral("NameMoein"), QStringLiteral("عنوان"),
                              accounts.sql, accounts.values, false);
            } else if (column == ColAccount)
                list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                              QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                              QStringLiteral("عنوان"), fExrActiveRowsCondition(), false);
            else if (column == ColDes) {
                list.pPopupForm(QStringLiteral("Main.StandardDes"));
                list.FormInit(QStringLiteral("Tbl_Main_StandardDes"),
                              QStringLiteral("لیست شرح های استاندارد"), QStringLiteral("DesName"),
                              QStringLiteral("عنوان"), QStringLiteral("Description"), QStringLiteral("شرح"),
                              fExrSystemDescriptionsCondition(), false);
            } else if (column == ColValuta) {
                list.pPopupForm(QStringLiteral("Acc_DefineValuta"));
                list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                              QStringLiteral("CodeFormal"), QStringLiteral("کد"),
                              QStringLiteral("NameValuta"), QStringLiteral("عنوان"),
                              fExrActiveRowsCondition(), false);
            } else if (column == ColArm) {
                const SqlStatement branches = fExrViewableBranchesFilter();
                list.FormInit(QStringLiteral("Tbl_Main_DefineArm"), QStringLiteral("لیست شعب"),
                              QStringLiteral("CodeArm"), QStringLiteral("کد"), QStringLiteral("NameArm"),
                              QStringLiteral("عنوان"), branches.sql, branches.values, false);
            } else
                return;
            fShowFormModal(list);
            const QList<int> chosen = list.fChosenRecNos();
            if (chosen.isEmpty()) return;
            DataSet &picked = *list.ADO_MultiList;
            picked.setRecNo(chosen.first());
            if (column == ColAccount)
                setCode("CodeMoein", picked.value(QStringLiteral("CodeMoein")));
            else if (column == ColDes)
                setCode("Des", picked.value(QStringLiteral("Description")));
            else if (column == ColValuta)
                setCode("CodeValuta", picked.value(QStringLiteral("CodeFormal")));
            else {
                setCode("RNArm", picked.value(QStringLiteral("RecNo")));
                setCode("NameArm", picked.value(QStringLiteral("NameArm")));
            }
        }
        pResolveCodes();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadArticles();
    pApplyEditable();
}

void TForm_Exr_Accounting::AclUndoExecute()
{
    pLoad();
}

bool TForm_Exr_Accounting::fRowCheck()
{
    for (int row = 0; row < ADO_Accounting->recordCount(); ++row) {
        auto value = [&](const char *field) { return ADO_Accounting->valueAt(row, QLatin1String(field)); };
        const QString formal = value("Formal").toString();
        bool detail = false;
        for (int kind : {1, 2, 3, 6, 7, 9, 10, 11, 12, 13})
            detail = detail || fAccountTakes(formal, kind);
        const char *missing = nullptr;
        if (value("RNMoein").isNull())
            missing = "کد معین";
        else if (detail && value("CodeFormal").toString().trimmed().isEmpty())
            missing = "كد تفصيلي";
        else if (fAccountTakes(formal, 4) && value("RNCostcenter").isNull())
            missing = "كد مركز مسئولیت";
        else if (fAccountTakes(formal, 5) && value("RNProject").isNull())
            missing = "کد فعالیت";
        else if (fAccountTakes(formal, 8) && value("RNValuta").isNull())
            missing = "کد ارز";
        else if (value("Des").toString().trimmed().isEmpty())
            missing = "شرح";
        if (missing) {
            ADO_Accounting->setRecNo(row + 1);
            // An automatic article lacks its account when its operation has none: say where it is given.
            if (value("RNMoein").isNull())
                pMsgError(MissingAccountMessage);
            else
                pMsgEnter(QString::fromUtf8(missing));
            return false;
        }
    }
    return true;
}

void TForm_Exr_Accounting::pSaveEntries(int state)
{
    if (fState() > 3) {
        pMsgError(StateChangedMessage);
        return;
    }
    try {
        ADO_Accounting->checkBrowseMode();
        pResolveCodes();
        ADO_Accounting->close();
        ADO_Accounting->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pRefreshTotals();
    if (state == 3) {
        const bool balanced = fExrStagedBalanced();
        if (!balanced) {
            pMsgError(QStringLiteral("سند برای موقت شدن تراز نمی باشد."));
            return;
        }
        if (!fRowCheck()) return;
    }
    pChangeAndReload([&] { pExrSaveAccounting(vRecNo, state); });
}

void TForm_Exr_Accounting::pChangeAndReload(const std::function<void()> &change)
{
    try {
        TransactionScope transaction;
        change();
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReopenHead();
    pLoad();
    fExrLockDocument(QStringLiteral("Edit"), vRecNo);
}

void TForm_Exr_Accounting::AclMemoExecute()
{
    pSaveEntries(2);
}

void TForm_Exr_Accounting::AclOkExecute()
{
    pSaveEntries(3);
}

void TForm_Exr_Accounting::AclDeleteExecute()
{
    if (fMsgDelete() != mrYes) return;
    pChangeAndReload(
        [&] { pExrManageTempDetailAccounting(QStringLiteral("{Defalut}{DelTemp}{Fetch}"), vRecNo); });
}

void TForm_Exr_Accounting::AclNewRowExecute()
{
    try {
        ADO_Accounting->checkBrowseMode();
        const int after =
            ADO_Accounting->isEmpty() ? 0 : ADO_Accounting->value(QStringLiteral("Row")).toInt();
        TransactionScope transaction;
        pExrShiftStagedRows(after, 1);
        pInsertRow(after + 1);
        transaction.commit();
        ADO_Accounting->close();
        ADO_Accounting->open();
        ADO_Accounting->locate({QStringLiteral("Row")}, {after + 1});
        MyDBGrid_ListDetail->SetSelectedIndex(ColAccount);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pRefreshTotals();
}

void TForm_Exr_Accounting::pInsertRow(int row)
{
    const bool branch = DBLookup_Arm->count() > 0 && DBLookup_Arm->currentIndex() >= 0;
    pExrInsertStagedRow(
        row, branch ? DBLookup_Arm->currentData() : QVariant(QMetaType(QMetaType::Int)),
        branch ? QVariant(DBLookup_Arm->currentText()) : QVariant(QMetaType(QMetaType::QString)));
}

void TForm_Exr_Accounting::AclDeleteRowExecute()
{
    if (ADO_Accounting->isEmpty()) return;
    if (ADO_Accounting->value(QStringLiteral("RefDRecNo")).toInt() > 0 &&
        ADO_Accounting->value(QStringLiteral("Id_OperationConsts")).toInt() < 500) {
        pMsgError(QStringLiteral("سند انتخابی جزء اسناد سیستمی می باشد."));
        return;
    }
    try {
        ADO_Accounting->checkBrowseMode();
        const int row = ADO_Accounting->value(QStringLiteral("Row")).toInt();
        TransactionScope transaction;
        pExrDeleteStagedRow(ADO_Accounting->value(QStringLiteral("AutoNumber")));
        pExrShiftStagedRows(row, -1);
        transaction.commit();
        ADO_Accounting->close();
        ADO_Accounting->open();
        if (ADO_Accounting->isEmpty())
            AclNewRowExecute();
        else
            ADO_Accounting->locate({QStringLiteral("Row")}, {qMin(row, ADO_Accounting->recordCount())});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pRefreshTotals();
}

void TForm_Exr_Accounting::AclImportExecute()
{
    if (!fEditing()) return;
    if (fMsgYesNo(QStringLiteral("دریافت فرمت ورودی از اکسل")) == mrYes) {
        const QString title = QStringLiteral("فرمت ورودی از اکسل حسابداری خزانه");
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(QStringLiteral(" FROM Tbl_Exr_TempDetailAccounting WHERE false"), MyDBGrid1,
                              title, title);
        form.exec();
    }
    const QString path = fOpenFileDialog(this, QStringLiteral("ورودی از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return;
    }
    const XlsxSheet &sheet = book.sheets.first();
    auto cell = [&](int row, int column) {
        const QVariant v = sheet.value(row, column);
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', 8)
                .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        return v.toString().trimmed();
    };
    constexpr int FirstRow = 3; // the sheet's row 4
    QList<QStringList> rows;
    for (int row = FirstRow; row < sheet.rowCount() && !cell(row, 0).isEmpty(); ++row) {
        QStringList cells;
        for (int column = 0; column < 12; ++column)
            cells << cell(row, column);
        rows << cells;
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        return;
    }
    QString refused;
    try {
        ADO_Accounting->checkBrowseMode();
        TransactionScope transaction;
        refused = fExrImportArticles(rows, FirstRow + 1);
        transaction.commit();
        ADO_Accounting->close();
        ADO_Accounting->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (refused.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     refused, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    pRefreshTotals();
}

void TForm_Exr_Accounting::AclACopyRowExecute()
{
    if (ADO_Accounting->isEmpty()) return;
    vAutoNumber = ADO_Accounting->value(QStringLiteral("AutoNumber"));
    pMsgInfo(QStringLiteral("کپی شد"));
}

void TForm_Exr_Accounting::AclPasteExecute()
{
    if (ADO_Accounting->isEmpty()) return;
    const QVariant source =
        vAutoNumber.isValid() ? vAutoNumber
        : ADO_Accounting->recNo() > 1
            ? ADO_Accounting->valueAt(ADO_Accounting->recNo() - 2, QStringLiteral("AutoNumber"))
            : QVariant();
    if (!source.isValid()) return;
    ADO_Accounting->checkBrowseMode();
    // Only a manual row takes another row's content.
    pExrPasteStagedRow(ADO_Accounting->value(QStringLiteral("AutoNumber")), source);
    vAutoNumber = QVariant();
    pReadArticles();
}

void TForm_Exr_Accounting::AclACopyColumeExecute()
{
    if (!fEditing() || ADO_Accounting->isEmpty()) return;
    const int column = MyDBGrid_ListDetail->SelectedIndex();
    const QVariant source =
        vAutoNumber.isValid() ? vAutoNumber
        : ADO_Accounting->recNo() > 1
            ? ADO_Accounting->valueAt(ADO_Accounting->recNo() - 2, QStringLiteral("AutoNumber"))
            : QVariant();
    vAutoNumber = QVariant();
    const bool manual = ADO_Accounting->value(QStringLiteral("RefDRecNo")).toInt() == 0;
    // A group whose column the row may not edit stays; an automatic row takes only cost centre and project.
    if (!source.isValid() || !CopyGroups.contains(column) || !fEditableColumns().contains(column) ||
        (!manual && column != ColCostCenter && column != ColProject))
        return;
    try {
        ADO_Accounting->checkBrowseMode();
        pExrCopyStagedFields(CopyGroups.value(column), ADO_Accounting->value(QStringLiteral("AutoNumber")),
                             source);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadArticles();
    pApplyEditable();
}

void TForm_Exr_Accounting::AclFillArmExecute()
{
    if (!fEditing() || DBLookup_Arm->count() == 0 || DBLookup_Arm->currentIndex() < 0) return;
    try {
        ADO_Accounting->checkBrowseMode();
        pExrFillStagedBranch(DBLookup_Arm->currentData(), DBLookup_Arm->currentText());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadArticles();
}

void TForm_Exr_Accounting::AclExportExecute()
{
    if (fAccessDenied(QStringLiteral("خروجي اکسل"), ExportRight)) return;
    ADO_Accounting->checkBrowseMode();
    const QString title = QStringLiteral("ليست ") + windowTitle();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(ADO_Accounting, MyDBGrid_ListDetail, title, title);
    form.exec();
}

void TForm_Exr_Accounting::pPasteVoucherLines()
{
    const TForm_Exr_ShowDocument *picker = findChild<TForm_Exr_ShowDocument *>();
    if (!fEditing() || !picker || picker->ADO_Lines->isEmpty()) return;
    DataSet *lines = picker->ADO_Lines;
    QList<int> rows = picker->MyDBGrid_Lines->SelectedRows();
    if (rows.size() < 2) rows = {lines->recNo() - 1};
    const int voucher = picker->ADO_Documents->value(QStringLiteral("RecNo")).toInt();
    try {
        ADO_Accounting->checkBrowseMode();
        if (ADO_Accounting->isEmpty()) AclNewRowExecute();
        TransactionScope transaction;
        for (int row : rows) {
            // The last row, once it has an account, is followed by a new one; an automatic row is passed.
            while (ADO_Accounting->value(QStringLiteral("RefDRecNo")).toInt() > 0 ||
                   (ADO_Accounting->recNo() == ADO_Accounting->recordCount() &&
                    !ADO_Accounting->value(QStringLiteral("CodeMoein")).toString().isEmpty())) {
                if (ADO_Accounting->recNo() < ADO_Accounting->recordCount()) {
                    ADO_Accounting->setRecNo(ADO_Accounting->recNo() + 1);
                    continue;
                }
                const int last = ADO_Accounting->value(QStringLiteral("Row")).toInt();
                pInsertRow(last + 1);
                ADO_Accounting->close();
                ADO_Accounting->open();
                ADO_Accounting->locate({QStringLiteral("Row")}, {last + 1});
            }
            pExrPasteVoucherLine(voucher, lines->valueAt(row, QStringLiteral("DRecNo")).toInt(),
                                 ADO_Accounting->value(QStringLiteral("AutoNumber")));
            const QVariant pasted = ADO_Accounting->value(QStringLiteral("AutoNumber"));
            ADO_Accounting->close();
            ADO_Accounting->open();
            ADO_Accounting->locate({QStringLiteral("AutoNumber")}, {pasted});
            if (ADO_Accounting->recNo() < ADO_Accounting->recordCount())
                ADO_Accounting->setRecNo(ADO_Accounting->recNo() + 1);
        }
        transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pRefreshTotals();
}

void TForm_Exr_Accounting::AclAChangeColumnExecute()
{
    if (!fEditing() || ADO_Accounting->isEmpty()) return;
    ADO_Accounting->checkBrowseMode();
    QList<int> rows = MyDBGrid_ListDetail->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Accounting->recNo() - 1};
    QList<int> keys;
    for (int row : rows)
        keys << ADO_Accounting->valueAt(row, QStringLiteral("AutoNumber")).toInt();
    // One side of an article holds its amount; an automatic article keeps its sides.
    pExrSwapStagedSides(keys);
    pReadArticles();
}

int TForm_Exr_Accounting::fVoucherAdvertNo() const
{
    return fExrVoucherAdvertNo(vRecNo);
}

void TForm_Exr_Accounting::AclSendDocumentExecute()
{
    if (fVoucherAdvertNo() > 0) {
        pMsgError(StateChangedMessage);
        pReopenHead();
        pLoad();
        return;
    }
    if (!fRowCheck()) return;
    ExrPostOptions options;
    options.Attach = MyEdit_Attach->text().trimmed().toInt();
    options.Des = MyEdit_DocumentDes->text().trimmed();
    options.Sort = CheckBox_Sort->isChecked();
    options.Selected = CheckBox_Selected->isChecked();
    options.Arm = DBLookup_Arm->currentData().toInt();
    if (DM_Main().fErrorArm(options.Arm)) return;
    const int advertNo = fRunPostingSend([this, &options] {
        TransactionScope transaction;
        const int advert = fExrPostDocuments({vRecNo}, options);
        if (advert <= 0) throw SqlError(QStringLiteral("سند حسابداري صادر نشد."));
        transaction.commit();
        return advert;
    });
    if (advertNo <= 0) return;
    pReopenHead();
    pLoad();
    pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف: ") + QString::number(advertNo) +
             QStringLiteral(" صادر شد"));
}

void TForm_Exr_Accounting::AclShowVoucherExecute()
{
    pShowPostedVoucher(fVoucherAdvertNo(), this);
}

void TForm_Exr_Accounting::AclOperationsExecute()
{
    if (fAccessDenied(QStringLiteral("کد های عملیاتی"), 201)) return;
    QWidget *form = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Form_Exr_DefineOperation")) form = window;
    if (!form) {
        form = Registry::fCreateForm(QStringLiteral("TForm_Exr_DefineOperation"), this).form;
        if (!form) return;
        form->setAttribute(Qt::WA_DeleteOnClose);
        pMakeChildWindow(form);
    }
    form->show();
    form->raise();
    form->activateWindow();
}

void TForm_Exr_Accounting::AclShowDocumentExecute()
{
    TForm_Exr_ShowDocument *picker = findChild<TForm_Exr_ShowDocument *>();
    if (!picker) picker = new TForm_Exr_ShowDocument(this);
    picker->pRefresh();
    picker->exec();
}
void TForm_Exr_Accounting::pReadArticles()
{
    const QVariant current =
        ADO_Accounting->isEmpty() ? QVariant() : ADO_Accounting->value(QStringLiteral("AutoNumber"));
    ADO_Accounting->close();
    ADO_Accounting->open();
    if (current.isValid()) ADO_Accounting->locate({QStringLiteral("AutoNumber")}, {current});
    pRefreshTotals();
}

void TForm_Exr_Accounting::AclDelDocumentExecute()
{
    const int advertNo = fVoucherAdvertNo();
    if (advertNo == 0) return;
    const PostingModule &module = fExrPostingModule();
    if (!fTakeBackPostedVouchers(
            module.Rights.TakeBack, {vRecNo}, {advertNo}, [](int) { return 0; },
            [&module](int advert, QString *message) {
                return fTakeBackStagedVoucher(module, advert, message);
            }))
        return;
    pReopenHead();
    pLoad();
}

void pExrEditArticles(QWidget *owner, DataSet *header, int recNo)
{
    if (recNo == 0 || fExrLockDocument(QStringLiteral("Edit"), recNo)) return;
    {
        TForm_Exr_Accounting editor(owner);
        editor.pManageForm(header);
        fShowFormModal(editor);
    }
    fExrLockDocument(QString(), recNo);
}
