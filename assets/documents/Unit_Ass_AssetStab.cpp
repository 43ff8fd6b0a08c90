#include "documents/Unit_Ass_AssetStab.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "documents/Unit_Ass_DocumentsData.h"
#include "documents/Unit_Ass_FurtherInfo.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_Function.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <utility>

TForm_Ass_AssetStab::TForm_Ass_AssetStab(QWidget *parent) : TForm_Ass_DocumentForm(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetStab"));
    setWindowTitle(QStringLiteral("استقرار دارايي ها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    pSetRight(Verb::New, 3524);
    pSetRight(Verb::Edit, 3525);
    pSetRight(Verb::Delete, 3526);
    ADO_Asset = new DataSet(this);
    MyDBGrid_Asset = fListGrid(ADO_Asset,
                               {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")},
                                {QStringLiteral("NameGroup"), QStringLiteral("گروه دارايي")},
                                {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئوليت")},
                                {QStringLiteral("NameResponsible"), QStringLiteral("جمعدار")},
                                {QStringLiteral("ReceiptDate"), QStringLiteral("تاريخ خريد")},
                                {QStringLiteral("ExploitDate"), QStringLiteral("تاريخ بهره برداري")},
                                {QStringLiteral("Total"), QStringLiteral("قيمت تمام شده")},
                                {QStringLiteral("DepStock"), QStringLiteral("استهلاک انباشته")},
                                {QStringLiteral("MaxPricePaper"), QStringLiteral("ارزش اسقاط")}},
                               this);
    for (QLineEdit **e : {&Edit_NameGroup, &Edit_NamePlace, &Edit_NameCostCenter, &Edit_NameResponsible,
                          &Edit_NameGrantee, &Edit_NameProject, &Edit_NameSeller, &Edit_StabilizationDate})
        *e = fAssShown(this);
    for (TMyEdit **e : {&MyEdit_NameAsset, &MyEdit_NoPlaque, &MyEdit_NoSecPlaque, &MyEdit_BuyNo, &MyEdit_Tel,
                        &MyEdit_Address, &MyEdit_BarCode})
        *e = new TMyEdit(this);
    for (TMyEdit **e : {&MyEdit_Total, &MyEdit_DepStock, &MyEdit_MaxPricePaper})
        *e = fAssAmountEdit(this);
    MyEdit_PricePaper = fAssAmountEdit(this, true);
    for (TMyEdit **e : {&MyEdit_ReceiptDate, &MyEdit_ExploitDate, &MyEdit_CalculationDate})
        *e = fAssDateEdit(this);
    MyEdit_NameAsset->setMaxLength(150);
    MyEdit_BarCode->setMaxLength(80);
    MyEdit_Tel->setMaxLength(100);
    MyEdit_Address->setMaxLength(500);
    MyEdit_NoPlaque->SetEditMode(edDigit);
    MyEdit_NoSecPlaque->SetEditMode(edDigit);
    MyEdit_CalculationDate->setReadOnly(true);
    ComboBox_Status = new QComboBox(this);
    ComboBox_Status->addItem(QStringLiteral("جاری"), 1);
    ComboBox_Status->addItem(QStringLiteral("مستهلك شده (ارز دفتري يك ريال)"), 2);
    ComboBox_Status->addItem(QStringLiteral("بلا استفاده(انتقال به انبار)"), 3);
    ComboBox_Creation = new QComboBox(this);
    ComboBox_Creation->addItem(QStringLiteral("خريد دارايي"), 1);
    ComboBox_Creation->addItem(QStringLiteral("دريافت از انبار دارايي ثابت"), 2);
    ComboBox_Creation->addItem(QStringLiteral("دريافت از شركتهاي گروه"), 4);
    CheckBox_IsExploit = new QCheckBox(QStringLiteral("تاريخ بهره برداري :"), this);

    AclSelectGroup = fPickerAction("AclSelectGroup", [this] {
        QString name;
        if (fAssPickGroup(this, vGroup, name)) Edit_NameGroup->setText(name);
    });
    AclSelectPlace = fPickerAction("AclSelectPlace", [this] {
        QString name, center;
        QVariant group;
        if (!fAssPickPlace(this, vPlace, name, vCostCenter, center, group)) return;
        Edit_NamePlace->setText(name);
        Edit_NameCostCenter->setText(center);
        vResponsible = QVariant();
        Edit_NameResponsible->clear();
    });
    AclSelectResponsible = fPickerAction("AclSelectResponsible", [this] {
        QVariant kind, group;
        const SqlStatement custodians = fAssPlaceCustodiansCondition(vPlace.toInt());
        fAssPickFormal(this, QStringLiteral("لیست اشخاص"), custodians.sql, custodians.values, vResponsible,
                       kind, group, Edit_NameResponsible);
    });
    AclSelectGrantee = fPickerAction("AclSelectGrantee", [this] {
        QVariant recNo, kind, group;
        if (!fAssPickFormal(this, QStringLiteral("لیست اشخاص"), QStringLiteral(" And StateFormal In (2, 3)"),
                            {}, recNo, kind, group, Edit_NameGrantee))
            return;
        vGranteePersona = kind.toInt() == 2 ? recNo : QVariant();
        vGranteeCompany = kind.toInt() == 3 ? recNo : QVariant();
    });
    AclSelectProject = fPickerAction("AclSelectProject", [this] {
        QVariant kind, group;
        fAssPickFormal(this, QStringLiteral("لیست تفضیلی ها"), QStringLiteral(" And StateFormal = 5"), {},
                       vProject, kind, group, Edit_NameProject);
    });
    AclSelectSeller = fPickerAction("AclSelectSeller", [this] {
        QVariant recNo, kind, group;
        if (!fAssPickFormal(this, QStringLiteral("لیست اشخاص"), QStringLiteral(" And StateFormal In (2, 3)"),
                            {}, recNo, kind, group, Edit_NameSeller))
            return;
        vPersona = kind.toInt() == 2 ? recNo : QVariant();
        vCompany = kind.toInt() == 3 ? recNo : QVariant();
    });

    auto *fields = new QGroupBox(this);
    auto *g = new QGridLayout(fields);
    int r = 0, c = 0;
    const auto addLabelled = [&](QWidget *label, QWidget *field, QAction *picker = nullptr) {
        g->addWidget(label, r, c * 3);
        g->addWidget(field, r, c * 3 + 1);
        if (picker) {
            auto *button = new QToolButton(this);
            button->setDefaultAction(picker);
            g->addWidget(button, r, c * 3 + 2);
        }
        if (++c == 3) {
            c = 0;
            ++r;
        }
    };
    const auto add = [&](const QString &label, QWidget *field, QAction *picker = nullptr) {
        addLabelled(new QLabel(label), field, picker);
    };
    // The group's method and rate beside it, whenever the group changes.
    Edit_Method = fAssShown(this);
    Edit_Method->setPlaceholderText(QStringLiteral("نرخ و روش"));
    connect(Edit_NameGroup, &QLineEdit::textChanged, this, [this] { pShowMethod(); });
    auto *group = new QWidget(this);
    auto *groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(Edit_NameGroup, 1);
    groupRow->addWidget(Edit_Method);
    add(QStringLiteral("گروه دارايي :"), group, AclSelectGroup);
    add(QStringLiteral("محل استقرار :"), Edit_NamePlace, AclSelectPlace);
    add(QStringLiteral("مرکز مسئوليت :"), Edit_NameCostCenter);
    add(QStringLiteral("جمعدار :"), Edit_NameResponsible, AclSelectResponsible);
    add(QStringLiteral("تحويل گيرنده :"), Edit_NameGrantee, AclSelectGrantee);
    add(QStringLiteral("فعالیت:"), Edit_NameProject, AclSelectProject);
    add(QStringLiteral("وضعيت دارايي :"), ComboBox_Status);
    add(QStringLiteral("روش ايجاد :"), ComboBox_Creation);
    add(QStringLiteral("عنوان دارايي :"), MyEdit_NameAsset);
    addLabelled(fAssPlaqueLabel(this, QStringLiteral("شماره پلاک :"), MyEdit_NoPlaque, false, 3500),
                MyEdit_NoPlaque);
    addLabelled(fAssPlaqueLabel(this, QStringLiteral("پلاک فرعي :"), MyEdit_NoSecPlaque, true, 3500),
                MyEdit_NoSecPlaque);
    add(QStringLiteral("بارکد :"), MyEdit_BarCode);
    add(QStringLiteral("فروشنده :"), Edit_NameSeller, AclSelectSeller);
    add(QStringLiteral("شماره خريد :"), MyEdit_BuyNo);
    add(QStringLiteral("تلفن :"), MyEdit_Tel);
    add(QStringLiteral("آدرس :"), MyEdit_Address);
    add(QStringLiteral("تاريخ خريد :"), MyEdit_ReceiptDate);
    g->addWidget(CheckBox_IsExploit, r, c * 3);
    g->addWidget(MyEdit_ExploitDate, r, c * 3 + 1);
    if (++c == 3) {
        c = 0;
        ++r;
    }
    add(QStringLiteral("تاريخ محاسبه استهلاک :"), MyEdit_CalculationDate);
    add(QStringLiteral("تاريخ آخرين محاسبه استهلاک :"), Edit_StabilizationDate);
    add(QStringLiteral("قيمت تمام شده :"), MyEdit_Total);
    add(QStringLiteral("استهلاک انباشته :"), MyEdit_DepStock);
    add(QStringLiteral("ارزش دفتري :"), MyEdit_PricePaper);
    add(QStringLiteral("ارزش اسقاط :"), MyEdit_MaxPricePaper);

    AclImport = fAddAction("AclImport", QStringLiteral("ورود از اکسل"), [this] {
        if (vShowExcelHelp) {
            vShowExcelHelp = false;
            if (fMsgYesNo(QStringLiteral("دریافت قالب پیش فرض ورودی از اکسل؟")) == mrYes)
                ClrExcelImport::pOfferTemplate(
                    this, fAssImportColumns(),
                    QStringLiteral(" تمام ستون هاي اکسل بايد به صورت عدد وبدون کاراکتراضافه ذخيره شود."), {},
                    QStringLiteral("استقرار دارایی ثابت"));
        }
        const QString path = fOpenFileDialog(this, QStringLiteral("ورود از اکسل"), FileFilter::fWorkbook());
        if (!path.isEmpty()) pImport(path);
    });
    AclFurtherInfo = fAddAction("AclFurtherInfo", QStringLiteral("اطلاعات تکميلي"), [this] {
        if (!fAsset()) return;
        TForm_Ass_FurtherInfo info(this);
        info.pManagerForm(ADO_Asset);
        fShowFormModal(info);
        info.pManagerForm(nullptr);
        if (info.vSaved) {
            pReadList();
            ADO_Asset->locate(vKeyFields, {info.vSavedAsset});
            AclSearchExecute();
        }
    });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Asset, MyDBGrid_Asset, windowTitle(), windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclImport, AclFurtherInfo, AclFirst,
                         AclBack, AclNext, AclLast, AclExportTo, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Asset, 1);
    layout->addWidget(fields);
    addEditControls({ComboBox_Status, ComboBox_Creation, MyEdit_NameAsset, MyEdit_NoPlaque,
                     MyEdit_NoSecPlaque, MyEdit_BarCode, MyEdit_BuyNo, MyEdit_Tel, MyEdit_Address,
                     MyEdit_ReceiptDate, CheckBox_IsExploit, MyEdit_ExploitDate, MyEdit_Total,
                     MyEdit_DepStock, MyEdit_MaxPricePaper});
    addBrowseControls({MyDBGrid_Asset});
    for (const auto &[field, picker] : {std::pair<QWidget *, QAction *>{Edit_NameGroup, AclSelectGroup},
                                        {Edit_Method, AclSelectGroup},
                                        {Edit_NamePlace, AclSelectPlace},
                                        {Edit_NameResponsible, AclSelectResponsible},
                                        {Edit_NameGrantee, AclSelectGrantee},
                                        {Edit_NameProject, AclSelectProject},
                                        {Edit_NameSeller, AclSelectSeller}})
        pAssKeyF7(field, picker);
    for (QAction *picker : {AclSelectGroup, AclSelectPlace, AclSelectResponsible, AclSelectGrantee,
                            AclSelectProject, AclSelectSeller, AclImport})
        connect(AclOk, &QAction::enabledChanged, picker, &QAction::setEnabled);
    connect(AclOk, &QAction::enabledChanged, AclFurtherInfo,
            [this](bool editing) { AclFurtherInfo->setEnabled(!editing && fAsset()); });
    connect(CheckBox_IsExploit, &QCheckBox::toggled, this, [this] { pCalculationDate(); });
    connect(MyEdit_ExploitDate, &QLineEdit::editingFinished, this, [this] { pCalculationDate(); });
    // A new cost starts the book value again without depreciation brought in; depreciation brought in
    // lowers it and may not reach the cost.
    connect(MyEdit_Total, &QLineEdit::textEdited, this, [this] {
        MyEdit_DepStock->clear();
        MyEdit_PricePaper->setText(MyEdit_Total->text());
    });
    connect(MyEdit_DepStock, &QLineEdit::editingFinished, this, [this] {
        if (MyEdit_DepStock->text().isEmpty() || MyEdit_DepStock->isReadOnly()) return;
        const Money cost = fAssMoney(MyEdit_Total->MainValue());
        const Money brought = fAssMoney(MyEdit_DepStock->MainValue());
        if (brought >= cost) {
            MyEdit_DepStock->blockSignals(true);
            pMsgError(QStringLiteral("استهلاک انباشته نباید از قیمت تمام شده بیشتر باشد"));
            MyEdit_DepStock->blockSignals(false);
            MyEdit_DepStock->setFocus();
            return;
        }
        MyEdit_PricePaper->setText(fAssWhole(cost - brought));
    });
    pOpenAssEstablishments(*ADO_Asset);
    setDataSet(ADO_Asset);
    Edit_StabilizationDate->setText(fAssEstablishmentDate());
    resize(1300, 720);
    AclSearchExecute();
}

TForm_Ass_AssetStab::~TForm_Ass_AssetStab()
{
    setDataSet(nullptr);
}

QAction *TForm_Ass_AssetStab::fPickerAction(const char *name, const std::function<void()> &run)
{
    QAction *action = fAddAction(name, QStringLiteral("..."), run, {});
    action->setIconText(QStringLiteral("..."));
    return action;
}

int TForm_Ass_AssetStab::fAsset() const
{
    return ADO_Asset->isOpen() && !ADO_Asset->isEmpty() ? ADO_Asset->value(QStringLiteral("DRecNo")).toInt()
                                                        : 0;
}

void TForm_Ass_AssetStab::pCalculationDate()
{
    if (!fEditing()) return;
    if (!CheckBox_IsExploit->isChecked()) {
        MyEdit_ExploitDate->clear();
        MyEdit_CalculationDate->clear();
        return;
    }
    if (fValidSolarDate(MyEdit_ExploitDate->text()))
        MyEdit_CalculationDate->setText(fAssStabCalculationDate(MyEdit_ExploitDate->text()));
}

void TForm_Ass_AssetStab::AclClearExecute()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e != Edit_StabilizationDate && e->parent() != MyDBGrid_Asset &&
            !e->objectName().startsWith(QLatin1String("qt_")))
            e->clear();
    CheckBox_IsExploit->setChecked(false);
    vGroup = vPlace = vCostCenter = vResponsible = vGranteePersona = vGranteeCompany = vProject = vPersona =
        vCompany = QVariant();
}

void TForm_Ass_AssetStab::AclFetchExecute()
{
    AclClearExecute();
    const DataSet &d = *ADO_Asset;
    const auto text = [&d](const char *field) { return d.asString(QLatin1String(field)); };
    const auto amount = [&d](const char *field) {
        return fAssWhole(fAssMoney(d.asString(QLatin1String(field))));
    };
    Edit_NameGroup->setText(text("NameGroup"));
    Edit_NamePlace->setText(text("NamePlace"));
    Edit_NameCostCenter->setText(text("NameCostCenter"));
    Edit_NameResponsible->setText(text("NameResponsible"));
    Edit_NameGrantee->setText(text("NameGrantee"));
    Edit_NameProject->setText(text("NameProject"));
    Edit_NameSeller->setText(text("NameFormal"));
    ComboBox_Status->setCurrentIndex(
        std::max(0, ComboBox_Status->findData(d.value(QStringLiteral("Status")).toInt())));
    ComboBox_Creation->setCurrentIndex(
        std::max(0, ComboBox_Creation->findData(d.value(QStringLiteral("Creation")).toInt())));
    MyEdit_NameAsset->setText(text("NameAsset"));
    MyEdit_NoPlaque->setText(text("NoPlaque"));
    MyEdit_NoSecPlaque->setText(text("NoSecPlaque"));
    MyEdit_BarCode->setText(text("BarCode"));
    MyEdit_BuyNo->setText(d.value(QStringLiteral("Qty")).toInt() ? text("Qty") : QString());
    MyEdit_Tel->setText(text("Tel"));
    MyEdit_Address->setText(text("Address"));
    MyEdit_ReceiptDate->setText(text("ReceiptDate"));
    CheckBox_IsExploit->setChecked(d.value(QStringLiteral("IsExploit")).toInt() == 1);
    MyEdit_ExploitDate->setText(text("ExploitDate"));
    MyEdit_CalculationDate->setText(text("CalculationDate"));
    MyEdit_Total->setText(amount("Total"));
    MyEdit_DepStock->setText(amount("DepStock"));
    MyEdit_PricePaper->setText(fAssWhole(fAssMoney(d.asString(QStringLiteral("Total"))) -
                                         fAssMoney(d.asString(QStringLiteral("DepStock")))));
    MyEdit_MaxPricePaper->setText(amount("MaxPricePaper"));
    const auto value = [&d](const char *field) { return d.value(QLatin1String(field)); };
    vGroup = value("RNGroup");
    vPlace = value("RNPlace");
    vCostCenter = value("RNCostCenter");
    vResponsible = value("RNResponsible");
    vGranteePersona = value("RNGranteePersona");
    vGranteeCompany = value("RNGranteeCompany");
    vProject = value("RNProject");
    vPersona = value("RNPersona");
    vCompany = value("RNCompany");
    pShowMethod();
}

void TForm_Ass_AssetStab::pShowMethod()
{
    const AssGroupRule rule = fAssGroupRule(fAssOrNull(vGroup).toInt());
    Edit_Method->setText(pAssDepCaption(rule.style, rule.value));
}

void TForm_Ass_AssetStab::AclNewExecute()
{
    // A new entry keeps the references of the one before.
    const QVariantList kept{vGroup,          vPlace,          vCostCenter, vResponsible,
                            vGranteePersona, vGranteeCompany, vProject};
    const QStringList names{Edit_NameGroup->text(),      Edit_NamePlace->text(),
                            Edit_NameCostCenter->text(), Edit_NameResponsible->text(),
                            Edit_NameGrantee->text(),    Edit_NameProject->text()};
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vGroup = kept[0], vPlace = kept[1], vCostCenter = kept[2], vResponsible = kept[3],
    vGranteePersona = kept[4], vGranteeCompany = kept[5], vProject = kept[6];
    Edit_NameGroup->setText(names[0]);
    Edit_NamePlace->setText(names[1]);
    Edit_NameCostCenter->setText(names[2]);
    Edit_NameResponsible->setText(names[3]);
    Edit_NameGrantee->setText(names[4]);
    Edit_NameProject->setText(names[5]);
    CheckBox_IsExploit->setChecked(true);
    MyEdit_NoPlaque->setReadOnly(Session.AssStylePlaque > 1);
    MyEdit_NoSecPlaque->setReadOnly(Session.AssStyleSecPlaque > 1);
    fSetFocus(MyEdit_NameAsset);
}

void TForm_Ass_AssetStab::AclEditExecute()
{
    if (!fAsset()) return;
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    MyEdit_NoPlaque->setReadOnly(Session.AssStylePlaque > 1);
    MyEdit_NoSecPlaque->setReadOnly(Session.AssStyleSecPlaque > 1);
}

QVariantMap TForm_Ass_AssetStab::fEstablishment() const
{
    QVariantMap a;
    a[QStringLiteral("RecNo")] = vNew ? 0 : ADO_Asset->value(QStringLiteral("RecNo")).toInt();
    a[QStringLiteral("DRecNo")] = vNew ? 0 : fAsset();
    a[QStringLiteral("RNGroup")] = fAssOrNull(vGroup);
    a[QStringLiteral("RNPlace")] = fAssOrNull(vPlace);
    a[QStringLiteral("RNCostCenter")] = fAssOrNull(vCostCenter);
    a[QStringLiteral("RNResponsible")] = fAssOrNull(vResponsible);
    a[QStringLiteral("RNGranteePersona")] = fAssOrNull(vGranteePersona);
    a[QStringLiteral("RNGranteeCompany")] = fAssOrNull(vGranteeCompany);
    a[QStringLiteral("RNProject")] = fAssOrNull(vProject);
    a[QStringLiteral("RNPersona")] = fAssOrNull(vPersona);
    a[QStringLiteral("RNCompany")] = fAssOrNull(vCompany);
    a[QStringLiteral("RNInventory")] = ComboBox_Status->currentData();
    a[QStringLiteral("NoDeliver")] = ComboBox_Creation->currentData();
    a[QStringLiteral("NameAsset")] = MyEdit_NameAsset->text().trimmed();
    a[QStringLiteral("NoPlaque")] = MyEdit_NoPlaque->text();
    a[QStringLiteral("NoSecPlaque")] = MyEdit_NoSecPlaque->text();
    a[QStringLiteral("BarCode")] = MyEdit_BarCode->text();
    a[QStringLiteral("Qty")] = MyEdit_BuyNo->text();
    a[QStringLiteral("Tel")] = MyEdit_Tel->text();
    a[QStringLiteral("Address")] = MyEdit_Address->text();
    a[QStringLiteral("ReceiptDate")] = MyEdit_ReceiptDate->text();
    a[QStringLiteral("IsExploit")] = CheckBox_IsExploit->isChecked() ? 1 : 0;
    a[QStringLiteral("ExploitDate")] = MyEdit_ExploitDate->text();
    a[QStringLiteral("CalculationDate")] = MyEdit_CalculationDate->text();
    a[QStringLiteral("Total")] = MyEdit_Total->MainValue();
    a[QStringLiteral("DepStock")] = MyEdit_DepStock->MainValue();
    a[QStringLiteral("MaxPricePaper")] = MyEdit_MaxPricePaper->MainValue();
    return a;
}

void TForm_Ass_AssetStab::showEvent(QShowEvent *event)
{
    vShowExcelHelp = true;
    TForm_Ass_DocumentForm::showEvent(event);
}

void TForm_Ass_AssetStab::pSave()
{
    pCalculationDate();
    vSavedAsset = fAssSaveEstablishment(fEstablishment(), fEditVersion()).asset;
}

QVariantList TForm_Ass_AssetStab::fSavedKey() const
{
    return {vSavedAsset ? vSavedAsset : fAsset()};
}

void TForm_Ass_AssetStab::AclDeleteExecute()
{
    pDeleteDocument(fAsset(), pAssDeleteEstablishment);
}

void TForm_Ass_AssetStab::pImport(const QString &path)
{
    if (fEditing()) AclUndoExecute();
    int saved = 0;
    QStringList report;
    QString error;
    if (!fAssImportEstablishments(path, saved, report, error)) {
        pMsgInfo(error);
        return;
    }
    pReadList();
    AclSearchExecute();
    if (report.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقيت وارد سيستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عمليات ورود اطلاعات با خطاهايي همراه بوده است"),
                                     report.join(u'\n'), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

void pRegisterAssStabForms()
{
    Registry::pRegisterFormClass<TForm_Ass_AssetStab>("TForm_Ass_AssetStab");
}
