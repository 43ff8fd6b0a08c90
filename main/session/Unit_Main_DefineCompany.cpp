#include "session/Unit_Main_DefineCompany.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int NaturalPerson = 0;
constexpr int NotPreRegistered = 2;
constexpr int AddressLength = 70;

TMyEdit *fEdit(QWidget *owner, const char *name, int maxLength, TEditMode mode = edNone)
{
    auto *edit = new TMyEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->SetEditMode(mode);
    if (mode == edShamsiDate) edit->SetDateMode(dmYear4Digit);
    return edit;
}

QComboBox *fList(QWidget *owner, const char *name, const QStringList &entries)
{
    auto *list = new QComboBox(owner);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    return list;
}

// A lookup over a data set: shows listField, keeps keyField.
QComboBox *fLookup(QWidget *owner, const char *name, DataSet &dataSet)
{
    auto *lookup = new QComboBox(owner);
    lookup->setObjectName(QLatin1String(name));
    lookup->setModel(&dataSet);
    return lookup;
}

void pOpenLookup(QComboBox *lookup, DataSet &dataSet, const QString &sql, const QVariantList &values,
                 const QString &listField)
{
    const QSignalBlocker quiet(lookup);
    dataSet.close();
    dataSet.setSql(sql, values);
    dataSet.open();
    lookup->setModelColumn(dataSet.fieldIndex(listField));
    lookup->setCurrentIndex(-1);
}

QVariant fLookupKey(const QComboBox *lookup, const DataSet &dataSet, const QString &keyField)
{
    const int row = lookup->currentIndex();
    return row < 0 || !dataSet.isOpen() ? QVariant() : dataSet.valueAt(row, keyField);
}

void pSetLookupKey(QComboBox *lookup, const DataSet &dataSet, const QString &keyField, const QVariant &key)
{
    int found = -1;
    if (dataSet.isOpen() && !key.isNull())
        for (int row = 0; row < dataSet.recordCount() && found < 0; ++row)
            if (dataSet.valueAt(row, keyField).toLongLong() == key.toLongLong()) found = row;
    lookup->setCurrentIndex(found);
}

// An integer of the row as a list position; -1 (no entry) for null.
int fPosition(const DataSet &row, const QString &field)
{
    const QVariant value = row.value(field);
    return value.isNull() ? -1 : value.toInt();
}
} // namespace

TForm_Main_DefineCompany::TForm_Main_DefineCompany(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DefineCompany"));
    setWindowTitle(QStringLiteral("معرفي شرکت"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable.clear(); // the row exists: no key is generated
    vBalloonChanged = 1;
    pSetRight(Verb::Edit, 4);

    ComboBox_KindOfCompany = fList(this, "ComboBox_KindOfCompany",
                                   {QStringLiteral("شخص حقيقي"), QStringLiteral("شخص حقوقي غير دولتي"),
                                    QStringLiteral("شخص حقوقي دولتي (وزارتخانه ها و سازمان ها)")});
    MyEdit_NameCompany = fEdit(this, "MyEdit_NameCompany", 100);
    MyEdit_NationalCode = fEdit(this, "MyEdit_NationalCode", 50, edDigit);
    MyEdit_RegistryNo = fEdit(this, "MyEdit_RegistryNo", 50, edDigit);
    MyEdit_RegistryDate = fEdit(this, "MyEdit_RegistryDate", 10, edShamsiDate);
    MyEdit_PostalCode = fEdit(this, "MyEdit_PostalCode", 50, edDigit);
    MyEdit_TelCode = fEdit(this, "MyEdit_TelCode", 20, edDigit);
    MyEdit_TelCompany = fEdit(this, "MyEdit_TelCompany", 50, edDigit);
    MyEdit_Fax = fEdit(this, "MyEdit_Fax", 50, edDigit);
    Memo_AddressCompany = new QPlainTextEdit(this);
    Memo_AddressCompany->setObjectName(QStringLiteral("Memo_AddressCompany"));
    MyEdit_CompanyOwner = fEdit(this, "MyEdit_CompanyOwner", 50);
    ComboBox_Nationality =
        fList(this, "ComboBox_Nationality",
              {QStringLiteral("شرکت ايراني/مودي اصلي ايراني"), QStringLiteral("شرکت خارجي/مودي اصلي خارجي")});
    ComboBox_TypeSabte = fList(this, "ComboBox_TypeSabte",
                               {QStringLiteral("نام کاربري دارم"), QStringLiteral("کدرهگيري دارم"),
                                QStringLiteral("پيش ثبت نام نکردم")});
    MyEdit_UserName = fEdit(this, "MyEdit_UserName", 50);
    ComboBox_TypeBand = fList(this, "ComboBox_TypeBand",
                              {QStringLiteral("شرکت"), QStringLiteral("بند الف"), QStringLiteral("بند ب")});
    MyEdit_EconomicCode = fEdit(this, "MyEdit_EconomicCode", 12, edDigit);
    MyEdit_OldEconomicCode = fEdit(this, "MyEdit_OldEconomicCode", 20, edDigit);
    ComboBox_IndexKindPay =
        fList(this, "ComboBox_IndexKindPay",
              {QStringLiteral("وزارتخانه"), QStringLiteral("موسسه دولتي"), QStringLiteral("شرکت دولتي"),
               QStringLiteral("ساير دستگاههاي دولتي"), QStringLiteral("نهادهاي عمومي غير دولتي"),
               QStringLiteral("بخش خصوصي"), QStringLiteral("ساير پرداخت کنندگان حقوق")});
    MyEdit_NationalCode1 = fEdit(this, "MyEdit_NationalCode1", 10, edDigit);
    MyEdit_Name1 = fEdit(this, "MyEdit_Name1", 15);
    MyEdit_Family1 = fEdit(this, "MyEdit_Family1", 50);
    MyEdit_Job1 = fEdit(this, "MyEdit_Job1", 30);
    MyEdit_NationalCode2 = fEdit(this, "MyEdit_NationalCode2", 10, edDigit);
    MyEdit_Name2 = fEdit(this, "MyEdit_Name2", 15);
    MyEdit_Family2 = fEdit(this, "MyEdit_Family2", 50);
    MyEdit_Job2 = fEdit(this, "MyEdit_Job2", 30);
    DBLookupComboBox_Province = fLookup(this, "DBLookupComboBox_Province", ADO_Province);
    DBLookupComboBox_Domain = fLookup(this, "DBLookupComboBox_Domain", ADO_Domain);
    DBLookupComboBox_OfficeKol = fLookup(this, "DBLookupComboBox_OfficeKol", ADO_OfficeKol);
    CheckBox_SecurePassword = new QCheckBox(QStringLiteral("استفاده از کلمه عبور ایمن"), this);
    CheckBox_SecurePassword->setObjectName(QStringLiteral("CheckBox_SecurePassword"));
    CheckBox_SecurePassword->hide();
    MyDBGrid_ListCompany = new TMyDBGrid(this);
    MyDBGrid_ListCompany->setObjectName(QStringLiteral("MyDBGrid_ListCompany"));
    MyDBGrid_ListCompany->SetReadOnly(true);
    TColumn *name = MyDBGrid_ListCompany->Columns().Add();
    name->SetFieldName(QStringLiteral("NameCompany"));
    name->Title().SetCaption(QStringLiteral("نام شرکت"));

    AclHelp = new QAction(QStringLiteral("راهنما"), this);
    AclHelp->setObjectName(QStringLiteral("AclHelp"));
    AclHelp->setShortcut(Qt::Key_F1);
    addAction(AclHelp);
    connect(AclHelp, &QAction::triggered, this, [this] { AclHelpExecute(); });
    for (QAction *action : {AclNew, AclDelete, AclPrinting})
        action->setVisible(false);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclHelp, AclExit});

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("انتخاب نوع استفاده از نرم افزار:"), ComboBox_KindOfCompany);
    fields->addRow(QStringLiteral("عنوان شرکت :"), MyEdit_NameCompany);
    fields->addRow(QStringLiteral("شماره ملي :"), MyEdit_NationalCode);
    fields->addRow(QStringLiteral("شماره ثبت :"), MyEdit_RegistryNo);
    fields->addRow(QStringLiteral("تاريخ ثبت :"), MyEdit_RegistryDate);
    fields->addRow(QStringLiteral("کد پستي :"), MyEdit_PostalCode);
    fields->addRow(QStringLiteral("پيش شماره تلفن:"), MyEdit_TelCode);
    fields->addRow(QStringLiteral("تلفن :"), MyEdit_TelCompany);
    fields->addRow(QStringLiteral("دورنگار :"), MyEdit_Fax);
    fields->addRow(QStringLiteral("نام مدير عامل :"), MyEdit_CompanyOwner);
    fields->addRow(QStringLiteral("تابعيت :"), ComboBox_Nationality);
    fields->addRow(QStringLiteral("وضعيت ثبت نام کد اقتصادي:"), ComboBox_TypeSabte);
    fields->addRow(QStringLiteral("نام کاربري/کدرهگيري:"), MyEdit_UserName);
    fields->addRow(QStringLiteral("مشمول بند :"), ComboBox_TypeBand);
    fields->addRow(QStringLiteral("کد اقتصادي قديم :"), MyEdit_OldEconomicCode);
    vLegalFields = new QFormLayout;
    vLegalFields->addRow(QStringLiteral("کداقتصادي جديد:"), MyEdit_EconomicCode);
    vLegalFields->addRow(QStringLiteral("شخص حقوقي :"), ComboBox_IndexKindPay);
    auto *taxOffice = new QFormLayout;
    taxOffice->addRow(QStringLiteral("استان حوزه دارايي :"), DBLookupComboBox_Province);
    taxOffice->addRow(QStringLiteral("حوزه دارايي:"), DBLookupComboBox_Domain);
    taxOffice->addRow(QStringLiteral("اداره کل امورمالياتي:"), DBLookupComboBox_OfficeKol);

    const auto signatory = [this](const QString &title, TMyEdit *code, TMyEdit *first, TMyEdit *family,
                                  TMyEdit *job) {
        auto *group = new QGroupBox(title, this);
        auto *rows = new QFormLayout(group);
        rows->addRow(QStringLiteral("کد ملي :"), code);
        rows->addRow(QStringLiteral("نام :"), first);
        rows->addRow(QStringLiteral("نام خانوادگی :"), family);
        rows->addRow(QStringLiteral("سمت :"), job);
        return group;
    };
    QGroupBox *signatory1 = signatory(QStringLiteral("صاحب امضاء مجاز اول"), MyEdit_NationalCode1,
                                      MyEdit_Name1, MyEdit_Family1, MyEdit_Job1);
    GroupBox_Signatory2 = signatory(QStringLiteral("صاحب امضاء مجاز دوم"), MyEdit_NationalCode2, MyEdit_Name2,
                                    MyEdit_Family2, MyEdit_Job2);
    auto *address = new QGroupBox(QStringLiteral("آدرس"), this);
    (new QVBoxLayout(address))->addWidget(Memo_AddressCompany);

    // The fields scroll when the screen is too low for them; the list and the tool bar stay in view.
    auto *panel = new QWidget(this);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(vLegalFields);
    right->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(signatory1);
    left->addWidget(GroupBox_Signatory2);
    left->addLayout(taxOffice);
    left->addWidget(CheckBox_SecurePassword);
    left->addWidget(address);
    auto *columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(right);
    columns->addLayout(left);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(panel);
    scroll->setMinimumWidth(panel->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    MyDBGrid_ListCompany->setMinimumWidth(160);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_ListCompany);
    body->addWidget(scroll, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body);

    connect(ComboBox_KindOfCompany, &QComboBox::currentIndexChanged, this,
            &TForm_Main_DefineCompany::ComboBox_KindOfCompanyChange);
    connect(DBLookupComboBox_Province, &QComboBox::currentIndexChanged, this,
            &TForm_Main_DefineCompany::DataSource_ProvinceDataChange);
    connect(Memo_AddressCompany, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Memo_AddressCompany->toPlainText();
        if (text.size() > AddressLength) Memo_AddressCompany->setPlainText(text.left(AddressLength));
    });
    (new TMyFixKeyboard(this))->UseEnter = true;

    addEditControls({MyEdit_NameCompany,
                     ComboBox_KindOfCompany,
                     MyEdit_NationalCode,
                     MyEdit_RegistryNo,
                     MyEdit_RegistryDate,
                     MyEdit_PostalCode,
                     MyEdit_TelCode,
                     MyEdit_TelCompany,
                     MyEdit_Fax,
                     Memo_AddressCompany,
                     MyEdit_CompanyOwner,
                     ComboBox_Nationality,
                     ComboBox_TypeSabte,
                     MyEdit_UserName,
                     ComboBox_TypeBand,
                     MyEdit_OldEconomicCode,
                     MyEdit_EconomicCode,
                     ComboBox_IndexKindPay,
                     MyEdit_NationalCode1,
                     MyEdit_Name1,
                     MyEdit_Family1,
                     MyEdit_Job1,
                     MyEdit_NationalCode2,
                     MyEdit_Name2,
                     MyEdit_Family2,
                     MyEdit_Job2,
                     DBLookupComboBox_Province,
                     DBLookupComboBox_Domain,
                     DBLookupComboBox_OfficeKol});
    addBrowseControls({MyDBGrid_ListCompany});

    // The shared company list, narrowed to the session's company while the form is open.
    DataSet &companies = DM_Main().ADO_DefineCompany;
    DM_Main().CADO_Company();
    if (companies.isOpen()) {
        const int companyId = companies.fieldIndex(QStringLiteral("CompanyID"));
        companies.setFilter([companyId](const QVariantList &row) {
            return row.at(companyId).toInt() == Session.CompanyCode;
        });
    }
    MyDBGrid_ListCompany->SetDataSource(&companies);
    setDataSet(&companies);
}

TForm_Main_DefineCompany::~TForm_Main_DefineCompany()
{
    MyDBGrid_ListCompany->SetDataSource(nullptr);
    DM_Main().ADO_DefineCompany.clearFilter();
}

bool TForm_Main_DefineCompany::fLegalPerson() const
{
    const int kind = ComboBox_KindOfCompany->currentIndex();
    return kind == 1 || kind == 2;
}

void TForm_Main_DefineCompany::ComboBox_KindOfCompanyChange()
{
    if (ComboBox_KindOfCompany->currentIndex() < 0) return;
    const bool legal = fLegalPerson();
    vLegalFields->setRowVisible(MyEdit_EconomicCode, legal);
    vLegalFields->setRowVisible(ComboBox_IndexKindPay, legal);
    GroupBox_Signatory2->setVisible(legal);
}

void TForm_Main_DefineCompany::pOpenProvinces()
{
    pOpenLookup(
        DBLookupComboBox_Province, ADO_Province,
        QStringLiteral("SELECT ID, Name, Code, OstanCode FROM Acc.Tbl_DefineFiscalDomain "
                       "WHERE Code = OstanCode * 100000 GROUP BY ID, Name, Code, OstanCode ORDER BY Code"),
        {}, QStringLiteral("Name"));
    DataSource_ProvinceDataChange();
}

void TForm_Main_DefineCompany::DataSource_ProvinceDataChange()
{
    const QVariant province = fLookupKey(DBLookupComboBox_Province, ADO_Province, QStringLiteral("Code"));
    const QVariant ostan = fLookupKey(DBLookupComboBox_Province, ADO_Province, QStringLiteral("OstanCode"));
    try {
        pOpenLookup(
            DBLookupComboBox_Domain, ADO_Domain,
            QStringLiteral("SELECT ID, Name, Code, OstanCode FROM Acc.Tbl_DefineFiscalDomain "
                           "WHERE OstanCode * 100000 <> Code AND OstanCode * 100000 = ? ORDER BY Code"),
            {province.isNull() ? QVariant(0) : province}, QStringLiteral("Name"));
        pOpenLookup(
            DBLookupComboBox_OfficeKol, ADO_OfficeKol,
            QStringLiteral("SELECT OfficeCode, OfficeName FROM Acc.Tbl_OfficeKol WHERE ProvinceCode = ? "
                           "ORDER BY OfficeCode"),
            {ostan.isNull() ? QVariant(0) : ostan}, QStringLiteral("OfficeName"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DefineCompany::AclFetchExecute()
{
    const DataSet &row = DM_Main().ADO_DefineCompany;
    pOpenProvinces();
    // A company never described yet (the first start's) is taken as a new one is: a legal person.
    const int kind = fPosition(row, QStringLiteral("KindOfCompany"));
    ComboBox_KindOfCompany->setCurrentIndex(kind < 0 ? 1 : kind);
    MyEdit_NameCompany->setText(row.asString(QStringLiteral("NameCompany")));
    MyEdit_NationalCode->setText(row.asString(QStringLiteral("NationalCode")));
    MyEdit_RegistryNo->setText(row.asString(QStringLiteral("RegistryNo")));
    MyEdit_RegistryDate->setText(row.asString(QStringLiteral("RegistryDate")));
    MyEdit_PostalCode->setText(row.asString(QStringLiteral("PostalCode")));
    MyEdit_TelCode->setText(row.asString(QStringLiteral("TelCode")));
    MyEdit_TelCompany->setText(row.asString(QStringLiteral("TelCompany")));
    MyEdit_Fax->setText(row.asString(QStringLiteral("Fax")));
    Memo_AddressCompany->setPlainText(row.asString(QStringLiteral("AddressCompany")));
    MyEdit_CompanyOwner->setText(row.asString(QStringLiteral("CompanyOwner")));
    ComboBox_Nationality->setCurrentIndex(fPosition(row, QStringLiteral("Nationality")));
    // Nor has it said it registered for the economic code, so no user name is asked of it yet.
    const int registration = fPosition(row, QStringLiteral("TypeSabte"));
    ComboBox_TypeSabte->setCurrentIndex(registration < 0 ? NotPreRegistered : registration);
    MyEdit_UserName->setText(row.asString(QStringLiteral("UserName")));
    ComboBox_TypeBand->setCurrentIndex(fPosition(row, QStringLiteral("TypeBand")));
    MyEdit_EconomicCode->setText(row.asString(QStringLiteral("EconomicCode")));
    const int kindPay = fPosition(row, QStringLiteral("IndexKindPay"));
    ComboBox_IndexKindPay->setCurrentIndex(kindPay < 1 ? -1 : kindPay - 1);
    MyEdit_NationalCode1->setText(row.asString(QStringLiteral("NationalCode1")));
    MyEdit_Name1->setText(row.asString(QStringLiteral("Name1")));
    MyEdit_Family1->setText(row.asString(QStringLiteral("Family1")));
    MyEdit_Job1->setText(row.asString(QStringLiteral("Job1")));
    MyEdit_NationalCode2->setText(row.asString(QStringLiteral("NationalCode2")));
    MyEdit_Name2->setText(row.asString(QStringLiteral("Name2")));
    MyEdit_Family2->setText(row.asString(QStringLiteral("Family2")));
    MyEdit_Job2->setText(row.asString(QStringLiteral("Job2")));
    CheckBox_SecurePassword->setChecked(row.value(QStringLiteral("SecurePassword")).toInt() == 1);
    ComboBox_KindOfCompanyChange();

    const int domain = row.value(QStringLiteral("RefDomain")).toInt();
    if (domain != 0) {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT ID, OstanCode * 100000 AS OstanCode "
                                                "FROM Acc.Tbl_DefineFiscalDomain WHERE ID = ?"),
                                 {domain});
        if (q.next()) {
            // The province first: choosing it reloads the districts.
            pSetLookupKey(DBLookupComboBox_Province, ADO_Province, QStringLiteral("Code"), q.value(1));
            pSetLookupKey(DBLookupComboBox_Domain, ADO_Domain, QStringLiteral("ID"), q.value(0));
        }
    }
    pSetLookupKey(DBLookupComboBox_OfficeKol, ADO_OfficeKol, QStringLiteral("OfficeCode"),
                  row.value(QStringLiteral("OfficeKolCode")));
}

void TForm_Main_DefineCompany::AclClearExecute()
{
    for (TMyEdit *edit : findChildren<TMyEdit *>())
        edit->clear();
    Memo_AddressCompany->clear();
    for (QComboBox *list :
         {ComboBox_IndexKindPay, ComboBox_Nationality, ComboBox_TypeSabte, ComboBox_TypeBand})
        list->setCurrentIndex(0);
    CheckBox_SecurePassword->setChecked(false);
    ComboBox_KindOfCompany->setCurrentIndex(1);
    ComboBox_KindOfCompanyChange();
}

bool TForm_Main_DefineCompany::fErrorInsert()
{
    // The field is brought into view, as the panel may be taller than the window.
    const auto fail = [this](QWidget *control) {
        if (auto *scroll = findChild<QScrollArea *>()) scroll->ensureWidgetVisible(control);
        fSetFocus(control);
        return true;
    };
    if (!fLegalPerson()) {
        for (TMyEdit *edit : {MyEdit_Name1, MyEdit_Family1})
            if (edit->text().trimmed().isEmpty()) {
                pMsgEnter(QStringLiteral("نام و نام خانوادگی (صاحب امضاء مجاز اول)"));
                return fail(edit);
            }
        return fInvalidEntry();
    }
    if (MyEdit_NameCompany->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام شرکت"));
        return fail(MyEdit_NameCompany);
    }
    if (ComboBox_TypeSabte->currentIndex() != NotPreRegistered &&
        MyEdit_UserName->text().trimmed().isEmpty()) {
        // Asked by the registration state just above it, so the message names both.
        pMsgEnter(QStringLiteral("نام کاربري/کدرهگيري (زیر «وضعيت ثبت نام کد اقتصادي»)"));
        return fail(MyEdit_UserName);
    }
    const QVariant storedKind = DM_Main().ADO_DefineCompany.value(QStringLiteral("CompanyKind"));
    const int newKind = ComboBox_KindOfCompany->currentIndex() < 2 ? 1 : 0;
    if (Session.ModuleFlags.ShowSalaryFee && storedKind.toInt() != newKind) {
        try {
            // Payslips the user may not read count too.
            if (fOpenQuery(QStringLiteral("SELECT 1 WHERE dbo.Fun_Fee_PayslipsExist(?)"),
                           {Session.CompanyCode})
                    .next()) {
                pMsgError(
                    QStringLiteral("مالیات این شرکت در فیش حقوقی محاسبه شده است و نوع شرکت قابل تغییر نیست"));
                return fail(ComboBox_KindOfCompany);
            }
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return true;
        }
    }
    return fInvalidEntry();
}

// A changed registration date must be a solar date, and a changed national code must pass the national
// rule: the company's eleven-digit id for a legal person, a person's ten digits otherwise; foreign
// taxpayers follow no Iranian rule. Values stored before these checks can stay as they are. The server
// refuses the same.
bool TForm_Main_DefineCompany::fInvalidEntry()
{
    const DataSet &row = DM_Main().ADO_DefineCompany;
    const auto changed = [&row](const TMyEdit *edit, const char *field) {
        const QString typed = edit->text().trimmed();
        return !typed.isEmpty() && typed != row.asString(QLatin1String(field));
    };
    const auto refuse = [](TMyEdit *edit, const QString &word) {
        pMsgInvalid(word);
        fSetFocus(edit);
        return true;
    };

    if (changed(MyEdit_RegistryDate, "RegistryDate")) {
        // Typed without its slashes, the date gets them.
        static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{8}$"));
        QString date = MyEdit_RegistryDate->text().trimmed();
        if (digitsOnly.match(date).hasMatch())
            date = date.left(4) + u'/' + date.mid(4, 2) + u'/' + date.right(2);
        if (date.size() != 10 || date[4] != u'/' || date[7] != u'/' || !fValidSolarDate(date))
            return refuse(MyEdit_RegistryDate, QStringLiteral("تاريخ ثبت"));
        MyEdit_RegistryDate->setText(date);
    }

    const bool legal = fLegalPerson();
    const int nationality =
        legal ? ComboBox_Nationality->currentIndex() : row.value(QStringLiteral("Nationality")).toInt();
    const bool iranian = nationality != 1;
    const bool kindChanged =
        ComboBox_KindOfCompany->currentIndex() != row.value(QStringLiteral("KindOfCompany")).toInt();
    struct Code
    {
        TMyEdit *edit;
        const char *field;
        int kind;
        QString word;
        bool recheck; // checked again though unchanged
    };
    QList<Code> codes{
        {MyEdit_NationalCode, "NationalCode", legal ? 2 : 1, QStringLiteral("شماره ملي"), kindChanged},
        {MyEdit_NationalCode1, "NationalCode1", 1, QStringLiteral("کد ملي صاحب امضاء مجاز اول"), false}};
    if (legal)
        codes.append(
            {MyEdit_NationalCode2, "NationalCode2", 1, QStringLiteral("کد ملي صاحب امضاء مجاز دوم"), false});
    for (const Code &code : std::as_const(codes)) {
        const QString typed = code.edit->text().trimmed();
        if (typed.isEmpty() || !(code.recheck || changed(code.edit, code.field))) continue;
        if (!fCheckNationalCode(code.kind, typed, iranian)) return refuse(code.edit, code.word);
    }
    return false;
}

void TForm_Main_DefineCompany::pSave()
{
    DataSet &row = DM_Main().ADO_DefineCompany;
    const int kind = ComboBox_KindOfCompany->currentIndex();
    const QList<std::pair<const char *, QVariant>> values{
        {"NameCompany", MyEdit_NameCompany->text()},
        {"CompanyOwner", MyEdit_CompanyOwner->text()},
        {"UserName", MyEdit_UserName->text()},
        {"NationalCode", MyEdit_NationalCode->text()},
        {"TelCompany", MyEdit_TelCompany->text()},
        {"Fax", MyEdit_Fax->text()},
        {"AddressCompany", Memo_AddressCompany->toPlainText()},
        {"RegistryNo", MyEdit_RegistryNo->text()},
        {"RegistryDate", MyEdit_RegistryDate->text()},
        {"PostalCode", MyEdit_PostalCode->text()},
        {"TelCode", MyEdit_TelCode->text()},
        {"KindOfCompany", kind},
        {"CompanyKind", kind < 2 ? 1 : 0},
        {"NationalCode1", MyEdit_NationalCode1->text()},
        {"Name1", MyEdit_Name1->text()},
        {"Family1", MyEdit_Family1->text()},
        {"Job1", MyEdit_Job1->text()},
        {"RefDomain", fLookupKey(DBLookupComboBox_Domain, ADO_Domain, QStringLiteral("ID"))},
        {"SecurePassword", CheckBox_SecurePassword->isChecked() ? 1 : 0},
        // No administration chosen stores none, not some administration's code.
        {"OfficeKolCode",
         fLookupKey(DBLookupComboBox_OfficeKol, ADO_OfficeKol, QStringLiteral("OfficeCode"))},
    };
    for (const auto &[field, value] : values)
        row.setValue(QLatin1String(field), value);
    if (fLegalPerson()) {
        const QList<std::pair<const char *, QVariant>> legal{
            {"EconomicCode", MyEdit_EconomicCode->text()},
            {"NationalCode2", MyEdit_NationalCode2->text()},
            {"Name2", MyEdit_Name2->text()},
            {"Family2", MyEdit_Family2->text()},
            {"Job2", MyEdit_Job2->text()},
            {"IndexKindPay", ComboBox_IndexKindPay->currentIndex() + 1},
            {"TypeSabte", ComboBox_TypeSabte->currentIndex()},
            {"TypeBand", ComboBox_TypeBand->currentIndex()},
            {"Nationality", ComboBox_Nationality->currentIndex()},
        };
        for (const auto &[field, value] : legal)
            row.setValue(QLatin1String(field), value);
    }
    row.post();
}

void TForm_Main_DefineCompany::AclHelpExecute()
{
    pShowHelp({}, QStringLiteral("Main"));
}

void TForm_Main_DefineCompany::pRegister()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Main_DefineCompany"), [](QWidget *owner) {
        auto *form = new TForm_Main_DefineCompany(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
