#pragma once

// The data layer of the account review (TForm_Acc_AccountPerusal and the reviews over it): the request of
// one level and its special filter, the engine's call for them (one routine for every review window and
// engine), the fiscal years, the company's currency and branch levels, the special filter's vouchers and
// lists, the voucher numbers and dates that keep a period in step, and a Moein's detail kinds. Every call
// throws SqlError unless it says otherwise; those that do not return the failure value of fSqlValue.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// One level of a review, as the server function takes it. Restrictions are record numbers by level key;
// a level without an entry is not restricted. The filter lists voucher states, species, issuers and
// reference numbers (empty: any).
struct PerusalRequest
{
    QString level = QStringLiteral("Total");
    bool byDate = true;
    QString startDate, endDate;
    QString endYear;
    int startNo = 0, endNo = 0;
    QMap<QString, QList<int>> restrictions;
    bool noZero = false, turnoverOnly = false, openingsAndClosings = false, closeAccount = true;
    bool balanceSheet = true, profitLoss = true, offBalance = true, startBalance = true;
    bool budget = false, payroll = false;
    // The legal-book turnover of the fiscal year startYear: the Kols of the legal journal, whatever the
    // level.
    bool bookTotal = false;
    QString startYear;
    QList<int> states, species, issuers, adverts;
    // The lines' filter: the voucher's date, the follow-up date and number (each equal) and a text the
    // line's description contains; empty for any.
    QString documentDate, dateDetection, noDetection, des;
    // The fiscal year the reference numbers of adverts belong to (empty: any year).
    QString advertYear;
    // The statements' classification adjustments of the period beside the books' figures (the statements'
    // worksheet alone; no review of the ledger counts them).
    bool adjustments = false;
};

// The special filter «فيلتر خاص» of the review: vouchers picked by reference number, their issuers and
// species, the lines' filter and codes per chart level ("Arm", "Group", "Total", "Moein", "Formal",
// "CostCenter", "Project"), all values.
struct PerusalSpecialFilter
{
    QList<int> adverts; // reference numbers of the session's fiscal year
    QList<int> issuers, species;
    QString documentDate, dateDetection, noDetection, des;
    QMap<QString, QStringList> codes;
    // Where a derived review reads other vouchers: their header table and companies, and the chart the
    // codes name (empty, 0: the accounting ledger's vouchers of the session's company and its chart).
    QString headTable;
    QList<int> companies;
    int chart = 0;
    bool isEmpty() const;
};

// The record numbers each level's codes name in the session's company ({0}: codes that name nothing).
QMap<QString, QList<int>> fSpecialFilterRecNos(const PerusalSpecialFilter &filter);

// The request narrowed by the filter: its vouchers, its lines' filter, and each level's codes as the record
// numbers they name, kept within the restriction a drill-down already set (none left: nothing is listed).
void pApplySpecialFilter(PerusalRequest &request, const PerusalSpecialFilter &filter);

// The named arguments of a review engine's call for the request (the session's company first), their values
// appended; one routine for every review engine.
QStringList fPerusalArguments(const PerusalRequest &request, QVariantList &values);
// The statement that reads the request's rows, with its bound values; one routine for every review window.
QString fPerusalSql(const PerusalRequest &request, QVariantList &values);
// Reads the request's rows into rows (on its connection); throws SqlError when the server refuses.
void pOpenPerusal(DataSet &rows, const PerusalRequest &request);

// The engine's restriction argument of each level key ("Total": "p_totals").
const QList<QPair<QString, QString>> &fPerusalRestrictionArguments();
// The engine's arguments of the request's lines' filter, with their texts (empty: not filtered).
QList<QPair<const char *, QString>> fPerusalLineFilterArguments(const PerusalRequest &request);

// The company's fiscal years in order (FiscalYear, StartFiscalYear, EndFiscalYear), read on the report
// connection by the window.
SqlStatement fAccPerusalYears();
// Whether an active Moein takes currencies; the company's branches counted, as text. They do not throw.
bool fAccUsesValuta();
QString fAccArmCount();
// The special filter's users' list source (the users' names only, not their other columns).
QString fAccFilterUsersSource();
// A voucher the special filter offers: its reference number (also as text), fiscal year, number and date.
struct PerusalVoucher
{
    int advert = 0;
    QString advertText, fiscalYear, documentNo, documentDate;
};
// The vouchers of the session's fiscal year dated within the period, temporary, checked or final, of the
// companies (none: the session's) in the header table (the group ledger's, else the accounting ledger's).
QList<PerusalVoucher> fAccFilterVouchers(const QString &headTable, const QList<int> &companies,
                                         const QString &startDate, const QString &endDate);
// The first voucher number on or after a date and the last on or before it, the date of the first voucher
// numbered at least documentNo and of the last numbered at most it, among the companies' vouchers of the year
// in the header table (a name the program writes). They do not throw.
QString fAccFirstVoucherNo(const QString &headTable, const QList<int> &companies, const QString &year,
                           const QString &date);
QString fAccLastVoucherNo(const QString &headTable, const QList<int> &companies, const QString &year,
                          const QString &date);
QString fAccFirstVoucherDate(const QString &headTable, const QList<int> &companies, const QString &year,
                             int documentNo);
QString fAccLastVoucherDate(const QString &headTable, const QList<int> &companies, const QString &year,
                            int documentNo);
// A Moein's detail kinds ("{1}{4}..."). Does not throw.
QString fAccMoeinKinds(int moein);
// The shown rows' statement (rows) narrowed to the keys; for the chart export, open to the conditions it
// appends when no key narrows it.
QString fAccPerusalRowsAmong(const QString &rows, const QList<int> &keys);
QString fAccPerusalChartSql(const QString &rows, const QList<int> &keys);
