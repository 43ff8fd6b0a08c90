#include "weighbridge/Unit_Clr_InfoCarry.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "weighbridge/Unit_Clr_Carrier.h"
#include "weighbridge/Unit_Clr_InfoCarryData.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Clr_InfoCarry::TForm_Clr_InfoCarry(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_InfoCarry"));
    setWindowTitle(QStringLiteral("مشخصات حمل"));
    setLayoutDirection(Qt::RightToLeft);
    const auto edit = [this](const char *name, const QString &column, int maxLength = 50) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        vFields.bindText(e, column);
        return e;
    };
    ComboBox_Company = new QComboBox(this);
    ComboBox_Company->addItems({QStringLiteral("متفرقه"), QStringLiteral("ثبت شده")});
    vFields.bindList(ComboBox_Company, QStringLiteral("IndexCompany"), 0, 0);
    MyEdit_NameCompany = edit("MyEdit_NameCompany", QStringLiteral("FullCompany"));
    BitBtn_SelectCompany = fPickerButton("BitBtn_SelectCompany", this);
    MyEdit_NameEmployee = edit("MyEdit_NameEmployee", QStringLiteral("FullEmployee"));
    BitBtn_SelectEmployee = fPickerButton("BitBtn_SelectEmployee", this);
    MyEdit_NationalityEmployee = edit("MyEdit_NationalityEmployee", QStringLiteral("NationalityEmployee"));
    MyEdit_CertificateNo = edit("MyEdit_CertificateNo", QStringLiteral("CertificateNo"));
    MyEdit_CostCarry = edit("MyEdit_CostCarry", QStringLiteral("CostCarry"), 22);
    MyEdit_CostCarry->SetEditMode(edDigit);
    MyEdit_NameObject = edit("MyEdit_NameObject", QStringLiteral("NameObject"), 150);
    MyEdit_NameObject->setReadOnly(true);
    BitBtn_SelectObject = fPickerButton("BitBtn_SelectObject", this);
    MyEdit_Description = edit("MyEdit_Description", QStringLiteral("Description"));
    ComboBox_Transport = new QComboBox(this);
    ComboBox_Transport->addItems({QStringLiteral("کاميون"), QStringLiteral("وانت"), QStringLiteral("تريلي"),
                                  QStringLiteral("هواپيما"), QStringLiteral("قطار"), QStringLiteral("تانکر"),
                                  QStringLiteral("کشتی")});
    vFields.bindList(ComboBox_Transport, QStringLiteral("IndexTransport"), 0, 0);
    MyEdit_Plaque = edit("MyEdit_Plaque", QStringLiteral("Plaque"));
    MyEdit_ManifestNo = edit("MyEdit_ManifestNo", QStringLiteral("ManifestNo"));
    MyEdit_NoEvacuation = edit("MyEdit_NoEvacuation", QStringLiteral("NoEvacuation"));
    MyEdit_ManifestDate = edit("MyEdit_ManifestDate", QStringLiteral("ManifestDate"), 10);
    MyEdit_ManifestDate->SetEditMode(edShamsiDate);
    MyEdit_PriValue = edit("MyEdit_PriValue", QStringLiteral("PriValue"), 22);
    MyEdit_PriValue->SetEditMode(edReal);
    MyEdit_NoCustoms = edit("MyEdit_NoCustoms", QStringLiteral("NoCustoms"));
    MyEdit_NoTransit = edit("MyEdit_NoTransit", QStringLiteral("NoTransit"));
    MyEdit_NoCRM = edit("MyEdit_NoCRM", QStringLiteral("NoCRM"));
    MyEdit_EntranceBorder = edit("MyEdit_EntranceBorder", QStringLiteral("EntranceBorder"));
    MyEdit_EntryProcedure = edit("MyEdit_EntryProcedure", QStringLiteral("EntryProcedure"));
    MyEdit_OutputProcedure = edit("MyEdit_OutputProcedure", QStringLiteral("OutputProcedure"));
    MyEdit_NoTali = edit("MyEdit_NoTali", QStringLiteral("NoTali"));

    auto *fields = new QGridLayout;
    const auto place = [&](int row, int column, const QString &caption, QWidget *w,
                           QWidget *button = nullptr) {
        fields->addWidget(new QLabel(caption, this), row, column * 3);
        fields->addWidget(w, row, column * 3 + 1);
        if (button) fields->addWidget(button, row, column * 3 + 2);
    };
    place(0, 0, QStringLiteral("شرکت حمل :"), ComboBox_Company);
    place(1, 0, QString(), MyEdit_NameCompany, BitBtn_SelectCompany);
    place(2, 0, QStringLiteral("نام راننده :"), MyEdit_NameEmployee, BitBtn_SelectEmployee);
    place(3, 0, QStringLiteral("ملیت راننده :"), MyEdit_NationalityEmployee);
    place(4, 0, QStringLiteral("شماره گواهينامه :"), MyEdit_CertificateNo);
    place(5, 0, QStringLiteral("هزينه حمل :"), MyEdit_CostCarry);
    place(6, 0, QStringLiteral("انتخاب کالا :"), MyEdit_NameObject, BitBtn_SelectObject);
    place(7, 0, QStringLiteral("شرح :"), MyEdit_Description);
    place(0, 1, QStringLiteral("وسيله حمل :"), ComboBox_Transport);
    place(1, 1, QStringLiteral("شماره وسيله :"), MyEdit_Plaque);
    place(2, 1, QStringLiteral("شماره بارنامه :"), MyEdit_ManifestNo);
    place(3, 1, QStringLiteral("شماره تخلیه و بارگیری :"), MyEdit_NoEvacuation);
    place(4, 1, QStringLiteral("تاريخ بارنامه :"), MyEdit_ManifestDate);
    place(5, 1, QStringLiteral("مقدار :"), MyEdit_PriValue);
    place(0, 2, QStringLiteral("شماره پروانه گمرک :"), MyEdit_NoCustoms);
    place(1, 2, QStringLiteral("سریال پروانه ترانزیت :"), MyEdit_NoTransit);
    place(2, 2, QStringLiteral("شماره CRM :"), MyEdit_NoCRM);
    place(3, 2, QStringLiteral("مرز ورود :"), MyEdit_EntranceBorder);
    place(4, 2, QStringLiteral("رویه ورودی :"), MyEdit_EntryProcedure);
    place(5, 2, QStringLiteral("رویه خروجی :"), MyEdit_OutputProcedure);
    place(6, 2, QStringLiteral("شماره تالی :"), MyEdit_NoTali);

    MyDBGrid_InfoCarry = fListGrid(&ADO_InfoCarry,
                                   {{QStringLiteral("FullCompany"), QStringLiteral("شرکت حمل")},
                                    {QStringLiteral("Plaque"), QStringLiteral("شماره وسيله")},
                                    {QStringLiteral("CertificateNo"), QStringLiteral("شماره گواهينامه")},
                                    {QStringLiteral("FullEmployee"), QStringLiteral("نام راننده")},
                                    {QStringLiteral("ManifestNo"), QStringLiteral("شماره بارنامه")},
                                    {QStringLiteral("ManifestDate"), QStringLiteral("تاريخ بارنامه")},
                                    {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                    {QStringLiteral("PriValue"), QStringLiteral("مقدار")},
                                    {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")}},
                                   this);
    MyDBGrid_InfoCarry->SetShowFilterBar(true);
    auto *toolBar = new QToolBar(this);
    AclPrinting = fAddAction("AclPrinting", QStringLiteral("چاپ"), [this] { pManagePrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پیش نمایش"), [this] { pManagePrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pManagePrint(3); });
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_InfoCarry, 1);

    connect(BitBtn_SelectCompany, &QToolButton::clicked, this, [this] { pSelectCompany(); });
    connect(BitBtn_SelectEmployee, &QToolButton::clicked, this, [this] { pSelectEmployee(); });
    connect(BitBtn_SelectObject, &QToolButton::clicked, this, [this] { pSelectObject(); });
    connect(ComboBox_Company, &QComboBox::currentIndexChanged, this, [this] { pManageLock(); });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    addEditControls(vFields.fControls());
    addEditControls({BitBtn_SelectObject});
    addBrowseControls({MyDBGrid_InfoCarry});
    vKeyFields = QStringList{QStringLiteral("DRecNo")};
    setDataSet(&ADO_InfoCarry);
    resize(1100, 600);
}

void TForm_Clr_InfoCarry::pManagerForm(int vIndex)
{
    vIndexType = vIndex;
}

void TForm_Clr_InfoCarry::pSetDocument(int recNo, int indexDocument)
{
    vDocument = recNo;
    vIndexDocument = indexDocument;
    const int first = indexDocument == 1002 ? 1246 : 1251;
    pSetRight(Verb::New, first, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, first + 1, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, first + 2, QStringLiteral("حذف"));
}

void TForm_Clr_InfoCarry::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pReadList();
    ADO_InfoCarry.last();
    AclSearchExecute();
    fSetFocus(MyDBGrid_InfoCarry);
}

void TForm_Clr_InfoCarry::pReadList()
{
    ADO_InfoCarry.close();
    // Each row with the version its save sends back (fEditVersion).
    const SqlStatement rows = fClrCarryRows(vIndexType, vDocument);
    ADO_InfoCarry.setSql(rows.sql, rows.values);
    ADO_InfoCarry.open();
}

void TForm_Clr_InfoCarry::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRNObject = ADO_InfoCarry.value(QStringLiteral("RNObject")).toInt();
    vRNScruple = ADO_InfoCarry.value(QStringLiteral("RNScruple")).toInt();
    MyEdit_CostCarry->setText(fFormatThousands(
        Money::fromText(ADO_InfoCarry.asString(QStringLiteral("CostCarry"))).value_or(Money())));
    pManageLock();
}

void TForm_Clr_InfoCarry::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRNObject = vRNScruple = 0;
    pManageLock();
}

void TForm_Clr_InfoCarry::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (fEditing()) fSetFocus(ComboBox_Company);
}

void TForm_Clr_InfoCarry::pViewOnly()
{
    for (QAction *action : {AclOk, AclDelete, AclEdit, AclUndo, AclNew}) {
        action->setEnabled(false);
        connect(action, &QAction::enabledChanged, this, [action](bool on) {
            if (on) action->setEnabled(false);
        });
    }
}

void TForm_Clr_InfoCarry::pManageLock()
{
    const bool registered = fEditing() && ComboBox_Company->currentIndex() == 1;
    BitBtn_SelectCompany->setEnabled(registered);
    BitBtn_SelectEmployee->setEnabled(registered);
    // The shipments print while they are browsed.
    for (QAction *print : {AclPrinting, AclPrintPreview, AclPrintSetup})
        print->setEnabled(!fEditing());
}

int TForm_Clr_InfoCarry::fCompanyKey() const
{
    return Carrier::fCompanyKey(MyEdit_NameCompany->text());
}

int TForm_Clr_InfoCarry::fEmployeeKey() const
{
    return Carrier::fEmployeeKey(fCompanyKey(), MyEdit_NameEmployee->text());
}

void TForm_Clr_InfoCarry::pSave()
{
    const bool registered = ComboBox_Company->currentIndex() == 1;
    QVariantMap row{
        {QStringLiteral("DRecNo"), vNew ? 0 : ADO_InfoCarry.value(QStringLiteral("DRecNo")).toInt()},
        {QStringLiteral("RefRecNo"), vDocument},
        {QStringLiteral("IndexCompany"), registered ? 1 : 0},
        {QStringLiteral("IndexTransport"), ComboBox_Transport->currentIndex()},
        {QStringLiteral("RNCompany"), registered ? fCompanyKey() : 0},
        {QStringLiteral("RNEmployee"), registered ? fEmployeeKey() : 0},
        {QStringLiteral("NameCompany"), MyEdit_NameCompany->text().trimmed()},
        {QStringLiteral("NameEmployee"), MyEdit_NameEmployee->text().trimmed()},
        {QStringLiteral("CostCarry"), fStrToMoney(MyEdit_CostCarry->text()).toString()},
        {QStringLiteral("PriValue"), fStrToMoney(MyEdit_PriValue->text()).toString()},
        {QStringLiteral("RNObject"), vRNObject},
        {QStringLiteral("RNScruple"), vRNScruple}};
    for (TMyEdit *e :
         {MyEdit_NationalityEmployee, MyEdit_CertificateNo, MyEdit_Description, MyEdit_Plaque,
          MyEdit_ManifestNo, MyEdit_NoEvacuation, MyEdit_ManifestDate, MyEdit_NoCustoms, MyEdit_NoTransit,
          MyEdit_NoCRM, MyEdit_EntranceBorder, MyEdit_EntryProcedure, MyEdit_OutputProcedure, MyEdit_NoTali})
        row.insert(e->objectName().mid(int(sizeof("MyEdit_")) - 1), e->text().trimmed());
    vSavedRecNo = fClrSaveCarry(row, fEditVersion());
}

QVariantList TForm_Clr_InfoCarry::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Clr_InfoCarry::pDelete()
{
    pClrDeleteCarry(ADO_InfoCarry.value(QStringLiteral("DRecNo")).toInt());
}

void TForm_Clr_InfoCarry::pSelectCompany()
{
    const QString name = Carrier::fPickCompany(this, 95, 45);
    if (!name.isEmpty()) MyEdit_NameCompany->setText(name);
}

void TForm_Clr_InfoCarry::pSelectEmployee()
{
    const QString name = Carrier::fPickEmployee(
        this, fCompanyKey(), QStringLiteral("ليست کارمندان ") + MyEdit_NameCompany->text().trimmed(), 118,
        45);
    if (!name.isEmpty()) MyEdit_NameEmployee->setText(name);
}

void TForm_Clr_InfoCarry::pSelectObject()
{
    // The document's items, one line per item and unit with its quantity.
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("PriValue"), QStringLiteral("مقدار حواله"), QStringLiteral("60"),
                   QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"));
    list.ColumnAdd(QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    const SqlStatement items = fClrCarryItemSource(vDocument);
    list.FormInit(items.sql, QStringLiteral("لیست کالاها"), QString(), items.values, false, 0, 0, false);
    list.ConfigForm(510);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    vRNObject = list.ADO_MultiList->value(QStringLiteral("RNObject")).toInt();
    vRNScruple = list.ADO_MultiList->value(QStringLiteral("RNScruple")).toInt();
    MyEdit_NameObject->setText(list.ADO_MultiList->asString(QStringLiteral("NameObject")));
    MyEdit_PriValue->setText(list.ADO_MultiList->asString(QStringLiteral("PriValue")));
}

void TForm_Clr_InfoCarry::pManagePrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    // One line per shipment and document row. Rows without an item group and documents without a
    // counterparty print too; a customer's province and city are the places its main address names.
    try {
        DataSet query;
        const SqlStatement printed = fClrCarryPrintRows(vIndexType, vDocument);
        query.setSql(printed.sql, printed.values);
        query.open();
        pReportQuery(mode, QStringLiteral("Rep_Clr_InfoCarry"), windowTitle(), query);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void pRegisterInfoCarryForm()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_InfoCarry.pShowForDocument"), [](const QVariantList &a) {
            TForm_Clr_InfoCarry form(qobject_cast<QWidget *>(a.value(0).value<QObject *>()));
            form.pManagerForm(1);
            form.pSetDocument(a.value(1).toInt(), a.value(2).toInt());
            form.exec();
            return QVariant();
        });
}
