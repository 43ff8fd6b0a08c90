#include "personnel/Unit_Fee_DefinePersonel.h"
#include "calendar/Unit_Fee_LeaveBalances.h"
#include "forms/Unit_Fee_FormCaller.h"
#include "personnel/Unit_Fee_DefinePersonelData.h"
#include "personnel/Unit_Fee_DocChanges.h"
#include "personnel/Unit_Fee_ViewDocScores.h"
#include "reports/Unit_Fee_Main.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Fee_Items.h"
#include "personnel/Unit_Fee_PersonelImport.h"
#include "personnel/Unit_Fee_PersonelSubRecords.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
// The person's columns the window shows and the save takes, as the list names them.
const QStringList PersonColumns{QStringLiteral("PersonelCode"),
                                QStringLiteral("RNFormal"),
                                QStringLiteral("NationalCode"),
                                QStringLiteral("Certificate"),
                                QStringLiteral("CertificateSerial"),
                                QStringLiteral("BirthDate"),
                                QStringLiteral("BirthPlaceCode"),
                                QStringLiteral("EmissionPlaceCode"),
                                QStringLiteral("RefCountery"),
                                QStringLiteral("IndexSex"),
                                QStringLiteral("IndexSingle"),
                                QStringLiteral("Iranian"),
                                QStringLiteral("MachineCode"),
                                QStringLiteral("IndexDutyState"),
                                QStringLiteral("IndexBloodGroup"),
                                QStringLiteral("DVacation"),
                                QStringLiteral("HVacation"),
                                QStringLiteral("MVacation"),
                                QStringLiteral("YearsY"),
                                QStringLiteral("YearsM"),
                                QStringLiteral("YearsD"),
                                QStringLiteral("Tide"),
                                QStringLiteral("TotDaysCurrentYear"),
                                QStringLiteral("TotMonthCurrentYear"),
                                QStringLiteral("TotSumContainTax"),
                                QStringLiteral("TotContainTax"),
                                QStringLiteral("TotVacation"),
                                QStringLiteral("TotYears")};

const QStringList &DutyStates = fDutyStates();

const QString PlacesWhere = QStringLiteral(
    "محلها و کشورها در «تنظيمات سيستم» → «تعريف موقعيت هاي جغرافيايي» تعریف می شوند؛ دکمه «...» همان "
    "پنجره را باز می کند (افزودن محل، دسترسی ایجاد آن را می خواهد).");
// The owner kind of a person's files among the shared attachments.
constexpr int PersonelAttachmentKind = 3;

// A list of keys and texts the server gives.
void pFillKeys(QComboBox *box, const KeyNames &choices)
{
    box->clear();
    for (const auto &[key, text] : choices)
        box->addItem(text, key);
}

QPair<QStringList, QVariantList> fKeyList(const KeyNames &choices)
{
    QPair<QStringList, QVariantList> list;
    for (const auto &[key, text] : choices) {
        list.first << text;
        list.second << key;
    }
    return list;
}

TMyEdit *fEdit(QWidget *parent, const char *name, int maxLength, TEditMode mode = edNone)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->SetEditMode(mode);
    return edit;
}

QJsonValue fJson(const QVariant &value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QJsonValue::Null;
    return QJsonValue::fromVariant(value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed())
                                                                        : value);
}

QString fJsonText(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}
} // namespace

TForm_Fee_DefinePersonel::TForm_Fee_DefinePersonel(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefinePersonel"));
    setWindowTitle(QStringLiteral("معرفي پرسنل"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("PersonelCode")};
    vKeyTable.clear();
    pSetRight(Verb::New, RightPersonnelNew);
    pSetRight(Verb::Edit, RightPersonnelEdit);
    pSetRight(Verb::Delete, RightPersonnelDelete);
    vWebRight = fFeeWebPasswordRight();

    ComboBox_Filter =
        fCombo(this, "ComboBox_Filter",
               {QStringLiteral("همه پرسنل"), QStringLiteral("پرسنل فعال"), QStringLiteral("پرسنل غير فعال")});
    ComboBox_Filter->setCurrentIndex(0);
    ADO_DefinePersonel = new DataSet(this);
    pSetFeePersonnelList(*ADO_DefinePersonel, PersonnelFilter::All);
    ADO_DefinePersonel->open();
    connect(ComboBox_Filter, &QComboBox::activated, this, [this](int index) {
        pSetFeePersonnelList(*ADO_DefinePersonel, static_cast<PersonnelFilter>(index));
        ADO_DefinePersonel->open();
        AclSearchExecute();
    });

    const int codeLength = FeeSession.LenPersonel;
    MyEdit_PersonelCode = fEdit(this, "MyEdit_PersonelCode", codeLength, edDigit);
    ComboBox_PersonelName = fCombo(this, "ComboBox_PersonelName");
    pReloadPersons();
    MyEdit_NationalCode = fEdit(this, "MyEdit_NationalCode", 20, edDigit);
    MyEdit_Certificate = fEdit(this, "MyEdit_Certificate", 20, edDigit);
    MyEdit_CertificateSerial = fEdit(this, "MyEdit_CertificateSerial", 20);
    MyEdit_BirthDate = fEdit(this, "MyEdit_BirthDate", 10, edShamsiDate);
    MyEdit_BirthDate->SetDateMode(dmYear4Digit);
    pEnsurePlaces();
    const KeyNames places = fFeePersonnelPlaces();
    ComboBox_BirthPlace = fCombo(this, "ComboBox_BirthPlace");
    pFillKeys(ComboBox_BirthPlace, places);
    ComboBox_EmissionPlace = fCombo(this, "ComboBox_EmissionPlace");
    pFillKeys(ComboBox_EmissionPlace, places);
    ComboBox_Countery = fCombo(this, "ComboBox_Countery");
    pFillKeys(ComboBox_Countery, fFeePersonnelCountries());
    for (QWidget *place :
         {static_cast<QWidget *>(ComboBox_BirthPlace), static_cast<QWidget *>(ComboBox_EmissionPlace),
          static_cast<QWidget *>(ComboBox_Countery)})
        place->setToolTip(PlacesWhere);
    ComboBox_Sex = fCombo(this, "ComboBox_Sex", {QStringLiteral("زن"), QStringLiteral("مرد")});
    ComboBox_Single = fCombo(this, "ComboBox_Single", {QStringLiteral("متاهل"), QStringLiteral("مجرد")});
    ComboBox_Iranian =
        fCombo(this, "ComboBox_Iranian", {QStringLiteral("غير ايراني"), QStringLiteral("ايراني")});
    MyEdit_MachineCode = fEdit(this, "MyEdit_MachineCode", 30);
    MyEdit_WebPassword = fEdit(this, "MyEdit_WebPassword", 10);
    MyEdit_WebPassword->setEchoMode(QLineEdit::Password);
    Label_WebPassword = new QLabel(QStringLiteral("رمز وب :"), this);
    MyEdit_WebPassword->setVisible(vWebRight);
    Label_WebPassword->setVisible(vWebRight);
    // A birth place is the issue place too, until another is chosen.
    connect(ComboBox_BirthPlace, &QComboBox::activated, this,
            [this](int index) { ComboBox_EmissionPlace->setCurrentIndex(index); });

    Image_Picture = new QLabel(this);
    Image_Picture->setObjectName(QStringLiteral("Image_Picture"));
    Image_Sign = new QLabel(this);
    Image_Sign->setObjectName(QStringLiteral("Image_Sign"));
    for (QLabel *image : {Image_Picture, Image_Sign}) {
        image->setFixedSize(96, 112);
        image->setFrameShape(QFrame::Box);
        image->setAlignment(Qt::AlignCenter);
    }
    const auto choose = [this](bool sign) {
        const QString file = fOpenFileDialog(this, QString(), QStringLiteral("JPEG Image|*.jpg"), QString());
        if (!file.isEmpty()) pChoosePicture(sign, file);
    };
    const auto import = [this](FeePersonelImport::Kind kind) {
        if (FeePersonelImport::fRun(this, kind, DutyStates))
            pReOpenDataSet(*ADO_DefinePersonel, QStringLiteral("PersonelCode"));
    };
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [=] { import(FeePersonelImport::Kind::Persons); });
    AclImportAccounts = fAddAction("AclImportAccounts", QStringLiteral("ورود حساب بانکی پرسنل از اکسل"),
                                   [=] { import(FeePersonelImport::Kind::Accounts); });
    // The fixed records workbook; its button's menu also offers one form's records.
    AclImportRecords = fAddAction("AclImportRecords", QStringLiteral("ورود سوابق پرسنلی از اکسل"), [this] {
        // The relatives and addresses it adds show once the person is read again.
        if (FeePersonelImport::fRunRecords(this))
            pReOpenDataSet(*ADO_DefinePersonel, QStringLiteral("PersonelCode"));
    });
    AclImportFormRecords = fAddAction("AclImportFormRecords", QStringLiteral("ورود سوابق یک فرم از اکسل"),
                                      [this] { FeePersonelImport::fRunFormRecords(this); });
    auto *recordsMenu = new QMenu(this);
    recordsMenu->addActions({AclImportRecords, AclImportFormRecords});
    AclImportRecords->setMenu(recordsMenu);
    // «سوابق پرسنلي» opens every form of the person by the setting FeeDocShowType above 0; else its menu
    // offers them one by one.
    int docShowType = 0;
    try {
        docShowType = fFeeDocShowType();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclFormsCaller = fAddAction("AclFormsCaller", QStringLiteral("سوابق پرسنلي"), [this, docShowType] {
        if (docShowType > 0 && !V_PersonelCode.isEmpty())
            TForm_Main_FormsCaller::ShowForm(this, V_PersonelCode, 0, ADO_DefinePersonel);
    });
    AclFormsCaller->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    AclDocChanges = fAddAction("AclDocChanges", QStringLiteral("تغييرات پرونده پرسنل"), [this] {
        if (!V_PersonelCode.isEmpty()) TForm_Fee_DocChanges::ShowForm(this, V_PersonelCode);
    });
    AclViewScores = fAddAction("AclViewScores", QStringLiteral("نمايش امتيازات"), [this] {
        if (!V_PersonelCode.isEmpty()) TForm_Fee_ViewDocScores::ShowForm(this, V_PersonelCode);
    });
    AclViewImage =
        fAddAction("AclViewImage", QStringLiteral("نمايش نمونه تصوير پرسنل"), [=] { choose(false); });
    AclCancelImage = fAddAction("AclCancelImage", QStringLiteral("لغو نمونه تصوير پرسنل"), [this] {
        vPicture.clear();
        pShowPictures();
    });
    AclViewSign = fAddAction("AclViewSign", QStringLiteral("نمايش نمونه امضاي پرسنل"), [=] { choose(true); });
    AclCancelSign = fAddAction("AclCancelSign", QStringLiteral("لغو نمونه امضاي پرسنل"), [this] {
        vSign.clear();
        pShowPictures();
    });

    ComboBox_DutyState = fCombo(this, "ComboBox_DutyState", DutyStates);
    ComboBox_BloodGroup =
        fCombo(this, "ComboBox_BloodGroup",
               {QStringLiteral("A+"), QStringLiteral("A-"), QStringLiteral("B+"), QStringLiteral("B-"),
                QStringLiteral("AB+"), QStringLiteral("AB-"), QStringLiteral("O+"), QStringLiteral("O-")});
    MyEdit_DVacation = fEdit(this, "MyEdit_DVacation", 4);
    MyEdit_HVacation = fEdit(this, "MyEdit_HVacation", 2, edDigit);
    MyEdit_MVacation = fEdit(this, "MyEdit_MVacation", 2, edDigit);
    MyEdit_YearsY = fEdit(this, "MyEdit_YearsY", 2, edDigit);
    MyEdit_YearsM = fEdit(this, "MyEdit_YearsM", 2, edDigit);
    MyEdit_YearsD = fEdit(this, "MyEdit_YearsD", 2, edDigit);
    // The opening service in days, as the save reckons it from the years, months and days.
    MyEdit_Years = fEdit(this, "MyEdit_Years", 5);
    MyEdit_Years->setReadOnly(true);
    MyEdit_Years->setFocusPolicy(Qt::NoFocus);
    for (TMyEdit *part : {MyEdit_YearsY, MyEdit_YearsM, MyEdit_YearsD})
        connect(part, &QLineEdit::textChanged, this, [this] {
            const int months = MyEdit_YearsM->text().toInt();
            MyEdit_Years->setText(QString::number(MyEdit_YearsD->text().toInt() +
                                                  365 * MyEdit_YearsY->text().toInt() +
                                                  (months < 7 ? 31 * months : 30 * months + 6)));
        });
    MyEdit_Tide = fEdit(this, "MyEdit_Tide", 4, edDigit);
    MyEdit_TotDaysCurrentYear = fEdit(this, "MyEdit_TotDaysCurrentYear", 3, edDigit);
    MyEdit_TotMonthCurrentYear = fEdit(this, "MyEdit_TotMonthCurrentYear", 2, edDigit);
    MyEdit_TotSumContainTax = fEdit(this, "MyEdit_TotSumContainTax", 15, edDigit);
    MyEdit_TotContainTax = fEdit(this, "MyEdit_TotContainTax", 15, edDigit);
    MyEdit_TotVacation = fEdit(this, "MyEdit_TotVacation", 15, edDigit);
    MyEdit_TotYears = fEdit(this, "MyEdit_TotYears", 15, edDigit);

    const auto cities = fKeyList(places);
    Page_Address = new TFee_SubRecords(
        QStringLiteral("Page_Address"),
        {{QStringLiteral("IndexAddressType"),
          QStringLiteral("نوع نشاني"),
          {QStringLiteral("شخصي"), QStringLiteral("استيجاري"), QStringLiteral("ساير...")},
          {},
          0,
          QStringLiteral("0")},
         {QStringLiteral("CityCode"), QStringLiteral("شهر"), cities.first, cities.second},
         {QStringLiteral("PreNumber"), QStringLiteral("پيش شماره"), {}, {}, 0, {}, false, true},
         {QStringLiteral("Address"), QStringLiteral("نشاني"), {}, {}, 100},
         {QStringLiteral("PostalCode"), QStringLiteral("کد پستي"), {}, {}, 10},
         {QStringLiteral("TelePhone"), QStringLiteral("تلفن"), {}, {}, 10},
         {QStringLiteral("CellPhone"), QStringLiteral("موبايل"), {}, {}, 11},
         {QStringLiteral("TeleFax"), QStringLiteral("فاکس"), {}, {}, 10},
         {QStringLiteral("EMail"), QStringLiteral("پست الکترونيک"), {}, {}, 60}},
        this);
    // A row's city gives its telephone prefix.
    QHash<int, QString> prefixes;
    for (const auto &[key, code] : fFeePersonnelCityPrefixes())
        prefixes.insert(key.toInt(), code);
    connect(Page_Address, &TFee_SubRecords::choiceChanged, this,
            [this, prefixes](int row, const QString &column) {
                if (column.compare(QLatin1String("CityCode"), Qt::CaseInsensitive) != 0) return;
                const QVariant city = Page_Address->fValue(row, QStringLiteral("CityCode"));
                Page_Address->pSetValue(row, QStringLiteral("PreNumber"),
                                        city.isNull() ? QString() : prefixes.value(city.toInt()));
            });
    const QStringList noYes{QStringLiteral("خير"), QStringLiteral("بلي")};
    Page_Family = new TFee_SubRecords(
        QStringLiteral("Page_Family"),
        {{QStringLiteral("FirstName"), QStringLiteral("نام"), {}, {}, 20},
         {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي"), {}, {}, 30},
         {QStringLiteral("IndexFamilyType"),
          QStringLiteral("نسبت"),
          {QStringLiteral("پدر"), QStringLiteral("مادر"), QStringLiteral("همسر"),
           QStringLiteral("فرزند دختر"), QStringLiteral("فرزند پسر"), QStringLiteral("خواهر"),
           QStringLiteral("برادر")}},
         {QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد"), {}, {}, 10},
         {QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه"), {}, {}, 10},
         {QStringLiteral("CertificateSerial"), QStringLiteral("سريال شناسنامه"), {}, {}, 10},
         {QStringLiteral("NationalCode"), QStringLiteral("کد ملي"), {}, {}, 10},
         {QStringLiteral("IndexStudyLevel"),
          QStringLiteral("تحصيلات"),
          {QStringLiteral("فوق دکترا"), QStringLiteral("دکترا"), QStringLiteral("فوق ليسانس"),
           QStringLiteral("ليسانس"), QStringLiteral("فوق ديپلم"), QStringLiteral("ديپلم"),
           QStringLiteral("زير ديپلم")}},
         {QStringLiteral("Job"), QStringLiteral("شغل"), {}, {}, 30},
         {QStringLiteral("Active"), QStringLiteral("فعال"), noYes, {}, 0, QStringLiteral("1")},
         {QStringLiteral("HasTreatment"),
          QStringLiteral("مشمول بيمه خدمات درماني"),
          noYes,
          {},
          0,
          QStringLiteral("0")}},
        this);
    Page_WorkHistory = new TFee_SubRecords(
        QStringLiteral("Page_WorkHistory"),
        {{QStringLiteral("Institute"), QStringLiteral("نام موسسه يا شرکت"), {}, {}, 30},
         {QStringLiteral("ActivityType"), QStringLiteral("نوع فعاليت"), {}, {}, 20},
         {QStringLiteral("IndexEmployeeType"),
          QStringLiteral("نوع استخدامي"),
          {QStringLiteral("ساعتي"), QStringLiteral("قراردادي"), QStringLiteral("پيمانکاري")},
          {},
          0,
          QStringLiteral("0")},
         {QStringLiteral("ActivityStart"), QStringLiteral("شروع فعاليت"), {}, {}, 10},
         {QStringLiteral("ActivityEnd"), QStringLiteral("اتمام فعاليت"), {}, {}, 10},
         {QStringLiteral("IndexWhatEnd"),
          QStringLiteral("علت اتمام فعاليت"),
          {QStringLiteral("پايان قرارداد"), QStringLiteral("ساير موارد...")},
          {},
          0,
          QStringLiteral("0")}},
        this);
    Page_StudyLevel = new TFee_SubRecords(
        QStringLiteral("Page_StudyLevel"),
        {{QStringLiteral("IndexGaduate"),
          QStringLiteral("مدرک تحصيلي"),
          {QStringLiteral("بي سواد و کم سواد"), QStringLiteral("زير ديپلم"), QStringLiteral("ديپلم"),
           QStringLiteral("فوق ديپلم"), QStringLiteral("کارشناسي"), QStringLiteral("کارشناسي ارشد"),
           QStringLiteral("دکتري يا معادل آن"), QStringLiteral("فوق دکتري يا معادل آن")},
          {1, 2, 3, 4, 5, 6, 7, 8}},
         {QStringLiteral("GraftTopic"), QStringLiteral("عنوان رشته تحصيلي"), {}, {}, 30},
         {QStringLiteral("GraftHome"), QStringLiteral("محل اخذ مدرک تحصيلي"), {}, {}, 30},
         {QStringLiteral("AlumnusDate"), QStringLiteral("تاريخ اخذ مدرک"), {}, {}, 10}},
        this);
    const auto types = fKeyList(fFeePersonnelAccountTypes());
    const auto banks = fKeyList(fFeePersonnelBanks());
    Page_Account = new TFee_SubRecords(
        QStringLiteral("Page_Account"),
        {{QStringLiteral("RNAccount"), QStringLiteral("نوع حساب"), types.first, types.second},
         {QStringLiteral("CodeBank"), QStringLiteral("نام بانک"), banks.first, banks.second},
         {QStringLiteral("CodeArm"), QStringLiteral("نام شعبه"), {}, {}, 20, {}, true},
         {QStringLiteral("AccountNumber"), QStringLiteral("شماره حساب"), {}, {}, 30},
         {QStringLiteral("Active"), QStringLiteral("پيش فرض"), noYes, {}, 0, QStringLiteral("0")}},
        this);
    Page_Account->vMaxRows = 2;
    // A row's branches are those of its bank.
    connect(Page_Account, &TFee_SubRecords::choiceChanged, this, [this](int row, const QString &column) {
        if (column.compare(QLatin1String("CodeBank"), Qt::CaseInsensitive) != 0) return;
        const auto branches =
            fKeyList(fFeePersonnelBankBranches(Page_Account->fValue(row, QStringLiteral("CodeBank"))));
        Page_Account->pSetChoices(row, QStringLiteral("CodeArm"), branches.first, branches.second);
    });
    AclDefineBank = fAddAction("AclDefineBank", QStringLiteral("معرفی  بانک و شعبه بانکی"), [this] {
        const std::unique_ptr<QWidget> made(
            Registry::fCreateForm(QStringLiteral("TForm_Acc_DefineBank"), this).form);
        if (auto *window = qobject_cast<QDialog *>(made.get())) fShowFormModal(*window);
        pReloadBanks();
    });
    AclNameOther =
        fAddAction("AclNameOther", QStringLiteral("لیست اشخاص"), [this] { AclNameOtherExecute(); });
    AclBirthPlaceOther = fAddAction("AclBirthPlaceOther", QStringLiteral("موقعيت هاي جغرافيايي"),
                                    [this] { pPickPlace(false); });
    AclEmissionPlaceOther = fAddAction("AclEmissionPlaceOther", QStringLiteral("موقعيت هاي جغرافيايي"),
                                       [this] { pPickPlace(true); });
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(ListPrint::Preview); });
    AclPrintPreview->setShortcut(Qt::CTRL | Qt::Key_P);
    AclPrintSetup =
        fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(ListPrint::Design); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        if (ADO_DefinePersonel->isEmpty() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel))
            return;
        const QString title = QStringLiteral("لیست پرسنل");
        pExportList(this, ADO_DefinePersonel, MyDBGrid_DefinePersonel, title, title);
    });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمائم"), [this] {
        if (V_PersonelCode.isEmpty() || fEditing()) return;
        TForm_Main_AttachFile form(this);
        // Without the right to edit persons the files can only be opened (the server holds the same).
        form.vAccessEdit = !fAccessDenied(QString(), RightPersonnelEdit);
        form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                          QStringLiteral("RefDocument"), V_PersonelCode.toInt(), PersonelAttachmentKind);
        fShowFormModal(form);
    });

    auto *base = new QWidget(this);
    auto *baseGrid = new QGridLayout(base);
    const auto addPair = [baseGrid](int row, int column, const QString &caption, QWidget *w) {
        baseGrid->addWidget(new QLabel(caption), row, column * 2);
        baseGrid->addWidget(w, row, column * 2 + 1);
    };
    addPair(0, 0, QStringLiteral("نظـام وظيـفه :"), ComboBox_DutyState);
    addPair(0, 1, QStringLiteral("گروه خوني :"), ComboBox_BloodGroup);
    addPair(1, 0, QStringLiteral("مرخصي (روز) :"), MyEdit_DVacation);
    addPair(1, 1, QStringLiteral("ساعت"), MyEdit_HVacation);
    addPair(1, 2, QStringLiteral("دقيقه"), MyEdit_MVacation);
    addPair(2, 0, QStringLiteral("سنوات (سال) :"), MyEdit_YearsY);
    addPair(2, 1, QStringLiteral("ماه"), MyEdit_YearsM);
    addPair(2, 2, QStringLiteral("روز"), MyEdit_YearsD);
    addPair(2, 3, QStringLiteral("کل"), MyEdit_Years);
    addPair(3, 0, QStringLiteral("عيدي :"), MyEdit_Tide);
    addPair(3, 1, QStringLiteral("مجموع روزهاي کارکرد سال جاري:"), MyEdit_TotDaysCurrentYear);
    addPair(3, 2, QStringLiteral("مجموع ماه هاي کارکرد سال جاري:"), MyEdit_TotMonthCurrentYear);
    addPair(4, 0, QStringLiteral("مشمول ماليات تا بحال :"), MyEdit_TotSumContainTax);
    addPair(4, 1, QStringLiteral("ماليات تا بحال :"), MyEdit_TotContainTax);
    baseGrid->addWidget(new QLabel(QStringLiteral("مانده ابتداي دوره(ريالي)")), 5, 0, 1, 2);
    addPair(6, 0, QStringLiteral("مرخصي :"), MyEdit_TotVacation);
    addPair(6, 1, QStringLiteral("سنوات :"), MyEdit_TotYears);
    baseGrid->setRowStretch(7, 1);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The base page scrolls rather than squeeze the list of persons off a small screen.
    auto *baseScroll = new QScrollArea(this);
    baseScroll->setWidget(base);
    baseScroll->setWidgetResizable(true);
    baseScroll->setFrameShape(QFrame::NoFrame);
    PageControl->addTab(baseScroll, QStringLiteral("اطلاعات تکميلي"));
    PageControl->addTab(Page_Address, QStringLiteral("نشاني / تماس"));
    PageControl->addTab(Page_Family, QStringLiteral("بستگان"));
    PageControl->addTab(Page_WorkHistory, QStringLiteral("سوابق کاري"));
    PageControl->addTab(Page_StudyLevel, QStringLiteral("سطح تحصيلات"));
    PageControl->addTab(Page_Account, QStringLiteral("حسابهاي بانکي"));
    // Ctrl+2 to Ctrl+6 bring the addresses, relatives, work history, education and base information.
    for (const auto &[key, page] : {std::pair{Qt::Key_2, 1}, std::pair{Qt::Key_3, 2}, std::pair{Qt::Key_4, 3},
                                    std::pair{Qt::Key_5, 4}, std::pair{Qt::Key_6, 0}})
        connect(new QShortcut(QKeySequence(Qt::CTRL | key), this), &QShortcut::activated, this,
                [this, page] { PageControl->setCurrentIndex(page); });

    MyDBGrid_DefinePersonel =
        fListGrid(ADO_DefinePersonel,
                  {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                   {QStringLiteral("CodeFormal"), QStringLiteral("کد تفصيلي")},
                   {QStringLiteral("FirstName"), QStringLiteral("نام")},
                   {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")},
                   {QStringLiteral("Sex"), QStringLiteral("جنسيت")},
                   {QStringLiteral("Certificate"), QStringLiteral("شماره شناسنامه")},
                   {QStringLiteral("CertificateSerial"), QStringLiteral("سريال شناسنامه")},
                   {QStringLiteral("NationalCode"), QStringLiteral("کد ملي")},
                   {QStringLiteral("BirthDate"), QStringLiteral("تاريخ تولد")},
                   {QStringLiteral("BirthPlaceName"), QStringLiteral("محل تولد")},
                   {QStringLiteral("EmissionPlaceName"), QStringLiteral("محل صدور")},
                   {QStringLiteral("NameIranian"), QStringLiteral("مليت")},
                   {QStringLiteral("Single"), QStringLiteral("وضعيت تاهل")},
                   {QStringLiteral("WorkStart"), QStringLiteral("شروع کار")},
                   {QStringLiteral("WorkEnd"), QStringLiteral("پايان کار")},
                   {QStringLiteral("DutyState"), QStringLiteral("نظام وظيفه")},
                   {QStringLiteral("NameBank"), QStringLiteral("بانک")},
                   {QStringLiteral("NameArm"), QStringLiteral("شعبه")},
                   {QStringLiteral("NameAccount"), QStringLiteral("نوع حساب")},
                   {QStringLiteral("AccountNumber"), QStringLiteral("شماره حساب")},
                   {QStringLiteral("YearsTotal"), QStringLiteral("مانده سنوات(روز)")},
                   {QStringLiteral("TideTotal"), QStringLiteral("مانده عيدي(روز)")},
                   {QStringLiteral("MachineCode"), QStringLiteral("کد کارت")}},
                  this);
    MyDBGrid_DefinePersonel->setObjectName(QStringLiteral("MyDBGrid_DefinePersonel"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addWidget(ComboBox_Filter);
    toolBar->addActions({AclImportFromExcel, AclImportAccounts, AclImportRecords, AclFormsCaller,
                         AclDocChanges, AclViewScores, AclAttach, AclPrinting, AclPrintPreview, AclPrintSetup,
                         AclExportTo});
    if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(AclImportRecords)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    toolBar->addWidget(fBalancesButton(this, ADO_DefinePersonel, [this] { pReadList(); }));
    toolBar->addAction(AclExit);
    auto *fields = new QGridLayout;
    const auto addField = [fields](int row, int column, const QString &caption, QWidget *w) {
        fields->addWidget(new QLabel(caption), row, column * 2);
        fields->addWidget(w, row, column * 2 + 1);
    };
    addField(0, 0, QStringLiteral("کد پرسنلي :"), MyEdit_PersonelCode);
    const auto withPicker = [this](QComboBox *box, QAction *picker) {
        auto *row = new QWidget(this);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(box, 1);
        auto *button = new QToolButton(row);
        // The button shows "..." and keeps the action's caption as its hint.
        picker->setIconText(QStringLiteral("..."));
        button->setDefaultAction(picker);
        rowLayout->addWidget(button);
        return row;
    };
    addField(0, 1, QStringLiteral("نام و نام خانوادگي :"), withPicker(ComboBox_PersonelName, AclNameOther));
    addField(0, 2, QStringLiteral("کد کارت :"), MyEdit_MachineCode);
    addField(1, 0, QStringLiteral("کد ملي :"), MyEdit_NationalCode);
    addField(1, 1, QStringLiteral("شماره شناسنامه :"), MyEdit_Certificate);
    addField(1, 2, QStringLiteral("سريال شناسنامه :"), MyEdit_CertificateSerial);
    addField(2, 0, QStringLiteral("تاريخ تولد :"), MyEdit_BirthDate);
    addField(2, 1, QStringLiteral("محل تولد :"), withPicker(ComboBox_BirthPlace, AclBirthPlaceOther));
    addField(2, 2, QStringLiteral("محل صدور :"), withPicker(ComboBox_EmissionPlace, AclEmissionPlaceOther));
    addField(3, 0, QStringLiteral("جنسيت :"), ComboBox_Sex);
    addField(3, 1, QStringLiteral("وضعيت تاهل :"), ComboBox_Single);
    addField(3, 2, QStringLiteral("مليت :"), ComboBox_Iranian);
    addField(4, 0, QStringLiteral("کشور :"), ComboBox_Countery);
    fields->addWidget(Label_WebPassword, 4, 2);
    fields->addWidget(MyEdit_WebPassword, 4, 3);
    auto *pictures = new QToolBar(this);
    pictures->setOrientation(Qt::Vertical);
    pictures->addActions({AclViewImage, AclCancelImage, AclViewSign, AclCancelSign});
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(Image_Picture);
    top->addWidget(Image_Sign);
    top->addWidget(pictures);
    // One button per form of the person's records, its key as the tag; the same forms in the records
    // button's menu when it does not open them all.
    ToolBar_Forms = new QToolBar(this);
    ToolBar_Forms->setObjectName(QStringLiteral("ToolBar_Forms"));
    auto *formsMenu = docShowType > 0 ? nullptr : new QMenu(this);
    try {
        for (const auto &[id, title] : fFeePersonnelForms(0)) {
            QAction *form = ToolBar_Forms->addAction(title);
            form->setData(id);
            connect(form, &QAction::triggered, this, [this, form] {
                if (!V_PersonelCode.isEmpty())
                    TForm_Main_FormsCaller::ShowForm(this, V_PersonelCode, form->data().toInt(),
                                                     ADO_DefinePersonel);
            });
            if (formsMenu) formsMenu->addAction(form);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (formsMenu) {
        AclFormsCaller->setMenu(formsMenu);
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(AclFormsCaller)))
            button->setPopupMode(QToolButton::InstantPopup);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(ToolBar_Forms);
    layout->addLayout(top);
    layout->addWidget(PageControl, 1);
    layout->addWidget(MyDBGrid_DefinePersonel, 1);
    MyDBGrid_DefinePersonel->setMinimumHeight(170);

    vFields.bindText(MyEdit_PersonelCode, QStringLiteral("PersonelCode"));
    vFields.bindLookup(ComboBox_PersonelName, QStringLiteral("RNFormal"));
    vFields.bindText(MyEdit_NationalCode, QStringLiteral("NationalCode"));
    vFields.bindText(MyEdit_Certificate, QStringLiteral("Certificate"));
    vFields.bindText(MyEdit_CertificateSerial, QStringLiteral("CertificateSerial"));
    vFields.bindText(MyEdit_BirthDate, QStringLiteral("BirthDate"));
    vFields.bindLookup(ComboBox_BirthPlace, QStringLiteral("BirthPlaceCode"));
    vFields.bindLookup(ComboBox_EmissionPlace, QStringLiteral("EmissionPlaceCode"));
    vFields.bindLookup(ComboBox_Countery, QStringLiteral("RefCountery"));
    vFields.bindList(ComboBox_Sex, QStringLiteral("IndexSex"), 0, 1);
    vFields.bindList(ComboBox_Single, QStringLiteral("IndexSingle"), 0, 1);
    vFields.bindList(ComboBox_Iranian, QStringLiteral("Iranian"), 0, 1);
    vFields.bindText(MyEdit_MachineCode, QStringLiteral("MachineCode"));
    vFields.bindList(ComboBox_DutyState, QStringLiteral("IndexDutyState"), 0, -1);
    vFields.bindList(ComboBox_BloodGroup, QStringLiteral("IndexBloodGroup"), 0, -1);
    vFields.bindText(MyEdit_DVacation, QStringLiteral("DVacation"));
    vFields.bindText(MyEdit_HVacation, QStringLiteral("HVacation"));
    vFields.bindText(MyEdit_MVacation, QStringLiteral("MVacation"));
    vFields.bindText(MyEdit_YearsY, QStringLiteral("YearsY"));
    vFields.bindText(MyEdit_YearsM, QStringLiteral("YearsM"));
    vFields.bindText(MyEdit_YearsD, QStringLiteral("YearsD"));
    vFields.bindText(MyEdit_Tide, QStringLiteral("Tide"));
    vFields.bindText(MyEdit_TotDaysCurrentYear, QStringLiteral("TotDaysCurrentYear"));
    vFields.bindText(MyEdit_TotMonthCurrentYear, QStringLiteral("TotMonthCurrentYear"));
    vFields.bindText(MyEdit_TotSumContainTax, QStringLiteral("TotSumContainTax"));
    vFields.bindText(MyEdit_TotContainTax, QStringLiteral("TotContainTax"));
    vFields.bindText(MyEdit_TotVacation, QStringLiteral("TotVacation"));
    vFields.bindText(MyEdit_TotYears, QStringLiteral("TotYears"));
    addEditControls(vFields.fControls() + QList<QWidget *>{MyEdit_WebPassword});
    addBrowseControls({MyDBGrid_DefinePersonel, ComboBox_Filter});
    setDataSet(ADO_DefinePersonel);
    connect(AclOk, &QAction::enabledChanged, this, [this] { pLockPages(); });
    connect(AclEdit, &QAction::enabledChanged, this, [this] { pLockPages(); });
    connect(ComboBox_Sex, &QComboBox::currentIndexChanged, this, [this] { pLockPages(); });
    pLockPages();
    resize(1280, 720);
    // The personnel commands would not fit one bar.
    fWrapToolBar(toolBar, 1280 - layout->contentsMargins().left() - layout->contentsMargins().right());
}

TForm_Fee_DefinePersonel::~TForm_Fee_DefinePersonel()
{
    setDataSet(nullptr);
}

void TForm_Fee_DefinePersonel::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_DefinePersonel);
}

void TForm_Fee_DefinePersonel::pLockPages()
{
    const bool editing = AclOk->isEnabled();
    for (TFee_SubRecords *page : {Page_Address, Page_Family, Page_WorkHistory, Page_StudyLevel, Page_Account})
        page->pSetEditable(editing);
    for (QAction *action : {AclViewImage, AclCancelImage, AclViewSign, AclCancelSign, AclBirthPlaceOther,
                            AclEmissionPlaceOther})
        action->setEnabled(editing);
    AclNameOther->setEnabled(editing && ComboBox_PersonelName->isEnabled());
    // The military service is a man's.
    ComboBox_DutyState->setEnabled(editing && ComboBox_Sex->currentIndex() == 1);
    AclDefineBank->setEnabled(editing);
    // A person being entered or changed holds its relatives and addresses here, and its save would replace
    // those the records workbook adds meanwhile.
    AclImportRecords->setEnabled(!editing);
    // Paid at the end of activity, the opening service years stay as they were paid (the server holds it).
    if (editing && !V_PersonelCode.isEmpty() && fFeeOpeningYearsPaid(V_PersonelCode))
        for (TMyEdit *edit : {MyEdit_YearsY, MyEdit_YearsM, MyEdit_YearsD, MyEdit_TotYears})
            edit->setReadOnly(true);
    const bool listed = !editing && !ADO_DefinePersonel->isEmpty();
    for (QAction *action : {AclAttach, AclExportTo})
        action->setEnabled(listed);
}

void TForm_Fee_DefinePersonel::pPrint(ListPrint kind)
{
    if (fEditing() || ADO_DefinePersonel->isEmpty()) return;
    pPrintList(this, kind, QStringLiteral("Rep_Fee_DefinePersonel"), *ADO_DefinePersonel);
}

void TForm_Fee_DefinePersonel::AclPrintingExecute()
{
    pPrint(ListPrint::Print);
}

void TForm_Fee_DefinePersonel::AclNameOtherExecute()
{
    if (!fEditing() || !ComboBox_PersonelName->isEnabled()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefinePersona"), RightPersonaAdd);
    list.pSetEmptyReason(
        QStringLiteral("شخصی نیست که در لیست کارکنان نباشد: ") +
        TForm_MultiList::fWhereMade(QStringLiteral("«سرفصل حسابها» → «تفضيلي»"), RightPersonaAdd));
    // The persons of no personnel row, and the one this row already has.
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص"),
                  QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                  QStringLiteral("عنوان"), fFeeFreePersonasCondition(),
                  QVariantList{ComboBox_PersonelName->currentData().toInt()}, false);
    fShowFormModal(list);
    // A person made from the list is named in the box's list from now on.
    const QVariant kept = ComboBox_PersonelName->currentData();
    pReloadPersons();
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) {
        ComboBox_PersonelName->setCurrentIndex(ComboBox_PersonelName->findData(kept));
        return;
    }
    list.ADO_MultiList->setRecNo(chosen.first());
    ComboBox_PersonelName->setCurrentIndex(
        ComboBox_PersonelName->findData(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt()));
    fSetFocus(MyEdit_NationalCode);
}

void TForm_Fee_DefinePersonel::pReloadPersons()
{
    pFillKeys(ComboBox_PersonelName, fFeePersonnelPersonas());
}

void TForm_Fee_DefinePersonel::pPickPlace(bool emission)
{
    if (const PickedPlace place = fPickPlace(this); place.key) pChoosePlace(emission, place.key);
}

void TForm_Fee_DefinePersonel::pChoosePlace(bool emission, int parent)
{
    // The geography window may have added the place: both lists are read again.
    const QVariant birth = ComboBox_BirthPlace->currentData();
    const KeyNames places = fFeePersonnelPlaces();
    pFillKeys(ComboBox_BirthPlace, places);
    pFillKeys(ComboBox_EmissionPlace, places);
    ComboBox_BirthPlace->setCurrentIndex(ComboBox_BirthPlace->findData(emission ? birth : QVariant(parent)));
    // A birth place chosen is the place of issue as well.
    ComboBox_EmissionPlace->setCurrentIndex(ComboBox_EmissionPlace->findData(QVariant(parent)));
    if (!emission) fSetFocus(ComboBox_EmissionPlace);
}

void TForm_Fee_DefinePersonel::pReloadBanks()
{
    const auto banks = fKeyList(fFeePersonnelBanks());
    Page_Account->pSetAllChoices(QStringLiteral("CodeBank"), banks.first, banks.second);
    for (int row = 0; row < Page_Account->fRowCount(); ++row)
        Q_EMIT Page_Account->choiceChanged(row, QStringLiteral("CodeBank"));
}

void TForm_Fee_DefinePersonel::pShowPictures()
{
    const auto show = [](QLabel *label, const QByteArray &bytes) {
        QImage image;
        if (bytes.isEmpty() || !image.loadFromData(bytes)) {
            label->clear();
            return;
        }
        label->setPixmap(QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio)));
    };
    show(Image_Picture, vPicture);
    show(Image_Sign, vSign);
}

void TForm_Fee_DefinePersonel::pChoosePicture(bool sign, const QString &fileName)
{
    QFile file(fileName);
    QImage image;
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    if (!image.loadFromData(bytes, "JPEG")) {
        pMsgError(QStringLiteral("فايل انتخابي تصوير JPEG نيست."));
        return;
    }
    (sign ? vSign : vPicture) = bytes;
    pShowPictures();
}

void TForm_Fee_DefinePersonel::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    V_PersonelCode = ADO_DefinePersonel->isEmpty()
                         ? QString()
                         : ADO_DefinePersonel->value(QStringLiteral("PersonelCode")).toString();
    vPicture.clear();
    vSign.clear();
    MyEdit_WebPassword->clear();
    MyEdit_WebPassword->setPlaceholderText(QString());
    if (V_PersonelCode.isEmpty()) {
        for (TFee_SubRecords *page :
             {Page_Address, Page_Family, Page_WorkHistory, Page_StudyLevel, Page_Account})
            page->pClear();
        pShowPictures();
        return;
    }
    const FeePersonnelPictures pictures = fFeePersonnelPictures(V_PersonelCode);
    vPicture = pictures.picture;
    vSign = pictures.sign;
    pShowPictures();
    // Whether a web password is set, never the password.
    if (vWebRight && fFeeWebPasswordSet(V_PersonelCode))
        MyEdit_WebPassword->setPlaceholderText(QStringLiteral("تعيين شده"));
    Page_Address->pLoad(fFeePersonnelSubRecords(PersonnelSubRecord::Address, V_PersonelCode));
    Page_Family->pLoad(fFeePersonnelSubRecords(PersonnelSubRecord::Family, V_PersonelCode));
    Page_WorkHistory->pLoad(fFeePersonnelSubRecords(PersonnelSubRecord::WorkHistory, V_PersonelCode));
    Page_StudyLevel->pLoad(fFeePersonnelSubRecords(PersonnelSubRecord::StudyLevel, V_PersonelCode));
    Page_Account->pLoad(fFeePersonnelSubRecords(PersonnelSubRecord::Account, V_PersonelCode));
}

void TForm_Fee_DefinePersonel::AclClearExecute()
{
    TFormBase::AclClearExecute();
    V_PersonelCode.clear();
    vPicture.clear();
    vSign.clear();
    MyEdit_WebPassword->clear();
    MyEdit_WebPassword->setPlaceholderText(QString());
    for (TFee_SubRecords *page : {Page_Address, Page_Family, Page_WorkHistory, Page_StudyLevel, Page_Account})
        page->pClear();
    pShowPictures();
}

void TForm_Fee_DefinePersonel::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    MyEdit_PersonelCode->setText(fFeeNextPersonnelCode(FeeSession.LenPersonel));
    const int iran = ComboBox_Countery->findText(QStringLiteral("ايران"));
    if (iran >= 0) ComboBox_Countery->setCurrentIndex(iran);
    fSetFocus(MyEdit_PersonelCode);
}

void TForm_Fee_DefinePersonel::AclEditExecute()
{
    const bool used = !fPersonelUse().isEmpty();
    TFormBase::AclEditExecute();
    if (!fEditing() || !used) return;
    // A person with a decree or a loan-fund membership keeps its code and detail account.
    MyEdit_PersonelCode->setReadOnly(true);
    ComboBox_PersonelName->setEnabled(false);
}

QString TForm_Fee_DefinePersonel::fPersonelUse() const
{
    if (V_PersonelCode.isEmpty()) return {};
    return fFeePersonnelUse(V_PersonelCode);
}

bool TForm_Fee_DefinePersonel::fInUse()
{
    const QString use = fPersonelUse();
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

bool TForm_Fee_DefinePersonel::fErrorInsert()
{
    const auto refuse = [this](QWidget *focus, const std::function<void()> &message, int page = -1) {
        message();
        if (page >= 0) PageControl->setCurrentIndex(page);
        fSetFocus(focus);
        return true;
    };
    if (ComboBox_PersonelName->currentIndex() < 0)
        return refuse(ComboBox_PersonelName, [] { pMsgEnter(QStringLiteral("نام و نام خانوادگی ")); });
    const QString national = MyEdit_NationalCode->text().trimmed();
    if (ComboBox_Iranian->currentIndex() == 1 && national.size() != 10)
        return refuse(MyEdit_NationalCode, [] { pMsgInvalid(QStringLiteral("شماره کد ملی")); });
    if (fFeePersonaTaken(ComboBox_PersonelName->currentData(), V_PersonelCode))
        return refuse(ComboBox_PersonelName,
                      [] { pMsgError(QStringLiteral("این رکورد در لیست کارکنان ثبت شده است.")); });
    if (MyEdit_BirthDate->text().trimmed().isEmpty())
        return refuse(MyEdit_BirthDate, [] { pMsgEnter(QStringLiteral("تاریخ تولد ")); });
    if (!MyEdit_BirthDate->CheckDate())
        return refuse(MyEdit_BirthDate, [] { pMsgError(QStringLiteral("تاریخ تولد نامعتبر میباشد .")); });
    if (MyEdit_Certificate->text().trimmed().isEmpty())
        return refuse(MyEdit_Certificate, [] { pMsgEnter(QStringLiteral("شماره شناسنامه ")); });
    if (ComboBox_BirthPlace->currentIndex() < 0)
        return refuse(ComboBox_BirthPlace, [] { pMsgEnter(QStringLiteral("شهر محل تولد ")); });
    if (ComboBox_Countery->currentIndex() < 0)
        return refuse(ComboBox_Countery, [] { pMsgEnter(QStringLiteral("کشور")); });
    bool wholeDays = true;
    if (const QString days = MyEdit_DVacation->text().trimmed(); !days.isEmpty()) days.toInt(&wholeDays);
    if (!wholeDays)
        return refuse(
            MyEdit_DVacation,
            [] { pMsgError(QStringLiteral("مقدار مانده مرخصی ابتدای دوره بدرستی وارد نشده است")); }, 0);
    if (ComboBox_Sex->currentIndex() == 1 && ComboBox_DutyState->currentIndex() < 0)
        return refuse(
            ComboBox_DutyState, [] { pMsgEnter(QStringLiteral("وضعیت نظام وظیفه ")); }, 0);
    for (int row = 0; row < Page_Address->fRowCount(); ++row)
        if (Page_Address->fValue(row, QStringLiteral("CityCode")).isNull())
            return refuse(
                Page_Address->Grid, [] { pMsgError(QStringLiteral("اطلاعاتی برای ذخیره شدن وجود ندارد .")); },
                1);
    for (int row = 0; row < Page_Family->fRowCount(); ++row) {
        if (Page_Family->fValue(row, QStringLiteral("FirstName")).toString().isEmpty())
            return refuse(
                Page_Family->Grid, [] { pMsgEnter(QStringLiteral("نام ")); }, 2);
        if (Page_Family->fValue(row, QStringLiteral("LastName")).toString().isEmpty())
            return refuse(
                Page_Family->Grid, [] { pMsgEnter(QStringLiteral("نام خانوادگی ")); }, 2);
        if (Page_Family->fValue(row, QStringLiteral("IndexFamilyType")).isNull())
            return refuse(
                Page_Family->Grid, [] { pMsgEnter(QStringLiteral("نسبت شخص ")); }, 2);
    }
    for (int row = 0; row < Page_WorkHistory->fRowCount(); ++row)
        if (Page_WorkHistory->fValue(row, QStringLiteral("Institute")).toString().isEmpty())
            return refuse(
                Page_WorkHistory->Grid, [] { pMsgEnter(QStringLiteral("نام موسسه یا شرکت ")); }, 3);
    for (int row = 0; row < Page_StudyLevel->fRowCount(); ++row) {
        if (Page_StudyLevel->fValue(row, QStringLiteral("IndexGaduate")).isNull())
            return refuse(
                Page_StudyLevel->Grid, [] { pMsgEnter(QStringLiteral("سطح تحصیلی ")); }, 4);
        if (Page_StudyLevel->fValue(row, QStringLiteral("GraftHome")).toString().isEmpty())
            return refuse(
                Page_StudyLevel->Grid, [] { pMsgEnter(QStringLiteral("محل اخذ مدرک ")); }, 4);
        if (Page_StudyLevel->fValue(row, QStringLiteral("AlumnusDate")).toString().isEmpty())
            return refuse(
                Page_StudyLevel->Grid, [] { pMsgEnter(QStringLiteral("تاریخ اخذ مدرک ")); }, 4);
    }
    for (int row = 0; row < Page_Account->fRowCount(); ++row) {
        if (Page_Account->fValue(row, QStringLiteral("CodeBank")).isNull())
            return refuse(
                Page_Account->Grid, [] { pMsgEnter(QStringLiteral("نام بانک")); }, 5);
        if (Page_Account->fValue(row, QStringLiteral("AccountNumber")).toString().isEmpty())
            return refuse(
                Page_Account->Grid, [] { pMsgEnter(QStringLiteral("شماره حساب")); }, 5);
        if (Page_Account->fValue(row, QStringLiteral("RNAccount")).isNull())
            return refuse(
                Page_Account->Grid, [] { pMsgEnter(QStringLiteral("نوع حساب")); }, 5);
    }
    return false;
}

void TForm_Fee_DefinePersonel::pSave()
{
    QJsonObject person;
    for (const QString &column : PersonColumns)
        person.insert(column.toLower(), fJson(vFields.fValue(column)));
    // A list's "none chosen" key is no place.
    for (const char *place : {"rnformal", "birthplacecode", "emissionplacecode", "refcountery"})
        if (person.value(QLatin1String(place)).toInt() < 0)
            person.insert(QLatin1String(place), QJsonValue::Null);
    // The birth place is the place of issue unless another was chosen.
    if (person.value(QStringLiteral("emissionplacecode")).isNull())
        person.insert(QStringLiteral("emissionplacecode"), person.value(QStringLiteral("birthplacecode")));
    person.insert(QStringLiteral("rngroupformal"),
                  fJson(fFeePersonaGroup(ComboBox_PersonelName->currentData())));
    if (!vNew) person.insert(QStringLiteral("recordversion"), fJson(fEditVersion()));
    // The password leaves the program only as its Argon2id hash; none typed leaves the stored one.
    QVariant web(QMetaType(QMetaType::QString));
    if (vWebRight && !MyEdit_WebPassword->text().isEmpty()) {
        web = fPasswordHash(MyEdit_WebPassword->text());
        if (web.toString().isEmpty()) throw ActionAborted();
    }
    vSavedCode = fFeeSavePersonnel(
        {.code = vNew ? QString() : V_PersonelCode,
         .personJson = QString::fromUtf8(QJsonDocument(person).toJson(QJsonDocument::Compact)),
         .picture = vPicture,
         .sign = vSign,
         .webHash = web,
         .address = fJsonText(Page_Address->fRows()),
         .family = fJsonText(Page_Family->fRows()),
         .workHistory = fJsonText(Page_WorkHistory->fRows()),
         .studyLevel = fJsonText(Page_StudyLevel->fRows()),
         .account = fJsonText(Page_Account->fRows())});
}

void TForm_Fee_DefinePersonel::pDelete()
{
    pFeeDeletePersonnel(V_PersonelCode);
}

// The activity log names the person by the first nine characters of its code, as a number.
void TForm_Fee_DefinePersonel::pDone(Verb verb)
{
    const QString code = verb == Verb::Delete ? V_PersonelCode : vSavedCode;
    pControlUsers(this, fDoneOperation(verb), code.left(9).toInt(), code,
                  ComboBox_PersonelName->currentText(), QString());
}

QVariantList TForm_Fee_DefinePersonel::fSavedKey() const
{
    return {vSavedCode};
}

const QStringList &fDutyStates()
{
    static const QStringList states{QStringLiteral("اتمام خدمت"),          QStringLiteral("حين خدمت"),
                                    QStringLiteral("خدمت انجام نداده ام"), QStringLiteral("معافيت پزشکي"),
                                    QStringLiteral("معافيت غير پزشکي"),    QStringLiteral("ساير")};
    return states;
}
