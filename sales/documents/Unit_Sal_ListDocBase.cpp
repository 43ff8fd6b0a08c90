#include "documents/Unit_Sal_ListDocBase.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_HeaderPickers.h"
#include "documents/Unit_Sal_SaleDocumentPrices.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace {
// The fixed attributes' colour.
const QColor FixedColour(213, 255, 249);

struct WarehouseColumn
{
    const char *field;
    const char *caption;
    int width;
};
const WarehouseColumn WarehouseColumns[] = {
    {"DocumentNo", "شماره", 50},    {"DocumentDate", "تاریخ", 80},
    {"CodeCellar", "کد انبار", 70}, {"NameCellar", "عنوان انبار", 100},
    {"CodeObject", "کد کالا", 80},  {"NameObject", "نام کالا", 100},
    {"Value", "تعداد", 80},         {"Issuant", "ایجاد کننده", 80},
    {"VoucherState", "وضعیت", 80},  {"NameScruple", "واحد", 80}};
} // namespace


TForm_Sale_ListDocBase::TForm_Sale_ListDocBase(TForm_Sal_SaleDocuments *window)
    : QDialog(window), vWindow(window), vProcess(window->vRefProcess), vForm(window->vRefForm)
{
    pBuild();
    vFiscalYear = window->vFiscalYear.isEmpty() ? Session.FiscalYearStart : window->vFiscalYear;
    MyEdit_CustomerCode->setText(window->MyEdit_CustomerCode->text().trimmed());
    MyEdit_CustomerName->setText(window->MyEdit_CustomerName->text());
    Button_Ok->setEnabled(window->fEditing());
}

TForm_Sale_ListDocBase::TForm_Sale_ListDocBase(int process, int form, QWidget *parent)
    : QDialog(parent), vProcess(process), vForm(form)
{
    pBuild();
    vFiscalYear = Session.FiscalYearStart;
}

void TForm_Sale_ListDocBase::pBuild()
{
    setObjectName(QStringLiteral("Form_Sale_ListDocBase"));
    setWindowTitle(QStringLiteral("ليست اسناد با مبنا"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 560);
    auto *layout = new QVBoxLayout(this);
    auto *customer = new QHBoxLayout;
    Label_Customer = new QLabel(QStringLiteral("نام طرف مقابل :"), this);
    MyEdit_CustomerCode = new TMyEdit(this);
    MyEdit_CustomerCode->setObjectName(QStringLiteral("MyEdit_CustomerCode"));
    MyEdit_CustomerCode->setMaximumWidth(120);
    MyEdit_CustomerName = new TMyEdit(this);
    MyEdit_CustomerName->setObjectName(QStringLiteral("MyEdit_CustomerName"));
    MyEdit_CustomerName->setReadOnly(true);
    Button_Customer = new QPushButton(QStringLiteral("طرف مقابل"), this);
    Button_Customer->setObjectName(QStringLiteral("Button_Customer"));
    customer->addWidget(Label_Customer);
    customer->addWidget(MyEdit_CustomerCode);
    customer->addWidget(Button_Customer);
    customer->addWidget(MyEdit_CustomerName, 1);
    layout->addLayout(customer);

    ADO_HeadDocument.setParent(this);
    ADO_HeadDocument.setCachedUpdates(true);
    MyDBGrid_HeadDocument = new TMyDBGrid(this);
    MyDBGrid_HeadDocument->setObjectName(QStringLiteral("MyDBGrid_HeadDocument"));
    MyDBGrid_HeadDocument->SetOptions((MyDBGrid_HeadDocument->Options() & ~TDBGridOptions(dgRowSelect)) |
                                      dgEditing);
    MyDBGrid_HeadDocument->SetReadOnly(false);
    MyDBGrid_HeadDocument->SetUseSort(true);
    MyDBGrid_HeadDocument->SetShowFilterBar(true);
    MyDBGrid_HeadDocument->SetDataSource(&ADO_HeadDocument);
    layout->addWidget(MyDBGrid_HeadDocument, 1);
    connect(MyDBGrid_HeadDocument, &TMyDBGrid::OnTitleClick, this,
            [this](TColumn *column) { pToggleColumn(column ? column->Index() : -1); });

    auto *buttons = new QHBoxLayout;
    Button_Ok = new QPushButton(QStringLiteral("تاييد"), this);
    Button_Ok->setObjectName(QStringLiteral("Button_Ok"));
    buttons->addStretch();
    buttons->addWidget(Button_Ok);
    layout->addLayout(buttons);
    connect(Button_Ok, &QPushButton::clicked, this, &QDialog::accept);

    const auto pick = [this] {
        const auto chosen = SaleHeaderPicks::fPick(this, SaleHeaderPicks::Kind::Customer, vProcess, vForm, 0,
                                                   QStringLiteral("لیست مشتریان"));
        if (!chosen) return;
        MyEdit_CustomerCode->setText(chosen->code);
        MyEdit_CustomerName->setText(chosen->name);
        pLoad();
    };
    connect(Button_Customer, &QPushButton::clicked, this, pick);
    connect(MyEdit_CustomerCode, &QLineEdit::returnPressed, this, [this] {
        pFindCustomer();
        pLoad();
    });
}

void TForm_Sale_ListDocBase::pFindCustomer()
{
    MyEdit_CustomerName->clear();
    const QString code = MyEdit_CustomerCode->text().trimmed();
    if (code.isEmpty()) return;
    try {
        if (const auto customer =
                SaleHeaderPicks::fFind(SaleHeaderPicks::Kind::Customer, vProcess, vForm, code))
            MyEdit_CustomerName->setText(customer->name);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sale_ListDocBase::pLoad()
{
    ADO_HeadDocument.close();
    TDBGridColumns &columns = MyDBGrid_HeadDocument->Columns();
    columns.Clear();
    vFirstService = -1;
    const QString customer = MyEdit_CustomerCode->text().trimmed();
    if (customer.isEmpty()) return;
    try {
        // The attributes and the services the customer's rows have, then one column each.
        const std::optional<SaleListDocBase::Columns> found = SaleListDocBase::fColumns(vFiscalYear, customer);
        if (!found) return;
        const QStringList &attributes = found->attributes;
        const SqlStatement rows = SaleListDocBase::fRows(vFiscalYear, customer, *found);
        ADO_HeadDocument.setSql(rows.sql, rows.values);
        ADO_HeadDocument.open();

        for (const WarehouseColumn &c : WarehouseColumns) {
            TColumn *column = columns.Add();
            column->SetFieldName(QLatin1String(c.field));
            column->Title().SetCaption(QString::fromUtf8(c.caption));
            column->SetWidth(c.width);
            column->SetReadOnly(true);
        }
        for (int i = 0; i < attributes.size(); ++i) {
            TColumn *column = columns.Add();
            column->SetFieldName(QStringLiteral("A%1").arg(i + 1));
            column->Title().SetCaption(attributes.at(i));
            column->SetWidth(100);
            column->SetColor(FixedColour);
            column->SetReadOnly(true);
        }
        vFirstService = columns.Count();
        for (const IdName &service : found->services) {
            TColumn *column = columns.Add();
            column->SetFieldName(QStringLiteral("S%1").arg(service.key));
            column->Title().SetCaption(service.name);
            column->SetWidth(100);
            column->SetColor(Qt::white);
            column->SetUseCheckBox(true);
        }
        if (vFirstService == columns.Count()) vFirstService = -1;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sale_ListDocBase::pToggleColumn(int column)
{
    TDBGridColumns &columns = MyDBGrid_HeadDocument->Columns();
    if (vFirstService < 0 || column < vFirstService || column >= columns.Count() ||
        ADO_HeadDocument.isEmpty())
        return;
    const QString field = columns.Items(column)->FieldName();
    const int at = ADO_HeadDocument.recNo();
    for (int r = 1; r <= ADO_HeadDocument.recordCount(); ++r) {
        ADO_HeadDocument.setRecNo(r);
        const QVariant tick = ADO_HeadDocument.value(field);
        ADO_HeadDocument.edit();
        ADO_HeadDocument.setValue(field, tick.isNull() || tick.toInt() == 0 ? 1 : 0);
        ADO_HeadDocument.post();
    }
    ADO_HeadDocument.setRecNo(at);
}

QList<SaleListDocBase::Cell> TForm_Sale_ListDocBase::fTickedCells() const
{
    QList<SaleListDocBase::Cell> cells;
    if (vFirstService < 0 || !ADO_HeadDocument.isOpen()) return cells;
    const TDBGridColumns &columns = MyDBGrid_HeadDocument->Columns();
    for (int r = 0; r < ADO_HeadDocument.recordCount(); ++r)
        for (int c = vFirstService; c < columns.Count(); ++c) {
            const QString field = columns.Items(c)->FieldName();
            if (ADO_HeadDocument.valueAt(r, field).toInt() != 1) continue;
            cells.append(
                {ADO_HeadDocument.valueAt(r, QStringLiteral("DRecNo")).toInt(), field.mid(1).toInt()});
        }
    return cells;
}

int TForm_Sale_ListDocBase::fTransfer()
{
    vAdded = 0;
    const QList<SaleListDocBase::Cell> cells = fTickedCells();
    const QString customer = MyEdit_CustomerCode->text().trimmed();
    if (vWindow && !vWindow->fEditing()) return 0;
    if (vWindow && !customer.isEmpty() && customer != vWindow->MyEdit_CustomerCode->text().trimmed()) {
        vWindow->MyEdit_CustomerCode->setText(customer);
        Q_EMIT vWindow->MyEdit_CustomerCode->textEdited(customer);
    }
    if (cells.isEmpty()) return 0;
    if (vWindow) {
        vWindow->Rows->ADO_Exportation.checkBrowseMode();
        vWindow->Rows->pDropBlankRows();
    }
    vAdded = SaleListDocBase::fTakeCells(vProcess, vForm, vFiscalYear, customer, cells);
    return vAdded;
}

// OK and Esc both take the ticked cells; a refusal keeps the list open.
void TForm_Sale_ListDocBase::done(int result)
{
    if (!vTransferred && (!vWindow || Button_Ok->isEnabled())) {
        try {
            fTransfer();
        } catch (const SaleDocumentRefused &refused) {
            pMsgError(refused.text);
            return;
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return;
        }
        vTransferred = true;
    }
    QDialog::done(result);
}

QAction *SaleListDocBase::fAddAction(TForm_Sal_SaleDocuments *window)
{
    auto *action = new QAction(QStringLiteral("جزئیات توافقنامه"), window);
    action->setObjectName(QStringLiteral("BtnReciveVoucher"));
    action->setVisible(false);
    QObject::connect(action, &QAction::triggered, window, [window] {
        if (!window->fEditing()) return;
        TForm_Sale_ListDocBase list(window);
        list.exec();
        // The buffer as the server left it: rows without an item go, the new rows are priced.
        TSal_TradeRows *rows = window->Rows;
        rows->pDropBlankRows();
        pReOpenDataSet(rows->ADO_Exportation, QStringLiteral("AutoNumber"));
        rows->ADO_Exportation.last();
        TSal_SaleDocumentPrices::pRefreshPrice(window);
    });
    // The window reads its form's documents once the form is chosen: the action follows the form then.
    QObject::connect(&window->ADO_HeadDocument, &DataSet::stateChanged, action, [window, action] {
        action->setVisible(window->vForm.on(QStringLiteral("ReciveVoucher")) &&
                           window->vForm.number(QStringLiteral("IndexSpecial")) == 1);
    });
    return action;
}
