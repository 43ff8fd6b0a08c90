#include "costing/Unit_Clr_ObjectBuyDeclaration.h"

#include "Unit_Clr_ExcelImport.h"
#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "controls/Unit_UiHelpers.h"
#include "costing/Unit_Clr_ObjectBuyDeclarationData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QToolBar>

namespace {
const QString Final = QStringLiteral("قطعي");
const QString Provisional = QStringLiteral("غير قطعي");

// The fields a resolved row (Clr.Fun_BuyDeclarationSheetRows) gives the grid, under the grid's names.
const QList<std::pair<const char *, const char *>> ResolvedFields{
    {"KindOfService", "kindofservice"},   {"RefObject", "refobject"},     {"RefScruple", "refscruple"},
    {"RefBarCode", "refbarcode"},         {"BarCode", "barcode"},         {"CodeObject", "codeobject"},
    {"NameObject", "nameobject"},         {"NameScruple", "namescruple"}, {"RefGroup", "refgroup"},
    {"GroupName", "groupname"},           {"RefPersona", "refpersona"},   {"RefCompany", "refcompany"},
    {"CodeFormal", "codeformal"},         {"NameFormal", "nameformal"},   {"Rate", "rate"},
    {"IndexTypePrice", "indextypeprice"}, {"LastRate", "lastrate"}};

} // namespace

TForm_Clr_ObjectBuyDeclaration::TForm_Clr_ObjectBuyDeclaration(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_ObjectBuyDeclaration", QStringLiteral("اعلامیه بهای خرید تعدیل شده"),
                      QStringLiteral("Tbl_Clr_HeadObjectBuyDeclaration"), 3116, 3117, 3181, QString(), false},
                     parent)
{
    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    MyEdit_FullDes = new TMyEdit(this);
    MyEdit_FullDes->setMaxLength(500);
    Label_DayNo = new QLabel(this);
    Label_Valuta = new QLabel(this);
    Label_Status = new QLabel(this);
    vFieldsLayout->addRow(QStringLiteral("شـمـاره :"), MyEdit_DocumentNo);
    vFieldsLayout->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    vFieldsLayout->addRow(QStringLiteral("شـمـاره روزانه:"), Label_DayNo);
    vFieldsLayout->addRow(QStringLiteral("شرح:"), MyEdit_FullDes);
    vFieldsLayout->addRow(QStringLiteral("ارز :"), Label_Valuta);
    vFieldsLayout->addRow(QStringLiteral("وضــعـيـت :"), Label_Status);
    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_FullDes, QStringLiteral("FullDes"));

    AclCopy = fAddAction("AclCopy", QStringLiteral("کپي سند"),
                         [this] { pStep(QStringLiteral("copy"), QStringLiteral("سند کپی شد.")); });
    AclConf = fAddAction("AclConf", QStringLiteral("تاييد نهايي"), [this] {
        pStep(QStringLiteral("confirm"), QStringLiteral("اسناد انتخابی تایید شدند."));
    });
    AclReConf = fAddAction("AclReConf", QStringLiteral("برگشت از تاييد"), [this] {
        pStep(QStringLiteral("reconfirm"), QStringLiteral("سند انتخابی برگشت از تایید شد."));
    });
    AclDisproof = fAddAction("AclDisproof", QStringLiteral("ابطال"), [this] {
        pStep(QStringLiteral("void"), QStringLiteral("سند انتخابی ابطال شد."));
    });
    AclResume = fAddAction("AclResume", QStringLiteral("برگشت از ابطال"), [this] {
        pStep(QStringLiteral("resume"), QStringLiteral("سند انتخابی برگشت از ابطال شد."));
    });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclPrinting->disconnect();
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        ClrExcelImport::pExportGrid(this, ADO_Detail, MyDBGrid_Detail, windowTitle());
    });
    vToolBar->addActions({AclCopy, AclConf, AclReConf, AclDisproof, AclResume, AclFilter, AclPrinting,
                          AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});

    const SqlStatement declarations = fClrBuyDeclarationRows({});
    pOpenList(declarations.sql, declarations.values);
    pAddGrid({{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
              {QStringLiteral("StartDate"), QStringLiteral("تاريخ")},
              {QStringLiteral("ValutaName"), QStringLiteral("ارز")},
              {QStringLiteral("IssuantName"), QStringLiteral("صادر کننده")},
              {QStringLiteral("SeconderName"), QStringLiteral("تاييد کننده")},
              {QStringLiteral("Status"), QStringLiteral("وضعيت")}});
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);

    // The row being entered, then its actions.
    auto *entry = new QHBoxLayout;
    ComboBox_KindOfService = new QComboBox(this);
    ComboBox_KindOfService->addItem(QStringLiteral("کالا"), 1);
    ComboBox_KindOfService->addItem(QStringLiteral("خدمات"), 2);
    MyEdit_BarCode = new TMyEdit(this);
    MyEdit_CodeObject = new TMyEdit(this);
    MyEdit_Scruple = new TMyEdit(this);
    MyEdit_Scruple->setReadOnly(true);
    MyEdit_Group = new TMyEdit(this);
    MyEdit_CodeFormal = new TMyEdit(this);
    MyEdit_Rate = new TMyEdit(this);
    ComboBox_TypePrice = new QComboBox(this);
    ComboBox_TypePrice->addItem(Final, 1);
    ComboBox_TypePrice->addItem(Provisional, 2);
    for (const auto &[caption, box] : {std::pair<QString, QWidget *>{QString(), ComboBox_KindOfService},
                                       {QStringLiteral("بارکد کالا :"), MyEdit_BarCode},
                                       {QStringLiteral("کد محصول :"), MyEdit_CodeObject},
                                       {QStringLiteral("واحد سنجش :"), MyEdit_Scruple},
                                       {QStringLiteral("گروه تفصیلی :"), MyEdit_Group},
                                       {QStringLiteral("تفصیلی فروشنده :"), MyEdit_CodeFormal},
                                       {QStringLiteral("مبلغ خرید :"), MyEdit_Rate},
                                       {QStringLiteral("نوع قيمت :"), ComboBox_TypePrice}}) {
        if (!caption.isEmpty()) entry->addWidget(new QLabel(caption, this));
        entry->addWidget(box);
    }
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->addItem(QStringLiteral("همه کالاها"), QString());
    for (const KeyName &kind : fClrBuyDeclarationKinds())
        ComboBox_Filter->addItem(kind.name, kind.key.toString());
    auto *rowBar = new QToolBar(this);
    rowBar->addWidget(new QLabel(QStringLiteral("نوع کالا :"), this));
    rowBar->addWidget(ComboBox_Filter);
    AclAddRow = fAddAction("AclInsert", QStringLiteral("درج در سطر آخر"), [this] { AclAddRowExecute(); });
    AclRelocation = fAddAction("AclRelocation", QStringLiteral("درج در سطر جاري"), [this] { fAddRow(true); });
    AclDeleteRow = fAddAction("AclDel", QStringLiteral("حذف سطر جاري"), [this] {
        if (ADO_Detail->isEmpty()) return;
        ADO_Detail->deleteRecord();
        pRenumber();
    });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("لیست"), [this] { AclShowListExecute(); }, QKeySequence(Qt::Key_F7));
    AclCopyTypePrice = fAddAction("AclCopyTypePrice", QStringLiteral("اعمال نوع قیمت به همه سطرها"),
                                  [this] { AclCopyTypePriceExecute(); });
    AclImportFromExcel = fAddAction("ToolButton_ImportFromExcell", QStringLiteral("ورودی از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    rowBar->addActions(
        {AclAddRow, AclRelocation, AclDeleteRow, AclShowList, AclCopyTypePrice, AclImportFromExcel});
    auto *entryRows = new QVBoxLayout;
    entryRows->addLayout(entry);
    entryRows->addWidget(rowBar);
    static_cast<QBoxLayout *>(layout())->addLayout(entryRows);
    ADO_Detail = new DataSet(this);
    ADO_Detail->setCachedUpdates(true);
    const SqlStatement lines = fClrBuyDeclarationLines(0);
    ADO_Detail->setSql(lines.sql, lines.values);
    ADO_Detail->open();
    MyDBGrid_Detail = fListGrid(ADO_Detail,
                                {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                 {QStringLiteral("Kind"), QStringLiteral("نوع")},
                                 {QStringLiteral("BarCode"), QStringLiteral("بارکد کالا")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان محصول")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                 {QStringLiteral("GroupName"), QStringLiteral("گروه تفصیلی")},
                                 {QStringLiteral("NameFormal"), QStringLiteral("تفصیلی فروشنده")},
                                 {QStringLiteral("Rate"), QStringLiteral("مبلغ خرید")},
                                 {QStringLiteral("TypePrice"), QStringLiteral("نوع قيمت")},
                                 {QStringLiteral("LastRate"), QStringLiteral("آخرین قیمت کالا")}},
                                this);
    layout()->addWidget(MyDBGrid_Detail);
    auto *panel = new QHBoxLayout;
    Label_LastSalePrice = new QLabel(this);
    Label_LastSalePrice->setMinimumWidth(120);
    Label_TechnicalSpecs = new QLabel(this);
    panel->addWidget(new QLabel(QStringLiteral("آخرین اعلامیه قیمت فروش:"), this));
    panel->addWidget(Label_LastSalePrice);
    panel->addSpacing(24);
    panel->addWidget(new QLabel(QStringLiteral("مشخصات فنی کالا:"), this));
    panel->addWidget(Label_TechnicalSpecs, 1);
    static_cast<QBoxLayout *>(layout())->addLayout(panel);
    connect(ADO_Detail, &DataSet::currentChanged, this, [this] { pObjectProperties(); });
    addEditControls({ComboBox_KindOfService, MyEdit_BarCode, MyEdit_CodeObject, MyEdit_Group,
                     MyEdit_CodeFormal, MyEdit_Rate, ComboBox_TypePrice});
    for (QAction *action : {AclAddRow, AclRelocation, AclDeleteRow, AclShowList, AclCopyTypePrice}) {
        action->setEnabled(false);
        connect(AclOk, &QAction::enabledChanged, action, &QAction::setEnabled);
    }
    // Enter walks the entry line; on the price it puts the row in.
    const QList<TMyEdit *> walk{MyEdit_BarCode, MyEdit_CodeObject, MyEdit_Group, MyEdit_CodeFormal,
                                MyEdit_Rate};
    for (int i = 0; i < walk.size(); ++i)
        connect(walk.at(i), &QLineEdit::returnPressed, this, [this, walk, i] {
            if (!fEditing()) return;
            if (walk.at(i) == MyEdit_Rate) {
                if (!MyEdit_Rate->text().trimmed().isEmpty()) fAddRow();
                return;
            }
            // A barcode names the item: straight on to the price.
            fSetFocus(walk.at(i) == MyEdit_BarCode && !MyEdit_BarCode->text().trimmed().isEmpty()
                          ? MyEdit_Rate
                          : walk.at(i + 1));
        });
    // A code typed anew takes the item's own unit until another is chosen.
    connect(MyEdit_CodeObject, &QLineEdit::textEdited, this, [this] {
        vPickedScruple = 0;
        MyEdit_Scruple->clear();
    });
    connect(ComboBox_KindOfService, &QComboBox::currentIndexChanged, this, [this] {
        vPickedScruple = 0;
        MyEdit_Scruple->clear();
    });
    connect(AclEdit, &QAction::enabledChanged, this, [this] { pFollowStatus(); });
    // Only the rows of a declaration being issued come from a workbook.
    AclImportFromExcel->setEnabled(false);
    connect(AclOk, &QAction::enabledChanged, AclImportFromExcel,
            [this](bool editing) { AclImportFromExcel->setEnabled(editing && vNew); });
    // The number is typed only while editing, where the year's numbering is not automatic.
    connect(AclOk, &QAction::enabledChanged, MyEdit_DocumentNo,
            [this](bool editing) { MyEdit_DocumentNo->setReadOnly(!editing || vAutomatic); });
    MyEdit_DocumentNo->setReadOnly(true);
    resize(1280, 700);
    AclSearchExecute();
}

void TForm_Clr_ObjectBuyDeclaration::pNumberingSetup()
{
    try {
        pDocumentNumberSetupInt(3499, vAutomatic, MyEdit_DocumentNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    MyEdit_DocumentNo->setReadOnly(!fEditing() || vAutomatic);
}

void TForm_Clr_ObjectBuyDeclaration::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    // The list's grid shows the first row before the rows' controls exist.
    if (!ADO_Detail) return;
    const bool shown = ADO_List->isOpen() && !ADO_List->isEmpty();
    MyEdit_DocumentNo->setText(shown ? ADO_List->value(QStringLiteral("DocumentNo")).toString() : QString());
    Label_DayNo->setText(shown ? ADO_List->value(QStringLiteral("DayNo")).toString() : QString());
    Label_Valuta->setText(shown ? ADO_List->value(QStringLiteral("ValutaName")).toString() : QString());
    Label_Status->setText(shown ? ADO_List->value(QStringLiteral("Status")).toString() : QString());
    pLoadRows(fRecNo());
    pFollowStatus();
}

void TForm_Clr_ObjectBuyDeclaration::pFollowStatus()
{
    if (!AclCopy) return;
    const bool browse = !fEditing();
    const bool shown = ADO_List->isOpen() && !ADO_List->isEmpty();
    const int status = shown ? ADO_List->value(QStringLiteral("IndexStatus")).toInt() : 0;
    AclCopy->setEnabled(browse && shown);
    AclConf->setEnabled(browse && status == 1);
    AclReConf->setEnabled(browse && status == 2);
    AclDisproof->setEnabled(browse && (status == 1 || status == 2));
    AclResume->setEnabled(browse && status == 3);
    for (QAction *action : {AclFilter, AclPrintPreview, AclPrintSetup, AclExportTo})
        if (action) action->setEnabled(browse);
    if (browse && shown && status != 1) {
        const QSignalBlocker block(AclEdit);
        AclEdit->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Clr_ObjectBuyDeclaration::pLoadRows(int recNo)
{
    const SqlStatement lines = fClrBuyDeclarationLines(recNo);
    ADO_Detail->setSql(lines.sql, lines.values);
    ADO_Detail->close();
    ADO_Detail->open();
}

void TForm_Clr_ObjectBuyDeclaration::pObjectProperties()
{
    if (ADO_Detail->isEmpty()) {
        Label_LastSalePrice->clear();
        Label_TechnicalSpecs->clear();
        return;
    }
    const int kind = ADO_Detail->value(QStringLiteral("KindOfService")).toInt();
    const int object = ADO_Detail->value(QStringLiteral("RefObject")).toInt();
    try {
        const QString rate = fClrLastSalePrice(kind == 0 ? 1 : kind, object,
                                               ADO_Detail->value(QStringLiteral("RefScruple")).toInt());
        const QString specs = kind == 1 ? fClrTechnicalSpecs(object) : QString();
        const std::optional<Money> amount = Money::fromText(rate);
        Label_LastSalePrice->setText(amount ? fFormatNumber(*amount) : QString());
        Label_TechnicalSpecs->setText(specs);
    } catch (const SqlError &) {
    }
}

void TForm_Clr_ObjectBuyDeclaration::pRenumber()
{
    const int current = ADO_Detail->recNo();
    for (int r = 0; r < ADO_Detail->recordCount(); ++r) {
        ADO_Detail->setRecNo(r + 1);
        if (ADO_Detail->value(QStringLiteral("Row")).toInt() == r + 1) continue;
        ADO_Detail->edit();
        ADO_Detail->setValue(QStringLiteral("Row"), r + 1);
        ADO_Detail->post();
    }
    if (current > 0 && current <= ADO_Detail->recordCount()) ADO_Detail->setRecNo(current);
}

bool TForm_Clr_ObjectBuyDeclaration::fAddRow(bool atCurrent)
{
    if (!fEditing()) return false;
    const QJsonObject typed{
        {QStringLiteral("Row"), 1},
        {QStringLiteral("KindOfService"), ComboBox_KindOfService->currentData().toString()},
        {QStringLiteral("BarCode"), MyEdit_BarCode->text().trimmed()},
        {QStringLiteral("ObjectCode"), MyEdit_CodeObject->text().trimmed()},
        {QStringLiteral("RefScruple"), vPickedScruple ? QString::number(vPickedScruple) : QString()},
        {QStringLiteral("RefGroup"), MyEdit_Group->text().trimmed()},
        {QStringLiteral("CodeFormal"), MyEdit_CodeFormal->text().trimmed()},
        {QStringLiteral("Rate"), MyEdit_Rate->text().trimmed()},
        {QStringLiteral("IndexTypePrice"), ComboBox_TypePrice->currentData().toString()}};
    QList<QVariantMap> resolved;
    try {
        resolved = fClrResolveBuyDeclarationRows(QJsonArray{typed}, MyEdit_StartDate->text());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    if (resolved.isEmpty()) return false;
    const QVariantMap row = resolved.first();
    const QString reason = row.value(QStringLiteral("reason")).toString();
    if (!reason.isEmpty()) {
        pMsgError(reason);
        // The box the refusal names.
        QWidget *box = MyEdit_CodeObject;
        if (reason.contains(QStringLiteral("فی")))
            box = MyEdit_Rate;
        else if (reason.contains(QStringLiteral("بارکد")))
            box = MyEdit_BarCode;
        else if (reason.contains(QStringLiteral("گروه")))
            box = MyEdit_Group;
        else if (reason.contains(QStringLiteral("فروشنده")))
            box = MyEdit_CodeFormal;
        fSetFocus(box);
        return false;
    }
    if (atCurrent && !ADO_Detail->isEmpty())
        ADO_Detail->insert();
    else
        ADO_Detail->append();
    for (const auto &[field, key] : ResolvedFields)
        ADO_Detail->setValue(QLatin1String(field), row.value(QLatin1String(key)));
    ADO_Detail->setValue(QStringLiteral("Kind"), row.value(QStringLiteral("kindofservice")).toInt() == 1
                                                     ? QStringLiteral("کالا")
                                                     : QStringLiteral("خدمات"));
    ADO_Detail->setValue(QStringLiteral("TypePrice"),
                         row.value(QStringLiteral("indextypeprice")).toInt() == 1 ? Final : Provisional);
    ADO_Detail->post();
    const int added = ADO_Detail->recNo();
    pRenumber();
    ADO_Detail->setRecNo(added);
    for (TMyEdit *box : {MyEdit_BarCode, MyEdit_CodeObject, MyEdit_Scruple, MyEdit_Rate})
        box->clear();
    vPickedScruple = 0;
    fSetFocus(MyEdit_BarCode);
    return true;
}

void TForm_Clr_ObjectBuyDeclaration::AclShowListExecute()
{
    if (!fEditing()) return;
    const bool service = ComboBox_KindOfService->currentData().toInt() == 2;
    QWidget *box = focusWidget();
    if (box == MyEdit_BarCode && !service) {
        const QStringList codes = RqstPickers::fPickBarcodes(this);
        if (!codes.isEmpty()) MyEdit_BarCode->setText(codes.first());
    } else if (box == MyEdit_CodeObject && !service) {
        // The first item chosen goes into the box; with several, each becomes a row at the price entered.
        const QStringList codes = fPickItems();
        if (codes.size() == 1) {
            MyEdit_CodeObject->setText(codes.first());
            vPickedScruple = 0;
            MyEdit_Scruple->clear();
        }
        if (codes.size() > 1)
            for (const QString &code : codes) {
                MyEdit_BarCode->clear();
                MyEdit_CodeObject->setText(code);
                vPickedScruple = 0;
                const QString rate = MyEdit_Rate->text();
                if (!fAddRow()) break;
                MyEdit_Rate->setText(rate);
            }
    } else if (box == MyEdit_CodeObject) {
        const SqlStatement services = fClrActiveServicePicks();
        const QList<QVariantMap> chosen =
            RqstPickers::fPickQueryRows(this, services.sql, services.values, QStringLiteral("لیست محصولات"),
                                        {{QStringLiteral("ServiceCode"), QStringLiteral("کد محصول")},
                                         {QStringLiteral("ServiceName"), QStringLiteral("عنوان محصول")}},
                                        600);
        if (!chosen.isEmpty())
            MyEdit_CodeObject->setText(chosen.first().value(QStringLiteral("servicecode")).toString());
    } else if (box == MyEdit_Scruple || box == MyEdit_Rate) {
        if (service) return;
        const int item = fClrItemByCode(MyEdit_CodeObject->text().trimmed());
        if (!item) return;
        if (const auto unit = RqstPickers::fPickUnit(this, item)) {
            vPickedScruple = unit->recNo;
            MyEdit_Scruple->setText(unit->name);
        }
    } else if (box == MyEdit_Group) {
        const SqlStatement groups = fClrPersonGroupPicks();
        const QList<QVariantMap> chosen =
            RqstPickers::fPickQueryRows(this, groups.sql, groups.values, QStringLiteral("گروه تفصیلی"),
                                        {{QStringLiteral("RecNo"), QStringLiteral("کد")},
                                         {QStringLiteral("Name"), QStringLiteral("عنوان")}},
                                        400);
        if (!chosen.isEmpty())
            MyEdit_Group->setText(chosen.first().value(QStringLiteral("recno")).toString());
    } else if (box == MyEdit_CodeFormal) {
        if (const auto formal =
                RqstPickers::fPickFormal(this, QStringLiteral("CodeFormal"), QStringLiteral("2,3")))
            MyEdit_CodeFormal->setText(formal->code);
    }
}

QStringList TForm_Clr_ObjectBuyDeclaration::fPickItems()
{
    // Items' codes begin with their inventory kind's code.
    const bool specials = fClrKeepsItemSpecials();
    QList<std::pair<QString, QString>> columns{{QStringLiteral("Kind"), QStringLiteral("نوع محصول")},
                                               {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                                               {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")},
                                               {QStringLiteral("NameObject"), QStringLiteral("عنوان محصول")}};
    if (specials) columns.append({QStringLiteral("DesObject"), QStringLiteral("ویژگی ها")});
    const SqlStatement items = fClrActiveItemPicks(ComboBox_Filter->currentData().toString());
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, items.sql, items.values, QStringLiteral("لیست محصولات"), columns, specials ? 770 : 600);
    QStringList codes;
    for (const QVariantMap &row : chosen)
        codes << row.value(QStringLiteral("codeobject")).toString();
    return codes;
}

void TForm_Clr_ObjectBuyDeclaration::AclCopyTypePriceExecute()
{
    if (!fEditing() || ADO_Detail->isEmpty()) return;
    const int current = ADO_Detail->recNo();
    for (int r = 1; r <= ADO_Detail->recordCount(); ++r) {
        ADO_Detail->setRecNo(r);
        ADO_Detail->edit();
        ADO_Detail->setValue(QStringLiteral("IndexTypePrice"), ComboBox_TypePrice->currentData());
        ADO_Detail->setValue(QStringLiteral("TypePrice"), ComboBox_TypePrice->currentText());
        ADO_Detail->post();
    }
    ADO_Detail->setRecNo(current);
}

void TForm_Clr_ObjectBuyDeclaration::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    pNumberingSetup();
    MyEdit_DocumentNo->clear();
    Label_DayNo->clear();
    Label_Valuta->clear();
    Label_Status->setText(QStringLiteral("موقت"));
    MyEdit_StartDate->setText(Session.TodaySolar);
    pLoadRows(0);
    fSetFocus(vAutomatic ? static_cast<QWidget *>(MyEdit_StartDate) : MyEdit_DocumentNo);
}

void TForm_Clr_ObjectBuyDeclaration::AclEditExecute()
{
    if (fVerbDenied(Verb::Edit)) return;
    // Told before anything is typed; the save asks the same again.
    const QString locked = fClrBuyDeclarationLocked(fRecNo());
    if (!locked.isEmpty()) {
        pMsgError(locked);
        return;
    }
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    pNumberingSetup();
    if (!vAutomatic) fSetFocus(MyEdit_DocumentNo);
}

bool TForm_Clr_ObjectBuyDeclaration::fErrorNumber()
{
    if (vAutomatic) return false;
    const int number = MyEdit_DocumentNo->text().trimmed().toInt();
    if (number <= 0) {
        pMsgEnter(QStringLiteral("شماره"));
    } else if (fClrBuyDeclarationNumberHeld(number, vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("شماره"));
    } else if (fOutOfRange(MyEdit_DocumentNo, false, QString())) {
        pMsgError(QStringLiteral("شماره در محدوده تعریف شده نمی باشد."));
    } else {
        return false;
    }
    fSetFocus(MyEdit_DocumentNo);
    return true;
}

bool TForm_Clr_ObjectBuyDeclaration::fErrorInsert()
{
    if (fErrorNumber()) return true;
    const QString date = MyEdit_StartDate->text();
    if (!fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ"));
    } else if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
    } else {
        return false;
    }
    fSetFocus(MyEdit_StartDate);
    return true;
}

void TForm_Clr_ObjectBuyDeclaration::pSave()
{
    QJsonArray rows;
    const auto number = [this](int r, const char *field) {
        const QVariant value = ADO_Detail->valueAt(r, QLatin1String(field));
        return value.isNull() ? QJsonValue() : QJsonValue(value.toString());
    };
    for (int r = 0; r < ADO_Detail->recordCount(); ++r)
        rows.append(QJsonObject{{QStringLiteral("KindOfService"), number(r, "KindOfService")},
                                {QStringLiteral("RefObject"), number(r, "RefObject")},
                                {QStringLiteral("RefScruple"), number(r, "RefScruple")},
                                {QStringLiteral("RefBarCode"), number(r, "RefBarCode")},
                                {QStringLiteral("RefGroup"), number(r, "RefGroup")},
                                {QStringLiteral("RefPersona"), number(r, "RefPersona")},
                                {QStringLiteral("RefCompany"), number(r, "RefCompany")},
                                {QStringLiteral("LowQty"), number(r, "LowQty")},
                                {QStringLiteral("HighQty"), number(r, "HighQty")},
                                {QStringLiteral("Rate"), number(r, "Rate")},
                                {QStringLiteral("IndexTypePrice"), number(r, "IndexTypePrice")}});
    vSavedRecNo = fClrSaveBuyDeclaration(
        vNew ? 0 : fRecNo(), vAutomatic && vNew ? 0 : MyEdit_DocumentNo->text().toInt(),
        MyEdit_StartDate->text(), MyEdit_FullDes->text(), rows, fEditVersion());
}

void TForm_Clr_ObjectBuyDeclaration::pDelete()
{
    pClrDeleteBuyDeclaration(fRecNo());
}

QVariantList TForm_Clr_ObjectBuyDeclaration::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Clr_ObjectBuyDeclaration::pStep(const QString &action, const QString &message)
{
    if (ADO_List->isEmpty() || fEditing()) return;
    const int recNo = fRecNo();
    int shown = recNo;
    if (!fInTransaction([&] { shown = fClrStepBuyDeclaration(recNo, action, shown); })) return;
    pReadList();
    ADO_List->locate({QStringLiteral("RecNo")}, {shown});
    AclSearchExecute();
    pMsgInfo(message);
}

TForm_Main_Filter *TForm_Clr_ObjectBuyDeclaration::fFilter()
{
    if (vFilter) return vFilter;
    vFilter = new TForm_Main_Filter(this);
    const QString titles = QStringLiteral("کد,عنوان");
    const QString widths = QStringLiteral("80,200");
    vFilter->pAddItemInt(QStringLiteral("T20.DocumentNo"), QStringLiteral("شماره سند"));
    vFilter->pAddItemDate(QStringLiteral("T20.StartDate"), QStringLiteral("تاریخ سند"));
    vFilter->pAddItemDBGrid(QStringLiteral("T22.CodeObject"), QStringLiteral("کالا"),
                            QStringLiteral("Tbl_Clr_DefineObject"), {},
                            QStringLiteral("CodeObject,NameObject"), titles, widths);
    vFilter->pAddItemDBGrid(QStringLiteral("T23.BarCode"), QStringLiteral("بارکد"),
                            QStringLiteral("Tbl_Clr_ObjectBarCode"), {}, QStringLiteral("BarCode,BarCode"),
                            QStringLiteral("بارکد کالا,بارکد کالا"), widths);
    return vFilter;
}

void TForm_Clr_ObjectBuyDeclaration::AclFilterExecute()
{
    try {
        TForm_Main_Filter *filter = fFilter();
        if (filter->exec() != QDialog::Accepted) return;
        vFilterClause = filter->fSQLTerm();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReadFiltered();
}

void TForm_Clr_ObjectBuyDeclaration::pReadFiltered()
{
    ADO_List->close();
    try {
        const SqlStatement declarations = fClrBuyDeclarationRows({vFilterClause.sql, vFilterClause.values});
        pOpenList(declarations.sql, declarations.values);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}

void TForm_Clr_ObjectBuyDeclaration::pPrint(int mode)
{
    if (ADO_List->isEmpty()) return;
    QStringList keys;
    const QList<int> selected = MyDBGrid_List->SelectedRows();
    if (selected.size() >= 2)
        for (int row : selected)
            keys << ADO_List->valueAt(row, QStringLiteral("RecNo")).toString();
    else
        keys << QString::number(fRecNo());
    DataSet rows;
    const SqlStatement printed = fClrBuyDeclarationPrintRows(keys);
    rows.setSql(printed.sql, printed.values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportQuery(mode, QStringLiteral("Rep_Sal_SalePrice"), windowTitle(), rows);
}

void TForm_Clr_ObjectBuyDeclaration::pShowGuide()
{
    const QString line(48, u'_');
    ClrExcelImport::fOpenTextGuide(
        {QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\""), QString(), QString(),
         QStringLiteral(" تعداد ستون های فایل اکسل 9 و اولین سطر ورود داره ها سطر 4 می باشد"), line,
         QStringLiteral("ستون های فایل اکسل شامل  ردیف,بارکد کالا، کد کالا ،نام کالا،واحد سنجش، کد گروه "
                        "تفصیلی،کد تفصیلی، فی،کد نوع قیمت می باشد"),
         line, QStringLiteral(",وارد کردن کد کالا و فی الزامیست"), line,
         QStringLiteral("\tکد نوع قیمت\tعنوان نوع قیمت"), QString(23, u'-'), QStringLiteral("\t1\tقطعي"),
         QStringLiteral("\t2\tغیر قطعی"), line},
        QStringLiteral("SalePrice.txt"));
}

void TForm_Clr_ObjectBuyDeclaration::AclImportFromExcelExecute()
{
    if (!fEditing() || !vNew) return;
    if (fMyMessageDlg(QStringLiteral("آیا نیاز به راهنمایی دارید؟"), MsgDlgType::Confirmation,
                      {MsgDlgBtn::Yes, MsgDlgBtn::No}) == mrYes)
        pShowGuide();
    const QString path = fOpenFileDialog(this, QStringLiteral("ورودی از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return;
    }
    const XlsxSheet &sheet = book.sheets.first();
    QJsonArray rows;
    for (int row = 3; row < sheet.rowCount() && !fCellText(sheet, row, 2).isEmpty(); ++row)
        rows.append(QJsonObject{{QStringLiteral("Row"), row + 1},
                                {QStringLiteral("BarCode"), fCellText(sheet, row, 1)},
                                {QStringLiteral("ObjectCode"), fCellText(sheet, row, 2)},
                                {QStringLiteral("RefGroup"), fCellText(sheet, row, 5)},
                                {QStringLiteral("CodeFormal"), fCellText(sheet, row, 6)},
                                {QStringLiteral("Rate"), fCellText(sheet, row, 7)},
                                {QStringLiteral("IndexTypePrice"), fCellText(sheet, row, 8)}});
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        pShowGuide();
        return;
    }
    QList<QVariantMap> resolved;
    try {
        resolved = fClrResolveBuyDeclarationRows(rows, MyEdit_StartDate->text());
    } catch (const SqlError &sqlError) {
        pMsgSqlError(sqlError);
        return;
    }
    pLoadRows(0);
    QStringList refused;
    for (const QVariantMap &row : resolved) {
        if (!row.value(QStringLiteral("error")).isNull()) {
            refused << row.value(QStringLiteral("error")).toString();
            continue;
        }
        ADO_Detail->append();
        for (const auto &[field, key] : ResolvedFields)
            ADO_Detail->setValue(QLatin1String(field), row.value(QLatin1String(key)));
        ADO_Detail->setValue(QStringLiteral("Kind"), QStringLiteral("کالا"));
        ADO_Detail->setValue(QStringLiteral("TypePrice"),
                             row.value(QStringLiteral("indextypeprice")).toInt() == 1 ? Final : Provisional);
        ADO_Detail->post();
    }
    pRenumber();
    ClrExcelImport::pShowOutcome(refused);
    if (!refused.isEmpty()) pShowGuide();
}
