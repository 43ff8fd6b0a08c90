#include "documents/Unit_Ass_AssetImport.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetAccount.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "documents/Unit_Ass_DocumentsData.h"
#include "documents/Unit_Ass_FurtherInfo.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_Function.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <utility>

namespace {
struct KindText
{
    int kind;
    const char *caption;
    const char *dateTitle;
    int right[4]; // new, edit, delete, account information
};
const KindText Kinds[] = {
    {3501, "خرید دارایی", "تاریخ خرید", {3533, 3534, 3535, 3536}},
    {3502, "دریافت از انبار دارایی ثابت", "تاریخ خرید", {3541, 3542, 3543, 3544}},
    {3503, "دریافت از انبار محصول", "تاریخ ساخت", {3549, 3550, 3551, 3552}},
    {3504, "دريافت از شرکت هاي گروه", "تاریخ دریافت", {3557, 3558, 3559, 3560}},
};
const KindText &fKindText(int kind)
{
    for (const KindText &k : Kinds)
        if (k.kind == kind) return k;
    return Kinds[0];
}

} // namespace

TForm_Ass_AssetImport::TForm_Ass_AssetImport(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetImport"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    ADO_Asset = new DataSet(this);
    MyDBGrid_Asset = fListGrid(ADO_Asset,
                               {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                                {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                                {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
                                {QStringLiteral("NameFormal"), QStringLiteral("فروشنده")},
                                {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                {QStringLiteral("NameGroup"), QStringLiteral("گروه دارايي")},
                                {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئوليت")},
                                {QStringLiteral("NameResponsible"), QStringLiteral("جمعدار")},
                                {QStringLiteral("NameGrantee"), QStringLiteral("تحويل گيرنده")},
                                {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")},
                                {QStringLiteral("ReceiptDate"), QStringLiteral("تاریخ خرید")},
                                {QStringLiteral("ExploitDate"), QStringLiteral("تاريخ بهره بردادي")},
                                {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                {QStringLiteral("NoSecPlaque"), QStringLiteral("پلاک فرعي")},
                                {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                {QStringLiteral("Price"), QStringLiteral("قيمت خريد")},
                                {QStringLiteral("PriceFix"), QStringLiteral("هزينه نصب و راه اندازي")},
                                {QStringLiteral("PriceOther"), QStringLiteral("ساير هزينه ها")},
                                {QStringLiteral("Total"), QStringLiteral("قيمت تمام شده")},
                                {QStringLiteral("DepStock"), QStringLiteral("استهلاک انباشته")},
                                {QStringLiteral("MaxPricePaper"), QStringLiteral("ارزش اسقاط")},
                                {QStringLiteral("Technical"), QStringLiteral("مشخصات فني")}},
                               this);

    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentNo->setMaxLength(9);
    MyEdit_DocumentDate = fAssDateEdit(this);
    Edit_NameProject = fAssShown(this);
    Label_Formal = new QLabel(QStringLiteral("فروشنده :"), this);
    Edit_NameFormal = fAssShown(this);
    Edit_NameObject = fAssShown(this);
    Edit_NameCellar = fAssShown(this);
    Edit_Deliver = fAssShown(this);
    MyEdit_Qty = new TMyEdit(this);
    MyEdit_Qty->SetEditMode(edDigit);
    MyEdit_Qty->setMaxLength(4);
    Edit_Status = fAssShown(this);
    Edit_NameGroup = fAssShown(this);
    Edit_Method = fAssShown(this);
    Edit_NamePlace = fAssShown(this);
    Edit_NameCostCenter = fAssShown(this);
    Edit_NameResponsible = fAssShown(this);
    Edit_NameGrantee = fAssShown(this);
    Label_ReceiptDate = new QLabel(QStringLiteral("تاریخ خرید :"), this);
    MyEdit_ReceiptDate = fAssDateEdit(this);
    MyEdit_NameAsset = new TMyEdit(this);
    MyEdit_NameAsset->setMaxLength(150);
    CheckBox_IsExploit = new QCheckBox(QStringLiteral("تاريخ بهره برداري :"), this);
    MyEdit_ExploitDate = fAssDateEdit(this);
    MyEdit_CalculationDate = fAssDateEdit(this);
    MyEdit_CalculationDate->setReadOnly(true);
    MyEdit_BarCode = new TMyEdit(this);
    MyEdit_BarCode->setMaxLength(80);
    MyEdit_NoPlaque = new TMyEdit(this);
    MyEdit_NoPlaque->SetEditMode(edDigit);
    MyEdit_NoSecPlaque = new TMyEdit(this);
    MyEdit_NoSecPlaque->SetEditMode(edDigit);

    auto *document = new QGroupBox(this);
    auto *d = new QGridLayout(document);
    const auto rowLabelled = [](QGridLayout *grid, int r, int c, QWidget *label, QWidget *field,
                                QWidget *button = nullptr) {
        grid->addWidget(label, r, c * 3);
        grid->addWidget(field, r, c * 3 + 1);
        if (button) grid->addWidget(button, r, c * 3 + 2);
    };
    const auto row = [&](QGridLayout *grid, int r, int c, const QString &label, QWidget *field,
                         QWidget *button = nullptr) {
        rowLabelled(grid, r, c, new QLabel(label), field, button);
    };
    row(d, 0, 0, QStringLiteral("شـمـاره رسيد :"), MyEdit_DocumentNo);
    row(d, 0, 1, QStringLiteral("تـاريـــخ رسيد :"), MyEdit_DocumentDate);
    row(d, 0, 2, QStringLiteral("تعداد :"), MyEdit_Qty);
    row(d, 1, 0, QStringLiteral("عنوان فعالیت:"), Edit_NameProject,
        fPicker(AclSelectProject, "AclSelectProject", &TForm_Ass_AssetImport::AclSelectProjectExecute));
    d->addWidget(Label_Formal, 1, 3);
    d->addWidget(Edit_NameFormal, 1, 4);
    d->addWidget(fPicker(AclSelectFormal, "AclSelectFormal", &TForm_Ass_AssetImport::AclSelectFormalExecute),
                 1, 5);
    row(d, 1, 2, QStringLiteral("وضعیت:"), Edit_Status);
    Label_Object = new QLabel(QStringLiteral("عنوان کالا :"), this);
    Label_Cellar = new QLabel(QStringLiteral("عنوان انبار :"), this);
    Label_Deliver = new QLabel(QStringLiteral("شماره و تاریخ تحويل :"), this);
    d->addWidget(Label_Cellar, 2, 0);
    d->addWidget(Edit_NameCellar, 2, 1);
    d->addWidget(fPicker(AclSelectCellar, "AclSelectCellar", &TForm_Ass_AssetImport::AclSelectCellarExecute),
                 2, 2);
    d->addWidget(Label_Object, 2, 3);
    d->addWidget(Edit_NameObject, 2, 4);
    d->addWidget(
        fPicker(AclSelectInventory, "AclSelectInventory", &TForm_Ass_AssetImport::AclSelectInventoryExecute),
        2, 5);
    d->addWidget(Label_Deliver, 2, 6);
    d->addWidget(Edit_Deliver, 2, 7);

    auto *asset = new QGroupBox(this);
    auto *a = new QGridLayout(asset);
    row(a, 0, 0, QStringLiteral("گروه دارايي :"), Edit_NameGroup,
        fPicker(AclSelectGroup, "AclSelectGroup", &TForm_Ass_AssetImport::AclSelectGroupExecute));
    a->addWidget(Edit_Method, 0, 3);
    row(a, 0, 2, QStringLiteral("عنوان دارايي :"), MyEdit_NameAsset);
    row(a, 1, 0, QStringLiteral("محل استقرار :"), Edit_NamePlace,
        fPicker(AclSelectPlace, "AclSelectPlace", &TForm_Ass_AssetImport::AclSelectPlaceExecute));
    row(a, 1, 1, QStringLiteral("مرکز مسئوليت :"), Edit_NameCostCenter);
    row(a, 1, 2, QStringLiteral("جمعدار :"), Edit_NameResponsible,
        fPicker(AclSelectResponsible, "AclSelectResponsible",
                &TForm_Ass_AssetImport::AclSelectResponsibleExecute));
    row(a, 2, 0, QStringLiteral("تحويل گيرنده :"), Edit_NameGrantee,
        fPicker(AclSelectGrantee, "AclSelectGrantee", &TForm_Ass_AssetImport::AclSelectGranteeExecute));
    a->addWidget(Label_ReceiptDate, 2, 3);
    a->addWidget(MyEdit_ReceiptDate, 2, 4);
    a->addWidget(CheckBox_IsExploit, 2, 6);
    a->addWidget(MyEdit_ExploitDate, 2, 7);
    row(a, 3, 0, QStringLiteral("تاريخ محاسبه استهلاک :"), MyEdit_CalculationDate);
    rowLabelled(a, 3, 1, fAssPlaqueLabel(this, QStringLiteral("شماره پلاک :"), MyEdit_NoPlaque, false, 0),
                MyEdit_NoPlaque);
    rowLabelled(a, 3, 2, fAssPlaqueLabel(this, QStringLiteral("پلاک فرعي :"), MyEdit_NoSecPlaque, true, 0),
                MyEdit_NoSecPlaque);
    row(a, 4, 0, QStringLiteral("بارکد :"), MyEdit_BarCode);
    // The price and the amounts of an asset are the account window's; the acquisition says so.
    auto *priceNote =
        new QLabel(QStringLiteral("قیمت خرید، هزینه ها، تخفیف، مالیات و ارزش اسقاط پس از ذخیره در "
                                  "«اطلاعات حسابها» وارد می شوند."),
                   this);
    priceNote->setObjectName(QStringLiteral("Label_PriceNote"));
    priceNote->setWordWrap(true);
    a->addWidget(priceNote, 4, 2, 1, 6);
    // Where what the pickers list is made.
    Edit_NameCostCenter->setToolTip(fAssCostCenterWhere());
    Edit_NameResponsible->setToolTip(fAssResponsibleWhere());
    Edit_NameProject->setToolTip(fAssProjectWhere());

    AclAccount = fAddAction("AclAccount", QStringLiteral("اطلاعات حسابها"), [this] { AclAccountExecute(); });
    AclFurtherInfo =
        fAddAction("AclFurtherInfo", QStringLiteral("اطلاعات تکميلي"), [this] { AclFurtherInfoExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    ADO_Report = new DataSet(this);
    const QList<QAction *> printing = fListPrintActions(
        this, [this] { return fReportTemplate(); }, ADO_Report, AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclAccount, AclFurtherInfo, AclFirst,
                         AclBack, AclNext, AclLast, AclExportTo});
    toolBar->addActions(printing);
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Asset, 1);
    layout->addWidget(document);
    layout->addWidget(asset);
    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_Qty, MyEdit_NameAsset, MyEdit_ReceiptDate,
                     CheckBox_IsExploit, MyEdit_ExploitDate, MyEdit_BarCode, MyEdit_NoPlaque,
                     MyEdit_NoSecPlaque});
    for (const auto &[field, picker] : {std::pair<QWidget *, QAction *>{Edit_NameGroup, AclSelectGroup},
                                        {Edit_Method, AclSelectGroup},
                                        {Edit_NamePlace, AclSelectPlace},
                                        {Edit_NameResponsible, AclSelectResponsible},
                                        {Edit_NameGrantee, AclSelectGrantee},
                                        {Edit_NameProject, AclSelectProject},
                                        {Edit_NameFormal, AclSelectFormal},
                                        {Edit_NameCellar, AclSelectCellar},
                                        {Edit_NameObject, AclSelectInventory},
                                        {Edit_Deliver, AclSelectInventory}})
        pAssKeyF7(field, picker);
    for (QAction *picker : {AclSelectProject, AclSelectFormal, AclSelectGroup, AclSelectPlace,
                            AclSelectResponsible, AclSelectGrantee, AclSelectCellar, AclSelectInventory})
        connect(AclOk, &QAction::enabledChanged, picker, &QAction::setEnabled);
    addBrowseControls({MyDBGrid_Asset});
    connect(AclOk, &QAction::enabledChanged, AclAccount,
            [this](bool editing) { AclAccount->setEnabled(!editing && fAsset()); });
    connect(AclOk, &QAction::enabledChanged, AclFurtherInfo,
            [this](bool editing) { AclFurtherInfo->setEnabled(!editing && fAsset()); });
    connect(AclOk, &QAction::enabledChanged, AclExportTo,
            [this](bool editing) { AclExportTo->setEnabled(!editing); });
    connect(CheckBox_IsExploit, &QCheckBox::toggled, this, [this] { pExploitChanged(); });
    connect(MyEdit_ExploitDate, &QLineEdit::editingFinished, this, [this] { pExploitChanged(); });
    connect(MyEdit_ReceiptDate, &QLineEdit::editingFinished, this, [this] {
        if (!fEditing() || !fValidSolarDate(MyEdit_ReceiptDate->text())) return;
        // A receipt from a store is bought no earlier than its delivery (the save refuses it too).
        const QString delivered = Edit_Deliver->text().section(QStringLiteral(" - "), 1);
        if (fValidSolarDate(delivered) && MyEdit_ReceiptDate->text() < delivered) {
            pMsgInfo(QStringLiteral("تاریخ خرید نمی تواند از تاریخ تحویل کوچکترباشد"));
            MyEdit_ReceiptDate->setFocus();
            return;
        }
        if (vIndexDocument == 3504) MyEdit_CalculationDate->setText(MyEdit_ReceiptDate->text());
        if (vIndexDocument == 3501 && CheckBox_IsExploit->isChecked()) {
            MyEdit_ExploitDate->setText(MyEdit_ReceiptDate->text());
            pExploitChanged();
        }
    });
    Form_Account = new TForm_Ass_AssetAccount(this);
    setDataSet(ADO_Asset);
    resize(1300, 700);
    pManagerForm(3501);
}

TForm_Ass_AssetImport::~TForm_Ass_AssetImport()
{
    setDataSet(nullptr);
}

QToolButton *TForm_Ass_AssetImport::fPicker(QAction *&action, const char *name,
                                            void (TForm_Ass_AssetImport::*run)())
{
    action = fAddAction(name, QStringLiteral("..."), [this, run] { (this->*run)(); }, {});
    action->setIconText(QStringLiteral("..."));
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    return button;
}

void TForm_Ass_AssetImport::pManagerForm(int kind)
{
    const KindText &text = fKindText(kind);
    vIndexDocument = text.kind;
    setWindowTitle(QString::fromUtf8(text.caption));
    pSetRight(Verb::New, text.right[0]);
    pSetRight(Verb::Edit, text.right[1]);
    pSetRight(Verb::Delete, text.right[2]);
    AclAccount->setVisible(!fAccessDenied(QString(), text.right[3]));
    Label_ReceiptDate->setText(QString::fromUtf8(text.dateTitle) + QStringLiteral(" :"));
    const bool supplier = kind == 3501 || kind == 3504;
    Label_Formal->setText(kind == 3501 ? QStringLiteral("فروشنده :") : QStringLiteral("تحــويل دهنده :"));
    Label_Formal->setVisible(supplier);
    Edit_NameFormal->setVisible(supplier);
    AclSelectFormal->setVisible(supplier);
    for (QWidget *w : {static_cast<QWidget *>(Label_Object), static_cast<QWidget *>(Edit_NameObject),
                       static_cast<QWidget *>(Label_Cellar), static_cast<QWidget *>(Edit_NameCellar),
                       static_cast<QWidget *>(Label_Deliver), static_cast<QWidget *>(Edit_Deliver)})
        w->setVisible(!supplier);
    AclSelectCellar->setVisible(!supplier);
    AclSelectInventory->setVisible(!supplier);
    CheckBox_IsExploit->setEnabled(kind != 3504);
    TDBGridColumns &columns = MyDBGrid_Asset->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn *column = columns[i];
        const QString field = column->FieldName();
        if (field == QLatin1String("NameFormal")) {
            column->SetVisible(supplier);
            column->Title().SetCaption(kind == 3501 ? QStringLiteral("فروشنده")
                                                    : QStringLiteral("تحــويل دهنده"));
        } else if (field == QLatin1String("NameObject")) {
            column->SetVisible(kind != 3501);
        } else if (field == QLatin1String("DepStock")) {
            column->SetVisible(kind == 3504);
        } else if (field == QLatin1String("ReceiptDate")) {
            column->Title().SetCaption(QString::fromUtf8(text.dateTitle));
        }
    }
    // Numbers are the server's unless the kind's numbering base asks them typed.
    vAutoNumber = !fAssTypedNumbers(kind);
    MyEdit_NoPlaque->setMaxLength(Session.AssLenPlaque);
    MyEdit_NoSecPlaque->setMaxLength(Session.AssLenSecPlaque);
    vCalDepImport = fAssAcquisitionCalculationRule();
    pOpenAssAcquisitions(*ADO_Asset, kind);
    Form_Account->pManagerForm(kind);
    AclSearchExecute();
}

int TForm_Ass_AssetImport::fAsset() const
{
    return ADO_Asset->isOpen() && !ADO_Asset->isEmpty() ? ADO_Asset->value(QStringLiteral("DRecNo")).toInt()
                                                        : 0;
}

QString TForm_Ass_AssetImport::fDateTitle() const
{
    return QString::fromUtf8(fKindText(vIndexDocument).dateTitle);
}

void TForm_Ass_AssetImport::AclClearExecute()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->parent() != MyDBGrid_Asset && !e->objectName().startsWith(QLatin1String("qt_"))) e->clear();
    CheckBox_IsExploit->setChecked(false);
    vGroup = vRate = vPlace = vCostCenter = vGroupCost = vResponsible = vGranteePersona = vGranteeCompany =
        vProject = vGroupProject = vPersona = vCompany = vGroupFormal = vCellar = vObject = vInventory =
            vNoDeliver = QVariant();
}

void TForm_Ass_AssetImport::AclFetchExecute()
{
    AclClearExecute();
    const DataSet &r = *ADO_Asset;
    const auto text = [&r](const char *field) { return r.asString(QLatin1String(field)); };
    MyEdit_DocumentNo->setText(text("DocumentNo"));
    MyEdit_DocumentDate->setText(text("DocumentDate"));
    MyEdit_Qty->setText(text("Qty"));
    Edit_Status->setText(text("Status"));
    Edit_NameProject->setText(text("NameProject"));
    Edit_NameFormal->setText(text("NameFormal"));
    Edit_NameObject->setText(text("NameObject"));
    Edit_NameCellar->setText(text("NameCellar"));
    Edit_NameGroup->setText(text("NameGroup"));
    Edit_NamePlace->setText(text("NamePlace"));
    Edit_NameCostCenter->setText(text("NameCostCenter"));
    Edit_NameResponsible->setText(text("NameResponsible"));
    Edit_NameGrantee->setText(text("NameGrantee"));
    MyEdit_ReceiptDate->setText(text("ReceiptDate"));
    MyEdit_NameAsset->setText(text("NameAsset"));
    CheckBox_IsExploit->setChecked(r.value(QStringLiteral("IsExploit")).toInt() == 1);
    MyEdit_ExploitDate->setText(text("ExploitDate"));
    MyEdit_CalculationDate->setText(text("CalculationDate"));
    MyEdit_BarCode->setText(text("BarCode"));
    MyEdit_NoPlaque->setText(text("NoPlaque"));
    MyEdit_NoSecPlaque->setText(text("NoSecPlaque"));
    const auto value = [&r](const char *field) { return r.value(QLatin1String(field)); };
    vGroup = value("RNGroup");
    vRate = value("Value");
    vPlace = value("RNPlace");
    vCostCenter = value("RNCostCenter");
    vGroupCost = value("RNGRoupCostFormal");
    vResponsible = value("RNResponsible");
    vGranteePersona = value("RNGranteePersona");
    vGranteeCompany = value("RNGranteeCompany");
    vProject = value("RNProject");
    vGroupProject = value("RNGroupProjectFormal");
    vPersona = value("RNPersona");
    vCompany = value("RNCompany");
    vGroupFormal = value("RNGroupFormal");
    vCellar = value("RefCellar");
    vObject = value("RNObject");
    vInventory = value("RNInventory");
    vNoDeliver = value("NoDeliver");
    Edit_Deliver->clear();
    if (fAssOrNull(vInventory).isValid())
        Edit_Deliver->setText(vNoDeliver.toString() + QStringLiteral(" - ") + fAssDeliveryDate(vInventory));
    pShowMethod();
}

void TForm_Ass_AssetImport::pShowMethod()
{
    const AssGroupRule rule = fAssGroupRule(vGroup.toInt());
    const QString caption =
        pAssDepCaption(rule.style, vRate.isValid() && !vRate.isNull() ? vRate.toInt() : rule.value);
    Edit_Method->setText(caption);
    Edit_Method->setPlaceholderText(QStringLiteral("نرخ و روش"));
}

void TForm_Ass_AssetImport::pExploitChanged()
{
    if (!fEditing()) return;
    if (!CheckBox_IsExploit->isChecked()) {
        MyEdit_ExploitDate->clear();
        MyEdit_CalculationDate->clear();
        return;
    }
    if (vIndexDocument == 3504 || !fValidSolarDate(MyEdit_ExploitDate->text())) return;
    QString date = fAssCalculationDate(MyEdit_ExploitDate->text(), vCalDepImport);
    if (fAssGroupRule(vGroup.toInt()).value == 100 && date >= Session.FiscalYearEnd)
        date = MyEdit_ReceiptDate->text();
    MyEdit_CalculationDate->setText(date);
}

void TForm_Ass_AssetImport::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_Qty->setText(QStringLiteral("1"));
    CheckBox_IsExploit->setChecked(vIndexDocument != 3504);
    MyEdit_DocumentNo->setReadOnly(vAutoNumber);
    MyEdit_NoPlaque->setReadOnly(Session.AssStylePlaque > 1);
    MyEdit_NoSecPlaque->setReadOnly(Session.AssStyleSecPlaque > 1);
    pShowMethod();
    fSetFocus(vAutoNumber ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_DocumentNo);
}

void TForm_Ass_AssetImport::AclEditExecute()
{
    if (fAsset() == 0 || fVerbDenied(Verb::Edit)) return;
    const QString held = fAssAssetHeld(fAsset());
    if (!held.isEmpty()) {
        pMsgError(held);
        return;
    }
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    MyEdit_DocumentNo->setReadOnly(vAutoNumber);
    MyEdit_Qty->setReadOnly(true);
    MyEdit_NoPlaque->setReadOnly(Session.AssStylePlaque > 1);
    MyEdit_NoSecPlaque->setReadOnly(Session.AssStyleSecPlaque > 1);
    CheckBox_IsExploit->setEnabled(vIndexDocument != 3504);
}

void TForm_Ass_AssetImport::AclOkExecute()
{
    vSavedAsset = 0;
    const bool added = vNew;
    TFormBase::AclOkExecute();
    if (!added || vSavedAsset == 0 || fEditing()) return;
    if (fMsgYesNo(QStringLiteral("قیمت خرید دارایی در «اطلاعات حسابها» وارد می شود. اکنون باز شود؟")) ==
        mrYes)
        AclAccountExecute();
}

void TForm_Ass_AssetImport::AclDeleteExecute()
{
    const int asset = fAsset();
    if (asset == 0 || fVerbDenied(Verb::Delete)) return;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    const QString held = fAssAssetHeld(asset);
    if (!held.isEmpty()) {
        pMsgError(held);
        return;
    }
    const int recNo = ADO_Asset->recNo();
    try {
        pAssDeleteAcquisitionAsset(asset);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadList();
    if (!ADO_Asset->isEmpty()) ADO_Asset->setRecNo(std::min(recNo, ADO_Asset->recordCount()));
    AclSearchExecute();
    pBalloonStatus(8);
}

QVariantMap TForm_Ass_AssetImport::fLine() const
{
    QVariantMap line;
    line[QStringLiteral("RecNo")] = vNew ? 0 : ADO_Asset->value(QStringLiteral("RecNo")).toInt();
    line[QStringLiteral("DRecNo")] = vNew ? 0 : fAsset();
    line[QStringLiteral("IndexDocument")] = vIndexDocument;
    line[QStringLiteral("FiscalYear")] = Session.FiscalYearStart;
    if (!MyEdit_DocumentNo->text().isEmpty())
        line[QStringLiteral("DocumentNo")] = MyEdit_DocumentNo->text().toInt();
    line[QStringLiteral("DocumentDate")] = MyEdit_DocumentDate->text();
    line[QStringLiteral("Qty")] = MyEdit_Qty->text().toInt();
    line[QStringLiteral("RNPersona")] = fAssOrNull(vPersona);
    line[QStringLiteral("RNCompany")] = fAssOrNull(vCompany);
    line[QStringLiteral("RNGroupFormal")] = fAssOrNull(vGroupFormal);
    line[QStringLiteral("RNObject")] = fAssOrNull(vObject);
    line[QStringLiteral("RefCellar")] = fAssOrNull(vCellar);
    line[QStringLiteral("RNInventory")] = fAssOrNull(vInventory);
    line[QStringLiteral("NoDeliver")] = fAssOrNull(vNoDeliver);
    line[QStringLiteral("NameAsset")] = MyEdit_NameAsset->text().trimmed();
    line[QStringLiteral("ReceiptDate")] = MyEdit_ReceiptDate->text();
    line[QStringLiteral("IsExploit")] = CheckBox_IsExploit->isChecked() ? 1 : 0;
    line[QStringLiteral("ExploitDate")] = MyEdit_ExploitDate->text();
    line[QStringLiteral("CalculationDate")] = MyEdit_CalculationDate->text();
    line[QStringLiteral("BarCode")] = MyEdit_BarCode->text();
    line[QStringLiteral("RNGroup")] = fAssOrNull(vGroup);
    line[QStringLiteral("Value")] = fAssOrNull(vRate);
    line[QStringLiteral("RNPlace")] = fAssOrNull(vPlace);
    line[QStringLiteral("RNCostCenter")] = fAssOrNull(vCostCenter);
    line[QStringLiteral("RNGroupCostFormal")] = fAssOrNull(vGroupCost);
    line[QStringLiteral("RNProject")] = fAssOrNull(vProject);
    line[QStringLiteral("RNGroupProjectFormal")] = fAssOrNull(vGroupProject);
    line[QStringLiteral("RNResponsible")] = fAssOrNull(vResponsible);
    line[QStringLiteral("RNGranteePersona")] = fAssOrNull(vGranteePersona);
    line[QStringLiteral("RNGranteeCompany")] = fAssOrNull(vGranteeCompany);
    line[QStringLiteral("NoPlaque")] = MyEdit_NoPlaque->text();
    line[QStringLiteral("NoSecPlaque")] = MyEdit_NoSecPlaque->text();
    return line;
}

bool TForm_Ass_AssetImport::fErrorInsert()
{
    const std::pair<bool, const char *> empties[] = {
        {!vAutoNumber && MyEdit_DocumentNo->text().isEmpty(), "شماره رسید"},
        {!fValidSolarDate(MyEdit_DocumentDate->text()), "تاریخ رسید"},
        {vIndexDocument == 3502 && !fAssOrNull(vObject).isValid(), "کالا"},
        {MyEdit_Qty->text().toInt() <= 0, "تعداد"},
        {Edit_NameGroup->text().isEmpty(), "گروه دارایی"},
        {Edit_NamePlace->text().isEmpty(), "محل استقرار"},
        {Edit_NameCostCenter->text().isEmpty(), "مرکز مسئولیت"},
        {!fAssOrNull(vResponsible).isValid(), "جمعدار"},
        {!fAssOrNull(vProject).isValid(), "فعالیت"},
        {!fAssOrNull(vGranteePersona).isValid() && !fAssOrNull(vGranteeCompany).isValid(), "تحویل گیرنده"},
        {MyEdit_NameAsset->text().trimmed().isEmpty(), "عنوان دارایی"},
    };
    // Every box left empty is named in one message, with where each of those a keeper cannot make in this
    // window is made, so that one save says all that is missing.
    QStringList missing;
    QString wheres;
    for (const auto &[empty, word] : empties)
        if (empty) {
            missing << QString::fromUtf8(word);
            const QString where = fAssWhereMade(missing.last());
            if (!where.isEmpty()) wheres += u'\n' + where;
        }
    if (!missing.isEmpty()) {
        const QString last = missing.takeLast();
        const QString words =
            missing.isEmpty() ? last : missing.join(QStringLiteral("، ")) + QStringLiteral(" و ") + last;
        pMsgError(QStringLiteral("لطفا ") + words + QStringLiteral(" را وارد کنيد.") + wheres);
        return true;
    }
    if (!fValidSolarDate(MyEdit_ReceiptDate->text())) {
        pMsgEnter(QStringLiteral("تاریخ ") + fDateTitle());
        fSetFocus(MyEdit_ReceiptDate);
        return true;
    }
    if (MyEdit_ReceiptDate->text() < Session.FiscalYearStart ||
        MyEdit_ReceiptDate->text() > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ با سال مالی مطابقت ندارد"));
        fSetFocus(MyEdit_ReceiptDate);
        return true;
    }
    if (CheckBox_IsExploit->isChecked() && !fValidSolarDate(MyEdit_ExploitDate->text())) {
        pMsgEnter(QStringLiteral("تاریخ بهره برداری"));
        fSetFocus(MyEdit_ExploitDate);
        return true;
    }
    if (CheckBox_IsExploit->isChecked() && vIndexDocument != 3504 &&
        MyEdit_ReceiptDate->text() > MyEdit_ExploitDate->text()) {
        pMsgError(QStringLiteral("تاریخ بهره برداری باید بزرگتر از تاریخ ") + fDateTitle() +
                  QStringLiteral(" باشد."));
        fSetFocus(MyEdit_ExploitDate);
        return true;
    }
    if (Session.AssStylePlaque == 1 && MyEdit_NoPlaque->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره پلاک"));
        fSetFocus(MyEdit_NoPlaque);
        return true;
    }
    return false;
}

void TForm_Ass_AssetImport::pSave()
{
    pExploitChanged();
    // A store's row gives no more than is left of it; the server counts again under the row's lock.
    if (vNew && (vIndexDocument == 3502 || vIndexDocument == 3503) && fAssOrNull(vInventory).isValid() &&
        MyEdit_Qty->text().toInt() > vQtyNO)
        MyEdit_Qty->setText(QString::number(vQtyNO));
    vSavedAsset = fAssSaveAcquisition(fLine(), fEditVersion()).firstAsset;
}

QVariantList TForm_Ass_AssetImport::fSavedKey() const
{
    return {vSavedAsset ? vSavedAsset : fAsset()};
}

void TForm_Ass_AssetImport::AclSelectProjectExecute()
{
    QVariant kind;
    fAssPickFormal(this, QStringLiteral("لیست فعالیت ها"),
                   QStringLiteral(" And StateFormal = 5 And Active = 1"), {}, vProject, kind, vGroupProject,
                   Edit_NameProject,
                   {QStringLiteral("TForm_Acc_DefineProject"), AssProjectAddRight, fAssProjectWhere()});
}

void TForm_Ass_AssetImport::AclSelectFormalExecute()
{
    QVariant recNo, kind;
    if (!fAssPickFormal(this, QStringLiteral("لیست تفضیلی ها"),
                        QStringLiteral(" And StateFormal In (2, 3) And Active = 1"), {}, recNo, kind,
                        vGroupFormal, Edit_NameFormal))
        return;
    vPersona = kind.toInt() == 2 ? recNo : QVariant();
    vCompany = kind.toInt() == 3 ? recNo : QVariant();
}

void TForm_Ass_AssetImport::AclSelectGranteeExecute()
{
    QVariant recNo, kind, group;
    if (!fAssPickFormal(this, QStringLiteral("لیست اشخاص"), QStringLiteral(" And StateFormal In (2, 3)"), {},
                        recNo, kind, group, Edit_NameGrantee))
        return;
    vGranteePersona = kind.toInt() == 2 ? recNo : QVariant();
    vGranteeCompany = kind.toInt() == 3 ? recNo : QVariant();
}

void TForm_Ass_AssetImport::AclSelectResponsibleExecute()
{
    QVariant kind, group;
    const SqlStatement custodians = fAssCostCenterCustodiansCondition(vPlace.toInt(), vCostCenter.toInt());
    fAssPickFormal(this, QStringLiteral("لیست اشخاص"), custodians.sql, custodians.values, vResponsible, kind,
                   group, Edit_NameResponsible, {QString(), 0, fAssResponsibleWhere()});
}

void TForm_Ass_AssetImport::AclSelectGroupExecute()
{
    QString name;
    if (!fAssPickGroup(this, vGroup, name)) return;
    Edit_NameGroup->setText(name);
    vRate = fAssGroupRule(vGroup.toInt()).value;
    if (Session.AssStylePlaque == 3) MyEdit_NoPlaque->clear();
    if (Session.AssStyleSecPlaque == 3) MyEdit_NoSecPlaque->clear();
    pShowMethod();
}

void TForm_Ass_AssetImport::AclSelectPlaceExecute()
{
    QString name, costCenter;
    QVariant place, center, group;
    if (!fAssPickPlace(this, place, name, center, costCenter, group)) return;
    vPlace = place;
    Edit_NamePlace->setText(name);
    vResponsible = QVariant();
    Edit_NameResponsible->clear();
    vCostCenter = center;
    vGroupCost = group;
    Edit_NameCostCenter->setText(costCenter);
    if (costCenter.isEmpty())
        pMsgInfo(QStringLiteral("محل انتخابی مرکز مسئولیت ندارد. ") + fAssCostCenterWhere());
}

void TForm_Ass_AssetImport::AclAccountExecute()
{
    const int asset = fAsset();
    if (asset == 0) return;
    Form_Account->pSetAsset(asset);
    fShowFormModal(*Form_Account);
    if (Form_Account->vSaved) {
        pReadList();
        ADO_Asset->locate(vKeyFields, {asset});
        AclSearchExecute();
    }
}

void TForm_Ass_AssetImport::AclFurtherInfoExecute()
{
    const int asset = fAsset();
    if (asset == 0) return;
    TForm_Ass_FurtherInfo info(this);
    info.pManagerForm(ADO_Asset);
    fShowFormModal(info);
    info.pManagerForm(nullptr);
    if (info.vSaved) {
        pReadList();
        ADO_Asset->locate(vKeyFields, {info.vSavedAsset});
        AclSearchExecute();
    }
}

void pRegisterAssAcquisitionForms()
{
    Registry::pRegisterFormClass<TForm_Ass_AssetImport>("TForm_Ass_AssetImport");
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_AssetImport.pManagerForm"), [](const QVariantList &a) {
        if (auto *form = qobject_cast<TForm_Ass_AssetImport *>(a.value(0).value<QObject *>()))
            form->pManagerForm(a.value(1).toInt());
        return QVariant();
    });
}

void TForm_Ass_AssetImport::AclExportToExecute()
{
    pExportList(this, ADO_Asset, MyDBGrid_Asset, windowTitle(), windowTitle());
}

QString TForm_Ass_AssetImport::fReportTemplate()
{
    pOpenAssAcquisitionPrint(*ADO_Report, vIndexDocument, MyEdit_DocumentNo->text().toInt(), windowTitle());
    return QStringLiteral("Rep_Ass_ReportAssetImport");
}

void TForm_Ass_AssetImport::AclSelectCellarExecute()
{
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("NameCellar"),
                  QStringLiteral("عنوان انبار"), QStringLiteral(" And Active = 1"), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    vCellar = list.ADO_MultiList->value(QStringLiteral("RecNo"));
    Edit_NameCellar->setText(list.ADO_MultiList->asString(QStringLiteral("NameCellar")));
    vObject = vInventory = vNoDeliver = QVariant();
    Edit_NameObject->clear();
    Edit_Deliver->clear();
}

void TForm_Ass_AssetImport::AclSelectInventoryExecute()
{
    if (!fAssOrNull(vCellar).isValid()) {
        pMsgEnter(QStringLiteral("انبار"));
        return;
    }
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption, width] :
         {std::tuple{"DocumentNo", "شماره", "60"}, std::tuple{"DocumentDate", "تاریخ", "80"},
          std::tuple{"CodeObject", "کد کالا", "90"}, std::tuple{"NameObject", "عنوان کالا", "200"},
          std::tuple{"NameScruple", "واحد سنجش", "80"}, std::tuple{"Value", "مقدار", "70"},
          std::tuple{"Debris", "مانده", "70"}})
        list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QString::fromUtf8(width),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    const SqlStatement pick = fAssInventoryRowsPick(vCellar);
    list.FormInit(pick.sql, QStringLiteral("لیست دارایی ثابت"), QString(), pick.values, false, 0, 0, false,
                  true);
    list.ConfigForm(760);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    DataSet &row = *list.ADO_MultiList;
    row.setRecNo(chosen.first());
    vInventory = row.value(QStringLiteral("RecNo"));
    vObject = row.value(QStringLiteral("RNObject"));
    vNoDeliver = row.value(QStringLiteral("DocumentNo"));
    Edit_NameObject->setText(row.asString(QStringLiteral("NameObject")));
    Edit_Deliver->setText(row.asString(QStringLiteral("DocumentNo")) + QStringLiteral(" - ") +
                          row.asString(QStringLiteral("DocumentDate")));
    vQtyNO = int(row.value(QStringLiteral("Debris")).toString().toDouble());
    MyEdit_Qty->setText(QString::number(vQtyNO));
}
