#include "vouchers/Unit_Acc_DocumentChecking.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_ChangeFiscalYear.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

namespace {
// The header fields of the details page: caption and list field.
const QList<QPair<QString, QString>> HeaderFields = {
    {QStringLiteral("تاريخ سند :"), QStringLiteral("DocumentDate")},
    {QStringLiteral("شماره سند :"), QStringLiteral("DocumentNo")},
    {QStringLiteral("شماره عطف :"), QStringLiteral("AdvertNo")},
    {QStringLiteral("نوع سند :"), QStringLiteral("NameDocumentSpecies")},
    {QStringLiteral("شماره روزانه :"), QStringLiteral("DaysNo")},
    {QStringLiteral("وضعيت :"), QStringLiteral("DocumentState")},
    {QStringLiteral("تعداد ضمايم :"), QStringLiteral("Attach")},
    {QStringLiteral("تهيه شده در :"), QStringLiteral("Build")},
    {QStringLiteral("صادر کننده :"), QStringLiteral("Issuant")},
    {QStringLiteral("تاييد کننده :"), QStringLiteral("Seconder")}};

// The names of the current line, and the paths of its groups (the last three, by group key).
const QList<QPair<QString, QString>> LineNames = {
    {QStringLiteral("گروه :"), QStringLiteral("NameGroup")},
    {QStringLiteral("کل :"), QStringLiteral("NameTotal")},
    {QStringLiteral("معين :"), QStringLiteral("NameMoein")},
    {QStringLiteral("تفضيلي :"), QStringLiteral("NameFormal")},
    {QStringLiteral("فعالیت:"), QStringLiteral("NameProject")},
    {QStringLiteral("مرکز مسئوليت :"), QStringLiteral("NameCostCenter")},
    {QStringLiteral("گروه تفضیلی:"), QStringLiteral("RNGroupFormal")},
    {QStringLiteral("گروه مرکز مسئولیت:"), QStringLiteral("RNGroupCostFormal")},
    {QStringLiteral("گروه فعالیت:"), QStringLiteral("RNGroupProjectFormal")}};
constexpr int FirstGroupPath = 6;

QString fTotalText(const QString &amount)
{
    return fFormatNumber(Money::fromText(amount).value_or(Money()));
}
} // namespace

namespace {
// How many vouchers the issuer rule keeps from the user, and the window that sets it.
QString fHiddenIssuersText(int count)
{
    return QStringLiteral("%1 سند از کاربرانی است که دیدن اسناد آنها به شما داده نشده است "
                          "(«گروه کاربران»، سیستم «حسابداري»، ستون «نمايش»).")
        .arg(count);
}
} // namespace

VoucherReviewForm::VoucherReviewForm(const Mode &first, const Mode &second, const QString &helpTopic,
                                     QWidget *parent, const VoucherReviewSource &source)
    : TFormBase(parent), vModes{first, second}, vHelpTopic(helpTopic), vSource(source)
{
    setLayoutDirection(Qt::RightToLeft);
    CADO_HeadDocument.setSql(vSource.headSql);
    CADO_HeadDocument.setFetchMode(DataSet::FetchMode::Auto);
    CADO_HeadDocument.setKeyFields({QStringLiteral("RecNo")});
    CADO_Exportation.setSql(vSource.linesSql);
    CADO_Exportation.setMasterSource(&CADO_HeadDocument, vSource.masterFields);

    auto *modes = new QButtonGroup(this);
    auto *modeRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        vModeButtons[i] = new QRadioButton(vModes[i].caption, this);
        modes->addButton(vModeButtons[i]);
        modeRow->addWidget(vModeButtons[i]);
        connect(vModeButtons[i], &QRadioButton::clicked, this, [this] { pOpenList(); });
    }
    modeRow->addStretch();
    vModeButtons[0]->setChecked(true);
    Label_Hidden = new QLabel(this);
    Label_Hidden->setObjectName(QStringLiteral("Label_Hidden"));
    Label_Hidden->setWordWrap(true);
    Label_Hidden->setVisible(false);

    MyDBGrid_ListHead = fListGrid(&CADO_HeadDocument,
                                  {{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                   {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                   {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                   {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
                                   {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                                   {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")},
                                   {QStringLiteral("FiscalMonth"), QStringLiteral("ماه")},
                                   {QStringLiteral("Attach"), QStringLiteral("تعداد ضمايم")},
                                   {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                   {QStringLiteral("Seconder"), QStringLiteral("تاييد کننده")},
                                   {QStringLiteral("Tot"), QStringLiteral("جمع")}},
                                  this);
    MyDBGrid_ListHead->setObjectName(QStringLiteral("MyDBGrid_ListHead"));
    MyDBGrid_ListHead->Columns()[MyDBGrid_ListHead->Columns().Count() - 1]->SetUseSaparator(true);
    vLinesGrid = fListGrid(&CADO_Exportation,
                           {{QStringLiteral("Row"), QStringLiteral("رديف")},
                            {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                            {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                            {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئوليت")},
                            {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                            {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                            {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                            {QStringLiteral("Creditor"), QStringLiteral("بستانکار")}},
                           this);
    for (int amount : {6, 7})
        vLinesGrid->Columns()[amount]->SetUseSaparator(true);

    AclDFirst = fAddAction("AclDFirst", QStringLiteral("اولين رديف"), [this] { CADO_Exportation.first(); });
    AclDBack = fAddAction("AclDBack", QStringLiteral("رديف قبل"), [this] { CADO_Exportation.prior(); });
    AclDNext = fAddAction("AclDNext", QStringLiteral("رديف بعد"), [this] { CADO_Exportation.next(); });
    AclDLast = fAddAction("AclDLast", QStringLiteral("رديف آخر"), [this] { CADO_Exportation.last(); });
    AclPrint = fAddAction(
        "AclPrint", QStringLiteral("چاپ"), [this] { AclPrintExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclRefresh = fAddAction("AclRefresh", QStringLiteral("به روز رساني"), [this] { AclRefreshExecute(); });
    AclHelp = fAddAction(
        "AclHelp", QStringLiteral("راهنما"), [this] { pShowHelp(vHelpTopic, QStringLiteral("Acc")); },
        QKeySequence(Qt::Key_F1));
    AclFirst->setText(QStringLiteral("اولين سند"));
    AclBack->setText(QStringLiteral("سند قبل"));
    AclNext->setText(QStringLiteral("سند بعد"));
    AclLast->setText(QStringLiteral("سند آخر"));

    vToolBar = new QToolBar(this);
    vToolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclPrint, AclRefresh, AclHelp, AclExit});

    auto *details = new QWidget(this);
    auto *header = new QGridLayout;
    for (int i = 0; i < HeaderFields.size(); ++i) {
        auto *field = new QLineEdit(details);
        field->setReadOnly(true);
        vHeaderFields << field;
        header->addWidget(new QLabel(HeaderFields[i].first, details), i / 4, (i % 4) * 2);
        header->addWidget(field, i / 4, (i % 4) * 2 + 1);
    }
    auto *footer = new QGridLayout;
    Label_Tot = new QLabel(details);
    footer->addWidget(new QLabel(QStringLiteral("جمع سند :"), details), 0, 0);
    footer->addWidget(Label_Tot, 0, 1);
    for (int i = 0; i < LineNames.size(); ++i) {
        auto *name = new QLabel(details);
        vLineNames << name;
        footer->addWidget(new QLabel(LineNames[i].first, details), 1 + i / 3, (i % 3) * 2);
        footer->addWidget(name, 1 + i / 3, (i % 3) * 2 + 1);
    }
    auto *detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(header);
    detailsLayout->addWidget(vLinesGrid, 1);
    detailsLayout->addLayout(footer);
    auto *linesBar = new QToolBar(details);
    linesBar->addActions({AclDFirst, AclDBack, AclDNext, AclDLast});
    detailsLayout->addWidget(linesBar);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(MyDBGrid_ListHead, QStringLiteral("ليست اسناد"));
    PageControl->addTab(details, QStringLiteral("جزئيات سند"));
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(1); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vToolBar);
    layout->addLayout(modeRow);
    layout->addWidget(Label_Hidden);
    layout->addWidget(PageControl, 1);

    connect(&CADO_Exportation, &DataSet::currentChanged, this, [this] { pFooter(); });
    pOpenList();
    setDataSet(&CADO_HeadDocument);
    resize(1000, 620);
}

VoucherReviewForm::~VoucherReviewForm()
{
    setDataSet(nullptr);
}

int VoucherReviewForm::fState() const
{
    return vModes[vModeButtons[0]->isChecked() ? 0 : 1].state;
}

int VoucherReviewForm::fRecNo() const
{
    return CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
}

int VoucherReviewForm::fDocumentNo() const
{
    return CADO_HeadDocument.value(QStringLiteral("DocumentNo")).toInt();
}

void VoucherReviewForm::pOpenList()
{
    CADO_HeadDocument.close();
    CADO_HeadDocument.setSql(CADO_HeadDocument.sql(),
                             {Session.CompanyCode, Session.FiscalYearStart, fState()});
    CADO_HeadDocument.open();
    CADO_HeadDocument.setSort(QStringLiteral("DocumentDate, DaysNo"));
    pHiddenNote();
    AclSearchExecute();
}

void VoucherReviewForm::pHiddenNote()
{
    if (!vSource.hiddenIssuersNote) return;
    const int hidden = fAccHiddenIssuerVouchers(fState());
    Label_Hidden->setText(
        hidden > 0 ? QStringLiteral("در این فهرست نیامده است: ") + fHiddenIssuersText(hidden) : QString());
    Label_Hidden->setVisible(hidden > 0);
}

void VoucherReviewForm::AclRefreshExecute()
{
    const int recNo = CADO_HeadDocument.recNo();
    pOpenList();
    if (recNo > 0 && !CADO_HeadDocument.isEmpty()) {
        CADO_HeadDocument.fetchUpTo(recNo);
        CADO_HeadDocument.setRecNo(std::min(recNo, CADO_HeadDocument.recordCount()));
    }
}

void VoucherReviewForm::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    // Vouchers are neither made nor edited here.
    for (QAction *action : {AclNew, AclEdit, AclDelete, AclPrinting})
        action->setEnabled(false);
    const bool hasRow = !CADO_HeadDocument.isEmpty();
    for (int i = 0; i < HeaderFields.size(); ++i) {
        QString text = hasRow ? CADO_HeadDocument.asString(HeaderFields[i].second) : QString();
        if (HeaderFields[i].second == QLatin1String("Attach") && text == QLatin1String("0")) text.clear();
        vHeaderFields[i]->setText(text);
    }
    const QString total = hasRow ? fTotalText(CADO_HeadDocument.asString(QStringLiteral("Tot"))) : QString();
    Label_Tot->setText(total.isEmpty() ? QStringLiteral("0") : total);
    Label_Tot->setToolTip(Label_Tot->text());
    AclPrint->setEnabled(hasRow);
    pFooter();
    pStateActions();
}

void VoucherReviewForm::pFooter()
{
    const bool hasLine = CADO_Exportation.isOpen() && !CADO_Exportation.isEmpty();
    for (int i = 0; i < LineNames.size(); ++i) {
        const QString value = hasLine ? CADO_Exportation.asString(LineNames[i].second) : QString();
        vLineNames[i]->setText(i >= FirstGroupPath ? fAccRouter(value) : value);
    }
    if (hasLine)
        pNavigationButtons(CADO_Exportation, AclDFirst, AclDBack, AclDLast, AclDNext);
    else
        for (QAction *move : {AclDFirst, AclDBack, AclDNext, AclDLast})
            move->setEnabled(false);
}

bool VoucherReviewForm::fServerRun(const std::function<void()> &run)
{
    try {
        run();
        return true;
    } catch (const SqlError &e) {
        // The server's refusal is the user's message; the list shows what holds now.
        pMsgServerRefusal(e);
        AclRefreshExecute();
        return false;
    }
}

void VoucherReviewForm::AclPrintExecute()
{
    if (CADO_HeadDocument.isEmpty() || fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print))
        return;
    Registry::fCallHook(
        QStringLiteral("TForm_Acc_DocumentForPrint.pManagerForm"),
        {Session.FiscalYearStart, QVariantList{CADO_HeadDocument.value(QStringLiteral("AdvertNo"))}});
}

TForm_Acc_DocumentChecking::TForm_Acc_DocumentChecking(QWidget *parent, const VoucherReviewSource &source)
    : VoucherReviewForm({2, QStringLiteral("فقط اسناد موقت")}, {3, QStringLiteral("فقط اسناد بررسي شده")},
                        QStringLiteral("196557050"), parent, source)
{
    setObjectName(QStringLiteral("Form_Acc_DocumentChecking"));
    setWindowTitle(QStringLiteral("بررسي اسناد"));
    RadioButton_Interim = vModeButtons[0];
    RadioButton_Interim->setObjectName(QStringLiteral("RadioButton_Interim"));
    RadioButton_Checking = vModeButtons[1];
    RadioButton_Checking->setObjectName(QStringLiteral("RadioButton_Checking"));
    vLinesGrid->setObjectName(QStringLiteral("MyDBGrid_ListDetail"));
    AclChecking = fAddAction("AclChecking", QStringLiteral("بررسي سند"), [this] { AclCheckingExecute(); });
    AclNotChecking =
        fAddAction("AclNotChecking", QStringLiteral("لغو بررسي"), [this] { AclNotCheckingExecute(); });
    vToolBar->insertActions(AclFirst, {AclChecking, AclNotChecking});
    // The list follows the session's year.
    connect(&TFiscalYearNotifier::Instance(), &TFiscalYearNotifier::FiscalYearChanged, this, [this] {
        if (isVisible()) pOpenList();
    });
    pStateActions();
}

void TForm_Acc_DocumentChecking::pStateActions()
{
    const bool hasRow = !CADO_HeadDocument.isEmpty();
    AclChecking->setEnabled(hasRow && fState() == 2);
    AclNotChecking->setEnabled(hasRow && fState() == 3);
}

void TForm_Acc_DocumentChecking::AclCheckingExecute()
{
    pChange(true);
}

void TForm_Acc_DocumentChecking::AclNotCheckingExecute()
{
    pChange(false);
}

CheckResult TForm_Acc_DocumentChecking::fChange(bool checked, bool run)
{
    return fCheckDocuments({fRecNo()}, checked, run);
}

void TForm_Acc_DocumentChecking::pChange(bool checked)
{
    if (CADO_HeadDocument.isEmpty()) return;
    const QString verb = checked ? QStringLiteral("بررسی") : QStringLiteral("لغو بررسی");
    const QString range = checked ? QStringLiteral("از ابتدای جدول") : QStringLiteral("از انتهای جدول");
    const int answer = fMsgYesAllCancel(
        QStringLiteral("برای \"%1\" سند انتخاب شده ، بله \n").arg(verb) +
        QStringLiteral("برای \"%1\" تمام اسناد %2 تا سند انتخاب شده ، همه").arg(verb, range) + u'\n' +
        QStringLiteral("و برای لغو عملیات ،  بر روی انصراف کلیلک کنید") + u'\n');
    if (answer != mrYes && answer != mrAll) return;
    if (fAccessDenied(answer == mrYes ? QStringLiteral("تغییر") : QString(), checked ? 461 : 462, fRecNo(),
                      true, vRightTable))
        return;
    const QString number = QString::number(fDocumentNo());
    CheckResult result;
    if (!fServerRun([&] { result = fChange(checked, answer == mrAll); })) return;
    const QString done = checked ? QStringLiteral(" بررسی شد.") : QStringLiteral(" لغو بررسی شد.");
    if (answer == mrYes) {
        pMsgInfo(QStringLiteral("سند شماره ") + number + done);
    } else {
        // A run tells what it changed, and why the rest of its range stayed.
        QString text = result.changed > 0
                           ? QStringLiteral("اسناد تا سند شماره ") + number + done +
                                 QStringLiteral("\nتعداد اسناد تغییر یافته: %1").arg(result.changed)
                           : QStringLiteral("هیچ سندی تغییر نکرد.");
        if (result.hidden > 0) text += QStringLiteral("\nتغییر نکرد: ") + fHiddenIssuersText(result.hidden);
        pMsgInfo(text);
    }
    AclRefreshExecute();
}
