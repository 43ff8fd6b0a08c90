#include "macro/Unit_Mac_SetupMacro.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>

namespace {
constexpr int RightTemplates = 7079;

void pFill(QComboBox *box, const QList<MacroChoice> &choices)
{
    const QVariant key = FieldBinder::fLookupKey(box);
    box->clear();
    for (const MacroChoice &choice : choices)
        box->addItem(choice.Code + QStringLiteral(" - ") + choice.Name, choice.RecNo);
    FieldBinder::pSetLookupKey(box, key);
}

// The choices of the module that offers them; none while it is not part of the program.
template <typename Service> QList<MacroChoice> fChoices(typename Service::Choice choice, int parent = 0)
{
    Service *service = Registry::fService<Service>();
    if (!service) return {};
    try {
        return service->fChoices(choice, parent);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return {};
    }
}
} // namespace

TForm_Mac_SetupMacro::TForm_Mac_SetupMacro(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Mac_SetupMacro"));
    setWindowTitle(QStringLiteral("ساختار نرم افزار فراخوانی"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RowId")};

    ADO_SetupMacro = new DataSet(this);
    ADO_SetupMacro->setObjectName(QStringLiteral("ADO_SetupMacro"));
    // Every reference is joined on company and record number; the sales tables are read as the user.
    ADO_SetupMacro->setSql(
        QStringLiteral(
            "SELECT m.*, c.CodeCellar AS CodeCellarPro, c.NameCellar AS NameCellarPro, p.ProcessCode, "
            "p.ProcessName, f.FormCode, f.FormName, sm.MethodName, cc.NameCostCenter AS NameSaleCenter, "
            "ds.SiteName, sp.Name, sw.ShiftName, a.CodeActivity, a.NameActivity, st.CodeCostCenter, "
            "st.NameCostCenter, cu.CodeCellar AS CodeCellarUse, cu.NameCellar AS NameCellarUse"
            " FROM Tbl_Mac_SetupMacro m"
            " LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = m.Company AND c.RecNo = m.RefCellarPro"
            " LEFT JOIN Tbl_Clr_DefineCellar cu ON cu.Company = m.Company AND cu.RecNo = m.RefCellarUse"
            " LEFT JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = m.Company AND sp.RecNo = m.RefPeriod"
            " LEFT JOIN Tbl_Main_DefineShiftWork sw ON sw.Company = m.Company AND sw.RecNo = m.RefShift"
            " LEFT JOIN Tbl_Por_ProductionActivity a ON a.Company = m.Company AND a.RecNo = m.RefActivity"
            " LEFT JOIN Tbl_Acc_DefineCostCenter st ON st.Company = m.Company AND st.RecNo = m.RefStation"
            " LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = m.Company AND p.RecNo = m.RefProcess"
            " LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = m.Company AND f.RecNo = m.RefForm"
            " LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = m.Company AND sm.RecNo = m.RefSaleMethod"
            " LEFT JOIN Sal.Tbl_DefineSaleCenter sc ON sc.Company = m.Company AND sc.RecNo = m.RefSaleCenter"
            " LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = sc.Company AND cc.RecNo = sc.RefFormal"
            " LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = m.Company AND ds.RecNo = "
            "m.RefDeliverySite"
            " WHERE m.Company = ? AND m.UserID = ? ORDER BY m.RowId"),
        {Session.CompanyCode, Session.UserCode});

    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(1000);
    MyEdit_Separator = new TMyEdit(this);
    MyEdit_Separator->setObjectName(QStringLiteral("MyEdit_Separator"));
    MyEdit_Separator->setMaxLength(40);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsActive->setObjectName(QStringLiteral("CheckBox_IsActive"));
    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    ComboBox_Activity = combo("ComboBox_Activity");
    ComboBox_Station = combo("ComboBox_Station");
    ComboBox_Shift = combo("ComboBox_Shift");
    ComboBox_Period = combo("ComboBox_Period");
    ComboBox_CellarUse = combo("ComboBox_CellarUse");
    ComboBox_Process = combo("ComboBox_Process");
    ComboBox_Form = combo("ComboBox_Form");
    ComboBox_SaleCenter = combo("ComboBox_SaleCenter");
    ComboBox_SaleMethod = combo("ComboBox_SaleMethod");
    ComboBox_DeliverySite = combo("ComboBox_DeliverySite");
    ComboBox_CellarPro = combo("ComboBox_CellarPro");
    CheckBox_IsUsePor = new QCheckBox(QStringLiteral("اعمال فرایند تولید"), this);
    CheckBox_IsUsePor->setObjectName(QStringLiteral("CheckBox_IsUsePor"));
    CheckBox_IsUseClr = new QCheckBox(QStringLiteral("اعمال فرایند انبار"), this);
    CheckBox_IsUseClr->setObjectName(QStringLiteral("CheckBox_IsUseClr"));
    CheckBox_IsUseSal = new QCheckBox(QStringLiteral("اعمال فرایند فروش"), this);
    CheckBox_IsUseSal->setObjectName(QStringLiteral("CheckBox_IsUseSal"));

    MyDBGrid_SetupMacro = fListGrid(ADO_SetupMacro,
                                    {{QStringLiteral("RowId"), QStringLiteral("کد")},
                                     {QStringLiteral("Title"), QStringLiteral("عنوان")},
                                     {QStringLiteral("NameActivity"), QStringLiteral("مبنای تولید")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("ايستگاه")},
                                     {QStringLiteral("ProcessName"), QStringLiteral("فرایند فروش")},
                                     {QStringLiteral("FormName"), QStringLiteral("فرم فروش")},
                                     {QStringLiteral("NameCellarPro"), QStringLiteral("انبار")},
                                     {QStringLiteral("NameSaleCenter"), QStringLiteral("مرکز فروش")},
                                     {QStringLiteral("MethodName"), QStringLiteral("نحوه فروش")},
                                     {QStringLiteral("SiteName"), QStringLiteral("مکان تحويل")}},
                                    this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    auto *title = new QHBoxLayout;
    title->addWidget(MyEdit_Title, 1);
    title->addWidget(CheckBox_IsActive);
    fields->addRow(QStringLiteral("عــنـــــوان :"), title);
    // The production process's choices beside the sales process's, so the window fits the screen.
    auto *production = new QFormLayout;
    production->addRow(QStringLiteral("مبنای تولید :"), ComboBox_Activity);
    production->addRow(QStringLiteral("ايستگاه:"), ComboBox_Station);
    production->addRow(QStringLiteral("نام شيفت:"), ComboBox_Shift);
    production->addRow(QStringLiteral("دوره مالی :"), ComboBox_Period);
    production->addRow(QStringLiteral("انبار مواد اولیه:"), ComboBox_CellarUse);
    production->addRow(QStringLiteral("انبار محصولات تولیدی/بازرگانی:"), ComboBox_CellarPro);
    auto *sale = new QFormLayout;
    sale->addRow(QStringLiteral("فرایند فروش:"), ComboBox_Process);
    sale->addRow(QStringLiteral("فرم فروش:"), ComboBox_Form);
    sale->addRow(QStringLiteral("مرکز فروش :"), ComboBox_SaleCenter);
    sale->addRow(QStringLiteral("نحوه فروش :"), ComboBox_SaleMethod);
    sale->addRow(QStringLiteral("مکان تحويل :"), ComboBox_DeliverySite);
    auto *processes = new QHBoxLayout;
    processes->addLayout(production, 1);
    processes->addLayout(sale, 1);
    fields->addRow(processes);
    fields->addRow(QStringLiteral("جدا کننده فاکتورها :"), MyEdit_Separator);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CheckBox_IsUsePor);
    flags->addWidget(CheckBox_IsUseClr);
    flags->addWidget(CheckBox_IsUseSal);
    flags->addStretch();
    fields->addRow(flags);
    auto *note = new QLabel(
        QStringLiteral("با انتخاب فرایند تولید ، فرم گزارش کار روزانه در ماژول تولید و  رسیدمحصول و حواله "
                       "مصرف  تولید در ماژول انبار به صورت اتومات صادر خواهد شد") +
            u'\n' +
            QStringLiteral("با انتخاب فرایند فروش ، فاکتور فروش و حواله تحویل فروش کالا به صورت "
                           "اتومات  صادر خواهد شد"),
        this);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addWidget(MyDBGrid_SetupMacro, 1);

    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    vFields.bindText(MyEdit_Separator, QStringLiteral("Separator"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindLookup(ComboBox_Activity, QStringLiteral("RefActivity"));
    vFields.bindLookup(ComboBox_Station, QStringLiteral("RefStation"));
    vFields.bindLookup(ComboBox_Shift, QStringLiteral("RefShift"));
    vFields.bindLookup(ComboBox_Period, QStringLiteral("RefPeriod"));
    vFields.bindLookup(ComboBox_CellarUse, QStringLiteral("RefCellarUse"));
    vFields.bindLookup(ComboBox_CellarPro, QStringLiteral("RefCellarPro"));
    vFields.bindLookup(ComboBox_Process, QStringLiteral("RefProcess"));
    vFields.bindLookup(ComboBox_Form, QStringLiteral("RefForm"));
    vFields.bindLookup(ComboBox_SaleCenter, QStringLiteral("RefSaleCenter"));
    vFields.bindLookup(ComboBox_SaleMethod, QStringLiteral("RefSaleMethod"));
    vFields.bindLookup(ComboBox_DeliverySite, QStringLiteral("RefDeliverySite"));
    vFields.bindSwitch(CheckBox_IsUsePor, QStringLiteral("isUsePor"));
    vFields.bindSwitch(CheckBox_IsUseClr, QStringLiteral("IsUseClr"));
    vFields.bindSwitch(CheckBox_IsUseSal, QStringLiteral("IsUseSal"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_SetupMacro});
    pSetRight(Verb::New, RightTemplates);
    pSetRight(Verb::Edit, RightTemplates);
    pSetRight(Verb::Delete, RightTemplates);

    // The forms offered are those of the chosen process, the stations those of the production basis.
    connect(ComboBox_Process, qOverload<int>(&QComboBox::activated), this,
            [this](int) { pFillForms(fKey(ComboBox_Process)); });
    connect(ComboBox_Activity, qOverload<int>(&QComboBox::activated), this,
            [this](int) { pFillStations(fKey(ComboBox_Activity)); });
    pFillChoices();
    try {
        ADO_SetupMacro->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    setDataSet(ADO_SetupMacro);
    resize(1000, 620);
}

TForm_Mac_SetupMacro::~TForm_Mac_SetupMacro()
{
    setDataSet(nullptr);
}

int TForm_Mac_SetupMacro::fKey(const QComboBox *box)
{
    return qMax(0, FieldBinder::fLookupKey(box).toInt());
}

void TForm_Mac_SetupMacro::pFillChoices()
{
    pFill(ComboBox_Activity, fChoices<IMacroProduction>(IMacroProduction::Choice::Activity));
    pFill(ComboBox_Shift, fChoices<IMacroProduction>(IMacroProduction::Choice::Shift));
    pFill(ComboBox_Period, fChoices<IMacroProduction>(IMacroProduction::Choice::Period));
    pFill(ComboBox_CellarUse, fChoices<IMacroProduction>(IMacroProduction::Choice::CellarUse));
    pFill(ComboBox_CellarPro, fChoices<IMacroSales>(IMacroSales::Choice::Cellar));
    pFill(ComboBox_Process, fChoices<IMacroSales>(IMacroSales::Choice::Process));
    pFill(ComboBox_SaleCenter, fChoices<IMacroSales>(IMacroSales::Choice::SaleCenter));
    pFill(ComboBox_SaleMethod, fChoices<IMacroSales>(IMacroSales::Choice::SaleMethod));
    pFill(ComboBox_DeliverySite, fChoices<IMacroSales>(IMacroSales::Choice::DeliverySite));
}

void TForm_Mac_SetupMacro::pFillForms(int process)
{
    pFill(ComboBox_Form,
          process > 0 ? fChoices<IMacroSales>(IMacroSales::Choice::Form, process) : QList<MacroChoice>{});
}

void TForm_Mac_SetupMacro::pFillStations(int activity)
{
    pFill(ComboBox_Station, activity > 0
                                ? fChoices<IMacroProduction>(IMacroProduction::Choice::Station, activity)
                                : QList<MacroChoice>{});
}

void TForm_Mac_SetupMacro::AclFetchExecute()
{
    vRowId = ADO_SetupMacro->value(QStringLiteral("RowId")).toInt();
    pFillForms(ADO_SetupMacro->value(QStringLiteral("RefProcess")).toInt());
    pFillStations(ADO_SetupMacro->value(QStringLiteral("RefActivity")).toInt());
    TFormBase::AclFetchExecute();
}

// New and delete belong to the primary company; the others edit what it made.
void TForm_Mac_SetupMacro::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) {
        pMsgNotAllowed(QStringLiteral("ایجاد"));
        return;
    }
    vRowId = 0;
    TFormBase::AclNewExecute();
    pFillForms(0);
    pFillStations(0);
}

void TForm_Mac_SetupMacro::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) {
        pMsgNotAllowed(QStringLiteral("حذف"));
        return;
    }
    TFormBase::AclDeleteExecute();
}

bool TForm_Mac_SetupMacro::fErrorInsert()
{
    MyEdit_Title->setText(MyEdit_Title->text().trimmed());
    if (!MyEdit_Title->text().isEmpty()) return false;
    pMsgError(QStringLiteral("عنوان الگو را انتخاب کنید"));
    fSetFocus(MyEdit_Title);
    return true;
}

void TForm_Mac_SetupMacro::pSave()
{
    const QVariantList values{MyEdit_Title->text(),
                              MyEdit_Separator->text(),
                              CheckBox_IsActive->isChecked() ? 1 : 0,
                              fKey(ComboBox_Activity),
                              fKey(ComboBox_Station),
                              fKey(ComboBox_Shift),
                              fKey(ComboBox_Period),
                              fKey(ComboBox_CellarUse),
                              fKey(ComboBox_CellarPro),
                              fKey(ComboBox_Process),
                              fKey(ComboBox_Form),
                              fKey(ComboBox_SaleCenter),
                              fKey(ComboBox_SaleMethod),
                              fKey(ComboBox_DeliverySite),
                              CheckBox_IsUsePor->isChecked() ? 1 : 0,
                              CheckBox_IsUseClr->isChecked() ? 1 : 0,
                              CheckBox_IsUseSal->isChecked() ? 1 : 0,
                              Session.CompanyCode,
                              Session.UserCode};
    if (vNew) {
        QSqlQuery query = fOpenQuery(
            QStringLiteral("INSERT INTO Tbl_Mac_SetupMacro (Title, Separator, IsActive, RefActivity,"
                           " RefStation, RefShift, RefPeriod, RefCellarUse, RefCellarPro, RefProcess,"
                           " RefForm, RefSaleCenter, RefSaleMethod, RefDeliverySite, isUsePor, IsUseClr,"
                           " IsUseSal, Company, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                           " ?, ?, ?, ?, ?) RETURNING RowId"),
            values);
        vRowId = query.next() ? query.value(0).toInt() : 0;
    } else {
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Mac_SetupMacro SET Title = ?, Separator = ?, IsActive = ?, RefActivity = ?,"
                     " RefStation = ?, RefShift = ?, RefPeriod = ?, RefCellarUse = ?, RefCellarPro = ?,"
                     " RefProcess = ?, RefForm = ?, RefSaleCenter = ?, RefSaleMethod = ?,"
                     " RefDeliverySite = ?, isUsePor = ?, IsUseClr = ?, IsUseSal = ? WHERE Company = ?"
                     " AND UserID = ? AND RowId = ?"),
                 values + QVariantList{vRowId});
    }
}

void TForm_Mac_SetupMacro::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Mac_SetupMacro WHERE Company = ? AND UserID = ? AND RowId = ?"),
             {Session.CompanyCode, Session.UserCode, vRowId});
}

QVariantList TForm_Mac_SetupMacro::fSavedKey() const
{
    return {vRowId};
}
