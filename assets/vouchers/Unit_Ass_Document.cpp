#include "vouchers/Unit_Ass_Document.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

const PostingModule &fAssPostingModule()
{
    static const PostingModule module{.StagingTable = QStringLiteral("Tbl_Ass_TempAccounting"),
                                      .SendFunction = QStringLiteral("dbo.SP_Ass_SendPosting"),
                                      .TakeBackFunction = QStringLiteral("dbo.SP_Ass_TakeBackPosting"),
                                      .ReleaseFunction = QStringLiteral("dbo.SP_Ass_ReleasePosting"),
                                      .Rights = fPostingRights(RightAssSendPosting, RightAssTakeBackPosting),
                                      .DesSystemCode = 7,
                                      .Columns = fStandardPostingColumns()};
    return module;
}

TForm_Ass_Accounting::TForm_Ass_Accounting(const QList<AssPostingSource> &sources, const QString &date,
                                           QWidget *parent)
    : TForm_Acc_Posting(fAssPostingModule(), parent), vSources(sources)
{
    setObjectName(QStringLiteral("Form_Ass_Accounting"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    pSetDocumentDate(date);
    CheckBox_Merge = new QCheckBox(QStringLiteral("تلفيق آرتيکل ها ي تکراري"), this);
    CheckBox_Merge->setObjectName(QStringLiteral("CheckBox_Merge"));
    fOptionsLayout()->addWidget(CheckBox_Merge);
    connect(CheckBox_Merge, &QCheckBox::toggled, this, [this] { AclRefreshExecute(); });
}

PostingTotals TForm_Ass_Accounting::fBuildLines()
{
    return fAssBuildPosting(vSources, CheckBox_Merge->isChecked());
}

TForm_Ass_Document::TForm_Ass_Document(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Ass_Document"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    RadioGroup_Kind = new QButtonGroup(this);
    for (const auto &[id, caption] :
         {std::pair{1, QStringLiteral("اسناد جديد")}, std::pair{0, QStringLiteral("اسناد صادر شده")}}) {
        auto *radio = new QRadioButton(caption, this);
        radio->setChecked(id == 1);
        RadioGroup_Kind->addButton(radio, id);
        top->addWidget(radio);
    }
    top->addSpacing(30);
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("تاييد"), this);
    BitBtn_Delete = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), this);
    BitBtn_ShowDocument = fNamedButton("BitBtn_ShowDocument", QStringLiteral("نمايش سند حسابداري"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {BitBtn_Ok, BitBtn_Delete, BitBtn_ShowDocument, exit})
        top->addWidget(b);
    top->addStretch();
    layout->addLayout(top);
    ADO_Document = new DataSet(this);
    MyDBGrid_Document = fListGrid(ADO_Document,
                                  {{QStringLiteral("NameDocument"), QStringLiteral("نوع عمليات")},
                                   {QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                                   {QStringLiteral("Date"), QStringLiteral("تاريخ رسيد")},
                                   {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                   {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                                   {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")}},
                                  this);
    MyDBGrid_Document->setObjectName(QStringLiteral("MyDBGrid_Document"));
    MyDBGrid_Document->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(MyDBGrid_Document);
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(BitBtn_Delete, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    connect(BitBtn_ShowDocument, &QPushButton::clicked, this, [this] { AclShowDocumentExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] {
        if (BitBtn_Ok->isEnabled()) AclOkExecute();
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, this,
            [this] {
                if (BitBtn_Delete->isEnabled()) AclDeleteExecute();
            });
    connect(RadioGroup_Kind, &QButtonGroup::idClicked, this, [this] { pReadList(); });
    connect(ADO_Document, &DataSet::currentChanged, this, [this] { pEnableActions(); });
    pReadList();
    resize(1000, 640);
}

bool TForm_Ass_Document::fNewDocuments() const
{
    return RadioGroup_Kind->checkedId() == 1;
}

void TForm_Ass_Document::pReadList()
{
    pOpenAssPostingSources(*ADO_Document, fNewDocuments());
    pEnableActions();
}

void TForm_Ass_Document::pEnableActions()
{
    const bool any = ADO_Document->isOpen() && !ADO_Document->isEmpty();
    const int state = any ? ADO_Document->value(QStringLiteral("DocumentStateNo")).toInt() : 0;
    BitBtn_Ok->setEnabled(any && fNewDocuments() && state != 3 && state != 4);
    BitBtn_Delete->setEnabled(any && !fNewDocuments());
    BitBtn_ShowDocument->setVisible(!fNewDocuments());
    BitBtn_ShowDocument->setEnabled(any && !fNewDocuments());
}

QList<AssPostingSource> TForm_Ass_Document::fChosen() const
{
    QList<AssPostingSource> sources;
    for (int row : fMarkedRows(MyDBGrid_Document, ADO_Document))
        sources << AssPostingSource{ADO_Document->valueAt(row, QStringLiteral("IndexDocument")).toInt(),
                                    ADO_Document->valueAt(row, QStringLiteral("RecNo")).toInt()};
    return sources;
}

void TForm_Ass_Document::AclOkExecute()
{
    if (!BitBtn_Ok->isEnabled()) return;
    const QList<AssPostingSource> sources = fChosen();
    if (sources.isEmpty()) return;
    TForm_Ass_Accounting form(sources, ADO_Document->value(QStringLiteral("Date")).toString(), this);
    if (!form.pBuild()) return;
    fShowFormModal(form);
    if (form.fSendDocument()) pReadList();
}

void TForm_Ass_Document::AclShowDocumentExecute()
{
    if (ADO_Document->isEmpty()) return;
    pShowPostedVoucher(ADO_Document->value(QStringLiteral("AdvertNo")).toInt(), this);
}

// The server frees every source the voucher held in the same transaction as the deletion.
void TForm_Ass_Document::AclDeleteExecute()
{
    if (BitBtn_Delete->isEnabled() &&
        fTakeBackModuleVoucher(fAssPostingModule(), ADO_Document->value(QStringLiteral("AdvertNo")).toInt()))
        pReadList();
}

void pRegisterAssDocumentForms()
{
    Registry::pRegisterFormClass<TForm_Ass_Document>("TForm_Ass_Document");
}
