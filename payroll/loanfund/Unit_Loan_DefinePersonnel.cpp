#include "loanfund/Unit_Loan_DefinePersonnel.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "loanfund/Unit_Loan_Import.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
// Places are the company's geography rows by their keys.
const QString PlacesSql = QStringLiteral(
    "SELECT Parent, Name FROM Tbl_Main_Geography WHERE Company = ? AND Parent IS NOT NULL ORDER BY Name");
// The company's persons, by name and code.
const QString PersonsSql =
    QStringLiteral("SELECT RecNo, btrim(coalesce(NamePersona, '') || ' ' || coalesce(FamilyPersona, ''))"
                   " || ' (' || coalesce(CodePersona, '') || ')' FROM Tbl_Acc_DefinePersona"
                   " WHERE Company = ? ORDER BY CodePersona");
const QStringList DutyStates{QStringLiteral("پايان خدمت"),          QStringLiteral("حين خدمت"),
                             QStringLiteral("خدمت انجام نداده ام"), QStringLiteral("معافيت پزشکي"),
                             QStringLiteral("معافيت غير پزشکي"),    QStringLiteral("ساير")};
const QStringList Relations{QStringLiteral("پدر"),   QStringLiteral("مادر"), QStringLiteral("همسر"),
                            QStringLiteral("پسر"),   QStringLiteral("دختر"), QStringLiteral("برادر"),
                            QStringLiteral("خواهر"), QStringLiteral("ساير")};
// A person's statuses (Status_Index 0-41), as the employment records' guide lists them.
const QStringList Statuses{
    QStringLiteral("بازنشسته در موعد مقرر"),
    QStringLiteral("شاغل"),
    QStringLiteral("اخراج ماده 8"),
    QStringLiteral("قطع رابطه کاري با بانک"),
    QStringLiteral("بازنشستگي بر اساس قانون پيش از موعد کارکنان دولت"),
    QStringLiteral("ثبت سيستم شده"),
    QStringLiteral("فوت بازنشسته"),
    QStringLiteral("فوت عادي"),
    QStringLiteral("بازنشستگي حالت اشتغال جانبازان فوت شده"),
    QStringLiteral("مرخصي زايمان"),
    QStringLiteral("بازخريد"),
    QStringLiteral("تغيير محل جغرافيايي خدمت بمدت يک تا پنچ سال"),
    QStringLiteral("بازنشسته زودتر از موعد مقرر"),
    QStringLiteral("از كار افتادگي"),
    QStringLiteral("مستعفي"),
    QStringLiteral("اخراج ماده 17"),
    QStringLiteral("اخراج"),
    QStringLiteral("حالت اشتغال جانبازان"),
    QStringLiteral("فاقد وظيفه بگير"),
    QStringLiteral("مامور به تحصيل نيمه وقت"),
    QStringLiteral("انفصال دائم"),
    QStringLiteral("بازنشستگي جانبازان"),
    QStringLiteral("مرخصي بدون حقوق"),
    QStringLiteral("فوت در اثر كار بانك"),
    QStringLiteral("بازنشستگي بر اساس راي دادگاه با يك گروه كاهش"),
    QStringLiteral("آماده به خدمت بدليل ارجاع پرونده"),
    QStringLiteral("بازنشسته اجباري"),
    QStringLiteral("از کار افتاده در اثر كار بانك"),
    QStringLiteral("بازنشستگي بر اساس راي دادگاه با دو گروه كاهش"),
    QStringLiteral("شهيد"),
    QStringLiteral("مامور به تحصيل تمام وقت"),
    QStringLiteral("انتقال به ساير سازمانها"),
    QStringLiteral("مرخصي ناشي از غيبت غير موجه"),
    QStringLiteral("مامور به ساير سازمانها"),
    QStringLiteral("مرخصي نيمه وقت بانوان"),
    QStringLiteral("تعليق ماده 7"),
    QStringLiteral("تنزل مقام ويا محروميت از انتصاب به پستهاي حساس و مديريتي در دستگاههاي دولت"),
    QStringLiteral("انفصال موقت"),
    QStringLiteral("تعليق ماده 5"),
    QStringLiteral("ماموريت نيمه وقت ايثارگران"),
    QStringLiteral("اخراج ماده 23 گزينش"),
    QStringLiteral("مرخصي استعلاجي مازاد بر 4 ماه")};
const QStringList BloodGroups{QStringLiteral("A+"), QStringLiteral("A-"),  QStringLiteral("B+"),
                              QStringLiteral("B-"), QStringLiteral("AB+"), QStringLiteral("AB-"),
                              QStringLiteral("O+"), QStringLiteral("O-")};
const QStringList EducationLevels{QStringLiteral("زیر دیپلم"),  QStringLiteral("دیپلم"),
                                  QStringLiteral("فوق دیپلم"),  QStringLiteral("لیسانس"),
                                  QStringLiteral("فوق لیسانس"), QStringLiteral("دکتری"),
                                  QStringLiteral("فوق دکتری")};
// The filters: the active state (0 active, 1 inactive, 2 all), then members with employment records and
// members with relatives (1 each when asked).
// A person of the company picked in "لیست اشخاص" (its RecNo; 0 when none was picked).
int fPickPerson(QWidget *parent)
{
    TForm_Acc_SelectFormal picker(parent);
    SelectFormalFilter filter;
    filter.kinds = {2};
    picker.pManageForm(QStringLiteral("Tbl_Acc_DefinePersona"), QStringLiteral("لیست اشخاص"), filter, false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return 0;
    return picker.vRNFormal.toInt();
}
const QString MemberList = QStringLiteral(
    "SELECT v.*, (ARRAY['اتمام خدمت','حين خدمت','خدمت انجام نداده ام','معافيت پزشکي','معافيت غير پزشکي',"
    "'ساير'])[v.IndexDutyState + 1] AS DutyState, b.Name AS BirthPlaceName, i.Name AS EmissionPlaceName"
    " FROM View_Loan_Personnel v"
    " LEFT JOIN Tbl_Main_Geography b ON b.Company = v.Company AND b.Parent = v.BirthPlaceCode"
    " LEFT JOIN Tbl_Main_Geography i ON i.Company = v.Company AND i.Parent = v.EmissionPlaceCode"
    " WHERE v.Company = ? AND (? = 2 OR v.IsActive = 1 - ?)"
    " AND (? = 0 OR EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelEmploymentHistory e WHERE e.Company = v.Company"
    " AND e.Id_Personnel = v.Id))"
    " AND (? = 0 OR EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelRelatives r WHERE r.Company = v.Company"
    " AND r.Id_Personnel = v.Id)) ORDER BY v.PersonelCode");
} // namespace

const QStringList &fLoanMemberStatuses()
{
    return Statuses;
}

TForm_Loan_DefinePersonnel::TForm_Loan_DefinePersonnel(QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_DefinePersonnel"), parent)
{
    setObjectName(QStringLiteral("Form_Loan_DefinePersonnel"));
    setWindowTitle(QStringLiteral("معرفي پرسنل"));
    pSetRight(Verb::New, 14001);
    pSetRight(Verb::Edit, 14002);
    pSetRight(Verb::Delete, 14003);

    MyEdit_PersonelCode = fTextField(QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي :"), 20);
    ComboBox_Persona = fLookupField(QStringLiteral("RecNoPersona"), QStringLiteral("نام و نام خانوادگی :"),
                                    QStringLiteral("SELECT 0, ''"));
    pReadPersons();
    AclNameOther = fAddAction("AclNameOther", QStringLiteral("..."), [this] { AclNameOtherExecute(); });
    pAddPicker(ComboBox_Persona, AclNameOther, "Button_NameOther", QStringLiteral("لیست اشخاص"));
    fTextField(QStringLiteral("NationalCode"), QStringLiteral("کد ملي :"), 20);
    fTextField(QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه :"), 10);
    fTextField(QStringLiteral("CertificateSerial"), QStringLiteral("سريال شناسنامه :"), 20);
    fTextField(QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد :"), 10);
    pNextColumn();
    fListField(QStringLiteral("IndexSex"), QStringLiteral("جنسيت :"),
               {QStringLiteral("زن"), QStringLiteral("مرد")}, 1);
    fListField(QStringLiteral("IndexSingle"), QStringLiteral("وضعيت تاهل :"),
               {QStringLiteral("متاهل"), QStringLiteral("مجرد")}, 1);
    fListField(QStringLiteral("Iranian"), QStringLiteral("مليت :"),
               {QStringLiteral("غير ايراني"), QStringLiteral("ايراني")}, 1);
    // The military service, blood group and status a new member keeps as shown.
    ComboBox_DutyState =
        fListField(QStringLiteral("IndexDutyState"), QStringLiteral("نظام وظيفه :"), DutyStates, QVariant());
    QComboBox *blood =
        fListField(QStringLiteral("IndexBloodGroup"), QStringLiteral("گروه خونی :"), BloodGroups, QVariant());
    fListField(QStringLiteral("Index_EducationLevel"), QStringLiteral("تحصیلات :"), EducationLevels, 0);
    QComboBox *status =
        fListField(QStringLiteral("Status_Index"), QStringLiteral("وضعیت :"), Statuses, QVariant());
    // None chosen until a member shows one.
    for (QComboBox *box : {ComboBox_DutyState, blood, status})
        box->setCurrentIndex(-1);
    fTextField(QStringLiteral("MachineCode"), QStringLiteral("کد کارت خوان :"), 20);
    pEnsurePlaces();
    ComboBox_BirthPlace = fLookupField(QStringLiteral("BirthPlaceCode"), QStringLiteral("محل تولد :"),
                                       PlacesSql, {Session.CompanyCode});
    ComboBox_EmissionPlace = fLookupField(QStringLiteral("EmissionPlaceCode"), QStringLiteral("محل صدور :"),
                                          PlacesSql, {Session.CompanyCode});
    // The geography window picks a place, as in the personnel window (a place made there meanwhile too).
    AclBirthPlaceOther = fAddAction("AclBirthPlaceOther", QStringLiteral("موقعيت هاي جغرافيايي"),
                                    [this] { pPickPlace(false); });
    AclEmissionPlaceOther = fAddAction("AclEmissionPlaceOther", QStringLiteral("موقعيت هاي جغرافيايي"),
                                       [this] { pPickPlace(true); });
    pAddPicker(ComboBox_BirthPlace, AclBirthPlaceOther, "Button_BirthPlaceOther", AclBirthPlaceOther->text());
    pAddPicker(ComboBox_EmissionPlace, AclEmissionPlaceOther, "Button_EmissionPlaceOther",
               AclEmissionPlaceOther->text());
    ComboBox_Countery = fLookupField(QStringLiteral("RefCountery"), QStringLiteral("کشور :"), fCountriesSql(),
                                     {Session.CompanyCode});
    connect(ComboBox_BirthPlace, &QComboBox::activated, this, [this] { pTakeBirthPlace(); });

    pNextColumn();
    AclViewImage = fAddAction("AclViewImage", QStringLiteral("انتخاب عکس"), [this] { pChooseImage(false); });
    AclCancelImage = fAddAction("AclCancelImage", QStringLiteral("حذف عکس"), [this] {
        vPicture.clear();
        pShowImages();
    });
    AclViewSign = fAddAction("AclViewSign", QStringLiteral("انتخاب امضا"), [this] { pChooseImage(true); });
    AclCancelSign = fAddAction("AclCancelSign", QStringLiteral("حذف امضا"), [this] {
        vSign.clear();
        pShowImages();
    });
    const auto imageBox = [this](const char *name, QAction *choose, QAction *cancel, const QString &caption) {
        auto *image = new QLabel(this);
        image->setObjectName(QLatin1String(name));
        image->setFixedSize(120, 120);
        image->setFrameShape(QFrame::StyledPanel);
        image->setAlignment(Qt::AlignCenter);
        auto *buttons = new QToolBar(this);
        buttons->addActions({choose, cancel});
        addEditControls({buttons});
        auto *column = new QVBoxLayout;
        column->addWidget(image, 0, Qt::AlignHCenter);
        column->addWidget(buttons, 0, Qt::AlignHCenter);
        vForm->addRow(caption, column);
        return image;
    };
    Image_Picture = imageBox("Image_Picture", AclViewImage, AclCancelImage, QStringLiteral("عکس :"));
    Image_Sign = imageBox("Image_Sign", AclViewSign, AclCancelSign, QStringLiteral("امضا :"));

    ComboBox_ShowList =
        fCombo(this, "ComboBox_ShowList",
               {QStringLiteral("پرسنل فعال"), QStringLiteral("پرسنل غیر فعال"), QStringLiteral("همه پرسنل")});
    ComboBox_ShowList->setCurrentIndex(2);
    vForm->addRow(QStringLiteral("نمایش لیست :"), ComboBox_ShowList);
    CheckBox_Employment = new QCheckBox(QStringLiteral("پرسنلی که اطلاعات استخدامی آنها وارد شده است"), this);
    CheckBox_Employment->setObjectName(QStringLiteral("CheckBox_Employment"));
    CheckBox_Relatives = new QCheckBox(QStringLiteral("پرسنلی که اطلاعات بستگان آنها تعریف شده"), this);
    CheckBox_Relatives->setObjectName(QStringLiteral("CheckBox_Relatives"));
    vForm->addRow(CheckBox_Employment);
    vForm->addRow(CheckBox_Relatives);
    AclFamilyForm = fAddAction(
        "AclFamilyForm", QStringLiteral("بستگان"), [this] { AclFamilyFormExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_3));
    AclCompleteInfo = fAddAction(
        "AclCompleteInfo", QStringLiteral("سوابق استخدامی"), [this] { AclCompleteInfoExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    ToolBar_Record->addActions({AclFamilyForm, AclCompleteInfo, AclImportFromExcel});

    pSetList(MemberList, {Session.CompanyCode, 2, 2, 0, 0},
             {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
              {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
              {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
              {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگي")},
              {QStringLiteral("FatherName"), QStringLiteral("نام پدر")},
              {QStringLiteral("Sex"), QStringLiteral("جنسيت")},
              {QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه")},
              {QStringLiteral("CertificateSerial"), QStringLiteral("شماره سريال شناسنامه")},
              {QStringLiteral("NationalCode"), QStringLiteral("کد ملي")},
              {QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد")},
              {QStringLiteral("BirthPlaceName"), QStringLiteral("محل تولد")},
              {QStringLiteral("EmissionPlaceName"), QStringLiteral("محل صدور")},
              {QStringLiteral("NameIranian"), QStringLiteral("مليت")},
              {QStringLiteral("Single"), QStringLiteral("وضعيت تاهل")},
              {QStringLiteral("WorkStart"), QStringLiteral("شروع فعاليت")},
              {QStringLiteral("WorkEnd"), QStringLiteral("خاتمه فعاليت")},
              {QStringLiteral("DutyState"), QStringLiteral("نظام وظيفه")},
              {QStringLiteral("NameAccount"), QStringLiteral("حساب بانکي")},
              {QStringLiteral("NumberAccount"), QStringLiteral("شماره حساب")},
              {QStringLiteral("ActiveTitle"), QStringLiteral("وضعیت")},
              {QStringLiteral("MachineCode"), QStringLiteral("کد کارت خوان")}});
    addBrowseControls({ComboBox_ShowList, CheckBox_Employment, CheckBox_Relatives});
    connect(ComboBox_ShowList, &QComboBox::currentIndexChanged, this, [this] { pFilterList(); });
    connect(CheckBox_Employment, &QCheckBox::toggled, this, [this] { pFilterList(); });
    connect(CheckBox_Relatives, &QCheckBox::toggled, this, [this] { pFilterList(); });

    // The member's cards are printed elsewhere; the menu only names them.
    auto *printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("Menu_Print"));
    printMenu->addAction(QStringLiteral("محاسبه و چاپ کارت مرخصی"));
    printMenu->addAction(QStringLiteral("کارت سنوات خدمت"));
    AclPrinting->setMenu(printMenu);
    ToolBar_Record->addAction(AclPrinting);
    if (auto *button = qobject_cast<QToolButton *>(ToolBar_Record->widgetForAction(AclPrinting)))
        button->setPopupMode(QToolButton::InstantPopup);
    resize(1250, 700);
}

void TForm_Loan_DefinePersonnel::pFilterList()
{
    const int shown = ComboBox_ShowList->currentIndex();
    pSetList(MemberList,
             {Session.CompanyCode, shown, shown, int(CheckBox_Employment->isChecked()),
              int(CheckBox_Relatives->isChecked())},
             {});
    AclSearchExecute();
}

void TForm_Loan_DefinePersonnel::pReadPersons()
{
    // Those already members are refused by the server.
    pFillKeys(ComboBox_Persona, PersonsSql, {Session.CompanyCode});
}

QString TForm_Loan_DefinePersonnel::fNextCode()
{
    const QString last = fSqlValue(QStringLiteral("SELECT coalesce(max(PersonelCode::numeric), 0) + 1 FROM"
                                                  " Tbl_Loan_DefinePersonnel WHERE Company = ?"),
                                   {Session.CompanyCode});
    return last.rightJustified(5, u'0');
}

void TForm_Loan_DefinePersonnel::AclNewExecute()
{
    TLoanRecordForm::AclNewExecute();
    if (!fEditing()) return;
    pReadPersons();
    MyEdit_PersonelCode->setText(fNextCode());
    vPicture.clear();
    vSign.clear();
    pShowImages();
    const int iran = ComboBox_Countery->findText(QStringLiteral("ايران"));
    if (ComboBox_Countery->count() > 0) ComboBox_Countery->setCurrentIndex(iran < 0 ? 0 : iran);
}

void TForm_Loan_DefinePersonnel::AclFetchExecute()
{
    TLoanRecordForm::AclFetchExecute();
    vPicture.clear();
    vSign.clear();
    if (vId > 0) {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT Picture, Sign FROM Tbl_Loan_DefinePersonnel WHERE Company = ? AND Id = ?"),
            {Session.CompanyCode, vId});
        if (q.next()) {
            vPicture = q.value(0).toByteArray();
            vSign = q.value(1).toByteArray();
        }
    }
    pShowImages();
}

void TForm_Loan_DefinePersonnel::AclClearExecute()
{
    TLoanRecordForm::AclClearExecute();
    vPicture.clear();
    vSign.clear();
    pShowImages();
}

QVariantMap TForm_Loan_DefinePersonnel::fExtraValues() const
{
    // An empty image is stored as none.
    const QVariant none(QMetaType(QMetaType::QByteArray));
    return {{QStringLiteral("Picture"), vPicture.isEmpty() ? none : QVariant(vPicture)},
            {QStringLiteral("Sign"), vSign.isEmpty() ? none : QVariant(vSign)}};
}

QVariant TForm_Loan_DefinePersonnel::fBoundValue(const QString &column) const
{
    // No military service is none (the table keeps 0-5).
    if (column == u"IndexDutyState" && ComboBox_DutyState->currentIndex() < 0)
        return QVariant(QMetaType(QMetaType::Int));
    return TLoanRecordForm::fBoundValue(column);
}

void TForm_Loan_DefinePersonnel::pShowImages()
{
    for (auto [label, bytes] : {std::pair{Image_Picture, &vPicture}, std::pair{Image_Sign, &vSign}}) {
        QPixmap pixmap;
        if (!bytes->isEmpty() && pixmap.loadFromData(*bytes))
            label->setPixmap(pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else
            label->clear();
    }
}

bool TForm_Loan_DefinePersonnel::fTakeImage(bool sign, const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (QImage::fromData(bytes).isNull()) {
        pMsgError(QStringLiteral("فایل انتخابی تصویر نیست."));
        return false;
    }
    (sign ? vSign : vPicture) = bytes;
    pShowImages();
    return true;
}

void TForm_Loan_DefinePersonnel::pChooseImage(bool sign)
{
    if (!fEditing()) return;
    fTakeImage(sign,
               fOpenFileDialog(this, sign ? QStringLiteral("انتخاب امضا") : QStringLiteral("انتخاب عکس"),
                               QStringLiteral("JPEG Image(*.jpg *.jpeg)")));
}

void TForm_Loan_DefinePersonnel::pTakeBirthPlace()
{
    // A birth place is the place of issue too, until another is chosen.
    if (fEditing() && FieldBinder::fLookupKey(ComboBox_EmissionPlace).toInt() <= 0)
        FieldBinder::pSetLookupKey(ComboBox_EmissionPlace, FieldBinder::fLookupKey(ComboBox_BirthPlace));
}

void TForm_Loan_DefinePersonnel::pPickPlace(bool emission)
{
    if (!fEditing()) return;
    if (const PickedPlace place = fPickPlace(this); place.key) pChoosePlace(emission, place.key);
}

void TForm_Loan_DefinePersonnel::pChoosePlace(bool emission, int parent)
{
    if (!fEditing()) return;
    // The lists are read again for a place made in the geography window; each keeps its key.
    pFillKeys(ComboBox_BirthPlace, PlacesSql, {Session.CompanyCode});
    pFillKeys(ComboBox_EmissionPlace, PlacesSql, {Session.CompanyCode});
    FieldBinder::pSetLookupKey(emission ? ComboBox_EmissionPlace : ComboBox_BirthPlace, parent);
    if (emission) return;
    pTakeBirthPlace();
    fSetFocus(ComboBox_EmissionPlace);
}

void TForm_Loan_DefinePersonnel::AclNameOtherExecute()
{
    if (!fEditing()) return;
    const int person = fPickPerson(this);
    if (person <= 0) return;
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Loan_DefinePersonnel WHERE Company = ? AND RecNoPersona = ?"
                           " AND Id <> ?"),
            {Session.CompanyCode, person, vNew ? 0 : vId})) {
        pMsgError(QStringLiteral("این رکورد در لیست کارکنان ثبت شده است."));
        return;
    }
    pReadPersons();
    FieldBinder::pSetLookupKey(ComboBox_Persona, person);
    fSetFocus(vFields.fControl(QStringLiteral("Certificate")));
}

bool TForm_Loan_DefinePersonnel::fErrorInsert()
{
    QString code = MyEdit_PersonelCode->text().trimmed();
    if (code.isEmpty()) code = fNextCode();
    code = code.rightJustified(5, u'0');
    MyEdit_PersonelCode->setText(code);
    if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Loan_DefinePersonnel WHERE Company = ?"
                                    " AND ltrim(PersonelCode, '0') = ltrim(?, '0') AND Id <> ?"),
                     {Session.CompanyCode, code, vNew ? 0 : vId})) {
        pMsgDuplicate(QStringLiteral("کد پرسنلی "));
        MyEdit_PersonelCode->clear();
        return true;
    }
    if (FieldBinder::fLookupKey(ComboBox_Persona).toInt() <= 0) {
        pMsgEnter(QStringLiteral("نام و نام خانوادگی "));
        return true;
    }
    const QString birth = vFields.fValue(QStringLiteral("BirthDate")).toString().trimmed();
    if (!birth.isEmpty() &&
        fSqlValue(QStringLiteral("SELECT dbo.Fun_Loan_SolarDate(?)"), {birth}) != u"true") {
        pMsgError(QStringLiteral("تاریخ تولد نامعتبر میباشد ."));
        return true;
    }
    // A place of the company: the lists keep a stored key whose row is gone.
    const auto isPlace = [](QComboBox *box) {
        return !fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Main_Geography WHERE Company = ? AND Parent = ?"),
            {Session.CompanyCode, FieldBinder::fLookupKey(box).toInt()});
    };
    if (FieldBinder::fLookupKey(ComboBox_BirthPlace).toInt() <= 0) {
        pMsgEnter(QStringLiteral("شهر محل تولد "));
        fSetFocus(ComboBox_BirthPlace);
        return true;
    }
    if (!isPlace(ComboBox_BirthPlace)) {
        pMsgError(QStringLiteral("شهر محل تولد نامعتبر میباشد ."));
        fSetFocus(ComboBox_BirthPlace);
        return true;
    }
    if (FieldBinder::fLookupKey(ComboBox_EmissionPlace).toInt() <= 0 || !isPlace(ComboBox_EmissionPlace)) {
        pMsgError(QStringLiteral("شهر محل صدور نامعتبر میباشد ."));
        fSetFocus(ComboBox_EmissionPlace);
        return true;
    }
    if (FieldBinder::fLookupKey(ComboBox_Countery).toInt() <= 0) {
        pMsgEnter(QStringLiteral("کشور"));
        fSetFocus(ComboBox_Countery);
        return true;
    }
    if (vFields.fValue(QStringLiteral("IndexSex")).toInt() == 1 && ComboBox_DutyState->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نظام وظیفه"));
        fSetFocus(ComboBox_DutyState);
        return true;
    }
    return false;
}

void TForm_Loan_DefinePersonnel::AclFamilyFormExecute()
{
    if (ADO_List->isEmpty()) return;
    TForm_Loan_PersonnelRelatives form(vId, ADO_List->asString(QStringLiteral("PersonelName")), this);
    form.exec();
    fLocateId(vId, true);
}

void TForm_Loan_DefinePersonnel::AclCompleteInfoExecute()
{
    if (ADO_List->isEmpty()) return;
    TForm_Loan_PersonnelEmployment form(vId, ADO_List->asString(QStringLiteral("PersonelName")), this);
    form.exec();
    fLocateId(vId, true);
}

void TForm_Loan_DefinePersonnel::AclImportFromExcelExecute()
{
    const QString code = ADO_List->asString(QStringLiteral("PersonelCode"));
    if (LoanImport::fRun(this, LoanImport::Kind::Members,
                         LoanImport::fGuideLines(LoanImport::Kind::Members, DutyStates))) {
        pReadList();
        ADO_List->locate({QStringLiteral("PersonelCode")}, {code});
    }
}

// A member whose data a request or another record still names is kept; the table's bare refusal becomes the
// fund's own words, a rule the server words itself stays as it is.
void TForm_Loan_DefinePersonnel::pDelete()
{
    try {
        TLoanRecordForm::pDelete();
    } catch (const SqlError &e) {
        if (!fServerRefusalText(e).isEmpty()) throw;
        throw SqlError(
            QStringLiteral("امکان حذف پرسنل وجود ندارد. از اطلاعات پرسنل در عملیات بعدی استفاده شده !"));
    }
}

TForm_Loan_PersonnelRelatives::TForm_Loan_PersonnelRelatives(int member, const QString &title,
                                                             QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_PersonnelRelatives"), parent), vMember(member)
{
    setObjectName(QStringLiteral("Form_Loan_PersonnelRelatives"));
    setWindowTitle(QStringLiteral("بستگان ") + title);
    pSetRight(Verb::New, 14002);
    pSetRight(Verb::Edit, 14002);
    pSetRight(Verb::Delete, 14002);
    MyEdit_Name = fTextField(QStringLiteral("Name"), QStringLiteral("نام :"), 20);
    MyEdit_Family = fTextField(QStringLiteral("Family"), QStringLiteral("نام خانوادگی :"), 30);
    // The relative's own person, when it has one.
    ComboBox_Persona = fLookupField(QStringLiteral("RecNoPersona"), QStringLiteral("شخص :"), PersonsSql,
                                    {Session.CompanyCode});
    AclPersona = fAddAction("AclPersona", QStringLiteral("لیست اشخاص"), [this] { AclPersonaExecute(); });
    pAddPicker(ComboBox_Persona, AclPersona, "Button_Persona", AclPersona->text());
    ComboBox_Relation = fListField(QStringLiteral("Index_Relation"), QStringLiteral("نسبت :"), Relations, -1);
    fTextField(QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد :"), 10);
    fTextField(QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه :"), 10);
    fTextField(QStringLiteral("CertificateSerial"), QStringLiteral("سريال شناسنامه :"), 10);
    MyEdit_NationalCode = fTextField(QStringLiteral("NationalCode"), QStringLiteral("کد ملي :"), 10);
    fListField(QStringLiteral("Index_EducationLevel"), QStringLiteral("تحصیلات :"), EducationLevels, -1);
    fTextField(QStringLiteral("Job"), QStringLiteral("شغل :"), 30);
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال"), true);
    pNextColumn();
    fTextField(QStringLiteral("Tell"), QStringLiteral("تلفن :"), 10);
    fTextField(QStringLiteral("Mobile"), QStringLiteral("موبایل :"), 10);
    fTextField(QStringLiteral("PostalCode"), QStringLiteral("کد پستی :"), 10);
    fTextField(QStringLiteral("Address"), QStringLiteral("آدرس :"), 250);
    QAction *import = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"), [this] {
        if (LoanImport::fRun(this, LoanImport::Kind::Relatives,
                             LoanImport::fGuideLines(LoanImport::Kind::Relatives, Relations)))
            pReadList();
    });
    ToolBar_Record->addAction(import);
    pSetList(QStringLiteral(
                 "SELECT r.*, (ARRAY['پدر','مادر','همسر','فرزند پسر','فرزند دختر','برادر','خواهر','سایر'])"
                 "[r.Index_Relation + 1] AS Relation FROM Tbl_Loan_PersonnelRelatives r"
                 " WHERE r.Company = ? AND r.Id_Personnel = ? ORDER BY r.Id"),
             {Session.CompanyCode, member},
             {{QStringLiteral("Relation"), QStringLiteral("نسبت")},
              {QStringLiteral("Name"), QStringLiteral("نام")},
              {QStringLiteral("Family"), QStringLiteral("نام خانوادگي")},
              {QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد")},
              {QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه")},
              {QStringLiteral("Job"), QStringLiteral("شغل")},
              {QStringLiteral("NationalCode"), QStringLiteral("کد ملي")}});
    resize(900, 560);
}

void TForm_Loan_PersonnelRelatives::AclPersonaExecute()
{
    if (!fEditing()) return;
    if (const int person = fPickPerson(this); person > 0) pTakePerson(person);
}

void TForm_Loan_PersonnelRelatives::pTakePerson(int person)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT NamePersona, FamilyPersona FROM Tbl_Acc_DefinePersona"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, person});
    if (!q.next()) return;
    pFillKeys(ComboBox_Persona, PersonsSql, {Session.CompanyCode});
    FieldBinder::pSetLookupKey(ComboBox_Persona, person);
    MyEdit_Name->setText(q.value(0).toString().trimmed());
    MyEdit_Family->setText(q.value(1).toString().trimmed());
}

bool TForm_Loan_PersonnelRelatives::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    MyEdit_Family->setText(MyEdit_Family->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام "));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (MyEdit_Family->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام خانوادگی "));
        fSetFocus(MyEdit_Family);
        return true;
    }
    if (ComboBox_Relation->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نسبت شخص "));
        fSetFocus(ComboBox_Relation);
        return true;
    }
    if (MyEdit_NationalCode->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کد ملی"));
        fSetFocus(ComboBox_Relation);
        return true;
    }
    return false;
}

QVariant TForm_Loan_PersonnelRelatives::fBoundValue(const QString &column) const
{
    // No relation is none (the table keeps 0-7).
    if (column == u"Index_Relation" && ComboBox_Relation->currentIndex() < 0)
        return QVariant(QMetaType(QMetaType::Int));
    return TLoanRecordForm::fBoundValue(column);
}

QVariantMap TForm_Loan_PersonnelRelatives::fExtraValues() const
{
    return {{QStringLiteral("Id_Personnel"), vMember}};
}

TForm_Loan_PersonnelEmployment::TForm_Loan_PersonnelEmployment(int member, const QString &title,
                                                               QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_PersonnelEmploymentHistory"), parent), vMember(member)
{
    setObjectName(QStringLiteral("Form_Loan_PersonnelEmployment"));
    setWindowTitle(QStringLiteral("سوابق استخدامی ") + title);
    pSetRight(Verb::New, 14002);
    pSetRight(Verb::Edit, 14002);
    pSetRight(Verb::Delete, 14002);
    fLookupField(
        QStringLiteral("EmployeeCode"), QStringLiteral("نوع استخدام :"),
        QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType WHERE Company = ?"
                       " ORDER BY EmployeeCode"),
        {Session.CompanyCode});
    fTextField(QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع :"), 10);
    QAction *import = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"), [this] {
        const bool status = ComboBox_ImportMode->currentIndex() == 1;
        if (LoanImport::fRun(this, status ? LoanImport::Kind::Status : LoanImport::Kind::Employment,
                             LoanImport::fGuideLines(LoanImport::Kind::Employment, Statuses)))
            pReadList();
    });
    ToolBar_Record->addAction(import);
    // New records from the sheet, or only the members' statuses of its column O.
    ComboBox_ImportMode =
        fCombo(this, "ComboBox_ImportMode",
               {QStringLiteral("ایجاد سوابق جدید"), QStringLiteral("ویرایش و تغییر وضعیت")});
    ComboBox_ImportMode->setToolTip(QStringLiteral("نوع ورود اطلاعات"));
    ToolBar_Record->addWidget(ComboBox_ImportMode);
    fTextField(QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان :"), 10);
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال"), true);
    pNextColumn();
    fLookupField(QStringLiteral("RNCostCenter"), QStringLiteral("مرکز مسئولیت :"),
                 QStringLiteral("SELECT RecNo, NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ?"
                                " ORDER BY CodeCostCenter"),
                 {Session.CompanyCode});
    fLookupField(
        QStringLiteral("Id_Organization_Unit"), QStringLiteral("واحد سازمانی :"),
        QStringLiteral("SELECT Parent, Name FROM Tbl_Loan_Organization WHERE Company = ? AND Flag = 0"
                       " ORDER BY Router"),
        {Session.CompanyCode});
    fLookupField(
        QStringLiteral("Id_Organization_Post"), QStringLiteral("پست سازمانی :"),
        QStringLiteral("SELECT Parent, Name FROM Tbl_Loan_Organization WHERE Company = ? AND Flag = 1"
                       " ORDER BY Router"),
        {Session.CompanyCode});
    fTextField(QStringLiteral("NameAccount"), QStringLiteral("حساب بانکي :"), 50);
    fTextField(QStringLiteral("NumberAccount"), QStringLiteral("شماره حساب :"), 30);
    fTextField(QStringLiteral("Mobile"), QStringLiteral("موبایل :"), 20);
    fTextField(QStringLiteral("Tell"), QStringLiteral("تلفن :"), 20);
    fTextField(QStringLiteral("PostalCode"), QStringLiteral("کد پستی :"), 20);
    fTextField(QStringLiteral("Address"), QStringLiteral("آدرس :"), 250);
    fTextField(QStringLiteral("Province"), QStringLiteral("استان :"), 50);
    fTextField(QStringLiteral("City"), QStringLiteral("شهر :"), 50);
    fListField(QStringLiteral("Status_Index"), QStringLiteral("وضعیت :"), Statuses, 1);
    pSetList(
        QStringLiteral("SELECT e.*, t.EmployeeName, CASE WHEN e.IsActive = 1 THEN 'فعال' ELSE 'غیر فعال' END"
                       " AS ActiveTitle FROM Tbl_Loan_PersonnelEmploymentHistory e"
                       " LEFT JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = e.Company"
                       " AND t.EmployeeCode = e.EmployeeCode WHERE e.Company = ? AND e.Id_Personnel = ?"
                       " ORDER BY e.StartDate"),
        {Session.CompanyCode, member},
        {{QStringLiteral("EmployeeName"), QStringLiteral("نوع استخدام")},
         {QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع")},
         {QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان")},
         {QStringLiteral("ActiveTitle"), QStringLiteral("وضعیت")}});
    resize(760, 600);
}

QVariantMap TForm_Loan_PersonnelEmployment::fExtraValues() const
{
    return {{QStringLiteral("Id_Personnel"), vMember}};
}
