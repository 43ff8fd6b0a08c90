#include "orders/Unit_Por_ProductionRequest.h"

#include "Unit_Por_Functions.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "orders/Unit_Por_ProductionRequestData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TForm_Por_ProductionRequest::TForm_Por_ProductionRequest(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_ProductionRequest"));
    setWindowTitle(QStringLiteral("دستور ساخت"));
    setLayoutDirection(Qt::RightToLeft);
    Edit_RequestNo = new QLineEdit(this);
    Edit_RequestDate = new QLineEdit(this);
    Edit_RequestDate->setInputMask(QStringLiteral("0000/00/00"));
    Edit_RequestTitle = new QLineEdit(this);
    Edit_RequestTitle->setMaxLength(100);
    Edit_Description = new QLineEdit(this);
    Edit_Description->setMaxLength(300);
    Combo_Product = new QComboBox(this);
    for (const PorItem &product : fPorItems())
        Combo_Product->addItem(product.name, product.key);
    Spin_Method = new QSpinBox(this);
    Spin_Method->setRange(1, 999);
    Edit_Value = new QLineEdit(this);
    Grid_Rows = new QTableWidget(0, 6, this);
    Grid_Rows->setHorizontalHeaderLabels({QStringLiteral("محصول"), QStringLiteral("روش ساخت"),
                                          QStringLiteral("مقدار درخواست"), QStringLiteral("مقدار تایید شده"),
                                          QStringLiteral("شماره عطف"), QStringLiteral("تاريخ تاييد")});
    Grid_Rows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid_Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Edit_ConfirmValue = new QLineEdit(this);
    Edit_ConfirmDate = new QLineEdit(this);
    Edit_ConfirmDate->setInputMask(QStringLiteral("0000/00/00"));
    Check_SortNumeric = new QCheckBox(QStringLiteral("مرتب سازي شماره درخواست به صورت عددي"), this);
    {
        QSettings settings(QStringLiteral("TarvanelSystemZelan"), QStringLiteral("UserDefaults"));
        Check_SortNumeric->setChecked(settings.value(QStringLiteral("SortDocumentNoAsInt"), true).toBool());
    }
    connect(Check_SortNumeric, &QCheckBox::toggled, this, [this](bool numeric) {
        QSettings settings(QStringLiteral("TarvanelSystemZelan"), QStringLiteral("UserDefaults"));
        settings.setValue(QStringLiteral("SortDocumentNoAsInt"), numeric);
        fOpenList();
    });
    fOpenList();
    MyDBGrid_List = fListGrid(&ADO_HeadRequest,
                              {{QStringLiteral("RequestNo"), QStringLiteral("شماره")},
                               {QStringLiteral("RequestDate"), QStringLiteral("تاریخ")},
                               {QStringLiteral("RequestTitle"), QStringLiteral("عنوان درخواست")},
                               {QStringLiteral("StatusName"), QStringLiteral("وضعیت")}},
                              this);
    auto button = [this](const QString &text, const std::function<void()> &action) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    Group_Base = new QButtonGroup(this);
    auto *bases = new QHBoxLayout;
    for (const IdName &base : fPorOrderBases()) {
        auto *radio = new QRadioButton(base.name, this);
        Group_Base->addButton(radio, base.key);
        bases->addWidget(radio);
    }
    if (Group_Base->button(OrderBaseNone)) Group_Base->button(OrderBaseNone)->setChecked(true);
    connect(Group_Base, &QButtonGroup::idClicked, this, [this](int base) { fSetBase(base); });
    Button_BaseRows = button(QStringLiteral("انتخاب از سند مبنا"), [this] { fPickBaseRows(); });
    Button_BaseRows->setEnabled(false);
    bases->addWidget(Button_BaseRows);
    bases->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral(" نوع سند مبنا "), bases);
    form->addRow(QStringLiteral("شماره درخواست:"), Edit_RequestNo);
    form->addRow(QStringLiteral("تاریخ درخواست:"), Edit_RequestDate);
    form->addRow(QStringLiteral("عنوان درخواست:"), Edit_RequestTitle);
    form->addRow(QStringLiteral("شرح درخواست:"), Edit_Description);
    auto *rowLine = new QHBoxLayout;
    rowLine->addWidget(Combo_Product, 1);
    rowLine->addWidget(new QLabel(QStringLiteral("روش ساخت:"), this));
    rowLine->addWidget(Spin_Method);
    rowLine->addWidget(new QLabel(QStringLiteral("مقدار درخواستي:"), this));
    rowLine->addWidget(Edit_Value);
    rowLine->addWidget(button(QStringLiteral("درج"), [this] { pAddRow(false); }));
    rowLine->addWidget(button(QStringLiteral("درج و تایید"), [this] { pAddRow(true); }));
    rowLine->addWidget(button(QStringLiteral("حذف سطر"), [this] { fRemoveRow(); }));
    form->addRow(QStringLiteral("محصول:"), rowLine);
    rowLine->addWidget(button(QStringLiteral("اضافه محصول"), [this] { fAddProducts(); }));
    auto *confirmLine = new QHBoxLayout;
    confirmLine->addWidget(Edit_ConfirmValue);
    confirmLine->addWidget(Edit_ConfirmDate);
    confirmLine->addWidget(button(QStringLiteral("تاييد"), [this] { fConfirmRows(true); }));
    confirmLine->addWidget(button(QStringLiteral("برگشت"), [this] { fConfirmRows(false); }));
    confirmLine->addStretch();
    form->addRow(QStringLiteral("مقدار و تاريخ تاييد:"), confirmLine);
    auto *actions = new QHBoxLayout;
    actions->addWidget(button(QStringLiteral("جديد"), [this] { pNew(); }));
    actions->addWidget(button(QStringLiteral("ثبت درخواست"), [this] { fSave(); }));
    actions->addWidget(button(QStringLiteral("حذف"), [this] { fDelete(); }));
    actions->addStretch();
    actions->addWidget(Check_SortNumeric);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The order's rows and the list of orders share the height, so that each shows a few rows.
    layout->addWidget(Grid_Rows, 1);
    layout->addLayout(actions);
    layout->addWidget(MyDBGrid_List, 1);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this,
            [this] { pLoad(ADO_HeadRequest.value(QStringLiteral("RecNo")).toInt()); });
    for (QLineEdit *edit : {Edit_RequestNo, Edit_RequestDate, Edit_RequestTitle, Edit_Description})
        connect(edit, &QLineEdit::textEdited, this, [this] { vChanged = true; });
    connect(Grid_Rows, &QTableWidget::itemChanged, this, [this] { vChanged = true; });
    pNew();
    resize(960, 720);
}

void TForm_Por_ProductionRequest::pNew()
{
    vRecNo = 0;
    vVersion = QVariant();
    Grid_Rows->setRowCount(0);
    fSetBase(OrderBaseNone);
    // The next number of the fiscal year (numbers that are not whole numbers aside) and today.
    try {
        Edit_RequestNo->setText(fPorNextRequestNo());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Edit_RequestDate->setText(Session.TodaySolar);
    Grid_Rows->setRowCount(0);
    for (QLineEdit *edit : {Edit_RequestTitle, Edit_Description, Edit_ConfirmValue, Edit_ConfirmDate})
        edit->clear();
    vChanged = false;
}

bool TForm_Por_ProductionRequest::fOpenList()
{
    bool numeric = Check_SortNumeric->isChecked();
    bool whole = true;
    if (numeric && !fPorTry([&] { whole = fPorRequestNumbersAreWhole(); })) whole = false;
    if (numeric && !whole) {
        pMsgError(
            QStringLiteral("امکان مرتبسازی عددی به دلیل وجود کاراکتر غیر عددی در شماره درخواست وجود ندارد"));
        const QSignalBlocker block(Check_SortNumeric);
        Check_SortNumeric->setChecked(false);
        numeric = false;
    }
    pOpenPorRequestList(ADO_HeadRequest, numeric);
    // The list's highlight stays on the order shown (a saved one among the others).
    if (vRecNo > 0) ADO_HeadRequest.locate({QStringLiteral("RecNo")}, {vRecNo});
    return numeric == Check_SortNumeric->isChecked();
}

bool TForm_Por_ProductionRequest::fAddProducts()
{
    if (vIndexAdvert != OrderBaseNone) return fPickBaseRows();
    const SqlStatement roots = fPorActiveTreeRoots();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, roots.sql, roots.values, QStringLiteral("لیست کالاها"),
                                    {{QStringLiteral("ServiceName"), QStringLiteral("نوع")},
                                     {QStringLiteral("CodeObject"), QStringLiteral("کد")},
                                     {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                                     {QStringLiteral("TechnicalSpecs"), QStringLiteral("مشخصات فنی")},
                                     {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                                     {QStringLiteral("MethodsTitle"), QStringLiteral("عنوان روش ساخت")}},
                                    750);
    for (const QVariantMap &root : chosen)
        if (!fAddProductRow(root)) return false;
    return !chosen.isEmpty();
}

bool TForm_Por_ProductionRequest::fAddProductRow(const QVariantMap &root)
{
    // The quantity is typed in the row; the one in the entry box when given.
    return fAppendRow(root, Edit_Value->text().trimmed(), QVariant());
}

bool TForm_Por_ProductionRequest::fAppendRow(const QVariantMap &source, const QString &requested,
                                             const QVariant &reference)
{
    const QVariantList product{source.value(QStringLiteral("rnobject")),
                               source.value(QStringLiteral("kindofservice"))};
    const QString method = source.value(QStringLiteral("methodscode")).toString();
    for (int row = 0; row < Grid_Rows->rowCount(); ++row) {
        const QVariantList there = Grid_Rows->item(row, 0)->data(Qt::UserRole).toList();
        if (there.value(0).toInt() == product.value(0).toInt() &&
            there.value(1).toInt() == product.value(1).toInt() && Grid_Rows->item(row, 1)->text() == method) {
            pMsgError(QStringLiteral("محصول انتخاب شده تکراری است"));
            return false;
        }
    }
    const int row = Grid_Rows->rowCount();
    Grid_Rows->insertRow(row);
    auto *item =
        new QTableWidgetItem(source.value(QStringLiteral("codeobject")).toString() + QStringLiteral(" - ") +
                             source.value(QStringLiteral("nameobject")).toString());
    item->setData(Qt::UserRole, product);
    Grid_Rows->setItem(row, 0, item);
    Grid_Rows->setItem(row, 1, new QTableWidgetItem(method));
    Grid_Rows->setItem(row, 2, new QTableWidgetItem(requested));
    pSetConfirmed(row, QStringLiteral("0"), QString());
    auto *advert = new QTableWidgetItem(source.value(QStringLiteral("advertno")).toString());
    advert->setData(Qt::UserRole, reference);
    Grid_Rows->setItem(row, 4, advert);
    Grid_Rows->setCurrentCell(row, 2);
    vChanged = true;
    return true;
}

void TForm_Por_ProductionRequest::reject()
{
    if (!vChanged) {
        QDialog::reject();
        return;
    }
    if (fMsgYesNo(QStringLiteral("آیا مایل به ذخیره اطلاعات هستید؟")) == mrYes) {
        fSave();
        return;
    }
    if (vRecNo > 0)
        pLoad(vRecNo);
    else
        pNew();
}

void TForm_Por_ProductionRequest::pAddRow(bool confirmed)
{
    if (vIndexAdvert != OrderBaseNone) {
        pMsgSelect(QStringLiteral("سند مبنا"));
        return;
    }
    bool number = false;
    const double value = Edit_Value->text().trimmed().toDouble(&number);
    if (!number || value < 1) {
        pMsgEnter(QStringLiteral("مقدار درخواستی"));
        return;
    }
    QString date;
    if (confirmed && (date = fConfirmDate()).isEmpty()) return;
    const int row = Grid_Rows->rowCount();
    Grid_Rows->insertRow(row);
    auto *product = new QTableWidgetItem(Combo_Product->currentText());
    product->setData(Qt::UserRole, Combo_Product->currentData());
    Grid_Rows->setItem(row, 0, product);
    Grid_Rows->setItem(row, 1, new QTableWidgetItem(QString::number(Spin_Method->value())));
    Grid_Rows->setItem(row, 2, new QTableWidgetItem(Edit_Value->text().trimmed()));
    pSetConfirmed(row, confirmed ? Edit_Value->text().trimmed() : QStringLiteral("0"), date);
    vChanged = true;
}

bool TForm_Por_ProductionRequest::fSave()
{
    if (Session.FiscalYearStart.isEmpty()) {
        pMsgSelect(QStringLiteral("سال مالی"));
        return false;
    }
    if (vRecNo == 0 ? fAccessDenied(QStringLiteral("ايجاد"), RightNew)
                    : fAccessDenied(QStringLiteral("ويرايش"), RightEdit, vRecNo))
        return false;
    if (Grid_Rows->rowCount() == 0) {
        if (fMsgYesNo(QStringLiteral("محصولی انتخاب نشده آیا مایل به حذف تمام اطلاعات هستید")) != mrYes) {
            Grid_Rows->setFocus();
            return false;
        }
        if (vRecNo > 0) return fDeleteStored();
        pNew();
        return true;
    }
    PorOrder order = fShownHeader();
    for (int row = 0; row < Grid_Rows->rowCount(); ++row) {
        const QTableWidgetItem *reference = Grid_Rows->item(row, 4);
        order.rows.append({.key = Grid_Rows->item(row, 1)->data(Qt::UserRole).toInt(),
                           .product = Grid_Rows->item(row, 0)->data(Qt::UserRole).toList(),
                           .name = Grid_Rows->item(row, 0)->text(),
                           .method = Grid_Rows->item(row, 1)->text().toInt(),
                           .requested = Grid_Rows->item(row, 2)->text(),
                           .confirmed = Grid_Rows->item(row, 3)->text(),
                           .confirmedDate = Grid_Rows->item(row, 3)->data(Qt::UserRole).toString(),
                           .baseRow = reference ? reference->data(Qt::UserRole) : QVariant(),
                           .baseNo = {}});
    }
    try {
        vRecNo = fPorSaveRequest(order);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    fOpenList();
    // The rows again as stored, with their keys, so that a later save changes them in place.
    pLoad(vRecNo);
    pBalloonStatus(1);
    return true;
}

bool TForm_Por_ProductionRequest::fDelete()
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("حذف"), RightDelete, vRecNo)) return false;
    if (Grid_Rows->rowCount() > 0) {
        pMsgError(QStringLiteral("ابتدا محصولهای انتخاب شده را حذف کنید"));
        Grid_Rows->setFocus();
        return false;
    }
    return fMsgDelete() == mrYes && fDeleteStored();
}

bool TForm_Por_ProductionRequest::fRemoveRow()
{
    const int row = Grid_Rows->currentRow();
    if (row < 0 || fMsgYesNo(QStringLiteral("آيا از حذف رکورد مطمئن هستيد")) != mrYes) return false;
    Grid_Rows->removeRow(row);
    return true;
}

PorOrder TForm_Por_ProductionRequest::fShownHeader() const
{
    return {.recNo = vRecNo,
            .number = Edit_RequestNo->text(),
            .date = Edit_RequestDate->text(),
            .title = Edit_RequestTitle->text(),
            .description = Edit_Description->text(),
            .base = vIndexAdvert,
            .rows = {},
            .version = vVersion};
}

// The rows the window no longer shows go with the order; the server keeps the order while a row it keeps
// stays.
bool TForm_Por_ProductionRequest::fDeleteStored()
{
    try {
        pPorDeleteRequestWithRows(fShownHeader());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pNew();
    fOpenList();
    return true;
}

bool TForm_Por_ProductionRequest::fSetBase(int base)
{
    const bool kept = base != vIndexAdvert && Grid_Rows->rowCount() > 0;
    if (kept) {
        pMsgError(QStringLiteral("ابتدا محصولهای انتخاب شده را حذف کنید"));
        base = vIndexAdvert;
    }
    vIndexAdvert = base;
    if (QAbstractButton *button = Group_Base->button(base)) button->setChecked(true);
    Button_BaseRows->setEnabled(base != OrderBaseNone);
    Grid_Rows->horizontalHeaderItem(4)->setText(base == OrderBaseNone || !Group_Base->button(base)
                                                    ? QStringLiteral("شماره عطف")
                                                    : Group_Base->button(base)->text());
    return !kept;
}

bool TForm_Por_ProductionRequest::fPickBaseRows()
{
    if (vIndexAdvert == OrderBaseNone) return false;
    const QList<std::pair<QString, QString>> columns =
        vIndexAdvert == OrderBaseProcess
            ? QList<std::pair<QString, QString>>{{QStringLiteral("AdvertNo"), QStringLiteral("کد برنامه")},
                                                 {QStringLiteral("ProcessName"),
                                                  QStringLiteral("عنوان برنامه")},
                                                 {QStringLiteral("NameProduct"),
                                                  QStringLiteral("محصول اصلی")},
                                                 {QStringLiteral("NameCostCenter"),
                                                  QStringLiteral("مرکز تولید")},
                                                 {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                                 {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")}}
            : QList<std::pair<QString, QString>>{{QStringLiteral("ProcessName"), QStringLiteral("فرآیند")},
                                                 {QStringLiteral("AdvertNo"), QStringLiteral("شماره")},
                                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
                                                 {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                                 {QStringLiteral("Qty"), QStringLiteral("مقدار قابل تحویل")},
                                                 {QStringLiteral("Debris"), QStringLiteral("مانده")},
                                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                                 {QStringLiteral("Des"), QStringLiteral("توضیحات")},
                                                 {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")}};
    const SqlStatement baseRows = fPorOrderBaseRows(vIndexAdvert, vRecNo);
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, baseRows.sql, baseRows.values,
        QStringLiteral("لیست ") + Group_Base->button(vIndexAdvert)->text(), columns, 750);
    for (const QVariantMap &row : chosen)
        if (!fAddBaseRow(row)) return false;
    return !chosen.isEmpty();
}

bool TForm_Por_ProductionRequest::fAddBaseRow(const QVariantMap &base)
{
    return fAppendRow(base, QString::number(base.value(QStringLiteral("debris")).toDouble()),
                      base.value(QStringLiteral("recnoadvert")));
}

void TForm_Por_ProductionRequest::pLoad(int recNo)
{
    const std::optional<PorOrder> order = fPorOrder(recNo);
    if (!order) return;
    Grid_Rows->setRowCount(0);
    vRecNo = recNo;
    vVersion = order->version;
    fSetBase(order->base);
    Edit_RequestNo->setText(order->number);
    Edit_RequestDate->setText(order->date);
    Edit_RequestTitle->setText(order->title);
    Edit_Description->setText(order->description);
    for (const PorOrderRow &stored : order->rows) {
        const int row = Grid_Rows->rowCount();
        Grid_Rows->insertRow(row);
        auto *product = new QTableWidgetItem(stored.name);
        product->setData(Qt::UserRole, stored.product);
        Grid_Rows->setItem(row, 0, product);
        auto *method = new QTableWidgetItem(QString::number(stored.method));
        method->setData(Qt::UserRole, stored.key);
        Grid_Rows->setItem(row, 1, method);
        Grid_Rows->setItem(row, 2, new QTableWidgetItem(stored.requested));
        pSetConfirmed(row, stored.confirmed, stored.confirmedDate);
        // A row on no base shows no number (a null number would read as 0).
        auto *reference = new QTableWidgetItem(stored.baseNo.isNull() ? QString() : stored.baseNo.toString());
        reference->setData(Qt::UserRole, stored.baseRow);
        Grid_Rows->setItem(row, 4, reference);
    }
    Edit_ConfirmValue->clear();
    Edit_ConfirmDate->clear();
    vChanged = false;
}

QString TForm_Por_ProductionRequest::fConfirmDate()
{
    QString typed = Edit_ConfirmDate->text();
    if (!typed.remove(u'/').trimmed().isEmpty()) return Edit_ConfirmDate->text();
    // None typed: today, once the user knowingly takes it.
    if (fMsgYesNo(QStringLiteral("تاریخ تایید وارد نشده است؛ با تاریخ امروز (%1) تایید شود؟")
                      .arg(Session.TodaySolar)) != mrYes)
        return {};
    return Session.TodaySolar;
}

bool TForm_Por_ProductionRequest::fConfirmRows(bool confirm)
{
    // A new order on screen is confirmed as one being saved: its rows go with it.
    if (Grid_Rows->rowCount() == 0) {
        pMsgSelect(QStringLiteral("درخواست"));
        return false;
    }
    QList<int> rows;
    for (const QModelIndex &index : Grid_Rows->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && Grid_Rows->currentRow() >= 0) rows << Grid_Rows->currentRow();
    if ((vRecNo == 0 && fAccessDenied(QStringLiteral("ايجاد"), RightNew)) ||
        fAccessDenied(QStringLiteral("ويرايش"), RightConfirm, vRecNo))
        return false;
    const QString typed = Edit_ConfirmValue->text().trimmed();
    const QString date = confirm ? fConfirmDate() : QString();
    if (confirm && date.isEmpty()) return false;
    if (confirm) {
        if (!fValidSolarDate(date)) {
            pMsgEnter(QStringLiteral("تاریخ تایید."));
            return false;
        }
        if (date < Edit_RequestDate->text()) {
            pMsgError(QStringLiteral("تاریخ تایید نمیتواند کوچکتر از درخواست باشد."));
            return false;
        }
    }
    bool number = true;
    if (confirm && !typed.isEmpty() && (typed.toDouble(&number), !number)) {
        pMsgError(QStringLiteral("برای مقدار تایید شده عدد معتبر وارد کنید"));
        return false;
    }
    QList<std::pair<QString, QString>> before;
    for (int row : rows) {
        const QTableWidgetItem *confirmed = Grid_Rows->item(row, 3);
        before.append({confirmed->text(), confirmed->data(Qt::UserRole).toString()});
        pSetConfirmed(row,
                      !confirm          ? QStringLiteral("0")
                      : typed.isEmpty() ? Grid_Rows->item(row, 2)->text()
                                        : typed,
                      confirm ? date : QString());
    }
    if (fSave()) return true;
    if (vRecNo > 0) {
        pLoad(vRecNo);
        return false;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        pSetConfirmed(rows.at(i), before.at(i).first, before.at(i).second);
    return false;
}

void TForm_Por_ProductionRequest::pSetConfirmed(int row, const QString &value, const QString &date)
{
    auto *confirmed = new QTableWidgetItem(value);
    confirmed->setData(Qt::UserRole, date);
    Grid_Rows->setItem(row, 3, confirmed);
    auto *shown = new QTableWidgetItem(date);
    shown->setFlags(shown->flags() & ~Qt::ItemIsEditable);
    Grid_Rows->setItem(row, 5, shown);
}
