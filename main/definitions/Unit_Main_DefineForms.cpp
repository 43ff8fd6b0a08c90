#include "definitions/Unit_Main_DefineForms.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DefineCodings.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
const QVariant NoInt(QMetaType(QMetaType::Int));
}

TForm_Main_DefineForms::TForm_Main_DefineForms(QWidget *parent, int refForm)
    : TFormBase(parent), RefForm(refForm)
{
    setObjectName(QStringLiteral("Form_Main_DefineForms"));
    setWindowTitle(
        QStringLiteral(" معرفی آیتم های فرآیند کدینگی  ") +
        fSqlValue(QStringLiteral("SELECT ctTitle FROM Main.Tbl_CodingTypes WHERE ID = ?"), {RefForm}));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("ID")};
    pSetRight(Verb::New, 766);
    pSetRight(Verb::Edit, 767);
    pSetRight(Verb::Delete, 768);

    ADO_DefineForms = new DataSet(this);
    ADO_DefineForms->setObjectName(QStringLiteral("ADO_DefineForms"));
    ADO_DefineForms->setSql(
        // Each item with the version its save sends back (fEditVersion).
        QStringLiteral("SELECT i.*, b.FarsiBehoof, b.AgentType, b.BehoofType, b.INType, b.BehoofTypeIndex,"
                       " b.INTypeIndex, ") +
            fRecordVersionSql(QStringLiteral("fee.formitem"), QStringLiteral("i.Company"),
                              {QStringLiteral("i.ID")}) +
            QStringLiteral(" FROM Main.Tbl_FormItems i JOIN dbo.View_Fee_ListBehoof b"
                           " ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof"
                           " WHERE i.RefForm = ? AND i.Company = ? ORDER BY i.fOrder, i.ID"),
        {RefForm, Session.CompanyCode});

    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto check = [this](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    ComboBox_Behoof = combo("ComboBox_Behoof");
    ComboBox_Parent = combo("ComboBox_Parent");
    MyEdit_Order = new TMyEdit(this);
    MyEdit_Order->setObjectName(QStringLiteral("MyEdit_Order"));
    MyEdit_Order->setValidator(new QIntValidator(0, 999999, MyEdit_Order));
    CheckBox_Mandatory = check("CheckBox_Mandatory", QStringLiteral("اجباري"));
    CheckBox_LeadToFiat = check("CheckBox_LeadToFiat", QStringLiteral("منجر به صدور حکم شود"));
    CheckBox_Indicator = check("CheckBox_Indicator", QStringLiteral("شاخص محاسبه امتياز"));
    AclDefineBehoof = fAddAction("AclDefineBehoof", QStringLiteral("تعريف عوامل پرونده اي"),
                                 [this] { AclDefineBehoofExecute(); });
    AclFormul = fAddAction("AclFormul", QStringLiteral("فرمول"), [this] { AclFormulExecute(); });
    AclDefineBehoof->setEnabled(Registry::fHasHook(QStringLiteral("TForm_Fee_DefineBehoof.ShowForm")));
    AclFormul->setEnabled(Registry::fHasHook(QStringLiteral("TForm_Fee_DefineBehoofFormul.ShowForm")));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclFormul, AclExit});
    auto *item = new QHBoxLayout;
    item->addWidget(ComboBox_Behoof, 1);
    auto *defineBehoof = new QToolButton(this);
    defineBehoof->setDefaultAction(AclDefineBehoof);
    item->addWidget(defineBehoof);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CheckBox_Mandatory);
    flags->addWidget(CheckBox_LeadToFiat);
    flags->addWidget(CheckBox_Indicator);
    flags->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("آيتم :"), item);
    fields->addRow(QStringLiteral("ترتيب :"), MyEdit_Order);
    fields->addRow(QStringLiteral("فيلتر توسط :"), ComboBox_Parent);
    fields->addRow(flags);
    MyDBGrid_DefineForms = fListGrid(ADO_DefineForms,
                                     {{QStringLiteral("fOrder"), QStringLiteral("ترتيب")},
                                      {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان")},
                                      {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
                                      {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
                                      {QStringLiteral("INType"), QStringLiteral("نوع ورودي")}},
                                     this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_DefineForms, 1);

    vFields.bindLookup(ComboBox_Behoof, QStringLiteral("RefBehoof"));
    vFields.bindNumber(MyEdit_Order, QStringLiteral("fOrder"));
    vFields.bindLookup(ComboBox_Parent, QStringLiteral("RefParent"));
    vFields.bindSwitch(CheckBox_Mandatory, QStringLiteral("fMandatory"));
    vFields.bindSwitch(CheckBox_LeadToFiat, QStringLiteral("fLeadToFiat"));
    vFields.bindSwitch(CheckBox_Indicator, QStringLiteral("fIndicator"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_DefineForms});
    connect(ComboBox_Behoof, &QComboBox::currentIndexChanged, this, [this] { pShowFlags(); });

    pReadBehoofs();
    try {
        ADO_DefineForms->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadParents();
    setDataSet(ADO_DefineForms);
    resize(720, 540);
}

TForm_Main_DefineForms::~TForm_Main_DefineForms()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineForms::ShowForm(int refCodings)
{
    TForm_Main_DefineForms form(QApplication::activeWindow(), refCodings);
    form.exec();
}

// Each entry keeps its type and input kind, so the flags follow the choice.
void TForm_Main_DefineForms::pReadBehoofs()
{
    pFillLookup(ComboBox_Behoof,
                QStringLiteral(
                    "SELECT BehoofCode, FarsiBehoof, BehoofTypeIndex, INTypeIndex FROM Tbl_Fee_BehoofMaster"
                    " WHERE BehoofTypeIndex IN (0, 3) AND Company = ? AND AgentTypeIndex = 2"
                    " ORDER BY FarsiBehoof"),
                {Session.CompanyCode});
    try {
        QSqlQuery kinds = fOpenQuery(QStringLiteral("SELECT BehoofCode, BehoofTypeIndex, INTypeIndex FROM "
                                                    "Tbl_Fee_BehoofMaster WHERE Company = ?"),
                                     {Session.CompanyCode});
        while (kinds.next()) {
            const int at = ComboBox_Behoof->findData(kinds.value(0));
            if (at < 0) continue;
            ComboBox_Behoof->setItemData(at, kinds.value(1), Qt::UserRole + 1);
            ComboBox_Behoof->setItemData(at, kinds.value(2), Qt::UserRole + 2);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pShowFlags();
}

void TForm_Main_DefineForms::pReadParents()
{
    pFillLookup(
        ComboBox_Parent,
        QStringLiteral("SELECT i.ID, b.FarsiBehoof FROM Main.Tbl_FormItems i JOIN Tbl_Fee_BehoofMaster b"
                       " ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof"
                       " WHERE i.RefForm = ? AND i.Company = ? AND i.ID <> ? ORDER BY i.fOrder, i.ID"),
        {RefForm, Session.CompanyCode, vId});
}

void TForm_Main_DefineForms::pShowFlags()
{
    const int at = ComboBox_Behoof->currentIndex();
    const bool decree = at >= 0 && ComboBox_Behoof->itemData(at, Qt::UserRole + 1).toInt() == 0;
    const bool option = at >= 0 && ComboBox_Behoof->itemData(at, Qt::UserRole + 2).toInt() == 10;
    CheckBox_LeadToFiat->setVisible(decree);
    CheckBox_Indicator->setVisible(option);
}

void TForm_Main_DefineForms::AclFetchExecute()
{
    vId = ADO_DefineForms->value(QStringLiteral("ID")).toInt();
    pReadParents();
    TFormBase::AclFetchExecute();
    pShowFlags();
}

void TForm_Main_DefineForms::AclClearExecute()
{
    vId = 0;
    pReadParents();
    TFormBase::AclClearExecute();
    pShowFlags();
}

bool TForm_Main_DefineForms::fErrorInsert()
{
    if (FieldBinder::fLookupKey(ComboBox_Behoof).toInt() > 0) return false;
    pMsgEnter(QStringLiteral("آیتم"));
    fSetFocus(ComboBox_Behoof);
    return true;
}

bool TForm_Main_DefineForms::fInUse()
{
    if (fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_FormItemInUse(?, ?)::int"),
                  {Session.CompanyCode, vId}) != u"1")
        return false;
    pMsgError(QStringLiteral("عامل انتخابی در سیستم استفاده شده است و قابل حذف نمی باشد"));
    return true;
}

void TForm_Main_DefineForms::pSave()
{
    const int parent = FieldBinder::fLookupKey(ComboBox_Parent).toInt();
    const QString order = MyEdit_Order->text().trimmed();
    vId = fSavedServerKey(
        QStringLiteral("SELECT dbo.SP_Fee_SaveFormItem(?, ?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
        {Session.CompanyCode, vNew ? NoInt : QVariant(vId), RefForm,
         FieldBinder::fLookupKey(ComboBox_Behoof).toInt(), order.isEmpty() ? NoInt : QVariant(order.toInt()),
         parent > 0 ? QVariant(parent) : NoInt, CheckBox_Mandatory->isChecked() ? 1 : 0,
         !CheckBox_LeadToFiat->isHidden() && CheckBox_LeadToFiat->isChecked() ? 1 : 0,
         !CheckBox_Indicator->isHidden() && CheckBox_Indicator->isChecked() ? 1 : 0, fEditVersion()});
}

void TForm_Main_DefineForms::pDelete()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteFormItem(?, ?)"), {Session.CompanyCode, vId});
}

QVariantList TForm_Main_DefineForms::fSavedKey() const
{
    return {vId};
}

void TForm_Main_DefineForms::pReadList()
{
    ADO_DefineForms->close();
    ADO_DefineForms->open();
}

void TForm_Main_DefineForms::AclDefineBehoofExecute()
{
    Registry::fCallHook(QStringLiteral("TForm_Fee_DefineBehoof.ShowForm"), {1});
    pReadBehoofs();
    FieldBinder::pSetLookupKey(ComboBox_Behoof, ADO_DefineForms->isEmpty() || fEditing()
                                                    ? FieldBinder::fLookupKey(ComboBox_Behoof)
                                                    : ADO_DefineForms->value(QStringLiteral("RefBehoof")));
}

void TForm_Main_DefineForms::AclFormulExecute()
{
    if (ADO_DefineForms->isEmpty()) return;
    const QVariant item = ADO_DefineForms->value(QStringLiteral("ID"));
    Registry::fCallHook(QStringLiteral("TForm_Fee_DefineBehoofFormul.ShowForm"),
                        {item, RefForm, QStringLiteral("تعریف آیتم محاسباتی در فرآیند کدینگی")});
    pReadList();
    ADO_DefineForms->locate({QStringLiteral("ID")}, {item});
    AclSearchExecute();
}
