// The warehouse document window's tools beside the document itself: documents read from a workbook and the
// prints of the documents (quantities, rial amounts, the list, the inspection's confirmed and not confirmed
// rows, and the documents with their repeated items merged), each over its kind's shipped template.
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"

#include "Unit_Clr_ExcelImport.h"
#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_ListDocBase.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {
// The state's text of a print line.
const QString StateText = QStringLiteral(
    "CASE h.IndexState WHEN 0 THEN 'موقت' WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' "
    "WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' END");
} // namespace

QList<QVariantMap> CellarDocumentsData::fRefusedRows(const PgResult &result)
{
    QList<QVariantMap> refused;
    for (int row = 0; row < result.rows(); ++row)
        refused << QVariantMap{{QStringLiteral("RNDocument"), result.text(row, 0).toInt()},
                               {QStringLiteral("NoDetection"), result.text(row, 1)},
                               {QStringLiteral("DateDetection"), result.text(row, 2)},
                               {QStringLiteral("DesError"), result.text(row, 3)}};
    return refused;
}

QList<QVariantMap> CellarDocumentsData::fImportDocuments(int kind, int cellar, const QList<QVariantMap> &rows)
{
    return fRefusedRows(fCall(QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                                             "dbo.SP_Clr_SaveDocumentFromExcell(?, ?, ?, ?::jsonb)"),
                              {kind, Session.FiscalYearStart, cellar, fJson(rows)}));
}

QList<QVariantMap> CellarDocumentsData::fImportCarry(int kind, const QList<QVariantMap> &rows)
{
    return fRefusedRows(fCall(QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                                             "dbo.SP_Clr_SaveCarryFromExcell(?, ?::jsonb)"),
                              {kind, fJson(rows)}));
}

void TForm_Clr_CellarDocuments::pAddDocumentTools(QToolBar *toolBar)
{
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrintMenu(1); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrintMenu(2); });
    Form_ListDocBase = new TForm_Clr_ListDocBase(this, this);
    AclListBase = fAddAction("AclListBase", QStringLiteral("اسناد مبنا"), [this] {
        Form_ListDocBase->pManagerForm();
        fShowFormModal(*Form_ListDocBase);
    });
    // The formula base: a kind whose automatic documents this kind is made from, whose rows the reference
    // column then offers; both menu entries only choose it.
    AclFormula = fAddAction("AclFormula", QStringLiteral("تجزيه کالا"), [this] { pFormula(true); });
    auto *formulas = new QMenu(this);
    formulas->addAction(QStringLiteral("جايگزيني فرمول"), this, [this] { pFormula(true); });
    formulas->addAction(QStringLiteral("اضافه کردن فرمول"), this, [this] { pFormula(false); });
    AclFormula->setMenu(formulas);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        pControlUsers(this, TOperationType::OpExcellRepor,
                      ADO_HeadDocument.isEmpty() ? 0
                                                 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(),
                      QString(), QString(),
                      QStringLiteral("گزارش اکسل ") + windowTitle() + QStringLiteral(" شماره سند:") +
                          MyEdit_DocumentNo->text());
        // The list on its page, else the rows under the document's number and date.
        RqstPickers::pExport(this, PageControl, &ADO_HeadDocument, MyDBGrid_ListHead, &ADO_Exportation,
                             MyDBGrid_Exportation,
                             windowTitle() + QStringLiteral(" / ") + MyEdit_DocumentNo->text() +
                                 QStringLiteral(" / ") + MyEdit_DocumentDate->text());
    });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمايم"), [this] {
        const int recNo =
            ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        if (recNo == 0 || fEditing()) return;
        TForm_Main_AttachFile form(this);
        form.vAccessEdit = !fAccessDenied(QString(), vIndexEdit);
        // The kind tells a document's files apart from other warehouse records' under the same key.
        form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                          QStringLiteral("RefDocument"), recNo, vIndexDocument);
        fShowFormModal(form);
    });
    AclAttach->setToolTip(QStringLiteral("نمايش ضمايم"));
    AclWeight = fAddAction("AclWeight", QStringLiteral("توزين"), [this] { AclWeightExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclImportCarryFromExcel =
        fAddAction("AclImportCarryFromExcel", QStringLiteral("ورودي اطلاعات حمل از اکسل"), [this] {
            Memo_CarryHelp->show();
            ClrExcelImport::fRun(this, ClrExcelImport::fCarryColumns(),
                                 QStringLiteral("فرمت ورودی از اکسل مشخصات حمل"),
                                 [this](const QList<QVariantMap> &rows) {
                                     return CellarDocumentsData::fImportCarry(vIndexDocument, rows);
                                 });
        });
    toolBar->addActions({AclFilter, AclListBase, AclFormula, AclWeight, AclImportFromExcel,
                         AclImportCarryFromExcel, AclExportTo, AclAttach, AclPrintPreview, AclPrintSetup});
}

void TForm_Clr_CellarDocuments::pSetupPrice(int recNo)
{
    // The server fills the amounts only for a user who may see them, from confirmation on. The columns stay
    // as the window laid them out, empty until then: a save or another document never hides them.
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_PriceStagingRows(?)"), {recNo});
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int column : {int(colRate), int(colTot)})
        if (column < columns.Count())
            columns[column]->SetVisible(vShowPrice && vRowColumns.value(column).shown);
}

void TForm_Clr_CellarDocuments::pSumPrice()
{
    const int recNo =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const bool shown =
        recNo > 0 && vShowPrice && ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() > 1;
    Panel_Price->setVisible(shown);
    const int kind = vPriceViews->checkedId();
    const QString view = kind == 1   ? QStringLiteral("Survey")
                         : kind == 3 ? QStringLiteral("Repair")
                                     : QStringLiteral("Actual");
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    if (colTot < columns.Count()) {
        columns[colRate]->SetFieldName(QStringLiteral("Rate") + view);
        columns[colTot]->SetFieldName(QStringLiteral("Tot") + view);
    }
    for (QLabel *label : {Label_SumFactor, Label_SumValuta, Label_SumDiscount, Label_SumAdd, Label_SumTotal})
        label->clear();
    // The price type: a confirmed surplus without base, and the returns.
    const int state = shown ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() : 0;
    const int base =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("IndexBase")).toInt();
    Panel_PriceHow->setVisible(shown &&
                               ((vIndexDocument == 1012 && state == 2 && (base == 0 || base == 1000)) ||
                                (vIndexDocument >= 1041 && vIndexDocument <= 1045)));
    pFitBottomPanel();
    if (Panel_PriceHow->isVisibleTo(Panel_Price)) {
        const QVariant method = ADO_HeadDocument.value(QStringLiteral("PriceMethod"));
        const int type = !method.isNull()                                                   ? method.toInt()
                         : ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 1 ? 1
                                                                                            : 0;
        if (QAbstractButton *button = vPriceTypes->button(type)) button->setChecked(true);
        ToolButtonPriceHow->setEnabled(!fEditing() && state <= 2 &&
                                       QList<int>{1012, 1041, 1042, 1044}.contains(vIndexDocument));
    }
    if (!shown) return;
    // The estimated and corrected totals are the rows' (as the server filled them); the actual one the
    // invoice amounts of the price rows, or the rows' for a document priced automatically.
    Money rows;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        rows += Money::fromText(ADO_Exportation.valueAt(row, QStringLiteral("Tot") + view).toString())
                    .value_or(Money());
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT * FROM Clr.Fun_DocumentPriceTotals(?, ?)"), {recNo, kind});
        if (!q.next()) return;
        const auto amount = [&q](const char *field) {
            return Money::fromText(q.value(QLatin1String(field)).toString()).value_or(Money());
        };
        const bool automatic = ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 1;
        Label_SumFactor->setText(fFormatNumber(kind == 2 && !automatic ? amount("TotFactor") : rows));
        Label_SumValuta->setText(
            kind == 1 ? QString() : fFormatNumber(amount(kind == 2 ? "TotValutaActual" : "TotValutaAll")));
        Label_SumDiscount->setText(fFormatNumber(amount("SumDiscount")));
        Label_SumAdd->setText(fFormatNumber(amount("SumAdd")));
        // A document priced automatically has its amounts on the priced stock card, not in price rows: its
        // total is its rows', as its invoice total is.
        Label_SumTotal->setText(fFormatNumber((automatic ? rows : amount("SumTot")) + amount("SumAdd")));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_CellarDocuments::AclWeightExecute()
{
    // Receipts take tickets of receipts (base 2), issues of issues (4); only rows typed without a base.
    const bool receipt = vIndexDocument >= 1001 && vIndexDocument <= 1080;
    const bool issue = vIndexDocument >= 1081 && vIndexDocument <= 1160;
    if (!fEditing() || ADO_Exportation.isEmpty() || (!receipt && !issue) || fBaseKind() != 1000) return;
    if (ADO_Exportation.value(QStringLiteral("DIndexState")).toInt() >= 2) {
        pMsgError(QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد."));
        return;
    }
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0) return;
    // Weighing rows of the item on the counterpart's tickets that no document row has taken; the save
    // holds that again under the weighing row's lock.
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this,
        QStringLiteral(
            "SELECT d.DRecNo, h.DocumentNo, h.DocumentDate, d.FinalWeight, d.PriWeight, d.ForWeight, d.Des, "
            "h.NameCompany FROM Clr.Tbl_DetailWeight d JOIN Clr.Tbl_HeadWeight h ON h.Company = d.Company "
            "AND "
            "h.RecNo = d.RefRecNo WHERE d.Company = ? AND h.FiscalYear = ? AND d.RNObject = ? AND "
            "h.RefFormal IS NOT DISTINCT FROM ? AND h.IndexBase = ? AND h.IndexStatus > 0 AND NOT EXISTS "
            "(SELECT 1 FROM Tbl_Clr_DetailDocument x WHERE x.Company = d.Company AND x.RefWeight = d.DRecNo) "
            "ORDER BY h.DocumentDate, h.DocumentNo"),
        {Session.CompanyCode, Session.FiscalYearStart, item,
         vRNFormal == 0 ? QVariant() : QVariant(vRNFormal), receipt ? 2 : 4},
        QStringLiteral("لیست توزین"),
        {{QStringLiteral("DocumentNo"), QStringLiteral("شماره توزین")},
         {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ توزین")},
         {QStringLiteral("FinalWeight"), QStringLiteral("مقدار")},
         {QStringLiteral("NameCompany"), QStringLiteral("شرکت حمل کننده")}},
        496);
    if (chosen.isEmpty()) return;
    const QVariantMap &w = chosen.first();
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RefWeight"), w.value(QStringLiteral("drecno")));
    ADO_Exportation.setValue(QStringLiteral("WeightNo"), w.value(QStringLiteral("documentno")));
    ADO_Exportation.setValue(
        QStringLiteral("Value"),
        fFormatNumber(Money::fromText(w.value(QStringLiteral("finalweight")).toString()).value_or(Money())));
    ADO_Exportation.setValue(QStringLiteral("PriValue"), w.value(QStringLiteral("priweight")));
    ADO_Exportation.setValue(QStringLiteral("ForValue"), w.value(QStringLiteral("forweight")));
    ADO_Exportation.setValue(QStringLiteral("Des"), w.value(QStringLiteral("des")));
    // The weighing unit, whatever unit the row had.
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), 100);
    ADO_Exportation.setValue(
        QStringLiteral("NameScruple"),
        fSqlValue(
            QStringLiteral("SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = 100"),
            {Session.CompanyCode}));
    ADO_Exportation.post();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::AclImportFromExcelExecute()
{
    // The import replaces the user's staging rows: never while a document is entered.
    if (fEditing()) return;
    if (ClrExcelImport::fRun(this, ClrExcelImport::fDocumentColumns(),
                             QStringLiteral("فرمت ورودی از اکسل رسید و حواله های انبار"),
                             [this](const QList<QVariantMap> &rows) {
                                 return CellarDocumentsData::fImportDocuments(vIndexDocument, vRNCellar,
                                                                              rows);
                             }))
        pReOpenDataSet(ADO_HeadDocument, QStringLiteral("RecNo"));
}

namespace {
// The template suffix of each kind that prints.
const QHash<int, QString> &fKindSuffixes()
{
    static const QHash<int, QString> suffixes{
        {1001, "ImStart"},         {1002, "ImInBuy"},       {1003, "ImExBuy"},       {1004, "ImRcptHPro"},
        {1005, "ImRcptPro"},       {1006, "ImRcptTrust"},   {1007, "ImShfCellar"},   {1008, "ImChgObject"},
        {1010, "ImWastagePro"},    {1011, "ImWastageClr"},  {1012, "ImExcessClr"},   {1015, "ImDisassembly"},
        {1041, "ReExWasterPro"},   {1042, "ReExWasterPub"}, {1043, "ReExSendHPro"},  {1044, "ReExSell"},
        {1045, "ReExSendTrust"},   {1081, "ReImInBuy"},     {1082, "ReImExBuy"},     {1083, "ReImRcptHPro"},
        {1084, "ReImRcptPro"},     {1085, "ReImRcptTrust"}, {1121, "ExWasterPro"},   {1122, "ExWasterPub"},
        {1123, "ExSendHPro"},      {1124, "ExSell"},        {1125, "ExSendTrust"},   {1126, "ExShfCellar"},
        {1127, "ExChgObject"},     {1129, "ExWastage"},     {1130, "ExSlWastage"},   {1131, "ExReWastage"},
        {1132, "ExAsset"},         {1133, "ExLackClr"},     {1134, "ExDisassembly"}, {1135, "ExWasterAsset"},
        {1136, "ExWasterService"}, {1160, "ExClose"},       {1167, "ImInBuy"},       {1168, "ExInBuy"},
        {1169, "nObjectService"}};
    return suffixes;
}
} // namespace

QList<int> fPrintedKinds()
{
    QList<int> kinds = fKindSuffixes().keys();
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

QString fFileCellar(const QString &vKind, int IndexDocument)
{
    const QHash<int, QString> &suffixes = fKindSuffixes();
    const auto suffix = suffixes.constFind(IndexDocument);
    return suffix == suffixes.constEnd() ? QString() : QStringLiteral("Rep_Clr_") + vKind + *suffix;
}

QList<int> TForm_Clr_CellarDocuments::fPrintedDocuments() const
{
    // The headers selected in the list when several are and the list is shown, else the current one.
    QList<int> documents;
    if (PageControl->currentIndex() == 1 && MyDBGrid_ListHead->selectionModel()) {
        const QModelIndexList rows = MyDBGrid_ListHead->selectionModel()->selectedRows();
        if (rows.size() > 1)
            for (const QModelIndex &row : rows)
                documents << ADO_HeadDocument.valueAt(row.row(), QStringLiteral("RecNo")).toInt();
    }
    if (documents.isEmpty() && !ADO_HeadDocument.isEmpty())
        documents << ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    return documents;
}

void TForm_Clr_CellarDocuments::pBuildStartYearPanel(QWidget *list)
{
    Panel_StartYear = new QGroupBox(list);
    Panel_StartYear->setObjectName(QStringLiteral("Panel_StartYear"));
    auto *operation = new QGroupBox(QStringLiteral("نوع عملیات"), Panel_StartYear);
    RadioButton_Transfer = new QRadioButton(QStringLiteral("انتقال اطلاعات"), operation);
    RadioButton_Delete = new QRadioButton(QStringLiteral("حذف اطلاعات"), operation);
    RadioButton_Transfer->setChecked(true);
    auto *operationLayout = new QHBoxLayout(operation);
    operationLayout->addWidget(RadioButton_Transfer);
    operationLayout->addWidget(RadioButton_Delete);
    auto *data = new QGroupBox(QStringLiteral("نوع اطلاعات"), Panel_StartYear);
    CheckBox_Formal = new QCheckBox(QStringLiteral("طرف مقابل"), data);
    CheckBox_CostCenter = new QCheckBox(QStringLiteral("مرکز مسئولیت"), data);
    CheckBox_Project = new QCheckBox(QStringLiteral("پروژه"), data);
    auto *dataLayout = new QHBoxLayout(data);
    for (QCheckBox *box : {CheckBox_Formal, CheckBox_CostCenter, CheckBox_Project})
        dataLayout->addWidget(box);
    BitBtn1 = new QPushButton(QStringLiteral("تایید"), Panel_StartYear);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto *panel = new QHBoxLayout(Panel_StartYear);
    panel->addWidget(operation);
    panel->addWidget(data);
    panel->addWidget(BitBtn1);
    panel->addStretch();
    list->layout()->addWidget(Panel_StartYear);
    Panel_StartYear->hide();
}

void TForm_Clr_CellarDocuments::BitBtn1Click()
{
    if (vIndexDocument != 1001 || ADO_HeadDocument.isEmpty() || fEditing()) return;
    const QList<int> documents = fPrintedDocuments();
    QStringList keys;
    for (int recNo : documents)
        keys << QString::number(recNo);
    const int current = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    bool done = false;
    {
        pScreenCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { pScreenCursor(Qt::ArrowCursor); });
        try {
            pExecSQL(
                QStringLiteral("SELECT dbo.SP_Clr_UpdateingStartYearDocument(?, ?::integer[], ?, ?, ?, ?)"),
                {vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear,
                 QString(u'{' + keys.join(u',') + u'}'), CheckBox_Formal->isChecked(),
                 CheckBox_CostCenter->isChecked(), CheckBox_Project->isChecked(),
                 RadioButton_Delete->isChecked() ? 1 : 0});
            done = true;
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
        pShowDocument(current);
    }
    if (done) pMsgInfo(QStringLiteral("عملیات بروزرسانی با موفقیت انجام شد"));
}

void TForm_Clr_CellarDocuments::pPrintMenu(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    QMenu menu(this);
    const auto add = [&](QMenu *to, const QString &caption, const std::function<void()> &run) {
        connect(to->addAction(caption), &QAction::triggered, this, run);
    };
    if (vIndexDocument == 1162) {
        add(&menu, QStringLiteral("تاييد شده"), [=, this] { pConfPrint(4, mode); });
        add(&menu, QStringLiteral("عدم تاييد"), [=, this] { pConfPrint(5, mode); });
    } else {
        add(&menu, QStringLiteral("چاپ اسناد تعدادي"), [=, this] { pConfPrint(1, mode); });
        add(&menu, QStringLiteral("چاپ اسناد ريالي"), [=, this] { pConfPrint(2, mode); });
        add(&menu, QStringLiteral("چاپ ليست اسناد"), [=, this] { pConfPrint(3, mode); });
        QMenu *merged = menu.addMenu(QStringLiteral("تجمیع کالاهای تکراری"));
        add(merged, QStringLiteral("چاپ اسناد تعدادی"), [=, this] { pConfPrint(6, mode); });
        add(merged, QStringLiteral("چاپ اسناد ریالی"), [=, this] { pConfPrint(7, mode); });
    }
    if (vPrintChoice > 0) {
        // A test or a caller that chose already.
        const QList<QAction *> actions = menu.actions();
        int index = vPrintChoice - 1;
        for (QAction *action : actions) {
            if (action->menu()) {
                for (QAction *inner : action->menu()->actions())
                    if (index-- == 0) inner->trigger();
            } else if (index-- == 0) {
                action->trigger();
            }
        }
        return;
    }
    // Under the button that asked for it.
    QWidget *button = nullptr;
    for (QObject *object : (mode == 2 ? AclPrintSetup : AclPrintPreview)->associatedObjects())
        if (auto *widget = qobject_cast<QToolButton *>(object)) button = widget;
    menu.exec(button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint(7, 35)));
}

QString TForm_Clr_CellarDocuments::fSQLPrint(int vIndex, bool merged) const
{
    // One line per document row (per item and unit of a document when merged), with the header, the
    // counterpart, the item and, for the rial print, the amounts of the view shown: the stock card's for a
    // document priced automatically, else its own price rows.
    const QString rate = merged
                             ? QStringLiteral("round(sum(coalesce(p.Tot, 0)) / nullif(sum(d.Value), 0), 3)")
                             : QStringLiteral("round(coalesce(p.Tot, 0) / nullif(d.Value, 0), 3)");
    // A row's own barcode, place, cost centre, project, attribute text and weighing ticket; a merged line
    // has none of one row.
    const QString quantity =
        merged ? QStringLiteral(
                     "sum(d.Value) AS Value, sum(d.PriValue) AS PriValue, "
                     "sum(d.ForValue) AS ForValue, min(d.Row) AS Row, "
                     "string_agg(DISTINCT d.Des, ' - ') AS Des, NULL::integer AS AdvertNo, "
                     "NULL::text AS BarCode, NULL::text AS NamePhysical, NULL::text AS "
                     "CodeCostCenterDetail, NULL::text AS NameCostCenterDetail, NULL::text AS "
                     "CodeProjectDetail, NULL::text AS NameProjectDetail, NULL::text AS SpecialValue, "
                     "NULL::text AS SpecialValue1, NULL::text AS SpecialValue2, NULL::text AS SpecialValue3, "
                     "NULL::text AS SpecialValue4, NULL::text AS SpecialValue5, NULL::integer AS WeightNo, "
                     "NULL::text AS RealRate")
               : QStringLiteral(
                     "d.Value, d.PriValue, d.ForValue, d.Row, d.Des, d.AdvertNo, "
                     "(SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = d.Company AND "
                     "b.RecNo = d.RNBarCode) AS BarCode, (SELECT pl.NamePhysical FROM "
                     "Tbl_Clr_PhysicalPlace pl WHERE pl.Company = d.Company AND pl.RecNo = "
                     "d.RNPhysical) AS NamePhysical, dc.CodeCostCenter AS CodeCostCenterDetail, "
                     "dc.NameCostCenter AS NameCostCenterDetail, dp.CodeProject AS CodeProjectDetail, "
                     "dp.NameProject AS NameProjectDetail, d.SerialObject AS SpecialValue, "
                     "sv.v[1] AS SpecialValue1, sv.v[2] AS SpecialValue2, sv.v[3] AS SpecialValue3, "
                     "sv.v[4] AS SpecialValue4, sv.v[5] AS SpecialValue5, "
                     "(SELECT wh.DocumentNo FROM Clr.Tbl_DetailWeight w JOIN Clr.Tbl_HeadWeight wh ON "
                     "wh.Company = w.Company AND wh.RecNo = w.RefRecNo WHERE w.Company = d.Company "
                     "AND w.DRecNo = d.RefWeight) AS WeightNo, "
                     // The item's sale price for the row's unit, date and quantity, in whole rials.
                     "(SELECT to_char(round(sp.Price, 0), 'FM999,999,999,999,990') FROM "
                     "dbo.Fun_Sal_SalPrice(d.Company, d.RNObject, d.RNScruple, h.DocumentDate::varchar, "
                     "d.PriValue, 1) sp LIMIT 1) AS RealRate");
    const QString amounts = vIndex == 2 ? QStringLiteral(", ") +
                                              (merged ? QStringLiteral("sum(coalesce(p.Tot, 0))")
                                                      : QStringLiteral("coalesce(p.Tot, 0)")) +
                                              QStringLiteral(" AS Tot, ") + rate + QStringLiteral(" AS Rate")
                                        : QString();
    const QString group =
        merged
            ? QStringLiteral(
                  " GROUP BY h.RecNo, h.DocumentNo, h.DocumentDate, h.FullDes, h.IndexState, c.NameCellar, "
                  "f.NameFormal, h.NoDetection, h.DateDetection, k.NameKind, d.RNObject, o.CodeObject, "
                  "o.NameObject, o.TechnicalSpecs, s.NameScruple, iu.UserName, su.UserName, pu.UserName, "
                  "mu.UserName, h.ModifyDate, hc.CodeCostCenter, hc.NameCostCenter, hp.CodeProject, "
                  "hp.NameProject, ps.NameScruple, fs.NameScruple, cr.NameCompany, cr.NameEmployee, "
                  "cr.ManifestNo, cr.Plaque, fp.Address, fp.NationalCode, fp.CodeEconomic, fp.Caption, "
                  "fp.Name, fp.Tel, fp.Mobile, fp.PostalCode, cu.Mobile, cu.PostalCode, cu.Tel, "
                  "cu.NationalCode, "
                  "cu.EconomicCode, cu.FatherName, cu.ID, cu.ExportDate, cu.ExportPlace, cu.BirthDate, "
                  "cu.BirthPlace, cu.Address, cu.Province, cu.City")
            : QString();
    return QStringLiteral(
               "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.FullDes, h.NoDetection, h.DateDetection, ") +
           StateText +
           QStringLiteral(
               " AS State, k.NameKind AS Base, c.NameCellar, f.NameFormal, iu.UserName AS Issuant, ?::text "
               "AS "
               "CaptionTitle, ?::text AS CaptionCellar, ?::text AS CaptionFormal, d.RNObject, o.CodeObject, "
               "o.NameObject, o.TechnicalSpecs, s.NameScruple, su.UserName AS Seconder, pu.UserName AS "
               "Pricer, mu.UserName AS Modifier, h.ModifyDate::text AS ModifyTime, hc.CodeCostCenter, "
               "hc.NameCostCenter, hp.CodeProject AS CodeProjectHead, hp.NameProject AS NameProjectHead, "
               "ps.NameScruple AS PriNameScruple, fs.NameScruple AS ForNameScruple, cr.NameCompany, "
               "cr.NameEmployee, cr.ManifestNo, cr.Plaque, fp.Address AS Address_, fp.NationalCode AS "
               "NationalCode_, fp.CodeEconomic AS CodeEconomic_, fp.Caption AS Caption_, fp.Name AS Name_, "
               "fp.Tel AS Tel_, fp.Mobile AS Mobile_, fp.PostalCode AS PostalCode_, cu.Mobile, "
               "cu.PostalCode, "
               "cu.Tel, cu.NationalCode, cu.EconomicCode, cu.FatherName, cu.ID, cu.ExportDate, "
               "cu.ExportPlace, "
               "cu.BirthDate, cu.BirthPlace, cu.Address, cu.Province, cu.City, ") +
           quantity + amounts +
           QStringLiteral(
               " FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND "
               "d.RefRecNo = h.RecNo LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = "
               "d.RNObject LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = "
               "d.RNScruple "
               "LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar "
               "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexBase "
               "LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.IssuantID "
               "LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.SeconderID "
               "LEFT JOIN Tbl_Main_DefineUser pu ON pu.Company = h.Company AND pu.UserID = h.PricerID "
               "LEFT JOIN LATERAL (SELECT u.UserName FROM Tbl_Main_DefineUser u WHERE u.Company = h.Company "
               "AND u.SQLUserName = h.ModifyUser LIMIT 1) mu ON true "
               "LEFT JOIN Tbl_Acc_DefineCostCenter hc ON hc.Company = h.Company AND hc.RecNo = "
               "h.RNCostCenter "
               "LEFT JOIN Tbl_Acc_DefineProject hp ON hp.Company = h.Company AND hp.RecNo = h.RNProject "
               "LEFT JOIN Tbl_Acc_DefineCostCenter dc ON dc.Company = d.Company AND dc.RecNo = "
               "d.RNDCostCenter "
               "LEFT JOIN Tbl_Acc_DefineProject dp ON dp.Company = d.Company AND dp.RecNo = d.RNDProject "
               "LEFT JOIN Tbl_Clr_DefineScruple ps ON ps.Company = o.Company AND ps.RecNo = o.RNScruple "
               "LEFT JOIN Tbl_Clr_DefineScruple fs ON fs.Company = o.Company AND fs.RecNo = o.RNSecScruple "
               // The document's first carriage record.
               "LEFT JOIN LATERAL (SELECT coalesce(cf.NameFormal, ic.NameCompany) AS NameCompany, "
               "coalesce(ef.FullName::text, ic.NameEmployee) AS NameEmployee, ic.ManifestNo, ic.Plaque FROM "
               "Tbl_Clr_InfoCarry ic LEFT JOIN View_Acc_ListFormal cf ON cf.Company = ic.Company AND "
               "cf.RecNo = "
               "ic.RNCompany LEFT JOIN View_Acc_DefineEmployee ef ON ef.Company = ic.Company AND ef.RecNo = "
               "ic.RNEmployee WHERE ic.Company = h.Company AND ic.RefRecNo = h.RecNo ORDER BY ic.DRecNo "
               "LIMIT 1) "
               "cr ON true "
               // The header's counterpart as a company or a person (the economic code a company's only).
               "LEFT JOIN LATERAL (SELECT x.* FROM (SELECT c.Address::text, c.NationalCode::text, "
               "c.CodeEconomic::text, c.Caption::text, c.NameCompany::text AS Name, c.Tel::text, "
               "c.Mobile::text, "
               "c.PostalCode::text FROM Tbl_Acc_DefineCompany c WHERE c.Company = h.Company AND c.RecNo = "
               "h.RNFormal UNION ALL SELECT p.Address::text, p.NationalCode::text, ''::text, "
               "p.Caption::text, "
               "p.NamePersona::text, p.Tel::text, p.Mobile::text, p.PostalCode::text FROM "
               "Tbl_Acc_DefinePersona "
               "p WHERE p.Company = h.Company AND p.RecNo = h.RNFormal) x(Address, NationalCode, "
               "CodeEconomic, "
               "Caption, Name, Tel, Mobile, PostalCode) LIMIT 1) fp ON true "
               // The header's counterpart as a customer, with its main address.
               "LEFT JOIN LATERAL (SELECT i.Mobile::text, i.PostalCode::text, i.Tel::text, "
               "sc.NationalCode::text, sc.EconomicCode::text, i.FatherName::text, i.ID::text, "
               "i.ExportDate::text, i.ExportPlace::text, i.BirthDate::text, i.BirthPlace::text, "
               "i.Address::text, "
               "gp.Name::text AS Province, gc.Name::text AS City FROM Sal.Tbl_DefineCustomer sc LEFT JOIN "
               "Sal.Tbl_InfoCustomer i ON i.Company = sc.Company AND i.RefCustomer = sc.RecNo AND i.Original "
               "= 1 "
               // A place's own key is Parent.
               "LEFT JOIN Tbl_Main_Geography gp ON gp.Company = i.Company AND gp.Parent = i.RefProvince "
               "LEFT JOIN Tbl_Main_Geography gc ON gc.Company = i.Company AND gc.Parent = i.RefCity "
               "WHERE sc.Company = "
               "h.Company AND sc.RefFormal = h.RNFormal LIMIT 1) cu ON true "
               // The row's stored special values in their group's order.
               "LEFT JOIN LATERAL (SELECT array_agg(v.SpecialValue::text ORDER BY gs.Priority, v.SpecialID, "
               "v.SpecialValue) AS v FROM Clr.Tbl_DetailDocumentSpecial ds JOIN "
               "Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = ds.Company AND v.refRecNo = ds.RecNo "
               "LEFT JOIN Clr.Tbl_DefineGroupObjectSpec gs ON gs.Company = ds.Company AND gs.RNGroup = "
               "ds.RNGroup AND gs.RNSpecial = v.SpecialID WHERE ds.Company = d.Company AND ds.TagSystem = 1 "
               "AND "
               "ds.RefDRecNo = d.DRecNo) sv ON true "
               "LEFT JOIN LATERAL (SELECT v.NameFormal FROM View_Acc_ListFormal v WHERE v.Company = "
               "h.Company "
               "AND v.RecNo = coalesce(d.RNDFormal, h.RNFormal) LIMIT 1) f ON true ") +
           (vIndex == 2
                ? QStringLiteral(
                      "LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot FROM (SELECT t.Tot FROM "
                      "Tbl_Clr_CardexObject t "
                      "WHERE h.AutoPrice = 1 AND t.Company = d.Company AND t.RefDRecNo = d.DRecNo AND "
                      "t.IndexKind = ? UNION ALL SELECT t.Tot FROM Tbl_Clr_DetailPrice t WHERE "
                      "coalesce(h.AutoPrice, 0) = 0 AND t.Company = d.Company AND t.RefRecNo = d.DRecNo "
                      "AND t.IndexKind = ?) x) p ON true ")
                : QString()) +
           QStringLiteral("WHERE h.Company = ? AND h.IndexDocument = ? AND h.RecNo = ANY(string_to_array(?, "
                          "',')::integer[])") +
           group + QStringLiteral(" ORDER BY h.RecNo, ") +
           (merged ? QStringLiteral("min(d.Row)") : QStringLiteral("d.Row"));
}

void TForm_Clr_CellarDocuments::pConfPrint(int vIndex, int mode)
{
    // mode: 1 preview, 2 design, 3 print at once.
    const int reportMode = mode == 2 ? 3 : mode == 3 ? 1 : 2;
    const int state = ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
    const bool rial = vIndex == 2 || vIndex == 7;
    if ((vIndex == 1 || vIndex == 6 || rial) && state <= 1 &&
        fAccessDenied(QStringLiteral("پرینت در وضعیت موقت"), 7056))
        return;
    if (rial && fAccessDenied(QStringLiteral("مشاهده"), vIndexPricer)) return;
    pControlUsers(this, TOperationType::OpPrintReport,
                  ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), QString(), QString(),
                  QStringLiteral("گزارش چاپ ") + windowTitle() + QStringLiteral(" شماره سند:") +
                      MyEdit_DocumentNo->text());
    try {
        DataSet query(this);
        QString formName;
        if (vIndex == 3) {
            pReportQuery(reportMode, QStringLiteral("Rep_Clr_ListDocuments"), windowTitle(),
                         ADO_HeadDocument);
            return;
        }
        if (vIndex == 4 || vIndex == 5) {
            // The inspection's rows as entered: confirmed ones with their quantity, the others with what
            // was not confirmed.
            formName = QStringLiteral("Rep_Clr_QualityDocuments");
            query.setSql(
                QStringLiteral("SELECT Row, AdvertNo, CodeObject, NameObject, NameScruple, ValueTotal, "
                               "ConfDate, Des, ") +
                    (vIndex == 4 ? QStringLiteral("Value")
                                 : QStringLiteral("coalesce(ValueTotal, 0) - coalesce(Value, 0)")) +
                    QStringLiteral(" AS Value, ?::text AS FullDes, ?::text AS Title, ?::text AS ValueCaption "
                                   "FROM Tbl_Clr_TempExportation WHERE Company = ? AND UserID = ? AND ") +
                    (vIndex == 4 ? QStringLiteral("coalesce(nullif(trim(ConfDate), '/  /'), '') <> ''")
                                 : QStringLiteral("coalesce(nullif(trim(ConfDate), '/  /'), '') = ''")) +
                    QStringLiteral(" ORDER BY Row"),
                {vFullDes,
                 vIndex == 4 ? QStringLiteral("اسناد کنترل و بازرسي")
                             : QStringLiteral("حواله عدم تایید کالا"),
                 vIndex == 4 ? QStringLiteral("مقدار") : QStringLiteral("مقدار عدم تایید"),
                 Session.CompanyCode, Session.UserCode});
        } else {
            const bool merged = vIndex >= 6;
            formName = fFileCellar(
                merged ? (rial ? QStringLiteral("DuplicatePrice") : QStringLiteral("DuplicateQty"))
                       : (rial ? QStringLiteral("Price") : QStringLiteral("Qty")),
                vIndexDocument);
            QStringList documents;
            for (int recNo : fPrintedDocuments())
                documents << QString::number(recNo);
            QVariantList values{windowTitle(), Label_Cellar->text(), Label_Formal->text()};
            // The prices of the view shown (estimated, actual or corrected).
            if (rial) {
                const int view = vPriceViews->checkedId() > 0 ? vPriceViews->checkedId() : 2;
                values << view << view;
            }
            values << Session.CompanyCode << vIndexDocument << documents.join(u',');
            query.setSql(fSQLPrint(rial ? 2 : 1, merged), values);
        }
        query.open();
        pReportQuery(reportMode, formName, windowTitle(), query);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_CellarDocuments::ToolButtonPriceHowClick()
{
    const int recNo =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const int type = vPriceTypes->checkedId();
    if (recNo == 0 || fEditing() || type < 0) return;
    static const QString names[] = {QStringLiteral("بصورت دستی"), QStringLiteral("بر اساس روش قیمت گذاری"),
                                    QStringLiteral("بر اساس آخرین نرخ خرید")};
    if (fMsgYesNo(QStringLiteral("مبنای قیمت گذاری \"%1\" انجام پذیرد؟").arg(names[type])) != mrYes) {
        pSumPrice();
        return;
    }
    fInTransaction([&] {
        CellarDocumentsData::pSetPriceMethod(recNo, type,
                                             ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
    });
    pShowDocument(recNo);
}

QString fCarryImportHelp()
{
    const QString closing = QStringLiteral("  \"");
    return QStringList{QStringLiteral("نوع شرکت حمل:"),
                       QStringLiteral("0 - متفرقه"),
                       QStringLiteral("1 - ثبت شده"),
                       QStringLiteral("توجه توجه\"نام شرکت حمل کننده اجباری میباشد"),
                       closing,
                       QStringLiteral("توجه توجه\"شماره بارنامه اجباری میباشد"),
                       closing,
                       QStringLiteral("توجه توجه\"اگر نوع شرکت ثبت شده انتخاب شود در ستون شرکت حمل"),
                       QStringLiteral("از کد تفضیلی ها استفاده شود"),
                       closing,
                       QStringLiteral("توجه توجه\"اگر نوع شرکت ثبت شده انتخاب شود در ستون نام  راننده"),
                       QStringLiteral("از نام کامل راننده گان همان شرکت استفاده شود"),
                       QStringLiteral("نوع وسیله نقلیه:"),
                       QStringLiteral("0 - کاميون"),
                       QStringLiteral("1 - وانت"),
                       QStringLiteral("2 - تريلي"),
                       QStringLiteral("3 - هواپيما"),
                       QStringLiteral("4 - قطار"),
                       QStringLiteral("5 - تانکر"),
                       QStringLiteral("6 - کشتی"),
                       QString(),
                       QString(),
                       QStringLiteral("برای بستن دو بار کلیک کنید!!!")}
        .join(QLatin1Char('\n'));
}

int fChooseFormulaBase(QWidget *owner, int documentKind, const QString &title)
{
    TForm_MultiList list(owner);
    list.FormInit(
        QStringLiteral("(SELECT DISTINCT t3.IndexKind, t3.NameKind, t1.Company FROM Tbl_Clr_DefineAutoDoc t1 "
                       "JOIN Tbl_Clr_SetupDocuments t2 ON t2.Company = t1.Company AND t2.IndexKind = "
                       "t1.RefAuto JOIN Tbl_Clr_SetupDocuments t3 ON t3.Company = t1.Company AND "
                       "t3.IndexKind = t1.RefBase WHERE t2.IndexKind = %1) AS MyTest")
            .arg(documentKind),
        title, QString(), false, 0, 0, false);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("فرم مبنا"), QStringLiteral("490"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ConfigForm(510);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("IndexKind")).toInt();
}

void TForm_Clr_CellarDocuments::pFormula(bool)
{
    if (!fEditing() || fEditLocked()) return;
    const QAbstractButton *button = vBaseButtons->button(fBaseKind());
    const int kind = fChooseFormulaBase(this, vIndexDocument,
                                        QStringLiteral("لیست ") + (button ? button->text() : QString()));
    if (kind == 0) return;
    vFormulaindex = kind;
    pRefreshBaseColumn();
}

int TForm_Clr_CellarDocuments::fRowsBaseKind() const
{
    return fBaseKind() != 1000 || vFormulaindex == 0 ? fBaseKind() : vFormulaindex;
}

void TForm_Clr_CellarDocuments::pRefreshBaseColumn()
{
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    if (colAdvertNo >= columns.Count()) return;
    const QAbstractButton *button = vBaseButtons->button(fBaseKind());
    columns[colAdvertNo]->Title().SetCaption(fBaseKind() != 1000 && button ? button->text()
                                             : vFormulaindex != 0          ? fDocumentKindName(vFormulaindex)
                                                                  : QStringLiteral("شماره عطف"));
}
