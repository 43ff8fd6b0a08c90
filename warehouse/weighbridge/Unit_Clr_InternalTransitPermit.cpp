#include "weighbridge/Unit_Clr_InternalTransitPermit.h"

#include "Unit_Clr_Functions.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "weighbridge/Unit_Clr_Carrier.h"
#include "weighbridge/Unit_Clr_GridColumns.h"
#include "weighbridge/Unit_Clr_InternalTransitPermitData.h"
#include "weighbridge/Unit_Clr_WeightData.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QStringList GroupingTypes{QStringLiteral("عادی"), QStringLiteral("حجیم"),
                                QStringLiteral("بسته بندی نامتعارف"), QStringLiteral("خطرناک و آتش زا")};
const QStringList LoadingUnloadingTypes{
    QStringLiteral("واردات-دستی"),           QStringLiteral("واردات-لیفتراکی"),
    QStringLiteral("واردات-جرثقیلی"),        QStringLiteral("واردات-ترکیبی"),
    QStringLiteral("صادرات-دستی"),           QStringLiteral("صادرات-لیفتراکی"),
    QStringLiteral("صادرات-جرثقیلی"),        QStringLiteral("صادرات-ترکیبی"),
    QStringLiteral("ماشین به ماشین-دستی"),   QStringLiteral("ماشین به ماشین-لیفتراکی"),
    QStringLiteral("ماشین به ماشین-جرثقیلی")};
const QStringList InventoryTypes{QStringLiteral("مسقف و هانگارد"),
                                 QStringLiteral("محوطه"),
                                 QStringLiteral("خودرو-سبک"),
                                 QStringLiteral("خودرو-سنگین"),
                                 QStringLiteral("خودرو-راهسازی"),
                                 QStringLiteral("خودرو-موتورسیکلت"),
                                 QStringLiteral("مسافری کمتر از یک تن"),
                                 QStringLiteral("مسافری بالاتر از یک تن"),
                                 QStringLiteral("پیله وری")};
const QStringList OutputProcedures{QStringLiteral("واردات"), QStringLiteral("صادرات"),
                                   QStringLiteral("ترانزیت"), QStringLiteral("پیله وری"),
                                   QStringLiteral("مسافری")};

TMyEdit *fPermitEdit(const char *name, QWidget *parent, int maxLength = 50)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox *fKinds(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString());
    box->addItems(items);
    box->setMinimumWidth(200);
    return box;
}
} // namespace

TForm_Clr_InternalTransitPermit::TForm_Clr_InternalTransitPermit(QWidget *parent)
    : TForm_Clr_WeighbridgeDocument("Form_Clr_InternalTransitPermit", QStringLiteral("پروانه ترانزیت داخلی"),
                                    QStringLiteral("HeadInternalTransitId"), parent)
{
    QWidget *entry = vEntryPage;
    MyEdit_DocumentNo = fPermitEdit("MyEdit_DocumentNo", entry, 9);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentDate = fPermitEdit("MyEdit_DocumentDate", entry, 10);
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_NameCompany = fPermitEdit("MyEdit_NameCompany", entry);
    StaticText_Issuant = new QLabel(entry);
    StaticText_Seconder = new QLabel(entry);
    StaticText_Status = new QLabel(entry);
    StaticText_Status->setObjectName(QStringLiteral("StaticText_Status"));
    MyEdit_CodeOwner = fPermitEdit("MyEdit_CodeOwner", entry, 30);
    MyEdit_NameOwner = fPermitEdit("MyEdit_NameOwner", entry, 200);
    for (TMyEdit *e : {MyEdit_CodeOwner, MyEdit_NameOwner}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    BitBtn_SelectFormal = fPickerButton("BitBtn_SelectFormal", entry);
    MyEdit_NoCustoms = fPermitEdit("MyEdit_NoCustoms", entry);
    MyEdit_NoCRM = fPermitEdit("MyEdit_NoCRM", entry);
    MyEdit_NoEvacuation = fPermitEdit("MyEdit_NoEvacuation", entry, 9);
    MyEdit_NoEvacuation->SetEditMode(edDigit);
    MyEdit_NoEvacuation->setReadOnly(true);
    ComboBox_GroupingType = fKinds("ComboBox_GroupingType", GroupingTypes, entry);
    ComboBox_LoadingUnloadingType = fKinds("ComboBox_LoadingUnloadingType", LoadingUnloadingTypes, entry);
    ComboBox_InventoryType = fKinds("ComboBox_InventoryType", InventoryTypes, entry);
    ComboBox_OutputProcedure = fKinds("ComboBox_OutputProcedure", OutputProcedures, entry);

    auto *header = new QGridLayout;
    const auto place = [&](int r, int c, const QString &caption, QWidget *w, int span = 1) {
        header->addWidget(new QLabel(caption, entry), r, c);
        header->addWidget(w, r, c + 1, 1, span);
    };
    place(0, 0, QStringLiteral("شـمـاره ســـنـد :"), MyEdit_DocumentNo);
    place(0, 2, QStringLiteral("تـاريـــخ سـنــــد :"), MyEdit_DocumentDate);
    place(0, 4, QStringLiteral("شرکت حمل :"), MyEdit_NameCompany);
    place(1, 0, QStringLiteral("صادر کننده :"), StaticText_Issuant);
    place(1, 2, QStringLiteral("تاييد کننده :"), StaticText_Seconder);
    place(1, 4, QStringLiteral("وضــعـيـت :"), StaticText_Status);
    place(2, 0, QStringLiteral("مالک بار :"), MyEdit_CodeOwner);
    header->addWidget(MyEdit_NameOwner, 2, 2, 1, 2);
    header->addWidget(BitBtn_SelectFormal, 2, 4);
    place(3, 0, QStringLiteral("شماره پروانه گمرک :"), MyEdit_NoCustoms);
    place(3, 2, QStringLiteral("شماره CRM :"), MyEdit_NoCRM);

    MyDBGrid_Exportation = new TMyDBGrid(entry);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    pAddColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                       {"Plaque", QStringLiteral("شماره ماشین")},
                                       {"CertificateNo", QStringLiteral("شماره پلمپ")},
                                       {"CodeObject", QStringLiteral("کد کالا")},
                                       {"NameObject", QStringLiteral("نام کالا")},
                                       {"PriValue", QStringLiteral("مقدار")},
                                       {"NameScruple", QStringLiteral("واحد سنجش")},
                                       {"CostCarry", QStringLiteral("قیمت")},
                                       {"NameValuta", QStringLiteral("ارز")},
                                       {"loadWeight", QStringLiteral("وزن ناخالص")},
                                       {"NameCellar", QStringLiteral("انبار تحویل گیرنده")},
                                       {"NamePhysical", QStringLiteral("محل فیزیکی")},
                                       {"ManifestNo", QStringLiteral("شماره بارنامه")},
                                       {"ManifestDate", QStringLiteral("تاریخ بارنامه")},
                                       {"Nocontainer", QStringLiteral("شماره کانتینر")},
                                       {"NameEmployee", QStringLiteral("نام راننده")},
                                       {"NationalityEmployee", QStringLiteral("ملیت راننده")}});
    for (int c : {ColCodeObject, ColNameObject, ColNameValuta, ColNameCellar, ColNamePhysical})
        MyDBGrid_Exportation->Columns().Items(c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);

    auto *order = new QGridLayout;
    const auto orderField = [&](int r, int c, const QString &caption, QWidget *w) {
        order->addWidget(new QLabel(caption, entry), r, c);
        order->addWidget(w, r, c + 1);
    };
    orderField(0, 0, QStringLiteral("شـمـاره ســـنـد :"), MyEdit_NoEvacuation);
    orderField(0, 2, QStringLiteral("نوع بسته بندی :"), ComboBox_GroupingType);
    orderField(0, 4, QStringLiteral("نوع تخلیه و بار گیری :"), ComboBox_LoadingUnloadingType);
    orderField(1, 2, QStringLiteral("نوع انبار :"), ComboBox_InventoryType);
    orderField(1, 4, QStringLiteral("رویه خروجی :"), ComboBox_OutputProcedure);
    auto *orderBox = new QWidget(entry);
    auto *orderLayout = new QVBoxLayout(orderBox);
    orderLayout->addWidget(new QLabel(QStringLiteral("دستور عملیات"), orderBox));
    orderLayout->addLayout(order);

    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addWidget(orderBox);

    pAddColumns(MyDBGrid_ListDocument, {{"DocumentNo", QStringLiteral("شماره")},
                                        {"DocumentDate", QStringLiteral("تاريخ")},
                                        {"Status", QStringLiteral("وضعيت")},
                                        {"FormalName", QStringLiteral("طرف مقابل")},
                                        {"Issuant", QStringLiteral("صادر کننده")},
                                        {"Seconder", QStringLiteral("تاييد کننده")}});
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this, [this] { pShowList(); });
    connect(BitBtn_SelectFormal, &QToolButton::clicked, this, [this] { pSelectFormal(); });

    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrint(2); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew,    AclEdit,    AclOk,     AclUndo,         AclDelete,
                         AclInsert, AclDel,     AclConf,   AclReConf,       AclTerminate,
                         AclReturn, AclFullDes, AclFilter, AclPrintPreview, AclPrintSetup,
                         AclFirst,  AclBack,    AclNext,   AclLast,         AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    ADO_Exportation.setSql(fClrPermitRowsSql());
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] { pApplyEditable(); });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { pCellEdited(MyDBGrid_Exportation->SelectedIndex()); });
    addEditControls({MyEdit_DocumentNo, MyEdit_NameCompany, BitBtn_SelectFormal, MyEdit_NoCustoms,
                     MyEdit_NoCRM, ComboBox_GroupingType, ComboBox_LoadingUnloadingType,
                     ComboBox_InventoryType, ComboBox_OutputProcedure});
    addBrowseControls({MyDBGrid_ListDocument});
    setDocument(&ADO_HeadDocument, &ADO_Exportation, MyDBGrid_Exportation,
                QStringLiteral("HeadInternalTransitId"), QString());
    vRows = &ADO_Exportation;
    vDocuments = &ADO_HeadDocument;
    MyDBGrid_ListDocument->SetDataSource(&ADO_HeadDocument);
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pManageLock(); });
    MyEdit_DocumentDate->setReadOnly(true);
    resize(1300, 700);
}

void TForm_Clr_InternalTransitPermit::pAddSearchItems(TForm_Main_Filter &filter) const
{
    filter.pAddItemInt(QStringLiteral("T10.DocumentNo"), QStringLiteral("شماره سند"));
    filter.pAddItemDate(QStringLiteral("T10.DocumentDate"), QStringLiteral("تاریخ سند"));
    filter.pAddItemCheck(QStringLiteral("T10.IndexState"), QStringLiteral("وضعیت"),
                         QStringLiteral("ثبت شده,تایید شده,اختتام"), QStringLiteral("3,4,6"));
    filter.pAddItemDBGrid(QStringLiteral("T10.AccDefineCompanyId"), QStringLiteral("شرکت حمل"),
                          QStringLiteral("View_Acc_ListFormal"), fClrCarrierCompaniesCondition(),
                          QStringLiteral("RecNo,CodeFormal,NameFormal"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    filter.pAddItemStr(QStringLiteral("T10.NoCustoms"), QStringLiteral("شماره پروانه گمرک"));
    filter.pAddItemStr(QStringLiteral("T10.NoCRM"), QStringLiteral("شماره CRM"));
    filter.pAddItemInt(QStringLiteral("T10.NoEvacuation"), QStringLiteral("شماره دستور عملیات"));
    filter.pAddItemDBGrid(QStringLiteral("T13.CodeObject"), QStringLiteral("کالا"),
                          QStringLiteral("Tbl_Clr_DefineObject"), {}, QStringLiteral("CodeObject,NameObject"),
                          QStringLiteral("کد,عنوان"), QStringLiteral("80,200"));
    filter.pAddItemStr(QStringLiteral("T11.Plaque"), QStringLiteral("شماره ماشین"));
    filter.pAddItemStr(QStringLiteral("T11.Nocontainer"), QStringLiteral("شماره کانتینر"));
    filter.pAddItemStr(QStringLiteral("T11.ManifestNo"), QStringLiteral("شماره بارنامه"));
    filter.pAddItemStr(QStringLiteral("T11.NameEmployee"), QStringLiteral("نام راننده"));
}

void TForm_Clr_InternalTransitPermit::pPrint(int mode)
{
    if (fEditing() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    QStringList keys{QStringLiteral("0")};
    for (qint64 key : fPrintedKeys())
        keys << QString::number(key);
    // One line per tally row, with its permit's header.
    try {
        DataSet query;
        const SqlStatement printed = fClrPermitPrintRows(keys);
        query.setSql(printed.sql, printed.values);
        query.open();
        pReportQuery(mode, QStringLiteral("Rep_Clr_InternalTransit"), windowTitle(), query);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

QString TForm_Clr_InternalTransitPermit::fSearchSql() const
{
    return fClrPermitSearchSql();
}

void TForm_Clr_InternalTransitPermit::showEvent(QShowEvent *event)
{
    if (!ADO_HeadDocument.isOpen()) {
        pReadList(0);
        PageControl->setCurrentIndex(1);
    }
    TDocumentFormBase::showEvent(event);
}

void TForm_Clr_InternalTransitPermit::pReadList(qint64 recNo)
{
    try {
        ADO_HeadDocument.close();
        QVariantList values{Session.CompanyCode, Session.FiscalYearStart};
        values += vSearchValues;
        ADO_HeadDocument.setSql(fClrPermitListSql().arg(vSearch), values);
        ADO_HeadDocument.open();
        if (recNo == 0 || !ADO_HeadDocument.locate({QStringLiteral("HeadInternalTransitId")}, {recNo}))
            ADO_HeadDocument.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}

QVariantMap TForm_Clr_InternalTransitPermit::fHeaderValues()
{
    return {{QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().toInt()},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("AccDefineCompanyId"), fCarrierKey()},
            {QStringLiteral("OwnerKind"), vOwnerKind},
            {QStringLiteral("OwnerId"), vOwnerId},
            {QStringLiteral("NoCustoms"), MyEdit_NoCustoms->text().trimmed()},
            {QStringLiteral("NoCRM"), MyEdit_NoCRM->text().trimmed()},
            {QStringLiteral("NoEvacuation"), MyEdit_NoEvacuation->text().toInt()},
            {QStringLiteral("GroupingType"), ComboBox_GroupingType->currentIndex()},
            {QStringLiteral("LoadingUnloadingType"), ComboBox_LoadingUnloadingType->currentIndex()},
            {QStringLiteral("InventoryType"), ComboBox_InventoryType->currentIndex()},
            {QStringLiteral("OutputProcedure"), ComboBox_OutputProcedure->currentIndex()},
            {QStringLiteral("FullDes"), vFullDes}};
}

int TForm_Clr_InternalTransitPermit::fCarrierKey() const
{
    return MyEdit_NameCompany->text().trimmed().isEmpty() ? 0
                                                          : Carrier::fCompanyKey(MyEdit_NameCompany->text());
}

void TForm_Clr_InternalTransitPermit::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageLock();
}

void TForm_Clr_InternalTransitPermit::AclFetchExecute()
{
    const DataSet &h = ADO_HeadDocument;
    vRecNo = h.value(QStringLiteral("HeadInternalTransitId")).toLongLong();
    vVersion = h.value(RecordVersionColumn);
    vState = h.value(QStringLiteral("IndexState")).toInt();
    vFullDes = h.asString(QStringLiteral("FullDes"));
    const int person = h.value(QStringLiteral("OwnerPersonaId")).toInt();
    vOwnerKind = person >= 1 ? 2 : (h.value(QStringLiteral("OwnerCompanyId")).toInt() > 0 ? 3 : 0);
    vOwnerId = person >= 1 ? person : h.value(QStringLiteral("OwnerCompanyId")).toInt();
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    MyEdit_NameCompany->setText(h.asString(QStringLiteral("FormalName")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_Status->setText(h.asString(QStringLiteral("Status")));
    MyEdit_CodeOwner->setText(h.asString(QStringLiteral("OwnerCode")));
    MyEdit_NameOwner->setText(h.asString(QStringLiteral("OwnerName")));
    MyEdit_NoCustoms->setText(h.asString(QStringLiteral("NoCustoms")));
    MyEdit_NoCRM->setText(h.asString(QStringLiteral("NoCRM")));
    MyEdit_NoEvacuation->setText(h.asString(QStringLiteral("NoEvacuation")));
    ComboBox_GroupingType->setCurrentIndex(h.value(QStringLiteral("GroupingType")).toInt());
    ComboBox_LoadingUnloadingType->setCurrentIndex(h.value(QStringLiteral("LoadingUnloadingType")).toInt());
    ComboBox_InventoryType->setCurrentIndex(h.value(QStringLiteral("InventoryType")).toInt());
    ComboBox_OutputProcedure->setCurrentIndex(h.value(QStringLiteral("OutputProcedure")).toInt());
    pManageLock();
}

void TForm_Clr_InternalTransitPermit::AclClearExecute()
{
    vRecNo = 0;
    vVersion = QVariant();
    vState = vOwnerKind = vOwnerId = 0;
    vFullDes.clear();
    for (TMyEdit *e : {MyEdit_DocumentNo, MyEdit_NameCompany, MyEdit_CodeOwner, MyEdit_NameOwner,
                       MyEdit_NoCustoms, MyEdit_NoCRM, MyEdit_NoEvacuation})
        e->clear();
    for (QComboBox *box : {ComboBox_GroupingType, ComboBox_LoadingUnloadingType, ComboBox_InventoryType,
                           ComboBox_OutputProcedure})
        box->setCurrentIndex(0);
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Seconder->clear();
    StaticText_Status->clear();
    pManageLock();
}

void TForm_Clr_InternalTransitPermit::AclNewExecute()
{
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pAppendRow();
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentNo->isReadOnly() ? static_cast<QWidget *>(MyEdit_NameCompany)
                                              : MyEdit_DocumentNo);
}

void TForm_Clr_InternalTransitPermit::AclEditExecute()
{
    if (vRecNo == 0 || vState >= 4) return;
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    PageControl->setCurrentIndex(0);
    if (ADO_Exportation.isEmpty()) pAppendRow();
}

void TForm_Clr_InternalTransitPermit::pSave()
{
    ADO_Exportation.checkBrowseMode();
    static const QStringList fields{QStringLiteral("DefineObjectId"),
                                    QStringLiteral("DefineScrupleId"),
                                    QStringLiteral("PriValue"),
                                    QStringLiteral("CostCarry"),
                                    QStringLiteral("DefineValutaId"),
                                    QStringLiteral("loadWeight"),
                                    QStringLiteral("DefineCellarId"),
                                    QStringLiteral("PhysicalPlaceId"),
                                    QStringLiteral("Plaque"),
                                    QStringLiteral("CertificateNo"),
                                    QStringLiteral("ManifestNo"),
                                    QStringLiteral("ManifestDate"),
                                    QStringLiteral("Nocontainer"),
                                    QStringLiteral("NameEmployee"),
                                    QStringLiteral("NationalityEmployee")};
    QList<QVariantMap> lines;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field, ADO_Exportation.valueAt(row, field));
        lines << line;
    }
    QVariantMap header = fHeaderValues();
    header.insert(QStringLiteral("HeadInternalTransitId"), vNew ? 0 : vRecNo);
    header.insert(QStringLiteral("Company"), Session.CompanyCode);
    try {
        vRecNo = fClrSavePermit(header, lines, vNew ? QVariant() : vVersion);
        // What this save wrote is what the window now shows: its next edit starts from here.
        vVersion = fRecordVersion(QStringLiteral("clr.transit"), {QString::number(vRecNo)});
    } catch (const CellarDocumentRefused &refused) {
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
    pSetSavedKey(vRecNo);
}

void TForm_Clr_InternalTransitPermit::pDelete()
{
    pClrDeletePermit(vRecNo);
}

void TForm_Clr_InternalTransitPermit::pManageLock()
{
    const bool editing = fEditing();
    const bool automatic = fAutomaticNumbering();
    MyEdit_DocumentNo->setReadOnly(!editing || automatic);
    // The owner is chosen before the first item.
    BitBtn_SelectFormal->setEnabled(editing && ADO_Exportation.recordCount() <= 1 &&
                                    !fHasItemRow(QStringLiteral("DefineObjectId")));
    pManageCommonLock();
    pApplyEditable();
}

void TForm_Clr_InternalTransitPermit::pApplyEditable()
{
    const bool editing = fEditing();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const bool editable = editing && i != ColRow && i != ColNameScruple && i != ColNameValuta &&
                              i != ColNameCellar && i != ColNamePhysical;
        columns.Items(i)->SetReadOnly(!editable);
    }
}

void TForm_Clr_InternalTransitPermit::pSelectFormal()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("TypeFormal"), QStringLiteral("نوع تفضیلی"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"),
                  fClrPermitOwnersCondition(), false, 0, 0, false);
    list.ConfigForm(500);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    vOwnerKind = list.ADO_MultiList->value(QStringLiteral("StateFormal")).toInt();
    vOwnerId = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_CodeOwner->setText(list.ADO_MultiList->asString(QStringLiteral("CodeFormal")));
    MyEdit_NameOwner->setText(list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
}

bool TForm_Clr_InternalTransitPermit::fFillItem(const QString &field, const QString &text)
{
    ClrPermitItem item;
    const bool found = fClrPermitItem(field == QLatin1String("NameObject"), text, &item);
    // The row's quantity is in the item's main unit.
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("DefineObjectId"), found ? item.recNo : QVariant());
    ADO_Exportation.setValue(QStringLiteral("CodeObject"), found ? item.code : QVariant(text));
    ADO_Exportation.setValue(QStringLiteral("NameObject"), found ? item.name : QVariant());
    ADO_Exportation.setValue(QStringLiteral("DefineScrupleId"), found ? item.unit : QVariant());
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), found ? item.unitName : QVariant());
    ADO_Exportation.post();
    return found;
}

void TForm_Clr_InternalTransitPermit::pCellEdited(int column)
{
    if (!fEditing()) return;
    if (column == ColCodeObject || column == ColNameObject) {
        const QString field =
            column == ColCodeObject ? QStringLiteral("CodeObject") : QStringLiteral("NameObject");
        const QString text = ADO_Exportation.asString(field).trimmed();
        if (!text.isEmpty() && fFillItem(field, text)) MyDBGrid_Exportation->SetSelectedIndex(ColPriValue);
    }
    pManageLock();
}

void TForm_Clr_InternalTransitPermit::pShowList()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    TForm_MultiList list(this);
    list.ColumnClear();
    const auto columnAdd = [&](const char *field, const QString &caption, const char *width) {
        list.ColumnAdd(QLatin1String(field), caption, QLatin1String(width), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("50"));
    };
    if (column == ColCodeObject || column == ColNameObject) {
        const QStringList codes = fPickWeighedItems(column == ColNameObject);
        if (codes.isEmpty()) return;
        const int first = ADO_Exportation.recNo();
        for (int i = 0; i < codes.size(); ++i) {
            if (i > 0) pAppendRow();
            fFillItem(QStringLiteral("CodeObject"), codes[i]);
        }
        if (!codes.isEmpty()) ADO_Exportation.setRecNo(first);
        pManageLock();
        return;
    }
    // The row's currency, receiving warehouse or that warehouse's physical place.
    struct Pick
    {
        const char *table, *key, *name, *title;
    };
    Pick pick;
    QString condition;
    QVariantList values;
    if (column == ColNameValuta)
        pick = {"Tbl_Acc_DefineValuta", "DefineValutaId", "NameValuta", "لیست ارزها"};
    else if (column == ColNameCellar)
        pick = {"Tbl_Clr_DefineCellar", "DefineCellarId", "NameCellar", "لیست انبارها"};
    else if (column == ColNamePhysical &&
             ADO_Exportation.value(QStringLiteral("DefineCellarId")).toInt() != 0) {
        pick = {"Tbl_Clr_PhysicalPlace", "PhysicalPlaceId", "NamePhysical", "لیست محل های فیزیکی"};
        condition = fClrCellarPlacesCondition();
        values << ADO_Exportation.value(QStringLiteral("DefineCellarId"));
    } else {
        return;
    }
    columnAdd(pick.name, QStringLiteral("عنوان"), "250");
    list.FormInit(QLatin1String(pick.table), QString::fromUtf8(pick.title), condition, values, false, 0, 0,
                  false);
    list.ConfigForm(350);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QLatin1String(pick.key), list.ADO_MultiList->value(QStringLiteral("RecNo")));
    ADO_Exportation.setValue(QLatin1String(pick.name), list.ADO_MultiList->value(QLatin1String(pick.name)));
    if (column == ColNameCellar) {
        // Another warehouse's place no longer fits.
        ADO_Exportation.setValue(QStringLiteral("PhysicalPlaceId"), QVariant());
        ADO_Exportation.setValue(QStringLiteral("NamePhysical"), QVariant());
    }
    ADO_Exportation.post();
}

bool TForm_Clr_InternalTransitPermit::fMoveState(qint64 key, int action)
{
    return fClrMovePermitState(key, action);
}

void pRegisterInternalTransitPermitForm()
{
    Registry::pRegisterFormClass<TForm_Clr_InternalTransitPermit>("TForm_Clr_InternalTransitPermit");
}
