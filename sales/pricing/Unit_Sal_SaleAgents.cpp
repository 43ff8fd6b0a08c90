#include "pricing/Unit_Sal_SaleAgents.h"

#include "Unit_Sal_Settings.h"
#include "chart/Unit_Acc_DefinePersona.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "pricing/Unit_Sal_Commission.h"
#include "pricing/Unit_Sal_SaleAgentsData.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
const QString BaseInfoHook = QStringLiteral("TForm_Sal_BaseInfo.Seller");
const QString CalculatedMessage = QStringLiteral("از دوره انتخابی در محاسبه پورسانت استفاده شده است.");

// One row chosen in the shared list over a query of the company's rows (RecNo, a code and a name); the
// query names the company by its number only. With addForm the list offers «افزودن آیتم جدید به لیست»
// for that definition form to a user who holds addRight. Empty when cancelled.
QVariantList fPickOne(QWidget *owner, const QString &table, const QString &title, const QString &codeField,
                      const QString &nameField, const QString &addForm = {}, int addRight = 0)
{
    TForm_MultiList list(owner);
    if (!addForm.isEmpty()) list.pPopupForm(addForm, addRight);
    list.FormInit(table, title, codeField, QStringLiteral("کد"), nameField, QStringLiteral("عنوان"),
                  QString(), false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    // A list without a code column (the units') has no code to give.
    return {list.ADO_MultiList->value(QStringLiteral("RecNo")),
            codeField.isEmpty() ? QVariant() : list.ADO_MultiList->value(codeField),
            list.ADO_MultiList->value(nameField)};
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Agents

TForm_Sal_DefineSeller::TForm_Sal_DefineSeller(QWidget *parent)
    : TForm_Clr_List({"Form_Sal_DefineSeller", QStringLiteral("معرفي ") + SalSession.SalTitleSeller,
                      QStringLiteral("Sal.Tbl_DefineSeller"), 3002, 3003, 3004,
                      QStringLiteral("Rep_Sal_DefineSeller"), true},
                     parent)
{
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineSeller");
    MyEdit_SellerCode = new TMyEdit(this);
    MyEdit_SellerCode->setObjectName(QStringLiteral("MyEdit_SellerCode"));
    MyEdit_SellerCode->setMaxLength(SalSession.SalLenSeller);
    MyEdit_SellerCode->setInputMask(QString(SalSession.SalLenSeller, u'9'));
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setReadOnly(true);
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setReadOnly(true);
    MyEdit_NationalCode = new TMyEdit(this);
    MyEdit_NationalCode->setObjectName(QStringLiteral("MyEdit_NationalCode"));
    MyEdit_NationalCode->setMaxLength(20);
    MyEdit_EconomicCode = new TMyEdit(this);
    MyEdit_EconomicCode->setObjectName(QStringLiteral("MyEdit_EconomicCode"));
    MyEdit_EconomicCode->setMaxLength(20);
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("عادي"), QStringLiteral("متفرقه")});
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsActive->setObjectName(QStringLiteral("CheckBox_IsActive"));

    AclSelectFormal =
        fAddAction("AclSelectFormal", QStringLiteral("..."), [this] { AclSelectFormalExecute(); });
    auto *picker = new QToolButton(this);
    picker->setDefaultAction(AclSelectFormal);
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_SellerCode);
    code->addWidget(picker);
    vFieldsLayout->addRow(QStringLiteral("کـــــــــــد :"), code);
    vFieldsLayout->addRow(QStringLiteral("عــنــــــوان :"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    vFieldsLayout->addRow(QStringLiteral("کــــد مـلـي :"), MyEdit_NationalCode);
    vFieldsLayout->addRow(QStringLiteral("کد اقتصادي :"), MyEdit_EconomicCode);
    vFieldsLayout->addRow(QStringLiteral("نــوع فعاليت :"), ComboBox_Kind);
    vFieldsLayout->addRow(QString(), CheckBox_IsActive);
    vFields.bindText(MyEdit_SellerCode, QStringLiteral("SellerCode"));
    vFields.bindText(MyEdit_Name, QStringLiteral("SellerName"));
    vFields.bindText(MyEdit_NameEN, QStringLiteral("SellerNameEN"));
    vFields.bindText(MyEdit_NationalCode, QStringLiteral("NationalCode"));
    vFields.bindText(MyEdit_EconomicCode, QStringLiteral("EconomicCode"));
    vFields.bindList(ComboBox_Kind, QStringLiteral("IndexKind"), 1, 0);
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);

    AclBaseInfo =
        fAddAction("AclBaseInfo", QStringLiteral("اطلاعات تکميلي"), [this] { AclBaseInfoExecute(); });
    AclBaseInfo->setVisible(Registry::fHasHook(BaseInfoHook) &&
                            !fAccessDenied(QString(), 3005, 0, false, {}, false));
    vToolBar->addAction(AclBaseInfo);
    // Print straight and design beside the list's preview, over the same template and rows.
    AclPrintPreview->setText(QStringLiteral("نمايش"));
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] {
        if (!fAccessDenied(QStringLiteral("خروجی پرینت"), 31))
            pReportQuery(1, vSpec.printTemplate, windowTitle(), *ADO_List);
    });
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"),
                                 [this] { pReportQuery(3, vSpec.printTemplate, windowTitle(), *ADO_List); });
    vToolBar->addActions({AclPrinting, design});
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    vToolBar->addAction(AclExportTo);
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    vToolBar->addAction(AclFilter);
    pAddExchangeActions(QStringLiteral("Seller"));
    vToolBar->addAction(AclExit);

    pReadList();
    pAddGrid({{QStringLiteral("SellerCode"), QStringLiteral("کد")},
              {QStringLiteral("SellerName"), QStringLiteral("عنوان")},
              {QStringLiteral("NationalCode"), QStringLiteral("کد ملي")},
              {QStringLiteral("EconomicCode"), QStringLiteral("کد اقتصادي")},
              {QStringLiteral("Kind"), QStringLiteral("نوع فعاليت")}});
    addEditControls({picker});
    resize(720, 560);
    AclSearchExecute();
}

TForm_Sal_DefineSeller::~TForm_Sal_DefineSeller() = default;

void TForm_Sal_DefineSeller::pReadList()
{
    const int keep = fRecNo();
    ADO_List->close();
    QVariantList values{Session.CompanyCode};
    const QString condition = fFilterCondition(values);
    // Each agent with the version its save sends back (fEditVersion).
    pOpenList(SalAgentsData::fSellerListSql(condition), values);
    const int key = vSavedKey ? vSavedKey : keep;
    if (key) ADO_List->locate({QStringLiteral("RecNo")}, {key});
    vSavedKey = 0;
}

void TForm_Sal_DefineSeller::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    const bool any = ADO_List->isOpen() && !ADO_List->isEmpty();
    vStateFormal = any ? ADO_List->value(QStringLiteral("StateFormal")).toInt() : 0;
    vRefFormal = any ? (vStateFormal == 3 && !ADO_List->value(QStringLiteral("RNCompany")).isNull()
                            ? ADO_List->value(QStringLiteral("RNCompany")).toInt()
                            : ADO_List->value(QStringLiteral("RNPersona")).toInt())
                     : 0;
    vLockNational = any && ADO_List->value(QStringLiteral("LockNational")).toInt() == 1;
    vLockEconomic = any && ADO_List->value(QStringLiteral("LockEconomic")).toInt() == 1;
    AclBaseInfo->setEnabled(any);
}

void TForm_Sal_DefineSeller::pOpenEditors()
{
    MyEdit_Name->setReadOnly(true);
    MyEdit_NameEN->setReadOnly(true);
    MyEdit_SellerCode->setReadOnly(vLockBox);
    MyEdit_NationalCode->setReadOnly(vLockBox || vLockNational);
    MyEdit_EconomicCode->setReadOnly(vLockBox || vLockEconomic);
    ComboBox_Kind->setEnabled(!vLockBox);
    AclSelectFormal->setEnabled(!vLockBox);
    CheckBox_IsActive->setEnabled(true);
}

void TForm_Sal_DefineSeller::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    vLockBox = false;
    vStateFormal = 0;
    vRefFormal = 0;
    // Until a person or company is chosen, neither code is typed.
    vLockNational = true;
    vLockEconomic = true;
    ComboBox_Kind->setCurrentIndex(0);
    CheckBox_IsActive->setChecked(true);
    pOpenEditors();
    fSetFocus(MyEdit_SellerCode);
}

void TForm_Sal_DefineSeller::AclEditExecute()
{
    vLockBox = fRecNo() != 0 && !SalAgentsData::fSellerUse(fRecNo()).isEmpty();
    TForm_Clr_List::AclEditExecute();
    if (fEditing()) pOpenEditors();
}

bool TForm_Sal_DefineSeller::fInUse()
{
    const QString use = SalAgentsData::fSellerUse(fRecNo());
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

bool TForm_Sal_DefineSeller::fErrorInsert()
{
    const QString code = MyEdit_SellerCode->text().trimmed();
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        fSetFocus(MyEdit_SellerCode);
        return true;
    }
    if (code.size() != SalSession.SalLenSeller) {
        pMsgDigitFormat(QStringLiteral("کد ") + QString::number(SalSession.SalLenSeller));
        fSetFocus(MyEdit_SellerCode);
        return true;
    }
    if (vRefFormal == 0) {
        pMsgSelect(SalSession.SalTitleSeller);
        return true;
    }
    if (SalAgentsData::fSellerCodeTaken(code, vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("کد"));
        fSetFocus(MyEdit_SellerCode);
        return true;
    }
    return false;
}

void TForm_Sal_DefineSeller::pSave()
{
    SalAgentsData::Seller seller;
    seller.recNo = vNew ? 0 : fRecNo();
    seller.code = MyEdit_SellerCode->text().trimmed();
    seller.stateFormal = vStateFormal;
    seller.refFormal = vRefFormal;
    seller.nationalCode = MyEdit_NationalCode->text().trimmed();
    seller.economicCode = MyEdit_EconomicCode->text().trimmed();
    seller.lockNational = vLockNational;
    seller.lockEconomic = vLockEconomic;
    seller.kind = ComboBox_Kind->currentIndex() + 1;
    seller.active = CheckBox_IsActive->isChecked();
    seller.title = SalSession.SalTitleSeller;
    seller.version = fEditVersion();
    vSavedKey = SalAgentsData::fSaveSeller(seller);
}

QVariantList TForm_Sal_DefineSeller::fSavedKey() const
{
    return {vSavedKey};
}

void TForm_Sal_DefineSeller::pDelete()
{
    SalAgentsData::pDeleteSeller(fRecNo());
}

void TForm_Sal_DefineSeller::pSetFormal(int kind, int recNo)
{
    const std::optional<SalAgentsData::Formal> formal = SalAgentsData::fFormal(kind, recNo);
    if (!formal) return;
    vStateFormal = kind;
    vRefFormal = recNo;
    QString name = formal->name;
    if (kind == 3 && !formal->caption.trimmed().isEmpty())
        name += QStringLiteral(" (") + formal->caption.trimmed() + u')';
    MyEdit_Name->setText(name);
    MyEdit_NameEN->setText(formal->nameEN);
    if (kind == 2) {
        const QString national = SalAgentsData::fNationalCode(recNo);
        MyEdit_NationalCode->setText(national);
        MyEdit_EconomicCode->clear();
        vLockNational = !national.isEmpty();
        vLockEconomic = false;
    } else {
        const QString economic = SalAgentsData::fEconomicCode(recNo);
        MyEdit_NationalCode->clear();
        MyEdit_EconomicCode->setText(economic);
        vLockNational = true;
        vLockEconomic = !economic.isEmpty();
    }
    pOpenEditors();
}

void TForm_Sal_DefineSeller::AclSelectFormalExecute()
{
    if (!fEditing() || vLockBox) return;
    // Persons and companies of the company that are no other agent's; the own agent's stays in the list.
    const QVariantList row = fPickOne(
        this, SalAgentsData::fFreeFormalSource(vNew ? 0 : fRecNo()), QStringLiteral("لیست اشخاص و شرکتها"), QStringLiteral("CodeFormal"), QStringLiteral("NameFormal"),
        QStringLiteral("Acc_DefinePersona"), RightNewPersona);
    if (row.isEmpty()) return;
    const int kind = SalAgentsData::fFormalKind(row.value(0));
    if (kind) pSetFormal(kind, row.value(0).toInt());
}

QString TForm_Sal_DefineSeller::fFilterCondition(QVariantList &values) const
{
    if (vFilter.isEmpty()) return {};
    return SalAgentsData::fSellerCondition(vFilter.sql, vFilter.values, values);
}

void TForm_Sal_DefineSeller::AclFilterExecute()
{
    if (fEditing()) return;
    fShowFormModal(fFilterDialog());
}

TForm_Main_Filter &TForm_Sal_DefineSeller::fFilterDialog()
{
    if (!Form_Filter) {
        Form_Filter = new TForm_Main_Filter(this);
        Form_Filter->pClearItems();
        Form_Filter->pAddItemInt(QStringLiteral("s.SellerCode"), QStringLiteral("کد واسط"));
        const QList<QPair<const char *, const char *>> texts{{"s.SellerName", "عنوان واسط"},
                                                             {"s.SellerNameEN", "عنوان لاتین"},
                                                             {"s.NationalCode", "کد ملی"},
                                                             {"s.EconomicCode", "کد اقتصادی"}};
        for (const auto &[field, caption] : texts)
            Form_Filter->pAddItemStr(QLatin1String(field), QString::fromUtf8(caption));
        pAddInfoFilterItems(*Form_Filter, false);
        Form_Filter->pSetProcedure([this] {
            vFilter = Form_Filter->fSQLTerm();
            pReadList();
            AclSearchExecute();
            Form_Filter->accept();
        });
    }
    return *Form_Filter;
}

void TForm_Sal_DefineSeller::AclExportToExecute()
{
    if (fEditing()) return;
    const QList<QPair<const char *, const char *>> columns{{"SellerCode", "کد"},
                                                           {"SellerName", "عنوان"},
                                                           {"SellerNameEN", "عنوان لاتین"},
                                                           {"Kind", "نوع فعالیت"},
                                                           {"NationalCode", "کد ملی"},
                                                           {"EconomicCode", "کد اقتصادی"},
                                                           {"Active", "وضعیت"},
                                                           {"MailBox", "صندوق پستی"},
                                                           {"PostalCode", "کد پستی"},
                                                           {"Email", "پست الکترونیکی"},
                                                           {"Code", "کد شهرستان"},
                                                           {"Tel", "تلفن"},
                                                           {"Fax", "دورنگار"},
                                                           {"Mobile", "تلفن همراه"},
                                                           {"Address", "آدرس"},
                                                           {"City", "شهر"},
                                                           {"Province", "استان"}};
    QList<SalCommission::ExportField> fields;
    for (const auto &[field, caption] : columns)
        fields << SalCommission::ExportField{field, QString::fromUtf8(caption)};
    const QString title = QStringLiteral("لیست واسط فروش");
    QVariantList values{Session.CompanyCode};
    const QString condition = fFilterCondition(values);
    SalCommission::pExportRows(this, title, title, SalAgentsData::fExportSql(condition), values, fields);
}

void TForm_Sal_DefineSeller::AclBaseInfoExecute()
{
    if (fRecNo() == 0 || fEditing()) return;
    Registry::fCallHook(BaseInfoHook, {fRecNo(), ADO_List->value(QStringLiteral("SellerCode")),
                                       ADO_List->value(QStringLiteral("SellerName")), vStateFormal,
                                       vRefFormal, QVariant::fromValue<QObject *>(this)});
}

// ---------------------------------------------------------------------------------------------------------
// Commission periods

TForm_Sal_DefineCommission::TForm_Sal_DefineCommission(QWidget *parent)
    : TForm_Clr_List({"Form_Sal_DefineCommission", QStringLiteral("معرفي دوره هاي پورسانت"),
                      QStringLiteral("Sal.Tbl_DefineCommission"), 3155, 3156, 3157, QString(), false},
                     parent)
{
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineCommission");
    MyEdit_CourseName = new TMyEdit(this);
    MyEdit_CourseName->setObjectName(QStringLiteral("MyEdit_CourseName"));
    MyEdit_CourseName->setMaxLength(50);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_StartDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    MyEdit_EndDate->setInputMask(QStringLiteral("9999/99/99"));
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_IsReSale = new QCheckBox(QStringLiteral("تاثير فاکتور برگشتي"), this);
    CheckBox_IsInterim = new QCheckBox(QStringLiteral("موقت"), this);
    CheckBox_IsSeconder = new QCheckBox(QStringLiteral("تاييد"), this);
    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Period->addItems({QStringLiteral("روزانه"), QStringLiteral("ماهانه"), QStringLiteral("دو ماهه"),
                               QStringLiteral("سه ماهه"), QStringLiteral("شش ماهه"),
                               QStringLiteral("سالانه")});
    ComboBox_Operation = new QComboBox(this);
    ComboBox_Operation->setObjectName(QStringLiteral("ComboBox_Operation"));
    ComboBox_Operation->addItems({QStringLiteral("مقداري"), QStringLiteral("مبلغي")});
    ComboBox_Calculation = new QComboBox(this);
    ComboBox_Calculation->setObjectName(QStringLiteral("ComboBox_Calculation"));
    ComboBox_Calculation->addItems({QStringLiteral("درصدي از فروش"), QStringLiteral("مبلغ واحد"),
                                    QStringLiteral("کالا"), QStringLiteral("مبلغ ثابت")});
    auto *dates = new QHBoxLayout;
    dates->addWidget(MyEdit_StartDate);
    dates->addWidget(new QLabel(QStringLiteral("تاريخ پايان :"), this));
    dates->addWidget(MyEdit_EndDate);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CheckBox_IsActive);
    flags->addWidget(CheckBox_IsReSale);
    auto *status = new QGroupBox(QStringLiteral("وضعيت فرم"), this);
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->addWidget(CheckBox_IsInterim);
    statusLayout->addWidget(CheckBox_IsSeconder);
    flags->addWidget(status);
    vFieldsLayout->addRow(QStringLiteral("عنوان دوره :"), MyEdit_CourseName);
    vFieldsLayout->addRow(QStringLiteral("تاريخ شروع :"), dates);
    vFieldsLayout->addRow(QStringLiteral("مبناي زماني محاسبه :"), ComboBox_Period);
    vFieldsLayout->addRow(QStringLiteral("مبناي عملکرد :"), ComboBox_Operation);
    vFieldsLayout->addRow(QStringLiteral("مبناي محاسبه :"), ComboBox_Calculation);
    vFieldsLayout->addRow(QString(), flags);
    vFields.bindText(MyEdit_CourseName, QStringLiteral("CourseName"));
    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_EndDate, QStringLiteral("EndDate"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindSwitch(CheckBox_IsReSale, QStringLiteral("IsReSale"), true);
    vFields.bindSwitch(CheckBox_IsInterim, QStringLiteral("IsInterim"), true);
    vFields.bindSwitch(CheckBox_IsSeconder, QStringLiteral("IsSeconder"), true);
    vFields.bindList(ComboBox_Period, QStringLiteral("IndexPeriod"), 1, 0);
    vFields.bindList(ComboBox_Operation, QStringLiteral("IndexOperation"), 1, 0);
    vFields.bindList(ComboBox_Calculation, QStringLiteral("IndexCalculation"), 1, 0);

    AclConditionCommission = fAddAction("AclConditionCommission", QStringLiteral("جزئيات دوره"),
                                        [this] { AclConditionCommissionExecute(); });
    AclSellerCommission = fAddAction("AclSellerCommission", QStringLiteral("واسط  مرتبط"),
                                     [this] { AclSellerCommissionExecute(); });
    AclBelong = fAddAction("AclBelong", QStringLiteral("عوامل مرتبط"), [this] { AclBelongExecute(); });
    AclConditionCommission->setVisible(!fAccessDenied(QString(), 3162, 0, false, {}, false));
    AclSellerCommission->setVisible(!fAccessDenied(QString(), 3165, 0, false, {}, false));
    AclBelong->setVisible(!fAccessDenied(QString(), 3167, 0, false, {}, false));
    auto *links = new QToolBar(this);
    links->addActions({AclConditionCommission, AclSellerCommission, AclBelong});
    links->setVisible(AclConditionCommission->isVisible() || AclSellerCommission->isVisible() ||
                      AclBelong->isVisible());
    vToolBar->addAction(AclExit);
    layout()->addWidget(links);

    const SqlStatement periods = SalAgentsData::fPeriods();
    pOpenList(periods.sql, periods.values);
    pAddGrid({{QStringLiteral("CourseName"), QStringLiteral("عنوان دوره")},
              {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
              {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")}});
    addBrowseControls({links});
    resize(720, 600);
    AclSearchExecute();
}

TForm_Sal_DefineCommission::~TForm_Sal_DefineCommission() = default;

void TForm_Sal_DefineCommission::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    const bool any = fRecNo() != 0;
    AclConditionCommission->setEnabled(any);
    AclSellerCommission->setEnabled(any);
    AclBelong->setEnabled(any);
}

void TForm_Sal_DefineCommission::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    vLinked = false;
    for (QCheckBox *box : {CheckBox_IsActive, CheckBox_IsReSale, CheckBox_IsInterim, CheckBox_IsSeconder})
        box->setChecked(true);
    for (QComboBox *box : {ComboBox_Period, ComboBox_Operation, ComboBox_Calculation})
        box->setCurrentIndex(0);
    fSetFocus(MyEdit_CourseName);
}

void TForm_Sal_DefineCommission::AclEditExecute()
{
    vLinked = fRecNo() != 0 && !SalAgentsData::fPeriodLinks(fRecNo()).isEmpty();
    TForm_Clr_List::AclEditExecute();
    if (!fEditing() || !vLinked) return;
    // A period with links changes only its active flag (the server holds the same).
    for (TMyEdit *edit : {MyEdit_CourseName, MyEdit_StartDate, MyEdit_EndDate})
        edit->setReadOnly(true);
    for (QWidget *w : QList<QWidget *>{CheckBox_IsReSale, CheckBox_IsInterim, CheckBox_IsSeconder,
                                       ComboBox_Period, ComboBox_Operation, ComboBox_Calculation})
        w->setEnabled(false);
    fSetFocus(CheckBox_IsActive);
}

bool TForm_Sal_DefineCommission::fInUse()
{
    const QString links = SalAgentsData::fPeriodLinks(fRecNo());
    if (links.isEmpty()) return false;
    pMsgError(links);
    return true;
}

bool TForm_Sal_DefineCommission::fErrorInsert()
{
    const QString title = MyEdit_CourseName->text().trimmed();
    if (title.isEmpty() || SalAgentsData::fPeriodNameTaken(title, vNew ? 0 : fRecNo())) {
        // The window's own message for a duplicate title is the please-enter one; a clearer one is kept.
        if (title.isEmpty())
            pMsgEnter(QStringLiteral("عنوان دوره"));
        else
            pMsgDuplicate(QStringLiteral("عنوان دوره"));
        fSetFocus(MyEdit_CourseName);
        return true;
    }
    if (!fValidSolarDate(MyEdit_StartDate->text())) {
        pMsgEnter(QStringLiteral("تاریخ شروع"));
        fSetFocus(MyEdit_StartDate);
        return true;
    }
    if (!fValidSolarDate(MyEdit_EndDate->text())) {
        pMsgEnter(QStringLiteral("تاریخ پایان"));
        fSetFocus(MyEdit_EndDate);
        return true;
    }
    if (MyEdit_StartDate->text() > MyEdit_EndDate->text()) {
        pMsgError(QStringLiteral("تاریخ پایان باید بزرگتر از تاریخ شروع باشد."));
        fSetFocus(MyEdit_EndDate);
        return true;
    }
    return false;
}

void TForm_Sal_DefineCommission::AclConditionCommissionExecute()
{
    if (fRecNo() == 0 || fEditing()) return;
    TForm_Sal_ConditionCommission form(fRecNo(), ADO_List->value(QStringLiteral("IndexCalculation")).toInt(),
                                       ADO_List->value(QStringLiteral("CourseName")).toString(),
                                       ADO_List->value(QStringLiteral("IndexOperation")).toInt(),
                                       ADO_List->value(QStringLiteral("IndexPeriod")).toInt(), this);
    fShowFormModal(form);
}

void TForm_Sal_DefineCommission::AclSellerCommissionExecute()
{
    if (fRecNo() == 0 || fEditing()) return;
    TForm_Sal_SellerCommission form(fRecNo(), ADO_List->value(QStringLiteral("CourseName")).toString(), this);
    fShowFormModal(form);
}

void TForm_Sal_DefineCommission::AclBelongExecute()
{
    if (fRecNo() == 0 || fEditing()) return;
    TForm_Sal_BelongCommission form(fRecNo(), this);
    fShowFormModal(form);
}

// ---------------------------------------------------------------------------------------------------------
// Agents of a period

TForm_Sal_SellerCommission::TForm_Sal_SellerCommission(int period, const QString &title, QWidget *parent)
    : TFormBase(parent), vPeriod(period)
{
    setObjectName(QStringLiteral("Form_Sal_SellerCommission"));
    setWindowTitle(QStringLiteral("واسط های مرتبط با دوره ") + title);
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Edit, 3166);
    ListBox_All = new QListWidget(this);
    ListBox_All->setObjectName(QStringLiteral("ListBox_All"));
    ListBox_Chosen = new QListWidget(this);
    ListBox_Chosen->setObjectName(QStringLiteral("ListBox_Chosen"));
    AclSelectOne = fAddAction("AclSelectOne", QStringLiteral("افزودن يک رکورد"),
                              [this] { pMove(ListBox_All, ListBox_Chosen, false); });
    AclSelectAll = fAddAction("AclSelectAll", QStringLiteral("افزودن تمام رکوردها"),
                              [this] { pMove(ListBox_All, ListBox_Chosen, true); });
    AclDeSelectOne = fAddAction("AclDeSelectOne", QStringLiteral("حذف يک رکورد"),
                                [this] { pMove(ListBox_Chosen, ListBox_All, false); });
    AclDeSelectAll = fAddAction("AclDeSelectAll", QStringLiteral("حذف تمامي رکوردها"),
                                [this] { pMove(ListBox_Chosen, ListBox_All, true); });
    auto *bar = new QToolBar(this);
    bar->addActions({AclEdit, AclOk, AclUndo, AclExit});
    auto *moves = new QVBoxLayout;
    for (QAction *a : {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        moves->addWidget(button);
    }
    moves->addStretch();
    auto *lists = new QHBoxLayout;
    auto *all = new QGroupBox(QStringLiteral("ليست واسط ها"), this);
    (new QVBoxLayout(all))->addWidget(ListBox_All);
    auto *chosen = new QGroupBox(QStringLiteral("ليست واسط هاي انتخابي"), this);
    (new QVBoxLayout(chosen))->addWidget(ListBox_Chosen);
    lists->addWidget(all);
    lists->addLayout(moves);
    lists->addWidget(chosen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(lists);
    resize(700, 460);
    pLoad();
}

void TForm_Sal_SellerCommission::pLoad()
{
    ListBox_All->clear();
    ListBox_Chosen->clear();
    for (const SalAgentsData::Entry &seller : SalAgentsData::fPeriodSellers(vPeriod)) {
        auto *item = new QListWidgetItem(seller.text);
        item->setData(Qt::UserRole, seller.recNo);
        (seller.held ? ListBox_Chosen : ListBox_All)->addItem(item);
    }
    pLock(true);
    for (QAction *a : {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll})
        a->setEnabled(false);
    AclEdit->setEnabled(true);
}

void TForm_Sal_SellerCommission::pMove(QListWidget *from, QListWidget *to, bool all)
{
    if (!fEditing()) return;
    QList<QListWidgetItem *> items;
    if (all) {
        for (int i = 0; i < from->count(); ++i)
            items << from->item(i);
    } else if (from->currentItem()) {
        items << from->currentItem();
    }
    for (QListWidgetItem *item : items)
        to->addItem(from->takeItem(from->row(item)));
}

void TForm_Sal_SellerCommission::AclEditExecute()
{
    if (fVerbDenied(Verb::Edit)) return;
    if (SalAgentsData::fPeriodCalculated(vPeriod)) {
        pMsgError(CalculatedMessage);
        return;
    }
    pLock(false);
    for (QAction *a : {AclSelectOne, AclSelectAll, AclDeSelectOne, AclDeSelectAll})
        a->setEnabled(true);
    AclEdit->setEnabled(false);
}

void TForm_Sal_SellerCommission::AclOkExecute()
{
    QList<int> keys;
    for (int i = 0; i < ListBox_Chosen->count(); ++i)
        keys << ListBox_Chosen->item(i)->data(Qt::UserRole).toInt();
    if (fInTransaction([&] {
            SalAgentsData::pSetPeriodSellers(vPeriod, keys);
        }))
        pLoad();
}

void TForm_Sal_SellerCommission::AclUndoExecute()
{
    pLoad();
}

// ---------------------------------------------------------------------------------------------------------
// Factors of a period

TForm_Sal_BelongCommission::TForm_Sal_BelongCommission(int period, QWidget *parent)
    : TFormBase(parent), vPeriod(period)
{
    setObjectName(QStringLiteral("Form_Sal_BelongCommission"));
    setWindowTitle(QStringLiteral("عوامل مرتبط"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Edit, 3168);
    CheckListBox_Add = new QListWidget(this);
    CheckListBox_Add->setObjectName(QStringLiteral("CheckListBox_Add"));
    CheckListBox_Sub = new QListWidget(this);
    CheckListBox_Sub->setObjectName(QStringLiteral("CheckListBox_Sub"));
    auto *bar = new QToolBar(this);
    bar->addActions({AclEdit, AclOk, AclUndo, AclExit});
    auto *add = new QGroupBox(QStringLiteral("عوامل افزاينده"), this);
    (new QVBoxLayout(add))->addWidget(CheckListBox_Add);
    auto *sub = new QGroupBox(QStringLiteral("عوامل کاهنده"), this);
    (new QVBoxLayout(sub))->addWidget(CheckListBox_Sub);
    auto *lists = new QHBoxLayout;
    lists->addWidget(add);
    lists->addWidget(sub);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(lists);
    addEditControls({CheckListBox_Add, CheckListBox_Sub});
    resize(600, 420);
    pLoad();
}

void TForm_Sal_BelongCommission::pLoad()
{
    CheckListBox_Add->clear();
    CheckListBox_Sub->clear();
    for (const SalAgentsData::Entry &factor : SalAgentsData::fPeriodFactors(vPeriod)) {
        auto *item = new QListWidgetItem(factor.text);
        item->setData(Qt::UserRole, factor.recNo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(factor.held ? Qt::Checked : Qt::Unchecked);
        (factor.type == 1 ? CheckListBox_Add : CheckListBox_Sub)->addItem(item);
    }
    pLock(true);
    AclEdit->setEnabled(true);
}

void TForm_Sal_BelongCommission::AclEditExecute()
{
    if (fVerbDenied(Verb::Edit)) return;
    if (SalAgentsData::fPeriodCalculated(vPeriod)) {
        pMsgError(CalculatedMessage);
        return;
    }
    pLock(false);
    AclEdit->setEnabled(false);
}

void TForm_Sal_BelongCommission::AclOkExecute()
{
    QList<int> keys;
    for (QListWidget *list : {CheckListBox_Add, CheckListBox_Sub})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) keys << list->item(i)->data(Qt::UserRole).toInt();
    if (fInTransaction([&] {
            SalAgentsData::pSetPeriodFactors(vPeriod, keys);
        }))
        pLoad();
}

void TForm_Sal_BelongCommission::AclUndoExecute()
{
    pLoad();
}

// ---------------------------------------------------------------------------------------------------------
// Conditions of a period

namespace {
// The keys the grid keeps with a cell: the filter's or reward's key in UserRole.
constexpr int KeyRole = Qt::UserRole;
constexpr int DRecNoRole = Qt::UserRole + 1;
} // namespace

TForm_Sal_ConditionCommission::TForm_Sal_ConditionCommission(int period, int calculation,
                                                             const QString &title, int operation,
                                                             int timeBasis, QWidget *parent)
    : TFormBase(parent), vPeriod(period), vCalculation(calculation)
{
    setObjectName(QStringLiteral("Form_Sal_ConditionCommission"));
    setWindowTitle(QStringLiteral("جزئيات دوره"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::Edit, 3163);
    pSetRight(Verb::Delete, 3164);
    static const QStringList periods{QStringLiteral("روزانه"),  QStringLiteral("ماهانه"),
                                     QStringLiteral("دو ماهه"), QStringLiteral("سه ماهه"),
                                     QStringLiteral("شش ماهه"), QStringLiteral("سالانه")};
    static const QStringList calculations{QStringLiteral("درصدي از فروش"), QStringLiteral("مبلغ واحد"),
                                          QStringLiteral("کالا"), QStringLiteral("مبلغ ثابت")};
    static const QStringList rates{QStringLiteral("درصدي از فروش"), QStringLiteral("مبلغ واحد"),
                                   QStringLiteral("مقدار"), QStringLiteral("مبلغ ثابت")};
    auto *top = new QFormLayout;
    auto *titleBox = new TMyEdit(this);
    titleBox->setText(title);
    titleBox->setReadOnly(true);
    top->addRow(QStringLiteral("عنوان دوره :"), titleBox);
    top->addRow(QStringLiteral("مبناي محاسبه :"), new QLabel(calculations.value(calculation - 1), this));
    top->addRow(QStringLiteral("مبناي عملکرد :"),
                new QLabel(operation == 1 ? QStringLiteral("مقداري") : QStringLiteral("مبلغي"), this));
    top->addRow(QStringLiteral("مبناي زماني :"), new QLabel(periods.value(timeBasis - 1), this));

    const QString unitWord = operation == 1 ? QStringLiteral("مقدار ") : QStringLiteral("مبلغ ");
    Grid_Condition = new QTableWidget(0, ColCount, this);
    Grid_Condition->setObjectName(QStringLiteral("Grid_Condition"));
    Grid_Condition->setHorizontalHeaderLabels(
        {QStringLiteral("رديف"), QStringLiteral("مراکز فروش"), QStringLiteral("محل تحويل"),
         QStringLiteral("شهر"), QStringLiteral("عنوان فرايند"), QStringLiteral("نحوه فروش"),
         QStringLiteral("گروه مشتري"), QStringLiteral("مشتري"), QStringLiteral("گروه کالا"),
         QStringLiteral("کالا"), QStringLiteral("واحد سنجش"), QStringLiteral("از") + unitWord,
         QStringLiteral("تا") + unitWord, QStringLiteral("کالا"), QStringLiteral("واحد سنجش"),
         rates.value(calculation - 1)});
    Grid_Condition->setColumnHidden(ColObjectA, calculation != 3);
    Grid_Condition->setColumnHidden(ColScrupleA, calculation != 3);
    // Sixteen columns on the small screen: each as wide as its text, the grid scrolls beyond.
    Grid_Condition->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid_Condition->horizontalHeader()->setDefaultSectionSize(90);

    AclAdd = fAddAction("AclAdd", QStringLiteral("افزودن"), [this] { pAddRow(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف رديف"), [this] {
        if (fEditing() && Grid_Condition->currentRow() >= 0)
            Grid_Condition->removeRow(Grid_Condition->currentRow());
    });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("لیست"),
        [this] {
            if (!fEditing() || Grid_Condition->currentRow() < 0) return;
            const int row = Grid_Condition->currentRow();
            const int column = Grid_Condition->currentColumn();
            QVariantList chosen;
            // A node of a tree, any node: its key and its text.
            const auto tree = [this](const QString &title, const TreeSource &source) -> QVariantList {
                TForm_Main_TreeView picker(this);
                picker.setWindowTitle(title);
                picker.pConfTreeView(source);
                fShowFormModal(picker);
                if (!picker.vSelected) return {};
                return {picker.fValue(QLatin1String(source.keyField)), QVariant(),
                        picker.fValue(QLatin1String(source.itemField))};
            };
            if (column == ColDeliverySite)
                chosen = fPickOne(
                    this,
                    SalAgentsData::fSiteSource(),
                    QStringLiteral("لیست محل تحویل"), QStringLiteral("SiteCode"), QStringLiteral("SiteName"));
            else if (column == ColProcess)
                chosen = fPickOne(
                    this,
                    SalAgentsData::fProcessSource(),
                    QStringLiteral("لیست فرایند"), QStringLiteral("ProcessCode"),
                    QStringLiteral("ProcessName"));
            else if (column == ColSaleMethod)
                chosen = fPickOne(
                    this,
                    SalAgentsData::fMethodSource(),
                    QStringLiteral("لیست نحوه فروش"), QStringLiteral("MethodCode"),
                    QStringLiteral("MethodName"));
            else if (column == ColCity)
                // A city is a node's own number (Parent); its parent is the node above (Child).
                chosen = tree(QStringLiteral("شهر"), {"Tbl_Main_Geography", "Parent", "Name", "Child"});
            else if (column == ColGroupCustomer)
                chosen = tree(QStringLiteral("گروه مشتري"), {"Sal.Tbl_GroupCustomer",
                                                             "RecNo",
                                                             "GroupName",
                                                             "RNChild",
                                                             {},
                                                             SalAgentsData::fFirstCustomerTreeTail(),
                                                             "GroupCode"});
            else if (column == ColGroupObject)
                chosen = tree(QStringLiteral("گروه کالا"),
                              {"Sal.Tbl_GroupObject", "RecNo", "GroupName", "RNChild", {}, "", "GroupCode"});
            else if (column == ColScruple && Grid_Condition->item(row, ColObject))
                chosen = fPickOne(
                    this,
                    SalAgentsData::fUnitSource(Grid_Condition->item(row, ColObject)->data(KeyRole).toInt()),
                    QStringLiteral("لیست واحد سنجش"), QString(), QStringLiteral("NameScruple"));
            else if (column == ColSaleCenter)
                chosen = fPickOne(
                    this,
                    SalAgentsData::fCentreSource(),
                    QStringLiteral("لیست مراکز فروش"), QStringLiteral("SaleCenterCode"),
                    QStringLiteral("SaleCenterName"));
            else if (column == ColCustomer)
                chosen = fPickOne(
                    this,
                    SalAgentsData::fCustomerSource(),
                    QStringLiteral("لیست مشتریان"), QStringLiteral("CustomerCode"),
                    QStringLiteral("CustomerName"));
            else if (column == ColObject || column == ColObjectA)
                chosen =
                    fPickOne(this,
                             SalAgentsData::fItemSource(),
                             QStringLiteral("لیست کالاها"), QStringLiteral("CodeObject"),
                             QStringLiteral("NameObject"));
            else if (column == ColScrupleA && Grid_Condition->item(row, ColObjectA))
                chosen = fPickOne(
                    this,
                    SalAgentsData::fUnitSource(Grid_Condition->item(row, ColObjectA)->data(KeyRole).toInt()),
                    QStringLiteral("لیست واحد سنجش"), QString(), QStringLiteral("NameScruple"));
            if (chosen.isEmpty()) return;
            auto *item = new QTableWidgetItem(chosen.value(2).toString());
            item->setData(KeyRole, chosen.value(0));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Grid_Condition->setItem(row, column, item);
            if (column == ColObjectA) Grid_Condition->setItem(row, ColScrupleA, nullptr);
            if (column == ColObject) {
                // The item's primary unit, until another of its units is chosen.
                QTableWidgetItem *scruple = nullptr;
                if (const std::optional<IdName> unit = SalAgentsData::fMainUnit(chosen.value(0))) {
                    scruple = new QTableWidgetItem(unit->name);
                    scruple->setData(KeyRole, unit->key);
                    scruple->setFlags(scruple->flags() & ~Qt::ItemIsEditable);
                }
                Grid_Condition->setItem(row, ColScruple, scruple);
            }
        },
        QKeySequence(Qt::Key_F7));
    AclDelCell = fAddAction("AclDelCell", QStringLiteral("پاک کردن"), [this] {
        if (!fEditing() || Grid_Condition->currentRow() < 0) return;
        const int row = Grid_Condition->currentRow();
        const int column = Grid_Condition->currentColumn();
        if (column == ColRow) return;
        Grid_Condition->setItem(row, column, nullptr);
        if (column == ColObjectA) Grid_Condition->setItem(row, ColScrupleA, nullptr);
        if (column == ColObject) Grid_Condition->setItem(row, ColScruple, nullptr);
    });
    auto *bar = new QToolBar(this);
    bar->addActions({AclEdit, AclDelete, AclOk, AclUndo, AclAdd, AclDel, AclShowList, AclDelCell, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(top);
    layout->addWidget(Grid_Condition);
    resize(1000, 560);
    pLoad();
}

bool TForm_Sal_ConditionCommission::fCalculated() const
{
    return SalAgentsData::fPeriodCalculated(vPeriod);
}

void TForm_Sal_ConditionCommission::pReadOnly()
{
    vReadOnly = true;
    pLoad();
}

void TForm_Sal_ConditionCommission::pLoad()
{
    Grid_Condition->setRowCount(0);
    const auto keyed = [](const QVariant &key, const QVariant &name) {
        auto *item = new QTableWidgetItem(name.toString());
        item->setData(KeyRole, key);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    for (const QVariantList &q : SalAgentsData::fConditions(vPeriod)) {
        const int row = Grid_Condition->rowCount();
        Grid_Condition->insertRow(row);
        auto *number = new QTableWidgetItem(q.value(1).toString());
        number->setData(DRecNoRole, q.value(0));
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        Grid_Condition->setItem(row, ColRow, number);
        if (!q.value(2).isNull()) Grid_Condition->setItem(row, ColSaleCenter, keyed(q.value(2), q.value(3)));
        if (!q.value(4).isNull()) Grid_Condition->setItem(row, ColCustomer, keyed(q.value(4), q.value(5)));
        if (!q.value(6).isNull()) Grid_Condition->setItem(row, ColObject, keyed(q.value(6), q.value(7)));
        for (const auto &[column, at] :
             {std::pair{ColDeliverySite, 15}, std::pair{ColCity, 17}, std::pair{ColProcess, 19},
              std::pair{ColSaleMethod, 21}, std::pair{ColGroupCustomer, 23}, std::pair{ColGroupObject, 25},
              std::pair{ColScruple, 27}})
            if (!q.value(at).isNull())
                Grid_Condition->setItem(row, column, keyed(q.value(at), q.value(at + 1)));
        Grid_Condition->setItem(row, ColLow,
                                new QTableWidgetItem(QLocale::c().toString(q.value(8).toDouble(), 'f', 0)));
        Grid_Condition->setItem(row, ColHigh,
                                new QTableWidgetItem(QLocale::c().toString(q.value(9).toDouble(), 'f', 0)));
        if (!q.value(10).isNull()) Grid_Condition->setItem(row, ColObjectA, keyed(q.value(10), q.value(11)));
        if (!q.value(12).isNull()) Grid_Condition->setItem(row, ColScrupleA, keyed(q.value(12), q.value(13)));
        Grid_Condition->setItem(row, ColAmount,
                                new QTableWidgetItem(QString::number(q.value(14).toDouble(), 'g', 15)));
    }
    pLock(true);
    Grid_Condition->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QAction *a : {AclAdd, AclDel, AclShowList, AclDelCell, AclOk, AclUndo})
        a->setEnabled(false);
    AclEdit->setEnabled(!vReadOnly);
    AclDelete->setEnabled(!vReadOnly);
}

void TForm_Sal_ConditionCommission::pAddRow()
{
    if (!fEditing()) return;
    const int last = Grid_Condition->rowCount() - 1;
    int number = 0;
    for (int r = 0; r <= last; ++r)
        if (Grid_Condition->item(r, ColRow))
            number = qMax(number, Grid_Condition->item(r, ColRow)->text().toInt());
    Grid_Condition->insertRow(last + 1);
    auto *item = new QTableWidgetItem(QString::number(number + 1));
    item->setData(DRecNoRole, 0);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    Grid_Condition->setItem(last + 1, ColRow, item);
    // A new row copies the filters, the range and the rate of the last one, not its reward.
    if (last >= 0)
        for (int column :
             {ColSaleCenter, ColDeliverySite, ColCity, ColProcess, ColSaleMethod, ColGroupCustomer,
              ColCustomer, ColGroupObject, ColObject, ColScruple, ColLow, ColHigh, ColAmount})
            if (QTableWidgetItem *from = Grid_Condition->item(last, column))
                Grid_Condition->setItem(last + 1, column, from->clone());
    Grid_Condition->setCurrentCell(last + 1, ColLow);
}

void TForm_Sal_ConditionCommission::AclEditExecute()
{
    if (vReadOnly || fVerbDenied(Verb::Edit)) return;
    if (fCalculated()) {
        pMsgError(CalculatedMessage);
        return;
    }
    pLock(false);
    Grid_Condition->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (QAction *a : {AclAdd, AclDel, AclShowList, AclDelCell, AclOk, AclUndo})
        a->setEnabled(true);
    AclEdit->setEnabled(false);
    AclDelete->setEnabled(false);
    if (Grid_Condition->rowCount() == 0) pAddRow();
    Grid_Condition->setFocus();
}

void TForm_Sal_ConditionCommission::AclDeleteExecute()
{
    if (vReadOnly || fVerbDenied(Verb::Delete)) return;
    if (fCalculated()) {
        pMsgError(CalculatedMessage);
        return;
    }
    if (fMsgDelete() != mrYes) return;
    if (fInTransaction([&] {
            SalAgentsData::pDeleteConditions(vPeriod);
        })) {
        pLoad();
        pBalloonStatus(8);
    }
}

void TForm_Sal_ConditionCommission::AclOkExecute()
{
    // The server checks every row in the window's order and says which row fails.
    QJsonArray rows;
    const auto text = [this](int row, int column) {
        QTableWidgetItem *item = Grid_Condition->item(row, column);
        return item ? item->text().trimmed().remove(u',') : QString();
    };
    const auto key = [this](int row, int column) -> QJsonValue {
        QTableWidgetItem *item = Grid_Condition->item(row, column);
        return item && !item->data(KeyRole).isNull() ? QJsonValue(item->data(KeyRole).toInt()) : QJsonValue();
    };
    for (int r = 0; r < Grid_Condition->rowCount(); ++r) {
        QJsonObject row{{QStringLiteral("DRecNo"), Grid_Condition->item(r, ColRow)->data(DRecNoRole).toInt()},
                        {QStringLiteral("Row"), Grid_Condition->item(r, ColRow)->text().toInt()},
                        {QStringLiteral("RefSaleCenter"), key(r, ColSaleCenter)},
                        {QStringLiteral("RefDeliverySite"), key(r, ColDeliverySite)},
                        {QStringLiteral("RefCity"), key(r, ColCity)},
                        {QStringLiteral("RefProcess"), key(r, ColProcess)},
                        {QStringLiteral("RefSaleMethod"), key(r, ColSaleMethod)},
                        {QStringLiteral("RefGroupCustomer"), key(r, ColGroupCustomer)},
                        {QStringLiteral("RefCustomer"), key(r, ColCustomer)},
                        {QStringLiteral("RefGroupObject"), key(r, ColGroupObject)},
                        {QStringLiteral("RefObject"), key(r, ColObject)},
                        {QStringLiteral("RefScruple"), key(r, ColScruple)},
                        {QStringLiteral("Low"), text(r, ColLow)},
                        {QStringLiteral("High"), text(r, ColHigh)},
                        {QStringLiteral("RefObjectA"), key(r, ColObjectA)},
                        {QStringLiteral("RefScrupleA"), key(r, ColScrupleA)},
                        {QStringLiteral("Amount"), text(r, ColAmount)}};
        rows.append(row);
    }
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    if (fInTransaction([&] {
            SalAgentsData::pSaveConditions(vPeriod, json);
        }))
        pLoad();
}

void TForm_Sal_ConditionCommission::AclUndoExecute()
{
    pLoad();
}

// ---------------------------------------------------------------------------------------------------------
// Agents of a customer

TForm_Sal_SellerCustomer::TForm_Sal_SellerCustomer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SellerCustomer"));
    setWindowTitle(QStringLiteral("واسط هاي فروش"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, 4077);
    pSetRight(Verb::Edit, 4078);
    pSetRight(Verb::Delete, 4079);
    AclNew->setText(QStringLiteral("واسط اصلي"));
    AclEdit->setText(QStringLiteral("ويرايش شاخه انتخابي"));
    AclNewSec = fAddAction("AclNewSec", QStringLiteral("واسط فرعي"), [this] {
        if (fVerbDenied(Verb::New)) return;
        if (TreeView->topLevelItemCount() == 0) {
            pMsgError(QStringLiteral("ابتدا واسط اصلی را معرفی کنید."));
            return;
        }
        if (vRecNo) pStartEdit(true, vRecNo);
    });
    AclSelectSeller = fAddAction("AclSelectSeller", QStringLiteral("..."), [this] { pSelectSeller(); });
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    // A right click opens or folds the whole tree, as the group trees do.
    TreeView->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeView->addActions({fAddAction(
                              "AclExpand", QStringLiteral("باز کردن تمامي شاخه ها"),
                              [this] { TreeView->expandAll(); }, QKeySequence(Qt::CTRL | Qt::Key_E)),
                          fAddAction(
                              "AclCollapse", QStringLiteral("بستن تمامي شاخه ها"),
                              [this] { TreeView->collapseAll(); }, QKeySequence(Qt::CTRL | Qt::Key_D))});
    MyEdit_SellerCode = new TMyEdit(this);
    MyEdit_SellerCode->setReadOnly(true);
    MyEdit_SellerName = new TMyEdit(this);
    MyEdit_SellerName->setReadOnly(true);
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    auto *bar = new QToolBar(this);
    bar->addActions({AclNew, AclNewSec, AclEdit, AclDelete, AclOk, AclUndo, AclExit});
    auto *agent = new QHBoxLayout;
    agent->addWidget(new QLabel(QStringLiteral("واسط فروش :"), this));
    agent->addWidget(MyEdit_SellerCode);
    auto *choose = new QToolButton(this);
    choose->setDefaultAction(AclSelectSeller);
    agent->addWidget(choose);
    agent->addWidget(MyEdit_SellerName, 1);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    search->addWidget(MyEdit_Search, 1);
    auto *find = new QToolButton(this);
    find->setDefaultAction(
        fAddAction("AclFind", QStringLiteral("جستجو"), [this] { fFind(MyEdit_Search->text()); }));
    auto *prior = new QToolButton(this);
    prior->setDefaultAction(fAddAction("AclPrior", QStringLiteral("قبلي"), [this] { pFindNext(-1); }));
    auto *next = new QToolButton(this);
    next->setDefaultAction(fAddAction("AclNextFound", QStringLiteral("بعدي"), [this] { pFindNext(1); }));
    search->addWidget(find);
    search->addWidget(prior);
    search->addWidget(next);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(agent);
    layout->addWidget(TreeView, 1);
    layout->addLayout(search);
    addEditControls({choose});
    addBrowseControls({TreeView, MyEdit_Search, find, prior, next});
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (fEditing()) return;
        vRecNo = item ? item->data(0, Qt::UserRole).toInt() : 0;
        MyEdit_SellerCode->setText(item ? item->data(0, Qt::UserRole + 2).toString() : QString());
        MyEdit_SellerCode->setProperty("seller", item ? item->data(0, Qt::UserRole + 1) : QVariant());
        MyEdit_SellerName->setText(item ? item->text(0) : QString());
        pBrowse();
    });
    resize(560, 520);
}

void TForm_Sal_SellerCustomer::pManagerForm(int customer, const QString &name)
{
    vRefCustomer = customer;
    setWindowTitle(QStringLiteral("واسط های فروش به ") + name);
    pLoad();
}

QTreeWidgetItem *TForm_Sal_SellerCustomer::fNode(int recNo) const
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == recNo) return *it;
    return nullptr;
}

void TForm_Sal_SellerCustomer::pLoad(int select)
{
    TreeView->clear();
    // Ordered by path, a parent comes before its children.
    for (const SalAgentsData::Node &node : SalAgentsData::fCustomerSellers(vRefCustomer)) {
        QTreeWidgetItem *parent = node.child.toInt() ? fNode(node.child.toInt()) : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
        item->setText(0, node.name);
        item->setData(0, Qt::UserRole, node.recNo);
        item->setData(0, Qt::UserRole + 1, node.seller);
        item->setData(0, Qt::UserRole + 2, node.code);
    }
    TreeView->expandAll();
    pLock(true);
    QTreeWidgetItem *chosen = select ? fNode(select) : TreeView->topLevelItem(0);
    TreeView->setCurrentItem(chosen);
    if (!chosen) {
        vRecNo = 0;
        MyEdit_SellerCode->clear();
        MyEdit_SellerName->clear();
    }
    pBrowse();
}

void TForm_Sal_SellerCustomer::pBrowse()
{
    if (fEditing()) return;
    const QTreeWidgetItem *item = TreeView->currentItem();
    AclNew->setEnabled(vRefCustomer != 0);
    AclNewSec->setEnabled(vRefCustomer != 0);
    AclEdit->setEnabled(item != nullptr);
    // Only a node without children is deleted.
    AclDelete->setEnabled(item && item->childCount() == 0);
}

void TForm_Sal_SellerCustomer::pStartEdit(bool isNew, int parent)
{
    vAdding = isNew;
    vRNChild = parent;
    pLock(false);
    AclNewSec->setEnabled(false);
    if (isNew) {
        MyEdit_SellerCode->clear();
        MyEdit_SellerCode->setProperty("seller", QVariant());
        MyEdit_SellerName->clear();
    }
}

void TForm_Sal_SellerCustomer::AclNewExecute()
{
    if (vRefCustomer == 0 || fVerbDenied(Verb::New)) return;
    pStartEdit(true, 0);
}

void TForm_Sal_SellerCustomer::AclEditExecute()
{
    if (vRecNo == 0 || fVerbDenied(Verb::Edit)) return;
    pStartEdit(false, 0);
}

void TForm_Sal_SellerCustomer::pSelectSeller()
{
    if (!fEditing()) return;
    // The company's agents not yet this customer's; the edited node's own agent stays in the list.
    const QVariantList row = fPickOne(
        this, SalAgentsData::fFreeSellerSource(vRefCustomer, vAdding ? 0 : vRecNo), QStringLiteral("لیست واسط فروش"), QStringLiteral("SellerCode"), QStringLiteral("SellerName"));
    if (row.isEmpty()) return;
    MyEdit_SellerCode->setProperty("seller", row.value(0));
    MyEdit_SellerCode->setText(row.value(1).toString());
    MyEdit_SellerName->setText(row.value(2).toString());
}

void TForm_Sal_SellerCustomer::AclOkExecute()
{
    const QVariant seller = MyEdit_SellerCode->property("seller");
    if (seller.isNull() || !seller.isValid()) {
        pMsgEnter(QStringLiteral("واسط فروش"));
        return;
    }
    int saved = vRecNo;
    if (!fInTransaction([&] {
            if (vAdding) {
                saved = SalAgentsData::fAddCustomerSeller(vRefCustomer, seller, vRNChild);
            } else {
                SalAgentsData::pChangeCustomerSeller(vRecNo, seller);
            }
        }))
        return;
    pLoad(saved);
}

void TForm_Sal_SellerCustomer::AclUndoExecute()
{
    pLoad(vRecNo);
}

void TForm_Sal_SellerCustomer::AclDeleteExecute()
{
    const QTreeWidgetItem *item = TreeView->currentItem();
    if (!item || item->childCount() > 0 || fVerbDenied(Verb::Delete)) return;
    const int recNo = vRecNo;
    if (fInTransaction([&] {
            SalAgentsData::pDeleteCustomerSeller(recNo);
        }))
        pLoad();
}

bool TForm_Sal_SellerCustomer::fFind(const QString &text)
{
    vFound.clear();
    vFoundAt = -1;
    QString pattern = text;
    pattern.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    vFound = SalAgentsData::fFindCustomerSellers(vRefCustomer, pattern);
    if (vFound.isEmpty()) return false;
    vFoundAt = 0;
    TreeView->setCurrentItem(fNode(vFound.first()));
    return true;
}

void TForm_Sal_SellerCustomer::pFindNext(int step)
{
    if (vFound.isEmpty()) return;
    vFoundAt = (vFoundAt + step + int(vFound.size())) % int(vFound.size());
    TreeView->setCurrentItem(fNode(vFound.at(vFoundAt)));
}

void pRegisterSalAgentForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefineSeller>("TForm_Sal_DefineSeller");
    Registry::pRegisterFormClass<TForm_Sal_DefineCommission>("TForm_Sal_DefineCommission");
    Registry::pRegisterFormClass<TForm_Sal_SellerCustomer>("TForm_Sal_SellerCustomer");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3028, QStringLiteral("Rep_Sal_DefineSeller"), QStringLiteral("معرفي واسط فروش"));
        return QVariant();
    });
    // The customer window opens a customer's agents: (customer, name, the window over which it shows).
    Registry::pRegisterHook(
        QStringLiteral("TForm_Sal_SellerCustomer.pManagerForm"), [](const QVariantList &a) {
            TForm_Sal_SellerCustomer form(qobject_cast<QWidget *>(a.value(2).value<QObject *>()));
            form.pManagerForm(a.value(0).toInt(), a.value(1).toString());
            fShowFormModal(form);
            return QVariant();
        });
}
