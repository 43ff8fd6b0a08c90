#include "posting/Unit_Fee_Posting.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "loanfund/Unit_Loan_Record.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolBar>

namespace {
const QStringList MoveCaptions{QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                               QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")};

// The four moves through a list, above it.
QToolBar *fMovesBar(QWidget *owner, DataSet *rows)
{
    auto *bar = new QToolBar(owner);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions(fNavigationActions(owner, rows, QStringLiteral("Acl%1"), MoveCaptions).all());
    return bar;
}
} // namespace

const PostingModule &fFeePostingModule()
{
    static const PostingModule module{
        .StagingTable = QStringLiteral("Tbl_Fee_TempAccounting"),
        .SendFunction = QStringLiteral("dbo.SP_Fee_SendPosting"),
        .TakeBackFunction = QStringLiteral("dbo.SP_Fee_TakeBackPosting"),
        .ReleaseFunction = QStringLiteral("dbo.SP_Fee_ReleasePosting"),
        .Rights = fPostingRights(RightPayrollPostingIssue, RightPayrollPostingTakeBack),
        .DesSystemCode = 5,
        .Columns = fStandardPostingColumns(),
        .RouteNames = {},
        .OneAttempt = true};
    return module;
}

TForm_Fee_Accounting::TForm_Fee_Accounting(const QJsonArray &documents, const QString &date, QWidget *parent)
    : TForm_Acc_Posting(fFeePostingModule(), parent), vDocuments(documents)
{
    setObjectName(QStringLiteral("Form_Fee_Accounting"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    pSetDocumentDate(date);
    CheckBox_Merge = new QCheckBox(QStringLiteral("تلفيق آرتيکل هاي تکراري"), this);
    CheckBox_Merge->setObjectName(QStringLiteral("CheckBox_Merge"));
    CheckBox_Merge->setChecked(true);
    fOptionsLayout()->addWidget(CheckBox_Merge);
    connect(CheckBox_Merge, &QCheckBox::toggled, this, [this] { AclRefreshExecute(); });
    Label_LeftOut = new QLabel(QStringLiteral("پرسنل خارج از سند :"), this);
    Label_LeftOut->setObjectName(QStringLiteral("Label_LeftOut"));
    List_LeftOut = new QListWidget(this);
    List_LeftOut->setObjectName(QStringLiteral("List_LeftOut"));
    List_LeftOut->setMaximumHeight(90);
    List_LeftOut->setToolTip(QStringLiteral("ردیف های این پرسنل در سند نمی آیند تا علت برطرف شود"));
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
        box->addWidget(Label_LeftOut);
        box->addWidget(List_LeftOut);
    }
    Label_LeftOut->hide();
    List_LeftOut->hide();
}

PostingTotals TForm_Fee_Accounting::fBuildLines()
{
    const PostingTotals totals = fFeeBuildPosting(vDocuments, CheckBox_Merge->isChecked());
    vLeftOut = fFeePostingLeftOut(vDocuments);
    List_LeftOut->clear();
    List_LeftOut->addItems(vLeftOut);
    Label_LeftOut->setVisible(!vLeftOut.isEmpty());
    List_LeftOut->setVisible(!vLeftOut.isEmpty());
    return totals;
}

TForm_Fee_Document::TForm_Fee_Document(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_Document"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نمايش اسناد :"), this));
    RadioGroup_Kind = new QButtonGroup(this);
    for (const auto &[id, caption] :
         {std::pair{1, QStringLiteral("اسناد جديد")}, std::pair{0, QStringLiteral("اسناد صادر شده")}}) {
        auto *radio = new QRadioButton(caption, this);
        radio->setObjectName(id == 1 ? QStringLiteral("RadioButton_New")
                                     : QStringLiteral("RadioButton_Issued"));
        radio->setChecked(id == 1);
        RadioGroup_Kind->addButton(radio, id);
        top->addWidget(radio);
    }
    top->addSpacing(30);
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("صدور سند حقوق و دستمزد"), this);
    BitBtn_Delete = fNamedButton("BitBtn_Delete", QStringLiteral("حذف سند حسابداري"), this);
    BitBtn_ShowDocument = fNamedButton("BitBtn_ShowDocument", QStringLiteral("نمايش سند حسابداري"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {BitBtn_Ok, BitBtn_Delete, BitBtn_ShowDocument, exit})
        top->addWidget(b);
    top->addStretch();
    layout->addLayout(top);
    ADO_Document = new DataSet(this);
    MyDBGrid_Document = fListGrid(ADO_Document,
                                  {{QStringLiteral("PayDate"), QStringLiteral("تاريخ سند حقوق")},
                                   {QStringLiteral("Kind"), QStringLiteral("نوع سند حقوق")},
                                   {QStringLiteral("Persons"), QStringLiteral("تعداد پرسنل")},
                                   {QStringLiteral("Pay"), QStringLiteral("خالص پرداختی")},
                                   {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                   {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                                   {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                   {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")}},
                                  this);
    MyDBGrid_Document->setObjectName(QStringLiteral("MyDBGrid_Document"));
    MyDBGrid_Document->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(fMovesBar(this, ADO_Document));
    layout->addWidget(MyDBGrid_Document);
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(BitBtn_Delete, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    connect(BitBtn_ShowDocument, &QPushButton::clicked, this, [this] { AclShowDocumentExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, [this] {
        if (BitBtn_Delete->isEnabled()) AclDeleteExecute();
    });
    connect(RadioGroup_Kind, &QButtonGroup::idClicked, this, [this] { pReadList(); });
    connect(ADO_Document, &DataSet::currentChanged, this, [this] { pEnableActions(); });
    // The build's work tables, then its lines' statement planned on them (each its own transaction).
    pFeePreparePosting();
    pReadList();
    pFeePreparePosting();
    resize(1000, 600);
}

// A hold a voucher window left behind goes with the list.
TForm_Fee_Document::~TForm_Fee_Document()
{
    pReleaseStagedLines(fFeePostingModule());
}

bool TForm_Fee_Document::fNewDocuments() const
{
    return RadioGroup_Kind->checkedId() == 1;
}

void TForm_Fee_Document::pReadList()
{
    pOpenFeePostingDocuments(*ADO_Document, fNewDocuments());
    pEnableActions();
}

void TForm_Fee_Document::pEnableActions()
{
    const bool any = ADO_Document->isOpen() && !ADO_Document->isEmpty();
    const int state = any ? ADO_Document->value(QStringLiteral("DocumentStateNo")).toInt() : 0;
    BitBtn_Ok->setEnabled(any && fNewDocuments() && state != 3 && state != 4);
    BitBtn_Delete->setEnabled(any && !fNewDocuments());
    BitBtn_ShowDocument->setVisible(!fNewDocuments());
    BitBtn_ShowDocument->setEnabled(any && !fNewDocuments());
}

void TForm_Fee_Document::AclOkExecute()
{
    if (!BitBtn_Ok->isEnabled()) return;
    const QList<int> rows = fMarkedRows(MyDBGrid_Document, ADO_Document);
    if (rows.isEmpty()) return;
    QJsonArray documents;
    for (int row : rows) {
        const auto value = [this, row](const char *field) {
            return ADO_Document->valueAt(row, QLatin1String(field));
        };
        documents.append(
            QJsonObject{{QStringLiteral("Kind"), value("KindIndex").toInt()},
                        {QStringLiteral("Year"), value("Year").toInt()},
                        {QStringLiteral("Month"), value("Month").toInt()},
                        {QStringLiteral("PayDate"),
                         value("KindIndex").toInt() == 1 ? QString() : value("PayDate").toString()},
                        {QStringLiteral("BehoofCode"), value("BehoofCode").toInt()},
                        {QStringLiteral("FiatValue"), value("FiatValue").toString()}});
    }
    // Payslips whose items lack a Moein: issue only when the user says so.
    if (ADO_Document->value(QStringLiteral("KindIndex")).toInt() == 1) {
        const QString missing = fFeeUnlinkedItems(ADO_Document->value(QStringLiteral("Year")),
                                                  ADO_Document->value(QStringLiteral("Month")));
        if (!missing.isEmpty() &&
            fMsgYesNo(
                QStringLiteral("\nبا وجود مشکلات زیر سند صادر شود؟\n\nمعین های تخصیص نیافته عبارتند از :\n") +
                missing) != mrYes)
            return;
    }
    // A month's payslips are posted on the month's last day by default.
    QString payDate = ADO_Document->value(QStringLiteral("PayDate")).toString();
    if (payDate.size() == 7)
        payDate += QStringLiteral("/%1").arg(
            fSolarMonthDays(payDate.left(4).toInt(), payDate.mid(5, 2).toInt()), 2, 10, QChar(u'0'));
    TForm_Fee_Accounting form(documents, payDate.size() == 10 ? payDate : QString(), this);
    if (!form.pBuild()) return;
    // Nothing to post because every row's person lacks what the voucher needs: say who and why.
    if (form.ADO_Lines->isEmpty() && !form.fLeftOut().isEmpty()) {
        pMsgError(QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.") + QStringLiteral("\n\n") +
                  form.fLeftOut().join(u'\n'));
        return;
    }
    fShowFormModal(form);
    if (form.fSendDocument()) pReadList();
}

void TForm_Fee_Document::AclShowDocumentExecute()
{
    if (ADO_Document->isEmpty()) return;
    pShowPostedVoucher(ADO_Document->value(QStringLiteral("AdvertNo")).toInt(), this);
}

// The server frees the rows of every document the voucher holds in the same transaction as the deletion.
void TForm_Fee_Document::AclDeleteExecute()
{
    if (BitBtn_Delete->isEnabled() &&
        fTakeBackModuleVoucher(fFeePostingModule(), ADO_Document->value(QStringLiteral("AdvertNo")).toInt()))
        pReadList();
}

TForm_Fee_OperatorMoein::TForm_Fee_OperatorMoein(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_OperatorMoein"));
    setWindowTitle(QStringLiteral("ارتباط عوامل حقوقي با کدهاي معين"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ComboBox_Employee = new QComboBox(this);
    ComboBox_Employee->setObjectName(QStringLiteral("ComboBox_Employee"));
    ComboBox_Insurance = new QComboBox(this);
    ComboBox_Insurance->setObjectName(QStringLiteral("ComboBox_Insurance"));
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->setObjectName(QStringLiteral("ComboBox_Filter"));
    ComboBox_Filter->addItems({QStringLiteral("همه عوامل"), QStringLiteral("عوامل موثر در سند حسابداری"),
                               QStringLiteral("عوامل غیر موثر در سند حسابداری")});
    top->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    top->addWidget(ComboBox_Employee, 1);
    top->addWidget(new QLabel(QStringLiteral("نوع بيمه :"), this));
    top->addWidget(ComboBox_Insurance, 1);
    top->addWidget(ComboBox_Filter, 1);
    BitBtn_Edit = fNamedButton("BitBtn_Edit", QStringLiteral("ويرايش"), this);
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("تاييد"), this);
    BitBtn_Undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    BitBtn_Copy = fNamedButton("BitBtn_Copy", QStringLiteral("کپی"), this);
    BitBtn_Paste = fNamedButton("BitBtn_Paste", QStringLiteral("انتقال"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {BitBtn_Edit, BitBtn_Ok, BitBtn_Undo, BitBtn_Copy, BitBtn_Paste, exit})
        top->addWidget(b);
    ADO_Report = new DataSet(this);
    auto *prints = new QToolBar(this);
    prints->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto &[kind, caption, name] :
         {std::tuple{ListPrint::Print, QStringLiteral("چاپ"), "AclPrinting"},
          std::tuple{ListPrint::Preview, QStringLiteral("نمايش"), "AclPrintPreview"},
          std::tuple{ListPrint::Design, QStringLiteral("طراحي"), "AclPrintSetup"}}) {
        QAction *action = prints->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (kind == ListPrint::Preview) action->setShortcut(Qt::CTRL | Qt::Key_P);
        connect(action, &QAction::triggered, this, [this, kind] {
            pReadReport();
            pPrintList(this, kind, QStringLiteral("Rep_Fee_OperatorMoein"), *ADO_Report);
        });
    }
    layout->addWidget(prints);
    layout->addLayout(top);
    auto *body = new QHBoxLayout;
    ADO_Items = new DataSet(this);
    // The moves in the items beside the prints, on the one bar the window's height allows.
    prints->addSeparator();
    vMoves = fNavigationActions(this, ADO_Items, QStringLiteral("Acl%1"), MoveCaptions);
    prints->addActions(vMoves.all());
    MyDBGrid_Items = fListGrid(ADO_Items,
                               {{QStringLiteral("FarsiOperator"), QStringLiteral("نام عامل")},
                                {QStringLiteral("LatinOperator"), QStringLiteral("نام لاتين")},
                                {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
                                {QStringLiteral("OperatorType"), QStringLiteral("نوع عامل")},
                                {QStringLiteral("INType"), QStringLiteral("نوع ورودي")},
                                {QStringLiteral("SelectAccount"), QStringLiteral("تاثیر در سند حسابداری")}},
                               this);
    MyDBGrid_Items->setObjectName(QStringLiteral("MyDBGrid_Items"));
    body->addWidget(MyDBGrid_Items, 3);
    auto *links = new QVBoxLayout;
    const QStringList titles{QStringLiteral("مرکز هزينه (توليدي)"), QStringLiteral("مرکز هزينه (خدماتي)"),
                             QStringLiteral("مرکز هزينه (اداري)")};
    for (int k = 0; k < 3; ++k) {
        auto *box = new QGroupBox(titles[k], this);
        auto *v = new QVBoxLayout(box);
        List_Moein[k] = new QListWidget(box);
        List_Moein[k]->setObjectName(QStringLiteral("List_Moein%1").arg(k));
        v->addWidget(List_Moein[k]);
        auto *row = new QHBoxLayout;
        ComboBox_AddMoein[k] = new QComboBox(box);
        ComboBox_AddMoein[k]->setObjectName(QStringLiteral("ComboBox_AddMoein%1").arg(k));
        TLoanRecordForm::pFillKeys(ComboBox_AddMoein[k], fFeeMoeinKeys());
        QPushButton *add =
            fNamedButton(qPrintable(QStringLiteral("BitBtn_AddRow%1").arg(k)), QStringLiteral("افزودن"), box);
        QPushButton *remove = fNamedButton(qPrintable(QStringLiteral("BitBtn_DelRow%1").arg(k)),
                                           QStringLiteral("حذف سطر آخر"), box);
        row->addWidget(ComboBox_AddMoein[k], 1);
        row->addWidget(add);
        row->addWidget(remove);
        v->addLayout(row);
        connect(add, &QPushButton::clicked, this, [this, k] {
            if (vLocked || ComboBox_AddMoein[k]->currentIndex() < 0) return;
            auto *item = new QListWidgetItem(ComboBox_AddMoein[k]->currentText(), List_Moein[k]);
            item->setData(Qt::UserRole, ComboBox_AddMoein[k]->currentData());
        });
        connect(remove, &QPushButton::clicked, this, [this, k] {
            if (!vLocked && List_Moein[k]->count() > 0)
                delete List_Moein[k]->takeItem(List_Moein[k]->count() - 1);
        });
        links->addWidget(box);
    }
    auto *outside = new QGroupBox(QStringLiteral("معین گذاری پرداخت های خارج از کارکرد"), this);
    auto *o = new QHBoxLayout(outside);
    ComboBox_Moein4 = new QComboBox(outside);
    ComboBox_Moein4->setObjectName(QStringLiteral("ComboBox_Moein4"));
    ComboBox_Moein5 = new QComboBox(outside);
    ComboBox_Moein5->setObjectName(QStringLiteral("ComboBox_Moein5"));
    for (QComboBox *box : {ComboBox_Moein4, ComboBox_Moein5}) {
        TLoanRecordForm::pFillKeys(box, fFeeMoeinKeys());
        box->insertItem(0, QString(), QVariant());
    }
    o->addWidget(new QLabel(QStringLiteral("معين بدهکار :"), outside));
    o->addWidget(ComboBox_Moein4, 1);
    o->addWidget(new QLabel(QStringLiteral("معين بستانکار :"), outside));
    o->addWidget(ComboBox_Moein5, 1);
    links->addWidget(outside);
    body->addLayout(links, 2);
    layout->addLayout(body);

    TLoanRecordForm::pFillKeys(ComboBox_Employee, fFeeEmployeeTypeKeys());
    if (ComboBox_Employee->count() == 0) ComboBox_Employee->addItem(QStringLiteral("0"), 0);
    TLoanRecordForm::pFillKeys(ComboBox_Insurance, fFeeInsuranceKeys());
    ComboBox_Employee->setCurrentIndex(0);
    ComboBox_Insurance->setCurrentIndex(ComboBox_Insurance->count() > 0 ? 0 : -1);
    for (QComboBox *box : {ComboBox_Employee, ComboBox_Insurance, ComboBox_Filter})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pReadItems(); });
    connect(ADO_Items, &DataSet::currentChanged, this, [this] {
        if (vLocked) pFetch();
    });
    connect(BitBtn_Edit, &QPushButton::clicked, this, [this] { AclEditExecute(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(BitBtn_Undo, &QPushButton::clicked, this, [this] { AclUndoExecute(); });
    connect(BitBtn_Copy, &QPushButton::clicked, this, [this] { AclCopyExecute(); });
    connect(BitBtn_Paste, &QPushButton::clicked, this, [this] { AclPasteExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { AclEditExecute(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        if (!vLocked) AclOkExecute();
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, [this] {
        if (!vLocked) AclUndoExecute();
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
            [this] { AclCopyExecute(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this), &QShortcut::activated, this,
            [this] { AclPasteExecute(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this), &QShortcut::activated, this, [this] {
        vCopyEmployee = vCopyInsurance = QVariant();
        BitBtn_Copy->setText(QStringLiteral("کپی"));
    });
    pReadItems();
    pLock(true);
    resize(1200, 680);
}

// The salary items of the pair (their latest settings), the loan kinds (their instalments always go to the
// voucher), the active savings funds' employer shares (the benefit D<n> and the deduction DM<n>, posted as a
// pair once both are linked) and the net pay, with whether they affect the voucher; the Latin code keeps the
// place, as codes of different kinds may meet.
void TForm_Fee_OperatorMoein::pReadItems()
{
    pOpenFeeOperatorItems(*ADO_Items, ComboBox_Employee->currentData(), ComboBox_Insurance->currentData(),
                          ComboBox_Filter->currentIndex());
    pFetch();
}

void TForm_Fee_OperatorMoein::pReadReport()
{
    pOpenFeeOperatorReport(*ADO_Report, ComboBox_Employee->currentData(), ComboBox_Insurance->currentData());
}

void TForm_Fee_OperatorMoein::pFetch()
{
    for (auto *list : List_Moein)
        list->clear();
    ComboBox_Moein4->setCurrentIndex(0);
    ComboBox_Moein5->setCurrentIndex(0);
    if (ADO_Items->isEmpty()) return;
    for (const FeeMoeinLink &link :
         fFeeOperatorLinks(ComboBox_Employee->currentData(), ComboBox_Insurance->currentData(),
                           ADO_Items->value(QStringLiteral("LatinOperator")))) {
        if (link.kind == OperatorMoeinKind::OutsideDebit || link.kind == OperatorMoeinKind::OutsideCredit) {
            QComboBox *box = link.kind == OperatorMoeinKind::OutsideDebit ? ComboBox_Moein4 : ComboBox_Moein5;
            box->setCurrentIndex(std::max(0, box->findData(link.moein)));
        } else if (int(link.kind) < 3) {
            auto *item = new QListWidgetItem(link.text, List_Moein[int(link.kind)]);
            item->setData(Qt::UserRole, link.moein);
        }
    }
}

void TForm_Fee_OperatorMoein::pLock(bool locked)
{
    vLocked = locked;
    for (QWidget *w : {static_cast<QWidget *>(ComboBox_Moein4), static_cast<QWidget *>(ComboBox_Moein5)})
        w->setEnabled(!locked);
    for (int k = 0; k < 3; ++k)
        ComboBox_AddMoein[k]->setEnabled(!locked);
    BitBtn_Ok->setEnabled(!locked);
    BitBtn_Undo->setEnabled(!locked);
    BitBtn_Edit->setEnabled(locked && !ADO_Items->isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(MyDBGrid_Items), static_cast<QWidget *>(ComboBox_Employee),
                       static_cast<QWidget *>(ComboBox_Insurance), static_cast<QWidget *>(ComboBox_Filter)})
        w->setEnabled(locked);
    if (locked)
        pNavigationButtons(*ADO_Items, vMoves.first, vMoves.prior, vMoves.last, vMoves.next);
    else
        for (QAction *move : vMoves.all())
            move->setEnabled(false);
}

void TForm_Fee_OperatorMoein::AclEditExecute()
{
    if (!vLocked || ADO_Items->isEmpty() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightOperatorMoeinEdit, 0, true))
        return;
    pLock(false);
}

// The item's five link sets replace its stored ones in one transaction; the server holds right 731.
bool TForm_Fee_OperatorMoein::AclOkExecute()
{
    std::array<QVariantList, 3> byKind;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < List_Moein[k]->count(); ++i)
            byKind[k] << List_Moein[k]->item(i)->data(Qt::UserRole);
    try {
        pSaveFeeOperatorLinks(ComboBox_Employee->currentData(), ComboBox_Insurance->currentData(),
                              ADO_Items->value(QStringLiteral("CodeOperator")),
                              ADO_Items->value(QStringLiteral("LatinOperator")), byKind,
                              ComboBox_Moein4->currentData(), ComboBox_Moein5->currentData());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pLock(true);
    pFetch();
    pBalloonStatus(1);
    return true;
}

void TForm_Fee_OperatorMoein::AclUndoExecute()
{
    pLock(true);
    pFetch();
}

void TForm_Fee_OperatorMoein::AclCopyExecute()
{
    if (vCopyEmployee.isValid()) {
        AclPasteExecute();
        return;
    }
    vCopyEmployee = ComboBox_Employee->currentData();
    vCopyInsurance = ComboBox_Insurance->currentData();
    BitBtn_Copy->setText(QStringLiteral("انتقال (کپی در جریان)"));
    pMsgInfo(QStringLiteral("اطلاعات بیمه ") + ComboBox_Insurance->currentText() +
             QStringLiteral(" در نوع استخدام ") + ComboBox_Employee->currentText() +
             QStringLiteral(" در حال کپی است . جهت انصراف از کلیدهای Ctrl+B استفاده کنید"));
}

// The source pair's links replace the chosen pair's, of this company only; pasting a pair onto itself
// changes nothing.
void TForm_Fee_OperatorMoein::AclPasteExecute()
{
    if (!vCopyEmployee.isValid() || !vLocked ||
        fAccessDenied(QStringLiteral("ويرايش"), RightOperatorMoeinEdit, 0, true))
        return;
    const QVariant employee = ComboBox_Employee->currentData();
    const QVariant insurance = ComboBox_Insurance->currentData();
    if (employee == vCopyEmployee && insurance == vCopyInsurance) return;
    try {
        pCopyFeeOperatorLinks(vCopyEmployee, vCopyInsurance, employee, insurance);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pFetch();
    pMsgInfo(QStringLiteral("اطلاعات به ") + ComboBox_Insurance->currentText() +
             QStringLiteral(" انتقال یافت "));
}

void pRegisterPayrollPostingForms()
{
    Registry::pRegisterFormClass<TForm_Fee_Document>("TForm_Fee_Document");
    Registry::pRegisterFormClass<TForm_Fee_OperatorMoein>("TForm_Fee_OperatorMoein");
}
