#include "insurance/Unit_Fee_InsuranceReports.h"
#include "insurance/Unit_Fee_DefineArmInsuranceData.h"
#include "insurance/Unit_Fee_DefineInsuranceData.h"
#include "insurance/Unit_Fee_InsuranceReportsData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_TaminInsFile.h"
#include "items/Unit_Fee_Items.h"
#include "reports/Unit_Fee_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QRadioButton *fRadio(QWidget *parent, const char *name, const QString &caption, bool checked = false)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    radio->setChecked(checked);
    return radio;
}

TMyEdit *fEdit(QWidget *parent, const char *name, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}
} // namespace

TForm_Fee_InsuranceReports::TForm_Fee_InsuranceReports(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_InsuranceReports"));
    setWindowTitle(QStringLiteral("گزارشات بيمه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("ReportNumber")};
    vBalloonNew = 1;
    pSetRight(Verb::New, RightInsuranceListNew);
    pSetRight(Verb::Delete, RightInsuranceListDelete);
    pNoQuestionOnLeaving();

    ADO_Lists = new DataSet(this);
    ADO_Print = new DataSet(this);

    // The list's data, chosen while a list is prepared.
    auto *data = new QGroupBox(QStringLiteral(" مشخصات بيمه"), this);
    ComboBox_Insurance = fCombo(data, "ComboBox_Insurance");
    MyEdit_WorkPlaceNO = new QLineEdit(data);
    MyEdit_WorkPlaceNO->setObjectName(QStringLiteral("MyEdit_WorkPlaceNO"));
    MyEdit_WorkPlaceNO->setReadOnly(true);
    RadioButton_WorkPlace = fRadio(data, "RadioButton_WorkPlace", QStringLiteral("شماره کارگاه:"), true);
    QString promiseTitle = QStringLiteral("رديف پيمان");
    try {
        const QString title = fInsurancePromiseTitle();
        if (!title.isEmpty()) promiseTitle = title;
    } catch (const SqlError &) {
        // The contract-row radio keeps its own caption.
    }
    RadioButton_Promise = fRadio(data, "RadioButton_Promise", promiseTitle);
    ComboBox_PromiseNO = fCombo(data, "ComboBox_PromiseNO");
    cb_InsuranceType = fCombo(data, "cb_InsuranceType",
                              {QStringLiteral("بازنشستگي"), QStringLiteral("درمان"), QStringLiteral("بيکاري"),
                               QStringLiteral("غرامت")});
    ListBox_SameRow = new QListWidget(data);
    ListBox_SameRow->setObjectName(QStringLiteral("ListBox_SameRow"));
    ListBox_SameRow->setMaximumHeight(70);
    auto *dataLayout = new QFormLayout(data);
    dataLayout->addRow(QStringLiteral("عنوان بيمه :"), ComboBox_Insurance);
    auto *workplace = new QHBoxLayout;
    workplace->addWidget(RadioButton_WorkPlace);
    workplace->addWidget(MyEdit_WorkPlaceNO, 1);
    workplace->addWidget(RadioButton_Promise);
    workplace->addWidget(ComboBox_PromiseNO, 1);
    dataLayout->addRow(workplace);
    dataLayout->addRow(QStringLiteral("نوع بيمه :"), cb_InsuranceType);
    dataLayout->addRow(QStringLiteral("ليست بيمه هاي هم رديف"), ListBox_SameRow);

    // The list's own texts: the social-security page or the retirement organisation's.
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto *social = new QGroupBox(QStringLiteral(" مشخصات ليست تامين اجتماعي"), PageControl);
    MyEdit_ListNO = fEdit(social, "MyEdit_ListNO", 12);
    Memo_DISC = new QPlainTextEdit(social);
    Memo_DISC->setObjectName(QStringLiteral("Memo_DISC"));
    Memo_DISC->setMaximumHeight(40);
    MyEdit_PromiseNO = fEdit(social, "MyEdit_PromiseNO", 3);
    auto *socialLayout = new QFormLayout(social);
    socialLayout->addRow(QStringLiteral("شماره ليست:"), MyEdit_ListNO);
    socialLayout->addRow(QStringLiteral("شرح ليست:"), Memo_DISC);
    socialLayout->addRow(QStringLiteral("رديف پيمان :"), MyEdit_PromiseNO);
    auto *retired = new QGroupBox(QStringLiteral(" مشخصات ليست بيمه بازنشستگي"), PageControl);
    MyEdit_No = fEdit(retired, "MyEdit_No", 20);
    Memo_Address = new QPlainTextEdit(retired);
    Memo_Address->setObjectName(QStringLiteral("Memo_Address"));
    Memo_Address->setMaximumHeight(40);
    MyEdit_Date = fEdit(retired, "MyEdit_Date", 10);
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_Des = fEdit(retired, "MyEdit_Des", 30);
    auto *retiredLayout = new QFormLayout(retired);
    retiredLayout->addRow(QStringLiteral("شماره :"), MyEdit_No);
    retiredLayout->addRow(QStringLiteral("نشاني دستگاه :"), Memo_Address);
    retiredLayout->addRow(QStringLiteral("تاريخ :"), MyEdit_Date);
    retiredLayout->addRow(QStringLiteral("حساب جاري :"), MyEdit_Des);
    PageControl->addWidget(social);
    PageControl->addWidget(retired);

    auto *kind = new QGroupBox(QStringLiteral(" نوع گزارش "), this);
    RadioButton_Summary = fRadio(kind, "RadioButton_Summary", QStringLiteral("خلاصه ليست ماهانه بيمه"), true);
    RadioButton_Detail = fRadio(kind, "RadioButton_Detail", QStringLiteral("ريز گزارش ماهانه بيمه"));
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(RadioButton_Summary);
    kindLayout->addWidget(RadioButton_Detail);
    auto *month = new QGroupBox(this);
    ComboBox_MonthName = fCombo(month, "ComboBox_MonthName");
    ComboBox_MonthNo = fCombo(month, "ComboBox_MonthNo");
    ComboBox_MonthNo->hide();
    RadioButton_Fish = fRadio(month, "RadioButton_Fish", QStringLiteral("فيش حقوقي"), true);
    RadioButton_Different = fRadio(month, "RadioButton_Different", QStringLiteral("متمم حقوقي"));
    auto *monthLayout = new QFormLayout(month);
    monthLayout->addRow(QStringLiteral("مـاه موثر:"), ComboBox_MonthName);
    auto *fish = new QHBoxLayout;
    fish->addWidget(RadioButton_Fish);
    fish->addWidget(RadioButton_Different);
    monthLayout->addRow(fish);

    MyDBGrid_Lists = fListGrid(ADO_Lists,
                               {{QStringLiteral("ReportNumber"), QStringLiteral("شماره")},
                                {QStringLiteral("Year"), QStringLiteral("سال")},
                                {QStringLiteral("MonthName"), QStringLiteral("ماه")},
                                {QStringLiteral("NameArm"), QStringLiteral("شعبه بیمه")},
                                {QStringLiteral("NameInsurance"), QStringLiteral("عنوان بیمه")},
                                {QStringLiteral("WorkPlaceNo"), QStringLiteral("شماره کارگاهی")},
                                {QStringLiteral("PromiseNo"), QStringLiteral("ردیف پیمان")},
                                {QStringLiteral("FiledText"), QStringLiteral("فايل بيمه")}},
                               this);
    MyDBGrid_Lists->setObjectName(QStringLiteral("MyDBGrid_Lists"));
    auto *listsBox = new QGroupBox(QStringLiteral("ليست گزارشات"), this);
    (new QVBoxLayout(listsBox))->addWidget(MyDBGrid_Lists);

    AclOk->setText(QStringLiteral("ساخت ليست"));
    AclFloppy = fAddAction(
        "AclFloppy", QStringLiteral("ايجاد فايل بيمه"),
        [this] {
            if (ADO_Lists->isEmpty() || vReportNumber == 0)
                return pMsgError(QStringLiteral("هیچ اطلاعاتی برای گزارش گیری وجود ندارد"));
            if (vIndexKind != int(InsuranceIndexKind::SocialSecurity)) return;
            if (fAccessDenied(QStringLiteral("ايجاد فايل بيمه"), RightInsuranceListFile)) return;
            TForm_Fee_TaminInsFile files(this);
            files.pSetList(vReportNumber, MyEdit_ListNO->text().trimmed(), Memo_DISC->toPlainText().trimmed(),
                           MyEdit_PromiseNO->text().trimmed());
            files.exec();
            pReadLists();
        },
        QKeySequence(Qt::CTRL | Qt::Key_F));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        if (vReportNumber == 0) return;
        pSetInsuranceListExport(*ADO_Print, vReportNumber);
        try {
            pReOpenDataSet(*ADO_Print, QString());
        } catch (const SqlError &e) {
            return pMsgServerRefusal(e);
        }
        pExportList(this, ADO_Print, nullptr, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
    });
    // The list's workshop or contract row, month, year and branch go with its print.
    const QList<QAction *> prints = fFeePrintActions(
        this, [this] { return fPrint(); }, ADO_Print,
        [this] {
            return QVariantMap{{QStringLiteral("WorkPlace"), RadioButton_WorkPlace->isChecked()},
                               {QStringLiteral("WorkPlaceNO"), MyEdit_WorkPlaceNO->text()},
                               {QStringLiteral("PromiseNO"), ComboBox_PromiseNO->currentText()},
                               {QStringLiteral("MonthName"), ComboBox_MonthName->currentText()},
                               {QStringLiteral("Year"), Year},
                               {QStringLiteral("NameArm"), ADO_Lists->value(QStringLiteral("NameArm"))},
                               {QStringLiteral("AddressArm"), ADO_Lists->value(QStringLiteral("AddressArm"))},
                               {QStringLiteral("CodeInsurance"), vCodeInsurance},
                               {QStringLiteral("CodeArm"), vCodeArm},
                               {QStringLiteral("MonthNo"), MonthNo},
                               {QStringLiteral("No"), MyEdit_No->text()},
                               {QStringLiteral("Date"), MyEdit_Date->text()},
                               {QStringLiteral("Des"), MyEdit_Des->text()},
                               {QStringLiteral("Address"), Memo_Address->toPlainText()}};
        });
    AclPrinting = prints.value(0);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclOk, AclDelete, AclUndo});
    toolBar->addActions(prints);
    toolBar->addActions({AclFloppy, AclExportTo, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AclEdit->setVisible(false);
    auto *middle = new QHBoxLayout;
    middle->addWidget(data, 2);
    auto *side = new QVBoxLayout;
    side->addWidget(PageControl);
    auto *choices = new QHBoxLayout;
    choices->addWidget(kind);
    choices->addWidget(month);
    side->addLayout(choices);
    middle->addLayout(side, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(middle);
    layout->addWidget(listsBox, 1);

    addEditControls({ComboBox_Insurance, RadioButton_WorkPlace, RadioButton_Promise, ComboBox_PromiseNO,
                     ListBox_SameRow, RadioButton_Fish, RadioButton_Different});
    addBrowseControls({MyDBGrid_Lists});
    connect(ComboBox_Insurance, &QComboBox::activated, this, [this] { pChooseInsurance(); });
    connect(RadioButton_WorkPlace, &QRadioButton::clicked, this, [this] { pFillSameRow(); });
    connect(RadioButton_Promise, &QRadioButton::clicked, this, [this] { pFillSameRow(); });
    connect(ComboBox_PromiseNO, &QComboBox::activated, this, [this] {
        RadioButton_Promise->setChecked(true);
        pFillSameRow();
    });
    connect(ComboBox_MonthName, &QComboBox::activated, this, [this] {
        if (!fEditing()) pReadLists();
    });

    try {
        const QList<InsuranceKindArm> kinds = fInsuranceKindArms();
        ComboBox_Insurance->addItem(QString(), QVariant());
        for (const InsuranceKindArm &kind : kinds)
            ComboBox_Insurance->addItem(kind.name, QVariantList{kind.code, kind.arm});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pFiscalMonths(ComboBox_MonthName, ComboBox_MonthNo);
    MyEdit_ListNO->setText(QStringLiteral("01"));
    MyEdit_PromiseNO->setText(QStringLiteral("000"));
    setDataSet(ADO_Lists);
    pReadLists();
    resize(1160, 700);
}

TForm_Fee_InsuranceReports::~TForm_Fee_InsuranceReports()
{
    setDataSet(nullptr);
}

bool TForm_Fee_InsuranceReports::fMonthChosen()
{
    const QString yearMonth = ComboBox_MonthNo->itemText(ComboBox_MonthName->currentIndex());
    if (yearMonth.size() != 7) return false;
    Year = yearMonth.left(4).toInt();
    MonthNo = yearMonth.mid(5, 2).toInt();
    return Year > 0 && MonthNo >= 1 && MonthNo <= 12;
}

// The lists of the chosen month, each with its kind, branch, contract row and whether it was filed.
void TForm_Fee_InsuranceReports::pReadLists()
{
    if (!fMonthChosen()) return;
    pSetInsuranceLists(*ADO_Lists, Year, MonthNo);
    try {
        pReOpenDataSet(*ADO_Lists, QStringLiteral("@RecNo"));
    } catch (const SqlError &e) {
        // The list of lists stays as it was; the user is told why.
        pMsgServerRefusal(e);
    }
    AclSearchExecute();
}

void TForm_Fee_InsuranceReports::pReadList()
{
    pReadLists();
}

// Prints, files and the delete need a list shown; a filed list stays.
void TForm_Fee_InsuranceReports::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    const bool shown = vReportNumber != 0;
    AclPrinting->setEnabled(shown);
    AclDelete->setEnabled(shown && ADO_Lists->value(QStringLiteral("Filed")).toInt() == 0);
    AclFloppy->setEnabled(shown && vIndexKind == int(InsuranceIndexKind::SocialSecurity));
    AclExportTo->setEnabled(shown);
}

void TForm_Fee_InsuranceReports::AclFetchExecute()
{
    vReportNumber = ADO_Lists->value(QStringLiteral("ReportNumber")).toInt();
    vCodeInsurance = ADO_Lists->value(QStringLiteral("CodeInsurance")).toInt();
    vCodeArm = ADO_Lists->value(QStringLiteral("CodeArmInsurance")).toInt();
    vIndexKind = ADO_Lists->value(QStringLiteral("IndexKind")).toInt();
    const QString promise = ADO_Lists->value(QStringLiteral("PromiseNo")).toString();
    for (int i = 0; i < ComboBox_Insurance->count(); ++i)
        if (ComboBox_Insurance->itemData(i).toList() == QVariantList{vCodeInsurance, vCodeArm})
            ComboBox_Insurance->setCurrentIndex(i);
    MyEdit_WorkPlaceNO->setText(ADO_Lists->value(QStringLiteral("WorkPlaceNo")).toString());
    ComboBox_PromiseNO->clear();
    if (!promise.isEmpty()) ComboBox_PromiseNO->addItem(promise);
    RadioButton_Promise->setChecked(!promise.isEmpty());
    RadioButton_WorkPlace->setChecked(promise.isEmpty());
    RadioButton_Different->setChecked(ADO_Lists->value(QStringLiteral("IsDifferent")).toInt() == 1);
    RadioButton_Fish->setChecked(!RadioButton_Different->isChecked());
    PageControl->setCurrentIndex(vIndexKind == int(InsuranceIndexKind::SocialSecurity) ? 0 : 1);
    ListBox_SameRow->clear();
}

void TForm_Fee_InsuranceReports::AclClearExecute()
{
    vReportNumber = 0;
    vCodeInsurance = 0;
    vCodeArm = 0;
    vIndexKind = 0;
    ComboBox_Insurance->setCurrentIndex(0);
    MyEdit_WorkPlaceNO->clear();
    ComboBox_PromiseNO->clear();
    ListBox_SameRow->clear();
    RadioButton_WorkPlace->setChecked(true);
}

void TForm_Fee_InsuranceReports::AclNewExecute()
{
    TFormBase::AclNewExecute();
    AclClearExecute();
    AclFloppy->setEnabled(false);
    AclExportTo->setEnabled(false);
}

// The chosen kind and branch: its workshop, its contract rows, its page, and the kinds that share them.
void TForm_Fee_InsuranceReports::pChooseInsurance()
{
    const QVariantList pair = ComboBox_Insurance->currentData().toList();
    vCodeInsurance = pair.value(0).toInt();
    vCodeArm = pair.value(1).toInt();
    ComboBox_PromiseNO->clear();
    try {
        if (const std::optional<InsuranceWorkPlace> place = fInsuranceWorkPlace(vCodeInsurance)) {
            MyEdit_WorkPlaceNO->setText(place->number);
            vIndexKind = place->indexKind;
        }
        ComboBox_PromiseNO->addItems(fArmPromises(vCodeArm));
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    PageControl->setCurrentIndex(vIndexKind == int(InsuranceIndexKind::SocialSecurity) ? 0 : 1);
    pFillSameRow();
}

// Other kinds with a branch of the same code and the same workshop number (or contract row), offered to
// join the list.
void TForm_Fee_InsuranceReports::pFillSameRow()
{
    ListBox_SameRow->clear();
    if (vCodeInsurance == 0) return;
    const bool promise = RadioButton_Promise->isChecked();
    try {
        for (const InsuranceKindArm &kind :
             fInsuranceSameRow(vCodeInsurance, vCodeArm, promise, ComboBox_PromiseNO->currentText())) {
            auto *item = new QListWidgetItem(kind.name, ListBox_SameRow);
            item->setData(Qt::UserRole, QVariantList{kind.code, kind.arm});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

bool TForm_Fee_InsuranceReports::fErrorInsert()
{
    if (RadioButton_WorkPlace->isChecked() && MyEdit_WorkPlaceNO->text().trimmed().isEmpty() &&
        vCodeInsurance) {
        pMsgInfo(QStringLiteral("شماره کارگاهی  را وارد کنید."));
        return true;
    }
    if (RadioButton_Promise->isChecked() && ComboBox_PromiseNO->currentText().isEmpty()) {
        pMsgInfo(QStringLiteral("ردیف پیمان را انتخاب کنید."));
        return true;
    }
    if (!fMonthChosen()) {
        pMsgError(QStringLiteral("ماه موثر را انتخاب کنید !"));
        return true;
    }
    if (vCodeInsurance == 0) {
        pMsgInfo(QStringLiteral("مشخصات بیمه کارفرما را تکمیل کنید ."));
        fSetFocus(ComboBox_Insurance);
        return true;
    }
    return false;
}

// One call: the server numbers and stores the list in the window's transaction; a list already there is
// shown instead.
void TForm_Fee_InsuranceReports::pSave()
{
    InsuranceListChoice choice{.year = Year,
                               .month = MonthNo,
                               .code = vCodeInsurance,
                               .arm = vCodeArm,
                               .different = RadioButton_Different->isChecked(),
                               .promise = RadioButton_Promise->isChecked() ? ComboBox_PromiseNO->currentText()
                                                                           : QString(),
                               .joined = {}};
    for (int i = 0; i < ListBox_SameRow->count(); ++i)
        if (ListBox_SameRow->item(i)->checkState() == Qt::Checked) {
            const QVariantList pair = ListBox_SameRow->item(i)->data(Qt::UserRole).toList();
            choice.joined.append({pair.value(0).toInt(), pair.value(1).toInt(), QString()});
        }
    vReportNumber = fMakeInsuranceList(choice);
}

void TForm_Fee_InsuranceReports::pDelete()
{
    pDeleteInsuranceList(vReportNumber);
}

QVariantList TForm_Fee_InsuranceReports::fSavedKey() const
{
    return {vReportNumber};
}

QString TForm_Fee_InsuranceReports::fPrint()
{
    if (vReportNumber == 0) return {};
    QString name;
    if (vIndexKind == int(InsuranceIndexKind::SocialSecurity) && RadioButton_Summary->isChecked()) {
        name = QStringLiteral("Rep_Fee_ShortTamin");
        pSetInsuranceListSummary(*ADO_Print, vReportNumber);
    } else if (vIndexKind == int(InsuranceIndexKind::SocialSecurity)) {
        name = QStringLiteral("Rep_Fee_MonthTamin");
        pSetInsuranceListPrintRows(*ADO_Print, vReportNumber);
    } else {
        if (fErrorInsert()) return {};
        // The treatment contribution has a list of its own (print code 643).
        const auto contribution = InsuranceContribution(std::max(0, cb_InsuranceType->currentIndex()));
        name = contribution == InsuranceContribution::Treatment ? QStringLiteral("Rep_Fee_InsuranceTreatment")
                                                                : QStringLiteral("Rep_Fee_Retired");
        pSetInsuranceItemValues(*ADO_Print, vCodeInsurance, contribution, Year, MonthNo, vReportNumber);
    }
    try {
        pReOpenDataSet(*ADO_Print, QString());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return {};
    }
    return name;
}
