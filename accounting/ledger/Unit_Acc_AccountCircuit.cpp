#include "ledger/Unit_Acc_AccountCircuit.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "vouchers/Unit_Acc_Document.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int BudgetMarkRight = 514;

QPointer<TForm_Acc_AccountCircuit> shownForm;
} // namespace

const TCircuitLedger &fAccCircuitLedger()
{
    static const TCircuitLedger ledger{QStringLiteral("dbo.SP_Acc_AccountCircuit"),
                                       QStringLiteral("Tbl_Acc_TempAccountCircuit"),
                                       QStringLiteral("TForm_Acc_Document.ShowVoucher"),
                                       {},
                                       {}};
    return ledger;
}

TForm_Acc_AccountCircuit::TForm_Acc_AccountCircuit(QWidget *parent)
    : TForm_Acc_AccountCircuit(parent, fAccCircuitLedger())
{
}

TForm_Acc_AccountCircuit::TForm_Acc_AccountCircuit(QWidget *parent, const TCircuitLedger &ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setObjectName(QStringLiteral("Form_Acc_AccountCircuit"));
    setWindowTitle(QStringLiteral("گردش حساب"));
    setLayoutDirection(Qt::RightToLeft);
    shownForm = this;

    ADO_TempAccountCircuit = new DataSet(this);
    ADO_TempAccountCircuit->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_TempAccountCircuit->setKeyFields({QStringLiteral("Seq")});
    ADO_Export = new DataSet(this);

    MyDBGrid_ListAccountCircuit =
        fListGrid(ADO_TempAccountCircuit,
                  ledger.leading + fVoucherLineColumns() +
                      QList<QPair<QString, QString>>{
                          {QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
                          {QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
                          {QStringLiteral("DebrisDebtor"), QStringLiteral("مانده بدهکار")},
                          {QStringLiteral("DebrisCreditor"), QStringLiteral("مانده بستانکار")},
                          {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                          {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")},
                          {QStringLiteral("Build"), QStringLiteral("تهيه شده در")},
                          {QStringLiteral("BudgetReporting"), QStringLiteral("نمایش")}} +
                      ledger.trailing,
                  this);
    MyDBGrid_ListAccountCircuit->setObjectName(QStringLiteral("MyDBGrid_ListAccountCircuit"));
    MyDBGrid_ListAccountCircuit->SetOptions(MyDBGrid_ListAccountCircuit->Options() | dgMultiSelect);
    MyDBGrid_ListAccountCircuit->SetUseSort(false);
    MyDBGrid_Export = fListGrid(ADO_Export, {}, this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    // The print and export keep the rows in the order their balances were taken in.
    MyDBGrid_Export->SetUseSort(false);
    MyDBGrid_Export->hide();

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    ComboBox_Code = new QComboBox(this);
    ComboBox_Code->setObjectName(QStringLiteral("ComboBox_Code"));
    ComboBox_Name = new QComboBox(this);
    ComboBox_Name->setObjectName(QStringLiteral("ComboBox_Name"));
    Panel_Account = new QWidget(this);
    auto *accounts = new QHBoxLayout(Panel_Account);
    accounts->setContentsMargins(0, 0, 0, 0);
    accounts->addWidget(new QLabel(QStringLiteral("حساب :"), Panel_Account));
    accounts->addWidget(ComboBox_Code);
    accounts->addWidget(ComboBox_Name, 1);
    Panel_Account->hide();
    CheckBox_DebrisLine = new QCheckBox(QStringLiteral("گردش و مانده در خط"), this);
    CheckBox_DebrisLine->setObjectName(QStringLiteral("CheckBox_DebrisLine"));
    CheckBox_showIgnored = new QCheckBox(QStringLiteral("مشاهده همه آرتیکل ها"), this);
    CheckBox_showIgnored->setObjectName(QStringLiteral("CheckBox_showIgnored"));
    CheckBox_showIgnored->hide();
    BitBtn_Save = new QPushButton(QStringLiteral("اعمال تغییرات"), this);
    BitBtn_Save->setObjectName(QStringLiteral("BitBtn_Save"));
    BitBtn_Save->hide();

    AclShowDocument = fAddAction(
        "AclShowDocument", QStringLiteral("نمايش سند"), [this] { AclShowDocumentExecute(); },
        QKeySequence(Qt::Key_Return));
    AcExportTo = fAddAction("AcExportTo", QStringLiteral("ارسال به اکسل"), [this] { AcExportToExecute(); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] {
        PopupMenu_Print->setProperty("mode", 2);
        PopupMenu_Print->popup(QCursor::pos());
    });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] {
        PopupMenu_Print->setProperty("mode", 3);
        PopupMenu_Print->popup(QCursor::pos());
    });
    PopupMenu_Print = new QMenu(this);
    const QString notices[] = {QStringLiteral("گردش"), QStringLiteral("اعلامیه بدهکار"),
                               QStringLiteral("اعلامیه بستانکار"),
                               QStringLiteral("اعلاميه بدهکار /بستانکار")};
    for (int notice = 0; notice < 4; ++notice)
        PopupMenu_Print->addAction(notices[notice], this, [this, notice] {
            pPrint(PopupMenu_Print->property("mode").toInt(), notice);
        });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclShowDocument, AclPrinting, AclPrintPreview, AclPrintSetup, AcExportTo});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *top = new QHBoxLayout;
    top->addWidget(Panel_Account, 1);
    top->addWidget(CheckBox_showIgnored);
    top->addWidget(BitBtn_Save);
    top->addWidget(CheckBox_DebrisLine);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_ListAccountCircuit, 1);
    layout->addWidget(MyDBGrid_Export);
    setDataSet(ADO_TempAccountCircuit);

    connect(ComboBox_Code, &QComboBox::activated, this, [this](int index) {
        ComboBox_Name->setCurrentIndex(index);
        pCircuit(index);
    });
    connect(ComboBox_Name, &QComboBox::activated, this, [this](int index) {
        ComboBox_Code->setCurrentIndex(index);
        pCircuit(index);
    });
    connect(MyDBGrid_ListAccountCircuit, &QAbstractItemView::doubleClicked, this,
            [this] { AclShowDocumentExecute(); });
    connect(CheckBox_DebrisLine, &QCheckBox::toggled, this, [this] { pDebrisLine(); });
    connect(CheckBox_showIgnored, &QCheckBox::toggled, this,
            [this] { pCircuit(ComboBox_Code->currentIndex()); });
    connect(BitBtn_Save, &QPushButton::clicked, this, [this] { BitBtn_SaveClick(); });
    connect(ADO_TempAccountCircuit, &DataSet::currentChanged, this, [this] {
        if (CheckBox_DebrisLine->isChecked()) pDebrisLine();
    });
    CheckBox_DebrisLine->setVisible(
        Registry::fHasHook(QStringLiteral("TForm_Acc_DebrisLine.CalculateDebrisLine")));
    if (!ledger.sortFunction.isEmpty()) {
        // Any column's right click sorts by that column.
        PopupMenu_Sort = new QMenu(this);
        auto sortBy = [this](bool descending) {
            const QPoint at = MyDBGrid_ListAccountCircuit->viewport()->mapFromGlobal(PopupMenu_Sort->pos());
            const TColumn *column =
                MyDBGrid_ListAccountCircuit->ColumnOfField(MyDBGrid_ListAccountCircuit->indexAt(at).column());
            pSort(column ? column->FieldName() : QString(), descending);
        };
        PopupMenu_Sort->addAction(QStringLiteral("صعودي"), this, [sortBy] { sortBy(false); });
        PopupMenu_Sort->addAction(QStringLiteral("نزولي"), this, [sortBy] { sortBy(true); });
        for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i)
            MyDBGrid_ListAccountCircuit->Columns().Items(i)->SetPopupMenu(PopupMenu_Sort);
        auto *hint = new QLabel(QStringLiteral("جهت مرتب سازي ستون ها از راست کليک استفاده شود "), this);
        layout->insertWidget(layout->indexOf(MyDBGrid_ListAccountCircuit), hint);
    }
    resize(1100, 600);
}

TForm_Acc_AccountCircuit::~TForm_Acc_AccountCircuit() = default;

bool TForm_Acc_AccountCircuit::pShowTurnover(const QVariantMap &request)
{
    vRequest = request;
    vRial = request.value(QStringLiteral("Rial"), true).toBool();
    ComboBox_Code->clear();
    ComboBox_Name->clear();
    for (const QVariant &v : request.value(QStringLiteral("Accounts")).toList()) {
        const QVariantMap account = v.toMap();
        ComboBox_Code->addItem(account.value(QStringLiteral("Code")).toString(),
                               account.value(QStringLiteral("RecNo")));
        ComboBox_Name->addItem(account.value(QStringLiteral("Name")).toString());
    }
    Panel_Account->setVisible(ComboBox_Code->count() > 1);
    for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListAccountCircuit->Columns().Items(i);
        if (column->FieldName() == QLatin1String("NameArm"))
            column->SetVisible(request.value(QStringLiteral("Arms")).toBool());
    }
    // Budget-linked accounts: each line's budget mark, changed and stored by users holding its right.
    const bool budget = request.value(QStringLiteral("p_budget")).toBool();
    const bool marks = budget && !fAccessDenied(QString(), BudgetMarkRight);
    CheckBox_showIgnored->setChecked(false);
    CheckBox_showIgnored->setVisible(marks);
    BitBtn_Save->setVisible(marks);
    MyDBGrid_ListAccountCircuit->SetReadOnly(!marks);
    // Row selection allows no cell editing; the marks are the one editable column.
    if (marks)
        MyDBGrid_ListAccountCircuit->SetOptions(
            (MyDBGrid_ListAccountCircuit->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListAccountCircuit->Columns().Items(i);
        const bool mark = column->FieldName() == QLatin1String("BudgetReporting");
        column->SetReadOnly(!mark);
        if (mark) {
            column->SetVisible(budget);
            column->SetUseCheckBox(true);
        }
    }
    pBindAmounts();
    return ComboBox_Code->count() > 0 && pCircuit(0);
}

QList<QPair<QString, QString>> fVoucherLineColumns()
{
    return {{QStringLiteral("DocumentNo"), QStringLiteral("سند")},
            {QStringLiteral("Row"), QStringLiteral("رديف")},
            {QStringLiteral("AdvertNo"), QStringLiteral("عطف")},
            {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
            {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
            {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
            {QStringLiteral("NameArm"), QStringLiteral("عنوان شعبه")},
            {QStringLiteral("Des"), QStringLiteral("شرح سند")}};
}

bool TForm_Acc_AccountCircuit::pCircuit(int index)
{
    QVariantList values;
    QVariantMap request = vRequest;
    if (!CheckBox_showIgnored->isHidden() && CheckBox_showIgnored->isChecked())
        request.insert(QStringLiteral("p_budget_all"), true);
    const QString sql =
        index < 0 || index >= ComboBox_Code->count()
            ? QString()
            : fCircuitCall(vLedger.function, request, ComboBox_Code->itemData(index).toInt(), values);
    if (sql.isEmpty()) {
        pMsgError(QStringLiteral("سطح گزارش نامعتبر است."));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pAccRunCircuit(sql, values);
        vReadMarks.clear();
        if (!BitBtn_Save->isHidden()) vReadMarks = fAccCircuitBudgetMarks(vLedger);
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    QApplication::restoreOverrideCursor();
    ComboBox_Code->setCurrentIndex(index);
    ComboBox_Name->setCurrentIndex(index);
    Label_Des->setText(vRequest.value(QStringLiteral("Des")).toString() +
                       fCircuitPrefix(vRequest.value(QStringLiteral("p_level")).toString()) +
                       ComboBox_Code->itemText(index) + QStringLiteral(" - ") +
                       ComboBox_Name->itemText(index));
    CADO_TempAccountCircuit();
    return true;
}

void TForm_Acc_AccountCircuit::CADO_TempAccountCircuit()
{
    MyDBGrid_ListAccountCircuit->ClearFilter();
    ADO_TempAccountCircuit->close();
    const SqlStatement rows = fAccCircuitRows(vLedger);
    ADO_TempAccountCircuit->setSql(rows.sql, rows.values);
    try {
        ADO_TempAccountCircuit->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    if (CheckBox_DebrisLine->isChecked()) pDebrisLine();
}

bool TForm_Acc_AccountCircuit::pSort(const QString &field, bool descending)
{
    if (vLedger.sortFunction.isEmpty() || !ADO_TempAccountCircuit->isOpen()) return false;
    // Amounts sort by their rials, also when currency is shown.
    const QString column =
        QString(field).remove(QRegularExpression(QStringLiteral("^V(?=(Debtor|Creditor)$)")));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pAccSortCircuit(vLedger, column, descending);
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    QApplication::restoreOverrideCursor();
    CADO_TempAccountCircuit();
    return true;
}

bool TForm_Acc_AccountCircuit::BitBtn_SaveClick()
{
    // The marks edited in the list are the user's rows; one statement carries the changed ones to their
    // voucher lines, and the server refuses it whole to a user without the right.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QHash<int, int> changed;
    try {
        ADO_TempAccountCircuit->checkBrowseMode();
        // The lines whose mark the user changed, each with its mark as read.
        QJsonObject read;
        for (int row = 0; row < ADO_TempAccountCircuit->recordCount(); ++row) {
            const QVariant mark = ADO_TempAccountCircuit->valueAt(row, QStringLiteral("BudgetReporting"));
            const int line = ADO_TempAccountCircuit->valueAt(row, QStringLiteral("DRecNo")).toInt();
            if (mark.isNull() || !vReadMarks.contains(line) || vReadMarks.value(line) == mark.toInt())
                continue;
            read.insert(QString::number(line), vReadMarks.value(line));
            changed.insert(line, mark.toInt());
        }
        pAccSaveBudgetMarks(QString::fromUtf8(QJsonDocument(read).toJson(QJsonDocument::Compact)));
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        if (fChangedElsewhere(error)) {
            if (fRefusedReadAgain(error)) pCircuit(ComboBox_Code->currentIndex());
        } else {
            pMsgError(QStringLiteral("خطایی رخ داده است"));
        }
        return false;
    }
    vReadMarks.insert(changed);
    QApplication::restoreOverrideCursor();
    pMsgInfo(QStringLiteral("اطلاعات ثبت شد"));
    return true;
}

void TForm_Acc_AccountCircuit::pBindAmounts()
{
    const QString medial = vRial ? QString() : QStringLiteral("V");
    for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListAccountCircuit->Columns().Items(i);
        const QString field = column->FieldName().remove(u'V');
        for (const char *amount : {"Debtor", "Creditor", "DebrisDebtor", "DebrisCreditor"})
            if (field == QLatin1String(amount))
                column->SetFieldName(
                    QString(field).insert(field.startsWith(QLatin1String("Debris")) ? 6 : 0, medial));
    }
}

void TForm_Acc_AccountCircuit::pDebrisLine()
{
    Registry::fCallHook(QStringLiteral("TForm_Acc_DebrisLine.CalculateDebrisLine"),
                        {QVariant::fromValue<QObject *>(ADO_TempAccountCircuit), !vRial,
                         QVariant::fromValue<QObject *>(CheckBox_DebrisLine)});
}

bool fVoucherFormClosed()
{
    QList<QWidget *> open;
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->isVisible() && widget->metaObject()->inherits(&TForm_Acc_Document::staticMetaObject))
            open << widget;
    if (open.isEmpty()) return true;
    if (fMsgYesNo(QStringLiteral("صفحه سند حسابداری باز می باشد.\nآیا صفحه سند حسابداری بسته شود؟")) != mrYes)
        return false;
    for (QWidget *form : std::as_const(open))
        form->close();
    return !fFormIsOpen(TForm_Acc_Document::staticMetaObject);
}

void TForm_Acc_AccountCircuit::AclShowDocumentExecute()
{
    if (!ADO_TempAccountCircuit->isOpen() || ADO_TempAccountCircuit->isEmpty()) return;
    const QVariant documentNo = ADO_TempAccountCircuit->value(QStringLiteral("DocumentNo"));
    const QVariant row = ADO_TempAccountCircuit->value(QStringLiteral("Row"));
    if (documentNo.isNull() || !fVoucherFormClosed()) return;
    const QVariant company = ADO_TempAccountCircuit->fieldIndex(QStringLiteral("LineCompany")) >= 0
                                 ? ADO_TempAccountCircuit->value(QStringLiteral("LineCompany"))
                                 : QVariant();
    if (!Registry::fHasHook(vLedger.voucherHook)) return;
    Registry::fCallHook(vLedger.voucherHook,
                        {ADO_TempAccountCircuit->value(QStringLiteral("FiscalYear")).toString(),
                         documentNo.toInt(), row.toInt(), company});
    // The voucher may have been edited or deleted meanwhile.
    if (pCircuit(ComboBox_Code->currentIndex()))
        ADO_TempAccountCircuit->locate({QStringLiteral("DocumentNo"), QStringLiteral("Row")},
                                       {documentNo, row});
}

bool TForm_Acc_AccountCircuit::fOpenExport(int notice)
{
    // Several selected rows print alone, and a filtered list prints its shown rows; the balances then no
    // longer follow from the rows printed and print as 0.
    QList<int> rows;
    bool partial = false;
    try {
        const QList<int> selected = MyDBGrid_ListAccountCircuit->SelectedRows();
        if (selected.size() > 1) {
            for (int r : selected)
                rows << ADO_TempAccountCircuit->valueAt(r, QStringLiteral("AutoNumber")).toInt();
            partial = true;
        } else if (ADO_TempAccountCircuit->isFiltered()) {
            ADO_TempAccountCircuit->fetchAll();
            for (int r = 0; r < ADO_TempAccountCircuit->rowCount(); ++r)
                rows << ADO_TempAccountCircuit->valueAt(r, QStringLiteral("AutoNumber")).toInt();
            partial = true;
        }
        ADO_Export->close();
        const SqlStatement printed = fAccCircuitExport(
            vLedger,
            PopupMenu_Print->actions().value(notice) ? PopupMenu_Print->actions().value(notice)->text()
                                                     : QString(),
            ComboBox_Code->currentText(), ComboBox_Name->currentText(), partial, rows, notice);
        ADO_Export->setSql(printed.sql, printed.values);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ADO_Export->open();
        QApplication::restoreOverrideCursor();
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    return true;
}

QVariantMap TForm_Acc_AccountCircuit::fPrintFields() const
{
    return {{QStringLiteral("Memo_SDate"), vRequest.value(QStringLiteral("p_start_date"))},
            {QStringLiteral("Memo_EDate"), vRequest.value(QStringLiteral("p_end_date"))},
            {QStringLiteral("Memo_SNo"), vRequest.value(QStringLiteral("p_start_no"))},
            {QStringLiteral("Memo_ENo"), vRequest.value(QStringLiteral("p_end_no"))},
            {QStringLiteral("Memo_RecordCount"), ADO_Export->isOpen() ? ADO_Export->recordCount() : 0},
            {QStringLiteral("Memo_Des"), Label_Des->text()},
            {QStringLiteral("Memo_DesDoc"),
             MyDBGrid_ListAccountCircuit->Columns().Items(4 + vLedger.leading.size())->FieldName()}};
}

void TForm_Acc_AccountCircuit::AclPrintingExecute()
{
    PopupMenu_Print->setProperty("mode", 1);
    PopupMenu_Print->popup(QCursor::pos());
}

void TForm_Acc_AccountCircuit::pPrint(int mode, int notice)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    if (notice > 0)
        pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                      QStringLiteral("گزارش چاپ گردش حساب ها"));
    if (!fOpenExport(notice)) return;
    static const char *const names[] = {"Rep_Acc_AccountCircuit", "Rep_Acc_AccCirDebtor",
                                        "Rep_Acc_AccCirCreditor", "Rep_Acc_AccCir"};
    QString form = QLatin1String(names[qBound(0, notice, 3)]) + (vRial ? QString() : QStringLiteral("EN"));
    if (vRequest.value(QStringLiteral("Groups")).toBool())
        form.replace(QStringLiteral("Rep_Acc_"), QStringLiteral("Rep_Acc_New"));
    if (notice == 0 && !vPrintForm.isEmpty()) form = vPrintForm;
    pReportQuery(mode, form, windowTitle(), *ADO_Export);
}

void TForm_Acc_AccountCircuit::AcExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل گردش حساب ها"));
    if (!fOpenExport(0)) return;
    const QString medial = vRial ? QString() : QStringLiteral("V");
    const QList<QPair<QString, QString>> columns{
        {QStringLiteral("DocumentNo"), QStringLiteral("سند")},
        {QStringLiteral("Row"), QStringLiteral("ردیف")},
        {QStringLiteral("AdvertNo"), QStringLiteral("عطف")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
        {QStringLiteral("DaysNo"), QStringLiteral("روزانه")},
        {QStringLiteral("Des"), QStringLiteral("شرح سند")},
        {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
        {QStringLiteral("NameArm"), QStringLiteral("عنوان شعبه")},
        {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
        {QStringLiteral("NameMoein"), QStringLiteral("نام معین")},
        {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضیلی")},
        {QStringLiteral("NameFormal"), QStringLiteral("عنوان تفضیلی")},
        {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
        {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
        {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز")},
        {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز")},
        {medial + QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
        {medial + QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
        {QStringLiteral("Debris") + medial + QStringLiteral("Debtor"), QStringLiteral("مانده بدهکار")},
        {QStringLiteral("Debris") + medial + QStringLiteral("Creditor"), QStringLiteral("مانده بستانکار")},
        {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
        {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")},
        {QStringLiteral("Build"), QStringLiteral("تهيه شده در")}};
    MyDBGrid_Export->Columns().Clear();
    for (const auto &[field, caption] : vLedger.leading + columns + vLedger.trailing) {
        TColumn *column = MyDBGrid_Export->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
    }
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_Export, MyDBGrid_Export, QStringLiteral("گردش  حساب"),
                           QStringLiteral("گردش  حساب"));
    form->show();
}

QVariantMap fAccountCircuitPrintFields()
{
    return shownForm ? shownForm->fPrintFields() : QVariantMap();
}

void pRegisterAccountCircuit()
{
    Registry::pRegisterFormClass<TForm_Acc_AccountCircuit>("TForm_Acc_AccountCircuit");
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_AccountCircuit.ShowTurnover"),
                            [](const QVariantList &arguments) {
                                TForm_Acc_AccountCircuit form(QApplication::activeWindow());
                                if (form.pShowTurnover(arguments.value(0).toMap())) form.exec();
                                return QVariant();
                            });
}
