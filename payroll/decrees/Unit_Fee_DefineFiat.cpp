#include "decrees/Unit_Fee_DefineFiat.h"
#include "decrees/Unit_Fee_DefineFiatData.h"
#include "decrees/Unit_Fee_FiatAmounts.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "items/Unit_Fee_Formula.h"
#include "items/Unit_Fee_Items.h"
#include "personnel/Unit_Fee_Organization.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolBar>

namespace {
// The decree copied: its own table (draft or decree), person and number; kept while the program runs.
struct CopiedFiat
{
    bool draft = false;
    QString person;
    int fiat = 0;
};
CopiedFiat vCopied;

bool fIsDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

void pFill(QComboBox *box, const KeyNames &choices, bool none)
{
    box->clear();
    if (none) box->addItem(QString(), QVariant());
    for (const auto &[key, title] : choices)
        box->addItem(title, key);
}

void pChoose(QComboBox *box, const QVariant &key)
{
    box->setCurrentIndex(key.isNull() ? (box->itemData(0).isNull() ? 0 : -1) : box->findData(key.toInt()));
}

QJsonValue fKey(const QComboBox *box)
{
    const QVariant key = box->currentData();
    return key.isValid() && !key.isNull() ? QJsonValue(key.toInt()) : QJsonValue(QJsonValue::Null);
}

QString fText(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

QTableWidget *fGrid(QWidget *parent, const QStringList &captions)
{
    auto *grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

TMyEdit *fDate(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(10);
    edit->SetEditMode(edShamsiDate);
    edit->SetDateMode(dmYear4Digit);
    return edit;
}

// F4 in an amounts grid copies the amount of the row above into the current row, where amounts may be typed.
void pCopyAmountFromAbove(QTableWidget *grid)
{
    const int row = grid->currentRow();
    if (row < 1 || grid->editTriggers() == QAbstractItemView::NoEditTriggers) return;
    const QTableWidgetItem *above = grid->item(row - 1, 1);
    QTableWidgetItem *here = grid->item(row, 1);
    if (above && here && (here->flags() & Qt::ItemIsEditable)) here->setText(above->text());
}

} // namespace

QAction *fFiatAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key,
                     const std::function<void()> &run)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    owner->addAction(a);
    QObject::connect(a, &QAction::triggered, owner, run);
    return a;
}

TForm_Fee_DefineFiat::TForm_Fee_DefineFiat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineFiat"));
    setWindowTitle(QStringLiteral("حکم کارگزيني"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_ExportDate = fDate(this, "MyEdit_ExportDate");
    MyEdit_ExecuteDate = fDate(this, "MyEdit_ExecuteDate");
    MyEdit_EXPDate = fDate(this, "MyEdit_EXPDate");
    ComboBox_EmployeeType = fCombo(this, "ComboBox_EmployeeType");
    pFill(ComboBox_EmployeeType, fFeeEmploymentTypeChoices(), false);
    ComboBox_Insurance = fCombo(this, "ComboBox_Insurance");
    pFill(ComboBox_Insurance, fFeeInsuranceChoices(), false);
    CheckBox_NoInsurance = new QCheckBox(QStringLiteral("معـاف از بيمـه"), this);
    ComboBox_Unit = fCombo(this, "ComboBox_Unit");
    pFill(ComboBox_Unit, fFeeChartChoices(false), true);
    ComboBox_Post = fCombo(this, "ComboBox_Post");
    pFill(ComboBox_Post, fFeeChartChoices(true), true);
    MyEdit_FiatName = new TMyEdit(this);
    MyEdit_FiatName->setObjectName(QStringLiteral("MyEdit_FiatName"));
    MyEdit_Description = new TMyEdit(this);
    MyEdit_Description->setObjectName(QStringLiteral("MyEdit_Description"));
    MyEdit_CostCenter = new QLineEdit(this);
    MyEdit_CostCenter->setObjectName(QStringLiteral("MyEdit_CostCenter"));
    MyEdit_CostCenter->setReadOnly(true);
    // Read-only here: it says where the centre is entered.
    MyEdit_CostCenter->setToolTip(
        QStringLiteral("از «سوابق پرسنلي» پرسنل: عاملی که «عامل مرکز هزينه» در «تنظيمات سيستم» نام می برد"));
    MyEdit_CostCenter->setPlaceholderText(QStringLiteral("از «سوابق پرسنلي» پرسنل"));
    Label_Person = new QLabel(this);
    Label_Total = new QLabel(this);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    Grid_Items = fGrid(
        this, {QStringLiteral("نام عامل حقوقي"), QStringLiteral("مبلغ (ريال)"), QStringLiteral("امتياز")});
    Grid_Items->setObjectName(QStringLiteral("Grid_Items"));
    Grid_Exemptions = fGrid(this, {QStringLiteral("تاريخ"), QStringLiteral("مبلغ (ريال)")});
    Grid_Exemptions->setObjectName(QStringLiteral("Grid_Exemptions"));
    for (QTableWidget *grid : {Grid_Items, Grid_Exemptions}) {
        auto *copy =
            new QShortcut(QKeySequence(Qt::Key_F4), grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(copy, &QShortcut::activated, grid, [grid] { pCopyAmountFromAbove(grid); });
    }
    ScrollBox_Behoof = new QScrollArea(this);
    ScrollBox_Behoof->setObjectName(QStringLiteral("ScrollBox_Behoof"));
    ScrollBox_Behoof->setWidgetResizable(true);
    ScrollBox_Behoof->setWidget(new QWidget);

    AclOk = fFiatAction(this, "AclOk", QStringLiteral("ثبت حکم"), Qt::Key_F2, [this] {
        if (fSave()) accept();
    });
    AclUndo = fFiatAction(this, "AclUndo", QStringLiteral("لغو عمليات"), Qt::CTRL | Qt::Key_Z,
                          [this] { reject(); });
    // The amounts follow the date's calendar and the type's items.
    AclCompute =
        fFiatAction(this, "AclCompute", QStringLiteral("حقوق و مزايا"), Qt::CTRL | Qt::Key_4, [this] {
            if (!MyEdit_ExecuteDate->CheckDate()) {
                pMsgError(QStringLiteral("تاریخ اجرا را مشخص کنید."));
                MyEdit_ExecuteDate->setFocus();
            } else if (ComboBox_EmployeeType->currentIndex() < 0) {
                pMsgError(QStringLiteral("ابتدا نوع استخدامی را مشخص کنید ."));
                ComboBox_EmployeeType->setFocus();
            } else {
                pComputeAmounts();
            }
        });
    AclMonths = fFiatAction(this, "AclMonths", QStringLiteral("معافيت وام مسکن"), Qt::CTRL | Qt::Key_3,
                            [this] { pBuildMonths(); });
    AclPickUnit = fFiatAction(this, "AclPickUnit", QStringLiteral("..."), {}, [this] { pPickNode(false); });
    AclPickPost = fFiatAction(this, "AclPickPost", QStringLiteral("..."), {}, [this] { pPickNode(true); });
    AclCopy = fFiatAction(this, "AclCopy", QStringLiteral("کپی"), Qt::CTRL | Qt::Key_C, [this] { pCopy(); });
    AclPaste =
        fFiatAction(this, "AclPaste", QStringLiteral("چسباندن"), Qt::CTRL | Qt::Key_V, [this] { fPaste(); });
    AclFetchLastStatus = fFiatAction(this, "AclFetchLastStatus", QStringLiteral("آخرين حکم بر اساس پرونده"),
                                     {}, [this] { pFetchLastStatus(); });
    Form_PoorPlaceNone = new QDialog(this);
    Form_PoorPlaceNone->setObjectName(QStringLiteral("Form_Fee_PoorPlaceNone"));
    Form_PoorPlaceNone->setWindowTitle(QStringLiteral("معافيت ويژه مناطق کمتر توسعه يافته"));
    Form_PoorPlaceNone->setLayoutDirection(Qt::RightToLeft);
    MyEdit_PoorPercent = new TMyEdit(Form_PoorPlaceNone);
    MyEdit_PoorPercent->setObjectName(QStringLiteral("MyEdit_PoorPercent"));
    MyEdit_PoorPercent->setMaxLength(5);
    {
        auto *row = new QHBoxLayout(Form_PoorPlaceNone);
        row->addWidget(new QLabel(QStringLiteral("درصد معافيت:"), Form_PoorPlaceNone));
        row->addWidget(MyEdit_PoorPercent, 1);
        row->addWidget(new QLabel(QStringLiteral("%"), Form_PoorPlaceNone));
        auto *bar = new QToolBar(Form_PoorPlaceNone);
        bar->addAction(fFiatAction(Form_PoorPlaceNone, "AclOk", QStringLiteral("تائيد"), Qt::CTRL | Qt::Key_S,
                                   [this] { Form_PoorPlaceNone->accept(); }));
        row->addWidget(bar);
    }
    AclPoorPlace = fFiatAction(this, "AclPoorPlace", QStringLiteral("معافيت مناطق محروم"),
                               Qt::CTRL | Qt::Key_2, [this] { fShowFormModal(*Form_PoorPlaceNone); });
    const auto refill = [this] {
        pFillItems();
        pFillInformation();
    };
    connect(ComboBox_EmployeeType, &QComboBox::currentIndexChanged, this, refill);
    connect(ComboBox_Insurance, &QComboBox::currentIndexChanged, this, refill);
    // The type, insurance, branch and values follow the execution date.
    const auto executed = [this] {
        pFetchLastStatus();
        pFillInformation();
    };
    connect(MyEdit_ExecuteDate, &QLineEdit::editingFinished, this, executed);
    // An execution date not given yet is the issue date.
    connect(MyEdit_ExportDate, &QLineEdit::editingFinished, this, [this, executed] {
        if (MyEdit_ExecuteDate->isReadOnly() || MyEdit_ExecuteDate->CheckDate() ||
            !MyEdit_ExportDate->CheckDate())
            return;
        MyEdit_ExecuteDate->setText(MyEdit_ExportDate->text());
        executed();
    });
    connect(CheckBox_NoInsurance, &QCheckBox::toggled, this,
            [this](bool exempt) { ComboBox_Insurance->setEnabled(!exempt && !vView); });
    connect(Grid_Items, &QTableWidget::itemChanged, this, [this] { Label_Total->setText(fTotal()); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclUndo, AclCompute, AclMonths, AclPoorPlace, AclCopy, AclPaste, AclFetchLastStatus});
    const auto picker = [this](QComboBox *box, QAction *pick) {
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        auto *bar = new QToolBar(this);
        bar->addAction(pick);
        row->addWidget(bar);
        return row;
    };
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("پرسنل :"), Label_Person);
    fields->addRow(QStringLiteral("تاريـخ صـدور:"), MyEdit_ExportDate);
    fields->addRow(QStringLiteral("تــاريـخ اجـرا:"), MyEdit_ExecuteDate);
    fields->addRow(QStringLiteral("تـاريـخ اعتبار:"), MyEdit_EXPDate);
    fields->addRow(QStringLiteral("نوع استخدامي :"), ComboBox_EmployeeType);
    fields->addRow(QStringLiteral("نوع بیمه :"), ComboBox_Insurance);
    fields->addRow(QString(), CheckBox_NoInsurance);
    fields->addRow(QStringLiteral("واحد سازماني :"), picker(ComboBox_Unit, AclPickUnit));
    fields->addRow(QStringLiteral("پست سازماني :"), picker(ComboBox_Post, AclPickPost));
    fields->addRow(QStringLiteral("مرکز هزينه :"), MyEdit_CostCenter);
    fields->addRow(QStringLiteral("عنوان حکم :"), MyEdit_FiatName);
    fields->addRow(QStringLiteral("شرح حکم :"), MyEdit_Description);
    auto *informationTitle = new QLabel(QStringLiteral("عوامل اطلاعاتي حکم :"));
    // The items are read from the person's records; say where they are entered.
    informationTitle->setToolTip(QStringLiteral(
        "این عوامل (از جمله وضعیت بیمه) از «سوابق پرسنلي» پرسنل خوانده و همان جا وارد می شوند؛ وضعیت بیمه در "
        "فرآیندی که «فرآيند بيمه پرسنل» تنظيمات سيستم نام می برد"));
    informationTitle->setObjectName(QStringLiteral("Label_Information"));
    fields->addRow(informationTitle);
    fields->addRow(ScrollBox_Behoof);
    auto *right = new QVBoxLayout;
    right->addWidget(Grid_Items, 2);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("جمع مبالغ حکم :")));
    total->addWidget(Label_Total, 1);
    right->addLayout(total);
    right->addWidget(new QLabel(QStringLiteral("معافيت وام مسکن")));
    right->addWidget(Grid_Exemptions, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    layout->addWidget(Label_Status);
    resize(1000, 600);
}

void TForm_Fee_DefineFiat::pLoad(bool draft, const QString &person, int fiat, bool view)
{
    vDraft = draft;
    vPerson = person;
    vFiat = fiat;
    vView = view;
    vSavedFiat = 0;
    // Read before the decree: a change made while it is read refuses the save rather than being lost.
    vVersion = fiat > 0 ? fRecordVersion(fFeeFiatFamily(draft), {person, QString::number(fiat)}) : QVariant();
    vFiatType = 0;
    vLockBox = fiat > 0 && fFeeFiatFrozen(draft, person, fiat);
    vPersonName = fFeeFiatPersonName(person);
    Label_Person->setText(person + QStringLiteral(" - ") + vPersonName);
    Grid_Items->setRowCount(0);
    Grid_Exemptions->setRowCount(0);
    const FeeFiatMaster m = fiat > 0 ? fFeeFiatMaster(draft, person, fiat) : FeeFiatMaster();
    if (fiat > 0 && m.found) {
        MyEdit_ExportDate->setText(m.exportDate);
        MyEdit_ExecuteDate->setText(m.executeDate);
        MyEdit_EXPDate->setText(m.expDate);
        ComboBox_EmployeeType->setCurrentIndex(ComboBox_EmployeeType->findData(m.employee.toInt()));
        ComboBox_Insurance->setCurrentIndex(ComboBox_Insurance->findData(m.insurance.toInt()));
        CheckBox_NoInsurance->setChecked(m.noInsurance);
        pChoose(ComboBox_Unit, m.unit);
        pChoose(ComboBox_Post, m.post);
        MyEdit_FiatName->setText(m.fiatName);
        MyEdit_Description->setText(m.description);
        vFiatType = static_cast<int>(m.fiatType);
        MyEdit_PoorPercent->setText(m.poorPercent == 0 ? QString() : QString::number(m.poorPercent));
        vKept = m.kept;
        pFillItems();
        pReadAmounts(draft, person, fiat);
        for (const auto &[yearMonth, price] : fFeeFiatExemptions(draft, person, fiat)) {
            const int row = Grid_Exemptions->rowCount();
            Grid_Exemptions->insertRow(row);
            auto *month = new QTableWidgetItem(yearMonth);
            month->setFlags(month->flags() & ~Qt::ItemIsEditable);
            Grid_Exemptions->setItem(row, 0, month);
            Grid_Exemptions->setItem(row, 1, new QTableWidgetItem(fDecreeAmountText(price)));
        }
    } else {
        // The execution date is the user's (or the earliest change's, proposed by the list): today is no
        // execution date of itself.
        MyEdit_ExportDate->setText(Session.TodaySolar);
        MyEdit_ExecuteDate->clear();
        MyEdit_ExecuteDate->setPlaceholderText(QStringLiteral("تاريخ اجراي حکم را وارد کنيد"));
        MyEdit_EXPDate->setText(Session.FiscalYearEnd);
        CheckBox_NoInsurance->setChecked(false);
        pChoose(ComboBox_Unit, QVariant());
        pChoose(ComboBox_Post, QVariant());
        MyEdit_FiatName->clear();
        MyEdit_Description->clear();
        MyEdit_PoorPercent->clear();
        vKept = {};
        pFillItems();
        const std::optional<QString> left = fFeePersonLeftOn(person);
        if (!view && left) {
            pMsgError(QStringLiteral("پرسنل مورد نظر در تاریخ ") + *left +
                      QStringLiteral(" ترک کار کرده است. برای او حکم بازنشستگی زده می شود."));
            vFiatType = static_cast<int>(FiatType::Retirement);
            MyEdit_ExecuteDate->setText(*left);
        }
        // A new decree takes its type, insurance and branch from the file.
        pFetchLastStatus();
    }
    setWindowTitle(vFiatType == static_cast<int>(FiatType::Retirement) ? QStringLiteral("حکم بازنشستگی")
                                                                       : QStringLiteral("حکم کارگزيني"));
    Label_Total->setText(fTotal());
    pFillInformation();
    pSetEditable(!view);
    if (fiat > 0 && !view) fBasePayFits();
}

void TForm_Fee_DefineFiat::pCopy()
{
    if (!AclCopy->isEnabled()) return;
    vCopied = {vDraft, vPerson, vFiat};
    Label_Status->setText(QStringLiteral(" حکم شماره ") + QString::number(vFiat) + QStringLiteral(" پرسنل ") +
                          vPersonName + QStringLiteral(" به کد ") + vPerson +
                          QStringLiteral(" در حالت کپی است."));
}

bool TForm_Fee_DefineFiat::fPaste()
{
    if (!AclPaste->isEnabled()) return false;
    const CopiedFiat copied = vCopied;
    // Once pasted, or gone, the copy is over.
    vCopied = {};
    AclPaste->setEnabled(false);
    // Read from the copied decree's own table, so no other decree of the same number is taken for it.
    const FeeFiatMaster m = fFeeFiatMaster(copied.draft, copied.person, copied.fiat);
    if (!m.found) {
        pMsgError(QStringLiteral("اطلاعات قابل کپی شدن نیستند . دوباره سعی کنید ."));
        return false;
    }
    MyEdit_ExportDate->setText(m.exportDate);
    MyEdit_ExecuteDate->setText(m.executeDate);
    MyEdit_EXPDate->setText(m.expDate);
    CheckBox_NoInsurance->setChecked(m.noInsurance);
    pChoose(ComboBox_Unit, m.unit);
    pChoose(ComboBox_Post, m.post);
    vKept = m.kept;
    pReadAmounts(copied.draft, copied.person, copied.fiat);
    Label_Total->setText(fTotal());
    pFillInformation();
    Label_Status->clear();
    return true;
}

void TForm_Fee_DefineFiat::pProposeExecuteDate(const QString &date)
{
    if (date.isEmpty() || vFiatType == static_cast<int>(FiatType::Retirement)) return;
    MyEdit_ExecuteDate->setText(date);
    pFillInformation();
}

void TForm_Fee_DefineFiat::pFillInformation()
{
    QWidget *panel = new QWidget;
    auto *rows = new QFormLayout(panel);
    const QVariant type = ComboBox_EmployeeType->currentData();
    const QVariant insurance = ComboBox_Insurance->currentData();
    // Without both the type and the insurance there are no settings, so no items.
    if (type.isValid() && insurance.isValid()) {
        for (const FeeDecreeInformation &info :
             fFeeDecreeInformation(vPerson, MyEdit_ExecuteDate->text(), type, insurance)) {
            auto *label = new QLabel(info.farsi + QStringLiteral(": "), panel);
            label->setObjectName(QStringLiteral("lbl") + info.latin);
            auto *value = new QLineEdit(info.shownValue, panel);
            value->setObjectName(QStringLiteral("ctrl") + info.latin);
            value->setReadOnly(true);
            value->setToolTip(QStringLiteral(
                "از «سوابق پرسنلي» پرسنل: آخرین سابقه ای که تاریخ «عامل تاريخ اجرا» («تنظيمات سيستم») آن تا "
                "تاریخ اجرای حکم است"));
            value->setProperty("behoofCode", info.behoof);
            value->setProperty("fiatValue", info.fiatValue);
            rows->addRow(label, value);
        }
    }
    ScrollBox_Behoof->setWidget(panel);
    // The cost centre follows its item while the decree may still change (the server keeps a frozen one's);
    // an item the panel does not show gives the file's, as the save takes it.
    if (!vView && !vLockBox) {
        const std::optional<QString> centre = fSettingItemValue(DecreeSetting::CostCenter);
        if (centre && !centre->isEmpty() && fIsDigits(*centre))
            vKept.costCenter = centre->toInt();
        else if (!centre && vKept.costCenter.isNull())
            vKept.costCenter = fFeeFileCostCenter(vPerson, MyEdit_ExecuteDate->text());
    }
    pShowCostCenter();
}

void TForm_Fee_DefineFiat::pShowCostCenter()
{
    MyEdit_CostCenter->setText(vKept.costCenter.isNull() ? QString()
                                                         : fFeeFiatCostCenterTitle(vKept.costCenter));
}

std::optional<QString> TForm_Fee_DefineFiat::fSettingItemValue(DecreeSetting setting) const
{
    const int item = fFeeDecreeSettingItem(setting);
    if (item <= 0) return QString();
    for (const QLineEdit *value : ScrollBox_Behoof->widget()->findChildren<QLineEdit *>())
        if (value->property("behoofCode").toInt() == item)
            return value->property("fiatValue").toString().trimmed();
    return std::nullopt;
}

// The save's columns from the information items the settings name: the category when its value is a
// position of the list (else 0), the job and the contract row; an item the panel lacks is told and the
// window's value stays, as does any column whose item has no value.
void TForm_Fee_DefineFiat::pTakeSettingItems()
{
    if (const std::optional<QString> category = fSettingItemValue(DecreeSetting::TaxCategory);
        category && !category->isEmpty()) {
        const int position = fIsDigits(*category) ? category->toInt() : -1;
        vKept.indexCategory = position >= 0 && position <= 18 ? position : 0;
    }
    const std::optional<QString> job = fSettingItemValue(DecreeSetting::InsuranceJob);
    if (!job)
        pMsgInfo(QStringLiteral("مشکلی در ثبت مشاغل بیمه ای وجود دارد"));
    else if (!job->isEmpty())
        vKept.jobCode = *job;
    if (CheckBox_NoInsurance->isChecked()) return;
    const std::optional<QString> promise = fSettingItemValue(DecreeSetting::Promise);
    if (!promise)
        pMsgInfo(QStringLiteral("مشکلی در ثبت ردیف پیمان وجود دارد"));
    else if (!promise->isEmpty())
        vKept.promiseNo = *promise;
}

void TForm_Fee_DefineFiat::pFetchLastStatus()
{
    if (!MyEdit_ExecuteDate->CheckDate() || vView || vLockBox) return;
    const FeeFiatLastStatus status = fFeeFiatLastStatus(vPerson, MyEdit_ExecuteDate->text());
    if (!status.found) return;
    if (!status.arm.isNull()) vKept.armInsurance = status.arm.toInt();
    if (!status.insurance.isNull()) pChoose(ComboBox_Insurance, status.insurance);
    if (!status.employee.isNull()) pChoose(ComboBox_EmployeeType, status.employee);
}

// The stored amounts of the items the grid has; the others' stay as they are.
void TForm_Fee_DefineFiat::pReadAmounts(bool draft, const QString &person, int fiat)
{
    for (const auto &[name, amount] : fFeeFiatAmounts(draft, person, fiat))
        for (int row = 0; row < Grid_Items->rowCount(); ++row)
            if (Grid_Items->item(row, 0)->data(Qt::UserRole).toString() == name)
                Grid_Items->item(row, 1)->setText(fDecreeAmountText(amount));
    pShowScores();
}

void TForm_Fee_DefineFiat::pSetEditable(bool editable)
{
    const bool substance = editable && !vLockBox;
    for (TMyEdit *edit : {MyEdit_ExportDate, MyEdit_ExecuteDate, MyEdit_EXPDate})
        edit->setReadOnly(!substance);
    for (TMyEdit *edit : {MyEdit_FiatName, MyEdit_Description})
        edit->setReadOnly(!editable);
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox_EmployeeType, ComboBox_Unit, ComboBox_Post})
        w->setEnabled(substance);
    CheckBox_NoInsurance->setEnabled(editable);
    MyEdit_PoorPercent->setReadOnly(!substance);
    ComboBox_Insurance->setEnabled(editable && !CheckBox_NoInsurance->isChecked());
    AclOk->setEnabled(editable);
    // A frozen decree's amounts do not move, so its formulas are not worked out again either.
    for (QAction *a : {AclPickUnit, AclPickPost, AclCompute, AclMonths})
        a->setEnabled(substance);
    AclCopy->setEnabled(!editable && vFiat > 0);
    AclPaste->setEnabled(substance && vCopied.fiat > 0);
    Grid_Items->setEditTriggers(substance ? QAbstractItemView::AllEditTriggers
                                          : QAbstractItemView::NoEditTriggers);
    Grid_Exemptions->setEditTriggers(substance ? QAbstractItemView::AllEditTriggers
                                               : QAbstractItemView::NoEditTriggers);
}

// The decree items switched on for the type and insurance (information items hold no amount), in their
// display order; amounts already typed stay with their item.
void TForm_Fee_DefineFiat::pFillItems()
{
    QHash<QString, QString> kept;
    for (int row = 0; row < Grid_Items->rowCount(); ++row)
        kept.insert(Grid_Items->item(row, 0)->data(Qt::UserRole).toString(),
                    Grid_Items->item(row, 1)->text());
    const QSignalBlocker blocker(Grid_Items);
    Grid_Items->setRowCount(0);
    for (const FeeFiatItemSetting &item :
         fFeeDecreeItems(ComboBox_EmployeeType->currentData(), ComboBox_Insurance->currentData())) {
        const int row = Grid_Items->rowCount();
        Grid_Items->insertRow(row);
        auto *name = new QTableWidgetItem(item.title);
        name->setData(Qt::UserRole, item.name);
        name->setData(Qt::UserRole + 1, item.formula);
        name->setData(Qt::UserRole + 2, item.ceiling);
        name->setData(Qt::UserRole + 3, item.hasCoef);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        Grid_Items->setItem(row, 0, name);
        Grid_Items->setItem(row, 1, new QTableWidgetItem(kept.value(item.name.toString())));
        auto *score = new QTableWidgetItem;
        score->setFlags(score->flags() & ~Qt::ItemIsEditable);
        Grid_Items->setItem(row, 2, score);
    }
    // Scores show for a type whose decrees are issued automatically; they are computed either way.
    Grid_Items->setColumnHidden(2, !fFeeDecreesAutomatic(ComboBox_EmployeeType->currentData()));
    Label_Total->setText(fTotal());
}

// The year coefficient of the decree's insurance for the execution year; told and nullopt when the
// yearly insurance table has none.
std::optional<Exact> TForm_Fee_DefineFiat::fYearCoef(bool tell) const
{
    const QString year = MyEdit_ExecuteDate->text().left(4);
    const QString coef = fFeeFiatYearCoef(ComboBox_Insurance->currentData(), year.toInt());
    if (const std::optional<Decimal> value = Decimal::fromText(coef); value && !coef.isEmpty())
        return Exact(*value);
    if (tell) pYearCoefMissing(year);
    return std::nullopt;
}

// A stored or typed amount's score: the amount over the year coefficient for an item the coefficient
// affects (empty without one), else the amount.
void TForm_Fee_DefineFiat::pShowScores()
{
    std::optional<Exact> coef;
    bool asked = false;
    for (int row = 0; row < Grid_Items->rowCount(); ++row) {
        const QString text = Grid_Items->item(row, 1)->text();
        const std::optional<Money> amount = fDecreeAmount(text);
        QString score;
        if (!text.trimmed().isEmpty() && amount) {
            if (Grid_Items->item(row, 0)->data(Qt::UserRole + 3).toBool()) {
                if (!asked) coef = fYearCoef(false);
                asked = true;
                if (coef && !coef->isZero()) score = (Exact(*amount) / *coef).toText(1);
            } else {
                score = Exact(*amount).toText(1);
            }
        }
        Grid_Items->item(row, 2)->setText(score);
    }
}

bool TForm_Fee_DefineFiat::pComputeAmounts()
{
    formula::ValueTable values;
    QList<FiatItemRule> rules;
    bool coefAffects = false;
    for (int row = 0; row < Grid_Items->rowCount(); ++row) {
        const QTableWidgetItem *name = Grid_Items->item(row, 0);
        const auto amount = fDecreeAmount(Grid_Items->item(row, 1)->text());
        values.values.insert(QLatin1Char('@') + name->data(Qt::UserRole).toString(),
                             Exact(amount.value_or(Money())));
        rules.append(
            {name->data(Qt::UserRole).toString(), fFormulaTokens(name->data(Qt::UserRole + 1).toString()),
             fFormulaTokens(name->data(Qt::UserRole + 2).toString()), name->data(Qt::UserRole + 3).toBool()});
        coefAffects = coefAffects || (rules.last().hasCoef && !rules.last().main.isEmpty());
    }
    const std::optional<Exact> coef = coefAffects ? fYearCoef(false) : std::nullopt;
    QList<FiatComputed> computed;
    const bool done = fComputeFiatAmounts(rules, values, coef, &computed);
    const QSignalBlocker blocker(Grid_Items);
    for (const FiatComputed &item : computed)
        for (int row = 0; row < Grid_Items->rowCount(); ++row)
            if (Grid_Items->item(row, 0)->data(Qt::UserRole).toString() == item.name) {
                Grid_Items->item(row, 1)->setText(fDecreeAmountText(item.amount.toString()));
                Grid_Items->item(row, 2)->setText(item.score.toText(1));
            }
    Label_Total->setText(fTotal());
    if (!done)
        fYearCoef(true);
    else
        fBasePayFits();
    return done;
}

void TForm_Fee_DefineFiat::pBuildMonths()
{
    QHash<QString, QString> kept;
    for (int row = 0; row < Grid_Exemptions->rowCount(); ++row)
        kept.insert(Grid_Exemptions->item(row, 0)->text(), Grid_Exemptions->item(row, 1)->text());
    Grid_Exemptions->setRowCount(0);
    const QString from = MyEdit_ExecuteDate->text().left(7);
    const QString to = MyEdit_EXPDate->text().left(7);
    if (!MyEdit_ExecuteDate->CheckDate() || !MyEdit_EXPDate->CheckDate() || from > to) return;
    int year = from.left(4).toInt();
    int month = from.mid(5, 2).toInt();
    for (QString ym = from; ym <= to;) {
        const int row = Grid_Exemptions->rowCount();
        Grid_Exemptions->insertRow(row);
        auto *item = new QTableWidgetItem(ym);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        Grid_Exemptions->setItem(row, 0, item);
        Grid_Exemptions->setItem(row, 1, new QTableWidgetItem(kept.value(ym)));
        if (++month > 12) {
            month = 1;
            ++year;
        }
        ym = QStringLiteral("%1/%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
    }
}

bool TForm_Fee_DefineFiat::fBasePayFits()
{
    static const Exact days(Money::fromText(QStringLiteral("30")).value());
    for (int row = 0; row < Grid_Items->rowCount(); ++row) {
        if (Grid_Items->item(row, 0)->data(Qt::UserRole).toString() != QLatin1String("P101")) continue;
        const std::optional<Money> amount = fDecreeAmount(Grid_Items->item(row, 1)->text());
        if (!amount || amount->isZero()) return true;
        const Exact whole = Exact(fRoundHalfAway(Exact(*amount) / days)) * days;
        if (whole == Exact(*amount)) return true;
        pMsgInfo(QStringLiteral("مقدار وارد شده در ردیف ") + Grid_Items->item(row, 0)->text() +
                 QStringLiteral(" باعث بوجود آمدن مشکل در دیسکت بیمه می شود، ") + u'\n' +
                 QStringLiteral("مقدار پیشنهادی : ") + fFormatNumber(whole.convert(0)));
        return false;
    }
    return true;
}

QString TForm_Fee_DefineFiat::fTotal() const
{
    Money total;
    for (int row = 0; row < Grid_Items->rowCount(); ++row)
        if (const QTableWidgetItem *item = Grid_Items->item(row, 1))
            total += fDecreeAmount(item->text()).value_or(Money());
    return fDecreeAmountText(total.toString());
}

void TForm_Fee_DefineFiat::pPickNode(bool post)
{
    TForm_Fee_Organization chart(this);
    chart.pChoose(post, Label_Person->text(), (post ? ComboBox_Unit : ComboBox_Post)->currentData().toInt());
    const int result = fShowFormModal(chart);
    if (result != (post ? 3 : 2)) return;
    pChoose(post ? ComboBox_Post : ComboBox_Unit, chart.fCurrentNode());
}

bool TForm_Fee_DefineFiat::fSave()
{
    // Asked before anything reads the decree's period from it.
    if (MyEdit_ExecuteDate->text().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("لطفا تاریخ اجرای حکم  را وارد کنيد."));
        MyEdit_ExecuteDate->setFocus();
        return false;
    }
    const std::optional<Money> percent = fDecreeAmount(MyEdit_PoorPercent->text());
    if (!percent || *percent < Money() || Money::fromText(QStringLiteral("100")).value() < *percent) {
        pMsgInvalid(QStringLiteral("درصد معافيت"));
        return false;
    }
    // A new company has neither; each message names where its set-up is done.
    if (ComboBox_Insurance->count() == 0) {
        pMsgError(QStringLiteral("نوع بیمه ای تعریف نشده است. در «اطلاعات پايه» › «تعريف انواع بيمه» نوع بیمه را"
                                 " تعریف کنید."));
        return false;
    }
    // Without information items for the type and insurance there is nothing to hold the decree's values.
    if (!fFeeHasDecreeInformationItems(ComboBox_EmployeeType->currentData(),
                                       ComboBox_Insurance->currentData())) {
        pMsgError(QStringLiteral("عوامل حقوقی برای این نوع بیمه و استخدام مشخص نشده است\n"
                                 "عوامل حکمی گروه «اطلاعاتي» را در «تعريف عوامل حقوقي» تعریف و در «ارتباط"
                                 " عوامل حقوقي» برای این نوع بیمه و استخدام انتخاب کنید."));
        return false;
    }
    if (Grid_Items->editTriggers() != QAbstractItemView::NoEditTriggers && !fBasePayFits()) return false;
    pTakeSettingItems();
    QJsonObject master{
        {"exportdate", MyEdit_ExportDate->text()},
        {"executedate", MyEdit_ExecuteDate->text()},
        {"expdate", MyEdit_EXPDate->text()},
        {"employeecode", fKey(ComboBox_EmployeeType)},
        {"codeinsurance", fKey(ComboBox_Insurance)},
        {"noinsurance", CheckBox_NoInsurance->isChecked() ? 1 : 0},
        {"unitcode", fKey(ComboBox_Unit)},
        {"postcode", fKey(ComboBox_Post)},
        {"fiattype", vFiatType},
        {"fiatname", MyEdit_FiatName->text().trimmed()},
        {"description", MyEdit_Description->text().trimmed()},
        {"poorplacepercent", percent->toString()},
        {"rncostcenter",
         vKept.costCenter.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(vKept.costCenter.toInt())},
        {"childnumber", vKept.childNumber},
        {"codearminsurance", vKept.armInsurance},
        {"promiseno", vKept.promiseNo},
        {"insurancenumber", vKept.insuranceNumber},
        {"jobcode", vKept.jobCode.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(vKept.jobCode)},
        {"indexcategory", vKept.indexCategory},
        {"recordversion", QJsonValue::fromVariant(vVersion)}};
    QJsonArray items;
    for (int row = 0; row < Grid_Items->rowCount(); ++row) {
        const std::optional<Money> amount = fDecreeAmount(Grid_Items->item(row, 1)->text());
        if (!amount) {
            pMsgInvalid(QStringLiteral("مبلغ ") + Grid_Items->item(row, 0)->text());
            return false;
        }
        items.append(QJsonObject{{"itemname", Grid_Items->item(row, 0)->data(Qt::UserRole).toString()},
                                 {"amount", amount->toString()}});
    }
    QJsonArray months;
    for (int row = 0; row < Grid_Exemptions->rowCount(); ++row) {
        const std::optional<Money> price = fDecreeAmount(Grid_Exemptions->item(row, 1)->text());
        if (!price) {
            pMsgInvalid(QStringLiteral("مبلغ ") + Grid_Exemptions->item(row, 0)->text());
            return false;
        }
        months.append(
            QJsonObject{{"year_month", Grid_Exemptions->item(row, 0)->text()}, {"price", price->toString()}});
    }
    // The information values as the panel shows them; an item without a value keeps the stored one.
    QJsonArray details;
    for (const QLineEdit *value : ScrollBox_Behoof->widget()->findChildren<QLineEdit *>())
        details.append(QJsonObject{{"behoofcode", value->property("behoofCode").toInt()},
                                   {"fiatvalue", value->property("fiatValue").toString()}});
    try {
        vSavedFiat = fFeeSaveFiat(vDraft, vPerson, vFiat,
                                  QString::fromUtf8(QJsonDocument(master).toJson(QJsonDocument::Compact)),
                                  fText(details), fText(items), fText(months));
    } catch (const SqlError &e) {
        if (fRefusedReadAgain(e)) pLoad(vDraft, vPerson, vFiat, vView);
        return false;
    }
    pBalloonStatus(1);
    return true;
}
