#include "controls/Unit_Numbering.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"

#include <QApplication>
#include <QPalette>
#include <QSqlQuery>
#include <algorithm>

namespace {
struct NumberSettings
{
    bool found = false;
    bool automatic = true;
    qint64 start = 0;
    qint64 end = 0;
};

const QString SettingsSql = QStringLiteral(" SELECT T1.Automatic, T1.StartNumber, T1.EndNumber"
                                           " FROM Tbl_Main_FiscalYearNumber T1"
                                           " JOIN Tbl_Main_DocumentNumber T2"
                                           " ON T1.Company = T2.Company AND T1.RecNo = T2.RecNo"
                                           " WHERE T1.Company = ? AND T1.StartFiscalYear = ?"
                                           " AND T2.IndexDocument = ?"
                                           " ORDER BY T1.RecNo LIMIT 1");

NumberSettings fNumberSettings(const QString &IndexDocument)
{
    QSqlQuery q = fOpenQuery(SettingsSql, {Session.CompanyCode, Session.FiscalYearStart, IndexDocument});
    if (!q.next()) return {};
    return {true, q.value(0).toInt() != 0, q.value(1).toLongLong(), q.value(2).toLongLong()};
}

// The next number raised to the range's start; nothing when it lies past the range's end.
std::optional<qint64> fWithinRange(const NumberSettings &settings, qint64 number)
{
    if (!settings.found) return number;
    number = std::max(number, settings.start);
    if (number > settings.end) return std::nullopt;
    return number;
}

void pRangeMessage(const QString &Caption)
{
    pMsgError(Caption + QStringLiteral(" در محدوده تعریف شده نمی باشد."));
}
} // namespace

QString fNumberingUnsetText()
{
    return QStringLiteral(
        "نوع شماره گذاری سند مشخص نشده است.\nدر «تنظيمات سيستم» > «مبناي شماره گذاري عطف "
        "اسناد» با «جديد» و «انتخاب سيستم» سیستم اسناد (برای اسناد حسابداری، از هر سیستمی که صادر "
        "شوند، «حسابداري») را ثبت کنید، سند را به اسناد انتخابی بیفزایید و با «مبناي شماره گذاري» "
        "مبنای آن را برای سال مالی تعریف کنید.");
}

void pDocumentNumberSetup(const QString &IndexDocument, bool &Automatic, TMyEdit *NumberEdit)
{
    const NumberSettings settings = fNumberSettings(IndexDocument);
    if (!settings.found)
        pMsgError(fNumberingUnsetText());
    Automatic = settings.automatic;
    QPalette palette = NumberEdit->palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette(NumberEdit).color(Automatic ? QPalette::Button : QPalette::Base));
    NumberEdit->setPalette(palette);
    NumberEdit->SetMinValue(double(settings.start));
    NumberEdit->SetMaxValue(double(settings.end));
}

void pDocumentNumberSetupInt(int IndexDocument, bool &Automatic, TMyEdit *NumberEdit)
{
    pDocumentNumberSetup(QString::number(IndexDocument), Automatic, NumberEdit);
}

bool fOutOfRange(const TMyEdit *NumberEdit, bool ShowMessage, const QString &Caption)
{
    const bool outside = !NumberEdit->CheckBetWeen();
    if (outside && ShowMessage) pRangeMessage(Caption);
    return outside;
}

qint64 fNextDocumentNumber(const QString &IndexDocument, const QString &Table, const QString &Field,
                           const QString &Condition, const QString &Caption)
{
    // Outside a transaction nothing would keep the number until it is written.
    if (fTransactionState(fDatabaseFor({})) != TransactionState::Open)
        throw SqlError(QStringLiteral("NextDocumentNumber: the main connection has no open transaction"));
    const NumberSettings settings = fNumberSettings(IndexDocument);
    const std::optional<qint64> number =
        fWithinRange(settings, fNextFieldValue(Table, Field, Condition, false));
    if (!number) {
        pRangeMessage(Caption);
        throw ActionAborted();
    }
    return *number;
}

std::optional<qint64> fNextDocumentNumberOn(const QSqlDatabase &db, int Company,
                                            const QString &FiscalYearStart, const QString &IndexDocument,
                                            const QString &Table, const QString &Field,
                                            const QString &Condition)
{
    const PgResult q = fExecParams(db, SettingsSql, {Company, FiscalYearStart, IndexDocument});
    if (!q.ok()) throw SqlError(q.error());
    NumberSettings settings;
    if (q.rows() > 0)
        settings = {true, q.text(0, 0).toInt() != 0, q.text(0, 1).toLongLong(), q.text(0, 2).toLongLong()};
    return fWithinRange(settings, fNextFieldValueOn(db, Company, Table, Field, Condition));
}
