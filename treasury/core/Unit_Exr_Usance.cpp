#include "core/Unit_Exr_Usance.h"

#include "controls/MyDBGrid.h"
#include "core/Unit_Exr_UsanceData.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

namespace {
struct Column
{
    const char *field;
    const char *caption;
    int width = 0;       // 0 leaves the grid's own
    bool digits = false; // thousands separators
};

using Columns = QList<Column>;

const Columns Issued{
    {"NameAccount", "حساب بانکی", 200}, {"NameFormal", "دریافت کننده"}, {"Date1", "تاريخ چک", 110},
    {"Series", "سری چک", 100},          {"Serial", "سریال چک"},         {"Num", "مبلغ/تعداد ارز", 0, true}};
const Columns IssuedNotes{{"NameAccount", "حساب بانکی", 200}, {"NameFormal", "دریافت کننده"},
                          {"Date1", "تاريخ سفته", 110},       {"Series", "سری سفته", 100},
                          {"Serial", "سریال سفته"},           {"Num", "مبلغ", 0, true}};
const Columns Received{{"NameFormal", "پرداخت کننده", 200},
                       {"Date1", "تاريخ چک", 110},
                       {"NameBank", "نام بانک", 100},
                       {"NameArm", "نام شعبه و شماره حساب", 150},
                       {"Series", "سری چک"},
                       {"Serial", "سریال چک"},
                       {"Num", "مبلغ/تعداد ارز", 0, true},
                       {"Des", "شرح"}};
const Columns ReceivedHandedOver{{"Kind", "نوع واگذاری", 70},
                                 {"NameReceipt", "دریافت کننده", 200},
                                 {"NameFormal", "پرداخت کننده", 200},
                                 {"Date", "تاريخ چک", 110},
                                 {"NameBank", "نام بانک", 100},
                                 {"NameArm", "نام شعبه و شماره حساب", 150},
                                 {"Series", "سری چک"},
                                 {"Serial", "سریال چک"},
                                 {"Num", "مبلغ/تعداد ارز", 0, true},
                                 {"Des", "شرح"}};
const Columns ReceivedNotes{{"NameFormal", "پرداخت کننده", 200},
                            {"Date1", "تاريخ سفته", 110},
                            {"Series", "سری سفته", 100},
                            {"Serial", "سریال سفته"},
                            {"Num", "مبلغ", 0, true}};
const Columns ReceivedNotesHandedOver{
    {"Kind", "نوع واگذاری", 70},  {"NameReceipt", "دریافت کننده", 200}, {"NameFormal", "پرداخت کننده", 200},
    {"Date1", "تاريخ سفته", 110}, {"Series", "سری سفته", 100},          {"Serial", "سریال سفته"},
    {"Num", "مبلغ", 0, true}};
const Columns GivenLetters{{"NameFormal", "دریافت کننده", 200},
                           {"NameAccount", "حساب بانکی"},
                           {"AggreementNumber", "شماره ضمانت نامه", 100},
                           {"Date1", "تاریخ انقضاء"}};
const Columns ReceivedLetters{{"NameFormal", "پرداخت کننده", 200},
                              {"NameBank", "نام بانک"},
                              {"AggreementNumber", "شماره ضمانت نامه", 100},
                              {"Date1", "تاریخ انقضاء"}};

struct Kind
{
    int kind;
    const char *caption;
    const Columns *columns;
    const char *report; // null: nothing to print
    int width = 0;
};

const QList<Kind> &kinds()
{
    static const QList<Kind> list{
        {1, "سررسید چکهای پرداختی", &Issued, "Rep_Exr_UsancePC"},
        {2, "لیست چکهای تضمینی", &Issued, "Rep_Exr_UsancePC"},
        {3, "لیست چکهای پرداختی", &Issued, "Rep_Exr_UsancePC"},
        {4, "لیست چکهای تضمینی", &Received, "Rep_Exr_UsanceRC1", 810},
        {5, "سررسید چکهای دریافتی", &Received, "Rep_Exr_UsanceRC1", 810},
        {6, "استرداد به صاحب چک", &Received, "Rep_Exr_UsanceRC1", 810},
        {7, "وصول و برگشت چک", &ReceivedHandedOver, "Rep_Exr_UsanceRC2", 1080},
        {10, "لیست ضمانت ناهه ها", &GivenLetters, "Rep_Exr_UsancePW"},
        {11, "لیست ضمانت ناهه ها", &GivenLetters, "Rep_Exr_UsancePW"},
        {12, "لیست ضمانت ناهه ها", &ReceivedLetters, "Rep_Exr_UsanceRW"},
        {13, "لیست ضمانت ناهه ها", &ReceivedLetters, "Rep_Exr_UsanceRW"},
        {14, "لیست ضمانت ناهه ها", &ReceivedLetters, "Rep_Exr_UsanceRW"},
        {21, "سررسید سفته ها پرداختی", &IssuedNotes, nullptr},
        {22, "لیست سفته های تضمینی", &IssuedNotes, nullptr},
        {23, "لیست سفته ها پرداختی", &IssuedNotes, nullptr},
        {24, "لیست سفته های دریافتی", &ReceivedNotes, nullptr},
        {25, "سررسید سفته ها دریافتی", &ReceivedNotes, nullptr},
        {26, "استرداد به صاحب سفته", &ReceivedNotes, nullptr},
        {27, "وصول و برگشت سفته", &ReceivedNotesHandedOver, nullptr},
        // The note steps' own typed lists, shown only.
        {31, "سررسید سفته ها پرداختی", &IssuedNotes, nullptr},
        {32, "لیست سفته های تضمینی", &IssuedNotes, nullptr},
        {33, "لیست سفته ها پرداختی", &IssuedNotes, nullptr},
        {34, "سررسید سفته ها دریافتی", &ReceivedNotes, nullptr},
        {35, "وصول و برگشت سفته", &ReceivedNotesHandedOver, nullptr},
        {36, "لیست سفته های دریافتی", &ReceivedNotes, nullptr},
        {37, "استرداد به صاحب سفته", &ReceivedNotes, nullptr},
    };
    return list;
}
} // namespace

TForm_Exr_Usance::TForm_Exr_Usance(TExrUsanceSource *source, QWidget *parent)
    : TFormBase(parent), vSource(source)
{
    setObjectName(QStringLiteral("Form_Exr_Usance"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    ADO_Usance = new DataSet(this);
    AclOk->setText(QStringLiteral("تاييد"));
    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    AclPrinting->disconnect();
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclPrinting, AclPrintPreview, AclPrintSetup,
                         AclExportTo, AclExit});
    ToolBar_Ok = new QToolBar(this);
    ToolBar_Ok->setObjectName(QStringLiteral("ToolBar_Ok"));
    ToolBar_Ok->addAction(AclOk);
    ToolBar_Ok->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(ToolBar_Ok);
    setDataSet(ADO_Usance);
}

void TForm_Exr_Usance::pManagerForm(int kind)
{
    const auto found =
        std::find_if(kinds().begin(), kinds().end(), [kind](const Kind &k) { return k.kind == kind; });
    if (found == kinds().end()) return;
    vKind = kind;
    vTemplate = found->report ? QLatin1String(found->report) : QString();
    setWindowTitle(QString::fromUtf8(found->caption));
    ADO_Usance->close();
    // A new grid for the kind's columns; the old one goes with its columns.
    delete MyDBGrid_Usance;
    QList<QPair<QString, QString>> columns;
    for (const Column &c : *found->columns)
        columns << qMakePair(QLatin1String(c.field), QString::fromUtf8(c.caption));
    MyDBGrid_Usance = fListGrid(ADO_Usance, columns, this);
    MyDBGrid_Usance->setObjectName(QStringLiteral("MyDBGrid_Usance"));
    MyDBGrid_Usance->SetOptions(MyDBGrid_Usance->Options() | dgMultiSelect);
    for (int i = 0; i < found->columns->size(); ++i) {
        const Column &c = found->columns->at(i);
        TColumn *column = MyDBGrid_Usance->Columns().Items(i);
        column->Title().SetAlignment(Qt::AlignCenter);
        if (c.width > 0) column->SetWidth(c.width);
        if (c.digits) column->SetUseSaparator(true);
    }
    static_cast<QVBoxLayout *>(layout())->addWidget(MyDBGrid_Usance, 1);
    connect(MyDBGrid_Usance, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclOk->isEnabled() && ToolBar_Ok->isVisible()) AclOkExecute();
    });
    // Room for a page of instruments.
    resize(found->width > 0 ? found->width : width(), std::max(height(), 480));
    AclPrinting->setEnabled(found->report);
    AclPrintPreview->setEnabled(found->report);
    AclPrintSetup->setEnabled(found->report);
}

void TForm_Exr_Usance::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!vKind) return;
    const SqlStatement list = fExrUsanceList(vKind, vSource->fUsanceQuery(vKind));
    ADO_Usance->close();
    ADO_Usance->setSql(list.sql, list.values);
    try {
        ADO_Usance->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    const bool picker = fPicks();
    ToolBar_Ok->setVisible(picker);
    AclOk->setEnabled(picker && vSource->fUsanceSaveEnabled());
}

bool TForm_Exr_Usance::fPicks() const
{
    // The issued cheques' due dates and every received cheques' step list hand the chosen cheques back.
    return vKind == 1 || (vKind >= 4 && vKind <= 7);
}

void TForm_Exr_Usance::AclOkExecute()
{
    if (!fPicks() || !ToolBar_Ok->isVisible()) return;
    if (vKind == 5 && !vSource->fUsanceReceiverSet()) {
        pMsgError(QStringLiteral("دریافت کننده را مشخص کنید."));
        return;
    }
    const QList<int> selected = MyDBGrid_Usance->SelectedRows();
    if (selected.size() >= 2) {
        for (int row : selected) {
            QVariantMap instrument;
            for (const QString &field : ADO_Usance->fieldNames())
                instrument.insert(field, ADO_Usance->valueAt(row, field));
            pTake(instrument);
        }
    } else if (!ADO_Usance->isEmpty()) {
        QVariantMap instrument;
        for (const QString &field : ADO_Usance->fieldNames())
            instrument.insert(field, ADO_Usance->value(field));
        pTake(instrument);
    }
    close();
}

void TForm_Exr_Usance::pTake(const QVariantMap &row)
{
    const QVariant serial = row.value(QStringLiteral("serial"));
    const QVariant series = row.value(QStringLiteral("series"));
    if (vKind == 1) {
        // The cheques of one bank account at a time: the first one taken names it.
        const QString account = row.value(QStringLiteral("nameaccount")).toString();
        if (vSource->fUsanceAccountName().isEmpty()) vSource->pUsanceSetAccountName(account);
        if (vSource->fUsanceAccountName() != account) return;
    }
    if (vSource->fUsanceHasLine(serial, series)) return;
    vSource->pUsanceAddLine(row);
}

void TForm_Exr_Usance::pPrint(int mode)
{
    if (vTemplate.isEmpty() || !ADO_Usance->isOpen()) return;
    if (mode == 1)
        pReportPrintQuery(vTemplate, *ADO_Usance);
    else if (mode == 3)
        pReportDesignQuery(vTemplate, windowTitle(), *ADO_Usance);
    else
        pReportPreviewQuery(vTemplate, *ADO_Usance);
}

void TForm_Exr_Usance::AclExportToExecute()
{
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_Usance, MyDBGrid_Usance, windowTitle(), windowTitle());
    form->show();
}
