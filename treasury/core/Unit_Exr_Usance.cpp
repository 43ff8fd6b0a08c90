#include "core/Unit_Exr_Usance.h"

#include "controls/MyDBGrid.h"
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

QString fDate(const char *alias, const char *code)
{
    return QStringLiteral("dbo.Fun_Exr_Date(%1.Company, %1.Series, %1.Serial, '%2')")
        .arg(QLatin1String(alias), QLatin1String(code));
}

// The bank of a received cheque by its key, in the instrument's company.
QString fBankName(const QString &key)
{
    return QStringLiteral("(SELECT DB.NameBank FROM Tbl_Acc_DefineBank DB WHERE DB.RecNo = %1"
                          " AND DB.Company = T1.Company LIMIT 1) AS NameBank")
        .arg(key);
}

struct Kind
{
    int kind;
    const char *caption;
    QString select; // empty: the calling window gives the whole select
    const Columns *columns;
    const char *report; // null: nothing to print
    int width = 0;
    // The calling window gives the call of a typed list (its FROM is that function alone).
    bool typed = false;
};

const QList<Kind> &kinds()
{
    static const QString issued = QStringLiteral("SELECT T1.Serial, T1.Num, T1.Series, ") +
                                  fDate("T1", "PC") + QStringLiteral(" AS Date1, ");
    static const QString issuedNote = QStringLiteral("SELECT T1.Serial, T1.Num, T1.Series, ") +
                                      fDate("T1", "PDraft") + QStringLiteral(" AS Date1, ");
    static const QString receivedNote = QStringLiteral("SELECT T1.Serial, T1.Num, T1.Series, ") +
                                        fDate("T1", "RD") + QStringLiteral(" AS Date1, ");
    static const QString handOver = QStringLiteral(
        "CASE %1.IndexKind WHEN 1 THEN 'بانك' WHEN 2 THEN 'غير' WHEN 3 THEN 'وكيل' END AS Kind");
    static const QString issuedTyped = QStringLiteral(
        "SELECT Serial, Num, Series, DueDate AS Date1, NameFormal, HolderName AS NameAccount, AdvertRecNo");
    static const QString receivedTyped =
        QStringLiteral("SELECT Serial, Num, Series, DueDate AS Date1, NameFormal, AdvertRecNo");
    static const QString received = QStringLiteral(
        "SELECT Serial, Des, Num, Rial, Series, DueDate AS Date1, NameFormal, NameBank, NameArm,"
        " AdvertRecNo");
    static const QList<Kind> list{
        {1, "سررسید چکهای پرداختی",
         issued + QStringLiteral(
                      "COALESCE(T3.NameFormal, LF.NameFormal) AS NameFormal, T4.NameFormal AS NameAccount"),
         &Issued, "Rep_Exr_UsancePC"},
        {2, "لیست چکهای تضمینی", issued + QStringLiteral("T3.NameFormal, T4.NameFormal AS NameAccount"),
         &Issued, "Rep_Exr_UsancePC"},
        {3, "لیست چکهای پرداختی", issued + QStringLiteral("T3.NameFormal AS NameAccount, T4.NameFormal"),
         &Issued, "Rep_Exr_UsancePC"},
        // Received cheques: the columns of the step's typed list (Exr.Typ_ChequeCandidate).
        {4, "لیست چکهای تضمینی", received, &Received, "Rep_Exr_UsanceRC1", 810, true},
        {5, "سررسید چکهای دریافتی", received, &Received, "Rep_Exr_UsanceRC1", 810, true},
        {6, "استرداد به صاحب چک", received, &Received, "Rep_Exr_UsanceRC1", 810, true},
        {7, "وصول و برگشت چک",
         QStringLiteral("SELECT DueDate AS Date, Series, Serial, CASE HandOverKind WHEN 1 THEN 'بانك' WHEN 2"
                        " THEN 'غير' WHEN 3 THEN 'وكيل' WHEN 4 THEN 'خرید دین' END AS Kind, PosDate AS "
                        "DocumentDate, HolderCode AS CodeFormal, HolderName AS NameReceipt,"
                        " NameFormal, Des, Num, Rial, NameBank, NameArm, ReceiptOperation AS "
                        "Id_OperationConsts, AdvertRecNo"),
         &ReceivedHandedOver, "Rep_Exr_UsanceRC2", 1080, true},
        {10, "لیست ضمانت ناهه ها", QString(), &GivenLetters, "Rep_Exr_UsancePW"},
        {11, "لیست ضمانت ناهه ها", QString(), &GivenLetters, "Rep_Exr_UsancePW"},
        {12, "لیست ضمانت ناهه ها", QString(), &ReceivedLetters, "Rep_Exr_UsanceRW"},
        {13, "لیست ضمانت ناهه ها", QString(), &ReceivedLetters, "Rep_Exr_UsanceRW"},
        {14, "لیست ضمانت ناهه ها", QString(), &ReceivedLetters, "Rep_Exr_UsanceRW"},
        {21, "سررسید سفته ها پرداختی",
         issuedNote + QStringLiteral("T3.NameFormal, T4.NameFormal AS NameAccount"), &IssuedNotes, nullptr},
        {22, "لیست سفته های تضمینی",
         issuedNote + QStringLiteral("T3.NameFormal, T4.NameFormal AS NameAccount"), &IssuedNotes, nullptr},
        {23, "لیست سفته ها پرداختی",
         issuedNote + QStringLiteral("T3.NameFormal AS NameAccount, T4.NameFormal"), &IssuedNotes, nullptr},
        {24, "لیست سفته های دریافتی",
         QStringLiteral("SELECT T1.Serial, T1.Series, ") + fDate("T1", "RD") +
             QStringLiteral(
                 " AS Date1, (SELECT DB.NameBank FROM Tbl_Exr_DetailDocument R JOIN Tbl_Exr_HeadDocument RH"
                 "   ON RH.Company = R.Company AND RH.RecNo = R.RefRecNo AND RH.IndexDocument = 207"
                 "  JOIN Tbl_Acc_DefineBank DB ON DB.Company = R.Company AND DB.RecNo = R.DRNBank"
                 "  WHERE R.Company = T1.Company AND R.Serial = T1.Serial AND R.Series = T1.Series"
                 "  ORDER BY R.DRecNo LIMIT 1) AS NameBank,"
                 " (SELECT N.Num FROM Tbl_Exr_DetailDocument N WHERE N.Company = T1.Company"
                 "   AND N.Serial = T1.Serial AND N.Series = T1.Series AND N.Num <> 0"
                 "  ORDER BY N.DRecNo LIMIT 1) AS Num, T3.NameFormal"),
         &ReceivedNotes, nullptr},
        {25, "سررسید سفته ها دریافتی", receivedNote + QStringLiteral("T3.NameFormal"), &ReceivedNotes,
         nullptr},
        {26, "استرداد به صاحب سفته", receivedNote + QStringLiteral("T3.NameFormal"), &ReceivedNotes, nullptr},
        {27, "وصول و برگشت سفته",
         receivedNote + QStringLiteral("T4.NameFormal, T4.NameFormal AS NameReceipt, ") +
             handOver.arg(QStringLiteral("T2")),
         &ReceivedNotesHandedOver, nullptr},
        // The note steps' own typed lists (Exr.Typ_ChequeCandidate), shown only.
        {31, "سررسید سفته ها پرداختی", issuedTyped, &IssuedNotes, nullptr, 0, true},
        {32, "لیست سفته های تضمینی", issuedTyped, &IssuedNotes, nullptr, 0, true},
        {33, "لیست سفته ها پرداختی", issuedTyped, &IssuedNotes, nullptr, 0, true},
        {34, "سررسید سفته ها دریافتی", receivedTyped, &ReceivedNotes, nullptr, 0, true},
        {35, "وصول و برگشت سفته",
         receivedTyped + QStringLiteral(", HolderName AS NameReceipt, CASE HandOverKind WHEN 1 THEN 'بانك'"
                                        " WHEN 2 THEN 'غير' WHEN 3 THEN 'وكيل' END AS Kind"),
         &ReceivedNotesHandedOver, nullptr, 0, true},
        {36, "لیست سفته های دریافتی", receivedTyped, &ReceivedNotes, nullptr, 0, true},
        {37, "استرداد به صاحب سفته", receivedTyped, &ReceivedNotes, nullptr, 0, true},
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
    vSelect = found->select;
    vTyped = found->typed;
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
    const SqlStatement from = vSource->fUsanceQuery(vKind);
    ADO_Usance->close();
    if (vTyped)
        ADO_Usance->setSql(vSelect + QStringLiteral(" FROM ") + from.sql + QStringLiteral(" T1"),
                           from.values);
    else
        ADO_Usance->setSql(vSelect.isEmpty() ? from.sql : vSelect + u' ' + from.sql, from.values);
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
