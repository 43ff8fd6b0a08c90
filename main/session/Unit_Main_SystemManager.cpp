#include "session/Unit_Main_SystemManager.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString EditText = QStringLiteral("ويرايش");

// The detail-account kinds in the order of their StateFormal numbers (1 to 13): column suffix and caption.
const std::pair<const char *, const char *> DetailKinds[] = {
    {"Other", "طول کد سایر:"},
    {"Persona", "طول کد اشخاص:"},
    {"Company", "طول کد شرکت ها:"},
    {"CostCenter", "طول کد مراکز مسئولیت:"},
    {"Project", "طول کد فعالیت:"},
    {"Credibility", "طول کد اعتبارات اسنادی:"},
    {"AccountBank", "طول کد حسابهای بانکی:"},
    {"Valuta", "طول کد  ارز:"},
    {"Cellar", "طول کد انبار:"},
    {"Asset", "طول کد اموال و دارایی ثابت:"},
    {"Cash", "طول کد صندوق:"},
    {"SalGroupObject", "طول کد گروه کالا فروش:"},
    {"SalGroupCustomer", "طول کد گروه مشتری فروش:"},
};

const QStringList PlaqueMethods = {QStringLiteral("پلاک دستي"), QStringLiteral("اتوماتيک در سطح کل دارایی"),
                                   QStringLiteral("اتوماتيک در سطح گروه دارایی")};
const QStringList DepreciationStarts = {QStringLiteral("همان روز"), QStringLiteral("از اول همان ماه"),
                                        QStringLiteral("از اول ماه بعد"),
                                        QStringLiteral("بر مبناي پانزدهم هر ماه")};

// The payroll lookups: column, caption, list (0 coding tables, 1 personnel forms, 2 salary items), the
// message when none is chosen (empty: not checked), and whether a reset empties it. In the order of the
// checks.
struct PayrollLookup
{
    const char *column;
    const char *caption;
    int list;
    const char *missing;
};
const PayrollLookup PayrollLookups[] = {
    {"FeePost", "عامل پست سازماني:", 2, ""}, // kept only: nothing reads it
    {"FeeInsuranceCode", "جدول گروه بيمه اي :", 0, "لطفاً جدول گروه بیمه ای را انتخاب نمایید"},
    {"FeeTaxCode", "جدول گروه مالياتي :", 0, "لطفاً جدول گروه مالیاتی را انتخاب نمایید"},
    {"FeeInsuranceTypes", "جدول نوع بيمه اي :", 0, "لطفاً جدول نوع بیمه ای را انتخاب نمایید"},
    {"FeeTaxForm", "فرآيند سوابق مالياتي :", 1, "لطفاً فرآیند سوابق مالیاتی پرسنل را انتخاب نمایید"},
    {"FeeFamilyForm", "فرآيند سوابق بستگان :", 1, "لطفاً فرآیند بستگان پرسنل را انتخاب نمایید"},
    {"FeeInsuranceForm", "فرآيند بيمه پرسنل :", 1, "لطفاً فرآیند انتصاب بیمه به پرسنل را انتخاب نمایید"},
    {"FeeEmployeeForm", "فرآيند استخدام پرسنل :", 1, "لطفاً فرآیند استخدامی پرسنل را انتخاب نمایید"},
    {"FeeBaseDate", "عامل تاريخ اجرا :", 2, ""},
    {"FeeCostCenter", "عامل مرکز هزينه :", 2, ""},
    {"FeePromise", "عامل رديف پيمان :", 2, ""},
    {"FeeTaxCategory", "عامل رسته مالياتي :", 2, ""},
    {"FeeInsuranceJob", "عامل مشاغل بيمه اي:", 2, ""},
    {"FeeMember", "عامل شعبه :", 2, ""},
};

// Where a frozen setting looks for coded records of the company: the relation (with an alias where the
// condition needs one), the condition, and the relation whose existence is asked first when it is a view
// that its module may not have made yet.
struct Probe
{
    const char *column;
    int tab;
    QString relation;
    QString condition;
    QString view;
};

QList<Probe> fProbes()
{
    using F = TForm_Main_SystemManager;
    QList<Probe> probes = {
        {"AccLenGroup", F::TabAccounting, QStringLiteral("Tbl_Acc_DefineGroup"), {}, {}},
        {"AccLenTotal", F::TabAccounting, QStringLiteral("Tbl_Acc_DefineTotal"), {}, {}},
        {"AccLenMoein", F::TabAccounting, QStringLiteral("Tbl_Acc_DefineMoein"), {}, {}},
        {"ClrLenKind", F::TabCellar, QStringLiteral("Tbl_Clr_DefineCellarKind"), {}, {}},
        {"ClrLenCellar", F::TabCellar, QStringLiteral("Tbl_Clr_DefineCellar"), {}, {}},
        {"ClrLenObject", F::TabCellar, QStringLiteral("Tbl_Clr_DefineObject"), {}, {}},
        {"ClrLenBarCode", F::TabCellar, QStringLiteral("Tbl_Clr_PBarcode"), {}, {}},
        {"ClrIndexImWastage",
         F::TabCellar,
         QStringLiteral("Tbl_Clr_CardexObject"),
         QStringLiteral("AND IsPrice = 1 AND IndexDocument = 1011"),
         {}},
        {"SalLenService", F::TabSale, QStringLiteral("Sal.Tbl_DefineService"), {}, {}},
        {"FeeLenPersonel", F::TabSalaryFee, QStringLiteral("Tbl_Fee_DefinePersonel"), {}, {}},
        {"AssStabilizationDate",
         F::TabAsset,
         QStringLiteral("Tbl_Ass_HeadAsset"),
         QStringLiteral("AND IndexDocument = 3500"),
         {}},
        {"AssLenGEdict", F::TabAsset, QStringLiteral("Tbl_Ass_DefineEdict"), {}, {}},
        {"AssLenDEdict", F::TabAsset, QStringLiteral("Tbl_Ass_DefineDepreciation"), {}, {}},
        {"AssLenSpecies", F::TabAsset, QStringLiteral("Tbl_Ass_SpeciesAsset"), {}, {}},
        {"AssLenPlace", F::TabAsset, QStringLiteral("Tbl_Ass_PlaceAsset"), {}, {}},
        {"AssStyleSecPlaque",
         F::TabAsset,
         QStringLiteral("Tbl_Ass_CalcAsset"),
         QStringLiteral("AND Ranking > 1"),
         {}},
        {"AssCalDepImport",
         F::TabAsset,
         QStringLiteral("Tbl_Ass_CalcAsset"),
         QStringLiteral("AND Ranking > 1"),
         {}},
    };
    for (const char *column : {"AssLenPlaque", "AssLenSecPlaque", "AssStylePlaque", "AssCalDepStab"})
        probes.append({column,
                       F::TabAsset,
                       QStringLiteral("View_Ass_TableAsset"),
                       {},
                       QStringLiteral("View_Ass_TableAsset")});
    for (int kind = 1; kind <= 13; ++kind)
        probes.append({nullptr, F::TabAccounting, QStringLiteral("View_Acc_ListFormal"),
                       QStringLiteral("AND StateFormal = %1 AND CodeFormal IS NOT NULL").arg(kind),
                       QStringLiteral("View_Acc_ListFormal")});
    for (const auto &[column, kind] : {std::pair{"SalLenCustomer", 2}, std::pair{"SalLenCustomerCompany", 3}})
        probes.append({column, F::TabSale, QStringLiteral("Sal.Tbl_DefineCustomer C"),
                       QStringLiteral("AND EXISTS (SELECT 1 FROM View_Acc_ListFormal F WHERE F.Company = "
                                      "C.Company AND F.RecNo = C.RefFormal AND F.StateFormal = %1)")
                           .arg(kind),
                       QStringLiteral("View_Acc_ListFormal")});
    return probes;
}

// Whether the company has coded records that freeze a setting. A view its module has not made yet holds
// none. A check that cannot run freezes the setting all the same: a length must never change under coded
// records because the question failed.
bool fFrozenBy(const Probe &probe)
{
    try {
        if (!probe.view.isEmpty()) {
            QSqlQuery exists = fOpenQuery(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {probe.view});
            if (!exists.next() || !exists.value(0).toBool()) return false;
        }
        QSqlQuery rows = fOpenQuery(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? %2 LIMIT 1")
                                        .arg(probe.relation, probe.condition),
                                    {Session.CompanyCode});
        return rows.next();
    } catch (const SqlError &) {
        return true;
    }
}

// The salary-item services the payroll lists are read through.
DataSet *Create_ADOCodingTypes(QObject *owner, const QString &listName, int company, int type)
{
    auto *rows = new DataSet(owner);
    rows->setObjectName(QStringLiteral("ADO_") + listName);
    rows->setSql(QStringLiteral("SELECT * FROM Main.Tbl_CodingTypes WHERE ctSystem = ? AND ctType = ? "
                                "ORDER BY ctTitle"),
                 {company, type});
    rows->open();
    return rows;
}

DataSet *Create_ADOBehoofs(QObject *owner, const QString &listName)
{
    auto *rows = new DataSet(owner);
    rows->setObjectName(QStringLiteral("ADO_") + listName);
    // The settings name personnel-record items (a post, a date, a centre, a coding): the shipped system
    // items, days, wages, shares and tax to the payslip, are none of them, so a new company that has only
    // those has nothing to choose yet.
    rows->setSql(QStringLiteral("SELECT * FROM Tbl_Fee_BehoofMaster m WHERE Company = ? AND NOT EXISTS "
                                "(SELECT 1 FROM Tbl_Fee_SystemBehoof s WHERE s.BehoofCode = m.BehoofCode) "
                                "ORDER BY BehoofCode"),
                 {Session.CompanyCode});
    rows->open();
    return rows;
}

// Locked for good: a text box becomes read-only, another control disabled.
void pLockControl(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(true);
    else
        control->setEnabled(false);
}

// The check list of the sale forms that count as sale issues: the forms are ticked whose warehouse kind
// stands in the comma-separated text; on confirmation the ticked kinds, in list order.
class TSaleFormCheckList : public QDialog
{
public:
    TSaleFormCheckList(QWidget *owner, const QString &kinds) : QDialog(owner)
    {
        setObjectName(QStringLiteral("Form_Clr_SetupCheckBox"));
        setLayoutDirection(Qt::RightToLeft);
        CheckListBox = new QListWidget(this);
        const QStringList ticked = kinds.split(u',', Qt::SkipEmptyParts);
        QSqlQuery forms = fOpenQuery(QStringLiteral("SELECT FormName, IndexKind FROM Sal.Tbl_DefineForm "
                                                    "WHERE Company = ? AND IndexKind IS DISTINCT FROM 1121 "
                                                    "ORDER BY FormCode, RecNo"),
                                     {Session.CompanyCode});
        while (forms.next()) {
            auto *item = new QListWidgetItem(forms.value(0).toString(), CheckListBox);
            item->setData(Qt::UserRole, forms.value(1));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(ticked.contains(forms.value(1).toString().trimmed()) ? Qt::Checked
                                                                                     : Qt::Unchecked);
        }
        auto *ok = new QPushButton(QStringLiteral("تاييد"), this);
        auto *cancel = new QPushButton(QStringLiteral("لغو"), this);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(CheckListBox);
        layout->addLayout(buttons);
    }

    QString fTickedKinds() const
    {
        QStringList kinds;
        for (int i = 0; i < CheckListBox->count(); ++i)
            if (CheckListBox->item(i)->checkState() == Qt::Checked)
                kinds << CheckListBox->item(i)->data(Qt::UserRole).toString();
        return kinds.join(u',');
    }

    QListWidget *CheckListBox;
};
} // namespace

void pReadModuleOptions()
{
    for (const char *hook :
         {"TForm_Acc_Main.pDefaultValue", "TForm_Fee_Main.pDefaultValue", "TForm_Clr_Main.pDefaultValue",
          "TForm_Sal_Main.pDefaultValue", "TForm_Ass_Main.pDefaultValue", "TForm_NewFin_Main.pDefaultValue"})
        Registry::fCallHook(QLatin1String(hook));
    if (Session.ModuleFlags.ShowBudget) Registry::fCallHook(QStringLiteral("TForm_Bud_Main.pDefaultValue"));
}

TForm_Main_SystemManager::TForm_Main_SystemManager(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_SystemManager"));
    setWindowTitle(QStringLiteral("مديريت سيستم"));
    resize(1050, 660); // every tab in view; the longer pages scroll
    setLayoutDirection(Qt::RightToLeft);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    pBuildAccounting();
    pBuildSalaryFee();
    pBuildCellar();
    pBuildSale();
    pBuildAsset();
    pBuildBudget();
    pBuildMain();
    pBuildExr();
    // Offered and stored for the company, governing nothing (tools/settings-census.py names them).
    for (const char *column :
         {"ShowFormalCaptions", "ClrLenBarCode", "ClrIndexWeight", "SalDepreciate", "FeePost"})
        pMarkKeptOnly(fControl(QLatin1String(column)));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm_Main_SystemManager::PageControl1Change);

    AclClrSaleCode = new QAction(QStringLiteral("کد حواله فروش"), this);
    AclClrSaleCode->setObjectName(QStringLiteral("AclClrSaleCode"));
    connect(AclClrSaleCode, &QAction::triggered, this, &TForm_Main_SystemManager::AclClrSaleCodeExecute);
    ToolButton_ClrSaleCode->setDefaultAction(AclClrSaleCode);
    aclDeleteTempCellar = new QAction(this);
    aclDeleteTempCellar->setObjectName(QStringLiteral("aclDeleteTempCellar"));
    aclDeleteTempCellar->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    connect(aclDeleteTempCellar, &QAction::triggered, this,
            &TForm_Main_SystemManager::aclDeleteTempCellarExecute);
    addAction(aclDeleteTempCellar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction *action : {AclEdit, AclOk, AclUndo, AclExit}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    AclFormInitExecute();
    AclSearchExecute();
}

void TForm_Main_SystemManager::pRegister()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Main_SystemManager"), [](QWidget *owner) {
        auto *form = new TForm_Main_SystemManager(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}

QWidget *TForm_Main_SystemManager::fControl(const QString &column) const
{
    return vControls.value(column.toLower());
}

// Building

QWidget *TForm_Main_SystemManager::fPage(TabIndex tab, const QString &caption)
{
    // The longer pages scroll inside their tab, so the window fits a small screen with its buttons shown.
    auto *scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    PageControl1->insertTab(tab, scroll, caption);
    return page;
}

TMyEdit *TForm_Main_SystemManager::fLength(TabIndex tab, QFormLayout *layout, const QString &column,
                                           const QString &caption, int digits, int reset)
{
    auto *edit = new TMyEdit(layout->parentWidget());
    edit->SetEditMode(edDigit);
    pAddEdit(edit, layout, column, caption, digits);
    vSettings[tab].bindNumber(edit, column, QString::number(reset));
    return edit;
}

TMyEdit *TForm_Main_SystemManager::fText(TabIndex tab, QFormLayout *layout, const QString &column,
                                         const QString &caption, const QVariant &reset, int maxLength)
{
    auto *edit = new TMyEdit(layout->parentWidget());
    pAddEdit(edit, layout, column, caption, maxLength);
    vSettings[tab].bindText(edit, column, reset);
    return edit;
}

void TForm_Main_SystemManager::pAddEdit(TMyEdit *edit, QFormLayout *layout, const QString &column,
                                        const QString &caption, int maxLength)
{
    edit->setObjectName(QStringLiteral("MyEdit_") + column);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    layout->addRow(caption, edit);
    vControls.insert(column.toLower(), edit);
    vGoverned << edit;
}

QCheckBox *TForm_Main_SystemManager::fSwitch(TabIndex tab, QFormLayout *layout, const QString &column,
                                             const QString &caption, const QVariant &reset)
{
    auto *box = new QCheckBox(caption, layout->parentWidget());
    box->setObjectName(QStringLiteral("CheckBox_") + column);
    layout->addRow(box);
    vSettings[tab].bindSwitch(box, column, reset);
    vControls.insert(column.toLower(), box);
    vGoverned << box;
    return box;
}

QComboBox *TForm_Main_SystemManager::fList(TabIndex tab, QFormLayout *layout, const QString &column,
                                           const QString &caption, const QStringList &entries, int offset,
                                           const QVariant &reset)
{
    auto *box = new QComboBox(layout->parentWidget());
    box->setObjectName(QStringLiteral("ComboBox_") + column);
    box->addItems(entries);
    pAddList(box, layout, column, caption);
    return vSettings[tab].bindList(box, column, offset, reset);
}

void TForm_Main_SystemManager::pAddList(QComboBox *box, QFormLayout *layout, const QString &column,
                                        const QString &caption)
{
    box->setCurrentIndex(-1);
    layout->addRow(caption, box);
    vControls.insert(column.toLower(), box);
    vGoverned << box;
}

QComboBox *TForm_Main_SystemManager::fLookup(TabIndex tab, QFormLayout *layout, const QString &column,
                                             const QString &caption, bool reset)
{
    auto *box = new QComboBox(layout->parentWidget());
    box->setObjectName(QStringLiteral("DBLookupComboBox_") + column);
    pAddList(box, layout, column, caption);
    return vSettings[tab].bindLookup(box, column, reset);
}

void TForm_Main_SystemManager::pChartLengths(TabIndex tab, QFormLayout *chart, QFormLayout *details,
                                             const QString &prefix, const QList<int> &resets)
{
    fLength(tab, chart, prefix + QStringLiteral("Group"), QStringLiteral("طول گروه :"), 1, resets[0]);
    fLength(tab, chart, prefix + QStringLiteral("Total"), QStringLiteral("طول کل :"), 1, resets[1]);
    fLength(tab, chart, prefix + QStringLiteral("Moein"), QStringLiteral("طول معين :"), 2, resets[2]);
    for (const auto &[suffix, caption] : DetailKinds)
        fLength(tab, details, prefix + QLatin1String(suffix), QString::fromUtf8(caption), 2,
                SessionValues::DefaultDetailCodeLength);
}

void TForm_Main_SystemManager::pBuildAccounting()
{
    QWidget *page = fPage(TabAccounting, QStringLiteral("حسابداري"));
    auto *chart = new QFormLayout;
    auto *detailBox = new QGroupBox(QStringLiteral("طول کد تفضیلی:"), page);
    auto *details = new QFormLayout(detailBox);
    auto *others = new QFormLayout;
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(chart);
    left->addLayout(others);
    left->addStretch();
    columns->addLayout(left);
    columns->addWidget(detailBox);
    page->setLayout(columns);
    pChartLengths(TabAccounting, chart, details, QStringLiteral("AccLen"), {1, 2, 4});
    fList(TabAccounting, others, QStringLiteral("Lang"), QStringLiteral("مبناي تاريخي سيستم :"),
          {QStringLiteral("-"), QStringLiteral("تاريخ شمسي"), QStringLiteral("تاريخ ميلادي")}, 0, {});
    vBaseValuta = fLookup(TabAccounting, others, QStringLiteral("BaseValuta"),
                          QStringLiteral("مبنای فرض واحد پولی :"), false);
    // The path and the switches stay open in view mode; only a save writes them.
    QList<QWidget *> open = {fText(TabAccounting, others, QStringLiteral("Acc_Comon_Path"),
                                   QStringLiteral("مسیر نگهداری فایل :"), QString(), 500)};
    const std::pair<const char *, const char *> switches[] = {
        {"ParticipateGroupFormalInOperations", "مشارکت گروه های تفصیلی در عملیات دوره"},
        {"PreventDuplicateFormalCode", "جلوگیری از طراحی یکنواخت کدینگ تفصیلی"},
        {"ShowFormalCaptions", "نمایش عناوین تفصیلی ها در لیست ها و گزارشات"},
        {"AccCheckNationalCode", "کنترل صحت اعتبار کد ملی و کد پستی"},
    };
    for (const auto &[column, caption] : switches)
        open << fSwitch(TabAccounting, others, QLatin1String(column), QString::fromUtf8(caption), {});
    for (QWidget *control : open)
        vGoverned.removeOne(control);
}

void TForm_Main_SystemManager::pBuildSalaryFee()
{
    QWidget *page = fPage(TabSalaryFee, QStringLiteral("حقوق و دستمزد"));
    auto *layout = new QFormLayout(page);
    fLength(TabSalaryFee, layout, QStringLiteral("FeeLenPersonel"), QStringLiteral("طول کد پرسنلي :"), 2, 6);
    for (const PayrollLookup &lookup : PayrollLookups)
        fLookup(TabSalaryFee, layout, QLatin1String(lookup.column), QString::fromUtf8(lookup.caption),
                *lookup.missing != 0);
    fList(TabSalaryFee, layout, QStringLiteral("FeeDocShowType"),
          QStringLiteral("نحوه نمايش فرآيندهاي وابسته :"),
          {QStringLiteral("منو"), QStringLiteral("سربرگ"), QStringLiteral("ليست گروهي")}, 0, -1);
    fSwitch(TabSalaryFee, layout, QStringLiteral("Fee_Acc_Insurance"),
            QStringLiteral("ارسال بیمه به تفکیک شعب"), false);
    fSwitch(TabSalaryFee, layout, QStringLiteral("Fee_Acc_Tax"),
            QStringLiteral("ارسال مالیات به تفکیک حوزه مالیاتی"), false);
    fSwitch(TabSalaryFee, layout, QStringLiteral("Fee_PayExitMonthMoein"),
            QStringLiteral("استفاده از معین گذاری پرداخت های بین ماه"), false);
    CheckBox_FishNegativebalanceClearing =
        fSwitch(TabSalaryFee, layout, QStringLiteral("FishNegativebalanceClearing"),
                QStringLiteral("خنثی کردن مانده منفی فیش حقوقی  "), false);
    ButtonedEdit_FishNegativebalanceClearingBehoof = new TMyEdit(page);
    ButtonedEdit_FishNegativebalanceClearingBehoof->setObjectName(
        QStringLiteral("ButtonedEdit_FishNegativebalanceClearingBehoof"));
    ButtonedEdit_FishNegativebalanceClearingBehoof->setReadOnly(true);
    ButtonedEdit_FishNegativebalanceClearingBehoof->setEnabled(false);
    ToolButton_FishNegativebalanceClearingBehoof = new QToolButton(page);
    ToolButton_FishNegativebalanceClearingBehoof->setText(QStringLiteral("..."));
    auto *item = new QHBoxLayout;
    item->addWidget(ButtonedEdit_FishNegativebalanceClearingBehoof);
    item->addWidget(ToolButton_FishNegativebalanceClearingBehoof);
    layout->addRow(QStringLiteral("عامل خنثی کننده مانده منفی فیش حقوقی:"), item);
    connect(CheckBox_FishNegativebalanceClearing, &QCheckBox::toggled, this,
            &TForm_Main_SystemManager::CheckBox_FishNegativebalanceClearingClick);
    connect(ToolButton_FishNegativebalanceClearingBehoof, &QToolButton::clicked, this,
            [this] { ButtonedEdit_FishNegativebalanceClearingBehoofLeftButtonClick(); });
}

void TForm_Main_SystemManager::pBuildCellar()
{
    QWidget *page = fPage(TabCellar, QStringLiteral("انبار و تدارکات"));
    auto *layout = new QFormLayout(page);
    fLength(TabCellar, layout, QStringLiteral("ClrLenKind"), QStringLiteral("طول کد نوع :"), 1, 1);
    fLength(TabCellar, layout, QStringLiteral("ClrLenCellar"), QStringLiteral("طول کد انبار :"), 1, 3);
    fLength(TabCellar, layout, QStringLiteral("ClrLenObject"), QStringLiteral("طول کد کالا :"), 2, 7);
    fLength(TabCellar, layout, QStringLiteral("ClrLenBarCode"), QStringLiteral("طول کد بارکد:"), 1, 6);

    MyEdit_ClrSaleCode = new TMyEdit(page);
    MyEdit_ClrSaleCode->setObjectName(QStringLiteral("MyEdit_ClrSaleCode"));
    MyEdit_ClrSaleCode->setReadOnly(true);
    ToolButton_ClrSaleCode = new QToolButton(page);
    auto *saleCode = new QHBoxLayout;
    saleCode->addWidget(MyEdit_ClrSaleCode);
    saleCode->addWidget(ToolButton_ClrSaleCode);
    layout->addRow(QStringLiteral("کد حواله فروش :"), saleCode);
    vSettings[TabCellar].bindText(MyEdit_ClrSaleCode, QStringLiteral("ClrSaleCode"));
    vControls.insert(QStringLiteral("clrsalecode"), MyEdit_ClrSaleCode);

    fSwitch(TabCellar, layout, QStringLiteral("ClrIsWeight"), QStringLiteral("سيستم توزين فعال"), false);
    fList(TabCellar, layout, QStringLiteral("ClrIndexWeight"), QStringLiteral("پيش فرض توزين :"),
          {QStringLiteral("برگ ارسال"), QStringLiteral("ساير ورودي"), QStringLiteral("حواله فروش"),
           QStringLiteral("ساير خروجي"), QStringLiteral("درخواست کالا")},
          1, 0);
    // One level of pricing is offered; every save writes it (pPostCellar).
    auto *priceLevel = new QComboBox(page);
    priceLevel->setObjectName(QStringLiteral("ComboBox_ClrIndexPriceLevel"));
    priceLevel->addItem(QStringLiteral("در سطح انبار"));
    priceLevel->setEnabled(false);
    layout->addRow(QStringLiteral("امکان قيمت گذاري :"), priceLevel);
    vControls.insert(QStringLiteral("clrindexpricelevel"), priceLevel);
    fList(TabCellar, layout, QStringLiteral("ClrIndexImWastage"), QStringLiteral("قيمت گذاري ضايعات :"),
          {QStringLiteral("از سند مبنا"), QStringLiteral("به صورت دستي")}, 1, 0);
    fList(TabCellar, layout, QStringLiteral("DScruple"), QStringLiteral("واحد سنجش پيش فرض :"),
          {QString(), QStringLiteral("اصلي"), QStringLiteral(" فرعي")}, 0, 0);
    fList(TabCellar, layout, QStringLiteral("ProductTree"), QStringLiteral("محاسبه درخت محصول در لايه:"),
          {QStringLiteral("لايه آخر"), QStringLiteral("لايه اول")}, 1, {});

    auto *warnings = new QGroupBox(QStringLiteral("نماپش پيغام اسناد"), page);
    auto *warningLayout = new QFormLayout(warnings);
    layout->addRow(warnings);
    const std::pair<const char *, const char *> warningSwitches[] = {
        {"ClrIsMinBacklog", "حداقل موجودي"},
        {"ClrIsMaxBacklog", "حداکثر موجودي"},
        {"ClrIsAceOrdered", "نقطه سفارش"},
        {"ClrIsAceNick", "نقطه بحراني"},
    };
    for (const auto &[column, caption] : warningSwitches)
        fSwitch(TabCellar, warningLayout, QLatin1String(column), QString::fromUtf8(caption), false);
    const std::pair<const char *, const char *> switches[] = {
        {"Clr_UseTolerance", "امکان استفاده تلورانس"},
        {"ClrControlDocumentConfirmStatus", "کنترل اسناد تایید شده در هنگام صدور سند"},
        {"UseSpecialInDocuments", "استفاده از ویژگی در اسناد"},
        {"Clr_RelatedProject", "عدم استفاده از پروژه مرتبط با کالا در اسناد"},
        {"UseMethodsCodeInSearche", "عدم استفاده ار روش ساخت در جستجوی کالا"},
        {"Clr_AutomaticAccounting", "ثبت اتومات اسناد حسابداری انبار"},
        {"Buy_AutomaticAccounting", "ثبت اتومات اسناد حسابداری تدارکات"},
        {"Clr_AutomaticShfCellar", "ثبت اتومات اسناد رسید انتقالی"},
    };
    for (const auto &[column, caption] : switches)
        fSwitch(TabCellar, layout, QLatin1String(column), QString::fromUtf8(caption), false);
    CheckBox_ClrUseTolerance = qobject_cast<QCheckBox *>(fControl(QStringLiteral("Clr_UseTolerance")));
    CheckBox_UpdateReplication = new QCheckBox(QStringLiteral("استفاده از محل فیزیکی کالا"), page);
    CheckBox_UpdateReplication->setObjectName(QStringLiteral("CheckBox_UpdateReplication"));
    layout->addRow(CheckBox_UpdateReplication);
    vControls.insert(QStringLiteral("updatereplication"), CheckBox_UpdateReplication);
    vGoverned << CheckBox_UpdateReplication;
    connect(CheckBox_ClrUseTolerance, &QCheckBox::clicked, this,
            &TForm_Main_SystemManager::CheckBox_ClrUseToleranceClick);
}

void TForm_Main_SystemManager::pBuildSale()
{
    QWidget *page = fPage(TabSale, QStringLiteral("فروش"));
    auto *layout = new QFormLayout;
    fText(TabSale, layout, QStringLiteral("SalTitleSeller"), QStringLiteral("عنوان فروشنده:"),
          QStringLiteral("عامل فروش"), 30);
    struct Length
    {
        const char *column;
        const char *caption;
        int digits;
        int reset;
    };
    const Length lengths[] = {
        {"SalLenSeller", "طول کد واسط فروش:", 1, 6},
        {"SalLenCustomer", "طول کد مشتری(اشخاص):", 2, 6},
        {"SalLenCustomerCompany", "طول کد مشتری(شرکت ها):", 2, 6},
        {"SalLenSite", "طول کد محل تحويل :", 1, 2},
        {"SalLenCenter", "طول کد مرکز فروش :", 1, 2},
        {"SalLenMethod", "طول کد نحوه فروش :", 1, 2},
        {"SalLenService", "طول کد انواع خدمات :", 2, 2},
        {"SalLenGBelong", "طول کد گروه عوامل فروش:", 1, 1},
        {"SalLenBelong", "طول زیر مجموعه گروه عوامل:", 1, 3},
        {"SalLenForm", "طول کد فرم :", 1, 3},
        {"SalLenProcess", "طول کد فرآيند :", 1, 3},
    };
    for (const Length &length : lengths)
        fLength(TabSale, layout, QLatin1String(length.column), QString::fromUtf8(length.caption),
                length.digits, length.reset);
    fList(TabSale, layout, QStringLiteral("SalDelivery"), QStringLiteral("تحويل کالا :"),
          {QStringLiteral("مشتري"), QStringLiteral("واسط")}, 1, 0);
    fList(TabSale, layout, QStringLiteral("SalIndexFormal"), QStringLiteral("نوع تفضيلي فروش :"),
          {QStringLiteral("ندارد"), QStringLiteral("گروه کالا فروش"), QStringLiteral("گروه مشتري"),
           QStringLiteral("مشتری / واسط")},
          1, 0);
    const std::pair<const char *, const char *> switches[] = {
        {"SalDepreciate", "مستهلک پيش دريافت در فاکتور"},
        {"UseMasterObject", "امکان انتخاب کالا برای خدمات"},
        {"Sal_RelatedProject", "عدم استفاده از پروژه مرتبط با کالا در اسناد"},
        {"UseInstantSettlement", "تایید و تسویه فاکتور در زمان صدور"},
    };
    for (const auto &[column, caption] : switches)
        fSwitch(TabSale, layout, QLatin1String(column), QString::fromUtf8(caption), false);

    ADO_CellarKind = new DataSet(this);
    ADO_CellarKind->setObjectName(QStringLiteral("ADO_CellarKind"));
    DBGrid_CellarKind = new TMyDBGrid(page);
    DBGrid_CellarKind->setObjectName(QStringLiteral("DBGrid_CellarKind"));
    DBGrid_CellarKind->SetReadOnly(true);
    DBGrid_CellarKind->SetDataSource(ADO_CellarKind);
    const std::pair<const char *, const char *> gridColumns[] = {{"FormCode", "کد"},
                                                                 {"FormName", "رسیدها و حواله های انبار"}};
    for (const auto &[field, caption] : gridColumns) {
        TColumn *column = DBGrid_CellarKind->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(caption));
    }
    SpeedButton_AddKind = new QToolButton(page);
    SpeedButton_AddKind->setText(QStringLiteral("افزودن"));
    SpeedButton_DelKind = new QToolButton(page);
    SpeedButton_DelKind->setText(QStringLiteral("حذف"));
    connect(SpeedButton_AddKind, &QToolButton::clicked, this, [this] { SpeedButton_AddKindClick(); });
    connect(SpeedButton_DelKind, &QToolButton::clicked, this, [this] { SpeedButton_DelKindClick(); });
    auto *kindButtons = new QHBoxLayout;
    kindButtons->addWidget(SpeedButton_AddKind);
    kindButtons->addWidget(SpeedButton_DelKind);
    kindButtons->addStretch();
    auto *kinds = new QVBoxLayout;
    kinds->addWidget(DBGrid_CellarKind);
    kinds->addLayout(kindButtons);
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(layout);
    columns->addLayout(kinds);
}

void TForm_Main_SystemManager::pBuildAsset()
{
    QWidget *page = fPage(TabAsset, QStringLiteral("دارايي ثابت"));
    auto *layout = new QFormLayout(page);
    TMyEdit *date = fText(TabAsset, layout, QStringLiteral("AssStabilizationDate"),
                          QStringLiteral("تاريخ استقرار :"), QString(), 10);
    date->SetEditMode(edShamsiDate);
    date->SetDateMode(dmYear4Digit);
    fLength(TabAsset, layout, QStringLiteral("AssLenGEdict"), QStringLiteral("طول کد گروه قوانين :"), 1, 2);
    fLength(TabAsset, layout, QStringLiteral("AssLenDEdict"), QStringLiteral("طول کد قوانين استهلاک :"), 1,
            4);
    fLength(TabAsset, layout, QStringLiteral("AssLenSpecies"), QStringLiteral("طول کد نوع و گروه دارايي :"),
            1, 2);
    fLength(TabAsset, layout, QStringLiteral("AssLenPlace"), QStringLiteral("طول کد محل استقرار :"), 1, 2);
    fLength(TabAsset, layout, QStringLiteral("AssLenPlaque"), QStringLiteral("طول پلاک دارايي :"), 2, 8);
    fLength(TabAsset, layout, QStringLiteral("AssLenSecPlaque"), QStringLiteral("طول پلاک فرعي :"), 2, 8);
    // The main plaque's method has no default: a new row stores 0 until one is chosen.
    fList(TabAsset, layout, QStringLiteral("AssStylePlaque"), QStringLiteral("روش شماره گذاري پلاک دارايي :"),
          PlaqueMethods, 1, -1);
    fList(TabAsset, layout, QStringLiteral("AssStyleSecPlaque"),
          QStringLiteral("روش شماره گذاري پلاک فرعي :"), PlaqueMethods, 1, 1);
    fList(TabAsset, layout, QStringLiteral("AssCalDepImport"), QStringLiteral("استهلاک دارايي جديد :"),
          DepreciationStarts, 1, 3);
    fList(TabAsset, layout, QStringLiteral("AssCalDepStab"), QStringLiteral("استهلاک دارايي استقراري :"),
          DepreciationStarts, 1, 1);
}

void TForm_Main_SystemManager::pBuildBudget()
{
    QWidget *page = fPage(TabBudget, QStringLiteral("بودجه"));
    const qsizetype before = vGoverned.size();
    auto *chart = new QFormLayout;
    auto *detailBox = new QGroupBox(QStringLiteral("طول کد تفضیلی:"), page);
    auto *details = new QFormLayout(detailBox);
    pChartLengths(TabBudget, chart, details, QStringLiteral("BudLen"), {2, 4, 6});
    auto *baseBox = new QGroupBox(QStringLiteral("مبنای بودجه"), page);
    RadioButton_BudgetSources = new QRadioButton(QStringLiteral("منابع و مصارف"), baseBox);
    RadioButton_BudgetBalance = new QRadioButton(QStringLiteral("سرفصل های تراز نامه ای"), baseBox);
    RadioButton_BudgetSources->setChecked(true);
    auto *base = new QVBoxLayout(baseBox);
    base->addWidget(RadioButton_BudgetSources);
    base->addWidget(RadioButton_BudgetBalance);
    auto *others = new QFormLayout;
    others->addRow(baseBox);
    fSwitch(TabBudget, others, QStringLiteral("IsArmBudget"),
            QStringLiteral("ثبت اطلاعات به ریز شعبه در عملیات"), {});
    vControls.insert(QStringLiteral("budgetbase"), baseBox);
    // The budget settings are open in view mode too; only a save writes them.
    vGoverned.resize(before);
    auto *left = new QVBoxLayout;
    left->addLayout(chart);
    left->addLayout(others);
    left->addStretch();
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addWidget(detailBox);
}

void TForm_Main_SystemManager::pBuildMain()
{
    QWidget *page = fPage(TabMain, QStringLiteral("عمومی"));
    auto *layout = new QFormLayout(page);
    fText(TabMain, layout, QStringLiteral("MainComputerName"), QStringLiteral("نام کامپیوتر :"),
          QStringLiteral("localhost"), 100);
    fText(TabMain, layout, QStringLiteral("MainRSName"), QStringLiteral("نام پوشه :"),
          QStringLiteral("report"), 100);
    fText(TabMain, layout, QStringLiteral("MainPortNumber"), QStringLiteral("شماره پورت :"),
          QStringLiteral("80"), 10);
    auto *passwordBox = new QGroupBox(QStringLiteral("تنظیمات کلمه عبور"), page);
    auto *password = new QFormLayout(passwordBox);
    CheckBox_PasswordDigit = new QCheckBox(QStringLiteral("استفاده از اعداد"), passwordBox);
    CheckBox_PasswordLower = new QCheckBox(QStringLiteral("استفاده از حروف کوچک لاتین"), passwordBox);
    CheckBox_PasswordUpper = new QCheckBox(QStringLiteral("استفاده از حروف بزرگ لاتین"), passwordBox);
    CheckBox_PasswordSpecial = new QCheckBox(QStringLiteral("استفاده از حروف خاص"), passwordBox);
    MyEdit_PasswordLength = new TMyEdit(passwordBox);
    MyEdit_PasswordLength->SetEditMode(edDigit);
    MyEdit_PasswordLength->setMaxLength(2);
    for (QCheckBox *box :
         {CheckBox_PasswordDigit, CheckBox_PasswordLower, CheckBox_PasswordUpper, CheckBox_PasswordSpecial})
        password->addRow(box);
    password->addRow(QStringLiteral("حد اقل طول کلمه عبور :"), MyEdit_PasswordLength);
    layout->addRow(passwordBox);
    vControls.insert(QStringLiteral("passwordsettings"), passwordBox);
    for (QCheckBox *box : fPasswordBoxes())
        vGoverned << box;
    vGoverned << MyEdit_PasswordLength;
}

void TForm_Main_SystemManager::pBuildExr()
{
    QWidget *page = fPage(TabExr, QStringLiteral("خزانه داری"));
    auto *layout = new QFormLayout(page);
    fSwitch(TabExr, layout, QStringLiteral("Exr_Access"),
            QStringLiteral("اعمال دسترسی های صندوق و بانک در گزارشات خزانه"), false);
}

QList<QCheckBox *> TForm_Main_SystemManager::fPasswordBoxes() const
{
    return {CheckBox_PasswordDigit, CheckBox_PasswordLower, CheckBox_PasswordUpper, CheckBox_PasswordSpecial};
}

// Opening

void TForm_Main_SystemManager::AclFormInitExecute()
{
    try {
        DM_Main().CADO_SystemManager();
        AclCreateExecute();
        pManagerForm();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_SystemManager::AclCreateExecute()
{
    vValutas = new DataSet(this);
    vValutas->setObjectName(QStringLiteral("ADO_DefineValuta"));
    vValutas->setSql(
        QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
    vValutas->open();
    pFillLookup(vBaseValuta, vValutas, QStringLiteral("RecNo"), QStringLiteral("NameValuta"));

    const QString listNames[] = {
        QStringLiteral("Post"),           QStringLiteral("Insurance"),    QStringLiteral("Tax"),
        QStringLiteral("InsuranceTypes"), QStringLiteral("TaxForm"),      QStringLiteral("FamilyForm"),
        QStringLiteral("InsuranceForm"),  QStringLiteral("EmployeeForm"), QStringLiteral("BaseDate"),
        QStringLiteral("CostCenter"),     QStringLiteral("Promise"),      QStringLiteral("TaxCategory"),
        QStringLiteral("InsuranceJob"),   QStringLiteral("Member")};
    QWidget *panel = PageControl1->widget(TabSalaryFee);
    int i = 0;
    for (const PayrollLookup &lookup : PayrollLookups) {
        const QString &name = listNames[i++];
        DataSet *rows = lookup.list == 2
                            ? Create_ADOBehoofs(panel, name)
                            : Create_ADOCodingTypes(panel, name, Session.CompanyCode, lookup.list);
        const bool items = lookup.list == 2;
        pFillLookup(qobject_cast<QComboBox *>(fControl(QLatin1String(lookup.column))), rows,
                    items ? QStringLiteral("BehoofCode") : QStringLiteral("ID"),
                    items ? QStringLiteral("FarsiBehoof") : QStringLiteral("ctTitle"));
    }
}

void TForm_Main_SystemManager::pManagerForm()
{
    const ModuleSwitches &m = Session.ModuleFlags;
    PageControl1->setTabVisible(TabSalaryFee, m.ShowSalaryFee);
    PageControl1->setTabVisible(TabCellar, m.ShowCellar);
    PageControl1->setTabVisible(TabSale, m.ShowSale);
    PageControl1->setTabVisible(TabAsset, m.ShowAsset);
    PageControl1->setTabVisible(TabExr, m.ShowExchange);

    const DataSet &row = DM_Main().ADO_SystemManager;
    if (row.isOpen() && !row.isEmpty() && !row.value(QStringLiteral("Lang")).isNull())
        Session.ReportLanguage = row.value(QStringLiteral("Lang")).toInt() == 2 ? 2 : 1;

    int kind = 0;
    for (const Probe &probe : fProbes()) {
        const QString column = probe.column
                                   ? QString::fromLatin1(probe.column)
                                   : QStringLiteral("AccLen") + QLatin1String(DetailKinds[kind++].first);
        if (fTabInUse(probe.tab)) pFreeze(column, fFrozenBy(probe));
    }
    // The date basis is fixed once the company has a fiscal year; a list that cannot be read counts as
    // one that has rows.
    DataSet &years = DM_Main().ADO_DefineFiscalYear;
    if (!years.isOpen()) DM_Main().CADO_DefineFiscalYear();
    pFreeze(QStringLiteral("Lang"), !years.isOpen() || !years.isEmpty());
    // The password rules travel with the payroll settings: without that module they stay untouched.
    if (!m.ShowSalaryFee) {
        for (QCheckBox *box : fPasswordBoxes())
            vFrozen << box;
        vFrozen << MyEdit_PasswordLength;
    }

    QList<QWidget *> governed;
    for (QWidget *control : std::as_const(vGoverned))
        if (!vFrozen.contains(control)) governed << control;
    addEditControls(governed);
    for (QWidget *control : std::as_const(vFrozen))
        pLockControl(control);
    CADO_CellarKind(true);
}

void TForm_Main_SystemManager::pFreeze(const QString &column, bool frozen)
{
    if (QWidget *control = fControl(column); control && frozen) vFrozen << control;
}

void TForm_Main_SystemManager::pFillLookup(QComboBox *box, DataSet *rows, const QString &keyField,
                                           const QString &listField)
{
    box->clear();
    for (int row = 0; row < rows->recordCount(); ++row)
        box->addItem(rows->valueAt(row, listField).toString(), rows->valueAt(row, keyField));
    box->setCurrentIndex(-1);
}

bool TForm_Main_SystemManager::fTabInUse(int tab) const
{
    const ModuleSwitches &m = Session.ModuleFlags;
    switch (tab) {
    case TabSalaryFee:
        return m.ShowSalaryFee;
    case TabCellar:
        return m.ShowCellar;
    case TabSale:
        return m.ShowSale;
    case TabAsset:
        return m.ShowAsset;
    case TabBudget:
        return m.ShowBudget;
    case TabExr:
        return m.ShowExchange;
    default:
        return true;
    }
}

bool TForm_Main_SystemManager::fTabChecked(int tab) const
{
    if (tab == TabAccounting) return Session.ModuleFlags.ShowAccounting;
    return tab != TabMain && tab != TabExr && fTabInUse(tab);
}

// Modes

void TForm_Main_SystemManager::pLockForm(bool browse)
{
    pLock(browse);
    // The settings row is edited, never added or deleted as a record of a list.
    AclEdit->setEnabled(browse);
    for (QAction *unused : {AclNew, AclDelete, AclPrinting})
        unused->setEnabled(false);
    AclClrSaleCode->setEnabled(!browse);
    for (int tab = 0; tab < TabCount; ++tab)
        PageControl1->setTabEnabled(tab, browse || tab == PageControl1->currentIndex());
}

void TForm_Main_SystemManager::pShowTab(int tab)
{
    PageControl1->setTabEnabled(tab, true);
    PageControl1->setCurrentIndex(tab);
    for (int other = 0; other < TabCount; ++other)
        PageControl1->setTabEnabled(other, other == tab);
}

void TForm_Main_SystemManager::AclSearchExecute()
{
    pLockForm(true);
    const DataSet &row = DM_Main().ADO_SystemManager;
    if (!row.isOpen() || row.isEmpty())
        AclClearExecute();
    else
        AclFetchExecute();
    if (fTabInUse(TabCellar))
        CheckBox_UpdateReplication->setChecked(
            fSqlValue(QStringLiteral("SELECT UpdateReplication FROM Main.Tbl_System WHERE Company = ?"),
                      {Session.CompanyCode})
                .toInt() == 1);
}

void TForm_Main_SystemManager::AclUndoExecute()
{
    AclSearchExecute();
}

void TForm_Main_SystemManager::AclEditExecute()
{
    if (fAccessDenied(EditText, 28, 0, true)) return;
    pLockForm(false);
}

// Loading, resetting, saving

void TForm_Main_SystemManager::AclFetchExecute()
{
    const DataSet &row = DM_Main().ADO_SystemManager;
    for (int tab : {TabAccounting, TabMain, TabSalaryFee, TabCellar, TabSale, TabAsset, TabBudget, TabExr})
        if (fTabInUse(tab)) pFetchTab(tab, row);
}

void TForm_Main_SystemManager::AclClearExecute()
{
    for (int tab : {TabAccounting, TabMain, TabSalaryFee, TabCellar, TabSale, TabAsset, TabBudget, TabExr})
        if (fTabInUse(tab)) pClearTab(tab);
}

void TForm_Main_SystemManager::pFetchTab(int tab, const DataSet &row)
{
    vSettings[tab].pFill(row);
    if (tab == TabSalaryFee) pFetchSalaryFee(row);
    if (tab == TabCellar) pFetchCellar(row);
    if (tab == TabBudget) pFetchBudget(row);
}

void TForm_Main_SystemManager::pPostTab(int tab, DataSet &row) const
{
    vSettings[tab].pPost(row);
    if (tab == TabMain) pPostMain(row);
    if (tab == TabSalaryFee) pPostSalaryFee(row);
    if (tab == TabCellar) pPostCellar(row);
    if (tab == TabBudget) pPostBudget(row);
}

void TForm_Main_SystemManager::pClearTab(int tab)
{
    vSettings[tab].pClear();
    if (tab == TabCellar)
        static_cast<QComboBox *>(fControl(QStringLiteral("ClrIndexPriceLevel")))->setCurrentIndex(0);
}

void TForm_Main_SystemManager::pPostMain(DataSet &row) const
{
    bool number = false;
    const int port =
        static_cast<TMyEdit *>(fControl(QStringLiteral("MainPortNumber")))->text().trimmed().toInt(&number);
    row.setValue(QStringLiteral("MainPortNumber"), number ? port : 80);
}

// PasswordSettings: "1" or "0" for a required digit, lower-case and upper-case Latin letter and special
// sign, then the minimum length in two digits.
void TForm_Main_SystemManager::pFetchSalaryFee(const DataSet &row)
{
    // After the switch, whose every change empties the item.
    vNegativeBehoofCode = row.value(QStringLiteral("FishNegativebalanceClearingBehoofCode")).toInt();
    ButtonedEdit_FishNegativebalanceClearingBehoof->setText(
        vNegativeBehoofCode == 0
            ? QString()
            : fSqlValue(QStringLiteral("SELECT FarsiBehoof FROM Tbl_Fee_BehoofMaster WHERE Company = ? AND "
                                       "BehoofCode = ? LIMIT 1"),
                        {Session.CompanyCode, vNegativeBehoofCode}));
    const QString rules = row.value(QStringLiteral("PasswordSettings")).toString();
    const QList<QCheckBox *> boxes = fPasswordBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(rules.mid(i, 1) == QLatin1String("1"));
    MyEdit_PasswordLength->setText(rules.mid(4, 2));
}

void TForm_Main_SystemManager::pPostSalaryFee(DataSet &row) const
{
    QString rules;
    for (const QCheckBox *box : fPasswordBoxes())
        rules += box->isChecked() ? u'1' : u'0';
    rules += MyEdit_PasswordLength->text().trimmed().rightJustified(2, u'0');
    row.setValue(QStringLiteral("PasswordSettings"), rules);
    row.setValue(QStringLiteral("FishNegativebalanceClearingBehoofCode"),
                 vNegativeBehoofCode == 0 ? QVariant(QMetaType(QMetaType::Int))
                                          : QVariant(vNegativeBehoofCode));
}

void TForm_Main_SystemManager::pFetchCellar(const DataSet &row)
{
    static_cast<QComboBox *>(fControl(QStringLiteral("ClrIndexPriceLevel")))->setCurrentIndex(0);
    if (row.value(QStringLiteral("ClrIndexPriceLevel")).toInt() == 1)
        pMsgInfo(QStringLiteral("امکان قیمت گذاری شما در سطخ شرکت می باشد و درصورت تایید این فرم به") +
                 QStringLiteral(" \"در سطح انبار\" ") +
                 QStringLiteral("تغییر می کند، لطفاً با تاروانل سیستم زلان تماس حاصل فرمایید"));
}

void TForm_Main_SystemManager::pPostCellar(DataSet &row) const
{
    row.setValue(QStringLiteral("ClrObjectSpecial"), 1);
    row.setValue(QStringLiteral("ClrIndexPriceLevel"), 2);
}

void TForm_Main_SystemManager::pFetchBudget(const DataSet &row)
{
    const bool balance = row.value(QStringLiteral("BudgetBase")).toInt() == 1;
    RadioButton_BudgetBalance->setChecked(balance);
    RadioButton_BudgetSources->setChecked(!balance);
}

void TForm_Main_SystemManager::pPostBudget(DataSet &row) const
{
    row.setValue(QStringLiteral("BudgetBase"), RadioButton_BudgetBalance->isChecked() ? 1 : 0);
}

void TForm_Main_SystemManager::AclOkExecute()
{
    // The tab shown is checked, and every other tab in use whose values differ from the stored row: a wrong
    // length elsewhere must not be saved. A tab left as stored (or, before the first save, as reset) is
    // not: a new company could otherwise save no setting before the payroll's lists and the asset
    // start date exist.
    const DataSet &stored = DM_Main().ADO_SystemManager;
    const bool hasRow = stored.isOpen() && !stored.isEmpty();
    for (int tab = 0; tab < TabCount; ++tab)
        if (fTabChecked(tab) &&
            (tab == PageControl1->currentIndex() || (hasRow && vSettings[tab].fDirty(stored))) &&
            fErrorTab(tab)) {
            pShowTab(tab);
            return;
        }
    DataSet &row = DM_Main().ADO_SystemManager;
    const bool saved = fInTransaction([&] {
        if (!row.isOpen()) throw SqlError(QStringLiteral("Main.Tbl_SystemManager could not be read"));
        if (row.isEmpty()) {
            row.append();
            row.setValue(QStringLiteral("Company"), Session.CompanyCode);
        } else {
            row.edit();
        }
        for (int tab :
             {TabAccounting, TabMain, TabSalaryFee, TabCellar, TabSale, TabAsset, TabBudget, TabExr})
            if (fTabInUse(tab)) pPostTab(tab, row);
        row.post();
        if (fTabInUse(TabCellar))
            pExecSQL(QStringLiteral("SELECT Main.SP_SetPhysicalPlaces(?, ?)"),
                     {Session.CompanyCode, CheckBox_UpdateReplication->isChecked()});
    });
    if (!saved) {
        // Nothing was written: the row is read again and the user's values stay for a correction.
        if (row.isOpen() && row.state() != DataSet::State::Browse) row.cancel();
        DM_Main().CADO_SystemManager();
        return;
    }
    DM_Main().CADO_SystemManager();
    // The code lengths the open windows check take effect at once, not at the next log-in.
    pReadModuleOptions();
    AclSearchExecute();
    pMsgInfo(QStringLiteral("جهت اعمال تغییرات از سیستم خارج شوید."));
}

// Checks

int TForm_Main_SystemManager::fLengthOf(const QString &column) const
{
    return static_cast<TMyEdit *>(fControl(column))->text().trimmed().toInt();
}

bool TForm_Main_SystemManager::fChosen(const QString &column) const
{
    const auto *box = static_cast<QComboBox *>(fControl(column));
    return box->currentIndex() >= 0 && !box->currentText().isEmpty();
}

bool TForm_Main_SystemManager::fErrorTab(int tab)
{
    switch (tab) {
    case TabAccounting:
        return fErrorAccounting();
    case TabSalaryFee:
        return fErrorSalaryFee();
    case TabCellar:
        return fErrorCellar();
    case TabSale:
        return fErrorSale();
    case TabAsset:
        return fErrorAsset();
    case TabBudget:
        return fErrorBudget();
    default:
        return false;
    }
}

namespace {
// The first failing check's message, shown; true when one failed.
bool fFirstError(const std::initializer_list<std::pair<bool, const char *>> &checks)
{
    for (const auto &[failed, message] : checks)
        if (failed) {
            pMsgError(QString::fromUtf8(message));
            return true;
        }
    return false;
}
} // namespace

bool TForm_Main_SystemManager::fErrorAccounting()
{
    bool detailMissing = false;
    for (const auto &[suffix, caption] : DetailKinds)
        detailMissing = detailMissing || fLengthOf(QStringLiteral("AccLen") + QLatin1String(suffix)) == 0;
    const int group = fLengthOf(QStringLiteral("AccLenGroup"));
    const int total = fLengthOf(QStringLiteral("AccLenTotal"));
    return fFirstError({
        {group == 0, "طول کد گروه را مشخص کنید."},
        {total <= group, "طول کد کل باید بزرگتر از طول کد گروه می باشد."},
        {fLengthOf(QStringLiteral("AccLenMoein")) <= total, "طول کد معین باید بزرگتر از طول کد کل می باشد."},
        {detailMissing, "طول کد تفضیلی را مشخص کنید."},
    });
}

bool TForm_Main_SystemManager::fErrorBudget()
{
    bool detailMissing = false;
    for (const auto &[suffix, caption] : DetailKinds)
        detailMissing = detailMissing || fLengthOf(QStringLiteral("BudLen") + QLatin1String(suffix)) == 0;
    const int group = fLengthOf(QStringLiteral("BudLenGroup"));
    const int total = fLengthOf(QStringLiteral("BudLenTotal"));
    return fFirstError({
        {group == 0, "طول کد گروه را مشخص کنید."},
        {total <= group, "طول کد کل باید بزرگتر از طول کد گروه می باشد."},
        {fLengthOf(QStringLiteral("BudLenMoein")) <= total, "طول کد معین باید بزرگتر از طول کد کل می باشد."},
        {detailMissing, "طول کد تفضیلی را مشخص کنید."},
    });
}

bool TForm_Main_SystemManager::fErrorSalaryFee()
{
    if (fFirstError({{fLengthOf(QStringLiteral("FeeLenPersonel")) == 0, "طول کد پرسنلی را مشخص کنید."}}))
        return true;
    // A list with nothing to choose yet (a new company, before its payroll items and forms) is not demanded:
    // the company's other settings must be savable before payroll is set up.
    for (const PayrollLookup &lookup : PayrollLookups) {
        const auto *box = static_cast<const QComboBox *>(fControl(QLatin1String(lookup.column)));
        if (*lookup.missing != 0 && box->count() > 0 &&
            fFirstError({{!fChosen(QLatin1String(lookup.column)), lookup.missing}}))
            return true;
    }
    return fFirstError({{CheckBox_FishNegativebalanceClearing->isChecked() &&
                             ButtonedEdit_FishNegativebalanceClearingBehoof->text().isEmpty(),
                         "لطفاً عامل خنثی کننده مانده منفی فیش را وارد کنید"}});
}

bool TForm_Main_SystemManager::fErrorCellar()
{
    const int kind = fLengthOf(QStringLiteral("ClrLenKind"));
    return fFirstError({
        {kind == 0, "طول کد نوع را مشخص کنید."},
        {fLengthOf(QStringLiteral("ClrLenCellar")) <= kind,
         "طول کد انبار باید بزرگتر از طول کد نوع می باشد."},
        {fLengthOf(QStringLiteral("ClrLenObject")) <= kind, "طول کد کالا باید بزرگتر از طول کد نوع می باشد."},
    });
}

bool TForm_Main_SystemManager::fErrorSale()
{
    return fFirstError({
        {fLengthOf(QStringLiteral("SalLenSeller")) == 0, "طول کد عامل فروش را مشخص کنید."},
        {fLengthOf(QStringLiteral("SalLenCustomer")) == 0 ||
             fLengthOf(QStringLiteral("SalLenCustomerCompany")) == 0,
         "طول کد مشتری را مشخص کنید."},
        {fLengthOf(QStringLiteral("SalLenService")) == 0, "طول کد خدمات را مشخص کنید"},
    });
}

bool TForm_Main_SystemManager::fErrorAsset()
{
    const int rules = fLengthOf(QStringLiteral("AssLenGEdict"));
    return fFirstError({
        {!static_cast<TMyEdit *>(fControl(QStringLiteral("AssStabilizationDate")))->CheckDate(),
         "تاریخ استقرار را وارد کنید."},
        {rules == 0, "طول کد گروه قوانین را وارد کنید."},
        {fLengthOf(QStringLiteral("AssLenDEdict")) <= rules,
         "طول کد قانون استهلاک باید بزرگتر از طول کد گروه قوانین می باشد."},
        {fLengthOf(QStringLiteral("AssLenSpecies")) == 0, "طول کد نوع و گروه دارایی را وارد کنید."},
        {fLengthOf(QStringLiteral("AssLenPlace")) == 0, "طول کد محل استقرار را وارد کنید."},
        {fLengthOf(QStringLiteral("AssLenPlaque")) == 0, "طول کد پلاک دارایی را وارد کنید."},
        {fLengthOf(QStringLiteral("AssLenSecPlaque")) == 0, "طول کد پلاک فرعی را وارد کنید."},
    });
}

// Controls with behaviour of their own

void TForm_Main_SystemManager::CheckBox_FishNegativebalanceClearingClick()
{
    ButtonedEdit_FishNegativebalanceClearingBehoof->setEnabled(
        CheckBox_FishNegativebalanceClearing->isChecked());
    ButtonedEdit_FishNegativebalanceClearingBehoof->clear();
    vNegativeBehoofCode = 0;
}

void TForm_Main_SystemManager::ButtonedEdit_FishNegativebalanceClearingBehoofLeftButtonClick()
{
    if (!CheckBox_FishNegativebalanceClearing->isChecked()) return;
    try {
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("BehoofCode"), QStringLiteral("کد عامل"), QStringLiteral("100"),
                       QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
        list.ColumnAdd(QStringLiteral("LatinBehoof"), QStringLiteral("عنوان لاتین"), QStringLiteral("200"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ColumnAdd(QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.FormInit(QStringLiteral("Tbl_Fee_BehoofMaster"), QStringLiteral("ليست عوامل حقوقی"),
                      // In code order: a list's order never rests on the plan the server picks.
                      QStringLiteral(" and BehoofTypeIndex = 2 and AgentTypeIndex = 0 and INTypeIndex=6"
                                     " Order By BehoofCode"),
                      false, 0, 0, false);
        list.ConfigForm(600);
        list.ADO_MultiList->first();
        if (list.exec() != QDialog::Accepted) return;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        ButtonedEdit_FishNegativebalanceClearingBehoof->setText(
            list.ADO_MultiList->value(QStringLiteral("FarsiBehoof")).toString());
        vNegativeBehoofCode = list.ADO_MultiList->value(QStringLiteral("BehoofCode")).toInt();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_SystemManager::CheckBox_ClrUseToleranceClick(bool checked)
{
    if (!checked || !fEditing()) return;
    if (fMsgYesNo(
            QStringLiteral("در صورت فعال کردن این گزینه ، ممکن است مانده واحد های اصلی و فرعی با یکدیگر "
                           "متناسب نباشند.") +
            u'\n' + QStringLiteral("آیا مطمئنید؟")) != mrYes)
        CheckBox_ClrUseTolerance->setChecked(false);
}

void TForm_Main_SystemManager::AclClrSaleCodeExecute()
{
    try {
        TSaleFormCheckList checkList(this, MyEdit_ClrSaleCode->text());
        checkList.move(pos() + QPoint(10, 80));
        if (checkList.exec() == QDialog::Accepted) MyEdit_ClrSaleCode->setText(checkList.fTickedKinds());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_SystemManager::aclDeleteTempCellarExecute()
{
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
}

void TForm_Main_SystemManager::PageControl1Change(int index)
{
    if (index == TabBudget) DM_Main().CADO_SystemOptions(8);
}

// Sale forms of warehouse kinds: written at once, without a save of the settings, by a user who may edit
// the settings.

void TForm_Main_SystemManager::CADO_CellarKind(bool Lock)
{
    SpeedButton_AddKind->setEnabled(Lock);
    SpeedButton_DelKind->setEnabled(Lock);
    try {
        ADO_CellarKind->close();
        ADO_CellarKind->setSql(QStringLiteral("SELECT T1.RecNo, T1.Company, T1.FormCode, T1.FormName "
                                              "FROM Sal.Tbl_DefineForm T1 WHERE T1.Company = ? AND EXISTS "
                                              "(SELECT 1 FROM Tbl_Clr_SetupDocuments D WHERE D.Company = "
                                              "T1.Company AND D.IndexKind = T1.IndexKind) "
                                              "ORDER BY T1.FormCode"),
                               {Session.CompanyCode});
        ADO_CellarKind->open();
        pUpdateCriteriaKey(*ADO_CellarKind);
        pUniqueTable(*ADO_CellarKind, QStringLiteral("Sal.Tbl_DefineForm"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_SystemManager::SpeedButton_AddKindClick()
{
    if (fAccessDenied(EditText, 28, 0, true)) return;
    try {
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("IndexKind"), QStringLiteral("کد"), QStringLiteral("80"),
                       QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
        list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("عنوان"), QStringLiteral("300"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        // The kinds of the company not yet registered as sale forms.
        list.FormInit(
            QStringLiteral("(SELECT * FROM Tbl_Clr_SetupDocuments T1 WHERE NOT EXISTS (SELECT 1 FROM "
                           "Sal.Tbl_DefineForm T2 WHERE T2.Company = T1.Company AND T2.IndexKind = "
                           "T1.IndexKind)) AS Tbl"),
            QStringLiteral("ليست انواع اسناد انبار"), QString(), true, 0, 0, false);
        if (list.exec() != QDialog::Accepted) return;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        QList<int> kinds;
        for (int recNo : chosen) {
            list.ADO_MultiList->setRecNo(recNo);
            kinds << list.ADO_MultiList->value(QStringLiteral("IndexKind")).toInt();
        }
        // The server numbers them after the company's highest form code under the forms' lock, and passes
        // over a kind that another user registered meanwhile.
        const bool added = fInTransaction([&] {
            pExecSQL(QStringLiteral("SELECT Sal.SP_PutDefaultForms(?, ?::integer[])"),
                     {Session.CompanyCode, fSqlIntArray(kinds)});
        });
        if (added) pReOpenDataSet(*ADO_CellarKind, QStringLiteral("RecNo"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_SystemManager::SpeedButton_DelKindClick()
{
    if (ADO_CellarKind->isEmpty() || fAccessDenied(EditText, 28, 0, true)) return;
    if (fMsgDelete() != mrYes) return;
    try {
        const QVariant recNo = ADO_CellarKind->value(QStringLiteral("RecNo"));
        // A form that a sale process uses stays; the server holds it too, and refuses any other use.
        if (fSqlValue(QStringLiteral("SELECT Sal.Fun_FormUse(?, ?)"), {Session.CompanyCode, recNo}).toInt() ==
            1) {
            pMsgError(QStringLiteral("ازاین فرم در معرفی فرایندها استفاده شده است."));
            return;
        }
        if (!fInTransaction([&] {
                pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(?, ?)"),
                         {Session.CompanyCode, recNo});
            }))
            return;
        pReOpenDataSet(*ADO_CellarKind, QStringLiteral("@RecNo"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
