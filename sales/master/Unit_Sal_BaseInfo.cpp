#include "master/Unit_Sal_BaseInfo.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseInfoData.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QToolBar>

namespace {
TMyEdit *fEdit(QWidget *parent, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setMaxLength(length);
    return edit;
}

QVariant fNullIfEmpty(const TMyEdit *edit)
{
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Each owner's table word and the rights of new, edit and delete of its rows.
struct OwnerKind
{
    const char *word;
    int rights[3];
};
OwnerKind fOwnerKind(SalInfoOwner owner)
{
    switch (owner) {
    case SalInfoOwner::Seller:
        return {"Seller", {3006, 3007, 3008}};
    case SalInfoOwner::SaleCenter:
        return {"SaleCenter", {3040, 3041, 3042}};
    case SalInfoOwner::Customer:
        break;
    }
    return {"Customer", {3015, 3016, 3017}};
}
} // namespace

TForm_Sal_BaseInfo::TForm_Sal_BaseInfo(QWidget *parent, SalInfoOwner owner) : TFormBase(parent), vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Sal_BaseInfo"));
    setWindowTitle(QStringLiteral("اطلاعات تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    const OwnerKind kind = fOwnerKind(owner);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_Info") + QLatin1String(kind.word);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, kind.rights[0]);
    pSetRight(Verb::Edit, kind.rights[1]);
    pSetRight(Verb::Delete, kind.rights[2]);

    ADO_BaseInfo = new DataSet(this);
    MyEdit_Code = fEdit(this, 30);
    MyEdit_Code->setReadOnly(true);
    MyEdit_Title = fEdit(this, 200);
    MyEdit_Title->setReadOnly(true);
    MyEdit_MailBox = fEdit(this, 40);
    MyEdit_PostalCode = fEdit(this, 40);
    MyEdit_Email = fEdit(this, 100);
    MyEdit_CodeCity = fEdit(this, 15);
    MyEdit_Tel = fEdit(this, 50);
    MyEdit_Fax = fEdit(this, 50);
    MyEdit_Mobile = fEdit(this, 50);
    MyEdit_Province = fEdit(this, 100);
    MyEdit_City = fEdit(this, 100);
    MyEdit_Address = fEdit(this, 500);
    MyEdit_BranchCode = fEdit(this, 40);
    MyEdit_BranchName = fEdit(this, 40);
    MyEdit_Tableau = fEdit(this, 500);
    MyEdit_BirthDate = fEdit(this, 10);
    MyEdit_BirthPlace = fEdit(this, 100);
    MyEdit_BirthPlace->setReadOnly(true);
    MyEdit_ID = fEdit(this, 18);
    MyEdit_ExportDate = fEdit(this, 10);
    MyEdit_ExportPlace = fEdit(this, 100);
    MyEdit_ExportPlace->setReadOnly(true);
    MyEdit_FatherName = fEdit(this, 50);
    AclBirthPlace = fAddAction("AclBirthPlace", QStringLiteral("..."), [this] {
        if (fEditing())
            if (const PickedPlace place = fPickPlace(this); place.key) MyEdit_BirthPlace->setText(place.name);
    });
    AclExportPlace = fAddAction("AclExportPlace", QStringLiteral("..."), [this] {
        if (fEditing())
            if (const PickedPlace place = fPickPlace(this); place.key)
                MyEdit_ExportPlace->setText(place.name);
    });
    CheckBox_Original = new QCheckBox(QStringLiteral("نشاني اصلي"), this);
    CheckBox_Transport = new QCheckBox(QStringLiteral("نشاني حمل بار "), this);
    AclSelectCity =
        fAddAction("AclSelectCity", QStringLiteral("..."), [this] { pTakeCity(fPickPlace(this)); });
    AclTransfer =
        fAddAction("AclTransfer", QStringLiteral("انتقال از تفضیلی"), [this] { AclTransferExecute(); });

    MyDBGrid_BaseInfo = fListGrid(ADO_BaseInfo,
                                  {{QStringLiteral("City"), QStringLiteral("شهر")},
                                   {QStringLiteral("CodeTel"), QStringLiteral("تلفن")},
                                   {QStringLiteral("Address"), QStringLiteral("آدرس")}},
                                  this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclTransfer, AclExit});
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("کـــــــــــد :"), MyEdit_Code);
    head->addRow(QStringLiteral("عــنــــــوان :"), MyEdit_Title);
    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("صندوق پستي :"), MyEdit_MailBox);
    left->addRow(QStringLiteral("کد پستي :"), MyEdit_PostalCode);
    left->addRow(QStringLiteral("پست الکترونيک :"), MyEdit_Email);
    left->addRow(QStringLiteral("تلفن همراه :"), MyEdit_Mobile);
    left->addRow(QStringLiteral("کد شعبه :"), MyEdit_BranchCode);
    left->addRow(QStringLiteral("عنوان شعبه :"), MyEdit_BranchName);
    auto *right = new QFormLayout;
    auto *city = new QHBoxLayout;
    city->addWidget(MyEdit_City);
    auto *cityBar = new QToolBar(this);
    cityBar->addAction(AclSelectCity);
    city->addWidget(cityBar);
    right->addRow(QStringLiteral("استان :"), MyEdit_Province);
    right->addRow(QStringLiteral("شهر :"), city);
    right->addRow(QStringLiteral("کد شهرستان :"), MyEdit_CodeCity);
    right->addRow(QStringLiteral("تلفن :"), MyEdit_Tel);
    right->addRow(QStringLiteral("دورنگار :"), MyEdit_Fax);
    right->addRow(QStringLiteral("تابلو :"), MyEdit_Tableau);
    // The freight address, the shop sign and the copy from the detail account are the customers' alone.
    right->setRowVisible(MyEdit_Tableau, fCustomer());
    CheckBox_Transport->setVisible(fCustomer());
    AclTransfer->setVisible(fCustomer());
    auto *person = new QFormLayout;
    const auto place = [this](TMyEdit *edit, QAction *action) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        auto *bar = new QToolBar(this);
        bar->addAction(action);
        row->addWidget(bar);
        return row;
    };
    person->addRow(QStringLiteral("تاريخ تولد:"), MyEdit_BirthDate);
    person->addRow(QStringLiteral("محل تولد:"), place(MyEdit_BirthPlace, AclBirthPlace));
    person->addRow(QStringLiteral("شماره شناسنامه:"), MyEdit_ID);
    person->addRow(QStringLiteral("تاريخ صدور:"), MyEdit_ExportDate);
    person->addRow(QStringLiteral("محل صدور:"), place(MyEdit_ExportPlace, AclExportPlace));
    person->addRow(QStringLiteral("نام پدر:"), MyEdit_FatherName);
    auto *columns = new QHBoxLayout;
    columns->addLayout(right, 1);
    columns->addLayout(left, 1);
    columns->addLayout(person, 1);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox_Original);
    boxes->addWidget(CheckBox_Transport);
    boxes->addStretch();
    auto *address = new QFormLayout;
    address->addRow(QStringLiteral("آدرس :"), MyEdit_Address);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(head);
    layout->addLayout(columns);
    layout->addLayout(address);
    layout->addLayout(boxes);
    layout->addWidget(MyDBGrid_BaseInfo, 1);

    vFields.bindText(MyEdit_MailBox, QStringLiteral("MailBox"));
    vFields.bindText(MyEdit_PostalCode, QStringLiteral("PostalCode"));
    vFields.bindText(MyEdit_Email, QStringLiteral("Email"));
    vFields.bindText(MyEdit_CodeCity, QStringLiteral("Code"));
    vFields.bindText(MyEdit_Tel, QStringLiteral("Tel"));
    vFields.bindText(MyEdit_Fax, QStringLiteral("Fax"));
    vFields.bindText(MyEdit_Mobile, QStringLiteral("Mobile"));
    vFields.bindText(MyEdit_Province, QStringLiteral("Province"));
    vFields.bindText(MyEdit_City, QStringLiteral("City"));
    vFields.bindText(MyEdit_Address, QStringLiteral("Address"));
    vFields.bindText(MyEdit_BranchCode, QStringLiteral("BranchCode"));
    vFields.bindText(MyEdit_BranchName, QStringLiteral("BranchName"));
    if (fCustomer()) vFields.bindText(MyEdit_Tableau, QStringLiteral("Tableau"));
    vFields.bindText(MyEdit_BirthDate, QStringLiteral("BirthDate"));
    vFields.bindText(MyEdit_BirthPlace, QStringLiteral("BirthPlace"));
    vFields.bindText(MyEdit_ID, QStringLiteral("ID"));
    vFields.bindText(MyEdit_ExportDate, QStringLiteral("ExportDate"));
    vFields.bindText(MyEdit_ExportPlace, QStringLiteral("ExportPlace"));
    vFields.bindText(MyEdit_FatherName, QStringLiteral("FatherName"));
    vFields.bindSwitch(CheckBox_Original, QStringLiteral("Original"), true);
    if (fCustomer()) vFields.bindSwitch(CheckBox_Transport, QStringLiteral("Transport"), true);
    QList<QWidget *> edits = vFields.fControls();
    edits.removeAll(MyEdit_Province);
    edits.removeAll(MyEdit_City);
    edits.removeAll(MyEdit_BirthPlace);
    edits.removeAll(MyEdit_ExportPlace);
    addEditControls(edits);
    MyEdit_Province->setReadOnly(true);
    MyEdit_City->setReadOnly(true);
    addBrowseControls({MyDBGrid_BaseInfo});
    setDataSet(ADO_BaseInfo);
    resize(1000, 640);
}

TForm_Sal_BaseInfo::~TForm_Sal_BaseInfo()
{
    MyDBGrid_BaseInfo->SetDataSource(nullptr);
    setDataSet(nullptr);
}

QString TForm_Sal_BaseInfo::fTable() const
{
    return QStringLiteral("Sal.Tbl_Info") + QLatin1String(fOwnerKind(vOwner).word);
}

QString TForm_Sal_BaseInfo::fOwnerColumn() const
{
    return QStringLiteral("Ref") + QLatin1String(fOwnerKind(vOwner).word);
}

void TForm_Sal_BaseInfo::pManagerForm(int vRecNo_, int vState, int vRefFormal_, const QString &code,
                                      const QString &title)
{
    vRefRecNo = vRecNo_;
    vStateFormal = vState;
    vRefFormal = vRefFormal_;
    MyEdit_Code->setText(code);
    MyEdit_Title->setText(title);
    CADO_BaseInfo();
    AclSearchExecute();
}

void TForm_Sal_BaseInfo::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_BaseInfo);
}

bool TForm_Sal_BaseInfo::CADO_BaseInfo()
{
    try {
        ADO_BaseInfo->close();
        const SqlStatement rows = fSalInfoRows(fTable(), fOwnerColumn(), vRefRecNo);
        ADO_BaseInfo->setSql(rows.sql, rows.values);
        ADO_BaseInfo->setUniqueTable(fTable());
        ADO_BaseInfo->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Sal_BaseInfo::AclFetchExecute()
{
    vRecNo = ADO_BaseInfo->value(QStringLiteral("RecNo")).toInt();
    vRefCity = ADO_BaseInfo->value(QStringLiteral("RefCity")).toInt();
    vRefProvince = ADO_BaseInfo->value(QStringLiteral("RefProvince")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Sal_BaseInfo::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    vRefCity = 0;
    vRefProvince = 0;
}

// A person's e-mail and telephones are proposed for a new row.
void TForm_Sal_BaseInfo::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing() || vStateFormal != 2) return;
    SalPersonContact contact;
    if (!fSalPersonContact(vRefFormal, &contact)) return;
    MyEdit_Email->setText(contact.email);
    MyEdit_Tel->setText(contact.tel);
    MyEdit_Mobile->setText(contact.mobile);
}

void TForm_Sal_BaseInfo::pTakeCity(const PickedPlace &place)
{
    if (!fEditing() || place.key == 0) return;
    vRefCity = place.key;
    vRefProvince = place.above;
    MyEdit_City->setText(place.name);
    MyEdit_CodeCity->setText(place.code);
    MyEdit_Province->setText(fSalPlaceName(place.above));
}

bool TForm_Sal_BaseInfo::fErrorInsert()
{
    const auto other = [this](const QString &term, const QVariantList &values = {}) {
        return fSalOtherInfoRow(fTable(), fOwnerColumn(), vRefRecNo, vNew ? 0 : vRecNo, term, values);
    };
    const QString postalCode = MyEdit_PostalCode->text().trimmed();
    if (vRefCity == 0) {
        pMsgError(QStringLiteral("شهر را مشخص کنید."));
        fSetFocus(MyEdit_City);
    } else if (CheckBox_Original->isChecked() && other(QStringLiteral("Original = 1"))) {
        pMsgError(QStringLiteral("نشانی اصلی معرفی شده است."));
        fSetFocus(CheckBox_Original);
    } else if (fCustomer() && CheckBox_Transport->isChecked() && other(QStringLiteral("Transport = 1"))) {
        pMsgError(QStringLiteral("نشانی حمل معرفی شده است."));
        fSetFocus(CheckBox_Transport);
    } else if (const QString id = MyEdit_ID->text().trimmed();
               !id.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]{1,18}$")).match(id).hasMatch()) {
        pMsgInvalid(QStringLiteral("شماره شناسنامه"));
        fSetFocus(MyEdit_ID);
    } else if (!MyEdit_BranchCode->text().trimmed().isEmpty() &&
               other(QStringLiteral("BranchCode = ?"), {MyEdit_BranchCode->text().trimmed()})) {
        pMsgDuplicate(QStringLiteral("کد شعبه"));
        fSetFocus(MyEdit_BranchCode);
    } else if (Session.AccCheckNationalCode && !postalCode.isEmpty() && !fCheckPostalCode(postalCode, true)) {
        // An address without a postal code is kept without one; a typed one must be valid.
        pMsgError(QStringLiteral("کد پستی وارد شده صحیح نمی باشد"));
        fSetFocus(MyEdit_PostalCode);
    } else {
        return false;
    }
    return true;
}

void TForm_Sal_BaseInfo::pSave()
{
    QStringList columns{
        QStringLiteral("MailBox"),    QStringLiteral("PostalCode"),  QStringLiteral("Email"),
        QStringLiteral("Mobile"),     QStringLiteral("RefProvince"), QStringLiteral("RefCity"),
        QStringLiteral("Address"),    QStringLiteral("Code"),        QStringLiteral("Tel"),
        QStringLiteral("Fax"),        QStringLiteral("Original"),    QStringLiteral("BranchCode"),
        QStringLiteral("BranchName"), QStringLiteral("BirthDate"),   QStringLiteral("BirthPlace"),
        QStringLiteral("ExportDate"), QStringLiteral("ExportPlace"), QStringLiteral("FatherName")};
    QVariantList values{fNullIfEmpty(MyEdit_MailBox),
                        fNullIfEmpty(MyEdit_PostalCode),
                        fNullIfEmpty(MyEdit_Email),
                        fNullIfEmpty(MyEdit_Mobile),
                        vRefProvince ? QVariant(vRefProvince) : QVariant(),
                        vRefCity ? QVariant(vRefCity) : QVariant(),
                        fNullIfEmpty(MyEdit_Address),
                        fNullIfEmpty(MyEdit_CodeCity),
                        fNullIfEmpty(MyEdit_Tel),
                        fNullIfEmpty(MyEdit_Fax),
                        CheckBox_Original->isChecked() ? 1 : 0,
                        fNullIfEmpty(MyEdit_BranchCode),
                        fNullIfEmpty(MyEdit_BranchName),
                        fNullIfEmpty(MyEdit_BirthDate),
                        fNullIfEmpty(MyEdit_BirthPlace),
                        fNullIfEmpty(MyEdit_ExportDate),
                        fNullIfEmpty(MyEdit_ExportPlace),
                        fNullIfEmpty(MyEdit_FatherName)};
    if (fCustomer()) {
        columns << QStringLiteral("Transport") << QStringLiteral("Tableau");
        values << (CheckBox_Transport->isChecked() ? 1 : 0) << fNullIfEmpty(MyEdit_Tableau);
    }
    if (vNew) {
        vSavedRecNo = fGeneratePK(vKeySchema, vKeyTable);
        pSalInsertInfoRow(fTable(), fOwnerColumn(), vRefRecNo, vSavedRecNo, columns, values, fNullIfEmpty(MyEdit_ID));
        return;
    }
    vSavedRecNo = vRecNo;
    // An empty identity number keeps the stored one.
    pSalUpdateInfoRow(fTable(), fOwnerColumn(), vRefRecNo, vRecNo, columns, values, fNullIfEmpty(MyEdit_ID));
}

void TForm_Sal_BaseInfo::pDelete()
{
    pSalDeleteInfoRow(fTable(), fOwnerColumn(), vRefRecNo, vRecNo);
}

QVariantList TForm_Sal_BaseInfo::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Sal_BaseInfo::AclTransferExecute()
{
    if (!fCustomer() || fEditing() || vRefRecNo == 0) return;
    if (fMsgYesNo(QStringLiteral("آیا اطلاعات تکمیلی مشتری از تفضیلی متناظر کپی شوند؟")) != mrYes) return;
    int copied = 0;
    if (!fInTransaction([&] { copied = fSalCopyCustomerInfo(vRefRecNo, vStateFormal); }))
        return;
    CADO_BaseInfo();
    AclSearchExecute();
    // An account with nothing to copy, or whose data a row holds already, adds nothing: said so.
    if (copied == 0)
        pMsgInfo(QStringLiteral("اطلاعاتی برای انتقال از تفضیلی یافت نشد."));
    else
        pBalloonStatus(1);
}

namespace {
// The window for one owner, shown modally over the opener and freed.
void pShowBaseInfo(SalInfoOwner owner, const QVariantList &a, int state, int formal)
{
    TForm_Sal_BaseInfo form(qobject_cast<QWidget *>(a.value(5).value<QObject *>()), owner);
    form.pManagerForm(a.value(0).toInt(), state, formal, a.value(1).toString(), a.value(2).toString());
    fShowFormModal(form);
}
} // namespace

void pAddInfoFilterItems(TForm_Main_Filter &dialog, bool withTableau)
{
    using Text = QPair<const char *, const char *>;
    QList<Text> texts{Text{"i.MailBox", "صندوق پستي"}, Text{"i.PostalCode", "کد پستي"},
                      Text{"i.Code", "کد شهرستان"}};
    if (withTableau) texts << Text{"i.Tableau", "تابلو"};
    texts << Text{"i.Address", "آدرس"} << Text{"i.Tel", "تلفن"} << Text{"i.Fax", "دورنگار"}
          << Text{"i.Mobile", "تلفن همراه"};
    for (const auto &[field, caption] : texts)
        dialog.pAddItemStr(QLatin1String(field), QString::fromUtf8(caption));
    dialog.pAddItemCheck(QStringLiteral("i.Original"), QStringLiteral("نوع نشانی"),
                         QStringLiteral("فرعی,اصلی"), QStringLiteral("0,1"));
    for (const auto &[field, caption] :
         QList<QPair<QString, QString>>{{QStringLiteral("i.RefCity;Parent"), QStringLiteral("شهر")},
                                        {QStringLiteral("i.RefProvince;Parent"), QStringLiteral("استان")}})
        dialog.pAddItemDBGrid(field, caption, QStringLiteral("Tbl_Main_Geography"), QString(),
                              QStringLiteral("Parent,Name"), QStringLiteral("کد,عنوان"),
                              QStringLiteral("80,200"));
}

void pRegisterSalSupplementaryForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_BaseInfo.Seller"), [](const QVariantList &a) {
        pShowBaseInfo(SalInfoOwner::Seller, a, a.value(3).toInt(), a.value(4).toInt());
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_BaseInfo.SaleCenter"), [](const QVariantList &a) {
        pShowBaseInfo(SalInfoOwner::SaleCenter, a, 4, 0);
        return QVariant();
    });
}
