#include "vouchers/Unit_Acc_CopyDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QSqlQuery>

QList<AccFiscalYear> fAccFiscalYears()
{
    QSqlQuery years = fOpenQuery(QStringLiteral("SELECT FiscalYear, StartFiscalYear, EndFiscalYear "
                                                "FROM Tbl_Main_DefineFiscalYear WHERE Company = ? "
                                                "ORDER BY StartFiscalYear"),
                                 {Session.CompanyCode});
    QList<AccFiscalYear> list;
    while (years.next())
        list.append({years.value(0).toString(), years.value(1).toString(), years.value(2).toString()});
    return list;
}

SqlStatement fAccCopyYearVouchers(const QString &fiscalYear)
{
    return {
        QStringLiteral("SELECT RecNo, DocumentDate, DocumentNo, NameDocumentSpecies, DocumentState FROM "
                       "VIEW_Acc_HeadDocumentAccounting "
                       "WHERE Company = ? AND FiscalYear = ? AND CodeDocumentSpecies IS DISTINCT FROM 200 "
                       "ORDER BY DocumentDate, DocumentNo"),
        {Session.CompanyCode, fiscalYear}};
}

int fAccCopyVoucher(int sourceRecNo)
{
    QSqlQuery header =
        fOpenQuery(QStringLiteral("SELECT CodeDocumentSpecies, coalesce(RNArm, 0) "
                                  "FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, sourceRecNo});
    if (!header.next()) throw SqlError(QStringLiteral("سند مورد نظر یافت نشد"));
    VoucherToSave voucher;
    voucher.FiscalYear = Session.FiscalYearStart;
    voucher.DocumentStateNo = 1;
    voucher.DocumentDate =
        Session.TodaySolar >= Session.FiscalYearStart && Session.TodaySolar <= Session.FiscalYearEnd
            ? Session.TodaySolar
            : Session.FiscalYearStart;
    voucher.IssuantID = Session.UserCode;
    voucher.CodeDocumentSpecies = header.value(0).toInt();
    voucher.SystemDocument = voucher.CodeDocumentSpecies == 101   ? 1
                             : voucher.CodeDocumentSpecies == 102 ? 2
                                                                  : 0;
    voucher.RNArm = header.value(1).toInt();

    TransactionScope transaction;
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Acc_AccountingDocumentIssueTemp WHERE Company = ? AND UserID = ?"),
        {Session.CompanyCode, Session.UserCode});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_AccountingDocumentIssueTemp (UserID, Company, DRecNo, Row, CodeMoein, "
            "CodeFormal, CodeCostCenter, CodeProject, Des, CodeValuta, Debtor, Creditor, VDebtor, VCreditor, "
            "SaveRecord, RNValuta, RNGroupFormal, RNGroupProjectFormal, RNGroupCostFormal, DRNArm, RNMoein, "
            "RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, "
            "RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, CurEqualRate) "
            "SELECT ?, Company, 0, Row, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, CodeValuta, "
            "Debtor, Creditor, VDebtor, VCreditor, 1, RNValuta, RNGroupFormal, RNGroupProjectFormal, "
            "RNGroupCostFormal, DRNArm, RNMoein, RNCostcenter, RNProject, RNOther, RNPersona, RNCompany, "
            "RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, "
            "RNSaleGroupCustomer, "
            "CurEqualRate FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND RefRecNo = ? "
            "ORDER BY Row, DRecNo"),
        {Session.UserCode, Session.CompanyCode, sourceRecNo});
    const SavedVoucher saved = fSaveDocument(voucher);
    transaction.commit();
    return saved.RecNo;
}
