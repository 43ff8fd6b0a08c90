#include "forecasts/Unit_Bud_Forecast.h"

#include "Unit_Bud_Main.h"
#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forecasts/Unit_Bud_RecoverySalObject.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Cos_MonthData.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The resources' and uses' picker titles, as assets and liabilities on the assets basis.
QString fFundsPickerTitle(bool resource)
{
    if (Budget().BudgetBase)
        return resource ? QStringLiteral("لیست دارایی ها") : QStringLiteral("لیست بدهی ها وحقوق مالکانه");
    return resource ? QStringLiteral("لیست منابع") : QStringLiteral("لیست مصارف");
}

// A header choice shown as a field: a framed read-only box that says when nothing is chosen yet, and a
// click in it or on its button opens the picker.
class PickBoxClick : public QObject
{
public:
    PickBoxClick(QLineEdit *box, QAction *pick) : QObject(box), vPick(pick) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && vPick->isEnabled()) vPick->trigger();
        return QObject::eventFilter(watched, event);
    }

private:
    QAction *vPick;
};

QLineEdit *fPickBox(QWidget *parent, const char *name, QAction *pick)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setPlaceholderText(QStringLiteral("انتخاب نشده"));
    box->setMinimumWidth(170);
    box->setCursor(Qt::PointingHandCursor);
    box->setToolTip(QStringLiteral("انتخاب ") + pick->text().remove(u':').trimmed());
    new PickBoxClick(box, pick);
    pick->setIconText(QStringLiteral("..."));
    pick->setToolTip(box->toolTip());
    return box;
}

void pAddPick(QToolBar *bar, QLineEdit *box, QAction *pick)
{
    bar->addWidget(new QLabel(pick->text(), bar));
    bar->addWidget(box);
    auto *button = new QToolButton(bar);
    button->setDefaultAction(pick);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
}

struct Column
{
    const char *field;
    const char *title;
};

QList<QPair<QString, QString>> fGridColumns(BudForecast kind)
{
    static const QList<Column> sale{{"Row", "رديف"},
                                    {"NameArm", "شعبه"},
                                    {"NameFormal", "طرف مقابل"},
                                    {"NameService", "نوع محصول"},
                                    {"CodeObject", "کد محصول/خدمات"},
                                    {"NameObject", "نام محصول/خدمات"},
                                    {"MethodsCode", "روش ساخت"},
                                    {"NameScruple", "واحد سنجش"},
                                    {"SUMPrise", "مبلغ فروش"},
                                    {"Des", "شرح"}};
    static const QList<Column> production{{"Row", "رديف"},
                                          {"NameArm", "شعبه"},
                                          {"NameFormal", "طرف مقابل"},
                                          {"CodeObject", "کد محصول/خدمات"},
                                          {"NameObject", "نام محصول/خدمات"},
                                          {"MethodsCode", "روش ساخت"},
                                          {"NameScruple", "واحد سنجش"},
                                          {"SumPeriodStart", "موجودي اول دوره"},
                                          {"SUMQtySale", "پيش بيني مقدار فروش"},
                                          {"ProObject", "پيش بيني مقدار توليد"},
                                          {"SumPeriodEnd", "موجودي پايان دوره"},
                                          {"Des", "توضیحات"}};
    static const QList<Column> purchase{{"Row", "رديف"},
                                        {"NameArm", "شعبه"},
                                        {"NameFormal", "طرف مقابل"},
                                        {"CodeObject", "کد محصول/خدمات"},
                                        {"NameObject", "نام محصول/خدمات"},
                                        {"NameScruple", "واحد سنجش"},
                                        {"PeriodStart", "موجودي اول دوره"},
                                        {"SumQtyPro", "مقدار مورد نیاز مصرف"},
                                        {"SumQtyBuy", "پیش بینی خرید"},
                                        {"PeriodEnd", "موجودي مواد پايان دوره"},
                                        {"Des", "توضیحات"}};
    static const QList<Column> shares{{"Row", "ردیف"},
                                      {"NameArm", "شعبه"},
                                      {"Name", "عنوان سهام"},
                                      {"NameFormal", "نام طرف حساب"},
                                      {"Date", "تاریخ "},
                                      {"Value", "تعداد"},
                                      {"FeeSale", "فی فروش"},
                                      {"Price", "مبلغ فروش"},
                                      {"Fee", "فی اسمی"},
                                      {"MainPrice", "مبلغ اسمی"},
                                      {"NameMoein", "معین فروش"},
                                      {"NameMoein1", "معین سر و کسر سهام"},
                                      {"Des", "شرح"}};
    static const QList<Column> resources{{"Row", "ردیف"},
                                         {"NameArm", "شعبه"},
                                         {"Code", "کد منابع"},
                                         {"NameResource", "عنوان منبع"},
                                         {"NameFormal", "نام طرف حساب"},
                                         {"Date", "تاریخ "},
                                         {"Tot", "مبلغ"},
                                         {"ProfitPrecent", "نرخ بهره(%)"},
                                         {"ProfitPrice", "مبلغ بهره"},
                                         {"NameMoein", "معین مبلغ(بدهکار)"},
                                         {"NameMoein1", "معین مبلغ بهره(بدهکار)"},
                                         {"NameMoeinCreditor", "معین مبلغ(بستانکار)"},
                                         {"NameMoeinCreditor1", "معین مبلغ بهره(بستانکار)"},
                                         {"Des", "شرح"}};
    static const QList<Column> uses{{"Row", "ردیف"},
                                    {"NameArm", "شعبه"},
                                    {"Code", "کد مصارف"},
                                    {"NameCosts", "عنوان مصارف"},
                                    {"NameFormal", "نام طرف حساب"},
                                    {"Date", "تاریخ "},
                                    {"Tot", "مبلغ"},
                                    {"ProfitPrecent", "درصد پرداخت نقدی"},
                                    {"Price", "مبلغ نقدی"},
                                    {"ProfitPrice", "مبلغ اقساط"},
                                    {"NameMoein", "معین نقد"},
                                    {"NameMoein1", "معین اقساط"},
                                    {"NameMoeinProfit", "معین طرف مقابل نقد"},
                                    {"NameMoeinProfit1", "معین طرف مقابل اقساط"},
                                    {"Des", "شرح"}};
    const QList<Column> &chosen = kind == BudForecast::Sale         ? sale
                                  : kind == BudForecast::Production ? production
                                  : kind == BudForecast::Purchase   ? purchase
                                  : kind == BudForecast::ShareSale  ? shares
                                  : kind == BudForecast::Resource   ? resources
                                                                    : uses;
    QList<QPair<QString, QString>> columns;
    for (const Column &column : chosen)
        columns << qMakePair(QString::fromUtf8(column.field), QString::fromUtf8(column.title));
    return columns;
}

// The fields typed in the grid while editing.
QStringList fTyped(BudForecast kind)
{
    switch (kind) {
    case BudForecast::Sale:
        return {QStringLiteral("Des")};
    case BudForecast::Production:
        return {QStringLiteral("SumPeriodStart"), QStringLiteral("ProObject"), QStringLiteral("Des")};
    case BudForecast::Purchase:
        return {QStringLiteral("PeriodStart"), QStringLiteral("SumQtyBuy"), QStringLiteral("Des")};
    case BudForecast::ShareSale:
        return {QStringLiteral("Value"), QStringLiteral("FeeSale"), QStringLiteral("Des")};
    case BudForecast::Resource:
    case BudForecast::Use:
        return {QStringLiteral("Tot"), QStringLiteral("ProfitPrecent"), QStringLiteral("Des")};
    }
    return {};
}

// A typed number, or none; false (nothing to use) when the text is not a number.
bool fNumber(const TMyEdit *edit, QVariant &value)
{
    const QString text = edit ? edit->MainValue().trimmed().remove(QLatin1Char(',')) : QString();
    value = QVariant();
    if (text.isEmpty()) return true;
    if (!Money::fromText(text)) return false;
    value = text;
    return true;
}

} // namespace

TForm_Bud_Forecast::TForm_Bud_Forecast(BudForecast kind, QWidget *parent) : TFormBase(parent), Kind(kind)
{
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, RightNewForecastRow, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightEditForecastRow, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteForecastRow, QStringLiteral("حذف"));
    vKeyFields = {QStringLiteral("RecNo")};
    ADO_List = new DataSet(this);
    try {
        pBudCreateForecastScratch(Kind);
        pBudClearForecastList(Kind);
        vArmBudget = fBudArmBudget();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pBindBudForecastList(*ADO_List, Kind);
    MyDBGrid_List = fListGrid(ADO_List, fGridColumns(Kind), this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_ListGroup"));
    for (int i = 0; i < MyDBGrid_List->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_List->Columns()[i];
        if (column->FieldName().compare(QStringLiteral("NameArm"), Qt::CaseInsensitive) == 0)
            column->SetVisible(vArmBudget);
    }

    Label_Caption = new QLabel(this);
    AclSelectPeriod = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد:"), [this] {
        CosPeriod chosen;
        if (!fEditing() && fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    AclSelectCostCenter =
        fAddAction("AclSelectCostCenter", QStringLiteral("مرکز مسئوليت :"), [this] { pPickCentre(); });
    AclSelectArm = fAddAction("AclSelectArm", QStringLiteral("شعبه :"), [this] { pPickArm(); });
    Label_Period = fPickBox(this, "MyEdit_CostPeriod", AclSelectPeriod);
    Label_Centre = fPickBox(this, "MyEdit_CodeCostCenter", AclSelectCostCenter);
    Label_Arm = fPickBox(this, "MyEdit_CodeArm", AclSelectArm);
    RadioButton_Standard = new QRadioButton(QStringLiteral("مصوب"), this);
    RadioButton_Standard->setObjectName(QStringLiteral("RadioButton_Standard"));
    RadioButton_Standard->setChecked(true);
    RadioButton_Actual = new QRadioButton(QStringLiteral("اصلاحی"), this);
    RadioButton_Actual->setObjectName(QStringLiteral("RadioButton_Actual"));
    connect(RadioButton_Actual, &QRadioButton::toggled, this,
            [this](bool actual) { pSetBudgetKind(actual ? BudgetKind::Amendment : BudgetKind::Approved); });

    // Only production and purchases are derived (from sales, from production).
    if (Kind == BudForecast::Production || Kind == BudForecast::Purchase)
        AclDerive =
            fAddAction("AclDerive",
                       Kind == BudForecast::Production ? QStringLiteral("ثبت اقلام پيش بيني مقدار فروش")
                                                       : QStringLiteral("خريدهاي مورد نياز مصرف"),
                       [this] { pDerive(); });
    AclCopyPaste = fAddAction("ToolButton_CopyPaste", QStringLiteral("کپی "), [this] { pCopyPaste(); });
    if (Kind == BudForecast::Sale || Kind == BudForecast::Purchase)
        AclRecoverySale = fAddAction("AclRecoverySale",
                                     Kind == BudForecast::Sale ? QStringLiteral("نحوه وصول")
                                                               : QStringLiteral("نحوه پرداخت"),
                                     [this] { pOpenDays(Kind == BudForecast::Sale ? "Recovery" : "Pay"); });
    if (Kind == BudForecast::Production)
        AclImportExcel = fAddAction("AclImportExcel", QStringLiteral("ورود اطلاعات از اکسل"), [this] {
            if (fEditing() || fVerbDenied(Verb::New)) return;
            const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("ورود اطلاعات از اکسل"),
                                                              {}, QStringLiteral("Excel (*.xlsx)"));
            if (!path.isEmpty()) fImportWorkbook(path);
        });
    if (Kind == BudForecast::Production)
        AclImportTemplate = fAddAction("AclImportTemplate", QStringLiteral("فایل نمونه"), [this] {
            QString path = QFileDialog::getSaveFileName(this, QStringLiteral("فایل نمونه"),
                                                        QStringLiteral("پیش بینی تولید.xlsx"),
                                                        QStringLiteral("Excel (*.xlsx)"));
            if (path.isEmpty()) return;
            if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
            QString error;
            if (!fWriteImportTemplate(path, error)) pMsgError(error);
        });
    if (Kind == BudForecast::Resource || Kind == BudForecast::Use)
        AclRecoverySale = fAddAction("AclRecoverySale",
                                     Kind == BudForecast::Resource ? QStringLiteral("نحوه بازپرداخت منابع")
                                                                   : QStringLiteral("نحوه پرداخت اقساط"),
                                     [this] { pOpenInstalments(); });
    AclPrices = fAddAction("ToolButton_Prices",
                           Kind == BudForecast::Sale         ? QStringLiteral("مبالغ فروش")
                           : Kind == BudForecast::Production ? QStringLiteral("پیش بینی مقدار تولید")
                                                             : QStringLiteral("مقادیر خرید"),
                           [this] {
                               pOpenDays(Kind == BudForecast::Sale         ? "SalePrice"
                                         : Kind == BudForecast::Production ? "ProPrice"
                                                                           : "BuyPrice");
                           });
    AclFormal = fAddAction("AclFormal", QStringLiteral("طرف مقابل"), [this] { pPickFormal(); });
    if (Kind == BudForecast::ShareSale || Kind == BudForecast::Resource || Kind == BudForecast::Use) {
        AclSelectDate =
            fAddAction("AclSelectDate", QStringLiteral("تاریخ"), [this] { pPickShareSale("Date"); });
        // The accounts a row is booked to, each with its picker.
        const QList<std::pair<const char *, const char *>> accounts =
            Kind == BudForecast::ShareSale
                ? QList<std::pair<const char *, const char *>>{{"RNMoein", "معین فروش"},
                                                               {"RNMoein1", "معین سر و کسر سهام"}}
            : Kind == BudForecast::Resource
                ? QList<std::pair<const char *, const char *>>{{"RNMoein", "معین مبلغ(بدهکار)"},
                                                               {"RNMoein1", "معین مبلغ بهره(بدهکار)"},
                                                               {"RNMoeinCreditor", "معین مبلغ(بستانکار)"},
                                                               {"RNMoeinCreditor1",
                                                                "معین مبلغ بهره(بستانکار)"}}
                : QList<std::pair<const char *, const char *>>{{"RNMoein", "معین نقد"},
                                                               {"RNMoein1", "معین اقساط"},
                                                               {"RNMoeinProfit", "معین طرف مقابل نقد"},
                                                               {"RNMoeinProfit1", "معین طرف مقابل اقساط"}};
        for (const auto &[field, caption] : accounts) {
            vAccountActions << fAddAction(field, QString::fromUtf8(caption),
                                          [this, field] { pPickShareSale(field); });
            vAccountCaptions.insert(QString::fromUtf8(field), QString::fromUtf8(caption));
        }
        if (Kind != BudForecast::ShareSale) {
            // One account for a whole column: chosen once, written into every row's account of the column
            // the grid's cursor is in.
            AclSelectApplyMoein = fAddAction("AclSelectApplyMoein", QStringLiteral("تعیین معین :"),
                                             [this] { pPickApplyMoein(); });
            AclApplyMoein = fAddAction("AclApplyMoein", QStringLiteral("اعمال به همه ردیف ها"),
                                       [this] { pApplyMoeinToAll(); });
            AclApplyMoein->setToolTip(QStringLiteral(
                "معین انتخاب شده را در ستون معینی که مکان نما در آن است، در همه ردیف ها ثبت می کند"));
            MyEdit_ApplyMoein = fPickBox(this, "MyEdit_ApplyMoein", AclSelectApplyMoein);
            Label_Totals = new QLabel(this);
            Label_Totals->setObjectName(QStringLiteral("Label_Totals"));
            connect(ADO_List, &QAbstractItemModel::modelReset, this, [this] { pShowTotals(); });
            connect(ADO_List, &DataSet::stateChanged, this, [this](DataSet::State state) {
                if (state == DataSet::State::Browse) QTimer::singleShot(0, this, [this] { pShowTotals(); });
            });
        }
        // The derived amounts follow each posted row.
        connect(ADO_List, &DataSet::stateChanged, this, [this](DataSet::State state) {
            if (state != DataSet::State::Browse || !fEditing()) return;
            QTimer::singleShot(0, this, [this] {
                if (!fEditing() || ADO_List->state() != DataSet::State::Browse) return;
                try {
                    if (Kind != BudForecast::ShareSale && !fBudForecastRatesValid(Kind)) {
                        pMsgError(QStringLiteral("نرخ بهره اشتباه است"));
                        return;
                    }
                    pBudFollowForecastAmounts(Kind);
                    pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
                } catch (const SqlError &error) {
                    pMsgSqlError(error);
                }
            });
        });
    }
    AclScruple = fAddAction("AclScruple", QStringLiteral("واحد سنجش"), [this] { pPickScruple(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, ADO_List, MyDBGrid_List, title, title);
    });
    setDataSet(ADO_List);
    // The day windows, copy and derivations work on saved rows; the pickers of a row only while editing.
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) {
        for (QAction *action :
             {AclDerive, AclCopyPaste, AclPrices, AclRecoverySale, AclExportTo, AclImportExcel})
            if (action) action->setEnabled(!editing);
        for (QAction *action : QList<QAction *>{AclFormal, AclScruple, AclSelectDate} + vAccountActions)
            if (action) action->setEnabled(editing);
    });
    for (QAction *action : QList<QAction *>{AclFormal, AclScruple, AclSelectDate} + vAccountActions)
        if (action) action->setEnabled(false);
    if (Kind == BudForecast::ShareSale || Kind == BudForecast::Resource || Kind == BudForecast::Use)
        for (QAction *action : {AclPrices, AclCopyPaste, AclScruple})
            action->setVisible(false);
}

TForm_Bud_Forecast::~TForm_Bud_Forecast()
{
    setDataSet(nullptr);
    try {
        pBudClearForecastList(Kind);
    } catch (const SqlError &) {
        // The list is the session's own; the next opening empties it anyway.
    }
}

void TForm_Bud_Forecast::pLayOut()
{
    auto *header = new QToolBar(this);
    pAddPick(header, Label_Period, AclSelectPeriod);
    header->addSeparator();
    pAddPick(header, Label_Centre, AclSelectCostCenter);
    if (vArmBudget) {
        header->addSeparator();
        pAddPick(header, Label_Arm, AclSelectArm);
    } else {
        Label_Arm->hide();
    }
    auto *kinds = new QGroupBox(QStringLiteral("نوع اطلاعات"), this);
    auto *kindLayout = new QHBoxLayout(kinds);
    kindLayout->addWidget(RadioButton_Standard);
    kindLayout->addWidget(RadioButton_Actual);
    auto *top = new QHBoxLayout;
    top->addWidget(header, 1);
    top->addWidget(kinds);

    auto *tools = new QToolBar(this);
    tools->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    tools->addSeparator();
    if (AclDerive) tools->addAction(AclDerive);
    tools->addAction(AclCopyPaste);
    if (AclRecoverySale) tools->addAction(AclRecoverySale);
    if (AclImportExcel) tools->addActions({AclImportExcel, AclImportTemplate});
    tools->addActions({AclPrices, AclFormal, AclScruple});
    // A row's day and accounts have a bar of their own.
    auto *rowTools = new QToolBar(this);
    if (AclSelectDate) rowTools->addAction(AclSelectDate);
    rowTools->addActions(vAccountActions);
    if (AclApplyMoein) {
        rowTools->addSeparator();
        pAddPick(rowTools, MyEdit_ApplyMoein, AclSelectApplyMoein);
        rowTools->addAction(AclApplyMoein);
    }
    rowTools->setVisible(AclSelectDate);
    tools->addAction(AclExportTo);
    // The sales list prints as shown; the other lists have no print of their own.
    if (Kind == BudForecast::Sale)
        tools->addActions(fListPrintActions(
            this, [] { return QStringLiteral("Rep_Bud_SalObject"); }, ADO_List));
    tools->addSeparator();
    tools->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label_Caption);
    layout->addWidget(tools);
    layout->addWidget(rowTools);
    layout->addWidget(MyDBGrid_List, 1);
    if (Label_Totals) layout->addWidget(Label_Totals);
    addBrowseControls({header, kinds});
    resize(1200, 640);
}

void TForm_Bud_Forecast::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vOpened) return;
    vOpened = true;
    pLoad();
}

void TForm_Bud_Forecast::pSetPeriod(int period, const QString &name)
{
    vSelection.Period = period;
    Label_Period->setText(name);
    Label_Caption->setText(period ? fCosPeriodCaption(period) : QString());
    pLoad();
}

void TForm_Bud_Forecast::pSetCentre(int centre, const QString &code, const QString &name)
{
    vSelection.Centre = centre;
    vCentreCode = code;
    vCentreName = name;
    Label_Centre->setText(centre ? code + QStringLiteral("  ") + name : QString());
    pLoad();
}

void TForm_Bud_Forecast::pSetArm(int arm, const QString &name)
{
    vSelection.Arm = arm;
    Label_Arm->setText(name);
    pLoad();
}

void TForm_Bud_Forecast::pSetBudgetKind(BudgetKind kind)
{
    vSelection.Kind = kind;
    const QSignalBlocker blocker(RadioButton_Actual);
    RadioButton_Actual->setChecked(kind == BudgetKind::Amendment);
    RadioButton_Standard->setChecked(kind == BudgetKind::Approved);
    pLoad();
}

void TForm_Bud_Forecast::pLoad()
{
    try {
        vVersion = fBudForecastVersion(Kind, vSelection);
        pBudLoadForecast(Kind, vSelection);
        pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pLock(true);
    pEditable(false);
}

void TForm_Bud_Forecast::pReadList()
{
    vVersion = fBudForecastVersion(Kind, vSelection);
    pBudLoadForecast(Kind, vSelection);
    pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
    pEditable(false);
}

QVariantList TForm_Bud_Forecast::fSavedKey() const
{
    return {ADO_List->isEmpty() ? QVariant() : ADO_List->value(QStringLiteral("RecNo"))};
}

void TForm_Bud_Forecast::pEditable(bool editable)
{
    pCosEditableColumns(MyDBGrid_List, fTyped(Kind), editable);
    // The day and schedule windows open on a saved row, so an empty list offers neither.
    for (QAction *action : {AclPrices, AclRecoverySale})
        if (action) action->setEnabled(!editable && !ADO_List->isEmpty());
}

int TForm_Bud_Forecast::fCurrentRecNo() const
{
    return ADO_List->isEmpty() ? 0 : ADO_List->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Bud_Forecast::pPickCentre()
{
    if (fEditing()) return;
    const std::optional<IndexTypeTask> task = fBudForecastCentreTask(Kind);
    // An empty list would say nothing of where its centres come from.
    bool any = false;
    try {
        any = fBudHasCentres(task);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!any) {
        const QString kind = !task ? QString()
                             : *task == IndexTypeTask::RevenueCentre
                                 ? QStringLiteral(" از نوع «مراکز درآمد»")
                                 : QStringLiteral(" از نوع «مراکز هزينه»");
        pMsgInfo(QStringLiteral("مرکز مسئولیت بودجه ای") + kind +
                 QStringLiteral(" تعریف نشده است: مراکز مسئولیت در «سرفصل بودجه» > «مراکز مسئوليت» با "
                                "«نوع مسئوليت» آنها تعریف می شوند."));
        return;
    }
    QVariantList values;
    const QString condition = fBudCentreTaskCondition(task, values);
    const QList<QVariantMap> rows =
        fCosPick(this, fBudForecastCentresTable(),
                 Kind == BudForecast::ShareSale || Kind == BudForecast::Resource || Kind == BudForecast::Use
                     ? QStringLiteral("لیست ایستگاه ها")
                     : QStringLiteral("لیست واسط"),
                 QStringLiteral("CodeCostCenter"), QStringLiteral("کد"), QStringLiteral("NameCostCenter"),
                 QStringLiteral("عنوان"), condition, values);
    if (rows.isEmpty()) return;
    pSetCentre(rows.first().value(QStringLiteral("recno")).toInt(),
               rows.first().value(QStringLiteral("codecostcenter")).toString(),
               rows.first().value(QStringLiteral("namecostcenter")).toString());
}

void TForm_Bud_Forecast::pPickArm()
{
    if (fEditing()) return;
    int arm = 0;
    QString name;
    if (fBudPickArm(this, arm, name)) pSetArm(arm, name);
}

bool TForm_Bud_Forecast::fHeaderChosen() const
{
    if (vSelection.Period == 0) {
        pMsgSelect(QStringLiteral("ابتدا دوره استاندارد"));
        return false;
    }
    if (vSelection.Centre == 0) {
        pMsgSelect(QStringLiteral("ابتدا مرکز مسئوليت"));
        return false;
    }
    return true;
}

void TForm_Bud_Forecast::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (!fHeaderChosen()) return;
    int kindOfService = int(BudKindOfService::Goods);
    if (Kind == BudForecast::Sale) {
        QVariantList kindValues;
        const QString kindsTable = fBudProductKindsTable(kindValues);
        const QList<QVariantMap> kinds =
            fCosPick(this, kindsTable, QStringLiteral("نوع محصول"), QStringLiteral("RecNo"),
                     QStringLiteral("کد"), QStringLiteral("Name"), QStringLiteral("عنوان"), {}, kindValues);
        if (kinds.isEmpty()) return;
        kindOfService = kinds.first().value(QStringLiteral("recno")).toInt();
    }
    QString table;
    QVariantList values;
    if (Kind == BudForecast::Resource || Kind == BudForecast::Use) {
        const bool resource = Kind == BudForecast::Resource;
        pAddChosen(fCosPick(this, fBudFundsTable(Kind), fFundsPickerTitle(resource), QStringLiteral("Code"),
                            QStringLiteral("کد"), QStringLiteral("Name"), QStringLiteral("عنوان"), {}, {},
                            true),
                   0);
        return;
    }
    if (Kind == BudForecast::ShareSale) {
        QVariantList shareValues;
        const QString shares = fBudSharesLeftTable(vSelection.Kind, shareValues);
        const QList<QVariantMap> rows = fCosPick(
            this, shares, QStringLiteral("لیست سهام"), QStringLiteral("Name"), QStringLiteral("عنوان"),
            QStringLiteral("Remind"), QStringLiteral("مانده"), {}, shareValues, true);
        pAddChosen(rows, 0);
        return;
    }
    const bool service = kindOfService == int(BudKindOfService::Service);
    if (service)
        table = fBudServicesTable();
    else if (Kind == BudForecast::Production)
        table = fBudProductRootsTable(Kind);
    else if (Kind == BudForecast::Sale)
        table = fBudSaleItemsOffered(vSelection, values);
    else
        table = fBudItemsTable();
    // An empty list says where its items are made.
    const QString items = QStringLiteral("کالا در «انبار و حسابداري انبار» → «کالا» → «کالا» تعریف می شود.");
    const QString emptyReason =
        service ? QStringLiteral("خدمتی در این فهرست نیست؛ خدمات در «فروش» → «گروه بندي و تعريف خدمات» → "
                                 "«تعريف خدمات» تعریف می شوند.")
        : Kind == BudForecast::Production
            ? QStringLiteral("کالایی در این فهرست نیست؛ اینجا کالاهایی می آیند که درخت محصول دارند و هنوز "
                             "در فهرست نیستند. ") +
                  items
            : QStringLiteral("کالایی در این فهرست نیست؛ ") + items;
    const QList<QVariantMap> rows =
        fCosPick(this, table, service ? QStringLiteral("لیست خدمات") : QStringLiteral("لیست کالاها"),
                 QStringLiteral("CodeObject"), QStringLiteral("کد"), QStringLiteral("NameObject"),
                 QStringLiteral("عنوان"), {}, values, true, emptyReason);
    pAddChosen(rows, kindOfService);
}

// The rows chosen in a picker become new rows of the list, which is then edited.
void TForm_Bud_Forecast::pAddChosen(const QList<QVariantMap> &rows, int kindOfService)
{
    QList<int> objects;
    for (const QVariantMap &row : rows)
        objects << row.value(QStringLiteral("recno")).toInt();
    if (objects.isEmpty()) return;
    try {
        pAddObjects(objects, kindOfService);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vNew = true;
    pLock(false);
    pEditable(true);
    MyDBGrid_List->setFocus();
}

void TForm_Bud_Forecast::pAddObjects(const QList<int> &objects, int kindOfService)
{
    pBudAddForecastRows(Kind, vSelection, Label_Arm->text(), objects,
                        kindOfService == int(BudKindOfService::Service) ? BudKindOfService::Service
                                                                        : BudKindOfService::Goods);
    pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
}

void TForm_Bud_Forecast::AclEditExecute()
{
    if (fVerbDenied(Verb::Edit) || ADO_List->isEmpty()) return;
    if (fInUse()) return;
    vNew = false;
    pLock(false);
    pEditable(true);
    MyDBGrid_List->setFocus();
}

void TForm_Bud_Forecast::AclUndoExecute()
{
    pLoad();
}

bool TForm_Bud_Forecast::fInUse()
{
    const int recNo = fCurrentRecNo();
    if (recNo == 0) return false;
    QString why;
    try {
        if (Kind == BudForecast::Sale)
            why = fBudSalObjectInUse(recNo);
        else if ((Kind == BudForecast::ShareSale || Kind == BudForecast::Resource ||
                  Kind == BudForecast::Use) &&
                 fBudForecastRowBooked(Kind, recNo))
            // A booked resource, use or share-sale row is neither edited nor deleted, told before either.
            why = QStringLiteral("بدلیل صدور سند بودجه امکان تغییر وجود ندارد");
        else if (Kind == BudForecast::Purchase && fBudForecastRowBooked(Kind, recNo))
            why = QStringLiteral("بدلیل صدور سند بودجه امکان حذف وجود ندارد!");
    } catch (const SqlError &error) {
        // A check that cannot be read refuses.
        pMsgSqlError(error);
        return true;
    }
    if (why.isEmpty()) return false;
    pMsgError(why);
    return true;
}

bool TForm_Bud_Forecast::fErrorInsert()
{
    ADO_List->checkBrowseMode();
    try {
        // Only the lists of goods and services have units.
        const bool units =
            Kind == BudForecast::Sale || Kind == BudForecast::Production || Kind == BudForecast::Purchase;
        if (units && fBudForecastRowsWithoutUnit(Kind)) {
            pMsgEnter(QStringLiteral("واحدسنجش "));
            return true;
        }
    } catch (const SqlError &error) {
        // A check that cannot be read refuses.
        pMsgSqlError(error);
        return true;
    }
    return false;
}

void TForm_Bud_Forecast::pSave()
{
    ADO_List->checkBrowseMode();
    // A collection method recorded for the centre goes, when the user agrees, in the save's transaction.
    if (Kind == BudForecast::Sale && vNew && fBudCentreHasCollection(vSelection.Centre, vSelection.Period) &&
        fMsgYesNo(QStringLiteral("برای مرکز انتخابی نحوه وصول ثبت شده است; آیا اطلاعات وصول حذف شوند؟")) ==
            mrYes)
        pBudDeleteCentreCollection(vSelection.Centre, vSelection.Period);
    try {
        pBudSaveForecast(Kind, vSelection, vVersion);
    } catch (const SqlError &error) {
        vChangedElsewhere = fChangedElsewhere(error);
        throw;
    }
}

void TForm_Bud_Forecast::AclOkExecute()
{
    vChangedElsewhere = false;
    TFormBase::AclOkExecute();
    // The user chose to read the forecasts again: the stored ones, not the session's list of the edit.
    if (vChangedElsewhere && !fEditing()) pLoad();
}

void TForm_Bud_Forecast::pDelete()
{
    const int recNo = fCurrentRecNo();
    if (recNo == 0) {
        ADO_List->deleteRecord();
        return;
    }
    pBudDeleteForecastRow(Kind, recNo);
}

void TForm_Bud_Forecast::pPickFormal()
{
    if (!fEditing() || ADO_List->isEmpty()) return;
    const QList<QVariantMap> rows =
        fCosPick(this, fBudCounterpartiesTable(), QStringLiteral("لیست تفضیلی"), QStringLiteral("CodeFormal"),
                 QStringLiteral("کد"), QStringLiteral("NameFormal"), QStringLiteral("عنوان"));
    if (rows.isEmpty()) return;
    ADO_List->edit();
    ADO_List->setValue(QStringLiteral("RNFormal"), rows.first().value(QStringLiteral("recno")));
    ADO_List->setValue(QStringLiteral("StateFormal"), rows.first().value(QStringLiteral("stateformal")));
    ADO_List->setValue(QStringLiteral("NameFormal"), rows.first().value(QStringLiteral("nameformal")));
    ADO_List->post();
}

void TForm_Bud_Forecast::pPickScruple()
{
    if (!fEditing() || ADO_List->isEmpty()) return;
    // A production row with sales keeps the unit its sales are in.
    if (Kind == BudForecast::Production &&
        Money::fromText(ADO_List->value(QStringLiteral("SUMQtySale")).toString()).value_or(Money()) >=
            *Money::fromText(QStringLiteral("0.5")))
        return;
    const BudKindOfService service =
        ADO_List->value(QStringLiteral("KindOfService")).toInt() == int(BudKindOfService::Service)
            ? BudKindOfService::Service
            : BudKindOfService::Goods;
    QVariantList values;
    const QString units = fBudUnitsTable(service, ADO_List->value(QStringLiteral("RNObject")), values);
    const QList<QVariantMap> rows =
        fCosPick(this, units, QStringLiteral("لیست واحد سنجش"), QStringLiteral("RecNo"), QStringLiteral("کد"),
                 QStringLiteral("NameScruple"), QStringLiteral("عنوان"), {}, values);
    if (rows.isEmpty()) return;
    ADO_List->edit();
    ADO_List->setValue(QStringLiteral("RNScruple"), rows.first().value(QStringLiteral("recno")));
    ADO_List->setValue(QStringLiteral("NameScruple"), rows.first().value(QStringLiteral("namescruple")));
    ADO_List->post();
}

// "کپی " remembers the shown list; "چسباندن" brings its rows as new rows of the current choice, without
// their days (a production row keeps its quantities, which its save spreads again).
void TForm_Bud_Forecast::pCopyPaste()
{
    if (fEditing()) return;
    if (!vCopying) {
        if (ADO_List->isEmpty()) return;
        vCopySource = vSelection;
        vCopying = true;
        AclCopyPaste->setText(QStringLiteral("چسباندن"));
        return;
    }
    vCopying = false;
    AclCopyPaste->setText(QStringLiteral("کپی "));
    if (fVerbDenied(Verb::New) || !fHeaderChosen()) return;
    try {
        // The pasted list is saved over the current selection's forecasts as they stand now.
        vVersion = fBudForecastVersion(Kind, vSelection);
        pBudLoadForecast(Kind, vCopySource);
        pBudRebaseForecastPaste(Kind, vSelection, Label_Arm->text());
        pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        pLoad();
        return;
    }
    vNew = true;
    pLock(false);
    pEditable(true);
}

void TForm_Bud_Forecast::pDerive()
{
    if (fEditing() || !fHeaderChosen()) return;
    if (fVerbDenied(Verb::New)) return;
    if (!fInTransaction([this] { fBudDeriveForecast(Kind, vSelection); })) return;
    pLoad();
}

QStringList TForm_Bud_Forecast::fImportTitles()
{
    return {QStringLiteral("کد محصول/خدمات"), QStringLiteral("پيش بيني مقدار توليد"),
            QStringLiteral("موجودي اول دوره"), QStringLiteral("توضیحات")};
}

bool TForm_Bud_Forecast::fWriteImportTemplate(const QString &path, QString &error)
{
    XlsxSheet sheet;
    sheet.name = QStringLiteral("پیش بینی تولید");
    sheet.rightToLeft = true;
    XlsxFormat heading;
    heading.bold = true;
    sheet.setCell(0, 0, QStringLiteral("پيش بيني توليد"), heading);
    const QStringList titles = fImportTitles();
    for (int column = 0; column < titles.size(); ++column) {
        XlsxFormat title = heading;
        // The code and the quantity are needed: their titles in red, as the import's message says.
        if (column < 2) title.fontColor = qRgb(255, 0, 0);
        sheet.setCell(2, column, titles[column], title);
    }
    sheet.columnWidths << XlsxColumnWidth{0, int(titles.size()) - 1, 22};
    XlsxWorkbook book;
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}

int TForm_Bud_Forecast::fImportWorkbook(const QString &path)
{
    if (Kind != BudForecast::Production || fEditing()) return 0;
    if (!vSelection.Period || !vSelection.Centre) {
        pMsgError(QStringLiteral("ابتدا باید دوره استاندارد و مرکز مسئوليت انتخاب شوند"));
        return 0;
    }
    XlsxWorkbook book;
    QString error;
    QList<QVariantMap> rows;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty() ||
        !fReadDocumentSheet(path,
                            {QStringLiteral("Code"), QStringLiteral("Quantity"), QStringLiteral("Opening"),
                             QStringLiteral("Des")},
                            3, 100000, rows, error)) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return 0;
    }
    // The third row names the columns, as the blank workbook has them (a "*" marks a column that is needed).
    const QStringList titles = fImportTitles();
    for (int column = 0; column < titles.size(); ++column)
        if (fCellText(book.sheets.first(), 2, column).remove(QLatin1Char('*')).trimmed() != titles[column]) {
            pMsgError(QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد"));
            return 0;
        }
    if (rows.isEmpty()) {
        pMsgInfo(
            QStringLiteral("هیچ سطر معتبری وجود ندارد\r\nوارد کردن اطلاعات در ستون هایی که عنوان آنها با "
                           "فونت قرمز مشخص شده اند الزامی است"));
        return 0;
    }
    BudProductionSheet sheet;
    for (const QVariantMap &row : rows) {
        sheet.rows << row.value(QStringLiteral("Row")).toString();
        sheet.codes << row.value(QStringLiteral("Code")).toString();
        sheet.quantities << row.value(QStringLiteral("Quantity")).toString();
        sheet.openings << row.value(QStringLiteral("Opening")).toString();
        sheet.descriptions << row.value(QStringLiteral("Des")).toString();
    }
    const auto import = [&](bool apply) { return fBudImportProduction(vSelection, sheet, apply); };
    int imported = 0;
    try {
        const QStringList refused = import(false);
        if (!refused.isEmpty() &&
            fMsgYesNo(QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است.\n\"") +
                      refused.join(QLatin1Char('\n')) +
                      QStringLiteral("\"\nبله: ادامه و ورود سطرهای دیگر\nخیر: توقف عملیات")) != mrYes)
            return 0;
        imported = rows.size() - refused.size();
        if (imported > 0) import(true);
        pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
        if (refused.isEmpty())
            pMsgInfo(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"));
        else
            pMsgInfo(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"));
    } catch (const SqlError &sqlError) {
        pMsgSqlError(sqlError);
        return 0;
    }
    // The rows read are the list's new rows until saved.
    if (imported > 0) {
        vNew = true;
        pLock(false);
        pEditable(true);
    }
    return imported;
}

void TForm_Bud_Forecast::pOpenInstalments()
{
    // A saved row only: its schedule hangs on it.
    const int recNo = fCurrentRecNo();
    if (fEditing() || recNo == 0) return;
    TForm_Bud_RecoverySalObject schedule(this);
    if (schedule.SetupForm(vSelection.Period, recNo, 0,
                           Kind == BudForecast::Resource ? BudInstalmentKind::Resource
                                                         : BudInstalmentKind::Use))
        schedule.exec();
}

void TForm_Bud_Forecast::pOpenDays(const QString &action)
{
    const int recNo = fCurrentRecNo();
    if (fEditing() || recNo == 0) return;
    vDayAction = action;
    vDayRecNo = recNo;
    vDaysChanged = false;
    delete vMonth;
    vMonth = new TForm_Cos_MonthData(this);
    TForm_Cos_MonthData &month = *vMonth;
    auto *ok = new QAction(&month);
    auto *clear = new QAction(&month);
    connect(ok, &QAction::triggered, this, [this] { fApplyDays(); });
    connect(clear, &QAction::triggered, this, [this] { pClearDays(); });
    month.ColumnClear();
    pConfigureDays(month, action);
    try {
        month.FormInit(vSelection.Period, fBudForecastDaysJoin(Kind), {}, ok, QString::number(recNo), clear,
                       {recNo});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    month.ConfigForm(action == QLatin1String("Recovery") || action == QLatin1String("Pay"),
                     action == QLatin1String("Recovery") ? 1 : 4);
    month.Radio_Period->setVisible(action != QLatin1String("Recovery"));
    fShowFormModal(month);
    pDaysClosed();
}

void TForm_Bud_Forecast::pDaysClosed()
{
    if (!vMonth || !(vDaysChanged || vMonth->vUpdated)) return;
    const int recNo = vDayRecNo;
    if (fMsgYesNo(QStringLiteral("آیا تغییرات ذخیره شوند ؟")) != mrYes) return;
    const int left = fWriteDaysBack();
    if (left > 0)
        pMsgInfo(QStringLiteral("%1 روز که سند بودجه یا نحوه وصول و پرداخت دارد تغییر نکرد").arg(left));
    try {
        pReadList();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    ADO_List->locate({QStringLiteral("RecNo")}, {recNo});
}

void TForm_Bud_Forecast::pConfigureDays(TForm_Cos_MonthData &month, const QString &action)
{
    auto monthColumn = [&month](const char *field, const char *caption, int footer) {
        month.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), 110, 2, footer > 0, true, true,
                        footer);
    };
    // A stored field (edit box kind, shown, typed in the grid, footer), a computed one, a hidden one.
    auto stored = [&month](const char *field, const char *caption, int format, bool box, bool typed,
                           int footer) {
        month.ColumnAddDay(QString::fromUtf8(field), QString::fromUtf8(caption), {}, 100, format, true, box,
                           true, !typed, false, true, footer);
    };
    auto computed = [&month](const char *field, const char *caption, const QString &formula) {
        month.ColumnAddDay(QString::fromUtf8(field), QString::fromUtf8(caption), formula, 110, 2, true, false,
                           true, true, true, true, 1);
    };
    auto hidden = [&month](const char *field) {
        month.ColumnAddDay(QString::fromUtf8(field), {}, {}, 0, 0, true, false, false, true, false, false, 4);
    };
    auto box = [&month](const char *field, const char *caption) {
        month.ColumnAddDay(QString::fromUtf8(field), QString::fromUtf8(caption), {}, 0, 1, false, true, false,
                           true, false, false, 0);
    };
    monthColumn("MonthNameFA", "ماه", 0);
    month.ColumnAddDay(QStringLiteral("DayNameFA"), QStringLiteral("روز"), {}, 90, 0, false, false, false,
                       true, false, true, 0);
    month.ColumnAddDay(QStringLiteral("PersianDate"), QStringLiteral("تاریخ"), {}, 90, 0, false, false, false,
                       true, false, true, 0);
    if (action == QLatin1String("SalePrice")) {
        for (auto [f, c, n] : {std::tuple{"Qty", "تعداد فروش", 1},
                               {"Rate", "نرخ", 2},
                               {"PriceSale", "مبلغ", 1},
                               {"RialTax", "مالیات ", 1},
                               {"RialToll", "عوارض ", 1},
                               {"Discount", "تخفیف", 1},
                               {"Total", "قابل پرداخت", 1}})
            monthColumn(f, c, n);
        stored("Qty", "تعداد فروش", 3, true, true, 1);
        stored("Rate", "نرخ", 3, true, true, 2);
        computed("PriceSale", "مبلغ", QStringLiteral("(ROUND(coalesce(Qty,0)*coalesce(Rate,0),0))"));
        stored("RialTax", "مالیات", 2, false, false, 1);
        stored("RialToll", "عوارض", 2, false, false, 1);
        stored("Discount", "تخفیف", 2, true, true, 1);
        computed("Total", "قابل پرداخت", fBudDayNet(true));
        box("Tax", "مالیات بر ارزش افزوده(%)");
        box("Toll", "عوارض برارزش افزوده(%)");
        hidden("AdvertNo");
        hidden("Recovery");
    } else if (action == QLatin1String("Recovery")) {
        for (auto [f, c] : {std::pair{"PriceSale", "خالص دریافتنی"},
                            {"Recovery", "وصول شده"},
                            {"NORecovery", "وصول نشده"},
                            {"Blocked", "لاوصول"}})
            monthColumn(f, c, 1);
        for (const char *field : {"Qty", "Rate", "RialTax", "RialToll", "Discount", "AdvertNo"})
            hidden(field);
        computed("PriceSale", "خالص دریافتنی", fBudDayNet(true));
        stored("Recovery", "وصول شده", 2, false, false, 1);
        stored("NORecovery", "وصول نشده", 2, false, false, 1);
        stored("Blocked", "لاوصول", 2, false, false, 1);
        box("Cash", "(%)درصد نقدی");
        box("Bad", "(%)درصد لاوصول");
    } else if (action == QLatin1String("ProPrice")) {
        monthColumn("QtySale", "تعداد فروش", 1);
        monthColumn("ProObject", "پیش بینی تعداد تولید", 1);
        stored("QtySale", "تعداد فروش", 3, false, true, 1);
        stored("ProObject", "پیش بینی تعداد تولید", 3, true, true, 1);
    } else if (action == QLatin1String("BuyPrice")) {
        for (auto [f, c, n] : {std::tuple{"QtyPro", "نیاز مصرف", 1},
                               {"QtyBuy", "تعداد خرید", 1},
                               {"RateBuy", "نرخ", 2},
                               {"PriceBuy", "مبلغ", 1},
                               {"RialTax", "مالیات ", 1},
                               {"RialToll", "عوارض ", 1},
                               {"Total", "قابل پرداخت", 1}})
            monthColumn(f, c, n);
        stored("QtyPro", "نیاز مصرف", 3, false, false, 1);
        stored("QtyBuy", "تعداد خرید", 3, true, true, 1);
        stored("RateBuy", "نرخ", 2, true, true, 2);
        computed("PriceBuy", "مبلغ", QStringLiteral("(coalesce(QtyBuy,0)*coalesce(RateBuy,0))"));
        stored("RialTax", "مالیات", 2, false, false, 1);
        stored("RialToll", "عوارض", 2, false, false, 1);
        computed("Total", "قابل پرداخت", fBudDayNet(false));
        box("Tax", "مالیات بر ارزش افزوده(%)");
        box("Toll", "عوارض بر ارزضش افزوده(%)");
        hidden("AdvertNo");
        hidden("Pay");
    } else {
        for (auto [f, c] :
             {std::pair{"PriceBuy", "خالص پرداختنی"}, {"Pay", "پرداخت شده"}, {"NOPay", "پرداخت نشده"}})
            monthColumn(f, c, 1);
        for (const char *field : {"QtyBuy", "RateBuy", "RialTax", "RialToll", "AdvertNo"})
            hidden(field);
        computed("PriceBuy", "خالص پرداختنی", fBudDayNet(false));
        stored("Pay", "پرداخت شده", 2, true, false, 1);
        stored("NOPay", "پرداخت نشده", 2, false, false, 1);
    }
}

bool TForm_Bud_Forecast::fApplyDays()
{
    if (!vMonth) return false;
    TForm_Cos_MonthData &month = *vMonth;
    const QString table = TForm_Cos_MonthData::fTableName();
    const int chosen = month.Radio_Month->isChecked() ? month.fChosenMonth() : 0;
    if (month.Radio_Month->isChecked() && chosen == 0) {
        pMsgError(QStringLiteral("هیچ ماهی انتخاب نشده است"));
        month.Radio_Month->setFocus();
        return false;
    }
    const BudDaySpread spread{.byDay = month.Radio_Day->isChecked(), .month = chosen};
    QVariant quantity, rate, discount, tax, toll;
    auto editor = [&month](const char *field) { return month.fEditor(QString::fromUtf8(field)); };
    bool numbers = true;
    const auto fBad = [] {
        pMsgError(QStringLiteral("خطا"));
        return false;
    };
    try {
        if (vDayAction == QLatin1String("SalePrice") || vDayAction == QLatin1String("BuyPrice")) {
            const bool sale = vDayAction == QLatin1String("SalePrice");
            numbers = fNumber(editor(sale ? "Qty" : "QtyBuy"), quantity) &&
                      fNumber(editor(sale ? "Rate" : "RateBuy"), rate) &&
                      (!sale || fNumber(editor("Discount"), discount)) && fNumber(editor("Tax"), tax) &&
                      fNumber(editor("Toll"), toll);
            if (!numbers) return fBad();
            if (quantity.isNull() && rate.isNull() && discount.isNull() && tax.isNull() && toll.isNull())
                return false;
            vDaysChanged = true;
            if (!spread.byDay && (quantity.isNull() || rate.isNull() || (sale && discount.isNull()))) {
                pMsgError(QStringLiteral("تمام  موارد خواسته شده را وارد کنید"));
                // The cursor on the first box left empty, so the user sees which one is asked.
                const char *empty = quantity.isNull() ? (sale ? "Qty" : "QtyBuy")
                                    : rate.isNull()   ? (sale ? "Rate" : "RateBuy")
                                                      : "Discount";
                if (TMyEdit *first = editor(empty)) first->setFocus();
                return false;
            }
            pBudSetDayPrices(table, sale, spread, quantity, rate, discount);
            // A percentage given sets the day's tax or duty from its rate and quantity; none leaves them.
            pBudSetDayTaxes(table, sale, chosen, tax, toll);
        } else if (vDayAction == QLatin1String("Recovery")) {
            QVariant cash, bad;
            if (!fNumber(editor("Cash"), cash) || !fNumber(editor("Bad"), bad)) return fBad();
            vDaysChanged = true;
            const int c = cash.toInt();
            const int b = bad.toInt();
            if (c + b > 100 || c < 0 || b < 0) {
                pMsgError(QStringLiteral("مجموع مقادیر نباید بیش از 100 باشد!"));
                return false;
            }
            pBudSplitCollection(table, chosen, c, b);
        } else if (vDayAction == QLatin1String("ProPrice")) {
            if (!fNumber(editor("ProObject"), quantity)) return fBad();
            if (quantity.isNull()) return false;
            vDaysChanged = true;
            pBudSetDayProduction(table, spread, quantity);
        } else {
            QVariant paid;
            if (!fNumber(editor("Pay"), paid)) return fBad();
            if (paid.isNull()) return false;
            vDaysChanged = true;
            if (fBudDaysOverpaid(table, spread, paid) > 0) {
                pMsgError(QStringLiteral("مبلغ پرداخت شده بیش از خالص پرداختنی است"));
                return false;
            }
            pBudSetDayPayments(table, spread, paid);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    month.pReopen();
    return true;
}

void TForm_Bud_Forecast::pClearDays()
{
    if (!vMonth) return;
    try {
        pBudClearDayColumns(TForm_Cos_MonthData::fTableName(), vDayAction);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vDaysChanged = true;
    vMonth->pReopen();
}

int TForm_Bud_Forecast::fWriteDaysBack()
{
    int left = 0;
    const bool done = fInTransaction([&] {
        left = fBudWriteDaysBack(Kind, vDayAction, TForm_Cos_MonthData::fTableName(), vDayRecNo,
                                 vSelection.Period);
    });
    return done ? left : -1;
}

void TForm_Bud_Forecast::pShowTotals()
{
    if (!Label_Totals) return;
    Money tot, profit;
    try {
        const BudForecastTotals totals = fBudForecastTotals(Kind);
        tot = Money::fromText(totals.amount).value_or(Money());
        profit = Money::fromText(totals.interest).value_or(Money());
    } catch (const SqlError &) {
        // A total is an aid; the rows stand without it.
    }
    // A zero total is shown as 0, not left blank.
    const auto shown = [](const Money &sum) {
        const QString text = fFormatNumber(sum);
        return text.isEmpty() ? QStringLiteral("0") : text;
    };
    Label_Totals->setText(QStringLiteral("جمع مبلغ: ") + shown(tot) + QStringLiteral("        ") +
                          QStringLiteral("جمع بهره: ") + shown(profit));
}

void TForm_Bud_Forecast::pPickApplyMoein()
{
    if (ADO_List->isEmpty()) return;
    const QList<QVariantMap> rows =
        fCosPick(this, fBudActiveMoeinsTable(), QStringLiteral("لیست معین ها"), QStringLiteral("CodeMoein"),
                 QStringLiteral("کد"), QStringLiteral("NameMoein"), QStringLiteral("عنوان"));
    if (rows.isEmpty()) return;
    pSetApplyMoein(rows.first().value(QStringLiteral("recno")).toInt(),
                   rows.first().value(QStringLiteral("codemoein")).toString(),
                   rows.first().value(QStringLiteral("namemoein")).toString());
}

void TForm_Bud_Forecast::pSetApplyMoein(int moein, const QString &code, const QString &name)
{
    vApplyMoein = moein;
    vApplyMoeinName = name;
    if (MyEdit_ApplyMoein) MyEdit_ApplyMoein->setText(moein ? code + QStringLiteral("  ") + name : QString());
}

int TForm_Bud_Forecast::pApplyMoeinToAll()
{
    if (ADO_List->isEmpty()) return 0;
    if (vApplyMoein == 0) {
        pMsgSelect(QStringLiteral("ابتدا در «تعیین معین :» معین"));
        return 0;
    }
    // The column the cursor is in names the account: its title "Name<x>" shows the account "RN<x>".
    const QString shown = MyDBGrid_List->SelectedField();
    const QString field = QStringLiteral("RN") + shown.mid(4);
    if (!shown.startsWith(QLatin1String("Name"), Qt::CaseInsensitive) || !vAccountCaptions.contains(field)) {
        pMsgSelect(QStringLiteral("ابتدا ستون معین مورد نظر در جدول"));
        return 0;
    }
    if (fMsgYesNo(QStringLiteral("\n") + vAccountCaptions.value(field) +
                  QStringLiteral(" تغییر خواهد کرد\n\n آیا ادامه میدهید")) != mrYes)
        return 0;
    // The change waits for the next save like any edit, so the list goes into editing first.
    if (!fEditing()) {
        AclEdit->trigger();
        if (!fEditing()) return 0;
    }
    if (ADO_List->state() != DataSet::State::Browse) ADO_List->post();
    int changed = 0, booked = 0;
    try {
        const BudAppliedAccount applied =
            fBudApplyAccountToAll(Kind, field, shown, vApplyMoein, vApplyMoeinName);
        changed = applied.changed;
        booked = applied.booked;
        pReOpenDataSet(*ADO_List, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return 0;
    }
    if (booked > 0) pMsgInfo(QStringLiteral("%1 ردیف بدلیل صدور سند بودجه تغییر نکرد.").arg(booked));
    return changed;
}

void TForm_Bud_Forecast::pPickShareSale(const char *what)
{
    if (!fEditing() || ADO_List->isEmpty()) return;
    const bool date = qstrcmp(what, "Date") == 0;
    QVariantList dayValues;
    const QList<QVariantMap> rows =
        date ? fCosPick(this, fBudPeriodDaysTable(vSelection.Period, dayValues), QStringLiteral("لیست روزها"),
                        QStringLiteral("PersianDate"), QStringLiteral("تاریخ"), QStringLiteral("DayNameFA"),
                        QStringLiteral("روز"), {}, dayValues)
             : fCosPick(this, fBudActiveMoeinsTable(), QStringLiteral("لیست معین ها"),
                        QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                        QStringLiteral("عنوان"));
    if (rows.isEmpty()) return;
    const QVariantMap &row = rows.first();
    ADO_List->edit();
    if (date) {
        ADO_List->setValue(QStringLiteral("RNCalendar"), row.value(QStringLiteral("recno")));
        ADO_List->setValue(QStringLiteral("Date"), row.value(QStringLiteral("persiandate")));
    } else {
        // An account field "RN<x>" shows its title in "Name<x>".
        const QString field = QString::fromUtf8(what);
        ADO_List->setValue(field, row.value(QStringLiteral("recno")));
        ADO_List->setValue(QStringLiteral("Name") + field.mid(2), row.value(QStringLiteral("namemoein")));
    }
    ADO_List->post();
}

TForm_Bud_EstimateShareStock::TForm_Bud_EstimateShareStock(QWidget *parent)
    : TForm_Bud_Forecast(BudForecast::ShareSale, parent)
{
    setObjectName(QStringLiteral("Form_Bud_EstimateShareStock"));
    setWindowTitle(QStringLiteral("پیش بینی فروش سهام"));
    pLayOut();
}

TForm_Bud_EstimateResource::TForm_Bud_EstimateResource(QWidget *parent)
    : TForm_Bud_Forecast(BudForecast::Resource, parent)
{
    setObjectName(QStringLiteral("Form_Bud_EstimateResource"));
    setWindowTitle(QStringLiteral("پیش بینی دریافت منابع"));
    // The menu retitles the code and title columns when the company budgets by assets.
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_DefineObject"));
    pLayOut();
}

TForm_Bud_EstimateCosts::TForm_Bud_EstimateCosts(QWidget *parent)
    : TForm_Bud_Forecast(BudForecast::Use, parent)
{
    setObjectName(QStringLiteral("Form_Bud_EstimateCosts"));
    setWindowTitle(QStringLiteral("پیش بینی مصارف"));
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_DefineObject"));
    pLayOut();
}

TForm_Bud_SalObject::TForm_Bud_SalObject(QWidget *parent) : TForm_Bud_Forecast(BudForecast::Sale, parent)
{
    setObjectName(QStringLiteral("Form_Bud_SalObject"));
    setWindowTitle(QStringLiteral("پیش بینی فروش"));
    pLayOut();
}

TForm_Bud_ProObject::TForm_Bud_ProObject(QWidget *parent)
    : TForm_Bud_Forecast(BudForecast::Production, parent)
{
    setObjectName(QStringLiteral("Form_Bud_ProObject"));
    setWindowTitle(QStringLiteral("پيش بيني توليد"));
    pLayOut();
}

TForm_Bud_BuyObject::TForm_Bud_BuyObject(QWidget *parent) : TForm_Bud_Forecast(BudForecast::Purchase, parent)
{
    setObjectName(QStringLiteral("Form_Bud_BuyObject"));
    setWindowTitle(QStringLiteral("پيش بيني خريد"));
    pLayOut();
}
