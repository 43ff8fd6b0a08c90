#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ColorChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEditor.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_CheckGrid.h"
#include "vouchers/Unit_Acc_DocumentForPrintData.h"
#include "vouchers/Unit_Acc_Main.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {
const char *const OptionKeys[] = {
    "Acc_Document_PrintOrientation_CheckBox_Total", "Acc_Document_PrintOrientation_CheckBox_Moein",
    "Acc_Document_PrintOrientation_CheckBox_Formal", "Acc_Document_PrintOrientation_CheckBox_CostCenter",
    "Acc_Document_PrintOrientation_CheckBox_Project"};
} // namespace

TForm_Acc_DocumentForPrint::TForm_Acc_DocumentForPrint(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DocumentForPrint"));
    setWindowTitle(QStringLiteral("نوع چاپ گزارش"));
    setLayoutDirection(Qt::RightToLeft);

    static const char *const levelCaptions[VoucherPrintLevelCount] = {"حساب کل", "حساب معين", "تفصيلي",
                                                                      "مرکز هزينه", "فعالیت"};
    static const char *const levelNames[VoucherPrintLevelCount] = {"Total", "Moein", "Formal", "CostCenter",
                                                                   "Project"};
    static const char *const positionCaptions[VoucherPrintLevelCount] = {"اول", "دوم", "سوم", "چهار", "پنجم"};
    auto *levels = new QGroupBox(QStringLiteral("الويت"), this);
    auto *levelGrid = new QGridLayout(levels);
    for (int level = 0; level < VoucherPrintLevelCount; ++level) {
        CheckBox_Level[level] = new QCheckBox(QString::fromUtf8(levelCaptions[level]), levels);
        CheckBox_Level[level]->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(levelNames[level]));
        CheckBox_Level[level]->setChecked(true);
        levelGrid->addWidget(CheckBox_Level[level], level, 0);
        auto *group = new QButtonGroup(levels);
        for (int position = 0; position < VoucherPrintLevelCount; ++position) {
            auto *button = new QRadioButton(QString::fromUtf8(positionCaptions[position]), levels);
            button->setObjectName(
                QStringLiteral("RadioButton_%1%2").arg(QChar(u'A' + level)).arg(position + 1));
            button->setChecked(position == level);
            group->addButton(button);
            levelGrid->addWidget(button, level, position + 1);
            RadioButton_Priority[level][position] = button;
        }
        connect(CheckBox_Level[level], &QCheckBox::clicked, this, [this, level] { pLevelClicked(level); });
    }
    CheckBox_Brief = new QCheckBox(QStringLiteral("سند خلاصه کل"), levels);
    CheckBox_Brief->setObjectName(QStringLiteral("CheckBox_Brief"));
    levelGrid->addWidget(CheckBox_Brief, VoucherPrintLevelCount, 0, 1, VoucherPrintLevelCount + 1);
    connect(CheckBox_Brief, &QCheckBox::clicked, this, &TForm_Acc_DocumentForPrint::pBriefClicked);
    for (int n = 1; n <= int(Shape_Color.size()); ++n) {
        auto *box = new QToolButton(levels);
        box->setObjectName(QStringLiteral("Shape_Color%1").arg(n));
        box->setToolTip(QStringLiteral("انتخاب رنگ"));
        box->setAutoFillBackground(true);
        box->setFixedSize(22, 22);
        connect(box, &QToolButton::clicked, this, [this, n] { pColorClicked(n); });
        Shape_Color[n - 1] = box;
        if (n <= VoucherPrintLevelCount) levelGrid->addWidget(box, n - 1, VoucherPrintLevelCount + 1);
    }
    levelGrid->addWidget(new QLabel(QStringLiteral("آرتيکل اسناد"), levels), VoucherPrintLevelCount + 1, 0);
    levelGrid->addWidget(Shape_Color[VoucherPrintLevelCount], VoucherPrintLevelCount + 1,
                         VoucherPrintLevelCount + 1);
    Label_Color = new QToolButton(levels);
    Label_Color->setObjectName(QStringLiteral("Label_Color"));
    Label_Color->setText(QStringLiteral("رنگ"));
    Label_Color->setToolTip(QStringLiteral("تنظيمات پيش فرض"));
    Label_Color->setAutoRaise(true);
    connect(Label_Color, &QToolButton::clicked, this, &TForm_Acc_DocumentForPrint::pDefaultColors);
    levelGrid->addWidget(Label_Color, VoucherPrintLevelCount + 2, VoucherPrintLevelCount + 1);

    auto *orders = new QGroupBox(this);
    auto *orderBox = new QVBoxLayout(orders);
    const auto radio = [](const QString &caption, const char *name, QWidget *parent, QLayout *layout) {
        auto *button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    RadioButton_Row = radio(QStringLiteral("به ترتيب رديف هاي سند"), "RadioButton_Row", orders, orderBox);
    RadioButton_Account =
        radio(QStringLiteral("به ترتيب حساب و مبلغ بدهکار"), "RadioButton_Account", orders, orderBox);
    RadioButton_Debtor =
        radio(QStringLiteral("مبالغ بدهکار (صعودي) و حساب"), "RadioButton_Debtor", orders, orderBox);
    RadioButton_Creditor =
        radio(QStringLiteral("مبالغ بستانکار (صعودي) و حساب"), "RadioButton_Creditor", orders, orderBox);
    RadioButton_Row->setChecked(true);

    vLayoutBox = new QGroupBox(QStringLiteral("چاپ گزارش به صورت:"), this);
    auto *layoutLines = new QVBoxLayout(vLayoutBox);
    RadioButton_Portrait = radio(QStringLiteral("عمودي"), "RadioButton_Portrait", vLayoutBox, layoutLines);
    RadioButton_Landscape = radio(QStringLiteral("افقي"), "RadioButton_Landscape", vLayoutBox, layoutLines);
    RadioButton_Portrait->setChecked(true);
    const auto check = [](const QString &caption, const char *name, bool on, QWidget *parent,
                          QLayout *layout) {
        auto *box = new QCheckBox(caption, parent);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        layout->addWidget(box);
        return box;
    };
    auto *items = new QGroupBox(this);
    auto *itemLines = new QVBoxLayout(items);
    CheckBox_DebtorLeft =
        check(QStringLiteral("اقلام کل بدهکار چپ چين شود"), "CheckBox_DebtorLeft", false, items, itemLines);
    CheckBox_CreditorLeft = check(QStringLiteral("اقلام کل بستانکار چپ چين شود"), "CheckBox_CreditorLeft",
                                  false, items, itemLines);
    CheckBox_DetailLeft =
        check(QStringLiteral("اقلام جزء چپ چين شود"), "CheckBox_DetailLeft", false, items, itemLines);
    CheckBox_State = check(QStringLiteral("چاپ وضعيت سند"), "CheckBox_State", true, items, itemLines);
    CheckBox_AdvertNo = check(QStringLiteral("چاپ شماره عطف"), "CheckBox_AdvertNo", true, items, itemLines);
    CheckBox_DaysNo = check(QStringLiteral("چاپ شماره روزانه"), "CheckBox_DaysNo", true, items, itemLines);
    CheckBox_Species = check(QStringLiteral("چاپ نوع سند"), "CheckBox_Species", true, items, itemLines);
    CheckBox_Detection =
        check(QStringLiteral("چاپ تاريخ و شماره پيگيري"), "CheckBox_Detection", false, items, itemLines);
    CheckBox_Latin = check(QStringLiteral("چاپ لاتين"), "CheckBox_Latin", false, items, itemLines);

    AclPrinting->setText(QStringLiteral("چاپ"));
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pConfPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pConfPrint(3); });
    auto *tools = new QToolBar(this);
    tools->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});

    auto *columns = new QHBoxLayout;
    auto *right = new QVBoxLayout;
    right->addWidget(levels);
    right->addWidget(orders);
    auto *left = new QVBoxLayout;
    left->addWidget(vLayoutBox);
    left->addWidget(items);
    columns->addLayout(right);
    columns->addLayout(left);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(columns);
    pReadOptions();
    // Nothing is entered here: only the print actions and the exit.
    AclNew->setEnabled(false);
    AclPrinting->setEnabled(true);
    connect(RadioButton_Landscape, &QRadioButton::toggled, this, [this](bool on) {
        UserDefaultsSettings().setValue(QStringLiteral("Acc_Document_PrintOrientation_DPO"), on ? 1 : 0);
    });
    connect(CheckBox_Detection, &QCheckBox::toggled, this, [](bool on) {
        UserDefaultsSettings().setValue(QStringLiteral("Acc_Document_PrintOrientation_PD"), on);
    });
}

TForm_Acc_DocumentForPrint::~TForm_Acc_DocumentForPrint()
{
    if (vSummaryNo == 0) pWriteOptions();
}

void TForm_Acc_DocumentForPrint::pManagerGroup(const QString &fiscalYear, const QList<int> &advertNos)
{
    vGroup = true;
    pManagerForm(fiscalYear, advertNos);
}

void TForm_Acc_DocumentForPrint::pManagerBudget(const QString &fiscalYear, const QList<int> &advertNos)
{
    vBudget = true;
    // The budget's print names the orientations in both languages.
    RadioButton_Portrait->setText(QStringLiteral("عمودي (Portrait)"));
    RadioButton_Landscape->setText(QStringLiteral("افقي (Landscape)"));
    pManagerForm(fiscalYear, advertNos);
}

void TForm_Acc_DocumentForPrint::pManagerForm(const QString &fiscalYear, const QList<int> &advertNos)
{
    vFiscalYear = fiscalYear;
    vListAdvert = advertNos;
    pPaintColors();
}

QColor TForm_Acc_DocumentForPrint::fColor(int n) const
{
    return fPrintColour(fColorKind(), n);
}

void TForm_Acc_DocumentForPrint::pPaintColors()
{
    for (int n = 1; n <= int(Shape_Color.size()); ++n) {
        const QColor color = fColor(n);
        Shape_Color[n - 1]->setStyleSheet(
            color.isValid() ? QStringLiteral("background-color: %1").arg(color.name()) : QString());
    }
}

void TForm_Acc_DocumentForPrint::pColorClicked(int n)
{
    const QColor color = fChooseColor(fColor(n), this);
    if (color.isValid() && fStorePrintColour(fColorKind(), n, color)) pPaintColors();
}

void TForm_Acc_DocumentForPrint::pDefaultColors()
{
    if (fClearPrintColours(fColorKind(), int(Shape_Color.size()))) pPaintColors();
}

void TForm_Acc_DocumentForPrint::pManagerSummary(const QString &fiscalYear, const QList<int> &advertNos,
                                                 int summaryNo, const QString &summaryDate, bool group)
{
    vGroup = group;
    pManagerForm(fiscalYear, advertNos);
    vSummaryNo = summaryNo;
    vSummaryDate = summaryDate;
    pPaintColors();
    for (QWidget *voucherOnly : std::initializer_list<QWidget *>{
             CheckBox_Brief, vLayoutBox, CheckBox_State, CheckBox_AdvertNo, CheckBox_DaysNo, CheckBox_Species,
             CheckBox_Detection, CheckBox_Latin})
        voucherOnly->hide();
    CheckBox_Brief->setChecked(false);
    CheckBox_Detection->setChecked(false);
    CheckBox_Latin->setChecked(false);
    for (int level = 0; level < VoucherPrintLevelCount; ++level) {
        CheckBox_Level[level]->setEnabled(true);
        CheckBox_Level[level]->setChecked(level == int(VoucherPrintLevel::Total));
        RadioButton_Priority[level][level]->setChecked(true);
        pLevelClicked(level);
    }
}

void TForm_Acc_DocumentForPrint::pReadOptions()
{
    UserDefaultsSettings settings;
    RadioButton_Landscape->setChecked(
        settings.value(QStringLiteral("Acc_Document_PrintOrientation_DPO"), 0).toInt() == 1);
    CheckBox_Detection->setChecked(
        settings.value(QStringLiteral("Acc_Document_PrintOrientation_PD"), false).toBool());
    CheckBox_Brief->setChecked(
        settings.value(QStringLiteral("Acc_Document_PrintOrientation_CheckBox_Brief"), false).toBool());
    if (CheckBox_Brief->isChecked()) pBriefClicked();
    for (int level = 0; level < VoucherPrintLevelCount; ++level)
        if (!CheckBox_Brief->isChecked()) {
            CheckBox_Level[level]->setChecked(
                settings.value(QLatin1String(OptionKeys[level]), true).toBool());
            pLevelClicked(level);
        }
}

void TForm_Acc_DocumentForPrint::pWriteOptions() const
{
    UserDefaultsSettings settings;
    settings.setValue(QStringLiteral("Acc_Document_PrintOrientation_DPO"),
                      RadioButton_Landscape->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("Acc_Document_PrintOrientation_PD"), CheckBox_Detection->isChecked());
    settings.setValue(QStringLiteral("Acc_Document_PrintOrientation_CheckBox_Brief"),
                      CheckBox_Brief->isChecked());
    for (int level = 0; level < VoucherPrintLevelCount; ++level)
        settings.setValue(QLatin1String(OptionKeys[level]), CheckBox_Level[level]->isChecked());
}

void TForm_Acc_DocumentForPrint::pLevelClicked(int level)
{
    const bool on = CheckBox_Level[level]->isChecked();
    for (QRadioButton *button : RadioButton_Priority[level])
        button->setEnabled(on);
    // The line order needs the lines, which only the detail level keeps apart.
    if (level == int(VoucherPrintLevel::Formal)) {
        RadioButton_Row->setEnabled(on);
        if (!on && RadioButton_Row->isChecked()) RadioButton_Account->setChecked(true);
    }
}

void TForm_Acc_DocumentForPrint::pBriefClicked()
{
    const bool brief = CheckBox_Brief->isChecked();
    for (int level = 0; level < VoucherPrintLevelCount; ++level) {
        const bool total = level == int(VoucherPrintLevel::Total);
        CheckBox_Level[level]->setChecked(total || !brief);
        CheckBox_Level[level]->setEnabled(total || !brief);
        RadioButton_Priority[level][level]->setChecked(true);
        pLevelClicked(level);
    }
}

VoucherPrintOptions TForm_Acc_DocumentForPrint::fOptions() const
{
    VoucherPrintOptions o;
    for (int level = 0; level < VoucherPrintLevelCount; ++level) {
        o.position[level] = 0;
        if (!CheckBox_Level[level]->isChecked()) continue;
        for (int position = 0; position < VoucherPrintLevelCount; ++position)
            if (RadioButton_Priority[level][position]->isChecked()) o.position[level] = position + 1;
    }
    o.order = RadioButton_Account->isChecked()    ? VoucherPrintOptions::Order::Account
              : RadioButton_Debtor->isChecked()   ? VoucherPrintOptions::Order::Debtor
              : RadioButton_Creditor->isChecked() ? VoucherPrintOptions::Order::Creditor
                                                  : VoucherPrintOptions::Order::Row;
    o.printState = CheckBox_State->isChecked();
    o.printAdvertNo = CheckBox_AdvertNo->isChecked();
    o.printDaysNo = CheckBox_DaysNo->isChecked();
    o.printSpecies = CheckBox_Species->isChecked();
    o.tracking = CheckBox_Detection->isChecked();
    o.latin = CheckBox_Latin->isChecked();
    o.debtorLeft = CheckBox_DebtorLeft->isChecked();
    o.creditorLeft = CheckBox_CreditorLeft->isChecked();
    o.detailLeft = CheckBox_DetailLeft->isChecked();
    o.summaryNo = vSummaryNo;
    o.summaryDate = vSummaryDate;
    o.group = vGroup;
    o.budget = vBudget;
    return o;
}

void TForm_Acc_DocumentForPrint::AclPrintingExecute()
{
    pConfPrint(1);
}

void TForm_Acc_DocumentForPrint::pConfPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    const VoucherPrintOptions options = fOptions();
    QList<VoucherPrintLevel> ranks;
    if (!fVoucherPrintRanks(options, &ranks)) {
        pMsgError(QStringLiteral("الویت تکراری  انتخاب شده است."));
        return;
    }
    pScreenCursor(Qt::WaitCursor);
    try {
        fOpenVoucherPrintRows(ADO_Print, vFiscalYear, vListAdvert, options);
    } catch (const SqlError &e) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(e);
        return;
    }
    pScreenCursor(Qt::ArrowCursor);
    const QString name = vSummaryNo > 0
                             ? QStringLiteral("Rep_Acc_ViewDocumentTotal")
                             : fVoucherPrintTemplate(options.tracking, RadioButton_Landscape->isChecked(),
                                                     Session.ReportLanguage == 2, vGroup, vBudget);
    ReportEngine report;
    if (!report.loadTemplate(name)) {
        pMsgNotExist(name);
        return;
    }
    if (mode == 3) {
        pDesignReport(report.fileName(), this);
        return;
    }
    report.setDataSet(ReportDataSetFirst, &ADO_Print);
    TForm_Acc_Main::ConfingPrint(report, vSummaryNo > 0 ? 423 : 427, fSummaryHeader());
    if (mode == 1)
        report.print(this);
    else
        report.preview(this);
}

void pShowVoucherPrint(const QString &fiscalYear, const QList<int> &advertNos, QWidget *parent)
{
    TForm_Acc_DocumentForPrint form(parent);
    form.pManagerForm(fiscalYear, advertNos);
    fShowFormModal(form);
}

QVariantMap TForm_Acc_DocumentForPrint::fSummaryHeader() const
{
    // The accounting summary voucher's number, date and range, as its viewer shows them (the template
    // sums the amounts itself).
    if (vSummaryNo <= 0 || vGroup || vBudget) return {};
    const QVariantList range = fAccSummaryVoucherRange(vFiscalYear, vSummaryNo);
    if (range.isEmpty()) return {};
    return {{QStringLiteral("Memo_DocumentNo"), QString::number(vSummaryNo)},
            {QStringLiteral("Memo_DocumentDate"), vSummaryDate},
            {QStringLiteral("Memo_SDate"), range.at(0).toString()},
            {QStringLiteral("Memo_EDate"), range.at(1).toString()},
            {QStringLiteral("Memo_SNo"), range.at(2).toString()},
            {QStringLiteral("Memo_ENo"), range.at(3).toString()}};
}

void pShowSummaryPrint(const QString &fiscalYear, const QList<int> &advertNos, int summaryNo,
                       const QString &summaryDate, QWidget *parent, bool group)
{
    TForm_Acc_DocumentForPrint form(parent);
    form.pManagerSummary(fiscalYear, advertNos, summaryNo, summaryDate, group);
    fShowFormModal(form);
}
