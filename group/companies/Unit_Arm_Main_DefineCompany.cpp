#include "companies/Unit_Arm_Main_DefineCompany.h"

#include "companies/Unit_Arm_CompanyData.h"
#include "companies/Unit_Arm_CompanySetting.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The text columns the window edits, with their captions and widths.
struct TextField
{
    const char *column;
    const char *caption;
    int length;
};
const TextField TextFields[] = {{"NameCompany", "نام شرکت :", 100},
                                {"CompanyOwner", "مدیر عامل :", 50},
                                {"UserName", "نام کاربري/کدرهگيري :", 50},
                                {"NationalCode", "شناسه ملی :", 50},
                                {"EconomicCode", "کداقتصادي جديد:", 12},
                                {"RegistryNo", "شماره ثبت :", 50},
                                {"RegistryDate", "تاریخ ثبت :", 50},
                                {"TelCompany", "تلفن :", 50},
                                {"Fax", "فکس :", 50},
                                {"PostalCode", "کد پستی :", 50},
                                {"AddressCompany", "آدرس :", 70},
                                {"TelCode", "پیش شماره :", 50},
                                {"NationalCode1", "کد ملی صاحب امضاء :", 10},
                                {"Name1", "نام صاحب امضاء :", 15},
                                {"Family1", "نام خانوادگی صاحب امضاء :", 50},
                                {"Job1", "سمت صاحب امضاء :", 30}};
// The second signatory, of legal persons only.
const TextField SecondSignatory[] = {{"NationalCode2", "کد ملی :", 10},
                                     {"Name2", "نام :", 15},
                                     {"Family2", "نام خانوادگی :", 50},
                                     {"Job2", "سمت :", 30}};
// The lists kept by their position, with what is written of them only for legal persons.
struct ListField
{
    const char *column;
    const char *caption;
    int offset;
    QList<const char *> items;
};
const ListField ListFields[] = {
    {"IndexKindPay",
     "شخص حقوقي :",
     1,
     {"وزارتخانه", "موسسه دولتي", "شرکت دولتي", "ساير دستگاههاي دولتي", "نهادهاي عمومي غير دولتي",
      "بخش خصوصي", "ساير پرداخت کنندگان حقوق"}},
    {"TypeSabte", "وضعیت ثبت نام :", 0, {"نام کاربري دارم", "کدرهگيري دارم", "پيش ثبت نام نکردم"}},
    {"TypeBand", "بند :", 0, {"شرکت", "بند الف", "بند ب"}},
    {"Nationality", "تابعیت :", 0, {"شرکت ايراني/مودي اصلي ايراني", "شرکت خارجي/مودي اصلي خارجي"}}};
constexpr int NotPreRegistered = 2;
} // namespace

TForm_Arm_Main_DefineCompany::TForm_Arm_Main_DefineCompany(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_Main_DefineCompany"));
    setWindowTitle(QStringLiteral("گروه بندی و معرفی شرکت ها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CompanyID")};
    pSetRight(Verb::New, RightDefineCompanies, QStringLiteral("ويرايش"));
    AclSettings = fAddAction("AclSettings", QStringLiteral("تنظیمات شرکت"), [this] {
        if (ADO_Company.isEmpty()) return;
        TForm_Arm_CompanySetting settings(this);
        settings.pManageForm(ADO_Company.value(QStringLiteral("CompanyID")).toInt());
        settings.exec();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclSettings, AclFirst, AclBack, AclNext,
                         AclLast, AclExit});

    auto *fields = new QFormLayout;
    auto textEdit = [this](const TextField &f) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QStringLiteral("MyEdit_") + QLatin1String(f.column));
        edit->setMaxLength(f.length);
        vFields.bindText(edit, QLatin1String(f.column));
        return edit;
    };
    // A second column from the telephone on, so the window fits a small screen.
    auto *more = new QFormLayout;
    QFormLayout *into = fields;
    for (const TextField &f : TextFields) {
        TMyEdit *edit = textEdit(f);
        if (QLatin1String(f.column) == QLatin1String("TelCompany")) into = more;
        into->addRow(QString::fromUtf8(f.caption), edit);
        if (QLatin1String(f.column) == QLatin1String("NameCompany")) MyEdit_NameCompany = edit;
        if (QLatin1String(f.column) == QLatin1String("EconomicCode")) vLegalRows.append({fields, edit});
    }
    for (const ListField &f : ListFields) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ComboBox_") + QLatin1String(f.column));
        for (const char *item : f.items)
            box->addItem(QString::fromUtf8(item));
        vFields.bindList(box, QLatin1String(f.column), f.offset);
        fields->addRow(QString::fromUtf8(f.caption), box);
        vLegalRows.append({fields, box});
        if (QLatin1String(f.column) == QLatin1String("TypeSabte")) ComboBox_TypeSabte = box;
    }
    auto *second = new QGroupBox(QStringLiteral("صاحب امضاء مجاز دوم"), this);
    auto *secondLayout = new QFormLayout(second);
    for (const TextField &f : SecondSignatory)
        secondLayout->addRow(QString::fromUtf8(f.caption), textEdit(f));
    more->addRow(second);
    vLegalRows.append({more, second});
    ComboBox_Province = new QComboBox(this);
    ComboBox_Province->setObjectName(QStringLiteral("ComboBox_Province"));
    ComboBox_Domain = new QComboBox(this);
    ComboBox_Domain->setObjectName(QStringLiteral("ComboBox_Domain"));
    ComboBox_Office = new QComboBox(this);
    ComboBox_Office->setObjectName(QStringLiteral("ComboBox_Office"));
    fields->addRow(QStringLiteral("استان :"), ComboBox_Province);
    fields->addRow(QStringLiteral("حوزه مالیاتی :"), ComboBox_Domain);
    fields->addRow(QStringLiteral("اداره کل امور مالیاتی :"), ComboBox_Office);
    connect(ComboBox_Province, &QComboBox::currentIndexChanged, this, [this] { pProvinceLists(); });
    ComboBox_KindOfCompany = new QComboBox(this);
    ComboBox_KindOfCompany->setObjectName(QStringLiteral("ComboBox_KindOfCompany"));
    ComboBox_KindOfCompany->addItems({QStringLiteral("شخص حقيقي"), QStringLiteral("شخص حقوقي غير دولتي"),
                                      QStringLiteral("شخص حقوقي دولتي (وزارتخانه ها و سازمان ها)")});
    vFields.bindList(ComboBox_KindOfCompany, QStringLiteral("KindOfCompany"), 0, 1);
    fields->insertRow(0, QStringLiteral("نوع شخص :"), ComboBox_KindOfCompany);
    connect(ComboBox_KindOfCompany, &QComboBox::currentIndexChanged, this, [this] { pShowLegalFields(); });
    CheckBox_Master = new QCheckBox(QStringLiteral("انتخاب به عنوان شــــرکت اصلی(مادر)"), this);
    CheckBox_Master->setObjectName(QStringLiteral("CheckBox_Master"));
    vFields.bindSwitch(CheckBox_Master, QStringLiteral("Master"));
    fields->addRow(CheckBox_Master);
    CheckBox_NewBranch = new QCheckBox(QStringLiteral("ایجاد شاخه جدید"), this);
    CheckBox_NewBranch->setObjectName(QStringLiteral("CheckBox_NewBranch"));
    CheckBox_NewBranch->setVisible(false);
    fields->addRow(CheckBox_NewBranch);

    TreeView_Company = new QTreeWidget(this);
    TreeView_Company->setObjectName(QStringLiteral("TreeView_Company"));
    TreeView_Company->setHeaderLabel(QStringLiteral("شرکت ها"));
    TreeView_Company->setMinimumWidth(260);
    connect(TreeView_Company, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && !fEditing())
            ADO_Company.locate({QStringLiteral("CompanyID")}, {item->data(0, Qt::UserRole)});
    });

    // The head company is named above the tree, where the fields' columns leave room.
    Label_Master = new QLabel(this);
    Label_Master->setObjectName(QStringLiteral("Label_Master"));
    Label_Master->setWordWrap(true);
    auto *tree = new QVBoxLayout;
    tree->addWidget(Label_Master);
    tree->addWidget(TreeView_Company, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(tree);
    body->addLayout(fields, 1);
    body->addLayout(more, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);

    pOpenArmCompanyList(ADO_Company);
    pFillTree();
    pProvinces();
    addEditControls(vFields.fControls() << CheckBox_NewBranch << ComboBox_Province << ComboBox_Domain
                                        << ComboBox_Office << second);
    addBrowseControls({TreeView_Company});
    setDataSet(&ADO_Company);
    resize(1200, 640);
}

TForm_Arm_Main_DefineCompany::~TForm_Arm_Main_DefineCompany()
{
    setDataSet(nullptr);
}

// A company whose parent is not in the list stands at the top.
void TForm_Arm_Main_DefineCompany::pFillTree()
{
    TreeView_Company->clear();
    QHash<int, QTreeWidgetItem *> items;
    for (int i = 0; i < ADO_Company.recordCount(); ++i) {
        auto *item = new QTreeWidgetItem({ADO_Company.valueAt(i, QStringLiteral("NameCompany")).toString()});
        item->setData(0, Qt::UserRole, ADO_Company.valueAt(i, QStringLiteral("CompanyID")));
        items.insert(ADO_Company.valueAt(i, QStringLiteral("CompanyID")).toInt(), item);
    }
    for (int i = 0; i < ADO_Company.recordCount(); ++i) {
        QTreeWidgetItem *item = items.value(ADO_Company.valueAt(i, QStringLiteral("CompanyID")).toInt());
        QTreeWidgetItem *parent = items.value(ADO_Company.valueAt(i, QStringLiteral("Parent")).toInt());
        if (parent && parent != item)
            parent->addChild(item);
        else
            TreeView_Company->addTopLevelItem(item);
    }
    TreeView_Company->expandAll();
}

void TForm_Arm_Main_DefineCompany::pProvinces()
{
    const QSignalBlocker block(ComboBox_Province);
    ComboBox_Province->clear();
    ComboBox_Province->addItem(QString(), QVariant());
    for (const ArmProvince &province : fArmProvinces()) {
        ComboBox_Province->addItem(province.name, province.code);
        ComboBox_Province->setItemData(ComboBox_Province->count() - 1, province.ostan, Qt::UserRole + 1);
    }
}

void TForm_Arm_Main_DefineCompany::pProvinceLists()
{
    const QVariant code = ComboBox_Province->currentData();
    const QVariant ostan = ComboBox_Province->currentData(Qt::UserRole + 1);
    for (QComboBox *box : {ComboBox_Domain, ComboBox_Office}) {
        box->clear();
        box->addItem(QString(), QVariant());
    }
    if (code.isNull()) return;
    for (const auto &[key, name] : fArmFiscalDomains(code))
        ComboBox_Domain->addItem(name, key);
    for (const auto &[key, name] : fArmTaxOffices(ostan))
        ComboBox_Office->addItem(name, key);
}

void TForm_Arm_Main_DefineCompany::pShowLegalFields()
{
    const int kind = ComboBox_KindOfCompany->currentIndex();
    if (kind < 0) return;
    for (const auto &[layout, row] : vLegalRows)
        layout->setRowVisible(row, kind > 0);
}

void TForm_Arm_Main_DefineCompany::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    pShowLegalFields();
    // The fiscal domain names its province; the office is then one of the province's.
    const int domain = ADO_Company.value(QStringLiteral("RefDomain")).toInt();
    const std::optional<QVariant> province = domain ? fArmDomainProvince(domain) : std::nullopt;
    ComboBox_Province->setCurrentIndex(province ? std::max(0, ComboBox_Province->findData(*province)) : 0);
    ComboBox_Domain->setCurrentIndex(std::max(0, ComboBox_Domain->findData(domain)));
    ComboBox_Office->setCurrentIndex(
        std::max(0, ComboBox_Office->findData(ADO_Company.value(QStringLiteral("OfficeKolCode")))));
    const int id = ADO_Company.value(QStringLiteral("CompanyID")).toInt();
    Label_Master->setText(QStringLiteral("شرکت اصلی(استاندارد)") + fArmMasterCompanyName(id));
    for (QTreeWidgetItemIterator it(TreeView_Company); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == id && TreeView_Company->currentItem() != *it) {
            const QSignalBlocker block(TreeView_Company);
            TreeView_Company->setCurrentItem(*it);
        }
}

void TForm_Arm_Main_DefineCompany::AclNewExecute()
{
    // The new company goes under the current one; a new top company is offered outside the primary one.
    vParent = ADO_Company.isEmpty() ? 0 : ADO_Company.value(QStringLiteral("CompanyID")).toInt();
    const bool primary = vParent == fArmPrimaryCompany();
    TFormBase::AclNewExecute();
    // As the session's company window starts one: nothing registered yet, so no user name is asked for.
    ComboBox_TypeSabte->setCurrentIndex(NotPreRegistered);
    CheckBox_NewBranch->setChecked(false);
    CheckBox_NewBranch->setVisible(fEditing() && !primary);
}

bool TForm_Arm_Main_DefineCompany::fErrorInsert()
{
    auto text = [this](const char *column) {
        return vFields.fValue(QLatin1String(column)).toString().trimmed();
    };
    if (ComboBox_KindOfCompany->currentIndex() == 0) {
        for (const char *column : {"Name1", "Family1"})
            if (text(column).isEmpty()) {
                pMsgEnter(QStringLiteral("نام و نام خانوادگی"));
                fSetFocus(vFields.fControl(QLatin1String(column)));
                return true;
            }
    } else if (text("NameCompany").isEmpty()) {
        pMsgEnter(QStringLiteral("نام شرکت"));
        fSetFocus(MyEdit_NameCompany);
        return true;
    } else if (ComboBox_TypeSabte->currentIndex() != NotPreRegistered && text("UserName").isEmpty()) {
        pMsgEnter(QStringLiteral("نام کاربري/کدرهگيري"));
        fSetFocus(vFields.fControl(QStringLiteral("UserName")));
        return true;
    }
    return false;
}

void TForm_Arm_Main_DefineCompany::pSave()
{
    QJsonObject values;
    auto text = [&](const TextField &f) {
        values.insert(QString::fromLatin1(f.column).toLower(),
                      vFields.fValue(QLatin1String(f.column)).toString().trimmed());
    };
    std::for_each(std::begin(TextFields), std::end(TextFields), text);
    std::for_each(std::begin(SecondSignatory), std::end(SecondSignatory), text);
    for (const ListField &f : ListFields)
        values.insert(QString::fromLatin1(f.column).toLower(),
                      vFields.fValue(QLatin1String(f.column)).toInt());
    values.insert(QStringLiteral("refdomain"), ComboBox_Domain->currentData().toInt());
    const QVariant office = ComboBox_Office->currentData();
    values.insert(QStringLiteral("officekolcode"), office.isNull() ? 32 : office.toInt());
    const int kind = ComboBox_KindOfCompany->currentIndex();
    values.insert(QStringLiteral("kindofcompany"), kind);
    values.insert(QStringLiteral("companykind"), kind < 2 ? 1 : 0);
    values.insert(QStringLiteral("master"), CheckBox_Master->isChecked() ? 1 : 0);
    const QVariant id =
        vNew ? QVariant(QMetaType::fromType<int>()) : ADO_Company.value(QStringLiteral("CompanyID"));
    const int parent = vNew && !CheckBox_NewBranch->isChecked() ? vParent : 0;
    vSavedId = fArmSaveCompany(id, parent, values, fEditVersion());
    vNewMember = vNew && vSavedId != 0;
}

void TForm_Arm_Main_DefineCompany::pDelete()
{
    pArmDeleteCompany(ADO_Company.value(QStringLiteral("CompanyID")));
}

QVariantList TForm_Arm_Main_DefineCompany::fSavedKey() const
{
    return {vSavedId};
}

void TForm_Arm_Main_DefineCompany::pReadList()
{
    ADO_Company.close();
    ADO_Company.open();
    pFillTree();
    CheckBox_NewBranch->setVisible(false);
    // Once saved: the new member's users are its own, and nobody enters it before its default user is made.
    if (std::exchange(vNewMember, false))
        pMsgInfo(QStringLiteral("شرکت تعریف شد. کاربران هر شرکت جدا هستند: پیش از ورود به آن، کاربر پیش فرض "
                                "آن را در «تنظیمات شرکت» → «تعریف کاربر پیشفرض» تعریف کنید."));
}

QHash<int, QTreeWidgetItem *> fFillCompanyTree(QTreeWidget *tree, bool withOwn)
{
    QHash<int, QTreeWidgetItem *> items;
    QList<QPair<int, int>> parents;
    for (const ArmCompanyNode &node : fArmCompanyNodes(withOwn)) {
        auto *item = new QTreeWidgetItem({node.name});
        item->setData(0, Qt::UserRole, node.id);
        items.insert(node.id.toInt(), item);
        parents << qMakePair(node.id.toInt(), node.parent);
    }
    for (const auto &[id, parent] : std::as_const(parents)) {
        if (items.contains(parent) && parent != id)
            items.value(parent)->addChild(items.value(id));
        else
            tree->addTopLevelItem(items.value(id));
    }
    tree->expandAll();
    return items;
}
