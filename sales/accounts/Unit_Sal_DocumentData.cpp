#include "accounts/Unit_Sal_DocumentData.h"

#include "data/Session.h"
#include "forms/Unit_Main_Filter.h"

SqlStatement fSalVoucherListDocuments(bool sale, bool posted, bool currency, const SqlStatement &filter)
{
    return {QStringLiteral(
        "SELECT T1.RecNo, T1.RefProcess, T1.RefForm, T1.IndexDocument, T1.FinalNo, T1.DocumentDate, "
        "T2.CustomerCode, F.NameFormal AS CustomerName, T4.GroupName, T5.FormalCode, T5.SaleCenterName, "
        "T6.ProcessName, concat_ws(' ', T7.FormName, P.FinalNo) AS FormName, T8.MethodName AS "
        "SaleMethodName, "
        "T9.CodeMoein, T9.NameMoein, "
        "T1.AdvertNo, T10.DocumentNo, T1.DateDetection, T1.NoDetection, A.SumAmount, A.SumAdd, "
        "A.SumDeduct, A.SumTot "
        "FROM Sal.Tbl_HeadDocument T1 "
        "JOIN Sal.Tbl_DefineForm F1 ON F1.Company = T1.Company AND F1.RecNo = T1.RefForm AND "
        "F1.IndexSpecial = ? "
        "JOIN Sal.Tbl_DefineCustomer T2 ON T2.Company = T1.Company AND T2.RecNo = T1.RefCustomer "
        "JOIN View_Acc_ListFormal F ON F.Company = T2.Company AND F.RecNo = T2.RefFormal "
        "LEFT JOIN Sal.Tbl_GroupCustomer T4 ON T4.Company = T1.Company AND T4.RecNo = "
        "T1.RefGroupCustomer "
        "LEFT JOIN Sal.View_DefineSaleCenter T5 ON T5.Company = T1.Company AND T5.RecNo = "
        "T1.RefSaleCenter "
        "LEFT JOIN Sal.Tbl_DefineProcess T6 ON T6.Company = T1.Company AND T6.RecNo = T1.RefProcess "
        // The basis document (RefPriorForm names a sale document) by its form and number.
        "LEFT JOIN Sal.Tbl_HeadDocument P ON P.Company = T1.Company AND P.RecNo = T1.RefPriorForm "
        "LEFT JOIN Sal.Tbl_DefineForm T7 ON T7.Company = P.Company AND T7.RecNo = P.RefForm "
        "LEFT JOIN Sal.Tbl_DefineSaleMethod T8 ON T8.Company = T1.Company AND T8.RecNo = "
        "T1.RefSaleMethod "
        "LEFT JOIN Tbl_Acc_DefineMoein T9 ON T9.Company = T4.Company AND T9.RecNo = T4.RefMoein2 "
        "LEFT JOIN Tbl_Acc_HeadDocumentAccounting T10 ON T10.Company = T1.Company AND T10.FiscalYear = "
        "T1.FiscalYear AND T10.AdvertNo = T1.AdvertNo AND T10.BuildID = 6 "
        // Amounts through the rows' view, which shows them only with their right.
        "LEFT JOIN LATERAL (SELECT V.SumAmount, V.SumAdd, V.SumDeduct, V.SumTot FROM "
        "Sal.View_AllDocument V "
        "WHERE V.Company = T1.Company AND V.RecNo = T1.RecNo LIMIT 1) A ON true "
        "WHERE T1.Company = ? AND T1.FiscalYear = ? AND T1.IndexStatus = 2 "
        "AND (coalesce(T1.AdvertNo, 0) <> 0) = ? AND coalesce(T4.IndexKind, 1) = 1 "
        "AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument D WHERE D.Company = T1.Company AND D.RefRecNo "
        "= "
        "T1.RecNo AND (coalesce(D.RNValuta, 0) <> 0) = ?)%1 "
        "ORDER BY T1.DocumentDate, T1.DocumentNo, T1.RecNo")
                .arg(filter.sql),
            QVariantList{sale ? 2 : 3, Session.CompanyCode, Session.FiscalYearStart, posted, currency} +
                filter.values};
}

SqlStatement fSalVoucherListRows(int document)
{
    return {QStringLiteral(
        "SELECT D.DRecNo, CASE WHEN D.KindOfService = 1 THEN 'کالا' ELSE 'خدمات' END AS KindOfService, "
        "coalesce(O.CodeObject, S.ServiceCode) AS CodeObject, coalesce(O.NameObject, S.ServiceName) AS "
        "NameObject, D.SerialObject, U.NameScruple, D.Qty, D.Rate, round(D.Qty * D.Rate, 0) AS Amount, "
        "coalesce(B.AddAmount, 0) AS AddAmount, coalesce(B.SubAmount, 0) AS SubAmount, "
        "round(D.Qty * D.Rate, 0) + coalesce(B.AddRaw, 0) - coalesce(B.SubRaw, 0) AS AmountTot, "
        "M.MethodName AS SaleMethodName, CASE D.DIndexRcptMethod WHEN 1 THEN 'نقدي' WHEN 2 THEN 'موقت' "
        "WHEN 3 THEN 'دائمي' END AS RcptMethod "
        "FROM Sal.View_AllDocument D "
        "LEFT JOIN Tbl_Clr_DefineObject O ON O.Company = D.Company AND O.RecNo = D.RNObject AND "
        "D.KindOfService = 1 "
        "LEFT JOIN Sal.Tbl_DefineService S ON S.Company = D.Company AND S.RecNo = D.RNObject AND "
        "D.KindOfService = 2 "
        "LEFT JOIN Tbl_Clr_DefineScruple U ON U.Company = D.Company AND U.RecNo = D.RNScruple "
        "LEFT JOIN Sal.Tbl_DefineSaleMethod M ON M.Company = D.Company AND M.RecNo = D.DRefSaleMethod "
        "LEFT JOIN LATERAL (SELECT sum(round(b.AmountBelong, 0)) FILTER (WHERE b.IndexType = 1) AS "
        "AddAmount, "
        "sum(round(b.AmountBelong, 0)) FILTER (WHERE b.IndexType = 2) AS SubAmount, "
        "sum(b.AmountBelong) FILTER (WHERE b.IndexType = 1) AS AddRaw, "
        "sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2) AS SubRaw FROM Sal.View_DetailBelong b "
        "WHERE b.Company = D.Company AND b.RefDRecNo = D.DRecNo) B ON true "
        "WHERE D.Company = ? AND D.RecNo = ? AND D.IsGift = 0 ORDER BY D.Row, D.DRecNo"),
            {Session.CompanyCode, document}};
}

SqlStatement fSalVoucherListFilter(const FilterClause &clause)
{
    if (clause.isEmpty()) return {};
    return {QStringLiteral(
        " AND T1.RecNo IN (SELECT T10.RecNo FROM Sal.View_AllDocument T10 "
        "LEFT JOIN Sal.View_DefineCustomer T11 ON T11.Company = T10.Company AND T11.RecNo = "
        "T10.RefCustomer "
        "LEFT JOIN Sal.View_DefineSaleCenter T12 ON T12.Company = T10.Company AND T12.RecNo = "
        "T10.RefSaleCenter "
        "LEFT JOIN Tbl_Clr_DefineObject T13 ON T13.Company = T10.Company AND T13.RecNo = "
        "T10.RNObject "
        "LEFT JOIN Tbl_Acc_HeadDocumentAccounting T14 ON T14.Company = T10.Company AND "
        "T14.FiscalYear = T10.FiscalYear AND T14.AdvertNo = T10.AdvertNo "
        "WHERE T10.Company = ? AND T10.FiscalYear = ? AND T10.IndexDocument = T1.IndexDocument "
        "AND (%1))")
                .arg(clause.sql.trimmed()),
            QVariantList{Session.CompanyCode, Session.FiscalYearStart} + clause.values};
}
