#include "holding/Unit_Fin_Report.h"
#include "holding/Unit_Fin_ReportTemplateData.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "holding/Unit_Fin_MainCompany.h"
#include "holding/Unit_Fin_ReportTemplate.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

TForm_Fin_Report::TForm_Fin_Report(QWidget *parent)
    : TForm_Fin_Record("Form_Fin_Report", QStringLiteral("تعريف صورت مالي شرکت ها"),
                       QStringLiteral("Fin.Tbl_Report"), 5027, 5028, 5029, parent)
{
    pSetRight(Verb::New, 5027, QStringLiteral("ايجاد"));
    const auto edit = [this](const char *name, bool date) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        if (date) e->setInputMask(QStringLiteral("9999/99/99"));
        return e;
    };
    ComboBox_Company = new QComboBox(this);
    ComboBox_Company->setObjectName(QStringLiteral("ComboBox_Company"));
    auto *companies = new QToolButton(this);
    companies->setText(QStringLiteral("..."));
    auto *companyRow = new QHBoxLayout;
    companyRow->addWidget(ComboBox_Company, 1);
    companyRow->addWidget(companies);
    MyEdit_Name = edit("MyEdit_Name", false);
    MyEdit_Name->setMaxLength(500);
    ComboBox_PeriodType = new QComboBox(this);
    ComboBox_PeriodType->setObjectName(QStringLiteral("ComboBox_PeriodType"));
    ComboBox_PeriodType->addItems({QStringLiteral("سه ماهه"), QStringLiteral("شش ماهه"),
                                   QStringLiteral("نه ماهه"), QStringLiteral("سالانه")});
    ComboBox_BaseType = new QComboBox(this);
    ComboBox_BaseType->setObjectName(QStringLiteral("ComboBox_BaseType"));
    ComboBox_BaseType->addItems(
        {QStringLiteral("ريالي"), QStringLiteral("ميليون ريالي"), QStringLiteral("ميليارد ريالي")});
    MyEdit_FiscalYear = edit("MyEdit_FiscalYear", false);
    MyEdit_FiscalYear->SetEditMode(edDigit);
    MyEdit_FiscalYear->setMaxLength(4);
    MyEdit_StartPeriodDate = edit("MyEdit_StartPeriodDate", true);
    MyEdit_EndPeriodDate = edit("MyEdit_EndPeriodDate", true);
    MyEdit_PrevStartPeriodDate = edit("MyEdit_PrevStartPeriodDate", true);
    MyEdit_PrevEndPeriodDate = edit("MyEdit_PrevEndPeriodDate", true);
    MyEdit_PrevStartPeriodDate->setReadOnly(true);
    MyEdit_PrevEndPeriodDate->setReadOnly(true);
    vFieldsLayout->addRow(QStringLiteral("شرکت :"), companyRow);
    vFieldsLayout->addRow(QStringLiteral("عـنــوان:"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("طول دوره "), ComboBox_PeriodType);
    vFieldsLayout->addRow(QStringLiteral("مبناي گزارش :"), ComboBox_BaseType);
    vFieldsLayout->addRow(QStringLiteral("سال مالي :"), MyEdit_FiscalYear);
    const auto range = [this](const QString &caption, QLineEdit *start, QLineEdit *end) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("تاريخ شروع :"), this));
        row->addWidget(start);
        row->addWidget(new QLabel(QStringLiteral("لغايت :"), this));
        row->addWidget(end);
        vFieldsLayout->addRow(caption, row);
    };
    range(QStringLiteral("محدوده تاريخي گزارش "), MyEdit_StartPeriodDate, MyEdit_EndPeriodDate);
    range(QStringLiteral("محدوده تاريخي سال مالي قبل "), MyEdit_PrevStartPeriodDate, MyEdit_PrevEndPeriodDate);
    vFields.bindText(MyEdit_Name, QStringLiteral("Name"), QVariant());
    vFields.bindList(ComboBox_PeriodType, QStringLiteral("PeriodType"), 0, int(PeriodType::Year));
    vFields.bindList(ComboBox_BaseType, QStringLiteral("baseType"), 0, QVariant());
    vFields.bindText(MyEdit_FiscalYear, QStringLiteral("FiscalYear"), QVariant());
    vFields.bindText(MyEdit_StartPeriodDate, QStringLiteral("StartPeriodDate"), QVariant());
    vFields.bindText(MyEdit_EndPeriodDate, QStringLiteral("EndPeriodDate"), QVariant());
    vFields.bindText(MyEdit_PrevStartPeriodDate, QStringLiteral("PrevStartPeriodDate"), QVariant());
    vFields.bindText(MyEdit_PrevEndPeriodDate, QStringLiteral("PrevEndPeriodDate"), QVariant());
    MyEdit_Name->clear();
    ComboBox_BaseType->setCurrentIndex(int(BaseType::MillionRial));
    MyEdit_FiscalYear->setText(Session.FiscalYearName.left(4));
    AclReportItems = fAddAction("AclReportItems", QStringLiteral("ريز ساختار صورت مالي"), [this] {
        if (fEditing() || ADO_List->isEmpty()) return;
        if (fAccessDenied(QStringLiteral("ريز ساختار صورت مالي"), RightStatementItems)) return;
        TForm_Fin_ReportItems::ShowForm(fRecNo(), MyEdit_Name->text(), 0);
    });
    vToolBar->insertAction(AclExit, AclReportItems);
    pFinFillCompanies(ComboBox_Company, true);
    connect(companies, &QToolButton::clicked, this, [this] {
        TForm_Fin_MainCompany::ShowForm();
        pFinFillCompanies(ComboBox_Company, true);
    });
    for (QComboBox *box : {ComboBox_Company, ComboBox_PeriodType})
        connect(box, &QComboBox::activated, this, [this] { pComputeDates(); });
    connect(MyEdit_FiscalYear, &QLineEdit::textEdited, this, [this] { pComputeDates(); });
    pReadList();
    pAddGrid({{QStringLiteral("CompanyName"), QStringLiteral("شرکت")},
              {QStringLiteral("Name"), QStringLiteral("عنوان")},
              {QStringLiteral("FiscalYear"), QStringLiteral("سال مالي")},
              {QStringLiteral("StartPeriodDate"), QStringLiteral("شروع دوره")},
              {QStringLiteral("EndPeriodDate"), QStringLiteral("پايان دوره")}});
    addEditControls({ComboBox_Company});
    AclSearchExecute();
}

void TForm_Fin_Report::ShowForm()
{
    TForm_Fin_Report form;
    fShowFormModal(form);
}

QStringList TForm_Fin_Report::fPeriodDates(int startMonth, int year, PeriodType period)
{
    const QString month = QStringLiteral("%1").arg(startMonth, 2, 10, QLatin1Char('0'));
    const QString start = startMonth < 2
                              ? QStringLiteral("%1/%2/01").arg(year, 4, 10, QLatin1Char('0')).arg(month)
                              : QStringLiteral("%1/%2/01").arg(year - 1, 4, 10, QLatin1Char('0')).arg(month);
    const QString end =
        fMonthEdge(fDateAdd(start, QStringLiteral("Day"), QStringLiteral("+"), 90 * (int(period) + 1)),
                   QStringLiteral("End"));
    return {start, end, fDateAdd(start, QStringLiteral("Year"), QStringLiteral("-"), 1),
            fDateAdd(end, QStringLiteral("Year"), QStringLiteral("-"), 1)};
}

void TForm_Fin_Report::pComputeDates()
{
    if (!fEditing()) return;
    bool ok = false;
    int year = MyEdit_FiscalYear->text().toInt(&ok);
    if (!ok) year = 1;
    const int month = ComboBox_Company->currentIndex() >= 0
                          ? fFinCompanyFiscalStartMonth(fFinChosenKey(ComboBox_Company))
                          : 1;
    const QStringList dates =
        fPeriodDates(qMax(1, month), year, PeriodType(ComboBox_PeriodType->currentIndex()));
    MyEdit_StartPeriodDate->setText(dates.at(0));
    MyEdit_EndPeriodDate->setText(dates.at(1));
    MyEdit_PrevStartPeriodDate->setText(dates.at(2));
    MyEdit_PrevEndPeriodDate->setText(dates.at(3));
}

void TForm_Fin_Report::pReadList()
{
    pFinOpenList(fFinCompanyStatementList());
}

void TForm_Fin_Report::AclFetchExecute()
{
    TForm_Fin_Record::AclFetchExecute();
    const int at = ComboBox_Company->findData(ADO_List->value(QStringLiteral("RefMainCompany")));
    if (at >= 0) ComboBox_Company->setCurrentIndex(at);
}

void TForm_Fin_Report::AclNewExecute()
{
    TForm_Fin_Record::AclNewExecute();
    if (!fEditing()) return;
    if (MyEdit_FiscalYear->text().isEmpty()) MyEdit_FiscalYear->setText(Session.FiscalYearName.left(4));
    if (ComboBox_BaseType->currentIndex() < 0) ComboBox_BaseType->setCurrentIndex(int(BaseType::MillionRial));
    pComputeDates();
}

void TForm_Fin_Report::AclSearchExecute()
{
    TForm_Fin_Record::AclSearchExecute();
    AclReportItems->setEnabled(!fEditing() && !ADO_List->isEmpty());
}

bool TForm_Fin_Report::fErrorInsert()
{
    const auto info = [this](const QString &text, QWidget *field) {
        pMsgInfo(text);
        fSetFocus(field);
        return true;
    };
    if (ComboBox_Company->currentIndex() < 0)
        return info(QStringLiteral("شرکت گزارش صورت مالی را وارد کنید ."), ComboBox_Company);
    if (MyEdit_Name->text().trimmed().isEmpty())
        return info(QStringLiteral("عنوان گزارش صورت مالی را وارد کنید ."), MyEdit_Name);
    if (!fValidSolarDate(MyEdit_StartPeriodDate->text()))
        return info(QStringLiteral("تاریخ شروع دوره گزارش صورت مالی را وارد کنید ."), MyEdit_StartPeriodDate);
    if (!fValidSolarDate(MyEdit_EndPeriodDate->text()))
        return info(QStringLiteral("تاریخ پایان دوره گزارش صورت مالی را وارد کنید ."), MyEdit_EndPeriodDate);
    const int year = MyEdit_FiscalYear->text().toInt();
    if (year < 1300 || year > 9999)
        return info(QStringLiteral("سال مالی به درستی وارد نشده است"), MyEdit_FiscalYear);
    return false;
}

void TForm_Fin_Report::pNewRow(DataSet &row)
{
    TForm_Fin_Record::pNewRow(row);
}

void TForm_Fin_Report::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    }
    vFields.pPost(*ADO_List);
    ADO_List->setValue(QStringLiteral("RefMainCompany"), fFinChosenKey(ComboBox_Company));
    ADO_List->setValue(QStringLiteral("PrevFiscalYear"), MyEdit_FiscalYear->text().toInt() - 1);
    ADO_List->post();
}
