#include "loanfund/Unit_Loan_HeadFiles.h"

#include "loanfund/Unit_Loan_HeadFilesData.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "loanfund/Unit_Loan_RequestLoanList.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolBar>

#include <algorithm>

namespace {
const QStringList LoanKinds{QStringLiteral("صورت حساب پرداخت تسهیلات بانکی"),
                            QStringLiteral("صورت حساب  پرداخت اقساط ماهیانه منابع انسانی"),
                            QStringLiteral("صورت حساب  پرداخت اقساط ماهیانه تسهیلات بانک")};
const QStringList InsuranceKinds{QStringLiteral("صورت حساب وام/بیمه"),
                                 QStringLiteral("صورت حساب اقساط ماهیانه"),
                                 QStringLiteral("اقساط ماهیانه منابع انسانی")};

// The workbook's columns from A, by domain and kind.
QStringList fCaptions(int domain, int kind)
{
    if (domain == 2)
        return {QStringLiteral("شماره درخواست"),
                QStringLiteral("نوع درخواست"),
                QStringLiteral("کد پرسنل"),
                QStringLiteral("کد بیمه"),
                QStringLiteral("مبلغ قرارداد بیمه"),
                QStringLiteral("تاریخ شروع"),
                QStringLiteral("تاریخ پایان"),
                QStringLiteral("نوع بیمه آتش سوزی"),
                QStringLiteral("نوع ملک"),
                QStringLiteral("ارزش ملک"),
                QStringLiteral("مساحت"),
                QStringLiteral("عمر بنا"),
                QStringLiteral("تعداد واحد"),
                QStringLiteral("آدرس"),
                QStringLiteral("کد پستی"),
                QStringLiteral("ملک در رهن بانک میباشد؟"),
                QStringLiteral("توضیحات")};
    if (kind == 0)
        return {QStringLiteral("شماره درخواست"),
                QStringLiteral("کد پرسنل"),
                QStringLiteral("کد ملی وظیفه بگیر/پرنل"),
                QStringLiteral("کد تسهیلات"),
                QStringLiteral("تاریخ درخواست وام"),
                QStringLiteral("تاریخ تایید و پرداخت"),
                QStringLiteral("تاریخ اولین قسط"),
                QStringLiteral("مبلغ تسهیلات"),
                QStringLiteral("تعداد اقساط"),
                QStringLiteral("مبلغ اقساط"),
                QStringLiteral("توضیحات")};
    return {QStringLiteral("شماره درخواست"),
            QStringLiteral("کد پرسنل"),
            QStringLiteral("کد ملی وظیفه بگیر/پرسنل"),
            QStringLiteral("کد تسهیلات"),
            QStringLiteral("تاریخ سررسید قسط"),
            QStringLiteral("مبلغ اقساط"),
            QStringLiteral("توضیحات")};
}

// The rows grid's columns: what the workbook gives, editable, and what the server works out.
QList<QPair<QString, QString>> fRowColumns(int domain)
{
    if (domain == 2)
        return {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                {QStringLiteral("PersonelName"), QStringLiteral("نام و نام خانوادگی")},
                {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                {QStringLiteral("NationalCode"), QStringLiteral("شماره ملی")},
                {QStringLiteral("RequestNo"), QStringLiteral("شماره تسهیلات")},
                {QStringLiteral("RequestType_Index"), QStringLiteral("نوع درخواست")},
                {QStringLiteral("Id_Insurance"), QStringLiteral("کد")},
                {QStringLiteral("Amount_Insurance"), QStringLiteral("مبلغ بیمه")},
                {QStringLiteral("StartDate_Insurance"), QStringLiteral("تاریخ شروع")},
                {QStringLiteral("EndDate_Insurance"), QStringLiteral("تاریخ پایان")},
                {QStringLiteral("UnitCount"), QStringLiteral("تعداد واحد")},
                {QStringLiteral("StatusTitle"), QStringLiteral("وضعیت")},
                {QStringLiteral("Des"), QStringLiteral("شرح")}};
    return {{QStringLiteral("Row"), QStringLiteral("ردیف")},
            {QStringLiteral("PersonelName"), QStringLiteral("نام پرسنل")},
            {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
            {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
            {QStringLiteral("RequestNo"), QStringLiteral("شماره درخواست")},
            {QStringLiteral("Id_Loan"), QStringLiteral("کد تسهیلات")},
            {QStringLiteral("KindName"), QStringLiteral("عنوان تسهیلات")},
            {QStringLiteral("RequestDate_Loan"), QStringLiteral("تاریخ درخواست")},
            {QStringLiteral("ConfirmDate_Loan"), QStringLiteral("تاریخ تایید و پرداخت")},
            {QStringLiteral("PayStartDate_Loan"), QStringLiteral("تاریخ اولین قسط")},
            {QStringLiteral("Amount_Loan"), QStringLiteral("مبلغ تسهیلات")},
            {QStringLiteral("PaymentNumber_Loan"), QStringLiteral("تعداد اقساط")},
            {QStringLiteral("PaymentAmount_Loan"), QStringLiteral("مبلغ اقساط")},
            {QStringLiteral("StatusTitle"), QStringLiteral("وضعیت")},
            {QStringLiteral("Des"), QStringLiteral("شرح")}};
}
const QStringList ComputedColumns{QStringLiteral("Row"), QStringLiteral("PersonelName"),
                                  QStringLiteral("KindName"), QStringLiteral("StatusTitle")};

ClrExcelImport::Columns fColumns(int domain, int kind)
{
    ClrExcelImport::Columns columns;
    const QStringList captions = fCaptions(domain, kind);
    for (int i = 0; i < captions.size(); ++i)
        columns.append({QString(QChar(u'A' + i)), captions[i]});
    return columns;
}
} // namespace

TForm_Loan_HeadFiles::TForm_Loan_HeadFiles(int domain, QWidget *parent)
    : TLoanRecordForm(QStringLiteral("Tbl_Loan_HeadFiles"), parent), vDomain(domain)
{
    setObjectName(domain == 1 ? QStringLiteral("Form_Loan_HeadFiles")
                              : QStringLiteral("Form_Loan_HeadFilesIns"));
    setWindowTitle(domain == 1 ? QStringLiteral("ثبت صورتحساب وامهای پرداخت شده")
                               : QStringLiteral("ثبت صورتحساب بیمه"));
    pSetRight(Verb::New, RightBankFileNew);
    pSetRight(Verb::Edit, RightBankFileEdit);
    pSetRight(Verb::Delete, RightBankFileDelete);
    fDateField(QStringLiteral("DocumentDate"), QStringLiteral("تاريخ صورتحساب:"));
    // The window's kind: it chooses the statements listed and is the kind a new statement takes.
    ComboBox_IndexState = fCombo(this, "ComboBox_IndexState", domain == 1 ? LoanKinds : InsuranceKinds);
    ComboBox_IndexState->setCurrentIndex(0);
    vForm->addRow(QStringLiteral("نوع صورتحساب:"), ComboBox_IndexState);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Enter in the rows grid ends a cell's edit; it never presses a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    AdvGBtn_ExportToPay = button("AdvGBtn_ExportToPay", QStringLiteral("دریافت اطلاعات از اکسل بانک"));
    AdvGBtn_Format = button("AdvGBtn_Surchange", domain == 1 ? QStringLiteral("فرمت فایل تسهیلات")
                                                             : QStringLiteral("فرمت فایل بیمه"));
    Toolbutton_Confirm = button("Toolbutton_Confirm", QStringLiteral("تایید و ثبت درخواست ها"));
    Toolbutton_Return = button("Toolbutton_Return", QStringLiteral("لغو و حذف درخواست ها"));
    AdvGlow_Compare = button("AdvGlow_Compare", QStringLiteral("مقایسه اطلاعات ثبت شده در سیستم"));
    AdvGlow_Compare->setVisible(domain == 1);
    // Shown while a workbook is read.
    Label_Reading = new QLabel(QStringLiteral("در حال خواندن اطلاعات فایل"), this);
    Label_Reading->setObjectName(QStringLiteral("Label_Reading"));
    Label_Reading->setVisible(false);
    buttons->addWidget(Label_Reading);
    vForm->addRow(buttons);

    connect(AdvGBtn_Format, &QPushButton::clicked, this, [this] {
        ClrExcelImport::fOpenGuide(fColumns(vDomain, fKind()), QStringLiteral("فرمت فایل ورودی از اکسل"),
                                   QStringLiteral("BankFile.xlsx"), fGuideLine());
    });
    connect(AdvGBtn_ExportToPay, &QPushButton::clicked, this, [this] {
        if (!fEditing()) return;
        const QString path = fOpenFileDialog(this, QStringLiteral("ورودي از اکسل"),
                                             QStringLiteral("Microsoft Excel Workbook(*.xlsx)"));
        if (path.isEmpty()) return;
        QStringList refused;
        QString error;
        Label_Reading->setVisible(true);
        Label_Reading->repaint();
        pScreenCursor(Qt::WaitCursor);
        const bool read = fImport(path, refused, error);
        pScreenCursor(Qt::ArrowCursor);
        Label_Reading->setVisible(false);
        if (!read) {
            pMsgError(error);
        } else {
            ClrExcelImport::pShowOutcome(refused);
        }
        pReadRows();
    });
    connect(Toolbutton_Confirm, &QPushButton::clicked, this,
            [this] { pConfirmRows(int(BankFileStep::Confirm)); });
    connect(Toolbutton_Return, &QPushButton::clicked, this,
            [this] { pConfirmRows(int(BankFileStep::Cancel)); });
    connect(AdvGlow_Compare, &QPushButton::clicked, this, [this] {
        if (vId <= 0) return;
        // A monthly statement is compared over the dates its rows carry.
        LoanDateRange dates;
        try {
            dates = fLoanBankFileDates(vId);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
        // Each kind lists its own columns under its own title.
        const bool paidLoans = fKind() == 0;
        QList<QPair<QString, QString>> columns{
            {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
            {QStringLiteral("NationalCode"), QStringLiteral("کد ملی پرسنل")},
            {QStringLiteral("PnName"), QStringLiteral("نام پرسنل")},
            {QStringLiteral("PNationalCode"), QStringLiteral("کد ملی وظیفه بگیر")},
            {QStringLiteral("PName"), QStringLiteral("نام وظیفه بگیر")},
            {QStringLiteral("Code"), QStringLiteral("کد تسهیلات")},
            {QStringLiteral("Name"), QStringLiteral("عنوان تسهیلات")}};
        if (paidLoans)
            columns += {{QStringLiteral("Amount_Loan"), QStringLiteral("مبلغ تسهیلات")},
                        {QStringLiteral("PaymentAmount_Loan"), QStringLiteral("مبلغ اقساط")},
                        {QStringLiteral("PaymentNumber_Loan"), QStringLiteral("تعداد اقساط")},
                        {QStringLiteral("MyAmount"), QStringLiteral("مبلغ اقساط در سیستم")}};
        else
            columns += {{QStringLiteral("MyAmount"), QStringLiteral("مبلغ قسط در سیستم")},
                        {QStringLiteral("PaymentAmount_Loan"), QStringLiteral("مبلغ قسط در فایل بانک")},
                        {QStringLiteral("RemindAmount"), QStringLiteral("مغایرت در مبلغ قسط")},
                        {QStringLiteral("MyPayAmount"), QStringLiteral("مبلغ تسویه شده قسط")},
                        {QStringLiteral("RemindPayAmount"), QStringLiteral("مغایرت در مبلغ تسویه شده")}};
        TForm_Loan_List list("Form_Loan_CompareList",
                             paidLoans ? QStringLiteral("لیست مغایرت صورت حساب با اطلاعات سیستم")
                                       : QStringLiteral("لیست مغیرات ") + ComboBox_IndexState->currentText() +
                                             QStringLiteral(" با اطلاعات سیستم"),
                             QString(), fLoanCompareBankFile(vId, dates.from, dates.to), columns, this);
        list.resize(paidLoans ? 1100 : 1300, 500);
        list.exec();
    });

    ADO_Rows = new DataSet(this);
    // The rows are edited in memory and saved with the statement.
    ADO_Rows->setCachedUpdates(true);
    // Cells, not rows, are chosen, so that a cell can be typed into while a statement is entered.
    MyDBGrid_Rows = new TMyDBGrid(this);
    MyDBGrid_Rows->SetOptions(TMyDBGrid::DefaultOptions | dgAlwaysShowSelection | dgTitleClick);
    MyDBGrid_Rows->SetUseSort(true);
    MyDBGrid_Rows->SetShowFilterBar(true);
    MyDBGrid_Rows->SetGroupAmounts(true);
    for (const auto &[field, caption] : fRowColumns(domain)) {
        TColumn *column = MyDBGrid_Rows->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
        column->SetReadOnly(ComputedColumns.contains(field));
    }
    MyDBGrid_Rows->SetDataSource(ADO_Rows);
    AclInsert = fAddAction("AclInsert", QStringLiteral("ردیف جدید"), [this] {
        if (!fEditing()) return;
        ADO_Rows->append();
        MyDBGrid_Rows->setFocus();
    });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف ردیف"), [this] { pDeleteRow(); });
    // The statement's rows printed through their template.
    for (QAction *action : fListPrintActions(
             this, [] { return QStringLiteral("Rep_Loan_Invoice"); }, ADO_Rows, AclPrinting))
        ToolBar_Record->addAction(action);
    // The rows' own navigator, and all of them chosen at once.
    const auto move = [this](const char *name, const QString &caption, void (DataSet::*step)()) {
        return fAddAction(name, caption, [this, step] {
            ADO_Rows->checkBrowseMode();
            (ADO_Rows->*step)();
        });
    };
    QAction *rowFirst = move("AclRowFirst", QStringLiteral("ردیف اول"), &DataSet::first);
    QAction *rowBack = move("AclRowBack", QStringLiteral("ردیف قبلی"), &DataSet::prior);
    QAction *rowNext = move("AclRowNext", QStringLiteral("ردیف بعدی"), &DataSet::next);
    QAction *rowLast = move("AclRowLast", QStringLiteral("ردیف آخر"), &DataSet::last);
    AclSelectAll = fAddAction("AclSelectAll", QStringLiteral("انتخاب همه"), [this] {
        // Cells in numbers, so that every row can be chosen.
        MyDBGrid_Rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
        MyDBGrid_Rows->selectAll();
    });
    AclSelectAll->setShortcut(QKeySequence::SelectAll);
    AclSelectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *rowTools = new QToolBar(this);
    rowTools->addActions({AclInsert, AclDel});
    rowTools->addSeparator();
    rowTools->addActions({rowFirst, rowBack, rowNext, rowLast, AclSelectAll});
    qobject_cast<QBoxLayout *>(layout())->addWidget(rowTools);
    MyDBGrid_Rows->setObjectName(QStringLiteral("MyDBGrid_Rows"));
    qobject_cast<QBoxLayout *>(layout())->addWidget(MyDBGrid_Rows, 2);
    pSetKindList();
    MyDBGrid_List->setMaximumHeight(160);
    connect(ComboBox_IndexState, &QComboBox::currentIndexChanged, this, [this] {
        if (fEditing()) return;
        pSetKindList();
        pReadList();
        ADO_List->first();
        AclSearchExecute();
    });
    resize(1200, 680);
}

TForm_Loan_HeadFiles::~TForm_Loan_HeadFiles() = default;

// The statements of the chosen kind; those of a date outside every fiscal year (kept without one) stay
// listed in each year.
void TForm_Loan_HeadFiles::pSetKindList()
{
    pSetList(fLoanHeadFiles(BankFileDomain(vDomain), fKind()),
             {{QStringLiteral("Id"), QStringLiteral("شماره صورتحساب")},
              {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ ثبت")},
              {QStringLiteral("Amount"), QStringLiteral("جمع مبلغ")},
              {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")}});
    AdvGlow_Compare->setText(QStringLiteral("مقایسه اطلاعات ثبت شده در سیستم با ") +
                             ComboBox_IndexState->currentText());
}

QString TForm_Loan_HeadFiles::fGuideLine() const
{
    if (vDomain == int(BankFileDomain::Loan))
        return ComboBox_IndexState->currentText() +
               QStringLiteral(
                   ":مبالغ عددی وریالی بدون حروف اضافه وارد شود، همچنین کدهای شناسایی و تاریخ ها بدون"
                   " حروف فاصله یا خط زیر وارد شوند");
    return fKind() == 0 ? QStringLiteral("ستون های A تا K باید پر شوند!")
                        : QStringLiteral("ستون های B,C,D,F,J,K باید پر شوند!");
}

int TForm_Loan_HeadFiles::fKind() const
{
    return qMax(0, ComboBox_IndexState->currentIndex());
}

bool TForm_Loan_HeadFiles::fImport(const QString &path, QStringList &refused, QString &error)
{
    refused.clear();
    QList<QVariantMap> read;
    const ClrExcelImport::Columns columns = fColumns(vDomain, fKind());
    if (!ClrExcelImport::fReadRows(path, columns, read, error, 4)) {
        error = QStringLiteral("خطا در خواندن فایل اکسل");
        return false;
    }
    // The rows end at the first that lacks a key cell.
    const QStringList keys = vDomain == int(BankFileDomain::Loan)
                                 ? QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
                                 : QStringList{QStringLiteral("B"), QStringLiteral("E")};
    QJsonArray rows;
    for (const QVariantMap &row : std::as_const(read)) {
        bool ends = false;
        for (const QString &key : keys)
            ends = ends || row.value(key).toString().trimmed().isEmpty();
        if (ends) break;
        rows.append(QJsonObject::fromVariantMap(row));
    }
    if (rows.isEmpty()) {
        error = QStringLiteral("هیچ سطر معتبری وجود ندارد");
        return false;
    }
    try {
        refused = fLoanInsertBankFile(BankFileDomain(vDomain), fKind(), rows);
    } catch (const SqlError &e) {
        refused.clear();
        error = e.text;
        return false;
    }
    return true;
}

void TForm_Loan_HeadFiles::pConfirmRows(int operation)
{
    QStringList refused;
    const QList<int> rows = fChosenRows();
    if (!fConfirm(operation, refused, 0, rows)) return;
    if (refused.isEmpty()) {
        pMsgInfo(QStringLiteral("سند شماره ") + QString::number(vId) +
                 (operation == int(BankFileStep::Confirm) ? QStringLiteral(" تایید شد.")
                                                          : QStringLiteral("لغو تایید شد.")));
        return;
    }
    ClrExcelImport::pShowOutcome(refused);
    // The first pass is committed before the question, so that no transaction waits on the user.
    const bool fresh = operation == int(BankFileStep::Confirm) && vDomain == int(BankFileDomain::Insurance) &&
                       std::any_of(refused.cbegin(), refused.cend(),
                                   [](const QString &line) { return line.contains(QStringLiteral("خطا2")); });
    if (!fresh || fMsgConfirm(QStringLiteral("آیا درخواست های جدید ثبت شوند؟")) != mrYes) return;
    if (!fConfirm(int(BankFileStep::Confirm), refused, 1, rows)) return;
    if (refused.isEmpty())
        pMsgInfo(QStringLiteral("سند شماره ") + QString::number(vId) + QStringLiteral(" تایید شد."));
    else
        ClrExcelImport::pShowOutcome(refused);
}

QList<int> TForm_Loan_HeadFiles::fChosenRows() const
{
    QList<int> rows;
    if (ADO_Rows->isEmpty()) return rows;
    QSet<int> chosen;
    for (const QModelIndex &index : MyDBGrid_Rows->selectionModel()->selectedIndexes())
        chosen << index.row();
    if (chosen.size() <= 1) chosen = {ADO_Rows->recNo() - 1};
    for (int row : std::as_const(chosen))
        rows << ADO_Rows->valueAt(row, QStringLiteral("Id")).toInt();
    return rows;
}

bool TForm_Loan_HeadFiles::fConfirm(int operation, QStringList &refused, int fresh, QList<int> rows)
{
    refused.clear();
    if (vId <= 0 || fEditing()) return false;
    if (rows.isEmpty()) rows = fChosenRows();
    if (rows.isEmpty()) {
        pMsgError(QStringLiteral("ردیفی انتخاب نشده است"));
        return false;
    }
    try {
        refused = fLoanConfirmBankFile(vId, BankFileStep(operation), rows, fresh);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    pReadRows();
    return true;
}

void TForm_Loan_HeadFiles::pReadRows()
{
    // The shown statement's rows, or while a new one is entered the user's own loaded rows.
    ADO_Rows->close();
    const SqlStatement rows = fLoanBankFileRows(vId);
    ADO_Rows->setSql(rows.sql, rows.values);
    ADO_Rows->open();
    vOriginal.clear();
    vDeleted.clear();
    for (int i = 0; i < ADO_Rows->recordCount(); ++i) {
        const QJsonObject row = fRowObject(i);
        vOriginal.insert(row.value(QStringLiteral("id")).toString().toInt(), row);
    }
    pLockButtons();
}

QJsonObject TForm_Loan_HeadFiles::fRowObject(int row) const
{
    QJsonObject object;
    for (const QString &field : ADO_Rows->fieldNames()) {
        const QVariant value = ADO_Rows->valueAt(row, field);
        object.insert(field.toLower(), value.isNull() ? QJsonValue() : QJsonValue(value.toString()));
    }
    return object;
}

QJsonArray TForm_Loan_HeadFiles::fChangedRows() const
{
    QJsonArray rows;
    for (int id : vDeleted)
        rows.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("deleted"), true}});
    for (int i = 0; i < ADO_Rows->recordCount(); ++i) {
        QJsonObject row = fRowObject(i);
        const int id = row.value(QStringLiteral("id")).toString().toInt();
        if (id > 0 && vOriginal.value(id) == row) continue;
        if (id <= 0) row.remove(QStringLiteral("id"));
        // A new row goes after the others.
        if (row.value(QStringLiteral("row")).isNull()) row.insert(QStringLiteral("row"), 100000 + i);
        rows.append(row);
    }
    return rows;
}

void TForm_Loan_HeadFiles::pDeleteRow()
{
    if (!fEditing() || ADO_Rows->isEmpty()) return;
    if (ADO_Rows->value(QStringLiteral("Id_Payment")).toInt() != 0) {
        // A paid loans row made its request; the others settled an instalment.
        pMsgError(vDomain == int(BankFileDomain::Loan) && fKind() == 0
                      ? QStringLiteral("برای این ردیف درخواست صادر شده.")
                      : QStringLiteral("اسناد ابتدا باید از تایید برگردن بعد حذف شوند"));
        return;
    }
    const int id = ADO_Rows->value(QStringLiteral("Id")).toInt();
    if (id > 0) vDeleted << id;
    ADO_Rows->deleteRecord();
}

void TForm_Loan_HeadFiles::pLockButtons()
{
    const bool browse = !fEditing() && vId > 0;
    AdvGBtn_ExportToPay->setEnabled(fEditing());
    Toolbutton_Confirm->setEnabled(browse);
    Toolbutton_Return->setEnabled(browse);
    AdvGlow_Compare->setEnabled(browse);
    MyDBGrid_Rows->SetReadOnly(!fEditing());
    AclInsert->setEnabled(fEditing());
    AclDel->setEnabled(fEditing());
    // A statement keeps its kind while it is entered.
    ComboBox_IndexState->setEnabled(!fEditing());
}

// The buttons follow the mode, which is set after the row is shown.
void TForm_Loan_HeadFiles::AclSearchExecute()
{
    TLoanRecordForm::AclSearchExecute();
    pReadRows();
}

void TForm_Loan_HeadFiles::AclNewExecute()
{
    TLoanRecordForm::AclNewExecute();
    pLockButtons();
}

void TForm_Loan_HeadFiles::AclEditExecute()
{
    TLoanRecordForm::AclEditExecute();
    pLockButtons();
}

void TForm_Loan_HeadFiles::AclFetchExecute()
{
    TLoanRecordForm::AclFetchExecute();
    pReadRows();
}

void TForm_Loan_HeadFiles::AclClearExecute()
{
    TLoanRecordForm::AclClearExecute();
    vFields.fControl(QStringLiteral("DocumentDate"))->setProperty("text", Session.TodaySolar);
    pReadRows();
}

bool TForm_Loan_HeadFiles::fErrorInsert()
{
    if (vFields.fValue(QStringLiteral("DocumentDate")).toString().trimmed().isEmpty()) {
        pMsgInvalid(QStringLiteral("تاریخ"));
        return true;
    }
    return false;
}

void TForm_Loan_HeadFiles::pSave()
{
    ADO_Rows->checkBrowseMode();
    const QJsonArray changed = fChangedRows();
    // The statement as the list read it (fEditVersion): the server refuses one changed since.
    QVariant version = fEditVersion();
    if (!changed.isEmpty()) {
        const QStringList refused =
            fLoanSaveDetailFiles(BankFileDomain(vDomain), fKind(), vNew ? 0 : vId, changed, version);
        // A refused row keeps the statement unsaved, the rows as they were edited.
        if (!refused.isEmpty()) throw SqlError(refused.join(u'\n'));
        // The rows just written moved it; it is held for this transaction since the check.
        if (!vNew) version = fRecordVersion(QStringLiteral("loan.bankfile"), {QString::number(vId)});
    }
    vId = fLoanSaveHeadFiles(vNew ? 0 : vId,
                             vFields.fValue(QStringLiteral("DocumentDate")).toString().trimmed(), fKind(),
                             BankFileDomain(vDomain), version);
    pReadRows();
}
