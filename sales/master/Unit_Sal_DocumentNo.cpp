#include "master/Unit_Sal_DocumentNo.h"

#include "Unit_DM_Sale.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_DataSetHelpers.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_DocumentNoData.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
constexpr int Parts = 7;

// The two kinds whose part is the start of a title, so they take a length.
bool fTakesLength(int kind)
{
    return kind == 3 || kind == 6;
}
} // namespace

const QStringList &TForm_Sal_DocumentNo::fPartCaptions()
{
    static const QStringList captions{QString(),
                                      QStringLiteral("سال مالي 2رقمي"),
                                      QStringLiteral("سال مالي 4 رقمي"),
                                      QStringLiteral("عنوان مرکز فروش"),
                                      QStringLiteral("کد مرکز فروش"),
                                      QStringLiteral("ريالي-ارزي"),
                                      QStringLiteral("نحوه فروش"),
                                      QStringLiteral("کد فرآيند")};
    return captions;
}

const QStringList &TForm_Sal_DocumentNo::fSeparatorCaptions()
{
    static const QStringList captions{QString(), QStringLiteral("-"), QStringLiteral("/"),
                                      QStringLiteral("_"), QStringLiteral(".")};
    return captions;
}

TForm_Sal_DocumentNo::TForm_Sal_DocumentNo(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DocumentNo"));
    setWindowTitle(QStringLiteral("شماره گذاري فرمهاي فروش"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DocumentNo");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3082, QStringLiteral("اضافه"));
    pSetRight(Verb::Edit, 3083);
    pSetRight(Verb::Delete, 3084);
    // The list offers new, edit, view and delete; the editor only takes or drops what is typed.
    for (QAction *hidden : {AclNew, AclEdit, AclDelete, AclPrinting, AclFirst, AclBack, AclNext, AclLast})
        hidden->setVisible(false);

    ADO_DocumentNo = new DataSet(this);
    ADO_DocumentNo->setObjectName(QStringLiteral("ADO_DocumentNo"));
    const SqlStatement rows = fSalNumberingRows();
    ADO_DocumentNo->setSql(rows.sql, rows.values);
    ADO_DocumentNo->setUniqueTable(QStringLiteral("Sal.Tbl_DocumentNo"));
    pUpdateCriteriaKey(*ADO_DocumentNo);

    ComboBox_FiscalYear = new QComboBox(this);
    ComboBox_FiscalYear->setObjectName(QStringLiteral("ComboBox_FiscalYear"));
    auto numberEdit = [this](const char *name) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditMode(edDigit);
        edit->SetUseSaparator(true);
        edit->SetSaparator(u',');
        edit->setMaxLength(13);
        return edit;
    };
    MyEdit_MinNo = numberEdit("MyEdit_MinNo");
    MyEdit_MaxNo = numberEdit("MyEdit_MaxNo");
    auto box = [this](const char *name, const QString &caption) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    CheckBox_SaleCenter = box("CheckBox_SaleCenter", QStringLiteral("مرکز فروش"));
    CheckBox_SaleMethod = box("CheckBox_SaleMethod", QStringLiteral("نحوه فروش"));
    CheckBox_Process = box("CheckBox_Process", QStringLiteral("فرآيند"));
    CheckBox_FiscalYear = box("CheckBox_FiscalYear", QStringLiteral("سال مالي"));
    CheckBox_KindSale = box("CheckBox_KindSale", QStringLiteral("تلفیقی با فرمهای هم الگو"));
    CheckBox_Automatic = box("CheckBox_Automatic", QStringLiteral("اتوماتيک"));
    CheckBox_Date = box("CheckBox_Date", QStringLiteral("هماهنگ با تاريخ"));
    CheckBox_DateProcess = box("CheckBox_DateProcess", QStringLiteral("بر اساس فرآيند"));
    RadioButton_Today = new QRadioButton(QStringLiteral("تاريخ روز"), this);
    RadioButton_Today->setObjectName(QStringLiteral("RadioButton_Today"));
    RadioButton_LastDate = new QRadioButton(QStringLiteral("آخرين سند"), this);
    RadioButton_LastDate->setObjectName(QStringLiteral("RadioButton_LastDate"));
    auto *dates = new QButtonGroup(this);
    dates->addButton(RadioButton_Today);
    dates->addButton(RadioButton_LastDate);
    RadioButton_Today->setChecked(true);

    GroupBox_Number = new QGroupBox(QStringLiteral(" عددي "), this);
    auto *number = new QGridLayout(GroupBox_Number);
    number->addWidget(new QLabel(QStringLiteral("سال شروع :"), this), 0, 0);
    number->addWidget(ComboBox_FiscalYear, 0, 1);
    number->addWidget(new QLabel(QStringLiteral("شماره شروع :"), this), 1, 0);
    number->addWidget(MyEdit_MinNo, 1, 1);
    number->addWidget(new QLabel(QStringLiteral("شـماره پـايان :"), this), 2, 0);
    number->addWidget(MyEdit_MaxNo, 2, 1);
    auto *scopes = new QGroupBox(QStringLiteral("محدوده شماره گذاري"), this);
    auto *scopeLayout = new QGridLayout(scopes);
    scopeLayout->addWidget(CheckBox_SaleCenter, 0, 0);
    scopeLayout->addWidget(CheckBox_SaleMethod, 0, 1);
    scopeLayout->addWidget(CheckBox_Process, 1, 0);
    scopeLayout->addWidget(CheckBox_FiscalYear, 1, 1);
    scopeLayout->addWidget(CheckBox_KindSale, 2, 0, 1, 2);
    number->addWidget(scopes, 0, 2, 3, 1);

    auto *dateBox = new QGroupBox(QStringLiteral("تاريخ"), this);
    auto *dateLayout = new QGridLayout(dateBox);
    dateLayout->addWidget(CheckBox_Automatic, 0, 0);
    dateLayout->addWidget(CheckBox_Date, 0, 1);
    auto *proposed = new QGroupBox(QStringLiteral("تاريخ پيش فرض"), this);
    auto *proposedLayout = new QHBoxLayout(proposed);
    proposedLayout->addWidget(RadioButton_Today);
    proposedLayout->addWidget(RadioButton_LastDate);
    proposedLayout->addWidget(CheckBox_DateProcess);
    dateLayout->addWidget(proposed, 1, 0, 1, 2);

    GroupBox_Parts = new QGroupBox(QStringLiteral(" شماره گذاري ترکيبي "), this);
    auto *parts = new QGridLayout(GroupBox_Parts);
    parts->addWidget(new QLabel(QStringLiteral("بخش"), this), 0, 1);
    parts->addWidget(new QLabel(QStringLiteral("تعداد کاراکتر"), this), 0, 2);
    parts->addWidget(new QLabel(QStringLiteral("جداکننده"), this), 0, 3);
    for (int i = 0; i < Parts; ++i) {
        auto *title = new QComboBox(this);
        title->setObjectName(QStringLiteral("ComboBox_Title%1").arg(i + 1));
        title->addItems(fPartCaptions());
        title->setProperty("Tag", i + 1);
        auto *length = new TMyEdit(this);
        length->setObjectName(QStringLiteral("MyEdit_Len%1").arg(i + 1));
        length->SetEditMode(edDigit);
        length->setMaxLength(2);
        length->setMaximumWidth(60);
        auto *separator = new QComboBox(this);
        separator->setObjectName(QStringLiteral("ComboBox_Separator%1").arg(i + 1));
        separator->addItems(fSeparatorCaptions());
        parts->addWidget(new QLabel(QStringLiteral("%1 :").arg(i + 1), this), i + 1, 0);
        parts->addWidget(title, i + 1, 1);
        parts->addWidget(length, i + 1, 2);
        parts->addWidget(separator, i + 1, 3);
        ComboBox_Title << title;
        MyEdit_Len << length;
        ComboBox_Separator << separator;
        connect(title, &QComboBox::activated, this, [this, i] { pTitleChosen(i + 1); });
    }
    connect(CheckBox_Automatic, &QCheckBox::clicked, this, [this] { pAutomaticRule(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclUndo, AclExit});
    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox_Number, 3);
    top->addWidget(dateBox, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(GroupBox_Parts);

    vFields.bindSwitch(CheckBox_SaleCenter, QStringLiteral("SaleCenter"));
    vFields.bindSwitch(CheckBox_SaleMethod, QStringLiteral("SaleMethod"));
    vFields.bindSwitch(CheckBox_Process, QStringLiteral("Process"));
    vFields.bindSwitch(CheckBox_FiscalYear, QStringLiteral("FiscalYear"));
    vFields.bindSwitch(CheckBox_KindSale, QStringLiteral("KindSale"));
    vFields.bindSwitch(CheckBox_Automatic, QStringLiteral("Automatic"));
    vFields.bindSwitch(CheckBox_Date, QStringLiteral("Date"));
    vFields.bindSwitch(CheckBox_DateProcess, QStringLiteral("DateProcess"));
    for (int i = 0; i < Parts; ++i) {
        vFields.bindList(ComboBox_Title[i], QStringLiteral("Title%1").arg(i + 1), 0, 0);
        vFields.bindNumber(MyEdit_Len[i], QStringLiteral("Len%1").arg(i + 1));
        vFields.bindList(ComboBox_Separator[i], QStringLiteral("Separator%1").arg(i + 1), 0, 0);
    }
    QList<QWidget *> controls = vFields.fControls();
    controls << ComboBox_FiscalYear << MyEdit_MinNo << MyEdit_MaxNo << RadioButton_Today
             << RadioButton_LastDate;
    addEditControls(controls);

    CADO_DefineFiscalYear();
    ADO_DocumentNo->setMasterSource(&DM_Sale().ADO_DefineForm, {QStringLiteral("RecNo")});
    setDataSet(ADO_DocumentNo);
    resize(820, 560);
}

TForm_Sal_DocumentNo::~TForm_Sal_DocumentNo()
{
    setDataSet(nullptr);
    ADO_DocumentNo->setMasterSource(nullptr, {});
}

void TForm_Sal_DocumentNo::CADO_DefineFiscalYear()
{
    ComboBox_FiscalYear->clear();
    for (const KeyName &year : fSalNumberingYears())
        ComboBox_FiscalYear->addItem(year.name.isEmpty() ? year.key.toString() : year.name, year.key);
}

void TForm_Sal_DocumentNo::CADO_DocumentNo()
{
    pReOpenDataSet(*ADO_DocumentNo, QStringLiteral("RecNo"));
}

int TForm_Sal_DocumentNo::fForm() const
{
    const DataSet &forms = DM_Sale().ADO_DefineForm;
    return forms.isOpen() && !forms.isEmpty() ? forms.value(QStringLiteral("RecNo")).toInt() : 0;
}

int TForm_Sal_DocumentNo::fNumber(const TMyEdit *edit) const
{
    return edit->MainValue().trimmed().toInt();
}

void TForm_Sal_DocumentNo::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    ComboBox_FiscalYear->setCurrentIndex(
        ComboBox_FiscalYear->findData(ADO_DocumentNo->asString(QStringLiteral("StartFiscalYear"))));
    MyEdit_MinNo->setText(ADO_DocumentNo->asString(QStringLiteral("MinNo")));
    MyEdit_MaxNo->setText(ADO_DocumentNo->asString(QStringLiteral("MaxNo")));
    (ADO_DocumentNo->value(QStringLiteral("LastDate")).toInt() == 1 ? RadioButton_LastDate
                                                                    : RadioButton_Today)
        ->setChecked(true);
}

void TForm_Sal_DocumentNo::AclClearExecute()
{
    TFormBase::AclClearExecute();
    MyEdit_MinNo->clear();
    MyEdit_MaxNo->clear();
    RadioButton_Today->setChecked(true);
    for (int i = 0; i < Parts; ++i) {
        ComboBox_Title[i]->setCurrentIndex(0);
        ComboBox_Separator[i]->setCurrentIndex(0);
        MyEdit_Len[i]->clear();
    }
    // The last fiscal year of the list, as the list of years gives them.
    ComboBox_FiscalYear->setCurrentIndex(ComboBox_FiscalYear->count() - 1);
}

bool TForm_Sal_DocumentNo::pStartNew()
{
    vLockBox = false;
    TFormBase::AclNewExecute();
    if (!fEditing()) return false;
    setWindowTitle(QStringLiteral("شماره گذاري فرم ") +
                   DM_Sale().ADO_DefineForm.asString(QStringLiteral("FormName")));
    pApplyLocks();
    pAutomaticRule();
    return true;
}

bool TForm_Sal_DocumentNo::pStartEdit(bool lockBox)
{
    vLockBox = lockBox;
    TFormBase::AclEditExecute();
    if (!fEditing()) {
        vLockBox = false;
        return false;
    }
    setWindowTitle(QStringLiteral("شماره گذاري فرم ") +
                   DM_Sale().ADO_DefineForm.asString(QStringLiteral("FormName")));
    pApplyLocks();
    pAutomaticRule();
    return true;
}

void TForm_Sal_DocumentNo::pStartView()
{
    vLockBox = false;
    AclSearchExecute();
    setWindowTitle(QStringLiteral("شماره گذاري فرم ") +
                   DM_Sale().ADO_DefineForm.asString(QStringLiteral("FormName")));
    pApplyLocks();
    pAutomaticRule();
}

void TForm_Sal_DocumentNo::pApplyLocks()
{
    const bool editing = fEditing();
    GroupBox_Number->setEnabled(!editing || !vLockBox);
    GroupBox_Parts->setEnabled(!editing || !vLockBox);
    for (int i = 0; i < Parts; ++i)
        MyEdit_Len[i]->setReadOnly(!editing || !fTakesLength(ComboBox_Title[i]->currentIndex()));
}

void TForm_Sal_DocumentNo::pTitleChosen(int part)
{
    const int i = part - 1;
    const int kind = ComboBox_Title[i]->currentIndex();
    if (!fTakesLength(kind)) MyEdit_Len[i]->clear();
    if (kind <= 0) {
        ComboBox_Separator[i]->setCurrentIndex(0);
        for (int later = i + 1; later < Parts; ++later) {
            ComboBox_Title[later]->setCurrentIndex(0);
            ComboBox_Separator[later]->setCurrentIndex(0);
            MyEdit_Len[later]->clear();
        }
    }
    pApplyLocks();
}

void TForm_Sal_DocumentNo::pAutomaticRule()
{
    CheckBox_Date->setChecked(CheckBox_Automatic->isChecked());
    if (fEditing()) CheckBox_Date->setEnabled(!CheckBox_Automatic->isChecked());
}

bool TForm_Sal_DocumentNo::fErrorInsert()
{
    const int minNo = fNumber(MyEdit_MinNo);
    const int maxNo = fNumber(MyEdit_MaxNo);
    const QString year = ComboBox_FiscalYear->currentData().toString();
    if (minNo <= 0) {
        pMsgError(QStringLiteral("شماره شروع را وارد کنید."));
        fSetFocus(MyEdit_MinNo);
    } else if (maxNo <= 0) {
        pMsgError(QStringLiteral("شماره پایان را وارد کنید."));
        fSetFocus(MyEdit_MaxNo);
    } else if (maxNo < minNo) {
        pMsgError(QStringLiteral("شماره پایان نباید کمتر از شماره شروع باشد."));
        fSetFocus(MyEdit_MaxNo);
    } else if (ComboBox_FiscalYear->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("سال شروع"));
        fSetFocus(ComboBox_FiscalYear);
    } else if (!fSalNumberingYearHeld(fForm(), year,
                                      vNew ? 0 : ADO_DocumentNo->value(QStringLiteral("RecNo")).toInt())) {
        return false;
    } else {
        pMsgError(QStringLiteral("سال مالی تکراری می باشد."));
        fSetFocus(ComboBox_FiscalYear);
    }
    return true;
}

void TForm_Sal_DocumentNo::pNewRow(DataSet &row)
{
    TFormBase::pNewRow(row);
    row.setValue(QStringLiteral("RefForm"), fForm());
}

void TForm_Sal_DocumentNo::pSave()
{
    if (vNew) {
        ADO_DocumentNo->append();
        pNewRow(*ADO_DocumentNo);
    }
    vFields.pPost(*ADO_DocumentNo);
    ADO_DocumentNo->setValue(QStringLiteral("StartFiscalYear"),
                             ComboBox_FiscalYear->currentData().toString());
    ADO_DocumentNo->setValue(QStringLiteral("MinNo"), fNumber(MyEdit_MinNo));
    ADO_DocumentNo->setValue(QStringLiteral("MaxNo"), fNumber(MyEdit_MaxNo));
    ADO_DocumentNo->setValue(QStringLiteral("LastDate"), RadioButton_LastDate->isChecked() ? 1 : 0);
    ADO_DocumentNo->post();
}

void TForm_Sal_DocumentNo::AclOkExecute()
{
    TFormBase::AclOkExecute();
    if (fEditing()) return;
    vLockBox = false;
    pApplyLocks();
    accept();
}

void TForm_Sal_DocumentNo::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    vLockBox = false;
    pApplyLocks();
    reject();
}
