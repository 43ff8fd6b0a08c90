#include "operations/Unit_Exr_ReportReceiptOtherData.h"

QString fExrCommitmentsSql()
{
    return QStringLiteral(
        "SELECT h.RecNo, h.DocumentNo, h.DocumentDate, trim(concat_ws(' ', lf.CodeFormal, lf.NameFormal)) AS "
        "Payer,"
        " h.TransferDate AS CommitmentDate, h.Guarantee AS Commitment, coalesce(sum(d.Rial), 0) AS Paid,"
        " h.Guarantee - coalesce(sum(d.Rial), 0) AS Remaining,"
        " CASE WHEN h.Guarantee - coalesce(sum(d.Rial), 0) <= 0 THEN 'تسویه شده'"
        "  WHEN h.TransferDate < ? THEN 'سررسید گذشته' ELSE 'باز' END AS Status,"
        " ?::text AS StartDate, ?::text AS EndDate"
        " FROM Tbl_Exr_HeadDocument h"
        " LEFT JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
        " LEFT JOIN View_Acc_ListFormal lf ON lf.Company = h.Company AND lf.RecNo = coalesce(h.RNPersona, "
        "h.RNCompany)"
        "  AND lf.StateFormal = CASE WHEN h.RNPersona IS NOT NULL THEN 2 ELSE 3 END"
        " WHERE h.Company = ? AND h.IndexDocument = 250 AND coalesce(h.Guarantee, 0) > 0"
        "  AND h.DocumentDate BETWEEN ? AND ?"
        // A bank account hidden from the user hides every commitment that names it.
        "  AND NOT Exr.Fun_DocumentOnHiddenAccount(h.Company, h.RecNo)"
        " GROUP BY h.RecNo, h.DocumentNo, h.DocumentDate, lf.CodeFormal, lf.NameFormal, h.TransferDate, "
        "h.Guarantee"
        " ORDER BY h.DocumentDate, h.DocumentNo");
}
