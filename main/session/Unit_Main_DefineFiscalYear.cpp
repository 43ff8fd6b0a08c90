#include "session/Unit_Main_DefineFiscalYear.h"

#include "controls/MyControlExit.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QFormLayout>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString FormName = QStringLiteral("Form_Main_DefineFiscalYear");

bool gregorian()
{
    return Session.ReportLanguage == 2;
}

// Esfand (February) ends on its 30th (29th) day in a long year, else a day earlier.
QString fLastDayOfLastMonth(const QString &end)
{
    const QString month = end.mid(5, 2);
    if (!gregorian() && month == QLatin1String("12")) {
        const QString longEnd = end.left(8) + QStringLiteral("30");
        return fValidSolarDate(longEnd) ? longEnd : end.left(8) + QStringLiteral("29");
    }
    if (gregorian() && month == QLatin1String("02")) {
        const QString longEnd = end.left(8) + QStringLiteral("29");
        return fValidGregorianDate(longEnd) ? longEnd : end.left(8) + QStringLiteral("28");
    }
    return end;
}
} // namespace

QString fFiscalYearName(const QString &start, const QString &end)
{
    return start.left(4) == end.left(4) ? start.left(4) : start.left(4) + u'-' + end.left(4);
}

FiscalYearRow fFollowingFiscalYear(const QString &previousEnd)
{
    FiscalYearRow year;
    year.StartFiscalYear = fDateAdd(previousEnd, QStringLiteral("Day"), QStringLiteral("+"), 1);
    year.EndFiscalYear =
        fLastDayOfLastMonth(fDateAdd(previousEnd, QStringLiteral("Year"), QStringLiteral("+"), 1));
    year.FiscalYear = fFiscalYearName(year.StartFiscalYear, year.EndFiscalYear);
    return year;
}

TForm_Main_DefineFiscalYear::TForm_Main_DefineFiscalYear(QWidget *parent) : TFormBase(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("تعريف سال مالي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Main_DefineFiscalYear");
    vShowModal = [](QDialog &form) { return fShowFormModal(form); };
    // The dialog asks for dates; leaving it is no unsaved edit.
    findChild<TMyControlExit *>()->AclOk = nullptr;

    MyEdit_StartFiscalYear = new TMyEdit(this);
    MyEdit_StartFiscalYear->setObjectName(QStringLiteral("MyEdit_StartFiscalYear"));
    MyEdit_EndFiscalYear = new TMyEdit(this);
    MyEdit_EndFiscalYear->setObjectName(QStringLiteral("MyEdit_EndFiscalYear"));
    for (TMyEdit *edit : {MyEdit_StartFiscalYear, MyEdit_EndFiscalYear}) {
        edit->SetEditMode(edShamsiDate);
        edit->SetDateMode(dmYear4Digit);
        // A four-digit year's mask: the digits typed fall into place around the slashes.
        edit->setInputMask(QStringLiteral("9999/99/99"));
    }

    AclOk->setToolTip(QStringLiteral("تاييد"));
    AclExit->setToolTip(QStringLiteral("خروج"));
    AclHelp = new QAction(QStringLiteral("کمک"), this);
    AclHelp->setObjectName(QStringLiteral("AclHelp"));
    AclHelp->setShortcut(Qt::Key_F1);
    addAction(AclHelp);
    connect(AclHelp, &QAction::triggered, this, [this] { AclHelpExecute(); });
    // The modules' "تعريف سال مالي" items trigger it on an instance that is not shown.
    AclDefineFiscalYear = new QAction(QStringLiteral("تعريف سال مالي"), this);
    AclDefineFiscalYear->setObjectName(QStringLiteral("AclDefineFiscalYear"));
    connect(AclDefineFiscalYear, &QAction::triggered, this, [this] { AclDefineFiscalYearExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclExit, AclHelp});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("از"), MyEdit_StartFiscalYear);
    fields->addRow(QStringLiteral("تا"), MyEdit_EndFiscalYear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    addEditControls({MyEdit_StartFiscalYear, MyEdit_EndFiscalYear});
    pLock(false);
    AclUndo->setEnabled(false); // the dialog has no stored values to go back to
}

void TForm_Main_DefineFiscalYear::showEvent(QShowEvent *event)
{
    pLocalizeForm(this);
    TFormBase::showEvent(event);
}

void TForm_Main_DefineFiscalYear::AclHelpExecute()
{
    pShowHelp({}, QStringLiteral("Main"));
}

bool TForm_Main_DefineFiscalYear::fErrorValue()
{
    if (gregorian())
        for (TMyEdit *edit : {MyEdit_StartFiscalYear, MyEdit_EndFiscalYear})
            edit->SetEnterLanguage(TLanguage::EN);
    if (!MyEdit_StartFiscalYear->CheckDate()) {
        pMsgInvalid(QStringLiteral("تاریخ شروع"));
        fSetFocus(MyEdit_StartFiscalYear);
        return true;
    }
    if (!MyEdit_EndFiscalYear->CheckDate()) {
        pMsgInvalid(QStringLiteral("تاریخ پایان"));
        fSetFocus(MyEdit_EndFiscalYear);
        return true;
    }
    return false;
}

void TForm_Main_DefineFiscalYear::AclOkExecute()
{
    if (fErrorValue()) return;
    vConfirmed = true;
    accept();
}

bool TForm_Main_DefineFiscalYear::fAskFirstYear(FiscalYearRow &year)
{
    TForm_Main_DefineFiscalYear dialog(this);
    // A name of its own: the window of the year's definition is not found in its place, and the dates
    // open where the other windows open.
    dialog.setObjectName(QStringLiteral("Form_Main_FiscalYearDates"));
    vShowModal(dialog);
    if (!dialog.vConfirmed) return false;
    year.StartFiscalYear = dialog.MyEdit_StartFiscalYear->text().trimmed();
    year.EndFiscalYear = fLastDayOfLastMonth(dialog.MyEdit_EndFiscalYear->text().trimmed());
    year.FiscalYear = fFiscalYearName(year.StartFiscalYear, year.EndFiscalYear);
    return true;
}

int fDateBasis()
{
    QSqlQuery basis = fOpenQuery(QStringLiteral("SELECT Lang FROM Main.Tbl_SystemManager WHERE Company = ?"),
                                 {Session.CompanyCode});
    const int lang = basis.next() ? basis.value(0).toInt() : 0;
    // Only a solar or a Gregorian basis gives dates; "-" and a row saved without a choice give none.
    return lang == 1 || lang == 2 ? lang : 0;
}

void TForm_Main_DefineFiscalYear::AclDefineFiscalYearExecute()
{
    try {
        pDefine();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DefineFiscalYear::pDefine()
{
    if (fAccessDenied(QStringLiteral("تغییر سال مالی"), 476, 0, true)) return;
    const int lang = fDateBasis();
    if (lang == 0) {
        // The second line says where the basis is chosen.
        pMsgError(QStringLiteral("مبنای تاریخی سیستم نباید خالی باشد!!\nمبنای تاریخی را در «تنظيمات سيستم» > "
                                 "«مديريت سيستم» > «مبناي تاريخي سيستم» انتخاب کنید."));
        return;
    }
    Session.ReportLanguage = lang;
    if (fOperationLocked(QStringLiteral("MainFiscalYear"), true)) return;
    if (fMsgCreateNew(QStringLiteral("سال مالي")) != mrYes) return;

    DataSet &years = DM_Main().ADO_DefineFiscalYear;
    // Read again, in date order: another user may have added a year since the list was read.
    if (!DM_Main().CADO_DefineFiscalYear()) return;
    years.last();
    const bool first = years.isEmpty();
    FiscalYearRow year;
    if (first) {
        if (!fAskFirstYear(year)) return;
    } else {
        year = fFollowingFiscalYear(years.asString(QStringLiteral("EndFiscalYear")));
    }

    const bool saved = fInTransaction([&] {
        year.RecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
        years.append();
        years.setValue(QStringLiteral("RecNo"), year.RecNo);
        years.setValue(QStringLiteral("FiscalYear"), year.FiscalYear);
        years.setValue(QStringLiteral("StartFiscalYear"), year.StartFiscalYear);
        years.setValue(QStringLiteral("EndFiscalYear"), year.EndFiscalYear);
        years.setValue(QStringLiteral("Company"), Session.CompanyCode);
        years.post();
    });
    if (!saved) {
        if (years.state() != DataSet::State::Browse) years.cancel();
        return;
    }
    if (first) pChangeFiscalYear(year);
    pBalloonCreated(QStringLiteral("سال مالي ") + year.FiscalYear);
}

void TForm_Main_DefineFiscalYear::pRegister()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Main_DefineFiscalYear"), [](QWidget *owner) {
        auto *form = new TForm_Main_DefineFiscalYear(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
