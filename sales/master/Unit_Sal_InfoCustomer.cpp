#include "master/Unit_Sal_InfoCustomer.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolBar>

PickedPlace fPickPlace(QWidget *owner)
{
    TForm_Main_Geography geography(owner);
    geography.vTag = 1;
    fShowFormModal(geography);
    if (geography.vTag != 2) return {};
    const DataSet &place = DM_Main().ADO_Geography;
    return {place.value(QStringLiteral("Parent")).toInt(), place.value(QStringLiteral("Child")).toInt(),
            place.asString(QStringLiteral("Name")), place.asString(QStringLiteral("Code"))};
}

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
} // namespace

TForm_Sal_InfoCustomer::TForm_Sal_InfoCustomer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_InfoCustomer"));
    setWindowTitle(QStringLiteral("اطلاعات تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_InfoCustomer");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3015);
    pSetRight(Verb::Edit, 3016);
    pSetRight(Verb::Delete, 3017);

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
    vFields.bindText(MyEdit_Tableau, QStringLiteral("Tableau"));
    vFields.bindText(MyEdit_BirthDate, QStringLiteral("BirthDate"));
    vFields.bindText(MyEdit_BirthPlace, QStringLiteral("BirthPlace"));
    vFields.bindText(MyEdit_ID, QStringLiteral("ID"));
    vFields.bindText(MyEdit_ExportDate, QStringLiteral("ExportDate"));
    vFields.bindText(MyEdit_ExportPlace, QStringLiteral("ExportPlace"));
    vFields.bindText(MyEdit_FatherName, QStringLiteral("FatherName"));
    vFields.bindSwitch(CheckBox_Original, QStringLiteral("Original"), true);
    vFields.bindSwitch(CheckBox_Transport, QStringLiteral("Transport"), true);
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

TForm_Sal_InfoCustomer::~TForm_Sal_InfoCustomer()
{
    MyDBGrid_BaseInfo->SetDataSource(nullptr);
    setDataSet(nullptr);
}

void TForm_Sal_InfoCustomer::pManagerForm(int vRecNo_, int vState, int vRefFormal_, const QString &code,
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

void TForm_Sal_InfoCustomer::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_BaseInfo);
}

bool TForm_Sal_InfoCustomer::CADO_BaseInfo()
{
    try {
        ADO_BaseInfo->close();
        ADO_BaseInfo->setSql(
            QStringLiteral(
                "SELECT i.*, p.Name AS Province, c.Name AS City,"
                " coalesce(i.Tel, '') || '-' || coalesce(i.Code, '') AS CodeTel"
                " FROM Sal.Tbl_InfoCustomer i"
                " LEFT JOIN Tbl_Main_Geography p ON p.Company = i.Company AND p.Parent = i.RefProvince"
                " LEFT JOIN Tbl_Main_Geography c ON c.Company = i.Company AND c.Parent = i.RefCity"
                " WHERE i.Company = ? AND i.RefCustomer = ? ORDER BY i.RecNo"),
            {Session.CompanyCode, vRefRecNo});
        ADO_BaseInfo->setUniqueTable(QStringLiteral("Sal.Tbl_InfoCustomer"));
        ADO_BaseInfo->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Sal_InfoCustomer::AclFetchExecute()
{
    vRecNo = ADO_BaseInfo->value(QStringLiteral("RecNo")).toInt();
    vRefCity = ADO_BaseInfo->value(QStringLiteral("RefCity")).toInt();
    vRefProvince = ADO_BaseInfo->value(QStringLiteral("RefProvince")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Sal_InfoCustomer::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    vRefCity = 0;
    vRefProvince = 0;
}

// A person's e-mail and telephones are proposed for a new row.
void TForm_Sal_InfoCustomer::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing() || vStateFormal != 2) return;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT EMail, Tel, Mobile FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, vRefFormal});
    if (!q.next()) return;
    MyEdit_Email->setText(q.value(0).toString());
    MyEdit_Tel->setText(q.value(1).toString());
    MyEdit_Mobile->setText(q.value(2).toString());
}

void TForm_Sal_InfoCustomer::pTakeCity(const PickedPlace &place)
{
    if (!fEditing() || place.key == 0) return;
    vRefCity = place.key;
    vRefProvince = place.above;
    MyEdit_City->setText(place.name);
    MyEdit_CodeCity->setText(place.code);
    MyEdit_Province->setText(
        fSqlValue(QStringLiteral("SELECT Name FROM Tbl_Main_Geography WHERE Company = ? AND Parent = ?"),
                  {Session.CompanyCode, place.above}));
}

bool TForm_Sal_InfoCustomer::fErrorInsert()
{
    const auto other = [this](const QString &term, const QVariantList &values = {}) {
        return !fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Sal.Tbl_InfoCustomer WHERE Company = ? AND RefCustomer = ?"
                           " AND RecNo <> ? AND ") +
                term,
            QVariantList{Session.CompanyCode, vRefRecNo, vNew ? 0 : vRecNo} + values);
    };
    if (vRefCity == 0) {
        pMsgError(QStringLiteral("شهر را مشخص کنید."));
    } else if (CheckBox_Original->isChecked() && other(QStringLiteral("Original = 1"))) {
        pMsgError(QStringLiteral("نشانی اصلی معرفی شده است."));
    } else if (CheckBox_Transport->isChecked() && other(QStringLiteral("Transport = 1"))) {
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
    } else {
        return false;
    }
    return true;
}

void TForm_Sal_InfoCustomer::pSave()
{
    const QVariantList values{fNullIfEmpty(MyEdit_MailBox),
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
                              CheckBox_Transport->isChecked() ? 1 : 0,
                              fNullIfEmpty(MyEdit_BranchCode),
                              fNullIfEmpty(MyEdit_BranchName),
                              fNullIfEmpty(MyEdit_Tableau),
                              fNullIfEmpty(MyEdit_BirthDate),
                              fNullIfEmpty(MyEdit_BirthPlace),
                              fNullIfEmpty(MyEdit_ExportDate),
                              fNullIfEmpty(MyEdit_ExportPlace),
                              fNullIfEmpty(MyEdit_FatherName),
                              fNullIfEmpty(MyEdit_ID)};
    if (vNew) {
        vSavedRecNo = fSqlValue(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'Sal', 'Tbl_InfoCustomer')"),
                                {Session.CompanyCode})
                          .toInt();
        pExecSQL(QStringLiteral(
                     "INSERT INTO Sal.Tbl_InfoCustomer (MailBox, PostalCode, Email, Mobile, RefProvince,"
                     " RefCity, Address, Code, Tel, Fax, Original, Transport, BranchCode, BranchName,"
                     " Tableau, BirthDate, BirthPlace, ExportDate, ExportPlace, FatherName, ID, Company,"
                     " RecNo, RefCustomer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                     " ?, CAST(? AS bigint), ?, ?, ?)"),
                 values + QVariantList{Session.CompanyCode, vSavedRecNo, vRefRecNo});
    } else {
        vSavedRecNo = vRecNo;
        pExecSQL(QStringLiteral(
                     "UPDATE Sal.Tbl_InfoCustomer SET MailBox = ?, PostalCode = ?, Email = ?, Mobile = ?,"
                     " RefProvince = ?, RefCity = ?, Address = ?, Code = ?, Tel = ?, Fax = ?,"
                     " Original = ?, Transport = ?, BranchCode = ?, BranchName = ?, Tableau = ?,"
                     " BirthDate = ?, BirthPlace = ?, ExportDate = ?, ExportPlace = ?, FatherName = ?,"
                     " ID = coalesce(CAST(? AS bigint), ID) WHERE Company = ? AND RecNo = ?"),
                 values + QVariantList{Session.CompanyCode, vRecNo});
    }
}

void TForm_Sal_InfoCustomer::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_InfoCustomer WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

QVariantList TForm_Sal_InfoCustomer::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Sal_InfoCustomer::AclTransferExecute()
{
    if (fEditing() || vRefRecNo == 0) return;
    if (fMsgYesNo(QStringLiteral("آیا اطلاعات تکمیلی مشتری از تفضیلی متناظر کپی شوند؟")) != mrYes) return;
    if (!fInTransaction([this] {
            pExecSQL(QStringLiteral("SELECT Sal.SP_SaveInfoCustomer(?, ?, ?)"),
                     {Session.CompanyCode, vRefRecNo, vStateFormal});
        }))
        return;
    CADO_BaseInfo();
    AclSearchExecute();
}
