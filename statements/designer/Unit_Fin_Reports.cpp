#include "designer/Unit_Fin_Reports.h"
#include "designer/Unit_Fin_ReportsData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Financial.h"
#include "designer/Unit_Fin_PagePrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString EmptyList = QStringLiteral("گزارشی تعریف نشده است");
const QString ChangeText = QStringLiteral("تغییر");

// The three deletion questions; false on the first No.
bool fConfirmDelete(const QString &second)
{
    for (const QString &question : {QStringLiteral("شما در حال حذف می باشید ، مطمئن هستید ؟"), second,
                                    QStringLiteral("پس از حدف امکان بازگرداندن وجود ندارد ، مطمئن هستید ؟")})
        if (fMsgYesNo(question) != mrYes) return false;
    return true;
}

enum YearRole
{
    RecNoRole = Qt::UserRole,
    StartRole,
    EndRole
};
} // namespace

// ----- the list -----

QString fFinPeriodTitle(const QString &endDate, const QString &yearEnd)
{
    const QString end = QString(endDate).remove(u'/');
    if (end.size() != 8 || !fValidSolarDate(end.left(4) + u'/' + end.mid(4, 2) + u'/' + end.right(2)))
        return {};
    const QString day = QString::number(end.mid(6, 2).toInt());
    const QString rest =
        QStringLiteral(" %1 %2 ماه %3").arg(day, fSolarMonthName(end.mid(4, 2).toInt()), end.left(4));
    return (end == QString(yearEnd).remove(u'/') ? QStringLiteral("سال مالی منتهی به")
                                                 : QStringLiteral("دوره مالی منتهی به")) +
           rest;
}

TForm_Fin_Reports::TForm_Fin_Reports(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_Reports"));
    setWindowTitle(QStringLiteral("صورت هاي مالي"));
    setLayoutDirection(Qt::RightToLeft);
    Action_New =
        fFinAction(this, "Action_New", QStringLiteral("جديد"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Action_Edit = fFinAction(this, "Action_Edit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F3));
    Action_Delete =
        fFinAction(this, "Action_Delete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Action_Copy = fFinAction(this, "Action_Copy", QStringLiteral("کپي"), {});
    Action_Report = fFinAction(this, "Action_Report", QStringLiteral("گزارش هاي مربوطه"),
                               QKeySequence(Qt::CTRL | Qt::Key_R));
    Action_Refresh = fFinAction(this, "Action_Refresh", QString(), QKeySequence(Qt::Key_F5));
    Action_FullPrint = fFinAction(this, "Action_FullPrint", QStringLiteral("پرينت کامل صورت مالي"),
                                  QKeySequence(Qt::Key_F11));
    Action_Exit = fFinAction(this, "Action_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    connect(Action_FullPrint, &QAction::triggered, this, &TForm_Fin_Reports::Action_FullPrintExecute);
    connect(Action_Refresh, &QAction::triggered, this, &TForm_Fin_Reports::Action_RefreshExecute);
    connect(Action_New, &QAction::triggered, this, &TForm_Fin_Reports::Action_NewExecute);
    connect(Action_Edit, &QAction::triggered, this, &TForm_Fin_Reports::Action_EditExecute);
    connect(Action_Delete, &QAction::triggered, this, &TForm_Fin_Reports::Action_DeleteExecute);
    connect(Action_Copy, &QAction::triggered, this, &TForm_Fin_Reports::Action_CopyExecute);
    connect(Action_Report, &QAction::triggered, this, &TForm_Fin_Reports::Action_ReportExecute);
    connect(Action_Exit, &QAction::triggered, this, &QDialog::reject);
    const SqlStatement booklets = fFinBookletList();
    ADO_Reports.setSql(booklets.sql, booklets.values);
    ADO_Reports.open();
    MyDBGrid_Reports = fListGrid(&ADO_Reports,
                                 {{QStringLiteral("ReportName"), QStringLiteral("نام گزارش")},
                                  {QStringLiteral("CurrentFiscalYear"), QStringLiteral("سال مالي")},
                                  {QStringLiteral("StartCurrentFiscalYear"), QStringLiteral("تاريخ شروع")},
                                  {QStringLiteral("EndCurrentFiscalYear"), QStringLiteral("تاريخ پايان")},
                                  {QStringLiteral("PreviousFiscalYear"), QStringLiteral("سال مالي قبلي")},
                                  {QStringLiteral("StartPreviousFiscalYear"), QStringLiteral("تاريخ شروع")},
                                  {QStringLiteral("EndPreviousFiscalYear"), QStringLiteral("تاريخ پايان")},
                                  {QStringLiteral("BaseCurrencyStr"), QStringLiteral("مبناي گزارش")}},
                                 this);
    MyDBGrid_Reports->setObjectName(QStringLiteral("MyDBGrid_Reports"));
    pFinListLayout(
        this,
        {Action_New, Action_Edit, Action_Delete, Action_Copy, Action_Report, Action_FullPrint, Action_Exit},
        MyDBGrid_Reports, Action_Report);
    resize(1120, 480);
}

void TForm_Fin_Reports::ShowForm()
{
    TForm_Fin_Reports form;
    form.exec();
}

int TForm_Fin_Reports::fSelected() const
{
    return ADO_Reports.isEmpty() ? 0 : ADO_Reports.value(QStringLiteral("ReportID")).toInt();
}

void TForm_Fin_Reports::pReopen(int reportId)
{
    ADO_Reports.close();
    ADO_Reports.open();
    if (reportId) ADO_Reports.locate({QStringLiteral("ReportID")}, {reportId});
}

void TForm_Fin_Reports::Action_NewExecute()
{
    if (fAccessDenied(ChangeText, RightBooklets)) return;
    TForm_Fin_Reports_IU dialog(this);
    dialog.exec();
    pReopen(dialog.vSavedReport);
}

void TForm_Fin_Reports::Action_EditExecute()
{
    if (fAccessDenied(ChangeText, RightBooklets)) return;
    const int report = fSelected();
    if (!report) return pMsgError(EmptyList);
    if (fFinBookletHasPages(report)) return pMsgInfo(QStringLiteral("شما قادر به تغییر این گزارش نمی باشید"));
    TForm_Fin_Reports_IU dialog(this, report);
    dialog.exec();
    pReopen(report);
}

void TForm_Fin_Reports::Action_DeleteExecute()
{
    if (fAccessDenied(ChangeText, RightBooklets)) return;
    const int report = fSelected();
    if (!report) return pMsgError(EmptyList);
    if (!fConfirmDelete(
            QStringLiteral("در صورت حذف صورت مالی، تمامی گزارشات طراحی شده مربوط به آن نیز حذف خواهند "
                           "شد، آیا از حذف اطمینان دارید")))
        return;
    // The booklet's pages, elements and their definitions go with it, in the one statement; an element that
    // a sum of another booklet adds keeps the booklet (the server refuses it as well).
    if (fFinBookletSummedElsewhere(report))
        return pMsgError(QStringLiteral("این دفترچه حذف نشد: عنصری از آن جزء جمع دفترچه دیگری است."));
    if (!fFinDeleteBooklet(report)) return pMsgSqlError(fLastSqlError());
    pBalloonStatus(8);
    pReopen();
}

void TForm_Fin_Reports::Action_CopyExecute()
{
    // A copy writes a booklet: it asks the booklets' right too.
    if (fAccessDenied(ChangeText, RightBooklets)) return;
    const int report = fSelected();
    if (!report) return pMsgError(EmptyList);
    TForm_Fin_Reports_IU dialog(this, report, true);
    dialog.exec();
    pReopen(dialog.vSavedReport ? dialog.vSavedReport : report);
}

void TForm_Fin_Reports::Action_ReportExecute()
{
    if (fAccessDenied(ChangeText, RightBooklets)) return;
    const int report = fSelected();
    if (!report) return pMsgError(EmptyList);
    TForm_Fin_Financial::ShowForm(report, this);
    pReopen(report);
}

void TForm_Fin_Reports::Action_FullPrintExecute()
{
    const int report = fSelected();
    if (!report) return pMsgError(EmptyList);
    ReportEngine print;
    QString error;
    if (!fBuildBookletPrint(print, report, &error)) return pMsgInfo(error);
    print.setCaption(ADO_Reports.value(QStringLiteral("ReportName")).toString());
    print.preview(this);
}

void TForm_Fin_Reports::Action_RefreshExecute()
{
    const int report = fSelected();
    if (!report) return pMsgError(EmptyList);
    if (!fFinRefreshBookletDetailLines(report)) return pMsgSqlError(fLastSqlError());
    pMsgInfo(QStringLiteral("عملیات بروز رسانی برای تمام صفحات دفترچه صورت های مالی انتخاب شده انجام شد"));
}

// ----- the dialog -----

TForm_Fin_Reports_IU::TForm_Fin_Reports_IU(QWidget *parent, int reportId, bool isCopy)
    : QDialog(parent), vReportId(reportId), vIsCopy(isCopy)
{
    setObjectName(QStringLiteral("Form_Fin_Reports_IU"));
    setWindowTitle(QStringLiteral("تعريف دفترچه صورت مالي"));
    setLayoutDirection(Qt::RightToLeft);
    const auto edit = [this](const char *name, bool readOnly = false) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    MyEdit_Name = edit("MyEdit_Name");
    MyEdit_Name->setMaxLength(500);
    ComboBox_Base = new QComboBox(this);
    ComboBox_Base->setObjectName(QStringLiteral("ComboBox_Base"));
    ComboBox_Base->addItem(QStringLiteral("ريالي"), 1);
    ComboBox_Base->addItem(QStringLiteral("ميليون ريالي"), 1000000);
    ComboBox_FiscalYear = new QComboBox(this);
    ComboBox_FiscalYear->setObjectName(QStringLiteral("ComboBox_FiscalYear"));
    ComboBox_PreviousYear = new QComboBox(this);
    ComboBox_PreviousYear->setObjectName(QStringLiteral("ComboBox_PreviousYear"));
    ComboBox_PreviousYear->setEnabled(false);
    for (const FinFiscalYear &year : fFinFiscalYears()) {
        ComboBox_FiscalYear->addItem(year.name, year.recNo);
        const int i = ComboBox_FiscalYear->count() - 1;
        ComboBox_FiscalYear->setItemData(i, year.start, StartRole);
        ComboBox_FiscalYear->setItemData(i, year.end, EndRole);
    }
    MyEdit_StartDate = edit("MyEdit_StartDate", true);
    MyEdit_EndDate = edit("MyEdit_EndDate");
    // Typed as bare digits, as every date box takes it.
    MyEdit_EndDate->SetEditMode(edShamsiDate);
    MyEdit_EndDate->setMaxLength(10);
    MyEdit_PreviousStart = edit("MyEdit_PreviousStart", true);
    MyEdit_PreviousEnd = edit("MyEdit_PreviousEnd", true);
    MyEdit_Title1 = edit("MyEdit_Title1");
    MyEdit_Title2 = edit("MyEdit_Title2");
    MyEdit_Title3 = edit("MyEdit_Title3");

    auto *company = new QLabel(Session.CompanyTitle, this);
    company->setObjectName(QStringLiteral("Label_Company"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شرکت :"), company);
    fields->addRow(QStringLiteral("نام گزارش :"), MyEdit_Name);
    fields->addRow(QStringLiteral("مبنای گزارش :"), ComboBox_Base);
    auto *current = new QGroupBox(QStringLiteral("سال مالي جاري"), this);
    auto *currentFields = new QFormLayout(current);
    currentFields->addRow(QStringLiteral("سال مالي :"), ComboBox_FiscalYear);
    currentFields->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    currentFields->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_EndDate);
    auto *previous = new QGroupBox(QStringLiteral("سال مالي مقايسه اي"), this);
    auto *previousFields = new QFormLayout(previous);
    previousFields->addRow(QStringLiteral("سال مالي :"), ComboBox_PreviousYear);
    previousFields->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_PreviousStart);
    previousFields->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_PreviousEnd);
    auto *titles = new QGroupBox(QStringLiteral("عنوان"), this);
    auto *titleLines = new QVBoxLayout(titles);
    titleLines->addWidget(MyEdit_Title1);
    titleLines->addWidget(MyEdit_Title2);
    titleLines->addWidget(MyEdit_Title3);

    Action_Ok = fFinAction(this, "Action_Ok", QStringLiteral("تاييد"), QKeySequence(Qt::Key_F2));
    Action_Exit = fFinAction(this, "Action_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape));
    connect(Action_Ok, &QAction::triggered, this, [this] {
        if (fSave()) accept();
    });
    connect(Action_Exit, &QAction::triggered, this, &QDialog::reject);
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({Action_Ok, Action_Exit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    auto *years2 = new QHBoxLayout;
    years2->addWidget(current);
    years2->addWidget(previous);
    layout->addLayout(years2);
    layout->addWidget(titles);

    if (vReportId) {
        const FinBooklet r = fFinBooklet(vReportId);
        if (r.found) {
            MyEdit_Name->setText(r.name);
            ComboBox_Base->setCurrentIndex(ComboBox_Base->findData(r.base));
            ComboBox_FiscalYear->setCurrentIndex(ComboBox_FiscalYear->findData(r.fiscalYear));
            pChooseYear(false);
            MyEdit_EndDate->setText(r.endDate);
            const QStringList lines = r.titles.split(u'#');
            MyEdit_Title1->setText(lines.value(0));
            MyEdit_Title2->setText(lines.value(1));
            MyEdit_Title3->setText(lines.value(2));
            pEndDateEdited();
            vPeriodTitle = fFinPeriodTitle(MyEdit_EndDate->text(), fYearEnd());
        }
    } else {
        ComboBox_FiscalYear->setCurrentIndex(ComboBox_FiscalYear->findText(Session.FiscalYearName));
        pChooseYear(false);
        MyEdit_Title1->setText(Session.CompanyTitle);
        MyEdit_Title2->setText(QStringLiteral("یادداشتهای توضیحی صورتهای مالی"));
        pFollowPeriodTitle();
    }
    connect(ComboBox_FiscalYear, &QComboBox::currentIndexChanged, this, [this] { pChooseYear(false); });
    connect(MyEdit_EndDate, &QLineEdit::textEdited, this, &TForm_Fin_Reports_IU::pEndDateEdited);
    connect(MyEdit_EndDate, &QLineEdit::textChanged, this, &TForm_Fin_Reports_IU::pFollowPeriodTitle);
    if (vIsCopy) setWindowTitle(windowTitle() + QStringLiteral(" (کپي)"));
    resize(640, 420);
}

void TForm_Fin_Reports_IU::ShowForm(int reportId, bool isCopy, QWidget *parent)
{
    TForm_Fin_Reports_IU dialog(parent, reportId, isCopy);
    dialog.exec();
}

// The year's own dates, and as comparison year the company's latest year that starts before it.
void TForm_Fin_Reports_IU::pChooseYear(bool)
{
    const int i = ComboBox_FiscalYear->currentIndex();
    MyEdit_StartDate->setText(i < 0 ? QString() : ComboBox_FiscalYear->itemData(i, StartRole).toString());
    MyEdit_EndDate->setText(i < 0 ? QString() : ComboBox_FiscalYear->itemData(i, EndRole).toString());
    ComboBox_PreviousYear->clear();
    MyEdit_PreviousStart->clear();
    MyEdit_PreviousEnd->clear();
    for (int j = 0; i >= 0 && j < ComboBox_FiscalYear->count(); ++j)
        if (ComboBox_FiscalYear->itemData(j, StartRole).toString() < MyEdit_StartDate->text()) {
            // The years are newest first: the first earlier one is the latest.
            ComboBox_PreviousYear->addItem(ComboBox_FiscalYear->itemText(j),
                                           ComboBox_FiscalYear->itemData(j));
            MyEdit_PreviousStart->setText(ComboBox_FiscalYear->itemData(j, StartRole).toString());
            MyEdit_PreviousEnd->setText(ComboBox_FiscalYear->itemData(j, EndRole).toString());
            break;
        }
}

QString TForm_Fin_Reports_IU::fYearEnd() const
{
    const int i = ComboBox_FiscalYear->currentIndex();
    return i < 0 ? QString() : ComboBox_FiscalYear->itemData(i, EndRole).toString();
}

void TForm_Fin_Reports_IU::pFollowPeriodTitle()
{
    const QString title = fFinPeriodTitle(MyEdit_EndDate->text(), fYearEnd());
    if (title.isEmpty()) return;
    if (MyEdit_Title3->text() == vPeriodTitle) MyEdit_Title3->setText(title);
    vPeriodTitle = title;
}

// A valid end date sets the comparison end to the same day a year earlier.
void TForm_Fin_Reports_IU::pEndDateEdited()
{
    if (ComboBox_PreviousYear->count() == 0 || !fValidSolarDate(MyEdit_EndDate->text())) return;
    const int i = ComboBox_FiscalYear->currentIndex();
    if (MyEdit_EndDate->text() == ComboBox_FiscalYear->itemData(i, EndRole).toString()) {
        const int j = ComboBox_FiscalYear->findData(ComboBox_PreviousYear->itemData(0));
        MyEdit_PreviousEnd->setText(ComboBox_FiscalYear->itemData(j, EndRole).toString());
    } else {
        MyEdit_PreviousEnd->setText(
            fDateAdd(MyEdit_EndDate->text(), QStringLiteral("Year"), QStringLiteral("-"), 1));
    }
}

bool TForm_Fin_Reports_IU::fSave()
{
    const auto refuse = [this](QWidget *field) {
        if (isVisible()) field->setFocus();
        return false;
    };
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (MyEdit_Name->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام گزارش"));
        return refuse(MyEdit_Name);
    }
    if (ComboBox_Base->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("مبنای گزارش"));
        return refuse(ComboBox_Base);
    }
    const int year = ComboBox_FiscalYear->currentIndex();
    if (year < 0) {
        pMsgError(QStringLiteral("تاریخ سال مالی جاری نا معتبر می باشد."));
        return refuse(ComboBox_FiscalYear);
    }
    const QString yearStart = ComboBox_FiscalYear->itemData(year, StartRole).toString();
    const QString yearEnd = ComboBox_FiscalYear->itemData(year, EndRole).toString();
    for (const auto &[field, invalid, outside] :
         {std::tuple{MyEdit_StartDate, "تاریخ شروع نا معتبر می باشد.", "تاریخ شروع در بازه معتبر نمی باشد"},
          std::tuple{MyEdit_EndDate, "تاریخ پایان نا معتبر می باشد.",
                     "تاریخ پایان در بازه معتبر نمی باشد"}}) {
        if (!fValidSolarDate(field->text())) {
            pMsgError(QString::fromUtf8(invalid));
            return refuse(field);
        }
        if (field->text() < yearStart || field->text() > yearEnd) {
            pMsgError(QString::fromUtf8(outside));
            return refuse(field);
        }
    }
    const QVariantList values{
        MyEdit_Name->text(),
        ComboBox_Base->currentData().toInt(),
        ComboBox_FiscalYear->currentData().toInt(),
        ComboBox_PreviousYear->count() ? ComboBox_PreviousYear->itemData(0).toInt() : 0,
        QString(MyEdit_EndDate->text()).remove(u'/').toInt(),
        QString(MyEdit_Title1->text() + u'#' + MyEdit_Title2->text() + u'#' + MyEdit_Title3->text() + u'#')};
    const int saved = fFinSaveBooklet(vReportId, vIsCopy, values);
    if (saved == 0) {
        pMsgError(QStringLiteral("خطای زیر رخ داده است : ") + u'\n' + fLastSqlError());
        return false;
    }
    vSavedReport = saved;
    pBalloonStatus(1);
    return true;
}
