#include "contracts/Unit_Sal_DetailTreaty.h"

#include "contracts/Unit_Sal_TreatyData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <iterator>

namespace {
const QString TreatyNotLast = QStringLiteral("بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است.");
const QString TreatyUsedItem = QStringLiteral("از رکورد انتخابی در اسناد فروش استفاده شده است.");

// The server's own words of a refusal.
QString fTreatyRefusal(const SqlError &e)
{
    return e.text.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
}

TMyDBGrid *fTreatyGrid(QWidget *parent, DataSet *data,
                       const QList<std::tuple<const char *, QString, bool>> &columns)
{
    auto *grid = new TMyDBGrid(parent);
    for (const auto &[field, caption, amount] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(caption);
        if (amount) column->SetUseSaparator(true);
    }
    grid->SetDataSource(data);
    grid->SetReadOnly(true);
    return grid;
}

TMyEdit *fTreatyDateBox(QWidget *parent, const char *name)
{
    auto *box = new TMyEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setInputMask(QStringLiteral("9999/99/99"));
    box->setMaximumWidth(110);
    return box;
}

// A stored decimal as typed: without the zeros its scale adds.
QString fTreatyNumber(const QVariant &value)
{
    QString text = value.toString();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

// A date box's date, empty when nothing was typed in it.
QString fTreatyDate(const TMyEdit *box)
{
    QString text = box->text();
    return text.remove(u'/').trimmed().isEmpty() ? QString() : box->text();
}
} // namespace

TForm_Sal_DetailTreaty::TForm_Sal_DetailTreaty(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DetailTreaty"));
    setWindowTitle(QStringLiteral("قرارداد"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3191, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3192, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 3193, QStringLiteral("حذف"));

    ADO_DetailTreaty = new DataSet(this);
    ADO_Object = new DataSet(this);
    Label_Contract = new QLabel(this);
    Label_Contract->setObjectName(QStringLiteral("Label_Contract"));
    MyEdit_DTreatyNo = new TMyEdit(this);
    MyEdit_DTreatyNo->setObjectName(QStringLiteral("MyEdit_DTreatyNo"));
    MyEdit_DTreatyNo->setMaxLength(30);
    MyEdit_DocumentDate = fTreatyDateBox(this, "MyEdit_DocumentDate");
    MyEdit_StartDate = fTreatyDateBox(this, "MyEdit_StartDate");
    MyEdit_EndDate = fTreatyDateBox(this, "MyEdit_EndDate");
    MyEdit_TotAmount = new TMyEdit(this);
    MyEdit_TotAmount->setReadOnly(true);
    RadioButton_Increase = new QRadioButton(QStringLiteral("افزاينده قرارداد"), this);
    RadioButton_Decrease = new QRadioButton(QStringLiteral("کاهنده قرارداد"), this);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    const auto text = [this](const char *name) {
        auto *box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(30);
        return box;
    };
    MyEdit_RecoupmentNo = text("MyEdit_RecoupmentNo");
    MyEdit_RecoupmentDate = fTreatyDateBox(this, "MyEdit_RecoupmentDate");
    MyEdit_RecoupmentFile = text("MyEdit_RecoupmentFile");
    MyEdit_RecoupmentPeyman = text("MyEdit_RecoupmentPeyman");
    MyEdit_RecoupmentSerial = text("MyEdit_RecoupmentSerial");
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->addItem(QStringLiteral("کالا"), 1);
    ComboBox_Kind->addItem(QStringLiteral("خدمات"), 2);
    ComboBox_Scruple = new QComboBox(this);
    MyEdit_Qty = new TMyEdit(this);
    MyEdit_Rate = new TMyEdit(this);
    MyEdit_CurRate = new TMyEdit(this);
    for (TMyEdit *box : {MyEdit_Qty, MyEdit_Rate, MyEdit_CurRate})
        box->SetEditMode(edReal);

    MyDBGrid_DetailTreaty = fTreatyGrid(this, ADO_DetailTreaty,
                                        {{"DTreatyNo", QStringLiteral("شماره قرارداد"), false},
                                         {"DocumentDate", QStringLiteral("تاريخ قرارداد"), false},
                                         {"StartDate", QStringLiteral("تاريخ شروع"), false},
                                         {"EndDate", QStringLiteral("تاريخ پايان"), false},
                                         {"TotAmount", QStringLiteral("جمع مبلغ قرارداد"), true},
                                         {"Status", QStringLiteral("وضعيت"), false}});
    MyDBGrid_Object = fTreatyGrid(this, ADO_Object,
                                  {{"Row", QStringLiteral("رديف"), false},
                                   {"ServiceName", QStringLiteral("نوع محصول"), false},
                                   {"BarCode", QStringLiteral("بارکد"), false},
                                   {"CodeObject", QStringLiteral("کد محصول"), false},
                                   {"NameObject", QStringLiteral("عنوان محصول"), false},
                                   {"NameScruple", QStringLiteral("واحد سنجش"), false},
                                   {"Qty", QStringLiteral("مقدار"), true},
                                   {"Rate", QStringLiteral("نرخ"), true},
                                   {"NameValuta", QStringLiteral("نوع ارز"), false},
                                   {"CurRate", QStringLiteral("في ارزي"), true}});
    MyDBGrid_Object->setObjectName(QStringLiteral("MyDBGrid_Object"));
    const int widths[] = {40, 60, 90, 90, 170, 70, 80, 90, 70, 80};
    for (int i = 0; i < int(std::size(widths)); ++i)
        MyDBGrid_Object->Columns().Items(i)->SetWidth(widths[i]);
    connect(ADO_Object, &DataSet::currentChanged, this, [this] { pShowItem(); });

    AclOInsert = fAddAction("AclOInsert", QStringLiteral("افزودن محصول"), [this] {
        if (!fEditing()) return;
        const int kind = ComboBox_Kind->currentData().toInt();
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("Code"), QStringLiteral("کد"), QStringLiteral("120"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("Name"), QStringLiteral("عنوان"), QStringLiteral("300"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
        // Active goods, or active sale services, not among the working rows yet.
        list.FormInit(fSalTreatyItemCandidates(kind), QStringLiteral("لیست محصولات"), QString(), true, 0, 0,
                      false);
        if (list.exec() != QDialog::Accepted) return;
        QList<int> items;
        for (int recNo : list.fChosenRecNos()) {
            list.ADO_MultiList->setRecNo(recNo);
            items << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        }
        pAddItems(kind, items);
    });
    AclODel = fAddAction("AclODel", QStringLiteral("حذف محصول"), [this] { fDeleteItem(); });
    AclOPost = fAddAction("AclOPost", QStringLiteral("ثبت رديف"), [this] { fPostItem(); });
    AclAttach = fAddAction("AclAttach", QStringLiteral("فايل ضميمه"), [this] {
        if (fEditing() || vRecNo == 0) return;
        TForm_Main_AttachFile files(this);
        files.pManagerForm(QStringLiteral("Sal"), QStringLiteral("Tbl_AttachFileTreaty"),
                           QStringLiteral("RefTreaty"), vRecNo);
        fShowFormModal(files);
    });
    // Every line with its items, under right 30.
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        if (fEditing()) return;
        pExportTreatyDetails(this, QStringLiteral("Sal.Tbl_DetailTreaty"),
                             QStringLiteral("Sal.Tbl_ObjectTreaty"), vTreaty,
                             Label_Contract->property("title").toString(), false);
    });
    AclExit->setText(QStringLiteral("خروج"));

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclAttach, AclExportTo, AclExit});
    PageControl = new QTabWidget(this);
    auto *linePage = new QWidget(PageControl);
    auto *lineFields = new QFormLayout(linePage);
    lineFields->addRow(QStringLiteral("شماره قرارداد :"), MyEdit_DTreatyNo);
    lineFields->addRow(QStringLiteral("تاریخ قرارداد :"), MyEdit_DocumentDate);
    lineFields->addRow(QStringLiteral("تاریخ شروع :"), MyEdit_StartDate);
    lineFields->addRow(QStringLiteral("تاریخ پایان :"), MyEdit_EndDate);
    lineFields->addRow(QStringLiteral("جمع مبلغ قرارداد:"), MyEdit_TotAmount);
    auto *kind = new QGroupBox(QStringLiteral("الحاقيه"), linePage);
    auto *kindLayout = new QHBoxLayout(kind);
    kindLayout->addWidget(RadioButton_Increase);
    kindLayout->addWidget(RadioButton_Decrease);
    lineFields->addRow(kind);
    lineFields->addRow(QString(), CheckBox_Active);
    PageControl->addTab(linePage, QStringLiteral("مشخصات قرارداد"));
    auto *itemsPage = new QWidget(PageControl);
    auto *itemsLayout = new QVBoxLayout(itemsPage);
    auto *itemBar = new QHBoxLayout;
    itemBar->addWidget(new QLabel(QStringLiteral("نوع محصول :"), itemsPage));
    itemBar->addWidget(ComboBox_Kind);
    auto *itemTools = new QToolBar(itemsPage);
    itemTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    itemTools->addActions({AclOInsert, AclODel});
    itemBar->addWidget(itemTools);
    itemBar->addStretch();
    itemsLayout->addLayout(itemBar);
    itemsLayout->addWidget(MyDBGrid_Object, 1);
    auto *rowEdit = new QHBoxLayout;
    rowEdit->addWidget(new QLabel(QStringLiteral("واحد سنجش :"), itemsPage));
    rowEdit->addWidget(ComboBox_Scruple);
    rowEdit->addWidget(new QLabel(QStringLiteral("مقدار :"), itemsPage));
    rowEdit->addWidget(MyEdit_Qty);
    rowEdit->addWidget(new QLabel(QStringLiteral("نرخ :"), itemsPage));
    rowEdit->addWidget(MyEdit_Rate);
    rowEdit->addWidget(new QLabel(QStringLiteral("في ارزي :"), itemsPage));
    rowEdit->addWidget(MyEdit_CurRate);
    auto *postTools = new QToolBar(itemsPage);
    postTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    postTools->addAction(AclOPost);
    rowEdit->addWidget(postTools);
    itemsLayout->addLayout(rowEdit);
    PageControl->addTab(itemsPage, QStringLiteral("ليست محصولات"));
    auto *clearancePage = new QWidget(PageControl);
    auto *clearance = new QFormLayout(clearancePage);
    clearance->addRow(QStringLiteral("شماره مفاصا :"), MyEdit_RecoupmentNo);
    clearance->addRow(QStringLiteral("تاريخ مفاصا :"), MyEdit_RecoupmentDate);
    clearance->addRow(QStringLiteral("شماره پرونده :"), MyEdit_RecoupmentFile);
    clearance->addRow(QStringLiteral("ردیف پیمان :"), MyEdit_RecoupmentPeyman);
    clearance->addRow(QStringLiteral("سریال :"), MyEdit_RecoupmentSerial);
    PageControl->addTab(clearancePage, QStringLiteral("مفاصا حساب بیمه"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Contract);
    auto *body = new QHBoxLayout;
    body->addWidget(PageControl, 3);
    body->addWidget(MyDBGrid_DetailTreaty, 2);
    layout->addLayout(body, 1);

    vFields.bindText(MyEdit_DTreatyNo, QStringLiteral("DTreatyNo"));
    vFields.bindText(MyEdit_DocumentDate, QStringLiteral("DocumentDate"));
    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_EndDate, QStringLiteral("EndDate"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("IsActive"), true);
    vFields.bindText(MyEdit_RecoupmentNo, QStringLiteral("RecoupmentNo"));
    vFields.bindText(MyEdit_RecoupmentDate, QStringLiteral("RecoupmentDate"));
    vFields.bindText(MyEdit_RecoupmentFile, QStringLiteral("RecoupmentFile"));
    vFields.bindText(MyEdit_RecoupmentPeyman, QStringLiteral("RecoupmentPeyman"));
    vFields.bindText(MyEdit_RecoupmentSerial, QStringLiteral("RecoupmentSerial"));
    addEditControls({MyEdit_DTreatyNo, MyEdit_DocumentDate, MyEdit_StartDate, MyEdit_EndDate,
                     RadioButton_Increase, RadioButton_Decrease, CheckBox_Active, MyEdit_RecoupmentNo,
                     MyEdit_RecoupmentDate, MyEdit_RecoupmentFile, MyEdit_RecoupmentPeyman,
                     MyEdit_RecoupmentSerial, ComboBox_Kind, ComboBox_Scruple, MyEdit_Qty, MyEdit_Rate,
                     MyEdit_CurRate});
    addBrowseControls({MyDBGrid_DetailTreaty});
    setDataSet(ADO_DetailTreaty);
    resize(1200, 640);
    pManagerForm(0);
}

TForm_Sal_DetailTreaty::~TForm_Sal_DetailTreaty()
{
    MyDBGrid_DetailTreaty->SetDataSource(nullptr);
    MyDBGrid_Object->SetDataSource(nullptr);
    setDataSet(nullptr);
}

void TForm_Sal_DetailTreaty::pManagerForm(int treaty)
{
    vTreaty = treaty;
    if (const std::optional<SalTreatyHeading> heading = fSalTreatyHeading(treaty)) {
        vTreatyNo = heading->number;
        Label_Contract->setText(
            QStringLiteral("شماره قرارداد : %1    نماينده شرکت : %2    پــــــــــروژه : %3 %4    "
                           "طرف قرارداد : %5 %6")
                .arg(vTreatyNo, heading->employee, heading->projectCode, heading->projectName,
                     heading->formalCode, heading->formalName));
        Label_Contract->setProperty("title", QString(QStringLiteral("قرارداد ") + heading->projectName +
                                                     QStringLiteral(" با ") + heading->formalName));
    }
    ComboBox_Kind->setCurrentIndex(0);
    pReadList();
    ADO_DetailTreaty->last();
    AclSearchExecute();
}

void TForm_Sal_DetailTreaty::pReadList()
{
    try {
        ADO_DetailTreaty->close();
        const SqlStatement lines = fSalTreatyLines(vTreaty);
        ADO_DetailTreaty->setSql(lines.sql, lines.values);
        ADO_DetailTreaty->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_DetailTreaty::pLoadItems(int line)
{
    try {
        pSalLoadTreatyItems(line);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadItems();
}

void TForm_Sal_DetailTreaty::pReadItems()
{
    const int at = ADO_Object->isOpen() ? ADO_Object->recNo() : 1;
    try {
        ADO_Object->close();
        const SqlStatement items = fSalTreatyItems();
        ADO_Object->setSql(items.sql, items.values);
        ADO_Object->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!ADO_Object->isEmpty()) ADO_Object->setRecNo(qMin(at, ADO_Object->recordCount()));
    MyEdit_TotAmount->setText(fTotal());
    pShowItem();
}

QString TForm_Sal_DetailTreaty::fTotal() const
{
    return fSalTreatyItemsTotal();
}

void TForm_Sal_DetailTreaty::pShowItem()
{
    ComboBox_Scruple->clear();
    if (!ADO_Object->isOpen() || ADO_Object->isEmpty()) {
        for (TMyEdit *box : {MyEdit_Qty, MyEdit_Rate, MyEdit_CurRate})
            box->clear();
        pItemActions();
        return;
    }
    const DataSet &row = *ADO_Object;
    // The item's main unit and, for goods with one, its second unit.
    for (const IdName &unit : fSalTreatyItemUnits(row.value(QStringLiteral("PriScruple")),
                                                  row.value(QStringLiteral("ForScruple"))))
        ComboBox_Scruple->addItem(unit.name, unit.key);
    ComboBox_Scruple->setCurrentIndex(
        ComboBox_Scruple->findData(row.value(QStringLiteral("RNScruple")).toInt()));
    MyEdit_Qty->setText(fTreatyNumber(row.value(QStringLiteral("Qty"))));
    MyEdit_Rate->setText(fTreatyNumber(row.value(QStringLiteral("Rate"))));
    MyEdit_CurRate->setText(fTreatyNumber(row.value(QStringLiteral("CurRate"))));
    pItemActions();
}

void TForm_Sal_DetailTreaty::pItemActions()
{
    const bool editing = fEditing();
    const bool row = ADO_Object->isOpen() && !ADO_Object->isEmpty();
    AclOInsert->setEnabled(editing);
    AclODel->setEnabled(editing && row);
    AclOPost->setEnabled(editing && row);
    ComboBox_Kind->setEnabled(editing);
    AclAttach->setEnabled(!editing && vRecNo != 0);
}

QString TForm_Sal_DetailTreaty::fItemUse() const
{
    if (!ADO_Object->isOpen() || ADO_Object->isEmpty() || vTreaty == 0) return {};
    const int kind = ADO_Object->value(QStringLiteral("DRefServiceName")).toInt();
    const int item = ADO_Object->value(QStringLiteral("RNObject")).toInt();
    if (fSalTreatyItemSold(vTreaty, kind, item))
        return TreatyUsedItem;
    if (kind == 1 && fSalTreatyInProduction(vTreaty, item))
        return QStringLiteral("از رکورد انتخابی در اسناد تولید استفاده شده است.");
    return {};
}

void TForm_Sal_DetailTreaty::pAddItems(int kind, const QList<int> &items)
{
    if (!fEditing() || items.isEmpty()) return;
    try {
        for (int item : items)
            pSalAddTreatyItem(kind, item);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadItems();
    ADO_Object->last();
}

bool TForm_Sal_DetailTreaty::fPostItem()
{
    if (!fEditing() || ADO_Object->isEmpty()) return false;
    const int unit = ComboBox_Scruple->currentData().toInt();
    const int main = ADO_Object->value(QStringLiteral("PriScruple")).toInt();
    const QString qty =
        MyEdit_Qty->text().trimmed().isEmpty() ? QStringLiteral("0") : MyEdit_Qty->text().trimmed();
    // The quantity in the item's main and second unit, as the server works them out again.
    try {
        pSalPostTreatyItem({ADO_Object->value(QStringLiteral("AutoNumber")), unit, main,
                            ComboBox_Scruple->currentText(), qty, MyEdit_Rate->text().trimmed(),
                            MyEdit_CurRate->text().trimmed()});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pReadItems();
    return true;
}

bool TForm_Sal_DetailTreaty::fDeleteItem()
{
    if (!fEditing() || ADO_Object->isEmpty()) return false;
    if (const QString use = fItemUse(); !use.isEmpty()) {
        pMsgError(use);
        return false;
    }
    const int row = ADO_Object->value(QStringLiteral("Row")).toInt();
    try {
        pSalDeleteTreatyItem(ADO_Object->value(QStringLiteral("AutoNumber")), row);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pReadItems();
    return true;
}

void TForm_Sal_DetailTreaty::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pItemActions();
}

void TForm_Sal_DetailTreaty::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_DetailTreaty->value(QStringLiteral("RecNo")).toInt();
    const bool decrease = ADO_DetailTreaty->value(QStringLiteral("IndexKind")).toInt() == -1;
    RadioButton_Decrease->setChecked(decrease);
    RadioButton_Increase->setChecked(!decrease);
    // Showing a line reads its items again.
    pLoadItems(vRecNo);
}

void TForm_Sal_DetailTreaty::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    RadioButton_Increase->setChecked(true);
    pLoadItems(0);
}

bool TForm_Sal_DetailTreaty::fLastLine() const
{
    return fSalTreatyLastLine(vTreaty, ADO_DetailTreaty->value(QStringLiteral("Priority")));
}

void TForm_Sal_DetailTreaty::AclNewExecute()
{
    if (vTreaty == 0) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_DTreatyNo->setText(vTreatyNo);
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    PageControl->setCurrentIndex(0);
    pItemActions();
}

void TForm_Sal_DetailTreaty::AclEditExecute()
{
    if (ADO_DetailTreaty->isEmpty() || fVerbDenied(Verb::Edit)) return;
    if (!fLastLine()) {
        pMsgError(TreatyNotLast);
        return;
    }
    TFormBase::AclEditExecute();
    pItemActions();
}

void TForm_Sal_DetailTreaty::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    pItemActions();
}

bool TForm_Sal_DetailTreaty::fErrorInsert()
{
    PageControl->setCurrentIndex(0);
    MyEdit_DTreatyNo->setText(MyEdit_DTreatyNo->text().trimmed());
    const QList<std::pair<TMyEdit *, QString>> dates{{MyEdit_DocumentDate, QStringLiteral("تاریخ قرارداد")},
                                                     {MyEdit_StartDate, QStringLiteral("تاریخ شروع")},
                                                     {MyEdit_EndDate, QStringLiteral("تاریخ پایان")}};
    if (MyEdit_DTreatyNo->text().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره قرارداد"));
        fSetFocus(MyEdit_DTreatyNo);
        return true;
    }
    for (const auto &[box, word] : dates)
        if (!fValidSolarDate(box->text())) {
            pMsgEnter(word);
            fSetFocus(box);
            return true;
        }
    if (ADO_Object->isEmpty()) {
        PageControl->setCurrentIndex(1);
        pMsgError(QStringLiteral("کد محصول را وارد کنید"));
        return true;
    }
    return false;
}

// Told before the question: a line that is not the last, or of a contract a counted sale document or a
// production activity names.
bool TForm_Sal_DetailTreaty::fInUse()
{
    if (!fLastLine()) {
        pMsgError(TreatyNotLast);
        return true;
    }
    if (fSalTreatyCountedInDocuments(vTreaty)) {
        pMsgError(QStringLiteral("از قرارداد انتخابی در اسناد فروش استفاده شده است."));
        return true;
    }
    if (fSalTreatyInProduction(vTreaty)) {
        pMsgError(QStringLiteral("از قرارداد انتخابی در اسناد تولید استفاده شده است."));
        return true;
    }
    return false;
}

void TForm_Sal_DetailTreaty::pSave()
{
    QJsonObject line{{QStringLiteral("RecNo"), vNew ? 0 : vRecNo},
                     {QStringLiteral("RefTreaty"), vTreaty},
                     {QStringLiteral("DTreatyNo"), MyEdit_DTreatyNo->text()},
                     {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
                     {QStringLiteral("StartDate"), MyEdit_StartDate->text()},
                     {QStringLiteral("EndDate"), MyEdit_EndDate->text()},
                     {QStringLiteral("IsActive"), CheckBox_Active->isChecked() ? 1 : 0},
                     {QStringLiteral("IndexKind"), RadioButton_Decrease->isChecked() ? -1 : 1},
                     {QStringLiteral("RecoupmentNo"), MyEdit_RecoupmentNo->text().trimmed()},
                     {QStringLiteral("RecoupmentDate"), fTreatyDate(MyEdit_RecoupmentDate)},
                     {QStringLiteral("RecoupmentFile"), MyEdit_RecoupmentFile->text().trimmed()},
                     {QStringLiteral("RecoupmentPeyman"), MyEdit_RecoupmentPeyman->text().trimmed()},
                     {QStringLiteral("RecoupmentSerial"), MyEdit_RecoupmentSerial->text().trimmed()}};
    if (!vNew) line.insert(QStringLiteral("RecordVersion"), QJsonValue::fromVariant(fEditVersion()));
    try {
        vSavedRecNo = fSalSaveTreatyLine(line);
    } catch (const SqlError &e) {
        // The server's refusal as it stands; the line stays in hand.
        pMsgError(fTreatyRefusal(e));
        throw ActionAborted();
    }
}

void TForm_Sal_DetailTreaty::pDelete()
{
    if (!fLastLine()) {
        pMsgError(TreatyNotLast);
        throw ActionAborted();
    }
    try {
        pSalDeleteTreatyLine(vRecNo);
    } catch (const SqlError &e) {
        pMsgError(fTreatyRefusal(e));
        throw ActionAborted();
    }
}

void TForm_Sal_DetailTreaty::reject()
{
    TFormBase::reject();
    // The working rows are the window's own; none stays behind for the sale window.
    if (!isVisible()) {
        try {
            pSalClearTreatyItems();
        } catch (const SqlError &) {
            // What is left is cleared again when the window next opens a line.
        }
    }
}

void pExportTreatyDetails(QWidget *form, const QString &detailTable, const QString &objectTable, int treaty,
                          const QString &heading, bool detailsWithoutItems)
{
    const QString title = QStringLiteral("جزئیات قراردادها");
    if (!fExcelExportAllowed(form, title)) return;
    DataSet rows;
    try {
        const SqlStatement details = fSalTreatyExportRows(detailTable, objectTable, treaty, detailsWithoutItems);
        rows.setSql(details.sql, details.values);
        rows.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    TMyDBGrid grid;
    const QList<QPair<const char *, QString>> columns{{"DTreatyNo", QStringLiteral("شماره قرارداد")},
                                                      {"DocumentDate", QStringLiteral("تاریخ قرارداد")},
                                                      {"StartDate", QStringLiteral("تاریخ شروع")},
                                                      {"EndDate", QStringLiteral("تاریخ پایان")},
                                                      {"TotAmount", QStringLiteral("جمع مبلغ قرارداد")},
                                                      {"Status", QStringLiteral("وضعیت")},
                                                      {"ServiceName", QStringLiteral("نوع محصول")},
                                                      {"BarCode", QStringLiteral("بارکد")},
                                                      {"CodeObject", QStringLiteral("کد محصول")},
                                                      {"NameObject", QStringLiteral("عنوان محصول")},
                                                      {"NameScruple", QStringLiteral("واحد سنجش")},
                                                      {"Qty", QStringLiteral("مقدار")},
                                                      {"Rate", QStringLiteral("نرخ")}};
    for (const auto &[field, caption] : columns)
        TForm_Main_ExportTo::pAddColumn(&grid, QLatin1String(field), caption, false, QString(), 0);
    TForm_Main_ExportTo window(form);
    window.AddFieldToLisBox(&rows, &grid, heading, title);
    fShowFormModal(window);
}
