#include "loanfund/Unit_Loan_DefinePersonnel.h"

#include "loanfund/Unit_Loan_DefineLoanData.h"
#include "loanfund/Unit_Loan_DefinePersonnelData.h"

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
const QStringList DutyStates{QStringLiteral("پايان خدمت"),          QStringLiteral("حين خدمت"),
                             QStringLiteral("خدمت انجام نداده ام"), QStringLiteral("معافيت پزشکي"),
                             QStringLiteral("معافيت غير پزشکي"),    QStringLiteral("ساير")};
const QStringList Relations{QStringLiteral("پدر"),        QStringLiteral("مادر"),
                            QStringLiteral("همسر"),       QStringLiteral("فرزند پسر"),
                            QStringLiteral("فرزند دختر"), QStringLiteral("برادر"),
                            QStringLiteral("خواهر"),      QStringLiteral("سایر")};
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
    pSetRight(Verb::New, RightMemberNew);
    pSetRight(Verb::Edit, RightMemberEdit);
    pSetRight(Verb::Delete, RightMemberDelete);

    MyEdit_PersonelCode = fTextField(QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي :"), 20);
    ComboBox_Persona =
        fLookupField(QStringLiteral("RecNoPersona"), QStringLiteral("نام و نام خانوادگی :"), fLoanNoKeys());
    pReadPersons();
    AclNameOther = fAddAction("AclNameOther", QStringLiteral("..."), [this] { AclNameOtherExecute(); });
    pAddPicker(ComboBox_Persona, AclNameOther, "Button_NameOther", QStringLiteral("لیست اشخاص"));
    fTextField(QStringLiteral("NationalCode"), QStringLiteral("کد ملي :"), 20);
    fTextField(QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه :"), 10);
    fTextField(QStringLiteral("CertificateSerial"), QStringLiteral("سريال شناسنامه :"), 20);
    fDateField(QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد :"));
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
    ComboBox_BirthPlace =
        fLookupField(QStringLiteral("BirthPlaceCode"), QStringLiteral("محل تولد :"), fLoanPlaceKeys());
    ComboBox_EmissionPlace =
        fLookupField(QStringLiteral("EmissionPlaceCode"), QStringLiteral("محل صدور :"), fLoanPlaceKeys());
    // The geography window picks a place, as in the personnel window (a place made there meanwhile too).
    AclBirthPlaceOther = fAddAction("AclBirthPlaceOther", QStringLiteral("موقعيت هاي جغرافيايي"),
                                    [this] { pPickPlace(false); });
    AclEmissionPlaceOther = fAddAction("AclEmissionPlaceOther", QStringLiteral("موقعيت هاي جغرافيايي"),
                                       [this] { pPickPlace(true); });
    pAddPicker(ComboBox_BirthPlace, AclBirthPlaceOther, "Button_BirthPlaceOther", AclBirthPlaceOther->text());
    pAddPicker(ComboBox_EmissionPlace, AclEmissionPlaceOther, "Button_EmissionPlaceOther",
               AclEmissionPlaceOther->text());
    ComboBox_Countery =
        fLookupField(QStringLiteral("RefCountery"), QStringLiteral("کشور :"), fLoanCountryKeys());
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

    pSetList(fLoanMembers(2, false, false),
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
    pSetList(fLoanMembers(shown, CheckBox_Employment->isChecked(), CheckBox_Relatives->isChecked()), {});
    AclSearchExecute();
}

void TForm_Loan_DefinePersonnel::pReadPersons()
{
    // Those already members are refused by the server.
    pFillKeys(ComboBox_Persona, fLoanPersonKeys());
}

QString TForm_Loan_DefinePersonnel::fNextCode()
{
    return fLoanNextMemberCode().rightJustified(5, u'0');
}

void TForm_Loan_DefinePersonnel::AclNewExecute()
{
    TLoanRecordForm::AclNewExecute();
    if (!fEditing()) return;
    pReadPersons();
    MyEdit_PersonelCode->Propose(fNextCode());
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
        const LoanMemberImages images = fLoanMemberImages(vId);
        vPicture = images.picture;
        vSign = images.sign;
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
    pFillKeys(ComboBox_BirthPlace, fLoanPlaceKeys());
    pFillKeys(ComboBox_EmissionPlace, fLoanPlaceKeys());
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
    if (fLoanPersonIsMember(person, vNew ? 0 : vId)) {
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
    if (fLoanMemberCodeTaken(code, vNew ? 0 : vId)) {
        pMsgDuplicate(QStringLiteral("کد پرسنلی "));
        MyEdit_PersonelCode->clear();
        return true;
    }
    if (FieldBinder::fLookupKey(ComboBox_Persona).toInt() <= 0) {
        pMsgEnter(QStringLiteral("نام و نام خانوادگی "));
        return true;
    }
    // An Iranian's national code is ten characters; a foreigner's may be left out.
    if (vFields.fValue(QStringLiteral("Iranian")).toInt() == 1) {
        const QString national = vFields.fValue(QStringLiteral("NationalCode")).toString().trimmed();
        if (national.isEmpty() || national.size() != 10) {
            national.isEmpty() ? pMsgEnter(QStringLiteral("شماره کد ملی"))
                               : pMsgInvalid(QStringLiteral("شماره کد ملی"));
            fSetFocus(vFields.fControl(QStringLiteral("NationalCode")));
            return true;
        }
    }
    const QString birth = vFields.fValue(QStringLiteral("BirthDate")).toString().trimmed();
    if (!birth.isEmpty() && !fLoanIsSolarDate(birth)) {
        pMsgError(QStringLiteral("تاریخ تولد نامعتبر میباشد ."));
        return true;
    }
    if (vFields.fValue(QStringLiteral("Certificate")).toString().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره شناسنامه "));
        fSetFocus(vFields.fControl(QStringLiteral("Certificate")));
        return true;
    }
    // A place of the company: the lists keep a stored key whose row is gone.
    const auto isPlace = [](QComboBox *box) { return fLoanIsPlace(FieldBinder::fLookupKey(box).toInt()); };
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
    if (vFields.fValue(QStringLiteral("IndexSex")).toInt() == int(MemberSex::Man) &&
        ComboBox_DutyState->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نظام وظیفه"));
        fSetFocus(ComboBox_DutyState);
        return true;
    }
    if (vNew && fLoanPersonInactive(FieldBinder::fLookupKey(ComboBox_Persona).toInt())) {
        pMsgError(QStringLiteral("تفصیلی کارمند مورد نظر غیر فعال است"));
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
    setWindowTitle(QStringLiteral("اطلاعات بستگان ") + title);
    pSetRight(Verb::New, RightMemberEdit);
    pSetRight(Verb::Edit, RightMemberEdit);
    pSetRight(Verb::Delete, RightMemberEdit);
    MyEdit_Name = fTextField(QStringLiteral("Name"), QStringLiteral("نام :"), 20);
    MyEdit_Family = fTextField(QStringLiteral("Family"), QStringLiteral("نام خانوادگی :"), 30);
    // The relative's own person, when it has one.
    ComboBox_Persona =
        fLookupField(QStringLiteral("RecNoPersona"), QStringLiteral("شخص :"), fLoanPersonKeys());
    AclPersona = fAddAction("AclPersona", QStringLiteral("لیست اشخاص"), [this] { AclPersonaExecute(); });
    pAddPicker(ComboBox_Persona, AclPersona, "Button_Persona", AclPersona->text());
    ComboBox_Relation = fListField(QStringLiteral("Index_Relation"), QStringLiteral("نسبت :"), Relations, -1);
    fDateField(QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد :"));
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
    pSetList(fLoanRelatives(member), {{QStringLiteral("Relation"), QStringLiteral("نسبت")},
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
    const std::optional<LoanPersonNames> names = fLoanPersonNames(person);
    if (!names) return;
    pFillKeys(ComboBox_Persona, fLoanPersonKeys());
    FieldBinder::pSetLookupKey(ComboBox_Persona, person);
    MyEdit_Name->setText(names->name.trimmed());
    MyEdit_Family->setText(names->family.trimmed());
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
    setWindowTitle(QStringLiteral("سوابق استخدامی پرسنل ") + title);
    pSetRight(Verb::New, RightMemberEdit);
    pSetRight(Verb::Edit, RightMemberEdit);
    pSetRight(Verb::Delete, RightMemberEdit);
    fLookupField(QStringLiteral("EmployeeCode"), QStringLiteral("نوع استخدام :"), fLoanEmployeeTypeKeys());
    fDateField(QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع :"));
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
    fDateField(QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان :"));
    fSwitchField(QStringLiteral("IsActive"), QStringLiteral("فعال"), true);
    pNextColumn();
    fLookupField(QStringLiteral("RNCostCenter"), QStringLiteral("مرکز مسئولیت :"), fLoanCostCenterKeys());
    ComboBox_Unit = fLookupField(QStringLiteral("Id_Organization_Unit"), QStringLiteral("واحد سازمانی :"),
                                 fLoanUnitKeys());
    ComboBox_Post = fLookupField(QStringLiteral("Id_Organization_Post"), QStringLiteral("پست سازمانی :"),
                                 fLoanPostKeys(0));
    // The post is one of the chosen unit's.
    connect(ComboBox_Unit, &QComboBox::currentIndexChanged, this, [this] {
        pFillKeys(ComboBox_Post, fLoanPostKeys(FieldBinder::fLookupKey(ComboBox_Unit).toInt()));
    });
    QAction *post = fAddAction("AclOrganizationPost", QStringLiteral("پست های سازمانی"), [this] {
        if (!fEditing()) return;
        if (FieldBinder::fLookupKey(ComboBox_Unit).toInt() <= 0) {
            pMsgError(QStringLiteral("واحد سازمانی مشخص نشده"));
            return;
        }
        ComboBox_Post->showPopup();
    });
    pAddPicker(ComboBox_Post, post, "Button_Post", post->text());
    // The member's bank account, a detail account of the bank-account kind the user may read.
    fLookupField(QStringLiteral("RecNoAccountBank"), QStringLiteral("حساب بانکي :"), fLoanBankAccountKeys());
    fTextField(QStringLiteral("Mobile"), QStringLiteral("موبایل :"), 20);
    fTextField(QStringLiteral("Tell"), QStringLiteral("تلفن :"), 20);
    // A third column keeps the fields low, so that the records' list shows its rows.
    pNextColumn();
    fTextField(QStringLiteral("PostalCode"), QStringLiteral("کد پستی :"), 20);
    fTextField(QStringLiteral("Address"), QStringLiteral("آدرس :"), 250);
    // The province and the city are geography rows; the geography window picks the city, the place above
    // it being the province.
    ComboBox_Province =
        fLookupField(QStringLiteral("Geography_Province"), QStringLiteral("استان :"), fLoanPlaceKeys());
    ComboBox_City = fLookupField(QStringLiteral("Geography_City"), QStringLiteral("شهر :"), fLoanPlaceKeys());
    QAction *city = fAddAction("AclCity", QStringLiteral("موقعيت هاي جغرافيايي"), [this] {
        if (!fEditing()) return;
        if (const PickedPlace place = fPickPlace(this); place.key) pTakeCity(place.key, place.above);
    });
    pAddPicker(ComboBox_City, city, "Button_City", city->text());
    fListField(QStringLiteral("Status_Index"), QStringLiteral("وضعیت :"), Statuses, 1);
    pSetList(fLoanEmploymentRecords(member),
             {{QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع")},
              {QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان")},
              {QStringLiteral("EmployeeName"), QStringLiteral("نوع استخدام")},
              {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئولیت")},
              {QStringLiteral("Province"), QStringLiteral("استان")},
              {QStringLiteral("City"), QStringLiteral("شهر")},
              {QStringLiteral("ActiveTitle"), QStringLiteral("وضعیت")}});
    resize(1040, 600);
}

void TForm_Loan_PersonnelEmployment::pTakeCity(int city, int province)
{
    if (!fEditing()) return;
    // A place made in the geography window meanwhile is listed too.
    pFillKeys(ComboBox_Province, fLoanPlaceKeys());
    pFillKeys(ComboBox_City, fLoanPlaceKeys());
    FieldBinder::pSetLookupKey(ComboBox_City, city);
    FieldBinder::pSetLookupKey(ComboBox_Province, province);
}

QVariantMap TForm_Loan_PersonnelEmployment::fExtraValues() const
{
    return {{QStringLiteral("Id_Personnel"), vMember}};
}
