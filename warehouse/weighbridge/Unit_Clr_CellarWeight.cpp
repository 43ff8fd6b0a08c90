#include "weighbridge/Unit_Clr_CellarWeight.h"
#include "weighbridge/Unit_Clr_CellarWeightData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "text/Unit_Numbers.h"
#include "weighbridge/Unit_Clr_Carrier.h"
#include "weighbridge/Unit_Clr_GridColumns.h"
#include "weighbridge/Unit_Clr_SelectBascule.h"
#include "weighbridge/Unit_Clr_WeightData.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QStringList BaseNames{QStringLiteral("برگ ارسال"), QStringLiteral("ساير ورودي"),
                            QStringLiteral("حواله فروش"), QStringLiteral("ساير خروجي"),
                            QStringLiteral("درخواست کالا")};
const QStringList TransportNames{QStringLiteral("کاميون"), QStringLiteral("وانت"), QStringLiteral("تريلي"),
                                 QStringLiteral("هواپيما"), QStringLiteral("قطار")};

QLabel *fLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

TMyEdit *fEdit(const char *name, QWidget *parent, int maxLength = 50)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox *fList(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}
} // namespace

TForm_Clr_CellarWeight::TForm_Clr_CellarWeight(QWidget *parent)
    : TForm_Clr_WeighbridgeDocument("Form_Clr_CellarWeight", QStringLiteral("توزين"), QStringLiteral("RecNo"),
                                    parent)
{
    QWidget *entry = vEntryPage;
    vFullDesCaption = QStringLiteral("توضیحات اسناد توزین");
    MyEdit_DocumentNo = fEdit("MyEdit_DocumentNo", entry, 9);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentDate = fEdit("MyEdit_DocumentDate", entry, 10);
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    StaticText_Issuant = fLabel(QString(), entry);
    StaticText_Seconder = fLabel(QString(), entry);
    StaticText_Status = fLabel(QString(), entry);
    StaticText_Status->setObjectName(QStringLiteral("StaticText_Status"));
    MyEdit_CodeFormal = fEdit("MyEdit_CodeFormal", entry, 30);
    MyEdit_NameFormal = fEdit("MyEdit_NameFormal", entry, 200);
    MyEdit_NameFormal->setReadOnly(true);
    MyEdit_NameFormal->setFocusPolicy(Qt::NoFocus);
    BitBtn_SelectFormal = fPickerButton("BitBtn_SelectFormal", entry);
    ComboBox_Base = fList("ComboBox_Base", BaseNames, entry);
    ComboBox_Transport = fList("ComboBox_Transport", TransportNames, entry);
    MyEdit_Plaque = fEdit("MyEdit_Plaque", entry);
    ComboBox_Company =
        fList("ComboBox_Company", {QStringLiteral("متفرقه"), QStringLiteral("ثبت شده")}, entry);
    MyEdit_NameCompany = fEdit("MyEdit_NameCompany", entry);
    BitBtn_SelectCompany = fPickerButton("BitBtn_SelectCompany", entry);
    MyEdit_NameEmployee = fEdit("MyEdit_NameEmployee", entry);
    BitBtn_SelectEmployee = fPickerButton("BitBtn_SelectEmployee", entry);
    MyEdit_CertificateNo = fEdit("MyEdit_CertificateNo", entry);
    MyEdit_ManifestNo = fEdit("MyEdit_ManifestNo", entry);
    MyEdit_ManifestDate = fEdit("MyEdit_ManifestDate", entry, 10);
    MyEdit_ManifestDate->SetEditMode(edShamsiDate);
    MyEdit_CostCarry = fEdit("MyEdit_CostCarry", entry, 22);
    MyEdit_CostCarry->SetEditMode(edDigit);

    auto *header = new QGridLayout;
    const auto row = [&](int r, int c, const QString &caption, QWidget *w, int span = 1) {
        header->addWidget(fLabel(caption, entry), r, c);
        header->addWidget(w, r, c + 1, 1, span);
    };
    row(0, 0, QStringLiteral("شـمـاره ســـنـد"), MyEdit_DocumentNo);
    row(0, 2, QStringLiteral("تـاريـــخ سـنــــد"), MyEdit_DocumentDate);
    row(0, 4, QStringLiteral("وضــعـيـت"), StaticText_Status);
    row(1, 0, QStringLiteral("صادر کننده"), StaticText_Issuant);
    row(1, 2, QStringLiteral("تاييد کننده"), StaticText_Seconder);
    row(1, 4, QStringLiteral("نوع استفاده"), ComboBox_Base);
    row(2, 0, QStringLiteral("طرف مقابل :"), MyEdit_CodeFormal);
    header->addWidget(MyEdit_NameFormal, 2, 2, 1, 3);
    header->addWidget(BitBtn_SelectFormal, 2, 5);
    row(3, 0, QStringLiteral("وسيله حمل"), ComboBox_Transport);
    row(3, 2, QStringLiteral("شماره وسيله"), MyEdit_Plaque);
    row(3, 4, QStringLiteral("شرکت حمل"), ComboBox_Company);
    row(4, 0, QStringLiteral("نام شرکت حمل"), MyEdit_NameCompany);
    header->addWidget(BitBtn_SelectCompany, 4, 2);
    row(4, 3, QStringLiteral("نام راننده"), MyEdit_NameEmployee);
    header->addWidget(BitBtn_SelectEmployee, 4, 5);
    row(5, 0, QStringLiteral("شماره گواهينامه"), MyEdit_CertificateNo);
    row(5, 2, QStringLiteral("شماره بارنامه"), MyEdit_ManifestNo);
    row(5, 4, QStringLiteral("تاريخ بارنامه"), MyEdit_ManifestDate);
    row(6, 0, QStringLiteral("هزينه حمل"), MyEdit_CostCarry);

    MyDBGrid_Exportation = new TMyDBGrid(entry);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    pAddColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                       {"AdvertNo", QStringLiteral("شماره عطف")},
                                       {"CodeObject", QStringLiteral("کد کالا")},
                                       {"NameObject", QStringLiteral("نام کالا")},
                                       {"FirstWeight", QStringLiteral("وزن با بار")},
                                       {"LastWeight", QStringLiteral("وزن بدون بار")},
                                       {"NameScruple", QStringLiteral("واحد سنجش")},
                                       {"NetWeight", QStringLiteral("مقدار توزين")},
                                       {"LessWeight", QStringLiteral("مقدار افت")},
                                       {"Des", QStringLiteral("توضيحات")},
                                       {"SerialObject", QStringLiteral("ویژگی کالا")}});
    for (int c : {ColCodeObject, ColNameObject, ColFirstWeight, ColLastWeight})
        MyDBGrid_Exportation->Columns().Items(c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // Gross and tare keep their reading button; the others show their thousands.
    for (int c : {ColNetWeight, ColLessWeight})
        MyDBGrid_Exportation->Columns().Items(c)->SetUseSaparator(true);

    // Under the rows: the base document's quantities and the warehouse documents of the current row.
    auto *basePanel = new QGridLayout;
    basePanel->addWidget(fLabel(QStringLiteral("مشخصات سند مبنا "), entry), 0, 0, 1, 8);
    const auto baseField = [&](int r, int c, const QString &caption) {
        auto *value = fLabel(QString(), entry);
        basePanel->addWidget(fLabel(caption, entry), r, c);
        basePanel->addWidget(value, r, c + 1);
        return value;
    };
    Label_BaseNo = baseField(1, 0, QStringLiteral("شماره سند"));
    Label_BaseDate = baseField(1, 2, QStringLiteral("تاريخ سند"));
    Label_BaseQty = baseField(1, 4, QStringLiteral("مقدار"));
    Label_BaseScruple = baseField(1, 6, QStringLiteral("واحد سنجش"));
    Label_BaseInBascule = baseField(2, 0, QStringLiteral("مقدار به واحد باسکول"));
    Label_Weighed = baseField(2, 2, QStringLiteral("مقدار توزين شده"));
    Label_NotWeighed = baseField(2, 4, QStringLiteral("مقدار توزين نشده"));
    Label_Weighed->setObjectName(QStringLiteral("Label_Weighed"));
    Label_NotWeighed->setObjectName(QStringLiteral("Label_NotWeighed"));
    MyDBGrid_CellarDocument = new TMyDBGrid(entry);
    MyDBGrid_CellarDocument->setObjectName(QStringLiteral("MyDBGrid_CellarDocument"));
    MyDBGrid_CellarDocument->SetReadOnly(true);
    pAddColumns(MyDBGrid_CellarDocument, {{"DocumentNo", QStringLiteral("شماره سند")},
                                          {"DocumentDate", QStringLiteral("تاريخ سند")},
                                          {"NameKind", QStringLiteral("نوع سند")},
                                          {"Value", QStringLiteral("مقدار")}});
    MyDBGrid_CellarDocument->setMaximumHeight(90);
    ADO_CellarDocument.setSql(fClrWeightCellarDocumentsSql());
    MyDBGrid_CellarDocument->SetDataSource(&ADO_CellarDocument);
    auto *bottom = new QHBoxLayout;
    basePanel->setAlignment(Qt::AlignTop);
    bottom->addLayout(basePanel);
    auto *cellarPanel = new QVBoxLayout;
    cellarPanel->addWidget(fLabel(QStringLiteral("اطلاعات سند انبار"), entry));
    cellarPanel->addWidget(MyDBGrid_CellarDocument);
    bottom->addLayout(cellarPanel, 1);

    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addLayout(bottom);

    pAddColumns(MyDBGrid_ListDocument, {{"DocumentNo", QStringLiteral("شماره")},
                                        {"DocumentDate", QStringLiteral("تاريخ")},
                                        {"Base", QStringLiteral("نوع سند مبنا")},
                                        {"Status", QStringLiteral("وضعيت")},
                                        {"FormalName", QStringLiteral("طرف مقابل")},
                                        {"Issuant", QStringLiteral("صادر کننده")},
                                        {"Seconder", QStringLiteral("تاييد کننده")}});
    AclSpecial = fAddAction("AclSpecial", QStringLiteral("ویژگی"), [this] { AclSpecialExecute(); });
    // Each print button opens the menu of the two layouts; the action itself prints the tickets.
    const auto print = [this](bool base, int mode) {
        if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
        pPrint(base, mode);
    };
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [print] { print(false, 2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(false, 3); });
    for (QAction *action : {AclPrintPreview, AclPrintSetup}) {
        const int mode = action == AclPrintPreview ? 2 : 3;
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("چاپ اسناد توزين"), this, [print, mode] { print(false, mode); });
        menu->addAction(QStringLiteral("چاپ اسناد مبنا"), this, [print, mode] { print(true, mode); });
        action->setMenu(menu);
    }
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this, [this] { pButtonClicked(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew,     AclEdit,   AclOk,           AclUndo,       AclDelete, AclInsert,
                         AclDel,     AclConf,   AclReConf,       AclTerminate,  AclReturn, AclFullDes,
                         AclSpecial, AclFilter, AclPrintPreview, AclPrintSetup, AclFirst,  AclBack,
                         AclNext,    AclLast,   AclExit});
    for (QAction *action : {AclPrintPreview, AclPrintSetup})
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    Form_SelectBascule = new TForm_Clr_SelectBascule(this);
    connect(Form_SelectBascule, &TForm_Clr_SelectBascule::weightAccepted, this,
            &TForm_Clr_CellarWeight::pTakeWeight);

    ADO_Exportation.setSql(fClrWeightRowsSql());
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] {
        pRowMoved();
        pApplyEditable();
        pManageBottom();
    });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { pCellEdited(MyDBGrid_Exportation->SelectedIndex()); });
    connect(ComboBox_Base, &QComboBox::activated, this, [this] { pBaseChanged(); });
    connect(ComboBox_Company, &QComboBox::currentIndexChanged, this, [this] {
        pFindCarrier();
        pManageLock();
    });
    connect(MyEdit_CodeFormal, &QLineEdit::textEdited, this, [this] { pFindFormal(); });
    connect(MyEdit_NameCompany, &QLineEdit::textEdited, this, [this] { pFindCarrier(); });
    connect(MyEdit_NameEmployee, &QLineEdit::textEdited, this, [this] { pFindCarrier(); });
    connect(BitBtn_SelectFormal, &QToolButton::clicked, this, [this] { pSelectFormal(); });
    connect(BitBtn_SelectCompany, &QToolButton::clicked, this, [this] { pSelectCompany(); });
    connect(BitBtn_SelectEmployee, &QToolButton::clicked, this, [this] { pSelectEmployee(); });

    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeFormal, BitBtn_SelectFormal,
                     ComboBox_Base, ComboBox_Transport, MyEdit_Plaque, ComboBox_Company, MyEdit_NameCompany,
                     BitBtn_SelectCompany, MyEdit_NameEmployee, BitBtn_SelectEmployee, MyEdit_CertificateNo,
                     MyEdit_ManifestNo, MyEdit_ManifestDate, MyEdit_CostCarry});
    addBrowseControls({MyDBGrid_ListDocument});
    vLineFields = QStringList{QStringLiteral("DRecNo"),      QStringLiteral("RecNoAdvert"),
                              QStringLiteral("RNObject"),    QStringLiteral("RNScruple"),
                              QStringLiteral("FirstWeight"), QStringLiteral("LastWeight"),
                              QStringLiteral("LessWeight"),  QStringLiteral("Des"),
                              QStringLiteral("SpecialLink"), QStringLiteral("RNBarCode")};
    setDocument(&ADO_ListDocument, &ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"),
                QString());
    vRows = &ADO_Exportation;
    vDocuments = &ADO_ListDocument;
    MyDBGrid_ListDocument->SetDataSource(&ADO_ListDocument);
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    connect(&ADO_ListDocument, &DataSet::currentChanged, this, [this] { pManageLock(); });
    resize(1200, 700);
}

void TForm_Clr_CellarWeight::showEvent(QShowEvent *event)
{
    if (!ADO_ListDocument.isOpen()) {
        vKiloName = fClrKiloName();
        pReadList(0);
        PageControl->setCurrentIndex(1);
    }
    TDocumentFormBase::showEvent(event);
}

void TForm_Clr_CellarWeight::pReadList(int recNo)
{
    try {
        ADO_ListDocument.close();
        QVariantList values{Session.CompanyCode, Session.FiscalYearStart};
        values += vSearchValues;
        ADO_ListDocument.setSql(fClrWeightListSql().arg(vSearch), values);
        ADO_ListDocument.open();
        if (recNo == 0 || !ADO_ListDocument.locate({QStringLiteral("RecNo")}, {recNo}))
            ADO_ListDocument.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}

QVariantMap TForm_Clr_CellarWeight::fHeaderValues()
{
    return {{QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().toInt()},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("IndexBase"), ComboBox_Base->currentIndex() + 1},
            {QStringLiteral("RefFormal"), vRefFormal},
            {QStringLiteral("FullDes"), vFullDes}};
}

void TForm_Clr_CellarWeight::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageLock();
}

void TForm_Clr_CellarWeight::pDropRowSpecials()
{
    // The sets given to the rows of the ticket shown before are not this ticket's.
    pClrDropWeightRowSpecials();
}

void TForm_Clr_CellarWeight::AclFetchExecute()
{
    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
    pDropRowSpecials();
    const DataSet &h = ADO_ListDocument;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    vVersion = h.value(RecordVersionColumn);
    vState = h.value(QStringLiteral("IndexStatus")).toInt();
    vRefFormal = h.value(QStringLiteral("RefFormal")).toInt();
    vFullDes = h.asString(QStringLiteral("FullDes"));
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_Status->setText(h.asString(QStringLiteral("Status")));
    MyEdit_CodeFormal->setText(h.asString(QStringLiteral("FormalCode")));
    MyEdit_NameFormal->setText(h.asString(QStringLiteral("FormalName")));
    vBase = std::max(0, h.value(QStringLiteral("IndexBase")).toInt() - 1);
    ComboBox_Base->setCurrentIndex(vBase);
    ComboBox_Transport->setCurrentIndex(h.value(QStringLiteral("IndexTransport")).toInt());
    MyEdit_Plaque->setText(h.asString(QStringLiteral("Plaque")));
    {
        const QSignalBlocker block(ComboBox_Company);
        ComboBox_Company->setCurrentIndex(h.value(QStringLiteral("IndexCompany")).toInt() == 1 ? 1 : 0);
    }
    MyEdit_NameCompany->setText(h.asString(QStringLiteral("FullCompany")));
    MyEdit_NameEmployee->setText(h.asString(QStringLiteral("FullEmployee")));
    vRNCompany = h.value(QStringLiteral("RNCompany")).toInt();
    vRNEmployee = h.value(QStringLiteral("RNEmployee")).toInt();
    MyEdit_CertificateNo->setText(h.asString(QStringLiteral("CertificateNo")));
    MyEdit_ManifestNo->setText(h.asString(QStringLiteral("ManifestNo")));
    MyEdit_ManifestDate->setText(h.asString(QStringLiteral("ManifestDate")));
    MyEdit_CostCarry->setText(
        fFormatThousands(Money::fromText(h.asString(QStringLiteral("CostCarry"))).value_or(Money())));
    pManageLock();
}

void TForm_Clr_CellarWeight::AclClearExecute()
{
    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
    pDropRowSpecials();
    vRecNo = vState = vRefFormal = vRNCompany = vRNEmployee = vBase = 0;
    vVersion = QVariant();
    vFullDes.clear();
    for (TMyEdit *edit : {MyEdit_DocumentNo, MyEdit_CodeFormal, MyEdit_NameFormal, MyEdit_Plaque,
                          MyEdit_NameCompany, MyEdit_NameEmployee, MyEdit_CertificateNo, MyEdit_ManifestNo,
                          MyEdit_ManifestDate, MyEdit_CostCarry})
        edit->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Seconder->clear();
    StaticText_Status->clear();
    ComboBox_Base->setCurrentIndex(0);
    ComboBox_Transport->setCurrentIndex(0);
    {
        const QSignalBlocker block(ComboBox_Company);
        ComboBox_Company->setCurrentIndex(0);
    }
    pManageLock();
}

void TForm_Clr_CellarWeight::AclNewExecute()
{
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pAppendRow();
    PageControl->setCurrentIndex(0);
    MyEdit_DocumentDate->setFocus();
}

void TForm_Clr_CellarWeight::AclEditExecute()
{
    if (vRecNo == 0) return;
    const QString locked = WeightData::fLocked(vRecNo);
    if (!locked.isEmpty()) {
        pMsgError(locked);
        return;
    }
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    PageControl->setCurrentIndex(0);
    if (ADO_Exportation.isEmpty()) pAppendRow();
}

void TForm_Clr_CellarWeight::AclDeleteExecute()
{
    if (vRecNo == 0) return;
    const QString locked = WeightData::fLocked(vRecNo);
    if (!locked.isEmpty()) {
        pMsgError(locked);
        return;
    }
    TDocumentFormBase::AclDeleteExecute();
}

void TForm_Clr_CellarWeight::AclOkExecute()
{
    // The save goes to the row the server refuses, whatever row is current.
    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
    TDocumentFormBase::AclOkExecute();
}

void TForm_Clr_CellarWeight::pSave()
{
    ADO_Exportation.checkBrowseMode();
    QList<QVariantMap> lines;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : vLineFields)
            line.insert(field, ADO_Exportation.valueAt(row, field));
        if (line.value(QStringLiteral("DRecNo")).isNull()) line.insert(QStringLiteral("DRecNo"), 0);
        lines << line;
    }
    // A typed carrier keeps no keys, whatever was picked before.
    const bool registered = ComboBox_Company->currentIndex() == 1;
    const QVariantMap carry{{QStringLiteral("IndexCompany"), registered ? 1 : 0},
                            {QStringLiteral("RNCompany"), registered ? vRNCompany : 0},
                            {QStringLiteral("RNEmployee"), registered ? vRNEmployee : 0},
                            {QStringLiteral("NameCompany"), MyEdit_NameCompany->text().trimmed()},
                            {QStringLiteral("NameEmployee"), MyEdit_NameEmployee->text().trimmed()},
                            {QStringLiteral("IndexTransport"), ComboBox_Transport->currentIndex()},
                            {QStringLiteral("Plaque"), MyEdit_Plaque->text().trimmed()},
                            {QStringLiteral("CertificateNo"), MyEdit_CertificateNo->text().trimmed()},
                            {QStringLiteral("ManifestNo"), MyEdit_ManifestNo->text().trimmed()},
                            {QStringLiteral("ManifestDate"), MyEdit_ManifestDate->text().trimmed()},
                            {QStringLiteral("CostCarry"), fStrToMoney(MyEdit_CostCarry->text()).toString()}};
    QVariantMap header = fHeaderValues();
    header.insert(QStringLiteral("RecNo"), vNew ? 0 : vRecNo);
    if (!vNew) header.insert(QStringLiteral("RecordVersion"), vVersion);
    try {
        vRecNo = WeightData::fSave(header, lines, carry);
        // What this save wrote is what the window now shows: its next edit starts from here.
        vVersion = fRecordVersion(QStringLiteral("clr.weight"), {QString::number(vRecNo)});
    } catch (const CellarDocumentRefused &refused) {
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
    pSetSavedKey(vRecNo);
}

void TForm_Clr_CellarWeight::pDelete()
{
    WeightData::pDelete(vRecNo);
}

void TForm_Clr_CellarWeight::pManageLock()
{
    const bool editing = fEditing();
    bool hasItem = false;
    for (int row = 0; row < ADO_Exportation.recordCount() && !hasItem; ++row)
        hasItem = ADO_Exportation.valueAt(row, QStringLiteral("RNObject")).toInt() != 0;
    // The basis and the party are chosen before the first item.
    ComboBox_Base->setEnabled(editing && !hasItem);
    MyEdit_CodeFormal->setEnabled(editing && !hasItem);
    BitBtn_SelectFormal->setEnabled(editing && !hasItem);
    const bool registered = ComboBox_Company->currentIndex() == 1;
    BitBtn_SelectCompany->setEnabled(editing && registered);
    BitBtn_SelectEmployee->setEnabled(editing && registered);
    MyEdit_DocumentNo->setReadOnly(!editing || fAutomaticNumbering());
    pManageCommonLock();
    pApplyEditable();
}

void TForm_Clr_CellarWeight::pApplyEditable()
{
    const bool editing = fEditing();
    const int base = ComboBox_Base->currentIndex() + 1;
    const bool picked = base == 3 || base == 5;
    const bool hasItem =
        ADO_Exportation.isOpen() && ADO_Exportation.value(QStringLiteral("RNObject")).toInt() != 0;
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    columns.Items(ColAdvertNo)
        ->Title()
        .SetCaption(picked ? BaseNames.at(base - 1) : QStringLiteral("شماره عطف"));
    columns.Items(ColAdvertNo)
        ->SetButtonStyle(picked ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsAuto);
    for (int i = 0; i < columns.Count(); ++i) {
        bool editable = false;
        if (editing) {
            if (i == ColCodeObject || i == ColNameObject)
                editable = !picked;
            else if (i == ColFirstWeight || i == ColLastWeight || i == ColLessWeight || i == ColDes)
                editable = hasItem;
        }
        columns.Items(i)->SetReadOnly(!editable);
    }
}

void TForm_Clr_CellarWeight::pBaseChanged()
{
    // Changed only before the first item; any other click keeps the basis chosen.
    bool hasItem = false;
    for (int row = 0; row < ADO_Exportation.recordCount() && !hasItem; ++row)
        hasItem = ADO_Exportation.valueAt(row, QStringLiteral("RNObject")).toInt() != 0;
    if (!fEditing() || hasItem) {
        ComboBox_Base->setCurrentIndex(vBase);
        return;
    }
    vBase = ComboBox_Base->currentIndex();
    pApplyEditable();
}

void TForm_Clr_CellarWeight::pFindFormal()
{
    vRefFormal = 0;
    MyEdit_NameFormal->clear();
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty()) return;
    QSqlQuery q = fClrWeightFormal(code);
    if (q.next()) {
        vRefFormal = q.value(0).toInt();
        MyEdit_NameFormal->setText(q.value(1).toString());
    }
}

void TForm_Clr_CellarWeight::pSelectFormal()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("TypeFormal"), QStringLiteral("نوع تفضیلی"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"),
                  fClrWeighedPartiesCondition(), false, 0, 0, false);
    list.ConfigForm(600);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    MyEdit_CodeFormal->setText(list.ADO_MultiList->asString(QStringLiteral("CodeFormal")));
    pFindFormal();
}

void TForm_Clr_CellarWeight::pFindCarrier()
{
    vRNCompany = vRNEmployee = 0;
    if (ComboBox_Company->currentIndex() != 1) return;
    vRNCompany = Carrier::fCompanyKey(MyEdit_NameCompany->text());
    vRNEmployee = Carrier::fEmployeeKey(vRNCompany, MyEdit_NameEmployee->text());
}

void TForm_Clr_CellarWeight::pSelectCompany()
{
    const QString name = Carrier::fPickCompany(this);
    if (name.isEmpty()) return;
    MyEdit_NameCompany->setText(name);
    pFindCarrier();
}

void TForm_Clr_CellarWeight::pSelectEmployee()
{
    pFindCarrier();
    const QString name = Carrier::fPickEmployee(this, vRNCompany, QStringLiteral("لیست کارمندان"));
    if (name.isEmpty()) return;
    MyEdit_NameEmployee->setText(name);
    pFindCarrier();
}

void TForm_Clr_CellarWeight::pNewRowValues(DataSet &row)
{
    row.setValue(QStringLiteral("DRecNo"), 0);
    // A new row's special sets are attached by a number of its own until the save gives it a key.
    row.setValue(QStringLiteral("SpecialLink"), --vNewLink);
    vCurrentLink = vNewLink;
    row.setValue(QStringLiteral("RNScruple"), 100);
    row.setValue(QStringLiteral("NameScruple"), vKiloName);
    row.setValue(QStringLiteral("NetWeight"), 0);
    row.setValue(QStringLiteral("FinalWeight"), 0);
    const int base = ComboBox_Base->currentIndex() + 1;
    MyDBGrid_Exportation->SetSelectedIndex(base == 3 || base == 5 ? ColAdvertNo : ColCodeObject);
}

bool TForm_Clr_CellarWeight::fFillRowFromItem(const QString &field, const QString &text)
{
    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
    // The item by its exact code or name, among those kept in a storage place; an empty code looks for "0".
    const bool byName = field == QLatin1String("NameObject");
    QSqlQuery q = fClrWeighedItem(byName, text);
    const bool found = q.next();
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNObject"), found ? q.value(0) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("CodeObject"),
                             found ? q.value(1) : QVariant(byName ? QString() : text));
    ADO_Exportation.setValue(QStringLiteral("NameObject"),
                             found ? q.value(2) : QVariant(byName ? text : QString()));
    ADO_Exportation.setValue(QStringLiteral("PriScruple"), found ? q.value(3) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("ForScruple"), found ? q.value(4) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("Each"), found ? q.value(5) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("Equal"), found ? q.value(6) : QVariant());
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), 100);
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), vKiloName);
    // The attribute text follows the sets the item is given now (the save works it out again).
    ADO_Exportation.setValue(QStringLiteral("SerialObject"), QVariant());
    ADO_Exportation.post();
    // The item's first barcode in the weighing unit.
    QVariant barcodeKey, barcode;
    if (found) {
        QSqlQuery b = fClrKiloBarcode(q.value(0), vKiloName);
        if (b.next()) {
            barcodeKey = b.value(0);
            barcode = b.value(1);
        }
    }
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNBarCode"), barcodeKey);
    ADO_Exportation.setValue(QStringLiteral("BarCode"), barcode);
    ADO_Exportation.post();
    return found;
}

void TForm_Clr_CellarWeight::pCellEdited(int column)
{
    if (!fEditing()) return;
    if (column == ColCodeObject || column == ColNameObject) {
        const QString field =
            column == ColCodeObject ? QStringLiteral("CodeObject") : QStringLiteral("NameObject");
        const QString text = ADO_Exportation.asString(field).trimmed();
        // A cleared code or name leaves the row without its item.
        if (fFillRowFromItem(field, text)) {
            pRowSpecials(true);
            MyDBGrid_Exportation->SetSelectedIndex(ColFirstWeight);
        }
    } else if (column == ColFirstWeight || column == ColLastWeight || column == ColLessWeight) {
        pRecomputeNet();
    }
    pManageLock();
    pManageBottom();
}

void TForm_Clr_CellarWeight::pRecomputeNet()
{
    if (ADO_Exportation.isEmpty()) return;
    const DataSet &r = ADO_Exportation;
    try {
        const WeightNet net = WeightData::fNet(
            r.asString(QStringLiteral("FirstWeight")), r.asString(QStringLiteral("LastWeight")),
            r.asString(QStringLiteral("LessWeight")), r.value(QStringLiteral("RNScruple")).toInt(),
            r.value(QStringLiteral("RNObject")).toInt());
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("NetWeight"), net.NetWeight.toString());
        ADO_Exportation.setValue(QStringLiteral("FinalWeight"), net.FinalWeight.toString());
        ADO_Exportation.setValue(QStringLiteral("PriWeight"), net.PriWeight.toString());
        ADO_Exportation.setValue(QStringLiteral("ForWeight"), net.ForWeight.toString());
        ADO_Exportation.post();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Clr_CellarWeight::fItemHasRowSpecials(int item)
{
    return fClrItemHasRowSpecials(item);
}

void TForm_Clr_CellarWeight::AclSpecialExecute()
{
    if (ADO_Exportation.isEmpty() || ADO_Exportation.value(QStringLiteral("RNObject")).toInt() == 0) return;
    if (!fItemHasRowSpecials(ADO_Exportation.value(QStringLiteral("RNObject")).toInt())) return;
    if (!fEditing() && ADO_Exportation.asString(QStringLiteral("SerialObject")).isEmpty() &&
        !fClrWeightRowHasSpecials(ADO_Exportation.value(QStringLiteral("DRecNo")).toInt())) {
        pMsgError(QStringLiteral("برای ردیف جاری ویژگی وارد نشده است"));
        return;
    }
    pRowSpecials(false);
}

void TForm_Clr_CellarWeight::pRowSpecials(bool entered)
{
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0 || (entered && !fItemHasRowSpecials(item))) return;
    const int row = ADO_Exportation.recNo();
    const int stored = ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    // A group in single-row mode takes its one set in the strip.
    const bool singleRow = fClrSingleRowSpecials(item);
    std::unique_ptr<TForm_Clr_DetailDocumentSpecial> owned =
        singleRow ? std::make_unique<TForm_Clr_DetailDocumentSpecial_SingleRow1>(this)
                  : std::make_unique<TForm_Clr_DetailDocumentSpecial>(this);
    TForm_Clr_DetailDocumentSpecial &form = *owned;
    // A ticket row has no warehouse; its sets are typed (kind 1164 issues nothing from stock).
    form.pManagerForm(
        3, QString::number(item), QStringLiteral("1164"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), ADO_Exportation.asString(QStringLiteral("NameObject")),
        ADO_Exportation.asString(QStringLiteral("CodeObject")), false, QStringLiteral("0"),
        stored > 0 ? 2 : 0, stored, 0, ADO_Exportation.value(QStringLiteral("SpecialLink")).toInt(), 0,
        ADO_Exportation.asString(QStringLiteral("SerialObject")), QString::number(item), QString(), QString(),
        0, 0);
    form.vRecNoAdvert = QStringLiteral("0");
    form.vAdvertClr = QStringLiteral("Request");
    // Seen only, unless the ticket is being edited.
    form.BitBtn_OkAndPost->setEnabled(fEditing());
    fShowFormModal(form);
    // Not confirmed: a stored row keeps its stored values, whatever the window was shown.
    if (!form.FNotSaveInTableSpecial && stored > 0)
        pClrDropWeightRowSpecials(ADO_Exportation.value(QStringLiteral("SpecialLink")));
    if (!form.FNotSaveInTableSpecial || !fEditing()) return;
    ADO_Exportation.setRecNo(row);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("SerialObject"), form.vSerialObject);
    ADO_Exportation.post();
}

void TForm_Clr_CellarWeight::pTakeWeight(const Money &weight, int scrupleRecNo)
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    const bool gross = MyDBGrid_Exportation->SelectedIndex() == ColFirstWeight;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(gross ? QStringLiteral("FirstWeight") : QStringLiteral("LastWeight"),
                             weight.isZero() ? QString() : weight.toString());
    ADO_Exportation.setValue(QStringLiteral("RNScruple"),
                             scrupleRecNo == 0 ? QVariant() : QVariant(scrupleRecNo));
    ADO_Exportation.post();
    pRecomputeNet();
}

void TForm_Clr_CellarWeight::pButtonClicked()
{
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (!fEditing()) return;
    if (column == ColFirstWeight || column == ColLastWeight) {
        if (ADO_Exportation.value(QStringLiteral("RNObject")).toInt() == 0) return;
        Form_SelectBascule->exec();
        return;
    }
    pShowList();
}

void TForm_Clr_CellarWeight::pShowList()
{
    const int column = MyDBGrid_Exportation->SelectedIndex();
    const int base = ComboBox_Base->currentIndex() + 1;
    if (fEditing() && base == 5 && column == ColAdvertNo) return pSelectRequest();
    if (fEditing() && base == 3 && column == ColAdvertNo) return pSelectSale();
    if (!fEditing() || base == 3 || base == 5 || (column != ColCodeObject && column != ColNameObject)) return;
    const QStringList codes = fPickWeighedItems(column == ColNameObject, fClrObjectSpecialsOn());
    if (codes.isEmpty()) return;
    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) pAppendRow();
        // Only one item chosen is given its attribute values at once.
        if (fFillRowFromItem(QStringLiteral("CodeObject"), codes[i]) && codes.size() == 1) pRowSpecials(true);
    }
    if (!codes.isEmpty()) ADO_Exportation.setRecNo(first);
    MyDBGrid_Exportation->SetSelectedIndex(ColFirstWeight);
    pManageLock();
}

void TForm_Clr_CellarWeight::pSelectRequest()
{
    // Confirmed request rows with something left, dated by the ticket's date, not delivered without a
    // weighing; the party's own when the ticket has one.
    TForm_MultiList list(this);
    list.ColumnClear();
    const std::pair<const char *, QString> columns[] = {{"DocumentNo", QStringLiteral("شماره")},
                                                        {"RqstDate", QStringLiteral("تاریخ درخواست")},
                                                        {"DocumentDate", QStringLiteral("تاریخ تایید")},
                                                        {"CodeObject", QStringLiteral("کد کالا")},
                                                        {"NameObject", QStringLiteral("عنوان کالا")},
                                                        {"NameScruple", QStringLiteral("واحد سنجش")},
                                                        {"Value", QStringLiteral("مقدار")},
                                                        {"Debris", QStringLiteral("مانده")},
                                                        {"DNameFormal", QStringLiteral("طرف مقابل")}};
    for (const auto &[field, caption] : columns)
        list.ColumnAdd(QLatin1String(field), caption, QStringLiteral("100"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("50"));
    const SqlStatement condition = fClrWeightRequestCondition(MyEdit_DocumentDate->text(), vRefFormal);
    list.FormInit(QStringLiteral("Clr.View_DebrisWeight T1"), QStringLiteral("لیست ") + BaseNames.at(4),
                  condition.sql, condition.values, true, 0, 0, false);
    list.ConfigForm(std::max(400, width() - 20));
    if (list.exec() != QDialog::Accepted) return;
    pTakeBaseRows(list, QStringLiteral("DCodeFormal"), QStringLiteral("DCodeFormal"));
}

void TForm_Clr_CellarWeight::pSelectSale()
{
    // Confirmed goods rows of sale remittance kinds with something left, in processes that have forms, not
    // delivered without a weighing; the party's own when the ticket has one.
    if (!fClrSaleWeighing()) return;
    const int delivery = fClrSaleDelivery();
    TForm_MultiList list(this);
    list.ColumnClear();
    const QList<std::pair<QString, QString>> columns =
        fSaleBaseColumns(QStringLiteral("DebrisView"), false,
                         delivery == 1   ? QStringLiteral("vNameFormal")
                         : delivery == 2 ? QStringLiteral("SellerName")
                                         : QString());
    for (const auto &[field, caption] : columns)
        list.ColumnAdd(field, caption, QStringLiteral("100"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("50"));
    const SqlStatement condition = fClrWeightSaleCondition(MyEdit_CodeFormal->text().trimmed());
    list.FormInit(QStringLiteral("Sal.View_DebrisSalWeight T1"), QStringLiteral("لیست ") + BaseNames.at(2),
                  condition.sql, condition.values, true, 0, 0, false);
    list.ConfigForm(std::max(400, width() - 20));
    if (list.exec() != QDialog::Accepted) return;
    pTakeBaseRows(list, QStringLiteral("CodeFormal"),
                  delivery == 1   ? QStringLiteral("vCodeFormal")
                  : delivery == 2 ? QStringLiteral("SellerCode")
                                  : QString());
}

void TForm_Clr_CellarWeight::pTakeBaseRows(TForm_MultiList &list, const QString &partyField,
                                           const QString &takenPartyField)
{
    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
    const int first = ADO_Exportation.recNo();
    bool filled = false;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        const DataSet &b = *list.ADO_MultiList;
        // Rows of another party than the ticket's are passed over.
        if (!MyEdit_CodeFormal->text().trimmed().isEmpty() &&
            b.asString(partyField) != MyEdit_CodeFormal->text().trimmed())
            continue;
        if (filled) pAppendRow();
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), b.value(QStringLiteral("DRecNo")));
        ADO_Exportation.setValue(QStringLiteral("IndexAdvert"), b.value(QStringLiteral("IndexDocument")));
        ADO_Exportation.setValue(QStringLiteral("AdvertNo"), b.value(QStringLiteral("DocumentNo")));
        ADO_Exportation.setValue(QStringLiteral("RNObject"), b.value(QStringLiteral("RNObject")));
        ADO_Exportation.setValue(QStringLiteral("CodeObject"), b.value(QStringLiteral("CodeObject")));
        ADO_Exportation.setValue(QStringLiteral("NameObject"), b.value(QStringLiteral("NameObject")));
        ADO_Exportation.setValue(QStringLiteral("PriScruple"), b.value(QStringLiteral("PriScruple")));
        ADO_Exportation.setValue(QStringLiteral("ForScruple"), b.value(QStringLiteral("ForScruple")));
        // A ratio's whole part, as the rows keep it.
        ADO_Exportation.setValue(
            QStringLiteral("Each"),
            QString::number(b.asString(QStringLiteral("Each")).section(u'.', 0, 0).toLongLong()));
        ADO_Exportation.setValue(QStringLiteral("Equal"), b.value(QStringLiteral("Equal")));
        ADO_Exportation.post();
        if (MyEdit_CodeFormal->text().trimmed().isEmpty() && !takenPartyField.isEmpty()) {
            MyEdit_CodeFormal->setText(b.asString(takenPartyField));
            pFindFormal();
        }
        filled = true;
    }
    if (filled) ADO_Exportation.setRecNo(first);
    MyDBGrid_Exportation->SetSelectedIndex(ColLastWeight);
    pManageLock();
    pManageBottom();
}

void TForm_Clr_CellarWeight::pManageBottom()
{
    for (QLabel *label : {Label_BaseNo, Label_BaseDate, Label_BaseQty, Label_BaseScruple, Label_BaseInBascule,
                          Label_Weighed, Label_NotWeighed})
        label->clear();
    const DataSet &r = ADO_Exportation;
    const int base = ComboBox_Base->currentIndex() + 1;
    try {
        ADO_CellarDocument.close();
        ADO_CellarDocument.setSql(ADO_CellarDocument.sql(),
                                  {Session.CompanyCode, r.isOpen() && !r.isEmpty()
                                                            ? r.value(QStringLiteral("DRecNo")).toInt()
                                                            : 0});
        ADO_CellarDocument.open();
        if (!r.isOpen() || r.isEmpty() || (base != 3 && base != 5) ||
            r.asString(QStringLiteral("NameObject")).isEmpty())
            return;
        // The base row (a sale row, or a goods request row) with its quantity in kilograms and what stored
        // tickets weighed of it.
        QSqlQuery q = fClrWeightBaseRow(base, r.value(QStringLiteral("RecNoAdvert")).toInt());
        if (!q.next()) return;
        const auto money = [&](int column) {
            return Money::fromText(q.value(column).toString()).value_or(Money());
        };
        Label_BaseNo->setText(q.value(0).toString());
        Label_BaseDate->setText(q.value(1).toString());
        Label_BaseQty->setText(fFormatNumber(money(2)));
        Label_BaseScruple->setText(q.value(3).toString());
        Label_BaseInBascule->setText(fFormatNumber(money(4)));
        Label_Weighed->setText(fFormatNumber(money(5)));
        Label_NotWeighed->setText(fFormatNumber(money(4) - money(5)));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Clr_CellarWeight::fMoveState(qint64 key, int action)
{
    return WeightData::fSetState(int(key), WeightData::StateAction(action));
}

void TForm_Clr_CellarWeight::pAddSearchItems(TForm_Main_Filter &filter) const
{
    filter.pAddItemInt(QStringLiteral("T10.DocumentNo"), QStringLiteral("شماره توزین"));
    filter.pAddItemDate(QStringLiteral("T10.DocumentDate"), QStringLiteral("تاریخ توزین"));
    // The party is matched by its key, as the ticket keeps it.
    filter.pAddItemDBGrid(QStringLiteral("T10.RefFormal"), QStringLiteral("طرف مقابل"),
                          QStringLiteral("View_Acc_ListFormal"), fClrWeighingCounterpartsCondition(),
                          QStringLiteral("RecNo,CodeFormal,NameFormal"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    filter.pAddItemCheck(QStringLiteral("T10.IndexStatus"), QStringLiteral("وضعیت"),
                         QStringLiteral("تخلیه,بارگیری,پذیرش,اتمام توزین,تکمیل شده,اختتام"),
                         QStringLiteral("1,2,3,4,5,6"));
    filter.pAddItemDBGrid(QStringLiteral("T13.CodeObject"), QStringLiteral("کالا"),
                          QStringLiteral("Tbl_Clr_DefineObject"), {}, QStringLiteral("CodeObject,NameObject"),
                          QStringLiteral("کد,عنوان"), QStringLiteral("80,200"));
    filter.pAddItemDBGrid(QStringLiteral("T12.RNCompany"), QStringLiteral("شرکت حمل کننده"),
                          QStringLiteral("View_Acc_ListFormal"), fClrCarrierCompaniesCondition(),
                          QStringLiteral("RecNo,CodeFormal,NameFormal"), QStringLiteral("ردیف,کد,عنوان"),
                          QStringLiteral("0,80,200"));
    filter.pAddItemDBGrid(QStringLiteral("T12.RNEmployee"), QStringLiteral("راننده"),
                          QStringLiteral("View_Acc_DefineEmployee"), {}, QStringLiteral("RecNo,FullName"),
                          QStringLiteral("کد,عنوان"), QStringLiteral("0,200"));
    filter.pAddItemStr(QStringLiteral("T12.Plaque"), QStringLiteral("شماره وسیله"));
    filter.pAddItemReal(QStringLiteral("T11.FinalWeight"), QStringLiteral("مقدار خالص"));
    filter.pAddItemInt(QStringLiteral("T11.AdvertNo"), QStringLiteral("شماره سند مبنا"));
}

QString TForm_Clr_CellarWeight::fSearchSql() const
{
    return fClrWeightSearchSql();
}

void TForm_Clr_CellarWeight::pPrint(bool base, int mode)
{
    const QList<qint64> tickets = fPrintedKeys();
    try {
        DataSet query;
        const SqlStatement rows = fClrWeightPrintRows(base, tickets);
        query.setSql(rows.sql, rows.values);
        query.open();
        pReportQuery(
            mode, base ? QStringLiteral("Rep_Clr_CellarWeightBase") : QStringLiteral("Rep_Clr_CellarWeight"),
            windowTitle(), query);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

std::pair<QString, int> TForm_Clr_CellarWeight::fRowRefusal(int row) const
{
    const DataSet &r = ADO_Exportation;
    const int base = ComboBox_Base->currentIndex() + 1;
    const auto text = [&](const char *field) {
        return r.valueAt(row, QLatin1String(field)).toString().trimmed();
    };
    const auto money = [&](const char *field) { return fStrToMoney(text(field)); };
    if ((base == 3 || base == 5) && text("AdvertNo").isEmpty())
        return {QStringLiteral("شماره \"%1\" را وارد کنید.").arg(BaseNames.at(base - 1)), ColAdvertNo};
    if (text("NameObject").isEmpty() || r.valueAt(row, QStringLiteral("RNObject")).toInt() == 0)
        return {QStringLiteral("کد کالا را وارد کنید"), ColCodeObject};
    const Money gross = money("FirstWeight");
    const Money tare = money("LastWeight");
    if ((base == 1 || base == 2) && gross <= Money())
        return {QStringLiteral("وزن با بار را مشخص کنید."), ColFirstWeight};
    if ((base == 3 || base == 4) && tare <= Money())
        return {QStringLiteral("وزن بدون بار را مشخص کنید."), ColLastWeight};
    if (gross > Money() && tare > Money() && money("FinalWeight") < Money())
        return {QStringLiteral("وزن خالص نمی تواند منفی باشد."), ColLastWeight};
    return {};
}

bool TForm_Clr_CellarWeight::fRowLeavable()
{
    if (vRowCheckOff > 0 || !isVisible() || !fEditing() || ADO_Exportation.isEmpty()) return true;
    const auto [message, column] = fRowRefusal(ADO_Exportation.recNo() - 1);
    if (message.isEmpty()) return true;
    pMsgError(message);
    MyDBGrid_Exportation->SetSelectedIndex(column);
    return false;
}

void TForm_Clr_CellarWeight::pRowMoved()
{
    const QVariant left = vCurrentLink;
    vCurrentLink = ADO_Exportation.isOpen() && !ADO_Exportation.isEmpty()
                       ? ADO_Exportation.value(QStringLiteral("SpecialLink"))
                       : QVariant();
    if (vRowCheckOff > 0 || !isVisible() || !fEditing() || left.isNull() || left == vCurrentLink) return;
    int row = -1;
    for (int i = 0; i < ADO_Exportation.recordCount() && row < 0; ++i)
        if (ADO_Exportation.valueAt(i, QStringLiteral("SpecialLink")) == left) row = i;
    if (row < 0) return; // deleted
    const auto [message, column] = fRowRefusal(row);
    if (message.isEmpty()) return;
    // The grid is still moving: the row is taken back once it has.
    const QVariant link = left;
    QMetaObject::invokeMethod(
        this,
        [this, link, message, column] {
            if (!fEditing()) return;
            for (int i = 0; i < ADO_Exportation.recordCount(); ++i) {
                if (ADO_Exportation.valueAt(i, QStringLiteral("SpecialLink")) != link) continue;
                {
                    const QScopedValueRollback off(vRowCheckOff, vRowCheckOff + 1);
                    ADO_Exportation.setRecNo(i + 1);
                }
                vCurrentLink = link;
                MyDBGrid_Exportation->SetSelectedIndex(column);
                pMsgError(message);
                return;
            }
        },
        Qt::QueuedConnection);
}

void pRegisterCellarWeightForm()
{
    Registry::pRegisterFormClass<TForm_Clr_CellarWeight>("TForm_Clr_CellarWeight");
}
