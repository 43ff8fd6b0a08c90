#include "documents/Unit_Ass_AssetExport.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "documents/Unit_Ass_DocumentsData.h"
#include "documents/Unit_Ass_InfoExport.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <functional>

namespace {
struct ExportKind
{
    int kind;
    const char *caption;
    const char *dateTitle;
    int rights[3];
    int accountRight; // of the account button; 0 needs none
};
const ExportKind ExportKinds[] = {
    {3505, "بازگشت از خروج موقت دارایی", "تاریخ بازگشت", {3596, 3597, 3598}, 0},
    {3506, "برگشت از انبار", "تاریخ بازگشت", {3587, 3588, 3589}, 0},
    {3520, "خروج موقت دارایی", "تاریخ خروج", {3592, 3593, 3594}, 3649},
    {3521, "فروش دارایی", "تاریخ فروش", {3600, 3601, 3602}, 3603},
    {3522, "حذف دارایی", "تاریخ حذف", {3606, 3607, 3608}, 3609},
    {3523, "انتقال به شرکت های گروه", "تاریخ انتقال", {3612, 3613, 3614}, 3615},
    {3524, "اهدای دارایی", "تاریخ اهدا", {3618, 3619, 3620}, 3621},
    {3525, "انتقال به انبار", "تاریخ خروج", {3583, 3584, 3585}, 3651},
};
const ExportKind &fExportKind(int kind)
{
    for (const ExportKind &k : ExportKinds)
        if (k.kind == kind) return k;
    return ExportKinds[3];
}
} // namespace

namespace {
// Says why the effective date does not take what is typed while the rows hold assets: they were picked for
// that date, so it changes only once they are removed.
class AssLockedDateTold : public QObject
{
public:
    AssLockedDateTold(QLineEdit *date, std::function<bool()> locked, std::function<QString()> title)
        : QObject(date), vLocked(std::move(locked)), vTitle(std::move(title))
    {
        date->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && vLocked()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
                pMsgInfo(QStringLiteral("«") + vTitle() +
                         QStringLiteral("» تاریخی است که دارایی های ردیفها برای آن انتخاب شده اند و تا آنها "
                                        "در ردیفها هستند تغییر نمی کند: برای تغییر آن، ردیفها را با «حذف "
                                        "ردیف» بردارید و پس از تغییر تاریخ دوباره بیفزایید."));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> vLocked;
    std::function<QString()> vTitle;
};
} // namespace

TForm_Ass_AssetExport::TForm_Ass_AssetExport(QWidget *parent) : TForm_Ass_DocumentForm(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetExport"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    ADO_Export = new DataSet(this);
    vList = ADO_Export;
    MyDBGrid_Export = fListGrid(ADO_Export,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                 {QStringLiteral("OperativeDate"), QStringLiteral("تاریخ موثر")},
                                 {QStringLiteral("Issuant"), QStringLiteral("صادره کننده")},
                                 {QStringLiteral("Status"), QStringLiteral("وضعیت")},
                                 {QStringLiteral("FullDes"), QStringLiteral("توضيحات")}},
                                this);
    Edit_DocumentNo = fAssShown(this);
    MyEdit_DocumentDate = fAssDateEdit(this);
    MyEdit_OperativeDate = fAssDateEdit(this);
    MyEdit_FullDes = new TMyEdit(this);
    MyEdit_FullDes->setMaxLength(300);
    ComboBox_Cellar = new QComboBox(this);
    TableWidget_Assets = new QTableWidget(0, ColDes + 1, this);
    TableWidget_Assets->setHorizontalHeaderLabels(
        {QStringLiteral("شماره پلاک"), QStringLiteral("پلاک فرعي"), QStringLiteral("عنوان دارايي"),
         QStringLiteral("مرکز مسئوليت"), QStringLiteral("فعالیت"), QStringLiteral("مبلغ فروش"),
         QStringLiteral("مبلغ هزینه"), QStringLiteral("توضيحات")});
    TableWidget_Assets->horizontalHeader()->setSectionResizeMode(ColAsset, QHeaderView::Stretch);
    TableWidget_Assets->horizontalHeader()->setSectionResizeMode(ColDes, QHeaderView::Stretch);
    TableWidget_Assets->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableWidget_Assets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A typed amount is shown grouped in thousands and the sums follow it.
    connect(TableWidget_Assets, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != ColTotal && item->column() != ColCostSell) return;
        const QString shown = fFormatThousands(std::max(0.0, fStrToNumber(item->text())));
        if (item->text() != shown) {
            item->setText(shown);
            return;
        }
        pSumPrice();
    });
    Panel_Bottom = new QWidget(this);
    // A deletion's voucher takes Total as the amount received on the counter account and CostSell as the
    // cost of the sale: the captions say so, so that an amount typed as captioned reaches its account.
    Label_SumTotal = new QLabel(QStringLiteral("مبلغ فروش :"), Panel_Bottom);
    Label_SumCostSell = new QLabel(QStringLiteral("مبلغ هزینه :"), Panel_Bottom);
    Edit_SumTotal = fAssShown(Panel_Bottom);
    Edit_SumCostSell = fAssShown(Panel_Bottom);
    auto *bottom = new QHBoxLayout(Panel_Bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(Label_SumTotal);
    bottom->addWidget(Edit_SumTotal);
    bottom->addWidget(Label_SumCostSell);
    bottom->addWidget(Edit_SumCostSell);
    bottom->addStretch(1);
    // A sale keeps no price here: the asset is sold on a sale document, whose invoice carries the price.
    Label_SalePrice =
        new QLabel(QStringLiteral("مبلغ فروش دارایی در سند فروش (فاکتور فروش) ثبت می شود؛ سود یا "
                                  "زیان فروش با صدور سند حسابداری فاکتور و این خروج در حسابها می نشیند."),
                   this);
    Label_SalePrice->setWordWrap(true);
    Form_InfoExport = new TForm_Ass_InfoExport(this);
    Form_InfoExport->setWindowFlag(Qt::Dialog);
    AclAddAsset = fAddAction("AclAddAsset", QStringLiteral("افزودن دارایی"), [this] {
        TForm_MultiList list(this);
        list.ColumnClear();
        for (const auto &[field, caption] :
             {std::pair{"NoPlaque", "شماره پلاک"}, std::pair{"NoSecPlaque", "پلاک فرعی"},
              std::pair{"NameAsset", "عنوان دارایی"}})
            list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QStringLiteral("150"),
                           QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
        const SqlStatement pick = fAssExportAssetsPick(
            vNew ? 0 : ADO_Export->value(QStringLiteral("RecNo")).toInt(), vIndexDocument);
        list.FormInit(pick.sql, QStringLiteral("لیست دارایی ها"), QString(), pick.values, false, 0, 0, false,
                      true);
        list.ConfigForm(520);
        fShowFormModal(list);
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        pAddAsset(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    });
    AclRemoveAsset = fAddAction("AclRemoveAsset", QStringLiteral("حذف ردیف"), [this] {
        TableWidget_Assets->removeRow(TableWidget_Assets->currentRow());
        pSumPrice();
        pLockOperativeDate();
    });
    AclAccount = fAddAction("AclAccount", QStringLiteral("اطلاعات پایه"), [this] { pShowAccount(); });
    ADO_Report = new DataSet(this);
    const QList<QAction *> printing = fListPrintActions(
        this, [this] { return fReportTemplate(); }, ADO_Report, AclPrinting);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclAccount});
    toolBar->addActions(printing);
    toolBar->addAction(AclExit);
    auto *rowsBar = new QToolBar(this);
    rowsBar->addActions({AclAddAsset, AclRemoveAsset});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شـمـاره رسـيــد :"), Edit_DocumentNo);
    fields->addRow(QStringLiteral("تـــاريـــخ رسـيـد :"), MyEdit_DocumentDate);
    Label_OperativeDate = new QLabel(QStringLiteral("تاریخ موثر :"), this);
    fields->addRow(Label_OperativeDate, MyEdit_OperativeDate);
    fields->addRow(QStringLiteral("تـوضـيـحــــــــات :"), MyEdit_FullDes);
    fields->addRow(QStringLiteral("عنوان انبار :"), ComboBox_Cellar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Export, 1);
    layout->addLayout(fields);
    layout->addWidget(rowsBar);
    layout->addWidget(TableWidget_Assets, 1);
    layout->addWidget(Panel_Bottom);
    layout->addWidget(Label_SalePrice);
    addEditControls({MyEdit_DocumentDate, MyEdit_OperativeDate, MyEdit_FullDes, ComboBox_Cellar});
    addBrowseControls({MyDBGrid_Export});
    // Rows are added only to a document being edited: one picked before «جدید» would be cleared by it.
    for (QAction *a : {AclAddAsset, AclRemoveAsset}) {
        a->setEnabled(AclOk->isEnabled());
        connect(AclOk, &QAction::enabledChanged, a, &QAction::setEnabled);
    }
    new AssLockedDateTold(
        MyEdit_OperativeDate, [this] { return AclOk->isEnabled() && TableWidget_Assets->rowCount() > 0; },
        [this] { return Label_OperativeDate->text().chopped(2); });
    // The amounts and descriptions are typed only while the document is edited.
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) {
        TableWidget_Assets->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers
                                                    : QAbstractItemView::NoEditTriggers);
        pLockOperativeDate();
    });
    for (const auto &[key, name] : fAssActiveCellars())
        ComboBox_Cellar->addItem(name, key);
    setDataSet(ADO_Export);
    resize(900, 680);
    pManagerForm(3521);
}

TForm_Ass_AssetExport::~TForm_Ass_AssetExport()
{
    setDataSet(nullptr);
}

void TForm_Ass_AssetExport::pManagerForm(int kind)
{
    const ExportKind &k = fExportKind(kind);
    vIndexDocument = k.kind;
    setWindowTitle(QString::fromUtf8(k.caption));
    const QString dateTitle = QString::fromUtf8(k.dateTitle);
    Label_OperativeDate->setText(dateTitle + QStringLiteral(" :"));
    TDBGridColumns &columns = MyDBGrid_Export->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i]->FieldName() == QLatin1String("OperativeDate"))
            columns[i]->Title().SetCaption(dateTitle);
    pSetRight(Verb::New, k.rights[0]);
    pSetRight(Verb::Edit, k.rights[1]);
    pSetRight(Verb::Delete, k.rights[2]);
    ComboBox_Cellar->setEnabled(kind == 3525);
    const bool amounts = kind == 3522;
    TableWidget_Assets->setColumnHidden(ColTotal, !amounts);
    TableWidget_Assets->setColumnHidden(ColCostSell, !amounts);
    Panel_Bottom->setVisible(amounts);
    Label_SalePrice->setVisible(kind == 3521);
    vAccountRight = k.accountRight;
    AclAccount->setText(kind >= 3521 && kind <= 3524 ? QStringLiteral("اطلاعات حسابها")
                                                     : QStringLiteral("اطلاعات پایه"));
    AclAccount->setVisible(vAccountRight == 0 || !fAccessDenied(QString(), vAccountRight));
    pOpenAssExports(*ADO_Export, kind);
    AclSearchExecute();
}

QString TForm_Ass_AssetExport::fReportTemplate()
{
    pOpenAssExportPrint(*ADO_Report,
                        ADO_Export->isEmpty() ? 0 : ADO_Export->value(QStringLiteral("RecNo")).toInt(),
                        windowTitle());
    return QStringLiteral("Rep_Ass_ReportAssetExport");
}

void TForm_Ass_AssetExport::pAddAsset(int asset, const QString &total, const QString &costSell,
                                      const QString &des)
{
    for (int i = 0; i < TableWidget_Assets->rowCount(); ++i)
        if (TableWidget_Assets->item(i, ColAsset)->data(Qt::UserRole).toInt() == asset) return;
    const AssExportAsset shown = fAssExportAsset(asset);
    const int row = TableWidget_Assets->rowCount();
    TableWidget_Assets->insertRow(row);
    const auto fixed = [&](int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        TableWidget_Assets->setItem(row, column, item);
        return item;
    };
    fixed(ColPlaque, shown.plaque);
    fixed(ColSecPlaque, shown.secPlaque);
    fixed(ColAsset, shown.name)->setData(Qt::UserRole, asset);
    fixed(ColCostCenter, shown.costCenter);
    fixed(ColProject, shown.project);
    TableWidget_Assets->setItem(row, ColTotal, new QTableWidgetItem(total));
    TableWidget_Assets->setItem(row, ColCostSell, new QTableWidgetItem(costSell));
    auto *note = new QTableWidgetItem(des);
    TableWidget_Assets->setItem(row, ColDes, note);
    pSumPrice();
    pLockOperativeDate();
}

void TForm_Ass_AssetExport::pLockOperativeDate()
{
    if (AclOk->isEnabled()) MyEdit_OperativeDate->setReadOnly(TableWidget_Assets->rowCount() > 0);
}

void TForm_Ass_AssetExport::pSumPrice()
{
    double total = 0, costSell = 0;
    for (int i = 0; i < TableWidget_Assets->rowCount(); ++i) {
        if (auto *t = TableWidget_Assets->item(i, ColTotal)) total += fStrToNumber(t->text());
        if (auto *s = TableWidget_Assets->item(i, ColCostSell)) costSell += fStrToNumber(s->text());
    }
    Edit_SumTotal->setText(fFormatThousands(total));
    Edit_SumCostSell->setText(fFormatThousands(costSell));
}

void TForm_Ass_AssetExport::pShowAccount()
{
    if (ADO_Export->isEmpty()) return;
    const int recNo = ADO_Export->value(QStringLiteral("RecNo")).toInt();
    if (vIndexDocument >= 3521 && vIndexDocument <= 3524) {
        pShowDocumentAccount(vIndexDocument, recNo);
        return;
    }
    Form_InfoExport->pManagerForm(recNo);
    fShowFormModal(*Form_InfoExport);
}

void TForm_Ass_AssetExport::AclClearExecute()
{
    Edit_DocumentNo->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_OperativeDate->setText(Session.TodaySolar);
    MyEdit_FullDes->clear();
    TableWidget_Assets->setRowCount(0);
    pSumPrice();
    pLockOperativeDate();
}

void TForm_Ass_AssetExport::AclFetchExecute()
{
    AclClearExecute();
    const DataSet &d = *ADO_Export;
    Edit_DocumentNo->setText(d.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(d.asString(QStringLiteral("DocumentDate")));
    MyEdit_OperativeDate->setText(d.asString(QStringLiteral("OperativeDate")));
    MyEdit_FullDes->setText(d.asString(QStringLiteral("FullDes")));
    ComboBox_Cellar->setCurrentIndex(
        std::max(0, ComboBox_Cellar->findData(d.value(QStringLiteral("RefCellar")))));
    for (const AssExportRow &r : fAssExportRows(d.value(QStringLiteral("RecNo"))))
        pAddAsset(r.asset, fFormatThousands(r.total), fFormatThousands(r.costSell), r.des);
}

void TForm_Ass_AssetExport::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (fEditing()) AclClearExecute();
}

void TForm_Ass_AssetExport::AclEditExecute()
{
    if (ADO_Export->isEmpty()) return;
    TFormBase::AclEditExecute();
}

QVariantMap TForm_Ass_AssetExport::fDocument() const
{
    QVariantList rows;
    for (int i = 0; i < TableWidget_Assets->rowCount(); ++i)
        rows << QVariantMap{
            {QStringLiteral("RNAsset"), TableWidget_Assets->item(i, ColAsset)->data(Qt::UserRole)},
            {QStringLiteral("Total"), fStrToNumber(TableWidget_Assets->item(i, ColTotal)->text())},
            {QStringLiteral("CostSell"), fStrToNumber(TableWidget_Assets->item(i, ColCostSell)->text())},
            {QStringLiteral("Des"), TableWidget_Assets->item(i, ColDes)->text()}};
    return {
        {QStringLiteral("RecNo"), vNew ? 0 : ADO_Export->value(QStringLiteral("RecNo")).toInt()},
        {QStringLiteral("IndexDocument"), vIndexDocument},
        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
        {QStringLiteral("OperativeDate"), MyEdit_OperativeDate->text()},
        {QStringLiteral("FullDes"), MyEdit_FullDes->text()},
        {QStringLiteral("RefCellar"), vIndexDocument == 3525 ? ComboBox_Cellar->currentData() : QVariant()},
        {QStringLiteral("Rows"), rows}};
}

bool TForm_Ass_AssetExport::fErrorInsert()
{
    if (!fValidSolarDate(MyEdit_DocumentDate->text())) {
        pMsgInvalid(QStringLiteral("تاریخ رسید"));
        return true;
    }
    if (TableWidget_Assets->rowCount() == 0) {
        pMsgError(QStringLiteral("شماره پلاک را وارد کنید."));
        return true;
    }
    return false;
}

void TForm_Ass_AssetExport::pSave()
{
    vSaved = fAssSaveExport(fDocument(), fEditVersion()).recNo;
}

void TForm_Ass_AssetExport::AclDeleteExecute()
{
    pDeleteDocument(ADO_Export->isEmpty() ? 0 : ADO_Export->value(QStringLiteral("RecNo")).toInt(),
                    pAssDeleteExport);
}

void pRegisterAssExportForms()
{
    Registry::pRegisterFormClass<TForm_Ass_AssetExport>("TForm_Ass_AssetExport");
    Registry::pRegisterHook(QStringLiteral("TForm_Ass_AssetExport.pManagerForm"), [](const QVariantList &a) {
        if (auto *form = qobject_cast<TForm_Ass_AssetExport *>(a.value(0).value<QObject *>()))
            form->pManagerForm(a.value(1).toInt());
        return QVariant();
    });
}
