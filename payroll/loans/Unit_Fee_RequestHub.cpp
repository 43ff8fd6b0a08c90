#include "loans/Unit_Fee_RequestHub.h"
#include "loans/Unit_Fee_LoanFields.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

TFee_RequestHub::TFee_RequestHub(bool loan, QWidget *parent) : TFormBase(parent), vLoan(loan)
{
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, loan ? RightLoanRequestNew : RightComInsNew);
    pSetRight(Verb::Edit, loan ? RightLoanRequestEdit : RightComInsEdit);
    pSetRight(Verb::Delete, loan ? RightLoanRequestDelete : RightComInsDelete);
    vKeyFields = {QStringLiteral("RequestNO")};

    ADO_PersonelList = new DataSet(this);
    pSetRequestPersons(*ADO_PersonelList);
    ADO_Request = new DataSet(this);
    MyDBGrid_PersonelList = fListGrid(ADO_PersonelList,
                                      {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
                                       {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
                                       {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگي")},
                                       {QStringLiteral("WorkStart"), QStringLiteral("شروع فعاليت")},
                                       {QStringLiteral("WorkEnd"), QStringLiteral("خاتمه فعاليت")},
                                       {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")}},
                                      this);
    MyDBGrid_PersonelList->setObjectName(QStringLiteral("MyDBGrid_PersonelList"));

    AclView = fAddAction(
        "AclView", QStringLiteral("نمايش اطلاعات"), [this] { AclViewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_V));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودی از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    connect(ADO_PersonelList, &DataSet::currentChanged, this, [this] { pPersonMoved(); });
}

void TFee_RequestHub::pBuild(const QList<QPair<QString, QString>> &requestColumns)
{
    pOpenRequests(*ADO_Request, fKind(), QString());
    MyDBGrid_RequestList = fListGrid(ADO_Request, requestColumns, this);
    MyDBGrid_RequestList->setObjectName(QStringLiteral("MyDBGrid_RequestList"));
    FeeLoans::pSeparate(MyDBGrid_RequestList, {QStringLiteral("PayPrice"), QStringLiteral("Pay"),
                                               QStringLiteral("Debris"), QStringLiteral("EmployeePrice"),
                                               QStringLiteral("MasterPrice"), QStringLiteral("Price")});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclView, AclDelete, AclFirst, AclBack, AclNext, AclLast,
                         AclExportTo, AclImportFromExcel, AclExit});
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(MyDBGrid_RequestList);
    splitter->addWidget(MyDBGrid_PersonelList);
    Label_Reading = new QLabel(QStringLiteral("در حال خواندن اطلاعات فایل"), this);
    Label_Reading->setObjectName(QStringLiteral("Label_Reading"));
    Label_Reading->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Reading);
    layout->addWidget(splitter, 1);
    setDataSet(ADO_Request);
    addBrowseControls({MyDBGrid_RequestList, MyDBGrid_PersonelList});
    resize(1000, 620);
    ADO_PersonelList->open();
    pReadRequests();
}

TFee_RequestHub::~TFee_RequestHub()
{
    setDataSet(nullptr);
}

QString TFee_RequestHub::fPerson() const
{
    return ADO_PersonelList->isEmpty() ? QString()
                                       : ADO_PersonelList->value(QStringLiteral("PersonelCode")).toString();
}

int TFee_RequestHub::fRequest() const
{
    return ADO_Request->isOpen() && !ADO_Request->isEmpty()
               ? ADO_Request->value(QStringLiteral("RequestNO")).toInt()
               : 0;
}

void TFee_RequestHub::pPersonMoved()
{
    pReadRequests();
}

void TFee_RequestHub::pReadRequests(int request)
{
    pOpenRequests(*ADO_Request, fKind(), fPerson());
    if (request) ADO_Request->locate({QStringLiteral("RequestNO")}, {request});
    AclSearchExecute();
    AclNew->setEnabled(!ADO_PersonelList->isEmpty());
    AclView->setEnabled(!ADO_Request->isEmpty());
}

bool TFee_RequestHub::fTaken() const
{
    return fRequestInstalmentTaken(fKind(), fPerson(), fRequest());
}

void TFee_RequestHub::AclNewExecute()
{
    if (ADO_PersonelList->isEmpty() || fVerbDenied(Verb::New)) return;
    if (ADO_PersonelList->value(QStringLiteral("ActivePersonel")).toInt() != 0) {
        pMsgError(QStringLiteral("پرسنل مورد نظر در تاریخ ") +
                  ADO_PersonelList->value(QStringLiteral("WorkEnd")).toString() +
                  QStringLiteral(" ترک کار کرده است."));
        return;
    }
    fShowDialog(Mode::New);
}

void TFee_RequestHub::AclEditExecute()
{
    if (!fRequest() || fVerbDenied(Verb::Edit)) return;
    // The edit starts from the request as stored now, with the version its save sends back.
    pReadRequests(fRequest());
    const bool taken = fTaken();
    if (taken)
        pMsgError(vLoan ? QStringLiteral("اقساط وام انتخابی پرداخت شده است.")
                        : QStringLiteral("اقساط بیمه تکمیلی انتخابی پرداخت شده است."));
    fShowDialog(taken ? Mode::Restricted : Mode::Edit);
}

void TFee_RequestHub::AclViewExecute()
{
    if (fRequest()) fShowDialog(Mode::View);
}

void TFee_RequestHub::AclDeleteExecute()
{
    if (!fRequest() || fVerbDenied(Verb::Delete)) return;
    if (fTaken()) {
        if (vLoan) pMsgError(QStringLiteral("اقساط وام انتخابی پرداخت شده است."));
        pMsgError(vLoan ? QStringLiteral("امکان حذف درخواست وام وجود ندارد .")
                        : QStringLiteral("امکان حذف درخواست بیمه تکمیلی وجود ندارد ."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    try {
        pDeleteRequest(fKind(), fPerson(), fRequest());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReadRequests();
    pBalloonStatus(8);
}

DataSet *TFee_RequestHub::fExportRows()
{
    // The persons the list shows (its filter too) give the rows.
    QStringList persons;
    for (int row = 0; row < ADO_PersonelList->recordCount(); ++row)
        persons << ADO_PersonelList->valueAt(row, QStringLiteral("PersonelCode")).toString();
    auto *rows = new DataSet(this);
    try {
        pOpenRequestExport(*rows, fKind(), persons);
    } catch (...) {
        delete rows;
        throw;
    }
    return rows;
}

void TFee_RequestHub::AclExportToExecute()
{
    std::unique_ptr<DataSet> rows;
    try {
        rows.reset(fExportRows());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    std::unique_ptr<TMyDBGrid> grid(fListGrid(rows.get(), fExportColumns(), this));
    grid->hide();
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(rows.get(), grid.get(), windowTitle(), windowTitle());
    fShowFormModal(window);
}

bool TFee_RequestHub::fWriteExport(const QString &path, QString &error)
{
    std::unique_ptr<DataSet> rows;
    try {
        rows.reset(fExportRows());
    } catch (const SqlError &e) {
        error = e.text;
        return false;
    }
    QList<ExportColumn> columns;
    for (const auto &[field, caption] : fExportColumns()) {
        ExportColumn column;
        column.fieldName = field;
        column.caption = caption;
        columns << column;
    }
    XlsxWorkbook book;
    XlsxSheet sheet;
    if (!fBuildPlainSheet(*rows, columns, windowTitle(), sheet, error)) return false;
    sheet.name = fCleanSheetName(windowTitle().left(31));
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}

bool TFee_RequestHub::fImportFile(const QString &path)
{
    QList<QVariantMap> read;
    QString error;
    Label_Reading->show();
    const bool readable = ClrExcelImport::fReadRows(path, fImportColumns(), read, error, 4, false);
    Label_Reading->hide();
    if (!readable) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    // The rows end at the first whose person, A, or F or G is empty.
    QJsonArray rows;
    for (const QVariantMap &row : std::as_const(read)) {
        if (row.value(QStringLiteral("A")).toString().trimmed().isEmpty() ||
            row.value(QStringLiteral("F")).toString().trimmed().isEmpty() ||
            row.value(QStringLiteral("G")).toString().trimmed().isEmpty())
            break;
        rows.append(QJsonObject::fromVariantMap(row));
    }
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد") + QLatin1Char('\n'));
        return false;
    }
    QJsonArray refused;
    try {
        for (const FeeRequestRefusal &refusal : fImportRequests(fKind(), rows)) {
            QJsonObject line{{QStringLiteral("Row"), refusal.row}, {QStringLiteral("Error"), refusal.text}};
            for (const QJsonValue &row : std::as_const(rows))
                if (row[QStringLiteral("Row")].toVariant().toString() == refusal.row)
                    for (const char *cell : {"A", "F", "G"})
                        line[QLatin1String(cell)] = row[QLatin1String(cell)].toVariant().toString();
            refused.append(line);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    if (!refused.isEmpty()) {
        pShowRefusedRows(refused);
        return false;
    }
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"));
    return true;
}

void TFee_RequestHub::pShowRefusedRows(const QJsonArray &refused)
{
    TForm_MultiList list(this);
    list.ColumnClear();
    const auto column = [&list](const char *field, const QString &caption, const char *width) {
        list.ColumnAdd(QLatin1String(field), caption, QLatin1String(width), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("100"));
    };
    column("Row", QStringLiteral("ردیف"), "60");
    column("F", vLoan ? QStringLiteral("شماره درخواست") : QStringLiteral("تاريخ شروع"), "100");
    column("A", QStringLiteral("کد پرسنل"), "100");
    column("G", vLoan ? QStringLiteral("کد تسهیلات") : QStringLiteral("تاريخ پايان"), "100");
    column("Error", QStringLiteral("شرح خطا"), "480");
    list.FormInit(QStringLiteral("SELECT * FROM jsonb_to_recordset(?::jsonb) AS t(\"Row\" text, \"F\" text, "
                                 "\"A\" text, \"G\" text, \"Error\" text)"),
                  QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"), {},
                  {QString::fromUtf8(QJsonDocument(refused).toJson(QJsonDocument::Compact))}, false, 0, 0,
                  false, true);
    list.setWindowTitle(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"));
    list.ConfigForm(900, 500);
    fShowFormModal(list);
}

void TFee_RequestHub::AclImportFromExcelExecute()
{
    if (fAccessDenied(QStringLiteral("ورود از اکسل"), fImportRight())) return;
    const QString path = fOpenFileDialog(this, QStringLiteral("ورودي از اکسل"),
                                         QStringLiteral("Microsoft Excel Workbook(*.xlsx)"));
    if (path.isEmpty()) return;
    if (fImportFile(path)) pReadRequests(fRequest());
}

bool TFee_RequestHub::fShowDialog(Mode mode)
{
    TFee_RequestDialog *dialog = fDialog();
    try {
        dialog->pLoad(mode);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return fShowFormModal(*dialog) == QDialog::Accepted;
}

QList<std::pair<QString, QString>> TFee_RequestHub::fLetterColumns(char last)
{
    QList<std::pair<QString, QString>> columns;
    for (char c = 'A'; c <= last; ++c)
        columns << std::pair{QString(QLatin1Char(c)), QString(QLatin1Char(c))};
    return columns;
}

TFee_RequestDialog::TFee_RequestDialog(TFee_RequestHub *list, const QString &name, const QString &title)
    : QDialog(list), vList(list)
{
    setObjectName(name);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    Label_Personel = new QLabel(this);
}

QToolBar *TFee_RequestDialog::fToolBar(const QString &okText, const QString &scheduleName,
                                       const QString &scheduleText, const std::function<void()> &schedule)
{
    auto *toolBar = new QToolBar(this);
    AclOk = toolBar->addAction(okText);
    AclOk->setObjectName(QStringLiteral("AclOk"));
    AclOk->setToolTip(QStringLiteral("ثبت درخواست"));
    AclOk->setShortcut(Qt::Key_F2);
    connect(AclOk, &QAction::triggered, this, [this] {
        if (AclOkExecute()) accept();
    });
    QAction *scheduleAction = toolBar->addAction(scheduleText);
    scheduleAction->setObjectName(scheduleName);
    connect(scheduleAction, &QAction::triggered, this, schedule);
    QAction *undo = toolBar->addAction(QStringLiteral("لغو عمليات"));
    undo->setObjectName(QStringLiteral("AclUndo"));
    connect(undo, &QAction::triggered, this, &QDialog::reject);
    return toolBar;
}

void TFee_RequestDialog::pLoadPerson(TFee_RequestHub::Mode mode)
{
    vMode = mode;
    vVersion =
        mode == TFee_RequestHub::Mode::New ? QVariant() : vList->ADO_Request->value(RecordVersionColumn);
    const DataSet *person = vList->ADO_PersonelList;
    Label_Personel->setText(person->value(QStringLiteral("PersonelCode")).toString() + QStringLiteral(" - ") +
                            person->value(QStringLiteral("NamePersonel")).toString() + QLatin1Char(' ') +
                            person->value(QStringLiteral("FamilyPersonel")).toString());
}

bool TFee_RequestDialog::fSaveRequest(const QJsonObject &data, const QString &schedule)
{
    const bool isNew = vMode == TFee_RequestHub::Mode::New;
    int number = 0;
    try {
        // The request and its whole schedule in one call: both are written, or neither.
        number = ::fSaveRequest(vList->fKind(), vList->fPerson(), isNew ? 0 : vList->fRequest(), data,
                                schedule, vVersion);
    } catch (const SqlError &e) {
        // Changed elsewhere since the list read it: the user may have it read again.
        if (fRefusedReadAgain(e)) {
            vList->pReadRequests(vList->fRequest());
            pLoad(vMode);
        }
        return false;
    }
    vList->pReadRequests(number);
    pBalloonStatus(1);
    return true;
}
