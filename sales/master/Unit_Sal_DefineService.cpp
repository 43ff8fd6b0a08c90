#include "master/Unit_Sal_DefineService.h"

#include "Unit_Clr_ListForm.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineServiceData.h"
#include "master/Unit_Sal_GroupTreeData.h"
#include "master/Unit_Sal_MasterListData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>
#include <QToolButton>

TForm_Sal_DefineService::TForm_Sal_DefineService(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineService"));
    setWindowTitle(QStringLiteral("تعريف خدمات"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineService");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3053, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3054, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 3055, QStringLiteral("حذف"));

    ADO_DefineService = new DataSet(this);
    MyEdit_GroupCode = new TMyEdit(this);
    MyEdit_GroupCode->setObjectName(QStringLiteral("MyEdit_GroupCode"));
    MyEdit_GroupCode->setReadOnly(true);
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(36);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(150);
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setMaxLength(100);
    MyEdit_NameEN->SetEnterLanguage(TLanguage::EN);
    ComboBox_Scruple = new QComboBox(this);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    // The list to a workbook, under right 30.
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("لیست خدمات");
        if (fEditing() || !fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo window(this);
        window.AddFieldToLisBox(ADO_DefineService, MyDBGrid_DefineService, title, title);
        fShowFormModal(window);
    });
    AclSelectGroup = fAddAction("AclSelectGroup", QStringLiteral("تخصيص اتوماتيک کد خدمات"),
                                [this] { AclSelectGroupExecute(); });
    // A used service keeps its name, but for a user who may retitle what is in use (right 36).
    Acl_Allow_Edit_For_Supporters = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
        [this] {
            if (!fEditing() || fAccessDenied(QStringLiteral("ویرایش عنوان"), 36, 0, true)) return;
            MyEdit_Name->setReadOnly(false);
        },
        QKeySequence(Qt::SHIFT | Qt::Key_F12));
    // The units of measure of the company in table order; an entry's data is its key.
    for (const IdName &unit : fSalServiceUnits())
        ComboBox_Scruple->addItem(unit.name, unit.key);

    MyDBGrid_DefineService = fListGrid(ADO_DefineService,
                                       {{QStringLiteral("ServiceCode"), QStringLiteral("کد خدمات")},
                                        {QStringLiteral("ServiceName"), QStringLiteral("نام خدمات")},
                                        {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                        {QStringLiteral("GroupName"), QStringLiteral("نام گروه خدمات")},
                                        {QStringLiteral("KindServiceName"), QStringLiteral("نوع خدمت")}},
                                       this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclExportTo, AclExit});
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_Code, 2);
    code->addWidget(MyEdit_GroupCode, 1);
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectGroup);
    code->addWidget(pick);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد خدمات :"), code);
    fields->addRow(QStringLiteral("عنوان خدمات :"), MyEdit_Name);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    fields->addRow(QStringLiteral("واحد سنجش :"), ComboBox_Scruple);
    fields->addRow(QString(), CheckBox_Active);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_DefineService, 1);

    vFields.bindText(MyEdit_Name, QStringLiteral("ServiceName"));
    vFields.bindText(MyEdit_NameEN, QStringLiteral("ServiceNameEN"));
    vFields.bindLookup(ComboBox_Scruple, QStringLiteral("RNScruple"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    addEditControls({MyEdit_Code, MyEdit_Name, MyEdit_NameEN, ComboBox_Scruple, CheckBox_Active, pick});
    addBrowseControls({MyDBGrid_DefineService});
    setDataSet(ADO_DefineService);
    resize(860, 600);
    CADO_DefineObject();
    ADO_DefineService->last();
    AclSearchExecute();
}

TForm_Sal_DefineService::~TForm_Sal_DefineService()
{
    MyDBGrid_DefineService->SetDataSource(nullptr);
    setDataSet(nullptr);
}

void TForm_Sal_DefineService::pSetKindService(int kind)
{
    vKindService = kind;
    CADO_DefineObject();
    ADO_DefineService->last();
    AclSearchExecute();
}

void TForm_Sal_DefineService::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_DefineService);
}

bool TForm_Sal_DefineService::CADO_DefineObject()
{
    // The services whose group has the window's kind; one without a group, or in a group without a kind,
    // shows in every window.
    try {
        ADO_DefineService->close();
        const SqlStatement services = fSalServiceRows(vKindService);
        ADO_DefineService->setSql(services.sql, services.values);
        ADO_DefineService->setUniqueTable(QStringLiteral("Sal.Tbl_DefineService"));
        ADO_DefineService->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Sal_DefineService::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    // Services are made and deleted in the primary company only.
    if (!Session.CompanyIsPrimary) {
        AclNew->setEnabled(false);
        AclDelete->setEnabled(false);
    }
    AclSelectGroup->setEnabled(false);
}

// The code shows as the group's part and the running number after it.
void TForm_Sal_DefineService::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_DefineService->value(QStringLiteral("RecNo")).toInt();
    vRefGroup = ADO_DefineService->value(QStringLiteral("RefGroup")).toInt();
    vCodeGroup = ADO_DefineService->asString(QStringLiteral("GroupCode"));
    const QString serviceCode = ADO_DefineService->asString(QStringLiteral("ServiceCode"));
    const qsizetype n = serviceCode.startsWith(vCodeGroup) ? vCodeGroup.size() : 0;
    MyEdit_GroupCode->setText(serviceCode.left(n));
    MyEdit_Code->setText(serviceCode.mid(n));
}

void TForm_Sal_DefineService::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    vRefGroup = 0;
    vCodeGroup.clear();
    MyEdit_GroupCode->clear();
    MyEdit_Code->clear();
}

void TForm_Sal_DefineService::AclNewExecute()
{
    vUseObject = false;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclSelectGroup->setEnabled(true);
    fSetFocus(MyEdit_Code);
}

void TForm_Sal_DefineService::AclEditExecute()
{
    if (ADO_DefineService->isEmpty() || fVerbDenied(Verb::Edit)) return;
    const QString use = fSalMasterUse(QStringLiteral("Service"), vRecNo);
    vUseObject = !use.isEmpty();
    if (vUseObject) pMsgInfo(use);
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // An edited service stays in its group, so its code keeps the group's part.
    AclSelectGroup->setEnabled(false);
    pLockUsed();
    fSetFocus(vUseObject ? static_cast<QWidget *>(MyEdit_NameEN) : MyEdit_Code);
}

void TForm_Sal_DefineService::pLockUsed()
{
    MyEdit_Code->setReadOnly(vUseObject);
    MyEdit_Name->setReadOnly(vUseObject);
    ComboBox_Scruple->setEnabled(!vUseObject);
}

bool TForm_Sal_DefineService::fInUse()
{
    const QString use = fSalMasterUse(QStringLiteral("Service"), vRecNo);
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

int TForm_Sal_DefineService::fNumberLength() const
{
    return fSalServiceCodeLength(MyEdit_GroupCode->text()) - int(MyEdit_GroupCode->text().size());
}

void TForm_Sal_DefineService::AclSelectGroupExecute()
{
    if (!fEditing() || !vNew) return;
    if (vKindService != 1 && vKindService != 2) {
        pMsgEnter(QStringLiteral("نوع خدمات"));
        return;
    }
    // The groups of the window's kind under the root; services go into groups without sub-groups.
    TForm_Main_TreeView picker(this);
    picker.setWindowTitle(QStringLiteral("گروه بندي خدمات"));
    picker.pConfTreeView(
        {"Sal.Tbl_GroupService",
         "RecNo",
         "GroupName",
         "RNChild",
         {},
         fSalServiceGroupsTail(),
         "GroupCode"},
        [](const QString &key) {
            if (!fSalGroupHasChildren(QStringLiteral("Sal.Tbl_GroupService"), key.toInt())) return false;
            pMsgError(QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است."));
            return true;
        },
        {vKindService});
    picker.pSetParam(QStringLiteral("GroupCode"), QStringLiteral("کد گروه"));
    fShowFormModal(picker);
    // Only a confirmed choice counts.
    if (!picker.vSelected) return;
    fTakeGroup(picker.fValue(QStringLiteral("RecNo")).toInt());
}

bool TForm_Sal_DefineService::fTakeGroup(int group)
{
    SalServiceGroupCode read;
    if (!fSalServiceGroupCode(group, &read)) return false;
    const QString groupCode = read.groupCode;
    if (read.nextCode.isNull()) {
        pMsgError(QStringLiteral("کد خدمات در این گروه به پایان رسیده است."));
        return false;
    }
    vRefGroup = group;
    vCodeGroup = groupCode;
    MyEdit_GroupCode->setText(groupCode);
    MyEdit_Code->setText(read.nextCode.toString().mid(groupCode.size()));
    fSetFocus(MyEdit_Name);
    return true;
}

bool TForm_Sal_DefineService::fErrorInsert()
{
    // Without a chosen unit, the company's unit of measure kind 5.
    if (ComboBox_Scruple->currentIndex() < 0) {
        const QString unit = fSalDefaultServiceUnit();
        if (!unit.isEmpty()) ComboBox_Scruple->setCurrentIndex(ComboBox_Scruple->findData(unit.toInt()));
    }
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    MyEdit_Code->setText(MyEdit_Code->text().trimmed());
    if (vNew && (vRefGroup == 0 || MyEdit_Code->text().isEmpty())) {
        AclSelectGroupExecute();
        if (vRefGroup == 0 || MyEdit_Code->text().isEmpty()) {
            if (vKindService == 1 || vKindService == 2) pMsgEnter(QStringLiteral("گروه خدمات"));
            return true;
        }
    }
    if (const int length = fNumberLength(); MyEdit_Code->text().size() != length) {
        pMsgDigitFormat(QString::number(length));
        fSetFocus(MyEdit_Code);
        return true;
    }
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان خدمات"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (vKindService < 0 || vKindService > 2) {
        pMsgEnter(QStringLiteral("نوع خدمات"));
        return true;
    }
    if (ComboBox_Scruple->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("واحد سنجش"));
        fSetFocus(ComboBox_Scruple);
        return true;
    }
    return false;
}

void TForm_Sal_DefineService::pSave()
{
    try {
        vSavedRecNo = fSalSaveService({vNew ? 0 : vRecNo, vKindService, vRefGroup,
                                       QString(MyEdit_GroupCode->text() + MyEdit_Code->text()), MyEdit_Name->text(),
                                       MyEdit_NameEN->text().trimmed(), ComboBox_Scruple->currentData(),
                                       CheckBox_Active->isChecked() ? 1 : 0, fEditVersion()});
    } catch (const SqlError &e) {
        // Another service of the company holds the code or the name (spaces aside): the unique indexes.
        for (const auto &[index, word, box] :
             {std::tuple{"tbl_defineservice_code", QStringLiteral("کد خدمات"), MyEdit_Code},
              std::tuple{"tbl_defineservice_name", QStringLiteral("نام خدمات"), MyEdit_Name}}) {
            if (!fIsUniqueViolation(e.text, index)) continue;
            pMsgDuplicate(word);
            fSetFocus(box);
            throw ActionAborted();
        }
        throw;
    }
}

void TForm_Sal_DefineService::pDelete()
{
    pSalDeleteService(vRecNo);
}

QVariantList TForm_Sal_DefineService::fSavedKey() const
{
    return {vSavedRecNo};
}
