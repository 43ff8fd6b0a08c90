// The warehouse document window's prints: quantities, rial amounts, the list, the inspection's confirmed and
// not confirmed rows, and the documents with their repeated items merged, each over its kind's shipped
// template; their lines are Unit_Clr_CellarDocumentPrintsData's.
#include "documents/Unit_Clr_CellarDocuments.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "documents/Unit_Clr_CellarDocumentPrintsData.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QButtonGroup>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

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
            const SqlStatement rows = fClrInspectionPrintRows(
                vIndex == 4, vFullDes,
                vIndex == 4 ? QStringLiteral("اسناد کنترل و بازرسي") : QStringLiteral("حواله عدم تایید کالا"),
                vIndex == 4 ? QStringLiteral("مقدار") : QStringLiteral("مقدار عدم تایید"));
            query.setSql(rows.sql, rows.values);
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
            query.setSql(fClrDocumentPrintSql(rial ? 2 : 1, merged), values);
        }
        query.open();
        pReportQuery(reportMode, formName, windowTitle(), query);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
